// The prefix tool's window offscreen: its refused path.
#include "prefixes/ui/FrmAtualizarPrefixos.h"
#include "core/base/Dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace voxa::tools::ui {
namespace {

// Scripted dialogs and a replaced file chooser let the start handler be called directly, so a
// refusal can be followed through its message, the chooser and the button's final state.
TEST(FrmAtualizarPrefixos, RefusesAnotherExtensionAndOpensTheChooser) {
    ScriptedDialogs dialogs;
    TfrmAtualizarPrefixosComArqAnt j;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Atualizar Prefixos (.pas)"));
    EXPECT_EQ(j.lbLinhas->text(), QStringLiteral("0 de 0"));
    QString escolhidoPara;
    // The empty return leaves no path chosen, while the captured argument shows that the chooser
    // starts from the refused path.
    j.escolheArquivo = [&](QWidget*, const QString& inicio) {
        escolhidoPara = inicio;
        return QString();
    };
    j.edArqNovo->setText(QStringLiteral("/tmp/Novo.txt"));
    j.btnIniciarClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Arquivo \".pas\" não informado!")});
    EXPECT_EQ(escolhidoPara, QStringLiteral("/tmp/Novo.txt"));
    EXPECT_TRUE(j.btnIniciar->isEnabled());
}

} // namespace
} // namespace voxa::tools::ui
