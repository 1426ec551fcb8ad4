#include "EsperaExecucao.h"

#ifdef VOXA_TESTSUPPORT_DB
#include "core/db/Execucao.h"
#endif

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace voxa::test {

bool esperaFimDasExecucoes(int ms) {
#ifdef VOXA_TESTSUPPORT_DB
    QDeadlineTimer prazo(ms);
    while (!db::Execucao::ativas().isEmpty()) {
        if (prazo.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // What the end queued for the windows (the last log lines, messages).
    QCoreApplication::processEvents();
#else
    (void)ms;
#endif
    return true;
}

} // namespace voxa::test
