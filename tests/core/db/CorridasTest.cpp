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

#include "core/base/PontoDeTeste.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <optional>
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

// A cancel chose the run's statement and is held before the engine takes it;
// meanwhile that statement ends, the run concludes (its work stands: the
// cancel is too late for it) and starts its next statement. The cancel then
// reaches the engine with nothing running, and the next statement runs to
// its end: a cancel reaches only the call it was raised for.
TEST(CorridaDoCancelamento, UmCancelamentoQueAConclusaoUltrapassouNaoAlcancaAProximaInstrucao) {
    voxa::test::aplicacaoDoTeste();
    auto banco = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    const ConnectionParams p = banco.params();
    ControleChamadas controle;
    // The worker, held as its last statement is published; the thread that
    // cancels, held once it chose that statement; the calls the worker
    // publishes after it.
    std::atomic<QThread*> trabalhador{nullptr};
    std::atomic<QThread*> quemCancela{nullptr};
    std::atomic<bool> armado{false}, detido{false}, soltaTrabalhador{false};
    std::atomic<bool> escolheu{false}, soltaCancelamento{false};
    std::atomic<int> publicadasDepois{0};
    setPontoDeTesteHandler([&](const char* nome) {
        QThread* t = QThread::currentThread();
        if (t == trabalhador.load() && std::strcmp(nome, "chamada-publicada") == 0) {
            if (armado.exchange(false)) {
                detido = true;
                while (!soltaTrabalhador)
                    QThread::msleep(2);
            } else if (detido) {
                ++publicadasDepois;
            }
        }
        if (t == quemCancela.load() && std::strcmp(nome, "cancelamento-escolhido") == 0) {
            escolheu = true;
            while (!soltaCancelamento)
                QThread::msleep(2);
        }
    });
    const auto semPonto = qScopeGuard([] { setPontoDeTesteHandler({}); });

    std::optional<FbError> erro;
    std::int64_t passos = 0;
    std::thread trabalho([&] {
        trabalhador = QThread::currentThread();
        ControleChamadas::instala(&controle);
        try {
            Connection con;
            con.open(p);
            Transaction tx(con);
            Statement ultima(tx, QStringLiteral("INSERT INTO T (N) VALUES (1)"));
            armado = true;
            ultima.execute();
            // The work stands: what follows is not refused for a cancel.
            controle.retiraCancelamento();
            Statement proxima(tx, QStringLiteral("EXECUTE BLOCK RETURNS (I BIGINT) AS BEGIN I = 0; "
                                                 "WHILE (I < 500000) DO I = I + 1; SUSPEND; END"));
            auto rs = proxima.query();
            while (rs.next())
                passos = rs.value(0).toInt64();
            tx.commit();
        } catch (const FbError& e) {
            erro = e;
        }
        ControleChamadas::instala(nullptr);
    });
    ASSERT_TRUE(ate([&] { return detido.load(); }, 60000));
    std::thread cancela([&] {
        quemCancela = QThread::currentThread();
        controle.cancela();
    });
    ASSERT_TRUE(ate([&] { return escolheu.load(); }, 60000)) << "the cancel chose no call";
    soltaTrabalhador = true;
    // The next statement does not start while the cancel is on its way: it
    // would be the one the cancel lands on.
    ate([&] { return publicadasDepois.load() > 0; }, 1500);
    EXPECT_EQ(publicadasDepois.load(), 0);
    soltaCancelamento = true;
    cancela.join();
    trabalho.join();
    EXPECT_FALSE(erro) << (erro ? qPrintable(erro->message()) : "");
    EXPECT_EQ(passos, 500000);
    Transaction tx(banco.connection());
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

// "Cancelar" pressed a moment before the run concludes: the press found the
// run going on, and the cancel is held there while the run commits,
// concludes and waits to start its next transaction. The cancel then finds
// the run concluded and arms nothing: the next transaction runs, and the
// run ends as the success it was.
TEST(CorridaDoCancelamento, UmCancelamentoQueAConclusaoUltrapassouNaoArmaNada) {
    voxa::test::aplicacaoDoTeste();
    auto banco = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    const ConnectionParams p = banco.params();
    QThread* const principal = QThread::currentThread();
    std::atomic<bool> pedido{false}, concluiu{false}, cancelou{false};
    setPontoDeTesteHandler([&](const char* nome) {
        if (QThread::currentThread() != principal || std::strcmp(nome, "cancelamento-pedido") != 0) return;
        pedido = true;
        for (int i = 0; i < 60000 && !concluiu; ++i)
            QThread::msleep(1);
    });
    const auto semPonto = qScopeGuard([] { setPontoDeTesteHandler({}); });
    const auto espera = [](const std::atomic<bool>& f) {
        for (int i = 0; i < 60000 && !f; ++i)
            QThread::msleep(1);
    };
    Execucao run;
    ASSERT_TRUE(run.inicia([&] {
        Connection con;
        con.open(p);
        Transaction tx(con);
        tx.execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
        tx.commit();
        espera(pedido);
        Execucao::concluiTrabalho();
        concluiu = true;
        espera(cancelou);
        Transaction proxima(con);
        proxima.execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
        proxima.commit();
    }));
    run.cancela();
    cancelou = true;
    ASSERT_TRUE(run.aguarda(60000));
    EXPECT_TRUE(concluiu);
    EXPECT_EQ(run.fim(), Execucao::Fim::Sucesso);
    EXPECT_FALSE(run.cancelada());
    if (run.erro()) {
        try {
            std::rethrow_exception(run.erro());
        } catch (const FbError& e) {
            ADD_FAILURE() << qPrintable(e.message());
        }
    }
    Transaction tx(banco.connection());
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
}

// A run that records several things one after the other, cancelled while
// the first one's commit runs: the commit holds, what that step does to
// finish once it committed (its pending row cleared) goes through the
// cancel, and the cancel stops the next step at its first call.
TEST(CorridaDoCancelamento, AConclusaoDeUmPassoGravadoPassaPeloCancelamentoQueParaOSeguinte) {
    voxa::test::aplicacaoDoTeste();
    auto banco = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    const ConnectionParams p = banco.params();
    test::RetencaoNoPonto retencao("confirmando");
    std::atomic<int> passos{0};
    Execucao run;
    ASSERT_TRUE(run.inicia([&] {
        Connection con;
        con.open(p);
        for (int passo = 1; passo <= 2; ++passo) {
            Transaction tx(con);
            tx.execute(QStringLiteral("INSERT INTO T (N) VALUES (?)"), {passo});
            if (passo == 1) retencao.arma();
            tx.commit();
            const ControleChamadas::ConclusaoDoPasso conclusao;
            Transaction fim(con);
            fim.execute(QStringLiteral("UPDATE T SET N = -N WHERE N = ?"), {passo});
            fim.commit();
            passos = passo;
        }
    }));
    ASSERT_TRUE(retencao.esperaDetido([&] { return run.emAndamento(); }));
    run.cancela();
    retencao.solta();
    ASSERT_TRUE(run.aguarda(60000));
    EXPECT_EQ(run.fim(), Execucao::Fim::Cancelada);
    EXPECT_EQ(passos.load(), 1);
    Transaction tx(banco.connection());
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT LIST(N) FROM T")).toString(), QStringLiteral("-1"));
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
