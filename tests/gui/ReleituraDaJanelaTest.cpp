// A window's write left uncertain: given up once its commit was carried out
// (its answer not back yet), or its commit failing after it went out (told
// as a commit whose answer was lost). The box promises what the window does.
// A window that reads its rows again says that its next action reads them
// and does nothing more, and does so: a reading given up keeps the rows
// unknown (the next action reads again), one that ends well makes them
// known. A window that does not read again tells the user to open it again.
#include "ChecagemThreadDaJanela.h"
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"
#include "TestDatabase.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"
#include "gui/AguardeExecucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/ReleituraDaJanela.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;
using ui::AguardeExecucao;
using ui::LeituraNoTrabalhador;
using ui::ReleituraDaJanela;

class ReleituraDaJanelaTest : public ::testing::Test {
protected:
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

} // namespace
} // namespace voxa::test
