// The exigências de obras file "AUDESP4_EXIGENCIAOBRA.XML": the legal
// requirements of the public works of the ajustes chosen for it, one record
// per work, reached through the ajuste's contract or through an empenho that
// names the work. It follows the common frame (Moldura.h) with the
// generator's own closing message; the court's layout cannot tell two works
// of one contract apart, so such a contract stops the file before any record.
#pragma once

#include "core/db/Firebird.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/ExigenciasObrasRegras.h"

#include <vector>

namespace voxa::procurement::geracao {

struct DescricaoGerador;

// The works of `entidade` chosen for the file, each with its licences (see
// sql::kObrasExigencias).
std::vector<obras::ObraLida> leObrasExigencias(db::Transaction& tx, int entidade);

// Writes the file for the run's entity into the run's folder and marks the
// ajustes of its works as sent (ENVIOU_TCE_CADOBRA "S" on the run's day).
void GeraXMLExigenciaObras(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                           const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
