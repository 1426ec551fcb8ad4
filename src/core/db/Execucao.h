// A run (a monthly package, a procurement or planning run, an import, the
// annual balances, a trial-balance calculation) executes on a worker thread
// of its own; the main thread only shows its progress and answers its
// questions (dialogs() and BusyScope go to the main thread by themselves;
// a run's log is wrapped so that it does too). The worker's database calls
// are watched (ControleChamadas): "Cancelar" cancels the running statement,
// and a run whose database no longer answers can be given up.
//
//   auto* run = new db::Execucao(janela);
//   QObject::connect(run, &db::Execucao::terminou, janela, [=](db::Execucao::Fim fim) { ... });
//   run->inicia([=] { geraTudo(ctx, servicos); });   // on the worker
//
// A run that opens its own attachments does it on the worker (an
// attachment per thread); a run that uses a shared connection has it to
// itself while it lasts, since every command that could reach it is
// disabled meanwhile.
#pragma once

#include "core/db/Firebird.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace voxa {
class VezDosDialogos;
}

namespace voxa::db {

class Execucao : public QObject {
    Q_OBJECT
public:
    enum class Fim { Sucesso, Falha, Cancelada, Abandonada };
    Q_ENUM(Fim)

    explicit Execucao(QObject* parent = nullptr);
    // A run still going is cancelled and waited for.
    ~Execucao() override;

    // Starts `trabalho` on a new worker thread; false (nothing started)
    // while a run of this object goes on. An exception the work ends with
    // makes the run a failure and is kept in erro(). Started while the
    // program's close ends the runs (encerraTodas), the run is one of them.
    bool inicia(std::function<void()> trabalho);
    bool emAndamento() const { return thread_ != nullptr; }

    // From the main thread. Cancel: the running statement is cancelled and
    // every later database call of the run fails, so the run ends at once
    // with its transactions rolled back (a run whose call still waits a
    // moment after the cancel, the server not answering, loses its
    // attachments and asks and shows nothing more). A commit the run has already sent
    // is not given up on: the run waits for its answer as for any call (its
    // wait window, the no-answer message, "Abandonar"), and ends as the
    // commit ended (Execucao::concluiTrabalho). Abandon: the run's
    // attachments are dropped as well, for a database that does not answer,
    // and it asks and shows nothing more (what its worker would show then is
    // what the drop did to it: its window tells the end once, Encaminhador);
    // what it had not sent is not committed, and a commit it had sent is the
    // database's to finish or not (abandonadaNaConfirmacao).
    void cancela();
    void abandona();
    // From the main thread while the run goes on: a Yes/No question (No by
    // default, as askYesNo) about the run, which closes itself, answering
    // No, when the run's work ends first (its final message then says how
    // it ended). True only for a Yes given while the run still goes on.
    // While it is open the run's own boxes wait for it (VezDosDialogos); a
    // Yes followed by cancela() answers the run's questions with their
    // default, unseen.
    bool pergunta(const QString& texto, const QString& titulo);
    bool cancelada() const;
    bool abandonada() const;
    // The run was given up while its worker still waited inside a call of
    // the database library, and ended without it: the worker stops there
    // for good whenever the library gives the call back (ControleChamadas::
    // deixaParaTras). A window whose data the run used lets those go as
    // they are and starts afresh.
    bool deixada() const { return deixada_; }
    // Given up while a commit it had sent had no answer: the database may
    // hold it. The run's files stay as the temporary files its pending rows
    // name, for the next settling (ArquivosPendentes.h).
    bool abandonadaNaConfirmacao() const;
    // ... and that commit's files wait under their pending rows for the
    // settling (Transaction::marcaArquivosPendentes).
    bool abandonadaComArquivosPendentes() const;
    // ... and what that commit recorded, when its transaction said it
    // (Transaction::descreveGravacao).
    std::optional<GravacaoDescrita> gravacaoAbandonada() const;
    // The run ended with the failure of a commit it had sent (the
    // connection lost on the way, the answer lost: FbError::
    // confirmacaoIncerta): the database may hold it, as after an abandon at
    // a commit.
    bool falhouNaConfirmacao() const;
    // ... and what that commit recorded, when its transaction said it
    // (Transaction::descreveGravacao).
    std::optional<GravacaoDescrita> gravacaoQueFalhou() const;
    // The run's work concluded (concluiTrabalho): what it committed stands.
    bool concluida() const { return concluida_; }
    // The run's attachments were dropped once its work had ended, a call
    // waiting too long for its server (encerraTrabalho): the run ends as it
    // had ended, but what its work still did then (a window's reading of its
    // rows after its write) did not end.
    bool cortadaAposEncerrar() const { return soltaAposEncerrar_; }
    // The run's call in progress is such a commit.
    bool emConfirmacao() const;
    // ... one whose files wait under its pending rows for the settling.
    bool emConfirmacaoComArquivosPendentes() const;
    // True when a cancel met a server that did not answer and the run lost
    // its attachments: its own messages were not shown, its window tells
    // how it ended.
    bool canceladaSemResposta() const { return semRespostaAoCancelar_; }
    // The run was given up before its work ended (abandoned, or its
    // attachments dropped after a cancel its server did not take): nothing
    // its worker showed from then on reached its window (Encaminhador), so
    // the window draws the run's end, its rows included, from the run's
    // account.
    bool cortada() const { return cortada_; }

    // How long the run's current database call has waited (0: none).
    qint64 esperaDoBancoMs() const;
    // The same for a call that waits for a server (0 for the embedded
    // engine, which has none that could stop answering): what the
    // no-answer message and the watches after a cancel and after the end
    // of the work count.
    qint64 esperaDoServidorMs() const;

    // Why the run's call waits for its server so long. The first question
    // during a wait sends a probe: a new attachment to the same server, on
    // a thread of its own. A server that takes it answers, so the call
    // waits for a record another station holds (or for long work there):
    // Registro. Until the probe has its answer, when the server does not
    // take it, and for a wait on no server: Servidor.
    enum class CausaDaEspera { Servidor, Registro };
    CausaDaEspera causaDaEspera();
    // What the wait was taken for when the run was given up.
    CausaDaEspera causaAoAbandonar() const { return causaAoAbandonar_; }

    // How long a call the run makes after its work ended, with no wait
    // window watching that end, may wait for its server before the run's own
    // attachments are dropped (1 s; tests shorten it to meet that moment at
    // every step of a run's end).
    static void definePrazoAposEncerrar(int ms);
    // The run's time so far; it stops when the run ends.
    qint64 decorridoMs() const;
    // How the last run ended, and the exception it ended with (if any).
    Fim fim() const { return fim_; }
    std::exception_ptr erro() const { return erro_; }

    // From the run's worker: its work is done and only its final messages
    // remain. The run's time stops here and trabalhoEncerrado() reaches the
    // main thread before anything the run shows after this call, so its wait
    // window is gone when its final message shows. A run that ends without
    // calling it has its work ended just before terminou().
    // What the run still asks of the database after this call (its run locks
    // released, its attachments closed once its final message is answered)
    // is watched as its other calls were, by the watch of its end
    // (vigiaOFim): its wait window shows again while such a call waits, with
    // the no-answer message and "Abandonar", which ends the run as it had
    // ended. A run whose end nobody watches loses its attachments once such
    // a call has waited longer than a moment for a server that does not
    // answer, as an abandoned run's (the server rolls back what they held),
    // and ends as it had ended, with nothing more to tell.
    static void encerraTrabalho();
    // The same, for a run whose work is done and stands (its record
    // committed): a cancel that came meanwhile, too late to stop what it was
    // meant to stop (a commit that held), is none, and no longer refuses
    // what the run does to finish (its files put in place). The run ends as
    // a success (a failure when its work ends with an exception); given up,
    // it still ends as given up.
    static void concluiTrabalho();
    // From the run's worker: the run does not end as a success although its
    // work ends without an exception (an outcome it has told already, such
    // as a delivery whose commit may or may not hold).
    static void terminaSemSucesso();

    // From the main thread: `vigia` (a wait window, for as long as it
    // lives) watches the run's end, so that a call the run makes after its
    // work ended waits as the run's other calls do, for the server or for
    // the user's "Abandonar", and is never given up by its age alone.
    void vigiaOFim(QObject* vigia) { vigiaDoFim_ = vigia; }
    // The run's work ended and its end was told (trabalhoEncerrado()); what
    // goes on is its release and close.
    bool encerrando() const { return thread_ && encerradoAvisado_; }

    // Waits for the end of the run, letting the main thread's events
    // through; false when `ms` passed first.
    bool aguarda(int ms);
    // The runs going on in the program (main thread).
    static QList<Execucao*> ativas();
    // For the program's close: cancels every run going on, silenced (its
    // questions take their default, and its window's boxes at its end show
    // nothing meanwhile), and gives up, as "Abandonar" does, every run that
    // the cancel has not ended soon (a commit without an answer, a server
    // that does not answer), leaving behind a worker still inside a call
    // when the time is up. A run that starts while it waits (another run's
    // end starts it, in the events the wait lets through) is one of them:
    // silenced and cancelled as it starts, given up with the others. Returns
    // by `prazo`: true when every run has ended; false when one goes on (its
    // worker busy between two calls: it ends at its next call).
    static bool encerraTodas(QDeadlineTimer prazo);

signals:
    // Once per run, before terminou(): the run's work is done (its final
    // messages may follow).
    void trabalhoEncerrado();
    // Once per run, right before terminou(): the run ends (its wait window
    // closes before any window hears of it and shows what it tells).
    void terminando();
    void terminou(voxa::db::Execucao::Fim fim);

private:
    void concluiu();
    // The run's end: its outcome decided and told (terminou).
    void termina();
    // After the run's attachments were dropped: a worker still inside a
    // library call a moment later is left behind (deixaTrabalhador).
    void vigiaAbandono(QThread* t);
    void vigiaAbandonoPasso(QThread* t);
    void deixaTrabalhador();
    // A worker still inside a call of the library once the run was given up
    // is left behind there: true when it was. `minimoMs`: only a call that
    // has waited that long.
    bool deixaNaChamada(qint64 minimoMs = 0);
    // The close's end of this run (encerraTodas): silenced and cancelled,
    // and given up at once when the close's time for cancels is over.
    void encerraNoFechamento();
    // After a cancel: drops the run's attachments once its call has waited
    // too long for a server that does not take the cancel.
    void vigiaCancelamento(QThread* t);
    void encerrou();
    // The run's questions take their default unseen from now on, and a
    // worker waiting for its turn to ask goes on.
    void silencia();
    // After the run's work ended: drops its attachments once a call waits
    // too long for the server, while no wait window watches the end to
    // offer "Abandonar" (vigiaOFim).
    void vigiaFimDoTrabalho(QThread* t);

    struct Sonda;
    QThread* thread_ = nullptr;
    std::shared_ptr<Sonda> sonda_;
    CausaDaEspera causaAoAbandonar_ = CausaDaEspera::Servidor;
    // Shared with the worker, which outlives the run when left behind.
    std::shared_ptr<ControleChamadas> controle_;
    // The turn of the run's boxes against its window's question (pergunta).
    std::shared_ptr<VezDosDialogos> vez_;
    std::atomic<bool> abandonada_{false};
    std::atomic<bool> cortada_{false}; // cortada()
    std::atomic<bool> muda_{false};    // the run's questions take their default unseen
    bool semRespostaAoCancelar_ = false;
    std::atomic<bool> canceladaPeloUsuario_{false};
    std::atomic<bool> concluida_{false}; // concluiTrabalho()
    // The attachments were dropped after the run's work ended.
    std::atomic<bool> soltaAposEncerrar_{false};
    bool deixada_ = false;
    bool abandonadaNaConfirmacaoAoDeixar_ = false;
    bool abandonadaComArquivosAoDeixar_ = false;
    std::optional<GravacaoDescrita> gravacaoAbandonadaAoDeixar_;
    std::atomic<bool> semSucesso_{false}; // terminaSemSucesso()
    qint64 abandonoVigiadoDesde_ = -1;    // the run's time when its abandon's watch began
    std::exception_ptr erro_;
    Fim fim_ = Fim::Sucesso;
    QElapsedTimer relogio_;
    qint64 duracaoMs_ = 0;
    // The run's time when its worker ended its work (-1: not yet).
    std::atomic<qint64> encerradoMs_{-1};
    bool encerradoAvisado_ = false; // trabalhoEncerrado() emitted for this run
    QPointer<QObject> vigiaDoFim_;  // vigiaOFim
};

} // namespace voxa::db
