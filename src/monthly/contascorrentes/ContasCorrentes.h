// The contas-correntes file of a monthly run: checks the month, the "Parte"
// boxes and the diário lock, finds the period, repairs the two kinds of
// defective diário rows with the lock lifted, runs the record types of the
// chosen parts through the engine (MotorCC.h), streaming their items into
// the file, saves it through the shared writer and records the PCASP_LOG
// row. A type not built yet gets an empty list and an error line, so the
// month is not recorded as delivered.
//
//   voxa::monthly::contascorrentes::registraContasCorrentes(dm.partes);
//   dm.GerarXML();        // the driver calls dm.contasCorrentes()
#pragma once

#include <QDate>

namespace voxa::monthly {

class TdmMensais;
struct PartesMensais;
struct ContextoExecucao;

namespace contascorrentes {

struct OpcoesContasCorrentes {
    // gen:DataCriacaoXML; invalid: today.
    QDate dataCriacao;
};

void contasCorrentes(const ContextoExecucao& ctx, TdmMensais& servicos,
                     const OpcoesContasCorrentes& opcoes = {});

// Plugs the file in as the run's contas-correntes part.
void registraContasCorrentes(PartesMensais& partes);

} // namespace contascorrentes
} // namespace voxa::monthly
