// Times the balancete checks of January in São Paulo, isolated package, on a
// demo municipality with a restos a pagar difference, so that the
// per-empenho listings run: 50,000 empenhos of restos a pagar, each with its
// diário launch on the restos accounts (one in a hundred different, a few
// without a number as document). Two ratios against the physical limit of
// the same work:
//   - the listings alone against a bare fetch of exactly the rows they
//     compare (the entity's diário rows of each group of restos accounts by
//     their (UG, BALCO, DATAE) index, the entity's empenhos of restos through
//     their cards) summed per document and per empenho in code;
//   - the whole run against those same fetches, the to-pay procedure called
//     once for both of its sums (its rows joined with the entity's cards in
//     code), and each of the other statements (single aggregates over the
//     month's balances and the Contas module) fetched as written.
// Each side's row count is printed, so that a reference that reads nothing
// shows.
//
//   voxa_bench_trialbalance_inconsistencias [--entries 500000] [--empenhos 50000] [--runs 3] [--dir folder]
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "core/db/Firebird.h"
#include "trialbalance/inconsistencias/Inconsistencias.h"
#include "trialbalance/inconsistencias/SqlInconsistencias.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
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

// The statements as written, one after another, every row fetched.
long long repete(db::Transaction& tx, const std::vector<ConsultaFeita>& consultas) {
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

// The reference's bare fetches: the run's statements it replaces, and the
// rows it read.
class Referencia {
public:
    Referencia(const Contexto& ctx, const std::vector<ConsultaFeita>& consultas)
        : entidade_(*ctx.entidade) {
        if (ctx.tipo != Isolado || ctx.agrupaCodigo)
            throw std::runtime_error("the reference reads one entity of the isolated package");
        for (const ConsultaFeita& c : consultas) {
            if (c.sql.startsWith(QLatin1String(sql::kDiarioDocumentos))) {
                QStringList prefixos;
                if (c.sql.contains(QLatin1String(sql::kDiarioRestosProc)))
                    prefixos = {QStringLiteral("6321")};
                else if (c.sql.contains(QLatin1String(sql::kDiarioRestosNaoProc)))
                    prefixos = {QStringLiteral("6311"), QStringLiteral("6312"), QStringLiteral("6313"),
                                QStringLiteral("6317")};
                else if (c.sql.contains(QLatin1String(sql::kDiarioRestosTotal)))
                    prefixos = {QStringLiteral("5312"), QStringLiteral("5317"), QStringLiteral("5322"),
                                QStringLiteral("5327")};
                else
                    throw std::runtime_error("a diário listing of unknown accounts");
                diarios_.push_back({prefixos, c.valores.at(0)});
            } else if (c.sql.startsWith(QLatin1String(sql::kContasEmpenhos))) {
                std::optional<QString> rproc;
                if (c.sql.contains(QLatin1String(sql::kRestosProcessados)))
                    rproc = QStringLiteral("S");
                else if (c.sql.contains(QLatin1String(sql::kRestosNaoProcessados)))
                    rproc = QStringLiteral("N");
                empenhos_.push_back({rproc, c.valores.at(0)});
            } else if (c.sql.startsWith(QLatin1String(sql::kApagarProc)) ||
                       c.sql.startsWith(QLatin1String(sql::kApagarNaoProc))) {
                if (apagar_ && !(apagar_->toString() == c.valores.at(0).toString()))
                    throw std::runtime_error("the to-pay sums of two dates");
                apagar_ = c.valores.at(0);
            } else {
                outras_.push_back(c);
            }
        }
    }

    std::size_t substituidas(std::size_t total) const { return total - outras_.size(); }

    // Fetches every row the statements need; answers the rows read.
    long long executa(db::Connection& con) const {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        long long linhas = 0;
        for (const Diario& d : diarios_) {
            QHash<std::pair<QString, QString>, Money> porDocumento;
            for (const QString& prefixo : d.prefixos) {
                db::Statement st(
                    tx, QStringLiteral("SELECT A.NDOC, A.ANO_DOC, A.CREDI, A.DEBIT FROM CONDIA_TCE A"
                                       " WHERE A.UG = ? AND A.BALCO STARTING WITH ? AND A.DATAE <= ?"));
                st.bindAll({entidade_, prefixo, d.data});
                for (auto rs = st.query(); rs.next(); ++linhas) {
                    Money& soma = porDocumento[{rs.toString(0), rs.toString(1)}];
                    if (!rs.isNull(2) && !rs.isNull(3)) soma += rs.toMoney(2) - rs.toMoney(3);
                }
            }
        }
        for (const Empenhos& e : empenhos_) {
            QHash<int, Money> porEmpenho;
            db::Statement st(
                tx, QStringLiteral("SELECT D.PKEMP, D.VADEM FROM DESDIS F"
                                   " INNER JOIN DESPES D ON D.FICHA = F.FICHA"
                                   " WHERE F.EMPRESA = ? AND F.FICHA > 0 AND F.BALCO STARTING WITH '3211'"
                                   " AND D.DATAE <= ?") +
                        (e.rproc ? QStringLiteral(" AND F.RPROC = ?") : QString()));
            std::vector<db::Value> valores{entidade_, e.data};
            if (e.rproc) valores.emplace_back(*e.rproc);
            st.bindAll(valores);
            for (auto rs = st.query(); rs.next(); ++linhas)
                if (!rs.isNull(1)) porEmpenho[rs.toInt(0)] += rs.toMoney(1);
        }
        if (apagar_) {
            QHash<int, std::pair<QString, QString>> fichas; // RPROC, BALCO
            db::Statement f(tx, QStringLiteral("SELECT FICHA, RPROC, BALCO FROM DESDIS WHERE EMPRESA = ?"));
            f.bind(0, entidade_);
            for (auto rs = f.query(); rs.next(); ++linhas)
                fichas.insert(rs.toInt(0), {rs.toString(1), rs.toString(2)});
            Money processados, naoProcessados;
            db::Statement st(tx, QStringLiteral("SELECT FICHA, APAGAR FROM CALCULA_APAGAR(?)"));
            st.bind(0, *apagar_);
            for (auto rs = st.query(); rs.next(); ++linhas) {
                const auto it = fichas.constFind(rs.toInt(0));
                if (it == fichas.constEnd() || rs.isNull(1)) continue;
                if (it->first == QLatin1String("S"))
                    processados += rs.toMoney(1);
                else if ((it->first.isEmpty() || it->first == QLatin1String("N")) &&
                         it->second.startsWith(QLatin1String("3211")))
                    naoProcessados += rs.toMoney(1);
            }
        }
        linhas += repete(tx, outras_);
        if (linhas == 0) throw std::runtime_error("the reference read no rows");
        return linhas;
    }

private:
    struct Diario {
        QStringList prefixos;
        db::Value data;
    };
    struct Empenhos {
        std::optional<QString> rproc;
        db::Value data;
    };
    int entidade_;
    std::vector<Diario> diarios_;
    std::vector<Empenhos> empenhos_;
    std::optional<db::Value> apagar_;
    std::vector<ConsultaFeita> outras_;
};

// The rows the service's own statements return.
long long linhasDoServico(db::Connection& con, const std::vector<ConsultaFeita>& consultas) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return repete(tx, consultas);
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
        const Referencia refListagens(ctx, listagens.consultas), refTudo(ctx, completo.consultas);
        std::printf("listings:  the service's statements return %lld rows; the reference reads %lld rows\n",
                    linhasDoServico(con, listagens.consultas), refListagens.executa(con));
        std::printf("whole run: the service's statements return %lld rows; the reference reads %lld rows, "
                    "%zu of the %zu statements by hand\n",
                    linhasDoServico(con, completo.consultas), refTudo.executa(con),
                    refTudo.substituidas(completo.consultas.size()), completo.consultas.size());
        const auto pListagens = bench::alternate(
            vezes, [&] { return bench::measure([&] { servico(true); }); },
            [&] { return bench::measure([&] { refListagens.executa(con); }); });
        const bool ok1 = bench::printRatio("per-empenho listings / their rows fetched bare", pListagens, 2.0);
        const auto pTudo = bench::alternate(
            vezes, [&] { return bench::measure([&] { servico(false); }); },
            [&] { return bench::measure([&] { refTudo.executa(con); }); });
        const bool ok2 = bench::printRatio("whole run / its rows fetched bare", pTudo, 1.3);
        return ok1 && ok2 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
