// One linear scan over an XML document's text for its nesting depth,
// attributes per element and text run lengths (see XmlBounds.h). The scanner
// keeps its state between blocks, so a tag or a comment may span them.
#include "core/xmlload/XmlBounds.h"

#include <array>
#include <cstring>

namespace voxa::xmlload {

namespace {

XmlProblem problem(int line, const QString& reason) {
    XmlProblem p;
    p.line = line;
    p.reason = reason;
    return p;
}

// The bytes each state stops at; every other byte is passed over at once.
using Stops = std::array<bool, 256>;

constexpr Stops stopsAt(const char* bytes) {
    Stops s{};
    for (const char* b = bytes; *b; ++b)
        s[static_cast<unsigned char>(*b)] = true;
    return s;
}

constexpr Stops kTag = stopsAt("\n\"'=>");
constexpr Stops kQuoted = stopsAt("\n\"'");
constexpr Stops kSkip = stopsAt("\n>-]?");

} // namespace

class BoundsScanner {
public:
    explicit BoundsScanner(const XmlBounds& bounds)
        : bounds_(bounds) {}

    bool stopped() const { return state_ == State::Stopped; }

    std::optional<XmlProblem> feed(const unsigned char* p, const unsigned char* end) {
        while (p < end) {
            switch (state_) {
            case State::Text:
                if (auto q = text(p, end)) return q;
                break;
            case State::AfterLt:
                afterLt(p);
                break;
            case State::Bang:
                bang(p);
                break;
            case State::StartTag:
                if (auto q = startTag(p, end)) return q;
                break;
            case State::EndTag:
            case State::Comment:
            case State::CData:
            case State::Instruction:
                if (auto q = skip(p, end)) return q;
                break;
            case State::Stopped:
                return {};
            }
        }
        return {};
    }

private:
    enum class State { Text, AfterLt, Bang, StartTag, EndTag, Comment, CData, Instruction, Stopped };

    // Characters outside markup, up to the next '<' (the runs between tags
    // are mostly a few blanks: a plain loop beats searching twice).
    std::optional<XmlProblem> text(const unsigned char*& p, const unsigned char* end) {
        const unsigned char* s = p;
        int lines = 0;
        while (s < end && *s != '<') {
            lines += *s == '\n';
            ++s;
        }
        if (s > p) {
            if (textBytes_ == 0) textLine_ = line_;
            textBytes_ += s - p;
            line_ += lines;
            if (textBytes_ > bounds_.maxTextBytes) return tooLongText(textLine_);
        }
        p = s;
        if (p < end) {
            ++p;
            textBytes_ = 0;
            tagLine_ = line_;
            state_ = State::AfterLt;
        }
        return {};
    }

    // The character after '<' says what the markup is.
    void afterLt(const unsigned char*& p) {
        switch (*p) {
        case '/':
            ++p;
            state_ = State::EndTag;
            break;
        case '?':
            ++p;
            run_ = 0;
            state_ = State::Instruction;
            break;
        case '!':
            ++p;
            bang_.clear();
            state_ = State::Bang;
            break;
        default:
            // A start tag: this character is its first.
            quote_ = 0;
            attributes_ = 0;
            previous_ = 0;
            state_ = State::StartTag;
            break;
        }
    }

    // After "<!": a comment, a CDATA section, or markup the scan leaves to
    // the parser (a DOCTYPE).
    void bang(const unsigned char*& p) {
        static const QByteArray comment = QByteArrayLiteral("--");
        static const QByteArray cdata = QByteArrayLiteral("[CDATA[");
        bang_ += static_cast<char>(*p++);
        if (bang_ == comment) {
            run_ = 0;
            state_ = State::Comment;
        } else if (bang_ == cdata) {
            run_ = 0;
            cdataBytes_ = 0;
            state_ = State::CData;
        } else if (!comment.startsWith(bang_) && !cdata.startsWith(bang_)) {
            state_ = State::Stopped;
        }
    }

    std::optional<XmlProblem> startTag(const unsigned char*& p, const unsigned char* end) {
        while (p < end) {
            const Stops& stops = quote_ ? kQuoted : kTag;
            const unsigned char* s = p;
            while (s < end && !stops[*s])
                ++s;
            if (s > p) previous_ = s[-1];
            p = s;
            if (p == end) break;
            const unsigned char c = *p++;
            if (c == '\n') {
                ++line_;
            } else if (quote_) {
                if (c == quote_) quote_ = 0;
            } else if (c == '"' || c == '\'') {
                quote_ = c;
            } else if (c == '=') {
                if (++attributes_ > bounds_.maxAttributes)
                    return problem(
                        tagLine_,
                        QStringLiteral("mais de %1 atributos num elemento").arg(bounds_.maxAttributes));
            } else if (c == '>') {
                state_ = State::Text;
                if (previous_ != '/' && ++depth_ > bounds_.maxDepth)
                    return problem(
                        tagLine_,
                        QStringLiteral("elementos aninhados em mais de %1 níveis").arg(bounds_.maxDepth));
                return {};
            }
            previous_ = c;
        }
        return {};
    }

    // An end tag, a comment, a CDATA section or a processing instruction,
    // up to its end: '>' after "--", "]]" or '?' for the last three.
    std::optional<XmlProblem> skip(const unsigned char*& p, const unsigned char* end) {
        while (p < end) {
            const unsigned char* s = p;
            while (s < end && !kSkip[*s])
                ++s;
            if (s > p) {
                if (state_ == State::CData) cdataBytes_ += s - p;
                run_ = 0;
            }
            p = s;
            if (p == end) break;
            const unsigned char c = *p++;
            if (state_ == State::CData) ++cdataBytes_;
            if (c == '\n') {
                ++line_;
                run_ = 0;
            } else if (c == '>') {
                if (ends()) {
                    // The CDATA's text: what came before its "]]>".
                    if (state_ == State::CData && cdataBytes_ - 3 > bounds_.maxTextBytes)
                        return tooLongText(tagLine_);
                    if (state_ == State::EndTag) --depth_;
                    state_ = State::Text;
                    return {};
                }
                run_ = 0;
            } else if ((c == '-' && state_ == State::Comment) || (c == ']' && state_ == State::CData) ||
                       (c == '?' && state_ == State::Instruction)) {
                ++run_;
            } else {
                run_ = 0;
            }
            // The CDATA's text so far, less a "]]" that may yet close it.
            if (state_ == State::CData && cdataBytes_ - std::min<qint64>(run_, 2) > bounds_.maxTextBytes)
                return tooLongText(tagLine_);
        }
        return {};
    }

    bool ends() const {
        switch (state_) {
        case State::EndTag:
            return true;
        case State::Comment:
        case State::CData:
            return run_ >= 2;
        case State::Instruction:
            return run_ >= 1;
        default:
            return false;
        }
    }

    std::optional<XmlProblem> tooLongText(int line) const {
        return problem(line, QStringLiteral("um texto com mais de %1 bytes").arg(bounds_.maxTextBytes));
    }

    const XmlBounds bounds_;
    State state_ = State::Text;
    int line_ = 1;
    int depth_ = 0;
    qint64 textBytes_ = 0;
    int textLine_ = 1;
    int tagLine_ = 1;
    unsigned char quote_ = 0;
    unsigned char previous_ = 0;
    int attributes_ = 0;
    int run_ = 0;
    qint64 cdataBytes_ = 0;
    QByteArray bang_;
};

namespace {

// The encoding of a document's text as the parser detects it from its first
// four bytes, when it is not read byte for byte (UTF-8 and the one-byte
// encodings keep '<', '>', quotes and line feeds as their own bytes).
std::optional<QStringConverter::Encoding> wideEncoding(const QByteArray& b) {
    const auto starts = [&](const char* s, int n) {
        return b.size() >= n && std::memcmp(b.constData(), s, n) == 0;
    };
    if (starts("\xFF\xFE\x00\x00", 4) || starts("<\x00\x00\x00", 4)) return QStringConverter::Utf32LE;
    if (starts("\x00\x00\xFE\xFF", 4) || starts("\x00\x00\x00<", 4)) return QStringConverter::Utf32BE;
    if (starts("\xFF\xFE", 2) || starts("<\x00?\x00", 4)) return QStringConverter::Utf16LE;
    if (starts("\xFE\xFF", 2) || starts("\x00<\x00?", 4)) return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

BoundsCheck::BoundsCheck(const XmlBounds& bounds)
    : scanner_(std::make_unique<BoundsScanner>(bounds)) {}

BoundsCheck::~BoundsCheck() = default;

std::optional<XmlProblem> BoundsCheck::feed(const char* data, qint64 size) {
    if (size <= 0 || scanner_->stopped()) return {};
    if (!encodingKnown_) {
        head_.append(data, static_cast<qsizetype>(size));
        if (head_.size() < 4) return {};
        return finish();
    }
    return scanDecoded(data, size);
}

std::optional<XmlProblem> BoundsCheck::finish() {
    if (encodingKnown_) return {};
    encodingKnown_ = true;
    if (const auto e = wideEncoding(head_)) decoder_.emplace(*e);
    const QByteArray head = std::exchange(head_, {});
    return scanDecoded(head.constData(), head.size());
}

std::optional<XmlProblem> BoundsCheck::scanDecoded(const char* data, qint64 size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    if (!decoder_) return scanner_->feed(p, p + size);
    const QString text = decoder_->decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    const QByteArray utf8 = text.toUtf8();
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.constData());
    return scanner_->feed(u, u + utf8.size());
}

std::optional<XmlProblem> checkBounds(const QByteArray& bytes, const XmlBounds& bounds) {
    BoundsCheck check(bounds);
    if (auto p = check.feed(bytes.constData(), bytes.size())) return p;
    return check.finish();
}

} // namespace voxa::xmlload
