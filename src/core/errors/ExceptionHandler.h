// The application-wide exception handler. Every exception that leaves a
// command reaches it (the application object catches it in its event
// dispatch and calls handleException); it shows the Portuguese explanation
// through the dialog service and never throws.
//
//   // once, at start-up (the INI lookup does it on its first call):
//   voxa::INSTALA_TRATADOR_EXCECAO();
//   // in the application object's notify():
//   try { return QApplication::notify(o, e); }
//   catch (...) { voxa::handleException(std::current_exception()); return false; }
//
// A connection failure ("Unable to complete ...") is not repaired in place:
// the operation has already been abandoned (its transactions rolled back by
// their guards) and the handler asks the central data module, through the
// reconnect handler it installed, to reopen the main connection cleanly.
#pragma once

#include "core/errors/ErrorTranslation.h"

#include <exception>
#include <functional>

namespace voxa::db {
class FbError;
}

namespace voxa {

using ExceptionHook = std::function<void(std::exception_ptr)>;

// The handler: translates the exception, shows the box and carries out its
// action (a reconnect request). Never throws.
void AppException(std::exception_ptr error) noexcept;

// Makes AppException the handler in force (idempotent).
void INSTALA_TRATADOR_EXCECAO();
// Installs another handler (the central data module has one of its own until
// the first INI lookup installs AppException); an empty hook uninstalls.
void setExceptionHook(ExceptionHook hook);
// What the application object calls with every exception that reaches the
// event loop: the installed handler, or AppException when none is.
void handleException(std::exception_ptr error) noexcept;

// The central data module installs the routine that closes and reopens the
// main connection (datasets included); an empty function removes it.
void setReconnectHandler(std::function<void()> reconnect);

// Shows a translation's box (if any) through the dialog service and runs its
// reconnect request; the common ending of the handler and of callers that
// catch an exception themselves.
void showTranslation(const ErrorTranslation& translation) noexcept;

// Shows the Portuguese text of a Firebird error (its status code), or the
// generic text with the code and the server's message for a code without
// a text of its own.
void TRADUZ_ERRO_IB(const db::FbError& error);

} // namespace voxa
