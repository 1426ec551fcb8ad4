// Benchmark of the data-access layer: fills a diário table (CONDIA_TCE from
// the db/voxa scripts, or a table of the same shape) with N rows through one
// prepared statement, then times reading every row back with the typed
// readers against isql-fb running the same SELECT into /dev/null.
//
//   voxa_bench_db_read [--rows N] [--repeat R]
#include "core/db/Firebird.h"
#include "core/db/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace voxa;
using namespace voxa::db;

namespace {

const QString kSelect = QStringLiteral(
    "SELECT SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, CREDI, HISTOTCE FROM CONDIA_TCE");

// Used when the schema scripts do not define CONDIA_TCE.
const QString kOwnTable = QStringLiteral(
    "CREATE TABLE CONDIA_TCE (SEQUENCIA INTEGER NOT NULL PRIMARY KEY, UG INTEGER NOT NULL,"
    " BALCO VARCHAR(18) NOT NULL, IE INTEGER NOT NULL, DATAE DATE NOT NULL, EVENTO VARCHAR(20),"
    " DEBIT NUMERIC(15,2) DEFAULT 0 NOT NULL, CREDI NUMERIC(15,2) DEFAULT 0 NOT NULL, HISTOTCE VARCHAR(200));");

bool scriptsDefineDiario(const QString& dir)
{
    try {
        for (const QString& f : schemaScripts(dir))
            if (readScriptFile(f).contains(QLatin1String("CREATE TABLE CONDIA_TCE"), Qt::CaseInsensitive))
                return true;
    } catch (const FbError&) {
    }
    return false;
}

struct ReadResult {
    double seconds = 0;
    qint64 rows = 0;
    Money debit, credit;
    qint64 textChars = 0;
};

ReadResult readThroughLayer(const ConnectionParams& p)
{
    QElapsedTimer t;
    t.start();
    ReadResult r;
    Connection con;
    con.open(p);
    {
        Transaction tx(con, {Isolation::ReadCommittedReadOnly});
        Statement st(tx, kSelect);
        auto rows = st.query();
        // positions looked up once, outside the loop
        const int cSeq = rows.columnIndex(QStringLiteral("SEQUENCIA")), cUg = rows.columnIndex(QStringLiteral("UG")),
                  cBalco = rows.columnIndex(QStringLiteral("BALCO")), cIe = rows.columnIndex(QStringLiteral("IE")),
                  cData = rows.columnIndex(QStringLiteral("DATAE")), cEvento = rows.columnIndex(QStringLiteral("EVENTO")),
                  cDebit = rows.columnIndex(QStringLiteral("DEBIT")), cCredi = rows.columnIndex(QStringLiteral("CREDI")),
                  cHist = rows.columnIndex(QStringLiteral("HISTOTCE"));
        qint64 check = 0;
        while (rows.next()) {
            check += rows.toInt(cSeq) + rows.toInt(cUg) + rows.toInt(cIe) + rows.toDate(cData).day();
            r.textChars += rows.toString(cBalco).size() + rows.toString(cEvento).size() + rows.toString(cHist).size();
            r.debit += rows.toMoney(cDebit);
            r.credit += rows.toMoney(cCredi);
            ++r.rows;
        }
        if (check == 42)
            std::puts(""); // keeps the reads from being optimised away
        tx.commit();
    }
    con.close();
    r.seconds = t.nsecsElapsed() / 1e9;
    return r;
}

double runIsql(const QString& isql, const QString& scriptPath, const ConnectionParams& p)
{
    QProcess proc;
    proc.setStandardOutputFile(QProcess::nullDevice());
    proc.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    proc.start(isql, {QStringLiteral("-q"), QStringLiteral("-ch"), p.charset, QStringLiteral("-u"), p.user,
                      QStringLiteral("-p"), p.password, QStringLiteral("-i"), scriptPath, p.database});
    if (!proc.waitForFinished(-1) || proc.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb failed (exit %d)\n", proc.exitCode());
        return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 rowCount = 1000000;
    int repeat = 2;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            rowCount = args[++i].toLongLong();
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args[++i].toInt());
        else {
            std::fprintf(stderr, "usage: voxa_bench_db_read [--rows N] [--repeat R]\n");
            return 2;
        }
    }

    QTemporaryDir dir;
    ConnectionParams p;
    p.database = QDir(dir.path()).filePath(QStringLiteral("BENCH.FDB"));
    p.forcedWrites = false; // scratch database
    const QString scripts = QDir(qEnvironmentVariable("VOXA_DB_DIR", QStringLiteral(VOXA_DB_DIR))).filePath(QStringLiteral("voxa"));

    try {
        Connection con;
        QElapsedTimer t;
        t.start();
        if (scriptsDefineDiario(scripts)) {
            createDatabaseFromScripts(con, p, scripts);
            std::printf("schema: db/voxa scripts (CONDIA_TCE), %.2f s\n", t.nsecsElapsed() / 1e9);
        } else {
            con.create(p);
            con.executeScript(kOwnTable);
            std::printf("schema: own CONDIA_TCE-shaped table\n");
        }

        // ---- insert --------------------------------------------------
        const QStringList balcos = {QStringLiteral("111110100"), QStringLiteral("211110101"),
                                    QStringLiteral("621200000"), QStringLiteral("522110100")};
        Money expectedDebit, expectedCredit;
        t.restart();
        {
            Transaction tx(con);
            Statement ins(tx, QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, "
                                             "CREDI, HISTOTCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            const QDate start(2024, 1, 1);
            for (qint64 i = 1; i <= rowCount; ++i) {
                const Money amount = Money::fromRaw((i * 7919 % 100000000) * 100); // up to 999,999.99
                const bool debit = i % 2 == 0;
                (debit ? expectedDebit : expectedCredit) += amount;
                ins.bind(0, std::int64_t(i));
                ins.bind(1, int(i % 3 + 1));
                ins.bind(2, balcos[i % balcos.size()]);
                ins.bind(3, int(i % 40));
                ins.bind(4, start.addDays(i % 366));
                ins.bind(5, QStringLiteral("EV%1").arg(i % 500));
                ins.bind(6, debit ? amount : Money());
                ins.bind(7, debit ? Money() : amount);
                ins.bind(8, QStringLiteral("Lançamento nº %1 - pagamento a fornecedor de São João").arg(i));
                ins.execute();
            }
            tx.commit();
        }
        const double insertSeconds = t.nsecsElapsed() / 1e9;
        std::printf("insert: %lld rows in %.2f s (%.0f rows/s)\n", static_cast<long long>(rowCount), insertSeconds,
                    rowCount / insertSeconds);
        con.close(); // the embedded engine holds the file: isql needs it free

        // ---- read ----------------------------------------------------
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty()
                                 ? QStandardPaths::findExecutable(QStringLiteral("isql"))
                                 : QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        const QString selectScript = QDir(dir.path()).filePath(QStringLiteral("select.sql"));
        const QString emptyScript = QDir(dir.path()).filePath(QStringLiteral("empty.sql"));
        writeFile(selectScript, QStringLiteral("SET HEADING OFF;\nSET STATS OFF;\nSET COUNT OFF;\n") + kSelect
                                    + QStringLiteral(";\nQUIT;\n"));
        writeFile(emptyScript, QStringLiteral("SET HEADING OFF;\nSELECT 1 FROM RDB$DATABASE;\nQUIT;\n"));

        double bestLayer = 1e9, bestIsql = 1e9, bestStartup = 1e9;
        ReadResult last;
        for (int r = 0; r < repeat; ++r) {
            last = readThroughLayer(p);
            bestLayer = std::min(bestLayer, last.seconds);
            if (!isql.isEmpty()) {
                const double s = runIsql(isql, selectScript, p);
                if (s >= 0)
                    bestIsql = std::min(bestIsql, s);
                const double e = runIsql(isql, emptyScript, p);
                if (e >= 0)
                    bestStartup = std::min(bestStartup, e);
            }
        }
        const bool exact = last.debit == expectedDebit && last.credit == expectedCredit && last.rows == rowCount;
        std::printf("layer read: %lld rows in %.3f s (best of %d); DEBIT %s CREDI %s: %s\n",
                    static_cast<long long>(last.rows), bestLayer, repeat, qPrintable(last.debit.toString()),
                    qPrintable(last.credit.toString()), exact ? "exact" : "MISMATCH");
        if (isql.isEmpty() || bestIsql >= 1e9) {
            std::printf("isql-fb: not available\n");
            return exact ? 0 : 1;
        }
        std::printf("isql-fb:    same SELECT to /dev/null in %.3f s (best of %d; start-up and connect alone %.3f s)\n",
                    bestIsql, repeat, bestStartup);
        std::printf("ratio layer/isql: %.2f (target <= 1.5)\n", bestLayer / bestIsql);
        return exact ? 0 : 1;
    } catch (const FbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
