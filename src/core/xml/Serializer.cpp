// Turns the element tree into the lines the shared file writer expects:
// `<?xml version="1.0"?>`, then one element a line indented two blanks a
// level; `<a>v</a>` for text, `<a/>` (or `<a></a>`) for an empty element.
#include "core/xml/Document.h"
#include "core/xml/DocumentStorage.h"

#include <algorithm>
#include <cstring>

namespace voxa::xml {

namespace {

void appendEscapedAttribute(QString& out, QStringView text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        default:
            out += c;
        }
    }
}

bool needsEscape(QStringView text) {
    for (QChar c : text)
        if (c == u'&' || c == u'<' || c == u'>' || c == u'"') return true;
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
        std::memcpy(reinterpret_cast<char16_t*>(m_buffer.data()) + m_size, text.utf16(),
                    size_t(n) * sizeof(char16_t));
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
        if (attribute)
            appendEscapedAttribute(escaped, text);
        else
            appendEscapedText(escaped, text);
        put(escaped);
    }

    const Document::Storage& m_s;
    const LineSink& m_sink;
    QString m_buffer;
    qsizetype m_size = 0;
};

} // namespace

void appendEscapedText(QString& out, QStringView text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        default:
            out += c;
        }
    }
}

void Document::serialize(const LineSink& sink) const {
    sink(QString(QStringLiteral("<?xml version=\"") + m_version + QStringLiteral("\"?>")));
    if (!d->root) return;
    const Storage& s = *d;
    LineBuilder out(s, sink);
    int depth = 0;

    // Depth-first walk through the child/next/parent links, no recursion.
    quint32 current = d->root;
    for (;;) {
        const Node& n = s.node(current);
        out.clear();
        out.indent(depth);
        out.openTag(n);
        if (!n.firstChild) {
            if (n.textSize) {
                out.put(u'>');
                out.text(n.text().view());
                out.closeTag(n);
            } else if (m_emptyAsPairs) {
                out.put(u'>');
                out.closeTag(n);
            } else {
                out.put(u"/>");
            }
            out.flush();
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
        while (current != d->root && !s.node(current).next) {
            current = s.node(current).parent;
            --depth;
            out.clear();
            out.indent(depth);
            out.closeTag(s.node(current));
            out.flush();
        }
        if (current == d->root) return;
        current = s.node(current).next;
    }
}

QStringList Document::lines() const {
    QStringList result;
    result.reserve(qsizetype(d->nodeCount) + 1);
    serialize([&result](QStringView line) { result.append(line.toString()); });
    return result;
}

} // namespace voxa::xml
