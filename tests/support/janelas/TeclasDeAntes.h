// The keys of before a box, as a user's keyboard gives them: typed ahead
// (queued for the box's window as it shows, before it is on screen), and a
// key held from before (its repeats reaching the box); and the moment a key
// is pressed in the box: once it is on screen and the events queued by then
// are delivered.
//
//   test::TeclasDigitadasAntes antes({{QEvent::KeyPress, Qt::Key_Return}});
//   ... the box shows ...
//   ASSERT_TRUE(test::naTela(*caixa));
//   test::repeticoes(caixa->windowHandle(), Qt::Key_Return);
//   QTest::keyClick(caixa->windowHandle(), Qt::Key_Return);   // pressed in it
#pragma once

#include "janelas/AoMostrarJanela.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <utility>
#include <vector>

namespace voxa::test {

// The text a key types.
inline QString textoDaTecla(Qt::Key tecla) {
    switch (tecla) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        return {};
    }
}

// Queues `teclas` for the window of the next dialog shown, as it shows.
class TeclasDigitadasAntes : public AoMostrarJanela {
public:
    using Tecla = std::pair<QEvent::Type, Qt::Key>;
    explicit TeclasDigitadasAntes(std::vector<Tecla> teclas)
        : teclas_(std::move(teclas)) {}

protected:
    void mostrando(QWidget* widget) override {
        if (teclas_.empty() || !qobject_cast<QDialog*>(widget) || !widget->windowHandle()) return;
        for (const auto& [tipo, tecla] : std::exchange(teclas_, {}))
            QCoreApplication::postEvent(widget->windowHandle(),
                                        new QKeyEvent(tipo, tecla, Qt::NoModifier, textoDaTecla(tecla)));
    }

private:
    std::vector<Tecla> teclas_;
};

// `tecla` held from before: its repeats reach `janela` as an X server sends
// them, a release and a press at one instant, each pair marked as a repeat
// but the second (the system leaves one unmarked now and then).
inline void repeticoes(QWindow* janela, Qt::Key tecla, int vezes = 3) {
    static quint64 instante = quint64(1) << 40;
    const QPointer<QWindow> aberta(janela);
    for (int i = 0; i < vezes && aberta; ++i) {
        instante += 40;
        for (const QEvent::Type tipo : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent repeticao(tipo, tecla, Qt::NoModifier, textoDaTecla(tecla), i != 1);
            repeticao.setTimestamp(instante);
            if (aberta) QCoreApplication::sendEvent(aberta, &repeticao);
        }
    }
    QCoreApplication::processEvents();
}

// The box on screen, and what was queued for it by then delivered.
inline bool naTela(QDialog& caixa) {
    if (!QTest::qWaitForWindowExposed(&caixa, 60000)) return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

} // namespace voxa::test
