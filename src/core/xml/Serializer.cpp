// Turns the element tree into the lines the shared file writer expects:
// `<?xml version="1.0"?>`, then one element a line indented two blanks a
// level; `<a>v</a>` for text, `<a/>` (or `<a></a>`) for an empty element.
#include "core/xml/Document.h"
#include "core/xml/DocumentStorage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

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

bool needsEscape(std::string_view text) {
    for (const char c : text)
        if (c == '&' || c == '<' || c == '>' || c == '"' || static_cast<unsigned char>(c) < 0x20) return true;
    return false;
}

// Assembles one line as ISO-8859-1 bytes in a buffer that only grows, so a
// line costs copies and no allocation; a line that meets a name or a text
// beyond ISO-8859-1 goes on in UTF-16 from there.
class LineBuilder {
public:
    LineBuilder(const Document::Storage& s, LineOutput& out)
        : m_s(s)
        , m_out(out) {
        m_bytes.resize(256);
    }

    void clear() {
        m_size = 0;
        m_isWide = false;
    }

    void put(std::string_view text) {
        if (m_isWide) {
            m_wide.append(QLatin1StringView(text.data(), qsizetype(text.size())));
            return;
        }
        const std::size_t n = text.size();
        if (m_size + n > m_bytes.size()) grow(n);
        char* to = m_bytes.data() + m_size;
        // Tags and most values are a few characters: two copies of a fixed
        // width that overlap in the middle cost less than a call of memcpy,
        // or a loop over the bytes, for each.
        const char* from = text.data();
        if (n >= 16 && n <= 32) {
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n >= 8 && n < 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        } else {
            std::memcpy(to, from, n);
        }
        m_size += n;
    }

    void put(QStringView text) {
        widen();
        m_wide.append(text);
    }

    void put(char c) {
        if (m_isWide) {
            m_wide.append(QLatin1Char(c));
            return;
        }
        if (m_size == m_bytes.size()) grow(1);
        m_bytes[m_size++] = c;
    }

    void put(const Name* name) {
        if (name->isLatin1())
            put(name->latin1());
        else
            put(QStringView(name->qualified()));
    }

    void indent(int depth) {
        const std::size_t n = 2 * std::size_t(depth);
        if (m_isWide) {
            m_wide.append(QString(qsizetype(n), QLatin1Char(' ')));
            return;
        }
        if (m_size + n > m_bytes.size()) grow(n);
        std::fill_n(m_bytes.data() + m_size, n, ' ');
        m_size += n;
    }

    // "<name" with its attributes; the caller ends the tag.
    void openTag(const Node& n) {
        if (n.name->isLatin1()) {
            put(n.name->inicioDeMarca());
        } else {
            put('<');
            put(n.name);
        }
        for (quint32 a = n.firstAttr; a; a = m_s.attrs[a - 1].next) {
            const Attr& attr = m_s.attrs[a - 1];
            put(' ');
            put(attr.name);
            put(std::string_view("=\""));
            text(attr.value, true);
            put('"');
        }
    }

    // "<name>", a start tag without attributes.
    void openTagWhole(const Node& n) {
        if (n.name->isLatin1() && !n.firstAttr) {
            put(n.name->marcaDeAbertura());
        } else {
            openTag(n);
            put('>');
        }
    }

    void closeTag(const Node& n) {
        if (n.name->isLatin1()) {
            put(n.name->marcaDeFechamento());
            return;
        }
        put(std::string_view("</"));
        put(n.name);
        put('>');
    }

    void text(const TextRef& value, bool attribute = false) {
        if (value.wide) {
            widen();
            if (needsEscape(value.utf16()))
                appendEscaped(m_wide, value.utf16(), attribute);
            else
                m_wide.append(value.utf16());
            return;
        }
        if (!needsEscape(value.latin1())) {
            put(value.latin1());
            return;
        }
        for (const char c : value.latin1()) {
            if (const char16_t* r = referencia(char16_t(static_cast<unsigned char>(c)), attribute)) {
                for (; *r; ++r)
                    put(char(*r));
            } else {
                put(c);
            }
        }
    }

    void flush() {
        if (m_isWide)
            m_out.line(m_wide);
        else
            m_out.latin1Line(std::string_view(m_bytes.data(), m_size));
    }

private:
    void grow(std::size_t extra) { m_bytes.resize(std::max(2 * m_bytes.size(), m_size + extra)); }

    // The line so far in UTF-16, to go on with characters beyond ISO-8859-1.
    void widen() {
        if (m_isWide) return;
        m_wide = QString::fromLatin1(m_bytes.data(), qsizetype(m_size));
        m_isWide = true;
    }

    const Document::Storage& m_s;
    LineOutput& m_out;
    std::vector<char> m_bytes;
    std::size_t m_size = 0;
    bool m_isWide = false;
    QString m_wide;
};

// A LineSink seen as a LineOutput: every line as text.
class SinkOutput : public LineOutput {
public:
    explicit SinkOutput(const LineSink& sink)
        : m_sink(sink) {}
    void line(QStringView line) override { m_sink(line); }
    void latin1Line(std::string_view line) override {
        m_sink(QString::fromLatin1(line.data(), qsizetype(line.size())));
    }

private:
    const LineSink& m_sink;
};

} // namespace

void appendEscapedText(QString& out, QStringView text) {
    appendEscaped(out, text, false);
}

void appendEscapedAttribute(QString& out, QStringView text) {
    appendEscaped(out, text, true);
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
        if (!n.firstChild && !n.textSize && current != hole && !emptyAsPairs) {
            out.openTag(n);
            out.put(std::string_view("/>"));
            out.flush();
        } else if (!n.firstChild) {
            out.openTagWhole(n);
            if (current == hole) {
                out.flush();
                close(current, depth);
            } else {
                if (n.textSize) out.text(n.text());
                out.closeTag(n);
                out.flush();
            }
        } else {
            out.openTagWhole(n);
            out.flush();
            if (n.textSize) { // mixed content: the text on a line of its own
                out.clear();
                out.indent(depth + 1);
                out.text(n.text());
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
    SinkOutput out(sink);
    serialize(out, hole, fill);
}

void Document::serialize(LineOutput& output, const Element& hole,
                         const std::function<void(int)>& fill) const {
    if (!hole.isNull() && hole.document() != this)
        throw std::logic_error("serialize: the element of the streamed part is of another document");
    output.line(QString(QStringLiteral("<?xml version=\"") + m_version + QStringLiteral("\"?>")));
    if (!d->root) return;
    LineBuilder out(*d, output);
    writeSubtree(*d, out, d->root, 0, m_emptyAsPairs, hole.isNull() ? 0 : hole.m_node, fill);
}

void Document::serializeChildren(const LineSink& sink, int depth, bool emptyAsPairs) const {
    SinkOutput out(sink);
    serializeChildren(out, depth, emptyAsPairs);
}

void Document::serializeChildren(LineOutput& output, int depth, bool emptyAsPairs) const {
    serializeChildren(output, depth, emptyAsPairs, Element(), Element(), {});
}

void Document::serializeChildren(LineOutput& output, int depth, bool emptyAsPairs, const Element& of,
                                 const Element& hole, const std::function<void(int)>& fill) const {
    if (!d->root) return;
    if ((!of.isNull() && of.document() != this) || (!hole.isNull() && hole.document() != this))
        throw std::logic_error("serializeChildren: an element of another document");
    LineBuilder out(*d, output);
    const quint32 pai = of.isNull() ? d->root : of.m_node;
    for (quint32 c = d->node(pai).firstChild; c; c = d->node(c).next)
        writeSubtree(*d, out, c, depth, emptyAsPairs, hole.isNull() ? 0 : hole.m_node, fill);
}

QStringList Document::lines() const {
    QStringList result;
    result.reserve(qsizetype(d->nodeCount) + 1);
    serialize([&result](QStringView line) { result.append(line.toString()); });
    return result;
}

} // namespace voxa::xml
