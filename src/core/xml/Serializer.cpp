// Turns the element tree into the lines the shared file writer expects:
// `<?xml version="1.0"?>`, then one element a line indented two blanks a
// level; `<a>v</a>` for text, `<a/>` (or `<a></a>`) for an empty element.
#include "core/xml/Document.h"
#include "core/xml/DocumentStorage.h"

namespace voxa::xml {

namespace {

void appendEscapedText(QString& out, QStringView text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out += c;
        }
    }
}

void appendEscapedAttribute(QString& out, QStringView text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c;
        }
    }
}

bool needsEscape(QStringView text)
{
    for (QChar c : text)
        if (c == u'&' || c == u'<' || c == u'>' || c == u'"')
            return true;
    return false;
}

class LineBuilder {
public:
    LineBuilder(const Document::Storage& s, const LineSink& sink)
        : m_s(s)
        , m_sink(sink)
    {
        m_line.reserve(256);
    }

    void openTag(const Node& n)
    {
        m_line += u'<';
        m_line += n.name->qualified();
        for (quint32 a = n.firstAttr; a; a = m_s.attrs[a - 1].next) {
            const Attr& attr = m_s.attrs[a - 1];
            m_line += u' ';
            m_line += attr.name->qualified();
            m_line += u"=\"";
            if (needsEscape(attr.value.view()))
                appendEscapedAttribute(m_line, attr.value.view());
            else
                m_line += attr.value.view();
            m_line += u'"';
        }
    }

    void closeTag(const Node& n)
    {
        m_line += u"</";
        m_line += n.name->qualified();
        m_line += u'>';
    }

    void text(QStringView value)
    {
        if (needsEscape(value))
            appendEscapedText(m_line, value);
        else
            m_line += value;
    }

    QString& line() { return m_line; }
    void flush() { m_sink(m_line); }

private:
    const Document::Storage& m_s;
    const LineSink& m_sink;
    QString m_line;
};

} // namespace

void Document::serialize(const LineSink& sink) const
{
    sink(QString(QStringLiteral("<?xml version=\"") + m_version + QStringLiteral("\"?>")));
    if (!d->root)
        return;
    const Storage& s = *d;
    LineBuilder out(s, sink);
    const QString indentUnit = QStringLiteral("  ");
    QString indent;

    // Depth-first walk through the child/next/parent links, no recursion.
    quint32 current = d->root;
    for (;;) {
        const Node& n = s.node(current);
        out.line().resize(0);
        out.line() += indent;
        out.openTag(n);
        if (!n.firstChild) {
            if (n.textSize) {
                out.line() += u'>';
                out.text(n.text().view());
                out.closeTag(n);
            } else if (m_emptyAsPairs) {
                out.line() += u'>';
                out.closeTag(n);
            } else {
                out.line() += u"/>";
            }
            out.flush();
        } else {
            out.line() += u'>';
            out.flush();
            if (n.textSize) { // mixed content: the text on a line of its own
                out.line().resize(0);
                out.line() += indent;
                out.line() += indentUnit;
                out.text(n.text().view());
                out.flush();
            }
            current = n.firstChild;
            indent += indentUnit;
            continue;
        }
        // Climb until an element with a next sibling, closing the parents.
        while (current != d->root && !s.node(current).next) {
            current = s.node(current).parent;
            indent.chop(2);
            out.line().resize(0);
            out.line() += indent;
            out.closeTag(s.node(current));
            out.flush();
        }
        if (current == d->root)
            return;
        current = s.node(current).next;
    }
}

QStringList Document::lines() const
{
    QStringList result;
    result.reserve(qsizetype(d->nodeCount) + 1);
    serialize([&result](QStringView line) { result.append(line.toString()); });
    return result;
}

} // namespace voxa::xml
