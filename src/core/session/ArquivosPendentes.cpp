// The pending files of committed records (see ArquivosPendentes.h).
#include "core/session/ArquivosPendentes.h"

#include "core/base/Dialogs.h"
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

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace voxa {

namespace {

// The statement of the schema script 13-pending-files.sql, for a database
// made before it.
constexpr QLatin1String kExisteTabelaPendentes{
    "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VOXA_ARQUIVO_PENDENTE'"};
constexpr QLatin1String kCriaPendentes{
    "CREATE TABLE VOXA_ARQUIVO_PENDENTE (ID VARCHAR(38) NOT NULL, ESTACAO VARCHAR(100) NOT NULL, "
    "TEMPORARIO VARCHAR(2000) NOT NULL, DESTINO VARCHAR(2000) NOT NULL, INICIO TIMESTAMP, "
    "CONSTRAINT PK_VOXA_ARQUIVO_PENDENTE PRIMARY KEY (ID))"};
constexpr QLatin1String kAnotaPendente{
    "INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO, INICIO) "
    "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP)"};
constexpr QLatin1String kRetiraPendente{"DELETE FROM VOXA_ARQUIVO_PENDENTE WHERE ID = ?"};
// This user's rows (under each of marcasDoUsuario, at most three), and the
// rows of older versions that name the machine alone. By id: one order for
// every reading.
constexpr QLatin1String kPendentesDaEstacao{"SELECT ID, TEMPORARIO, DESTINO FROM VOXA_ARQUIVO_PENDENTE "
                                            "WHERE ESTACAO IN (?, ?, ?, ?) ORDER BY ID"};
constexpr int kMarcasNaLeitura = 3;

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

// What the settling found of a pending file.
enum class Desfecho {
    Gravado,    // its record committed and its file is in place
    NaoGravado, // its record never committed: its temporary file removed
    SemArquivo, // its record committed, and its temporary file is gone from a folder reached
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

// The target's name a temporary file was made for (".NAME.XML.…": "NAME.XML").
QString nomeDoDestino(const QString& temporario) {
    static const QRegularExpression kNome(QStringLiteral("^\\.(.+?\\.xml)\\."),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString nome = QFileInfo(temporario).fileName();
    const QRegularExpressionMatch m = kNome.match(nome);
    return m.hasMatch() ? m.captured(1) : nome;
}

// ---- Where a pending file stands ---------------------------------------

// Where a temporary file was written, kept in its note: a rename keeps a
// file's device and inode, so a file at the target with them is that file,
// put in place; and a folder that is now the root of a mount over the one
// the file was written in (a network drive not reconnected yet, an empty
// folder mounted there) is not the file's folder.
struct Origem {
    quint64 dispositivo = 0;
    quint64 inode = 0;
    quint64 inodeDaPasta = 0;
    bool pastaEraRaiz = false; // the folder was the root of a mount itself
};

std::optional<struct stat> estado(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return std::nullopt;
    return st;
}

// Whether the folder at `pasta` is the root of a mount (a bind mount of a
// folder of the same file system included).
bool raizDeMontagem(const QString& pasta) {
#ifndef STATX_ATTR_MOUNT_ROOT
    constexpr quint64 STATX_ATTR_MOUNT_ROOT = 0x00002000;
#endif
    struct statx sx {};
    if (::statx(AT_FDCWD, QFile::encodeName(pasta).constData(), 0, STATX_BASIC_STATS, &sx) == 0 &&
        (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT))
        return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    // A kernel that does not say: a mount of another file system at least.
    const std::optional<struct stat> st = estado(pasta), pai = estado(pasta + QStringLiteral("/.."));
    return st && pai && pai->st_dev != st->st_dev;
}

std::optional<Origem> origemDe(const QString& temporario) {
    const std::optional<struct stat> arquivo = estado(temporario);
    const QString pasta = QFileInfo(temporario).absolutePath();
    const std::optional<struct stat> daPasta = estado(pasta);
    if (!arquivo || !daPasta) return std::nullopt;
    return Origem{quint64(arquivo->st_dev), quint64(arquivo->st_ino), quint64(daPasta->st_ino),
                  raizDeMontagem(pasta)};
}

// Whether this user can see into the folder `pasta`: it exists, is a folder
// and can be listed. A folder not reached tells nothing of the files in it.
bool pastaAlcancada(const QString& pasta) {
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// ---- The notes of what the settling tells ------------------------------

// A temporary file's path as its note names it.
QString caminhoNoAviso(const QString& temporario) {
    return QDir::cleanPath(QFileInfo(temporario).absoluteFilePath());
}

// This machine's notes, in the user's data folder: one per pending file.
QString pastaDosAvisos() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/voxa-audesp/acertos");
}

QString caminhoDoAviso(const QString& temporario) {
    QString nome = QFileInfo(temporario).fileName();
    if (nome.startsWith(QLatin1Char('.'))) nome.remove(0, 1);
    return pastaDosAvisos() + QLatin1Char('/') + nome + QStringLiteral(".aviso");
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
                      .arg(a.origem->dispositivo)
                      .arg(a.origem->inode)
                      .arg(a.origem->inodeDaPasta)
                      .arg(a.origem->pastaEraRaiz ? 1 : 0);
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
// tells if it is the one that settles the file. Without it the settling
// stays silent where all went well.
void gravaAviso(const QString& id, const QString& temporario, const AvisoDoAcerto& aviso) {
    if (aviso.gravado.isEmpty() && aviso.naoGravado.isEmpty()) return;
    const QString caminho = caminhoDoAviso(temporario);
    if (!escreveAviso(caminho, {temporario, aviso, origemDe(temporario)})) return;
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
    Aviso a{linhas[0], {linhas[1], linhas[2], linhas.value(3), linhas.value(4)}, std::nullopt};
    if (linhas.size() == kLinhasDoAviso) {
        const QStringList o = linhas[5].split(QLatin1Char(' '));
        if (o.value(0) != QLatin1String("origem")) return std::nullopt;
        if (o.size() == 5) {
            Origem origem;
            bool ok[4] = {};
            origem.dispositivo = o[1].toULongLong(&ok[0]);
            origem.inode = o[2].toULongLong(&ok[1]);
            origem.inodeDaPasta = o[3].toULongLong(&ok[2]);
            origem.pastaEraRaiz = o[4].toInt(&ok[3]) == 1;
            if (ok[0] && ok[1] && ok[2] && ok[3]) a.origem = origem;
        }
    }
    return a;
}

// The note of `temporario`, if it is one: a note that does not name it is
// none of its outcome's (a stray file, another file's note put there).
std::optional<Aviso> avisoDe(const QString& temporario) {
    std::optional<Aviso> a = leAviso(caminhoDoAviso(temporario));
    if (a && a->temporario != caminhoNoAviso(temporario)) return std::nullopt;
    return a;
}

// A note whose outcome was settled and whose text is still to be told is
// renamed for the outcome found: its temporary file is gone, and the name
// keeps which of its texts to tell.
QString caminhoDoAvisoPorDizer(const QString& temporario, Desfecho desfecho) {
    QString caminho = caminhoDoAviso(temporario);
    caminho.chop(QStringLiteral(".aviso").size());
    return caminho + marcaDe(desfecho).fimDaNota;
}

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

// One pending file's outcome as the settling found it, to be told.
struct Contado {
    Desfecho desfecho = Desfecho::Gravado;
    bool inacessivel = false; // recorded; its folder not reached: settled later
    AvisoDoAcerto texto;
    QString arquivo; // the target's name
    QString pasta;   // the folder of the target
};

// What a settling tells: the outcomes it found, gathered by what they are
// of (a month's delivery, a send: the texts their notes share), each told
// once in the order first met; and the notes to let go once told.
class Relato {
public:
    // `nota`: the note that keeps the outcome until it is told (empty for an
    // outcome told at every settling until it is settled: a folder not
    // reached).
    void conta(Contado c, const QString& nota) {
        if (!nota.isEmpty()) acerto_.notas << nota;
        contados_.push_back(std::move(c));
    }
    Acerto& acerto() { return acerto_; }
    Acerto conclui() {
        QHash<QString, size_t> grupoDa;
        std::vector<std::vector<const Contado*>> grupos;
        for (const Contado& c : contados_) {
            // A note lost, or a note of an earlier version: a text of its own.
            const QString chave =
                c.desfecho == Desfecho::NaoGravado ? QStringLiteral("n") + c.texto.naoGravado
                : c.texto.gravado.isEmpty() ? QStringLiteral("#") + c.pasta + QLatin1Char('/') + c.arquivo
                                            : QStringLiteral("g") + c.texto.gravado;
            const size_t g = grupoDa.value(chave, grupos.size());
            if (g == grupos.size()) {
                grupoDa.insert(chave, g);
                grupos.emplace_back();
            }
            grupos[g].push_back(&c);
        }
        for (const auto& g : grupos)
            if (const QString t = textoDe(g); !t.isEmpty() && !acerto_.avisos.contains(t))
                acerto_.avisos << t;
        return std::move(acerto_);
    }

private:
    // What is told of the outcomes of one delivery or send: its text when
    // all went as it says; otherwise its beginning, what became of each
    // file, folder by folder, and what the user has to do.
    static QString textoDe(const std::vector<const Contado*>& g) {
        const AvisoDoAcerto& t = g.front()->texto;
        if (g.front()->desfecho == Desfecho::NaoGravado) return t.naoGravado;
        QStringList pastas;
        for (const Contado* c : g)
            if (!pastas.contains(c->pasta)) pastas << c->pasta;
        QStringList inacessiveis, faltam, colocados;
        for (const QString& pasta : pastas) {
            const auto nomes = [&](auto&& cond) {
                QStringList l;
                for (const Contado* c : g)
                    if (c->pasta == pasta && cond(*c) && !l.contains(c->arquivo)) l << c->arquivo;
                l.sort();
                return l;
            };
            const QString naPasta = QStringLiteral(" na pasta ") + QDir::toNativeSeparators(pasta);
            if (const QStringList l = nomes([](const Contado& c) { return c.inacessivel; }); !l.isEmpty())
                inacessiveis << QStringLiteral("a pasta ") + QDir::toNativeSeparators(pasta) +
                                    QStringLiteral(" não pôde ser acessada: ") +
                                    arquivos(l, QStringLiteral("será colocado nela"),
                                             QStringLiteral("serão colocados nela")) +
                                    QStringLiteral(" quando o programa for iniciado com a pasta acessível");
            if (const QStringList l = nomes(
                    [](const Contado& c) { return !c.inacessivel && c.desfecho == Desfecho::SemArquivo; });
                !l.isEmpty())
                faltam << arquivos(l, QStringLiteral("não foi encontrado"),
                                   QStringLiteral("não foram encontrados")) +
                              naPasta;
            if (const QStringList l =
                    nomes([](const Contado& c) { return !c.inacessivel && c.desfecho == Desfecho::Gravado; });
                !l.isEmpty())
                colocados << arquivos(l, QStringLiteral("foi colocado"), QStringLiteral("foram colocados")) +
                                 naPasta;
        }
        if (inacessiveis.isEmpty() && faltam.isEmpty()) return t.gravado;
        const QString inicio = t.encontrado.isEmpty() ? palavras::kRegistroSemAviso : t.encontrado;
        QString texto = inicio + QStringLiteral(", mas ") +
                        (inacessiveis + faltam + colocados).join(QStringLiteral("; ")) + QLatin1Char('.');
        if (!faltam.isEmpty())
            texto += QLatin1Char(' ') + (t.refazer.isEmpty() ? palavras::kRefazerSemAviso : t.refazer);
        return texto;
    }

    Acerto acerto_;
    std::vector<Contado> contados_;
};

Contado contadoDe(const Aviso& a, Desfecho desfecho, bool inacessivel = false) {
    return {desfecho, inacessivel, a.texto, nomeDoDestino(a.temporario),
            QFileInfo(a.temporario).absolutePath()};
}

// Whether the note `a` has something to tell of `desfecho`: the text it
// keeps for it; a file lost is told whatever its note keeps.
bool aDizer(const Aviso& a, Desfecho desfecho) {
    switch (desfecho) {
    case Desfecho::Gravado:
        return !a.texto.gravado.isEmpty();
    case Desfecho::NaoGravado:
        return !a.texto.naoGravado.isEmpty();
    case Desfecho::SemArquivo:
        return true;
    }
    return false;
}

// The note of `temporario`'s outcome, settled now as `desfecho`: kept, marked
// with the outcome, for its text to be told. A note that does not name
// `temporario` is none of this outcome's: it goes, unsaid, as does a note
// with nothing to tell. A file found not in place (`SemArquivo`) is told
// even where its note was lost. A note that cannot be marked (its folder
// read-only) is told all the same: true, and it stays as it is, to be told
// again (presos).
bool contaAviso(const QString& temporario, Desfecho desfecho, Relato& relato) {
    const QString caminho = caminhoDoAviso(temporario);
    std::optional<Aviso> a = avisoDe(temporario);
    if (!a && desfecho == Desfecho::SemArquivo) {
        // Its record committed and its file is nowhere: never left unsaid.
        QFile::remove(caminho); // a link goes itself, never what it points to
        Aviso semTexto{caminhoNoAviso(temporario), {}, std::nullopt};
        const QString porDizer = caminhoDoAvisoPorDizer(temporario, desfecho);
        relato.conta(contadoDe(semTexto, desfecho), escreveAviso(porDizer, semTexto) ? porDizer : QString());
        return false;
    }
    if (!a || !aDizer(*a, desfecho)) {
        QFile::remove(caminho);
        return false;
    }
    const QString porDizer = caminhoDoAvisoPorDizer(temporario, desfecho);
    if (::rename(QFile::encodeName(caminho).constData(), QFile::encodeName(porDizer).constData()) == 0) {
        relato.conta(contadoDe(*a, desfecho), porDizer);
        return false;
    }
    relato.conta(contadoDe(*a, desfecho), caminho);
    return true;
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

// Whether the note `nota` was left by another machine, or another user of
// this one, whose data folder this is too (a network home): named after its
// temporary file, it is theirs to tell and to remove, whether this machine
// sees that file or not.
bool avisoDeOutrem(const QFileInfo& nota, const DonoDosTemporarios& dono) {
    return temporarioDeOutrem(temporarioDaNota(nota.fileName()), dono);
}

// The outcomes earlier settlings of this user settled and could not tell
// (the run that settled them stopped first): told now. A note is one of
// ours only when it names the temporary file whose note bears its name;
// anything there of those names that is no such note goes unread.
void avisosPorDizer(Relato& relato, const DonoDosTemporarios& dono) {
    for (const MarcaDoDesfecho& m : kMarcasDosDesfechos) {
        const QFileInfoList notas =
            QDir(pastaDosAvisos())
                .entryInfoList({u'*' + m.fimDaNota}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& n : notas) {
            if (avisoDeOutrem(n, dono)) continue;
            const std::optional<Aviso> a = leAviso(n.filePath());
            const bool nossa =
                a && QFileInfo(caminhoDoAvisoPorDizer(a->temporario, m.desfecho)).fileName() == n.fileName();
            if (nossa && aDizer(*a, m.desfecho))
                relato.conta(contadoDe(*a, m.desfecho), n.filePath());
            else
                QFile::remove(n.filePath());
        }
    }
}

// Notes whose temporary file is gone (put in place by its run, removed by a
// run that failed before its commit), and anything there that is no note
// or that belongs to no temporary file of its name: nothing left to tell.
// The notes of other machines and users stay, and so do the notes kept
// (`mantidas`: those being told, which go once shown, and those of files
// whose folder was not reached) and any note whose file's folder this start
// does not reach: a folder not seen says nothing of its files.
void limpaAvisosSemArquivo(const QStringList& mantidas, const DonoDosTemporarios& dono) {
    QSet<QString> ficam;
    for (const QString& c : mantidas)
        ficam.insert(QFileInfo(c).fileName());
    const QDir pasta(pastaDosAvisos());
    const QFileInfoList notas =
        pasta.entryInfoList({QStringLiteral("*.aviso")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& n : notas) {
        if (avisoDeOutrem(n, dono) || ficam.contains(n.fileName())) continue;
        const std::optional<Aviso> a = leAviso(n.filePath());
        if (a && QFileInfo(caminhoDoAviso(a->temporario)).fileName() == n.fileName() &&
            (QFileInfo::exists(a->temporario) || !pastaAlcancada(QFileInfo(a->temporario).absolutePath())))
            continue;
        QFile::remove(n.filePath());
    }
    // A note cut short while it was written (escreveAviso's ".novo", its
    // process killed before the rename) was never a note: it goes once the
    // process that wrote it no longer runs. One of a process still running
    // may be on its way to its rename.
    static const QString kNovo = QStringLiteral(".novo");
    for (const QFileInfo& n :
         pasta.entryInfoList({u'*' + kNovo}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (const std::optional<TemporarioDaMaquina> t =
                temporarioDaMaquina(temporarioDaNota(n.fileName().chopped(kNovo.size())), dono);
            t && !processoVivo(t->processo))
            QFile::remove(n.filePath()); // a link goes itself, never what it points to
    }
}

bool existeTabelaPendentes(db::Connection& conexao) {
    db::Transaction tx(conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return tx.scalar(kExisteTabelaPendentes).toInt() > 0;
}

struct LinhaPendente {
    QString id;
    QString temporario;
    QString destino;              // empty for a row of an outcome told (dito)
    std::optional<Desfecho> dito; // the outcome told, for such a row
};

// The outcomes settled now whose notes were told and could not be marked:
// their temporary files, and what each was found.
using Presos = std::vector<std::pair<QString, Desfecho>>;

// Keeps a row for each of `presos`, so that every settling tells its note
// again while it stays. Never throws: without its row, a note was told once.
void guardaPresos(db::Connection& conexao, const Presos& presos, const DonoDosTemporarios& dono) noexcept {
    if (presos.empty()) return;
    try {
        db::Transaction tx(conexao);
        db::Statement st(tx, kAnotaPendente);
        const QString estacao = estacaoDosArquivos(dono.usuario.front());
        for (const auto& [temporario, desfecho] : presos) {
            st.bindAll({QUuid::createUuid().toString(QUuid::WithoutBraces), estacao,
                        codificaCaminho(temporario), QString(marcaDe(desfecho).dito)});
            st.execute();
        }
        tx.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voxa: rows of settled notes not written: %s\n", e.what());
    }
}

// Whether `arquivo` (a temporary file) is one of this machine's and user's
// that no run owns: made by a process that no longer runs, or left by this
// process for the settling (a commit it gave up before its answer).
bool semDono(const QFileInfo& arquivo, const DonoDosTemporarios& dono) {
    if (entregueAoAcerto(arquivo.absoluteFilePath())) return true;
    const std::optional<TemporarioDaMaquina> t = temporarioDaMaquina(arquivo.fileName(), dono);
    return t && t->processo != QCoreApplication::applicationPid() && !processoVivo(t->processo);
}

// Whether the folder at the path of `temporario`, gone from it, is not the
// folder it was written in: a mount over it since (the folder the root of a
// mount now, another folder, where it was not).
bool outraPastaNoLugar(const QString& temporario, const std::optional<Aviso>& aviso) {
    if (!aviso || !aviso->origem || aviso->origem->pastaEraRaiz) return false;
    const QString pasta = QFileInfo(temporario).absolutePath();
    const std::optional<struct stat> st = estado(pasta);
    return st && quint64(st->st_ino) != aviso->origem->inodeDaPasta && raizDeMontagem(pasta);
}

// Whether the file at `destino` is the temporary file the note names, put
// in place by its run before the run ended (a rename keeps the file). A
// note of an earlier version, which does not say where the file was
// written, takes any file at the target for it; with no note, so does the
// settling.
bool postoNoLugar(const QString& destino, const std::optional<Aviso>& aviso) {
    const std::optional<struct stat> st = estado(destino);
    if (!st || !S_ISREG(st->st_mode)) return false;
    if (!aviso || !aviso->origem) return true;
    return quint64(st->st_dev) == aviso->origem->dispositivo && quint64(st->st_ino) == aviso->origem->inode;
}

// How long the settling waits for a run that is still committing its rows
// (one of another process of this machine, a commit given up whose server
// goes on): past it, nothing is settled now.
constexpr int kEsperaPorQuemGravaSegundos = 10;

} // namespace

void garanteTabelaPendentes(db::Connection& conexao) {
    if (existeTabelaPendentes(conexao)) return;
    try {
        conexao.executeImmediate(kCriaPendentes);
    } catch (const db::FbError&) {
        // Made meanwhile by another workstation: fine. Anything else raises.
        if (!existeTabelaPendentes(conexao)) throw;
    }
}

QString anotaPendente(db::Transaction& tx, const QString& temporario, const QString& destino,
                      const AvisoDoAcerto& aviso) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    tx.execute(kAnotaPendente, {id, estacaoDosArquivos(marcaDoUsuario()), codificaCaminho(temporario),
                                codificaCaminho(destino)});
    tx.marcaArquivosPendentes();
    gravaAviso(id, temporario, aviso);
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
    // Who this machine and user are, worked out once for every file and note.
    const DonoDosTemporarios dono = donoDosTemporarios();
    Relato relato;
    avisosPorDizer(relato, dono);
    if (!existeTabelaPendentes(conexao)) return relato.conclui();
    std::vector<LinhaPendente> linhas;
    try {
        // The rows of a commit not finished yet are waited for: a file is
        // removed only once the record that may name it is known not to.
        db::Transaction tx(conexao, {.isolation = db::Isolation::ReadCommittedLatest,
                                     .lockTimeoutSeconds = kEsperaPorQuemGravaSegundos});
        db::Statement st(tx, kPendentesDaEstacao);
        std::vector<db::Value> estacoes;
        for (int i = 0; i < kMarcasNaLeitura; ++i)
            estacoes.emplace_back(estacaoDosArquivos(dono.usuario.value(i, dono.usuario.front())));
        estacoes.emplace_back(estacaoAntiga());
        st.bindAll(estacoes);
        for (auto rs = st.query(); rs.next();) {
            LinhaPendente l{rs.toString(0).trimmed(), decodificaCaminho(rs.toString(1).trimmed()), {}, {}};
            const QString destino = rs.toString(2).trimmed();
            for (const MarcaDoDesfecho& m : kMarcasDosDesfechos)
                if (destino == m.dito) l.dito = m.desfecho;
            if (!l.dito) l.destino = decodificaCaminho(destino);
            linhas.push_back(std::move(l));
        }
    } catch (const db::FbError& e) {
        // Still being written: settled by a later run or start.
        constexpr std::intptr_t kTempoDeEsperaEsgotado = 335544510; // lock time-out on wait transaction
        if (e.isConcurrencyConflict() || e.hasGdsCode(kTempoDeEsperaEsgotado)) return relato.conclui();
        throw;
    }
    QSet<QString> nomeados;
    QStringList feitos;
    QStringList varridas;
    // The notes of the files whose folder was not reached: they wait for
    // the start that reaches it.
    QStringList mantidas;
    Presos presos;
    for (const QString& p : pastas)
        if (!p.trimmed().isEmpty()) varridas << QDir(p).absolutePath();
    for (const LinhaPendente& l : linhas) {
        const QFileInfo temporario(l.temporario);
        if (l.dito) {
            // Settled before, its note told and not marked: told again, and
            // the row goes once the note is marked or gone. A row of another
            // machine whose name the database stores as this one's (their
            // letters outside its character set) is that machine's: its
            // temporary file names it.
            if (!temporarioDaMaquina(temporario.fileName(), dono)) continue;
            if (!contaAviso(l.temporario, *l.dito, relato)) feitos << l.id;
            continue;
        }
        nomeados.insert(temporario.absoluteFilePath());
        // The process that committed it still runs it: the rename is its own.
        if (!semDono(temporario, dono)) continue;
        // Its record committed and its file not to be put in place now: the
        // row and its note stay for a start that can, and the user is told
        // that the folder could not be reached, at every start until then.
        const auto adia = [&](const std::optional<Aviso>& a) {
            relato.conta(contadoDe(a.value_or(Aviso{l.temporario, {}, {}}), Desfecho::Gravado, true), {});
            mantidas << caminhoDoAviso(l.temporario);
        };
        // A folder out of reach (missing, not a folder, not to be listed: a
        // network drive not reconnected) says nothing of the file in it.
        const QString pasta = temporario.absolutePath();
        if (!pastaAlcancada(pasta)) {
            adia(avisoDe(l.temporario));
            continue;
        }
        varridas << pasta;
        if (temporario.exists()) {
            const QFileInfo destino(l.destino);
            // A file put there after this one was written (a later run of
            // the same file) stays: this one was replaced anyway.
            const bool substituido = destino.exists() && destino.lastModified() > temporario.lastModified();
            if (substituido) {
                QFile::remove(l.temporario);
                QFile::remove(caminhoDoAviso(l.temporario));
            } else if (std::rename(QFile::encodeName(l.temporario).constData(),
                                   QFile::encodeName(l.destino).constData()) == 0) {
                relato.acerto().renomeados << l.destino;
                if (contaAviso(l.temporario, Desfecho::Gravado, relato))
                    presos.emplace_back(l.temporario, Desfecho::Gravado);
            } else {
                // The folder refuses it (read-only, full, no right to write
                // there): tried again at the next settling.
                adia(avisoDe(l.temporario));
                continue;
            }
        } else {
            // Gone: put in place by its run, which ended before it cleared
            // the row, or lost (removed by someone, or by a file system
            // mounted over its folder since).
            const std::optional<Aviso> a = avisoDe(l.temporario);
            if (outraPastaNoLugar(l.temporario, a)) {
                adia(a);
                continue;
            }
            const Desfecho d = postoNoLugar(l.destino, a) ? Desfecho::Gravado : Desfecho::SemArquivo;
            if (contaAviso(l.temporario, d, relato)) presos.emplace_back(l.temporario, d);
        }
        retiraDoAcerto(temporario.absoluteFilePath());
        feitos << l.id;
    }
    guardaPresos(conexao, std::exchange(presos, {}), dono);
    pontoDeTeste("pendentes-acertados");
    retiraPendentes(conexao, feitos);

    varridas.removeDuplicates();
    for (const QString& pasta : std::as_const(varridas)) {
        const QFileInfoList arquivos = QDir(pasta).entryInfoList(
            {QStringLiteral(".*.??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo& f : arquivos) {
            // A file a committed row names is the user's delivery: never
            // taken for a dead run's leftover.
            if (nomeados.contains(f.absoluteFilePath()) || !semDono(f, dono)) continue;
            if (QFile::remove(f.filePath())) {
                relato.acerto().removidos << f.filePath();
                retiraDoAcerto(f.absoluteFilePath());
                if (contaAviso(f.absoluteFilePath(), Desfecho::NaoGravado, relato))
                    presos.emplace_back(f.absoluteFilePath(), Desfecho::NaoGravado);
            }
        }
    }
    guardaPresos(conexao, presos, dono);
    limpaAvisosSemArquivo(relato.acerto().notas + mantidas, dono);
    return relato.conclui();
}

void avisosDitos(const QStringList& notas) {
    for (const QString& n : notas)
        QFile::remove(n);
}

bool contaAcerto(const Acerto& acerto, const std::function<void(const QString& texto)>& mostra) {
    if (acerto.avisos.isEmpty()) return true;
    mostra(acerto.avisos.join(QLatin1Char('\n')));
    if (dialogosDaThreadMudos()) return false;
    avisosDitos(acerto.notas);
    return true;
}

} // namespace voxa
