// Whether the program was started from the purchases module: the host
// passes "COMPRAS" as the third argument. The main window and the
// procurement window both follow it.
#pragma once

#include <QStringList>

namespace voxa::mainwin {

// Command-line argument 3 equal to "COMPRAS" (the start from the purchases module).
bool isComprasStart(const QStringList& arguments);

} // namespace voxa::mainwin
