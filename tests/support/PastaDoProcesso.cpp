// The test processes' own folders in the temporary folder (see PastaDoProcesso.h).
#include "PastaDoProcesso.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef VOXA_TESTSUPPORT_DB
#include "core/base/ThreadsDeixadas.h"
#endif

namespace voxa::test {

namespace {

// Literals and a function's static only: the folder is made before main,
// while other files' statics may not be constructed yet.
constexpr QLatin1StringView kPrefixo("voxa-testes-");
// The file inside a folder whose lock its owner holds while it lives.
constexpr QLatin1StringView kTrava("/dono.trava");

QString& pastaPropria() {
    static QString pasta;
    return pasta;
}

// Removes the folders of `base` whose owners have ended: the lock on their
// file is free. A folder without that file (made by another kind of
// process, or not yet named for the sweep) stays.
void varreSobras(const QString& base) {
    const QFileInfoList pastas = QDir(base).entryInfoList(
        {QString(kPrefixo) + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& pasta : pastas) {
        if (pasta.ownerId() != ::getuid()) continue;
        const int fd = ::open(QFile::encodeName(pasta.filePath() + QString(kTrava)).constData(),
                              O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) QDir(pasta.filePath()).removeRecursively();
        ::close(fd);
    }
}

// A folder of this process's own in `base`, its lock held; empty when none
// could be made.
QString criaPasta(const QString& base) {
    // Made under a hidden name, which the sweep passes by, and named for the
    // sweep only once its lock is held: a sweep in between would take the
    // free lock for a dead owner's.
    const QString nome = QString(kPrefixo) + QString::number(::getpid()) + QStringLiteral("-XXXXXX");
    QByteArray oculta = QFile::encodeName(base + QStringLiteral("/.") + nome);
    if (!::mkdtemp(oculta.data())) return {};
    const int fd =
        ::open((oculta + QFile::encodeName(QString(kTrava))).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    // The descriptor stays open: the lock lasts as long as the process.
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
        if (fd >= 0) ::close(fd);
        QDir(QFile::decodeName(oculta)).removeRecursively();
        return {};
    }
    const QString pasta = base + u'/' + QFile::decodeName(oculta).mid(base.size() + 2);
    if (::rename(oculta.constData(), QFile::encodeName(pasta).constData()) != 0) {
        QDir(QFile::decodeName(oculta)).removeRecursively();
        return {};
    }
    return pasta;
}

} // namespace

void preparaPastaDoProcesso() {
    if (qEnvironmentVariable("XDG_DATA_HOME").contains(kPrefixo)) return;
    const QString base = QDir::tempPath();
    varreSobras(base);
    const QString pasta = criaPasta(base);
    if (pasta.isEmpty() || !QDir(pasta).mkdir(QStringLiteral("tmp"))) {
        // Never the home folder of whoever runs the tests.
        std::fprintf(stderr, "No folder of the test process's own in %s\n", qPrintable(base));
        qputenv("XDG_DATA_HOME",
                QFile::encodeName(base + u'/' + QString(kPrefixo) + QString::number(::getpid())));
        return;
    }
    // Reached by the processes of another user that a test starts, as the
    // system's temporary folder is: what is inside keeps its own modes.
    for (const QString& p : {pasta, pasta + QStringLiteral("/tmp")})
        ::chmod(QFile::encodeName(p).constData(), 0755);
    qputenv("TMPDIR", QFile::encodeName(pasta + QStringLiteral("/tmp")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(pasta + QStringLiteral("/dados")));
    pastaPropria() = pasta;
}

QString pastaDoProcesso() {
    return pastaPropria();
}

void fimDosTestes(int resultado) {
    if (!pastaPropria().isEmpty()) QDir(pastaPropria()).removeRecursively();
#ifdef VOXA_TESTSUPPORT_DB
    voxa::fimDoProcesso(resultado);
#else
    std::exit(resultado);
#endif
}

} // namespace voxa::test
