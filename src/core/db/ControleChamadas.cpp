// ControleChamadas: a worker thread's database calls seen, cancelled and
// given up from another thread. One lock for every control: it is taken
// twice per call that waits for the database, never around the wait.
#include "core/db/FbInternal.h"

#include <ibase.h>

#include <QDateTime>

#include <atomic>
#include <mutex>
#include <set>

namespace voxa::db {

using namespace Firebird;

struct ControleChamadas::Dados {
    std::atomic<bool> cancelado{false};
    std::atomic<bool> abandonado{false};
    // Under g_trava: the attachments the thread used, the one it waits on
    // and since when (ms since the epoch; 0: none).
    std::set<Connection::Impl*> usadas;
    Connection::Impl* emChamada = nullptr;
    qint64 inicio = 0;
    int profundidade = 0;
};

namespace {

std::mutex g_trava;
std::set<ControleChamadas::Dados*>& controlesVivos() {
    static std::set<ControleChamadas::Dados*> vivos;
    return vivos;
}
thread_local ControleChamadas::Dados* t_controle = nullptr;

// Asks the attachment's provider to cancel (or, with fb_cancel_abort, to drop
// the client side of) what runs on it. A status of its own: the
// connection's is the waiting thread's.
void cancelaAnexacao(Connection::Impl* con, int modo) {
    if (!con || !con->att) return;
    IStatus* status = detail::master()->getStatus();
    CheckStatusWrapper st(status);
    con->att->cancelOperation(&st, modo);
    status->dispose();
}

} // namespace

ControleChamadas::ControleChamadas()
    : d_(std::make_unique<Dados>()) {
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
}

void ControleChamadas::cancela() {
    d_->cancelado = true;
    const std::lock_guard<std::mutex> l(g_trava);
    cancelaAnexacao(d_->emChamada, fb_cancel_raise);
}

void ControleChamadas::abandona() {
    d_->cancelado = true;
    d_->abandonado = true;
    const std::lock_guard<std::mutex> l(g_trava);
    for (Connection::Impl* con : d_->usadas) {
        con->dropped = true;
        cancelaAnexacao(con, fb_cancel_abort);
    }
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

Chamada::Chamada(Connection::Impl* con, Tipo tipo)
    : controle_(t_controle) {
    ThreadDaJanela::confere();
    if (!controle_) return;
    // Ending work always goes through: on an attachment dropped by
    // abandona() it fails at once, without the server.
    if (tipo == Trabalho && controle_->cancelado) {
        controle_ = nullptr;
        throw cancelError();
    }
    const std::lock_guard<std::mutex> l(g_trava);
    if (con) controle_->usadas.insert(con);
    if (controle_->profundidade++ == 0) {
        controle_->emChamada = con;
        controle_->inicio = QDateTime::currentMSecsSinceEpoch();
    }
}

Chamada::~Chamada() {
    if (!controle_) return;
    const std::lock_guard<std::mutex> l(g_trava);
    if (--controle_->profundidade == 0) {
        controle_->emChamada = nullptr;
        controle_->inicio = 0;
    }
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
