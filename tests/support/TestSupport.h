// Shared helpers for the test suite: the fixed test environment and the
// folders of the schema scripts and the committed test data.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace voxa::test {

// Sets TZ=America/Sao_Paulo, LC_ALL/LANG=C.UTF-8, QT_QPA_PLATFORM=offscreen,
// VOXA_DB_DIR and VOXA_TEST_DATA (the last two only when not set already),
// and TMPDIR and XDG_DATA_HOME into the process's own folder
// (PastaDoProcesso.h). Call before creating a Q*Application.
void prepareEnvironment();

// The folder with the schema scripts (db/).
QString schemaDir();
// The folder with committed test data (tests/data).
QString testDataDir();

} // namespace voxa::test
