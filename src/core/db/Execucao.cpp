#include "core/db/Execucao.h"

#include "core/base/Dialogs.h"
#include "core/base/Encaminhador.h"
#include "core/base/PontoDeTeste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace voxa::db {

namespace {
// How long a cancelled run may still wait for the database before its
// attachments are dropped.
constexpr int kPrazoDoCancelamentoMs = 800;
constexpr int kPassoDoCancelamentoMs = 100;
// How long a call the run makes once its work ended (a lock released, an
// attachment closed) may wait for its server before its own attachments are
// dropped.
std::atomic<int> g_prazoAposEncerrarMs{1000};
// How long the probe of a long wait gives the server to take its attach.
constexpr int kPrazoDaSondaSegundos = 10;
// How long an abandoned run's worker may take to give its call back before
// the run ends without it (a library call that never returns).
constexpr int kPrazoDoAbandonoMs = 1000;

QList<Execucao*>& g_ativas() {
    static QList<Execucao*> l;
    return l;
}

// The program's close while it ends the runs (encerraTodas): until
// `desistencia` a cancel may end a run; from then on what is left is given
// up. Main thread only.
struct Fechamento {
    QDeadlineTimer desistencia;
};
const Fechamento* g_fechamento = nullptr;
// How often the close looks at the runs it waits for.
constexpr int kPassoDoFechamentoMs = 10;

// The run whose worker is the calling thread.
thread_local Execucao* tl_execucaoDaThread = nullptr;
} // namespace

// The probe of one wait: started once, answered by its own thread.
struct Execucao::Sonda {
    qint64 desde = 0;             // when the wait it explains began (ms since the epoch)
    std::atomic<int> resposta{0}; // 0: none yet, 1: the server took the attach, 2: it did not
};

Execucao::Execucao(QObject* parent)
    : QObject(parent) {}

void Execucao::definePrazoAposEncerrar(int ms) {
    g_prazoAposEncerrarMs = ms;
}

Execucao::~Execucao() {
    if (thread_) {
        cancela();
        if (!aguarda(5000)) {
            abandona();
            // A worker that keeps a call of the library is left behind by
            // the abandon's watch; one between calls ends at its next.
            while (thread_ && !aguarda(kPrazoDoAbandonoMs))
                deixaNaChamada();
        }
        if (thread_) {
            thread_->wait();
            delete thread_;
            thread_ = nullptr;
        }
    }
    g_ativas().removeAll(this);
}

bool Execucao::inicia(std::function<void()> trabalho) {
    if (thread_) return false;
    controle_ = std::make_shared<ControleChamadas>();
    // Being stopped: a cancel pending (withdrawn when the work concludes
    // before it reached anything) or an abandon.
    vez_ = std::make_shared<VezDosDialogos>([c = controle_] { return c->cancelado() || c->abandonado(); });
    abandonada_ = false;
    cortada_ = false;
    muda_ = false;
    semRespostaAoCancelar_ = false;
    canceladaPeloUsuario_ = false;
    concluida_ = false;
    soltaAposEncerrar_ = false;
    deixada_ = false;
    semSucesso_ = false;
    abandonoVigiadoDesde_ = -1;
    erro_ = nullptr;
    fim_ = Fim::Sucesso;
    sonda_.reset();
    causaAoAbandonar_ = CausaDaEspera::Servidor;
    duracaoMs_ = 0;
    encerradoMs_ = -1;
    encerradoAvisado_ = false;
    vigiaDoFim_ = nullptr;
    relogio_.start();
    // The worker holds its control as long as it lives: one left behind
    // still passes through it when the library gives its call back.
    std::shared_ptr<ControleChamadas> controle = controle_;
    std::shared_ptr<VezDosDialogos> vez = vez_;
    const std::atomic<bool>* mudo = &muda_;
    const std::atomic<bool>* cortada = &cortada_;
    thread_ = QThread::create([this, controle, vez, mudo, cortada, trabalho = std::move(trabalho)] {
        tl_execucaoDaThread = this;
        ControleChamadas::instala(controle.get());
        silenciaDialogosDaThread(mudo);
        defineCorteDaThread(cortada);
        defineVezDaThread(vez);
        try {
            trabalho();
        } catch (...) {
            erro_ = std::current_exception();
        }
        defineVezDaThread(nullptr);
        defineCorteDaThread(nullptr);
        silenciaDialogosDaThread(nullptr);
        ControleChamadas::instala(nullptr);
        tl_execucaoDaThread = nullptr;
    });
    thread_->setObjectName(QStringLiteral("execucao"));
    QThread* t = thread_;
    connect(
        thread_, &QThread::finished, this,
        [this, t] {
            if (thread_ == t) concluiu();
        },
        Qt::QueuedConnection);
    g_ativas().append(this);
    thread_->start();
    // Started by what the close's wait let through (another run's end): it
    // ends with the runs the close found.
    if (g_fechamento) encerraNoFechamento();
    return true;
}

void Execucao::encerraNoFechamento() {
    silencia();
    cancela();
    if (g_fechamento->desistencia.hasExpired()) abandona();
}

void Execucao::concluiu() {
    if (!thread_) return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    termina();
}

void Execucao::termina() {
    const qint64 encerrado = encerradoMs_;
    duracaoMs_ = encerrado >= 0 ? encerrado : relogio_.elapsed();
    g_ativas().removeAll(this);
    // What failed after the attachments were dropped at the end of the
    // work (the lock's release, a close) is no failure of the run, whose
    // final message was shown already.
    if (soltaAposEncerrar_) erro_ = nullptr;
    if (abandonada())
        fim_ = Fim::Abandonada;
    else if (cancelada())
        fim_ = Fim::Cancelada;
    else if (erro_ || semSucesso_)
        fim_ = Fim::Falha;
    else
        fim_ = Fim::Sucesso;
    encerrou();
    emit terminando();
    emit terminou(fim_);
}

void Execucao::encerraTrabalho() {
    Execucao* e = tl_execucaoDaThread;
    if (!e) return;
    qint64 nenhum = -1;
    if (!e->encerradoMs_.compare_exchange_strong(nenhum, e->relogio_.elapsed())) return;
    // Queued for the main thread ahead of whatever the run shows next.
    QMetaObject::invokeMethod(
        e, [e] { e->encerrou(); }, Qt::QueuedConnection);
}

void Execucao::concluiTrabalho() {
    Execucao* e = tl_execucaoDaThread;
    if (!e) return;
    e->concluida_ = true;
    // What the work still does to finish (a pending file's row cleared) is
    // not refused for that cancel, and a cancel pressed from now on arms
    // nothing.
    e->controle_->conclui();
    encerraTrabalho();
    pontoDeTeste("trabalho-concluido");
}

void Execucao::terminaSemSucesso() {
    if (Execucao* e = tl_execucaoDaThread) e->semSucesso_ = true;
}

void Execucao::encerrou() {
    if (encerradoAvisado_) return;
    encerradoAvisado_ = true;
    if (thread_) vigiaFimDoTrabalho(thread_);
    emit trabalhoEncerrado();
}

void Execucao::vigiaFimDoTrabalho(QThread* t) {
    QTimer::singleShot(kPassoDoCancelamentoMs, this, [this, t] {
        if (thread_ != t || !controle_ || abandonada_ || controle_->abandonado()) return;
        // A wait window shows the call and offers to give it up: the user
        // decides, as for every call of the run.
        if (vigiaDoFim_ || controle_->esperaDoServidorMs() < g_prazoAposEncerrarMs)
            return vigiaFimDoTrabalho(t);
        soltaAposEncerrar_ = true;
        silencia();
        controle_->largaProprias();
        vigiaAbandono(t);
    });
}

void Execucao::cancela() {
    if (!thread_ || !controle_) return;
    if (encerradoMs_ >= 0) {
        // The work is done and its end told: nothing is left to cancel, and
        // its result stands. Its release and close are watched as ever.
        silencia();
        return;
    }
    // Armed only if the work has not concluded meanwhile: decided under the
    // lock its conclusion takes, so a cancel a moment too late is none.
    pontoDeTeste("cancelamento-pedido");
    if (!controle_->cancela()) return;
    canceladaPeloUsuario_ = true;
    // A run with a cancel pending asks nothing more: the question it waits
    // to ask is answered unseen.
    vez_->acorda();
    // A server that stopped answering does not take the cancel either: the
    // call the run waits on would hold it until the connection is given up
    // as lost, and the run would then report that loss. So a run still
    // waiting for its server a moment after the cancel loses its
    // attachments, as an abandoned run does, and asks nothing more: it ends
    // as cancelled, its window saying so once.
    vigiaCancelamento(thread_);
}

void Execucao::vigiaCancelamento(QThread* t) {
    QTimer::singleShot(kPassoDoCancelamentoMs, this, [this, t] {
        if (thread_ != t || !controle_ || abandonada_ || controle_->abandonado()) return;
        // A statement the cancel met on its way into the engine is cancelled
        // once it runs there.
        if (encerradoMs_ < 0 && !concluida_) controle_->reiteraCancelamento();
        // A commit already sent is waited for as any call, however long the
        // server is silent, and so is what a step that committed does to
        // finish: the user may give it up at the no-answer message.
        if (controle_->emChamadaQueNaoSeCancela()) return vigiaCancelamento(t);
        // The server's silence to the cancel, not the call's whole wait.
        if (controle_->silencioAposCancelamentoMs() < kPrazoDoCancelamentoMs) return vigiaCancelamento(t);
        if (encerradoMs_ >= 0) {
            // The run told its end already (its cancel box among its final
            // messages): only its release and close wait.
            soltaAposEncerrar_ = true;
            silencia();
            controle_->largaProprias();
            vigiaAbandono(t);
            return;
        }
        // Silenced already (the program's close): nothing to tell either.
        semRespostaAoCancelar_ = !muda_.exchange(true);
        vez_->acorda();
        cortada_ = true;
        controle_->abandona();
        vigiaAbandono(t);
    });
}

void Execucao::abandona() {
    if (!thread_ || !controle_) return;
    if (encerradoMs_ >= 0) {
        // The work is done and its end told (its records committed, its
        // files in place): what is left waits only on the run's own
        // attachments, which go; the result stands.
        soltaAposEncerrar_ = true;
        silencia();
        controle_->largaProprias();
        vigiaAbandono(thread_);
        return;
    }
    if (!abandonada_) causaAoAbandonar_ = causaDaEspera();
    abandonada_ = true;
    silencia();
    // What the worker would show from now on is what the drop did to it
    // (a lost connection): its window tells the run's end. (Silenced first:
    // a box the cut keeps from the window is one its run knows unseen.)
    cortada_ = true;
    controle_->abandona();
    vigiaAbandono(thread_);
}

void Execucao::vigiaAbandono(QThread* t) {
    if (abandonoVigiadoDesde_ >= 0) return;
    abandonoVigiadoDesde_ = relogio_.elapsed();
    vigiaAbandonoPasso(t);
}

void Execucao::vigiaAbandonoPasso(QThread* t) {
    QTimer::singleShot(kPassoDoCancelamentoMs, this, [this, t] {
        if (thread_ != t || !controle_) return;
        // The worker gives its call back at once when the library takes the
        // drop of its attachments; past the bound it still waits inside the
        // library, and the run ends without it. One between calls ends at
        // its next. A call the worker began after the abandon (the rollback
        // and detach of its unwinding, which the drop makes short) has the
        // same bound of its own: it is no call the abandon failed to end.
        if (relogio_.elapsed() - abandonoVigiadoDesde_ < kPrazoDoAbandonoMs ||
            !deixaNaChamada(kPrazoDoAbandonoMs))
            return vigiaAbandonoPasso(t);
    });
}

bool Execucao::deixaNaChamada(qint64 minimoMs) {
    if (!thread_ || !controle_ || !controle_->deixaParaTras(minimoMs)) return false;
    deixaTrabalhador();
    return true;
}

void Execucao::deixaTrabalhador() {
    QThread* t = std::exchange(thread_, nullptr);
    if (!t) return;
    pontoDeTeste("trabalhador-deixado");
    // Never waited for, nor deleted while it runs: it stops in the calls'
    // bookkeeping when the library gives its call back (ControleChamadas::
    // deixaParaTras), holding its control, which outlives this run.
    disconnect(t, nullptr, this, nullptr);
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    deixada_ = true;
    abandonadaNaConfirmacaoAoDeixar_ = controle_->abandonadoNaConfirmacao();
    abandonadaComArquivosAoDeixar_ = controle_->abandonadoComArquivosPendentes();
    gravacaoAbandonadaAoDeixar_ = controle_->gravacaoAbandonada();
    termina();
}

bool Execucao::pergunta(const QString& texto, const QString& titulo) {
    if (!thread_ || encerradoAvisado_) return false;
    bool encerrou = false;
    const auto fecha = [&encerrou] {
        if (encerrou) return;
        encerrou = true;
        fechaPerguntasAbertas();
    };
    const QMetaObject::Connection c1 = connect(this, &Execucao::trabalhoEncerrado, this, fecha);
    const QMetaObject::Connection c2 = connect(this, &Execucao::terminou, this, fecha);
    const QPointer<Execucao> vivo(this);
    bool sim = false;
    {
        // The run's boxes wait until this one is answered: the newer would
        // take the input while this one looked answerable under it.
        const VezDosDialogos::Pergunta umaDeCadaVez(vez_);
        sim = askYesNo(texto, titulo);
    }
    if (!vivo) return false;
    disconnect(c1);
    disconnect(c2);
    return sim && !encerrou && thread_ && !encerradoAvisado_;
}

void Execucao::silencia() {
    muda_ = true;
    if (vez_) vez_->acorda();
}

bool Execucao::cancelada() const {
    // A cancel too late for the work it was meant for is none; attachments
    // dropped at the end of the work do not make a cancel either.
    if (concluida_) return false;
    if (canceladaPeloUsuario_) return true;
    return controle_ && controle_->cancelado() && !soltaAposEncerrar_;
}

bool Execucao::abandonada() const {
    return abandonada_;
}

bool Execucao::abandonadaNaConfirmacao() const {
    if (deixada_) return abandonadaNaConfirmacaoAoDeixar_;
    return abandonada_ && controle_ && controle_->abandonadoNaConfirmacao();
}

namespace {
// The failure `erro`, when it is a commit's that went out and never
// answered that it was done (FbError::confirmacaoIncerta).
std::optional<FbError> falhaNaConfirmacao(const std::exception_ptr& erro) {
    if (!erro) return std::nullopt;
    try {
        std::rethrow_exception(erro);
    } catch (const FbError& e) {
        if (e.confirmacaoIncerta()) return e;
    } catch (...) {
    }
    return std::nullopt;
}
} // namespace

bool Execucao::abandonadaComArquivosPendentes() const {
    if (deixada_) return abandonadaComArquivosAoDeixar_;
    return abandonada_ && controle_ && controle_->abandonadoComArquivosPendentes();
}

std::optional<GravacaoDescrita> Execucao::gravacaoAbandonada() const {
    if (deixada_) return gravacaoAbandonadaAoDeixar_;
    if (!abandonada_ || !controle_) return std::nullopt;
    return controle_->gravacaoAbandonada();
}

bool Execucao::falhouNaConfirmacao() const {
    return falhaNaConfirmacao(erro_).has_value();
}

std::optional<GravacaoDescrita> Execucao::gravacaoQueFalhou() const {
    const std::optional<FbError> falha = falhaNaConfirmacao(erro_);
    return falha ? falha->gravacaoIncerta() : std::nullopt;
}

bool Execucao::emConfirmacao() const {
    return thread_ && controle_ && controle_->emConfirmacao();
}

bool Execucao::emConfirmacaoComArquivosPendentes() const {
    return thread_ && controle_ && controle_->emConfirmacaoComArquivosPendentes();
}

qint64 Execucao::esperaDoBancoMs() const {
    return thread_ && controle_ ? controle_->esperaMs() : 0;
}

qint64 Execucao::esperaDoServidorMs() const {
    return thread_ && controle_ ? controle_->esperaDoServidorMs() : 0;
}

Execucao::CausaDaEspera Execucao::causaDaEspera() {
    if (!thread_ || !controle_) return CausaDaEspera::Servidor;
    const qint64 espera = controle_->esperaDoServidorMs();
    const std::optional<ConnectionParams> servidor = controle_->servidorEmEspera();
    if (espera <= 0 || !servidor) return CausaDaEspera::Servidor;
    const qint64 desde = QDateTime::currentMSecsSinceEpoch() - espera;
    // One probe per wait (its start known to some milliseconds).
    if (!sonda_ || std::abs(sonda_->desde - desde) > 250) {
        sonda_ = std::make_shared<Sonda>();
        sonda_->desde = desde;
        ConnectionParams p = *servidor;
        p.connectTimeoutSeconds = kPrazoDaSondaSegundos;
        std::thread([sonda = sonda_, p] {
            // The server answered once it took the attach: the detach that
            // follows does not make the answer wait.
            try {
                Connection con;
                con.open(p);
                sonda->resposta = 1;
                con.close();
            } catch (...) {
                if (sonda->resposta != 1) sonda->resposta = 2;
            }
        }).detach();
    }
    return sonda_->resposta == 1 ? CausaDaEspera::Registro : CausaDaEspera::Servidor;
}

qint64 Execucao::decorridoMs() const {
    if (!thread_) return duracaoMs_;
    const qint64 encerrado = encerradoMs_;
    return encerrado >= 0 ? encerrado : relogio_.elapsed();
}

bool Execucao::aguarda(int ms) {
    if (!thread_) return true;
    QEventLoop loop;
    const auto c = connect(this, &Execucao::terminou, &loop, &QEventLoop::quit);
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
    limite.start(ms);
    if (thread_) loop.exec();
    disconnect(c);
    // The end may have been queued after the loop quit on time.
    if (thread_ && thread_->isFinished()) concluiu();
    return thread_ == nullptr;
}

QList<Execucao*> Execucao::ativas() {
    return g_ativas();
}

bool Execucao::encerraTodas(QDeadlineTimer prazo) {
    // What a cancel has not ended once the cancel's own bound has passed
    // (half the time, when that is shorter) waits on what no cancel stops: a
    // commit already sent, a server that does not answer, a call that never
    // returns. It is given up then, as "Abandonar" gives it up; at the end of
    // the time a worker still inside a call is left behind there at once,
    // without the rest of the abandon's watch.
    const qint64 tempo = std::max<qint64>(0, prazo.remainingTime());
    const Fechamento fechamento{QDeadlineTimer(std::min<qint64>(kPrazoDoCancelamentoMs, tempo / 2))};
    const Fechamento* const anterior = std::exchange(g_fechamento, &fechamento);
    // The runs' windows tell nothing of these ends: the program is closing.
    static const std::atomic<bool> kMudo{true};
    silenciaDialogosDaThread(&kMudo);
    const auto fim = qScopeGuard([anterior] {
        silenciaDialogosDaThread(nullptr);
        g_fechamento = anterior;
    });
    // A run may end, and its object go, while another is dealt with.
    const auto paraCada = [](const auto& faz) {
        const QList<Execucao*> l = g_ativas();
        for (Execucao* e : l)
            if (g_ativas().contains(e)) faz(*e);
    };
    paraCada([](Execucao& e) { e.encerraNoFechamento(); });
    // Each step looks at every run going on then, those started meanwhile
    // included, from the events it lets through: a window's handler that
    // waits in a loop of its own (a read started as a run ended) does not
    // hold the close's steps back.
    QEventLoop espera;
    QTimer passo;
    const auto olha = [&] {
        if (fechamento.desistencia.hasExpired())
            paraCada([](Execucao& e) {
                if (!e.abandonada_ && !e.soltaAposEncerrar_) e.abandona();
            });
        if (prazo.hasExpired()) paraCada([](Execucao& e) { e.deixaNaChamada(); });
        if (g_ativas().isEmpty() || prazo.hasExpired()) {
            passo.stop();
            espera.quit();
        }
    };
    QObject::connect(&passo, &QTimer::timeout, &espera, olha);
    passo.start(kPassoDoFechamentoMs);
    olha();
    if (passo.isActive()) espera.exec();
    return g_ativas().isEmpty();
}

} // namespace voxa::db
