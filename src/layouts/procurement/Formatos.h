// The one place where the procurement bindings turn amounts and dates into
// element text (and back): money "0.00" (two decimals, rounded half away
// from zero, '.' as separator), quantities, percentages, unit prices and
// index values as the exact decimal's shortest text ("0.0035") and dates
// "YYYY-MM-DD".
#pragma once

#include "core/base/Decimal.h"
#include "core/base/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>

namespace voxa::layouts::procurement {

QString textoMoeda(const Money& value);
QString textoDecimal(const Decimal& value);
// An invalid (null) date gives an empty text.
QString textoData(const QDate& value);
// The same texts as ISO-8859-1 bytes, as the element tree holds them.
std::string textoMoedaLatin1(const Money& value);
std::string textoDecimalLatin1(const Decimal& value);
std::string textoDataLatin1(const QDate& value);

// The reverse readings; nothing for text that is not in the form above.
std::optional<Money> moedaDoTexto(const QString& text);
std::optional<Decimal> decimalDoTexto(const QString& text);
std::optional<QDate> dataDoTexto(const QString& text);

} // namespace voxa::layouts::procurement
