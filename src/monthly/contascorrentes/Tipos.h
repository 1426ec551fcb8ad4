// The descriptions of the conta-corrente record types built so far, and
// the registry that finds them by type number (the driver writes an empty
// list, and keeps the month from being delivered, for a type without one).
//
//   if (const DescricaoTipo* d = descricaoDoTipo(n)) geraTipo(cc, dm, *d, saida);
#pragma once

#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes {

const DescricaoTipo& tipoDisponibilidadeFinanceira();

// The commitment events 10, 11, 14, 15, 16 and 17 (nullptr for another number).
const DescricaoTipo* tipoEventoEmpenho(int numero);

// The advances 19 (granted), 20 (used) and 21 (returned); nullptr for another number.
const DescricaoTipo* tipoAdiantamento(int numero);

} // namespace voxa::monthly::contascorrentes
