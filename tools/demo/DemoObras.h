// The demo's works chosen for the exigências de obras file.
#pragma once

#include "DemoRows.h"

namespace voxa::demo {

// Two works of the prefeitura whose ajustes were sent and are chosen for the
// works file, each passing every check of the file: one by contract, a
// sanitation work with its environmental licences, and one named by the
// empenho that is its ajuste's instrument (the purchases dispensa's), without
// licences.
void insertObras(Linhas& ins, int year);

} // namespace voxa::demo
