// The registry of the conta-corrente type descriptions: one entry per type
// built, keyed by the number of the record-type registry.
#include "core/registro/TiposContaCorrente.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

const DescricaoTipo* descricaoDoTipo(int numero) {
    if (!tipoContaCorrente(numero)) return nullptr;
    switch (numero) {
    case 1:
        return &tipoDisponibilidadeFinanceira();
    case 30:
        return &tipoOrgaoRecebedor();
    case 31:
        return &tipoTransferenciaPrevidenciaria();
    case 32:
        return &tipoOrgaoConcessor();
    case 33:
        return &tipoCronogramaTransferenciasFinanceiras();
    case 34:
        return &tipoCronogramaTransferenciasPrevidenciarias();
    case 35:
        return &tipoAntecipacaoReceitaOrcamentaria();
    default:
        return nullptr;
    }
}

} // namespace voxa::monthly::contascorrentes
