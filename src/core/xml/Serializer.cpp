// Turns the element tree into the lines the shared file writer expects:
// `<?xml version="1.0"?>`, then one element a line indented two blanks a
// level; `<a>v</a>` for text, `<a/>` (or `<a></a>`) for an empty element.
#include "core/xml/Document.h"
#include "core/xml/DocumentStorage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace voxa::xml {

namespace {

// The references of one character, or nothing when it stands as it is:
// markup characters always; in an attribute also the quote and the blanks a
// parser would fold into spaces (tab, line feed); a carriage return always,
// since a parser reads it as a line feed. An attribute never keeps a '>', so
// the file writer's rules on tags see the whole tag.
const char16_t* referencia(char16_t c, bool attribute) {
    switch (c) {
    case u'&':
        return u"&amp;";
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    case u'\r':
        return u"&#13;";
    case u'"':
        return attribute ? u"&quot;" : nullptr;
    case u'\t':
        return attribute ? u"&#9;" : nullptr;
    case u'\n':
        return attribute ? u"&#10;" : nullptr;
    default:
        return nullptr;
    }
}

void appendEscaped(QString& out, QStringView text, bool attribute) {
    for (QChar c : text) {
        if (const char16_t* r = referencia(c.unicode(), attribute))
            out += QStringView(r);
        else
            out += c;
    }
}

bool needsEscape(QStringView text) {
    for (QChar c : text)
        if (c == u'&' || c == u'<' || c == u'>' || c == u'"' || c.unicode() < 0x20) return true;
    return false;
}

// Assembles one line in a buffer that only grows, so a line costs copies and
// no allocation; the sink sees a view of it.
class LineBuilder {
public:
    LineBuilder(const Document::Storage& s, const LineSink& sink)
        : m_s(s)
        , m_sink(sink) {
        m_buffer.resize(256);
    }

    void clear() { m_size = 0; }

    void put(QStringView text) {
        const qsizetype n = text.size();
        if (m_size + n > m_buffer.size()) grow(n);
        char16_t* to = reinterpret_cast<char16_t*>(m_buffer.data()) + m_size;
        const char16_t* from = text.utf16();
        // Names and most values are a few characters: a plain loop costs
        // less than a call of memcpy for each.
        if (n <= 32) {
            for (qsizetype i = 0; i < n; ++i)
                to[i] = from[i];
        } else {
            std::memcpy(to, from, size_t(n) * sizeof(char16_t));
        }
        m_size += n;
    }

    void put(char16_t c) {
        if (m_size == m_buffer.size()) grow(1);
        m_buffer.data()[m_size++] = QChar(c);
    }

    void indent(int depth) {
        const qsizetype n = 2 * qsizetype(depth);
        if (m_size + n > m_buffer.size()) grow(n);
        std::fill_n(m_buffer.data() + m_size, n, QChar(u' '));
        m_size += n;
    }

    void openTag(const Node& n) {
        put(u'<');
        put(n.name->qualified());
        for (quint32 a = n.firstAttr; a; a = m_s.attrs[a - 1].next) {
            const Attr& attr = m_s.attrs[a - 1];
            put(u' ');
            put(attr.name->qualified());
            put(u"=\"");
            if (needsEscape(attr.value.view()))
                putEscaped(attr.value.view(), true);
            else
                put(attr.value.view());
            put(u'"');
        }
    }

    void closeTag(const Node& n) {
        put(u"</");
        put(n.name->qualified());
        put(u'>');
    }

    void text(QStringView value) {
        if (needsEscape(value))
            putEscaped(value, false);
        else
            put(value);
    }

    void flush() { m_sink(QStringView(m_buffer.constData(), m_size)); }

private:
    void grow(qsizetype extra) { m_buffer.resize(std::max(2 * m_buffer.size(), m_size + extra)); }

    void putEscaped(QStringView text, bool attribute) {
        QString escaped;
        appendEscaped(escaped, text, attribute);
        put(escaped);
    }

    const Document::Storage& m_s;
    const LineSink& m_sink;
    QString m_buffer;
    qsizetype m_size = 0;
};

} // namespace

void appendEscapedText(QString& out, QStringView text) {
    appendEscaped(out, text, false);
}

namespace {

// Writes the element `top` and everything under it, `depth` levels deep.
// When the walk meets `hole`, `fill` is called after the hole's own children
// and before its end tag; the hole is always written with a start and an end
// tag, so that what `fill` writes stands between them.
void writeSubtree(const Document::Storage& s, LineBuilder& out, quint32 top, int depth, bool emptyAsPairs,
                  quint32 hole, const std::function<void(int)>& fill) {
    auto close = [&](quint32 element, int level) {
        if (element == hole) fill(level + 1);
        out.clear();
        out.indent(level);
        out.closeTag(s.node(element));
        out.flush();
    };
    // Depth-first walk through the child/next/parent links, no recursion.
    quint32 current = top;
    for (;;) {
        const Node& n = s.node(current);
        out.clear();
        out.indent(depth);
        out.openTag(n);
        if (!n.firstChild) {
            if (current == hole) {
                out.put(u'>');
                out.flush();
                close(current, depth);
            } else {
                if (n.textSize) {
                    out.put(u'>');
                    out.text(n.text().view());
                    out.closeTag(n);
                } else if (emptyAsPairs) {
                    out.put(u'>');
                    out.closeTag(n);
                } else {
                    out.put(u"/>");
                }
                out.flush();
            }
        } else {
            out.put(u'>');
            out.flush();
            if (n.textSize) { // mixed content: the text on a line of its own
                out.clear();
                out.indent(depth + 1);
                out.text(n.text().view());
                out.flush();
            }
            current = n.firstChild;
            ++depth;
            continue;
        }
        // Climb until an element with a next sibling, closing the parents.
        while (current != top && !s.node(current).next) {
            current = s.node(current).parent;
            --depth;
            close(current, depth);
        }
        if (current == top) return;
        current = s.node(current).next;
    }
}

} // namespace

void Document::serialize(const LineSink& sink) const {
    serialize(sink, Element(), {});
}

void Document::serialize(const LineSink& sink, const Element& hole,
                         const std::function<void(int)>& fill) const {
    if (!hole.isNull() && hole.document() != this)
        throw std::logic_error("serialize: the element of the streamed part is of another document");
    sink(QString(QStringLiteral("<?xml version=\"") + m_version + QStringLiteral("\"?>")));
    if (!d->root) return;
    LineBuilder out(*d, sink);
    writeSubtree(*d, out, d->root, 0, m_emptyAsPairs, hole.isNull() ? 0 : hole.m_node, fill);
}

void Document::serializeChildren(const LineSink& sink, int depth, bool emptyAsPairs) const {
    if (!d->root) return;
    LineBuilder out(*d, sink);
    for (quint32 c = d->node(d->root).firstChild; c; c = d->node(c).next)
        writeSubtree(*d, out, c, depth, emptyAsPairs, 0, {});
}

QStringList Document::lines() const {
    QStringList result;
    result.reserve(qsizetype(d->nodeCount) + 1);
    serialize([&result](QStringView line) { result.append(line.toString()); });
    return result;
}

} // namespace voxa::xml
