// Times the consolidated view of December of a demo municipality, as the
// trial-balance window opens it into its grid model (the statement with its
// bound month, every row read into the view's lines, the totals and the
// legend, then the model filled), against the physical limit: Firebird
// alone, through bare fbclient, executing and fetching the view's statement.
// The two run alternately; the peak memory of the view is reported.
//
//   voxa_bench_trialbalance_view [--entries 500000] [--accounts 5000] [--runs 3] [--dir folder]
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "LeituraBruta.h"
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
#include <stdexcept>

using namespace voxa;
using namespace voxa::trialbalance;

namespace {

constexpr int kMes = 12;

double picoMemoria() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void zeraPicoMemoria() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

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

// The rows' statement with the month written in, for the bare reader (a
// benchmark's own text: the program binds it).
QByteArray sqlDaVisao() {
    QString s = sql::kLinhasConjunto1 + QString(sql::kLinhasConjunto2) + sql::kLinhasConjuntoFim;
    s.replace(QStringLiteral("A.MES = ?"), QStringLiteral("A.MES = %1").arg(kMes));
    return s.toUtf8();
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
        const QByteArray sql = sqlDaVisao();
        const int linhas = visaoDoProjeto(con, modelo);
        const long long linhasBrutas = bruta.leTudo(sql);
        std::printf("consolidated view of December (%d entries): model %d rows, bare fetch %lld rows: %s\n",
                    entradas, linhas, linhasBrutas, linhas == linhasBrutas ? "same" : "DIFFERENT");
        if (linhas != linhasBrutas) return 1;

        zeraPicoMemoria();
        const auto pares = bench::alternate(
            vezes, [&] { return bench::measure([&] { visaoDoProjeto(con, modelo); }); },
            [&] { return bench::measure([&] { bruta.leTudo(sql); }); });
        const bool ok = bench::printRatio("view into the grid model / bare fetch", pares, 1.5);
        std::printf("peak memory: %.1f MB\n", picoMemoria());
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
