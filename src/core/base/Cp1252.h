// Windows-1252 text: the character set of the family's databases and INI
// files. Qt's own converters do not cover it on every build, so it lives here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace voxa {

QString fromCp1252(const char* data, qsizetype size);
inline QString fromCp1252(const QByteArray& bytes) {
    return fromCp1252(bytes.constData(), bytes.size());
}

// Characters that Windows-1252 cannot hold become '?'; `lossless` (when given)
// tells whether that happened.
QByteArray toCp1252(const QString& text, bool* lossless = nullptr);

// True when every character of `text` exists in Windows-1252.
bool fitsCp1252(const QString& text);

// UTF-8 when `bytes` are valid UTF-8, Windows-1252 otherwise.
QString fromUtf8OrCp1252(QByteArrayView bytes);

} // namespace voxa
