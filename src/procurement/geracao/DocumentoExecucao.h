// One record of the execução file in its document: the ajuste's code, then
// the section of the licitação's object type with the common part (state,
// delivery, schedule, stoppage, receipt, term, inspection, inexecution and
// liquidações) and the section's own part (receivers, the service and
// measurement pairs, the works' technical staff).
//
// A value the file requires and the record lacks, or a number that does
// not read, is written as its placeholder ("0001-01-01", 0) and answered as
// an error line naming the record; the caller reports them.
#pragma once

#include "layouts/procurement/Execucao.h"
#include "procurement/geracao/ConsultasExecucao.h"
#include "procurement/geracao/RegrasExecucao.h"

#include <QString>
#include <vector>

namespace voxa::procurement::geracao::execucao {

// Fills `item` (a new ArrayExecucao item) with `linha` in `secao`; answers
// the error lines, in the order of the elements.
std::vector<QString> preencheExecucao(const layouts::procurement::execucao::TXMLArrayExecucao_t& item,
                                      const LinhaExecucao& linha, SecaoExecucao secao);

} // namespace voxa::procurement::geracao::execucao
