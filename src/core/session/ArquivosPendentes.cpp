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

// A row that names no pending file but an outcome settled whose note could
// be read and not marked (the notes' folder read-only): its DESTINO is one
// of these instead of a path (a path travels percent-encoded, so it never
// holds a '#'), and every settling tells the note again until it is gone.
constexpr QLatin1String kDitoGravado{"#gravado"};
constexpr QLatin1String kDitoNaoGravado{"#naogravado"};

// Paths travel percent-encoded: any byte of a file name, as ASCII text.
QString codificaCaminho(const QString& caminho) {
    return QString::fromLatin1(QFile::encodeName(caminho).toPercentEncoding("/:\\ .-_~"));
}

QString decodificaCaminho(const QString& texto) {
    return QFile::decodeName(QByteArray::fromPercentEncoding(texto.toLatin1()));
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
};

// A note is three short lines; anything longer is no note of ours, and is
// never read past this.
constexpr qint64 kTamanhoMaximoDoAviso = 8 * 1024;

// One line of a note: its line breaks would make it several.
QString linhaDoAviso(const QString& texto) {
    QString linha = texto;
    linha.replace(QLatin1Char('\r'), QLatin1Char(' '));
    linha.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return linha;
}

// Three lines: the temporary file, the text if recorded, the text if not.
// Written whole beside its path, then renamed there: never through a link
// that stands at the path, and never seen half written by a settling of
// another instance.
void gravaAviso(const QString& id, const QString& temporario, const AvisoDoAcerto& aviso) {
    if (aviso.gravado.isEmpty() && aviso.naoGravado.isEmpty()) return;
    const QByteArray bytes = (caminhoNoAviso(temporario) + QLatin1Char('\n') + linhaDoAviso(aviso.gravado) +
                              QLatin1Char('\n') + linhaDoAviso(aviso.naoGravado) + QLatin1Char('\n'))
                                 .toUtf8();
    if (bytes.size() > kTamanhoMaximoDoAviso) return; // the settling stays silent
    QDir().mkpath(pastaDosAvisos());
    const QString caminho = caminhoDoAviso(temporario);
    const QByteArray novo = QFile::encodeName(caminho + QStringLiteral(".novo"));
    const int fd = ::open(novo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return; // the settling stays silent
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
        return;
    }
    const std::lock_guard<std::mutex> l(g_travaDosAvisos);
    avisosDasLinhas().insert(id, caminho);
}

// The note at `caminho`, read bounded and never through a link: nothing for
// a file that is not a regular file of at most kTamanhoMaximoDoAviso bytes
// holding exactly three lines.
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
    if (linhas.size() != 3 || linhas[0].isEmpty()) return std::nullopt;
    return Aviso{linhas[0], {linhas[1], linhas[2]}};
}

// A note whose outcome was settled and whose text is still to be told is
// renamed for the outcome found: its temporary file is gone, and the name
// keeps which of its two texts to tell.
const QString kAvisoGravado = QStringLiteral(".gravado");
const QString kAvisoNaoGravado = QStringLiteral(".naogravado");

QString caminhoDoAvisoPorDizer(const QString& temporario, bool gravado) {
    QString caminho = caminhoDoAviso(temporario);
    caminho.chop(QStringLiteral(".aviso").size());
    return caminho + (gravado ? kAvisoGravado : kAvisoNaoGravado);
}

// The text to tell of an outcome settled: its note at `caminho`, read as
// any note, is one of ours only when it names the temporary file whose note
// bears its name.
QString textoPorDizer(const QString& caminho, bool gravado) {
    const std::optional<Aviso> a = leAviso(caminho);
    if (!a ||
        QFileInfo(caminhoDoAvisoPorDizer(a->temporario, gravado)).fileName() != QFileInfo(caminho).fileName())
        return {};
    return gravado ? a->texto.gravado : a->texto.naoGravado;
}

// Adds the text of the note at `caminho` to what the settling tells, once;
// the note stays until avisosDitos.
void conta(Acerto& acerto, const QString& texto, const QString& caminho) {
    if (!acerto.avisos.contains(texto)) acerto.avisos << texto;
    acerto.notas << caminho;
}

// The note of `temporario`'s outcome, settled now as `gravado` or not: kept
// for its text to be told. A note that does not name `temporario` is none of
// this outcome's (a stray file, another file's note put there): it goes,
// unsaid, as does a note with nothing to tell. A note that cannot be marked
// (its folder read-only) is told all the same: true, and it stays as it is,
// to be told again (presos).
bool contaAviso(const QString& temporario, bool gravado, Acerto& acerto) {
    const QString caminho = caminhoDoAviso(temporario);
    if (const std::optional<Aviso> a = leAviso(caminho); a && a->temporario == caminhoNoAviso(temporario)) {
        if (const QString& texto = gravado ? a->texto.gravado : a->texto.naoGravado; !texto.isEmpty()) {
            const QString porDizer = caminhoDoAvisoPorDizer(temporario, gravado);
            if (::rename(QFile::encodeName(caminho).constData(), QFile::encodeName(porDizer).constData()) ==
                0) {
                conta(acerto, texto, porDizer);
                return false;
            }
            conta(acerto, texto, caminho);
            return true;
        }
    }
    QFile::remove(caminho); // a link goes itself, never what it points to
    return false;
}

// Whether the note `nota` was left by another machine, or another user of
// this one, whose data folder this is too (a network home): named after its
// temporary file, it is theirs to tell and to remove, whether this machine
// sees that file or not.
bool avisoDeOutrem(const QFileInfo& nota) {
    QString nome = nota.fileName();
    for (const QString& fim : {QStringLiteral(".aviso"), kAvisoGravado, kAvisoNaoGravado})
        if (nome.endsWith(fim)) {
            nome.chop(fim.size());
            break;
        }
    return temporarioDeOutrem(QLatin1Char('.') + nome);
}

// The outcomes earlier settlings of this user settled and could not tell
// (the run that settled them stopped first): told now. Anything there of
// those names that is no such note goes unread.
void avisosPorDizer(Acerto& acerto) {
    const QFileInfoList notas = QDir(pastaDosAvisos())
                                    .entryInfoList({u'*' + kAvisoGravado, u'*' + kAvisoNaoGravado},
                                                   QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& n : notas) {
        if (avisoDeOutrem(n)) continue;
        const QString texto = textoPorDizer(n.filePath(), n.fileName().endsWith(kAvisoGravado));
        if (texto.isEmpty())
            QFile::remove(n.filePath());
        else
            conta(acerto, texto, n.filePath());
    }
}

// Notes whose temporary file is gone (put in place by its run, removed by a
// run that failed before its commit), and anything there that is no note
// or that belongs to no temporary file of its name: nothing left to tell.
// The notes of other machines and users stay, and so do the notes being
// told (`contados`, Acerto::notas: they go once shown).
void limpaAvisosSemArquivo(const QStringList& contados) {
    QSet<QString> ditos;
    for (const QString& c : contados)
        ditos.insert(QFileInfo(c).fileName());
    const QDir pasta(pastaDosAvisos());
    const QFileInfoList notas =
        pasta.entryInfoList({QStringLiteral("*.aviso")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& n : notas) {
        if (avisoDeOutrem(n) || ditos.contains(n.fileName())) continue;
        const std::optional<Aviso> a = leAviso(n.filePath());
        if (!a || QFileInfo(caminhoDoAviso(a->temporario)).fileName() != n.fileName() ||
            !QFileInfo::exists(a->temporario))
            QFile::remove(n.filePath());
    }
    // A note cut short while it was written (gravaAviso's ".novo", its
    // process killed before the rename) was never a note: it goes once the
    // process that wrote it no longer runs. One of a process still running
    // may be on its way to its rename.
    static const QString kNovo = QStringLiteral(".aviso.novo");
    for (const QFileInfo& n :
         pasta.entryInfoList({u'*' + kNovo}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString temporario = QLatin1Char('.') + n.fileName().chopped(kNovo.size());
        if (const std::optional<TemporarioDaMaquina> t = temporarioDaMaquina(temporario);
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
    QString destino;    // empty for a row of an outcome told (dito)
    QLatin1String dito; // kDitoGravado, kDitoNaoGravado or nothing
};

// The outcomes settled now whose notes were told and could not be marked:
// their temporary files, and whether each was found recorded.
using Presos = std::vector<std::pair<QString, bool>>;

// Keeps a row for each of `presos` (kDitoGravado, kDitoNaoGravado), so that
// every settling tells its note again while it stays. Never throws: without
// its row, a note was told once.
void guardaPresos(db::Connection& conexao, const Presos& presos) noexcept {
    if (presos.empty()) return;
    try {
        db::Transaction tx(conexao);
        db::Statement st(tx, kAnotaPendente);
        for (const auto& [temporario, gravado] : presos) {
            st.bindAll({QUuid::createUuid().toString(QUuid::WithoutBraces),
                        estacaoDosArquivos(marcaDoUsuario()), codificaCaminho(temporario),
                        QString(gravado ? kDitoGravado : kDitoNaoGravado)});
            st.execute();
        }
        tx.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voxa: rows of settled notes not written: %s\n", e.what());
    }
}

// Whether `arquivo` (a temporary file) is one of this machine's that no run
// owns: made by a process that no longer runs, or left by this process for
// the settling (a commit it gave up before its answer).
bool semDono(const QFileInfo& arquivo) {
    if (entregueAoAcerto(arquivo.absoluteFilePath())) return true;
    const std::optional<TemporarioDaMaquina> t = temporarioDaMaquina(arquivo.fileName());
    return t && t->processo != QCoreApplication::applicationPid() && !processoVivo(t->processo);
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
    Acerto acerto;
    avisosPorDizer(acerto);
    if (!existeTabelaPendentes(conexao)) return acerto;
    std::vector<LinhaPendente> linhas;
    try {
        // The rows of a commit not finished yet are waited for: a file is
        // removed only once the record that may name it is known not to.
        db::Transaction tx(conexao, {.isolation = db::Isolation::ReadCommittedLatest,
                                     .lockTimeoutSeconds = kEsperaPorQuemGravaSegundos});
        db::Statement st(tx, kPendentesDaEstacao);
        const QStringList marcas = marcasDoUsuario();
        std::vector<db::Value> estacoes;
        for (int i = 0; i < kMarcasNaLeitura; ++i)
            estacoes.emplace_back(estacaoDosArquivos(marcas.value(i, marcas.front())));
        estacoes.emplace_back(estacaoAntiga());
        st.bindAll(estacoes);
        for (auto rs = st.query(); rs.next();) {
            LinhaPendente l{rs.toString(0).trimmed(), decodificaCaminho(rs.toString(1).trimmed()), {}, {}};
            const QString destino = rs.toString(2).trimmed();
            for (const QLatin1String dito : {kDitoGravado, kDitoNaoGravado})
                if (destino == dito) l.dito = dito;
            if (l.dito.isEmpty()) l.destino = decodificaCaminho(destino);
            linhas.push_back(std::move(l));
        }
    } catch (const db::FbError& e) {
        // Still being written: settled by a later run or start.
        constexpr std::intptr_t kTempoDeEsperaEsgotado = 335544510; // lock time-out on wait transaction
        if (e.isConcurrencyConflict() || e.hasGdsCode(kTempoDeEsperaEsgotado)) return acerto;
        throw;
    }
    QSet<QString> nomeados;
    QStringList feitos;
    QStringList varridas;
    Presos presos;
    for (const QString& p : pastas)
        if (!p.trimmed().isEmpty()) varridas << QDir(p).absolutePath();
    for (const LinhaPendente& l : linhas) {
        if (!l.dito.isEmpty()) {
            // Settled before, its note told and not marked: told again, and
            // the row goes once the note is marked or gone.
            if (!contaAviso(l.temporario, l.dito == kDitoGravado, acerto)) feitos << l.id;
            continue;
        }
        const QFileInfo temporario(l.temporario);
        varridas << temporario.absolutePath();
        nomeados.insert(temporario.absoluteFilePath());
        // The process that committed it still runs it: the rename is its own.
        if (!semDono(temporario)) continue;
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
                acerto.renomeados << l.destino;
                if (contaAviso(l.temporario, true, acerto)) presos.emplace_back(l.temporario, true);
            } else {
                continue; // tried again at the next settling
            }
        }
        retiraDoAcerto(temporario.absoluteFilePath());
        feitos << l.id;
    }
    guardaPresos(conexao, std::exchange(presos, {}));
    pontoDeTeste("pendentes-acertados");
    retiraPendentes(conexao, feitos);

    varridas.removeDuplicates();
    for (const QString& pasta : std::as_const(varridas)) {
        const QFileInfoList arquivos = QDir(pasta).entryInfoList(
            {QStringLiteral(".*.??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo& f : arquivos) {
            if (nomeados.contains(f.absoluteFilePath()) || !semDono(f)) continue;
            if (QFile::remove(f.filePath())) {
                acerto.removidos << f.filePath();
                retiraDoAcerto(f.absoluteFilePath());
                if (contaAviso(f.absoluteFilePath(), false, acerto))
                    presos.emplace_back(f.absoluteFilePath(), false);
            }
        }
    }
    guardaPresos(conexao, presos);
    limpaAvisosSemArquivo(acerto.notas);
    return acerto;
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
