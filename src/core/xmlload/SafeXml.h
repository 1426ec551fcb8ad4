// Loading an XML file that someone else wrote, safely:
//   - the file's bytes are read by us (the file is never opened for writing,
//     never decompressed: libxml2 opening a file by name would inflate gzip
//     and xz) and parsed from memory;
//   - no network access (XML_PARSE_NONET), no entity substitution, no DTD
//     loading; a document with a DOCTYPE is refused as soon as the parser
//     meets it, so no entity can be declared at all;
//   - a size limit (256 MiB unless told otherwise), and bounds on depth,
//     attributes per element and text length (XmlBounds.h);
//   - a document that is not well-formed under XML namespaces (a prefix no
//     declaration binds, a name with two colons ...) is refused like any
//     other malformed one;
//   - errors carry the parser's own line and column.
//
//   using namespace voxa::xmlload;
//   XmlDocument doc = XmlDocument::load(path);          // throws XmlLoadError
//   QString ns = doc.rootNamespace();                   // from the parsed root
//   ParseResult r = XmlDocument::parse(bytes, path);    // no throw: r.error
//
// Elements are meant to be recognised by namespace URI and local name, not by
// prefix: see rootNamespace(), localName() and namespaceOf().
#pragma once

#include "core/xmlload/XmlBounds.h"
#include "core/xmlload/XmlProblem.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>
#include <optional>

namespace voxa::xmlload {

struct LoadOptions {
    qint64 maxBytes = qint64(256) * 1024 * 1024;
    // Depth, attributes per element and text length (XmlBounds.h).
    XmlBounds bounds;
};

// The bytes of a file, read without changing it. Throws XmlLoadError
// (NotFound, Unreadable, TooLarge).
QByteArray readFileBytes(const QString& path, const LoadOptions& options = {});

struct ParseResult;

class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(XmlDocument&&) noexcept = default;
    XmlDocument& operator=(XmlDocument&&) noexcept = default;

    // Reads and parses the file. Throws XmlLoadError.
    static XmlDocument load(const QString& path, const LoadOptions& options = {});
    // Parses bytes; `url` (the file's path, may be empty) is the base for
    // relative references and the name in problems. Never throws for bad
    // input: the result's error says what is wrong.
    static ParseResult parse(const QByteArray& bytes, const QString& url = {},
                             const LoadOptions& options = {});

    bool isNull() const { return !doc_; }
    xmlDoc* get() const { return doc_.get(); }
    xmlNode* root() const;
    // The path or URL given when loading.
    const QString& url() const { return url_; }
    // The encoding named in the declaration ("" when none: UTF-8).
    QString declaredEncoding() const;

    // The root element's namespace URI and local name ("" when none).
    QString rootNamespace() const;
    QString rootLocalName() const;
    // The schema the document names: the location part (after the first
    // blank, trimmed) of the root's xsi:schemaLocation, otherwise the root's
    // xsi:noNamespaceSchemaLocation; "" when neither is there.
    QString schemaReference() const;

private:
    struct Free {
        void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
    };
    std::unique_ptr<xmlDoc, Free> doc_;
    QString url_;
};

struct ParseResult {
    XmlDocument document; // null when error is set
    std::optional<XmlLoadError> error;
};

// Small readers over libxml2 nodes.
// XmlDocument::schemaReference() of a root element (also one being read as a
// stream, whose attributes are there when it starts).
QString schemaReferenceOf(const xmlNode* root);
QString localName(const xmlNode* node);
QString namespaceOf(const xmlNode* node);
// The text directly inside an element (its text and CDATA children joined).
QString ownText(const xmlNode* node);
// True for an element that has at least one element child.
bool hasElementChildren(const xmlNode* node);
// The value of the attribute of that local name in that namespace ("" for no
// namespace); "" when missing.
QString attribute(const xmlNode* node, const char* localName, const char* ns = nullptr);

} // namespace voxa::xmlload
