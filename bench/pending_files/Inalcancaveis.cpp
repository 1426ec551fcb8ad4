// A start with rows whose folder is out of reach (see Inalcancaveis.h).
#include "Inalcancaveis.h"

#include "Deixados.h"
#include "LeituraBruta.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/TravaGeracao.h"
#include "core/writer/ArquivoAtomico.h"
#include "generation/AvisosExecucao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace voxa::bench::pendentes {

namespace {

// Takes the sum read by inicioBruto; being volatile, its store cannot be left out, nor the reading
// behind it.
volatile long long g_lidoNoInicio = 0;

} // namespace

Inalcancaveis deixaInalcancaveis(const db::ConnectionParams& banco, const QString& saida, int n) {
    // The path is made absolute because the rows store it. inicioBruto finds the rows by the two
    // station texts alone, so they must match what anotaPendente writes.
    Inalcancaveis r{banco, QDir(saida).absolutePath(),
                    maquinaNoBanco().left(91) + QLatin1Char('#') + marcaDoUsuario(),
                    maquinaNoBanco().left(100), n};
    QDir(r.saida).removeRecursively();
    // The folder moved away by an earlier call is removed as well, since the rename at the end
    // needs its new name free.
    QDir(r.saida + QStringLiteral("-fora")).removeRecursively();
    QDir().mkpath(r.saida);
    const QString fim = fimDosTemporarios();
    db::Connection con;
    con.open(banco);
    garanteTabelaPendentes(con);
    // One transaction holds all n rows: a file that cannot be written throws before the commit.
    db::Transaction tx(con);
    for (int i = 0; i < n; ++i) {
        const QString nome = nomeDoArquivo(i);
        const QString temporario = temporarioDeMorto(r.saida, nome, fim);
        QFile f(temporario);
        if (!f.open(QIODevice::WriteOnly) || f.write("<envio/>\r\n") < 0)
            throw std::runtime_error("a temporary file could not be written");
        f.close();
        anotaPendente(tx, temporario, r.saida + QLatin1Char('/') + nome,
                      generation::avisoDoEnvio(nome, kEntidadeDosEnvios));
    }
    tx.commit();
    con.close();
    // Moved only after the commit and the files' closing. The rows go on naming the old path,
    // where nothing is now, and that is what puts them out of reach.
    if (!QDir().rename(r.saida, r.saida + QStringLiteral("-fora")))
        throw std::runtime_error("the rows' folder could not be moved away");
    return r;
}

// Only completaPendentes is timed. contaAcerto is not called here, so the notes are not let go and
// the next start finds the same work.
InicioMedido inicioDoProjeto(const Inalcancaveis& i, const Instrucoes& contador, bool faz) {
    InicioMedido m;
    if (!faz) return m;
    db::Connection con;
    con.open(i.banco);
    Acerto acerto;
    m.trechos.mede(contador, [&] { acerto = completaPendentes(con, {i.saida}); });
    con.close();
    // Each file kept is named in what the start tells.
    static const QRegularExpression kNome(QStringLiteral("ARQUIVO_\\d{5}\\.XML"));
    // A set, because a file may be named in more than one text: ARQUIVO_00007.XML told twice still
    // counts as one row kept.
    QSet<QString> nomes;
    for (const QString& aviso : std::as_const(acerto.avisos))
        for (auto it = kNome.globalMatch(aviso); it.hasNext();)
            nomes.insert(it.next().captured());
    m.ditos = int(nomes.size());
    m.movidos = int(acerto.renomeados.size() + acerto.removidos.size());
    return m;
}

InicioMedido inicioBruto(const Inalcancaveis& i, const Instrucoes& contador, bool faz) {
    InicioMedido m;
    if (!faz) return m;
    const QByteArray notas =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/voxa-audesp/acertos"));
    LeituraBruta bruta(i.banco.database, i.banco.user.toUtf8(), i.banco.password.toUtf8());
    // The callback reads TEMPORARIO by its position, field 1, so the order of the columns matters.
    const QByteArray sql = "SELECT ID, TEMPORARIO, DESTINO, ORIGEM, AVISO, ALVO FROM VOXA_ARQUIVO_PENDENTE "
                           "WHERE ESTACAO IN (" +
                           literalSql(i.estacao) + ", " + literalSql(i.antiga) + ")";
    m.trechos.mede(contador, [&] {
        long long lido = 0;
        bruta.leLinhas(sql, [&](const LinhaBruta& r) {
            for (int c = 0; c < r.campos(); ++c)
                lido += r.nulo(c) ? 0 : long(r.texto(c).size());
            // Cut at the last slash: /a/saida/.x gives /a/saida.
            const std::string temporario = decodificado(r.texto(1));
            const std::string pasta = temporario.substr(0, temporario.rfind('/'));
            // Looked at once per row even though the rows share one folder, so 1,000 rows make
            // 1,000 calls. O_DIRECTORY also refuses a path that is not a folder.
            const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                ++m.ditos;
            else
                ::close(fd);
        });
        // A notes' folder that does not exist yet adds nothing and is no error.
        if (DIR* d = ::opendir(notas.constData())) {
            while (::readdir(d))
                ++lido;
            ::closedir(d);
        }
        g_lidoNoInicio = lido;
    });
    return m;
}

} // namespace voxa::bench::pendentes
