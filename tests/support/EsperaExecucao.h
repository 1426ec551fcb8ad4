// Window tests drive runs that execute on worker threads (db::Execucao): a
// click starts the run and returns; the test waits for its end here.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>

namespace voxa::test {

// The process's application object, made at the first call in a test
// executable whose main makes none (the waits below run its events).
inline QCoreApplication& aplicacaoDoTeste() {
    static int argc = 1;
    static char nome[] = "voxa_test";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

// A bound of a test's own, in milliseconds, stretched for a test program run
// under a tool that slows it down many times (valgrind's memcheck entries set
// VOXA_TESTE_ESCALA), so that such a run is bounded by what the tool costs on
// a loaded machine and not by the program's own time.
inline int prazoDoTeste(int ms) {
    static const int escala = std::max(1, qEnvironmentVariableIntValue("VOXA_TESTE_ESCALA"));
    return ms * escala;
}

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

// Runs `acao` once, from the main thread's events, as soon as `pronto()`
// holds (looked at every millisecond): for a test that acts inside a wait
// it starts next, once that wait is on, however loaded the machine (a
// fixed delay may fire before it).
template <class P, class A> void quando(P pronto, A acao, QObject* contexto) {
    auto* t = new QTimer(contexto);
    t->setInterval(1);
    QObject::connect(t, &QTimer::timeout, contexto, [t, pronto = std::move(pronto), acao = std::move(acao)]() mutable {
        if (!pronto()) return;
        t->stop();
        t->deleteLater();
        acao();
    });
    t->start();
}

// Waits, letting the main thread's events through (the run's log, its
// questions), until no run goes on; false when `ms` passed first.
bool esperaFimDasExecucoes(int ms = 120000);

} // namespace voxa::test
