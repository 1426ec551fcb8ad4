// Decoding an XML file's bytes for display (see XmlText.h).
#include "core/xmlload/XmlText.h"

#include "core/base/Cp1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace voxa::xmlload {

QString declaredEncodingOf(const QByteArray& bytes) {
    static const QRegularExpression decl(
        QStringLiteral("^\\s*<\\?xml[^>]*?encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    // Latin-1 turns each byte into one character, so the search works before the encoding is
    // known; a declaration whose encoding value does not close within 256 bytes counts as none.
    const QString head = QString::fromLatin1(bytes.left(256));
    const auto m = decl.match(head);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString decodeXmlText(const QByteArray& bytes) {
    QString text;
    // A byte-order mark wins over the declaration, which is not consulted then.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        text = d.decode(bytes);
    } else {
        const QString enc = declaredEncodingOf(bytes).toUpper();
        // Names are compared in upper case; US-ASCII goes through Latin-1 so that bytes above 127
        // still give characters.
        if (enc == QLatin1String("ISO-8859-1") || enc == QLatin1String("LATIN1") ||
            enc == QLatin1String("ISO8859-1") || enc == QLatin1String("US-ASCII")) {
            text = QString::fromLatin1(bytes);
        } else if (enc == QLatin1String("WINDOWS-1252") || enc == QLatin1String("CP1252")) {
            text = fromCp1252(bytes);
        } else if (enc.isEmpty() || enc == QLatin1String("UTF-8") || enc == QLatin1String("UTF8")) {
            text = fromUtf8OrCp1252(bytes);
        } else {
            QStringDecoder d(enc.toLatin1().constData());
            // A name Qt has no decoder for is handled like a missing declaration.
            text = d.isValid() ? d.decode(bytes) : fromUtf8OrCp1252(bytes);
        }
    }
    // Pairs go first: "a\r\nb" gives "a\nb", while replacing lone '\r' first would give "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace voxa::xmlload
