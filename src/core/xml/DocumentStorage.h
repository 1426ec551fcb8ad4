// Internal records of the element tree (Document.cpp and Serializer.cpp only).
#pragma once

#include "core/xml/Document.h"

#include <QList>
#include <QPair>

#include <memory>
#include <vector>

namespace voxa::xml {

// A text held in one of the document's character chunks.
struct TextRef {
    const char16_t* data = nullptr;
    quint32 size = 0;
    QStringView view() const { return QStringView(data, qsizetype(size)); }
    QString toString() const { return view().toString(); }
};

// Element records link to each other by index; 0 means none. The text is
// held as two fields rather than a TextRef to keep the record at 40 bytes.
struct Node {
    const Name* name = nullptr;
    const char16_t* textData = nullptr;
    quint32 textSize = 0;
    quint32 parent = 0;
    quint32 firstChild = 0;
    quint32 lastChild = 0;
    quint32 next = 0;
    quint32 firstAttr = 0; // 1-based index into Storage::attrs

    TextRef text() const { return {textData, textSize}; }
    void setText(TextRef t)
    {
        textData = t.data;
        textSize = t.size;
    }
};
static_assert(sizeof(Node) == 40);

struct Attr {
    const Name* name = nullptr;
    TextRef value;
    quint32 next = 0; // 1-based
};

struct Document::Storage {
    static constexpr quint32 kNodeChunk = 1u << 14;
    static constexpr quint32 kTextChunk = 1u << 20;

    Storage();
    ~Storage();

    Node& node(quint32 i) { return nodeChunks[i >> 14][i & (kNodeChunk - 1)]; }
    const Node& node(quint32 i) const { return nodeChunks[i >> 14][i & (kNodeChunk - 1)]; }

    quint32 newNode(const Name* name);
    TextRef storeText(QStringView value);
    void linkLast(quint32 parent, quint32 child);
    const Name* resolveTag(quint32 parent, const Name* tag) const;
    quint32 findChild(quint32 parent, const Name* tag) const;
    Attr* findAttr(quint32 element, const Name* name);
    void setAttr(quint32 element, const Name* name, QStringView value);

    std::vector<std::unique_ptr<Node[]>> nodeChunks;
    quint32 nodeCount = 0;
    std::vector<std::unique_ptr<char16_t[]>> textChunks;
    quint32 textUsed = 0;
    std::vector<std::unique_ptr<char16_t[]>> bigTexts;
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
};

} // namespace voxa::xml
