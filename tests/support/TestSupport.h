// Shared helpers for the test suite: temporary folders and test-data paths.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace voxa::test {

// The folder with the schema scripts (db/).
QString schemaDir();
// The folder with committed test data (tests/data).
QString testDataDir();

} // namespace voxa::test
