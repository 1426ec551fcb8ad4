// The base record window and the wait window: what their users rely on.
#include "core/base/Busy.h"
#include "gui/Aguarde.h"
#include "gui/FormBase.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::ui;

TEST(FormBase, ToolBarButtonsAndTheEscapeAndExitButtons)
{
    TFormBase w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Contas"));
    EXPECT_EQ(w.PnTitulo()->height(), 29);
    // The order of this list is the expected order on the bar: the texts are compared with it
    // below, and each button must lie to the right of the one before.
    const QList<QToolButton*> barra{w.BtnIncluir(), w.BtnAlterar(), w.BtnExcluir(), w.BtnLocalizar(), w.BtnImprimir()};
    QStringList textos;
    for (QToolButton* b : barra) {
        EXPECT_EQ(b->parentWidget(), w.PnInc());
        EXPECT_EQ(b->iconSize(), QSize(32, 32));
        textos << b->text();
    }
    EXPECT_EQ(textos, (QStringList{QStringLiteral("&Inserir"), QStringLiteral("&Alterar"), QStringLiteral("&Excluir"),
                                   QStringLiteral("&Localizar"), QStringLiteral("Im&primir")}));
    // Left to right.
    for (int i = 1; i < barra.size(); ++i)
        EXPECT_LT(barra[i - 1]->x(), barra[i]->x());
    EXPECT_EQ(w.BtnOk()->text(), QStringLiteral("&Confirmar"));
    EXPECT_EQ(w.BtnCancel()->text(), QStringLiteral("Cancela&r"));
    EXPECT_EQ(w.BtnSair()->text(), QStringLiteral("Sair (Esc)"));
    EXPECT_FALSE(w.BtnSair()->isVisible());

    // Escape is "Cancelar" while it can be pressed; the window stays open
    // for the derived window to decide.
    QSignalSpy cancelar(w.BtnCancel(), &QPushButton::clicked);
    // The key goes to the window, not to the button, so the spy's one click shows that the window
    // turned Escape into a press of "Cancelar".
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(cancelar.count(), 1);
    EXPECT_TRUE(w.isVisible());

    // Without it, Escape leaves as "Sair" does: the window closes with Cancel.
    w.BtnCancel()->setEnabled(false);
    // The same window and key, with only the button disabled, take the other path.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);

    TFormBase outra;
    outra.show();
    // click() needs an enabled button, not a visible one, so the hidden exit button can be pressed
    // here.
    outra.BtnSair()->click();
    EXPECT_FALSE(outra.isVisible());
    EXPECT_EQ(outra.result(), QDialog::Rejected);
}

TEST(Aguarde, BorderlessOnTopTranslucentAndCentred)
{
    TFrmAguarde w;
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isWindow());
    // 220/255 is about 0.863; the tolerance leaves room for the rounding of the opacity to 255
    // levels.
    EXPECT_NEAR(w.windowOpacity(), 220.0 / 255.0, 0.01);
    EXPECT_EQ(w.size(), QSize(238, 51));
    EXPECT_EQ(w.lblAguarde()->text(), QStringLiteral("Aguarde..."));
    EXPECT_TRUE(w.lblAguarde()->font().bold());
    EXPECT_EQ(w.Label1()->text(), QStringLiteral("Calculando..."));
    EXPECT_TRUE(w.Label1()->font().bold() && w.Label1()->font().italic());

    w.setTexto(QStringLiteral("Salvando Arquivo..."));
    w.mostrar();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label1()->text(), QStringLiteral("Salvando Arquivo..."));
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so a centred window may be one pixel off on each
    // axis: 1 + 1 = 2.
    EXPECT_LE((w.frameGeometry().center() - tela.center()).manhattanLength(), 2);
}

TEST(Aguarde, OneWindowWhileAnyLongStepRunsWithTheInnermostText)
{
    AguardeIndicator indicador;
    // The indicator is registered by pointer and lives on this test's stack, so it is unregistered
    // on the last line, before it goes out of scope.
    setBusyIndicator(&indicador);
    // QPointer turns null when its object is destroyed, so the checks below can tell a deleted
    // window from a hidden one.
    QPointer<TFrmAguarde> janela;
    {
        BusyScope fora(QStringLiteral("Montando relatório..."));
        janela = indicador.janela();
        ASSERT_TRUE(janela);
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(janela->Label1()->text(), QStringLiteral("Montando relatório..."));
        {
            BusyScope dentro(QStringLiteral("Validando..."));
            // The nested scope changes the text of the window already up; a second window would
            // give another pointer.
            EXPECT_EQ(indicador.janela(), janela.data());
            EXPECT_EQ(janela->Label1()->text(), QStringLiteral("Validando..."));
        }
        EXPECT_TRUE(janela);   // still up for the outer step
    }
    EXPECT_FALSE(janela);      // gone with the last step
    setBusyIndicator(nullptr);
}
