// The SIAFI municipality list of the State of São Paulo, shipped as a
// resource: 645 lines, the name in capitals without accents padded to 29
// characters, then the four-digit code.
#pragma once

#include <QStringList>

namespace voxa::mainwin {

// The list in file order; empty when the resource is missing.
QStringList siafiMunicipios();

} // namespace voxa::mainwin
