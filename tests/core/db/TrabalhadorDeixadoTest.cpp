// A run given up ("Abandonar") while its worker is inside a call of the
// database library that does not give the call back: the run ends for the
// window all the same, within its bound, and nothing waits for that worker
// again. The call that never returns is made certain by holding the worker
// inside it (after the call is published, before the library gets it).
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"
#include "TestDatabase.h"

#include "core/db/Execucao.h"
#include "core/db/Firebird.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace voxa::db {
namespace {

using voxa::test::ate;
using voxa::test::prazoDoTeste;

// The worker's statement runs on the attachment it lent to a connection the
// window's side also reaches (as a run lends its own to the data module's
// connection), and never comes back from the library. "Abandonar" ends the
// run a moment later, with the worker still there; that connection is then
// let go without a call and opened again for the next run, and the worker,
// when the library finally gives its call back, stops for good without
// touching the work it belonged to.
TEST(TrabalhadorDeixado, UmaChamadaQueNaoVoltaNaoSeguraOFimDaExecucao) {
    voxa::test::aplicacaoDoTeste();
    auto banco = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    const ConnectionParams p = banco.params();
    Connection compartilhada;
    std::atomic<bool> voltou{false};
    auto retencao = std::make_unique<test::RetencaoNoPonto>("chamada-publicada");
    auto run = std::make_unique<Execucao>();
    ASSERT_TRUE(run->inicia([&] {
        Connection propria;
        propria.open(p);
        compartilhada.exchange(propria);
        Transaction tx(compartilhada);
        Statement st(tx, QStringLiteral("INSERT INTO T (N) VALUES (1)"));
        retencao->arma();
        st.execute();
        // Never reached: the worker stops where the library gives the call back.
        voltou = true;
    }));
    ASSERT_TRUE(retencao->esperaDetido([&] { return run->emAndamento(); }));
    QElapsedTimer relogio;
    relogio.start();
    run->abandona();
    ASSERT_TRUE(run->aguarda(prazoDoTeste(10000))) << "the run waited for a call that never returns";
    EXPECT_LT(relogio.elapsed(), prazoDoTeste(5000));
    EXPECT_EQ(run->fim(), Execucao::Fim::Abandonada);
    EXPECT_TRUE(run->deixada());
    EXPECT_FALSE(run->abandonadaNaConfirmacao());
    EXPECT_FALSE(run->emAndamento());
    EXPECT_TRUE(Execucao::ativas().isEmpty());

    // The next run opens the connection again: the attachment the worker
    // holds is let go as it is.
    EXPECT_TRUE(compartilhada.dropped());
    relogio.restart();
    compartilhada.close();
    EXPECT_FALSE(compartilhada.isOpen());
    compartilhada.open(p);
    {
        Transaction tx(compartilhada);
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
    }
    EXPECT_LT(relogio.elapsed(), prazoDoTeste(5000));
    // A new run of the same object goes as ever.
    ASSERT_TRUE(run->inicia([&] {
        Connection c;
        c.open(p);
        Transaction tx(c);
        tx.execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
        tx.commit();
    }));
    ASSERT_TRUE(run->aguarda(prazoDoTeste(60000)));
    EXPECT_EQ(run->fim(), Execucao::Fim::Sucesso);
    EXPECT_FALSE(run->deixada());

    // The library gives the call back: the worker goes no further.
    retencao.reset();
    ate([] { return false; }, 300);
    EXPECT_FALSE(voltou.load());
    run.reset();
    Transaction tx(compartilhada);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT LIST(N) FROM T")).toString(), QStringLiteral("2"));
}

// The program's close while such a worker waits: every run is cancelled,
// then given up, and the close goes on within a few seconds; the window's
// object of the run goes at once.
TEST(TrabalhadorDeixado, OFechamentoNaoEsperaUmaChamadaQueNaoVolta) {
    voxa::test::aplicacaoDoTeste();
    auto banco = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    const ConnectionParams p = banco.params();
    auto retencao = std::make_unique<test::RetencaoNoPonto>("chamada-publicada");
    auto run = std::make_unique<Execucao>();
    ASSERT_TRUE(run->inicia([&] {
        Connection c;
        c.open(p);
        retencao->arma();
        Transaction tx(c);
    }));
    ASSERT_TRUE(retencao->esperaDetido([&] { return run->emAndamento(); }));
    QElapsedTimer relogio;
    relogio.start();
    Execucao::encerraTodas(1000);
    EXPECT_FALSE(run->emAndamento());
    EXPECT_TRUE(run->deixada());
    run.reset();
    EXPECT_LT(relogio.elapsed(), prazoDoTeste(5000));
    retencao.reset();
}

} // namespace
} // namespace voxa::db
