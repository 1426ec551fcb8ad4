// Amounts and dates in the forms of the court's files.
#include "core/base/FormatoXml.h"

namespace voxa {

QString formataValorXml(Money valor) {
    // Money::toString rounds with divRoundHalfAway and writes a rounded zero
    // without sign.
    return valor.toString(2);
}

QString formataDecimalXml(Decimal valor) {
    const Decimal d = valor.normalized();
    const std::int64_t m = d.mantissa();
    // The digits of |m|, computed on the unsigned value so the lowest
    // mantissa has its magnitude too.
    const std::uint64_t magnitude = m < 0 ? std::uint64_t(0) - std::uint64_t(m) : std::uint64_t(m);
    QString digits = QString::number(magnitude);
    const int scale = d.scale();
    if (scale > 0) {
        if (digits.size() <= scale) digits.prepend(QString(scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    if (m < 0) digits.prepend(QLatin1Char('-'));
    return digits;
}

QString formataDataXml(const QDate& data) {
    if (!data.isValid()) return QString();
    const QLatin1Char zero('0');
    return QStringLiteral("%1-%2-%3")
        .arg(data.year(), 4, 10, zero)
        .arg(data.month(), 2, 10, zero)
        .arg(data.day(), 2, 10, zero);
}

} // namespace voxa
