// A send's pending-file bookkeeping and its physical limit (see Escrituracao.h).
#include "Escrituracao.h"

#include "core/session/ArquivosPendentes.h"
#include "core/writer/ArquivoAtomico.h"
#include "generation/AvisosExecucao.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <dirent.h>

#include <optional>
#include <string>

namespace voxa::bench::pendentes {

namespace {

// What each file holds: its bytes are the file's, not the bookkeeping's.
const QByteArray kConteudo("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<envio/>\r\n");

// The row the settling needs to put a file in place and tell it: whose it
// is, the temporary file, the target and the texts to tell.
constexpr char kInsercao[] =
    "INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO, INICIO, AVISO) "
    "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP, ?)";
constexpr char kRetirada[] = "DELETE FROM VOXA_ARQUIVO_PENDENTE WHERE ID = ?";

// Meant for a query that answers one row with one integer. The callback overwrites n for each row,
// so no row leaves 0 and the last of several would win.
long long conta(LeituraBruta& conferente, const QByteArray& sql) {
    long long n = 0;
    conferente.leLinhas(sql, [&](const LinhaBruta& r) { n = r.inteiro(0); });
    return n;
}

// Asked on the checker's own attachment between the record's commit and the row's deletion, so it
// counts the row only if it was really committed.
int linhaDoId(LeituraBruta& conferente, const QString& id) {
    return int(conta(conferente, "SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE WHERE ID = " + literalSql(id)));
}

// Starts each run from an empty folder; otherwise files renamed into place by an earlier run would
// be counted by noLugar as this run's.
QString pastaVazia(const QString& pasta) {
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    return pasta;
}

// Adds 0 or 1 for each name, so other files in the folder do not change the count.
int noLugar(const QString& pasta, const QStringList& nomes) {
    int n = 0;
    for (const QString& nome : nomes)
        n += QFileInfo::exists(QDir(pasta).filePath(nome));
    return n;
}

// The names in a folder, read once; -1 where it cannot be read.
int listaPasta(const QByteArray& pasta) {
    DIR* d = ::opendir(pasta.constData());
    if (!d) return -1;
    int n = 0;
    // The entries "." and ".." are counted too where the file system lists them; the number only
    // feeds g_lido, so it need not be the count of files.
    while (::readdir(d))
        ++n;
    ::closedir(d);
    return n;
}

// What the reference read, kept so that nothing is left unread.
volatile long long g_lido = 0;

// The texts the settling tells of a file, one line each.
std::string textoDoAviso(const AvisoDoAcerto& a) {
    // The four texts are joined in this fixed order. An empty one still keeps its line, so a
    // reader can tell them apart by position.
    return QStringList{a.gravado, a.naoGravado, a.encontrado, a.refazer}
        .join(QLatin1Char('\n'))
        .toLatin1()
        .toStdString();
}

} // namespace

int linhasDaEstacao(LeituraBruta& conferente, const QString& estacao) {
    return int(conta(conferente,
                     "SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE WHERE ESTACAO = " + literalSql(estacao)));
}

LadoDaEscrituracao escrituracaoDoProjeto(const Escrituracao& e, const QString& pasta,
                                         LeituraBruta& conferente, const Instrucoes& contador, bool faz) {
    LadoDaEscrituracao l;
    // Done before `faz` is looked at: a side left out leaves an empty folder and answers all
    // zeros, which differ from the other side's counts.
    pastaVazia(pasta);
    if (!faz) return l;
    db::Connection con;
    con.open(e.banco);
    // Attaching is outside the piece; the settling and the telling of its texts are inside it. The
    // callback answers true for every text.
    l.acerto.mede(contador,
                  [&] { contaAcerto(completaPendentes(con, {pasta}), [](const QString&) { return true; }); });
    for (const QString& nome : e.nomes) {
        const QString destino = QDir(pasta).filePath(nome);
        ArquivoAtomico arquivo(destino);
        arquivo.escreve(kConteudo);
        QString id;
        // Called for every file, before the record's transaction begins, because the table must
        // have its form when anotaPendente writes the row. Its cost is summed with the row's.
        l.arquivos.mede(contador, [&] { garanteTabelaPendentes(con); });
        {
            // Begun and committed outside the timed piece, so this transaction does not enter the
            // counters of l.arquivos; only the row's insertion does.
            db::Transaction registro(con);
            l.arquivos.mede(contador, [&] {
                id = anotaPendente(registro, arquivo.temporario(), destino,
                                   generation::avisoDoEnvio(nome, e.entidade));
            });
            registro.commit();
        }
        l.anotadas += linhaDoId(conferente, id);
        // The rename stands between the commit and the row's deletion. A run that stops before it
        // leaves a row naming both the temporary file and its target, from which a later settling
        // can finish.
        arquivo.conclui();
        l.arquivos.mede(contador, [&] { retiraPendentes(con, {id}); });
    }
    con.close();
    l.noLugar = noLugar(pasta, e.nomes);
    l.restantes = linhasDaEstacao(conferente, e.estacao);
    return l;
}

LadoDaEscrituracao escrituracaoBruta(const Escrituracao& e, const QString& pasta, LeituraBruta& conferente,
                                     const Instrucoes& contador, bool faz) {
    LadoDaEscrituracao l;
    pastaVazia(pasta);
    if (!faz) return l;
    // Paths and texts that stay the same for the whole run are made before the pieces, so their
    // cost is not timed.
    const QByteArray notas =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/voxa-audesp/acertos"));
    const QByteArray saida = QFile::encodeName(pasta);
    const std::string estacao = e.estacao.toLatin1().toStdString();
    LeituraBruta bruta(e.banco.database, e.banco.user.toUtf8(), e.banco.password.toUtf8());
    l.acerto.mede(contador, [&] {
        // Summing the lengths makes the fetch read every field of every row; a null adds 0.
        long long lido = 0;
        bruta.leLinhas("SELECT ID, TEMPORARIO, DESTINO, ORIGEM, AVISO, ALVO FROM VOXA_ARQUIVO_PENDENTE "
                       "WHERE ESTACAO = " +
                           literalSql(e.estacao),
                       [&](const LinhaBruta& r) {
                           for (int i = 0; i < r.campos(); ++i)
                               lido += r.nulo(i) ? 0 : long(r.texto(i).size());
                       });
        // The store to a volatile keeps the sum from being dropped as unused. A folder that cannot
        // be read adds -1, which does no harm since nobody reads the value.
        g_lido = lido + listaPasta(notas) + listaPasta(saida);
    });
    // Filled inside the first file's timed piece, so preparing both statements is paid once and
    // counted. Declared after `bruta`, they are destroyed before the attachment they use.
    std::optional<LeituraBruta::Insercao> insercao, retirada;
    for (const QString& nome : e.nomes) {
        const QString destino = QDir(pasta).filePath(nome);
        ArquivoAtomico arquivo(destino);
        arquivo.escreve(kConteudo);
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        bruta.inicia(); // the record's transaction
        l.arquivos.mede(contador, [&] {
            // The statement is given the addresses of these strings, so they must live until it
            // has run.
            const std::string linha[] = {id.toStdString(), estacao,
                                         QFile::encodeName(arquivo.temporario()).toStdString(),
                                         QFile::encodeName(destino).toStdString(),
                                         textoDoAviso(generation::avisoDoEnvio(nome, e.entidade))};
            if (!insercao) {
                insercao.emplace(bruta, kInsercao);
                retirada.emplace(bruta, kRetirada);
            }
            // The order is that of the placeholders in kInsercao: ID, ESTACAO, TEMPORARIO,
            // DESTINO, AVISO. INICIO has no placeholder, as the server fills it.
            insercao->executa({&linha[0], &linha[1], &linha[2], &linha[3], &linha[4]});
        });
        bruta.confirma();
        l.anotadas += linhaDoId(conferente, id);
        arquivo.conclui();
        // Unlike the insert's, this transaction is the bookkeeping's own, so its begin and commit
        // are timed with the delete.
        l.arquivos.mede(contador, [&] {
            const std::string chave = id.toStdString();
            bruta.inicia();
            retirada->executa({&chave});
            bruta.confirma();
        });
    }
    l.noLugar = noLugar(pasta, e.nomes);
    l.restantes = linhasDaEstacao(conferente, e.estacao);
    return l;
}

} // namespace voxa::bench::pendentes
