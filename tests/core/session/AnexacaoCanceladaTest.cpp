// A run's cancel or abandon that meets one of its attaches through the
// central data module, with the embedded engine (CancelamentoNaAnexacao.h):
// the run ends as cancelled or given up, with no message of a database that
// cannot be opened and without ending the program, and the same attach in
// the next run opens.
#include "CancelamentoNaAnexacao.h"
#include "DmSetup.h"
#include "EsperaExecucao.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace voxa {
namespace {

TEST(AnexacaoDaExecucao, CancelarOuAbandonarNumaAnexacaoEhSoOFimDaExecucao) {
    voxa::test::aplicacaoDoTeste();
    ScriptedDialogs dialogs;
    test::DmSetup setup;
    // The TCE chart: any database of the family opens as it.
    ASSERT_TRUE(QFile::copy(setup.basePcasp(), setup.pasta() + QStringLiteral("TABDEF/TCE.FDB")));
    TDM dm({.pastaIni = setup.pasta()});
    ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    for (const test::AnexacaoDeExecucao& caso : test::anexacoesDeExecucao())
        for (const bool abandona : {false, true})
            test::cancelaNaAnexacao(dm, caso, abandona, dialogs);
    // Every attach left behind has ended.
    EXPECT_TRUE(test::ate([] { return db::ControleChamadas::anexacoesEmCurso() == 0; }, 60000));
}

} // namespace
} // namespace voxa
