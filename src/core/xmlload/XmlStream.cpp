// Streaming reader (see XmlStream.h).
//
// The parser calls the outer handlers below, which mend the namespaces and
// pass every event on: to the schema's validating layer (libxml2's SAX plug)
// when there is a schema, which passes it on to the inner handlers, or to the
// inner handlers directly. The inner handlers build the nodes with libxml2's
// own tree builder and hand ended elements to the XmlStreamHandler.
#include "core/xmlload/XmlStream.h"

#include "core/xmlload/EntityLoader.h"
#include "core/xmlload/ErrorRoute.h"
#include "core/xmlload/LoadErrors.h"
#include "core/xmlload/SchemaCache.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

#include <climits>
#include <cstdint>
#include <exception>
#include <vector>

namespace voxa::xmlload {

void XmlStreamHandler::elementStarted(const xmlNode*, int) {}

namespace {

constexpr int kChunk = 256 * 1024;

bool blank(const xmlChar* ch, int len) {
    for (int i = 0; i < len; ++i)
        if (!IS_BLANK_CH(ch[i])) return false;
    return true;
}

class Stream {
public:
    Stream(XmlStreamHandler& handler, const NamespaceFix* fix)
        : handler_(handler)
        , fix_(fix) {}

    xmlParserCtxtPtr ctxt = nullptr;
    // Where the outer handlers pass the events on: the validating layer or
    // the inner handlers, with the data they take.
    xmlSAXHandlerPtr next = nullptr;
    void* nextData = nullptr;

    std::optional<XmlProblem> firstFatal, firstError, invalid;
    // The document is not well-formed under XML namespaces (an element or
    // attribute whose prefix no declaration binds and no NamespaceFix mends,
    // a name with two colons, a prefix bound to nothing ...): the reading
    // stopped there.
    std::optional<XmlProblem> namespaceProblem;
    bool doctype = false;
    int doctypeLine = 0;
    std::exception_ptr thrown;

    // The root's start, or its end, has been read.
    bool rootStarted() const { return rootStarted_; }
    bool rootEnded() const { return rootEnded_; }

    // --- outer handlers: the parser's ---
    static void startDocument(void* ctx) { xmlSAX2StartDocument(self(ctx)->ctxt); }
    static void endDocument(void* ctx) { xmlSAX2EndDocument(self(ctx)->ctxt); }

    static void refuseDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        Stream* s = self(ctx);
        s->doctype = true;
        s->doctypeLine = xmlSAX2GetLineNumber(s->ctxt);
        s->halt();
    }

    static void startElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                             int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                             const xmlChar** attributes) {
        Stream* s = self(ctx);
        ++s->depth_;
        s->rootStarted_ = true;
        if (s->fix_) uri = s->mendedUri(prefix, uri, nbNamespaces, namespaces);
        if (s->unbound(prefix, uri, nbAttributes, attributes)) return;
        s->uris_.resize(static_cast<std::size_t>(s->depth_) + 1);
        s->uris_[static_cast<std::size_t>(s->depth_)] = uri;
        s->next->startElementNs(s->nextData, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes,
                                nbDefaulted, attributes);
    }

    static void endElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*) {
        Stream* s = self(ctx);
        // The end carries the namespace its start was given.
        const xmlChar* uri = s->depth_ >= 0 ? s->uris_[static_cast<std::size_t>(s->depth_)] : nullptr;
        s->next->endElementNs(s->nextData, localname, prefix, uri);
        s->rootEnded_ = s->rootEnded_ || s->depth_ == 0;
        --s->depth_;
    }

    static void text(void* ctx, const xmlChar* ch, int len) {
        Stream* s = self(ctx);
        s->next->characters(s->nextData, ch, len);
    }

    static void parserError(void* ctx, xmlErrorPtr e) {
        Stream* s = self(ctx);
        if (!s || !e) return;
        if (violaNamespaces(e)) {
            // An unbound prefix is kept for its start tag, which decides (a
            // fix may mend it); any other namespace error ends the reading.
            if (e->code == XML_NS_ERR_UNDEFINED_NAMESPACE) {
                s->lastNamespaceError_ = problemFrom(e);
            } else if (!s->namespaceProblem) {
                s->namespaceProblem = problemFrom(e);
                s->halt();
            }
            return;
        }
        if (e->level == XML_ERR_FATAL && !s->firstFatal) s->firstFatal = problemFrom(e);
        if (e->level >= XML_ERR_ERROR && !s->firstError) s->firstError = problemFrom(e);
    }

    // --- the validating layer's ---
    static void validityError(void* ctx, xmlErrorPtr e) {
        Stream* s = self(ctx);
        if (!s || !e || e->level < XML_ERR_ERROR || s->invalid) return;
        s->invalid = problemFrom(e);
        s->halt();
    }

    static int locate(void* ctx, const char** file, unsigned long* line) {
        Stream* s = self(ctx);
        if (!s->ctxt || !s->ctxt->input) return -1;
        if (file) *file = s->ctxt->input->filename;
        if (line) *line = static_cast<unsigned long>(s->ctxt->input->line);
        return 0;
    }

    // --- inner handlers: the tree builder and the XmlStreamHandler ---
    static void innerStart(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                           int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                           const xmlChar** attributes) {
        Stream* s = self(ctx);
        xmlParserCtxtPtr c = s->ctxt;
        const int depth = s->depth_;
        s->sawChild_.resize(static_cast<std::size_t>(depth) + 1);
        if (depth > 0 && !s->sawChild_[static_cast<std::size_t>(depth) - 1]) {
            s->dropBlankText(c->node);
            s->sawChild_[static_cast<std::size_t>(depth) - 1] = true;
        }
        s->sawChild_[static_cast<std::size_t>(depth)] = false;
        xmlNodePtr before = c->node;
        xmlSAX2StartElementNs(c, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted,
                              attributes);
        xmlNodePtr node = c->node;
        if (!node || node == before || node->type != XML_ELEMENT_NODE)
            return; // out of memory: the parser stops
        if (node->line == USHRT_MAX && c->input)
            node->psvi = reinterpret_cast<void*>(static_cast<std::intptr_t>(c->input->line));
        if (uri) s->agreeNamespace(node, uri);
        s->guard([&] { s->handler_.elementStarted(node, depth); });
    }

    static void innerEnd(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
        Stream* s = self(ctx);
        xmlParserCtxtPtr c = s->ctxt;
        xmlNodePtr node = c->node;
        xmlSAX2EndElementNs(c, localname, prefix, uri);
        if (!node || node->type != XML_ELEMENT_NODE) return;
        const int depth = s->depth_;
        bool done = false;
        s->guard([&] { done = s->handler_.elementEnded(node, depth); });
        if (done && depth > 0) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        }
    }

    static void innerText(void* ctx, const xmlChar* ch, int len) {
        Stream* s = self(ctx);
        xmlParserCtxtPtr c = s->ctxt;
        if (!c->node || s->depth_ < 0) return;
        if (!s->sawChild_[static_cast<std::size_t>(s->depth_)]) {
            xmlSAX2Characters(c, ch, len);
            return;
        }
        // Beside element children: blanks are layout. Other text is added
        // as a node of its own (the builder's shortcut for growing the last
        // text node does not know that children were freed meanwhile).
        if (blank(ch, len)) return;
        if (xmlNodePtr t = xmlNewDocTextLen(c->myDoc, ch, len); t && !xmlAddChild(c->node, t)) xmlFreeNode(t);
    }

private:
    static Stream* self(void* ctx) { return static_cast<Stream*>(ctx); }

    // Stops the parser from inside one of its callbacks. Not xmlStopParser:
    // libxml2 2.9 frees the input there, and the parser, still inside the
    // tag that called us, goes on reading it. No callback comes after this,
    // and the reading loop feeds no more bytes.
    void halt() {
        ctxt->disableSAX = 1;
        ctxt->instate = XML_PARSER_EOF;
    }

    template <class F> void guard(F&& f) {
        if (thrown) return;
        try {
            f();
        } catch (...) {
            thrown = std::current_exception();
            halt();
        }
    }

    // Whether the start tag uses a prefix nothing binds: the element's own
    // (after the fix), or an attribute's (the root's attributes go with the
    // header a fix rewrites). Such a tag stops the reading.
    bool unbound(const xmlChar* prefix, const xmlChar* uri, int nbAttributes, const xmlChar** attributes) {
        bool unbound = prefix && !uri;
        const bool headerRewritten = fix_ && fixing_ && depth_ == 0;
        for (int i = 0; i < nbAttributes && !unbound && !headerRewritten; ++i)
            unbound = attributes[5 * i + 1] && !attributes[5 * i + 2];
        if (!unbound) return false;
        XmlProblem p;
        if (lastNamespaceError_) {
            p = *lastNamespaceError_;
        } else {
            p.line = ctxt->input ? ctxt->input->line : 0;
            p.reason =
                QStringLiteral("Namespace prefix %1 is not defined")
                    .arg(QString::fromUtf8(reinterpret_cast<const char*>(prefix ? prefix : attributes[1])));
        }
        if (!namespaceProblem) namespaceProblem = std::move(p);
        --depth_;
        halt();
        return true;
    }

    // The namespace an element is given: see NamespaceFix.
    const xmlChar* mendedUri(const xmlChar* prefix, const xmlChar* uri, int nbNamespaces,
                             const xmlChar** namespaces) {
        if (depth_ == 0) {
            const xmlChar* declaredDefault = nullptr;
            bool hasDefault = false;
            for (int i = 0; i < nbNamespaces; ++i)
                if (!namespaces[2 * i]) {
                    hasDefault = true;
                    declaredDefault = namespaces[2 * i + 1];
                }
            const auto* wanted = reinterpret_cast<const xmlChar*>(fix_->rootNamespace.constData());
            const bool foreign = declaredDefault && *declaredDefault && !xmlStrEqual(declaredDefault, wanted);
            fixing_ = !foreign && (hasDefault || !prefix || !uri);
        }
        if (!fixing_) return uri;
        const auto* wanted = reinterpret_cast<const xmlChar*>(fix_->rootNamespace.constData());
        if (!prefix) return uri ? uri : wanted;
        if (uri) return uri;
        const auto it = fix_->prefixes.constFind(QByteArray(reinterpret_cast<const char*>(prefix)).toLower());
        return it == fix_->prefixes.constEnd() ? nullptr : reinterpret_cast<const xmlChar*>(it->constData());
    }

    // Makes the node's namespace the one its events carried: a namespace
    // declared on the node itself (or made up by the builder for an
    // undeclared prefix) is mended in place; otherwise one in scope with
    // that URI is used, or one declared on the root.
    void agreeNamespace(xmlNodePtr node, const xmlChar* uri) {
        xmlNsPtr ns = node->ns;
        if (ns && ns->href && xmlStrEqual(ns->href, uri)) return;
        bool own = false;
        for (xmlNsPtr d = node->nsDef; d && ns; d = d->next)
            own = own || d == ns;
        if (ns && (own || !ns->href)) {
            if (ns->href) xmlFree(const_cast<xmlChar*>(ns->href));
            ns->href = xmlStrdup(uri);
            return;
        }
        xmlNsPtr found = xmlSearchNsByHref(node->doc, node, uri);
        if (!found) {
            xmlNodePtr root = xmlDocGetRootElement(node->doc);
            const QByteArray prefix = "ns" + QByteArray::number(++madeUp_) + "voxa";
            found = xmlNewNs(root ? root : node, uri, reinterpret_cast<const xmlChar*>(prefix.constData()));
        }
        if (found) node->ns = found;
    }

    // Blank text before an element's first element child is layout.
    void dropBlankText(xmlNodePtr parent) {
        if (!parent) return;
        for (xmlNodePtr t = parent->children; t; t = t->next)
            if (t->type != XML_TEXT_NODE || (t->content && !blank(t->content, xmlStrlen(t->content)))) return;
        while (xmlNodePtr t = parent->children) {
            xmlUnlinkNode(t);
            xmlFreeNode(t);
        }
    }

    XmlStreamHandler& handler_;
    const NamespaceFix* fix_;
    int depth_ = -1;
    std::vector<const xmlChar*> uris_;
    std::vector<char> sawChild_;
    bool fixing_ = false;
    std::optional<XmlProblem> lastNamespaceError_;
    int madeUp_ = 0;
    bool rootStarted_ = false;
    bool rootEnded_ = false;
};

// Whether the bytes hold anything but blanks (and a UTF-8 byte order mark at
// the start).
bool hasContent(const char* bytes, qint64 n, bool atStart) {
    qint64 i = 0;
    if (atStart && n >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF') i = 3;
    for (; i < n; ++i)
        if (!IS_BLANK_CH(static_cast<unsigned char>(bytes[i]))) return true;
    return false;
}

// libxml2's push parser, told that the input has ended, says "Extra content
// at the end of the document" of any document it had not finished (an empty
// one, one cut inside its root), and "Document is empty" of any first
// character that is not '<'. Its reading parser tells them apart: that
// reason, in its words, at the place the push parser stopped.
XmlProblem reasonOfTheEnd(XmlProblem p, const Stream& s, const xmlParserCtxt& c, bool content) {
    const bool unfinished = p.code == XML_ERR_DOCUMENT_END && !s.rootEnded();
    if (!unfinished && p.code != XML_ERR_DOCUMENT_EMPTY) return p;
    if (!s.rootStarted()) {
        p.code = XML_ERR_DOCUMENT_EMPTY;
        p.reason = content ? QStringLiteral("Start tag expected, '<' not found")
                           : QStringLiteral("Document is empty");
        if (!content) {
            p.line = 1;
            p.column = 1;
        }
        return p;
    }
    const xmlNode* open = c.node;
    if (!open || open->type != XML_ELEMENT_NODE) return p;
    QString name = QString::fromUtf8(reinterpret_cast<const char*>(open->name));
    if (open->ns && open->ns->prefix)
        name = QString::fromUtf8(reinterpret_cast<const char*>(open->ns->prefix)) + QLatin1Char(':') + name;
    p.code = XML_ERR_TAG_NOT_FINISHED;
    p.reason = QStringLiteral("Premature end of data in tag %1 line %2").arg(name).arg(lineOf(open));
    return p;
}

// A SAX2 handler of elements and text (blanks included, for the handlers to
// judge).
xmlSAXHandler elementHandlers(startElementNsSAX2Func start, endElementNsSAX2Func end,
                              charactersSAXFunc text) {
    xmlSAXHandler h{};
    h.initialized = XML_SAX2_MAGIC;
    h.startElementNs = start;
    h.endElementNs = end;
    h.characters = text;
    h.ignorableWhitespace = text;
    return h;
}

struct Owned {
    xmlParserCtxtPtr ctxt = nullptr;
    xmlSchemaValidCtxtPtr vctxt = nullptr;
    xmlSchemaSAXPlugPtr plug = nullptr;
    ~Owned() {
        if (plug) xmlSchemaSAXUnplug(plug);
        if (vctxt) xmlSchemaFreeValidCtxt(vctxt);
        if (ctxt) {
            if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
            ctxt->myDoc = nullptr;
            xmlFreeParserCtxt(ctxt);
        }
    }
};

} // namespace

StreamResult streamXml(const QByteArray& bytes, const QString& url, XmlStreamHandler& handler,
                       const StreamOptions& options) {
    MemoryBytes source(bytes);
    return streamXml(source, url, handler, options);
}

StreamResult streamXml(ByteSource& source, const QString& url, XmlStreamHandler& handler,
                       const StreamOptions& options) {
    installSafeEntityLoader();
    StreamResult result;
    const qint64 maxBytes = options.load.maxBytes;
    if (source.size() > maxBytes) {
        result.error = tooLargeError(url, maxBytes);
        return result;
    }
    // Each block is read, counted and checked against the bounds before the
    // parser sees it.
    std::vector<char> block(kChunk);
    BoundsCheck bounds(options.load.bounds);
    qint64 total = 0;
    bool content = false;
    const auto next = [&]() -> qint64 {
        const qint64 n = source.read(block.data(), kChunk);
        content = content || hasContent(block.data(), n, total == 0);
        total += n;
        if (total > maxBytes) {
            result.error = tooLargeError(url, maxBytes);
        } else if (std::optional<XmlProblem> p = n > 0 ? bounds.feed(block.data(), n) : bounds.finish()) {
            result.error = boundsError(url, std::move(*p));
        }
        return result.error ? -1 : n;
    };
    qint64 n = next();
    if (n < 0) return result;

    Stream s(handler, options.fix);
    xmlSAXHandler inner = elementHandlers(Stream::innerStart, Stream::innerEnd, Stream::innerText);
    inner.cdataBlock = Stream::innerText;
    xmlSAXHandler outer = elementHandlers(Stream::startElement, Stream::endElement, Stream::text);
    outer.startDocument = Stream::startDocument;
    outer.endDocument = Stream::endDocument;
    outer.internalSubset = Stream::refuseDoctype;
    outer.serror = Stream::parserError;

    Owned owned;
    ErrorRoute route(&s, Stream::parserError);
    const QByteArray urlBytes = url.toUtf8();
    // The parser learns the encoding from the first bytes.
    const int first = static_cast<int>(std::min<qint64>(n, 4));
    owned.ctxt = xmlCreatePushParserCtxt(&outer, &s, block.data(), first,
                                         url.isEmpty() ? nullptr : urlBytes.constData());
    if (!owned.ctxt) {
        result.error.emplace(LoadFailure::Unreadable, QStringLiteral("Memória insuficiente para ler o XML."));
        return result;
    }
    s.ctxt = owned.ctxt;
    // No XML_PARSE_NOENT (no substitution), no XML_PARSE_DTDLOAD, no
    // XML_PARSE_HUGE (libxml2's own limits stay on); blanks are kept for the
    // handlers above to judge.
    xmlCtxtUseOptions(owned.ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                      XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES | XML_PARSE_COMPACT);
    owned.ctxt->linenumbers = 1;

    s.next = &inner;
    s.nextData = &s;
    if (options.schema && options.schema->get()) {
        owned.vctxt = xmlSchemaNewValidCtxt(options.schema->get());
        if (!owned.vctxt) {
            result.error.emplace(LoadFailure::Unreadable,
                                 QStringLiteral("Memória insuficiente para validar o XML."));
            return result;
        }
        xmlSchemaSetValidStructuredErrors(owned.vctxt, Stream::validityError, &s);
        owned.plug = xmlSchemaSAXPlug(owned.vctxt, &s.next, &s.nextData);
        if (!owned.plug) {
            result.error.emplace(LoadFailure::Unreadable, QStringLiteral("Não foi possível validar o XML."));
            return result;
        }
        xmlSchemaValidateSetLocator(owned.vctxt, Stream::locate, &s);
    }

    const auto stopped = [&] { return owned.ctxt->disableSAX || owned.ctxt->instate == XML_PARSER_EOF; };
    if (n > first) xmlParseChunk(owned.ctxt, block.data() + first, static_cast<int>(n - first), 0);
    while (n > 0 && !stopped()) {
        n = next();
        if (n < 0) return result; // `owned` frees the parser and the nodes
        if (n > 0) xmlParseChunk(owned.ctxt, block.data(), static_cast<int>(n), 0);
    }
    // The parser also stops by itself without a word through the error
    // handlers (bytes its decoder cannot convert): a reading that did not
    // reach the end of the bytes is never taken for a whole document.
    bool reachedEnd = false;
    if (!stopped()) reachedEnd = xmlParseChunk(owned.ctxt, nullptr, 0, 1) != XML_ERR_INVALID_ENCODING;

    const bool wellFormed = owned.ctxt->wellFormed && owned.ctxt->myDoc &&
                            xmlDocGetRootElement(owned.ctxt->myDoc) && s.rootEnded();
    if (s.thrown) {
        std::exception_ptr e = s.thrown;
        s.thrown = nullptr;
        // `owned` frees the parser, the validator and the nodes on the way out.
        std::rethrow_exception(e);
    }
    if (s.doctype) {
        result.error = doctypeError(url, s.doctypeLine);
    } else if (s.namespaceProblem) {
        result.error = malformedError(url, std::move(*s.namespaceProblem));
    } else if (s.invalid) {
        result.invalid = s.invalid;
        if (result.invalid->file.isEmpty()) result.invalid->file = url;
    } else if (!wellFormed || !reachedEnd) {
        XmlProblem p = s.firstFatal ? *s.firstFatal : s.firstError ? *s.firstError : XmlProblem{};
        if (p.reason.isEmpty())
            if (const xmlError* e = xmlCtxtGetLastError(owned.ctxt); e && e->code != 0) p = problemFrom(e);
        p = reasonOfTheEnd(std::move(p), s, *owned.ctxt, content);
        if (p.reason.isEmpty() && !reachedEnd) {
            const xmlChar* encoding =
                owned.ctxt->encoding ? owned.ctxt->encoding : owned.ctxt->input->encoding;
            p.line = owned.ctxt->input ? owned.ctxt->input->line : 0;
            p.reason =
                QStringLiteral("o texto deixa de estar na codificação declarada (%1) depois deste ponto")
                    .arg(encoding ? QString::fromUtf8(reinterpret_cast<const char*>(encoding))
                                  : QStringLiteral("UTF-8"));
        }
        result.error = malformedError(url, std::move(p));
    }
    return result;
}

int lineOf(const xmlNode* node) {
    if (!node) return 0;
    if (node->type == XML_ELEMENT_NODE && node->line == USHRT_MAX && node->psvi)
        return static_cast<int>(reinterpret_cast<std::intptr_t>(node->psvi));
    return static_cast<int>(xmlGetLineNo(node));
}

} // namespace voxa::xmlload
