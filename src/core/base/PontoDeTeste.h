// Named points in the steps that must survive a killed process (the file
// renamed into place, the delivery record committed ...) or that meet
// another thread (an attachment just detached). Nothing happens at them
// unless a test program installs a handler, which may end the process
// there to show that what is on disk and in the database stays consistent,
// or sets a pause, which makes every passage there slow.
//
//   pontoDeTeste("arquivo-renomeado");
#pragma once

#include <functional>

namespace voxa {

void pontoDeTeste(const char* nome);
// Installs the handler (an empty function removes it). A passage on another
// thread that took the handler replaced may still be calling it: what that
// one reaches outlives the replacement (tests/support/RetencaoNoPonto.h).
void setPontoDeTesteHandler(std::function<void(const char* nome)> handler);
// Every passage of the point `nome` waits `ms` milliseconds first (0: no
// more), whatever handler is installed: for a whole test program run with
// one step made slow.
void definePausaNoPonto(const char* nome, int ms);

} // namespace voxa
