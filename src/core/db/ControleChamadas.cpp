// ControleChamadas: a worker thread's database calls seen, cancelled and
// given up from another thread. One lock for every control: it is taken
// twice per call that waits for the database, never around the wait, and
// never around a call into the engine: a cancel takes its own reference to
// each attachment under the lock and calls the engine after leaving it, so
// the thread that cancels never holds what the worker needs to go on. The
// call a cancel chose stays the only one it can reach: until the engine has
// taken it, the worker starts no other call (Chamada waits for it).
#include "core/base/PontoDeTeste.h"
#include "core/base/ThreadsDeixadas.h"
#include "core/db/FbInternal.h"

#include <ibase.h>

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace voxa::db {

using namespace Firebird;

struct ControleChamadas::Dados {
    std::atomic<bool> cancelado{false};
    std::atomic<bool> abandonado{false};
    // Names the attachments this control's thread opened (Impl::dono).
    std::uint64_t id = 0;
    // Under g_trava: the attachments the thread used, the one it waits on,
    // whether that call waits for a server, and since when (ms since the
    // epoch; 0: none).
    std::set<Connection::Impl*> usadas;
    Connection::Impl* emChamada = nullptr;
    bool chamadaDeTrabalho = false;    // the call in progress starts work (Chamada::Trabalho)
    bool chamadaDeConfirmacao = false; // the call in progress is a commit (Chamada::Confirmacao)
    bool chamadaComArquivos = false;   // ... whose files wait under pending rows
    std::optional<GravacaoDescrita> chamadaDescrita; // ... and what it records, when said
    // Given up while a commit was unanswered: whether it holds is the database's.
    bool abandonadoNaConfirmacao = false;
    bool abandonadoComArquivosPendentes = false;
    std::optional<GravacaoDescrita> gravacaoAbandonada;
    // A cancel raised on the call in progress is on its way into the engine:
    // the thread starts no other call until it got there.
    bool cancelamentoEmCurso = false;
    // The work concluded (conclui): a cancel arms nothing any more.
    bool concluido = false;
    // The thread runs the conclusion of a step that committed
    // (ConclusaoDoPasso), and the call in progress is one of it.
    int conclusoesDoPasso = 0;
    bool chamadaDaConclusao = false;
    // Left behind inside a call (deixaParaTras): it stops at its next
    // passage through the calls' bookkeeping, once it has let go of the
    // attachments it was left with (`liberando` meanwhile).
    bool deixado = false;
    bool liberando = false;
    // The thread whose calls these are (instala).
    VidaDaThread thread{};
    qint64 canceladoEm = 0; // ms since the epoch of the cancel (0: none)
    // The calls published so far, and the last one the engine took a cancel for.
    std::uint64_t chamadaAtual = 0;
    std::uint64_t chamadaCancelada = 0;
    bool chamadaRemota = false;
    qint64 inicio = 0;
    int profundidade = 0;
};

namespace {

std::mutex g_trava;
// Signalled under g_trava when a cancel has reached the engine.
std::condition_variable g_cancelamentoEntregue;
std::atomic<std::uint64_t> g_proximoControle{0};
std::set<ControleChamadas::Dados*>& controlesVivos() {
    static std::set<ControleChamadas::Dados*> vivos;
    return vivos;
}
thread_local ControleChamadas::Dados* t_controle = nullptr;

// Where a thread left behind stops once the library gave its call back: it
// never returns to the work, whose window and data went on without it. The
// attachments it was left with are its own now (no other thread calls them:
// Connection::close lets them go without a call), so it ends them first:
// their transactions rolled back, their locks released (an attachment of the
// embedded engine holds them until then). Its own calls for that pass; the
// thread then stops for good.
void paraSeDeixado(std::unique_lock<std::mutex>& l, ControleChamadas::Dados* d) {
    if (!d->deixado || d->liberando) return;
    d->liberando = true;
    std::vector<Connection::Impl*> deixadas;
    for (Connection::Impl* con : d->usadas)
        if (con->deixada) deixadas.push_back(con);
    l.unlock();
    for (Connection::Impl* con : deixadas) {
        try {
            con->closeAll();
        } catch (...) {
        }
    }
    pontoDeTeste("trabalhador-parado");
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(24));
}

// A reference of our own to an attachment, taken under g_trava: the handle
// stays valid after its owner detached it (a call on it then fails with
// Firebird's invalid-handle error), so it can be used once the lock is left.
struct AnexacaoReferida {
    IAttachment* att = nullptr;
    explicit AnexacaoReferida(IAttachment* a)
        : att(a) {
        att->addRef();
    }
    AnexacaoReferida(AnexacaoReferida&& o) noexcept
        : att(std::exchange(o.att, nullptr)) {}
    AnexacaoReferida(const AnexacaoReferida&) = delete;
    AnexacaoReferida& operator=(const AnexacaoReferida&) = delete;
    AnexacaoReferida& operator=(AnexacaoReferida&&) = delete;
    ~AnexacaoReferida() {
        if (att) att->release();
    }
    // Asks the provider to cancel (fb_cancel_raise) or, with
    // fb_cancel_abort, to drop the client side of what runs on it. A status
    // of its own: the connection's is the owner's.
    // True when the engine took it (with nothing running on the attachment
    // it answers "nothing to cancel").
    bool cancela(int modo) const {
        IStatus* status = detail::master()->getStatus();
        CheckStatusWrapper st(status);
        att->cancelOperation(&st, modo);
        const bool tomado = !detail::failed(st);
        status->dispose();
        return tomado;
    }
};

void cancelaTodas(const std::vector<AnexacaoReferida>& alvos, int modo) {
    for (const AnexacaoReferida& a : alvos)
        a.cancela(modo);
}

} // namespace

ControleChamadas::ControleChamadas()
    : d_(std::make_unique<Dados>()) {
    d_->id = ++g_proximoControle;
    const std::lock_guard<std::mutex> l(g_trava);
    controlesVivos().insert(d_.get());
}

ControleChamadas::~ControleChamadas() {
    const std::lock_guard<std::mutex> l(g_trava);
    controlesVivos().erase(d_.get());
    if (t_controle == d_.get()) t_controle = nullptr;
}

void ControleChamadas::instala(ControleChamadas* controle) {
    t_controle = controle ? controle->d_.get() : nullptr;
    if (t_controle) {
        const std::lock_guard<std::mutex> l(g_trava);
        t_controle->thread = vidaDestaThread();
    }
}

bool ControleChamadas::cancela() {
    {
        const std::lock_guard<std::mutex> l(g_trava);
        // The work concluded: there is nothing left to cancel, and its
        // result stands.
        if (d_->concluido) return false;
        // Under the lock a call is published under (Chamada): the call that
        // starts now either is found here or finds the cancel.
        d_->cancelado = true;
        if (d_->canceladoEm == 0) d_->canceladoEm = QDateTime::currentMSecsSinceEpoch();
    }
    levantaCancelamento(false);
    return true;
}

void ControleChamadas::reiteraCancelamento() {
    levantaCancelamento(true);
}

void ControleChamadas::levantaCancelamento(bool soTrabalho) {
    std::optional<AnexacaoReferida> alvo;
    std::uint64_t chamada = 0;
    {
        const std::lock_guard<std::mutex> l(g_trava);
        if (!d_->cancelado || !d_->emChamada || !d_->emChamada->att || d_->cancelamentoEmCurso) return;
        // A commit already sent is not stopped, nor what a step that
        // committed does to finish, nor anything once the work concluded.
        if (d_->chamadaDeConfirmacao || d_->chamadaDaConclusao || d_->concluido) return;
        // Again only for a call that starts work, and that the engine did not
        // take the cancel for yet.
        if (soTrabalho &&
            (d_->abandonado || !d_->chamadaDeTrabalho || d_->chamadaCancelada == d_->chamadaAtual))
            return;
        alvo.emplace(d_->emChamada->att);
        chamada = d_->chamadaAtual;
        d_->cancelamentoEmCurso = true;
    }
    // The call chosen may end now; the worker's next call waits for this
    // cancel, which then finds nothing running.
    pontoDeTeste("cancelamento-escolhido");
    const bool tomado = alvo->cancela(fb_cancel_raise);
    const std::lock_guard<std::mutex> l(g_trava);
    d_->cancelamentoEmCurso = false;
    if (tomado) d_->chamadaCancelada = chamada;
    g_cancelamentoEntregue.notify_all();
}

void ControleChamadas::retiraCancelamento() {
    const std::lock_guard<std::mutex> l(g_trava);
    if (!d_->abandonado) {
        d_->cancelado = false;
        d_->canceladoEm = 0;
    }
}

void ControleChamadas::conclui() {
    const std::lock_guard<std::mutex> l(g_trava);
    d_->concluido = true;
    if (!d_->abandonado) {
        d_->cancelado = false;
        d_->canceladoEm = 0;
    }
}

ControleChamadas::ConclusaoDoPasso::ConclusaoDoPasso() {
    if (!t_controle) return;
    const std::lock_guard<std::mutex> l(g_trava);
    ++t_controle->conclusoesDoPasso;
}

ControleChamadas::ConclusaoDoPasso::~ConclusaoDoPasso() {
    if (!t_controle) return;
    const std::lock_guard<std::mutex> l(g_trava);
    --t_controle->conclusoesDoPasso;
}

bool ControleChamadas::deixaParaTras(qint64 minimoMs) {
    const std::lock_guard<std::mutex> l(g_trava);
    if (!d_->abandonado || d_->inicio == 0) return false;
    if (QDateTime::currentMSecsSinceEpoch() - d_->inicio < minimoMs) return false;
    d_->deixado = true;
    marcaThreadDeixada(d_->thread);
    for (Connection::Impl* con : d_->usadas) {
        con->dropped = true;
        con->deixada = true;
    }
    return true;
}

bool ControleChamadas::deixado() const {
    const std::lock_guard<std::mutex> l(g_trava);
    return d_->deixado;
}

void ControleChamadas::abandona() {
    larga(false);
}

void ControleChamadas::largaProprias() {
    larga(true);
}

void ControleChamadas::larga(bool soProprias) {
    d_->cancelado = true;
    d_->abandonado = true;
    std::vector<AnexacaoReferida> alvos;
    {
        const std::lock_guard<std::mutex> l(g_trava);
        if (d_->emChamada && d_->chamadaDeConfirmacao && (!soProprias || d_->emChamada->dono == d_->id)) {
            d_->abandonadoNaConfirmacao = true;
            d_->abandonadoComArquivosPendentes = d_->chamadaComArquivos;
            d_->gravacaoAbandonada = d_->chamadaDescrita;
        }
        for (Connection::Impl* con : d_->usadas) {
            if (soProprias && con->dono != d_->id) continue;
            con->dropped = true;
            if (con->att) alvos.emplace_back(con->att);
        }
    }
    cancelaTodas(alvos, fb_cancel_abort);
}

bool ControleChamadas::cancelado() const {
    return d_->cancelado;
}

bool ControleChamadas::abandonado() const {
    return d_->abandonado;
}

qint64 ControleChamadas::esperaMs() const {
    const std::lock_guard<std::mutex> l(g_trava);
    if (d_->inicio == 0) return 0;
    return std::max<qint64>(0, QDateTime::currentMSecsSinceEpoch() - d_->inicio);
}

qint64 ControleChamadas::esperaDoServidorMs() const {
    const std::lock_guard<std::mutex> l(g_trava);
    if (d_->inicio == 0 || !d_->chamadaRemota) return 0;
    return std::max<qint64>(0, QDateTime::currentMSecsSinceEpoch() - d_->inicio);
}

qint64 ControleChamadas::silencioAposCancelamentoMs() const {
    const std::lock_guard<std::mutex> l(g_trava);
    if (d_->inicio == 0 || !d_->chamadaRemota) return 0;
    const qint64 desde = std::max(d_->inicio, d_->canceladoEm);
    return std::max<qint64>(0, QDateTime::currentMSecsSinceEpoch() - desde);
}

bool ControleChamadas::emConfirmacao() const {
    const std::lock_guard<std::mutex> l(g_trava);
    return d_->inicio != 0 && d_->chamadaDeConfirmacao;
}

bool ControleChamadas::emConfirmacaoComArquivosPendentes() const {
    const std::lock_guard<std::mutex> l(g_trava);
    return d_->inicio != 0 && d_->chamadaDeConfirmacao && d_->chamadaComArquivos;
}

bool ControleChamadas::emChamadaQueNaoSeCancela() const {
    const std::lock_guard<std::mutex> l(g_trava);
    return d_->inicio != 0 && (d_->chamadaDeConfirmacao || d_->chamadaDaConclusao);
}

bool ControleChamadas::abandonadoNaConfirmacao() const {
    const std::lock_guard<std::mutex> l(g_trava);
    return d_->abandonadoNaConfirmacao;
}

bool ControleChamadas::abandonadoComArquivosPendentes() const {
    const std::lock_guard<std::mutex> l(g_trava);
    return d_->abandonadoComArquivosPendentes;
}

std::optional<GravacaoDescrita> ControleChamadas::gravacaoAbandonada() const {
    const std::lock_guard<std::mutex> l(g_trava);
    return d_->gravacaoAbandonada;
}

std::optional<ConnectionParams> ControleChamadas::servidorEmEspera() const {
    const std::lock_guard<std::mutex> l(g_trava);
    if (d_->inicio == 0 || !d_->chamadaRemota || !d_->emChamada) return std::nullopt;
    return d_->emChamada->params;
}

bool ControleChamadas::trabalhoCancelado() {
    return t_controle && t_controle->cancelado;
}

bool ControleChamadas::trabalhoAbandonado() {
    return t_controle && t_controle->abandonado;
}

bool ControleChamadas::trabalhoVigiado() {
    return t_controle != nullptr;
}

bool FbError::isCancelled() const {
    return hasGdsCode(isc_cancelled);
}

namespace detail {

FbError cancelError(const QString& sql) {
    return FbError(QStringLiteral("operation was cancelled"), -901, isc_cancelled,
                   {isc_arg_gds, isc_cancelled, isc_arg_end}, sql, QStringLiteral("HY008"));
}

Chamada::Chamada(Connection::Impl* con, Tipo tipo, bool remota)
    : controle_(t_controle) {
    ThreadDaJanela::confere();
    if (!controle_) return;
    pontoDeTeste("chamada-iniciando");
    bool recusada = false;
    {
        std::unique_lock<std::mutex> l(g_trava);
        paraSeDeixado(l, controle_);
        // A cancel on its way to the call before this one reaches it, or
        // nothing: never this one.
        g_cancelamentoEntregue.wait(l, [this] { return !controle_->cancelamentoEmCurso; });
        // Looked at under the lock a cancel takes to find the call in
        // progress: a cancel either finds this call published below or is
        // seen here, never neither. Ending work always goes through: on an
        // attachment dropped by abandona() it fails at once, without the
        // server. What a step that committed does to finish goes through a
        // cancel, not an abandon.
        const bool daConclusao = tipo != Fim && controle_->conclusoesDoPasso > 0;
        recusada = tipo != Fim && (daConclusao ? controle_->abandonado.load() : controle_->cancelado.load());
        if (!recusada) {
            if (con) controle_->usadas.insert(con);
            if (controle_->profundidade++ == 0) {
                controle_->emChamada = con;
                ++controle_->chamadaAtual;
                controle_->chamadaDeTrabalho = tipo == Trabalho;
                controle_->chamadaDeConfirmacao = tipo == Confirmacao;
                controle_->chamadaDaConclusao = daConclusao;
                controle_->chamadaRemota = con ? con->remota : remota;
                controle_->inicio = QDateTime::currentMSecsSinceEpoch();
            }
        }
    }
    if (recusada) {
        controle_ = nullptr;
        throw cancelError();
    }
    // Published, not yet in the engine: a cancel that comes now finds
    // nothing running there, and is raised again (reiteraCancelamento).
    pontoDeTeste("chamada-publicada");
}

Chamada::~Chamada() {
    if (!controle_) return;
    std::unique_lock<std::mutex> l(g_trava);
    if (--controle_->profundidade == 0) {
        controle_->emChamada = nullptr;
        controle_->chamadaDeTrabalho = false;
        controle_->chamadaDeConfirmacao = false;
        controle_->chamadaDaConclusao = false;
        controle_->chamadaComArquivos = false;
        controle_->chamadaDescrita.reset();
        controle_->chamadaRemota = false;
        controle_->inicio = 0;
    }
    // The library gave back the call of a thread left behind meanwhile: the
    // work it belonged to was ended without it.
    paraSeDeixado(l, controle_);
}

void Chamada::comArquivosPendentes() {
    if (!controle_) return;
    const std::lock_guard<std::mutex> l(g_trava);
    controle_->chamadaComArquivos = true;
}

void Chamada::descreve(const GravacaoDescrita& gravacao) {
    if (!controle_) return;
    const std::lock_guard<std::mutex> l(g_trava);
    controle_->chamadaDescrita = gravacao;
}

void poeAnexacao(Connection::Impl* con, IAttachment* att, bool remota) {
    const std::lock_guard<std::mutex> l(g_trava);
    con->att = att;
    con->remota = remota;
    con->dono = t_controle ? t_controle->id : 0;
}

IAttachment* tiraAnexacao(Connection::Impl* con) {
    const std::lock_guard<std::mutex> l(g_trava);
    return std::exchange(con->att, nullptr);
}

bool anexada(const Connection::Impl* con) {
    const std::lock_guard<std::mutex> l(g_trava);
    return con->att != nullptr;
}

void esqueceConexao(Connection::Impl* con) {
    const std::lock_guard<std::mutex> l(g_trava);
    for (ControleChamadas::Dados* d : controlesVivos()) {
        d->usadas.erase(con);
        if (d->emChamada == con) d->emChamada = nullptr;
    }
}

} // namespace detail

} // namespace voxa::db
