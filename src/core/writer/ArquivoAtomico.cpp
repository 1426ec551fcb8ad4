// Temporary file beside the target, then rename(2) (see ArquivoAtomico.h).
#include "core/writer/ArquivoAtomico.h"

#include "core/base/Causas.h"
#include "core/base/ThreadsDeixadas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <QCryptographicHash>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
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
// there, "<mark> <device> <inode> <canonical path>\n" (eight hex digits; the
// device and the inode of voxa-audesp as that folder had them; the data
// folder's canonical path, percent-encoded, when the mark was made). A copy
// of the data folder carries the lines of the folder it was copied from; a
// start takes the line of its own folder (encontroDaLinha): the one whose
// device and inode are the folder's (the same folder through a link, a bind
// mount, "..", or moved on its file system), or the one whose path is the
// folder's path, on any device (the same folder seen from another machine
// of a network home, a network file system mounted again, which gets
// another device number at each mount, or the folder restored from a backup
// where it stood, whatever inode it got). So a copy at another path is
// another folder, on this file system or another, whatever inode number it
// got there; a folder made anew, with no mark file of its own, makes a new
// mark.
//
// Two earlier forms are still read, and a start writes its own folder's
// line of either in this form (so that a copy made after it is told apart):
// "<mark> <inode> <path>", which named no device (see encontroDaLinha); and
// "<mark>\n" alone, which names no folder and stays the mark of whatever
// folder holds it, as it always was.
constexpr char kPastaDaMarca[] = "voxa-audesp";
constexpr char kArquivoDaMarca[] = "marca";
// Beside the mark file, the file whose lock makes a start's reading and
// writing of the mark file one step (TravaDaMarca).
constexpr char kTravaDaMarca[] = "marca.trava";
constexpr qsizetype kTamanhoDaMarcaAntiga = 9;
// Enough for some lines of the longest paths; anything longer is no mark
// file of ours and is never read past it.
constexpr qsizetype kTamanhoMaximoDaMarca = 64 * 1024;
// How long a start waits for another start's turn at the mark file (a few
// milliseconds each): past it, it goes on without the lock.
constexpr int kEsperaPelaTravaMs = 10000;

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

// The folder a mark was made for: the device and the inode of its
// voxa-audesp (no device in a line of the earlier form) and its canonical
// path.
struct PastaDaMarca {
    std::optional<quint64> dispositivo;
    quint64 inode = 0;
    QString caminho;
};

struct LinhaDaMarca {
    QString marca;
    PastaDaMarca pasta;
};

// What the mark file holds: its lines, or the mark of the form before them.
struct MarcasGuardadas {
    std::optional<QString> antiga;
    std::vector<LinhaDaMarca> linhas;
};

QByteArray textoDasMarcas(const std::vector<LinhaDaMarca>& linhas) {
    QByteArray texto;
    for (const auto& [marca, pasta] : linhas) {
        texto += marca.toLatin1() + ' ';
        if (pasta.dispositivo) texto += QByteArray::number(*pasta.dispositivo) + ' ';
        texto += QByteArray::number(pasta.inode) + ' ' +
                 QFile::encodeName(pasta.caminho).toPercentEncoding("/") + '\n';
    }
    return texto;
}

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
    // The device is absent from the lines of the earlier form; the path
    // always begins with '/', so the two forms never read alike.
    static const QRegularExpression kLinha(
        QStringLiteral("^([0-9a-f]{8}) (?:([0-9]{1,20}) )?([0-9]{1,20}) (/[!-~]*)$"));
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
        LinhaDaMarca linha{r.captured(1), {}};
        bool ok = false;
        if (r.hasCaptured(2)) {
            linha.pasta.dispositivo = r.captured(2).toULongLong(&ok);
            if (!ok) return std::nullopt;
        }
        linha.pasta.inode = r.captured(3).toULongLong(&ok);
        if (!ok) return std::nullopt;
        linha.pasta.caminho = QFile::decodeName(QByteArray::fromPercentEncoding(r.captured(4).toLatin1()));
        m.linhas.push_back(std::move(linha));
    }
    return m;
}

// How a line of the mark file names the folder a start is in.
enum class Encontro {
    Nenhum,
    PeloCaminho,   // its path, on another device
    PelaIdentidade // its device and inode
};

// How the line of `linha` names the folder `eu`: by its device and inode
// together (the same folder through a link, a bind mount, "..", or moved on
// its file system), or by its path on any device (the same folder seen from
// another machine of a network home, a network file system mounted again,
// which gets another device number at each mount, or the folder restored
// from a backup where it stood). A twin inode at another path is another
// folder: a copy, wherever it stands, and whatever inode it got. A line of
// the earlier form names no device: where its folder is still at its path
// (the voxa-audesp there has its inode), that folder's device is its device
// and the line matches as one of this form; where it is not (it moved
// before its first start), the line matches by its inode, as it always
// did. The start that takes such a line writes it in this form for its own
// folder (marcaGuardada).
Encontro encontroDaLinha(const PastaDaMarca& linha, const PastaDaMarca& eu) {
    std::optional<quint64> dispositivo = linha.dispositivo;
    if (!dispositivo) {
        struct stat st {};
        if (::stat(QFile::encodeName(linha.caminho + QLatin1Char('/') + QLatin1String(kPastaDaMarca))
                       .constData(),
                   &st) == 0 &&
            S_ISDIR(st.st_mode) && quint64(st.st_ino) == linha.inode)
            dispositivo = quint64(st.st_dev);
    }
    if (linha.inode == eu.inode && (!dispositivo || *dispositivo == *eu.dispositivo))
        return Encontro::PelaIdentidade;
    return linha.caminho == eu.caminho ? Encontro::PeloCaminho : Encontro::Nenhum;
}

// The mark the folder `eu` finds among `m`: the line that names it best (by
// its device and inode over its path; the first of equals), or the mark of
// the form before lines. `reescreve` says that the start writes it in the
// current form: a line without a device, or the mark alone.
struct MarcaEncontrada {
    QString marca;
    QString caminho; // the path the mark was made for
    std::optional<size_t> linha;
    bool reescreve = false;
};

std::optional<MarcaEncontrada> marcaDaPastaEm(const MarcasGuardadas& m, const PastaDaMarca& eu) {
    if (m.antiga) return MarcaEncontrada{*m.antiga, eu.caminho, std::nullopt, true};
    // The folder's own line in the current form, as every start after the
    // first finds it: taken without looking for the folders of the lines
    // without a device.
    const auto propria = std::find_if(m.linhas.begin(), m.linhas.end(), [&](const LinhaDaMarca& l) {
        return l.pasta.dispositivo == eu.dispositivo && l.pasta.inode == eu.inode;
    });
    std::optional<size_t> melhor;
    if (propria != m.linhas.end()) melhor = size_t(propria - m.linhas.begin());
    Encontro encontro = melhor ? Encontro::PelaIdentidade : Encontro::Nenhum;
    for (size_t i = 0; i < m.linhas.size() && encontro != Encontro::PelaIdentidade; ++i)
        if (const Encontro e = encontroDaLinha(m.linhas[i].pasta, eu); e > encontro) {
            encontro = e;
            melhor = i;
        }
    if (!melhor) return std::nullopt;
    const LinhaDaMarca& l = m.linhas[*melhor];
    return MarcaEncontrada{l.marca, l.pasta.caminho, melhor, !l.pasta.dispositivo};
}

// Writes `bytes` as the mark file in the folder open at `pasta`, whole or
// not at all: written complete under a name of its own, then put at its
// name. `substitui` false: linked to its name, which fails if another start
// made it first (that one stands; a file system without hard links gets it
// by a rename that never replaces). `substitui` true: renamed over the file
// read before (a line added to it or written anew), which the lock on the
// mark file keeps from another start's change meanwhile.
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

// An exclusive lock on the file open at `fd`, never waiting: taken, held by
// another open of the file (another process, or another object of this
// one), or not to be had there (a file system without locks).
enum class Travamento { Tomado, ComDono, SemTravas };
Travamento travaSemEsperar(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? Travamento::ComDono : Travamento::SemTravas;
    }
    return Travamento::Tomado;
}

// A start's turn at the mark file of the folder open at `pasta`: an
// exclusive lock on the file beside it, held from the reading to the
// writing, so that starts racing on one folder (through one path or
// several, or from two machines of a network home) read each other's lines
// and never rename a file over a line another start added. Where there is
// no lock to take (a file system without locks, something else of that name
// there, another start stuck holding it), the start goes on without it, as
// before there was one: starts racing on a new mark file still make one
// (guardaMarcas links it), on one that holds other folders' lines they may
// not.
class TravaDaMarca {
public:
    explicit TravaDaMarca(int pasta)
        : fd_(::openat(pasta, kTravaDaMarca, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600)) {
        struct stat st {};
        if (fd_.fd() < 0 || ::fstat(fd_.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            return;
        const QDeadlineTimer prazo(kEsperaPelaTravaMs);
        while (travaSemEsperar(fd_.fd()) == Travamento::ComDono) {
            if (prazo.hasExpired()) return;
            QThread::msleep(2);
        }
    }

private:
    // Closing it lets the lock go.
    ArquivoAberto fd_;
};

// Whether the folder open at `pasta` (voxa-audesp, with no mark file) holds
// anything beside what the mark itself keeps there (the settling's notes,
// "acertos"): a folder in use before its folder kept a mark.
bool usadaAntesDaMarca(int pasta) {
    const int fd = ::openat(pasta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    bool usada = false;
    const QByteArray daMarca = QByteArray(kArquivoDaMarca) + '.';
    while (const dirent* e = ::readdir(d)) {
        const QByteArray nome(e->d_name);
        if (nome != "." && nome != ".." && nome != kArquivoDaMarca && !nome.startsWith(daMarca)) {
            usada = true;
            break;
        }
    }
    ::closedir(d);
    return usada;
}

// A new mark that names the folder it is made in, with the line beside it:
// a random word, nothing of the folder's path, so that no other folder made
// at that path (nor a copy) ever makes it again; never the mark its path
// would give (marcasDoUsuario tells a folder marked by its path by that),
// nor one the file holds already.
QString marcaNova(const std::vector<LinhaDaMarca>& linhas, const QString& canonico) {
    for (;;) {
        const QString marca =
            QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        if (marca != marcaDaPasta(canonico) &&
            std::none_of(linhas.begin(), linhas.end(),
                         [&](const LinhaDaMarca& l) { return l.marca == marca; }))
            return marca;
    }
}

// The mark a data folder keeps, and whether it was made from the path its
// line names (as earlier versions made every mark: marcasDoUsuario).
struct MarcaDaPasta {
    QString marca;
    bool doCaminho = false;
    QString caminho; // the path its line names
};

MarcaDaPasta marcaDaPastaDe(const MarcaEncontrada& e) {
    return {e.marca, e.marca == marcaDaPasta(e.caminho), e.caminho};
}

// The mark the data folder `dados` (canonical path `canonico`) keeps, made
// now where it has none of its own; nothing where the folder cannot keep
// one or keeps something else under its name.
std::optional<MarcaDaPasta> marcaGuardada(const QString& dados, const QString& canonico) {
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
    const PastaDaMarca eu{quint64(st.st_dev), quint64(st.st_ino), canonico};
    bool ausente = false;
    // A folder whose line is there as it stays needs no turn at the file.
    std::optional<MarcasGuardadas> m = leMarcasGuardadas(pasta.fd(), ausente);
    if (!m && !ausente) return std::nullopt;
    if (m)
        if (const std::optional<MarcaEncontrada> e = marcaDaPastaEm(*m, eu); e && !e->reescreve)
            return marcaDaPastaDe(*e);
    const TravaDaMarca trava(pasta.fd());
    // Without the lock, made by another start between the reading and the
    // writing: read again.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        m = leMarcasGuardadas(pasta.fd(), ausente);
        if (!m && !ausente) return std::nullopt;
        std::vector<LinhaDaMarca> linhas = m ? m->linhas : std::vector<LinhaDaMarca>{};
        if (m)
            if (const std::optional<MarcaEncontrada> e = marcaDaPastaEm(*m, eu)) {
                // An earlier form: its mark, in the line of this folder as
                // it is now (the path it was made for kept), so that a copy
                // made from now on is another folder. A folder that cannot
                // be written keeps it as it is, and its mark all the same.
                if (e->reescreve) {
                    const LinhaDaMarca propria{e->marca, {eu.dispositivo, eu.inode, e->caminho}};
                    if (e->linha)
                        linhas[*e->linha] = propria;
                    else
                        linhas = {propria};
                    guardaMarcas(pasta.fd(), textoDasMarcas(linhas), true);
                }
                return marcaDaPastaDe(*e);
            }
        // No mark of this folder: a mark of its own, added to the lines of
        // the folders it was copied from. A folder that was in use before it
        // kept a mark (no mark file, its notes there) keeps the mark of its
        // path that earlier versions gave it, under which its rows and
        // temporary files were written. Any other folder (a new one, one
        // made anew where another stood, a copy) gets a new mark: the mark
        // of its path may be another folder's that stood there.
        const QString nova =
            ausente && usadaAntesDaMarca(pasta.fd()) ? marcaDaPasta(canonico) : marcaNova(linhas, canonico);
        linhas.push_back({nova, eu});
        guardaMarcas(pasta.fd(), textoDasMarcas(linhas), m.has_value());
    }
    m = leMarcasGuardadas(pasta.fd(), ausente);
    const std::optional<MarcaEncontrada> e = m ? marcaDaPastaEm(*m, eu) : std::nullopt;
    return e ? std::optional(marcaDaPastaDe(*e)) : std::nullopt;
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
    if (const std::optional<MarcaDaPasta> m = marcaGuardada(pasta, canonico)) return m->marca;
    return marcaDaPasta(canonico);
}

QStringList marcasDoUsuario() {
    const QString pasta = pastaDeDadosDoUsuario();
    const QString canonico = caminhoCanonico(pasta);
    const std::optional<MarcaDaPasta> guardada = marcaGuardada(pasta, canonico);
    QStringList marcas{guardada ? guardada->marca : marcaDaPasta(canonico)};
    // Earlier versions marked the folder by its path: its canonical path,
    // and before that its path as written (cleaned). What they left through
    // the path this start takes is this user's too (that path as written
    // unless it names another folder), where this folder is the one they
    // marked so: a folder whose mark is its path's (in use before it kept a
    // mark, or marked by a version that made every mark from the path), or
    // one that cannot keep a mark and is known by its path.
    if (!guardada || guardada->doCaminho) {
        marcas << marcaDaPasta(canonico);
        const QString comoEscrita = QDir::cleanPath(pasta);
        if (!QFileInfo::exists(comoEscrita) || caminhoCanonico(comoEscrita) == canonico)
            marcas << marcaDaPasta(comoEscrita);
    }
    // The previous version, which cannot read a line that names the device,
    // marks what it writes in this folder by the path the folder's line
    // names (its canonical path): those rows and files are this user's too.
    if (guardada) marcas << marcaDaPasta(guardada->caminho);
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
        switch (travaSemEsperar(fd_)) {
        case Travamento::Tomado:
            estado_ = Estado::Tomada;
            return;
        case Travamento::ComDono:
            estado_ = Estado::ComDono;
            break;
        case Travamento::SemTravas:
            // Nobody there can tell a live writer from a dead one.
            estado_ = Estado::SemTravas;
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
        // Where the file system has no locks, nobody can take it either.
        if (travaSemEsperar(fd_) != Travamento::ComDono && ::fstat(fd_, &st) == 0 && st.st_nlink > 0) break;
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
