// The document of the exigências de obras file: one ns1:ArrayExigenciasObras
// per work, filled from what the rules made of it.
#pragma once

#include "layouts/procurement/ExigenciasObras.h"
#include "procurement/geracao/ExigenciasObrasRegras.h"

namespace voxa::procurement::geracao::obras {

// Appends the work's item to the document, its elements in the layout's
// order: the saneamento answers or "N", the licences or "N".
void adicionaExigencia(const layouts::procurement::exigenciasobras::TXMLExigenciasObras& raiz,
                       const ExigenciaObra& exigencia);

} // namespace voxa::procurement::geracao::obras
