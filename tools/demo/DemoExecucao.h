// The demo's execuções beyond those of every contract: what the execução
// file needs to show its IT section.
#pragma once

#include "DemoRows.h"

namespace voxa::demo {

// An execução of the IT licitação's contract, chosen for the next file,
// with the people who received the object and one who checked the
// measurement.
void insertExecucoes(Linhas& ins, int year);

} // namespace voxa::demo
