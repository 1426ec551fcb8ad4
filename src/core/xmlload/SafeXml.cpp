// Safe loading of XML files with libxml2 (see SafeXml.h).
#include "core/xmlload/SafeXml.h"

#include "core/xmlload/ErrorRoute.h"

#include "core/xmlload/ByteSource.h"
#include "core/xmlload/EntityLoader.h"
#include "core/xmlload/LoadErrors.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace voxa::xmlload {

namespace {

const char* const kXsi = "http://www.w3.org/2001/XMLSchema-instance";

// libxml2 keeps its strings as UTF-8 whatever the file's own encoding was, so this one conversion
// serves names, values and text.
QString fromXml(const xmlChar* s) {
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

// What the parser reported while one document was parsed.
struct Collector {
    std::optional<XmlProblem> first;
    // The first violation of XML namespaces (an unbound prefix ...): the
    // parser builds the tree all the same, the document is refused.
    std::optional<XmlProblem> firstNamespace;
    bool doctype = false;
    int doctypeLine = 0;
};

// Called by libxml2 for each report while parse() has its ErrorRoute in place. Warnings are
// dropped, and the first error is kept because later ones are often only its consequences.
void coletaErroXml(void* data, xmlErrorPtr e) {
    auto* c = static_cast<Collector*>(data);
    if (!c || !e || e->level < XML_ERR_ERROR) return;
    if (!c->first) c->first = problemFrom(e);
    if (!c->firstNamespace && e->domain == XML_FROM_NAMESPACE) c->firstNamespace = problemFrom(e);
}

// A DOCTYPE ends the parse at once: nothing of the DTD is read.
void refuseDoctype(void* userData, const xmlChar*, const xmlChar*, const xmlChar*) {
    // For SAX callbacks the user data is the parser context, not the collector; parse() leaves the
    // collector in _private for this lookup.
    auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
    auto* c = static_cast<Collector*>(ctxt->_private);
    c->doctype = true;
    c->doctypeLine = xmlSAX2GetLineNumber(ctxt);
    xmlStopParser(ctxt);
}

// Frees the context but not the tree it built, so the document can outlive the context that
// parse() drops on return.
struct CtxtFree {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

} // namespace

QByteArray readFileBytes(const QString& path, const LoadOptions& options) {
    FileBytes file(path);
    // Refused on the reported size, before any buffer is allocated.
    if (file.size() > options.maxBytes)
        throw XmlLoadError(
            LoadFailure::TooLarge,
            QStringLiteral("O arquivo %1 tem %2 bytes, mais que o limite de %3 bytes para um XML.")
                .arg(path)
                .arg(file.size())
                .arg(options.maxBytes));
    // Read at most one byte beyond the limit: a file that grew meanwhile is
    // still refused.
    QByteArray bytes(static_cast<qsizetype>(std::min(file.size(), options.maxBytes) + 1), Qt::Uninitialized);
    qint64 lidos = 0;
    // A read may return less than asked, so the loop runs until a read gives 0. For a file of 10
    // bytes the buffer has 11: the spare byte leaves room for the read that finds the end. If the
    // file grew and all 11 fill up, the buffer doubles to 22 and reading goes on; once the count
    // passes the limit it no longer grows.
    while (lidos < bytes.size()) {
        const qint64 n = file.read(bytes.data() + lidos, bytes.size() - lidos);
        if (n == 0) break;
        lidos += n;
        if (lidos == bytes.size() && lidos <= options.maxBytes) bytes.resize(bytes.size() * 2);
    }
    // Drops the unfilled tail, whose bytes were never initialised; the check below then measures
    // what was really read.
    bytes.truncate(static_cast<qsizetype>(lidos));
    if (bytes.size() > options.maxBytes)
        throw XmlLoadError(LoadFailure::TooLarge,
                           QStringLiteral("O arquivo %1 passa do limite de %2 bytes para um XML.")
                               .arg(path)
                               .arg(options.maxBytes));
    return bytes;
}

XmlDocument XmlDocument::load(const QString& path, const LoadOptions& options) {
    ParseResult r = parse(readFileBytes(path, options), path, options);
    if (r.error) throw *r.error;
    // The document is a member of a local, so without std::move this would ask for a copy, and
    // XmlDocument can only be moved.
    return std::move(r.document);
}

ParseResult XmlDocument::parse(const QByteArray& bytes, const QString& url, const LoadOptions& options) {
    // Must come before the parse, since it also initialises libxml2; repeated calls do nothing.
    installSafeEntityLoader();
    ParseResult result;
    if (std::optional<XmlLoadError> e = checkBeforeParsing(bytes, url, options.maxBytes, options.bounds)) {
        result.error = std::move(e);
        return result;
    }
    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        result.error.emplace(LoadFailure::Unreadable, QStringLiteral("Memória insuficiente para ler o XML."));
        return result;
    }
    Collector collector;
    // The hook and its collector must both be set before the read starts. The collector is a local
    // that outlives the parse, and nothing uses _private after it.
    ctxt->_private = &collector;
    ctxt->sax->internalSubset = refuseDoctype;
    // No XML_PARSE_NOENT (no substitution), no XML_PARSE_DTDLOAD, no
    // XML_PARSE_HUGE (libxml2's own limits stay on).
    const int parseOptions =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES;
    // Kept in a variable so that the pointer handed to libxml2 stays valid for the whole call.
    const QByteArray urlBytes = url.toUtf8();
    // A raw pointer until the parse is accepted: each refusal below has to free it itself.
    xmlDoc* doc = nullptr;
    {
        // The inner block puts the previous error handlers back as soon as the parse ends.
        ErrorRoute route(&collector, coletaErroXml);
        doc = xmlCtxtReadMemory(ctxt.get(), bytes.constData(), static_cast<int>(bytes.size()),
                                url.isEmpty() ? nullptr : urlBytes.constData(), nullptr, parseOptions);
    }
    // Tested first, because stopping the parser also leaves an incomplete result, which the next
    // check could report as malformed instead.
    if (collector.doctype) {
        if (doc) xmlFreeDoc(doc);
        result.error = doctypeError(url, collector.doctypeLine);
        return result;
    }
    if (!doc || !xmlDocGetRootElement(doc) || collector.firstNamespace) {
        if (doc) xmlFreeDoc(doc);
        XmlProblem p;
        if (collector.firstNamespace)
            p = *collector.firstNamespace;
        else if (collector.first)
            p = *collector.first;
        else if (const xmlError* e = xmlCtxtGetLastError(ctxt.get()); e && e->code != 0)
            p = problemFrom(e);
        result.error = malformedError(url, std::move(p));
        return result;
    }
    // From here the result owns the tree and frees it.
    result.document.doc_.reset(doc);
    result.document.url_ = url;
    return result;
}

// Gives null for a null document, which the readers below accept, so the root queries return empty
// strings then.
xmlNode* XmlDocument::root() const {
    return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr;
}

QString XmlDocument::declaredEncoding() const {
    return doc_ ? fromXml(doc_->encoding) : QString();
}

QString XmlDocument::rootNamespace() const {
    return namespaceOf(root());
}

QString XmlDocument::rootLocalName() const {
    return localName(root());
}

QString XmlDocument::schemaReference() const {
    return schemaReferenceOf(root());
}

// simplified() turns line feeds and repeated blanks into single blanks, so the split gives no
// empty parts: "urn:a   a.xsd urn:b b.xsd" yields "a.xsd". A value with a single part is returned
// as it is, and a blank one falls through to noNamespaceSchemaLocation.
QString schemaReferenceOf(const xmlNode* r) {
    if (!r) return {};
    const QString location = attribute(r, "schemaLocation", kXsi).simplified();
    if (!location.isEmpty()) {
        // Pairs of namespace and location: the first pair's location.
        const QStringList parts = location.split(QLatin1Char(' '));
        return parts.size() >= 2 ? parts.at(1) : parts.at(0);
    }
    return attribute(r, "noNamespaceSchemaLocation", kXsi).trimmed();
}

QString localName(const xmlNode* node) {
    return node ? fromXml(node->name) : QString();
}

// Reads the URI the parser bound to the node, so the prefix used in the file makes no difference.
QString namespaceOf(const xmlNode* node) {
    return node && node->ns ? fromXml(node->ns->href) : QString();
}

// Text of nested elements is left out: for <a>x<b>y</b>z</a> the result is "xz". Nothing is
// trimmed.
QString ownText(const xmlNode* node) {
    QString s;
    for (const xmlNode* c = node ? node->children : nullptr; c; c = c->next)
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) s += fromXml(c->content);
    return s;
}

// Text, comments and processing instructions are children too, so having children is not enough.
bool hasElementChildren(const xmlNode* node) {
    for (const xmlNode* c = node ? node->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return true;
    return false;
}

// With no ns only an attribute without a namespace matches, so x:id is not found when asking for
// id. Test for a missing attribute by other means: an empty value looks just as empty here.
QString attribute(const xmlNode* node, const char* name, const char* ns) {
    if (!node) return {};
    xmlChar* v =
        ns ? xmlGetNsProp(node, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(ns))
           : xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    QString s = fromXml(v);
    // libxml2 returns an allocated copy of the value, which belongs to the caller.
    xmlFree(v);
    return s;
}

} // namespace voxa::xmlload
