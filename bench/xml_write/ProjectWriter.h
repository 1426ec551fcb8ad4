// The project's way of writing a contas-correntes file: the element tree
// built through the typed bindings, serialised into the shared file writer
// (banner, fix-ups, ISO-8859-1, CR LF, temporary file, fsync, rename),
// the records streamed in parts as the layout's one large list allows.
#pragma once

#include <QString>

namespace voxa::bench::xmlwrite {

void writeWithProject(const QString& path, int records);

} // namespace voxa::bench::xmlwrite
