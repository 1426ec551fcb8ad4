// Character-set handling of the data-access layer (connection character set
// to codec, decoding and encoding), decimal text parsing and the SQL trace.
#include "core/db/FbInternal.h"

#include "core/base/Cp1252.h"

#include <QDebug>
#include <QStringDecoder>

#include <ibase.h>

namespace voxa::db::detail {

// Blanks around the name and its case do not matter, and an empty name counts as WIN1252. An
// unknown name throws, quoting the text as it was given.
Charset charsetByName(const QString& name) {
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty() || n == QLatin1String("WIN1252")) return {Codec::Cp1252, kCsWin1252, "WIN1252"};
    if (n == QLatin1String("UTF8") || n == QLatin1String("UTF-8")) return {Codec::Utf8, kCsUtf8, "UTF8"};
    // NONE stores the bytes as given; the family's data is Windows-1252.
    if (n == QLatin1String("NONE")) return {Codec::Cp1252, kCsNone, "NONE"};
    if (n == QLatin1String("ISO8859_1") || n == QLatin1String("LATIN1"))
        return {Codec::Latin1, kCsIso8859_1, "ISO8859_1"};
    if (n == QLatin1String("ASCII")) return {Codec::Latin1, kCsAscii, "ASCII"};
    throw FbError(QStringLiteral("Unsupported connection character set \"%1\"").arg(name));
}

// Ids outside the cases, kCsNone among them, say nothing of their encoding, so such data is read
// with the connection's own codec.
Codec codecForId(unsigned id, Codec connection) {
    switch (id) {
    case kCsWin1252:
        return Codec::Cp1252;
    case kCsUtf8:
    case kCsUnicodeFss:
        return Codec::Utf8;
    case kCsIso8859_1:
    case kCsAscii:
        return Codec::Latin1;
    default:
        return connection;
    }
}

QString decode(Codec codec, const char* data, qsizetype size) {
    switch (codec) {
    case Codec::Cp1252:
        return fromCp1252(data, size);
    case Codec::Utf8:
        return QString::fromUtf8(data, size);
    case Codec::Latin1:
        return QString::fromLatin1(data, size);
    }
    return {};
}

// Go by the result before using `out`: on false the Cp1252 branch has already overwritten it,
// while the Latin-1 branch leaves it as it was.
bool encode(Codec codec, const QString& text, QByteArray& out) {
    switch (codec) {
    case Codec::Cp1252: {
        bool lossless = true;
        out = toCp1252(text, &lossless);
        return lossless;
    }
    case Codec::Utf8:
        out = text.toUtf8();
        return true;
    case Codec::Latin1:
        // Checked first because toLatin1 reports no loss. Surrogates lie above 0xFF too, so
        // characters beyond the BMP are refused here.
        for (QChar c : text)
            if (c.unicode() > 0xFF) return false;
        out = text.toLatin1();
        return true;
    }
    return false;
}

// Gathers the digits into one integer and counts those after the separator: "-12,50" gives
// mantissa -1250, scale 2. Malformed or unrepresentable input gives nullopt.
std::optional<Decimal> parseDecimal(QStringView s) {
    s = s.trimmed();
    if (s.isEmpty()) return std::nullopt;
    bool negative = false;
    if (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+')) {
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    std::int64_t mantissa = 0;
    // -1 means no separator seen yet; from 0 on it counts decimals. A second separator is refused,
    // so "1.234,5" fails and "1.234" has three decimals.
    int scale = -1;
    int exponent = 0;
    bool digits = false;
    qsizetype i = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (scale >= 0) return std::nullopt;
            scale = 0;
            continue;
        }
        if (c == QLatin1Char('e') || c == QLatin1Char('E')) break;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        digits = true;
        // Tested before multiplying, so that times ten plus any digit still fits 64 bits.
        if (mantissa > (INT64_MAX - 9) / 10) return std::nullopt;
        mantissa = mantissa * 10 + (c.unicode() - '0');
        if (scale >= 0) ++scale;
    }
    // Refuses a lone sign or separator, and an exponent without a number before it.
    if (!digits) return std::nullopt;
    if (i < s.size()) {
        bool ok = false;
        exponent = s.mid(i + 1).toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // In 64 bits: an exponent near the int limits must not overflow.
    std::int64_t sc = std::int64_t{std::max(scale, 0)} - exponent;
    // The exponent outweighs the decimals: "1.5e3" arrives as 15 with sc -2 and becomes 1500 with
    // scale 0.
    if (sc < 0) {
        // The range test comes first, as it keeps the kPow10 index within 18.
        if (-sc > 18 || mantissa > INT64_MAX / kPow10[-sc]) return std::nullopt;
        mantissa *= kPow10[-sc];
        sc = 0;
    }
    // Decimal holds scales 0 to 18; trailing zeros count as decimals too.
    if (sc > 18) return std::nullopt;
    return Decimal{negative ? -mantissa : mantissa, static_cast<int>(sc)};
}

// The variable is read once, at the first call; later changes to it go unnoticed.
bool traceEnabled() {
    static const bool on = qEnvironmentVariableIntValue("VOXA_SQL_TRACE") != 0;
    return on;
}

// Does not ask traceEnabled() itself. Values are numbered from 0, as in Statement::bind, and a
// blob shows only its size.
void trace(const QString& sql, const std::vector<Value>& values) {
    QString line = QStringLiteral("SQL: ") + sql.simplified();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        line += QLatin1String(i == 0 ? " -- " : ", ");
        line += QString::number(i) + QLatin1Char('=');
        if (v.isNull())
            line += QLatin1String("NULL");
        else if (v.type() == Value::Type::Blob)
            line += QStringLiteral("<blob %1 bytes>").arg(v.toBytes().size());
        else if (v.type() == Value::Type::Text || v.type() == Value::Type::Date ||
                 v.type() == Value::Type::Time || v.type() == Value::Type::Timestamp)
            line += QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
        else
            line += v.toString();
    }
    qDebug().noquote() << line;
}

} // namespace voxa::db::detail
