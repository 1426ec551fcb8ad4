// The notice a window gives the window it lives in when its run starts or
// ends. The main window listens for it and greys the commands that open
// other windows while the run goes on; a window shown on its own gets the
// notice itself and lets it pass.
#pragma once

#include <QEvent>

class QWidget;

namespace voxa::ui {

class AvisoExecucao : public QEvent {
public:
    explicit AvisoExecucao(bool ativa);
    // The event type of the notice, the same for the whole program.
    static QEvent::Type tipo();
    // A run started (true) or ended (false).
    bool ativa() const { return ativa_; }

private:
    bool ativa_;
};

// Tells the top-level window that holds `janela` that its run started or
// ended.
void avisaExecucao(QWidget* janela, bool ativa);

} // namespace voxa::ui
