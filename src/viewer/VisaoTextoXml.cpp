// The viewer's text view (see VisaoTextoXml.h).
#include "viewer/VisaoTextoXml.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace voxa::tools {

// Shows a borrowed text through scroll bars that count lines and columns instead of pixels, and
// draws just the cells in the viewport. Caret and anchor are the shared state: the selection is
// the span between them, empty when they are equal. Keys and mouse work out a target and pass it
// to mover, which calls selecionar; that one limits both ends, scrolls, repaints and emits
// cursorMudou. setTexto starts again from the top and must be called again when the same object
// gets other contents, since the caret and the bar ranges belong to the old ones.
VisaoTextoXml::VisaoTextoXml(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void VisaoTextoXml::setTexto(const TextoXml* texto) {
    texto_ = texto;
    cursor_ = ancora_ = {};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    ajustarBarras();
    viewport()->update();
    emit cursorMudou();
}

int VisaoTextoXml::alturaLinha() const {
    // The minimum of 1, here and in larguraCaractere, keeps the divisions by these sizes from
    // dividing by zero.
    return std::max(fontMetrics().lineSpacing(), 1);
}

int VisaoTextoXml::larguraCaractere() const {
    return std::max(fontMetrics().horizontalAdvance(QLatin1Char('M')), 1);
}

int VisaoTextoXml::linhasVisiveis() const {
    return std::max(viewport()->height() / alturaLinha(), 1);
}

void VisaoTextoXml::ajustarBarras() {
    const int linhas = texto_ ? texto_->linhas() : 0;
    verticalScrollBar()->setRange(0, std::max(linhas - linhasVisiveis(), 0));
    verticalScrollBar()->setPageStep(linhasVisiveis());
    const int colunas = std::max(viewport()->width() / larguraCaractere(), 1);
    const qsizetype largura = texto_ ? texto_->larguraMaxima() : 0;
    // The extra column leaves room for the caret after the last character: a width of 200 in 80
    // columns gives a maximum of 121, which shows columns 121 to 200.
    horizontalScrollBar()->setRange(0, int(std::clamp<qsizetype>(largura - colunas + 1, 0, INT_MAX)));
    horizontalScrollBar()->setPageStep(colunas);
}

void VisaoTextoXml::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    ajustarBarras();
}

void VisaoTextoXml::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().base());
    if (!texto_) return;
    const int h = alturaLinha();
    const int cw = larguraCaractere();
    const int ascent = fontMetrics().ascent();
    const int primeira = verticalScrollBar()->value();
    const qsizetype col0 = horizontalScrollBar()->value();
    // The division rounds down, so the extra columns cover the cell cut by the right edge.
    const qsizetype colunas = viewport()->width() / cw + 2;
    const PosicaoTexto de = std::min(ancora_, cursor_);
    const PosicaoTexto ate = std::max(ancora_, cursor_);
    // linhasVisiveis counts whole lines; the <= also draws the line cut by the bottom edge.
    for (int i = 0; i <= linhasVisiveis() && primeira + i < texto_->linhas(); ++i) {
        const int l = primeira + i;
        const int y = i * h;
        QString s = texto_->trecho(l, col0, colunas);
        // One cell per character keeps the drawn text in step with the column arithmetic of caret,
        // selection and mouse.
        s.replace(QLatin1Char('\t'), QLatin1Char(' '));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QPoint(0, y + ascent), s);
        if (temSelecao() && l >= de.linha && l <= ate.linha) {
            // Clips the selection to the columns on screen: with col0 at 10, a selection of
            // columns 5 to 20 gives a = 10 and b = 20, a band ten cells wide from the left edge.
            const qsizetype a = std::max(l == de.linha ? de.coluna : 0, col0);
            // Selected lines before the last one are highlighted up to the right edge, even past
            // their text.
            const qsizetype b = std::min(l == ate.linha ? ate.coluna : col0 + colunas, col0 + colunas);
            if (b > a) {
                const QRect faixa(int(a - col0) * cw, y, int(b - a) * cw, h);
                p.fillRect(faixa, palette().highlight());
                p.setPen(palette().color(QPalette::HighlightedText));
                p.drawText(QPoint(faixa.left(), y + ascent), s.mid(a - col0, b - a));
            }
        }
    }
    const int yc = (cursor_.linha - primeira) * h;
    const qsizetype xc = (cursor_.coluna - col0) * cw;
    if (hasFocus() && yc >= 0 && yc < viewport()->height() && xc >= 0 && xc <= viewport()->width())
        p.fillRect(QRect(int(xc), yc, 2, h), palette().color(QPalette::Text));
}

PosicaoTexto VisaoTextoXml::limitada(PosicaoTexto p) const {
    if (!texto_ || texto_->linhas() == 0) return {};
    // The line is limited first because the column's limit is that line's length, which is itself
    // allowed: the caret may stand after the last character.
    p.linha = std::clamp(p.linha, 0, texto_->linhas() - 1);
    p.coluna = std::clamp<qsizetype>(p.coluna, 0, texto_->tamanhoLinha(p.linha));
    return p;
}

PosicaoTexto VisaoTextoXml::posicaoDoPonto(const QPoint& ponto) const {
    const int cw = larguraCaractere();
    // Half a cell is added to pick the nearest gap between characters: unscrolled, with cells of
    // 10 pixels, x = 14 gives column 1 and x = 15 gives column 2.
    return limitada({verticalScrollBar()->value() + std::max(ponto.y(), 0) / alturaLinha(),
                     horizontalScrollBar()->value() + (std::max(ponto.x(), 0) + cw / 2) / cw});
}

void VisaoTextoXml::garantirVisivel() {
    QScrollBar* v = verticalScrollBar();
    if (cursor_.linha < v->value())
        v->setValue(cursor_.linha);
    else if (cursor_.linha >= v->value() + linhasVisiveis())
        v->setValue(cursor_.linha - linhasVisiveis() + 1);
    QScrollBar* hb = horizontalScrollBar();
    const qsizetype colunas = std::max(viewport()->width() / larguraCaractere(), 1);
    if (cursor_.coluna < hb->value())
        hb->setValue(int(std::min<qsizetype>(cursor_.coluna, INT_MAX)));
    else if (cursor_.coluna >= hb->value() + colunas)
        hb->setValue(int(std::min<qsizetype>(cursor_.coluna - colunas + 1, INT_MAX)));
}

void VisaoTextoXml::selecionar(PosicaoTexto de, PosicaoTexto ate) {
    ancora_ = limitada(de);
    cursor_ = limitada(ate);
    garantirVisivel();
    viewport()->update();
    emit cursorMudou();
}

void VisaoTextoXml::mover(PosicaoTexto para, bool selecionando) {
    selecionar(selecionando ? ancora_ : para, para);
}

QString VisaoTextoXml::textoSelecionado() const {
    return texto_ && temSelecao() ? texto_->entre(ancora_, cursor_) : QString();
}

void VisaoTextoXml::keyPressEvent(QKeyEvent* event) {
    if (!texto_ || texto_->linhas() == 0) return QAbstractScrollArea::keyPressEvent(event);
    if (event == QKeySequence::Copy) {
        if (temSelecao()) QApplication::clipboard()->setText(textoSelecionado());
        return;
    }
    if (event == QKeySequence::SelectAll) {
        const int ultima = texto_->linhas() - 1;
        selecionar({}, {ultima, texto_->tamanhoLinha(ultima)});
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    PosicaoTexto p = cursor_;
    switch (event->key()) {
    case Qt::Key_Up:
        // The line may leave the text in the vertical moves; limitada, after the switch, brings it
        // back.
        --p.linha;
        break;
    case Qt::Key_Down:
        ++p.linha;
        break;
    case Qt::Key_PageUp:
        p.linha -= linhasVisiveis();
        break;
    case Qt::Key_PageDown:
        p.linha += linhasVisiveis();
        break;
    case Qt::Key_Left:
        if (p.coluna > 0)
            --p.coluna;
        else if (p.linha > 0)
            p = {p.linha - 1, texto_->tamanhoLinha(p.linha - 1)};
        break;
    case Qt::Key_Right:
        if (p.coluna < texto_->tamanhoLinha(p.linha))
            ++p.coluna;
        else if (p.linha + 1 < texto_->linhas())
            p = {p.linha + 1, 0};
        break;
    case Qt::Key_Home:
        p = ctrl ? PosicaoTexto{} : PosicaoTexto{p.linha, 0};
        break;
    case Qt::Key_End:
        if (ctrl) p.linha = texto_->linhas() - 1;
        p.coluna = texto_->tamanhoLinha(std::clamp(p.linha, 0, texto_->linhas() - 1));
        break;
    default:
        return QAbstractScrollArea::keyPressEvent(event);
    }
    mover(limitada(p), shift);
}

void VisaoTextoXml::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    mover(posicaoDoPonto(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void VisaoTextoXml::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons().testFlag(Qt::LeftButton)) mover(posicaoDoPonto(event->position().toPoint()), true);
}

} // namespace voxa::tools
