/*
 * Routes an exception caught in a window to the application's handler, and runs a window's
 * first-showing step under that protection.
 */
#include "gui/Excecao.h"

#include "core/base/Dialogs.h"

#include "core/errors/ExceptionHandler.h"
#include "gui/TamanhoDaJanela.h"

namespace voxa::ui {

void tratarExcecao(std::exception_ptr erro) noexcept {
    handleException(erro);
}

void primeiraExibicao(QWidget& janela, bool& mostrada, const std::function<void()>& FormShow) noexcept {
    if (mostrada) return;
    mostrada = true;
    // An exception leaving this noexcept function would end the program, so FormShow's is caught
    // inside the callback.
    exibeNoTamanho(janela, [&FormShow] {
        try {
            FormShow();
        } catch (...) {
            tratarExcecao(std::current_exception());
        }
    });
}

} // namespace voxa::ui
