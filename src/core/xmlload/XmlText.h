// The characters of an XML file for showing it as text: decoded with the
// encoding its declaration names (ISO-8859-1 for the court's files), or by a
// byte-order mark, or as UTF-8 (Windows-1252 when the bytes are no UTF-8).
// The bytes are not changed; line breaks are given as '\n'.
#pragma once

#include <QByteArray>
#include <QString>

namespace voxa::xmlload {

// The encoding named in the XML declaration ("" when none).
QString declaredEncodingOf(const QByteArray& bytes);

QString decodeXmlText(const QByteArray& bytes);

} // namespace voxa::xmlload
