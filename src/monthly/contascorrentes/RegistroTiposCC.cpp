// The registry of the conta-corrente type descriptions: one entry per type
// built, keyed by the number of the record-type registry.
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

// Maps a conta-corrente type number to the description its statements are built from. The number
// must first be known to tipoContaCorrente, and one it refuses does not reach the switch. That
// test and the default both answer null, so a caller has to test the pointer before using it, as
// the statement catalogue does. Functions that serve a single type return a reference whose
// address is passed on, so the caller does not own the description.
const DescricaoTipo* descricaoDoTipo(int numero) {
    if (!tipoContaCorrente(numero)) return nullptr;
    switch (numero) {
    case 1:
        return &tipoDisponibilidadeFinanceira();
    case 22:
        return &tipoConcessaoConvenios();
    case 23:
        return &tipoRecebimentoConvenios();
    case 24:
        return &tipoQuitacaoConvenios();
    case 25:
        return &tipoContratos();
    case 26:
        return &tipoPreEmpenho();
    case 27:
        return &tipoDotacaoUtilizada();
    case 28:
        return &tipoEmpenhoEmitido();
    case 29:
        return &tipoLiquidacaoEmpenho();
    case 2:
        return &tipoDomicilioBancario();
    case 3:
        return &tipoCredorFornecedor();
    case 4:
        return &tipoIdentificadorReceitas();
    case 5:
        return &tipoReceitaArrecadar();
    case 6:
        return &tipoPrevisaoReceitaOrcamentaria();
    case 18:
        return &tipoArrecadacaoDiaria();
    case 7:
        return &tipoDotacaoOrcamentaria();
    case 8:
        return &tipoAlteracaoDotacaoOrcamentaria();
    case 9:
        return &tipoEmissaoEmpenho();
    case 12:
        return &tipoCronogramaDesembolsoMensal();
    // These six numbers share one function, which takes the number and already returns a pointer.
    case 10:
    case 11:
    case 14:
    case 15:
    case 16:
    case 17:
        return tipoEventoEmpenho(numero);
    case 19:
    case 20:
    case 21:
        return tipoAdiantamento(numero);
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
    // Number 13 has no case, so it gives null even when the registry knows it; tiposPorParte lists
    // it in no part either.
    default:
        return nullptr;
    }
}

} // namespace voxa::monthly::contascorrentes
