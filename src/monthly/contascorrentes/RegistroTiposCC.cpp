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
    default:
        return nullptr;
    }
}

} // namespace voxa::monthly::contascorrentes
