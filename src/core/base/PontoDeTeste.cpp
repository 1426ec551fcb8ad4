// The handler and the pauses of the named test points (see PontoDeTeste.h).
#include "core/base/PontoDeTeste.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace voxa {

namespace {
std::function<void(const char*)>& handler() {
    static std::function<void(const char*)> h;
    return h;
}

struct Pausas {
    std::mutex trava;
    std::map<std::string, int> ms;
    std::atomic<bool> alguma{false}; // spares the lock while none is set
};
Pausas& pausas() {
    static Pausas p;
    return p;
}
} // namespace

void pontoDeTeste(const char* nome) {
    Pausas& p = pausas();
    if (p.alguma) {
        int ms = 0;
        {
            const std::lock_guard<std::mutex> l(p.trava);
            if (const auto i = p.ms.find(nome); i != p.ms.end()) ms = i->second;
        }
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    if (const auto& h = handler()) h(nome);
}

void setPontoDeTesteHandler(std::function<void(const char*)> h) {
    handler() = std::move(h);
}

void definePausaNoPonto(const char* nome, int ms) {
    Pausas& p = pausas();
    const std::lock_guard<std::mutex> l(p.trava);
    if (ms > 0)
        p.ms[nome] = ms;
    else
        p.ms.erase(nome);
    p.alguma = !p.ms.empty();
}

} // namespace voxa
