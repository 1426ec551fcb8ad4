// Exception types of the program besides voxa::AppError and
// voxa::ConversionError (core/config/AppError.h):
//
//   Aborted       a silent abort: the operation stops and nothing is shown
//                 (the user already saw why, or cancelled).
//   DatasetError  a failure of the in-memory datasets (row lists, models):
//                 missing field, required field, closed dataset ... Its
//                 messages use the wording the exception handler recognises,
//                 e.g. "CdsX: Field 'NOME' not found", "Field 'X' must have
//                 a value", "Key violation".
#pragma once

#include "core/config/AppError.h"

#include <QString>

namespace voxa {

class Aborted : public AppError {
public:
    Aborted();
};

class DatasetError : public AppError {
public:
    using AppError::AppError;
};

// The conversion error of a text that is not a whole number:
// "'x' is not a valid integer value".
ConversionError notAnIntegerError(const QString& text);
// A whole number from text (blanks around it allowed); throws
// notAnIntegerError(text) otherwise.
int toIntStrict(const QString& text);

} // namespace voxa
