// A code typed in a window's field, then a click with the mouse on a command
// of the window: the field's exit runs as the press takes the focus, and the
// command acts only when the exit accepts (voxa::ui::aoSair). Offscreen is
// enough here: the press and the release reach the window as the window
// system delivers them, one after the other.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace voxa::test {

struct CliqueAposSaida {
    bool agiu = false;        // the command's click went through
    bool focoNoCampo = false; // the field has the focus back
};

// `janela` shown and active; `campo` visible in it. A command of its own
// (a push button, which takes the focus when pressed) is placed over the
// window's top left corner for the click.
inline CliqueAposSaida clicaAposDigitar(QWidget& janela, QLineEdit* campo, const QString& texto) {
    CliqueAposSaida r;
    auto* comando = new QPushButton(QStringLiteral("Comando"), &janela);
    comando->setFocusPolicy(Qt::StrongFocus);
    comando->move(0, 0);
    comando->show();
    comando->raise();
    QSignalSpy cliques(comando, &QPushButton::clicked);
    campo->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([campo] { return campo->hasFocus(); }, 5000))
        << "the field never got the focus";
    campo->setText(texto);
    QTest::mouseClick(comando, Qt::LeftButton);
    // The exit may read the database on a worker first, however long a
    // loaded machine takes: it ends with the click let through or with the
    // focus given back, each once the current events are over. Then a moment
    // more, for a click that would come late.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cliques.count() > 0 || campo->hasFocus(); }, 30000))
        << "the exit neither let the click through nor gave the focus back";
    QTest::qWait(50);
    QApplication::processEvents();
    r.agiu = cliques.count() == 1;
    r.focoNoCampo = campo->hasFocus();
    EXPECT_LE(cliques.count(), 1) << "one click acts once";
    delete comando;
    return r;
}

} // namespace voxa::test
