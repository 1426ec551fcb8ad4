// The ordered element tree behind every generated AUDESP document.
//
// Elements come into being on first access and stand in their parent in the
// order of creation; nothing is ever reordered. An unprefixed tag takes the
// prefix (and so the namespace) of its parent; "p:Name" takes prefix p. Only
// the root carries namespace declarations. The document is serialised into
// the exact lines the shared file writer expects: the declaration, then one
// element a line, two blanks a level.
//
// Storage is compact: elements live in chunked arrays of small fixed records,
// names are interned (see Name.h) and texts sit in shared character chunks, so
// a document of a few million elements stays a small multiple of its file.
#pragma once

#include "core/base/Money.h"
#include "core/xml/Name.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace voxa::xml {

class Document;

// Appends `text` to `out` with "&", "<" and ">" escaped as element text.
void appendEscapedText(QString& out, QStringView text);
// Appends `text` to `out` escaped as the serialiser escapes an attribute's
// value: the markup characters, the quote, and the tab, line feed and
// carriage return a parser would fold.
void appendEscapedAttribute(QString& out, QStringView text);

// A handle on one element of a document: cheap to copy, valid while the
// document lives. A default-constructed handle is null.
class Element {
public:
    Element() = default;

    bool isNull() const { return m_doc == nullptr; }
    Document* document() const { return m_doc; }
    bool operator==(const Element& o) const { return m_doc == o.m_doc && m_node == o.m_node; }

    const Name* name() const;
    QString tagName() const;
    QString localName() const;
    QString prefix() const;
    // The namespace the root declares for this element's prefix; empty for an
    // unprefixed element (the root itself has no namespace).
    QString namespaceURI() const;

    QString text() const;
    void setText(QStringView value) const;
    // The same with ISO-8859-1 bytes (numbers, amounts, dates), held as they
    // are given.
    void setLatin1Text(std::string_view latin1) const;

    // The first child whose qualified name (for a prefixed tag) or local name
    // (for an unprefixed tag) equals `tag`; created as the last child when
    // there is none.
    Element child(const Name* tag) const;
    Element child(QStringView tag) const { return child(Name::intern(tag)); }
    // The same lookup without creating; null when absent.
    Element findChild(const Name* tag) const;
    Element findChild(QStringView tag) const { return findChild(Name::intern(tag)); }

    // A new element as the last child, or at `index` among all children
    // (0 <= index <= childCount(); throws std::out_of_range otherwise).
    // `tag` is used as given, with no prefix taken from this element.
    Element appendChild(const Name* tag) const;
    Element insertChild(int index, const Name* tag) const;

    Element parent() const;
    Element firstChild() const;
    Element lastChild() const;
    Element nextSibling() const;
    int childCount() const;

    // Simple children: get-or-create, then read or write the text.
    QString childText(const Name* tag) const { return child(tag).text(); }
    void setChildText(const Name* tag, QStringView value) const { child(tag).setText(value); }
    // Integer reads give 0 for text that is not a number.
    qint32 childInt(const Name* tag) const;
    void setChildInt(const Name* tag, qint32 value) const;
    quint32 childUInt(const Name* tag) const;
    void setChildUInt(const Name* tag, quint32 value) const;
    qint64 childInt64(const Name* tag) const;
    void setChildInt64(const Name* tag, qint64 value) const;
    // Amounts and dates in the forms of core/base/FormatoXml.h. Reads give
    // zero or a null date for text that is not one. A null date is no value:
    // setting it creates nothing and leaves an existing element as it is.
    Money childMoney(const Name* tag) const;
    void setChildMoney(const Name* tag, Money value) const;
    QDate childDate(const Name* tag) const;
    void setChildDate(const Name* tag, const QDate& value) const;

    // Attributes on this element, written in the order of first setting.
    QString attribute(const Name* name) const;
    // Every attribute with its value, in the order they are written.
    std::vector<std::pair<const Name*, QString>> attributes() const;
    void setAttribute(const Name* name, QStringView value) const;
    qint32 attributeInt(const Name* name) const;
    void setAttributeInt(const Name* name, qint32 value) const;

protected:
    Element(Document* doc, quint32 node)
        : m_doc(doc)
        , m_node(node) {}

    Document* m_doc = nullptr;
    quint32 m_node = 0;

    friend class Document;
};

// The items of one repeated child: elements of the item tag among the
// parent's children. Add appends after all children; Insert counts all
// children; Count and item() see only this list's items.
class ElementList {
public:
    ElementList() = default;
    ElementList(const Element& parent, const Name* itemTag)
        : m_parent(parent)
        , m_itemTag(itemTag) {}

    int Count() const;
    // Throws std::out_of_range when `index` is not an item position.
    Element item(int index) const;
    Element addItem() const { return m_parent.appendChild(m_itemTag); }
    Element insertItem(int index) const { return m_parent.insertChild(index, m_itemTag); }

    const Element& parent() const { return m_parent; }
    const Name* itemTag() const { return m_itemTag; }

private:
    Element m_parent;
    const Name* m_itemTag = nullptr;
};

// An ElementList whose items are of the binding type T.
template <class T> class TypedList : public ElementList {
public:
    using ElementList::ElementList;
    T Add() const { return T(addItem()); }
    T Insert(int index) const { return T(insertItem(index)); }
    T Get_Item(int index) const { return T(item(index)); }
};

using LineSink = std::function<void(QStringView line)>;

// Where the serialiser writes its lines (no line ends in them): the file
// writer takes the lines of ISO-8859-1 characters, nearly all, as the bytes
// it writes.
class LineOutput {
public:
    virtual ~LineOutput() = default;
    // A line with a character beyond ISO-8859-1.
    virtual void line(QStringView line) = 0;
    // A line all of whose characters are in ISO-8859-1, as those bytes.
    virtual void latin1Line(std::string_view line) = 0;
};

// A value set with a character that XML 1.0 forbids (a control character
// other than tab, line feed and carriage return). The document keeps the
// value as given; the file writer refuses a document that has any.
struct ValorProibido {
    // The record the value belongs to: the nearest repeated element above
    // the value with its position and the first value it holds
    // ("MovimentoMensal nº 3 (ContaContabil 111110101)"), or the element
    // under the root that holds it ("Descritor").
    QString registro;
    // The path from the record down to the value ("CodigoContabil/ContaContabil",
    // "@atributo" for an attribute).
    QString campo;
    char16_t caractere = 0;
    // "Registro R, campo C: caractere de controle U+0001, que o XML não admite"
    QString descricao() const;
    // The same without the record, for a caller that names it its own way:
    // "campo C: caractere de controle U+0001, que o XML não admite"
    QString descricaoDoCampo() const;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    void setVersion(const QString& version) { m_version = version; }
    const QString& version() const { return m_version; }
    // Kept for the caller's information; the declaration line carries the
    // version only and the file writer completes it with the encoding.
    void setEncoding(const QString& encoding) { m_encoding = encoding; }
    const QString& encoding() const { return m_encoding; }
    // Empty elements written "<a></a>" instead of "<a/>": the file writer
    // renames elements of the licitação files by their start and end tags
    // only, so there an empty element must have both.
    void setEmptyElementsAsPairs(bool pairs) { m_emptyAsPairs = pairs; }
    bool emptyElementsAsPairs() const { return m_emptyAsPairs; }

    // Creates the root, unprefixed and without namespace. Only one root.
    Element createRoot(QStringView tag);
    Element root() const;

    // Namespace declarations on the root, written in the order of the calls:
    // an empty prefix declares the default namespace.
    void declareNamespace(QStringView prefix, QStringView uri);
    QString namespaceForPrefix(QStringView prefix) const;
    // Sets xsi:schemaLocation on the root, declaring xsi first when needed.
    void setSchemaLocation(QStringView value);

    // Serialisation: line 0 is the declaration; no line ends in the lines.
    // Every text is escaped and every element closed here, so the lines are
    // well-formed XML whatever the values (a value with a character XML
    // forbids is noted when set, see valoresProibidos()).
    void serialize(const LineSink& sink) const;
    void serialize(LineOutput& out) const { serialize(out, Element(), {}); }
    QStringList lines() const;

    // Streaming a large part: the same lines, except that `hole` is always
    // written with a start and an end tag and `fill(depth)` is called
    // between its own children and its end tag, to write further children
    // `depth` levels deep (built one at a time in a part document, see
    // serializeChildren()), so the whole document is never held at once.
    void serialize(const LineSink& sink, const Element& hole,
                   const std::function<void(int depth)>& fill) const;
    void serialize(LineOutput& out, const Element& hole, const std::function<void(int depth)>& fill) const;
    // The lines of the root's children (not the root itself), `depth` levels
    // deep: a part document whose root stands for the element it fills.
    // Empty elements are written as the whole document writes them.
    void serializeChildren(const LineSink& sink, int depth, bool emptyAsPairs) const;
    void serializeChildren(LineOutput& out, int depth, bool emptyAsPairs) const;
    // The same for the children of `of` (the root when null), with a hole of
    // their own: a part that streams a large list of its own in turn.
    void serializeChildren(LineOutput& out, int depth, bool emptyAsPairs, const Element& of,
                           const Element& hole, const std::function<void(int depth)>& fill) const;
    // Empties the document (root, namespaces, values) and keeps the first
    // block of its storage for the next part, so that building one part
    // after another touches no new memory.
    void clear();

    qsizetype elementCount() const;

    // Values with characters XML forbids, in the order they were set (at
    // most the first 100), and how many there were in all.
    std::vector<ValorProibido> valoresProibidos() const;
    qsizetype totalValoresProibidos() const;

    // The internal records (DocumentStorage.h); opaque to users.
    struct Storage;

private:
    std::unique_ptr<Storage> d;
    QString m_version = QStringLiteral("1.0");
    QString m_encoding;
    bool m_emptyAsPairs = false;

    friend class Element;
    friend class ElementList;
};

// The typed root of a binding document together with the document it lives in.
template <class Root> class TypedDocument {
public:
    TypedDocument(std::unique_ptr<Document> document, const Root& root)
        : m_document(std::move(document))
        , m_root(root) {}

    Document& document() const { return *m_document; }
    const Root& root() const { return m_root; }
    const Root* operator->() const { return &m_root; }
    QStringList lines() const { return m_document->lines(); }
    void serialize(const LineSink& sink) const { m_document->serialize(sink); }

private:
    std::unique_ptr<Document> m_document;
    Root m_root;
};

} // namespace voxa::xml
