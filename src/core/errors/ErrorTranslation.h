// Turns an exception into the Portuguese explanation the user sees: a box
// (caption, text, icon) and what should happen next. Nothing here shows
// anything; the exception handler does (ExceptionHandler.h).
//
// Which exception falls in which category, tested in this order:
//   1. voxa::db::FbError whose Firebird status code has a text of its own
//      (the code table) - unless the message names a missing table or
//      column or a connection that could not be completed, which the
//      structure and connection texts of category 5 explain better;
//   2. voxa::DatasetError, and errors of the data-access layer that carry no
//      Firebird code (the layer's own checks): the dataset-layer messages;
//   3. voxa::ConversionError, std::invalid_argument, std::out_of_range:
//      text that does not convert to a number or a date;
//   4. internal faults of the program (other std::logic_error, bad_cast,
//      bad_alloc, bad_function_call ..., exceptions of unknown type): always
//      reported;
//   5. everything else (other FbError, std::exception).
// voxa::AppError carries a message meant for the user and is shown as it is;
// voxa::Aborted is silent.
#pragma once

#include "core/base/Dialogs.h"

#include <QString>
#include <exception>
#include <optional>

namespace voxa::db {
class FbError;
}

namespace voxa {

// What the caller should do after showing the box.
enum class ErrorAction {
    None,      // nothing to show (a silent abort)
    Show,      // show the box; the program goes on
    Retry,     // the work was rolled back by a conflict; the user may try again
    Reconnect, // the connection failed: the main connection must be reopened cleanly
};

struct ErrorBox {
    QString title;
    QString text;
    DialogKind kind = DialogKind::Information;
    friend bool operator==(const ErrorBox&, const ErrorBox&) = default;
};

struct ErrorTranslation {
    int category = 5;
    std::optional<ErrorBox> box; // empty: nothing is shown
    ErrorAction action = ErrorAction::Show;
};

// Upper case of the letters a to z only; accented letters keep their case.
QString upperAscii(const QString& text);

// The whole translation of an exception.
ErrorTranslation translateException(std::exception_ptr error);

// Category 1: the text of a Firebird status code. A code without a text of
// its own gives the generic text with the code and the server's message.
ErrorTranslation translateFirebirdError(long long code, const QString& message);
ErrorTranslation translateFirebirdError(const db::FbError& error);
// The code table's text, or nothing for a code outside it.
std::optional<QString> firebirdCodeText(long long code, const QString& message);

// Category 2, 3, 4, 5 on a message text.
ErrorTranslation translateDatasetMessage(const QString& message);
ErrorTranslation translateConversionMessage(const QString& message);
ErrorTranslation translateInternalFault(const QString& message);
ErrorTranslation translateOtherMessage(const QString& message);

} // namespace voxa
