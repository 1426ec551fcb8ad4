// The application-wide exception handler and its installation.
#include "core/errors/ExceptionHandler.h"

#include "core/errors/ErrorMessages.h"

#include <utility>

namespace voxa {

namespace {

ExceptionHook g_hook;
std::function<void()> g_reconnect;

void showBox(const ErrorBox& box) {
    dialogs().show({box.kind, box.title, box.text, DialogButtons::Ok, DialogAnswer::Ok});
}

} // namespace

void showTranslation(const ErrorTranslation& translation) noexcept {
    try {
        if (translation.box) showBox(*translation.box);
        if (translation.action == ErrorAction::Reconnect && g_reconnect) {
            try {
                g_reconnect();
            } catch (...) {
                // A reconnect that fails is reported like any other error.
                const ErrorTranslation failed = translateException(std::current_exception());
                if (failed.box) showBox(*failed.box);
            }
        }
    } catch (...) {
        // The dialog service itself failed; there is nothing left to show with.
    }
}

void AppException(std::exception_ptr error) noexcept {
    try {
        showTranslation(translateException(error));
    } catch (...) {
    }
}

void INSTALA_TRATADOR_EXCECAO() {
    g_hook = [](std::exception_ptr e) { AppException(e); };
}

void setExceptionHook(ExceptionHook hook) {
    g_hook = std::move(hook);
}

void handleException(std::exception_ptr error) noexcept {
    try {
        if (g_hook)
            g_hook(error);
        else
            AppException(error);
    } catch (...) {
        // An installed handler that throws falls back to the standard one.
        AppException(std::current_exception());
    }
}

void setReconnectHandler(std::function<void()> reconnect) {
    g_reconnect = std::move(reconnect);
}

void TRADUZ_ERRO_IB(const db::FbError& error) {
    const ErrorTranslation t = translateFirebirdError(error);
    if (t.box) showBox(*t.box);
}

} // namespace voxa
