// The descriptions of the conta-corrente record types built so far, and
// the registry that finds them by type number (the driver writes an empty
// list, and keeps the month from being delivered, for a type without one).
//
//   if (const DescricaoTipo* d = descricaoDoTipo(n)) geraTipo(cc, dm, *d, saida);
#pragma once

#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes {

const DescricaoTipo& tipoDisponibilidadeFinanceira();
const DescricaoTipo& tipoOrgaoRecebedor();
const DescricaoTipo& tipoTransferenciaPrevidenciaria();
const DescricaoTipo& tipoOrgaoConcessor();
const DescricaoTipo& tipoCronogramaTransferenciasFinanceiras();
const DescricaoTipo& tipoCronogramaTransferenciasPrevidenciarias();
const DescricaoTipo& tipoAntecipacaoReceitaOrcamentaria();

} // namespace voxa::monthly::contascorrentes
