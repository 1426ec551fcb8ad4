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
#include <QUuid>

#include <QCryptographicHash>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// `caminho` as the system resolves it (realpath): each link is followed
// before a ".." after it applies, so `<d>/link/../data` with `link` -> `a/b`
// is `<d>/a/data`. A tail not made yet is named under the nearest folder
// that exists, as it will stand once made; a path of nothing that exists
// stays as written.
QString caminhoCanonico(const QString& caminho) {
    QString existe =
        QDir::isAbsolutePath(caminho) ? caminho : QDir::currentPath() + QLatin1Char('/') + caminho;
    QString falta;
    for (;;) {
        if (char* resolvido = ::realpath(QFile::encodeName(existe).constData(), nullptr)) {
            const QString canonico = QFile::decodeName(resolvido);
            std::free(resolvido);
            return falta.isEmpty() ? canonico : QDir::cleanPath(canonico + QLatin1Char('/') + falta);
        }
        while (existe.size() > 1 && existe.endsWith(QLatin1Char('/')))
            existe.chop(1);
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

// ---- The mark a data folder keeps ----------------------------------------

// <data folder>/voxa-audesp/marca: a line for each folder that made a mark
// there, "<mark> <inode> <canonical path>\n" (eight hex digits; the inode of
// voxa-audesp as that folder had it; the data folder's canonical path,
// percent-encoded, when the mark was made). A copy of the data folder
// carries the lines of the folder it was copied from; a start takes the
// line of its own folder: the one whose inode is the folder's (the same
// folder through a link, a bind mount, "..", moved, or seen from another
// machine of a network home) or, failing that, whose path is the folder's
// path (the same folder whose inode numbers a network file system gives
// anew at each mount, or put back from a copy where it stood). A copy at
// another path matches no line and adds one of its own.
//
// The form before these lines, "<mark>\n" alone, names no folder: it stays
// the mark of whatever folder holds it, as it always was.
constexpr char kPastaDaMarca[] = "voxa-audesp";
constexpr char kArquivoDaMarca[] = "marca";
constexpr qsizetype kTamanhoDaMarcaAntiga = 9;
// Enough for some lines of the longest paths; anything longer is no mark
// file of ours and is never read past it.
constexpr qsizetype kTamanhoMaximoDaMarca = 64 * 1024;

class ArquivoAberto {
public:
    explicit ArquivoAberto(int fd)
        : fd_(fd) {}
    ~ArquivoAberto() {
        if (fd_ >= 0) ::close(fd_);
    }
    ArquivoAberto(const ArquivoAberto&) = delete;
    ArquivoAberto& operator=(const ArquivoAberto&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The folder a mark was made for: the inode of its voxa-audesp and its
// canonical path.
struct PastaDaMarca {
    quint64 inode = 0;
    QString caminho;
};

QByteArray linhaDaMarca(const QString& marca, const PastaDaMarca& pasta) {
    return marca.toLatin1() + ' ' + QByteArray::number(pasta.inode) + ' ' +
           QFile::encodeName(pasta.caminho).toPercentEncoding("/") + '\n';
}

// What the mark file holds: its lines, or the mark of the form before them.
struct MarcasGuardadas {
    std::optional<QString> antiga;
    std::vector<std::pair<QString, PastaDaMarca>> linhas;
    QByteArray bytes; // as read, for a line to be added to
};

// The mark file in the folder open at `pasta` (voxa-audesp, opened never
// through a link): read bounded, never through a link, and only from a
// regular file of this user that holds marks and nothing else. `ausente`
// says whether there is no such file at all (one may be made).
std::optional<MarcasGuardadas> leMarcasGuardadas(int pasta, bool& ausente) {
    const ArquivoAberto fd(::openat(pasta, kArquivoDaMarca, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    ausente = fd.fd() < 0 && errno == ENOENT;
    if (fd.fd() < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_size > kTamanhoMaximoDaMarca)
        return std::nullopt;
    QByteArray bytes(kTamanhoMaximoDaMarca + 1, Qt::Uninitialized);
    qsizetype lidos = 0;
    while (lidos < bytes.size()) {
        const ssize_t n = ::read(fd.fd(), bytes.data() + lidos, size_t(bytes.size() - lidos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        lidos += n;
    }
    bytes.truncate(lidos);
    if (bytes.size() > kTamanhoMaximoDaMarca || !bytes.endsWith('\n')) return std::nullopt;
    static const QRegularExpression kAntiga(QStringLiteral("^[0-9a-f]{8}\\n$"));
    static const QRegularExpression kLinha(QStringLiteral("^([0-9a-f]{8}) ([0-9]{1,20}) (/[!-~]*)$"));
    MarcasGuardadas m;
    if (bytes.size() == kTamanhoDaMarcaAntiga) {
        const QString texto = QString::fromLatin1(bytes);
        if (!kAntiga.match(texto).hasMatch()) return std::nullopt;
        m.antiga = texto.left(8);
        return m;
    }
    for (const QByteArray& l : bytes.chopped(1).split('\n')) {
        const QRegularExpressionMatch r = kLinha.match(QString::fromLatin1(l));
        if (!r.hasMatch()) return std::nullopt;
        bool ok = false;
        const quint64 inode = r.captured(2).toULongLong(&ok);
        if (!ok) return std::nullopt;
        m.linhas.emplace_back(r.captured(1),
                              PastaDaMarca{inode, QFile::decodeName(QByteArray::fromPercentEncoding(
                                                      r.captured(3).toLatin1()))});
    }
    m.bytes = bytes;
    return m;
}

// The mark of the folder `eu` among `m`: its own line's (by inode first,
// then by path), or the mark of the old form.
std::optional<QString> marcaDaPastaEm(const MarcasGuardadas& m, const PastaDaMarca& eu) {
    if (m.antiga) return m.antiga;
    for (const auto& [marca, pasta] : m.linhas)
        if (pasta.inode == eu.inode) return marca;
    for (const auto& [marca, pasta] : m.linhas)
        if (pasta.caminho == eu.caminho) return marca;
    return std::nullopt;
}

// Writes `bytes` as the mark file in the folder open at `pasta`, whole or
// not at all: written complete under a name of its own, then put at its
// name. `substitui` false: linked to its name, which fails if another start
// made it first (that one stands; a file system without hard links gets it
// by a rename that never replaces). `substitui` true: renamed over the file
// read before (a line added to it).
void guardaMarcas(int pasta, const QByteArray& bytes, bool substitui) {
    const QByteArray nome = QByteArray(kArquivoDaMarca) + '.' + QUuid::createUuid().toByteArray(QUuid::Id128);
    {
        const ArquivoAberto fd(
            ::openat(pasta, nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.fd() < 0) return;
        if (::write(fd.fd(), bytes.constData(), size_t(bytes.size())) != bytes.size() ||
            ::fsync(fd.fd()) != 0) {
            ::unlinkat(pasta, nome.constData(), 0);
            return;
        }
    }
    if (substitui)
        ::renameat(pasta, nome.constData(), pasta, kArquivoDaMarca);
    else if (::linkat(pasta, nome.constData(), pasta, kArquivoDaMarca, 0) != 0 && errno != EEXIST)
        ::renameat2(pasta, nome.constData(), pasta, kArquivoDaMarca, RENAME_NOREPLACE);
    ::unlinkat(pasta, nome.constData(), 0);
}

// The mark the data folder `dados` (canonical path `canonico`) keeps, made
// now (as `nova`) where it has none of its own; nothing where the folder
// cannot keep one or keeps something else under its name.
std::optional<QString> marcaGuardada(const QString& dados, const QString& canonico, const QString& nova) {
    // The folder's own subfolder, never a link put in its place.
    const auto abre = [&] {
        const int dadosFd = ::open(QFile::encodeName(dados).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dadosFd < 0) return -1;
        const int fd = ::openat(dadosFd, kPastaDaMarca, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int erro = errno;
        ::close(dadosFd);
        errno = erro;
        return fd;
    };
    int fd = abre();
    if (fd < 0 && errno == ENOENT) {
        QDir().mkpath(dados + QLatin1Char('/') + QLatin1String(kPastaDaMarca));
        fd = abre();
    }
    const ArquivoAberto pasta(fd);
    struct stat st {};
    if (pasta.fd() < 0 || ::fstat(pasta.fd(), &st) != 0) return std::nullopt;
    const PastaDaMarca eu{quint64(st.st_ino), canonico};
    // Made by another start between the reading and the writing: read again.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        bool ausente = false;
        const std::optional<MarcasGuardadas> m = leMarcasGuardadas(pasta.fd(), ausente);
        if (!m && !ausente) return std::nullopt;
        if (m)
            if (std::optional<QString> marca = marcaDaPastaEm(*m, eu)) return marca;
        // No mark, or only the marks of the folders this one was copied
        // from: a mark of its own, added to theirs.
        guardaMarcas(pasta.fd(), (m ? m->bytes : QByteArray()) + linhaDaMarca(nova, eu), m.has_value());
    }
    bool ausente = false;
    const std::optional<MarcasGuardadas> m = leMarcasGuardadas(pasta.fd(), ausente);
    return m ? marcaDaPastaEm(*m, eu) : std::nullopt;
}

// The name of a temporary file of the machine-marked forms:
// ".NAME.XML.<machine>[<user>]-<process>.XXXXXX".
QRegularExpressionMatch nomeDeTemporario(const QString& nomeDoArquivo) {
    static const QRegularExpression kNome(
        QStringLiteral("^\\.(.+\\.xml)\\.([0-9a-f]{8})([0-9a-f]{8})?-([0-9]{1,10})\\.[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    return kNome.match(nomeDoArquivo);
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
    return QString::fromLatin1(
        QCryptographicHash::hash(nomeDaMaquina().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

QString marcaDoUsuario() {
    const QString pasta = pastaDeDadosDoUsuario();
    const QString canonico = caminhoCanonico(pasta);
    const QString doCaminho = marcaDaPasta(canonico);
    return marcaGuardada(pasta, canonico, doCaminho).value_or(doCaminho);
}

QStringList marcasDoUsuario() {
    const QString pasta = pastaDeDadosDoUsuario();
    const QString canonico = caminhoCanonico(pasta);
    const QString doCaminho = marcaDaPasta(canonico);
    QStringList marcas{marcaGuardada(pasta, canonico, doCaminho).value_or(doCaminho), doCaminho};
    // Earlier versions marked the folder's path as written (cleaned): what
    // they left through the path this start takes is this user's too, unless
    // that path names another folder.
    const QString comoEscrita = QDir::cleanPath(pasta);
    if (!QFileInfo::exists(comoEscrita) || caminhoCanonico(comoEscrita) == canonico)
        marcas << marcaDaPasta(comoEscrita);
    marcas.removeDuplicates();
    return marcas;
}

DonoDosTemporarios donoDosTemporarios() {
    return {marcaDaMaquina(), marcasDoUsuario()};
}

std::optional<TemporarioDaMaquina> temporarioDaMaquina(const QString& nomeDoArquivo,
                                                       const DonoDosTemporarios& dono) {
    const QRegularExpressionMatch m = nomeDeTemporario(nomeDoArquivo);
    if (!m.hasMatch() || m.captured(2) != dono.maquina) return std::nullopt;
    // Another user's file of this machine is that user's to settle.
    if (m.hasCaptured(3) && !m.captured(3).isEmpty() && !dono.usuario.contains(m.captured(3)))
        return std::nullopt;
    return TemporarioDaMaquina{m.captured(1), m.captured(4).toLongLong()};
}

std::optional<TemporarioDaMaquina> temporarioDaMaquina(const QString& nomeDoArquivo) {
    return temporarioDaMaquina(nomeDoArquivo, donoDosTemporarios());
}

bool temporarioDeOutrem(const QString& nomeDoArquivo, const DonoDosTemporarios& dono) {
    return nomeDeTemporario(nomeDoArquivo).hasMatch() && !temporarioDaMaquina(nomeDoArquivo, dono);
}

bool temporarioDeOutrem(const QString& nomeDoArquivo) {
    return temporarioDeOutrem(nomeDoArquivo, donoDosTemporarios());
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

namespace {

// The file open at `fd` locked for its writer or its settling, never
// waiting: false where another holds it. A file system without locks
// answers true: nobody there can tell a live writer from a dead one, and
// the settling leaves such files alone (PosseDoArquivo::Desconhecida).
bool trava(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno != EWOULDBLOCK;
    }
    return true;
}

} // namespace

PosseDoArquivo::PosseDoArquivo(const QString& caminho) {
    const QByteArray local = QFile::encodeName(caminho);
    // Open for writing where it can be: a lock over a network file system
    // is an exclusive lock only on a file open for writing. A folder that
    // refuses writing (read-only) is still asked, read-only.
    fd_ = ::open(local.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd_ = ::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        estado_ = errno == ENOENT ? Estado::Ausente : Estado::Desconhecida;
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                estado_ = Estado::Tomada;
                return;
            }
            if (errno == EINTR) continue;
            estado_ = errno == EWOULDBLOCK ? Estado::ComDono : Estado::Desconhecida;
            break;
        }
    }
    ::close(fd_);
    fd_ = -1;
}

PosseDoArquivo::~PosseDoArquivo() {
    if (fd_ >= 0) ::close(fd_);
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
    const QByteArray modelo =
        QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                          marcaDaMaquina() + marcaDoUsuario() + QLatin1Char('-') +
                          QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".XXXXXX"));
    // Held from the moment it is made. A settling that met the file in the
    // instant before the lock took it for a dead writer's (it holds the
    // lock, or has removed it already): that one is the settling's to
    // remove, and another is made.
    for (int tentativa = 1;; ++tentativa) {
        temporario_ = modelo;
        // O_EXCL: never an existing file, never through a link. Not handed
        // down to a program started meanwhile, whose life would hold the
        // lock past this process's.
        fd_ = ::mkostemp(temporario_.data(), O_CLOEXEC);
        if (fd_ < 0) throw ErroArquivo(errno, destino_);
        struct stat st {};
        if (trava(fd_) && ::fstat(fd_, &st) == 0 && st.st_nlink > 0) break;
        ::close(fd_);
        fd_ = -1;
        if (tentativa == 3) {
            temporario_.clear();
            throw ErroArquivo(EBUSY, destino_);
        }
    }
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
    // The lock goes on with the file once in place, until this object goes.
    posse_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (::close(fd_) != 0) {
        const int e = errno;
        fd_ = -1;
        ::unlink(temporario_.constData());
        solta();
        throw ErroArquivo(e, destino_);
    }
    fd_ = -1;
    const bool renomeado = ::rename(temporario_.constData(), QFile::encodeName(destino_).constData()) == 0;
    const int e = errno;
    if (!renomeado) {
        ::unlink(temporario_.constData());
        solta();
    }
    deixaDeEscrever(temporario_);
    temporario_.clear();
    if (!renomeado) throw ErroArquivo(e, destino_);
}

void ArquivoAtomico::solta() {
    if (posse_ >= 0) ::close(posse_);
    posse_ = -1;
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
    solta();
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
