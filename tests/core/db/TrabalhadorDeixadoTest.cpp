// A run given up ("Abandonar") while its worker is inside a call of the
// database library that does not give the call back: the run ends for the
// window all the same, within its bound, and nothing waits for that worker
// again. The call that never returns is made certain by holding the worker
// inside it (after the call is published, before the library gets it).
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"
#include "TestDatabase.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace voxa::db {
namespace {

using voxa::test::ate;
using voxa::test::prazoDoTeste;

// The close's time for the runs in these tests, and what its return may
// take: on a loaded machine its timers run late (hundreds of milliseconds
// at a load of six times the cores); a close that waited for a worker
// still inside its call, or busy between two calls, would not return at
// all.
constexpr int kPrazoMs = 1500;
constexpr int kAteOPrazoMs = 2 * kPrazoMs;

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

// The program's close while a run's worker waits on what no cancel stops,
// or works on past the close's time: every run is cancelled, and what the
// cancel has not ended soon is given up as "Abandonar" gives it up; the
// close returns within its time. A worker inside a call that never returns
// (a statement, or the commit of a record whose files wait under pending
// rows) is left behind at once when the time is up, and a commit given up
// so is told as one whose outcome is the database's; a worker busy between
// two calls is not waited for (the close says a run goes on), and its next
// call ends the run as given up. That worker's unwinding (the rollback of
// its transaction, a call that goes through) begins long after the abandon:
// held there a moment, on a loaded machine, it is still no call the
// abandon's watch leaves it behind in.
TEST(TrabalhadorDeixado, OFechamentoNaoEsperaAlemDoSeuPrazo) {
    voxa::test::aplicacaoDoTeste();
    auto banco = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    const ConnectionParams p = banco.params();
    enum class Onde { Instrucao, Confirmacao, EntreChamadas };
    struct Caso {
        const char* nome;
        Onde onde;
    } casos[] = {{"a statement that never returns", Onde::Instrucao},
                 {"a commit that never answers", Onde::Confirmacao},
                 {"work between two calls", Onde::EntreChamadas}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto retencao = std::make_unique<test::RetencaoNoPonto>(
            c.onde == Onde::Confirmacao ? "confirmando" : "chamada-publicada");
        std::atomic<bool> trabalhando{false};
        std::atomic<bool> soltaOTrabalho{false};
        auto run = std::make_unique<Execucao>();
        ASSERT_TRUE(run->inicia([&] {
            Connection con;
            con.open(p);
            Transaction tx(con);
            tx.execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
            if (c.onde == Onde::EntreChamadas) {
                trabalhando = true;
                while (!soltaOTrabalho)
                    QThread::msleep(5);
                tx.execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
                return;
            }
            tx.marcaArquivosPendentes();
            retencao->arma();
            if (c.onde == Onde::Confirmacao)
                tx.commit();
            else
                tx.execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
        }));
        if (c.onde == Onde::EntreChamadas)
            ASSERT_TRUE(ate([&] { return trabalhando.load(); }, prazoDoTeste(30000)));
        else
            ASSERT_TRUE(retencao->esperaDetido([&] { return run->emAndamento(); }));
        QElapsedTimer relogio;
        relogio.start();
        const bool encerradas = Execucao::encerraTodas(QDeadlineTimer(kPrazoMs));
        EXPECT_LT(relogio.elapsed(), prazoDoTeste(kAteOPrazoMs));
        EXPECT_EQ(encerradas, c.onde != Onde::EntreChamadas);
        if (c.onde == Onde::EntreChamadas) {
            EXPECT_TRUE(run->emAndamento());
            // Past the abandon's bound, which counted from the abandon.
            ate([] { return false; }, kPrazoMs);
            retencao->arma();
            soltaOTrabalho = true;
            ASSERT_TRUE(retencao->esperaDetido([&] { return run->emAndamento(); }));
            // The watch looks every 100 ms meanwhile.
            ate([] { return false; }, 300);
            retencao->solta();
            ASSERT_TRUE(run->aguarda(prazoDoTeste(10000)));
            EXPECT_FALSE(run->deixada());
        } else {
            EXPECT_FALSE(run->emAndamento());
            EXPECT_TRUE(run->deixada());
        }
        EXPECT_EQ(run->fim(), Execucao::Fim::Abandonada);
        EXPECT_EQ(run->abandonadaNaConfirmacao(), c.onde == Onde::Confirmacao);
        EXPECT_EQ(run->abandonadaComArquivosPendentes(), c.onde == Onde::Confirmacao);
        EXPECT_TRUE(Execucao::ativas().isEmpty());
        run.reset();
        retencao.reset();
    }
}

// The program's close while a run's end starts another run, in the events
// the close lets through as it waits (a window that starts its next run as
// one ends): the run started so is one the close ends. It asks nothing (its
// question takes its default, unseen), is cancelled as it starts and, when
// the cancel does not end it (work between two calls), given up with the
// others; the close says that every run ended only once it has, and returns
// within its time either way. Nothing of the late run is recorded.
TEST(TrabalhadorDeixado, OFechamentoEncerraAExecucaoQueComecaNele) {
    voxa::test::aplicacaoDoTeste();
    auto banco = test::TestDatabase::fromSql(QStringLiteral("CREATE TABLE T (N INTEGER);"));
    const ConnectionParams p = banco.params();
    struct Caso {
        const char* nome;
        bool entreChamadas; // the late run works on between two calls until the test lets it go
    } casos[] = {{"a late run that its cancel ends", false}, {"a late run working between two calls", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs caixas;
        caixas.answer(DialogAnswer::Yes);
        std::atomic<bool> trabalhando{false};
        std::atomic<bool> soltaATardia{false};
        // Works until the close's cancel reaches it, at its next call.
        Execucao primeira;
        Execucao tardia;
        QObject::connect(&primeira, &Execucao::terminou, &tardia, [&] {
            tardia.inicia([&] {
                while (c.entreChamadas && !soltaATardia)
                    QThread::msleep(5);
                Connection con;
                con.open(p);
                Transaction tx(con);
                tx.execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
                if (askYesNo(QStringLiteral("Recalcular Balancete?")))
                    tx.execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
                tx.commit();
            });
        });
        ASSERT_TRUE(primeira.inicia([&] {
            Connection con;
            con.open(p);
            trabalhando = true;
            while (!ControleChamadas::trabalhoCancelado())
                QThread::msleep(5);
            Transaction tx(con);
        }));
        ASSERT_TRUE(ate([&] { return trabalhando.load(); }, prazoDoTeste(30000)));
        QElapsedTimer relogio;
        relogio.start();
        const bool encerradas = Execucao::encerraTodas(QDeadlineTimer(kPrazoMs));
        EXPECT_LT(relogio.elapsed(), prazoDoTeste(kAteOPrazoMs));
        EXPECT_EQ(primeira.fim(), Execucao::Fim::Cancelada);
        EXPECT_EQ(encerradas, !c.entreChamadas);
        EXPECT_EQ(tardia.emAndamento(), c.entreChamadas);
        if (c.entreChamadas) {
            EXPECT_TRUE(tardia.abandonada());
            soltaATardia = true;
            ASSERT_TRUE(tardia.aguarda(prazoDoTeste(10000)));
        }
        EXPECT_EQ(tardia.fim(), c.entreChamadas ? Execucao::Fim::Abandonada : Execucao::Fim::Cancelada);
        EXPECT_FALSE(tardia.deixada());
        EXPECT_TRUE(Execucao::ativas().isEmpty());
        EXPECT_EQ(caixas.texts(), QStringList());
        Connection con;
        con.open(p);
        Transaction tx(con);
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
    }
}

} // namespace
} // namespace voxa::db
