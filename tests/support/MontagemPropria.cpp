#include "MontagemPropria.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace voxa::test {

namespace {

QString falha(const char* passo, const QString& caminho = {}) {
    const int erro = errno;
    return QStringLiteral("%1%2: %3")
        .arg(QLatin1String(passo), caminho.isEmpty() ? QString() : u' ' + caminho,
             QString::fromLocal8Bit(std::strerror(erro)));
}

} // namespace

QString naMontagemPropria(const std::vector<Montagem>& montagens, const std::function<void()>& f) {
    QString porque;
    std::thread([&] {
        // The thread's own copy of the mounts (its file system attributes
        // unshared from the process's other threads), none of whose changes
        // reach the others.
        if (::unshare(CLONE_NEWNS) != 0) {
            porque = falha("unshare(CLONE_NEWNS)");
            return;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            porque = falha("mount --make-rprivate /");
            return;
        }
        for (const Montagem& m : montagens) {
            const QByteArray origem = QFile::encodeName(m.origem), destino = QFile::encodeName(m.destino);
            if (::mount(origem.constData(), destino.constData(), nullptr, MS_BIND, nullptr) != 0) {
                porque = falha("mount --bind", m.origem + u' ' + m.destino);
                return;
            }
            if (m.somenteLeitura && ::mount(nullptr, destino.constData(), nullptr,
                                            MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                porque = falha("mount -o remount,bind,ro", m.destino);
                return;
            }
        }
        f();
    }).join();
    return porque;
}

QString comPastaSomenteLeitura(const QString& pasta, const std::function<void()>& f) {
    if (::geteuid() == 0) return naMontagemPropria({{pasta, pasta, true}}, f);
    const QFileDevice::Permissions antes = QFile::permissions(pasta);
    if (!QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
        return QStringLiteral("chmod 0500 ") + pasta;
    f();
    QFile::setPermissions(pasta, antes);
    return {};
}

} // namespace voxa::test
