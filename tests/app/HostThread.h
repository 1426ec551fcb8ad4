// The stand-in host's server in a thread of its own, so the module's blocking
// handshake can run on the test's thread.
#pragma once

#include "app/handshake/HostResponder.h"

#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace voxa::test {

inline QString uniqueServerName()
{
    return QStringLiteral("voxa-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

class HostThread {
public:
    explicit HostThread(handshake::HostSettings s = {})
        : name_(uniqueServerName())
    {
        thread_.start();
        server_ = new handshake::HostServer(std::move(s));
        server_->moveToThread(&thread_);
        bool ok = false;
        QMetaObject::invokeMethod(server_, [&] { ok = server_->listen(name_); }, Qt::BlockingQueuedConnection);
        EXPECT_TRUE(ok);
    }
    ~HostThread()
    {
        QMetaObject::invokeMethod(server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;
    const QString& name() const { return name_; }

private:
    QString name_;
    QThread thread_;
    handshake::HostServer* server_ = nullptr;
};

} // namespace voxa::test
