// The settling's acts on disk (see Atos.h).
#include "core/session/acerto/Atos.h"

#include "core/base/PontoDeTeste.h"
#include "core/session/acerto/Caminhos.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace voxa::acerto {

namespace {

// `de` renamed to `para` where no file holds `para`: EEXIST where one does.
int renomeiaSemSubstituir(const QByteArray& de, const QByteArray& para) {
    // The kernel checks the name and renames in one step, so a file created at `para` meanwhile is
    // not overwritten.
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL comes from a file system without the flag, ENOSYS from a kernel without the call; any
    // other error, EEXIST included, is the answer itself.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot be asked so: the name looked at first.
    struct stat st {};
    if (::lstat(para.constData(), &st) == 0) return EEXIST;
    return std::rename(de.constData(), para.constData()) == 0 ? 0 : errno;
}

// Whether the files at `a` and `b` hold the same bytes (read where their
// sizes match, never through a link).
bool mesmosBytes(const QString& a, const QString& b) {
    // O_NONBLOCK keeps the open from waiting on a named pipe, which the S_ISREG test then turns
    // away. A failed open leaves the answer at false.
    const int fa = ::open(QFile::encodeName(a).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    const int fb = ::open(QFile::encodeName(b).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    bool iguais = false;
    struct stat sa {
    }, sb{};
    // Type and size are asked of the open descriptors, so they belong to the files being read even
    // if a path is renamed meanwhile.
    if (fa >= 0 && fb >= 0 && ::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) &&
        S_ISREG(sb.st_mode) && sa.st_size == sb.st_size) {
        constexpr size_t kBloco = 64 * 1024;
        const std::unique_ptr<char[]> ba(new char[kBloco]), bb(new char[kBloco]);
        // One read may return less than asked, so this repeats until the block is full; a short
        // count then marks the end of the reading, not a partial read.
        const auto le = [](int fd, char* p, size_t n) {
            size_t lidos = 0;
            while (lidos < n) {
                const ssize_t r = ::read(fd, p + lidos, n - lidos);
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                lidos += size_t(r);
            }
            return lidos;
        };
        // Two files of 100000 bytes compare 65536 and then 34464 bytes, and the short block ends
        // the loop. At exactly 65536 bytes a second turn reads 0 from each, which compares equal
        // and ends it too.
        for (iguais = true; iguais;) {
            const size_t na = le(fa, ba.get(), kBloco), nb = le(fb, bb.get(), kBloco);
            iguais = na == nb && std::memcmp(ba.get(), bb.get(), na) == 0;
            if (na < kBloco) break;
        }
    }
    if (fa >= 0) ::close(fa);
    if (fb >= 0) ::close(fb);
    return iguais;
}

} // namespace

QString caminhoDoAnterior(const QString& temporario, int n) {
    const QFileInfo t(temporario);
    // "/d/.A.XML.1a2b3c4d-77.Qw3rTy" gives "/d/A.XML.substituido-Qw3rTy", and with `n` 2
    // "/d/A.XML.substituido-Qw3rTy-2".
    QString caminho = t.absolutePath() + QLatin1Char('/') + nomeDoDestino(temporario) +
                      QStringLiteral(".substituido-") + t.fileName().right(6);
    if (n > 1) caminho += QLatin1Char('-') + QString::number(n);
    return caminho;
}

bool nomeTomado(const QString& caminho) {
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0;
}

Anteriores anterioresDe(const QString& temporario) {
    Anteriores a;
    // The search stops at the first gap: with the first and third names taken, only the first is
    // listed and `livre` is 2. With all 99 taken `livre` ends at 100, which poeNoLugarMantendo
    // reads as no name left.
    while (a.livre <= kNomesDoAnterior && nomeTomado(caminhoDoAnterior(temporario, a.livre)))
        a.caminhos << caminhoDoAnterior(temporario, a.livre++);
    return a;
}

PostoNoLugar poeNoLugarMantendo(const QString& temporario, const QString& destino) {
    const QByteArray t = QFile::encodeName(temporario), d = QFile::encodeName(destino);
    // Read from the disk and not from memory, so names kept by an earlier start are in the result
    // too.
    Anteriores anteriores = anterioresDe(temporario);
    const auto feito = [&] {
        pontoDeTeste("acerto-posto");
        return PostoNoLugar{true, 0, anteriores.caminhos};
    };
    // A few turns: another file written at the target meanwhile is kept too.
    for (int volta = 0; volta < 4; ++volta) {
        // Looked at afresh on every turn, since each `continue` below means the target or a kept
        // name has changed. lstat takes a link at the target as the thing to keep, not the file it
        // points to.
        struct stat alvo {};
        if (::lstat(d.constData(), &alvo) != 0) {
            if (errno != ENOENT) return {false, errno, {}};
            // Nothing there (moved aside by this step, now or by a start
            // that ended before its rename).
            const int e = renomeiaSemSubstituir(t, d);
            if (e == 0) return feito();
            // A file appeared at the target after the lstat; the next turn keeps it before
            // replacing it.
            if (e == EEXIST) continue;
            return {false, e, {}};
        }
        // Given its second name already by a start that ended before the rename.
        const bool guardado =
            std::any_of(anteriores.caminhos.begin(), anteriores.caminhos.end(), [&](const QString& c) {
                struct stat st {};
                // The same inode on the same device is the same file under two names; without this
                // test each restart would give it one more name.
                return ::lstat(QFile::encodeName(c).constData(), &st) == 0 && st.st_ino == alvo.st_ino &&
                       st.st_dev == alvo.st_dev;
            });
        if (!guardado && mesmosBytes(destino, temporario))
            return std::rename(t.constData(), d.constData()) == 0 ? feito() : PostoNoLugar{false, errno, {}};
        if (!guardado) {
            if (anteriores.livre > kNomesDoAnterior) return {false, EEXIST, {}};
            const QString anterior = caminhoDoAnterior(temporario, anteriores.livre);
            const QByteArray a = QFile::encodeName(anterior);
            // The target keeps its name while it gains the second one, and the rename below
            // replaces it in one step, so `destino` is never empty on this path.
            const int ligado = ::link(d.constData(), a.constData()) == 0 ? 0 : errno;
            pontoDeTeste("acerto-ligado");
            if (ligado == 0) {
                anteriores.caminhos << anterior;
                ++anteriores.livre;
                if (std::rename(t.constData(), d.constData()) == 0) return feito();
                // Nothing changed: the second name goes.
                const int e = errno;
                ::unlink(a.constData());
                return {false, e, {}};
            }
            // A `continue` here starts the next turn of the outer loop, while `break` leaves only
            // the switch and falls to moving the file aside.
            switch (ligado) {
            case EEXIST: // taken meanwhile: the next name
                anteriores = anterioresDe(temporario);
                continue;
            case ENOENT: // the file at the target gone meanwhile
                continue;
            case EPERM:
            case EOPNOTSUPP:
            case EMLINK:
            case EXDEV:
            case ENOSYS:
                break; // no hard links there: moved aside
            default:
                return {false, ligado, {}};
            }
            // Must not replace: `a` was free when looked up, but may have been taken since.
            if (const int e = renomeiaSemSubstituir(d, a); e != 0) {
                if (e == EEXIST) anteriores = anterioresDe(temporario);
                if (e == EEXIST || e == ENOENT) continue;
                return {false, e, {}};
            }
            pontoDeTeste("acerto-afastado");
            anteriores.caminhos << anterior;
            ++anteriores.livre;
            // The next turn finds ENOENT at the target and puts the temporary file there, again
            // without replacing.
            continue; // the target empty now
        }
        // Reached only when the target already has a kept name, so renaming over it loses no
        // content.
        if (std::rename(t.constData(), d.constData()) == 0) return feito();
        return {false, errno, {}};
    }
    // Four turns passed without a placement; the temporary file still has its own name, so a later
    // call can try again.
    return {false, EEXIST, {}};
}

QString motivoDaRecusa(int erro) {
    switch (erro) {
    case ENOENT:
    case ENOTDIR:
    case EIO:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENODEV:
    case ENXIO:
        // Empty means the folder was lost, not that a text is lacking; a new code for a lost
        // folder belongs in this group, or the default words it as a refusal.
        return {};
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para gravar nela");
    case EROFS:
        return QStringLiteral("ela só permite leitura");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("o disco está cheio");
    case EEXIST:
        return QStringLiteral("todos os nomes para guardar o arquivo que estava nela já estão em uso");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("o arquivo que está nela está em uso");
    default:
        return QStringLiteral("erro %1 do sistema").arg(erro);
    }
}

} // namespace voxa::acerto
