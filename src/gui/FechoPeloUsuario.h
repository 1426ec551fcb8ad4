// The close of a box that only the user may close (a notice that counts as
// told once the user has closed it). While it lives over a box:
// - the keys of before do not reach it: a key held from before (its
//   repeats), the release of a key whose press the box did not take, and
//   every key that reaches it before it is on screen and the events queued
//   by then are delivered (keys typed ahead); a key pressed afterwards
//   reaches it as usual (Enter presses its default button). Where the
//   window system can say which keys are down (X11), a key down when the
//   box becomes ready counts again only once the system says it is up,
//   whichever window its release went to and whatever its repeats look
//   like (a release and a press at one instant, marked as a repeat or not);
// - it knows whether the user closed the box (one of its buttons clicked,
//   Escape, the title bar) or the program did (the orderly end of a
//   signal rejects it, a loop left leaves it open).
//
//   FechoPeloUsuario fecho(caixa);
//   caixa.exec();
//   if (fecho.fechadaPeloUsuario()) ...
#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

class QDialog;
class QKeyEvent;

namespace voxa::ui {

class FechoPeloUsuario : public QObject {
public:
    // Before the box is shown.
    explicit FechoPeloUsuario(QDialog& caixa);
    ~FechoPeloUsuario() override;
    FechoPeloUsuario(const FechoPeloUsuario&) = delete;
    FechoPeloUsuario& operator=(const FechoPeloUsuario&) = delete;

    bool fechadaPeloUsuario() const { return peloUsuario_; }

    // The keys down now as the window system says (the ids of idDaTecla:
    // the keyboard's key codes), nothing where it cannot say. Replaced by
    // a test that plays a window system (an empty function: the system's).
    using TeclasAbaixo = std::function<std::optional<QSet<qint64>>()>;
    static void defineTeclasAbaixo(TeclasAbaixo consulta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void customEvent(QEvent* evento) override;

private:
    // Whether the key event goes no further; decided once per event, also
    // where it goes from a widget of the box up to its parents.
    bool retem(QKeyEvent& tecla);
    bool decide(const QKeyEvent& tecla);
    // The keys held from before that the system says are up now count again.
    void confereSeguras();

    QDialog& caixa_;
    // On screen, and what was queued when it appeared delivered.
    bool pronta_ = false;
    bool exposta_ = false;
    bool peloUsuario_ = false;
    // The keys pressed in the box whose release is still to come.
    QSet<qint64> apertadas_;
    // The keys down when the box became ready, as the system said, still
    // down; looked at again while any is.
    QSet<qint64> seguras_;
    QTimer conferencia_;
    // The last key released, and when (the system's time of the event).
    std::pair<qint64, quint64> ultimaSolta_{0, 0};
    // The key event decided last, and what was decided.
    const QEvent* ultima_ = nullptr;
    int tipoDaUltima_ = 0;
    qint64 teclaDaUltima_ = 0;
    bool repeticaoDaUltima_ = false;
    bool retida_ = false;
};

} // namespace voxa::ui
