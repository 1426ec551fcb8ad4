// Times the consolidated view of December of a demo municipality, as the
// trial-balance window opens it into its grid model (the statement with its
// bound month, every row read into the view's lines, the totals and the
// legend, then the model filled), against the physical limit: fbclient
// alone reading every entity's row of the month once, in the grid's order,
// and adding up the consolidated sums while the rows come.
// The two run alternately; the peak memory of the view is reported.
//
//   voxa_bench_trialbalance_view [--entries 500000] [--accounts 5000] [--runs 3] [--dir folder]
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "LeituraBruta.h"
#include "Memoria.h"
#include "core/db/Firebird.h"
#include "trialbalance/BalanceteCalculo.h"
#include "trialbalance/SqlTela.h"
#include "trialbalance/TelaBalancete.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>
#include <stdexcept>

using namespace voxa;
using namespace voxa::trialbalance;

namespace {

constexpr int kMes = 12;

// The window's way: the view read and handed to the grid model.
int visaoDoProjeto(db::Connection& con, ui::ModeloBalancete& modelo) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const ConfiguracaoBalancete cfg = leConfiguracao(tx);
    PedidoVisao pedido;
    pedido.mes = kMes;
    pedido.tipo = Consolidado;
    Visao v = lerVisao(tx, cfg, pedido, {});
    modelo.setLinhas(std::move(v.linhas));
    return modelo.rowCount();
}

// The physical limit of the consolidated view: every entity's row of the
// month read once, in the grid's order, through the account index, and the
// sums of each account and ISF under UG 0 added up while they come (the
// view's statement reads the month twice, once for the rows and once for
// the sums). Answers the rows the grid would show.
long long visaoBruta(bench::LeituraBruta& bruta) {
    struct Soma {
        long long inicial = 0, credito = 0, debito = 0, final = 0;
    };
    std::map<std::string, Soma> somas;
    const long long lidas = bruta.leLinhas(
        QStringLiteral("SELECT A.UG, A.BALCO, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, B.GRUPO, B.TIPO,"
                       " B.D_C, B.TITCO, B.ESPECIFIC, A.ISF FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B"
                       " ON B.BALCO = A.BALCO WHERE A.MES = %1 AND A.UG <> 0 ORDER BY A.BALCO, A.UG, A.ISF")
            .arg(kMes)
            .toLatin1(),
        [&](const bench::LinhaBruta& r) {
            std::string chave(r.texto(1));
            chave += '|';
            chave += r.nulo(11) ? std::string_view("-") : r.texto(11); // the view's COALESCE(ISF, '-')
            Soma& s = somas[chave];
            s.inicial += r.nulo(2) ? 0 : r.inteiro(2);
            s.credito += r.nulo(3) ? 0 : r.inteiro(3);
            s.debito += r.nulo(4) ? 0 : r.inteiro(4);
            s.final += r.nulo(5) ? 0 : r.inteiro(5);
        });
    return lidas + static_cast<long long>(somas.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int entradas = 500000, contas = 5000, vezes = 3;
    QString base;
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
        else {
            std::fprintf(stderr, "usage: voxa_bench_trialbalance_view [--entries N] [--accounts N] [--runs "
                                 "R] [--dir folder]\n");
            return 2;
        }
    }
    try {
        QTemporaryDir pasta;
        const demo::DemoLayout layout = bench::demoMunicipality(entradas, contas, base, pasta.path());
        db::Connection con;
        con.open({.database = layout.mainDb});
        // Every entity's own rows of December, which the view sums.
        BalanceteCalculo calc(con);
        const auto r = calc.CALCULA_BALANCETE(kMes, Conjunto, 0);
        if (!r.ok()) throw std::runtime_error("calculation refused: " + r.mensagem.toStdString());

        ui::ModeloBalancete modelo;
        bench::LeituraBruta bruta(layout.mainDb);
        const int linhas = visaoDoProjeto(con, modelo);
        const long long linhasBrutas = visaoBruta(bruta);
        std::printf("consolidated view of December (%d entries): model %d rows, reference (bare fetch of the "
                    "month's rows, sums added up) %lld rows: %s\n",
                    entradas, linhas, linhasBrutas, linhas == linhasBrutas ? "same" : "DIFFERENT");
        if (linhas != linhasBrutas) return 1;

        bench::resetPeakRss();
        const auto pares = bench::alternate(
            vezes, [&] { return bench::measure([&] { visaoDoProjeto(con, modelo); }); },
            [&] { return bench::measure([&] { visaoBruta(bruta); }); });
        bench::printRatio("view into the grid model / bare fetch", pares, 1.5);
        std::printf("peak memory: %.1f MB\n", bench::peakRssMiB());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
