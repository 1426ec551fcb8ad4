// Times the ledger of the busiest account of the period in a demo
// municipality: the ledger's reading (the balance before the period, every
// line of the year with its running balance, the groups and their footers)
// against the physical limit of the same reading: fbclient alone on an
// attachment of its own, one plain select of the account's lines up to the
// period's end in the ledger's order with the same columns, the earlier
// ones summed into the balance before, nothing else converted. Each side's
// records read by the engine are printed beside the other's. Then, for
// information, the drawing of the report into a PDF.
//
//   voxa_bench_trialbalance_razao [--entries 500000] [--accounts 5000] [--runs 3] [--dir folder]
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "LeituraBruta.h"
#include "RegistrosLidos.h"
#include "core/db/Firebird.h"
#include "trialbalance/razao/Razao.h"
#include "trialbalance/razao/RelatorioRazao.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

using namespace voxa;
using namespace voxa::trialbalance::razao;

namespace {

// Each sample repeats the work: one account's ledger takes milliseconds.
constexpr int kRepeticoes = 50;

struct Conta {
    QString balco;
    int linhas = 0;
};

FiltroRazao doAno(const QString& conta, int ano) {
    FiltroRazao f;
    f.conta = conta;
    f.de = QDate(ano, 1, 2);
    f.ate = QDate(ano, 12, 31);
    f.tag = 15;
    return f;
}

// The account with the most entries inside the ledger's period (the
// opening entries of 1 January are outside it), the lowest code among
// equals: the same account on every run over the same data. Fails when no
// account has an entry in the period.
Conta maisMovimentada(db::Connection& con, const FiltroRazao& periodo) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, QStringLiteral("SELECT FIRST 1 BALCO, COUNT(*) FROM CONDIA_TCE"
                                        " WHERE DATAE BETWEEN ? AND ? GROUP BY BALCO ORDER BY 2 DESC, 1"));
    st.bindAll({periodo.de, periodo.ate});
    auto rs = st.query();
    if (!rs.next()) throw std::runtime_error("no account has entries in the ledger's period");
    return {rs.toString(0).trimmed(), rs.toInt(1)};
}

std::size_t razaoDoProjeto(db::Connection& con, const FiltroRazao& f,
                           std::vector<GrupoRazao>* grupos = nullptr) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    DadosRazao d = leRazao(tx, f, false);
    const std::size_t n = d.linhas.size();
    std::vector<GrupoRazao> g = agrupa(std::move(d.linhas));
    if (grupos) *grupos = std::move(g);
    return n;
}

// The account's lines up to the period's end, read whole, in the ledger's
// order, found by the account index alone (the best plan for one account's
// lines).
QByteArray selecaoSimples(const FiltroRazao& f) {
    return "SELECT A.BALCO, COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN, '-'), A.UG, A.DATAE, B.D_C,"
           " B.TITCO, A.DISCRI, A.DEBIT, A.CREDI FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B"
           " ON B.BALCO = A.BALCO WHERE A.BALCO STARTING WITH '" +
           f.conta.toLatin1() + "' AND A.DATAE + 0 <= DATE '" + f.ate.toString(Qt::ISODate).toLatin1() +
           "' ORDER BY 1, 2, 3, 4, A.SEQUENCIA";
}

// The balance the reference ends with, kept so that nothing is left unread.
volatile long long saldoDaReferencia = 0;

// Fetches the lines bare: those before the period only summed, the
// period's read field by field from the message buffer. Answers the
// period's lines.
std::size_t leituraBruta(bench::LeituraBruta& bruta, const QByteArray& sql, const FiltroRazao& f) {
    const long long inicio = f.de.toJulianDay();
    std::size_t n = 0, bytes = 0;
    long long saldo = 0;
    bruta.leLinhas(sql, [&](const bench::LinhaBruta& r) {
        saldo += r.inteiro(7) - r.inteiro(8);
        if (r.dia(3) < inicio) return;
        bytes += r.texto(0).size() + r.texto(1).size() + r.texto(4).size() + r.texto(5).size() +
                 r.texto(6).size() + static_cast<std::size_t>(r.inteiro(2) != 0);
        ++n;
    });
    saldoDaReferencia = saldo + static_cast<long long>(bytes);
    return n;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
            std::fprintf(stderr,
                         "usage: voxa_bench_trialbalance_razao [--entries N] [--accounts N] [--runs R] "
                         "[--dir folder]\n");
            return 2;
        }
    }
    try {
        QTemporaryDir pasta;
        const demo::DemoLayout layout = bench::demoMunicipality(entradas, contas, base, pasta.path());
        db::Connection con;
        con.open({.database = layout.mainDb});
        int ano = 0;
        {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            ano = tx.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt();
        }
        FiltroRazao f = doAno(QString(), ano > 0 ? ano : 2024);
        const Conta c = maisMovimentada(con, f);
        f.conta = c.balco;
        bench::LeituraBruta bruta(layout.mainDb);
        const QByteArray referencia = selecaoSimples(f);
        // Both sides once before the timing (the first reading of the pages
        // and each attachment's first look at the tables' metadata are
        // nobody's), then once more with the records each made the engine read.
        std::size_t n = 0, m = 0;
        razaoDoProjeto(con, f);
        leituraBruta(bruta, referencia, f);
        const long long lidosProjeto = bench::registrosLidosEm(con, [&] { n = razaoDoProjeto(con, f); });
        const long long lidosReferencia =
            bench::registrosLidosEm(con, [&] { m = leituraBruta(bruta, referencia, f); });
        std::printf("busiest account of the period %s: %d entries from %s to %s, %zu lines in the ledger, "
                    "%zu by the plain select: %s\n",
                    qPrintable(c.balco), c.linhas, qPrintable(f.de.toString(Qt::ISODate)),
                    qPrintable(f.ate.toString(Qt::ISODate)), n, m, n == m ? "same" : "DIFFERENT");
        std::printf("records read by the engine: ledger %lld, reference %lld\n", lidosProjeto,
                    lidosReferencia);
        if (n == 0) {
            std::fprintf(stderr, "the ledger is empty: nothing to time\n");
            return 1;
        }
        if (n != m) return 1;

        std::printf("\nThe ledger of the year against a plain ordered select of its lines (%d times each):\n",
                    kRepeticoes);
        const auto pares = bench::alternate(
            vezes,
            [&] {
                return bench::measure([&] {
                    for (int i = 0; i < kRepeticoes; ++i)
                        razaoDoProjeto(con, f);
                });
            },
            [&] {
                return bench::measure([&] {
                    for (int i = 0; i < kRepeticoes; ++i)
                        leituraBruta(bruta, referencia, f);
                });
            });
        bench::printRatio("ledger / plain select", pares, 1.5);

        std::vector<GrupoRazao> grupos;
        razaoDoProjeto(con, f, &grupos);
        const RelatorioRazao r(std::move(grupos), {}, {}, std::nullopt, 1);
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pasta.filePath(QStringLiteral("razao.pdf")));
        std::size_t paginas = 0;
        const bench::Sample s = bench::measure([&] { paginas = r.imprime(p).size(); });
        std::printf("\ndrawing the report (%zu pages) into a PDF: %.2f s (for information)\n", paginas,
                    s.wall);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
