// Amounts and dates in the forms of the court's files.
#include "core/base/FormatoXml.h"

namespace voxa {

QString formataValorXml(Money valor) {
    // Money::toString rounds with divRoundHalfAway and writes a rounded zero
    // without sign.
    return valor.toString(2);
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
