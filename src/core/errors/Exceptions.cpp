// The program's own exception types and the strict integer conversion.
#include "core/errors/Exceptions.h"

namespace voxa {

Aborted::Aborted()
    : AppError(QStringLiteral("Operation aborted")) {}

ConversionError notAnIntegerError(const QString& text) {
    return ConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
}

int toIntStrict(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) throw notAnIntegerError(text);
    return value;
}

} // namespace voxa
