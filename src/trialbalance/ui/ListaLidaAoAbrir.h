// A drop-down list whose items depend on a read made as it opens (the
// diário lock of the month list, the conta-corrente kinds): the read, which
// may show the wait window, ends before the list opens, so the list opens
// and paints over a window at rest, never inside the read's wait.
#pragma once

#include <QComboBox>

#include <functional>

namespace voxa::trialbalance::ui {

class ListaLidaAoAbrir : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Runs before the list opens; false: the list stays closed (the read
    // did not end well, and how it ended has been told).
    std::function<bool()> aoAbrir;

    void showPopup() override {
        if (aoAbrir && !aoAbrir()) return;
        QComboBox::showPopup();
    }
};

} // namespace voxa::trialbalance::ui
