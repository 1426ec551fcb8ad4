// Private socket folder and peer credentials (see SocketPrivado.h).
#include "core/ui/handshake/SocketPrivado.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace voxa::handshake {

namespace {

// A folder of ours that nobody else can enter, or false.
bool pastaSoNossa(const QByteArray& p, bool criar) {
    // EEXIST is accepted: the checks below judge the folder whoever made it.
    if (criar && ::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    // lstat does not follow links, so a link to a folder fails S_ISDIR.
    if (::lstat(p.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // 077 covers the group and other bits: 0755 leaves 055 and is narrowed to 0700, while 0700
    // leaves 0 and is not touched.
    if ((info.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0) return false;
    return true;
}

} // namespace

QString pastaPrivadaDoUsuario() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The session's folder is not created here; where it is unset or refused, user 1000 gets
    // /tmp/voxa-1000, and an empty string says that neither would do.
    if (!runtime.isEmpty() && pastaSoNossa(runtime, false)) return QString::fromLocal8Bit(runtime);
    const QByteArray tmp = QByteArrayLiteral("/tmp/voxa-") + QByteArray::number(::getuid());
    return pastaSoNossa(tmp, true) ? QString::fromLocal8Bit(tmp) : QString();
}

QString caminhoDoSocket(const QString& serverName) {
    if (serverName.startsWith(QLatin1Char('/'))) return serverName;
    const QString pasta = pastaPrivadaDoUsuario();
    return pasta.isEmpty() ? QString() : pasta + QLatin1Char('/') + serverName;
}

bool parDoMesmoUsuario(qintptr socketDescriptor) {
    // The kernel supplies these credentials, so the answer does not rest on anything the peer
    // sends.
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}

bool socketDoMesmoUsuario(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::getuid();
}

} // namespace voxa::handshake
