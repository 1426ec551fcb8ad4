// Window tests drive runs that execute on worker threads (db::Execucao): a
// click starts the run and returns; the test waits for its end here.
#pragma once

namespace voxa::test {

// Waits, letting the main thread's events through (the run's log, its
// questions), until no run goes on; false when `ms` passed first.
bool esperaFimDasExecucoes(int ms = 120000);

} // namespace voxa::test
