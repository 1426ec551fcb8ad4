// The one place where the procurement bindings turn amounts and dates into
// element text (and back): amounts, quantities, percentages, unit prices and
// index values alike "0.00" (the four-decimal value rounded half away from
// zero to two decimals, '.' as separator) and dates "YYYY-MM-DD".
#pragma once

#include "core/base/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>

namespace voxa::layouts::procurement {

QString textoMoeda(const Money& value);
// An invalid (null) date gives an empty text.
QString textoData(const QDate& value);
// The same texts as ISO-8859-1 bytes, as the element tree holds them.
std::string textoMoedaLatin1(const Money& value);
std::string textoDataLatin1(const QDate& value);

// The reverse readings; nothing for text that is not in the form above.
std::optional<Money> moedaDoTexto(const QString& text);
std::optional<QDate> dataDoTexto(const QString& text);

} // namespace voxa::layouts::procurement
