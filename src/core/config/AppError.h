// The error the system's own services raise with a message for the user
// (for example "Não é possível criar o diretório: " + folder). The
// application's error handler shows message() as it is.
#pragma once

#include <QString>

#include <stdexcept>

namespace voxa {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A text that should have been a number or a date and is not. The error
// handler explains these with its own conversion-error text.
class ConversionError : public AppError {
public:
    using AppError::AppError;
};

} // namespace voxa
