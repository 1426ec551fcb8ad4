// Value and Decimal: a parameter or column value and its conversions. Exact
// decimals stay scaled integers; a double appears only when the value is one.
#include "core/db/FbInternal.h"

#include <QLocale>

#include <cmath>

namespace voxa::db {

using detail::kPow10;

namespace {

// The value is mantissa / 10^scale. A negative scale multiplies instead: mantissa 5 with scale -2
// gives 5 * 100 = 500. The scale must stay within kPow10 and the product within 64 bits.
std::int64_t roundToInteger(std::int64_t mantissa, int scale) {
    if (scale <= 0) return mantissa * kPow10[-scale];
    return divRoundHalfAway(mantissa, kPow10[scale]);
}

// Milliseconds appear only when they are not zero: 08:05:00, but 08:05:00.250.
QString timeText(const QTime& t) {
    return t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

} // namespace

QString Decimal::toString() const {
    if (scale <= 0) return QString::number(mantissa * kPow10[-scale]);
    // The sign is kept apart because the whole part may be zero: mantissa -5 with scale 2 has
    // whole part 0, and only the saved sign makes it -0.05.
    const bool negative = mantissa < 0;
    // Work on the magnitude as unsigned so INT64_MIN does not overflow.
    const std::uint64_t mag =
        negative ? 0 - static_cast<std::uint64_t>(mantissa) : static_cast<std::uint64_t>(mantissa);
    const auto unit = static_cast<std::uint64_t>(kPow10[scale]);
    // The remainder loses its leading zeros as a number, so it is padded back to scale digits:
    // 1005 with scale 3 leaves 5, padded to 005, and gives 1.005 instead of 1.5.
    QString frac = QString::number(mag % unit).rightJustified(scale, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + QString::number(mag / unit) + QLatin1Char('.') +
           frac;
}

// An invalid date becomes Null, here and in the two constructors below. The time is set to
// midnight so that toDateTime() has a full moment to build from.
Value::Value(const QDate& d)
    : type_(d.isValid() ? Type::Date : Type::Null)
    , date_(d)
    , time_(0, 0) {}

Value::Value(const QTime& t)
    : type_(t.isValid() ? Type::Time : Type::Null)
    , time_(t) {}

// Only the date and the clock reading are kept, not the time zone: a UTC value comes back from
// toDateTime() with the same digits, as local time.
Value::Value(const QDateTime& dt)
    : type_(dt.isValid() ? Type::Timestamp : Type::Null)
    , date_(dt.date())
    , time_(dt.time()) {}

// Empty bytes still make a Blob, not a Null.
Value Value::blob(const QByteArray& bytes) {
    Value v;
    v.type_ = Type::Blob;
    v.bytes_ = bytes;
    return v;
}

// The date decides: without a valid one the result is a default Value whatever the time is, while
// a missing time counts as midnight.
Value Value::timestamp(const QDate& d, const QTime& t) {
    Value v;
    if (d.isValid()) {
        v.type_ = Type::Timestamp;
        v.date_ = d;
        v.time_ = t.isValid() ? t : QTime(0, 0);
    }
    return v;
}

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Value();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value(static_cast<std::int64_t>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QTime:
        return Value(v.toTime());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::QByteArray:
        return blob(v.toByteArray());
    // Other types are stored as their text; one that QVariant cannot convert to a string ends up
    // as empty text.
    default:
        return Value(v.toString());
    }
}

// Fractions are rounded, not cut. Text that is no number, and types with no numeric meaning, give
// 0, so a caller that must tell those from a real zero has to check type() first.
std::int64_t Value::toInt64() const {
    switch (type_) {
    case Type::Int:
    case Type::Bool:
        return i_;
    case Type::Decimal:
        return roundToInteger(i_, scale_);
    case Type::Double:
        // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(d_);
    case Type::Text:
        if (auto d = detail::parseDecimal(text_)) return roundToInteger(d->mantissa, d->scale);
        return 0;
    default:
        return 0;
    }
}

Money Value::toMoney() const {
    switch (type_) {
    case Type::Int:
    case Type::Bool:
        return Money::fromUnits(i_);
    case Type::Decimal:
        // The scaled integer is passed on directly; going through a double could shift the last
        // digit.
        return Money::fromScaled(i_, scale_);
    case Type::Double:
        // A floating-point column read as money: the nearest 1/10000.
        return Money::fromRaw(std::llround(d_ * Money::kUnit));
    case Type::Text:
        return Money::parse(text_).value_or(Money());
    default:
        return Money();
    }
}

Decimal Value::toDecimal() const {
    switch (type_) {
    case Type::Int:
    case Type::Bool:
        return {i_, 0};
    case Type::Decimal:
        return {i_, scale_};
    case Type::Double:
        // The shortest text that reads back as the same double is parsed, so 0.1 becomes exactly
        // 0.1 instead of its long binary expansion.
        return detail::parseDecimal(QString::number(d_, 'g', QLocale::FloatingPointShortest))
            .value_or(Decimal{});
    case Type::Text:
        return detail::parseDecimal(text_).value_or(Decimal{});
    default:
        return {};
    }
}

double Value::toDouble() const {
    switch (type_) {
    case Type::Int:
    case Type::Bool:
        return static_cast<double>(i_);
    case Type::Decimal:
        return static_cast<double>(i_) / static_cast<double>(kPow10[scale_]);
    case Type::Double:
        return d_;
    case Type::Text:
        return text_.trimmed().toDouble();
    default:
        return 0;
    }
}

QString Value::toString() const {
    switch (type_) {
    case Type::Null:
        return {};
    case Type::Int:
        return QString::number(i_);
    case Type::Bool:
        return i_ ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Decimal:
        return Decimal{i_, scale_}.toString();
    case Type::Double:
        return QString::number(d_, 'g', QLocale::FloatingPointShortest);
    case Type::Text:
        return text_;
    case Type::Date:
        return date_.toString(Qt::ISODate);
    case Type::Time:
        return timeText(time_);
    case Type::Timestamp:
        // toDateTime() turns this space into the T of the ISO form, so text written here can be
        // read back there.
        return date_.toString(Qt::ISODate) + QLatin1Char(' ') + timeText(time_);
    case Type::Blob:
        return QString::fromUtf8(bytes_);
    }
    // The switch has no default, so the compiler can warn when a new Type lacks a case.
    return {};
}

QDate Value::toDate() const {
    switch (type_) {
    case Type::Date:
    case Type::Timestamp:
        return date_;
    case Type::Text:
        // The first ten characters are the ISO date, so timestamp text works too: 2024-03-15
        // 08:30:00 is cut to 2024-03-15.
        return QDate::fromString(text_.trimmed().left(10), Qt::ISODate);
    default:
        return {};
    }
}

// A Date yields an invalid time although it holds midnight inside; only Time, Timestamp and
// readable text give one.
QTime Value::toTime() const {
    switch (type_) {
    case Type::Time:
    case Type::Timestamp:
        return time_;
    case Type::Text:
        return QTime::fromString(text_.trimmed(), Qt::ISODateWithMs);
    default:
        return {};
    }
}

QDateTime Value::toDateTime() const {
    switch (type_) {
    case Type::Date:
    case Type::Timestamp:
        return QDateTime(date_, time_.isValid() ? time_ : QTime(0, 0));
    case Type::Text: {
        QString t = text_.trimmed();
        // Trimming comes first, so only the space between date and time becomes a T and none is
        // left at the ends to spoil the parse.
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        return QDateTime::fromString(t, Qt::ISODateWithMs);
    }
    default:
        return {};
    }
}

// Types other than Blob give the UTF-8 of their text form, so Null gives empty bytes.
QByteArray Value::toBytes() const {
    if (type_ == Type::Blob) return bytes_;
    return toString().toUtf8();
}

QVariant Value::toVariant() const {
    switch (type_) {
    case Type::Null:
        return {};
    case Type::Int:
        return QVariant::fromValue<qint64>(i_);
    case Type::Bool:
        return QVariant(i_ != 0);
    case Type::Decimal:
        // QVariant has no exact decimal type, so the digits leave as a string. Passed back through
        // fromVariant(), the value returns as Text, not Decimal.
        return Decimal{i_, scale_}.toString();
    case Type::Double:
        return d_;
    case Type::Text:
        return text_;
    case Type::Date:
        return date_;
    case Type::Time:
        return time_;
    case Type::Timestamp:
        return toDateTime();
    case Type::Blob:
        return bytes_;
    }
    return {};
}

} // namespace voxa::db
