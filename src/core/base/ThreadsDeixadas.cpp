#include "core/base/ThreadsDeixadas.h"

#include <mutex>
#include <set>

namespace voxa {

namespace {
std::mutex g_trava;
std::set<std::thread::id>& deixadas() {
    static std::set<std::thread::id> s;
    return s;
}
} // namespace

void marcaThreadDeixada(std::thread::id thread) {
    const std::lock_guard<std::mutex> l(g_trava);
    deixadas().insert(thread);
}

bool threadDeixada(std::thread::id thread) {
    const std::lock_guard<std::mutex> l(g_trava);
    return deixadas().count(thread) > 0;
}

bool algumaThreadDeixada() {
    const std::lock_guard<std::mutex> l(g_trava);
    return !deixadas().empty();
}

} // namespace voxa
