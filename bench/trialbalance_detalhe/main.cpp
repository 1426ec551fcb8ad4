// Times the conta-corrente detail of December's balancete print for one
// entity of a demo municipality, with every creditor and bank account
// chosen for the detail, against the engine alone doing one grouped scan of
// the diário up to December over those accounts, by account, UG, ISF and
// detail key, every row fetched bare by fbclient on an attachment of its
// own with the suppliers that name the creditors, the groups summed into
// the detail's rows in code. The two run alternately after one run of each, which also gives the
// records each made the engine read. Both must hold the same rows and the
// same sums of opening balances, debits and credits: else the program ends
// with 1 before timing.
//
//   voxa_bench_trialbalance_detalhe [--entries 500000] [--accounts 5000] [--runs 3] [--dir folder]
#include "AlternatingRuns.h"
#include "Conferencia.h"
#include "DemoCache.h"
#include "LeituraBruta.h"
#include "RegistrosLidos.h"
#include "core/db/Firebird.h"
#include "trialbalance/impressao/Detalhe.h"
#include "trialbalance/impressao/SqlImpressao.h"

#include <QApplication>
#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

using namespace voxa;
using namespace voxa::trialbalance;

namespace {

constexpr int kMes = 12;
constexpr int kEntidade = demo::DemoFacts::kPrefeitura;

// What a side's detail holds: its rows (groups) and the sums of their
// opening balances, debits and credits.
struct Totais {
    long long linhas = 0;
    Money abertura, debito, credito;
};

Totais detalheDoProjeto(db::Connection& con, int ano) {
    impressao::PedidoDetalhe p;
    p.mes = kMes;
    p.tipo = Isolado;
    p.entidade = kEntidade;
    p.estado = QStringLiteral("SP");
    p.ano = ano;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    Totais t;
    for (const impressao::LinhaDetalhe& l : impressao::DETALHA_CONTA_CORRENTE(tx, p).linhas) {
        ++t.linhas;
        t.abertura += l.saldoInicial;
        t.debito += l.debito;
        t.credito += l.credito;
    }
    return t;
}

// The same sums straight from the engine, written by hand for the best
// plan: each chosen account of the chart, then its launches through the
// diário's entity, account and date index (the outer join keeps that order;
// the date and launch type are filters only), grouped in one pass by
// account, UG, ISF, the account's kind and the detail's keys as plain
// columns: the creditor's code, type and number, the bank, agency and
// account with their digits.
QByteArray varreduraDeReferencia(int ano) {
    const QDate inicio(ano, kMes, 1);
    const QByteArray de = "DATE '" + inicio.toString(Qt::ISODate).toLatin1() + "'";
    const QByteArray ate = "DATE '" + inicio.addMonths(1).addDays(-1).toString(Qt::ISODate).toLatin1() + "'";
    return "SELECT B.BALCO, B.UG, COALESCE(B.ISF, C.IDENTIFICADOR_SUP_FINAN, '-'), C.TAG, B.CODIF, "
           "B.FORN_TIPO,"
           " B.FORN_IDENT, B.BANCO, B.AGENCIA, B.DVAGENCIA, B.CONTA_XML, B.DVCONTA_XML,"
           " SUM(IIF(B.DATAE < " +
           de + ", B.DEBIT - B.CREDI, 0)), SUM(IIF(B.DATAE >= " + de +
           ", B.DEBIT, 0)), SUM(IIF(B.DATAE >= " + de +
           ", B.CREDI, 0))"
           " FROM BALANCETE_DETALHA D INNER JOIN CONPLA_TCE C ON C.BALCO = D.BALCO AND C.TAG IN (2, 3)"
           " LEFT JOIN CONDIA_TCE B ON B.BALCO = C.BALCO AND B.UG = " +
           QByteArray::number(kEntidade) + " AND B.DATAE + 0 <= " + ate +
           " AND B.IE + 0 < 32"
           " WHERE B.SEQUENCIA IS NOT NULL"
           " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12";
}

// The creditors the detail names, by their court type and number.
const QByteArray kCredores = "SELECT AUDESP_TIPO, AUDESP_NUMERO, CODIF, NOME FROM DESFOR";

// A field as text, trailing blanks dropped; nothing for NULL.
std::optional<std::string> campo(const bench::LinhaBruta& r, int i) {
    if (r.nulo(i)) return std::nullopt;
    if (r.tipo(i) != SQL_TEXT && r.tipo(i) != SQL_VARYING) return std::to_string(r.inteiro(i));
    std::string_view t = r.texto(i);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return std::string(t);
}

// Fetches the creditors and the grouped scan bare, and sums the groups into
// the detail's rows: per account, UG, ISF (its first letter) and the
// creditor (name, code, type and number; none when it is not in the
// suppliers' table) or the bank account (none when its bank, agency or
// account is missing), as the detail's labels tell them apart.
Totais leituraBruta(bench::LeituraBruta& bruta, const QByteArray& sql) {
    std::unordered_map<std::string, std::pair<std::optional<std::string>, std::optional<std::string>>>
        credores;
    bruta.leLinhas(kCredores, [&](const bench::LinhaBruta& r) {
        // The type is text here and a number in the diário: compared as numbers.
        const auto tipo = campo(r, 0), numero = campo(r, 1);
        long long n = 0;
        if (!tipo || !numero) return;
        std::string_view t(*tipo);
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        if (const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
            erro == std::errc() && fim == t.data() + t.size() && !t.empty())
            credores.try_emplace(std::to_string(n) + '\0' + *numero, campo(r, 2), campo(r, 3));
    });
    Totais t;
    std::unordered_set<std::string> linhas;
    long long abertura = 0, debito = 0, credito = 0;
    int escala = 0;
    bruta.leLinhas(sql, [&](const bench::LinhaBruta& r) {
        std::string chave =
            *campo(r, 0) + '\0' + std::to_string(r.inteiro(1)) + '\0' + campo(r, 2)->substr(0, 1) + '\0';
        if (r.inteiro(3) == 3) {
            const auto codigo = campo(r, 4), tipo = campo(r, 5), numero = campo(r, 6);
            if (tipo && numero)
                if (const auto c = credores.find(*tipo + '\0' + *numero); c != credores.end()) {
                    const auto& [codigoDoCredor, nome] = c->second;
                    if (nome && (codigo || codigoDoCredor))
                        chave += *nome + '\0' + (codigo ? *codigo : *codigoDoCredor) + '\0' + *tipo + '\0' +
                                 *numero;
                }
        } else {
            const auto banco = campo(r, 7), agencia = campo(r, 8), conta = campo(r, 10);
            if (banco && agencia && conta)
                chave += *banco + '\0' + *agencia + '\0' + campo(r, 9).value_or("") + '\0' + *conta + '\0' +
                         campo(r, 11).value_or("");
        }
        linhas.insert(std::move(chave));
        abertura += r.inteiro(12);
        debito += r.inteiro(13);
        credito += r.inteiro(14);
        escala = r.escala(13);
    });
    t.linhas = static_cast<long long>(linhas.size());
    t.abertura = Money::fromScaled(abertura, -escala);
    t.debito = Money::fromScaled(debito, -escala);
    t.credito = Money::fromScaled(credito, -escala);
    return t;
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
        // Both sides once before the timing (the reference's attachment
        // reads the tables' metadata), then once with the records each
        // made the engine read.
        detalheDoProjeto(con, ano);
        leituraBruta(bruta, referencia);
        Totais projeto, bruto;
        const long long lidosProjeto =
            bench::registrosLidosEm(con, [&] { projeto = detalheDoProjeto(con, ano); });
        const long long lidosReferencia =
            bench::registrosLidosEm(con, [&] { bruto = leituraBruta(bruta, referencia); });
        std::printf("December's detail of entity %d: %lld rows; the grouped scan: %lld groups\n", kEntidade,
                    projeto.linhas, bruto.linhas);
        std::printf("records read by the engine: detail %lld, grouped scan %lld\n", lidosProjeto,
                    lidosReferencia);
        // Both sides hold the same groups and sums, or the ratio means
        // nothing.
        bench::Conferencia conferencia("detail", "grouped scan");
        conferencia.compara("rows (groups)", projeto.linhas, bruto.linhas);
        conferencia.compara("opening balances", projeto.abertura.toStdString(4),
                            bruto.abertura.toStdString(4));
        conferencia.compara("debits", projeto.debito.toStdString(4), bruto.debito.toStdString(4));
        conferencia.compara("credits", projeto.credito.toStdString(4), bruto.credito.toStdString(4));
        conferencia.confere("a detail to time", projeto.linhas > 0);
        if (!conferencia.iguais()) {
            restaura();
            return conferencia.codigoDeSaida();
        }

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
            [&] { return bench::measure([&] { leituraBruta(bruta, referencia); }); });
        bench::printRatio("detail / grouped scan", pares, 2.0);
        restaura();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
