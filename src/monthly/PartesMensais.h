// The parts a monthly run calls, each behind a registration point of the
// monthly data module. The generators of the cadastros contábeis, balancete
// contábil, contas correntes, bank reconciliation and investment funds, the
// month-13 closing-detail check, the import window for the previous
// exercise and the balancete calculation plug in here; the driver calls them
// only through TdmMensais (cadastros, ContasContabeis, contasCorrentes ...),
// so it does not change when a part arrives.
//
// A part left empty is a stub: it adds a row in state 0 to the file list and
// a line to the error memo saying the part is not available yet, so a run
// that needed it is never recorded as delivered.
//
// Every part reads the run fields of TdmMensais and reports only through its
// services (Insere, sql, alteraStatusXML, adicionaLinhaMemo, MsgDialog ...).
// A part raises only for unexpected failures (database, conversion); the
// driver then ends the run without recording anything.
#pragma once

#include "trialbalance/BalanceteCalculo.h"

#include <QString>
#include <functional>

namespace voxa::monthly {

class TdmMensais;

struct PartesMensais {
    // Cadastros contábeis: Reenvio "N" for the monthly file, "S" for the
    // resend file.
    std::function<void(TdmMensais&, const QString& Reenvio)> cadastros;
    // Balancete contábil (its file and the calculation through abreFormBalancete).
    std::function<void(TdmMensais&)> ContasContabeis;
    // Contas correntes (whole file, or the one "Parte" box ticked).
    std::function<void(TdmMensais&)> contasCorrentes;
    // Bank reconciliation up to DTFIM ("DD.MM.YYYY", last day of the month).
    std::function<void(TdmMensais&, const QString& DTFIM)> Conciliacao;
    // Investment funds: cadastre (Mes "MM", exercise) and movements (Mes "MM").
    std::function<void(TdmMensais&, const QString& Mes, const QString& EXERC)> FundoInvestCad;
    std::function<void(TdmMensais&, const QString& Mes)> FundoInvestMov;
    // The import window "Carregar XML das Entidades" in previous-exercise
    // mode, shown modally (the window registers it; headless runs leave the
    // stub, which says the window is not available).
    std::function<void(TdmMensais&)> carregaXmlAnterior;
    // Month-13 closing-detail check; empty: the built-in check of TdmMensais.
    std::function<void(TdmMensais&)> verificaDetalhamentoEncerramento;
    // The balancete calculation into CONPLA_TCE_MES; empty: the trial
    // balance's BalanceteCalculo on DM->Conexao. The result's ok() is false
    // when it refused (its warning already shown).
    std::function<trialbalance::ResultadoBalancete(TdmMensais&, int Mes, int Tipo, const QString& ENTIDADE)>
        calculaBalancete;
};

} // namespace voxa::monthly
