// A planning window that takes a piece of the monthly window.
#include "core/base/Dialogs.h"
#  include "monthly/ui/FrmMensais.h"
#include "generation/ui/PecasGeracao.h"
