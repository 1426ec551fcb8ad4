// The forms in which amounts and dates are written into the court's files.
// Every generator and every binding formats through these two functions, so
// the rule lives in one place.
#pragma once

#include "core/base/Money.h"

#include <QDate>
#include <QString>

namespace voxa {

// "0.00": rounded half away from zero to two decimals on the exact value,
// '.' as separator, no thousands groups, '-' before a negative amount, never
// "-0.00". Independent of the locale.
QString formataValorXml(Money valor);

// "YYYY-MM-DD", the year padded to four digits. A null or invalid date gives
// an empty text: a date that is not there is never written as some date.
QString formataDataXml(const QDate& data);

} // namespace voxa
