// Temporary file beside the target, then rename(2) (see ArquivoAtomico.h).
#include "core/writer/ArquivoAtomico.h"

#include "core/base/Causas.h"
#include "core/base/ThreadsDeixadas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <QCryptographicHash>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace voxa {

namespace {

// The permissions a new file gets from the process's umask (mkstemp makes
// its file private).
mode_t modoDeArquivoNovo() {
    static const mode_t modo = [] {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        return static_cast<mode_t>(0666 & ~mascara);
    }();
    return modo;
}

QString& nomeDefinidoDaMaquina() {
    static QString nome;
    return nome;
}

// The user's data folder as the environment names it (XDG_DATA_HOME): read
// each time, since the environment may change.
QString pastaDeDadosDoUsuario() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

// `caminho` with its links resolved: the folder itself, whichever path
// reaches it. A tail not made yet is named under the nearest folder that
// exists, as it will stand once made; a path of nothing that exists stays as
// written.
QString caminhoCanonico(const QString& caminho) {
    QString existe = QDir::cleanPath(caminho);
    QString falta;
    for (;;) {
        if (const QString canonico = QFileInfo(existe).canonicalFilePath(); !canonico.isEmpty())
            return falta.isEmpty() ? canonico : QDir::cleanPath(canonico + QLatin1Char('/') + falta);
        const qsizetype barra = existe.lastIndexOf(QLatin1Char('/'));
        if (barra < 0 || existe == QLatin1String("/")) return QDir::cleanPath(caminho);
        falta = existe.mid(barra + 1) + (falta.isEmpty() ? QString() : QLatin1Char('/') + falta);
        existe = barra == 0 ? QStringLiteral("/") : existe.left(barra);
    }
}

QString marcaDaPasta(const QString& pasta) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(pasta), QCryptographicHash::Sha1).toHex().left(8));
}

} // namespace

QString nomeDaMaquina() {
    const QString& definido = nomeDefinidoDaMaquina();
    return definido.isEmpty() ? QSysInfo::machineHostName() : definido;
}

void defineNomeDaMaquina(const QString& nome) {
    nomeDefinidoDaMaquina() = nome;
}

QString marcaDaMaquina() {
    static const QString marca = QString::fromLatin1(
        QCryptographicHash::hash(nomeDaMaquina().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    return marca;
}

QString marcaDoUsuario() {
    return marcaDaPasta(caminhoCanonico(pastaDeDadosDoUsuario()));
}

QStringList marcasDoUsuario() {
    const QString pasta = pastaDeDadosDoUsuario();
    QStringList marcas{marcaDaPasta(caminhoCanonico(pasta))};
    // Earlier versions marked the folder's path as written: what they left
    // through the path this start takes is this user's too.
    if (const QString comoEscrita = marcaDaPasta(pasta); comoEscrita != marcas.front()) marcas << comoEscrita;
    return marcas;
}

std::optional<TemporarioDaMaquina> temporarioDaMaquina(const QString& nomeDoArquivo) {
    // ".NAME.XML.<machine>[<user>]-<process>.XXXXXX"
    static const QRegularExpression kNome(
        QStringLiteral("^\\.(.+\\.xml)\\.([0-9a-f]{8})([0-9a-f]{8})?-([0-9]{1,10})\\.[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kNome.match(nomeDoArquivo);
    if (!m.hasMatch() || m.captured(2) != marcaDaMaquina()) return std::nullopt;
    // Another user's file of this machine is that user's to settle.
    if (m.hasCaptured(3) && !m.captured(3).isEmpty() && !marcasDoUsuario().contains(m.captured(3)))
        return std::nullopt;
    return TemporarioDaMaquina{m.captured(1), m.captured(4).toLongLong()};
}

namespace {
// The temporary files this process left for the settling.
std::mutex g_travaDoAcerto;
QSet<QString>& entreguesAoAcerto() {
    static QSet<QString> s;
    return s;
}
// The temporary files being written, and the thread that writes each.
std::map<QString, VidaDaThread>& emEscrita() {
    static std::map<QString, VidaDaThread> m;
    return m;
}
QString caminhoAbsoluto(const QByteArray& temporario) {
    return QFileInfo(QFile::decodeName(temporario)).absoluteFilePath();
}
void passaAEscrever(const QByteArray& temporario) {
    const std::lock_guard<std::mutex> l(g_travaDoAcerto);
    emEscrita()[caminhoAbsoluto(temporario)] = vidaDestaThread();
}
void deixaDeEscrever(const QByteArray& temporario) {
    if (temporario.isEmpty()) return;
    const std::lock_guard<std::mutex> l(g_travaDoAcerto);
    emEscrita().erase(caminhoAbsoluto(temporario));
}
} // namespace

bool entregueAoAcerto(const QString& caminho) {
    const std::lock_guard<std::mutex> l(g_travaDoAcerto);
    if (entreguesAoAcerto().contains(caminho)) return true;
    // One of a thread left behind inside a call: no run owns it any more.
    const auto t = emEscrita().find(caminho);
    return t != emEscrita().end() && threadDeixada(t->second);
}

void retiraDoAcerto(const QString& caminho) {
    const std::lock_guard<std::mutex> l(g_travaDoAcerto);
    entreguesAoAcerto().remove(caminho);
    emEscrita().erase(caminho);
}

bool processoVivo(qint64 processo) {
    if (processo <= 0) return false;
    // EPERM: it runs, under another user.
    return ::kill(static_cast<pid_t>(processo), 0) == 0 || errno == EPERM;
}

int limpaTemporariosAntigos(const QString& pasta, const QDateTime& agora) {
    // ".NAME.XML.XXXXXX": mkstemp's six letters and digits after a file
    // name of ours. Younger ones may be another workstation's file being
    // written right now.
    static const QRegularExpression kNome(QStringLiteral("^\\..+\\.xml\\.[A-Za-z0-9]{6}$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kComMaquina(
        QStringLiteral("\\.xml\\.[0-9a-f]{8}(?:[0-9a-f]{8})?-[0-9]{1,10}\\.[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    const QDateTime limite = agora.addDays(-1);
    int removidos = 0;
    const QFileInfoList arquivos = QDir(pasta).entryInfoList({QStringLiteral(".*.??????")},
                                                             QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : arquivos) {
        if (!kNome.match(f.fileName()).hasMatch() || f.lastModified() >= limite) continue;
        // Its machine completes or removes it (the file of a committed
        // record may wait there for its rename).
        if (kComMaquina.match(f.fileName()).hasMatch()) continue;
        if (::unlink(QFile::encodeName(f.filePath()).constData()) == 0) ++removidos;
    }
    return removidos;
}

QString ErroArquivo::causa() const {
    // A failure to make or rename a file in a folder is named after the
    // folder's own state where that says more than the number the system
    // gave: a folder that exists but this user cannot write is "sem
    // permissão de escrita", whatever number the file system chose for it
    // (network and overlay file systems do not all answer EACCES).
    if (errno_ == ENOENT || errno_ == ENOTDIR || errno_ == EACCES || errno_ == EPERM || errno_ == EROFS) {
        const QFileInfo pasta(QFileInfo(path_).path());
        if (!pasta.isDir()) return causa::PastaNaoExiste;
        if (::faccessat(AT_FDCWD, QFile::encodeName(pasta.filePath()).constData(), W_OK | X_OK, AT_EACCESS) !=
            0)
            return causa::SemPermissao;
    }
    return causa::doErroDoSistema(errno_);
}

ArquivoAtomico::ArquivoAtomico(QString destino)
    : destino_(std::move(destino)) {
    const QFileInfo info(destino_);
    limpaTemporariosAntigos(info.path());
    temporario_ =
        QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                          marcaDaMaquina() + marcaDoUsuario() + QLatin1Char('-') +
                          QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".XXXXXX"));
    // O_EXCL: never an existing file, never through a link.
    fd_ = ::mkstemp(temporario_.data());
    if (fd_ < 0) throw ErroArquivo(errno, destino_);
    ::fchmod(fd_, modoDeArquivoNovo());
    passaAEscrever(temporario_);
}

ArquivoAtomico::~ArquivoAtomico() {
    descarta();
}

void ArquivoAtomico::escreve(const char* data, qsizetype size) {
    if (fd_ < 0) throw ErroArquivo(EBADF, destino_);
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErroArquivo(errno, destino_);
        }
        data += n;
        size -= n;
    }
}

void ArquivoAtomico::sincroniza() {
    if (fd_ < 0) throw ErroArquivo(EBADF, destino_);
    if (sincronizado_) return;
    if (::fsync(fd_) != 0) throw ErroArquivo(errno, destino_);
    sincronizado_ = true;
}

void ArquivoAtomico::conclui() {
    sincroniza();
    if (::close(fd_) != 0) {
        const int e = errno;
        fd_ = -1;
        ::unlink(temporario_.constData());
        throw ErroArquivo(e, destino_);
    }
    fd_ = -1;
    const bool renomeado = ::rename(temporario_.constData(), QFile::encodeName(destino_).constData()) == 0;
    const int e = errno;
    if (!renomeado) ::unlink(temporario_.constData());
    deixaDeEscrever(temporario_);
    temporario_.clear();
    if (!renomeado) throw ErroArquivo(e, destino_);
}

QString ArquivoAtomico::temporario() const {
    return temporario_.isEmpty() ? QString() : QFile::decodeName(temporario_);
}

void ArquivoAtomico::mantem() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporario_.isEmpty()) {
        const std::lock_guard<std::mutex> l(g_travaDoAcerto);
        const QString caminho = caminhoAbsoluto(temporario_);
        entreguesAoAcerto().insert(caminho);
        emEscrita().erase(caminho);
    }
    temporario_.clear();
}

void ArquivoAtomico::descarta() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporario_.isEmpty()) {
        ::unlink(temporario_.constData());
        deixaDeEscrever(temporario_);
        temporario_.clear();
    }
}

} // namespace voxa
