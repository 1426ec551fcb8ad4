// The reconciled-accounts window offscreen on the demo municipality: add and
// remove with the previous-month rule, "Retirar todas" keeping the other
// entity's choices, unlock refused while a later month is sent, the filters
// with an apostrophe, and the grouped case of another entity.
#include "ChecagemThreadDaJanela.h"
#include <gtest/gtest.h>

#include "BalanceteFixture.h"
#include "PastaDoProcesso.h"

#include "core/session/TDM.h"
#include "monthly/conciliacao/ConciliacaoSql.h"
#include "monthly/conciliacao/ContasConciliadas.h"
#include "monthly/ui/FrmContaConciliacao.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace voxa::test {
namespace {

using monthly::ui::TFrmContaConciliacao;

// Entity 1: account 100-1 with movement before March and a January send,
// account 200-2 with movement and no send, 300-3 opened in March, and the
// sent account 400-4 (March and April). Entity 2's account 900-9 is chosen
// for March.
const char* const kContas = R"SQL(
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN, SALDOINICIAL) VALUES ('100-1', 1, '001', '1234-5', '111110100', 'CONTA D''AGUA', '2024-01-01', 10);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN, SALDOINICIAL) VALUES ('200-2', 1, '001', '1234-5', '111110100', 'CONTA MOVIMENTO', '2024-01-01', 10);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN) VALUES ('300-3', 1, '001', '1234-5', '111110100', 'CONTA NOVA', '2024-03-05');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN) VALUES ('400-4', 1, '001', '1234-5', '111110100', 'CONTA ENVIADA', '2024-01-01');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN) VALUES ('900-9', 2, '001', '1234-5', '111110100', 'CONTA DA CAMARA', '2024-01-01');
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '100-1', '2024-02-10', 5, 0);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '200-2', '2024-02-10', 5, 0);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '300-3', '2024-03-10', 5, 0);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '400-4', '2024-02-10', 5, 0);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '900-9', '2024-02-10', 5, 0);
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('100-1', '02', 'E');
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('400-4', '03', 'E');
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('400-4', '04', 'E');
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('900-9', '03', 'S');
UPDATE DESCON SET TRAVA_CONCILIA = '2024-04-30' WHERE CONTA = '400-4';
)SQL";

class FrmContaConciliacaoTest : public BalanceteFixture {
protected:
    void SetUp() override {
        BalanceteFixture::SetUp();
        {
            const PermiteNoTeste doTeste;
            DM->Conexao.executeScript(QStringLiteral(
                "DELETE FROM DESCON_CONCILIA; DELETE FROM ORDCAIBANCO; DELETE FROM ORDCAI;"
                "UPDATE TABEMPRESA SET GERA_AUDESP = 'S';"
                "DELETE FROM DESCON WHERE CONTA IN ('100-1', '200-2', '300-3', '400-4', '900-9');"));
            DM->Conexao.executeScript(QString::fromUtf8(kContas));
        }
        janela = std::make_unique<TFrmContaConciliacao>(DM->Conexao);
        janela->ENTIDADE = QStringLiteral("1");
        janela->MES = QStringLiteral("03");
        janela->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        janela.reset();
        BalanceteFixture::TearDown();
    }

    static QStringList contas(QTableView* grade) {
        QStringList r;
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            r << grade->model()->index(i, 2).data().toString();
        return r;
    }
    static void seleciona(QTableView* grade, const QString& conta) {
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (grade->model()->index(i, 2).data().toString() == conta)
                grade->setCurrentIndex(grade->model()->index(i, 0));
    }
    static QString situacao(const char* conta, const char* mes) {
        return escalar(QStringLiteral("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = ? AND MES = ?"),
                       {QString::fromLatin1(conta), QString::fromLatin1(mes)})
            .toString();
    }

    std::unique_ptr<TFrmContaConciliacao> janela;
};

TEST_F(FrmContaConciliacaoTest, ShowsTheMonthAndBothLists) {
    EXPECT_EQ(janela->lblref->text(), QStringLiteral("Mês de Referência: MARÇO"));
    EXPECT_TRUE(janela->windowTitle().startsWith(QStringLiteral("Vederer EVE Varavo (Versão ")));
    EXPECT_EQ(janela->DTFIM, QLatin1String("31.03.2024"));
    EXPECT_EQ(contas(janela->gridpesquisa), (QStringList{"100-1", "200-2", "300-3"}));
    EXPECT_EQ(contas(janela->DBGrid1), QStringList{"400-4"});
    EXPECT_EQ(janela->DBGrid1->model()->index(0, 8).data().toString(), QLatin1String("ENVIADO"));
}

// The label names the months 1 to 12; a month the window was not given
// (or a closing month) names none rather than reading past the names.
TEST_F(FrmContaConciliacaoTest, TheLabelNamesOnlyTheTwelveMonths) {
    const struct {
        int mes;
        const char* rotulo;
    } casos[] = {{1, "Mês de Referência: JANEIRO"},
                 {12, "Mês de Referência: DEZEMBRO"},
                 {0, "Mês de Referência: "},
                 {13, "Mês de Referência: "},
                 {14, "Mês de Referência: "}};
    const PermiteNoTeste doTeste;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(monthly::conciliacao::ContasConciliadas(DM->Conexao, 1, c.mes).rotuloMes(),
                  QString::fromUtf8(c.rotulo));
    }
}

// At 1024 × 768 the instruction stands on its three lines and the four
// filters keep room for an account code.
TEST_F(FrmContaConciliacaoTest, InstructionOnThreeLinesLeavesTheFiltersUsable) {
    janela->resize(1024, 768);
    QApplication::processEvents();
    QLabel* dica = nullptr;
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("Para  gerar  novamente"))) dica = l;
    ASSERT_NE(dica, nullptr);
    EXPECT_EQ(dica->text().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Para  gerar  novamente  o envio  de  uma Conta  já  gerada, "),
                           QStringLiteral("clique com o Botão Direito do Mouse sobre a Conta desejada"),
                           QStringLiteral("e efetue o desbloqueio")}));
    EXPECT_GE(dica->height(), 3 * dica->fontMetrics().lineSpacing());
    for (QLineEdit* filtro :
         {janela->EdConta, janela->EdDescricao, janela->edcontasit, janela->eddescricaosit}) {
        EXPECT_TRUE(filtro->isVisible()) << qPrintable(filtro->objectName());
        EXPECT_GE(filtro->width(), filtro->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")))
            << qPrintable(filtro->objectName());
    }
}

TEST_F(FrmContaConciliacaoTest, AddFollowsThePreviousMonthRuleAndRemoveGivesTheAccountBack) {
    // No send in February and movement before March: refused.
    seleciona(janela->gridpesquisa, QStringLiteral("200-2"));
    janela->SpeedButton4->click();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Não foi enviada Conciliação da Conta 200-2 no mês anterior!!!"));
    EXPECT_TRUE(situacao("200-2", "03").isEmpty());

    // Sent in February; opened in March.
    for (const char* c : {"100-1", "300-3"}) {
        seleciona(janela->gridpesquisa, QString::fromLatin1(c));
        janela->SpeedButton4->click();
        EXPECT_EQ(situacao(c, "03"), QLatin1String("S")) << c;
    }
    EXPECT_EQ(contas(janela->gridpesquisa), QStringList{"200-2"});
    EXPECT_EQ(contas(janela->DBGrid1), (QStringList{"100-1", "300-3", "400-4"}));

    // A sent account cannot be removed; a chosen one goes back.
    seleciona(janela->DBGrid1, QStringLiteral("400-4"));
    janela->SpeedButton5->click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Registro já enviado ao Audesp!!!"));
    seleciona(janela->DBGrid1, QStringLiteral("300-3"));
    janela->SpeedButton5->click();
    EXPECT_TRUE(situacao("300-3", "03").isEmpty());
    EXPECT_EQ(contas(janela->gridpesquisa), (QStringList{"200-2", "300-3"}));
}

TEST_F(FrmContaConciliacaoTest, RemoveAllKeepsSentAccountsAndOtherEntitiesChoices) {
    seleciona(janela->gridpesquisa, QStringLiteral("300-3"));
    janela->SpeedButton4->click();
    janela->SpeedButton6->click();
    EXPECT_TRUE(situacao("300-3", "03").isEmpty());
    EXPECT_EQ(situacao("400-4", "03"), QLatin1String("E"));
    EXPECT_EQ(situacao("900-9", "03"), QLatin1String("S"));
}

TEST_F(FrmContaConciliacaoTest, UnlockIsRefusedWhileALaterMonthIsSent) {
    seleciona(janela->DBGrid1, QStringLiteral("400-4"));
    janela->DesbloquearConta1->trigger();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("A Conta Bancária \"400-4\" não pode ser desbloqueada pois já foi efetuada a "
                             "conciliação em mês posterior!!!"));
    EXPECT_EQ(situacao("400-4", "03"), QLatin1String("E"));

    // April first, then March.
    executa(QStringLiteral("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE CONTA = '400-4' AND MES = '04'"));
    janela->DesbloquearTodos1->trigger();
    EXPECT_EQ(situacao("400-4", "03"), QLatin1String("S"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT TRAVA_CONCILIA FROM DESCON WHERE CONTA = '400-4'")).toDate(),
              QDate(2024, 2, 29));
    EXPECT_EQ(janela->DBGrid1->model()->index(0, 8).data().toString(), QLatin1String("SELECIONADO"));
}

TEST_F(FrmContaConciliacaoTest, FiltersTakeTypedTextAsText) {
    janela->EdDescricao->setText(QStringLiteral("D'AGUA"));
    EXPECT_EQ(contas(janela->gridpesquisa), QStringList{"100-1"});
    janela->EdDescricao->clear();
    janela->EdConta->setText(QStringLiteral("3"));
    EXPECT_EQ(contas(janela->gridpesquisa), QStringList{"300-3"});
    janela->EdConta->setText(QStringLiteral("' OR 1=1 --"));
    EXPECT_TRUE(contas(janela->gridpesquisa).isEmpty());
}

TEST_F(FrmContaConciliacaoTest, GroupedEntitiesListNothingForAnotherEntity) {
    executa(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'"));
    janela = std::make_unique<TFrmContaConciliacao>(DM->Conexao);
    janela->ENTIDADE = QStringLiteral("2");
    janela->MES = QStringLiteral("03");
    janela->show();
    QApplication::processEvents();
    EXPECT_TRUE(contas(janela->gridpesquisa).isEmpty());
    EXPECT_TRUE(contas(janela->DBGrid1).isEmpty());
}

// "Mostrar apenas contas com movimento até o mês" lists the accounts with a
// cash-book entry of an amount up to the month, or a bank line reconciled
// up to the month or entered in it, each once; without it, every account
// of the entity.
TEST_F(FrmContaConciliacaoTest, MovementUpToTheMonthComesFromTheCashBookOrABankLine) {
    // The lists' data class driven as the window's worker drives it.
    const voxa::test::PermiteNoTeste doTeste;
    DM->Conexao.executeScript(QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, DTLAN) VALUES ('500-5', 1, '001', '111110100', "
        "'2024-01-01');"
        "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, DTLAN) VALUES ('600-6', 1, '001', '111110100', "
        "'2024-01-01');"
        "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, DTLAN) VALUES ('700-7', 1, '001', '111110100', "
        "'2024-01-01');"
        "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, DTLAN) VALUES ('800-8', 1, '001', '111110100', "
        "'2024-01-01');"
        "INSERT INTO ORDCAIBANCO (REG, CONTA, DTCONCILIA, DTCONTABILIZADO) VALUES (1, '500-5', '2024-02-10', "
        "NULL);"
        "INSERT INTO ORDCAIBANCO (REG, CONTA, DTCONCILIA, DTCONTABILIZADO) VALUES (2, '500-5', '2024-03-10', "
        "NULL);"
        "INSERT INTO ORDCAIBANCO (REG, CONTA, DTCONCILIA, DTCONTABILIZADO) VALUES (3, '600-6', NULL, "
        "'2024-03-15');"
        "INSERT INTO ORDCAIBANCO (REG, CONTA, DTCONCILIA, DTCONTABILIZADO) VALUES (4, '700-7', '2024-04-10', "
        "'2024-04-10');"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (0, '800-8', '2024-02-10', 0, 0);"));
    const monthly::conciliacao::ContasConciliadas contas(DM->Conexao, 1, 3);
    const auto listadas = [&](bool comMovimento) {
        QStringList r;
        for (const auto& c : contas.disponiveis(comMovimento))
            r << c.conta;
        return r;
    };
    EXPECT_EQ(listadas(true), (QStringList{"100-1", "200-2", "300-3", "500-5", "600-6"}));
    const QStringList todas = listadas(false);
    for (const char* conta : {"100-1", "500-5", "600-6", "700-7", "800-8"})
        EXPECT_EQ(todas.count(QString::fromLatin1(conta)), 1)
            << conta << ": " << qPrintable(todas.join(u' '));
}

// Every sub-select the lists run for an account reaches its rows by an
// index: the bank lines, which nothing indexes by account, are read in one
// pass (a plan line of their own before the statement's would be a search
// of them for each account).
TEST_F(FrmContaConciliacaoTest, ListsSearchNothingUnindexedForEachAccount) {
    // The lists' data class driven as the window's worker drives it.
    const voxa::test::PermiteNoTeste doTeste;
    db::Transaction tx(DM->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (int i = 0; i < 16; ++i) {
        QStringList planos =
            db::Statement(tx, monthly::conciliacao::sql::listaContas(i & 1, i & 2, i & 4, i & 8))
                .plan()
                .split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(planos.isEmpty());
        planos.removeLast();
        for (const QString& p : std::as_const(planos))
            EXPECT_FALSE(p.contains(QLatin1String("NATURAL"))) << i << ": " << qPrintable(p);
    }
}

} // namespace
} // namespace voxa::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
