// Puts the keyboard focus on a field of a window as the user's click would,
// however loaded the machine: a wait window of the window's own reads takes
// the activation while it shows and, offscreen, leaves none when it closes,
// so the window is activated again until the field holds the focus.
#pragma once

#include "EsperaExecucao.h"

#include <QWidget>

namespace voxa::test {

inline bool focaNaJanela(QWidget* campo, int ms = 60000) {
    return ate(
        [campo] {
            QWidget* janela = campo->window();
            if (!janela->isActiveWindow()) janela->activateWindow();
            if (!campo->hasFocus()) campo->setFocus(Qt::OtherFocusReason);
            return janela->isActiveWindow() && campo->hasFocus();
        },
        ms);
}

} // namespace voxa::test
