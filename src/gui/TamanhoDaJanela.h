// A window opens at the size its form needs: at least the minimum its
// layout asks (minimumSizeHint), within the screen's free area.
//
// A window that does its first work as it shows (its read on a worker
// behind the wait window, a box) runs an event loop before the window
// system has put it on screen. A window system without a window manager
// hands it back, meanwhile, the size its platform window was created with
// (100 × 30 for a dialog, or the size given before its form was laid out),
// and the window would open at that size, below its form. exibeNoTamanho
// runs that work and then gives the window the size it was opening at.
//
//   void showEvent(QShowEvent* e) override {
//       QDialog::showEvent(e);
//       exibeNoTamanho(*this, [this] { FormShow(); });
//   }
#pragma once

#include <QSize>

#include <functional>

class QWidget;

namespace voxa::ui {

// The room a window has on the screen of `janela` (the primary screen
// without one): the screen's free area less the window's frame, or less a
// frame of the usual size while it has none yet.
QSize espacoLivre(const QWidget* janela);

// `pretendido` (the window's size when empty) within its screen's free area
// (its frame left out), and never below the minimum of its form.
QSize tamanhoDoFormulario(const QWidget& janela, QSize pretendido = {});

// Runs `aoExibir`, the work `janela` does as it shows, and gives the window
// back the size it had as it began to show, at least its form's (a widget
// inside another window is sized by that window: only the work runs).
void exibeNoTamanho(QWidget& janela, const std::function<void()>& aoExibir);

} // namespace voxa::ui
