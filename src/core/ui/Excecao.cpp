#include "core/ui/Excecao.h"

#include "core/base/Dialogs.h"

#ifdef VOXA_HAVE_ERRORS
#include "core/errors/ExceptionHandler.h"
#endif

namespace voxa::ui {

void tratarExcecao(std::exception_ptr erro) noexcept
{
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

} // namespace voxa::ui
