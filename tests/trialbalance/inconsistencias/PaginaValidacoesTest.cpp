// The "VALIDAÇÕES" page driven headless: "Visualizar" and "Inconsistências"
// fill the memo and switch to the page, a clean month says nothing was
// found, an isolated package without entity asks for it, "Fecha&r" goes back
// and "&Imprimir" renders the report into a PDF.
#include "trialbalance/inconsistencias/ui/PaginaValidacoes.h"
#include "EsperaExecucao.h"

#include "FixtureInconsistencias.h"
#include "ImpressoraGravadora.h"
#include "LogoCliente.h"
#include "PreviaImpressao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "gui/widgets/ImprimePdf.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance::inconsistencias;
using voxa::trialbalance::inconsistencias::ui::PaginaValidacoes;
using voxa::trialbalance::ui::TfrmBalanceteAUDESP;

namespace {

// March of entity 5: one pair with different balances (47.4.3).
const char* kMarco = R"SQL(
UPDATE CADCLI SET CLNT1 = 'MUNICIPIO DE TESTE', ENDERE = 'RUA UM, 1';
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 5, '892000000', '-', 100);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 5, '792000000', '-', -90);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (4, 5, '892000000', '-', 100);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (4, 5, '792000000', '-', -100);
)SQL";

// An analytic account of March left unbalanced: the grid's final balances
// sum 25, which the totals check reads from the grid.
const char* kMarcoComSaldo = R"SQL(
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('893000000', 'CONTROLE 893', NULL, 'A', 'C');
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 5, '893000000', '-', 25);
)SQL";

class PaginaTest : public ::testing::Test {
protected:
    PaginaTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"),
                                            QString::fromUtf8(test::kFixtureInconsistencias) +
                                                QString::fromUtf8(kMarco))) {
        janela = std::make_unique<TfrmBalanceteAUDESP>(db.connection());
        janela->pesquisaEntidade = [](QWidget*) { return std::optional<trialbalance::ui::Escolha>(); };
        pagina = new PaginaValidacoes(*janela, db.connection());
        pagina->PCASP_OBJ = test::motorPcasp(false);
        janela->show();
    }
    void escolhe(int mes, const QString& entidade) {
        janela->COMBOTIPO()->setCurrentIndex(0);
        janela->COMBOTIPOChange();
        janela->RzMes()->setCurrentIndex(mes);
        janela->editempresa()->setText(entidade);
    }
    QPushButton* botao(const char* nome) {
        return janela->findChild<QPushButton*>(QString::fromLatin1(nome));
    }

    test::TestDatabase db;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmBalanceteAUDESP> janela;
    PaginaValidacoes* pagina = nullptr;
};

} // namespace

TEST_F(PaginaTest, VisualizarAndInconsistenciasShowTheFindingsOnThePage) {
    escolhe(3, QStringLiteral("5"));
    janela->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(janela->abas()->currentIndex(), 1);
    const QString memo = janela->Memo1()->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("************ VALIDAÇÃO: 47.4.3 (IMPEDITIVO) **************")))
        << memo.toStdString();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Algumas inconsistências precisam ser corrigidas!")));

    // "Fecha&r" goes back to the balancete; the report stays.
    ASSERT_NE(botao("BitBtn2"), nullptr);
    botao("BitBtn2")->click();
    EXPECT_EQ(janela->abas()->currentIndex(), 0);
    EXPECT_EQ(janela->Memo1()->toPlainText(), memo);

    // "Inconsistências" on the open month runs again with the same report.
    // They run on the window's worker, the window's commands off meanwhile.
    dialogs.clear();
    janela->btnerros()->click();
    EXPECT_TRUE(janela->execucao()->emAndamento());
    EXPECT_FALSE(janela->btnerros()->isEnabled());
    EXPECT_TRUE(janela->Memo1()->toPlainText().isEmpty());
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_TRUE(janela->btnerros()->isEnabled());
    EXPECT_EQ(janela->abas()->currentIndex(), 1);
    EXPECT_EQ(janela->Memo1()->toPlainText(), memo);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The checks of a view run once its grid is filled, so the totals check
// sums the grid of the month shown, not the one shown before it.
TEST_F(PaginaTest, TheChecksReadTheGridJustShown) {
    db.exec(QString::fromUtf8(kMarcoComSaldo));
    const QString totais = QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:");
    escolhe(3, QStringLiteral("5"));
    janela->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_TRUE(janela->Memo1()->toPlainText().contains(totais + QStringLiteral("25.00")))
        << janela->Memo1()->toPlainText().toStdString();
    // April, whose grid has no balance left, after March: nothing found.
    dialogs.clear();
    escolhe(4, QStringLiteral("5"));
    janela->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_FALSE(pagina->ultimo().linhas.join(QLatin1Char('\n')).contains(totais))
        << pagina->ultimo().linhas.join(QLatin1Char('\n')).toStdString();
}

// The totals check sums the whole view: after any "Filtrar Sistema" item
// or an account prefix the checks report what they report unfiltered.
TEST_F(PaginaTest, TheChecksSumTheWholeViewWhateverTheGridShows) {
    db.exec(QString::fromUtf8(kMarcoComSaldo) + QStringLiteral(R"SQL(
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('111110100', 'CAIXA', 'D', 'A', 'P');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('521110100', 'PREVISAO', 'D', 'A', 'O');
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
  VALUES (3, 5, '111110100', 'F', 40, 15, 0, 55);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
  VALUES (3, 5, '521110100', '-', -40, 0, 5, -45);
)SQL"));
    escolhe(3, QStringLiteral("5"));
    janela->btnvisualizarClick();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    const QStringList semFiltro = pagina->ultimo().linhas;
    // Initial 40 - 40 = 0; debits 15 against credits 5; final 55 - 45 + 25 = 35.
    EXPECT_FALSE(semFiltro.join(QLatin1Char('\n'))
                     .contains(QStringLiteral("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO")));
    ASSERT_TRUE(semFiltro.contains(QStringLiteral(
        "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->5.00 D->15.00")))
        << semFiltro.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(semFiltro.contains(
        QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:35.00")));

    for (int item = 1; item < janela->combogrupo()->count(); ++item) {
        janela->combogrupo()->setCurrentIndex(item);
        janela->combogrupoChange();
        ASSERT_LT(janela->modelo()->rowCount(), 5) << item; // the grid shows one system
        janela->btnerros()->click();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
        EXPECT_EQ(pagina->ultimo().linhas, semFiltro) << janela->combogrupo()->currentText().toStdString();
    }
    // The account filter, with the checks started by "Visualizar"'s hook.
    janela->edfiltraconta()->setText(QStringLiteral("1"));
    ASSERT_EQ(janela->modelo()->rowCount(), 1);
    EXPECT_TRUE(pagina->INCONSISTENCIAS());
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(pagina->ultimo().linhas, semFiltro);
}

TEST_F(PaginaTest, CleanMonthSaysNothingWasFound) {
    escolhe(4, QStringLiteral("5"));
    janela->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    dialogs.clear();
    janela->btnerros()->click();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nenhuma inconsistencia foi encontrada!")});
    EXPECT_EQ(janela->abas()->currentIndex(), 0);
}

TEST_F(PaginaTest, IsolatedPackageWithoutEntityAsksForIt) {
    escolhe(4, QStringLiteral("5"));
    janela->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    janela->editempresa()->clear();
    dialogs.clear();
    bool achou = true;
    EXPECT_TRUE(pagina->INCONSISTENCIAS([&](bool a) { achou = a; }));
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_FALSE(achou);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Especifique a Entidade Contabil!")});
    EXPECT_TRUE(janela->Painelempresa()->isVisible());
    EXPECT_TRUE(janela->Memo1()->toPlainText().isEmpty());
}

TEST_F(PaginaTest, ImprimirRendersTheReportIntoAPdf) {
    escolhe(3, QStringLiteral("5"));
    janela->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    QString texto;
    pagina->mostraRelatorio = [&](const QTextDocument& d) { texto = d.toPlainText(); };
    ASSERT_NE(botao("BitBtn1"), nullptr);
    botao("BitBtn1")->click();
    EXPECT_TRUE(texto.contains(QStringLiteral("MUNICIPIO DE TESTE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("BALANCETE-ISOLADO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação de inconsistências")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Exercício:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("792000000  =>SALDO FINAL= 90.00 CONTROLE 792")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    ASSERT_TRUE(IMPRIME_PDF(*pagina->relatorio(), QStringLiteral("PDF"), pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));

    // Without a hook the report opens in the preview at 80 %.
    pagina->mostraRelatorio = nullptr;
    const test::PreviaVista v = test::examinarPrevia([&] { botao("BitBtn1")->click(); });
    EXPECT_TRUE(test::previaPadrao(v, 80));
    if (qEnvironmentVariableIsSet("VOXA_SCREENSHOTS")) {
        QDir().mkpath(QStringLiteral("/tmp/h-tbchk"));
        janela->grab().save(QStringLiteral("/tmp/h-tbchk/validacoes.png"));
    }
}

// The isolated package's report names its entity ("(UG:5)") whichever tab
// it is printed from; the entity panel lies on the balancete's tab. The
// joint package names none.
TEST_F(PaginaTest, TheEntityLineIsPrintedFromEitherTab) {
    escolhe(3, QStringLiteral("5"));
    janela->btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    ASSERT_EQ(janela->abas()->currentIndex(), 1);
    const QString linhaUg = janela->LABELEMPRESA()->text() + QStringLiteral(" (UG:5)");
    for (const int aba : {1, 0}) {
        janela->abas()->setCurrentIndex(aba);
        const QString texto = pagina->relatorio()->toPlainText();
        EXPECT_TRUE(texto.contains(linhaUg)) << "tab " << aba << ": " << texto.toStdString();
    }
    janela->COMBOTIPO()->setCurrentIndex(1);
    janela->COMBOTIPOChange();
    EXPECT_FALSE(pagina->relatorio()->toPlainText().contains(QStringLiteral("(UG:")));
}

// A consolidated view in Bahia whose checks find something (the stored
// sums under UG 0 of March keep 47.4.3's pair apart): the checks bring
// "VALIDAÇÕES" to the front, and the view still filters its grid by the
// entity box, though its page is no longer on screen. Ticked: the lines of
// the group's entities and their sums, no totals strip; unticked: the sums
// under UG 0 alone.
TEST_F(PaginaTest, TheConsolidatedViewFiltersItsGridBehindTheChecksTab) {
    db.exec(QStringLiteral(R"SQL(
UPDATE CADCLI SET EST = 'BA';
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'ADMINISTRACAO DIRETA');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 5);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 6);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 6, '892000000', '-', 40);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 6, '792000000', '-', -40);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 7, '892000000', '-', 5);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 0, '892000000', '-', 140);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 0, '792000000', '-', -130);
)SQL"));
    for (const bool porEntidade : {true, false}) {
        SCOPED_TRACE(porEntidade ? "ticked" : "unticked");
        janela->abas()->setCurrentIndex(0);
        janela->COMBOTIPO()->setCurrentIndex(trialbalance::Consolidado);
        janela->COMBOTIPOChange();
        janela->RzMes()->setCurrentIndex(3);
        janela->edgrupo()->setText(QStringLiteral("1"));
        janela->EdgrupoExit();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
        janela->checkEntidade()->setChecked(porEntidade);
        dialogs.clear();
        janela->btnvisualizarClick();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
        ASSERT_TRUE(dialogs.texts().contains(QStringLiteral("Algumas inconsistências precisam ser corrigidas!")))
            << dialogs.texts().join(u'|').toStdString();
        ASSERT_EQ(janela->abas()->currentIndex(), 1);

        EXPECT_TRUE(janela->panelTotal()->isHidden());
        QSet<int> ugs;
        for (int r = 0; r < janela->modelo()->rowCount(); ++r)
            ugs.insert(janela->modelo()->linha(r).ug);
        EXPECT_EQ(ugs, porEntidade ? (QSet<int>{0, 5, 6}) : QSet<int>{0});
        EXPECT_EQ(janela->modelo()->rowCount(), porEntidade ? 6 : 2);
    }
}

namespace {

// The report's header carries the client's logo, as the balancete print
// does, only when the logo is marked to be shown.
TEST_F(PaginaTest, ReportHeaderShowsTheLogoWhenMarked) {
    test::gravaLogo(db.connection(), QSize(80, 40), Qt::darkGreen);
    escolhe(3, QStringLiteral("5"));
    janela->btnvisualizarClick();
    for (const char* mostra : {"S", "N"}) {
        SCOPED_TRACE(mostra);
        db.exec(QStringLiteral("UPDATE LOGO SET MOSTRA = '%1';").arg(QLatin1String(mostra)));
        test::ImpressoraGravadora impressora;
        pagina->relatorio()->print(&impressora);
        EXPECT_TRUE(impressora.contem(QStringLiteral("MUNICIPIO DE TESTE")));
        const bool marcado = mostra[0] == 'S';
        ASSERT_EQ(impressora.imagens().size(), marcado ? 1u : 0u);
        if (marcado) {
            // On the first page, left of the client's name, in the logo's proportions.
            const test::ImagemImpressa& i = impressora.imagens().front();
            EXPECT_EQ(i.pagina, 0);
            EXPECT_LT(i.alvo.right(), impressora.procura(QStringLiteral("MUNICIPIO DE TESTE"))->posicao.x());
            EXPECT_NEAR(i.alvo.width() / i.alvo.height(), 2.0, 0.05);
        }
    }
}

} // namespace
