/*
 * Runs a function on threads that each detach from the process's mounts, make their own and let
 * them vanish as they end. naMontagemPropria does this for one thread; the other functions build
 * on it, one to start several threads together, the other to make a folder read-only. Failures
 * travel back as text, and an empty text means success.
 */
#include "MontagemPropria.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace voxa::test {

namespace {

// Has to be called right after the failed call. errno is copied first, as building the text could
// overwrite it. An EPERM gives "unshare(CLONE_NEWNS): Operation not permitted".
QString falha(const char* passo, const QString& caminho = {}) {
    const int erro = errno;
    return QStringLiteral("%1%2: %3")
        .arg(QLatin1String(passo), caminho.isEmpty() ? QString() : u' ' + caminho,
             QString::fromLocal8Bit(std::strerror(erro)));
}

} // namespace

// Joining before the return is what lets the thread use the caller's variables by reference. `f`
// must let no exception out, since one leaving a std::thread ends the program.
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
        // A new namespace keeps the sharing of the mounts it copies. Without this step, a mount
        // made below a shared one would also appear for the rest of the process.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            porque = falha("mount --make-rprivate /");
            return;
        }
        // Mounted in the order given, so a later entry may rest on an earlier one.
        for (const Montagem& m : montagens) {
            const QByteArray origem = QFile::encodeName(m.origem), destino = QFile::encodeName(m.destino);
            if (m.sistema
                    ? ::mount(origem.constData(), destino.constData(), m.sistema, 0, nullptr) != 0
                    : ::mount(origem.constData(), destino.constData(), nullptr, MS_BIND, nullptr) != 0) {
                porque = falha(m.sistema ? "mount -t" : "mount --bind", m.origem + u' ' + m.destino);
                return;
            }
            // Linux ignores MS_RDONLY while making a bind mount, so read-only takes this second
            // call on the mount just made.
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

QString porCaminhosProprios(const QString& pasta, const QString& base, int inicios,
                            const std::function<void(int)>& f) {
    const auto em = [&](const QString& nome) { return base + u'/' + nome; };
    if (!QDir().mkpath(em(QStringLiteral("vista"))))
        return QStringLiteral("mkdir ") + em(QStringLiteral("vista"));
    // Done before any thread starts, so a failure here returns with nothing to join. QFile::link
    // fails on an existing link, hence a base used once.
    for (int i = 0; i < inicios; ++i) {
        const QString vista = em(QStringLiteral("vista-%1").arg(i)),
                      alvo = em(QStringLiteral("alvo-%1").arg(i));
        if (!QDir().mkpath(vista) || !QDir().mkpath(alvo) ||
            !QFile::link(alvo, vista + QStringLiteral("/dados")))
            return QStringLiteral("the paths of start %1 under %2").arg(i).arg(base);
    }
    std::atomic<int> prontos{0};
    // One slot per thread, sized beforehand, so the threads write without a lock.
    std::vector<QString> porques(static_cast<size_t>(inicios), QString());
    std::vector<std::thread> threads;
    for (int i = 0; i < inicios; ++i)
        threads.emplace_back([&, i] {
            porques[size_t(i)] =
                naMontagemPropria({{em(QStringLiteral("vista-%1").arg(i)), em(QStringLiteral("vista"))},
                                   {pasta, em(QStringLiteral("alvo-%1").arg(i))}},
                                  [&, i] {
                                      ++prontos;
                                      // Holds each thread until all have their mounts, so the
                                      // calls of `f` overlap.
                                      while (prontos.load() < inicios)
                                          std::this_thread::yield();
                                      f(i);
                                  });
            // The others stop waiting for one that never comes.
            if (!porques[size_t(i)].isEmpty()) prontos += inicios;
        });
    for (std::thread& t : threads)
        t.join();
    for (const QString& porque : porques)
        if (!porque.isEmpty()) return porque;
    return {};
}

// The same text for every thread, but thread 1 resolves it to `<base>/alvo-1` and thread 0 to
// `<base>/alvo-0`.
QString caminhoDosInicios(const QString& base) {
    return base + QStringLiteral("/vista/dados");
}

QString comPastaSomenteLeitura(const QString& pasta, const std::function<void()>& f) {
    if (::geteuid() == 0) return naMontagemPropria({{pasta, pasta, true}}, f);
    const QFileDevice::Permissions antes = QFile::permissions(pasta);
    // Mode 0500 still lets the owner list and enter the folder, but not add, remove or rename its
    // entries.
    if (!QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
        return QStringLiteral("chmod 0500 ") + pasta;
    f();
    QFile::setPermissions(pasta, antes);
    return {};
}

} // namespace voxa::test
