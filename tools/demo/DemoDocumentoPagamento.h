// The demo's fiscal documents and payments chosen for the next files.
#pragma once

#include "DemoRows.h"

namespace voxa::demo {

// Liquidações chosen for the documento fiscal file (a nota and a rent
// receipt through a contract, a rent receipt through an empenho's own
// ajuste, and one of the câmara's that the prefeitura's run leaves chosen)
// and a payment chosen with the social-security withholding. Builds on the
// empenhos and execuções of insertProcurement.
void insertDocumentoPagamento(Linhas& ins, int year);

} // namespace voxa::demo
