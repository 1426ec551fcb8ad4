#include "gui/FechoPeloUsuario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <cstdlib>
#include <memory>

// The X server asked through Qt's own connection, where the build has both.
#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#define VOXA_COM_XCB 1
#include <xcb/xcb.h>
#endif

namespace voxa::ui {

namespace {

// Posted once the box is on screen, behind what was queued by then.
QEvent::Type tipoPronta() {
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}

// One key whatever its modifiers did to its text: the key of the keyboard
// where the system says which, else the key's code.
qint64 idDaTecla(const QKeyEvent& tecla) {
    return tecla.nativeScanCode() != 0 ? (qint64(1) << 32) | tecla.nativeScanCode() : qint64(tecla.key());
}

// How often the keys held from before are looked at while one is down (a
// release that went to no window of the program).
constexpr int kConferenciaMs = 50;

// The keys down now, as the X server says (query_keymap: one bit per key
// code, the code Qt gives as the event's native scan code).
std::optional<QSet<qint64>> teclasAbaixoNoSistema() {
#ifdef VOXA_COM_XCB
    if (const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        xcb_connection_t* c = x11->connection();
        if (!c) return std::nullopt;
        const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> r(
            xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr), &std::free);
        if (!r) return std::nullopt;
        QSet<qint64> abaixo;
        for (unsigned k = 8; k < 256; ++k)
            if (r->keys[k / 8] & (1u << (k % 8))) abaixo.insert((qint64(1) << 32) | k);
        return abaixo;
    }
#endif
    return std::nullopt;
}

FechoPeloUsuario::TeclasAbaixo& consultaDasTeclas() {
    static FechoPeloUsuario::TeclasAbaixo consulta;
    return consulta;
}

std::optional<QSet<qint64>> teclasAbaixo() {
    if (const auto& c = consultaDasTeclas()) return c();
    return teclasAbaixoNoSistema();
}

} // namespace

void FechoPeloUsuario::defineTeclasAbaixo(TeclasAbaixo consulta) {
    consultaDasTeclas() = std::move(consulta);
}

FechoPeloUsuario::FechoPeloUsuario(QDialog& caixa)
    : caixa_(caixa) {
    conferencia_.setInterval(kConferenciaMs);
    connect(&conferencia_, &QTimer::timeout, this, &FechoPeloUsuario::confereSeguras);
    // A button clicked, by the mouse or by a key the box took.
    for (QDialogButtonBox* botoes : caixa.findChildren<QDialogButtonBox*>())
        connect(botoes, &QDialogButtonBox::clicked, this, [this] { peloUsuario_ = true; });
    // The keys go to the box's widget that has the focus, and up to its
    // parents; the box's exposure to its window.
    qApp->installEventFilter(this);
}

FechoPeloUsuario::~FechoPeloUsuario() {
    qApp->removeEventFilter(this);
}

void FechoPeloUsuario::customEvent(QEvent* evento) {
    if (evento->type() != tipoPronta()) return;
    pronta_ = true;
    // A key down now was pressed before the box was ready: its presses
    // (repeats, however they come) count only after its release.
    if (const std::optional<QSet<qint64>> abaixo = teclasAbaixo(); abaixo && !abaixo->isEmpty()) {
        seguras_ = *abaixo;
        conferencia_.start();
    }
}

void FechoPeloUsuario::confereSeguras() {
    if (const std::optional<QSet<qint64>> abaixo = teclasAbaixo())
        seguras_.intersect(*abaixo);
    else
        seguras_.clear();
    if (seguras_.isEmpty()) conferencia_.stop();
}

bool FechoPeloUsuario::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::Expose:
        // On screen: the keys still queued then were typed before it
        // appeared. It is ready behind them.
        if (!exposta_ && objeto == caixa_.windowHandle() && caixa_.windowHandle()->isExposed()) {
            exposta_ = true;
            QCoreApplication::postEvent(this, new QEvent(tipoPronta()), Qt::LowEventPriority);
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->window() == &caixa_)
            return retem(static_cast<QKeyEvent&>(*evento));
        // The release of a key held from before, gone to another window.
        if (evento->type() == QEvent::KeyRelease &&
            seguras_.contains(idDaTecla(static_cast<QKeyEvent&>(*evento))))
            confereSeguras();
        break;
    case QEvent::Close:
        // The title bar's button (the system's close, never the program's).
        if (objeto == &caixa_ && evento->spontaneous()) peloUsuario_ = true;
        break;
    default:
        break;
    }
    return false;
}

bool FechoPeloUsuario::retem(QKeyEvent& tecla) {
    const qint64 id = idDaTecla(tecla);
    if (&tecla != ultima_ || tecla.type() != tipoDaUltima_ || id != teclaDaUltima_ ||
        tecla.isAutoRepeat() != repeticaoDaUltima_) {
        ultima_ = &tecla;
        tipoDaUltima_ = tecla.type();
        teclaDaUltima_ = id;
        repeticaoDaUltima_ = tecla.isAutoRepeat();
        retida_ = decide(tecla);
    }
    if (retida_) {
        // A shortcut override taken: no shortcut (a button's mnemonic) acts
        // on the key either.
        tecla.accept();
        return true;
    }
    // Escape closes the box as its title bar does.
    if (tecla.type() == QEvent::KeyPress && tecla.matches(QKeySequence::Cancel)) peloUsuario_ = true;
    return false;
}

bool FechoPeloUsuario::decide(const QKeyEvent& tecla) {
    const qint64 id = idDaTecla(tecla);
    if (tecla.type() == QEvent::KeyRelease) {
        ultimaSolta_ = {id, tecla.timestamp()};
        // Held from before: up only where the system says so (a repeat's
        // release comes while it is down).
        if (seguras_.contains(id)) {
            confereSeguras();
            return true;
        }
        // A key held repeats as releases and presses: its last release
        // follows.
        if (tecla.isAutoRepeat()) return true;
        return !apertadas_.remove(id);
    }
    // A repeat: marked so, or a press of a key pressed and not released,
    // or the press that comes at the very instant of the key's release (an
    // X server's repeat is a release and a press at one instant, which the
    // system does not always mark when the press is not yet there as the
    // release is read).
    const bool repeticao = tecla.isAutoRepeat() || apertadas_.contains(id) ||
                           (tecla.timestamp() != 0 && ultimaSolta_ == std::pair{id, tecla.timestamp()});
    if (repeticao || !pronta_ || seguras_.contains(id)) return true;
    if (tecla.type() == QEvent::KeyPress) apertadas_.insert(id);
    return false;
}

} // namespace voxa::ui
