// The forms in which amounts, decimals and dates are written into the court's files.
// Every generator and every binding formats through these functions, so
// the rule lives in one place.
#pragma once

#include "core/base/Decimal.h"
#include "core/base/Money.h"

#include <QDate>
#include <QString>

#include <string>

namespace voxa {

// "0.00": rounded half away from zero to two decimals on the exact value,
// '.' as separator, no thousands groups, '-' before a negative amount, never
// "-0.00". Independent of the locale.
QString formataValorXml(Money valor);

// The planning files' quantities and indices: the exact value's shortest
// text, never rounded and never with an exponent ("0.0035", "1.125", "3",
// "-2.5", "0"), '.' as separator, independent of the locale. (The phase IV
// files write their quantities, percentages, unit prices and index values
// as amounts, with formataValorXml.)
QString formataDecimalXml(Decimal valor);

// "YYYY-MM-DD", the year padded to four digits. A null or invalid date gives
// an empty text: a date that is not there is never written as some date.
QString formataDataXml(const QDate& data);

// The same texts as ISO-8859-1 bytes, for the element tree, which holds and
// writes them as they are (short enough to need no allocation).
std::string valorXmlLatin1(Money valor);
std::string decimalXmlLatin1(Decimal valor);
std::string dataXmlLatin1(const QDate& data);

} // namespace voxa
