// Private folders of the system user (see PastaPrivada.h).
#include "core/base/PastaPrivada.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace voxa {

namespace {

// Permission bits alone, in octal, padded to three digits after a literal 0: 0750 gives "0750" and
// 0 gives "0000".
QString modo(mode_t m) {
    return QStringLiteral("0%1").arg(unsigned(m & 0777), 3, 8, QLatin1Char('0'));
}

// Why the existing `p` is not private, or empty when it is.
QString porQueNaoEPrivada(const QByteArray& p, const QString& nome) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this path is judged itself and fails the
    // directory test below, even when its target is a private folder.
    if (::lstat(p.constData(), &info) != 0)
        return QStringLiteral("A pasta particular %1 não pôde ser criada nem lida (%2).")
            .arg(nome, QString::fromLocal8Bit(::strerror(errno)));
    const QString seguranca =
        QStringLiteral(" Por segurança o programa não a usa nem usa outra pasta "
                       "compartilhada: apague-a ou corrija-a e abra o programa de novo.");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 deveria ser uma pasta particular deste usuário, mas não é uma pasta.")
                   .arg(nome) +
               seguranca;
    if (info.st_uid != ::getuid())
        return QStringLiteral(
                   "A pasta particular %1 pertence a outro usuário do sistema (uid %2), não a este "
                   "(uid %3).")
                   .arg(nome)
                   .arg(info.st_uid)
                   .arg(::getuid()) +
               seguranca;
    // An exact match, not an upper limit: 0500 is refused as well as 0755. Bits above 0777, such
    // as the sticky bit, are not compared.
    if ((info.st_mode & 0777) != 0700)
        return QStringLiteral(
                   "A pasta particular %1 tem o modo %2; ela deve ser só deste usuário (modo 0700).")
                   .arg(nome, modo(info.st_mode)) +
               seguranca;
    return {};
}

} // namespace

PastaPrivada pastaPrivada(const QString& caminho) {
    const QByteArray p = QFile::encodeName(caminho);
    // mkdir never follows a link nor changes a folder that is already there.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return {{},
                QStringLiteral("A pasta particular %1 não pôde ser criada (%2).")
                    .arg(caminho, QString::fromLocal8Bit(::strerror(errno)))};
    // A folder just made is checked like one found there; EEXIST alone tells nothing of type,
    // owner or mode.
    const QString recusa = porQueNaoEPrivada(p, caminho);
    if (!recusa.isEmpty()) return {{}, recusa};
    return {caminho, {}};
}

PastaPrivada pastaPrivadaDoUsuario(const QString& subpasta, const QString& prefixoEmTmp) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // A relative value would depend on the current directory. The refusal text is dropped here,
    // since a runtime folder that fails just leads to the fallback below.
    if (!runtime.isEmpty() && runtime.startsWith('/') &&
        porQueNaoEPrivada(runtime, QString::fromLocal8Bit(runtime)).isEmpty()) {
        const QString r = QString::fromLocal8Bit(runtime);
        // Once the runtime folder passes, a refused subfolder is the final answer: prefixoEmTmp is
        // not tried after it.
        return subpasta.isEmpty() ? PastaPrivada{r, {}} : pastaPrivada(r + QLatin1Char('/') + subpasta);
    }
    return pastaPrivada(prefixoEmTmp + QString::number(::getuid()));
}

} // namespace voxa
