// ResultSet: fetching rows into the statement's output message and reading
// columns from it at offsets computed when the statement was prepared. The
// typed readers read the buffer directly; only text allocates (its QString).
#include "core/db/FbInternal.h"
#include "core/db/LinhasBuscadas.h"

#include <optional>

#include <ibase.h>

#include <atomic>
#include <cmath>

namespace voxa::db {

using namespace Firebird;
using detail::kPow10;
using detail::load;

// ---- reading one column ------------------------------------------------

void Statement::Impl::checkColumn(int col) const {
    // Indexes are zero-based: with three columns, 0 to 2 pass and 3 throws.
    if (col < 0 || col >= static_cast<int>(columns.size()))
        throw FbError(
            QStringLiteral("Column %1 does not exist; the result has %2").arg(col).arg(columns.size()), 0, 0,
            {}, sql);
}

// The row buffer holds just the eight-byte id of a blob, so its contents are fetched from the
// server here, inside the transaction that read the row. The whole blob ends up in memory.
QByteArray Statement::Impl::readBlob(const unsigned char* idBytes) const {
    if (!tx || !tx->tra || !con || !con->att)
        throw FbError(QStringLiteral("A blob cannot be read after its transaction ended"), 0, 0, {}, sql);
    CheckStatusWrapper& st = con->status;
    ISC_QUAD id;
    // The id is copied out bytewise because its place in the message buffer need not suit the
    // alignment of ISC_QUAD.
    std::memcpy(&id, idBytes, sizeof id);
    const detail::Chamada chamada(con, detail::Chamada::Trabalho);
    IBlob* blob = con->att->openBlob(&st, tx->tra, &id, 0, nullptr);
    detail::check(st, sql);
    QByteArray bytes;
    char buf[32768];
    for (;;) {
        unsigned got = 0;
        const int r = blob->getSegment(&st, sizeof buf, buf, &got);
        // RESULT_SEGMENT means that the buffer filled up before the segment ended; the bytes
        // received are good and the next call goes on with the rest of it.
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
            bytes.append(buf, got);
            continue;
        }
        break;
    }
    // The loop ends in the same way at the end of the blob and on an error, so the status has to
    // tell them apart.
    if (detail::failed(st)) {
        FbError e = detail::errorFromStatus(&st, sql);
        blob->release();
        throw e;
    }
    // A close() that succeeds also gives up the interface; release() is needed just when it fails,
    // and calling it after a good close would release twice.
    blob->close(&st);
    if (detail::failed(st)) blob->release();
    return bytes;
}

// Builds an owned Value from the current row. The typed readers of ResultSet fall back to this for
// column types they don't read straight from the buffer.
Value Statement::Impl::value(int col) const {
    checkColumn(col);
    if (isNull(col)) return Value();
    const Column& c = columns[col];
    const unsigned char* p = outBuf.data() + c.offset;
    auto scaled = [&](std::int64_t v) -> Value {
        if (c.scale == 0) return Value(v);
        // Firebird stores an exact numeric as an integer with a negative scale: 12.34 in a
        // NUMERIC(9,2) column is 1234 with scale -2 and becomes Decimal{1234, 2}.
        if (c.scale < 0) return Value(Decimal{v, -c.scale});
        return Value(static_cast<std::int64_t>(v * kPow10[c.scale]));
    };
    switch (c.type) {
    // CHAR data has no length of its own, so the declared length is decoded in full. OCTETS
    // columns hold bytes, not text, and come back as a blob value.
    case SQL_TEXT: {
        const auto* s = reinterpret_cast<const char*>(p);
        if (c.charset == detail::kCsOctets) return Value::blob(QByteArray(s, c.length));
        return Value(detail::decode(c.codec, s, c.length));
    }
    case SQL_VARYING: {
        // A VARCHAR starts with a two-byte length; the text follows it, and bytes beyond that
        // length are not part of the value.
        const auto* s = reinterpret_cast<const char*>(p + 2);
        const auto len = load<std::uint16_t>(p);
        if (c.charset == detail::kCsOctets) return Value::blob(QByteArray(s, len));
        return Value(detail::decode(c.codec, s, len));
    }
    case SQL_SHORT:
        return scaled(load<std::int16_t>(p));
    case SQL_LONG:
        return scaled(load<std::int32_t>(p));
    case SQL_INT64:
        return scaled(load<std::int64_t>(p));
    case SQL_FLOAT:
        return Value(static_cast<double>(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Value(load<double>(p));
    case SQL_TYPE_DATE:
        return Value(detail::dateFromIsc(load<std::int32_t>(p)));
    case SQL_TYPE_TIME:
        return Value(detail::timeFromIsc(load<std::uint32_t>(p)));
    case SQL_TIMESTAMP:
        // A timestamp is a four-byte date followed by a four-byte time.
        return Value::timestamp(detail::dateFromIsc(load<std::int32_t>(p)),
                                detail::timeFromIsc(load<std::uint32_t>(p + 4)));
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(p);
        // Sub-type 1 is Firebird's text blob; other sub-types are returned as raw bytes.
        if (c.subType == 1) return Value(detail::decode(c.codec, bytes.constData(), bytes.size()));
        return Value::blob(bytes);
    }
    case SQL_BOOLEAN:
        return Value(load<unsigned char>(p) != 0);
    case SQL_NULL:
        return Value();
    default:
        throw FbError(
            QStringLiteral("Column %1 has a type this layer does not read (%2)").arg(c.name).arg(c.type), 0,
            0, {}, sql);
    }
}

// ---- ResultSet ---------------------------------------------------------

ResultSet::ResultSet(Statement::Impl* st)
    : st_(st) {
    // The link goes both ways: the statement has to reach its open result to invalidate it when it
    // is run again or destroyed.
    st_->openResult = this;
}

ResultSet::ResultSet(ResultSet&& o) noexcept
    : st_(o.st_) {
    o.st_ = nullptr;
    // The statement still points at the moved-from object; without this, detachResult() would
    // clear the wrong one.
    if (st_) st_->openResult = this;
}

ResultSet& ResultSet::operator=(ResultSet&& o) noexcept {
    if (this != &o) {
        // The result being replaced gives up its cursor first, as the destructor does; otherwise
        // its statement would keep a cursor open and a pointer to an object that no longer reads
        // it.
        if (st_) {
            st_->closeCursor();
            st_->openResult = nullptr;
        }
        st_ = o.st_;
        o.st_ = nullptr;
        if (st_) st_->openResult = this;
    }
    return *this;
}

// Dropping a result before its last row closes the cursor, and clearing openResult keeps the
// statement from writing through a dangling pointer later.
ResultSet::~ResultSet() {
    if (st_) {
        st_->closeCursor();
        st_->openResult = nullptr;
    }
}

// Gate for the readers: st_ is null after detachResult() or after a move, and then this throws
// instead of letting them touch a statement that has gone on.
const Statement::Impl& ResultSet::row() const {
    if (!st_)
        throw FbError(
            QStringLiteral("The result set is no longer valid (its statement was released or re-run)"));
    return *st_;
}

namespace {
// Relaxed order is enough for a plain tally: the additions are atomic, and no other data is
// published through it.
std::atomic<long long> linhasBuscadasNoProcesso{0};
} // namespace

long long linhasBuscadas() {
    return linhasBuscadasNoProcesso.load(std::memory_order_relaxed);
}

// Moves to the next row by overwriting outBuf, so whatever is needed from the current row must be
// read before the next call. Returns false at the end and throws when the fetch fails.
bool ResultSet::next() {
    if (!st_) row();
    Statement::Impl& s = *st_;
    // query() has already put the single row of a procedure or RETURNING into outBuf, so it is
    // handed out once without a fetch.
    if (s.singletonRows > 0) {
        --s.singletonRows;
        linhasBuscadasNoProcesso.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    // Tested before the missing cursor, because the cursor is null in both cases: an interrupted
    // reader must get an error, not what looks like a normal end of the data.
    if (s.interrupted)
        throw FbError(QStringLiteral("The result set was closed because its transaction or connection ended"),
                      0, 0, {}, s.sql);
    if (!s.cursor) return false;
    CheckStatusWrapper& st = s.status();
    int r = 0;
    {
        const ThreadDaJanela::Comando comando(s.sql);
        const detail::Chamada chamada(s.con, detail::Chamada::Trabalho);
        r = s.cursor->fetchNext(&st, s.outBuf.data());
    }
    if (r == IStatus::RESULT_OK) {
        linhasBuscadasNoProcesso.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    if (detail::failed(st)) {
        // The error is copied before closeCursor(), whose own call reports into the connection's
        // status.
        FbError e = detail::errorFromStatus(&st, s.sql);
        s.closeCursor();
        throw e;
    }
    // The cursor is closed as soon as the data ends, without waiting for the ResultSet to be
    // destroyed.
    s.closeCursor();
    return false;
}

int ResultSet::columnCount() const {
    return static_cast<int>(row().columns.size());
}

QStringList ResultSet::columnNames() const {
    QStringList names;
    for (const Column& c : row().columns)
        names << c.name;
    return names;
}

// Names compare without regard to case. When two columns share a name the first one wins, and an
// unknown name gives -1.
int ResultSet::columnIndex(const QString& name) const {
    const auto& cols = row().columns;
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int ResultSet::indexOrThrow(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw FbError(QStringLiteral("Column \"%1\" is not in the result").arg(name), 0, 0, {}, row().sql);
    return i;
}

bool ResultSet::isNull(int col) const {
    const Statement::Impl& s = row();
    s.checkColumn(col);
    return s.isNull(col);
}

Value ResultSet::value(int col) const {
    return row().value(col);
}

namespace {

// The column `col` of the current row, or nullptr when its value is null
// (an index out of range throws).
const Column* presentColumn(const Statement::Impl& s, int col) {
    s.checkColumn(col);
    return s.isNull(col) ? nullptr : &s.columns[col];
}

// The stored integer of an exact numeric column (SMALLINT, INTEGER, BIGINT,
// with or without a scale), read straight from the row buffer; nothing for
// other column types, which go through Value.
std::optional<std::int64_t> exactInteger(const Statement::Impl& s, const Column& c) {
    const unsigned char* p = s.outBuf.data() + c.offset;
    switch (c.type) {
    case SQL_SHORT:
        return load<std::int16_t>(p);
    case SQL_LONG:
        return load<std::int32_t>(p);
    case SQL_INT64:
        return load<std::int64_t>(p);
    default:
        return std::nullopt;
    }
}

} // namespace

// A null reads as 0, so callers who must tell the two apart ask isNull() first. Decimals are
// rounded half away from zero: 12.50 is stored as 1250 with scale -2, and 1250 / 100 gives 13.
std::int64_t ResultSet::toInt64(int col) const {
    const Statement::Impl& s = row();
    const Column* cp = presentColumn(s, col);
    if (!cp) return 0;
    const Column& c = *cp;
    const auto v = exactInteger(s, c);
    if (!v) return s.value(col).toInt64();
    if (c.scale == 0) return *v;
    if (c.scale < 0) return divRoundHalfAway(*v, kPow10[-c.scale]);
    return *v * kPow10[c.scale];
}

// Keeps the column's decimals: a stored 1250 with scale -2 becomes {1250, 2}, with no rounding. A
// null gives a default Decimal.
Decimal ResultSet::toDecimal(int col) const {
    const Statement::Impl& s = row();
    const Column* cp = presentColumn(s, col);
    if (!cp) return {};
    const Column& c = *cp;
    const auto v = exactInteger(s, c);
    if (!v) return s.value(col).toDecimal();
    if (c.scale <= 0) return {*v, -c.scale};
    return {*v * kPow10[c.scale], 0};
}

Money ResultSet::toMoney(int col) const {
    const Statement::Impl& s = row();
    const Column* cp = presentColumn(s, col);
    if (!cp) return {};
    const Column& c = *cp;
    const auto v = exactInteger(s, c);
    if (!v) return s.value(col).toMoney();
    return Money::fromScaled(*v, -c.scale);
}

// Exact numerics take the default branch, where Value applies their scale; the raw buffer integer
// would be off by a power of ten.
double ResultSet::toDouble(int col) const {
    const Statement::Impl& s = row();
    const Column* cp = presentColumn(s, col);
    if (!cp) return 0;
    const Column& c = *cp;
    const unsigned char* p = s.outBuf.data() + c.offset;
    switch (c.type) {
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(p);
    case SQL_FLOAT:
        return load<float>(p);
    default:
        return s.value(col).toDouble();
    }
}

QString ResultSet::toString(int col) const {
    const Statement::Impl& s = row();
    const Column* cp = presentColumn(s, col);
    if (!cp) return {};
    const Column& c = *cp;
    const unsigned char* p = s.outBuf.data() + c.offset;
    switch (c.type) {
    case SQL_VARYING:
        return detail::decode(c.codec, reinterpret_cast<const char*>(p + 2), load<std::uint16_t>(p));
    case SQL_TEXT:
        return detail::decode(c.codec, reinterpret_cast<const char*>(p), c.length);
    default:
        return s.value(col).toString();
    }
}

QDate ResultSet::toDate(int col) const {
    const Statement::Impl& s = row();
    const Column* cp = presentColumn(s, col);
    if (!cp) return {};
    const Column& c = *cp;
    const unsigned char* p = s.outBuf.data() + c.offset;
    switch (c.type) {
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        // The date is the first four bytes of a timestamp too, so one read serves both types and
        // the time of day is dropped.
        return detail::dateFromIsc(load<std::int32_t>(p));
    default:
        return s.value(col).toDate();
    }
}

// Collects the rows still unread, so rows already taken with next() are missing from the result.
// Blob columns are read in full for each row, and an error midway discards what was collected.
std::vector<std::vector<Value>> ResultSet::fetchAll() {
    std::vector<std::vector<Value>> rows;
    const int n = columnCount();
    while (next()) {
        std::vector<Value> r;
        r.reserve(n);
        for (int c = 0; c < n; ++c)
            r.push_back(value(c));
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace voxa::db
