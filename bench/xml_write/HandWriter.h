// The reference for the write benchmark: a small hand-written writer that
// puts the same bytes as the project's writer straight into a buffer and the
// file, with the same temporary file, fsync and rename. No tree, no
// QString, no per-line checks: the physical limit of writing this file.
#pragma once

#include <QString>

namespace voxa::bench::xmlwrite {

void writeByHand(const QString& path, int records);

} // namespace voxa::bench::xmlwrite
