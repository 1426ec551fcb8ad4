// The window system of a screen without a window manager, as an X server
// without one behaves: a window that runs an event loop as it shows, before
// it is put on screen (its first read on a worker behind the wait window, a
// box), hears back from the window system the size its platform window was
// created with (100 × 30 for a dialog, or the size given before its form was
// laid out), and opens at that size unless it takes its own size back; and
// no window is maximized, each shows at its own size. The offscreen platform
// does neither; while this object lives, every window shown meets them as on
// such a screen.
//
//   test::SemGerenciadorDeJanelas semGerenciador;
//   janela.show();
//   EXPECT_GE(janela.width(), janela.minimumSizeHint().width());
#pragma once

#include "AoMostrarJanela.h"

#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

namespace voxa::test {

class SemGerenciadorDeJanelas : public AoMostrarJanela {
public:
    // The windows that heard the size of their creation while they showed.
    int avisadas() const { return avisadas_; }

protected:
    void mostrando(QWidget* janela) override {
        const Qt::WindowType tipo = janela->windowType();
        if (!janela->isWindow() || (tipo != Qt::Window && tipo != Qt::Dialog && tipo != Qt::Tool) ||
            !janela->windowHandle() || janela->windowHandle()->isVisible())
            return;
        // Nobody maximizes a window: it shows at its own size.
        if (janela->windowState() & Qt::WindowMaximized)
            janela->setWindowState(janela->windowState() & ~Qt::WindowMaximized);
        // The window's platform window still has the size of its creation:
        // its size reaches it as it is put on screen. The window system
        // tells its own only to an event loop run before that.
        QTimer::singleShot(0, janela, [this, viva = QPointer<QWidget>(janela)] {
            if (!viva || !viva->isVisible()) return;
            QWindow* nativa = viva->windowHandle();
            if (!nativa || nativa->isVisible() || nativa->size() == viva->size()) return;
            QResizeEvent r(nativa->size(), viva->size());
            QCoreApplication::sendEvent(nativa, &r);
            ++avisadas_;
        });
    }

private:
    int avisadas_ = 0;
};

} // namespace voxa::test
