#include "core/base/Busy.h"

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

BusyScope::BusyScope(const QString& text, const QString& title)
    : indicator_(g_indicator) {
    if (indicator_) indicator_->begin(title, text);
}

BusyScope::~BusyScope() {
    if (indicator_) indicator_->end();
}

} // namespace voxa
