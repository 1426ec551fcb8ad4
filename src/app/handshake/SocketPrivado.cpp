// Private socket folder and peer credentials (see SocketPrivado.h).
#include "app/handshake/SocketPrivado.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voxa::handshake {

PastaPrivada pastaPrivadaDoUsuario() {
    return voxa::pastaPrivadaDoUsuario(QString(), QStringLiteral("/tmp/voxa-"));
}

QString caminhoDoSocket(const QString& serverName) {
    // An absolute path skips the private folder and its checks altogether.
    if (serverName.startsWith(QLatin1Char('/'))) return serverName;
    const PastaPrivada pasta = pastaPrivadaDoUsuario();
    return pasta.ok() ? pasta.caminho + QLatin1Char('/') + serverName : QString();
}

bool parDoMesmoUsuario(qintptr socketDescriptor) {
    // The kernel supplies these credentials, so the peer cannot choose the user id it reports. A
    // failed query counts as another user.
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}

bool socketDoMesmoUsuario(const QString& path) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link fails the S_ISSOCK test even when it points
    // to a socket of ours. A missing path gives false too.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::getuid();
}

} // namespace voxa::handshake
