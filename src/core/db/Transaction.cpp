// Transaction: the RAII unit of work (read committed, record version, wait on
// locks unless told otherwise), rolled back on destruction unless committed.
#include "core/base/PontoDeTeste.h"
#include "core/db/FbInternal.h"
#include "core/db/LinhasBuscadas.h"

#include <ibase.h>

namespace voxa::db {

using namespace Firebird;

// A non-null tra does not by itself prove the transaction usable, since the connection may have
// closed under it, so both are checked before a call goes out.
void Transaction::Impl::requireActive() const {
    if (!tra) throw FbError(QStringLiteral("The transaction is not active"));
    con->requireOpen();
}

// Must run while tra is still set: end() and abandon() call it before the commit or rollback that
// ends the transaction the cursors were opened in.
void Transaction::Impl::closeCursors() {
    for (Statement::Impl* s : statements)
        s->closeCursor(true);
}

// Shared by commit() and rollback(). Success clears tra and takes this object off the connection's
// list. A failed commit throws but leaves both in place, so the caller can still roll back, and
// otherwise the destructor does. A failed rollback drops both before throwing.
void Transaction::Impl::end(bool commit) {
    requireActive();
    closeCursors();
    CheckStatusWrapper& st = con->status;
    // The commit of what the work stores (a read's commit stores nothing).
    const bool confirma = commit && !somenteLeitura;
    {
        // The kind of call depends on what is at stake: a rollback goes as Fim, a commit that may
        // store something as Confirmacao, and the commit of a read-only transaction as plain
        // Trabalho. The inner block ends the Chamada before the status is examined.
        detail::Chamada chamada(con, !commit    ? detail::Chamada::Fim
                                     : confirma ? detail::Chamada::Confirmacao
                                                : detail::Chamada::Trabalho);
        if (commit) {
            if (confirma && comArquivosPendentes) chamada.comArquivosPendentes();
            if (confirma && descricao) chamada.descreve(*descricao);
            if (confirma) pontoDeTeste("confirmando");
            tra->commit(&st);
            // Carried out, its answer not yet handed back to the work.
            if (confirma) pontoDeTeste("confirmado");
        } else
            tra->rollback(&st);
    }
    if (detail::failed(st)) {
        FbError e = detail::errorFromStatus(&st);
        // Sent and not answered as done: it may hold all the same (the
        // connection lost on the way back, the attachment given up).
        if (confirma) {
            confirmacaoIncerta = true;
            e = e.comConfirmacaoIncerta(descricao);
        }
        if (!commit) { // a failed rollback leaves nothing we could still use
            tra->release();
            tra = nullptr;
            con->transactions.erase(this);
        }
        throw e;
    }
    tra = nullptr; // released by a successful commit or rollback
    con->transactions.erase(this);
}

// The destructor's way out, so a failed rollback is not thrown: the handle is released and the
// failure dropped. After a successful commit or rollback tra is null and this does nothing.
void Transaction::Impl::abandon() {
    if (!tra) return;
    closeCursors();
    {
        const detail::Chamada chamada(con, detail::Chamada::Fim);
        tra->rollback(&con->status);
    }
    // A successful rollback has already released the interface; releasing it here as well would
    // free it twice.
    if (detail::failed(con->status)) tra->release();
    tra = nullptr;
    con->transactions.erase(this);
}

namespace {
// Shared by the whole process and touched from whichever thread starts a transaction. Relaxed
// order is enough because no other data is published through the count.
std::atomic<long long> transacoesIniciadasNoProcesso{0};
} // namespace

long long transacoesIniciadas() {
    return transacoesIniciadasNoProcesso.load(std::memory_order_relaxed);
}

Transaction::Transaction(Connection& con, TransactionOptions options)
    : con_(con)
    , d_(std::make_unique<Impl>()) {
    // Counted before the connection is checked, so a start that fails further down is in the total
    // too.
    transacoesIniciadasNoProcesso.fetch_add(1, std::memory_order_relaxed);
    Connection::Impl* c = con.impl();
    c->requireOpen();
    d_->con = c;
    // These are the three isolations that get isc_tpb_read in the switch below; the two lists must
    // stay in step, because end() relies on this flag to decide whether a failed commit may have
    // stored something.
    d_->somenteLeitura = options.isolation == Isolation::ReadCommittedReadOnly ||
                         options.isolation == Isolation::ReadCommittedLatest ||
                         options.isolation == Isolation::SnapshotReadOnly;
    CheckStatusWrapper& st = c->status;

    IXpbBuilder* tpb = detail::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
    detail::check(st);
    auto tag = [&](unsigned char t) { tpb->insertTag(&st, t); };
    switch (options.isolation) {
    case Isolation::ReadCommitted:
        tag(isc_tpb_write);
        tag(isc_tpb_read_committed);
        tag(isc_tpb_rec_version);
        break;
    case Isolation::ReadCommittedReadOnly:
        tag(isc_tpb_read);
        tag(isc_tpb_read_committed);
        tag(isc_tpb_rec_version);
        break;
    case Isolation::ReadCommittedLatest:
        tag(isc_tpb_read);
        tag(isc_tpb_read_committed);
        tag(isc_tpb_no_rec_version);
        break;
    case Isolation::Snapshot:
        tag(isc_tpb_write);
        tag(isc_tpb_concurrency);
        break;
    case Isolation::SnapshotReadOnly:
        tag(isc_tpb_read);
        tag(isc_tpb_concurrency);
        break;
    }
    tag(options.wait ? isc_tpb_wait : isc_tpb_nowait);
    // The timeout only goes with isc_tpb_wait. Zero or less adds no timeout, so the wait has no
    // limit set here.
    if (options.wait && options.lockTimeoutSeconds > 0)
        tpb->insertInt(&st, isc_tpb_lock_timeout, options.lockTimeoutSeconds);
    // The builder is not reference counted, so each way out from here disposes of it by hand. The
    // error is held in st and outlives it.
    if (detail::failed(st)) {
        tpb->dispose();
        detail::check(st);
    }
    const unsigned len = tpb->getBufferLength(&st);
    const unsigned char* buf = tpb->getBuffer(&st);
    ITransaction* tra = nullptr;
    try {
        const detail::Chamada chamada(c, detail::Chamada::Trabalho);
        tra = c->att->startTransaction(&st, len, buf);
    } catch (...) {
        tpb->dispose();
        throw;
    }
    // buf points into the builder's own memory, so the builder has to live until startTransaction
    // has returned.
    tpb->dispose();
    detail::check(st);
    // Registered only once the start has succeeded: a constructor that throws runs no destructor,
    // and the connection would keep a pointer to a freed Impl.
    d_->tra = tra;
    c->transactions.insert(d_.get());
}

Transaction::~Transaction() {
    d_->abandon();
    // Statements may outlive the transaction; clearing tx keeps them from following a pointer to a
    // destroyed object.
    for (Statement::Impl* s : d_->statements)
        s->tx = nullptr;
}

void Transaction::commit() {
    d_->end(true);
}

void Transaction::rollback() {
    d_->end(false);
}

// Firebird commits the work and keeps the transaction's context, so unlike end() this leaves the
// cursors open, tra set and the object registered for further work.
void Transaction::commitRetaining() {
    d_->requireActive();
    {
        detail::Chamada chamada(d_->con, detail::Chamada::Confirmacao);
        if (d_->descricao) chamada.descreve(*d_->descricao);
        d_->tra->commitRetaining(&d_->con->status);
    }
    if (detail::failed(d_->con->status)) {
        d_->confirmacaoIncerta = true;
        throw detail::errorFromStatus(&d_->con->status).comConfirmacaoIncerta(d_->descricao);
    }
}

// Takes effect only if set before commit(), which passes the mark on just for a transaction that
// can write.
void Transaction::marcaArquivosPendentes() {
    d_->comArquivosPendentes = true;
}

// The description goes with the commit call and into the error of an uncertain commit, so it must
// be set beforehand; a later one replaces it.
void Transaction::descreveGravacao(GravacaoDescrita gravacao) {
    d_->descricao = std::move(gravacao);
}

bool Transaction::confirmacaoIncerta() const {
    return d_->confirmacaoIncerta;
}

// Still true after a failed commit, and false after a rollback whether or not that rollback
// succeeded.
bool Transaction::isActive() const {
    return d_->tra != nullptr;
}

std::int64_t Transaction::execute(const QString& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    return st.execute();
}

// Reads only the first column of the first row. An empty result gives a default Value, not an
// error.
Value Transaction::scalar(const QString& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    ResultSet rows = st.query();
    if (!rows.next()) return Value();
    return rows.value(0);
}

} // namespace voxa::db
