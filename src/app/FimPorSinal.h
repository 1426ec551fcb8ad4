// SIGTERM and SIGINT end the program cleanly. The embedded database engine
// catches both for its own shutdown and leaves the program running on a
// dead engine, one error box after another; installed after the engine has
// loaded, this takes them back. On either signal, from the event loop (a
// self-pipe, nothing but a write in the handler): every box waiting for an
// answer is closed and later ones are answered with their default, silently;
// the work under way loses its connections (its transactions are rolled
// back, nothing half-written is committed) and the program leaves its event
// loop with 128 + the signal's number and ends there.
#pragma once

#include <functional>

namespace voxa::app {

// Until instalaFimPorSinal: SIGTERM and SIGINT end the process at once with
// 128 + the signal's number. For the start, before anything of the session
// exists: an attach still waiting for a server that does not answer is
// dropped with the process instead of holding it.
void instalaFimNaPartida();
// `fecharConexoes` closes the program's database connections.
void instalaFimPorSinal(std::function<void()> fecharConexoes);
// True once a signal has asked the program to end.
bool encerradoPorSinal();

} // namespace voxa::app
