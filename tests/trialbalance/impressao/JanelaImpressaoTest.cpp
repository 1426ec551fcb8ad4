// "&Imprimir" on the trial-balance window: the view on display goes to the
// print with the window's month, package, entity and filter, the hooks the
// caller sets reach it, and "Visualizar" clears the detail flag.
#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "trialbalance/impressao/ImpressaoBalancete.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include "FixtureImpressao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance;
using namespace voxa::trialbalance::impressao;

namespace {

TEST(JanelaImpressao, PrintTakesTheViewOnDisplay) {
    auto db =
        test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureImpressao));
    ScriptedDialogs dialogos;
    {
        const test::PermiteNoTeste doTeste;
        BalanceteCalculo calculo(db.connection());
        ASSERT_TRUE(calculo.CALCULA_BALANCETE(3, Isolado, 5).ok());
    }
    trialbalance::ui::TfrmBalanceteAUDESP w(db.connection());
    std::optional<RelatorioBalancete> impresso;
    QStringList publicadas;
    w.preparaImpressao = [&](ImpressaoBalancete& imp) {
        imp.perguntaDetalhe = [] { return DialogAnswer::Yes; };
        imp.assinaturas = [](int entidade) {
            return LinhasAssinatura{{QStringLiteral("ENTIDADE %1").arg(entidade), QStringLiteral("CARGO")}};
        };
        imp.rodape = [] { return QStringLiteral("CARIMBO"); };
        imp.mostra = [&](const RelatorioBalancete& r) { impresso.emplace(r.dados()); };
        imp.publica = [&](const PublicacaoBalancete& p, const RelatorioBalancete&) {
            publicadas << p.sigla + QLatin1Char(' ') + p.entidade + QLatin1Char(' ') + p.periodo;
            return true;
        };
    };
    w.show();

    // Nothing on display yet.
    w.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    EXPECT_FALSE(impresso.has_value());
    EXPECT_TRUE(dialogos.texts().contains(kMsgAntesDeImprimir));

    w.COMBOTIPO()->setCurrentIndex(Isolado);
    w.COMBOTIPOChange();
    w.RzMes()->setCurrentIndex(3);
    w.editempresa()->setText(QStringLiteral("5"));
    w.editempresaExit2();
    w.btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    ASSERT_GT(w.modelo()->rowCount(), 0);
    w.edfiltraconta()->setText(QStringLiteral("21"));
    w.edfiltracontaChange();
    const int exibidas = w.modelo()->rowCount();

    w.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    ASSERT_TRUE(impresso.has_value());
    const RelatorioBalancete& r = *impresso;
    EXPECT_EQ(static_cast<int>(r.dados().linhas.size()), exibidas);
    for (const LinhaBalancete& l : r.dados().linhas)
        EXPECT_TRUE(l.balco.startsWith(QLatin1String("21")));
    EXPECT_FALSE(r.dados().totais.has_value()); // the account filter hides the totals
    EXPECT_TRUE(r.dados().mostraDetalhe);
    EXPECT_FALSE(r.dados().detalhe.daLinha(QStringLiteral("211"), 5, QStringLiteral("F")).empty());
    EXPECT_TRUE(
        r.dados().detalhe.daLinha(QStringLiteral("111"), 5, QStringLiteral("F")).empty()); // filtered out
    EXPECT_EQ(r.dados().linhaMes, QStringLiteral("Março"));
    ASSERT_EQ(r.dados().assinaturas.size(), 1);
    EXPECT_EQ(r.dados().assinaturas[0].nome, QStringLiteral("ENTIDADE 5"));
    EXPECT_EQ(r.dados().rodape, QStringLiteral("CARIMBO"));
    EXPECT_EQ(publicadas, QStringList{QStringLiteral("BAL_VERIFIC 5 03-Março")});
    EXPECT_TRUE(DETALHA_CREDOR());

    w.btnvisualizarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_FALSE(DETALHA_CREDOR());
}

} // namespace
