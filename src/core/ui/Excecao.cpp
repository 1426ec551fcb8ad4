/*
 * Brings a caught exception to the user: it travels as an exception_ptr and ends in the
 * application's handler or in a message box.
 */
#include "core/ui/Excecao.h"

#include "core/base/Dialogs.h"

#ifdef VOXA_HAVE_ERRORS
#include "core/errors/ExceptionHandler.h"
#endif

namespace voxa::ui {

void tratarExcecao(std::exception_ptr erro) noexcept {
#ifdef VOXA_HAVE_ERRORS
    handleException(erro);
#else
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()), QStringLiteral("Atenção"));
    } catch (...) {
        showError(QStringLiteral("Erro interno da aplicação."), QStringLiteral("Atenção"));
    }
#endif
}

void primeiraExibicao(bool& mostrada, const std::function<void()>& FormShow) noexcept {
    if (mostrada) return;
    // Set before the call, so a FormShow that throws or shows the window again is not run a second
    // time.
    mostrada = true;
    try {
        FormShow();
    } catch (...) {
        tratarExcecao(std::current_exception());
    }
}

} // namespace voxa::ui
