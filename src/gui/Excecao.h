// Hands an exception caught by a window to the application's exception
// handler (or, in a build without it, shows its text).
#pragma once

#include <exception>
#include <functional>

namespace voxa::ui {

void tratarExcecao(std::exception_ptr erro) noexcept;

// The first-showing step of a window (its FormShow), run from showEvent only
// the first time: `mostrada` is set before it runs, and an exception it
// raises goes to the application's handler instead of leaving the event.
//
//   void showEvent(QShowEvent* e) override { QDialog::showEvent(e); primeiraExibicao(mostrada_, [this] {
//   FormShow(); }); }
void primeiraExibicao(bool& mostrada, const std::function<void()>& FormShow) noexcept;

} // namespace voxa::ui
