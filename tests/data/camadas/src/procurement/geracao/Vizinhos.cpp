// A generator that reads a cadastre lookup and the PCASP engine.
#include "lookups/PesquisasCadastro.h"
#include "layouts/procurement/Leiautes.h"
#include "pcasp/TPCASP.h"
