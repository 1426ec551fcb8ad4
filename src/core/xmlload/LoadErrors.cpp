// The loader's refusals (see LoadErrors.h).
#include "core/xmlload/LoadErrors.h"

#include "core/xmlload/CausaXml.h"

namespace voxa::xmlload {

namespace {

QString fromUtf8(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// Supplies the subject of each refusal's sentence, so one with no url still reads whole: "O
// documento passa do limite" against "O arquivo a.xml passa do limite".
QString nomeArquivo(const QString& url) {
    return url.isEmpty() ? QStringLiteral("O documento") : QStringLiteral("O arquivo ") + url;
}

} // namespace

// The level alone does not decide: the three codes listed below are let through even when reported
// at error level, while any other namespace code at that level or above counts as a violation. A
// null report is no violation.
bool violaNamespaces(const xmlError* e) {
    if (!e || e->domain != XML_FROM_NAMESPACE || e->level < XML_ERR_ERROR) return false;
    switch (e->code) {
    case XML_WAR_NS_URI:
    case XML_WAR_NS_URI_RELATIVE:
    case XML_WAR_NS_COLUMN:
        return false;
    default:
        return true;
    }
}

// Copies the texts, because libxml2 owns the strings behind e and may replace them at its next
// error. The pointer must not be null.
XmlProblem problemFrom(const xmlError* e) {
    XmlProblem p;
    p.line = e->line;
    p.column = e->int2;
    p.code = e->code;
    // libxml2 ends its messages with a line feed, which would break the sentence the reason is put
    // into.
    p.reason = fromUtf8(e->message).trimmed();
    p.file = fromUtf8(e->file);
    return p;
}

std::optional<XmlLoadError> checkBeforeParsing(const QByteArray& bytes, const QString& url, qint64 maxBytes,
                                               const XmlBounds& bounds) {
    // The size goes first, so an oversized input is refused without being scanned. Exactly
    // maxBytes bytes still pass.
    if (bytes.size() > maxBytes) return tooLargeError(url, maxBytes);
    if (std::optional<XmlProblem> p = checkBounds(bytes, bounds)) return boundsError(url, std::move(*p));
    return std::nullopt;
}

XmlLoadError tooLargeError(const QString& url, qint64 maxBytes) {
    return XmlLoadError(
        LoadFailure::TooLarge,
        QStringLiteral("%1 passa do limite de %2 bytes para um XML.").arg(nomeArquivo(url)).arg(maxBytes));
}

XmlLoadError boundsError(const QString& url, XmlProblem p) {
    // The bounds scan sees only bytes and reports a line and a reason; the file's name is added
    // here.
    p.file = url;
    // The text is built in its own statement because the return below moves p away.
    const QString texto = QStringLiteral("%1 passa dos limites aceitos para um XML: %2 (linha %3).")
                              .arg(nomeArquivo(url), p.reason)
                              .arg(p.line);
    return XmlLoadError(LoadFailure::Bounds, texto, std::move(p));
}

XmlLoadError doctypeError(const QString& url, int line) {
    XmlProblem p;
    p.line = line;
    p.reason = QStringLiteral("DOCTYPE");
    p.file = url;
    return XmlLoadError(LoadFailure::Doctype,
                        QStringLiteral("%1 contém uma declaração DOCTYPE (linha %2), que não é aceita por "
                                       "segurança: um XML do AUDESP não tem DOCTYPE.")
                            .arg(nomeArquivo(url))
                            .arg(line),
                        p);
}

XmlLoadError malformedError(const QString& url, XmlProblem p) {
    // The reason is empty when the parse failed and nothing was reported; the sentence still needs
    // a cause.
    if (p.reason.isEmpty()) p.reason = QStringLiteral("Documento vazio");
    if (p.file.isEmpty()) p.file = url;
    // The sentence below already gives the line, so none is passed here.
    const QString frase = fraseDoProblema(p.reason, 0);
    const QString texto = QStringLiteral("%1 não é um XML bem formado. Linha %2, coluna %3: %4")
                              .arg(nomeArquivo(url))
                              .arg(p.line)
                              .arg(p.column)
                              .arg(frase.isEmpty() ? p.reason : frase);
    return XmlLoadError(LoadFailure::Malformed, texto, std::move(p));
}

} // namespace voxa::xmlload
