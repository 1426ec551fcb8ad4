// Storage and navigation of the element tree: chunked element records, shared
// text chunks and the get-or-create lookup.
#include "core/xml/Document.h"

#include "core/base/FormatoXml.h"
#include "core/xml/CourtNamespaces.h"
#include "core/xml/DocumentStorage.h"

#include <sys/mman.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <stdexcept>

namespace voxa::xml {

// Gives raw, uninitialised memory for one chunk, or throws std::bad_alloc. Both branches use the C
// allocator, so std::free releases either kind of block.
void* allocateBlock(std::size_t bytes, bool hugePages) {
    if (!hugePages) {
        void* p = std::malloc(bytes);
        if (!p) throw std::bad_alloc();
        return p;
    }
    // aligned_alloc wants a size that is a multiple of the alignment, so the request is rounded
    // up: kBlockBytes + 1 bytes become 2 * kBlockBytes.
    const std::size_t rounded = (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    void* p = std::aligned_alloc(kBlockBytes, rounded);
    if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Advice only: where huge pages are off the block works the same.
    madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

namespace {

const Name* xmlnsName(QStringView prefix) {
    if (prefix.isEmpty()) return Name::intern(u"xmlns");
    return Name::intern(QStringLiteral("xmlns:").append(prefix));
}

// Names are interned, so comparing pointers compares the names. A tag "p:Valor" matches only that
// exact name, while a plain "Valor" matches a child of that local name under whatever prefix.
bool tagMatches(const Name* childName, const Name* tag) {
    return tag->hasPrefix() ? childName == tag : childName->localName() == tag;
}

} // namespace

// --- Storage ---------------------------------------------------------------

Document::Storage::Storage() {
    // Since index 0 is taken here, a zero in parent, firstChild, lastChild, next or root can mean
    // "none".
    newNode(nullptr); // index 0 stands for "no element"
}

Document::Storage::~Storage() = default;

// Keeps the first node chunk and the first text chunk for reuse. Element handles taken before the
// call must be dropped: they hold only an index, which the next elements will occupy again.
void Document::Storage::clear() {
    nodeChunks.resize(1); // node 0, "no element", stays
    // Counting restarts at 1, so newNode() does not reach a chunk boundary, and allocates nothing,
    // until the kept chunk is full.
    nodeCount = 1;
    textChunks.resize(std::min<std::size_t>(textChunks.size(), 1));
    textUsed = 0;
    bigTexts.clear();
    attrs.clear();
    root = 0;
    namespaces.clear();
    proibidos.clear();
    totalProibidos = 0;
}

// Records are addressed by index, and a new chunk is added whenever the index reaches a multiple
// of kNodeChunk. The record starts unlinked; the caller attaches it to a parent or makes it the
// root.
quint32 Document::Storage::newNode(const Name* name) {
    const quint32 index = nodeCount;
    if (index % kNodeChunk == 0) {
        // The first chunk is a plain allocation and later ones ask for huge pages, so a small
        // document stays small.
        Block<Node> block(static_cast<Node*>(allocateBlock(kNodeChunk * sizeof(Node), !nodeChunks.empty())));
        nodeChunks.push_back(std::move(block));
    }
    new (&node(index)) Node{name, nullptr, 0, 0, 0, 0, 0, 0, 0};
    ++nodeCount;
    return index;
}

// Hands out room that is not given back singly: replacing a text takes new room, and the old bytes
// stay until clear() or the end of the document.
char* Document::Storage::textRoom(std::size_t bytes) {
    // A text above a quarter of a chunk gets its own allocation, so moving on to a new chunk
    // leaves less than a quarter of the old one unused.
    if (bytes > kTextChunk / 4) {
        bigTexts.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        return bigTexts.back().get();
    }
    // An odd offset moves up by one, for example 7 to 8. This applies to one-byte texts too, as
    // the width is not known here.
    textUsed += textUsed & 1u; // UTF-16 texts start at an even address
    if (textChunks.empty() || textUsed + bytes > kTextChunk) {
        Block<char> block(static_cast<char*>(allocateBlock(kTextChunk, !textChunks.empty())));
        textChunks.push_back(std::move(block));
        textUsed = 0;
    }
    char* at = textChunks.back().get() + textUsed;
    textUsed += quint32(bytes);
    return at;
}

// Stores one byte a character when the whole text fits ISO-8859-1, else two bytes for each UTF-16
// unit. "é" (U+00E9) takes one byte; a single "€" (U+20AC) makes the entire text wide. The flag in
// the TextRef tells readers which form it is.
TextRef Document::Storage::storeText(QStringView value) {
    if (value.isEmpty()) return {};
    const auto len = quint32(value.size());
    const char16_t* from = value.utf16();
    bool latin1 = true;
    for (quint32 i = 0; i < len; ++i)
        latin1 = latin1 && from[i] <= 0xFF;
    if (!latin1) {
        char* at = textRoom(std::size_t(len) * sizeof(char16_t));
        std::memcpy(at, from, std::size_t(len) * sizeof(char16_t));
        return {at, len, true};
    }
    char* at = textRoom(len);
    for (quint32 i = 0; i < len; ++i)
        at[i] = static_cast<char>(from[i]);
    return {at, len, false};
}

TextRef Document::Storage::storeText(std::string_view latin1) {
    if (latin1.empty()) return {};
    char* at = textRoom(latin1.size());
    std::memcpy(at, latin1.data(), latin1.size());
    return {at, quint32(latin1.size()), false};
}

// Expects a child fresh from newNode(), whose `next` is 0; it becomes the end of the parent's
// chain.
void Document::Storage::linkLast(quint32 parent, quint32 child) {
    Node& p = node(parent);
    Node& c = node(child);
    c.parent = parent;
    // findChild() trusts these bits to rule a name out, so every way of linking a child must set
    // them, as insertChild() also does.
    p.childBits |= c.name->localBit();
    if (p.lastChild)
        node(p.lastChild).next = child;
    else
        p.firstChild = child;
    p.lastChild = child;
}

const Name* Document::Storage::resolveTag(quint32 parent, const Name* tag) const {
    return tag->withPrefixOf(node(parent).name);
}

quint32 Document::Storage::findChild(quint32 parent, const Name* tag) const {
    const Node& p = node(parent);
    // A clear bit proves that no child has this local name and saves the walk. A set bit proves
    // nothing yet, so the children are still compared.
    if (!(p.childBits & tag->localBit())) return 0;
    for (quint32 c = p.firstChild; c; c = node(c).next)
        if (tagMatches(node(c).name, tag)) return c;
    return 0;
}

// Attribute links are positions counted from 1, so that 0 can end the chain; link 1 is attrs[0].
// The returned pointer holds only until attrs grows.
Attr* Document::Storage::findAttr(quint32 element, const Name* name) {
    for (quint32 a = node(element).firstAttr; a; a = attrs[a - 1].next)
        if (attrs[a - 1].name == name) return &attrs[a - 1];
    return nullptr;
}

// Setting an existing attribute replaces its value and keeps its place; a new one goes to the end
// of the element's chain, which preserves the order of first setting.
void Document::Storage::setAttr(quint32 element, const Name* name, QStringView value) {
    confere(element, name, value);
    const TextRef text = storeText(value);
    if (Attr* a = findAttr(element, name)) {
        a->value = text;
        return;
    }
    attrs.push_back(Attr{name, text, 0});
    // Taken after the push, the size is the new record's position counted from 1.
    const auto index = quint32(attrs.size());
    Node& n = node(element);
    if (!n.firstAttr) {
        n.firstAttr = index;
        return;
    }
    quint32 last = n.firstAttr;
    while (attrs[last - 1].next)
        last = attrs[last - 1].next;
    attrs[last - 1].next = index;
}

// --- Element -----------------------------------------------------------------

const Name* Element::name() const {
    return m_doc->d->node(m_node).name;
}
QString Element::tagName() const {
    return name()->qualified();
}
QString Element::localName() const {
    return name()->local().toString();
}
QString Element::prefix() const {
    return name()->prefix().toString();
}

QString Element::namespaceURI() const {
    if (!name()->hasPrefix()) return {};
    return m_doc->namespaceForPrefix(name()->prefix());
}

QString Element::text() const {
    return m_doc->d->node(m_node).text().toString();
}

void Element::setText(QStringView value) const {
    Document::Storage& s = *m_doc->d;
    // The null name marks the value as the element's text rather than an attribute.
    s.confere(m_node, nullptr, value);
    s.node(m_node).setText(s.storeText(value));
}

void Element::setLatin1Text(std::string_view latin1) const {
    Document::Storage& s = *m_doc->d;
    s.confere(m_node, nullptr, latin1);
    s.node(m_node).setText(s.storeText(latin1));
}

// The lookup uses the tag as given, and the parent's prefix is added only when an element has to
// be created. A second call with the same tag returns the same child, so repeated items need
// appendChild().
Element Element::child(const Name* tag) const {
    Document::Storage& s = *m_doc->d;
    if (quint32 c = s.findChild(m_node, tag)) return Element(m_doc, c);
    const quint32 c = s.newNode(s.resolveTag(m_node, tag));
    s.linkLast(m_node, c);
    return Element(m_doc, c);
}

Element Element::findChild(const Name* tag) const {
    const quint32 c = m_doc->d->findChild(m_node, tag);
    return c ? Element(m_doc, c) : Element();
}

Element Element::appendChild(const Name* tag) const {
    Document::Storage& s = *m_doc->d;
    const quint32 c = s.newNode(tag);
    s.linkLast(m_node, c);
    return Element(m_doc, c);
}

Element Element::insertChild(int index, const Name* tag) const {
    Document::Storage& s = *m_doc->d;
    if (index < 0 || index > childCount())
        throw std::out_of_range("insertChild: position outside the element's children");
    // Appending is left to appendChild(), which keeps lastChild right. Below this point the new
    // element always has a sibling after it, so lastChild does not change.
    if (index == childCount()) return appendChild(tag);
    const quint32 c = s.newNode(tag);
    Node& p = s.node(m_node);
    s.node(c).parent = m_node;
    p.childBits |= tag->localBit();
    if (index == 0) {
        s.node(c).next = p.firstChild;
        p.firstChild = c;
    } else {
        quint32 before = p.firstChild;
        // Walks to the child at index - 1. For index 2 the loop runs once and stops at the second
        // child, and the new element follows it.
        for (int i = 1; i < index; ++i)
            before = s.node(before).next;
        s.node(c).next = s.node(before).next;
        s.node(before).next = c;
    }
    return Element(m_doc, c);
}

Element Element::parent() const {
    const quint32 p = m_doc->d->node(m_node).parent;
    return p ? Element(m_doc, p) : Element();
}

Element Element::firstChild() const {
    const quint32 c = m_doc->d->node(m_node).firstChild;
    return c ? Element(m_doc, c) : Element();
}

Element Element::lastChild() const {
    const quint32 c = m_doc->d->node(m_node).lastChild;
    return c ? Element(m_doc, c) : Element();
}

Element Element::nextSibling() const {
    const quint32 c = m_doc->d->node(m_node).next;
    return c ? Element(m_doc, c) : Element();
}

// Walks the whole chain, as no count is stored; insertChild() pays for this walk on each call.
int Element::childCount() const {
    const Document::Storage& s = *m_doc->d;
    int count = 0;
    for (quint32 c = s.node(m_node).firstChild; c; c = s.node(c).next)
        ++count;
    return count;
}

// Reading goes through child(), so asking for an absent element creates it empty and gives 0. Use
// findChild() to look without changing the document; the other typed reads behave the same way.
qint32 Element::childInt(const Name* tag) const {
    return child(tag).text().toInt();
}
namespace {
// The decimal text of an integer, for setLatin1Text.
template <class Int> void setNumber(const Element& e, Int value) {
    // The longest 64-bit value, "-9223372036854775808", has 20 characters, so to_chars always has
    // room and its error code needs no check.
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    e.setLatin1Text(std::string_view(buffer, std::size_t(end - buffer)));
}
} // namespace

void Element::setChildInt(const Name* tag, qint32 value) const {
    setNumber(child(tag), value);
}
quint32 Element::childUInt(const Name* tag) const {
    return child(tag).text().toUInt();
}
void Element::setChildUInt(const Name* tag, quint32 value) const {
    setNumber(child(tag), value);
}
qint64 Element::childInt64(const Name* tag) const {
    return child(tag).text().toLongLong();
}
void Element::setChildInt64(const Name* tag, qint64 value) const {
    setNumber(child(tag), value);
}
Money Element::childMoney(const Name* tag) const {
    return Money::parse(child(tag).text()).value_or(Money());
}
void Element::setChildMoney(const Name* tag, Money value) const {
    child(tag).setLatin1Text(valorXmlLatin1(value));
}
QDate Element::childDate(const Name* tag) const {
    return QDate::fromString(child(tag).text(), Qt::ISODate);
}
void Element::setChildDate(const Name* tag, const QDate& value) const {
    // The test comes before child(), since child() would already create the element.
    if (value.isValid()) child(tag).setLatin1Text(dataXmlLatin1(value));
}

QString Element::attribute(const Name* name) const {
    const Attr* a = m_doc->d->findAttr(m_node, name);
    return a ? a->value.toString() : QString();
}

std::vector<std::pair<const Name*, QString>> Element::attributes() const {
    const Document::Storage& s = *m_doc->d;
    std::vector<std::pair<const Name*, QString>> r;
    for (quint32 a = s.node(m_node).firstAttr; a; a = s.attrs[a - 1].next)
        r.emplace_back(s.attrs[a - 1].name, s.attrs[a - 1].value.toString());
    return r;
}

void Element::setAttribute(const Name* name, QStringView value) const {
    m_doc->d->setAttr(m_node, name, value);
}
qint32 Element::attributeInt(const Name* name) const {
    return attribute(name).toInt();
}
void Element::setAttributeInt(const Name* name, qint32 value) const {
    // The longest value, "-2147483648", has 11 characters.
    char buffer[16];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    setAttribute(name, QString::fromLatin1(buffer, end - buffer));
}

// --- ElementList ---------------------------------------------------------------

int ElementList::Count() const {
    // Compares the full qualified name, unlike findChild(): an unprefixed item tag does not count
    // prefixed children.
    int count = 0;
    for (Element c = m_parent.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.name() == m_itemTag) ++count;
    return count;
}

Element ElementList::item(int index) const {
    if (index >= 0) {
        int seen = 0;
        // `seen` advances only on items of this list. With children A, B, A and index 1, the
        // second A is returned. Each call starts at the first child, so a loop over item() grows
        // with the square of the list; nextSibling() avoids that.
        for (Element c = m_parent.firstChild(); !c.isNull(); c = c.nextSibling())
            if (c.name() == m_itemTag && seen++ == index) return c;
    }
    throw std::out_of_range("Get_Item: position outside the list");
}

// --- Document --------------------------------------------------------------------

Document::Document()
    : d(std::make_unique<Storage>()) {}

// Defined here because the unique_ptr needs the complete Storage type to delete it.
Document::~Document() = default;

Element Document::createRoot(QStringView tag) {
    if (d->root) throw std::logic_error("createRoot: the document already has a root");
    d->root = d->newNode(Name::intern(tag));
    return Element(this, d->root);
}

Element Document::root() const {
    // A handle always holds a non-const Document, so even a const document gives out elements that
    // can be changed.
    return d->root ? Element(const_cast<Document*>(this), d->root) : Element();
}

void Document::declareNamespace(QStringView prefix, QStringView uri) {
    if (!d->root) throw std::logic_error("declareNamespace: the document has no root");
    // The pair serves namespaceForPrefix(), while the attribute set below is what gets written;
    // both must be kept in step.
    d->namespaces.append({prefix.toString(), uri.toString()});
    d->setAttr(d->root, xmlnsName(prefix), uri);
}

QString Document::namespaceForPrefix(QStringView prefix) const {
    for (const auto& ns : d->namespaces)
        if (ns.first == prefix) return ns.second;
    return {};
}

void Document::setSchemaLocation(QStringView value) {
    // Declaring first puts xmlns:xsi ahead of the attribute that uses it. Without a root no prefix
    // is declared, so declareNamespace() throws before anything could be set on node 0.
    if (namespaceForPrefix(u"xsi").isEmpty()) declareNamespace(u"xsi", xmlSchemaInstanceNamespace());
    d->setAttr(d->root, Name::intern(u"xsi:schemaLocation"), value);
}

void Document::clear() {
    d->clear();
}

qsizetype Document::elementCount() const {
    // Leaves out node 0, which stands for "no element".
    return qsizetype(d->nodeCount) - 1;
}

} // namespace voxa::xml
