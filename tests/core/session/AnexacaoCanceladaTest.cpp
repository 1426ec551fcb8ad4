// A run's cancel or abandon that meets one of its attaches (the run's own
// attachment of the main database, the data module's one reopened after a
// run given up, the PCASP, correlation and TCE charts): the run ends as
// cancelled or given up, with no message of a database that cannot be
// opened and without ending the program; the same attach in the next run
// opens. The worker is held inside its attach while the cancel comes.
#include "DmSetup.h"
#include "RetencaoNoPonto.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/TDM.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace voxa {
namespace {

QCoreApplication& aplicacaoDaAnexacao() {
    static int argc = 1;
    static char nome[] = "test_core_session";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

struct CasoDeAnexacao {
    const char* nome;
    // Before the run, on the test's thread: the connection the run attaches is closed or dropped.
    std::function<void(TDM&)> prepara;
    // The run's work: the attach.
    std::function<void(TDM&)> anexa;
    // After a run that went through.
    std::function<bool(TDM&)> aberta;
};

const CasoDeAnexacao kAnexacoes[] = {
    {"principal da execucao", [](TDM&) {}, [](TDM& dm) { const AnexacaoDaExecucao propria(&dm); },
     [](TDM& dm) { return dm.Conexao.isOpen(); }},
    {"principal descartada", [](TDM& dm) { dm.Conexao.markDropped(); },
     [](TDM& dm) { const AnexacaoDaExecucao propria(&dm); },
     [](TDM& dm) { return dm.Conexao.isOpen() && !dm.Conexao.dropped(); }},
    {"PCASP", [](TDM& dm) { dm.ConexaoPCASP.close(); }, [](TDM& dm) { EXPECT_TRUE(dm.ConexaoPCASPConnect()); },
     [](TDM& dm) { return dm.ConexaoPCASP.isOpen(); }},
    {"correlacao", [](TDM& dm) { dm.plano.close(); }, [](TDM& dm) { EXPECT_TRUE(dm.planoConnect()); },
     [](TDM& dm) { return dm.plano.isOpen(); }},
    {"TCE", [](TDM& dm) { dm.ConexaoTCEFDB.close(); }, [](TDM& dm) { EXPECT_TRUE(dm.ConexaoTCEFDBConnect()); },
     [](TDM& dm) { return dm.ConexaoTCEFDB.isOpen(); }},
};

TEST(AnexacaoDaExecucao, CancelarOuAbandonarNumaAnexacaoEhSoOFimDaExecucao) {
    aplicacaoDaAnexacao();
    ScriptedDialogs dialogs;
    test::DmSetup setup;
    // The TCE chart: any database of the family opens as it.
    ASSERT_TRUE(QFile::copy(setup.basePcasp(), setup.pasta() + QStringLiteral("TABDEF/TCE.FDB")));
    TDM dm({.pastaIni = setup.pasta()});
    ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    for (const CasoDeAnexacao& caso : kAnexacoes) {
        for (const bool abandona : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (abandona ? " / abandonar" : " / cancelar"));
            caso.prepara(dm);
            dialogs.clear();
            {
                test::RetencaoNoPonto retencao("anexacao-em-curso");
                retencao.arma();
                db::Execucao run;
                ASSERT_TRUE(run.inicia([&] { caso.anexa(dm); }));
                ASSERT_TRUE(retencao.esperaDetido([&] { return run.emAndamento(); })) << "no attach";
                if (abandona)
                    run.abandona();
                else
                    run.cancela();
                retencao.solta();
                ASSERT_TRUE(run.aguarda(60000));
                EXPECT_EQ(run.fim(), abandona ? db::Execucao::Fim::Abandonada : db::Execucao::Fim::Cancelada);
                ASSERT_TRUE(run.erro());
                try {
                    std::rethrow_exception(run.erro());
                } catch (const db::FbError& e) {
                    EXPECT_TRUE(e.isCancelled()) << qPrintable(e.message());
                }
            }
            EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
            EXPECT_FALSE(dm.finalizar());

            // The next run's attach opens.
            db::Execucao seguinte;
            bool aberta = false;
            ASSERT_TRUE(seguinte.inicia([&] {
                caso.anexa(dm);
                aberta = caso.aberta(dm);
            }));
            ASSERT_TRUE(seguinte.aguarda(60000));
            EXPECT_EQ(seguinte.fim(), db::Execucao::Fim::Sucesso);
            EXPECT_TRUE(aberta);
            EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
        }
    }
    // Every attach left behind has ended.
    EXPECT_TRUE(test::ate([] { return db::ControleChamadas::anexacoesEmCurso() == 0; }, 60000));
}

} // namespace
} // namespace voxa
