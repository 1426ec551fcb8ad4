// A start with rows whose folder is out of reach (see Inalcancaveis.h).
#include "Inalcancaveis.h"

#include "LeituraBruta.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/TravaGeracao.h"
#include "core/writer/ArquivoAtomico.h"
#include "generation/AvisosExecucao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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

// The names the rows' targets have: one each.
QString nomeDoArquivo(int i) {
    return QStringLiteral("ARQUIVO_%1.XML").arg(i, 5, 10, QLatin1Char('0'));
}

// The number of a process of this machine that has ended.
qint64 processoQueAcabou() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    if (!p.waitForStarted()) throw std::runtime_error("no process to take a number from");
    const qint64 numero = p.processId();
    p.waitForFinished();
    return numero;
}

// A path as the rows keep it, percent-encoded, back to its bytes.
std::string decodificado(std::string_view texto) {
    const auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string s;
    s.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '%' && i + 2 < texto.size()) {
            s += char(hex(texto[i + 1]) * 16 + hex(texto[i + 2]));
            i += 2;
        } else {
            s += texto[i];
        }
    }
    return s;
}

volatile long long g_lidoNoInicio = 0;

} // namespace

Inalcancaveis deixaInalcancaveis(const db::ConnectionParams& banco, const QString& saida, int n) {
    Inalcancaveis r{banco, QDir(saida).absolutePath(),
                    maquinaNoBanco().left(91) + QLatin1Char('#') + marcaDoUsuario(),
                    maquinaNoBanco().left(100), n};
    QDir(r.saida).removeRecursively();
    QDir(r.saida + QStringLiteral("-fora")).removeRecursively();
    QDir().mkpath(r.saida);
    const QString marcas = marcaDaMaquina() + marcaDoUsuario() + QLatin1Char('-') +
                           QString::number(processoQueAcabou()) + QStringLiteral(".aB3dE6");
    db::Connection con;
    con.open(banco);
    garanteTabelaPendentes(con);
    db::Transaction tx(con);
    for (int i = 0; i < n; ++i) {
        const QString nome = nomeDoArquivo(i);
        const QString temporario = r.saida + QStringLiteral("/.") + nome + QLatin1Char('.') + marcas;
        QFile f(temporario);
        if (!f.open(QIODevice::WriteOnly) || f.write("<envio/>\r\n") < 0)
            throw std::runtime_error("a temporary file could not be written");
        f.close();
        anotaPendente(tx, temporario, r.saida + QLatin1Char('/') + nome, generation::avisoDoEnvio(nome, 1));
    }
    tx.commit();
    con.close();
    if (!QDir().rename(r.saida, r.saida + QStringLiteral("-fora")))
        throw std::runtime_error("the rows' folder could not be moved away");
    return r;
}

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
    const QByteArray sql = "SELECT ID, TEMPORARIO, DESTINO, ORIGEM, AVISO, ALVO FROM VOXA_ARQUIVO_PENDENTE "
                           "WHERE ESTACAO IN (" +
                           literalSql(i.estacao) + ", " + literalSql(i.antiga) + ")";
    m.trechos.mede(contador, [&] {
        long long lido = 0;
        bruta.leLinhas(sql, [&](const LinhaBruta& r) {
            for (int c = 0; c < r.campos(); ++c)
                lido += r.nulo(c) ? 0 : long(r.texto(c).size());
            const std::string temporario = decodificado(r.texto(1));
            const std::string pasta = temporario.substr(0, temporario.rfind('/'));
            const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                ++m.ditos;
            else
                ::close(fd);
        });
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
