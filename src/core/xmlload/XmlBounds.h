// Bounds on what a document may ask of the parser beyond its size, checked
// on the raw bytes in one linear pass before libxml2 sees them: elements
// nested too deep, too many attributes on one element (libxml2 checks
// duplicate attributes pairwise, so 100,000 attributes cost minutes of CPU)
// and text runs that are too long. A violation names the line it starts on.
#pragma once

#include "core/xmlload/XmlProblem.h"

#include <QByteArray>
#include <optional>

namespace voxa::xmlload {

struct XmlBounds {
    int maxDepth = 128;
    int maxAttributes = 256;
    qint64 maxTextBytes = qint64(8) * 1024 * 1024;
};

// The first bound the bytes pass, or nothing. Markup the scan does not
// understand is left to the parser (which reports it as malformed).
std::optional<XmlProblem> checkBounds(const QByteArray& bytes, const XmlBounds& bounds);

} // namespace voxa::xmlload
