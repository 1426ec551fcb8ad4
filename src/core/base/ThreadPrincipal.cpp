/*
 * Runs functions on the application object's thread, directly or through its event queue, either
 * waiting for the result or not.
 */
#include "core/base/ThreadPrincipal.h"

#include <QCoreApplication>
#include <QThread>

namespace voxa {

bool emThreadPrincipal() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void executaNaThreadPrincipal(const std::function<void()>& f) {
    if (emThreadPrincipal()) {
        f();
        return;
    }
    // Capturing f by reference holds because this call blocks until f has run; on the main thread
    // itself it would deadlock, hence the test above.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&f] { f(); }, Qt::BlockingQueuedConnection);
}

void postaNaThreadPrincipal(std::function<void()> f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        f();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

} // namespace voxa
