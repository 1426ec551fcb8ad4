// The main window's commands wired to each subsystem's window: the one place
// of the program that knows every subsystem.
#pragma once

#include "app/PrincipalAudesp.h"

namespace voxa::app {

// The main window's windows: the configuration window of the core, the
// planning, monthly and procurement windows, the XML viewer and the prefix
// tool.
ui::Janelas janelasDosModulos();

} // namespace voxa::app
