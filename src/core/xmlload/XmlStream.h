// Reading a document once, front to back, without ever holding it whole:
// for files too large to keep as a tree (a year of contas correntes of a big
// municipality is hundreds of megabytes, and its libxml2 tree about nine
// times that).
//   - the bytes come a block at a time from a ByteSource (ByteSource.h: a
//     file, read and never written, or bytes in memory);
//   - the same guards as SafeXml.h: no network, no entities, no DTD, a
//     DOCTYPE ends the reading at once, the size limit, and the bounds of
//     XmlBounds.h checked on each block before the parser sees it;
//   - optionally validated against a compiled schema while it is read: the
//     first problem stops the reading and is reported with its line;
//   - optionally with the namespaces of a foreign header mended while it is
//     read (NamespaceFix), so the schema and the handler both see them mended;
//     any other violation of XML namespaces (a prefix nothing binds) ends the
//     reading at its start tag, reported with the parser's line as a
//     document that is not well-formed;
//   - every element is built as a libxml2 node, so the handler sees an
//     element's whole subtree when the element ends; it says which ended
//     elements it is done with, and those are freed at once.
// Blank text between elements is not kept; the text of an element without
// element children is kept as written.
//
//   struct Contador : xmlload::XmlStreamHandler {
//       int n = 0;
//       bool elementEnded(const xmlNode*, int depth) override { n += depth == 2; return true; }
//   } contador;
//   xmlload::StreamOptions o;
//   o.schema = compiled.get();
//   xmlload::FileBytes arquivo(path);
//   xmlload::StreamResult r = xmlload::streamXml(arquivo, path, contador, o);
//   if (r.error) show(r.error->message()); else if (r.invalid) show(r.invalid->reason);
#pragma once

#include "core/xmlload/ByteSource.h"
#include "core/xmlload/SafeXml.h"

#include <QByteArray>
#include <QHash>

#include <optional>

namespace voxa::xmlload {

class CompiledSchema;

class XmlStreamHandler {
public:
    virtual ~XmlStreamHandler() = default;
    // An element has started: its name, namespace, attributes and ancestors
    // are there, its content is not. The root's depth is 0.
    virtual void elementStarted(const xmlNode* element, int depth);
    // An element has ended with its whole subtree. True: the handler is done
    // with it, and it is freed with its subtree (the root never is). False:
    // it stays inside its parent, e.g. until the record it belongs to ends.
    virtual bool elementEnded(const xmlNode* element, int depth) = 0;
};

// The namespaces of a header written by other software, mended as the
// court's own header declares them. Only what is missing is mended: a root
// that declares another default namespace is left as it is (its reader
// refuses it), and so is a root with a prefix and no default namespace.
struct NamespaceFix {
    // The namespace of the root: elements without a namespace (none
    // declared, or xmlns="") take it.
    QByteArray rootNamespace;
    // Prefixes used without a declaration (lower case), and the namespace
    // each one stands for.
    QHash<QByteArray, QByteArray> prefixes;
};

struct StreamOptions {
    // The size limit and the bounds.
    LoadOptions load;
    const CompiledSchema* schema = nullptr; // validate while reading
    const NamespaceFix* fix = nullptr;      // mend the namespaces while reading
};

struct StreamResult {
    // Too large, beyond the bounds, a DOCTYPE, or not well-formed.
    std::optional<XmlLoadError> error;
    // The first problem the schema found (the reading stopped there).
    std::optional<XmlProblem> invalid;

    bool ok() const { return !error && !invalid; }
};

// Reads the source through the handler, a block at a time. What the
// handler or the source throws is thrown again once the parser is stopped
// and everything it held is freed.
StreamResult streamXml(ByteSource& source, const QString& url, XmlStreamHandler& handler,
                       const StreamOptions& options = {});
StreamResult streamXml(const QByteArray& bytes, const QString& url, XmlStreamHandler& handler,
                       const StreamOptions& options = {});

// The line an element starts on, also past line 65,535 for the elements of
// a stream (libxml2 keeps only 16 bits of it in the node).
int lineOf(const xmlNode* node);

} // namespace voxa::xmlload
