// Small documents of every monthly layout, filled through the typed bindings
// in the order the generators fill them.
#pragma once

#include "layouts/monthly/BalanceteContabil.h"
#include "layouts/monthly/CadastroFundosInvestimento.h"
#include "layouts/monthly/CadastrosContabeis.h"
#include "layouts/monthly/ConciliacoesBancarias.h"
#include "layouts/monthly/ContasCorrentes.h"
#include "layouts/monthly/FundosInvestimento.h"

namespace voxa::test {

constexpr int kAnoSchema = 2017;

// One record of each of the 34 kinds (and a second DisponibilidadeFinanceira
// without CodigoAplicacao); the creditors use the four identification
// alternatives. `mes` is 1 to 14.
layouts::contascorrentes::DocumentoDetalheMovimentoMensal contasCorrentesFixture(int mes);
// Three accounts: two of the entity, one of another entity of the package.
layouts::balancete::DocumentoBalanceteContabilGeral balanceteFixture(int mes);
// All nine kinds, in the order in which the cadastros generator writes them.
layouts::cadastroscontabeis::DocumentoCadastrosContabeis cadastrosFixture();
// The negative declaration beside two reconciled accounts, one with items in
// all four groups.
layouts::conciliacoes::DocumentoConciliacoesBancarias conciliacaoFixture();
// A new fund with every institution and a changed fund without consultancy.
layouts::cadastrofundos::DocumentoCadastrosFundosInvestimento cadastroFundosFixture();
// Two fund movements.
layouts::fundos::DocumentoFundosInvestimento movimentoFundosFixture();

} // namespace voxa::test
