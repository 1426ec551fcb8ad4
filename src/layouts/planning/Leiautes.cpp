// The planning documents (see Leiautes.h).
#include "layouts/planning/Leiautes.h"

namespace voxa::layouts::planejamento {

const Leiaute& leiaute(Peca peca) {
    // The rows must stay in the order of Peca, since its value is the index: LoaInicial is 2 and
    // takes the third row. A new document needs its row at the same position as its enumerator.
    static const Leiaute tabela[] = {
        {"SCHEMA_CADASTRO_PLANEJAMENTO", "CadastroPlanejamento", "PLAN-CADASTRO"},
        {"SCHEMA_LDO_INICIAL", "LDOInicial", "PLAN-LDO-INICIAL"},
        {"SCHEMA_LOA_INICIAL", "LOAInicial", "PLAN-LOA-INICIAL"},
        {"SCHEMA_PPA_ATUALIZADO", "PPAAtualizado", "PLAN-PPA-ATUALIZADO"},
        {"SCHEMA_LDO_ATUALIZADA", "LDOAtualizada", "PLAN-LDO-ATUALIZADA"},
        {"SCHEMA_LOA_ATUALIZADA", "LOAAtualizada", "PLAN-LOA-ATUALIZADA"},
    };
    return tabela[static_cast<int>(peca)];
}

} // namespace voxa::layouts::planejamento
