/*
 * Gives each thread a number from a process-wide counter on first request, keeps the numbers
 * marked as left behind in a set under one mutex, and ends the process without exit handlers.
 */
#include "core/base/ThreadsDeixadas.h"

#include "core/base/PontoDeTeste.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace voxa {

namespace {
std::atomic<std::uint64_t> g_ultimaVida{0};
std::mutex g_trava;
// The lives marked stay marked: none is ever a later thread's.
std::set<VidaDaThread>& deixadas() {
    static std::set<VidaDaThread> s;
    return s;
}
} // namespace

VidaDaThread vidaDestaThread() {
    thread_local const VidaDaThread vida{++g_ultimaVida};
    return vida;
}

void marcaThreadDeixada(VidaDaThread thread) {
    const std::lock_guard<std::mutex> l(g_trava);
    deixadas().insert(thread);
}

bool threadDeixada(VidaDaThread thread) {
    const std::lock_guard<std::mutex> l(g_trava);
    return deixadas().count(thread) > 0;
}

void fimDoProcesso(int resultado) {
    pontoDeTeste("fim-do-processo");
    // _Exit need not flush the C streams, so buffered output is written first.
    std::fflush(nullptr);
    std::_Exit(resultado);
}

} // namespace voxa
