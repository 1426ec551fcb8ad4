// Times the balancete calculation of December for one entity of a demo
// municipality against the physical limit of the same work: one hand-written
// DELETE + INSERT ... SELECT that does the same sums, the same rollup into
// the levels N1..N6 of the chart and the same ISF rule inside the engine,
// run by fbclient alone on an attachment of its own, the values written in.
// The two run alternately on the same database and must leave the same rows.
// Then the calculation alone on a municipality with twice the entries
// against the first one: the work should grow no faster than the diário.
//
//   voxa_bench_trialbalance [--entries 500000] [--accounts 5000] [--runs 3]
//                           [--no-scaling] [--dir folder]
//
// With --dir the demo municipalities are built there (one folder per size)
// and used again by later runs, also of the other benchmarks.
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "LeituraBruta.h"
#include "core/db/Firebird.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace voxa;

namespace {

constexpr int kMes = 12;
constexpr int kEntidade = demo::DemoFacts::kPrefeitura;

// The project's calculation: the one call into the trial-balance code.
int calculoDoProjeto(db::Connection& con)
{
    trialbalance::BalanceteCalculo calc(con);
    const auto r = calc.CALCULA_BALANCETE(kMes, trialbalance::Isolado, kEntidade);
    if (!r.ok())
        throw std::runtime_error("calculation refused: " + r.mensagem.toStdString());
    return r.linhas;
}

// The same work in the engine, for December of one entity that is not
// grouped: opening = launches before 1 December, movement = December, both
// of launch types below 32. Each (account, ISF) of the diário is summed once,
// then added into every distinct code of its levels and into the account
// itself; the ISF is "-" for a synthetic code, else the launch's ISF or the
// account's default, trimmed, "-" when empty. ("IE + 0" keeps the engine off
// the launch-type index, which selects nearly every row: the same plan as the
// calculation's own query, on the date index.)
QString sqlReferencia()
{
    // Level k (1..6) is N<k> when it differs from every level above it;
    // level 7 is the posting account itself unless one of the levels is it.
    QString codigo = QStringLiteral("CASE K.N");
    for (int k = 1; k <= 7; ++k) {
        const QString proprio = k <= 6 ? QStringLiteral("A.N%1").arg(k) : QStringLiteral("S.BALCO");
        QStringList distinto;
        for (int j = 1; j < k; ++j)
            distinto << proprio + QStringLiteral(" IS DISTINCT FROM A.N%1").arg(j);
        codigo += QStringLiteral(" WHEN %1 THEN ").arg(k)
                  + (distinto.isEmpty() ? proprio
                                        : QStringLiteral("IIF(%1, %2, NULL)").arg(distinto.join(QStringLiteral(" AND ")), proprio));
    }
    codigo += QStringLiteral(" END");
    QString niveis;
    for (int k = 1; k <= 7; ++k)
        niveis += QStringLiteral("%1SELECT %2 N FROM RDB$DATABASE").arg(k > 1 ? QStringLiteral(" UNION ALL ") : QString()).arg(k);

    return QStringLiteral(
               "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
               "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), T.CODIGO, T.ISF, SUM(T.ABERTURA), SUM(T.DEBITO), "
               "SUM(T.CREDITO), SUM(T.ABERTURA + T.DEBITO - T.CREDITO) FROM ("
               " SELECT R.CODIGO, IIF(C.TIPO = 'S', '-', COALESCE(NULLIF(LEFT(TRIM(R.ISF), 1), ''), '-')) ISF,"
               " R.ABERTURA, R.DEBITO, R.CREDITO FROM ("
               "  SELECT ")
           + codigo
           + QStringLiteral(" CODIGO, COALESCE(S.ISF, A.IDENTIFICADOR_SUP_FINAN) ISF, S.ABERTURA, S.DEBITO, S.CREDITO"
                            "  FROM (SELECT B.BALCO, B.ISF,"
                            "   SUM(IIF(B.DATAE < ?, B.DEBIT - B.CREDI, 0)) ABERTURA,"
                            "   SUM(IIF(B.DATAE >= ?, B.DEBIT, 0)) DEBITO,"
                            "   SUM(IIF(B.DATAE >= ?, B.CREDI, 0)) CREDITO"
                            "   FROM CONDIA_TCE B WHERE B.UG = ? AND B.DATAE <= ? AND B.IE + 0 < 32"
                            "   GROUP BY B.BALCO, B.ISF) S"
                            "  LEFT JOIN CONPLA_TCE A ON A.BALCO = S.BALCO"
                            "  CROSS JOIN (")
           + niveis
           + QStringLiteral(") K) R"
                            " LEFT JOIN CONPLA_TCE C ON C.BALCO = R.CODIGO"
                            " WHERE R.CODIGO IS NOT NULL) T "
                            "GROUP BY T.CODIGO, T.ISF");
}

// The statement with its values written in, in the order of its markers.
QByteArray comValores(const QString& sql, const QStringList& valores)
{
    QString texto;
    qsizetype proximo = 0;
    for (const QChar c : sql)
        texto += c == QLatin1Char('?') ? valores.at(proximo++) : QString(c);
    if (proximo != valores.size())
        throw std::runtime_error("values left over for the reference's statement");
    return texto.toLatin1();
}

// The reference's work: fbclient alone on an attachment of its own, the
// month's rows of the entity deleted and inserted again by the set-based
// statement, in one transaction.
int calculoDeReferencia(bench::LeituraBruta& bruta, int ano)
{
    const QDate inicio(ano, kMes, 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const QString mes = QString::number(kMes), ug = QString::number(kEntidade);
    const QString de = QStringLiteral("DATE '") + inicio.toString(Qt::ISODate) + QLatin1Char('\''),
                  ate = QStringLiteral("DATE '") + fim.toString(Qt::ISODate) + QLatin1Char('\'');
    const QByteArray apaga =
        comValores(QStringLiteral("DELETE FROM CONPLA_TCE_MES WHERE MES = ? AND UG = ?"), {mes, ug});
    const QByteArray insere = comValores(sqlReferencia(), {mes, ug, de, de, de, ug, ate});
    bruta.inicia();
    bruta.executa(apaga);
    const long long linhas = bruta.executa(insere);
    bruta.confirma();
    return static_cast<int>(linhas);
}

// The month's rows of the entity, in key order, as text for comparing.
std::vector<QString> linhasGravadas(db::Connection& con)
{
    std::vector<QString> linhas;
    db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, QStringLiteral("SELECT BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL FROM CONPLA_TCE_MES"
                                        " WHERE MES = ? AND UG = ? ORDER BY BALCO, ISF"));
    st.bindAll({kMes, kEntidade});
    for (auto rs = st.query(); rs.next();)
        linhas.push_back(QStringList{rs.toString(0), rs.toString(1), rs.toMoney(2).toString(4),
                                     rs.toMoney(3).toString(4), rs.toMoney(4).toString(4), rs.toMoney(5).toString(4)}
                             .join(QLatin1Char(';')));
    return linhas;
}

struct Municipio {
    QTemporaryDir pasta;
    int ano = 2024;
    db::Connection con;
};

void cria(Municipio& m, int entradas, int contas, const QString& base)
{
    const demo::DemoLayout layout = bench::demoMunicipality(entradas, contas, base, m.pasta.path());
    m.con.open({.database = layout.mainDb});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int entradas = 500000, contas = 5000, vezes = 3;
    bool escala = true;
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
        else if (args[i] == QLatin1String("--no-scaling"))
            escala = false;
        else {
            std::fprintf(stderr, "usage: voxa_bench_trialbalance [--entries N] [--accounts N] [--runs R] "
                                 "[--no-scaling] [--dir folder]\n");
            return 2;
        }
    }

    try {
        Municipio m;
        cria(m, entradas, contas, base);
        bench::LeituraBruta bruta(m.con.params().database);

        // Once each before timing: warm page cache, and the rows to compare.
        const int linhasProjeto = calculoDoProjeto(m.con);
        const auto doProjeto = linhasGravadas(m.con);
        const int linhasReferencia = calculoDeReferencia(bruta, m.ano);
        const auto daReferencia = linhasGravadas(m.con);
        const bool iguais = doProjeto == daReferencia && linhasProjeto == linhasReferencia;
        std::printf("rows of December for entity %d: calculation %d, reference %d: %s\n", kEntidade, linhasProjeto,
                    linhasReferencia, iguais ? "identical" : "DIFFERENT");
        if (!iguais) {
            for (size_t i = 0; i < std::max(doProjeto.size(), daReferencia.size()); ++i) {
                const QString a = i < doProjeto.size() ? doProjeto[i] : QString();
                const QString b = i < daReferencia.size() ? daReferencia[i] : QString();
                if (a != b) {
                    std::printf("  first difference at row %zu:\n    calculation %s\n    reference   %s\n", i,
                                qPrintable(a), qPrintable(b));
                    break;
                }
            }
            return 1;
        }

        std::printf("\nDecember's calculation (%d entries) against one INSERT ... SELECT:\n", entradas);
        const auto pares = bench::alternate(
            vezes, [&] { return bench::measure([&] { calculoDoProjeto(m.con); }); },
            [&] { return bench::measure([&] { calculoDeReferencia(bruta, m.ano); }); });
        bench::printRatio("calculation / INSERT ... SELECT", pares, 1.2);

        if (escala) {
            Municipio dobro;
            std::printf("\n");
            cria(dobro, 2 * entradas, contas, base);
            calculoDoProjeto(dobro.con);
            std::printf("\nDecember's calculation on %d entries against %d entries:\n", 2 * entradas, entradas);
            const auto escalas = bench::alternate(
                vezes, [&] { return bench::measure([&] { calculoDoProjeto(dobro.con); }); },
                [&] { return bench::measure([&] { calculoDoProjeto(m.con); }); }, "twice", "once");
            bench::printRatio("twice the entries / once", escalas, 2.1, "twice", "once");
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
