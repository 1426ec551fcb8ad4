// Files and folders as the settling knows them again (see Identidade.h).
#include "core/session/acerto/Identidade.h"

#include "core/session/acerto/Tabela.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace voxa::acerto {

// Takes the identity of a file and of its folder from the system, compares identities taken at
// different times, and turns them into the short texts a row keeps and back. origemDe joins a
// file's reading with its folder's; textoDaOrigem and textoDoAntes write what leOrigemDaLinha and
// leAlvoDaLinha later read by position, so a writer and its reader change together. The
// comparisons leave the device number out. A reading that fails gives nothing, never a half-filled
// identity.
std::optional<Identidade> identidadeDe(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Identidade{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                      InstanteDoArquivo::de(st.st_mtim)};
}

std::optional<IdentidadeDaPasta> identidadeDaPasta(const QString& pasta) {
#ifndef STATX_ATTR_MOUNT_ROOT
    // Headers older than the attribute lack the name; the running kernel may still report it, so
    // the bit is given here.
    constexpr quint64 STATX_ATTR_MOUNT_ROOT = 0x00002000;
#endif
    struct statx sx {};
    // statx and not stat: only it gives the birth time and the mount root. Flags of 0 follow a
    // link, so a linked folder is known by the folder it leads to.
    if (::statx(AT_FDCWD, QFile::encodeName(pasta).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) !=
            0 ||
        !S_ISDIR(sx.stx_mode))
        return std::nullopt;
    IdentidadeDaPasta p{quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor)), quint64(sx.stx_ino), {}, false};
    // The mask tells whether the file system gave a birth; without this test an unfilled field
    // would pass for a real one.
    if (sx.stx_mask & STATX_BTIME) p.nascimento = InstanteDoArquivo::de(sx.stx_btime);
    // A clear attribute bit means "not a mount's root" only where the kernel says it knows the
    // attribute; elsewhere the parent's device decides.
    if (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) {
        p.raiz = (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    } else {
        // A kernel that does not say: a mount of another file system at least.
        struct stat pai {};
        p.raiz = ::stat(QFile::encodeName(pasta + QStringLiteral("/..")).constData(), &pai) == 0 &&
                 quint64(pai.st_dev) != p.dispositivo;
    }
    return p;
}

std::optional<Origem> origemDe(const QString& temporario) {
    const std::optional<Identidade> arquivo = identidadeDe(temporario);
    const std::optional<IdentidadeDaPasta> pasta = identidadeDaPasta(QFileInfo(temporario).absolutePath());
    // Both or nothing: a file without its folder could not be looked for again in the right place.
    if (!arquivo || !pasta) return std::nullopt;
    return Origem{*arquivo, *pasta, true};
}

bool mesmaPasta(const IdentidadeDaPasta& escrita, const IdentidadeDaPasta& aqui) {
    // The birth counts only where both sides have one: the same inode and mount root with a birth
    // on one side alone are still the same folder.
    return escrita.inode == aqui.inode && escrita.raiz == aqui.raiz &&
           (!escrita.nascimento || !aqui.nascimento || escrita.nascimento == aqui.nascimento);
}

bool mesmaPasta(const Origem& o, const IdentidadeDaPasta& aqui) {
    return mesmaPasta(o.pasta, aqui);
}

bool mesmoArquivo(const Origem& o, const Identidade& i) {
    // An incomplete origin holds a size of -1 and no time, which would match no real file, so its
    // inode alone is compared.
    return o.arquivo.inode == i.inode &&
           (!o.completa || (o.arquivo.tamanho == i.tamanho && o.arquivo.modificado == i.modificado));
}

QString textoDaOrigem(const Origem& o) {
    const QString texto = QStringList{QStringLiteral("1"),
                                      QString::number(o.arquivo.dispositivo),
                                      QString::number(o.arquivo.inode),
                                      QString::number(o.arquivo.tamanho),
                                      o.arquivo.modificado.texto(),
                                      QString::number(o.pasta.dispositivo),
                                      QString::number(o.pasta.inode),
                                      o.pasta.nascimento ? o.pasta.nascimento->texto() : QStringLiteral("0"),
                                      QString::number(o.pasta.raiz ? 1 : 0)}
                              .join(QLatin1Char(' '));
    // Too long a text is given up whole: cut short, its last number could still read as a valid,
    // wrong one.
    return texto.size() <= kTamanhoDaOrigem ? texto : QString();
}

std::optional<Origem> leOrigemDaLinha(const QString& texto) {
    const qsizetype visto = texto.indexOf(QStringLiteral(" visto "));
    const QStringList p = texto.left(visto < 0 ? texto.size() : visto).split(QLatin1Char(' '));
    // "?" splits into one part and ends here; a full origin has nine, the first being the form's
    // number.
    if (p.size() != 9 || p[0] != QLatin1String("1")) return std::nullopt;
    bool ok[6] = {};
    const std::optional<InstanteDoArquivo> modificado = InstanteDoArquivo::le(p[4]);
    const std::optional<InstanteDoArquivo> nascimento = InstanteDoArquivo::le(p[7]);
    Origem origem;
    origem.arquivo = {p[1].toULongLong(&ok[0]), p[2].toULongLong(&ok[1]), p[3].toLongLong(&ok[2]),
                      modificado.value_or(InstanteDoArquivo{})};
    origem.pasta = {p[5].toULongLong(&ok[3]), p[6].toULongLong(&ok[4]), std::nullopt,
                    p[8].toInt(&ok[5]) == 1};
    // A birth of 0: the file system kept none.
    if (nascimento && *nascimento != InstanteDoArquivo{}) origem.pasta.nascimento = nascimento;
    origem.completa = true;
    // A number that fails to convert reads as 0, which could pass for a value, so one bad field
    // refuses the whole origin.
    if (!modificado || !nascimento || !std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
        return std::nullopt;
    return origem;
}

QString textoDoAntes(const std::optional<Identidade>& antes) {
    if (!antes) return QStringLiteral("antes -");
    return QStringLiteral("antes %1 %2 %3")
        .arg(antes->inode)
        .arg(antes->tamanho)
        .arg(antes->modificado.texto());
}

AlvoDaLinha leAlvoDaLinha(const QString& texto) {
    AlvoDaLinha a;
    const QStringList p = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.value(0) == QLatin1String("antes")) {
        if (p.value(1) == QLatin1String("-")) {
            a.conhecido = true;
        } else {
            bool ok[2] = {};
            const std::optional<InstanteDoArquivo> modificado = InstanteDoArquivo::le(p.value(3));
            const Identidade antes{0, p.value(1).toULongLong(&ok[0]), p.value(2).toLongLong(&ok[1]),
                                   modificado.value_or(InstanteDoArquivo{})};
            // Fields that do not read leave `conhecido` false: "not recorded", which must not be
            // taken for "antes -", no file there.
            if (ok[0] && ok[1] && modificado) {
                a.conhecido = true;
                a.antes = antes;
            }
        }
    }
    a.substituida = p.contains(QLatin1String("substituido"));
    return a;
}

bool eraOAntes(const AlvoDaLinha& a, const Identidade& alvo) {
    // After "antes -" there is no earlier file to match, so whatever stands at the target now is
    // not it.
    return a.conhecido && a.antes && a.antes->inode == alvo.inode && a.antes->tamanho == alvo.tamanho &&
           a.antes->modificado == alvo.modificado;
}

} // namespace voxa::acerto
