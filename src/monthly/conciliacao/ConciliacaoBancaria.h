// The bank-reconciliation file of a monthly run: stages the balances and
// pending items of the accounts chosen for the month from the database
// procedures, writes one Conciliacao per bank domicile (a complement file
// when an account of the entity was already sent for the month) and marks
// the accounts sent and locked, only when the whole run had no error.
//
//   voxa::monthly::conciliacao::registraConciliacao(dm.partes);
#pragma once

#include "monthly/ContextoExecucao.h"
#include "monthly/PartesMensais.h"

#include <QDate>

namespace voxa::monthly {
class TdmMensais;
}

namespace voxa::monthly::conciliacao {

struct OpcoesConciliacao {
    QDate dataCriacao; // gen:DataCriacaoXML; today when null
};

// DTFIM: the month's last day, given to the procedures.
void Conciliacao(const ContextoExecucao& ctx, TdmMensais& dm, const QDate& DTFIM,
                 const OpcoesConciliacao& opcoes = {});

void registraConciliacao(PartesMensais& partes);

} // namespace voxa::monthly::conciliacao
