// Times the balancete calculation of December on a demo municipality against
// Firebird alone running the plain grouped sum of the same diário rows.
//
//   voxa_bench_trialbalance [--entries 500000] [--accounts 5000] [--dir folder]
#include "DemoMunicipality.h"
#include "core/db/Firebird.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace voxa;

namespace {

double segundos(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    demo::DemoOptions o;
    o.entries = 500000;
    o.accounts = 5000;
    o.year = 2024;
    QString dir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--entries"))
            o.entries = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--accounts"))
            o.accounts = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--dir"))
            dir = args[i + 1];
    }
    QTemporaryDir tmp;
    o.dir = dir.isEmpty() ? tmp.path() : dir;
    o.force = true;

    QElapsedTimer t;
    t.start();
    const demo::DemoLayout layout = demo::createDemo(o);
    std::printf("demo municipality: %d entries over %d accounts in %.1f s\n", o.entries, o.accounts, segundos(t));

    db::Connection con;
    con.open({.database = layout.mainDb});

    // Firebird alone: the grouped sum of the year up to December (best of
    // two runs, so the page cache is warm for both sides).
    int grupos = 0;
    double referencia = 1e9;
    for (int vez = 0; vez < 2; ++vez) {
        t.restart();
        grupos = 0;
        db::Transaction tx(con);
        db::Statement st(tx, QStringLiteral(
            "SELECT BALCO, UG, SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE WHERE DATAE <= ? GROUP BY BALCO, UG"));
        st.bind(0, QDate(o.year, 12, 31));
        for (auto rs = st.query(); rs.next();)
            ++grupos;
        referencia = std::min(referencia, segundos(t));
    }

    trialbalance::BalanceteCalculo calc(con);
    t.restart();
    const auto r = calc.CALCULA_BALANCETE(12, trialbalance::Isolado, demo::DemoFacts::kPrefeitura);
    const double calculo = segundos(t);
    if (!r.ok()) {
        std::fprintf(stderr, "calculation refused: %s\n", qPrintable(r.mensagem));
        return 1;
    }
    std::printf("reference grouped SELECT: %.3f s (%d groups)\n", referencia, grupos);
    std::printf("balancete calculation of December: %.3f s (%d rows written)\n", calculo, r.linhas);
    std::printf("ratio calculation/reference: %.2f (target: at most 2.00)\n", calculo / referencia);
    return 0;
}
