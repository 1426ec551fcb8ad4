// A window's write left uncertain: given up once its commit was carried out
// (its answer not back yet), or its commit failing after it went out (told
// as a commit whose answer was lost). The box promises what the window does.
// A window that reads its rows again says that its next action reads them
// and does nothing more, and does so: a reading given up keeps the rows
// unknown (the next action reads again), one that ends well makes them
// known. A window that does not read again tells the user to open it again.
// A reading of the rows that does not end well (given up, cancelled, failed;
// all of them or the part of them the user moved to), and a write whose
// reading of the rows after it did not end, leave them unknown as well; a
// write stopped before its commit, or another read given up, does not. Only
// a reading that began after the rows became unknown makes them known: one
// already going on when another worker of the window left its write
// uncertain does not.
#include "ChecagemThreadDaJanela.h"
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"
#include "TestDatabase.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "gui/AguardeExecucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/ReleituraDaJanela.h"

#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;
using ui::AguardeExecucao;
using ui::LeituraNoTrabalhador;
using ui::ReleituraDaJanela;

class ReleituraDaJanelaTest : public ::testing::Test {
public:
    void SetUp() override {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }
    // The window's write of one row, on its worker; `falha`: its commit
    // fails once it went out.
    bool escreve(bool falha = false) {
        return LeituraNoTrabalhador::naConexao(
            *leituras, &janela, banco.params(), [falha](db::Connection& con) {
                db::Transaction tx(con);
                tx.execute(u"INSERT INTO T (N) VALUES (1)"_s);
                if (falha)
                    tx.execute(
                        u"SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHA', '1') FROM RDB$DATABASE"_s);
                tx.commit();
                db::Execucao::concluiTrabalho();
            });
    }
    // The window's read of its rows, on its worker.
    void le() {
        LeituraNoTrabalhador::naConexao(*leituras, &janela, banco.params(), [this](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            linhas = tx.scalar(u"SELECT COUNT(*) FROM T"_s).toInt();
            tx.commit();
        });
    }

    // A commit the work asks to fail fails at the database's commit trigger.
    TestDatabase banco = TestDatabase::fromSql(
        u"CREATE TABLE T (N INTEGER);\n"
        "CREATE EXCEPTION E_FALHA 'commit refused';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_FALHA ON TRANSACTION COMMIT AS BEGIN\n"
        "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'FALHA') = '1') THEN EXCEPTION E_FALHA;\n"
        "END^\n"
        "SET TERM ; ^\n"_s);
    ScriptedDialogs dialogs;
    QWidget janela;
    db::Execucao* leituras = new db::Execucao(&janela);
    std::atomic<int> linhas{-1};
};

TEST_F(ReleituraDaJanelaTest, AWindowThatDoesNotReadAgainSaysToOpenItAgain) {
    ASSERT_TRUE(
        interrompeNoCommit([&] { escreve(); }, GestoNoCommit::Abandonar, nullptr, 120000, "confirmado"));
    EXPECT_FALSE(escreve(true));
    const QStringList caixas = dialogs.texts();
    ASSERT_EQ(caixas.size(), 2) << qPrintable(caixas.join(u'|'));
    for (const QString& c : caixas) {
        EXPECT_TRUE(c.endsWith(ReleituraDaJanela::kSemReleitura)) << qPrintable(c);
        EXPECT_FALSE(c.contains(ReleituraDaJanela::kPromessa)) << qPrintable(c);
    }
    EXPECT_TRUE(caixas.back().startsWith(msg::kGravacaoIncerta)) << qPrintable(caixas.back());
    EXPECT_FALSE(ReleituraDaJanela::releAposIncerteza(*leituras));
}

TEST_F(ReleituraDaJanelaTest, ACommitThatFailedAfterItWentOutLeavesTheRowsUnknownToo) {
    auto* releitura = new ReleituraDaJanela(&janela, {leituras}, [this] { le(); });
    EXPECT_FALSE(escreve(true));
    EXPECT_EQ(dialogs.texts(), QStringList{AguardeExecucao::kMensagemIncertaNaGravacao});
    EXPECT_TRUE(releitura->desatualizada());
    EXPECT_FALSE(releitura->emDia());
    EXPECT_EQ(linhas, 0);
    EXPECT_TRUE(releitura->emDia());
}

TEST_F(ReleituraDaJanelaTest, TheNextActionReadsAgainUntilAReadingEndsWell) {
    auto* releitura = new ReleituraDaJanela(&janela, {leituras}, [this] { le(); });
    ASSERT_TRUE(releitura->emDia());
    ASSERT_TRUE(
        interrompeNoCommit([&] { escreve(); }, GestoNoCommit::Abandonar, nullptr, 120000, "confirmado"));
    EXPECT_EQ(dialogs.texts(), QStringList{AguardeExecucao::kMensagemAbandonadaNaGravacao});
    EXPECT_TRUE(releitura->desatualizada());

    // The next action's reading given up: still unknown, and told.
    dialogs.clear();
    EXPECT_TRUE(interrompeNoCommit([&] { EXPECT_FALSE(releitura->emDia()); }, GestoNoCommit::Abandonar,
                                   nullptr, 120000, "chamada-publicada"));
    EXPECT_EQ(linhas, -1);
    EXPECT_EQ(dialogs.texts(), QStringList{AguardeExecucao::kMensagemAbandonada});
    EXPECT_TRUE(releitura->desatualizada());

    // The one after it reads the rows (the write carried out among them)
    // and does nothing more; the action after that goes on.
    EXPECT_FALSE(releitura->emDia());
    EXPECT_EQ(linhas, 1);
    EXPECT_FALSE(releitura->desatualizada());
    EXPECT_TRUE(releitura->emDia());
}

// The rows the window shows read through `r`, all of them or part of them,
// as the window's function that reads them does.
void leLinhas(ReleituraDaJanelaTest& t, ReleituraDaJanela& r, ReleituraDaJanela::Alcance alcance) {
    const ReleituraDaJanela::Leitura leitura(r, alcance);
    t.le();
}

// What the window does on its worker, held at a call and ended there.
struct Interrupcao {
    const char* nome;
    // The window's work that the gesture meets.
    void (*faz)(ReleituraDaJanelaTest& t, ReleituraDaJanela& r);
    GestoNoCommit gesto;
    const char* gatilho; // the call held is the first after this point (none: the first)
    // The rows then known; where they are not, the rows the next action
    // reads.
    bool conhecidas;
    int lidasDepois = 0;
};

void PrintTo(const Interrupcao& i, std::ostream* os) {
    *os << i.nome;
}

const Interrupcao kInterrupcoes[] = {
    {"LeituraAbandonada",
     [](ReleituraDaJanelaTest& t, ReleituraDaJanela& r) {
         leLinhas(t, r, ReleituraDaJanela::Alcance::Todas);
     },
     GestoNoCommit::Abandonar, nullptr, false},
    {"LeituraCancelada",
     [](ReleituraDaJanelaTest& t, ReleituraDaJanela& r) {
         leLinhas(t, r, ReleituraDaJanela::Alcance::Todas);
     },
     GestoNoCommit::Cancelar, nullptr, false},
    {"ParteAbandonada",
     [](ReleituraDaJanelaTest& t, ReleituraDaJanela& r) {
         leLinhas(t, r, ReleituraDaJanela::Alcance::Parte);
     },
     GestoNoCommit::Abandonar, nullptr, false},
    // A write and the reading of the rows after it, in one work, given up
    // once the write went through: the rows shown are those before it.
    {"ReleituraAposAEscritaAbandonada",
     [](ReleituraDaJanelaTest& t, ReleituraDaJanela&) {
         LeituraNoTrabalhador::naConexao(*t.leituras, &t.janela, t.banco.params(), [&t](db::Connection& con) {
             {
                 db::Transaction tx(con);
                 tx.execute(u"INSERT INTO T (N) VALUES (1)"_s);
                 tx.commit();
             }
             db::Execucao::concluiTrabalho();
             db::Transaction l(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
             t.linhas = l.scalar(u"SELECT COUNT(*) FROM T"_s).toInt();
         });
     },
     GestoNoCommit::Abandonar, "trabalho-concluido", false, 1},
    // Stopped before anything was written: the rows are as they were.
    {"EscritaCanceladaAntesDoCommit", [](ReleituraDaJanelaTest& t, ReleituraDaJanela&) { t.escreve(); },
     GestoNoCommit::Cancelar, nullptr, true},
    {"EscritaAbandonadaAntesDoCommit", [](ReleituraDaJanelaTest& t, ReleituraDaJanela&) { t.escreve(); },
     GestoNoCommit::Abandonar, nullptr, true},
    // A read of something else than the rows (a name, a setting).
    {"OutraLeituraAbandonada", [](ReleituraDaJanelaTest& t, ReleituraDaJanela&) { t.le(); },
     GestoNoCommit::Abandonar, nullptr, true},
};

class ReleituraAposInterrupcao : public ReleituraDaJanelaTest,
                                 public ::testing::WithParamInterface<Interrupcao> {};

TEST_P(ReleituraAposInterrupcao, ProximaAcaoLeDeNovoSoQuandoAsLinhasNaoSaoConhecidas) {
    const Interrupcao& c = GetParam();
    auto* releitura = new ReleituraDaJanela(&janela, {leituras}, [this] { le(); });
    ASSERT_TRUE(interrompeNoCommit([&] { c.faz(*this, *releitura); }, c.gesto, c.gatilho, 120000,
                                   "chamada-publicada"));
    EXPECT_EQ(releitura->desatualizada(), !c.conhecidas);
    linhas = -1;
    if (c.conhecidas) {
        EXPECT_TRUE(releitura->emDia());
        EXPECT_EQ(linhas, -1);
        return;
    }
    // The next action only reads, and shows what the database holds.
    EXPECT_FALSE(releitura->emDia());
    EXPECT_EQ(linhas, c.lidasDepois);
    EXPECT_TRUE(releitura->emDia());
}

INSTANTIATE_TEST_SUITE_P(Fins, ReleituraAposInterrupcao, ::testing::ValuesIn(kInterrupcoes),
                         [](const ::testing::TestParamInfo<Interrupcao>& i) {
                             return std::string(i.param.nome);
                         });

// A window with two workers: its reading of the rows goes on behind its
// wait window on one while the other's write is given up at its commit (the
// write carried out, its answer not back). The reading then ends well, but
// it read the rows before the write may have changed them: they stay
// unknown, and the next action reads them again and does nothing more.
TEST_F(ReleituraDaJanelaTest, AReadingUnderwayWhenAnotherWorkersWriteIsLeftUncertainKeepsTheRowsUnknown) {
    auto* escritas = new db::Execucao(&janela);
    auto* releitura = new ReleituraDaJanela(&janela, {leituras, escritas}, [this] { le(); });
    // The reading, held on its worker between its attach and its read until
    // let go (at the latest as the test ends).
    auto soltaLeitura = std::make_shared<std::atomic<bool>>(false);
    const auto aoFim = qScopeGuard([soltaLeitura] { *soltaLeitura = true; });
    {
        const ReleituraDaJanela::Leitura leitura(*releitura);
        ASSERT_TRUE(
            leituras->inicia(naPropriaAnexacao(banco.params(), [this, soltaLeitura](db::Connection& con) {
                while (!*soltaLeitura)
                    QThread::msleep(2);
                db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                linhas = tx.scalar(u"SELECT COUNT(*) FROM T"_s).toInt();
                tx.commit();
            })));
    }
    {
        RetencaoNoPonto retencao("confirmado");
        retencao.arma();
        ASSERT_TRUE(escritas->inicia(naPropriaAnexacao(banco.params(), [](db::Connection& con) {
            db::Transaction tx(con);
            tx.execute(u"INSERT INTO T (N) VALUES (1)"_s);
            tx.commit();
            db::Execucao::concluiTrabalho();
        })));
        ASSERT_TRUE(retencao.esperaDetido([&] { return escritas->emAndamento(); }));
        escritas->abandona();
        retencao.solta();
        ASSERT_TRUE(escritas->aguarda(prazoDoTeste(30000)));
    }
    ASSERT_TRUE(escritas->abandonadaNaConfirmacao());
    *soltaLeitura = true;
    ASSERT_TRUE(leituras->aguarda(prazoDoTeste(30000)));
    ASSERT_EQ(leituras->fim(), db::Execucao::Fim::Sucesso);
    EXPECT_TRUE(releitura->desatualizada());

    // A reading that begins now makes them known.
    linhas = -1;
    EXPECT_FALSE(releitura->emDia());
    EXPECT_EQ(linhas, 1);
    EXPECT_FALSE(releitura->desatualizada());
    EXPECT_TRUE(releitura->emDia());
}

// A reading that fails (the statement refused) leaves the rows unknown; so
// does one left by an exception before it showed them.
TEST_F(ReleituraDaJanelaTest, AReadingThatFailsOrThrowsLeavesTheRowsUnknown) {
    auto* releitura = new ReleituraDaJanela(&janela, {leituras}, [this] { le(); });
    {
        const ReleituraDaJanela::Leitura leitura(*releitura);
        LeituraNoTrabalhador::naConexao(*leituras, &janela, banco.params(), [](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            tx.scalar(u"SELECT COUNT(*) FROM SEM_TABELA"_s);
        });
    }
    EXPECT_EQ(dialogs.texts().size(), 1) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(releitura->desatualizada());
    EXPECT_FALSE(releitura->emDia());
    EXPECT_FALSE(releitura->desatualizada());

    try {
        const ReleituraDaJanela::Leitura leitura(*releitura, ReleituraDaJanela::Alcance::Parte);
        throw std::runtime_error("not shown");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(releitura->desatualizada());
}

} // namespace
} // namespace voxa::test
