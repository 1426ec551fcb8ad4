// The rule catalogue of the balancete checks, as data: each rule in the order
// of the run with the condition under which it applies (month index,
// exercise, state, package), the family or special procedure that runs it,
// its account lists (completed to the account width), columns, header,
// message and solution text. The optional rules carry `opcional` and apply
// only when the run context's switch is on.
#pragma once

#include "trialbalance/inconsistencias/Inconsistencias.h"

#include <functional>

namespace voxa::trialbalance::inconsistencias {

enum class Procedimento {
    TotaisTela,          // the totals of the display
    SaldosIdenticos,     // VALIDA_SALDOS_IDENTICOS
    ContasZeradas,       // VALIDA_CONTAS_ZERADAS
    ContasNaoZeradas,    // VALIDA_CONTAS_NAO_ZERADAS
    MovimentoIgual,      // VALIDA_MOVIMENTO_IGUAL
    RestosPagar,         // VALIDA_RESTOS_PAGAR
    SomasSistema,        // 9.5.5 to 9.5.11
    Abertura9517,        // 9.5.17 (INDICATIVO)
    RestosSP,            // inverted restos a pagar accounts and their details
    Invertidas,          // 47.4.1, both listings
    EquacaoPcasp,        // the patrimonial equation
    LiquidacaoObrigacao, // liquidação × obrigação and its listing
    AtivoFinanceiro,     // financial assets against 821110000
    Con43,               // VALIDA_CON43 (CON43 in MT, BV12 in TO)
    Caixa,               // cash against ORDCAI
    Movimento9535,       // 9.5.35
    ListagensEmpenho,    // the six per-empenho listings
    DotacaoAtualizada,   // 8.2.2.1.1.01.00 against the updated appropriation
    AnoEmpenho,          // 47.4.21 and 47.4.22 (optional)
    SaldoEncerravel,     // 9.5.17 (IMPEDITIVO) and 9.5.14 (optional)
    Adiantamentos,       // advances granted at the end of the exercise (optional)
};

struct Regra {
    QString numero; // "47.4.3", "47.4.14/1", "PCASP" ... (an id of the catalogue)
    Procedimento procedimento;
    std::function<bool(const Contexto&)> aplica;
    QStringList contas;  // first list, completed ('...' quoted in the report)
    QStringList contas2; // second list of the equal-totals family
    QString coluna, coluna2;
    QString cabecalho; // header line, or the rule label of the identical-balance family
    QString mensagem;
    QString solucao;
    bool opcional = false;
};

// Every rule, in the order of the run.
const std::vector<Regra>& catalogo();
// The ids of the rules that apply to a context, in order.
QStringList regrasAplicaveis(const Contexto& ctx);

// The receivables hints of an inverted account (VALIDA_RECONHECIMENTO_CREDITOS):
// the lines of every block whose condition holds, in order.
QStringList dicasRecebiveis(const QString& balco, const QString& titco, int ano, bool opcional);

// "'892000000','792000000'": the list as the report names it.
QString listaCitada(const QStringList& contas);

} // namespace voxa::trialbalance::inconsistencias
