// Answers a modal window that the next step of a test opens. The windows
// read on workers and wait for them with the main thread's events let
// through, so a zero-delay timer would fire inside that wait, before the
// modal window exists or before its own read has filled it. This polls
// instead: the action runs once a modal window other than the one active at
// the call shows and no read goes on.
//
//   test::quandoModal([](QWidget* m) { ... m->close(); });
//   janela.BtnLocaliza->click();
#pragma once

#include "core/db/Execucao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace voxa::test {

// `acao` receives the new modal window; when none shows within `ms` the test
// fails (and the timer goes away).
inline void quandoModal(std::function<void(QWidget*)> acao, int ms = 60000) {
    const QPointer<QWidget> antes = QApplication::activeModalWidget();
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t,
                     [t, antes, acao = std::move(acao), prazo = QDeadlineTimer(ms)] {
                         QWidget* m = QApplication::activeModalWidget();
                         if (m && m != antes && m->isVisible() && db::Execucao::ativas().isEmpty()) {
                             t->stop();
                             t->deleteLater();
                             acao(m);
                         } else if (prazo.hasExpired()) {
                             t->stop();
                             t->deleteLater();
                             ADD_FAILURE() << "the modal window the test waited for did not open";
                         }
                     });
    t->start();
}

} // namespace voxa::test
