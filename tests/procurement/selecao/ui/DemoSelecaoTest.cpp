// The selection dialog on the demo municipality: every list of the
// prefeitura shows records not touched, waiting, chosen and sent, and the
// câmara has its own chosen record.
#include "BaseSelecao.h"
#include "ChecagemThreadDaJanela.h"
#include "DemoTemplate.h"
#include "EsperaExecucao.h"
#include "core/base/Dialogs.h"
#include "procurement/selecao/ui/FrmSelecaoLicit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::procurement::selecao;

namespace {

const test::DemoTemplate kDemo({.year = 2024, .entries = 2, .accounts = 8});

class DemoSelecao : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        layout = kDemo.copyTo(dir.path());
        const test::PermiteNoTeste doTeste;
        con.open({.database = layout.mainDb});
    }

    std::unique_ptr<ui::TFrmSelecaoLicit> abre(int empresa) {
        auto janela = std::make_unique<ui::TFrmSelecaoLicit>(con, empresa, false);
        janela->show();
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes(60000));
        return janela;
    }

    // The markers a list shows once the sent records are listed too
    // ("" for NULL).
    static QSet<QString> marcadores(ui::TFrmSelecaoLicit& janela, Lista l) {
        janela.PageControl->setCurrentWidget(janela.pagina(l));
        if (janela.naoEnviados(l)->isChecked()) janela.naoEnviados(l)->click();
        const auto& ls = janela.dm()->lista(l);
        const QString campo = QString(descricao(tipoDaLista(l)).marcador);
        QSet<QString> m;
        for (int i = 0; i < ls.linhas(); ++i)
            m.insert(ls.texto(i, campo));
        return m;
    }

    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    demo::DemoLayout layout;
    db::Connection con;
    // The test's connection closes as the test's own work.
    const struct Fecha {
        db::Connection& c;
        ~Fecha() {
            const test::PermiteNoTeste doTeste;
            c.close();
        }
    } fecha{con};
};

TEST_F(DemoSelecao, EveryListOfThePrefeituraShowsEveryMarker) {
    auto janela = abre(1);
    const QSet<QString> todos{QString(), QStringLiteral("N"), QStringLiteral("X"), QStringLiteral("S")};
    for (int l = 0; l < kListas; ++l)
        EXPECT_EQ(marcadores(*janela, static_cast<Lista>(l)), todos) << l;
    // An empenho chosen whose ajuste and licitação were sent.
    janela->naoEnviados(Lista::Empenho)->click();
    bool escolhido = false;
    const auto& ls = janela->dm()->lista(Lista::Empenho);
    for (int i = 0; i < ls.linhas(); ++i)
        escolhido = escolhido || ls.texto(i, QStringLiteral("ENVIOU_TCE")) == QLatin1String("X");
    EXPECT_TRUE(escolhido);
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(u'|'));

    // A look at the dialog (VOXA_SELECAO_PNG names the picture).
    const QString destino = qEnvironmentVariable("VOXA_SELECAO_PNG");
    if (!destino.isEmpty()) {
        janela->PageControl->setCurrentWidget(janela->pagina(Lista::Licitacao));
        QCoreApplication::processEvents();
        EXPECT_TRUE(janela->grab().save(destino));
    }
}

TEST_F(DemoSelecao, TheCamaraHasItsChosenLicitacao) {
    auto janela = abre(2);
    const auto& ls = janela->dm()->lista(Lista::Licitacao);
    ASSERT_EQ(ls.linhas(), 1);
    EXPECT_EQ(ls.texto(0, QStringLiteral("ENVIOU_TCE")), QStringLiteral("X"));
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 1"));
}

} // namespace
