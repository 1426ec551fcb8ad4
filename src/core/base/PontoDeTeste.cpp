// The handler and the pauses of the named test points (see PontoDeTeste.h).
#include "core/base/PontoDeTeste.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace voxa {

namespace {
using Handler = std::function<void(const char*)>;
// The handler is replaced while other threads pass points (a worker left
// behind goes on through them when its call returns): each passage calls
// the handler it took under the lock, which lives as long as a passage uses
// it.
struct Instalado {
    std::mutex trava;
    std::shared_ptr<const Handler> handler;
    std::atomic<bool> algum{false}; // spares the lock while none is installed
};
Instalado& instalado() {
    static Instalado i;
    return i;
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
    Instalado& i = instalado();
    if (!i.algum) return;
    std::shared_ptr<const Handler> h;
    {
        const std::lock_guard<std::mutex> l(i.trava);
        h = i.handler;
    }
    if (h) (*h)(nome);
}

void setPontoDeTesteHandler(std::function<void(const char*)> h) {
    std::shared_ptr<const Handler> novo = h ? std::make_shared<const Handler>(std::move(h)) : nullptr;
    Instalado& i = instalado();
    const std::lock_guard<std::mutex> l(i.trava);
    i.algum = novo != nullptr;
    // The one replaced goes once the last passage that took it returns.
    i.handler = std::move(novo);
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
