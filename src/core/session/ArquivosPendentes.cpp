// The pending files of committed records (see ArquivosPendentes.h).
#include "core/session/ArquivosPendentes.h"

#include "core/base/Dialogs.h"
#include "core/base/InstanteDoArquivo.h"
#include "core/base/PontoDeTeste.h"
#include "core/session/TravaGeracao.h"
#include "core/writer/ArquivoAtomico.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace voxa {

namespace {

// The statement of the schema script 13-pending-files.sql, for a database
// made before it.
constexpr QLatin1String kCriaPendentes{
    "CREATE TABLE VOXA_ARQUIVO_PENDENTE (ID VARCHAR(38) NOT NULL, ESTACAO VARCHAR(100) NOT NULL, "
    "TEMPORARIO VARCHAR(2000) NOT NULL, DESTINO VARCHAR(2000) NOT NULL, INICIO TIMESTAMP, "
    "ORIGEM VARCHAR(200), AVISO VARCHAR(4000), ALVO VARCHAR(200), "
    "CONSTRAINT PK_VOXA_ARQUIVO_PENDENTE PRIMARY KEY (ID))"};

// The table's form: whether it exists and which of the columns an earlier
// script did not give it it has. One statement answers it all (a table has
// at least one column), once per attachment (db::Connection::lembranca):
// nothing but this program's own change alters it while the attachment
// lasts.
constexpr QLatin1String kFormaDaTabela{"SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = 'VOXA_ARQUIVO_PENDENTE'"};
constexpr char kLembrancaDaForma[] = "VOXA_ARQUIVO_PENDENTE";
// Set once this attachment tried to give the table the columns it lacks:
// not tried again on it (no right to change it, another station's lock).
constexpr char kLembrancaDaTentativa[] = "VOXA_ARQUIVO_PENDENTE+";
enum Forma : int {
    Existe = 1,
    ComOrigem = 2, // where each file was written (ORIGEM)
    ComAviso = 4,  // what the settling tells of its outcome (AVISO)
    ComAlvo = 8,   // what stood at its target when it was recorded, and the later deliveries of it (ALVO)
};
struct ColunaNova {
    QLatin1String nome;
    Forma forma;
    QLatin1String acrescenta;
};
constexpr ColunaNova kColunasNovas[] = {
    {QLatin1String("ORIGEM"), ComOrigem,
     QLatin1String("ALTER TABLE VOXA_ARQUIVO_PENDENTE ADD ORIGEM VARCHAR(200)")},
    {QLatin1String("AVISO"), ComAviso,
     QLatin1String("ALTER TABLE VOXA_ARQUIVO_PENDENTE ADD AVISO VARCHAR(4000)")},
    {QLatin1String("ALVO"), ComAlvo,
     QLatin1String("ALTER TABLE VOXA_ARQUIVO_PENDENTE ADD ALVO VARCHAR(200)")},
};
constexpr int kFormaCompleta = Existe | ComOrigem | ComAviso | ComAlvo;

// The rows as each form of the table holds them.
constexpr QLatin1String kAnotaPendente{
    "INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO, INICIO) "
    "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP)"};
constexpr QLatin1String kAnotaPendenteComOrigem{
    "INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO, INICIO, ORIGEM, AVISO) "
    "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP, ?, ?)"};
constexpr QLatin1String kAnotaPendenteComAlvo{
    "INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO, INICIO, ORIGEM, AVISO, ALVO) "
    "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP, ?, ?, ?)"};
// A delivery takes the place of this machine's earlier deliveries of the
// same target that still wait for a start (any user's: the rows of the
// older form name the machine alone, the others the machine and '#'), in
// its record's transaction. Asked only where this machine had rows when
// the attachment first recorded one (kPendentesDaMaquina, once per
// attachment): a row another run of the machine commits meanwhile is left
// to what the start cannot know (the file kept beside).
constexpr QLatin1String kSubstituiAnteriores{
    "UPDATE VOXA_ARQUIVO_PENDENTE SET ALVO = COALESCE(ALVO, '') || ' substituido' "
    "WHERE DESTINO = ? AND (ESTACAO = ? OR ESTACAO STARTING WITH ?) "
    "AND COALESCE(ALVO, '') NOT CONTAINING ' substituido'"};
constexpr QLatin1String kPendentesDaMaquina{
    "SELECT FIRST 1 1 FROM VOXA_ARQUIVO_PENDENTE WHERE ESTACAO = ? OR ESTACAO STARTING WITH ?"};
constexpr char kLembrancaDaMaquina[] = "VOXA_ARQUIVO_PENDENTE#";
constexpr QLatin1String kRetiraPendente{"DELETE FROM VOXA_ARQUIVO_PENDENTE WHERE ID = ?"};
// This user's rows (under each of marcasDoUsuario, at most four), and the
// rows of older versions that name the machine alone. By id: one order for
// every reading.
constexpr QLatin1String kPendentesDaEstacao{"SELECT ID, TEMPORARIO, DESTINO FROM VOXA_ARQUIVO_PENDENTE "
                                            "WHERE ESTACAO IN (?, ?, ?, ?, ?) ORDER BY ID"};
constexpr QLatin1String kPendentesDaEstacaoComOrigem{
    "SELECT ID, TEMPORARIO, DESTINO, ORIGEM FROM VOXA_ARQUIVO_PENDENTE "
    "WHERE ESTACAO IN (?, ?, ?, ?, ?) ORDER BY ID"};
constexpr QLatin1String kPendentesDaEstacaoComAlvo{
    "SELECT ID, TEMPORARIO, DESTINO, ORIGEM, ALVO FROM VOXA_ARQUIVO_PENDENTE "
    "WHERE ESTACAO IN (?, ?, ?, ?, ?) ORDER BY ID"};
// What the rows tell (AVISO), read apart: only a settling that meets a row
// whose note does not hold its texts (lost, of an earlier form) needs it,
// and a row's texts are most of what it weighs.
constexpr QLatin1String kAvisosDaEstacao{"SELECT ID, AVISO FROM VOXA_ARQUIVO_PENDENTE "
                                         "WHERE ESTACAO IN (?, ?, ?, ?, ?) AND AVISO IS NOT NULL"};
constexpr int kMarcasNaLeitura = 4;
constexpr qsizetype kTamanhoDaOrigem = 200;
constexpr qsizetype kTamanhoDoAviso = 4000;
constexpr qsizetype kTamanhoDoAlvo = 200;

// The form read now, in `tx`.
int leFormaDaTabela(db::Transaction& tx) {
    int forma = 0;
    db::Statement st(tx, kFormaDaTabela);
    for (auto rs = st.query(); rs.next();) {
        forma |= Existe;
        const QString coluna = rs.toString(0).trimmed();
        for (const ColunaNova& c : kColunasNovas)
            if (coluna == c.nome) forma |= c.forma;
    }
    return forma;
}

int formaDaTabela(db::Transaction& tx) {
    db::Connection& con = tx.connection();
    if (const std::optional<int> f = con.lembranca(kLembrancaDaForma)) return *f;
    const int forma = leFormaDaTabela(tx);
    con.lembra(kLembrancaDaForma, forma);
    return forma;
}

// Asked now, in a transaction of its own (also after a change that may
// have failed because another workstation made it first).
int formaAtual(db::Connection& con) {
    int forma = 0;
    {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        forma = leFormaDaTabela(tx);
    }
    con.lembra(kLembrancaDaForma, forma);
    return forma;
}

int formaDaTabela(db::Connection& con) {
    if (const std::optional<int> f = con.lembranca(kLembrancaDaForma)) return *f;
    return formaAtual(con);
}

// The table of the form `forma`, made by an earlier script, gets the
// columns it lacks. Where one cannot be added now (another workstation
// adding it, the table in use, no right to change it), the rows go without
// it, as an earlier version writes them. Answers the form it has then.
int completaTabela(db::Connection& conexao, int forma) {
    if (conexao.lembranca(kLembrancaDaTentativa)) return forma;
    conexao.lembra(kLembrancaDaTentativa, 1);
    for (const ColunaNova& c : kColunasNovas) {
        if (forma & c.forma) continue;
        try {
            conexao.executeImmediate(c.acrescenta);
            forma |= c.forma;
            conexao.lembra(kLembrancaDaForma, forma);
        } catch (const db::FbError& e) {
            forma = formaAtual(conexao);
            if (!(forma & c.forma))
                std::fprintf(stderr, "voxa: pending files' column not added: %s\n", e.what());
        }
    }
    return forma;
}

// Rows of the form with where each file was written and what is told of it.
bool comOrigem(int forma) {
    return (forma & ComOrigem) && (forma & ComAviso);
}
bool comAlvo(int forma) {
    return comOrigem(forma) && (forma & ComAlvo);
}

// The user of this machine whose run writes the rows, as they name it: the
// machine's name as the database stores it, '#' and a mark of the user's
// data folder (where the notes of what the settling tells are kept), within
// ESTACAO's 100 characters. Host names hold no '#', so a row of this form
// never meets one of the older form, which named the host alone
// (estacaoAntiga).
QString estacaoDosArquivos(const QString& marca) {
    return maquinaNoBanco().left(91) + QLatin1Char('#') + marca;
}
QString estacaoAntiga() {
    return maquinaNoBanco().left(100);
}

// What the settling found of a pending file, once for all.
enum class Desfecho {
    Gravado,     // its record committed and its file is in place
    NaoGravado,  // its record never committed: its temporary file removed
    SemArquivo,  // its record committed, and its file is gone from the folder it was written in
    Substituido, // its record committed, and a later delivery of its file took its target
    // its record committed and its file is in place; the file that stood at
    // its target, not known to be the one it replaces, kept beside it
    GravadoComAnterior,
};

// How each outcome is kept while its note waits to be told: the ending of
// the note's name once marked with the outcome, and the DESTINO of a row of
// an outcome whose note could be read and not marked (the notes' folder
// read-only), so that every settling tells the note again until it is gone
// (a path travels percent-encoded, so it never holds a '#').
struct MarcaDoDesfecho {
    Desfecho desfecho;
    QLatin1String fimDaNota;
    QLatin1String dito;
};
constexpr MarcaDoDesfecho kMarcasDosDesfechos[] = {
    {Desfecho::Gravado, QLatin1String(".gravado"), QLatin1String("#gravado")},
    {Desfecho::NaoGravado, QLatin1String(".naogravado"), QLatin1String("#naogravado")},
    {Desfecho::SemArquivo, QLatin1String(".semarquivo"), QLatin1String("#semarquivo")},
    {Desfecho::Substituido, QLatin1String(".substituido"), QLatin1String("#substituido")},
    {Desfecho::GravadoComAnterior, QLatin1String(".comanterior"), QLatin1String("#comanterior")},
};
const MarcaDoDesfecho& marcaDe(Desfecho d) {
    for (const MarcaDoDesfecho& m : kMarcasDosDesfechos)
        if (m.desfecho == d) return m;
    return kMarcasDosDesfechos[0];
}

// Paths travel percent-encoded: any byte of a file name, as ASCII text.
QString codificaCaminho(const QString& caminho) {
    return QString::fromLatin1(QFile::encodeName(caminho).toPercentEncoding("/:\\ .-_~"));
}

QString decodificaCaminho(const QString& texto) {
    return QFile::decodeName(QByteArray::fromPercentEncoding(texto.toLatin1()));
}

// The target's name a temporary file was made for (".NAME.XML.<marks>-<process>.XXXXXX":
// "NAME.XML"; the oldest form, ".NAME.XML.XXXXXX", the same).
QString nomeDoDestino(const QString& temporario) {
    static const QRegularExpression kNome(
        QStringLiteral("^\\.(.+\\.xml)\\.(?:[0-9a-f]{8}(?:[0-9a-f]{8})?-[0-9]{1,10}\\.)?[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString nome = QFileInfo(temporario).fileName();
    const QRegularExpressionMatch m = kNome.match(nome);
    return m.hasMatch() ? m.captured(1) : nome;
}

// Where the settling keeps the file that stood at a recorded delivery's
// target when it cannot know whether the delivery replaces it: beside it,
// under the target's name, a word that says so and the temporary file's
// own six letters (one name per delivery, the same at every start); where
// that name is taken, the same with "-2", "-3" ... (`n`), the first that
// no file holds.
QString caminhoDoAnterior(const QString& temporario, int n = 1) {
    const QFileInfo t(temporario);
    QString caminho = t.absolutePath() + QLatin1Char('/') + nomeDoDestino(temporario) +
                      QStringLiteral(".substituido-") + t.fileName().right(6);
    if (n > 1) caminho += QLatin1Char('-') + QString::number(n);
    return caminho;
}
// How many names of a delivery's kept files are tried.
constexpr int kNomesDoAnterior = 99;

// Whether a name `caminho` is held by any file (a link included).
bool nomeTomado(const QString& caminho) {
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0;
}

// The names under which the settling of a delivery's row kept what stood
// at its target, in order (a start that ended inside that step kept some
// of them), and the first of its names no file holds.
struct Anteriores {
    QStringList caminhos;
    int livre = 1;
};
Anteriores anterioresDe(const QString& temporario) {
    Anteriores a;
    while (a.livre <= kNomesDoAnterior && nomeTomado(caminhoDoAnterior(temporario, a.livre)))
        a.caminhos << caminhoDoAnterior(temporario, a.livre++);
    return a;
}

// ---- Where a pending file stands ---------------------------------------

// A file as the settling knows it again: a rename keeps all four, so a file
// at the target that has them is the temporary file put in place.
struct Identidade {
    quint64 dispositivo = 0;
    quint64 inode = 0;
    qint64 tamanho = -1; // -1: not known (a note of an earlier version)
    InstanteDoArquivo modificado;
};

std::optional<Identidade> identidadeDe(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Identidade{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                      InstanteDoArquivo::de(st.st_mtim)};
}

// A folder as the settling knows it again: the folder a file was written in
// is the one at its path only while these hold. A share not mounted leaves
// its empty mount point there (another device, not a mount's root); a
// folder made anew where another stood has another inode, or, where the
// system gave the old number again, another birth.
struct IdentidadeDaPasta {
    quint64 dispositivo = 0; // 0: not known (a note of an earlier version)
    quint64 inode = 0;
    std::optional<InstanteDoArquivo> nascimento; // none: the file system does not keep it
    bool raiz = false;                           // the root of a mount (a bind mount of a folder included)
};

std::optional<IdentidadeDaPasta> identidadeDaPasta(const QString& pasta) {
#ifndef STATX_ATTR_MOUNT_ROOT
    constexpr quint64 STATX_ATTR_MOUNT_ROOT = 0x00002000;
#endif
    struct statx sx {};
    if (::statx(AT_FDCWD, QFile::encodeName(pasta).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) !=
            0 ||
        !S_ISDIR(sx.stx_mode))
        return std::nullopt;
    IdentidadeDaPasta p{quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor)), quint64(sx.stx_ino), {}, false};
    if (sx.stx_mask & STATX_BTIME) p.nascimento = InstanteDoArquivo::de(sx.stx_btime);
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

// Where a temporary file was written: the file and its folder, as the run
// that wrote it saw them. Kept with its pending row (what a lost note would
// take with it never decides an outcome), and in its note; the note of an
// earlier version kept the file's device and inode and the folder's inode
// and mount root alone (`completa` false).
struct Origem {
    Identidade arquivo;
    IdentidadeDaPasta pasta;
    bool completa = false;
};

std::optional<Origem> origemDe(const QString& temporario) {
    const std::optional<Identidade> arquivo = identidadeDe(temporario);
    const std::optional<IdentidadeDaPasta> pasta = identidadeDaPasta(QFileInfo(temporario).absolutePath());
    if (!arquivo || !pasta) return std::nullopt;
    return Origem{*arquivo, *pasta, true};
}

// Whether the folder `aqui` is the one the file was written in, by what
// it carries: its inode, whether it is the root of a mount, and its birth
// where both know it; never by the device number, which a share or a disk
// mounted again gets anew.
bool mesmaPasta(const IdentidadeDaPasta& escrita, const IdentidadeDaPasta& aqui) {
    return escrita.inode == aqui.inode && escrita.raiz == aqui.raiz &&
           (!escrita.nascimento || !aqui.nascimento || escrita.nascimento == aqui.nascimento);
}
// (A note of an earlier version knows no birth: 0.)
bool mesmaPasta(const Origem& o, const IdentidadeDaPasta& aqui) {
    return mesmaPasta(o.pasta, aqui);
}

// Whether `i` is the file written: its inode, and its size and modification
// time where known (a rename keeps all three); not the device number.
bool mesmoArquivo(const Origem& o, const Identidade& i) {
    return o.arquivo.inode == i.inode &&
           (!o.completa || (o.arquivo.tamanho == i.tamanho && o.arquivo.modificado == i.modificado));
}

// A row's ORIGEM: "1 <file's device> <inode> <size> <mtime> <folder's
// device> <inode> <birth> <mount root>" (the devices as written: a later
// mount may give others), "?" for a row written without it. A row of the
// previous version may end in " visto " and what a start saw at its target
// then: read and left aside.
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
    return texto.size() <= kTamanhoDaOrigem ? texto : QString();
}

std::optional<Origem> leOrigemDaLinha(const QString& texto) {
    const qsizetype visto = texto.indexOf(QStringLiteral(" visto "));
    const QStringList p = texto.left(visto < 0 ? texto.size() : visto).split(QLatin1Char(' '));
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
    if (!modificado || !nascimento || !std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
        return std::nullopt;
    return origem;
}

// A row's ALVO: what stood at its target when its record was written
// ("antes <inode> <size> <mtime>", "antes -" for no file there), so that a
// start that finds that very file there knows the delivery replaces it;
// then " substituido" once a later delivery of the same target by this
// machine recorded itself (its own record adds it, in its transaction): the
// start then knows this one was replaced, whatever stands at the target.
// Nothing in a row of an earlier version.
struct AlvoDaLinha {
    bool conhecido = false;          // "antes" was recorded
    std::optional<Identidade> antes; // the file at the target then (none: no file)
    bool substituida = false;
};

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
            if (ok[0] && ok[1] && modificado) {
                a.conhecido = true;
                a.antes = antes;
            }
        }
    }
    a.substituida = p.contains(QLatin1String("substituido"));
    return a;
}

// Whether the file at the target is the one that stood there when the
// record was written (the delivery replaces it): its inode, size and
// modification time.
bool eraOAntes(const AlvoDaLinha& a, const Identidade& alvo) {
    return a.conhecido && a.antes && a.antes->inode == alvo.inode && a.antes->tamanho == alvo.tamanho &&
           a.antes->modificado == alvo.modificado;
}

// Whether this user can see into the folder `pasta`: it exists, is a folder
// and can be listed. A folder not reached tells nothing of the files in it.
bool pastaAlcancada(const QString& pasta) {
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The names in the folder `pasta` that `aceita` takes, in no order: one
// pass over the folder, nothing asked of a name it does not take. Its
// regular files alone, or (`ligacoes`) anything but its folders, the links
// among them.
template <class Aceita> QStringList nomesNaPasta(const QString& pasta, bool ligacoes, Aceita aceita) {
    QStringList nomes;
    DIR* d = ::opendir(QFile::encodeName(pasta).constData());
    if (!d) return nomes;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_type == DT_DIR || (!ligacoes && e->d_type != DT_REG && e->d_type != DT_UNKNOWN)) continue;
        const QString nome = QFile::decodeName(e->d_name);
        if (nome == QLatin1String(".") || nome == QLatin1String("..") || !aceita(nome)) continue;
        struct stat st {};
        if (e->d_type == DT_UNKNOWN && (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                                        S_ISDIR(st.st_mode) || (!ligacoes && !S_ISREG(st.st_mode))))
            continue;
        nomes << nome;
    }
    ::closedir(d);
    return nomes;
}

// An absolute path's folder and name (a row's paths are made absolute as
// they are read).
QString pastaNoCaminho(const QString& caminho) {
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return barra <= 0 ? QStringLiteral("/") : caminho.left(barra);
}
QString nomeNoCaminho(const QString& caminho) {
    return caminho.mid(caminho.lastIndexOf(QLatin1Char('/')) + 1);
}

// ---- The notes of what the settling tells ------------------------------

// A temporary file's path as its note names it.
QString caminhoNoAviso(const QString& temporario) {
    return QDir::cleanPath(QDir::isAbsolutePath(temporario) ? temporario
                                                            : QFileInfo(temporario).absoluteFilePath());
}

// This machine's notes, in the user's data folder: one per pending file.
QString pastaDosAvisos() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/voxa-audesp/acertos");
}

// The name of a temporary file's note as written, and marked with an
// outcome found (its temporary file gone, the name keeps which of its
// texts to tell).
QString nomeDoAviso(const QString& temporario, QLatin1String fim = QLatin1String(".aviso")) {
    QStringView nome = QStringView(temporario).mid(temporario.lastIndexOf(QLatin1Char('/')) + 1);
    if (nome.startsWith(QLatin1Char('.'))) nome = nome.mid(1);
    return nome.toString() + fim;
}

QString caminhoDoAviso(const QString& temporario) {
    return pastaDosAvisos() + QLatin1Char('/') + nomeDoAviso(temporario);
}

// The notes written by this process, by the id of their row: they go once
// the file is in place.
std::mutex g_travaDosAvisos;
QHash<QString, QString>& avisosDasLinhas() {
    static QHash<QString, QString> h;
    return h;
}

struct Aviso {
    QString temporario;
    AvisoDoAcerto texto;
    std::optional<Origem> origem;
    bool completo = false; // of the form that holds every text (not an earlier version's three lines)
};

// A note is a few short lines; anything longer is no note of ours, and is
// never read past this.
constexpr qint64 kTamanhoMaximoDoAviso = 8 * 1024;

// One line of a note: its line breaks would make it several.
QString linhaDoAviso(const QString& texto) {
    QString linha = texto;
    linha.replace(QLatin1Char('\r'), QLatin1Char(' '));
    linha.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return linha;
}

// A note's lines: the temporary file; the texts if recorded, if not, the
// beginning of what is told of a recorded outcome whose files were not all
// put in place, and what the user then has to do; where the file was
// written ("origem <device> <inode> <folder's inode> <folder a mount's
// root: 0 or 1>"). Notes of earlier versions hold the first three alone.
constexpr qsizetype kLinhasDoAviso = 6;
constexpr qsizetype kLinhasDoAvisoAntigo = 3;

QByteArray bytesDoAviso(const Aviso& a) {
    QString linhas = caminhoNoAviso(a.temporario) + QLatin1Char('\n') + linhaDoAviso(a.texto.gravado) +
                     QLatin1Char('\n') + linhaDoAviso(a.texto.naoGravado) + QLatin1Char('\n') +
                     linhaDoAviso(a.texto.encontrado) + QLatin1Char('\n') + linhaDoAviso(a.texto.refazer) +
                     QLatin1Char('\n');
    if (a.origem)
        linhas += QStringLiteral("origem %1 %2 %3 %4\n")
                      .arg(a.origem->arquivo.dispositivo)
                      .arg(a.origem->arquivo.inode)
                      .arg(a.origem->pasta.inode)
                      .arg(a.origem->pasta.raiz ? 1 : 0);
    else
        linhas += QStringLiteral("origem\n");
    return linhas.toUtf8();
}

// Writes the note `a` at `caminho`, whole beside its path, then renamed
// there: never through a link that stands at the path, and never seen half
// written by a settling of another instance. False where it could not.
bool escreveAviso(const QString& caminho, const Aviso& a) {
    const QByteArray bytes = bytesDoAviso(a);
    if (bytes.size() > kTamanhoMaximoDoAviso) return false;
    QDir().mkpath(QFileInfo(caminho).path());
    const QByteArray novo = QFile::encodeName(caminho + QStringLiteral(".novo"));
    const int fd = ::open(novo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    qsizetype escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + escritos, static_cast<size_t>(bytes.size() - escritos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        escritos += n;
    }
    const bool fechado = ::close(fd) == 0;
    if (escritos < bytes.size() || !fechado ||
        ::rename(novo.constData(), QFile::encodeName(caminho).constData()) != 0) {
        ::unlink(novo.constData()); // a note cut short tells nothing
        return false;
    }
    return true;
}

// The note of a pending file, written as its row is: what the settling
// tells if it is the one that settles the file, also of a record that never
// committed (whose row is gone with it). Without it the settling stays
// silent where all went well; the row keeps the rest (a note that could not
// be written loses no outcome).
void gravaAviso(const QString& id, const QString& temporario, const AvisoDoAcerto& aviso,
                const std::optional<Origem>& origem) {
    if (aviso.gravado.isEmpty() && aviso.naoGravado.isEmpty()) return;
    const QString caminho = caminhoDoAviso(temporario);
    if (!escreveAviso(caminho, {temporario, aviso, origem})) return;
    const std::lock_guard<std::mutex> l(g_travaDosAvisos);
    avisosDasLinhas().insert(id, caminho);
}

// The note at `caminho`, read bounded and never through a link: nothing for
// a file that is not a regular file of at most kTamanhoMaximoDoAviso bytes
// holding the lines of a note.
std::optional<Aviso> leAviso(const QString& caminho) {
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    QByteArray bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kTamanhoMaximoDoAviso) {
        bytes.resize(kTamanhoMaximoDoAviso + 1);
        qsizetype lidos = 0;
        while (lidos < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + lidos, static_cast<size_t>(bytes.size() - lidos));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            lidos += n;
        }
        bytes.truncate(lidos);
    }
    ::close(fd);
    // Grown past the bound since its size was asked: no note either.
    if (bytes.isEmpty() || bytes.size() > kTamanhoMaximoDoAviso || !bytes.endsWith('\n')) return std::nullopt;
    const QStringList linhas = QString::fromUtf8(bytes.chopped(1)).split(QLatin1Char('\n'));
    if ((linhas.size() != kLinhasDoAviso && linhas.size() != kLinhasDoAvisoAntigo) || linhas[0].isEmpty())
        return std::nullopt;
    Aviso a{linhas[0],
            {linhas[1], linhas[2], linhas.value(3), linhas.value(4)},
            std::nullopt,
            linhas.size() == kLinhasDoAviso};
    if (linhas.size() == kLinhasDoAviso) {
        const QStringList o = linhas[5].split(QLatin1Char(' '));
        if (o.value(0) != QLatin1String("origem")) return std::nullopt;
        if (o.size() == 5) {
            Origem origem;
            bool ok[4] = {};
            origem.arquivo.dispositivo = o[1].toULongLong(&ok[0]);
            origem.arquivo.inode = o[2].toULongLong(&ok[1]);
            origem.pasta.inode = o[3].toULongLong(&ok[2]);
            origem.pasta.raiz = o[4].toInt(&ok[3]) == 1;
            if (ok[0] && ok[1] && ok[2] && ok[3]) a.origem = origem;
        }
    }
    return a;
}

// The notes' folder as one settling sees it: named once, listed once (a
// note another run of this user writes meanwhile is not this settling's
// to judge), and each note read at most once.
class Notas {
public:
    Notas()
        : pasta_(pastaDosAvisos()) {
        const QStringList nomes = nomesNaPasta(pasta_, true, [](const QString&) { return true; });
        nomes_ = QSet<QString>(nomes.begin(), nomes.end());
    }
    QString caminho(const QString& nome) const { return pasta_ + QLatin1Char('/') + nome; }
    // The note of `temporario` as written, and marked with `desfecho`.
    QString doTemporario(const QString& temporario) const { return caminho(nomeDoAviso(temporario)); }
    QString marcada(const QString& temporario, Desfecho desfecho) const {
        return caminho(nomeDoAviso(temporario, marcaDe(desfecho).fimDaNota));
    }
    bool existe(const QString& caminho) const { return nomes_.contains(nomeNoCaminho(caminho)); }
    bool temNome(const QString& nome) const { return nomes_.contains(nome); }
    // The note at `caminho`, read once (leAviso).
    std::optional<Aviso> le(const QString& caminho) {
        if (!existe(caminho)) return std::nullopt;
        const auto lida = lidas_.constFind(caminho);
        if (lida != lidas_.constEnd()) return *lida;
        return *lidas_.insert(caminho, leAviso(caminho));
    }
    // The note of `temporario`, if it is one: a note that does not name it
    // is none of its outcome's (a stray file, another file's note put there).
    std::optional<Aviso> de(const QString& temporario) {
        std::optional<Aviso> a = le(doTemporario(temporario));
        if (a && a->temporario != caminhoNoAviso(temporario)) return std::nullopt;
        return a;
    }
    bool escreve(const QString& caminho, const Aviso& a) {
        if (!escreveAviso(caminho, a)) return false;
        nomes_.insert(nomeNoCaminho(caminho));
        lidas_.insert(caminho, a);
        return true;
    }
    // A link goes itself, never what it points to.
    void remove(const QString& caminho) {
        if (!existe(caminho)) return;
        QFile::remove(caminho);
        nomes_.remove(nomeNoCaminho(caminho));
        lidas_.remove(caminho);
    }
    // The names listed that end in `fim`, in order.
    QStringList comFim(QLatin1String fim) const {
        QStringList l;
        for (const QString& n : nomes_)
            if (n.endsWith(fim)) l << n;
        l.sort();
        return l;
    }

private:
    QString pasta_;
    QSet<QString> nomes_;
    QHash<QString, std::optional<Aviso>> lidas_;
};

// ---- What the settling tells -------------------------------------------

// The words the settling puts around the files it names, and those it says
// of a file whose note was lost (its text unknown).
namespace palavras {
const QString kRegistroSemAviso =
    QStringLiteral("Um registro que não teve confirmação foi encontrado gravado");
const QString kRefazerSemAviso = QStringLiteral("É preciso gerar o arquivo novamente.");
} // namespace palavras

// "A", "A e B", "A, B e C".
QString lista(const QStringList& nomes) {
    if (nomes.size() <= 1) return nomes.value(0);
    return nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomes.back();
}

// "o arquivo A <singular>" or "os arquivos A e B <plural>".
QString arquivos(const QStringList& nomes, const QString& singular, const QString& plural) {
    return nomes.size() == 1 ? QStringLiteral("o arquivo ") + nomes.front() + QLatin1Char(' ') + singular
                             : QStringLiteral("os arquivos ") + lista(nomes) + QLatin1Char(' ') + plural;
}

// A sentence taken into another: its first letter in lower case.
QString minuscula(QString frase) {
    if (!frase.isEmpty()) frase[0] = frase[0].toLower();
    return frase;
}

// What is told of one pending file: an outcome settled (once), or a file
// kept for a later start (at every start until it is settled).
enum class Situacao {
    Gravado,
    NaoGravado,
    SemArquivo,
    Substituido,
    GravadoComAnterior,
    Inacessivel,   // kept: its folder not reached
    Recusado,      // kept: its folder reached, and the file refused there (a right, a full disk ...)
    SemTravas,     // kept: its folder takes no locks, and its writer may live
    NaoAberto,     // kept: its file could not be opened to ask whether its writer lives
    OutraPasta,    // kept: the folder at its path is not the one it was written in
    NaoConfirmado, // kept: its file gone, and what it was not known; or its row names another target
};

Situacao situacaoDe(Desfecho d) {
    switch (d) {
    case Desfecho::Gravado:
        return Situacao::Gravado;
    case Desfecho::NaoGravado:
        return Situacao::NaoGravado;
    case Desfecho::SemArquivo:
        return Situacao::SemArquivo;
    case Desfecho::Substituido:
        return Situacao::Substituido;
    case Desfecho::GravadoComAnterior:
        return Situacao::GravadoComAnterior;
    }
    return Situacao::SemArquivo;
}

// One pending file's outcome as the settling found it, to be told.
struct Contado {
    Situacao situacao = Situacao::Gravado;
    AvisoDoAcerto texto;
    QString arquivo;        // the target's name
    QString pasta;          // the folder of the target
    QStringList anteriores; // GravadoComAnterior: the names what stood there keeps
    QString motivo;         // Recusado: why, as the system said
};

// What a settling tells: the outcomes it found, gathered by what they are
// of (a month's delivery, a send: the texts their rows share; the files of
// no known text, folder by folder), each told once in the order first met,
// one paragraph each; and the notes to let go once told.
class Relato {
public:
    // `nota`: the note that keeps the outcome until it is told (empty for an
    // outcome told at every settling until it is settled: a file kept).
    void conta(Contado c, const QString& nota) {
        if (!nota.isEmpty()) acerto_.notas << nota;
        contados_.push_back(std::move(c));
    }
    Acerto& acerto() { return acerto_; }
    // What `outro` found, told with this one's.
    void junta(Relato&& outro) {
        acerto_.notas += outro.acerto_.notas;
        for (Contado& c : outro.contados_)
            contados_.push_back(std::move(c));
    }
    Acerto conclui() {
        QHash<QString, size_t> grupoDa;
        std::vector<std::vector<const Contado*>> grupos;
        for (const Contado& c : contados_) {
            const QString chave = c.situacao == Situacao::NaoGravado
                                      ? QStringLiteral("n") + c.texto.naoGravado
                                  : c.texto.gravado.isEmpty() ? QStringLiteral("#") + c.pasta
                                                              : QStringLiteral("g") + c.texto.gravado;
            const size_t g = grupoDa.value(chave, grupos.size());
            if (g == grupos.size()) {
                grupoDa.insert(chave, g);
                grupos.emplace_back();
            }
            grupos[g].push_back(&c);
        }
        QSet<QString> ditos(acerto_.avisos.begin(), acerto_.avisos.end());
        for (const auto& g : grupos)
            if (QString t = textoDe(g); !t.isEmpty() && !ditos.contains(t)) {
                ditos.insert(t);
                acerto_.avisos << std::move(t);
            }
        return std::move(acerto_);
    }

private:
    // What is told of the outcomes of one delivery or send: its text when
    // all went as it says; otherwise its beginning, what became of each
    // file, and what the user has to do.
    static QString textoDe(const std::vector<const Contado*>& g) {
        const AvisoDoAcerto& t = g.front()->texto;
        if (g.front()->situacao == Situacao::NaoGravado) return t.naoGravado;
        // The files' names by folder (in the order first met) and by what
        // became of them, each once, in one pass.
        QStringList pastas;
        QHash<QString, std::map<Situacao, QStringList>> daPasta;
        QSet<QString> vistos;
        for (const Contado* c : g) {
            if (!daPasta.contains(c->pasta)) pastas << c->pasta;
            if (const QString chave =
                    c->pasta + QChar(u'\0') + QString::number(int(c->situacao)) + QChar(u'\0') + c->arquivo;
                !vistos.contains(chave)) {
                vistos.insert(chave);
                daPasta[c->pasta][c->situacao] << c->arquivo;
            }
        }
        // The parts, by what became of the files, folder by folder.
        std::map<Situacao, QStringList> partes;
        for (const QString& pasta : pastas) {
            const std::map<Situacao, QStringList>& situacoes = daPasta[pasta];
            const auto nomes = [&](Situacao s) {
                const auto l = situacoes.find(s);
                QStringList n = l == situacoes.end() ? QStringList{} : l->second;
                n.sort();
                return n;
            };
            const QString nativa = QDir::toNativeSeparators(pasta);
            const QString naPasta = QStringLiteral(" na pasta ") + nativa;
            if (const QStringList l = nomes(Situacao::Inacessivel); !l.isEmpty())
                partes[Situacao::Inacessivel]
                    << QStringLiteral("a pasta ") + nativa + QStringLiteral(" não pôde ser acessada: ") +
                           arquivos(l, QStringLiteral("será colocado nela"),
                                    QStringLiteral("serão colocados nela")) +
                           QStringLiteral(" quando o programa for iniciado com a pasta acessível");
            // Each reason once, with its files.
            std::map<QString, QStringList> recusados;
            for (const Contado* c : g)
                if (c->pasta == pasta && c->situacao == Situacao::Recusado &&
                    !recusados[c->motivo].contains(c->arquivo))
                    recusados[c->motivo] << c->arquivo;
            for (auto& [motivo, l] : recusados) {
                l.sort();
                partes[Situacao::Recusado]
                    << QStringLiteral("a pasta ") + nativa + QStringLiteral(" recusou ") +
                           arquivos(l, QString(), QString()).trimmed() + QStringLiteral(" (") + motivo +
                           QStringLiteral("): ") +
                           (l.size() == 1 ? QStringLiteral("ele será colocado")
                                          : QStringLiteral("eles serão colocados")) +
                           QStringLiteral(" nela quando o programa for iniciado e a pasta o aceitar");
            }
            if (const QStringList l = nomes(Situacao::SemTravas); !l.isEmpty())
                partes[Situacao::SemTravas]
                    << QStringLiteral("a pasta ") + nativa +
                           QStringLiteral(" não aceita travas de arquivo, e não se pode saber se a execução "
                                          "que gravou ") +
                           arquivos(l, QStringLiteral("ainda o usa"), QStringLiteral("ainda os usa")) +
                           QStringLiteral(": ") +
                           (l.size() == 1 ? QStringLiteral("ele fica") : QStringLiteral("eles ficam")) +
                           QStringLiteral(" onde está até que isso possa ser conferido");
            if (const QStringList l = nomes(Situacao::NaoAberto); !l.isEmpty())
                partes[Situacao::NaoAberto]
                    << arquivos(l, QStringLiteral("gravado"), QStringLiteral("gravados")) + naPasta +
                           QStringLiteral(" não pôde ser aberto para saber se a execução que o gravou "
                                          "terminou: ") +
                           (l.size() == 1 ? QStringLiteral("ele fica") : QStringLiteral("eles ficam")) +
                           QStringLiteral(" onde está até que isso possa ser conferido");
            if (const QStringList l = nomes(Situacao::OutraPasta); !l.isEmpty())
                partes[Situacao::OutraPasta]
                    << QStringLiteral("a pasta ") + nativa + QStringLiteral(" não é a pasta em que ") +
                           arquivos(l, QStringLiteral("foi gravado"), QStringLiteral("foram gravados")) +
                           QStringLiteral(" (uma unidade de rede não conectada, ou a pasta substituída): ") +
                           (l.size() == 1 ? QStringLiteral("ele será colocado")
                                          : QStringLiteral("eles serão colocados")) +
                           QStringLiteral(" nela quando aquela pasta voltar");
            if (const QStringList l = nomes(Situacao::NaoConfirmado); !l.isEmpty())
                partes[Situacao::NaoConfirmado] << arquivos(l, QStringLiteral("não pôde ser confirmado"),
                                                            QStringLiteral("não puderam ser confirmados")) +
                                                       naPasta;
            if (const QStringList l = nomes(Situacao::SemArquivo); !l.isEmpty())
                partes[Situacao::SemArquivo] << arquivos(l, QStringLiteral("não foi encontrado"),
                                                         QStringLiteral("não foram encontrados")) +
                                                    naPasta;
            if (const QStringList l = nomes(Situacao::Substituido); !l.isEmpty())
                partes[Situacao::Substituido]
                    << arquivos(l, QStringLiteral("foi substituído"), QStringLiteral("foram substituídos")) +
                           naPasta +
                           (l.size() == 1 ? QStringLiteral(" por um gerado depois")
                                          : QStringLiteral(" por outros gerados depois"));
            // Each with the name that keeps what stood where it went.
            for (const Contado* c : g)
                if (c->pasta == pasta && c->situacao == Situacao::GravadoComAnterior)
                    partes[Situacao::GravadoComAnterior]
                        << QStringLiteral("o arquivo ") + c->arquivo + QStringLiteral(" foi colocado") +
                               naPasta +
                               (c->anteriores.size() == 1
                                    ? QStringLiteral(
                                          ", e o que estava nela com esse nome, que não se sabe se "
                                          "era de uma entrega anterior ou posterior, foi mantido "
                                          "como ")
                                    : QStringLiteral(
                                          ", e os que estiveram nela com esse nome, que não se sabe "
                                          "se eram de entregas anteriores ou posteriores, foram "
                                          "mantidos como ")) +
                               lista(c->anteriores);
            if (const QStringList l = nomes(Situacao::Gravado); !l.isEmpty())
                partes[Situacao::Gravado]
                    << arquivos(l, QStringLiteral("foi colocado"), QStringLiteral("foram colocados")) +
                           naPasta;
        }
        if (partes.size() == 1 && partes.count(Situacao::Gravado)) return t.gravado;
        // Kept first, then lost, then what became of the others.
        QStringList frases;
        for (const Situacao s :
             {Situacao::Inacessivel, Situacao::Recusado, Situacao::SemTravas, Situacao::NaoAberto,
              Situacao::OutraPasta, Situacao::NaoConfirmado, Situacao::SemArquivo, Situacao::Substituido,
              Situacao::GravadoComAnterior, Situacao::Gravado})
            if (const auto p = partes.find(s); p != partes.end()) frases += p->second;
        const QString inicio = t.encontrado.isEmpty() ? palavras::kRegistroSemAviso : t.encontrado;
        const QString refazer = t.refazer.isEmpty() ? palavras::kRefazerSemAviso : t.refazer;
        QString texto =
            inicio + QStringLiteral(", mas ") + frases.join(QStringLiteral("; ")) + QLatin1Char('.');
        if (partes.count(Situacao::SemArquivo) || partes.count(Situacao::NaoConfirmado))
            texto += QLatin1Char(' ') + refazer;
        else if (partes.count(Situacao::OutraPasta))
            texto += QStringLiteral(" Se aquela pasta não existir mais, ") + minuscula(refazer);
        if (partes.count(Situacao::GravadoComAnterior))
            texto +=
                std::any_of(g.begin(), g.end(), [](const Contado* c) { return c->anteriores.size() > 1; })
                    ? QStringLiteral(" Confira qual deles deve ser enviado.")
                    : QStringLiteral(" Confira qual dos dois deve ser enviado.");
        return texto;
    }

    Acerto acerto_;
    std::vector<Contado> contados_;
};

// A delivery put in place beside what stood there is told with every name
// that keeps it, as they are on disk when it is told (whichever start kept
// them).
Contado contadoDe(const Aviso& a, Situacao situacao, const QString& motivo = {}) {
    const QString temporario = caminhoNoAviso(a.temporario);
    Contado c{situacao, a.texto, nomeDoDestino(temporario), pastaNoCaminho(temporario), {}, motivo};
    if (situacao == Situacao::GravadoComAnterior) {
        for (const QString& caminho : anterioresDe(temporario).caminhos)
            c.anteriores << nomeNoCaminho(caminho);
        if (c.anteriores.isEmpty()) c.anteriores << nomeNoCaminho(caminhoDoAnterior(temporario));
    }
    return c;
}

// Whether `texto` has something to tell of `desfecho`: a file recorded and
// not in place, or put in place beside another, is told whatever its texts
// (a general text where it has none).
bool aDizer(const AvisoDoAcerto& texto, Desfecho desfecho) {
    switch (desfecho) {
    case Desfecho::Gravado:
        return !texto.gravado.isEmpty();
    case Desfecho::NaoGravado:
        return !texto.naoGravado.isEmpty();
    case Desfecho::SemArquivo:
    case Desfecho::Substituido:
    case Desfecho::GravadoComAnterior:
        return true;
    }
    return false;
}

// Tells the outcome `desfecho` of `temporario`, settled now, with the texts
// of its row (`daLinha`) or, for a row of an earlier version, of its note:
// a note marked with the outcome keeps them until they are told
// (avisosDitos); its note as written goes. Nothing to tell: the note goes.
// True where the note could be read and no marked note could be written
// (the notes' folder read-only): it is told all the same and stays as it
// is, to be told again (presos).
bool contaDesfecho(const QString& temporario, Desfecho desfecho, const std::optional<AvisoDoAcerto>& daLinha,
                   Notas& notas, Relato& relato) {
    const QString caminho = notas.doTemporario(temporario);
    const std::optional<Aviso> nota = notas.de(temporario);
    const AvisoDoAcerto texto = daLinha ? *daLinha : nota ? nota->texto : AvisoDoAcerto{};
    if (!aDizer(texto, desfecho)) {
        notas.remove(caminho);
        return false;
    }
    const Aviso porDizer{caminhoNoAviso(temporario), texto, nota ? nota->origem : std::nullopt};
    const Contado contado = contadoDe(porDizer, situacaoDe(desfecho));
    const QString marcada = notas.marcada(temporario, desfecho);
    if (notas.escreve(marcada, porDizer)) {
        notas.remove(caminho);
        relato.conta(contado, marcada);
        return false;
    }
    relato.conta(contado, nota ? caminho : QString());
    return nota.has_value();
}

// Whether an earlier settling of `temporario` marked its note with the
// outcome it found: that outcome is its, told from the note, and its row
// only waits to be cleared (the start ended before it could clear it).
bool jaAcertado(const QString& temporario, const Notas& notas) {
    const QString nome = nomeDoAviso(temporario, QLatin1String());
    return std::any_of(std::begin(kMarcasDosDesfechos), std::end(kMarcasDosDesfechos),
                       [&](const MarcaDoDesfecho& m) { return notas.temNome(nome + m.fimDaNota); });
}

// A row's AVISO: the four texts of AvisoDoAcerto, each percent-encoded (in
// whatever character set the database has), separated by blanks; nothing
// where the texts are empty or would not fit.
QString textoDoAvisoDaLinha(const AvisoDoAcerto& a) {
    if (a.gravado.isEmpty() && a.naoGravado.isEmpty() && a.encontrado.isEmpty() && a.refazer.isEmpty())
        return {};
    QStringList partes;
    for (const QString* t : {&a.gravado, &a.naoGravado, &a.encontrado, &a.refazer})
        partes << QString::fromLatin1(t->toUtf8().toPercentEncoding());
    const QString texto = partes.join(QLatin1Char(' '));
    return texto.size() <= kTamanhoDoAviso ? texto : QString();
}

std::optional<AvisoDoAcerto> leAvisoDaLinha(const QString& texto) {
    const QStringList p = texto.split(QLatin1Char(' '));
    if (texto.isEmpty() || p.size() != 4) return std::nullopt;
    const auto le = [](const QString& t) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(t.toLatin1()));
    };
    return AvisoDoAcerto{le(p[0]), le(p[1]), le(p[2]), le(p[3])};
}

// The name of the temporary file a note's name `nome` is after (the note
// as written, or marked with an outcome).
QString temporarioDaNota(QString nome) {
    static const QLatin1String kAviso(".aviso");
    if (nome.endsWith(kAviso))
        nome.chop(kAviso.size());
    else
        for (const MarcaDoDesfecho& m : kMarcasDosDesfechos)
            if (nome.endsWith(m.fimDaNota)) {
                nome.chop(m.fimDaNota.size());
                break;
            }
    return QLatin1Char('.') + nome;
}

// Whether the note named `nome` was left by another machine, or another
// user of this one, whose data folder this is too (a network home): named
// after its temporary file, it is theirs to tell and to remove, whether
// this machine sees that file or not.
bool avisoDeOutrem(const QString& nome, const DonoDosTemporarios& dono) {
    return temporarioDeOutrem(temporarioDaNota(nome), dono);
}

// The outcomes earlier settlings of this user settled and could not tell
// (the run that settled them stopped first, or the user never closed their
// box): told now. A note is one of ours only when it names the temporary
// file whose note bears its name; anything there of those names that is no
// such note goes unread.
void avisosPorDizer(Relato& relato, Notas& notas, const DonoDosTemporarios& dono) {
    for (const MarcaDoDesfecho& m : kMarcasDosDesfechos) {
        for (const QString& nome : notas.comFim(m.fimDaNota)) {
            if (avisoDeOutrem(nome, dono)) continue;
            const QString caminho = notas.caminho(nome);
            const std::optional<Aviso> a = notas.le(caminho);
            const bool nossa = a && nomeDoAviso(a->temporario, m.fimDaNota) == nome;
            if (nossa && aDizer(a->texto, m.desfecho))
                relato.conta(contadoDe(*a, situacaoDe(m.desfecho)), caminho);
            else
                notas.remove(caminho);
        }
    }
}

// The first line of the file at `caminho`, read bounded and never through
// a link; empty where it has no complete first line.
QString primeiraLinha(const QString& caminho) {
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    QByteArray bytes(kTamanhoMaximoDoAviso, Qt::Uninitialized);
    struct stat st {};
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        do {
            n = ::read(fd, bytes.data(), size_t(bytes.size()));
        } while (n < 0 && errno == EINTR);
    }
    ::close(fd);
    const qsizetype fim = n > 0 ? bytes.left(n).indexOf('\n') : -1;
    return fim > 0 ? QString::fromUtf8(bytes.left(fim)) : QString();
}

// Notes whose temporary file is gone (put in place by its run, removed by a
// run that failed before its commit), and anything there that is no note
// or that belongs to no temporary file of its name: nothing left to tell.
// The notes of other machines and users stay, and so do the notes kept
// (`mantidas`: those being told, which go once shown, and those of files
// kept for a later start) and any note whose file's folder this start
// does not reach: a folder not seen says nothing of its files.
void limpaAvisosSemArquivo(Notas& notas, const QStringList& mantidas, const DonoDosTemporarios& dono) {
    QSet<QString> ficam;
    for (const QString& c : mantidas)
        ficam.insert(nomeNoCaminho(c));
    for (const QString& nome : notas.comFim(QLatin1String(".aviso"))) {
        if (ficam.contains(nome) || avisoDeOutrem(nome, dono)) continue;
        const QString caminho = notas.caminho(nome);
        const std::optional<Aviso> a = notas.le(caminho);
        if (a && nomeDoAviso(a->temporario) == nome &&
            (QFileInfo::exists(a->temporario) || !pastaAlcancada(QFileInfo(a->temporario).absolutePath())))
            continue;
        notas.remove(caminho);
    }
    // A note cut short while it was written (escreveAviso's ".novo", its
    // process killed before the rename) was never a note: it goes unless
    // the temporary file its first line names is held by a live writer
    // (one on its way to the rename).
    static const QLatin1String kNovo(".novo");
    for (const QString& nome : notas.comFim(kNovo)) {
        if (!temporarioDaMaquina(temporarioDaNota(nome.chopped(kNovo.size())), dono)) continue;
        const QString caminho = notas.caminho(nome);
        const QString temporario = primeiraLinha(caminho);
        if (!temporario.isEmpty() && PosseDoArquivo(temporario).estado() == PosseDoArquivo::Estado::ComDono)
            continue;
        notas.remove(caminho);
    }
}

struct LinhaPendente {
    QString id;
    QString temporario;
    QString destino;              // empty for a row of an outcome told (dito)
    std::optional<Desfecho> dito; // the outcome told, for such a row
    QString origem;               // ORIGEM as read (leOrigemDaLinha): empty for a row of an earlier version
    AlvoDaLinha alvo;
};

// The outcomes settled now whose notes were told and could not be marked:
// their temporary files, and what each was found.
using Presos = std::vector<std::pair<QString, Desfecho>>;

// What a settling writes of what it found, in one transaction: a row for
// each of `presos`, so that every settling tells its note again while it
// stays, and the rows settled (`feitos`) gone. Never throws: false where
// they were not written (or may not have been), and the next settling finds
// the same (a row left whose note is marked is cleared then, and its note
// told).
struct Fecho {
    Presos presos;
    QStringList feitos;
};

bool fechaAcerto(db::Connection& conexao, const Fecho& fecho, const DonoDosTemporarios& dono) noexcept {
    if (fecho.presos.empty() && fecho.feitos.isEmpty()) return true;
    try {
        db::Transaction tx(conexao);
        if (!fecho.presos.empty()) {
            db::Statement st(tx, kAnotaPendente);
            const QString estacao = estacaoDosArquivos(dono.usuario.front());
            for (const auto& [temporario, desfecho] : fecho.presos) {
                st.bindAll({QUuid::createUuid().toString(QUuid::WithoutBraces), estacao,
                            codificaCaminho(temporario), QString(marcaDe(desfecho).dito)});
                st.execute();
            }
        }
        if (!fecho.feitos.isEmpty()) {
            db::Statement st(tx, kRetiraPendente);
            for (const QString& id : fecho.feitos) {
                st.bindAll({id});
                st.execute();
            }
        }
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voxa: the settling's rows not written: %s\n", e.what());
        return false;
    }
}

// ---- One verdict per row --------------------------------------------------

enum class Veredito {
    DoEscritor,         // a live writer holds its file: left to it
    SemTravas,          // its folder takes no locks and its writer may live: kept
    NaoAberto,          // its file could not be opened to ask its writer: kept
    Inacessivel,        // its folder not reached: kept, nothing of its files known
    OutraPasta,         // its file gone from a folder that is not the one it was written in: kept
    NaoConfirmado,      // its file gone, and where it was written not known: kept
    OutroDestino,       // its row names another target than its temporary file's: kept, nothing moved
    PorNoLugar,         // its file there: to be renamed over what its record replaces
    PorNoLugarMantendo, // its file there: to be renamed into place, what stands there kept beside
    PostoPelaExecucao,  // its file at the target: its run put it there before it ended
    Substituido,        // a later delivery of its file took its target
    SemArquivo,         // its file gone from the folder it was written in, and not at the target
};

struct Julgamento {
    Veredito veredito = Veredito::DoEscritor;
    // The file taken from its writer (PosseDoArquivo), held while it is
    // renamed or removed.
    std::unique_ptr<PosseDoArquivo> posse;
};

// What is told of a row kept for a later start by its verdict.
Situacao situacaoMantida(Veredito v) {
    switch (v) {
    case Veredito::SemTravas:
        return Situacao::SemTravas;
    case Veredito::NaoAberto:
        return Situacao::NaoAberto;
    case Veredito::OutraPasta:
        return Situacao::OutraPasta;
    case Veredito::NaoConfirmado:
        return Situacao::NaoConfirmado;
    default:
        return Situacao::Inacessivel;
    }
}

// Whether the process `processo` of this machine has ended: no process has
// its number now. (A process that has it may be another one: that says
// nothing of the writer.)
bool processoAcabou(qint64 processo) {
    return processo > 0 && ::kill(pid_t(processo), 0) != 0 && errno == ESRCH;
}

// Where the file of row `l` was written (`origem`): what the row keeps or,
// for a row of an earlier version, what its note does; false where neither
// says.
bool origemDaLinha(const LinhaPendente& l, Notas& notas, Origem& origem) {
    if (!l.origem.isEmpty())
        if (const std::optional<Origem> o = leOrigemDaLinha(l.origem)) {
            origem = *o;
            return true;
        }
    const std::optional<Aviso> nota = notas.de(l.temporario);
    if (!nota || !nota->origem) return false;
    origem = *nota->origem;
    return true;
}

// What became of the file a committed row of this user names, asked in one
// place: does the row name its temporary file's own target? is its writer
// alive (a lock it holds)? is its folder reached? is its file there? is
// the folder at its path the one it was written in? is the file at the
// target that very file, the one its record replaces, or a later
// delivery's? Where the answer is not known, the row is kept (and the user
// told so).
Julgamento julga(const LinhaPendente& l, const TemporarioDaMaquina& nome, Notas& notas) {
    Julgamento j;
    const QString pasta = pastaNoCaminho(l.temporario);
    // The target a temporary file is made for: its own folder, and the name
    // its name carries. A row that names another place moves nothing.
    if (l.destino != pasta + QLatin1Char('/') + nome.destino) {
        j.veredito = Veredito::OutroDestino;
        return j;
    }
    if (!pastaAlcancada(pasta)) {
        j.veredito = Veredito::Inacessivel;
        return j;
    }
    // One of this process's, no run owns it any more (a commit given up, a
    // worker left behind): the settling's, whatever lock it still holds.
    const bool entregue = entregueAoAcerto(l.temporario);
    j.posse = std::make_unique<PosseDoArquivo>(l.temporario);
    const PosseDoArquivo::Estado posse = j.posse->estado();
    if (!entregue) {
        if (posse == PosseDoArquivo::Estado::ComDono) return j;
        if (posse == PosseDoArquivo::Estado::Desconhecida) {
            j.veredito = Veredito::NaoAberto;
            return j;
        }
        // Without locks a writer's end is known only where its process is gone.
        if (posse == PosseDoArquivo::Estado::SemTravas && !processoAcabou(nome.processo)) {
            j.veredito = Veredito::SemTravas;
            return j;
        }
    }
    const bool substituida = l.alvo.substituida;
    const std::optional<Identidade> alvo = identidadeDe(l.destino);
    if (posse != PosseDoArquivo::Estado::Ausente) {
        if (substituida)
            j.veredito = Veredito::Substituido;
        else if (!alvo || eraOAntes(l.alvo, *alvo))
            j.veredito = Veredito::PorNoLugar;
        else
            j.veredito = Veredito::PorNoLugarMantendo;
        return j;
    }
    // Gone from its path. A live run keeps the file it put in place held
    // until it clears the row.
    if (PosseDoArquivo(l.destino).estado() == PosseDoArquivo::Estado::ComDono && !entregue) return j;
    Origem origem;
    if (!origemDaLinha(l, notas, origem)) {
        j.veredito = substituida ? Veredito::Substituido : Veredito::NaoConfirmado;
        return j;
    }
    if (const std::optional<IdentidadeDaPasta> aqui = identidadeDaPasta(pasta);
        aqui && mesmaPasta(origem, *aqui)) {
        j.veredito = alvo && mesmoArquivo(origem, *alvo) ? Veredito::PostoPelaExecucao
                     : substituida                       ? Veredito::Substituido
                                                         : Veredito::SemArquivo;
        return j;
    }
    j.veredito = substituida ? Veredito::Substituido : Veredito::OutraPasta;
    return j;
}

// What became of the step that puts a recorded file in place: done (and
// the names under which what stood at the target is kept, by this start or
// an earlier one), or refused by the system (`erro`) with nothing lost.
struct PostoNoLugar {
    bool feito = false;
    int erro = 0;
    QStringList anteriores;
};

// `de` renamed to `para` where no file holds `para`: EEXIST where one does.
int renomeiaSemSubstituir(const QByteArray& de, const QByteArray& para) {
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot be asked so: the name looked at first.
    struct stat st {};
    if (::lstat(para.constData(), &st) == 0) return EEXIST;
    return std::rename(de.constData(), para.constData()) == 0 ? 0 : errno;
}

// Whether the files at `a` and `b` hold the same bytes (read where their
// sizes match, never through a link).
bool mesmosBytes(const QString& a, const QString& b) {
    const int fa = ::open(QFile::encodeName(a).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    const int fb = ::open(QFile::encodeName(b).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    bool iguais = false;
    struct stat sa {
    }, sb{};
    if (fa >= 0 && fb >= 0 && ::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) &&
        S_ISREG(sb.st_mode) && sa.st_size == sb.st_size) {
        constexpr size_t kBloco = 64 * 1024;
        const std::unique_ptr<char[]> ba(new char[kBloco]), bb(new char[kBloco]);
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

// Puts the temporary file `temporario` over `destino`, keeping what stands
// there beside it under a name no other file holds (caminhoDoAnterior): a
// second name given first (a hard link), or, on a file system without
// them, the file moved aside and the recorded one renamed where nothing
// stands; so that neither is ever lost, wherever the process ends. A start
// that ended inside this step left its kept name (holding the file still at
// the target, or that file moved aside, the target empty): the next one
// goes on from there. A file at the target with the recorded file's bytes
// is that delivery: nothing kept.
PostoNoLugar poeNoLugarMantendo(const QString& temporario, const QString& destino) {
    const QByteArray t = QFile::encodeName(temporario), d = QFile::encodeName(destino);
    Anteriores anteriores = anterioresDe(temporario);
    const auto feito = [&] {
        pontoDeTeste("acerto-posto");
        return PostoNoLugar{true, 0, anteriores.caminhos};
    };
    // A few turns: another file written at the target meanwhile is kept too.
    for (int volta = 0; volta < 4; ++volta) {
        struct stat alvo {};
        if (::lstat(d.constData(), &alvo) != 0) {
            if (errno != ENOENT) return {false, errno, {}};
            // Nothing there (moved aside by this step, now or by a start
            // that ended before its rename).
            const int e = renomeiaSemSubstituir(t, d);
            if (e == 0) return feito();
            if (e == EEXIST) continue;
            return {false, e, {}};
        }
        // Given its second name already by a start that ended before the rename.
        const bool guardado =
            std::any_of(anteriores.caminhos.begin(), anteriores.caminhos.end(), [&](const QString& c) {
                struct stat st {};
                return ::lstat(QFile::encodeName(c).constData(), &st) == 0 && st.st_ino == alvo.st_ino &&
                       st.st_dev == alvo.st_dev;
            });
        if (!guardado && mesmosBytes(destino, temporario))
            return std::rename(t.constData(), d.constData()) == 0 ? feito() : PostoNoLugar{false, errno, {}};
        if (!guardado) {
            if (anteriores.livre > kNomesDoAnterior) return {false, EEXIST, {}};
            const QString anterior = caminhoDoAnterior(temporario, anteriores.livre);
            const QByteArray a = QFile::encodeName(anterior);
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
            if (const int e = renomeiaSemSubstituir(d, a); e != 0) {
                if (e == EEXIST) anteriores = anterioresDe(temporario);
                if (e == EEXIST || e == ENOENT) continue;
                return {false, e, {}};
            }
            pontoDeTeste("acerto-afastado");
            anteriores.caminhos << anterior;
            ++anteriores.livre;
            continue; // the target empty now
        }
        if (std::rename(t.constData(), d.constData()) == 0) return feito();
        return {false, errno, {}};
    }
    return {false, EEXIST, {}};
}

// Why a folder that was reached refused a file, in the user's words; empty
// where the folder is no longer reached (gone, or its share lost meanwhile).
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

// How long the settling waits for a run that is still committing its rows
// (one of another process of this machine, a commit given up whose server
// goes on): past it, nothing is settled now.
constexpr int kEsperaPorQuemGravaSegundos = 10;

// The rows of this machine's user, as the table's form holds them.
// The ESTACAO of this user's rows, under each of its marks, and of the rows
// of older versions that name the machine alone.
std::vector<db::Value> estacoesDoUsuario(const DonoDosTemporarios& dono) {
    std::vector<db::Value> estacoes;
    for (int i = 0; i < kMarcasNaLeitura; ++i)
        estacoes.emplace_back(estacaoDosArquivos(dono.usuario.value(i, dono.usuario.front())));
    estacoes.emplace_back(estacaoAntiga());
    return estacoes;
}

// The texts this user's rows keep (AVISO), by row, read at the first row
// that asks for them; a table without them, or a reading that fails, holds
// none (the notes' texts, or the general ones, are told instead).
class AvisosDasLinhas {
public:
    AvisosDasLinhas(db::Connection& conexao, int forma, const DonoDosTemporarios& dono)
        : conexao_(conexao)
        , forma_(forma)
        , dono_(dono) {}
    std::optional<AvisoDoAcerto> de(const QString& id) {
        if (!lidos_) lidos_ = le();
        const auto a = lidos_->constFind(id);
        return a == lidos_->constEnd() ? std::nullopt : std::optional(*a);
    }

private:
    QHash<QString, AvisoDoAcerto> le() {
        QHash<QString, AvisoDoAcerto> lidos;
        if (!comOrigem(forma_)) return lidos;
        try {
            db::Transaction tx(conexao_, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, kAvisosDaEstacao);
            st.bindAll(estacoesDoUsuario(dono_));
            for (auto rs = st.query(); rs.next();)
                if (const std::optional<AvisoDoAcerto> a = leAvisoDaLinha(rs.toString(1).trimmed()))
                    lidos.insert(rs.toString(0).trimmed(), *a);
        } catch (const db::FbError& e) {
            std::fprintf(stderr, "voxa: the pending rows' texts not read: %s\n", e.what());
        }
        return lidos;
    }

    db::Connection& conexao_;
    int forma_;
    const DonoDosTemporarios& dono_;
    std::optional<QHash<QString, AvisoDoAcerto>> lidos_;
};

// The texts a row's outcome is told by: its note's, where its note holds
// them all (written with the row, they are the row's own); otherwise the
// row's (lost, or of an earlier form); the note's or none where the row has
// none (a row of an earlier version).
AvisoDoAcerto textoDaLinha(const LinhaPendente& l, Notas& notas, AvisosDasLinhas& daTabela) {
    const std::optional<Aviso> nota = notas.de(l.temporario);
    if (nota && nota->completo) return nota->texto;
    if (const std::optional<AvisoDoAcerto> a = daTabela.de(l.id)) return *a;
    return nota ? nota->texto : AvisoDoAcerto{};
}

// The table's form is asked in the same transaction where the attachment
// does not know it yet (`forma`: as it is read).
std::vector<LinhaPendente> linhasDoUsuario(db::Connection& conexao, int& forma,
                                           const DonoDosTemporarios& dono) {
    std::vector<LinhaPendente> linhas;
    // The rows of a commit not finished yet are waited for: a file is
    // removed only once the record that may name it is known not to.
    db::Transaction tx(conexao, {.isolation = db::Isolation::ReadCommittedLatest,
                                 .lockTimeoutSeconds = kEsperaPorQuemGravaSegundos});
    forma = formaDaTabela(tx);
    if (!(forma & Existe)) return linhas;
    db::Statement st(tx, comAlvo(forma)     ? kPendentesDaEstacaoComAlvo
                         : comOrigem(forma) ? kPendentesDaEstacaoComOrigem
                                            : kPendentesDaEstacao);
    st.bindAll(estacoesDoUsuario(dono));
    for (auto rs = st.query(); rs.next();) {
        // The paths absolute and clean, once: every look at them after is a
        // look at the text.
        LinhaPendente l{rs.toString(0).trimmed(),
                        caminhoNoAviso(decodificaCaminho(rs.toString(1).trimmed())),
                        {},
                        {},
                        {},
                        {}};
        const QString destino = rs.toString(2).trimmed();
        for (const MarcaDoDesfecho& m : kMarcasDosDesfechos)
            if (destino == m.dito) l.dito = m.desfecho;
        if (!l.dito) l.destino = caminhoNoAviso(decodificaCaminho(destino));
        if (comOrigem(forma) && !rs.isNull(3)) l.origem = rs.toString(3).trimmed();
        if (comAlvo(forma) && !rs.isNull(4)) l.alvo = leAlvoDaLinha(rs.toString(4).trimmed());
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace

void garanteTabelaPendentes(db::Connection& conexao) {
    int forma = formaDaTabela(conexao);
    if (!(forma & Existe)) {
        try {
            conexao.executeImmediate(kCriaPendentes);
            conexao.lembra(kLembrancaDaForma, kFormaCompleta);
            return;
        } catch (const db::FbError&) {
            // Made meanwhile by another workstation: fine. Anything else raises.
            forma = formaAtual(conexao);
            if (!(forma & Existe)) throw;
        }
    }
    if (forma != kFormaCompleta) completaTabela(conexao, forma);
}

QString anotaPendente(db::Transaction& tx, const QString& temporario, const QString& destino,
                      const AvisoDoAcerto& aviso) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const std::optional<Origem> origem = origemDe(temporario);
    const QString estacao = estacaoDosArquivos(marcaDoUsuario());
    const int forma = formaDaTabela(tx);
    if (comOrigem(forma)) {
        const QString textoDaOrigemDaLinha = origem ? textoDaOrigem(*origem) : QString();
        const db::Value origemDaLinha =
            textoDaOrigemDaLinha.isEmpty() || textoDaOrigemDaLinha.size() > kTamanhoDaOrigem
                ? db::Value()
                : db::Value(textoDaOrigemDaLinha);
        const QString textoDoAviso = textoDoAvisoDaLinha(aviso);
        const db::Value avisoDaLinha = textoDoAviso.isEmpty() ? db::Value() : db::Value(textoDoAviso);
        if (comAlvo(forma)) {
            // What stands at the target now is what this delivery replaces;
            // and this machine's earlier deliveries of the target that still
            // wait for a start are replaced by it.
            const QString antes = textoDoAntes(identidadeDe(destino));
            const QString antiga = estacaoAntiga(), daMaquina = maquinaNoBanco().left(91) + QLatin1Char('#');
            std::optional<int> temPendentes = tx.connection().lembranca(kLembrancaDaMaquina);
            if (!temPendentes) {
                temPendentes = tx.scalar(kPendentesDaMaquina, {antiga, daMaquina}).isNull() ? 0 : 1;
                tx.connection().lembra(kLembrancaDaMaquina, *temPendentes);
            }
            if (*temPendentes)
                tx.execute(kSubstituiAnteriores, {codificaCaminho(destino), antiga, daMaquina});
            tx.execute(kAnotaPendenteComAlvo,
                       {id, estacao, codificaCaminho(temporario), codificaCaminho(destino), origemDaLinha,
                        avisoDaLinha, antes.size() <= kTamanhoDoAlvo ? db::Value(antes) : db::Value()});
        } else {
            tx.execute(kAnotaPendenteComOrigem, {id, estacao, codificaCaminho(temporario),
                                                 codificaCaminho(destino), origemDaLinha, avisoDaLinha});
        }
    } else {
        tx.execute(kAnotaPendente, {id, estacao, codificaCaminho(temporario), codificaCaminho(destino)});
    }
    tx.marcaArquivosPendentes();
    gravaAviso(id, temporario, aviso, origem);
    return id;
}

void retiraPendentes(db::Connection& conexao, const QStringList& ids) noexcept {
    if (ids.isEmpty()) return;
    {
        // The files are in place: their notes have nothing to tell.
        const std::lock_guard<std::mutex> l(g_travaDosAvisos);
        for (const QString& id : ids)
            if (const QString nota = avisosDasLinhas().take(id); !nota.isEmpty()) QFile::remove(nota);
    }
    try {
        db::Transaction tx(conexao);
        db::Statement st(tx, kRetiraPendente);
        for (const QString& id : ids) {
            st.bindAll({id});
            st.execute();
        }
        tx.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voxa: pending file rows not deleted: %s\n", e.what());
    }
}

Acerto completaPendentes(db::Connection& conexao, const QStringList& pastas) {
    // Who this machine and user are, worked out once for every file and note;
    // the notes' folder listed once.
    const DonoDosTemporarios dono = donoDosTemporarios();
    Notas notas;
    Relato relato;
    avisosPorDizer(relato, notas, dono);
    int forma = 0;
    std::vector<LinhaPendente> linhas;
    try {
        linhas = linhasDoUsuario(conexao, forma, dono);
    } catch (const db::FbError& e) {
        // Still being written: settled by a later run or start.
        constexpr std::intptr_t kTempoDeEsperaEsgotado = 335544510; // lock time-out on wait transaction
        if (e.isConcurrencyConflict() || e.hasGdsCode(kTempoDeEsperaEsgotado)) return relato.conclui();
        throw;
    }
    // A database without the table has nothing pending; a table of an
    // earlier script gets its new columns here, so that the first delivery
    // after an upgrade writes them (its rows, read already, hold none).
    if (!(forma & Existe)) return relato.conclui();
    if (forma != kFormaCompleta) completaTabela(conexao, forma);
    AvisosDasLinhas daTabela(conexao, forma, dono);
    QSet<QString> nomeados;
    QStringList varridas;
    // The notes of the files kept: they wait for the start that settles them.
    QStringList mantidas;
    Fecho fecho;
    // The outcomes settled now: told with the rows they clear, and left,
    // marked, to the next settling where those rows could not be cleared
    // (its commit given up: the rows may stand), so none is told twice.
    Relato decididos;
    for (const QString& p : pastas)
        if (!p.trimmed().isEmpty()) varridas << QDir(p).absolutePath();
    for (const LinhaPendente& l : linhas) {
        // A row of another machine whose name the database stores as this
        // one's (their letters outside its character set) is that
        // machine's: its temporary file names it.
        const std::optional<TemporarioDaMaquina> nome =
            temporarioDaMaquina(nomeNoCaminho(l.temporario), dono);
        if (!nome) continue;
        if (l.dito) {
            // Settled before, its note told and not marked: told again, and
            // the row goes once the note is marked or gone.
            if (!contaDesfecho(l.temporario, *l.dito, std::nullopt, notas, decididos)) fecho.feitos << l.id;
            continue;
        }
        nomeados.insert(l.temporario);
        // Settled by a start that ended before it cleared the row: its
        // marked note tells it (avisosPorDizer), once.
        if (jaAcertado(l.temporario, notas)) {
            retiraDoAcerto(l.temporario);
            fecho.feitos << l.id;
            continue;
        }
        const QString pasta = pastaNoCaminho(l.temporario);
        const Julgamento j = julga(l, *nome, notas);
        // Kept for a later start: told at every start until then, its note
        // and every file left as they are.
        const auto mantem = [&](Situacao s, const QString& motivo = {}) {
            relato.conta(contadoDe(Aviso{l.temporario, textoDaLinha(l, notas, daTabela), {}}, s, motivo), {});
            mantidas << notas.doTemporario(l.temporario);
        };
        // A folder reached: its leftovers are swept below.
        if (j.veredito != Veredito::DoEscritor && j.veredito != Veredito::Inacessivel &&
            j.veredito != Veredito::OutroDestino)
            varridas << pasta;
        std::optional<Desfecho> desfecho;
        switch (j.veredito) {
        case Veredito::DoEscritor:
            continue;
        case Veredito::Inacessivel:
        case Veredito::SemTravas:
        case Veredito::NaoAberto:
        case Veredito::OutraPasta:
        case Veredito::NaoConfirmado:
            mantem(situacaoMantida(j.veredito));
            continue;
        case Veredito::OutroDestino:
            // Told by what it names, with its own texts alone: its temporary
            // file's note is the row's that names its own target.
            relato.conta({Situacao::NaoConfirmado,
                          daTabela.de(l.id).value_or(AvisoDoAcerto{}),
                          nomeNoCaminho(l.destino),
                          pastaNoCaminho(l.destino),
                          {}},
                         {});
            continue;
        case Veredito::PorNoLugar:
        case Veredito::PorNoLugarMantendo: {
            PostoNoLugar posto;
            if (j.veredito == Veredito::PorNoLugarMantendo) {
                posto = poeNoLugarMantendo(l.temporario, l.destino);
            } else if (std::rename(QFile::encodeName(l.temporario).constData(),
                                   QFile::encodeName(l.destino).constData()) == 0) {
                pontoDeTeste("acerto-posto");
                // What stood at the target may have been moved aside by a
                // start that ended before it put this file there.
                posto = {true, 0, anterioresDe(l.temporario).caminhos};
            } else {
                posto.erro = errno;
            }
            if (!posto.feito) {
                // Refused: tried again at the next settling, and told why.
                if (const QString motivo = motivoDaRecusa(posto.erro); motivo.isEmpty())
                    mantem(Situacao::Inacessivel);
                else
                    mantem(Situacao::Recusado, motivo);
                continue;
            }
            relato.acerto().renomeados << l.destino;
            desfecho = posto.anteriores.isEmpty() ? Desfecho::Gravado : Desfecho::GravadoComAnterior;
            break;
        }
        case Veredito::PostoPelaExecucao:
            // Put there by a start that ended before it cleared the row,
            // beside the file that stood there.
            desfecho = anterioresDe(l.temporario).caminhos.isEmpty() ? Desfecho::Gravado
                                                                     : Desfecho::GravadoComAnterior;
            break;
        case Veredito::Substituido:
            if (j.posse && j.posse->estado() != PosseDoArquivo::Estado::Ausente) QFile::remove(l.temporario);
            desfecho = Desfecho::Substituido;
            break;
        case Veredito::SemArquivo:
            desfecho = Desfecho::SemArquivo;
            break;
        }
        if (contaDesfecho(l.temporario, *desfecho, textoDaLinha(l, notas, daTabela), notas, decididos))
            fecho.presos.emplace_back(l.temporario, *desfecho);
        retiraDoAcerto(l.temporario);
        fecho.feitos << l.id;
    }
    pontoDeTeste("pendentes-acertados");
    if (fechaAcerto(conexao, std::exchange(fecho, {}), dono)) relato.junta(std::move(decididos));

    varridas.removeDuplicates();
    for (const QString& pasta : std::as_const(varridas)) {
        // ".NAME.XML.<marks>-<process>.XXXXXX": a dot first, a dot seven
        // from the end; the rest of its form asked of those alone.
        const QStringList nomes = nomesNaPasta(pasta, false, [](const QString& n) {
            return n.size() > 8 && n.startsWith(QLatin1Char('.')) && n.at(n.size() - 7) == QLatin1Char('.');
        });
        for (const QString& n : nomes) {
            // A file a committed row names is the user's delivery: never
            // taken for a dead run's leftover.
            const QString caminho = caminhoNoAviso(pasta + QLatin1Char('/') + n);
            if (nomeados.contains(caminho) || !temporarioDaMaquina(n, dono)) continue;
            // Held while it goes: no writer takes it back meanwhile.
            const PosseDoArquivo posse(caminho);
            if (!posse.tomada() && !entregueAoAcerto(caminho)) continue;
            if (QFile::remove(caminho)) {
                relato.acerto().removidos << caminho;
                retiraDoAcerto(caminho);
                if (contaDesfecho(caminho, Desfecho::NaoGravado, std::nullopt, notas, relato))
                    fecho.presos.emplace_back(caminho, Desfecho::NaoGravado);
            }
        }
    }
    fechaAcerto(conexao, fecho, dono);
    limpaAvisosSemArquivo(notas, relato.acerto().notas + mantidas, dono);
    return relato.conclui();
}

void avisosDitos(const QStringList& notas) {
    for (const QString& n : notas)
        QFile::remove(n);
}

bool contaAcerto(const Acerto& acerto, const std::function<bool(const QString& texto)>& mostra) {
    if (acerto.avisos.isEmpty()) return true;
    if (!mostra(acerto.avisos.join(QLatin1Char('\n'))) || dialogosDaThreadMudos()) return false;
    avisosDitos(acerto.notas);
    return true;
}

} // namespace voxa
