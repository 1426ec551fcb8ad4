// The balancete contábil file of a monthly run: has the month calculated
// (asking first when a calculation exists), checks the other entities of the
// joint package and the totals, filters month 14, fills the document, saves
// it through the shared writer and records the PCASP_LOG row. It reads the
// run context and reports only through the data module's services.
//
//   voxa::monthly::balancete::registraContasContabeis(dm.partes);
//   dm.GerarXML();        // the driver calls dm.ContasContabeis()
#pragma once

#include <QDate>

namespace voxa::monthly {

class TdmMensais;
struct PartesMensais;
struct ContextoExecucao;

namespace balancete {

struct OpcoesContasContabeis {
    // gen:DataCriacaoXML; invalid: today.
    QDate dataCriacao;
};

// Writes the month's balancete contábil file into ctx.pasta, reporting
// through `servicos`.
void ContasContabeis(const ContextoExecucao& ctx, TdmMensais& servicos,
                     const OpcoesContasContabeis& opcoes = {});

// Plugs the file in as the run's balancete part.
void registraContasContabeis(PartesMensais& partes);

} // namespace balancete
} // namespace voxa::monthly
