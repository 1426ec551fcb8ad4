// The código de aplicação of a conta-corrente record in the court's six-digit
// form: "110.000", "110", "11001" and "110000" all become "110000".
#pragma once

#include <QString>

#include <optional>

namespace voxa::importacao {

// The code normalised: a blank code gives ""; a code of exactly six
// characters, or of more than seven, comes back unchanged; a shorter one
// keeps its first three characters and turns characters 4 to 6 into a
// three-digit number; one of seven characters drops the separator (the
// fourth) and does the same with characters 5 to 7. Nothing when that
// numeric part, trimmed, is not a whole number of digits.
std::optional<QString> RETORNA_APLICACAO(const QString& codigo);

} // namespace voxa::importacao
