#include "core/base/Busy.h"

#include "core/base/ThreadPrincipal.h"

namespace voxa {

namespace {
BusyIndicator* g_indicator = nullptr;
}

void setBusyIndicator(BusyIndicator* indicator) {
    g_indicator = indicator;
}

BusyIndicator* busyIndicator() {
    return g_indicator;
}

// A scope on a worker thread shows its texts through the main thread, in
// the order given; the worker does not wait for them.
BusyScope::BusyScope(const QString& text, const QString& title)
    : indicator_(g_indicator) {
    if (!indicator_) return;
    if (emThreadPrincipal()) {
        indicator_->begin(title, text);
        return;
    }
    postaNaThreadPrincipal([text, title] {
        if (g_indicator) g_indicator->begin(title, text);
    });
}

BusyScope::~BusyScope() {
    if (!indicator_) return;
    if (emThreadPrincipal()) {
        indicator_->end();
        return;
    }
    postaNaThreadPrincipal([] {
        if (g_indicator) g_indicator->end();
    });
}

} // namespace voxa
