// Hands an exception caught by a window to the application's exception
// handler (or, in a build without it, shows its text).
#pragma once

#include <exception>

namespace voxa::ui {

void tratarExcecao(std::exception_ptr erro) noexcept;

} // namespace voxa::ui
