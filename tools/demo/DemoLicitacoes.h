// The demo's licitações chosen for the licitação files (DemoLicitacoes.cpp).
#pragma once

#include "DemoRows.h"

namespace voxa::demo {

// The prefeitura's caronas and direct contractings marked for sending.
void insertLicitacoes(Linhas& ins, int year);

} // namespace voxa::demo
