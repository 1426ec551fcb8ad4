// A generator that reaches the monthly log by a path relative to itself.
#include "../../monthly/LogMensal.h"
#include "procurement/geracao/Moldura.h"
