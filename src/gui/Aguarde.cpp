/*
 * Shows a small wait window while the caller keeps working on the GUI thread, painting it
 * explicitly because the event loop may not run meanwhile. AguardeIndicator counts nested begin
 * and end calls, creates the window at need and deletes it when the count returns to zero. If a
 * run's own wait window is visible and no window exists here yet, the text goes to that one
 * instead.
 */
#include "gui/Aguarde.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace voxa::ui {

QLabel* rotuloAguarde(QWidget* janela) {
    auto* rotulo = new QLabel(QStringLiteral("Aguarde..."), janela);
    rotulo->setObjectName(QStringLiteral("lblAguarde"));
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    return rotulo;
}

void pintaFundoAguarde(QWidget& janela) {
    QPainter p(&janela);
    QLinearGradient g(0, 0, 0, janela.height());
    g.setColorAt(0, QColor(236, 242, 250));
    g.setColorAt(1, QColor(190, 208, 232));
    p.fillRect(janela.rect(), g);
    p.setPen(QColor(90, 110, 140));
    // A one-pixel outline falls one pixel beyond the rectangle's width and height, so without the
    // -1 the right and bottom borders would be lost.
    p.drawRect(janela.rect().adjusted(0, 0, -1, -1));
}

TFrmAguarde::TFrmAguarde(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    , lblAguarde_(rotuloAguarde(this))
    , label1_(new QLabel(QStringLiteral("Calculando..."), this)) {
    setObjectName(QStringLiteral("FrmAguarde"));
    setFixedSize(238, 51);
    setWindowOpacity(220.0 / 255.0);
    setAttribute(Qt::WA_ShowWithoutActivating);

    label1_->setObjectName(QStringLiteral("Label1"));
    QFont boldItalic = lblAguarde_->font();
    boldItalic.setItalic(true);
    label1_->setFont(boldItalic);
    label1_->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    layout->addWidget(lblAguarde_);
    layout->addWidget(label1_);
}

void TFrmAguarde::setTexto(const QString& texto) {
    label1_->setText(texto);
    // repaint() draws immediately; update() would wait for an event loop the busy caller may not
    // reach.
    if (isVisible()) repaint();
}

void TFrmAguarde::mostrar() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    // Lets the window system's events through so the window appears. User input stays queued, but
    // timers and posted events can still run inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmAguarde::paintEvent(QPaintEvent*) {
    pintaFundoAguarde(*this);
}

AguardeIndicator::~AguardeIndicator() {
    delete janela_;
}

namespace {

// The wait window of a run going on (AguardeExecucao), if one is shown: the
// scopes of the run show their texts there.
QLabel* textoDaExecucao() {
    // Found by object name among visible top-level windows, so the names "FrmAguardeExecucao" and
    // "Label1" must match those the run's window sets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FrmAguardeExecucao") && w->isVisible())
            return w->findChild<QLabel*>(QStringLiteral("Label1"));
    return nullptr;
}

} // namespace

void AguardeIndicator::begin(const QString& title, const QString& text) {
    // Counted even when the text goes to the run's window, so that each end() still matches its
    // begin().
    ++nivel_;
    if (QLabel* l = textoDaExecucao(); l && !janela_) {
        l->setText(text);
        return;
    }
    if (!janela_) janela_ = new TFrmAguarde;
    janela_->lblAguarde()->setText(title.isEmpty() ? QStringLiteral("Aguarde...") : title);
    janela_->setTexto(text);
    janela_->mostrar();
}

void AguardeIndicator::end() {
    // An end() without a begin() is ignored, so the count never goes negative.
    if (nivel_ > 0 && --nivel_ == 0) {
        delete janela_;
        janela_ = nullptr;
    }
}

} // namespace voxa::ui
