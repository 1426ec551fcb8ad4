// FbError and the translation of a Firebird status vector into it: the full
// message (IUtil::formatStatus), SQLCODE, SQLSTATE, first GDS code and the
// vector itself.
#include "core/db/CausaFalha.h"
#include "core/db/FbInternal.h"

#include "core/base/Cp1252.h"

#include <ibase.h>

#include <atomic>

namespace voxa::db {

namespace {

std::atomic<std::uint64_t> g_perdas{0};

std::string composeWhat(const QString& message, const QString& context, const QString& sql) {
    QString text = message;
    if (!context.isEmpty()) text += QStringLiteral("\n(") + context + QLatin1Char(')');
    if (!sql.isEmpty()) text += QStringLiteral("\nSQL: ") + sql;
    return text.toStdString();
}

} // namespace

FbError::FbError(QString message, int sqlCode, std::intptr_t gdsCode, std::vector<std::intptr_t> status,
                 QString sql, QString sqlState, QString context)
    : std::runtime_error(composeWhat(message, context, sql))
    , message_(std::move(message))
    , sqlCode_(sqlCode)
    , gdsCode_(gdsCode)
    , status_(std::move(status))
    , sql_(std::move(sql))
    , sqlState_(std::move(sqlState))
    , context_(std::move(context)) {}

bool FbError::isConcurrencyConflict() const {
    static constexpr std::intptr_t kConflitos[] = {
        335544336, // deadlock
        335544345, // lock conflict on no wait transaction
        335544451, // update conflicts with concurrent update
        335544476, // record lock
        335544878, // concurrent transaction
        335544665, // unique key violation: the same row inserted meanwhile
        335544349, // attempt to store duplicate value
    };
    for (const std::intptr_t c : kConflitos)
        if (hasGdsCode(c)) return true;
    return message_.contains(QLatin1String("erased record"), Qt::CaseInsensitive);
}

bool FbError::isConnectionLost() const {
    static constexpr std::intptr_t kPerdida[] = {
        isc_att_shutdown,       // connection shutdown (the server ended the attachment)
        isc_lost_db_connection, // connection lost to database
        isc_conn_lost,          // connection lost to pipe server
        isc_net_read_err,       // error reading data from the connection
        isc_net_write_err,      // error writing data to the connection
        isc_shutdown,           // database shutdown
    };
    for (const std::intptr_t c : kPerdida)
        if (hasGdsCode(c)) return true;
    return false;
}

bool FbError::isConnectionRefused() const {
    static constexpr std::intptr_t kRecusada[] = {
        isc_connect_reject,         // connection rejected by remote interface
        isc_network_error,          // unable to complete network request to host
        isc_net_connect_err,        // failed to establish a connection
        isc_net_connect_listen_err, // error while listening for an incoming connection
        isc_net_lookup_err,         // failed to locate host machine
    };
    for (const std::intptr_t c : kRecusada)
        if (hasGdsCode(c)) return true;
    return false;
}

bool FbError::isStringTruncation() const {
    return hasGdsCode(isc_string_truncation) || sqlState_ == QLatin1String("22001") ||
           message_.contains(QLatin1String("string right truncation"), Qt::CaseInsensitive);
}

bool FbError::hasGdsCode(std::intptr_t gds) const {
    for (std::size_t i = 0; i + 1 < status_.size();) {
        const std::intptr_t arg = status_[i];
        if (arg == isc_arg_end) break;
        if (arg == isc_arg_gds && status_[i + 1] == gds) return true;
        i += arg == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

std::uint64_t lostConnections() {
    return g_perdas.load(std::memory_order_relaxed);
}

FbError FbError::withContext(const QString& where) const {
    QString ctx = context_.isEmpty() ? where : where + QStringLiteral(", ") + context_;
    FbError e(message_, sqlCode_, gdsCode_, status_, sql_, sqlState_, ctx);
    e.confirmacaoIncerta_ = confirmacaoIncerta_;
    return e;
}

namespace detail {

Firebird::IMaster* master() {
    // The embedded engine reads its lock folder when it loads: give each
    // system user a folder of their own first.
    static Firebird::IMaster* m = [] {
        pastaDeTravasDoMotor();
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

FbError errorFromStatus(Firebird::IStatus* status, const QString& sql) {
    char buf[4096];
    const unsigned len = util()->formatStatus(buf, sizeof buf, status);
    // Firebird's messages are ASCII, but the arguments (key values, object
    // names) come in the connection character set.
    QString message =
        fromUtf8OrCp1252(QByteArrayView(buf, std::min<qsizetype>(len, sizeof buf - 1))).trimmed();

    const ISC_STATUS* v = status->getErrors();
    const int sqlCode = isc_sqlcode(v);
    char state[6] = {};
    fb_sqlstate(state, v);

    std::vector<std::intptr_t> copy;
    std::intptr_t gds = 0;
    for (const ISC_STATUS* p = v; *p != isc_arg_end;) {
        const ISC_STATUS arg = p[0];
        switch (arg) {
        case isc_arg_cstring:
            copy.insert(copy.end(), {arg, p[1], 0});
            p += 3;
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            copy.insert(copy.end(), {arg, 0});
            p += 2;
            break;
        default:
            if (arg == isc_arg_gds && gds == 0) gds = p[1];
            copy.insert(copy.end(), {arg, p[1]});
            p += 2;
            break;
        }
    }
    copy.push_back(isc_arg_end);
    FbError e(std::move(message), sqlCode, gds, std::move(copy), sql, QString::fromLatin1(state));
    if (e.isConnectionLost()) g_perdas.fetch_add(1, std::memory_order_relaxed);
    return e;
}

FbError overflowError(const QString& what, const QString& sql) {
    return FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                  "-numeric value is out of range (%1)")
                       .arg(what),
                   -802, isc_arith_except, {isc_arg_gds, isc_arith_except, isc_arg_end}, sql,
                   QStringLiteral("22003"));
}

} // namespace detail

} // namespace voxa::db
