// The records of the selection tests, for the prefeitura (entity 1) and one
// of the câmara (entity 2): licitações, ajustes of both instruments (the
// contract ajuste 100 has two contracts, the empenho ajuste 200 two
// empenhos), empenhos com contrato, terms (one key with an apostrophe),
// obras, execuções, liquidações with a nota and another fiscal document,
// and a payment, with markers NULL, 'N', 'X' and 'S'.
#pragma once

#include <QString>

namespace voxa::test {

QString fixtureSelecao();

} // namespace voxa::test
