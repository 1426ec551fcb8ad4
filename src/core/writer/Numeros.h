// Number and date helpers with the rounding and formats the generators and
// logs rely on.
#pragma once

#include "core/base/Money.h"

#include <QString>

namespace voxa {

// The value rounded to `decimais` decimals the way the old program did it:
// written as fixed-point text from its 18 significant digits (halves away from
// zero) and read back. So 0.125 gives 0.13 while 2.675 gives 2.67 (the double
// stored for 2.675 lies below the half). Floating point on purpose: exact
// amounts use Money::rounded().
double ARREDONDA(int decimais, double valor);

// "1.234,50" / "-1.234,50": two decimals (half away from zero), thousands
// grouped with "." and "," before the decimals. For log lines.
QString FORMATA_VALOR(Money valor);

// The last day (28 to 31) of the month; 31 for a month above 12 (the closing
// months 13 and 14) and for a month below 1.
int ULTIMO_DIA_MES(int mes, int ano);

} // namespace voxa
