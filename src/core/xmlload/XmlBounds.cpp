// One linear scan over an XML file's bytes for its nesting depth, attributes
// per element and text run lengths (see XmlBounds.h).
#include "core/xmlload/XmlBounds.h"

#include <cstring>

namespace voxa::xmlload {

namespace {

class Scanner {
public:
    Scanner(const QByteArray& bytes, const XmlBounds& bounds)
        : p_(bytes.constData())
        , n_(bytes.size())
        , bounds_(bounds) {}

    std::optional<XmlProblem> run() {
        qint64 textStart = -1;
        int textLine = 1;
        while (i_ < n_) {
            const char c = p_[i_];
            if (c != '<') {
                if (textStart < 0) {
                    textStart = i_;
                    textLine = line_;
                }
                if (i_ - textStart >= bounds_.maxTextBytes) return tooLongText(textLine);
                advance();
                continue;
            }
            textStart = -1;
            if (startsWith("<!--")) {
                if (!skipPast("-->", 4)) return {};
            } else if (startsWith("<![CDATA[")) {
                const int startLine = line_;
                const qint64 start = i_;
                if (!skipPast("]]>", 9)) return {};
                if (i_ - start - 12 > bounds_.maxTextBytes) return tooLongText(startLine);
            } else if (startsWith("<?")) {
                if (!skipPast("?>", 2)) return {};
            } else if (startsWith("<!")) {
                return {}; // a DOCTYPE: the parser refuses it
            } else if (startsWith("</")) {
                if (!skipPast(">", 2)) return {};
                --depth_;
            } else if (auto problem = startTag()) {
                return problem;
            } else if (stopped_) {
                return {};
            }
        }
        return {};
    }

private:
    bool startsWith(const char* s) const {
        const qint64 len = static_cast<qint64>(std::strlen(s));
        return n_ - i_ >= len && std::memcmp(p_ + i_, s, static_cast<std::size_t>(len)) == 0;
    }

    void advance() {
        if (p_[i_] == '\n') ++line_;
        ++i_;
    }

    // Moves past the first `end` after `skip` bytes; false at the end of input.
    bool skipPast(const char* end, qint64 skip) {
        for (qint64 k = 0; k < skip && i_ < n_; ++k)
            advance();
        const qint64 len = static_cast<qint64>(std::strlen(end));
        while (i_ < n_) {
            if (startsWith(end)) {
                i_ += len;
                return true;
            }
            advance();
        }
        return false;
    }

    std::optional<XmlProblem> startTag() {
        const int tagLine = line_;
        advance(); // '<'
        char quote = 0;
        int attributes = 0;
        char previous = 0;
        while (i_ < n_) {
            const char c = p_[i_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                if (++attributes > bounds_.maxAttributes)
                    return problem(
                        tagLine,
                        QStringLiteral("mais de %1 atributos num elemento").arg(bounds_.maxAttributes));
            } else if (c == '>') {
                advance();
                if (previous != '/' && ++depth_ > bounds_.maxDepth)
                    return problem(
                        tagLine,
                        QStringLiteral("elementos aninhados em mais de %1 níveis").arg(bounds_.maxDepth));
                return {};
            }
            previous = c;
            advance();
        }
        stopped_ = true;
        return {};
    }

    std::optional<XmlProblem> tooLongText(int line) const {
        return problem(line, QStringLiteral("um texto com mais de %1 bytes").arg(bounds_.maxTextBytes));
    }

    static XmlProblem problem(int line, const QString& reason) {
        XmlProblem p;
        p.line = line;
        p.reason = reason;
        return p;
    }

    const char* p_;
    qint64 n_;
    const XmlBounds& bounds_;
    qint64 i_ = 0;
    int line_ = 1;
    int depth_ = 0;
    bool stopped_ = false;
};

} // namespace

std::optional<XmlProblem> checkBounds(const QByteArray& bytes, const XmlBounds& bounds) {
    return Scanner(bytes, bounds).run();
}

} // namespace voxa::xmlload
