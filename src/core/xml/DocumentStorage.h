// Internal records of the element tree (Document.cpp and Serializer.cpp only).
#pragma once

#include "core/xml/Document.h"

#include <QList>
#include <QPair>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace voxa::xml {

// Large blocks of the tree's storage: element records and text characters.
// The first block of each kind is an ordinary allocation whose pages are
// touched only as it fills, so a small document stays small. The further
// blocks of a large document are aligned to 2 MiB and marked for transparent
// huge pages: filling them then takes one page fault per 2 MiB instead of
// one per 4 KiB, and those faults, not the copying, were most of the time of
// building a document of millions of elements.
struct BlockFree {
    void operator()(void* p) const noexcept { std::free(p); }
};
template <class T> using Block = std::unique_ptr<T[], BlockFree>;
constexpr std::size_t kBlockBytes = std::size_t(2) << 20;
// Uninitialised room for `bytes`; throws std::bad_alloc.
void* allocateBlock(std::size_t bytes, bool hugePages);

// A text held in one of the document's character chunks: its ISO-8859-1
// bytes when every character fits in one (nearly every value of the court's
// files, written out as it is held), else its UTF-16 characters.
struct TextRef {
    const char* data = nullptr;
    quint32 size = 0; // characters
    bool wide = false;
    std::string_view latin1() const { return {data, size}; }
    QStringView utf16() const {
        return QStringView(reinterpret_cast<const char16_t*>(data), qsizetype(size));
    }
    QString toString() const {
        return wide ? utf16().toString() : QString::fromLatin1(data, qsizetype(size));
    }
};
// Element records link to each other by index; 0 means none. The text is
// held as two fields rather than a TextRef to keep the record at 48 bytes:
// the size's top bit says the characters are UTF-16.
struct Node {
    static constexpr quint32 kWide = 0x80000000u;
    const Name* name = nullptr;
    const char* textData = nullptr;
    quint32 textSize = 0;
    quint32 parent = 0;
    quint32 firstChild = 0;
    quint32 lastChild = 0;
    quint32 next = 0;
    quint32 firstAttr = 0; // 1-based index into Storage::attrs
    quint64 childBits = 0; // the localBit() of every child's name

    TextRef text() const { return {textData, textSize & ~kWide, (textSize & kWide) != 0}; }
    void setText(TextRef t) {
        textData = t.data;
        textSize = t.size | (t.wide ? kWide : 0u);
    }
};
static_assert(sizeof(Node) == 48);

struct Attr {
    const Name* name = nullptr;
    TextRef value;
    quint32 next = 0; // 1-based
};

struct Document::Storage {
    static constexpr quint32 kNodeChunk = quint32(kBlockBytes / sizeof(Node));
    static constexpr quint32 kTextChunk = quint32(kBlockBytes);

    Storage();
    ~Storage();
    // Back to the state of a new document, keeping the first blocks.
    void clear();

    Node& node(quint32 i) { return nodeChunks[i / kNodeChunk][i % kNodeChunk]; }
    const Node& node(quint32 i) const { return nodeChunks[i / kNodeChunk][i % kNodeChunk]; }

    quint32 newNode(const Name* name);
    TextRef storeText(QStringView value);
    TextRef storeText(std::string_view latin1);
    void linkLast(quint32 parent, quint32 child);
    const Name* resolveTag(quint32 parent, const Name* tag) const;
    quint32 findChild(quint32 parent, const Name* tag) const;
    Attr* findAttr(quint32 element, const Name* name);
    void setAttr(quint32 element, const Name* name, QStringView value);
    // Room for `bytes` in the text chunks, at an even address.
    char* textRoom(std::size_t bytes);

    std::vector<Block<Node>> nodeChunks;
    quint32 nodeCount = 0;
    std::vector<Block<char>> textChunks;
    quint32 textUsed = 0;
    std::vector<std::unique_ptr<char[]>> bigTexts;
    std::vector<Attr> attrs;
    quint32 root = 0;
    QList<QPair<QString, QString>> namespaces;

    // Values given with a character XML 1.0 forbids (ValoresProibidos.cpp):
    // the element, the attribute (null for the text) and the character.
    struct Proibido {
        quint32 element;
        const Name* attribute;
        char16_t character;
    };
    std::vector<Proibido> proibidos; // the first kMaxProibidos
    qsizetype totalProibidos = 0;
    static constexpr std::size_t kMaxProibidos = 100;
    // Notes the first forbidden character of `value`, if any.
    void confere(quint32 element, const Name* attribute, QStringView value);
    void confere(quint32 element, const Name* attribute, std::string_view latin1);
};

} // namespace voxa::xml
