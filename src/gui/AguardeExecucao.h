// The wait window of a run (db::Execucao): the run's text, the elapsed time
// (stopped when the run ends), "Cancelar", and, when the database has not
// answered for the configured time (AUDESP.INI [EXECUCAO]
// SEGUNDOS_SEM_RESPOSTA, 30 by default), the message that says so with the
// offer to give the run up. It lives on the main thread, which never waits
// for the run, so it repaints and answers at any moment. When the run's work
// is done (db::Execucao::trabalhoEncerrado) it steps aside, so no final
// message of the run shows over it, and watches the run's end: while a call
// of that end (its run locks released, its attachments closed) waits for the
// server, it shows again ("Encerrando a execução..."), with the no-answer
// message at the configured time and "Abandonar", which ends the run as it
// had ended. It closes itself when the run ends. While it is shown the
// core's BusyScope texts go to it.
#pragma once

#include "core/db/Execucao.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QLabel;
class QPushButton;
class QTimer;

namespace voxa::ui {

// What the commit of a run (or of a window's write) records, as its box
// tells it when the run is given up while that commit has no answer: the
// database may hold it or not. Every run says it; the promise of the
// settling (the files put in place or removed at the next run or start)
// belongs only to a run whose files wait under their pending rows.
class GravacaoDaExecucao {
public:
    // A run with no words of its own for its commits: its transactions only
    // read, or it tells its records itself (the procurement send, from its
    // run's account). A commit of a write it was given up in is told as its
    // transaction describes it, or as a recording that may have been made
    // or not.
    static GravacaoDaExecucao nenhuma();
    // A window's write (a mark, a save, an unlock, a load) on `execucao`, a
    // worker of the window: where the window reads its rows again before
    // the next action on them (ReleituraDaJanela), the box says so; where
    // it does not, the box tells the user to open the window again. Its
    // commit lost on the way is told the same way. (A commit whose
    // transaction describes what it records, such as the run lock's, is
    // told so.)
    static GravacaoDaExecucao alteracao(const db::Execucao& execucao);
    // The record of a month's delivery, whose files wait under their pending
    // rows for the settling. Its promise is told only for the commit that
    // holds those rows; another commit of the run (its run lock's) recorded
    // nothing of the delivery. `mensagem` is the box of the delivery given up
    // at that commit, worded by the run's account of an uncertain commit
    // (generation::textoDoDesfecho). (The procurement send names the file in
    // doubt: its window tells it from its run's account.)
    static GravacaoDaExecucao entregaComArquivosPendentes(QString mensagem);
    // Another run's record: `mensagem` names what its commit held and says
    // that it may have been recorded or not (a commit described by its
    // transaction aside).
    static GravacaoDaExecucao propria(QString mensagem);
    // What the run had recorded, and stands, when it was given up (from the
    // run's account: `oQue` names it, as "os códigos do TCE dos indicadores
    // das metas"): given up elsewhere than in a commit, its box says that
    // this stays recorded and nothing more of the run was, never that
    // nothing of it was; given up in a later commit, its box says what that
    // commit held and then that this stays recorded. Empty: the run had
    // recorded nothing.
    GravacaoDaExecucao& comParteGravada(QString oQue) {
        parteGravada_ = std::move(oQue);
        return *this;
    }
    // The files the run put in place before it was given up, as its account
    // words them ("\nAntes disso, os arquivos ... foram gerados e colocados
    // na pasta."): its box ends with them, wherever it was given up, and,
    // given up elsewhere than in a commit, says that nothing of the file in
    // progress was recorded rather than nothing (more) of the run. Empty:
    // it had put none in place.
    GravacaoDaExecucao& comArquivosAntes(QString texto) {
        arquivosAntes_ = std::move(texto);
        return *this;
    }

private:
    explicit GravacaoDaExecucao(QString mensagem, bool arquivosPendentes = false)
        : mensagem_(std::move(mensagem))
        , arquivosPendentes_(arquivosPendentes) {}
    friend class AguardeExecucao;
    QString mensagem_; // empty: the run records nothing
    bool arquivosPendentes_;
    // The box of a window's write whose commit lost its connection (empty:
    // the error's own text).
    QString mensagemIncerta_;
    QString parteGravada_;  // comParteGravada
    QString arquivosAntes_; // comArquivosAntes
};

class AguardeExecucao : public QWidget {
    Q_OBJECT
public:
    // Shows the window over `dono` for `execucao` (which must be going on).
    AguardeExecucao(db::Execucao* execucao, const QString& texto, QWidget* dono);
    ~AguardeExecucao() override;

    // The window of the run going on (null when none).
    static AguardeExecucao* atual();
    // The no-answer time of AUDESP.INI in `pastaIni` (the program's folder
    // when empty), in seconds.
    static int segundosSemResposta(const QString& pastaIni = {});

    // What "Cancelar" does (default: cancels the run): a window whose run
    // asks before cancelling puts its own question here.
    void setAoCancelar(std::function<void()> f) { aoCancelar_ = std::move(f); }
    // The run's account of what it recorded so far: true once part of its
    // work was recorded and stands (a file of a procurement send, the court
    // codes a planning run gave), read as the no-answer message is written.
    // Without it the run recorded nothing before its end (the run lock's
    // rows and a month's calculation are its bookkeeping, not what it
    // records). Its box says the same (GravacaoDaExecucao::comParteGravada).
    void setParteGravada(std::function<bool()> f) { parteGravada_ = std::move(f); }
    // The memo line and message of a run given up while it waited for a
    // server that did not answer, and while it waited for a record that
    // another station may hold (the server answering).
    static const QString kMensagemAbandonada;
    static const QString kMensagemAbandonadaRegistro;
    // Their closing sentence: nothing of the run was recorded.
    static const QString kNadaGravado;
    // Their closing sentence where the run had recorded `oQue` before it
    // was given up (GravacaoDaExecucao::comParteGravada).
    static QString nadaMaisGravado(const QString& oQue);
    // The message of a run given up while the commit of a write it made had
    // no answer, when neither that commit's transaction nor the window says
    // what it records: the database may hold it.
    static const QString kMensagemAbandonadaNumaGravacao;
    // The message of a window's write given up while its commit had no
    // answer, and of one whose commit lost its connection: the database may
    // hold it, and the window reads its rows again before the next action
    // on them (GravacaoDaExecucao::alteracao).
    static const QString kMensagemAbandonadaNaGravacao;
    static const QString kMensagemIncertaNaGravacao;
    // What the no-answer message says while the commit of what the run
    // stores waits: it promises nothing of the outcome. While the commit
    // waits that holds the pending rows of a delivery's files (the monthly
    // delivery, the procurement send), it says that the settling of the
    // next run or start checks it, as that settling does.
    static const QString kSemRespostaNaConfirmacao;
    static const QString kSemRespostaNaConfirmacaoDaEntrega;
    // The closing sentence of the no-answer message elsewhere: nothing of
    // the run will be recorded, or, once part of it was, what it recorded
    // stays so and nothing more of it will be.
    static const QString kNadaSeraGravado;
    static const QString kNadaMaisSeraGravado;
    // The text of the window while a call of the run's end waits, and its
    // no-answer message ("%1": the seconds): the run's work is done, and
    // giving the wait up changes nothing of what it did.
    static const QString kTextoNoFim;
    static const QString kSemRespostaNoFim;
    // The no-answer message of `execucao`, whose call has waited `segundos`
    // for its server, for what it waits on (`causa`) and whether part of it
    // was recorded before (`parteGravada`): the one every run's wait window
    // shows.
    static QString mensagemSemResposta(const db::Execucao& execucao, db::Execucao::CausaDaEspera causa,
                                       qint64 segundos, bool parteGravada);
    // The one that tells how the run `execucao` was given up. Given up
    // while a commit of a write had no answer, it never says that nothing
    // was recorded: it names what that commit held (the delivery `gravacao`
    // words for its pending files' commit, else what the commit's
    // transaction described, else `gravacao`'s own record) and says that it
    // may have been recorded or not. Given up anywhere after part of the
    // run was recorded, it names that part as standing. Either way it ends
    // with the files the run had put in place.
    static QString mensagemAbandonada(const db::Execucao& execucao, const GravacaoDaExecucao& gravacao);
    // The box of a cancelled run, in windows that have none of their own.
    static const QString kOperacaoCancelada;
    // Tells the user how a run that did not succeed ended: given up (as
    // mensagemAbandonada), cancelled (the one box `caixaDoCancelamento`,
    // titled "Atenção", whatever failed under the cancel), or the exception
    // it failed with. False (nothing told) for a run that succeeded.
    static bool avisaFimSemSucesso(const db::Execucao& execucao, const GravacaoDaExecucao& gravacao,
                                   const QString& caixaDoCancelamento);
    static bool avisaFimSemSucesso(const db::Execucao& execucao, const GravacaoDaExecucao& gravacao);

    void setTexto(const QString& texto);
    QLabel* Label1() const { return label1_; }
    QLabel* lblTempo() const { return lblTempo_; }
    QLabel* lblSemResposta() const { return lblSemResposta_; }
    QPushButton* btnCancelar() const { return btnCancelar_; }
    QPushButton* btnAbandonar() const { return btnAbandonar_; }
    // "Tempo decorrido: hh:mm:ss" as shown.
    QString tempoMostrado() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void atualiza();
    // The window at its width with the height its texts need there, within
    // the screen; false when it had that size already.
    bool ajustaAoConteudo();
    // Moves the window into the screen's free area where it passes an edge.
    void dentroDaTela();
    QRect areaDaTela() const;
    // The run's work is done: the window steps aside and watches its end.
    void encerrouTrabalho();
    // After the run's work, shown only while a call of its end has waited
    // `espera` ms for the server for more than a moment; true when shown.
    bool acompanhaOFim(qint64 espera);
    void terminou();

    QPointer<db::Execucao> execucao_;
    int limiteMs_;
    QLabel* lblAguarde_;
    QLabel* label1_;
    QLabel* lblTempo_;
    QLabel* lblSemResposta_;
    QPushButton* btnCancelar_;
    QPushButton* btnAbandonar_;
    QTimer* relogio_;
    std::function<void()> aoCancelar_;
    std::function<bool()> parteGravada_;
    bool noFim_ = false;       // the run's work is done (encerrouTrabalho)
    bool abandonando_ = false; // "Abandonar" was pressed
};

} // namespace voxa::ui
