// Named points in the steps that must survive a killed process (the file
// renamed into place, the delivery record committed ...). Nothing happens at
// them unless a test program installs a handler, which may end the process
// there to show that what is on disk and in the database stays consistent.
//
//   pontoDeTeste("arquivo-renomeado");
#pragma once

#include <functional>

namespace voxa {

void pontoDeTeste(const char* nome);
// Installs the handler (an empty function removes it).
void setPontoDeTesteHandler(std::function<void(const char* nome)> handler);

} // namespace voxa
