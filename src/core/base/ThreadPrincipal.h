// The program's main (window) thread, seen from the work that runs beside it:
// a run on a worker thread never touches a widget; what it shows and asks
// goes to the main thread through these.
#pragma once

#include <functional>

namespace voxa {

// True on the application object's thread, and always when there is none.
bool emThreadPrincipal();
// Runs `f` on the main thread and waits for it (at once when already there).
// The main thread must be processing events (it never waits for the worker
// without doing so).
void executaNaThreadPrincipal(const std::function<void()>& f);
// Queues `f` for the main thread and returns at once (at once when there is
// no application object).
void postaNaThreadPrincipal(std::function<void()> f);

} // namespace voxa
