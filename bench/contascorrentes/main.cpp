// Times the generation of December's conta-corrente types (every type built,
// or those of --types) for the prefeitura of a demo municipality, items
// streamed into the file through the shared writer, each against Firebird
// alone executing the type's two aggregate queries (opening and movement
// sums by key) and reading their rows. The two run alternately; target:
// within 2x each. Then the peak memory of the process (target: under 300 MB).
//
//   voxa_bench_contascorrentes [--entries 500000] [--accounts 5000] [--runs 3] [--dir folder] [--types 1,2,18]
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "core/dm/EscopoEntidades.h"
#include "core/dm/TDM.h"
#include "core/registro/TiposContaCorrente.h"
#include "core/funcoes/SalvaArquivoXml.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/Tipos.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace voxa;
using namespace voxa::monthly;
using namespace voxa::monthly::contascorrentes;

namespace {

constexpr int kMes = 12;
constexpr int kEntidade = demo::DemoFacts::kPrefeitura;

ContextoExecucao contexto(db::Connection& con, const QString& pasta)
{
    ContextoExecucao c;
    c.mes = kMes;
    c.mesTexto = QStringLiteral("Dezembro");
    c.pacoteTexto = QStringLiteral("BALANCETE-ISOLADO");
    {
        db::Transaction tx(con);
        c.escopo = escopoDaExecucao(tx, Pacote::Isolado, kEntidade);
    }
    c.exercicio = 2024;
    c.anoSchema = QStringLiteral("2024");
    c.pasta = pasta;
    c.codigoTce = c.escopo.codAudesp.value_or(0);
    definePeriodo(c);
    return c;
}

// The project: the type's six steps, its items streamed into a file.
qsizetype geraDoProjeto(const ContextoCC& cc, TdmMensais& dm, const DescricaoTipo& tipo, const QString& caminho)
{
    XmlFileWriter arquivo(caminho, QString());
    arquivo.addLine(u"<?xml version=\"1.0\"?>");
    arquivo.addLine(u"<ContasCorrentes>");
    SaidaItens saida([&](QStringView l) { arquivo.addLine(l); });
    const ResultadoTipo r = geraTipo(cc, dm, tipo, saida);
    arquivo.addLine(u"</ContasCorrentes>");
    arquivo.finish();
    return r.itens;
}

// The reference: the two aggregate queries, every row read.
qsizetype consultasDeReferencia(const ContextoCC& cc, db::Connection& con, const DescricaoTipo& tipo)
{
    qsizetype linhas = 0;
    const int n = int(tipo.chaveDiario.size());
    db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
    for (const bool abertura : {true, false}) {
        std::vector<db::Value> p;
        db::Statement st(tx, sqlSomas(tipo, abertura, cc.periodo, &cc, p));
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();) {
            for (int i = 0; i < n; ++i)
                (void)rs.toString(i);
            (void)rs.toMoney(n);
            (void)rs.toMoney(n + 1);
            ++linhas;
        }
    }
    return linhas;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int entradas = 500000, contas = 5000, vezes = 3;
    QString base;
    std::vector<int> tipos;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool temValor = i + 1 < args.size();
        if (args[i] == QLatin1String("--entries") && temValor)
            entradas = args[++i].toInt();
        else if (args[i] == QLatin1String("--accounts") && temValor)
            contas = args[++i].toInt();
        else if (args[i] == QLatin1String("--runs") && temValor)
            vezes = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--dir") && temValor)
            base = args[++i];
        else if (args[i] == QLatin1String("--types") && temValor)
            for (const QString& t : args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts))
                tipos.push_back(t.toInt());
        else {
            std::fprintf(stderr, "usage: voxa_bench_contascorrentes [--entries N] [--accounts N] [--runs R] "
                                 "[--dir folder] [--types 1,2,...]\n");
            return 2;
        }
    }

    try {
        QTemporaryDir pasta;
        const demo::DemoLayout layout = bench::demoMunicipality(entradas, contas, base, pasta.path());
        db::Connection con;
        con.open({.database = layout.mainDb});
        // The revenue types look their codes up in the court's revenue table
        // through the central module's PCASP connection.
        TDM central(TDM::Opcoes{.criarPcasp = false});
        central.Conexao.open({.database = layout.mainDb});
        central.ConexaoPCASP.open({.database = layout.pcaspDb});
        DM = &central;
        ScriptedDialogs dialogos; // no box waits for an answer
        LogMensalMemoria log;
        TdmMensais dm;
        dm.tela = &log;
        dm.setConexao(&con);

        const ContextoExecucao ctx = contexto(con, pasta.path() + QLatin1Char('/'));
        ContextoCC cc{.ctx = ctx};
        cc.periodo = periodoContaCorrente(ctx.exercicio, kMes, {});
        cc.verificaSaldo = true;
        defineEntidade(cc);
        const QString caminho = pasta.path() + QStringLiteral("/CC.XML");

        if (tipos.empty())
            for (const TipoContaCorrente& t : tiposContaCorrente())
                if (descricaoDoTipo(t.numero))
                    tipos.push_back(t.numero);
        for (const int numero : tipos) {
            const DescricaoTipo* tipo = descricaoDoTipo(numero);
            if (!tipo) {
                std::printf("\ntype %d: not built\n", numero);
                continue;
            }
            // Once each before timing: warm page cache, and the sizes.
            const qsizetype itens = geraDoProjeto(cc, dm, *tipo, caminho);
            const qsizetype linhas = consultasDeReferencia(cc, con, *tipo);
            std::printf("\nDecember's type %d of entity %d (%d entries): %lld items; the two aggregate queries: "
                        "%lld rows\n",
                        numero, kEntidade, entradas, static_cast<long long>(itens), static_cast<long long>(linhas));
            const auto pares = bench::alternate(
                vezes, [&] { return bench::measure([&] { geraDoProjeto(cc, dm, *tipo, caminho); }); },
                [&] { return bench::measure([&] { consultasDeReferencia(cc, con, *tipo); }); });
            bench::printRatio(QStringLiteral("type %1 / aggregate queries").arg(numero).toUtf8().constData(), pares,
                              2.0);
        }

        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        const double mb = double(u.ru_maxrss) / 1024.0;
        std::printf("\npeak memory: %.1f MB (target: under 300 MB): %s\n", mb, mb < 300 ? "ok" : "OVER");
        DM = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
