// SIGTERM and SIGINT end the program cleanly, and always within a bound.
// The embedded database engine catches both for its own shutdown and leaves
// the program running on a dead engine, one error box after another;
// installed after the engine has loaded, this takes them back. On either
// signal a guard thread (a self-pipe, nothing but a write in the handler)
// asks the window's thread for the orderly end: every box waiting for an
// answer is closed and later ones are answered with their default, silently;
// the work under way loses its connections (its transactions are rolled
// back, nothing half-written is committed) and the program leaves its event
// loop with 128 + the signal's number and ends there. The window's thread
// may be waiting for a server that does not answer (a statement of the
// start, a read of a window): when the orderly end has not ended the process
// within its bound, the guard ends it with the same code, the process's end
// dropping the attachments.
#pragma once

#include <functional>

namespace voxa::app {

// What the engine's shutdown may take of a signal's bound.
inline constexpr unsigned kPrazoDoMotorNoFimMs = 2500;

// Until instalaFimPorSinal: SIGTERM and SIGINT end the process at once with
// 128 + the signal's number. For the start, before anything of the session
// exists: an attach still waiting for a server that does not answer is
// dropped with the process instead of holding it.
void instalaFimNaPartida();
// `fecharConexoes` closes the program's database connections (on the
// window's thread, within the bound if it can).
void instalaFimPorSinal(std::function<void()> fecharConexoes);
// True once a signal has asked the program to end.
bool encerradoPorSinal();

// The program's close has begun: unless it ends sooner, the process ends
// with `codigo` once `ms` have passed, whatever its window's thread waits
// for. An earlier end already armed stays.
void armaFimNoPrazo(int codigo, int ms);
// The close did not go on (a window refused it): no end is armed any more,
// unless a signal armed it.
void desarmaFim();

} // namespace voxa::app
