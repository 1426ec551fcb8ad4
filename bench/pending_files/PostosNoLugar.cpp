// A start that puts files in place in a full folder (see PostosNoLugar.h).
#include "PostosNoLugar.h"

#include "Deixados.h"
#include "LeituraBruta.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/TravaGeracao.h"
#include "core/writer/ArquivoAtomico.h"
#include "generation/AvisosExecucao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace voxa::bench::pendentes {

namespace {

// The rows deleted by one statement: the engine takes some 1,500 values in
// an IN list.
constexpr std::size_t kIdsPorDelete = 1000;

// Asked for at each call, so it follows the data folder main.cpp sets in XDG_DATA_HOME before
// anything is measured.
QString pastaDasNotas() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/voxa-audesp/acertos");
}

// The hidden files of a folder (the temporary files among them).
int ocultos(const QByteArray& pasta) {
    // Stays 0 when the folder cannot be opened. The entries "." and ".." also begin with a dot and
    // are left out by name.
    int n = 0;
    if (DIR* d = ::opendir(pasta.constData())) {
        while (const dirent* e = ::readdir(d))
            n += e->d_name[0] == '.' && std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        ::closedir(d);
    }
    return n;
}

// Looks only for the names of the rows' files, 0 to linhas - 1, so the folder's earlier files
// never enter the count.
int noLugar(const PastaCheia& p) {
    int n = 0;
    for (int i = 0; i < p.linhas; ++i)
        n += QFileInfo::exists(p.pasta + QLatin1Char('/') + nomeDoArquivo(i));
    return n;
}

// Opens an attachment of its own after the run, so it sees what was committed and not what the
// measured side believes it did.
int linhasDoUsuario(const PastaCheia& p) {
    LeituraBruta conferente(p.banco.database, p.banco.user.toUtf8(), p.banco.password.toUtf8());
    long long n = 0;
    conferente.leLinhas("SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE WHERE ESTACAO IN (" +
                            literalSql(p.estacao) + ", " + literalSql(p.antiga) + ")",
                        [&](const LinhaBruta& r) { n = r.inteiro(0); });
    return int(n);
}

// Looks at the outcome after the timing, and for a side left out too. With 1,000 rows freshly left
// and no work done it finds 0 files in place and 1,000 rows left, so the comparison fails as
// --omit requires.
PostosMedidos conclui(const PastaCheia& p, PostosMedidos m) {
    m.noLugar = noLugar(p);
    m.restantes = linhasDoUsuario(p);
    m.temporarios = ocultos(QFile::encodeName(p.pasta));
    return m;
}

} // namespace

PastaCheia enchePasta(const db::ConnectionParams& banco, const QString& pasta, int linhas, int entradas) {
    PastaCheia p{banco,
                 QDir(pasta).absolutePath(),
                 maquinaNoBanco().left(91) + QLatin1Char('#') + marcaDoUsuario(),
                 maquinaNoBanco().left(100),
                 linhas,
                 entradas};
    QDir(p.pasta).removeRecursively();
    QDir().mkpath(p.pasta);
    // The earlier files are empty: only their number of entries weighs on a listing of the folder.
    for (int i = 0; i < entradas; ++i) {
        char nome[32];
        // The name takes 20 characters for up to seven digits and 24 for the longest int, so the
        // 32 bytes hold it.
        std::snprintf(nome, sizeof nome, "/ENTREGA_%07d.XML", i);
        const int fd =
            ::open((QFile::encodeName(p.pasta) + nome).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("the folder's earlier files could not be made");
        ::close(fd);
    }
    return p;
}

void deixaGravadas(const PastaCheia& p) {
    const QString fim = fimDosTemporarios();
    db::Connection con;
    con.open(p.banco);
    garanteTabelaPendentes(con);
    db::Transaction tx(con);
    for (int i = 0; i < p.linhas; ++i) {
        const QString nome = nomeDoArquivo(i);
        const QString destino = p.pasta + QLatin1Char('/') + nome;
        // A target left by the run before would be counted as put in place even if this run did
        // nothing.
        QFile::remove(destino);
        const QString temporario = temporarioDeMorto(p.pasta, nome, fim);
        QFile f(temporario);
        if (!f.open(QIODevice::WriteOnly) || f.write("<envio/>\r\n") < 0)
            throw std::runtime_error("a temporary file could not be written");
        f.close();
        anotaPendente(tx, temporario, destino, generation::avisoDoEnvio(nome, kEntidadeDosEnvios));
    }
    // Committed once every temporary file is written and closed, so no committed row names a file
    // still to be made.
    tx.commit();
    con.close();
}

PostosMedidos postosPeloProjeto(const PastaCheia& p, const Instrucoes& contador, bool faz) {
    PostosMedidos m;
    if (!faz) return conclui(p, m);
    db::Connection con;
    con.open(p.banco);
    m.trechos.mede(contador, [&] {
        // The start's box shown: its notes go.
        contaAcerto(completaPendentes(con, {p.pasta}), [](const QString&) { return true; });
    });
    con.close();
    return conclui(p, m);
}

// Attaching and building the query stay outside the piece; the fetch, the renames, the deletes and
// the listings are inside it.
PostosMedidos postosBrutos(const PastaCheia& p, const Instrucoes& contador, bool faz) {
    PostosMedidos m;
    if (!faz) return conclui(p, m);
    const QByteArray notas = QFile::encodeName(pastaDasNotas());
    const QByteArray pasta = QFile::encodeName(p.pasta);
    LeituraBruta bruta(p.banco.database, p.banco.user.toUtf8(), p.banco.password.toUtf8());
    const QByteArray sql = "SELECT ID, TEMPORARIO, DESTINO, ORIGEM, AVISO, ALVO FROM VOXA_ARQUIVO_PENDENTE "
                           "WHERE ESTACAO IN (" +
                           literalSql(p.estacao) + ", " + literalSql(p.antiga) + ")";
    m.trechos.mede(contador, [&] {
        // Holds the ids of the files really renamed; the rows are deleted only after the fetch has
        // ended.
        std::vector<std::string> ids;
        bruta.leLinhas(sql, [&](const LinhaBruta& r) {
            const std::string temporario = decodificado(r.texto(1)), destino = decodificado(r.texto(2));
            // Its writer is gone when its lock can be taken.
            const int fd = ::open(temporario.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            // A file that cannot be opened is passed over and its row stays, to show up in
            // `restantes`. O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps the open from
            // waiting on a pipe.
            if (fd < 0) return;
            // LOCK_NB makes a lock held by a living writer fail at once instead of waiting. The
            // rename is tried only with the lock held, and the lock lasts until the close below.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::rename(temporario.c_str(), destino.c_str()) == 0) {
                // The 2 skips the slash and the dot that hides the file: /a/.x gives x, whose note
                // is x.aviso.
                const std::string nome = temporario.substr(temporario.rfind('/') + 2);
                ::unlink((notas + '/' + nome.c_str() + ".aviso").constData());
                ids.emplace_back(r.texto(0));
            }
            ::close(fd);
        });
        // One transaction for all the deletes, begun after the renames, so a row goes only when
        // its file is already at its target.
        bruta.inicia();
        // 2,500 ids make three statements, of 1,000, 1,000 and 500; with no ids none is run and
        // the transaction is committed empty.
        for (std::size_t i = 0; i < ids.size(); i += kIdsPorDelete) {
            QByteArray del = "DELETE FROM VOXA_ARQUIVO_PENDENTE WHERE ID IN (";
            // The first id of each batch opens the quote without a comma, giving 'a', 'b' between
            // the brackets.
            for (std::size_t j = i; j < std::min(ids.size(), i + kIdsPorDelete); ++j)
                del += (j > i ? ", '" : "'") + QByteArray::fromStdString(ids[j]) + '\'';
            bruta.executa(del + ')');
        }
        bruta.confirma();
        // This machine's leftovers in the folder, and what the notes' folder holds.
        ocultos(pasta);
        // The count is not used; going through the entries is the work being timed.
        ocultos(notas);
    });
    return conclui(p, m);
}

} // namespace voxa::bench::pendentes
