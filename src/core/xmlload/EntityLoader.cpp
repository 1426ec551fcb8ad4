// The external entity loader of libxml2 (see EntityLoader.h).
#include "core/xmlload/EntityLoader.h"

#include "core/xmlload/SafeXml.h"

#include <QRegularExpression>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>

#include <mutex>

namespace voxa::xmlload {

namespace {

// "http:", "ftp:" ... but not a drive letter ("C:").
bool hasNetworkScheme(const QString& url) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(url).hasMatch() && !url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

xmlParserInputPtr safeLoader(const char* url, const char*, xmlParserCtxtPtr ctxt) {
    if (!url) return nullptr;
    const QString u = QString::fromUtf8(url);
    if (hasNetworkScheme(u)) return nullptr; // the parser reports "failed to load external entity"
    const QString path =
        u.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(u).toLocalFile() : u;
    QByteArray bytes;
    try {
        bytes = readFileBytes(path, LoadOptions{.maxBytes = qint64(64) * 1024 * 1024});
    } catch (const XmlLoadError&) {
        return nullptr;
    }
    xmlParserInputBufferPtr buffer = xmlParserInputBufferCreateMem(
        bytes.constData(), static_cast<int>(bytes.size()), XML_CHAR_ENCODING_NONE);
    if (!buffer) return nullptr;
    xmlParserInputPtr input = xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE);
    if (!input) {
        xmlFreeParserInputBuffer(buffer);
        return nullptr;
    }
    // The name relative references of this file are resolved against.
    input->filename = reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(url)));
    return input;
}

} // namespace

void installSafeEntityLoader() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(safeLoader);
    });
}

} // namespace voxa::xmlload
