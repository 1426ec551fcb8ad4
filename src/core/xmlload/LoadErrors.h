// The loader's refusals, worded once for the tree reader (SafeXml.h) and the
// streaming reader (XmlStream.h), and the parser's own report of a problem.
#pragma once

#include "core/xmlload/XmlBounds.h"
#include "core/xmlload/XmlProblem.h"

#include <QByteArray>

#include <libxml/xmlerror.h>

#include <optional>

namespace voxa::xmlload {

// Line, column, cause and file as libxml2 reported them.
XmlProblem problemFrom(const xmlError* e);

// Whether the parser's report breaks XML namespaces (a prefix no declaration
// binds, a name with two colons ...), which refuses the document. A namespace
// name that is not a valid URI (the court's own layouts end some with a
// blank) is only libxml2's warning and does not.
bool violaNamespaces(const xmlError* e);

// The size limit and the bounds, checked on the bytes before the parser sees
// them; nothing when they pass.
std::optional<XmlLoadError> checkBeforeParsing(const QByteArray& bytes, const QString& url, qint64 maxBytes,
                                               const XmlBounds& bounds);

XmlLoadError tooLargeError(const QString& url, qint64 maxBytes);
XmlLoadError boundsError(const QString& url, XmlProblem problem);
XmlLoadError doctypeError(const QString& url, int line);
XmlLoadError malformedError(const QString& url, XmlProblem problem);

} // namespace voxa::xmlload
