// Hands an exception caught by a window to the application's exception
// handler (or, in a build without it, shows its text).
#pragma once

#include <exception>
#include <functional>

class QWidget;

namespace voxa::ui {

void tratarExcecao(std::exception_ptr erro) noexcept;

// The first-showing step of `janela` (its FormShow), run from showEvent only
// the first time: `mostrada` is set before it runs, an exception it raises
// goes to the application's handler instead of leaving the event, and the
// window opens at the size its form needs (exibeNoTamanho).
//
//   void showEvent(QShowEvent* e) override {
//       QDialog::showEvent(e);
//       primeiraExibicao(*this, mostrada_, [this] { FormShow(); });
//   }
void primeiraExibicao(QWidget& janela, bool& mostrada, const std::function<void()>& FormShow) noexcept;

} // namespace voxa::ui
