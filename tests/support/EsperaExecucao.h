// Window tests drive runs that execute on worker threads (db::Execucao): a
// click starts the run and returns; the test waits for its end here.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace voxa::test {

// Waits, letting the main thread's events through, until `pronto()`; false
// when `ms` passed first.
template <class F> bool ate(F pronto, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Waits, letting the main thread's events through (the run's log, its
// questions), until no run goes on; false when `ms` passed first.
bool esperaFimDasExecucoes(int ms = 120000);

} // namespace voxa::test
