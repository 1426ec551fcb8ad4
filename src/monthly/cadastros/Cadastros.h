// The cadastros contábeis file of a monthly run, in its month's form ("N")
// and its resend form ("S"): the eight sections in their fixed order, each
// with its own rows, its checks and, in the joint package, the rows the
// other entities staged; then the save through the shared writer. An
// isolated month's file is staged as loading it would stage it
// (EstagioCadastros.h), so the joint package finds it; the staging commits
// with the month's delivery record (TdmMensais::naEntrega). Records that each
// entity numbers on its own are told apart by their entity.
// It reads the run context and reports only through the data module.
//
//   voxa::monthly::cadastros::registraCadastros(dm.partes);
//   dm.GerarXML();   // the driver calls dm.cadastros("N") and maybe ("S")
#pragma once

#include <QDate>
#include <QString>

namespace voxa::monthly {

class TdmMensais;
struct PartesMensais;
struct ContextoExecucao;

namespace cadastros {

struct OpcoesCadastros {
    // gen:DataCriacaoXML; invalid: today.
    QDate dataCriacao;
};

// Writes the month's cadastros contábeis file ("S": the resend file) into
// ctx.pasta.
void cadastros(const ContextoExecucao& ctx, TdmMensais& servicos, const QString& Reenvio,
               const OpcoesCadastros& opcoes = {});

// Removes, after asking, the suppliers without a name that nothing refers
// to, counting and deleting with one condition in one transaction.
void eliminaFornecedoresSemNome(TdmMensais& servicos);

// Plugs the file in as the run's cadastros part.
void registraCadastros(PartesMensais& partes);

} // namespace cadastros
} // namespace voxa::monthly
