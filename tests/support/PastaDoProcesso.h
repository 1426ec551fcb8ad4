// A test process's own folder in the temporary folder: its temporary files
// (TMPDIR points into it, for the tests, the program's code they run and
// the processes they start) and the user's data folder (XDG_DATA_HOME: the
// settling's notes of this machine). The test executables end without their
// exit handlers (fimDoProcesso), so nothing that a destructor would remove
// goes by itself: the folder is removed as a whole as the test program ends
// (fimDosTestes), and one whose process died first (a crash, a kill, a time
// limit) is removed at the next start of a test executable.
//
// A folder's owner is known by a lock it holds on a file inside the folder
// for as long as it lives (the system lets the lock go with the process),
// never by the process id in the folder's name, which the system gives out
// again.
//
//   int main(int argc, char** argv) {
//       ::testing::InitGoogleTest(&argc, argv);
//       voxa::test::fimDosTestes(RUN_ALL_TESTS());
//   }
#pragma once

#include <QString>

namespace voxa::test {

// Removes the folders that ended test processes left in the temporary
// folder, makes this process's own and points TMPDIR and XDG_DATA_HOME into
// it. A test executable started by another test's process keeps that
// process's folder. Before the Q*Application exists (prepareEnvironment).
void preparaPastaDoProcesso();

// This process's folder (empty when it shares its parent's, or when none
// could be made).
QString pastaDoProcesso();

// The end of a test program whose result is `resultado`: its folder
// removed, the process ends as the program does (without its exit handlers,
// where the database layer is linked).
[[noreturn]] void fimDosTestes(int resultado);

} // namespace voxa::test
