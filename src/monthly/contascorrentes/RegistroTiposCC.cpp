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
    case 7:
        return &tipoDotacaoOrcamentaria();
    case 8:
        return &tipoAlteracaoDotacaoOrcamentaria();
    case 9:
        return &tipoEmissaoEmpenho();
    case 12:
        return &tipoCronogramaDesembolsoMensal();
    default:
        return nullptr;
    }
}

} // namespace voxa::monthly::contascorrentes
