// Times the conta-corrente detail of December's balancete print for one
// entity of a demo municipality, with every creditor and bank account
// chosen for the detail, against the engine alone doing one grouped scan of
// the diário up to December over those accounts, by account, UG, ISF and
// detail key, every row fetched bare by fbclient on an attachment of its
// own. The two run alternately after one run of each, which also gives the
// records each made the engine read.
//
//   voxa_bench_trialbalance_detalhe [--entries 500000] [--accounts 5000] [--runs 3] [--dir folder]
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "LeituraBruta.h"
#include "RegistrosLidos.h"
#include "core/db/Firebird.h"
#include "trialbalance/impressao/Detalhe.h"
#include "trialbalance/impressao/SqlImpressao.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

using namespace voxa;
using namespace voxa::trialbalance;

namespace {

constexpr int kMes = 12;
constexpr int kEntidade = demo::DemoFacts::kPrefeitura;

std::size_t detalheDoProjeto(db::Connection& con, int ano) {
    impressao::PedidoDetalhe p;
    p.mes = kMes;
    p.tipo = Isolado;
    p.entidade = kEntidade;
    p.estado = QStringLiteral("SP");
    p.ano = ano;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return impressao::DETALHA_CONTA_CORRENTE(tx, p).linhas.size();
}

// The same sums straight from the engine: one pass, the creditor and bank
// keys as plain columns, no labels.
QByteArray varreduraDeReferencia(int ano) {
    const QDate inicio(ano, kMes, 1);
    const QByteArray de = "DATE '" + inicio.toString(Qt::ISODate).toLatin1() + "'";
    const QByteArray ate = "DATE '" + inicio.addMonths(1).addDays(-1).toString(Qt::ISODate).toLatin1() + "'";
    return "SELECT B.BALCO, B.UG, COALESCE(B.ISF, C.IDENTIFICADOR_SUP_FINAN, '-'), B.FORN_TIPO, B.FORN_IDENT,"
           " B.CONTA, B.BANCO, B.AGENCIA, B.CONTA_XML,"
           " SUM(IIF(B.DATAE < " +
           de + ", B.DEBIT - B.CREDI, 0)), SUM(IIF(B.DATAE >= " + de +
           ", B.DEBIT, 0)), SUM(IIF(B.DATAE >= " + de +
           ", B.CREDI, 0))"
           " FROM CONDIA_TCE B INNER JOIN CONPLA_TCE C ON C.BALCO = B.BALCO"
           " INNER JOIN BALANCETE_DETALHA D ON D.BALCO = C.BALCO"
           " WHERE B.UG = " +
           QByteArray::number(kEntidade) + " AND B.DATAE <= " + ate +
           " AND B.IE < 32 AND C.TAG IN (2, 3)"
           " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9";
}

} // namespace

int main(int argc, char** argv) {
    // The detail shows its wait window: an application object, offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
                         "usage: voxa_bench_trialbalance_detalhe [--entries N] [--accounts N] [--runs R] "
                         "[--dir folder]\n");
            return 2;
        }
    }

    try {
        QTemporaryDir pasta;
        const demo::DemoLayout layout = bench::demoMunicipality(entradas, contas, base, pasta.path());
        db::Connection con;
        con.open({.database = layout.mainDb});
        const int ano = 2024;

        // Every creditor and bank account chosen for the detail (the
        // earlier choice is put back at the end).
        std::vector<QString> antes;
        {
            db::Transaction tx(con);
            db::Statement st(tx, QStringLiteral("SELECT BALCO FROM BALANCETE_DETALHA"));
            for (auto rs = st.query(); rs.next();)
                antes.push_back(rs.toString(0));
            tx.execute(QStringLiteral("DELETE FROM BALANCETE_DETALHA"));
            tx.execute(QStringLiteral("INSERT INTO BALANCETE_DETALHA (BALCO) SELECT BALCO FROM CONPLA_TCE "
                                      "WHERE TAG IN (2, 3)"));
            tx.commit();
        }
        const auto restaura = [&] {
            db::Transaction tx(con);
            tx.execute(QStringLiteral("DELETE FROM BALANCETE_DETALHA"));
            for (const QString& b : antes)
                tx.execute(QStringLiteral("INSERT INTO BALANCETE_DETALHA (BALCO) VALUES (?)"), {b});
            tx.commit();
        };

        impressao::DETALHA_CREDOR() = true;
        bench::LeituraBruta bruta(layout.mainDb);
        const QByteArray referencia = varreduraDeReferencia(ano);
        std::size_t linhas = 0;
        long long grupos = 0;
        const long long lidosProjeto =
            bench::registrosLidosEm(con, [&] { linhas = detalheDoProjeto(con, ano); });
        const long long lidosReferencia =
            bench::registrosLidosEm(con, [&] { grupos = bruta.leTudo(referencia); });
        std::printf("December's detail of entity %d: %zu rows; the grouped scan: %lld groups\n", kEntidade,
                    linhas, grupos);
        std::printf("records read by the engine: detail %lld, grouped scan %lld\n", lidosProjeto,
                    lidosReferencia);

        if (qEnvironmentVariableIsSet("VOXA_BENCH_PLANO")) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx,
                             impressao::sql::textoDetalhe({{impressao::sql::kRotuloCredor, 1}}, 4, 1, false,
                                                          1, 1, QStringLiteral(" AND CONDIA_TCE.UG IN (?)")));
            std::printf("%s\n", qPrintable(st.plan(true)));
        }
        std::printf("\nDecember's detail (%d entries) against one grouped scan:\n", entradas);
        const auto pares = bench::alternate(
            vezes, [&] { return bench::measure([&] { detalheDoProjeto(con, ano); }); },
            [&] { return bench::measure([&] { bruta.leTudo(referencia); }); });
        bench::printRatio("detail / grouped scan", pares, 2.0);
        restaura();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
