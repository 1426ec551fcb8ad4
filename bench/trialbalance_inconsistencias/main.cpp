// Times the balancete checks of January in São Paulo, isolated package, on a
// demo municipality with a restos a pagar difference, so that the
// per-empenho listings run: 50,000 empenhos of restos a pagar, each with its
// diário launch on the restos accounts (one in a hundred different, a few
// without a number as document). Two ratios against the physical limit of
// the same work, read through fbclient alone (LeituraBruta.h), the values
// written into the statements' text:
//   - the listings alone against a bare fetch of exactly the rows they
//     compare (the entity's diário rows of each group of restos accounts by
//     their (UG, BALCO, DATAE) index, the entity's empenhos of restos through
//     their cards), summed per document and per empenho and compared in code;
//   - the whole run against those same fetches, the to-pay procedure called
//     once for both of its sums (its rows joined with the entity's cards in
//     code), and each of the other statements (single aggregates over the
//     month's balances and the Contas module) fetched bare.
// Each side prints the rows it read, the records the engine read for it and
// the rows its listings list; when
// the two sides list different rows the program ends with 1 before timing.
// The ratios are reported against their target (1.5) without changing the
// exit code, so that a run at a small size checks the agreement alone.
//
//   voxa_bench_trialbalance_inconsistencias [--entries 500000] [--empenhos 50000] [--runs 3] [--dir folder]
#include "AlternatingRuns.h"
#include "DemoCache.h"
#include "LeituraBruta.h"
#include "RegistrosLidos.h"
#include "core/db/Firebird.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVOXA.h"
#include "trialbalance/inconsistencias/Inconsistencias.h"
#include "trialbalance/inconsistencias/SqlInconsistencias.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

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

// A bound value written into the statement's text, for the bare fetch.
QByteArray literal(const db::Value& v) {
    switch (v.type()) {
    case db::Value::Type::Null:
        return "NULL";
    case db::Value::Type::Int:
    case db::Value::Type::Decimal:
    case db::Value::Type::Double:
        return v.toString().toLatin1();
    case db::Value::Type::Date:
    case db::Value::Type::Text:
        return "'" + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")).toLatin1() + "'";
    default:
        throw std::runtime_error("a bound value of a kind the reference does not write");
    }
}
QByteArray comValores(const ConsultaFeita& c) {
    QByteArray sql = c.sql.toLatin1();
    QByteArray texto;
    std::size_t proximo = 0;
    for (const char ch : sql) {
        if (ch != '?') {
            texto += ch;
            continue;
        }
        texto += literal(c.valores.at(proximo++));
    }
    if (proximo != c.valores.size()) throw std::runtime_error("bound values left over");
    return texto;
}

// A text column as the database compares it: trailing blanks do not count.
std::string_view semBrancos(std::string_view t) {
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// The reference's bare fetches (fbclient alone, values written into the
// text): the run's statements it replaces, the comparisons of the listings
// made in code, the rows it read and the rows it listed.
class Referencia {
public:
    Referencia(const Contexto& ctx, const std::vector<ConsultaFeita>& consultas)
        : entidade_(*ctx.entidade) {
        if (ctx.tipo != Isolado || ctx.agrupaCodigo || ctx.documentoSeis)
            throw std::runtime_error("the reference reads one entity of the isolated package");
        for (const ConsultaFeita& c : consultas) {
            if (c.sql.startsWith(QLatin1String(sql::kDiarioDocumentos))) {
                Diario d;
                if (c.sql.contains(QLatin1String(sql::kDiarioRestosProc)))
                    d.prefixos = {"6321"};
                else if (c.sql.contains(QLatin1String(sql::kDiarioRestosNaoProc)))
                    d.prefixos = {"6311", "6312", "6313", "6317"};
                else if (c.sql.contains(QLatin1String(sql::kDiarioRestosTotal)))
                    d = {{"5312", "5317", "5322", "5327"}, {}, true};
                else
                    throw std::runtime_error("a diário listing of unknown accounts");
                d.data = literal(c.valores.at(0));
                diarios_.push_back(d);
            } else if (c.sql.startsWith(QLatin1String(sql::kContasEmpenhos))) {
                QByteArray rproc;
                if (c.sql.contains(QLatin1String(sql::kRestosProcessados)))
                    rproc = " AND F.RPROC = 'S'";
                else if (c.sql.contains(QLatin1String(sql::kRestosNaoProcessados)))
                    rproc = " AND F.RPROC = 'N'";
                empenhos_.push_back({rproc, literal(c.valores.at(0))});
            } else if (c.sql.startsWith(QLatin1String(sql::kApagarProc)) ||
                       c.sql.startsWith(QLatin1String(sql::kApagarNaoProc))) {
                if (!apagar_.isEmpty() && apagar_ != literal(c.valores.at(0)))
                    throw std::runtime_error("the to-pay sums of two dates");
                apagar_ = literal(c.valores.at(0));
            } else {
                outras_.push_back(comValores(c));
            }
        }
        if (diarios_.size() != empenhos_.size())
            throw std::runtime_error("the listings read the diário and the empenhos in pairs");
    }

    std::size_t substituidas(std::size_t total) const { return total - outras_.size(); }

    struct Leitura {
        long long linhas = 0;   // rows read
        long long listadas = 0; // rows the listings list
    };

    // Fetches every row the statements need and compares the listings'
    // sums in code.
    Leitura executa(bench::LeituraBruta& bruta) const {
        Leitura r;
        const QByteArray ug = QByteArray::number(entidade_);
        for (std::size_t i = 0; i < diarios_.size(); ++i) {
            const Diario& d = diarios_[i];
            // Per document and year (a NULL its own group, marked apart).
            std::unordered_map<std::string, Documento> documentos;
            for (const char* prefixo : d.prefixos)
                r.linhas += bruta.leLinhas(
                    "SELECT A.NDOC, A.ANO_DOC, A.CREDI, A.DEBIT FROM CONDIA_TCE A WHERE A.UG = " + ug +
                        " AND A.BALCO STARTING WITH '" + prefixo + "' AND A.DATAE <= " + d.data,
                    [&](const bench::LinhaBruta& l) {
                        std::string chave;
                        Documento doc;
                        if (!l.nulo(0)) {
                            doc.ndoc = std::string(semBrancos(l.texto(0)));
                            chave = "1" + *doc.ndoc;
                        }
                        chave += '\0';
                        if (!l.nulo(1)) {
                            doc.ano = std::string(semBrancos(l.texto(1)));
                            chave += "1" + *doc.ano;
                        }
                        const long long v = l.inteiro(2) - l.inteiro(3);
                        auto [it, novo] = documentos.try_emplace(chave, doc);
                        it->second.valor += d.debitoMenosCredito ? -v : v;
                    });
            // The empenhos of the same listings.
            std::vector<Empenho> empenhos;
            r.linhas += bruta.leLinhas(
                "SELECT D.NEMPG, D.ANO_RESTO, D.VADEM FROM DESDIS F INNER JOIN DESPES D ON D.FICHA = F.FICHA"
                " WHERE F.EMPRESA = " +
                    ug + " AND F.FICHA > 0 AND F.BALCO STARTING WITH '3211' AND D.DATAE <= " +
                    empenhos_[i].data + empenhos_[i].rproc,
                [&](const bench::LinhaBruta& l) {
                    Empenho e;
                    if (!l.nulo(0)) e.nempg = l.inteiro(0);
                    if (!l.nulo(1)) e.ano = std::string(semBrancos(l.texto(1)));
                    if (!l.nulo(2)) e.valor = l.inteiro(2);
                    empenhos.push_back(std::move(e));
                });
            r.listadas += listadas(documentos, empenhos, d.debitoMenosCredito);
        }
        if (!apagar_.isEmpty()) {
            std::unordered_map<int, std::pair<char, bool>> fichas; // RPROC, BALCO 3211
            r.linhas += bruta.leLinhas("SELECT FICHA, RPROC, BALCO FROM DESDIS WHERE EMPRESA = " + ug,
                                       [&](const bench::LinhaBruta& l) {
                                           const std::string_view rproc = l.nulo(1) ? "" : l.texto(1);
                                           fichas[static_cast<int>(l.inteiro(0))] = {
                                               rproc.empty() ? ' ' : rproc[0],
                                               !l.nulo(2) && l.texto(2).substr(0, 4) == "3211"};
                                       });
            long long processados = 0, naoProcessados = 0;
            r.linhas += bruta.leLinhas(
                "SELECT FICHA, APAGAR FROM CALCULA_APAGAR(" + apagar_ + ")", [&](const bench::LinhaBruta& l) {
                    const auto it = fichas.find(static_cast<int>(l.inteiro(0)));
                    if (it == fichas.end() || l.nulo(1)) return;
                    if (it->second.first == 'S')
                        processados += l.inteiro(1);
                    else if ((it->second.first == 'N' || it->second.first == ' ') && it->second.second)
                        naoProcessados += l.inteiro(1);
                });
        }
        for (const QByteArray& sql : outras_)
            r.linhas += bruta.leLinhas(sql, [](const bench::LinhaBruta&) {});
        if (r.linhas == 0) throw std::runtime_error("the reference read no rows");
        return r;
    }

private:
    struct Diario {
        std::vector<const char*> prefixos;
        QByteArray data;
        bool debitoMenosCredito = false;
    };
    struct Empenhos {
        QByteArray rproc;
        QByteArray data;
    };
    struct Documento {
        std::optional<std::string> ndoc, ano;
        long long valor = 0; // cents
    };
    struct Empenho {
        std::optional<long long> nempg;
        std::optional<std::string> ano;
        long long valor = 0;
    };
    using Chave = std::pair<long long, std::string>;
    struct HashChave {
        std::size_t operator()(const Chave& c) const {
            return std::hash<long long>()(c.first) ^ (std::hash<std::string>()(c.second) << 1);
        }
    };

    // The rows the three comparisons of one pair of readings list: by
    // empenho and by document (processados and não processados), or by
    // document and by empenho number (the total). A NULL key, or a
    // document that is no number, matches nothing.
    static long long listadas(const std::unordered_map<std::string, Documento>& documentos,
                              const std::vector<Empenho>& empenhos, bool total) {
        std::unordered_map<Chave, long long, HashChave> porNumero, porEmpenho;
        std::vector<std::pair<std::optional<long long>, const Documento*>> docs;
        for (const auto& [chave, d] : documentos) {
            // The number the database's CAST makes of the document; one
            // that is no number matches nothing and is listed.
            std::optional<long long> n;
            if (d.ndoc) n = voxa::trialbalance::inconsistencias::comoBigint(QString::fromLatin1(*d.ndoc));
            docs.push_back({n, &d});
            if (n && d.ano) porNumero[{*n, *d.ano}] += d.valor;
        }
        std::map<std::pair<std::optional<long long>, std::optional<std::string>>, long long> grupos;
        for (const Empenho& e : empenhos) {
            if (e.nempg && e.ano) porEmpenho[{*e.nempg, *e.ano}] += e.valor;
            if (total) grupos[{e.nempg, e.ano}] += e.valor;
        }
        const auto em = [](const auto& m, const std::optional<long long>& n,
                           const std::optional<std::string>& ano) {
            if (!n || !ano) return 0LL;
            const auto it = m.find({*n, *ano});
            return it == m.end() ? 0LL : it->second;
        };
        long long n = 0;
        for (const auto& [numero, d] : docs)
            n += d->valor != em(porEmpenho, numero, d->ano);
        if (total) {
            for (const auto& [chave, valor] : grupos)
                n += valor != em(porNumero, chave.first, chave.second);
        } else {
            for (const Empenho& e : empenhos)
                n += e.valor != em(porNumero, e.nempg, e.ano);
        }
        return n;
    }

    int entidade_;
    std::vector<Diario> diarios_;
    std::vector<Empenhos> empenhos_;
    QByteArray apagar_;
    std::vector<QByteArray> outras_;
};

// The rows a report's listings list.
long long listadasNoRelatorio(const QStringList& linhas) {
    long long n = 0;
    for (const QString& l : linhas)
        n += l.startsWith(QLatin1String("->CONTA \"")) ||
             l.startsWith(QLatin1String("->RESTOS A PAGAR EMPENHO:"));
    return n;
}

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
        pedido.PCASP_OBJ = std::make_shared<pcasp::TPCASP>(
            QStringLiteral("SP"), QStringLiteral("2024"),
            std::make_shared<pcasp::TPCASPDataVOXA>(con, db::ConnectionParams{.database = layout.pcaspDb}));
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
        bench::LeituraBruta bruta(layout.mainDb);
        const Referencia refListagens(ctx, listagens.consultas), refTudo(ctx, completo.consultas);
        // Both sides list the same rows, or the comparison means nothing.
        // Each side once before the timing, with the records the engine read
        // (the reference's attachment has read the tables' metadata first).
        Referencia::Leitura lidasListagens, lidasTudo;
        refTudo.executa(bruta);
        const long long motorListagens = bench::registrosLidosEm(con, [&] { servico(true); });
        const long long motorRefListagens =
            bench::registrosLidosEm(con, [&] { lidasListagens = refListagens.executa(bruta); });
        const long long motorTudo = bench::registrosLidosEm(con, [&] { servico(false); });
        const long long motorRefTudo =
            bench::registrosLidosEm(con, [&] { lidasTudo = refTudo.executa(bruta); });
        const long long listadas = listadasNoRelatorio(listagens.linhas);
        std::printf(
            "listings:  the service's statements return %lld rows and it lists %lld; the reference reads "
            "%lld rows and lists %lld\n",
            linhasDoServico(con, listagens.consultas), listadas, lidasListagens.linhas,
            lidasListagens.listadas);
        std::printf(
            "whole run: the service's statements return %lld rows and it lists %lld; the reference reads "
            "%lld rows and lists %lld, %zu of the %zu statements by hand\n",
            linhasDoServico(con, completo.consultas), listadasNoRelatorio(completo.linhas), lidasTudo.linhas,
            lidasTudo.listadas, refTudo.substituidas(completo.consultas.size()), completo.consultas.size());
        std::printf("records read by the engine: listings %lld, their reference %lld; whole run %lld, its "
                    "reference %lld\n",
                    motorListagens, motorRefListagens, motorTudo, motorRefTudo);
        if (listadas == 0 || listadas != lidasListagens.listadas ||
            listadasNoRelatorio(completo.linhas) != lidasTudo.listadas) {
            std::fprintf(stderr, "the service and the reference list different rows\n");
            return 1;
        }
        const auto pListagens = bench::alternate(
            vezes, [&] { return bench::measure([&] { servico(true); }); },
            [&] { return bench::measure([&] { refListagens.executa(bruta); }); });
        bench::printRatio("per-empenho listings / their rows fetched bare", pListagens, 1.5);
        const auto pTudo = bench::alternate(
            vezes, [&] { return bench::measure([&] { servico(false); }); },
            [&] { return bench::measure([&] { refTudo.executa(bruta); }); });
        bench::printRatio("whole run / its rows fetched bare", pTudo, 1.5);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
