// Two threads on one piece of the data layer at the same moment, each
// moment made certain by holding one thread at a named test point: a run's
// cancel that comes as its next statement starts (before the statement is
// seen by the cancel, or after it is seen and before it runs in the
// engine), and a connection whose attachment changes hands on a run's
// worker while the window's thread looks at it.
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"
#include "TestDatabase.h"

#include "core/db/Execucao.h"
#include "core/db/Firebird.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace voxa::db {
namespace {

using voxa::test::ate;

// A hundred thousand million steps in one call: without a cancel, days.
const QString kInstrucaoSemFim = QStringLiteral(
    "EXECUTE BLOCK AS DECLARE I BIGINT = 0; BEGIN WHILE (I < 100000000000) DO I = I + 1; END");

// "Cancelar" while the run's next statement starts, at the two moments a
// cancel could miss it: before the statement is published to the cancel
// (the cancel must then refuse it) and after, before it runs in the engine
// (the engine then has nothing to cancel, and the cancel must reach the
// statement once it runs). Either way the statement never runs to its end.
TEST(CorridaDoCancelamento, UmCancelamentoQueChegaComAInstrucaoAInterrompe) {
    voxa::test::aplicacaoDoTeste();
    auto banco = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    const ConnectionParams p = banco.params();
    for (const char* ponto : {"chamada-iniciando", "chamada-publicada"}) {
        SCOPED_TRACE(ponto);
        test::RetencaoNoPonto retencao(ponto);
        Execucao run;
        ASSERT_TRUE(run.inicia([&] {
            Connection con;
            con.open(p);
            Transaction tx(con);
            Statement st(tx, kInstrucaoSemFim);
            retencao.arma();
            st.execute();
        }));
        ASSERT_TRUE(retencao.esperaDetido([&] { return run.emAndamento(); })) << "the statement never started";
        run.cancela();
        retencao.solta();
        const bool terminou = run.aguarda(60000);
        if (!terminou) {
            // The statement runs in the engine now: let the test end.
            run.cancela();
            run.aguarda(60000);
        }
        ASSERT_TRUE(terminou) << "the statement ran on after the cancel";
        EXPECT_EQ(run.fim(), Execucao::Fim::Cancelada);
        ASSERT_TRUE(run.erro());
        try {
            std::rethrow_exception(run.erro());
        } catch (const FbError& e) {
            EXPECT_TRUE(e.isCancelled()) << qPrintable(e.message());
        }
    }
}

// A run's worker lends its attachment to a connection (exchange) while the
// window's thread asks whether it is open, for its parameters and marks it
// dropped: the window's thread waits for the exchange, then sees the
// attachment lent, and the mark goes to that one attachment.
TEST(CorridaDaTroca, QuemOlhaAConexaoDuranteATrocaEsperaPorElaEVeOResultado) {
    voxa::test::aplicacaoDoTeste();
    auto compartilhado = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE C (N INTEGER);"),
                                                     QStringLiteral("COMPARTILHADA.FDB"));
    auto proprio = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE P (N INTEGER);"),
                                               QStringLiteral("PROPRIA.FDB"));
    Connection& doModulo = compartilhado.connection();
    Connection& daExecucao = proprio.connection();
    test::RetencaoNoPonto retencao("conexao-trocando");
    retencao.arma();
    std::thread trabalhador([&] { doModulo.exchange(daExecucao); });
    ASSERT_TRUE(retencao.esperaDetido());

    std::atomic<bool> olhando{false};
    std::atomic<bool> olhou{false};
    bool aberta = false;
    QString banco;
    std::thread janela([&] {
        olhando = true;
        aberta = doModulo.isOpen();
        banco = doModulo.params().database;
        doModulo.markDropped();
        olhou = true;
    });
    ASSERT_TRUE(ate([&] { return olhando.load(); }, 60000));
    // The window's thread has come to the connection: it waits, whatever
    // the time it is given.
    ate([] { return false; }, 200);
    EXPECT_FALSE(olhou.load());
    retencao.solta();
    trabalhador.join();
    janela.join();

    EXPECT_TRUE(aberta);
    EXPECT_EQ(banco, proprio.path());
    EXPECT_TRUE(doModulo.dropped());
    EXPECT_FALSE(daExecucao.dropped());
    EXPECT_EQ(daExecucao.params().database, compartilhado.path());
    // Given back as a run gives it back.
    doModulo.exchange(daExecucao);
    EXPECT_EQ(doModulo.params().database, compartilhado.path());
    EXPECT_TRUE(daExecucao.dropped());
}

} // namespace
} // namespace voxa::db
