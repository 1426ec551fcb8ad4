// Bounds on what a document may ask of the parser beyond its size, checked
// on its text before libxml2 sees it: elements nested too deep, too many
// attributes on one element (libxml2 checks duplicate attributes pairwise,
// so 100,000 attributes cost minutes of CPU) and text runs that are too long.
// A violation names the line it starts on.
//
// The check reads the decoded text: a file in UTF-16 or UTF-32 (found by its
// byte-order mark or its first characters, as the parser finds it) is
// checked on its characters, not on its bytes. It can be fed a block at a
// time, ahead of the parser.
//
//   BoundsCheck check(bounds);
//   for (each block) if (auto p = check.feed(block, n)) refuse(*p);
//   if (auto p = check.finish()) refuse(*p);
#pragma once

#include "core/xmlload/XmlProblem.h"

#include <QByteArray>
#include <QStringDecoder>

#include <memory>
#include <optional>

namespace voxa::xmlload {

struct XmlBounds {
    int maxDepth = 128;
    int maxAttributes = 256;
    qint64 maxTextBytes = qint64(8) * 1024 * 1024;
};

class BoundsScanner;

class BoundsCheck {
public:
    explicit BoundsCheck(const XmlBounds& bounds);
    ~BoundsCheck();
    BoundsCheck(const BoundsCheck&) = delete;
    BoundsCheck& operator=(const BoundsCheck&) = delete;

    // The next bytes of the document; the first bound they pass, or nothing.
    // Markup the check does not understand (a DOCTYPE among it) ends the
    // check: the parser refuses or reports it.
    std::optional<XmlProblem> feed(const char* data, qint64 size);
    // The end of the document.
    std::optional<XmlProblem> finish();

private:
    std::optional<XmlProblem> scanDecoded(const char* data, qint64 size);

    std::unique_ptr<BoundsScanner> scanner_;
    QByteArray head_; // the first bytes, until the encoding is known
    bool encodingKnown_ = false;
    std::optional<QStringDecoder> decoder_; // none: the bytes are scanned as they are
};

// The first bound the bytes pass, or nothing.
std::optional<XmlProblem> checkBounds(const QByteArray& bytes, const XmlBounds& bounds);

} // namespace voxa::xmlload
