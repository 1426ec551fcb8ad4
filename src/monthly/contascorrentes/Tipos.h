// The descriptions of the conta-corrente record types built so far, and
// the registry that finds them by type number (the driver writes an empty
// list, and keeps the month from being delivered, for a type without one).
//
//   if (const DescricaoTipo* d = descricaoDoTipo(n)) geraTipo(cc, dm, *d, saida);
#pragma once

#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes {

const DescricaoTipo& tipoDisponibilidadeFinanceira();
// Convênios, contracts, pre-commitment, appropriation used, commitments
// issued and liquidated (types 22 to 29).
const DescricaoTipo& tipoConcessaoConvenios();
const DescricaoTipo& tipoRecebimentoConvenios();
const DescricaoTipo& tipoQuitacaoConvenios();
const DescricaoTipo& tipoContratos();
const DescricaoTipo& tipoPreEmpenho();
const DescricaoTipo& tipoDotacaoUtilizada();
const DescricaoTipo& tipoEmpenhoEmitido();
const DescricaoTipo& tipoLiquidacaoEmpenho();
const DescricaoTipo& tipoDomicilioBancario();
const DescricaoTipo& tipoCredorFornecedor();
const DescricaoTipo& tipoIdentificadorReceitas();
const DescricaoTipo& tipoReceitaArrecadar();
const DescricaoTipo& tipoPrevisaoReceitaOrcamentaria();
const DescricaoTipo& tipoArrecadacaoDiaria();
const DescricaoTipo& tipoDotacaoOrcamentaria();
const DescricaoTipo& tipoAlteracaoDotacaoOrcamentaria();
const DescricaoTipo& tipoEmissaoEmpenho();
const DescricaoTipo& tipoCronogramaDesembolsoMensal();

// The commitment events 10, 11, 14, 15, 16 and 17 (nullptr for another number).
const DescricaoTipo* tipoEventoEmpenho(int numero);

// The advances 19 (granted), 20 (used) and 21 (returned); nullptr for another number.
const DescricaoTipo* tipoAdiantamento(int numero);
const DescricaoTipo& tipoOrgaoRecebedor();
const DescricaoTipo& tipoTransferenciaPrevidenciaria();
const DescricaoTipo& tipoOrgaoConcessor();
const DescricaoTipo& tipoCronogramaTransferenciasFinanceiras();
const DescricaoTipo& tipoCronogramaTransferenciasPrevidenciarias();
const DescricaoTipo& tipoAntecipacaoReceitaOrcamentaria();

} // namespace voxa::monthly::contascorrentes
