// Qt's own dialogs in Portuguese once the program's start-up has installed
// Qt's translations: the dialog service's box and the file dialog.
#include "core/base/Dialogs.h"
#include "gui/QtDialogs.h"
#include "gui/TraducoesQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::ui;

TEST(TraducoesQt, DialogosDoQtEmPortugues) {
    ASSERT_TRUE(instalarTraducoesQt()) << "qtbase_pt_BR.qm (package qt6-translations-l10n) is missing";

    // The dialog service's box, read while it is open.
    QtDialogs dialogs;
    QStringList botoes;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons())
            botoes << b->text();
        box->addButton(QMessageBox::Close);
        botoes << box->button(QMessageBox::Close)->text();
        box->button(QMessageBox::Cancel)->click();
    });
    DialogRequest pedido;
    pedido.text = QStringLiteral("Continuar?");
    pedido.buttons = DialogButtons::OkCancel;
    EXPECT_EQ(dialogs.show(pedido), DialogAnswer::Cancel);
    EXPECT_EQ(botoes,
              (QStringList{QStringLiteral("OK"), QStringLiteral("&Cancelar"), QStringLiteral("Fechar")}));

    // The file dialog as the windows open it: its caption and fields.
    QFileDialog arquivo;
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    arquivo.setAcceptMode(QFileDialog::AcceptOpen);
    arquivo.show();
    EXPECT_EQ(arquivo.windowTitle(), QStringLiteral("Abrir"));
    QStringList rotulos;
    for (QLabel* l : arquivo.findChildren<QLabel*>())
        if (!l->text().isEmpty()) rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Procurar em:")) &&
                rotulos.contains(QStringLiteral("&Nome do arquivo:")))
        << rotulos.join(QLatin1Char('|')).toStdString();
    QStringList botoesArquivo;
    for (QAbstractButton* b : arquivo.findChild<QDialogButtonBox*>()->buttons())
        botoesArquivo << b->text();
    EXPECT_EQ(botoesArquivo, (QStringList{QStringLiteral("&Abrir"), QStringLiteral("Cancelar")}));
    arquivo.reject();
}
