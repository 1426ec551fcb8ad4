// The dialog service the program installs at start-up: every request becomes
// a QMessageBox with the title, text and icon asked for, or, for a text the
// screen cannot hold, a box that scrolls it above its buttons
// (CaixaDeTextoLongo). A CR in a text is a line break, as the family's
// programs write their messages. A notice only the user closes
// (DialogRequest::soOUsuarioFecha) takes no key of before it appeared, and
// answers Ok only when the user closed it (FechoPeloUsuario).
#pragma once

#include "core/base/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace voxa::ui {

class QtDialogs : public DialogService {
public:
    // Each box is owned by the active window, or by the window a Dono names.
    QtDialogs() = default;

    // While it lives, the boxes the main thread shows are owned by `janela`
    // (shown over it), whichever window is active: a box told as a window
    // appears, before the system has made it the active one.
    class Dono {
    public:
        explicit Dono(QWidget* janela);
        ~Dono();
        Dono(const Dono&) = delete;
        Dono& operator=(const Dono&) = delete;

    private:
        QPointer<QWidget> anterior_;
    };

    DialogAnswer show(const DialogRequest& request) override;
    // The open questions close, answering their default.
    void fechaPerguntas() override;

    // The text as the box shows it: CR LF and lone CR become line feeds.
    static QString displayText(const QString& text);
    // The title of a box asked for without one (the application's title).
    static void setTituloAplicacao(const QString& titulo);
};

} // namespace voxa::ui
