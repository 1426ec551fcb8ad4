// The demo's licitações chosen for the regular licitação file
// (DemoLicitacoesRegulares.cpp).
#pragma once

#include "DemoRows.h"

namespace voxa::demo {

// The prefeitura's regular licitações marked for sending.
void insertLicitacoesRegulares(Linhas& ins, int year);

} // namespace voxa::demo
