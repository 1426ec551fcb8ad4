// "&Imprimir" on the trial-balance window: the view on display goes to the
// print with the window's month, package, entity and filter, the hooks the
// caller sets reach it, and "Visualizar" clears the detail flag. What the
// print stores from the window (the accounts chosen for the detail through
// "&Configurar", the publication in the transparency portal) goes through
// workers, never the window's thread.
#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "PublicacaoPermitida.h"
#include "trialbalance/impressao/ImpressaoBalancete.h"
#include "trialbalance/impressao/TFrmBalanceteDetalha.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include "FixtureImpressao.h"
#include "MarcoNaJanela.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance;
using namespace voxa::trialbalance::impressao;

namespace {

TEST(JanelaImpressao, PrintTakesTheViewOnDisplay) {
    auto db = test::bancoDaImpressao();
    ScriptedDialogs dialogos;
    test::calculaMarco(db.connection());
    ASSERT_FALSE(HasFailure());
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

    test::visualizaMarco(w);
    ASSERT_FALSE(HasFailure());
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

// The window brought to March's isolated view of entity 5, its month
// calculated first.
void mostraMarco(test::TestDatabase& db, trialbalance::ui::TfrmBalanceteAUDESP& w) {
    test::calculaMarco(db.connection());
    w.show();
    test::visualizaMarco(w);
}

// "&Configurar" of the detail question opens the account choice over the
// window: it reads its lists and moves an account on a worker of its own.
TEST(JanelaImpressao, ConfigureChoosesTheDetailOnAWorker) {
    auto db = test::bancoDaImpressao();
    ScriptedDialogs dialogos;
    trialbalance::ui::TfrmBalanceteAUDESP w(db.connection());
    w.preparaImpressao = [](ImpressaoBalancete& imp) {
        imp.perguntaDetalhe = [] { return DialogAnswer::Cancel; };
    };
    mostraMarco(db, w);
    ASSERT_FALSE(HasFailure());

    int disponiveis = -1, detalhadasAntes = -1, detalhadasDepois = -1;
    QObject contexto;
    test::quando(
        [] { return qobject_cast<TFrmBalanceteDetalha*>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto* d = qobject_cast<TFrmBalanceteDetalha*>(QApplication::activeModalWidget());
            disponiveis = d->DBGrid1()->model()->rowCount();
            detalhadasAntes = d->DBGrid2()->model()->rowCount();
            d->findChild<QToolButton*>(QStringLiteral("SpeedButton4"))->click(); // ">"
            detalhadasDepois = d->DBGrid2()->model()->rowCount();
            d->accept();
        },
        &contexto);
    w.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(disponiveis, 1);
    EXPECT_EQ(detalhadasAntes, 5);
    EXPECT_EQ(detalhadasDepois, 6);
    EXPECT_TRUE(test::doTeste([&db] {
        db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        return tx.scalar(QStringLiteral("SELECT COUNT(*) FROM BALANCETE_DETALHA WHERE BALCO = '215'"))
                   .toInt() == 1;
    }));
    EXPECT_TRUE(dialogos.shown().empty());
}

// The portal publications of the print (the balancete, and in Piauí also
// its Anexo 16), each answered "Sim": their permission, settings row and
// store on the window's worker, every report stored with its PDF.
TEST(JanelaImpressao, PublishesInThePortalOnTheWorker) {
    struct Caso {
        const char* estado;
        int perguntas; // "PUBLICAR WEB ?"
        QStringList publicados;
    };
    const Caso casos[] = {
        {"SP", 1, {QStringLiteral("BAL_VERIFIC")}},
        {"PI", 2, {QStringLiteral("ANX16"), QStringLiteral("BAL_VERIFIC")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        auto db = test::TestDatabase::fromSchema(
            QStringLiteral("voxa"),
            QString::fromUtf8(test::kFixtureImpressao) +
                QStringLiteral("UPDATE CADCLI SET EST = '%1';").arg(QLatin1String(c.estado)));
        ScriptedDialogs dialogos;
        test::PublicacaoPermitida portal(db.connection());
        QTemporaryDir pasta;
        trialbalance::ui::TfrmBalanceteAUDESP w(db.connection());
        w.preparaImpressao = [&](ImpressaoBalancete& imp) {
            imp.dm = &portal.dm();
            imp.perguntaDetalhe = [] { return DialogAnswer::No; };
            imp.mostra = [](const RelatorioBalancete&) {};
            imp.caminho = [&pasta](const QString& codigo) {
                return pasta.filePath(codigo) + QLatin1Char('/');
            };
        };
        mostraMarco(db, w);
        ASSERT_FALSE(HasFailure());
        for (int i = 0; i < c.perguntas; ++i)
            dialogos.answer(DialogAnswer::Yes);
        w.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
        EXPECT_EQ(test::PublicacaoPermitida::publicados(db.connection()), c.publicados);
        ASSERT_EQ(static_cast<int>(dialogos.shown().size()), c.perguntas)
            << qPrintable(dialogos.texts().join(u'|'));
        for (const DialogRequest& q : dialogos.shown())
            EXPECT_EQ(q.title, QStringLiteral("PUBLICAR WEB ?"));
    }
}

} // namespace
