#include "gui/CaixaDeTextoLongo.h"

#include "gui/TamanhoDaJanela.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace voxa::ui {

namespace {
// A plain box wraps its text at half the screen, at most this wide
// (QMessageBox's own limit), its icon beside the text.
constexpr int kLarguraDaCaixaSimples = 500;
// Beside a plain box's text, besides its icon: its margins and the text's
// indent, taken wide.
constexpr int kMargensDoTexto = 40;
// The width of a long text: a little wider than a plain box's, for a long
// list to read in fewer lines.
constexpr int kLarguraDoTextoLongo = 560;

// The area of the text: as tall as the text at its width, so the box opens
// that tall, within the screen.
class AreaDoTexto : public QScrollArea {
public:
    AreaDoTexto(QLabel* texto, int largura, QWidget* pai)
        : QScrollArea(pai)
        , largura_(largura) {
        setWidget(texto);
        setWidgetResizable(true);
        // Framed: a list that scrolls.
        setFrameShape(QFrame::StyledPanel);
        // Tab reaches it, and the keys scroll it.
        setFocusPolicy(Qt::StrongFocus);
    }
    QSize sizeHint() const override {
        const int moldura = 2 * frameWidth();
        return {largura_ + verticalScrollBar()->sizeHint().width() + moldura,
                widget()->heightForWidth(largura_) + moldura};
    }

private:
    int largura_;
};

// The picture a QMessageBox shows for `icone`, at its size.
QPixmap figuraDe(QMessageBox::Icon icone, const QWidget& caixa) {
    QStyle::StandardPixmap figura = QStyle::SP_MessageBoxInformation;
    switch (icone) {
    case QMessageBox::NoIcon:
        return {};
    case QMessageBox::Information:
        break;
    case QMessageBox::Warning:
        figura = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Critical:
        figura = QStyle::SP_MessageBoxCritical;
        break;
    case QMessageBox::Question:
        figura = QStyle::SP_MessageBoxQuestion;
        break;
    }
    QStyle* estilo = caixa.style();
    const int lado = estilo->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &caixa);
    return estilo->standardIcon(figura, nullptr, &caixa).pixmap(QSize(lado, lado), caixa.devicePixelRatioF());
}
} // namespace

bool cabeNumaCaixaSimples(const QString& texto, const QWidget* dono) {
    const QSize livre = espacoLivre(dono);
    QLabel rotulo;
    rotulo.setTextFormat(Qt::PlainText);
    rotulo.setWordWrap(true);
    rotulo.setText(texto);
    const int largura = qMin(livre.width() / 2, kLarguraDaCaixaSimples) -
                        rotulo.style()->pixelMetric(QStyle::PM_MessageBoxIconSize) - kMargensDoTexto;
    // Below the text: the buttons and the box's margins.
    const int abaixo =
        QPushButton(QStringLiteral("OK")).sizeHint().height() + 2 * rotulo.fontMetrics().lineSpacing();
    return rotulo.heightForWidth(qMax(largura, 1)) + abaixo <= livre.height();
}

CaixaDeTextoLongo::CaixaDeTextoLongo(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                                     QMessageBox::StandardButtons botoes, QWidget* dono)
    : QDialog(dono) {
    setWindowTitle(titulo);
    auto* figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("icone"));
    figura->setPixmap(figuraDe(icone, *this));
    figura->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    figura->setVisible(icone != QMessageBox::NoIcon);

    texto_ = new QLabel;
    texto_->setObjectName(QStringLiteral("texto"));
    texto_->setTextFormat(Qt::PlainText);
    texto_->setText(texto);
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Set off from the area's frame.
    texto_->setContentsMargins(8, 6, 8, 6);
    // It takes the area's width, wrapped at it, however long its lines.
    QSizePolicy politica = texto_->sizePolicy();
    politica.setHorizontalPolicy(QSizePolicy::Ignored);
    texto_->setSizePolicy(politica);
    texto_->setTextInteractionFlags(Qt::TextInteractionFlags(
        style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
    auto* area = new AreaDoTexto(texto_, kLarguraDoTextoLongo, this);

    botoes_ = new QDialogButtonBox(QDialogButtonBox::StandardButtons::fromInt(botoes.toInt()), this);
    botoes_->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(botoes_, &QDialogButtonBox::clicked, this,
            [this](QAbstractButton* botao) { done(botoes_->standardButton(botao)); });

    auto* linha = new QHBoxLayout;
    linha->addWidget(figura);
    linha->addWidget(area, 1);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(linha, 1);
    coluna->addWidget(botoes_);
    // As tall as its text, within the screen: what does not fit scrolls.
    resize(tamanhoDoFormulario(*this, sizeHint()));
}

QString CaixaDeTextoLongo::text() const {
    return texto_->text();
}

QAbstractButton* CaixaDeTextoLongo::button(QMessageBox::StandardButton qual) const {
    return botoes_->button(QDialogButtonBox::StandardButton(qual));
}

void CaixaDeTextoLongo::setDefaultButton(QMessageBox::StandardButton qual) {
    if (auto* botao = qobject_cast<QPushButton*>(button(qual))) {
        botao->setDefault(true);
        botao->setFocus();
    }
}

} // namespace voxa::ui
