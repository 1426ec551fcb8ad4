// Times the balancete checks of January in São Paulo, isolated package, on a
// demo municipality with a restos a pagar difference, so that the
// per-empenho listings run: 50,000 empenhos of restos a pagar, each with its
// diário launch on the restos accounts (one in a hundred different, a few
// without a number as document). Two ratios, the service against Firebird
// executing the same statements one after another and fetching every row:
// the listings alone (the two grouped aggregates of each listing), and the
// whole run.
//
//   voxa_bench_trialbalance_inconsistencias [--entries 500000] [--empenhos 50000] [--runs 3] [--dir folder]
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "core/db/Firebird.h"
#include "trialbalance/inconsistencias/Inconsistencias.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

using namespace voxa;
using namespace voxa::trialbalance::inconsistencias;

namespace {

constexpr int kEntidade = demo::DemoFacts::kPrefeitura;

// The empenhos of restos a pagar and their diário launches of the opening.
void preparaRestos(db::Connection& con, int empenhos) {
    db::Transaction tx(con);
    tx.execute(QStringLiteral("DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 50000000"));
    tx.execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP >= 50000000"));
    tx.execute(QStringLiteral("DELETE FROM DESDIS WHERE FICHA >= 900001 AND FICHA <= 900002"));
    tx.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (900001, ?, "
                              "'321100000', 'S', 'N')"),
               {kEntidade});
    tx.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (900002, ?, "
                              "'321100000', 'N', 'N')"),
               {kEntidade});
    db::Statement emp(tx, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) "
                                         "VALUES (?, ?, '2023', ?, '2023-12-31', ?)"));
    db::Statement dia(
        tx, QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, "
                           "DEBIT, CREDI) VALUES (?, ?, ?, 1, '2024-01-01', ?, '2023', 0, ?)"));
    for (int i = 0; i < empenhos; ++i) {
        const bool proc = i % 2 == 0;
        const Money valor = Money::fromUnits(100 + i % 97);
        emp.bindAll({50000000 + i, 700000 + i, proc ? 900001 : 900002, valor});
        emp.execute();
        const QString ndoc = i % 5000 == 1 ? QStringLiteral("S/N%1").arg(i) : QString::number(700000 + i);
        dia.bindAll({50000000 + i, kEntidade,
                     proc ? QStringLiteral("632100000") : QStringLiteral("631100000"), ndoc,
                     i % 100 == 7 ? valor + Money::fromUnits(1) : valor});
        dia.execute();
    }
    // January's balance of the processados differs from the empenhos.
    tx.execute(
        QStringLiteral("UPDATE OR INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES "
                       "(1, ?, '632100000', '-', -1) MATCHING (MES, UG, BALCO, ISF)"),
        {kEntidade});
    tx.commit();
}

// The statements alone, one after another, every row fetched.
long long repete(db::Connection& con, const std::vector<ConsultaFeita>& consultas) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    long long linhas = 0;
    for (const ConsultaFeita& c : consultas) {
        db::Statement st(tx, c.sql);
        st.bindAll(c.valores);
        auto rs = st.query();
        while (rs.next()) {
            for (int i = 0; i < rs.columnCount(); ++i)
                (void)rs.value(i);
            ++linhas;
        }
    }
    return linhas;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int entradas = 500000, empenhos = 50000, vezes = 3;
    QString base;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool temValor = i + 1 < args.size();
        if (args[i] == QLatin1String("--entries") && temValor)
            entradas = args[++i].toInt();
        else if (args[i] == QLatin1String("--empenhos") && temValor)
            empenhos = args[++i].toInt();
        else if (args[i] == QLatin1String("--runs") && temValor)
            vezes = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--dir") && temValor)
            base = args[++i];
        else {
            std::fprintf(stderr,
                         "usage: voxa_bench_trialbalance_inconsistencias [--entries N] [--empenhos N] "
                         "[--runs R] [--dir folder]\n");
            return 2;
        }
    }
    try {
        QTemporaryDir pasta;
        const demo::DemoLayout layout = bench::demoMunicipality(entradas, 5000, base, pasta.path());
        db::Connection con;
        con.open({.database = layout.mainDb});
        std::printf("restos a pagar: %d empenhos in %.1f s\n", empenhos,
                    bench::seconds([&] { preparaRestos(con, empenhos); }));

        Pedido pedido;
        pedido.mes = 1;
        pedido.tipo = Isolado;
        pedido.entidade = kEntidade;
        Contexto ctx;
        {
            db::Transaction tx(con);
            ctx = leContexto(tx, pedido);
        }
        ctx.registraConsultas = true;
        Resultado completo, listagens;
        {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            completo = executa(tx, ctx);
            listagens = executaListagens(tx, ctx);
        }
        std::printf("January, isolated package: %lld report lines, %zu statements (listings: %lld lines, %zu "
                    "statements), restos difference: %s\n",
                    static_cast<long long>(completo.linhas.size()), completo.consultas.size(),
                    static_cast<long long>(listagens.linhas.size()), listagens.consultas.size(),
                    completo.erroSaldoRestos ? "yes" : "NO");
        if (!completo.erroSaldoRestos) return 1;
        ctx.registraConsultas = false;

        const auto servico = [&](bool soListagens) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            return soListagens ? executaListagens(tx, ctx) : executa(tx, ctx);
        };
        const auto pListagens = bench::alternate(
            vezes, [&] { return bench::measure([&] { servico(true); }); },
            [&] { return bench::measure([&] { repete(con, listagens.consultas); }); });
        const bool ok1 =
            bench::printRatio("per-empenho listings / their grouped aggregates", pListagens, 2.0);
        const auto pTudo = bench::alternate(
            vezes, [&] { return bench::measure([&] { servico(false); }); },
            [&] { return bench::measure([&] { repete(con, completo.consultas); }); });
        const bool ok2 = bench::printRatio("whole run / its statements alone", pTudo, 1.3);
        return ok1 && ok2 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
