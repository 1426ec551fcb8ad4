// The cut of a run's worker given up (see Encaminhador.h).
#include "core/base/Encaminhador.h"

namespace voxa {

namespace {
thread_local const std::atomic<bool>* t_cortada = nullptr;
} // namespace

void defineCorteDaThread(const std::atomic<bool>* cortada) {
    t_cortada = cortada;
}

bool threadCortada() {
    return t_cortada && t_cortada->load();
}

} // namespace voxa
