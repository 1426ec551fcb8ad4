// The handler of the named test points (see PontoDeTeste.h).
#include "core/base/PontoDeTeste.h"

namespace voxa {

namespace {
std::function<void(const char*)>& handler() {
    static std::function<void(const char*)> h;
    return h;
}
} // namespace

void pontoDeTeste(const char* nome) {
    if (const auto& h = handler()) h(nome);
}

void setPontoDeTesteHandler(std::function<void(const char*)> h) {
    handler() = std::move(h);
}

} // namespace voxa
