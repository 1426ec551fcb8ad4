// The parts of a monthly package: the registry that names each part once
// (its check-list item, the kind of file it delivers, the sections it adds
// to the run's progress and the driver's step that runs it) and the
// registration points where the generators plug in. The driver's dispatch,
// the progress total and the DESCRITOR kinds all come from the registry.
//
// A generator left empty is a stub: it adds a row in state 0 to the file
// list and a line to the error memo saying the part is not available yet,
// so a run that needed it is never recorded as delivered.
//
// Every generator receives the run context and the monthly data module,
// through whose services (Insere, sql, alteraStatusXML, adicionaLinhaMemo,
// MsgDialog, conexao ...) it reports and reaches the database. A generator
// raises only for unexpected failures (database, conversion); the driver
// then ends the run without recording anything.
#pragma once

#include "monthly/ContextoExecucao.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace voxa::monthly {

class TdmMensais;

// One part of the package, as the registry knows it.
struct DescricaoParte {
    Parte parte;
    const char* itemLista;     // the item of the window's check-list
    const char* tipoDescritor; // DESCRITOR.TIPO of a delivered part
    // The rows the part adds to the file list, each one step of the run's
    // progress, for the choices of `dm` (the file's Descritor row and one
    // per section; the contas correntes one per record type; the funds a
    // pair per ticked file).
    int (*linhas)(const TdmMensais& dm);
    // The driver's step that checks the part's preconditions and runs it.
    void (TdmMensais::*passo)();

    QString itemTexto() const { return QString::fromUtf8(itemLista); }
    QString tipoTexto() const { return QString::fromLatin1(tipoDescritor); }
};

// Every part, in the order of the check-list.
const std::array<DescricaoParte, kNumPartes>& registroPartes();
const DescricaoParte& descricaoParte(Parte p);
// The order in which a run of month `mes` runs its parts (month 14 writes
// the contas correntes before the balancete).
std::array<Parte, kNumPartes> ordemDasPartes(int mes);

using Gerador = std::function<void(const ContextoExecucao&, TdmMensais&)>;

struct PartesMensais {
    // Cadastros contábeis: Reenvio "N" for the monthly file, "S" for the
    // resend file.
    std::function<void(const ContextoExecucao&, TdmMensais&, const QString& Reenvio)> cadastros;
    // Balancete contábil (its file and the calculation through abreFormBalancete).
    Gerador ContasContabeis;
    // Contas correntes (whole file, or the one "Parte" box ticked).
    Gerador contasCorrentes;
    // Bank reconciliation up to DTFIM, the last day of the month.
    std::function<void(const ContextoExecucao&, TdmMensais&, const QDate& DTFIM)> Conciliacao;
    // Investment funds: cadastre and movements of the context's month.
    Gerador FundoInvestCad;
    Gerador FundoInvestMov;
    // The files a part writes into the output folder for a run, by Parte,
    // where their names carry no entity (cadastros, balancete, contas
    // correntes): before the parts run, the driver asks about each one that
    // holds another entity's Descritor. Empty: names that carry the entity.
    std::array<std::function<QStringList(const ContextoExecucao&)>, kNumPartes> arquivos;
    // The import window "Carregar XML das Entidades" in previous-exercise
    // mode, shown modally (the window registers it; headless runs leave the
    // stub, which says the window is not available).
    std::function<void(TdmMensais&)> carregaXmlAnterior;
    // Month-13 closing-detail check; empty: the built-in check of TdmMensais.
    Gerador verificaDetalhamentoEncerramento;
    // The balancete calculation into CONPLA_TCE_MES; empty: the trial
    // balance's BalanceteCalculo on the module's connection. The result's
    // ok() is false when it refused (its warning already shown).
    std::function<trialbalance::ResultadoBalancete(TdmMensais&, int Mes, int Tipo, const QString& ENTIDADE)>
        calculaBalancete;
};

} // namespace voxa::monthly
