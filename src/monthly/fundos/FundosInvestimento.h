// The two investment-fund files of a monthly run: the cadastre of the funds
// sent in the month (FundoInvestCad) and the month's movements
// (FundoInvestMov, a negative declaration when there is none).
//
//   voxa::monthly::fundos::registraFundos(dm.partes);
#pragma once

#include "monthly/ContextoExecucao.h"
#include "monthly/PartesMensais.h"

#include <QDate>
#include <cstdint>

namespace voxa::monthly {
class TdmMensais;
}

namespace voxa::monthly::fundos {

struct OpcoesFundos {
    QDate dataCriacao; // gen:DataCriacaoXML; today when null
};

void FundoInvestCad(const ContextoExecucao& ctx, TdmMensais& dm, const OpcoesFundos& opcoes = {});
void FundoInvestMov(const ContextoExecucao& ctx, TdmMensais& dm, const OpcoesFundos& opcoes = {});

void registraFundos(PartesMensais& partes);

} // namespace voxa::monthly::fundos
