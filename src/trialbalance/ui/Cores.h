// The colours of the trial-balance windows, given as blue-green-red values in
// their layouts.
#pragma once

#include <QColor>

namespace voxa::trialbalance::ui {

inline QColor bgr(unsigned v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

} // namespace voxa::trialbalance::ui
