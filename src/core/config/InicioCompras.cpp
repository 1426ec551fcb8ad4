/*
 * Matches one command-line argument exactly, case included; a shorter list gives false.
 */
#include "core/config/InicioCompras.h"

namespace voxa::mainwin {

bool isComprasStart(const QStringList& arguments) {
    return arguments.size() > 3 && arguments.at(3) == QLatin1String("COMPRAS");
}

} // namespace voxa::mainwin
