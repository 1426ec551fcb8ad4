// The import window taking the generation kit's title band.
#include "generation/ui/PecasGeracao.h"
#include "gui/Aguarde.h"
