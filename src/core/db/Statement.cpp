// Statement: preparing, binding positional parameters into the input message
// and running. A value is converted by this layer when the parameter's
// declared type can hold it exactly (integers and decimals into scaled
// integer columns, rounding half away from zero when the column has fewer
// decimals); otherwise the message describes the value's own type and
// Firebird converts it, as it does for literals.
#include "core/db/FbInternal.h"
#include "core/db/LinhasBuscadas.h"

#include <ibase.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace voxa::db {

using namespace Firebird;
using detail::kPow10;
using detail::load;
using detail::store;

namespace {

// These three tests expect a type whose nullable bit is already cleared, as the constructor stores
// it.
bool isInteger(unsigned t) {
    return t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64;
}

bool isFloat(unsigned t) {
    return t == SQL_FLOAT || t == SQL_DOUBLE || t == SQL_D_FLOAT;
}

bool isText(unsigned t) {
    return t == SQL_TEXT || t == SQL_VARYING;
}

// Rounds n up to a multiple of step, with step itself as the minimum: for step 64, 0 gives 64 and
// 65 gives 128.
unsigned roundUp(unsigned n, unsigned step) {
    return std::max(step, (n + step - 1) / step * step);
}

// Firebird's limit for a VARCHAR, in bytes.
constexpr unsigned kMaxVarchar = 32765;

} // namespace

// ---- lifetime ----------------------------------------------------------

Statement::Impl::~Impl() {
    // The ResultSet is detached first, since it may outlive the statement. The handles go next,
    // while con is still there to make the calls, and the entries made by the constructor are
    // removed last.
    detachResult();
    freeHandles();
    if (declaredIn) declaredIn->release();
    if (outMeta) outMeta->release();
    if (tx) tx->statements.erase(this);
    if (con) con->statements.erase(this);
}

// Gives up what is held on the server and the input layout, but keeps the SQL text, the columns
// and the bound values. Afterwards requireUsable() refuses to run the statement.
void Statement::Impl::freeHandles() {
    closeCursor(true);
    if (inMeta) {
        // inMeta has a reference of its own even when it is the same object as declaredIn, so this
        // release does not take away the declared description.
        inMeta->release();
        inMeta = nullptr;
    }
    wire.clear();
    if (stmt) {
        const detail::Chamada chamada(con, detail::Chamada::Fim);
        stmt->free(&con->status);
        // As with a blob, free() gives up the interface when it succeeds, so release() is left for
        // the failing case.
        if (detail::failed(con->status)) stmt->release();
        stmt = nullptr;
    }
}

// Discards the unread single row as well as the cursor. The interrupted mark is set just when a
// cursor was really open, so a result already read to its end is not reported as cut off.
void Statement::Impl::closeCursor(bool interrupt) {
    singletonRows = 0;
    if (!cursor) return;
    const detail::Chamada chamada(con, detail::Chamada::Fim);
    cursor->close(&con->status);
    if (detail::failed(con->status)) cursor->release();
    cursor = nullptr;
    interrupted = interrupt;
}

// Clears the reader's pointer, so an old ResultSet throws from row() instead of reading the rows
// of a newer run, and its destructor does not close the newer cursor.
void Statement::Impl::detachResult() {
    if (openResult) {
        openResult->st_ = nullptr;
        openResult = nullptr;
    }
}

// Both the prepared handle and the transaction must be alive before a run; each has its own
// message, so the caller can see which one ended.
void Statement::Impl::requireUsable() const {
    if (!stmt || !con)
        throw FbError(QStringLiteral("The statement was released (its connection was closed)"), 0, 0, {},
                      sql);
    if (!tx || !tx->tra)
        throw FbError(QStringLiteral("The transaction of this statement has ended"), 0, 0, {}, sql);
}

namespace {
std::atomic<long long> comandosPreparadosNoProcesso{0};
std::atomic<long long> comandosExecutadosNoProcesso{0};
} // namespace

long long comandosPreparados() {
    return comandosPreparadosNoProcesso.load(std::memory_order_relaxed);
}

long long comandosExecutados() {
    return comandosExecutadosNoProcesso.load(std::memory_order_relaxed);
}

// Prepares the statement and reads its parameter and column descriptions once, so later runs and
// reads work from the stored copies. d_ is complete before this body starts, so when a step below
// throws, ~Impl() still runs, frees the handles obtained so far and removes the registrations.
Statement::Statement(Transaction& tx, const QString& sql)
    : d_(std::make_unique<Impl>()) {
    // Counted before the prepare, so a statement the server rejects is included.
    comandosPreparadosNoProcesso.fetch_add(1, std::memory_order_relaxed);
    Transaction::Impl* t = tx.impl();
    t->requireActive();
    Impl& d = *d_;
    d.con = t->con;
    d.tx = t;
    d.sql = sql;
    // Both owners keep a pointer to the Impl, not to the Statement; ~Impl() takes these entries
    // out again.
    d.con->statements.insert(&d);
    t->statements.insert(&d);

    QByteArray text;
    if (!detail::encode(d.con->charset.codec, sql, text))
        throw FbError(
            QStringLiteral("The statement text has characters the connection character set cannot hold"), 0,
            0, {}, sql);
    CheckStatusWrapper& st = d.status();
    {
        const ThreadDaJanela::Comando comando(sql);
        const detail::Chamada chamada(d.con, detail::Chamada::Trabalho);
        // Asking for the metadata along with the prepare spares separate trips to the server for
        // the descriptions read below.
        d.stmt = d.con->att->prepare(&st, t->tra, static_cast<unsigned>(text.size()), text.constData(),
                                     static_cast<unsigned>(d.con->params.dialect),
                                     IStatement::PREPARE_PREFETCH_METADATA);
    }
    detail::check(st, sql);
    d.stmtType = d.stmt->getType(&st);
    // This flag decides how execute() and query() run the statement: through a cursor, or as one
    // call that returns at most one row.
    d.hasCursor = (d.stmt->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
    detail::check(st, sql);
    // A COMMIT run as SQL would end the transaction while the Transaction object still held it as
    // active. The test needs the prepared statement, because the server is what tells its type.
    if (d.stmtType == isc_info_sql_stmt_start_trans || d.stmtType == isc_info_sql_stmt_commit ||
        d.stmtType == isc_info_sql_stmt_rollback)
        throw FbError(QStringLiteral("Transactions are begun and ended through Transaction, not through SQL"),
                      0, 0, {}, sql);

    d.declaredIn = d.stmt->getInputMetadata(&st);
    detail::check(st, sql);
    const unsigned nIn = d.declaredIn->getCount(&st);
    for (unsigned i = 0; i < nIn; ++i) {
        Wire w;
        // The lowest bit of a Firebird type code marks it as nullable: 496 and 497 are both
        // SQL_LONG. It is cleared so that types compare directly with the constants.
        w.type = d.declaredIn->getType(&st, i) & ~1u;
        w.subType = d.declaredIn->getSubType(&st, i);
        w.length = d.declaredIn->getLength(&st, i);
        w.scale = d.declaredIn->getScale(&st, i);
        w.charset = d.declaredIn->getCharSet(&st, i);
        d.declared.push_back(w);
    }
    detail::check(st, sql);
    // These arrays run parallel to `declared`: index i is the same parameter in each of them.
    // `bound` starts at 0, so a parameter that was not set is noticed at the next run.
    d.values.resize(nIn);
    d.bound.assign(nIn, 0);
    d.encoded.resize(nIn);
    d.nextWire.resize(nIn);

    d.outMeta = d.stmt->getOutputMetadata(&st);
    detail::check(st, sql);
    const unsigned nOut = d.outMeta->getCount(&st);
    for (unsigned i = 0; i < nOut; ++i) {
        Column c;
        // Names come in the connection's character set, like the texts: an
        // alias with accents ("ESPECIFICAÇÃO") reads as written.
        const char* alias = d.outMeta->getAlias(&st, i);
        // An empty alias falls back to the field's name, and a column with neither gets an empty
        // name.
        const char* nome = alias && *alias ? alias : d.outMeta->getField(&st, i);
        c.name = nome ? detail::decode(d.con->charset.codec, nome, static_cast<qsizetype>(std::strlen(nome)))
                      : QString();
        c.type = d.outMeta->getType(&st, i) & ~1u;
        c.subType = d.outMeta->getSubType(&st, i);
        c.scale = d.outMeta->getScale(&st, i);
        c.length = d.outMeta->getLength(&st, i);
        c.charset = d.outMeta->getCharSet(&st, i);
        // Offsets are fixed by outMeta, so each run must pass this same description along with
        // outBuf; with another layout the readers would look in the wrong place.
        c.offset = d.outMeta->getOffset(&st, i);
        c.nullOffset = d.outMeta->getNullOffset(&st, i);
        c.codec = detail::codecForId(c.charset, d.con->charset.codec);
        d.columns.push_back(std::move(c));
    }
    // Holds one row. Each fetch overwrites it.
    d.outBuf.resize(d.outMeta->getMessageLength(&st));
    detail::check(st, sql);
}

Statement::~Statement() = default;

int Statement::parameterCount() const {
    return static_cast<int>(d_->declared.size());
}

// Stores the value without converting it; the index is zero-based. A value that does not fit the
// parameter is reported later, by execute() or query(). Bindings stay in force after a run, so a
// statement can be run again with one of them changed.
void Statement::bind(int index, const Value& value) {
    if (index < 0 || index >= parameterCount())
        throw FbError(QStringLiteral("Parameter %1 does not exist; the statement has %2")
                          .arg(index)
                          .arg(parameterCount()),
                      0, 0, {}, d_->sql);
    d_->values[index] = value;
    d_->bound[index] = 1;
}

// The count must match exactly and is checked before the first bind, so a wrong list leaves the
// earlier bindings as they were.
void Statement::bindAll(const std::vector<Value>& values) {
    if (static_cast<int>(values.size()) != parameterCount())
        throw FbError(
            QStringLiteral("%1 values given for %2 parameters").arg(values.size()).arg(parameterCount()), 0,
            0, {}, d_->sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i), values[i]);
}

// Not the same as binding nulls: with the flags back at 0, the next run refuses to start until
// each parameter is bound again.
void Statement::clearBindings() {
    for (auto& v : d_->values)
        v = Value();
    std::fill(d_->bound.begin(), d_->bound.end(), 0);
}

const QString& Statement::sql() const {
    return d_->sql;
}

// Works from the prepared statement alone, so parameters need not be bound and nothing is run.
QString Statement::plan(bool detailed) const {
    d_->requireUsable();
    CheckStatusWrapper& st = d_->status();
    const char* text = d_->stmt->getPlan(&st, detailed);
    detail::check(st, d_->sql);
    return text ? detail::decode(d_->con->charset.codec, text, qsizetype(std::strlen(text))).trimmed()
                : QString();
}

// Known from the prepare, so the names can be read before the statement is run.
QStringList Statement::columnNames() const {
    QStringList names;
    for (const Column& c : d_->columns)
        names << c.name;
    return names;
}

// Holds the row kept by the last execute(), or nothing when that run gave none. query() does not
// touch it, and the next execute() changes the vector behind this reference.
const std::vector<Value>& Statement::returnedRow() const {
    return d_->returned;
}

// ---- the input message -------------------------------------------------

Wire Statement::Impl::wireFor(int i) {
    // Chooses how parameter i travels in the input message: in the declared type when this layer
    // can convert the value itself, otherwise in the value's own type, leaving the conversion to
    // Firebird. For text it also fills encoded[i], which writeParam() reads later.
    const Wire& d = declared[i];
    const Value& v = values[i];
    switch (v.type()) {
    case Value::Type::Null:
        // A null has no type of its own, so the declared one is kept and just the null flag will
        // matter.
        return d;
    case Value::Type::Int:
    case Value::Type::Bool:
    case Value::Type::Decimal:
        // A decimal 1.25 for a VARCHAR parameter falls through to the last return here and goes as
        // a 64-bit integer with scale -2 and mantissa 125; Firebird turns it into text.
        if (isInteger(d.type) || isFloat(d.type)) return d;
        if (d.type == SQL_BOOLEAN && v.type() != Value::Type::Decimal) return d;
        if (v.type() == Value::Type::Bool) return {SQL_BOOLEAN, 0, 1, 0, 0};
        if (v.type() == Value::Type::Int) return {SQL_INT64, 0, 8, 0, 0};
        return {SQL_INT64, 0, 8, -v.toDecimal().scale, 0};
    case Value::Type::Double:
        // For an integer or NUMERIC column the double is sent as it is, and Firebird does the
        // rounding.
        if (isFloat(d.type)) return d;
        return {SQL_DOUBLE, 0, 8, 0, 0};
    case Value::Type::Text: {
        if (!detail::encode(con->charset.codec, v.toString(), encoded[i]))
            throw FbError(QStringLiteral("Cannot transliterate character between character sets\n"
                                         "-parameter %1 has characters that %2 cannot hold")
                              .arg(i + 1)
                              .arg(con->params.charset),
                          -104, isc_transliteration_failed,
                          {isc_arg_gds, isc_transliteration_failed, isc_arg_end}, sql);
        // Returned before the length test: text bound to a blob is sent in chunks and is not held
        // to the VARCHAR limit.
        if (d.type == SQL_BLOB) return d;
        const auto len = static_cast<unsigned>(encoded[i].size());
        if (len > kMaxVarchar)
            throw detail::overflowError(QStringLiteral("parameter %1: %2 bytes of text").arg(i + 1).arg(len),
                                        sql);
        const unsigned cs = con->charset.id;
        // Text that fits is described with the declared length, not its own, so values of
        // different lengths share one description and prepareInput() need not rebuild it. A CHAR
        // parameter is sent as VARCHAR as well, so the value carries its real length.
        if (isText(d.type) && d.charset == cs && len <= d.length)
            return {SQL_VARYING, d.subType, d.length, 0, cs};
        // Rounding keeps the description steady between texts of similar size. For 70 bytes the
        // length is 128; a declared length of 200 would be used instead, a declared 100 would not.
        unsigned length = roundUp(len, 64);
        if (isText(d.type) && d.length > length && d.length <= kMaxVarchar) length = d.length;
        // Rounding can pass the limit: 32760 bytes round up to 32768 and are cut back to 32765,
        // which still holds them.
        return {SQL_VARYING, 0, std::min(length, kMaxVarchar), 0, cs};
    }
    case Value::Type::Date:
        // A date for a TIMESTAMP parameter takes the declared type; writeParam() adds midnight.
        if (d.type == SQL_TYPE_DATE || d.type == SQL_TIMESTAMP) return d;
        return {SQL_TYPE_DATE, 0, 4, 0, 0};
    case Value::Type::Time:
        if (d.type == SQL_TYPE_TIME) return d;
        return {SQL_TYPE_TIME, 0, 4, 0, 0};
    case Value::Type::Timestamp:
        if (d.type == SQL_TIMESTAMP) return d;
        return {SQL_TIMESTAMP, 0, 8, 0, 0};
    case Value::Type::Blob: {
        if (d.type == SQL_BLOB) return d;
        const auto len = static_cast<unsigned>(v.toBytes().size());
        if (len > kMaxVarchar)
            throw detail::overflowError(QStringLiteral("parameter %1: %2 bytes").arg(i + 1).arg(len), sql);
        // Bytes for a parameter that is not a blob go as OCTETS, so no character set conversion is
        // applied to them.
        return {SQL_VARYING, 0, std::min(roundUp(len, 64), kMaxVarchar), 0, detail::kCsOctets};
    }
    }
    return d;
}

// Turns the bound values into the input message. It runs in two passes: the types are settled for
// all parameters first, because the offsets that writeParam() needs depend on the whole layout.
void Statement::Impl::prepareInput() {
    const int n = static_cast<int>(declared.size());
    for (int i = 0; i < n; ++i) {
        if (!bound[i])
            throw FbError(QStringLiteral("Parameter %1 of %2 was not bound").arg(i + 1).arg(n), 0, 0, {},
                          sql);
        nextWire[i] = wireFor(i);
    }
    CheckStatusWrapper& st = status();
    // When the types match those of the last run, the metadata, offsets and buffer are reused and
    // just the values are written again; this is what makes repeated runs of one statement cheap.
    if (!inMeta || nextWire != wire) {
        if (inMeta) {
            inMeta->release();
            // Cleared before the steps that can throw, so a failed build leaves no released
            // pointer behind and the next run builds again.
            inMeta = nullptr;
        }
        if (nextWire == declared) {
            // Shared with declaredIn, hence the extra reference: each of the two is released on
            // its own.
            declaredIn->addRef();
            inMeta = declaredIn;
        } else {
            IMetadataBuilder* b = declaredIn->getBuilder(&st);
            detail::check(st, sql);
            for (int i = 0; i < n; ++i) {
                const Wire& w = nextWire[i];
                const auto u = static_cast<unsigned>(i);
                // Sets the nullable bit that the constructor cleared, so that a null may be sent
                // in any position.
                b->setType(&st, u, w.type | 1u);
                b->setSubType(&st, u, w.subType);
                b->setLength(&st, u, w.length);
                b->setScale(&st, u, w.scale);
                b->setCharSet(&st, u, w.charset);
            }
            // The builder is released before the status check, which may throw; getMetadata() is
            // skipped when one of the setters has already failed.
            IMessageMetadata* m = detail::failed(st) ? nullptr : b->getMetadata(&st);
            b->release();
            detail::check(st, sql);
            inMeta = m;
        }
        inOffset.resize(n);
        inNullOffset.resize(n);
        for (int i = 0; i < n; ++i) {
            inOffset[i] = inMeta->getOffset(&st, static_cast<unsigned>(i));
            inNullOffset[i] = inMeta->getNullOffset(&st, static_cast<unsigned>(i));
        }
        inBuf.resize(inMeta->getMessageLength(&st));
        detail::check(st, sql);
        // writeParam() reads the types from `wire`, so it must match the new layout before the
        // values are written.
        wire = nextWire;
    }
    for (int i = 0; i < n; ++i)
        writeParam(i, inBuf.data());
    if (detail::traceEnabled()) detail::trace(sql, values);
}

namespace {

// mantissa * 10^-fromScale expressed with `toScale` decimals, exactly or
// rounded half away from zero; false on overflow.
bool rescale(std::int64_t mantissa, int fromScale, int toScale, std::int64_t& out) {
    // Worked case: 12.345 is mantissa 12345 with 3 decimals; for a column with 2 the difference is
    // -1, and 12345 / 10 rounds to 1235, that is 12.35. Going from 0 to 2 decimals turns 5 into
    // 500.
    const int diff = toScale - fromScale;
    if (diff == 0) {
        out = mantissa;
        return true;
    }
    if (diff > 0) {
        // Powers of ten beyond 10^18 do not fit in 64 bits, so a mantissa other than zero would
        // overflow for certain, while zero stays zero.
        if (diff > 18) return mantissa == 0 ? (out = 0, true) : false;
        // The builtin answers true on overflow, hence the negation.
        return !__builtin_mul_overflow(mantissa, kPow10[diff], &out);
    }
    if (-diff > 18) {
        out = 0;
        return true;
    }
    out = divRoundHalfAway(mantissa, kPow10[-diff]);
    return true;
}

} // namespace

// Writes one value at the offsets prepareInput() has worked out, in the type wireFor() chose.
// Throws when the value does not fit.
void Statement::Impl::writeParam(int i, unsigned char* msg) {
    const Value& v = values[i];
    // Firebird reads -1 in the null slot as null and 0 as present. It is written on each run
    // because the buffer is reused and may still hold the flag of the last one.
    store<short>(msg + inNullOffset[i], v.isNull() ? -1 : 0);
    if (v.isNull()) return;
    unsigned char* p = msg + inOffset[i];
    const Wire& w = wire[i];
    auto overflow = [&] {
        return detail::overflowError(QStringLiteral("parameter %1 = %2").arg(i + 1).arg(v.toString()), sql);
    };
    switch (w.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        std::int64_t m = 0;
        // Firebird's scale is negative for decimals, while rescale() takes a count of decimals:
        // scale -2 means 2.
        const int target = -w.scale;
        if (v.type() == Value::Type::Double) {
            const double scaled = v.toDouble() * static_cast<double>(kPow10[std::clamp(target, 0, 18)]);
            if (!(std::fabs(scaled) < 9.2e18)) throw overflow();
            m = std::llround(scaled);
        } else {
            const Decimal d = v.toDecimal();
            if (!rescale(d.mantissa, d.scale, target, m)) throw overflow();
        }
        if (w.type == SQL_SHORT) {
            // Tested before narrowing, which would wrap silently: 400 for a two-decimal SMALLINT
            // column becomes 40000, above 32767, and the cast would store -25536.
            if (m < INT16_MIN || m > INT16_MAX) throw overflow();
            store<std::int16_t>(p, static_cast<std::int16_t>(m));
        } else if (w.type == SQL_LONG) {
            if (m < INT32_MIN || m > INT32_MAX) throw overflow();
            store<std::int32_t>(p, static_cast<std::int32_t>(m));
        } else {
            store<std::int64_t>(p, m);
        }
        break;
    }
    case SQL_FLOAT:
        store<float>(p, static_cast<float>(v.toDouble()));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        store<double>(p, v.toDouble());
        break;
    case SQL_BOOLEAN: {
        const bool b = v.type() == Value::Type::Decimal ? v.toDecimal().mantissa != 0 : v.toInt64() != 0;
        store<unsigned char>(p, b ? 1 : 0);
        break;
    }
    case SQL_TYPE_DATE:
        store<std::int32_t>(p, detail::iscFromDate(v.toDate()));
        break;
    case SQL_TYPE_TIME:
        store<std::uint32_t>(p, detail::iscFromTime(v.toTime()));
        break;
    case SQL_TIMESTAMP: {
        // A date has no time of day, so it is stored as midnight.
        const QTime t = v.type() == Value::Type::Date ? QTime(0, 0) : v.toTime();
        store<std::int32_t>(p, detail::iscFromDate(v.toDate()));
        store<std::uint32_t>(p + 4, detail::iscFromTime(t));
        break;
    }
    case SQL_VARYING: {
        const QByteArray& bytes = v.type() == Value::Type::Text ? encoded[i] : v.toBytes();
        // wireFor() picks a length that is at least the number of bytes, so the minimum cuts
        // nothing; it guards the copy against running past the slot.
        const auto len = static_cast<std::uint16_t>(std::min<qsizetype>(bytes.size(), w.length));
        store<std::uint16_t>(p, len);
        std::memcpy(p + 2, bytes.constData(), len);
        break;
    }
    case SQL_BLOB:
        // The message carries just the id, so the contents are sent to the server first. Text is
        // marked as text when the column is a text blob; other blobs receive the encoded bytes
        // unchanged.
        if (v.type() == Value::Type::Text)
            createBlob(encoded[i], w.subType == 1, p);
        else
            createBlob(v.toBytes(), false, p);
        break;
    default:
        throw FbError(
            QStringLiteral("Parameter %1 has a type this layer cannot bind (%2)").arg(i + 1).arg(w.type), 0,
            0, {}, sql);
    }
}

// Creates a blob in the statement's transaction and writes its id to dst. Empty input still makes
// a blob, one of length zero, which is not the same as a null.
void Statement::Impl::createBlob(const QByteArray& bytes, bool text, unsigned char* dst) {
    CheckStatusWrapper& st = status();
    // Text goes in as a text blob of the connection character set, so
    // Firebird can transliterate it to the column's.
    const unsigned char bpb[] = {isc_bpb_version1,
                                 isc_bpb_source_type,
                                 1,
                                 1,
                                 isc_bpb_source_interp,
                                 1,
                                 static_cast<unsigned char>(con->charset.id),
                                 isc_bpb_target_type,
                                 1,
                                 1,
                                 isc_bpb_target_interp,
                                 1,
                                 static_cast<unsigned char>(con->charset.id)};
    ISC_QUAD id{};
    const detail::Chamada chamada(con, detail::Chamada::Trabalho);
    IBlob* blob = con->att->createBlob(&st, tx->tra, &id, text ? sizeof bpb : 0, text ? bpb : nullptr);
    detail::check(st, sql);
    constexpr qsizetype kChunk = 32768;
    // 70000 bytes go as segments of 32768, 32768 and 4464. The loop stops at the first segment
    // that fails.
    for (qsizetype off = 0; off < bytes.size() && !detail::failed(st); off += kChunk)
        blob->putSegment(&st, static_cast<unsigned>(std::min(kChunk, bytes.size() - off)),
                         bytes.constData() + off);
    if (!detail::failed(st)) blob->close(&st);
    // Catches a failed segment and a failed close alike; in both cases the interface is still held
    // and must be released, after the error has been copied from the status.
    if (detail::failed(st)) {
        FbError e = detail::errorFromStatus(&st, sql);
        blob->release();
        throw e;
    }
    // Reached only once the blob is closed, so the message does not refer to an unfinished one.
    std::memcpy(dst, &id, sizeof id);
}

// ---- running -----------------------------------------------------------

std::int64_t Statement::execute() {
    // Counted before the checks, so a run that is refused or fails is included.
    comandosExecutadosNoProcesso.fetch_add(1, std::memory_order_relaxed);
    Impl& d = *d_;
    d.requireUsable();
    // The old reader is cut off before its cursor is closed and the buffers are reused, so it
    // cannot take the output of this run for its own rows.
    d.detachResult();
    d.closeCursor();
    d.prepareInput();
    CheckStatusWrapper& st = d.status();
    ITransaction* tra = d.tx->tra;
    d.returned.clear();
    const ThreadDaJanela::Comando comando(d.sql);
    const detail::Chamada chamada(d.con, detail::Chamada::Trabalho);
    if (d.hasCursor) {
        // A SELECT run through execute(): its first row becomes returnedRow().
        IResultSet* rs = d.stmt->openCursor(&st, tra, d.inMeta, d.inBuf.data(), d.outMeta, 0);
        detail::check(st, d.sql);
        // This cursor is local to the call and no ResultSet is involved, so the row does not enter
        // the count of linhasBuscadas().
        const int r = rs->fetchNext(&st, d.outBuf.data());
        if (detail::failed(st)) {
            FbError e = detail::errorFromStatus(&st, d.sql);
            rs->release();
            throw e;
        }
        if (r == IStatus::RESULT_OK)
            for (int c = 0; c < static_cast<int>(d.columns.size()); ++c)
                d.returned.push_back(d.value(c));
        rs->close(&st);
        if (detail::failed(st)) rs->release();
        // A SELECT changes no rows.
        return 0;
    }
    // Procedures with output and statements with RETURNING give their row in the same call. Others
    // have no output message, so null is passed for both the description and the buffer.
    const bool out = !d.columns.empty();
    d.stmt->execute(&st, tra, d.inMeta, d.inBuf.data(), out ? d.outMeta : nullptr,
                    out ? d.outBuf.data() : nullptr);
    detail::check(st, d.sql);
    if (out)
        for (int c = 0; c < static_cast<int>(d.columns.size()); ++c)
            d.returned.push_back(d.value(c));
    // The rows inserted, updated or deleted by this run, as the server counts them.
    const ISC_UINT64 n = d.stmt->getAffectedRecords(&st);
    detail::check(st, d.sql);
    return static_cast<std::int64_t>(n);
}

// Runs the statement and returns a reader tied to it. There is one live ResultSet per statement:
// running again invalidates the one before. The reader uses the statement's own buffer, so it is
// of no use once the Statement is gone.
ResultSet Statement::query() {
    comandosExecutadosNoProcesso.fetch_add(1, std::memory_order_relaxed);
    Impl& d = *d_;
    d.requireUsable();
    d.detachResult();
    d.closeCursor();
    d.prepareInput();
    CheckStatusWrapper& st = d.status();
    // Clears the mark a cut-off earlier run may have left; otherwise next() would throw for the
    // new result.
    d.interrupted = false;
    const ThreadDaJanela::Comando comando(d.sql);
    const detail::Chamada chamada(d.con, detail::Chamada::Trabalho);
    if (d.hasCursor) {
        // Opening the cursor fetches no row into outBuf; that happens in next(), so the column
        // readers have nothing valid to read before its first call.
        d.cursor = d.stmt->openCursor(&st, d.tx->tra, d.inMeta, d.inBuf.data(), d.outMeta, 0);
        detail::check(st, d.sql);
    } else {
        // EXECUTE PROCEDURE and RETURNING give one row without a cursor.
        if (d.columns.empty())
            throw FbError(QStringLiteral("The statement returns no rows"), 0, 0, {}, d.sql);
        d.stmt->execute(&st, d.tx->tra, d.inMeta, d.inBuf.data(), d.outMeta, d.outBuf.data());
        detail::check(st, d.sql);
        // The row is already in outBuf. next() answers true once for it, then finds no cursor and
        // answers false.
        d.singletonRows = 1;
    }
    return ResultSet(&d);
}

} // namespace voxa::db
