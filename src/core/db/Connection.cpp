// Connection (attach, create, drop, close) and DatabaseLocation: the database
// parameter block and the choice between the embedded engine and a server.
#include "core/base/PontoDeTeste.h"
#include "core/db/CausaFalha.h"
#include "core/db/FbInternal.h"
#include "core/db/FechaNoPrazo.h"

#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace voxa::db {

using namespace Firebird;

// ---- DatabaseLocation --------------------------------------------------

DatabaseLocation DatabaseLocation::parse(const QString& database) {
    DatabaseLocation loc;
    const QString s = database.trimmed();
    loc.path = s;
    const qsizetype colon = s.indexOf(QLatin1Char(':'));
    // "C:\..." or "C:/...": a drive letter, not a one-letter host.
    if (colon <= 1) return loc;
    QString host = s.left(colon);
    if (host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('.')) ||
        host.startsWith(QLatin1Char('\\')) || host.contains(QLatin1Char('\\')) ||
        host.contains(QLatin1Char(' ')))
        return loc; // a file path that happens to contain ':'
    int port = 0;
    const qsizetype slash = host.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        bool ok = false;
        port = host.mid(slash + 1).toInt(&ok);
        if (!ok || port <= 0 || port > 65535 || slash == 0) return loc;
        host.truncate(slash);
    }
    loc.host = host;
    loc.port = port;
    loc.path = s.mid(colon + 1);
    return loc;
}

QString DatabaseLocation::toConnectString() const {
    if (host.isEmpty()) return path;
    QString s = host;
    if (port > 0) s += QLatin1Char('/') + QString::number(port);
    return s + QLatin1Char(':') + path;
}

// ---- Connection::Impl --------------------------------------------------

Connection::Impl::Impl()
    : statusObj(detail::master()->getStatus())
    , status(statusObj)
    , provider(detail::master()->getDispatcher()) {}

Connection::Impl::~Impl() {
    closeAll();
    detail::esqueceConexao(this);
    if (provider) provider->release();
    statusObj->dispose();
}

bool shutdownEngine(unsigned timeoutMs) noexcept {
    return fb_shutdown(timeoutMs, fb_shutrsn_signal) == 0;
}

void Connection::Impl::requireOpen() const {
    if (!att) throw FbError(QStringLiteral("The database connection is not open"));
}

void Connection::Impl::endWork() {
    for (Transaction::Impl* t : std::set<Transaction::Impl*>(transactions))
        t->abandon();
    for (Statement::Impl* s : std::set<Statement::Impl*>(statements))
        s->freeHandles();
}

void Connection::Impl::closeAll() {
    lembrancas.clear();
    if (!att) return;
    endWork();
    detail::desanexa(this, detail::tiraAnexacao(this));
}

namespace {

class Xpb {
public:
    Xpb(CheckStatusWrapper& st, unsigned kind)
        : st_(st)
        , b_(detail::util()->getXpbBuilder(&st, kind, nullptr, 0)) {
        detail::check(st_);
    }
    ~Xpb() { b_->dispose(); }
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;

    void tag(unsigned char t) { b_->insertTag(&st_, t), detail::check(st_); }
    void integer(unsigned char t, int v) { b_->insertInt(&st_, t, v), detail::check(st_); }
    void text(unsigned char t, const QByteArray& v) {
        b_->insertString(&st_, t, v.constData()), detail::check(st_);
    }
    unsigned length() { return b_->getBufferLength(&st_); }
    const unsigned char* buffer() { return b_->getBuffer(&st_); }

private:
    CheckStatusWrapper& st_;
    IXpbBuilder* b_;
};

// The embedded engine is not used without a private lock folder: it would
// keep its locks in the folder every user of the machine shares.
void exigePastaDeTravas(const DatabaseLocation& loc) {
    if (!loc.host.isEmpty()) return;
    if (const QString recusa = recusaDaPastaDeTravas(); !recusa.isEmpty()) throw FbError(recusa);
}

// `connectTimeout`: seconds a server may take to take the attach (0: the
// client library's own limit).
void fillDpb(Xpb& dpb, const ConnectionParams& p, const detail::Charset& cs, bool remote,
             int connectTimeout) {
    dpb.text(isc_dpb_user_name, p.user.toUtf8());
    dpb.text(isc_dpb_password, p.password.toUtf8());
    if (!p.role.isEmpty()) dpb.text(isc_dpb_sql_role_name, p.role.toUtf8());
    dpb.text(isc_dpb_lc_ctype, QByteArray(cs.name));
    dpb.integer(isc_dpb_sql_dialect, p.dialect);
    if (remote && connectTimeout > 0) dpb.integer(isc_dpb_connect_timeout, connectTimeout);
}

// A run's attach waits on a thread of its own, so that the run's cancel
// or abandon ends the wait at once: a server that stopped answering may hold
// an attach for the whole connect timeout, and the run must not wait for it.
// Left behind, the attaching thread finishes on its own and drops the
// attachment it got.
std::atomic<int> g_anexacoesEmCurso{0};

struct AnexacaoVigiada {
    std::mutex trava;
    std::condition_variable pronta;
    bool terminou = false;
    bool largada = false;
    IAttachment* att = nullptr;
    std::optional<FbError> erro;
};

// Detaches `att` with a status of its own, releasing it when the detach
// fails (the server gone): the attachment is gone either way.
void largaAnexacao(IAttachment* att) {
    IStatus* status = detail::master()->getStatus();
    CheckStatusWrapper st(status);
    att->detach(&st);
    if (detail::failed(st)) att->release();
    status->dispose();
}

IAttachment* anexaVigiado(IProvider* provider, const QByteArray& onde, const unsigned char* dpb,
                          unsigned tamanho) {
    auto estado = std::make_shared<AnexacaoVigiada>();
    provider->addRef();
    ++g_anexacoesEmCurso;
    std::thread([estado, provider, onde,
                 bloco = QByteArray(reinterpret_cast<const char*>(dpb), static_cast<qsizetype>(tamanho))] {
        IStatus* status = detail::master()->getStatus();
        CheckStatusWrapper st(status);
        IAttachment* att =
            provider->attachDatabase(&st, onde.constData(), static_cast<unsigned>(bloco.size()),
                                     reinterpret_cast<const unsigned char*>(bloco.constData()));
        std::optional<FbError> erro;
        if (detail::failed(st)) {
            erro = detail::errorFromStatus(status);
            att = nullptr;
        }
        status->dispose();
        bool largada = false;
        {
            const std::lock_guard<std::mutex> l(estado->trava);
            largada = estado->largada;
            if (!largada) {
                estado->att = att;
                estado->erro = std::move(erro);
            }
            estado->terminou = true;
        }
        estado->pronta.notify_all();
        if (largada && att) largaAnexacao(att);
        provider->release();
        --g_anexacoesEmCurso;
    }).detach();
    pontoDeTeste("anexacao-em-curso");

    std::unique_lock<std::mutex> l(estado->trava);
    for (;;) {
        // The run's cancel or abandon ends its attach, also one that has
        // just got its attachment: that one is dropped on a thread of its
        // own, as the attaching thread drops one that comes too late.
        if (ControleChamadas::trabalhoCancelado()) {
            estado->largada = true;
            if (IAttachment* att = std::exchange(estado->att, nullptr)) {
                ++g_anexacoesEmCurso;
                std::thread([att] {
                    largaAnexacao(att);
                    --g_anexacoesEmCurso;
                }).detach();
            }
            throw detail::cancelError();
        }
        if (estado->terminou) break;
        estado->pronta.wait_for(l, std::chrono::milliseconds(50));
    }
    if (estado->erro) throw *estado->erro;
    return estado->att;
}

// A watched attach waits for its server as long as the run lets it: the
// run's no-answer watch tells the user, who may give the run up, and the
// attach goes on when the server answers again. The client library still
// needs a limit; this one is never met in practice.
constexpr int kPrazoDaAnexacaoVigiada = 7 * 24 * 3600;

} // namespace

namespace detail {

void desanexa(Connection::Impl* con, IAttachment* att) {
    if (!att) return;
    // Seen by the no-answer watches while it lasts; nothing of it can be
    // cancelled or dropped, since the attachment is out of the connection.
    const Chamada chamada(con, Chamada::Fim);
    if (con->remota && ControleChamadas::trabalhoVigiado()) {
        struct Desanexacao {
            std::mutex trava;
            std::condition_variable pronta;
            bool terminou = false;
        };
        auto estado = std::make_shared<Desanexacao>();
        std::thread([estado, att] {
            largaAnexacao(att);
            {
                const std::lock_guard<std::mutex> l(estado->trava);
                estado->terminou = true;
            }
            estado->pronta.notify_all();
        }).detach();
        std::unique_lock<std::mutex> l(estado->trava);
        while (!estado->terminou) {
            if (ControleChamadas::trabalhoAbandonado()) return; // left to its thread
            estado->pronta.wait_for(l, std::chrono::milliseconds(50));
        }
    } else {
        att->detach(&con->status);
        if (failed(con->status)) att->release();
    }
    pontoDeTeste("anexacao-desfeita");
}

} // namespace detail

int ControleChamadas::anexacoesEmCurso() {
    return g_anexacoesEmCurso;
}

bool fechaNoPrazo(const std::vector<Connection*>& conexoes, QDeadlineTimer prazo) {
    struct Fechamento {
        std::mutex trava;
        std::condition_variable pronto;
        bool terminou = false;
        std::vector<std::unique_ptr<Connection>> anexacoes;
    };
    auto f = std::make_shared<Fechamento>();
    bool todas = true;
    for (Connection* c : conexoes) {
        if (!c || !c->isOpen()) continue;
        auto propria = std::make_unique<Connection>();
        try {
            propria->adopt(*c);
        } catch (const std::logic_error&) {
            todas = false; // in use: not ours to close here
            continue;
        }
        f->anexacoes.push_back(std::move(propria));
    }
    if (f->anexacoes.empty()) return todas;
    std::thread([f] {
        for (auto& c : f->anexacoes) {
            try {
                c->close();
            } catch (...) {
            }
        }
        {
            const std::lock_guard<std::mutex> l(f->trava);
            f->terminou = true;
        }
        f->pronto.notify_all();
    }).detach();
    std::unique_lock<std::mutex> l(f->trava);
    const auto terminou = [&] { return f->terminou; };
    if (prazo.isForever()) {
        f->pronto.wait(l, terminou);
        return todas;
    }
    const std::chrono::milliseconds resta(std::max<qint64>(0, prazo.remainingTime()));
    return f->pronto.wait_for(l, resta, terminou) && todas;
}

// ---- Connection --------------------------------------------------------

Connection::Connection()
    : d_(std::make_unique<Impl>()) {}

Connection::~Connection() {
    // Held by a thread left behind in a call: let go as it is.
    if (d_->deixada) (void)d_.release();
}

void Connection::soltaDeixada() {
    const std::lock_guard<std::mutex> l(troca_);
    // The thread left behind may still be inside the library on this
    // attachment, holding what any call on it would wait for: its
    // transactions, statements and attachment are never called again, the
    // connection starts over from a closed state.
    (void)d_.release();
    d_ = std::make_unique<Impl>();
}

void Connection::open(const ConnectionParams& params) {
    close();
    const detail::Charset cs = detail::charsetByName(params.charset);
    const DatabaseLocation loc = DatabaseLocation::parse(params.database);
    exigePastaDeTravas(loc);
    const bool remota = !loc.host.isEmpty();
    const bool vigiada = ControleChamadas::trabalhoVigiado();
    Xpb dpb(d_->status, IXpbBuilder::DPB);
    fillDpb(dpb, params, cs, remota, vigiada ? kPrazoDaAnexacaoVigiada : params.connectTimeoutSeconds);
    const QByteArray where = loc.toConnectString().toUtf8();
    IAttachment* att = nullptr;
    if (vigiada) {
        const detail::Chamada chamada(nullptr, detail::Chamada::Trabalho, remota);
        try {
            att = anexaVigiado(d_->provider, where, dpb.buffer(), dpb.length());
        } catch (const FbError& e) {
            if (e.isCancelled()) throw;
            throw e.withContext(QStringLiteral("database ") + params.database);
        }
    } else {
        ThreadDaJanela::confere(QStringLiteral("attach ") + params.database);
        att = d_->provider->attachDatabase(&d_->status, where.constData(), dpb.length(), dpb.buffer());
        if (detail::failed(d_->status))
            throw detail::errorFromStatus(&d_->status)
                .withContext(QStringLiteral("database ") + params.database);
    }
    d_->params = params;
    d_->charset = cs;
    d_->dropped = false;
    detail::poeAnexacao(d_.get(), att, remota);
}

void Connection::create(const ConnectionParams& params) {
    close();
    const detail::Charset cs = detail::charsetByName(params.charset);
    const DatabaseLocation loc = DatabaseLocation::parse(params.database);
    const bool remota = !loc.host.isEmpty();
    Xpb dpb(d_->status, IXpbBuilder::DPB);
    fillDpb(dpb, params, cs, remota, params.connectTimeoutSeconds);
    dpb.text(isc_dpb_set_db_charset, QByteArray(cs.name));
    if (params.pageSize > 0) dpb.integer(isc_dpb_page_size, params.pageSize);
    if (!params.forcedWrites) dpb.integer(isc_dpb_force_write, 0);
    const QByteArray where = loc.toConnectString().toUtf8();
    IAttachment* att =
        d_->provider->createDatabase(&d_->status, where.constData(), dpb.length(), dpb.buffer());
    if (detail::failed(d_->status))
        throw detail::errorFromStatus(&d_->status)
            .withContext(QStringLiteral("creating database ") + params.database);
    d_->params = params;
    d_->charset = cs;
    d_->dropped = false;
    detail::poeAnexacao(d_.get(), att, remota);
}

void Connection::close() {
    if (d_->deixada) return soltaDeixada();
    d_->closeAll();
}

std::optional<int> Connection::lembranca(const char* chave) const {
    const auto l = d_->lembrancas.find(std::string_view(chave));
    if (l == d_->lembrancas.end()) return std::nullopt;
    return l->second;
}

void Connection::lembra(const char* chave, int valor) {
    d_->lembrancas.insert_or_assign(std::string(chave), valor);
}

namespace {

bool livre(const Connection::Impl& c) {
    return c.transactions.empty() && c.statements.empty();
}

} // namespace

void Connection::troca(Connection& other) {
    std::unique_ptr<Impl> meu = std::move(d_);
    // Halfway, the connection holds no attachment at all: a thread that
    // reads it now waits for the lock its caller holds.
    pontoDeTeste("conexao-trocando");
    d_ = std::move(other.d_);
    other.d_ = std::move(meu);
}

void Connection::adopt(Connection& other) {
    if (&other == this) return;
    const std::scoped_lock l(troca_, other.troca_);
    if (detail::anexada(d_.get()) || !livre(*d_) || !livre(*other.d_))
        throw std::logic_error("Connection::adopt: a connection in use cannot take another's attachment");
    troca(other);
}

void Connection::exchange(Connection& other) {
    if (&other == this) return;
    const std::scoped_lock l(troca_, other.troca_);
    if (!livre(*d_) || !livre(*other.d_))
        throw std::logic_error("Connection::exchange: a connection in use cannot lend its attachment");
    troca(other);
}

void Connection::drop() {
    d_->requireOpen();
    d_->endWork();
    IAttachment* att = detail::tiraAnexacao(d_.get());
    att->dropDatabase(&d_->status);
    if (detail::failed(d_->status)) {
        detail::poeAnexacao(d_.get(), att, d_->remota); // still attached
        throw detail::errorFromStatus(&d_->status)
            .withContext(QStringLiteral("dropping database ") + d_->params.database);
    }
    // released by a successful drop
}

bool Connection::dropped() const {
    const std::lock_guard<std::mutex> l(troca_);
    // One a thread left behind used stays to be opened again, also once
    // that thread has let its attachment go.
    return d_->deixada || (detail::anexada(d_.get()) && d_->dropped);
}

void Connection::markDropped() {
    const std::lock_guard<std::mutex> l(troca_);
    d_->dropped = true;
}

bool Connection::isOpen() const {
    const std::lock_guard<std::mutex> l(troca_);
    return detail::anexada(d_.get());
}

ConnectionParams Connection::params() const {
    const std::lock_guard<std::mutex> l(troca_);
    return d_->params;
}

void Connection::executeImmediate(const QString& sql) {
    Transaction tx(*this);
    tx.execute(sql);
    tx.commit();
}

int Connection::activeTransactions() const {
    return static_cast<int>(d_->transactions.size());
}

} // namespace voxa::db
