// Benchmark of the data-access layer: reads the whole diário (CONDIA_TCE) of
// a demo municipality through the layer, every column converted by the typed
// readers, against the physical limit of the same work: a bare fbclient loop
// that prepares the same SELECT, fetches the same rows into the engine's own
// message buffer and converts nothing. Both sides keep their attachment open
// and time one read-only read-committed transaction: prepare, fetch every
// row, commit. They run alternately.
//
//   voxa_bench_db_read [--entries N] [--runs R] [--dir folder]
//
// N diário entries make 2N rows (one debit and one credit each). With --dir
// the demo municipality is built there once and used again by later runs,
// also of the trial-balance benchmark.
#include "AlternatingRuns.h"
#include "LeituraBruta.h"
#include "DemoCache.h"
#include "core/db/Firebird.h"


#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace voxa;
using namespace voxa::db;

namespace {

const char* const kSelect = "SELECT SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, CREDI, ISF, DISCRI "
                            "FROM CONDIA_TCE";

struct LayerResult {
    qint64 rows = 0;
    Money debit, credit;
};

// The project's way: the layer with its typed readers, every column read.
LayerResult readThroughLayer(Connection& con)
{
    LayerResult r;
    {
        Transaction tx(con, {Isolation::ReadCommittedReadOnly});
        Statement st(tx, QString::fromLatin1(kSelect));
        auto rows = st.query();
        qint64 check = 0;
        qint64 textChars = 0;
        while (rows.next()) {
            check += rows.toInt64(0) + rows.toInt(1) + rows.toInt(3) + rows.toDate(4).day();
            textChars += rows.toString(2).size() + rows.toString(5).size() + rows.toString(8).size()
                         + rows.toString(9).size();
            r.debit += rows.toMoney(6);
            r.credit += rows.toMoney(7);
            ++r.rows;
        }
        if (check + textChars == 42)
            std::puts(""); // keeps the reads from being optimised away
        tx.commit();
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int entries = 500000, accounts = 5000, runs = 3;
    QString dir;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--entries") && i + 1 < args.size())
            entries = args[++i].toInt();
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            dir = args[++i];
        else {
            std::fprintf(stderr, "usage: voxa_bench_db_read [--entries N] [--runs R] [--dir folder]\n");
            return 2;
        }
    }
    QTemporaryDir tmp;

    try {
        ConnectionParams p;
        p.database = bench::demoMunicipality(entries, accounts, dir, tmp.path()).mainDb;

        // What the diário holds, for checking the layer's reading.
        Money expectedDebit, expectedCredit;
        qint64 expectedRows = 0;
        {
            Connection con;
            con.open(p);
            Transaction tx(con, {Isolation::ReadCommittedReadOnly});
            Statement st(tx, QStringLiteral("SELECT COUNT(*), SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE"));
            auto rs = st.query();
            rs.next();
            expectedRows = rs.toInt64(0);
            expectedDebit = rs.toMoney(1);
            expectedCredit = rs.toMoney(2);
        }
        Connection con;
        con.open(p);
        bench::LeituraBruta bare(p.database, p.user.toUtf8(), p.password.toUtf8());
        // One read of each before timing, so both start with the pages cached.
        readThroughLayer(con);
        bare.leTudo(kSelect);

        LayerResult last;
        qint64 bareRows = 0;
        std::printf("%s\n", kSelect);
        const auto pairs = bench::alternate(
            runs, [&] { return bench::measure([&] { last = readThroughLayer(con); }); },
            [&] { return bench::measure([&] { bareRows = bare.leTudo(kSelect); }); });

        const bool exact = last.rows == expectedRows && bareRows == expectedRows && last.debit == expectedDebit
                           && last.credit == expectedCredit;
        std::printf("rows: layer %lld, bare fetch %lld; DEBIT %s CREDI %s: %s\n", static_cast<long long>(last.rows),
                    static_cast<long long>(bareRows), qPrintable(last.debit.toString()),
                    qPrintable(last.credit.toString()), exact ? "exact" : "MISMATCH");
        bench::printRatio("layer / bare fbclient fetch", pairs, 1.25);
        return exact ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
