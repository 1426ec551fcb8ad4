// The program's number format ('.' decimal, ',' thousands) applied
// explicitly. The process-wide locale is never changed: every number that
// the program writes or reads as text goes through these functions (or
// Money::toString / Money::parse), which do not depend on the locale.
#pragma once

#include "core/base/Money.h"

#include <QString>
#include <optional>

namespace voxa {

// A floating-point value with `decimais` decimals, '.' as decimal separator,
// groups of thousands separated by ',' when `milhares` is set:
// formatarNumero(1234.5, 2, true) == "1,234.50".
QString formatarNumero(double valor, int decimais, bool milhares = false);
// An exact amount in the same notation, rounded half away from zero.
QString formatarNumero(Money valor, int decimais, bool milhares = false);

// Reads a number written in the program's format: optional sign, digits with
// optional ',' thousands groups, optional '.' and decimals. Blanks around
// are ignored. Nothing for any other text (a ',' used as decimal separator
// included, so "1,5" is not silently read as 15).
std::optional<double> lerNumero(const QString& texto);

} // namespace voxa
