// The activation as a window manager keeps it: a window shown without
// taking the activation (Qt::WA_ShowWithoutActivating: the wait window of a
// read) leaves it where it was. The offscreen platform gives the activation
// to every window it shows and, when that one closes, to none: the window
// that waited then moves its focus without focus events, so a field it
// leaves after the read never hears it left (and a loaded machine, whose
// reads are slow enough to show their wait window, would decide what a test
// sees). While this object lives, such a window is laid out and painted but
// never put on the platform's screen.
//
//   test::EsperaSemAtivacao semAtivacao;
//   QTest::keyClick(janela.windowHandle(), Qt::Key_Tab);   // the field's read, its wait window
//   EXPECT_TRUE(janela.isActiveWindow());
#pragma once

#include "AoMostrarJanela.h"

namespace voxa::test {

class EsperaSemAtivacao : public AoMostrarJanela {
protected:
    void mostrando(QWidget* janela) override {
        if (janela->isWindow() && janela->testAttribute(Qt::WA_ShowWithoutActivating))
            janela->setAttribute(Qt::WA_DontShowOnScreen);
    }
};

} // namespace voxa::test
