/*
 * Builds the frame shared by the derived windows, stacked from top to bottom as title, tool bar,
 * body and confirmation bar, and turns some keys into focus moves or a close. Only BtnSair is
 * connected here, to a reject of the dialog; the other buttons do nothing until a derived window
 * connects them. Escape goes through the buttons' own path, so it does whatever a click would do.
 */
#include "gui/FormBase.h"

#include "gui/DMImg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxa::ui {

TFormBase::TFormBase(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormBase"));
    setWindowTitle(QStringLiteral("Contas"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 233, 216));
    setPalette(pal);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    PnTitulo_ = new QLabel(this);
    PnTitulo_->setObjectName(QStringLiteral("PnTitulo"));
    // Plain text, so that a title holding markup characters is shown as written.
    PnTitulo_->setTextFormat(Qt::PlainText);
    PnTitulo_->setFixedHeight(29);
    PnTitulo_->setStyleSheet(
        QStringLiteral("background: rgb(0,64,128); color: white; font-weight: bold; padding-left: 6px;"));
    l->addWidget(PnTitulo_);

    PnInc_ = new QFrame(this);
    PnInc_->setObjectName(QStringLiteral("PnInc"));
    auto* li = new QHBoxLayout(PnInc_);
    li->setContentsMargins(4, 2, 4, 2);
    // Each call appends its button to the bar, so the order of the calls below is the order on
    // screen, left to right.
    auto ferramenta = [&](const QString& nome, const QString& texto, TDMImg::Icone icone) {
        auto* b = new QToolButton(PnInc_);
        b->setObjectName(nome);
        b->setText(texto);
        b->setIcon(DMImg().icone(icone));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        li->addWidget(b);
        return b;
    };
    BtnIncluir_ =
        ferramenta(QStringLiteral("BtnIncluir"), QStringLiteral("&Inserir"), TDMImg::Icone::Inserir);
    BtnAlterar_ =
        ferramenta(QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"), TDMImg::Icone::Alterar);
    BtnExcluir_ =
        ferramenta(QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"), TDMImg::Icone::Excluir);
    BtnLocalizar_ =
        ferramenta(QStringLiteral("BtnLocalizar"), QStringLiteral("&Localizar"), TDMImg::Icone::Localizar);
    BtnImprimir_ =
        ferramenta(QStringLiteral("BtnImprimir"), QStringLiteral("Im&primir"), TDMImg::Icone::Imprimir);
    li->addStretch();
    l->addWidget(PnInc_);

    corpo_ = new QWidget(this);
    corpo_->setObjectName(QStringLiteral("corpo"));
    // The only stretch factor in the column: extra height goes to the body, not to the bars.
    l->addWidget(corpo_, 1);

    PnConf_ = new QFrame(this);
    PnConf_->setObjectName(QStringLiteral("PnConf"));
    auto* lc = new QHBoxLayout(PnConf_);
    lc->addStretch();
    BtnOk_ = new QPushButton(DMImg().icone(TDMImg::Icone::Confirmar), QStringLiteral("&Confirmar"), PnConf_);
    BtnOk_->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel_ =
        new QPushButton(DMImg().icone(TDMImg::Icone::Cancelar), QStringLiteral("Cancela&r"), PnConf_);
    BtnCancel_->setObjectName(QStringLiteral("BtnCancel"));
    for (auto* b : {BtnOk_, BtnCancel_}) {
        // A push button inside a dialog is auto-default unless told otherwise, and Enter on it
        // would click it instead of reaching keyPressEvent, which moves the focus.
        b->setAutoDefault(false);
        lc->addWidget(b);
    }
    auto* pnSair = new QFrame(PnConf_);
    pnSair->setObjectName(QStringLiteral("PnSair"));
    auto* ls = new QHBoxLayout(pnSair);
    ls->setContentsMargins(0, 0, 0, 0);
    BtnSair_ = new QPushButton(QStringLiteral("Sair (Esc)"), pnSair);
    BtnSair_->setObjectName(QStringLiteral("BtnSair"));
    BtnSair_->setAutoDefault(false);
    ls->addWidget(BtnSair_);
    lc->addWidget(pnSair);
    // Hides BtnSair along with its frame. To bring it back, show the frame: showing the button
    // alone has no effect on screen while its parent is hidden.
    pnSair->setVisible(false);
    l->addWidget(PnConf_);

    connect(BtnSair_, &QPushButton::clicked, this, &TFormBase::BtnSairClick);
}

void TFormBase::BtnSairClick() {
    reject();
}

// Receives only the keys the focused control left unhandled, so a control that uses Enter or Down
// itself keeps them. The handled cases return without calling QDialog, whose own handling would
// press a default button on Enter and reject on Escape. With PnConf hidden, BtnCancel is not
// visible either, so Escape rejects directly.
void TFormBase::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Cancelar is the Escape button.
        if (BtnCancel_->isVisible() && BtnCancel_->isEnabled())
            BtnCancel_->click();
        else
            BtnSairClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace voxa::ui
