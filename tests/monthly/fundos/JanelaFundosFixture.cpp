// The fund windows' fixture.
#include <gtest/gtest.h>

#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "JanelaFundosFixture.h"
#include "PastaDoProcesso.h"
#include "janelas/QuandoModal.h"

#include "core/session/TDM.h"

#include <QTest>

namespace voxa::test {

void JanelaFundosFixture::SetUp()
{
    BalanceteFixture::SetUp();
    const PermiteNoTeste doTeste;
    // The movements go before the funds they point to by CODFI. MEXER holds the year in exercise
    // as text, so each test starts in 2024 even when an earlier one changed it.
    DM->Conexao.executeScript(QStringLiteral(
        "DELETE FROM TABFUNDOINVESTMOV; DELETE FROM TABFUNDOINVCUSTOD; DELETE FROM TABFUNDOINVCORRET;"
        "DELETE FROM TABFUNDOINVCONSULT; DELETE FROM TABFUNDOINVGESTOR; DELETE FROM TABFUNDOINVADMIN;"
        "DELETE FROM TABFUNDOINVDISTR; DELETE FROM TABFUNDOINVEST; UPDATE CADCLI SET MEXER = '2024';"));
}

void JanelaFundosFixture::ativa(QWidget* w)
{
    w->show();
    w->activateWindow();
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

bool JanelaFundosFixture::temFoco(const QWidget* w)
{
    const QWidget* f = QApplication::focusWidget();
    // The last condition covers a focused widget that names `w` as its focus proxy. A null `w`, or
    // no focus at all, gives false.
    return f && w && (f == w || w->isAncestorOf(f) || f->focusProxy() == w);
}

bool JanelaFundosFixture::ganhaFoco(const QWidget* w)
{
    return test::ate(
        [w] {
            // Offscreen, a read's wait window takes the activation and leaves
            // none when it closes: the user clicks the window again.
            if (w && !QApplication::activeWindow()) const_cast<QWidget*>(w)->window()->activateWindow();
            return temFoco(w);
        },
        5000);
}

void JanelaFundosFixture::quandoModal(std::function<void(QDialog*)> acao)
{
    // The action is moved into the closure because the dialog opens only after this call has
    // returned.
    test::quandoModal([acao = std::move(acao)](QWidget* m) {
        auto* d = qobject_cast<QDialog*>(m);
        ASSERT_NE(d, nullptr);
        acao(d);
        // A dialog left open would keep the step that opened it from returning.
        if (d->isVisible()) d->reject();
    });
}

QString JanelaFundosFixture::ultimaMensagem() const
{
    const QStringList t = dialogs.texts();
    // QStringList::last() must not be called on an empty list.
    return t.isEmpty() ? QString() : t.last();
}

int JanelaFundosFixture::contagem(const QString& tabela)
{
    // The text is appended as it is, so a caller may add a condition: "TABFUNDOINVESTMOV WHERE
    // CODFI = 7".
    return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

} // namespace voxa::test

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is built, so this has to come first. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
