// Starts a window's run as the user does, with a click on its button, and
// waits for the run's end. The window tests that run whole deliveries go
// through here, so that a run which goes on after the click (off the
// window's thread, ending with a signal) needs only this function changed.
//
//   ASSERT_TRUE(test::executaAteOFim(gerar, [&] { return janela.emExecucao(); }));
#pragma once

#include "EsperaExecucao.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <functional>

namespace voxa::test {

// True when the run ended within `limite`; `emExecucao` tells whether the
// window's run is still going on, and must say so from the click on (a
// state the click sets, not one the run sets once it has started).
inline bool executaAteOFim(QAbstractButton* botao, const std::function<bool()>& emExecucao,
                           std::chrono::milliseconds limite = std::chrono::minutes(10)) {
    if (!botao || !botao->isEnabled()) return false;
    botao->click();
    const QDeadlineTimer prazo(limite);
    while (emExecucao()) {
        if (prazo.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    // The run's worker may still be closing its attachment.
    return esperaFimDasExecucoes(static_cast<int>(std::max<qint64>(prazo.remainingTime(), 1)));
}

} // namespace voxa::test
