/*
 * Builds placeholder windows that carry only a caption and the same fixed note. Two small classes
 * lay out the contents, one as a plain widget and one as a dialog with a close button, and the
 * factory functions at the end choose the object name and caption for each window.
 */
#include "core/ui/StandIns.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace voxa::ui {

namespace {
const QString kNota = QStringLiteral("Esta janela ainda não está disponível nesta versão.");
}

ProvisionalChild::ProvisionalChild(const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    // Given this as parent, the layout installs itself on the window, and Qt deletes it and the
    // label with the window.
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(kNota, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

ProvisionalDialog::ProvisionalDialog(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kNota, this));
    auto* buttons = new QDialogButtonBox(this);
    // RejectRole makes the box emit rejected on a click, so the dialog closes with
    // QDialog::Rejected.
    QPushButton* fechar = buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Made without a parent: the caller has to give it one or delete it.
QWidget* criarTfrminicial() {
    return new ProvisionalChild(QStringLiteral("frminicial"), QStringLiteral("Peças do Planejamento"));
}

QWidget* criarTFrmLicitacao() {
    return new ProvisionalChild(QStringLiteral("FrmLicitacao"),
                                QStringLiteral("Gerar Arquivos XML - Licitação"));
}

QWidget* criarTfrmmensais() {
    return new ProvisionalChild(QStringLiteral("frmmensais"), QStringLiteral("Movimentos Contábeis"));
}

QDialog* criarTFormXmlEdit(QWidget* owner) {
    return new ProvisionalDialog(QStringLiteral("FormXmlEdit"), QStringLiteral("Editor de Xml"), owner);
}

QDialog* criarTfrmAtualizarPrefixosComArqAnt(QWidget* owner) {
    return new ProvisionalDialog(QStringLiteral("frmAtualizarPrefixosComArqAnt"),
                                 QStringLiteral("Atualizar Prefixos (.pas)"), owner);
}

} // namespace voxa::ui
