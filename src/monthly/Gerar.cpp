// Monthly data module (in progress).
#include "monthly/DmMensais.h"
