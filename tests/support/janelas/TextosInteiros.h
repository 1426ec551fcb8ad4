// Whether a window shows its texts whole, measured rather than looked at:
// each label and button shown has the room its text needs (a word-wrapped
// label the height its text takes at its width) and lies within the
// window's contents (one in a scrolling area: the area does, and scrolls
// to the rest), and the window lies within its screen's free area.
//
//   EXPECT_EQ(test::textosCortados(janela), QStringList{});
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace voxa::test {

// "name: what is cut" for each text of `janela` that does not show whole.
inline QStringList textosCortados(const QWidget& janela) {
    QStringList cortados;
    const auto tamanho = [](const QSize& s) {
        return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    };
    if (const QScreen* tela = janela.screen();
        tela && !tela->availableGeometry().contains(janela.frameGeometry()))
        cortados << QStringLiteral("%1: beyond the screen").arg(janela.objectName());
    const QRect conteudo = janela.contentsRect();
    // What of `w` the window must hold: the scrolling area it is in, or itself.
    const auto mostradoPor = [&janela](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != &janela; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p)) return p;
        return w;
    };
    for (const QWidget* w : janela.findChildren<QWidget*>()) {
        const auto* rotulo = qobject_cast<const QLabel*>(w);
        const auto* botao = qobject_cast<const QAbstractButton*>(w);
        if ((!rotulo && !botao) || !w->isVisibleTo(&janela)) continue;
        const QString nome =
            w->objectName().isEmpty() ? (rotulo ? rotulo->text() : botao->text()) : w->objectName();
        const QWidget* mostrado = mostradoPor(w);
        if (!conteudo.contains(QRect(mostrado->mapTo(&janela, QPoint(0, 0)), mostrado->size())))
            cortados << nome + QStringLiteral(": beyond the window");
        if (rotulo && rotulo->wordWrap()) {
            const int precisa = rotulo->heightForWidth(rotulo->width());
            if (precisa > rotulo->height())
                cortados << QStringLiteral("%1: %2 high at width %3, its text needs %4")
                                .arg(nome)
                                .arg(rotulo->height())
                                .arg(rotulo->width())
                                .arg(precisa);
        } else if (w->sizeHint().width() > w->width() || w->sizeHint().height() > w->height()) {
            cortados << nome + QStringLiteral(": ") + tamanho(w->size()) + QStringLiteral(", needs ") +
                            tamanho(w->sizeHint());
        }
    }
    return cortados;
}

} // namespace voxa::test
