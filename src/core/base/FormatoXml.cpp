// Amounts and dates in the forms of the court's files.
#include "core/base/FormatoXml.h"

#include <charconv>

namespace voxa {

std::string valorXmlLatin1(Money valor) {
    // Money::toStdString rounds with divRoundHalfAway and writes a rounded
    // zero without sign.
    return valor.toStdString(2);
}

std::string decimalXmlLatin1(Decimal valor) {
    const Decimal d = valor.normalized();
    const std::int64_t m = d.mantissa();
    // The digits of |m|, computed on the unsigned value so the lowest
    // mantissa has its magnitude too.
    const std::uint64_t magnitude = m < 0 ? std::uint64_t(0) - std::uint64_t(m) : std::uint64_t(m);
    char buffer[24];
    std::string digits(buffer,
                       std::size_t(std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr - buffer));
    const int scale = d.scale();
    if (scale > 0) {
        if (digits.size() <= std::size_t(scale))
            digits.insert(0, std::size_t(scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - std::size_t(scale), 1, '.');
    }
    if (m < 0) digits.insert(0, 1, '-');
    return digits;
}

std::string dataXmlLatin1(const QDate& data) {
    if (!data.isValid()) return {};
    int year = 0, month = 0, day = 0;
    data.getDate(&year, &month, &day);
    if (year < 0) { // years before Christ: Qt's padding of a signed number
        const QLatin1Char zero('0');
        return QStringLiteral("%1-%2-%3")
            .arg(year, 4, 10, zero)
            .arg(month, 2, 10, zero)
            .arg(day, 2, 10, zero)
            .toStdString();
    }
    std::string out;
    char buffer[16];
    const std::size_t n = std::size_t(std::to_chars(buffer, buffer + sizeof buffer, year).ptr - buffer);
    if (n < 4) out.append(4 - n, '0');
    out.append(buffer, n);
    const char text[] = {'-', char('0' + month / 10), char('0' + month % 10),
                         '-', char('0' + day / 10),   char('0' + day % 10)};
    out.append(text, sizeof text);
    return out;
}

QString formataValorXml(Money valor) {
    return QString::fromStdString(valorXmlLatin1(valor));
}

QString formataDecimalXml(Decimal valor) {
    return QString::fromStdString(decimalXmlLatin1(valor));
}

QString formataDataXml(const QDate& data) {
    return QString::fromStdString(dataXmlLatin1(data));
}

} // namespace voxa
