// Times December's contas-correntes part for the prefeitura of a demo
// municipality over every record type that has a description: the types'
// six steps with their items streamed into one file through the shared
// writer, against two references run alternately with it:
// - fbclient alone on an attachment of its own fetching each type's
//   opening and movement sums by key, by a query written by hand (the
//   type's marked accounts, then their entries by the diário's entity,
//   account and date index, the values in the text, no order), every field
//   read from the message buffer; per type and in total, target: within 2x
//   (the types that read their diário rows together are judged as one,
//   their reading paid by the first of them);
// - a bare fbclient fetch of the run entity's diário rows of the accounts
//   marked for any type up to the month's end, with the columns the types
//   read, the reading the part cannot do without; target: within 2.5x.
// Both sides must read the same key groups with a movement, type by type,
// the bare fetch's rows must hold each type's movement as the part staged
// it (the debits and credits of the month of the rows of the type's marked
// accounts, summed in code, against the sums of the part's staged rows),
// and the part must write its file: else the program ends with 1 before
// timing. Then the peak memory of the generation (target: under 300 MB).
// Run it at 500,000 and at 1,000,000 entries to see the cost grow linearly
// (target: at most 2.1x the time for twice the entries).
//
//   voxa_bench_contascorrentes [--entries 500000] [--accounts 5000] [--runs 3] [--dir folder]
//                              [--omit project|reference|bare-fetch]
//
// --omit leaves one side's work out (the part; both references; the bare
// fetch alone), which must end with 1.
#include "AlternatingRuns.h"
#include "Conferencia.h"
#include "DemoCache.h"
#include "LeituraBruta.h"
#include "RegistrosLidos.h"
#include "Memoria.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "core/session/EscopoEntidades.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/DiarioConjuntoCC.h"
#include "monthly/contascorrentes/MotorCC.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

using namespace voxa;
using namespace voxa::monthly;
using namespace voxa::monthly::contascorrentes;

namespace {

constexpr int kMes = 12;
constexpr int kEntidade = demo::DemoFacts::kPrefeitura;

ContextoExecucao contexto(db::Connection& con, const QString& pasta) {
    ContextoExecucao c;
    c.mes = kMes;
    c.mesTexto = QStringLiteral("Dezembro");
    c.pacoteTexto = QStringLiteral("BALANCETE-ISOLADO");
    {
        db::Transaction tx(con);
        c.escopo = escopoDaExecucao(tx, Pacote::Isolado, kEntidade);
    }
    c.exercicio = 2024;
    c.anoSchema = QStringLiteral("2024");
    c.pasta = pasta;
    c.codigoTce = c.escopo.codAudesp.value_or(0);
    definePeriodo(c);
    return c;
}

struct Tipo {
    int numero;
    const DescricaoTipo* d;
};

std::vector<Tipo> tiposDescritos() {
    std::vector<Tipo> r;
    for (const TipoContaCorrente& t : tiposContaCorrente())
        if (const DescricaoTipo* d = descricaoDoTipo(t.numero)) r.push_back({t.numero, d});
    return r;
}

// The project: every type's six steps, their items streamed into one file;
// the wall time of each type, and what each did.
std::vector<double> geraDoProjeto(const ContextoCC& cc, TdmMensais& dm, const std::vector<Tipo>& tipos,
                                  const QString& caminho, std::vector<ResultadoTipo>* resultados = nullptr) {
    std::vector<double> tempos;
    XmlFileWriter arquivo(caminho, QString());
    arquivo.addLine(u"<?xml version=\"1.0\"?>");
    arquivo.addLine(u"<ContasCorrentes>");
    SaidaItens saida([&](QStringView l) { arquivo.addLine(l); });
    // The rows the revenue types share are read once per run, as the
    // monthly run reads them.
    std::vector<int> numeros;
    for (const Tipo& t : tipos)
        numeros.push_back(t.numero);
    DiarioConjunto diario(std::move(numeros));
    ContextoCC daExecucao = cc;
    daExecucao.diarioConjunto = &diario;
    for (const Tipo& t : tipos) {
        ResultadoTipo r;
        tempos.push_back(bench::seconds([&] { r = geraTipo(daExecucao, dm, *t.d, saida); }));
        if (resultados) resultados->push_back(r);
    }
    arquivo.addLine(u"</ContasCorrentes>");
    arquivo.finish();
    return tempos;
}

// The run's UGs as a condition on D.UG with the values written in.
QString ugsDaExecucao(const ContextoCC& cc) {
    std::vector<db::Value> p;
    QString ugs = cc.ctx.escopo.condicaoGrupo(QStringLiteral("D.UG"), p);
    for (const db::Value& v : p)
        ugs.replace(ugs.indexOf(QLatin1Char('?')), 1, QString::number(v.toInt64()));
    return ugs;
}

QString dataSql(const QDate& d) {
    return QStringLiteral("DATE '") + d.toString(Qt::ISODate) + QLatin1Char('\'');
}

// A type's opening and movement sums by its diário key, written by hand
// with the values in the text: each marked account of the chart, then its
// entries through the diário's entity, account and date index (the outer
// join keeps that order; the date and launch type are filters only), the
// two windows summed in one pass, no order asked for.
QByteArray somasDoTipo(const ContextoCC& cc, const DescricaoTipo& t) {
    const PeriodoCC& per = cc.periodo;
    QStringList chave;
    for (const char* c : t.chaveDiario) {
        const QString col = QString::fromLatin1(c);
        const bool nome = !col.contains(QLatin1Char('(')) && !col.contains(QLatin1Char('.')) &&
                          !col.contains(QLatin1Char(' '));
        chave << (nome ? QStringLiteral("D.") + col : col);
    }
    const QString abertura = QStringLiteral("D.DATAE + 0 < %1 AND D.IE + 0 <= %2")
                                 .arg(dataSql(per.aberturaAntes))
                                 .arg(per.ieMaxAbertura);
    QString movimento;
    if (per.movimentoDesde.isValid())
        movimento = QStringLiteral("D.DATAE + 0 >= %1 AND ").arg(dataSql(per.movimentoDesde));
    movimento += QStringLiteral("D.DATAE + 0 <= %1 AND D.IE + 0 BETWEEN %2 AND %3")
                     .arg(dataSql(per.movimentoAte))
                     .arg(per.ieMinMovimento)
                     .arg(per.ieMaxMovimento);
    if (per.soDetalha14) movimento += QStringLiteral(" AND COALESCE(P.DETALHA_14, 'S') = 'S'");
    QStringList grupo;
    for (qsizetype i = 1; i <= chave.size(); ++i)
        grupo << QString::number(i);
    QString sql = QStringLiteral("SELECT ") + chave.join(QStringLiteral(", "));
    for (const QString& janela : {abertura, movimento})
        for (const char* valor : {"CREDI", "DEBIT"})
            sql += QStringLiteral(", SUM(IIF(%1, D.%2, NULL))").arg(janela, QLatin1String(valor));
    sql += QStringLiteral(" FROM CONPLA_TCE P LEFT JOIN CONDIA_TCE D ON D.BALCO = P.BALCO") +
           ugsDaExecucao(cc) + QStringLiteral(" AND ((") + abertura + QStringLiteral(") OR (") + movimento +
           QStringLiteral("))");
    if (!t.juncoes.isEmpty()) sql += QLatin1Char(' ') + t.juncoes.trimmed();
    sql += QStringLiteral(" WHERE P.ESPECIFIC LIKE '") + t.marcador() +
           QStringLiteral("' AND D.SEQUENCIA IS NOT NULL GROUP BY ") + grupo.join(QStringLiteral(", "));
    return sql.toLatin1();
}

// What a type's aggregate read: its groups, and those with a movement (the
// rows the part stages from).
struct SomasLidas {
    long long grupos = 0, comMovimento = 0;
};

// The key fields and sums of a group read from the message buffer as they
// are, kept so that nothing is left unread.
volatile long long lidoDaReferencia = 0;

// The reference: each type's sums fetched bare, every field of every row
// read from the message buffer.
std::vector<double> consultasDeReferencia(bench::LeituraBruta& bruta,
                                          const std::vector<QByteArray>& consultas,
                                          std::vector<SomasLidas>* lidas = nullptr) {
    std::vector<double> tempos;
    for (const QByteArray& sql : consultas) {
        SomasLidas s;
        long long lido = 0;
        tempos.push_back(bench::seconds([&] {
            s.grupos = bruta.leLinhas(sql, [&](const bench::LinhaBruta& r) {
                const int k = r.campos() - 4;
                for (int i = 0; i < k; ++i)
                    if (!r.nulo(i))
                        lido += r.tipo(i) == SQL_TEXT || r.tipo(i) == SQL_VARYING
                                    ? static_cast<long long>(r.texto(i).size())
                                    : 1;
                for (int i = k; i < k + 4; ++i)
                    if (!r.nulo(i)) lido += r.inteiro(i);
                s.comMovimento += !r.nulo(k + 2);
            });
        }));
        lidoDaReferencia = lido;
        if (lidas) lidas->push_back(s);
    }
    return tempos;
}

// The rows the run cannot do without: the diário rows of the run's entity
// (its UGs) up to the end of the month, of the accounts marked for any of
// the types, with the columns the types read (their keys, their required
// details, the date, launch type and amounts), reached as the best plan
// reaches them: each marked account of the chart, then its entries through
// the diário's entity, account and date index.
QByteArray linhasDaExecucao(const ContextoCC& cc, const std::vector<Tipo>& tipos) {
    QStringList marcas;
    QSet<QString> colunas{QStringLiteral("UG"),       QStringLiteral("BALCO"), QStringLiteral("DATAE"),
                          QStringLiteral("IE"),       QStringLiteral("DEBIT"), QStringLiteral("CREDI"),
                          QStringLiteral("SEQUENCIA")};
    const QRegularExpression doDiario(QStringLiteral("\\bD\\.([A-Z0-9_]+)"));
    const auto anota = [&](const char* c) {
        const QString t = QString::fromLatin1(c);
        if (!t.contains(QLatin1Char('(')) && !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(' ')))
            colunas.insert(t);
        for (auto m = doDiario.globalMatch(t); m.hasNext();)
            colunas.insert(m.next().captured(1));
    };
    for (const Tipo& t : tipos) {
        marcas << QStringLiteral("P.ESPECIFIC LIKE '%1'").arg(t.d->marcador());
        for (const char* c : t.d->chaveDiario)
            anota(c);
        for (const ColunaObrigatoria& c : t.d->obrigatorias)
            c.expressao ? anota(c.expressao) : anota(c.coluna);
    }
    QStringList lista(colunas.begin(), colunas.end());
    lista.sort();
    for (QString& c : lista)
        c.prepend(QStringLiteral("D."));
    // Last, which types the row's account serves.
    lista << QStringLiteral("P.ESPECIFIC");
    const QString ugs = ugsDaExecucao(cc);
    return (QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM CONPLA_TCE P INNER JOIN CONDIA_TCE D ON D.BALCO = P.BALCO") + ugs +
            QStringLiteral(" AND D.DATAE <= DATE '") + cc.periodo.movimentoAte.toString(Qt::ISODate) +
            QStringLiteral("' WHERE ") + marcas.join(QStringLiteral(" OR ")))
        .toLatin1();
}

// A type's movement of the month in cents: debits and credits.
struct Movimento {
    long long debito = 0, credito = 0;
};

// The position of column `nome` ("D.DATAE") in the select list of `sql`.
int posicaoDaColuna(const QByteArray& sql, const char* nome) {
    const QByteArray lista = sql.mid(7, sql.indexOf(" FROM ") - 7);
    const QList<QByteArray> colunas = lista.split(',');
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].trimmed() == nome) return i;
    return -1;
}

// Each type's movement in the bare fetch's rows: the rows of the month's
// movement window whose account is marked for the type, summed in code.
std::vector<Movimento> movimentoDasLinhas(bench::LeituraBruta& bruta, const QByteArray& sql,
                                          const std::vector<Tipo>& tipos, const PeriodoCC& per) {
    const int data = posicaoDaColuna(sql, "D.DATAE"), ie = posicaoDaColuna(sql, "D.IE"),
              debito = posicaoDaColuna(sql, "D.DEBIT"), credito = posicaoDaColuna(sql, "D.CREDI"),
              especific = posicaoDaColuna(sql, "P.ESPECIFIC");
    std::vector<std::string> marcas;
    for (const Tipo& t : tipos)
        marcas.push_back('(' + std::to_string(t.numero) + ')');
    const long long desde = per.movimentoDesde.isValid() ? per.movimentoDesde.toJulianDay() : 0;
    const long long ate = per.movimentoAte.toJulianDay();
    std::vector<Movimento> m(tipos.size());
    bruta.leLinhas(sql, [&](const bench::LinhaBruta& r) {
        const long long dia = r.dia(data);
        const long long tipoLanc = r.inteiro(ie);
        if (dia < desde || dia > ate || tipoLanc < per.ieMinMovimento || tipoLanc > per.ieMaxMovimento ||
            r.nulo(especific))
            return;
        const std::string_view e = r.texto(especific);
        for (std::size_t i = 0; i < tipos.size(); ++i)
            if (e.find(marcas[i]) != std::string_view::npos) {
                m[i].debito += r.nulo(debito) ? 0 : r.inteiro(debito);
                m[i].credito += r.nulo(credito) ? 0 : r.inteiro(credito);
            }
    });
    return m;
}

// Leaves nothing staged for the run's entity and month, so that what the
// staging holds after the part's run is that run's.
void apagaEstagio(db::Connection& con, const ContextoCC& cc, const std::vector<Tipo>& tipos) {
    db::Transaction tx(con);
    for (const Tipo& t : tipos)
        tx.execute(QStringLiteral("DELETE FROM %1 WHERE ENTIDADE_VOXA = ? AND EXERC = ? AND MES = ?")
                       .arg(tipoContaCorrente(t.numero)->tabelaTexto()),
                   {kEntidade, QString::number(cc.ctx.exercicio), cc.ctx.MM()});
    tx.commit();
}

// Each type's movement as the part staged it for the run's entity and month.
std::vector<Movimento> movimentoEstagiado(db::Connection& con, const ContextoCC& cc,
                                          const std::vector<Tipo>& tipos) {
    std::vector<Movimento> m;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const Tipo& t : tipos) {
        db::Statement st(tx,
                         QStringLiteral("SELECT CAST(COALESCE(SUM(MOVIMENTODEBITO), 0) * 100 AS BIGINT),"
                                        " CAST(COALESCE(SUM(MOVIMENTOCREDITO), 0) * 100 AS BIGINT) FROM %1"
                                        " WHERE ENTIDADE_VOXA = ? AND EXERC = ? AND MES = ?")
                             .arg(tipoContaCorrente(t.numero)->tabelaTexto()));
        st.bindAll({kEntidade, QString::number(cc.ctx.exercicio), cc.ctx.MM()});
        auto rs = st.query();
        Movimento v;
        if (rs.next()) v = {rs.value(0).toInt64(), rs.value(1).toInt64()};
        m.push_back(v);
    }
    return m;
}

std::string emReais(long long centavos) {
    char b[32];
    std::snprintf(b, sizeof b, "%s%lld.%02lld", centavos < 0 ? "-" : "", std::llabs(centavos) / 100,
                  std::llabs(centavos) % 100);
    return b;
}

void imprimeCarga(const char* quando) {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly)) std::printf("load %s: %s", quando, f.readAll().constData());
}

double soma(const std::vector<double>& v) {
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int entradas = 500000, contas = 5000, vezes = 3;
    QString base, omite;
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
        else if (args[i] == QLatin1String("--omit") && temValor &&
                 (args[i + 1] == QLatin1String("project") || args[i + 1] == QLatin1String("reference") ||
                  args[i + 1] == QLatin1String("bare-fetch")))
            omite = args[++i];
        else {
            std::fprintf(stderr, "usage: voxa_bench_contascorrentes [--entries N] [--accounts N] [--runs R] "
                                 "[--dir folder] [--omit project|reference|bare-fetch]\n");
            return 2;
        }
    }
    const bool semParte = omite == QLatin1String("project");
    const bool semReferencia = omite == QLatin1String("reference");
    const bool semBrutas = semReferencia || omite == QLatin1String("bare-fetch");

    try {
        QTemporaryDir pasta;
        const demo::DemoLayout layout = bench::demoMunicipality(entradas, contas, base, pasta.path());
        db::Connection con;
        con.open({.database = layout.mainDb});
        ScriptedDialogs dialogos; // no box waits for an answer
        LogMensalMemoria log;
        TdmMensais dm;
        dm.tela = &log;
        dm.setConexao(&con);
        bench::resetPeakRss();
        const double memoriaInicial = bench::peakRssMiB();

        const ContextoExecucao ctx = contexto(con, pasta.path() + QLatin1Char('/'));
        ContextoCC cc{.ctx = ctx};
        cc.periodo = periodoContaCorrente(ctx.exercicio, kMes, {});
        cc.verificaSaldo = true;
        defineEntidade(cc);
        const QString caminho = pasta.path() + QStringLiteral("/CC.XML");
        const std::vector<Tipo> tipos = tiposDescritos();

        bench::LeituraBruta bruta(layout.mainDb);
        const QByteArray marcadas = linhasDaExecucao(cc, tipos);

        // Once each before timing: warm page cache, and the sizes.
        imprimeCarga("at start");
        std::vector<QByteArray> consultas;
        for (const Tipo& t : tipos)
            consultas.push_back(somasDoTipo(cc, *t.d));
        std::vector<ResultadoTipo> resultados;
        std::vector<SomasLidas> lidas;
        const auto parte = [&](std::vector<ResultadoTipo>* r) {
            return semParte ? std::vector<double>(tipos.size(), 0.0)
                            : geraDoProjeto(cc, dm, tipos, caminho, r);
        };
        const auto agregados = [&](std::vector<SomasLidas>* l) {
            return semReferencia ? std::vector<double>(tipos.size(), 0.0)
                                 : consultasDeReferencia(bruta, consultas, l);
        };
        const auto leBrutas = [&] { return semBrutas ? 0LL : bruta.leTudo(marcadas); };
        QFile::remove(caminho);
        apagaEstagio(con, cc, tipos);
        const long long lidosParte = bench::registrosLidosEm(con, [&] { parte(&resultados); });
        const long long lidosConsultas = bench::registrosLidosEm(con, [&] { agregados(&lidas); });
        long long linhasMarcadas = 0;
        const long long lidosBrutos = bench::registrosLidosEm(con, [&] { linhasMarcadas = leBrutas(); });
        std::printf(
            "December's contas-correntes part of entity %d, %d entries, %zu types with a description; "
            "reference: %lld diário rows of the entity's marked accounts up to the month's end\n",
            kEntidade, entradas, tipos.size(), linhasMarcadas);
        std::printf(
            "records read by the engine: the part %lld, the aggregate queries %lld, the bare fetch %lld\n",
            lidosParte, lidosConsultas, lidosBrutos);
        // Both sides read the same groups, type by type, or the ratios
        // mean nothing.
        bench::Conferencia conferencia("the part", "the aggregates");
        long long gruposParte = 0, gruposReferencia = 0;
        bool cadaTipo = resultados.size() == tipos.size() && lidas.size() == tipos.size();
        for (std::size_t i = 0; i < std::min(resultados.size(), lidas.size()); ++i) {
            gruposParte += resultados[i].grupos;
            gruposReferencia += lidas[i].comMovimento;
            if (resultados[i].grupos != lidas[i].comMovimento) {
                std::printf("type %d: the part read %d groups with a movement, its aggregate %lld\n",
                            tipos[i].numero, resultados[i].grupos, lidas[i].comMovimento);
                cadaTipo = false;
            }
        }
        conferencia.compara("groups with a movement", gruposParte, gruposReferencia);
        conferencia.confere("every type the same groups", cadaTipo);
        conferencia.confere("file written", QFileInfo(caminho).size() > 0);
        // The bare fetch holds every row of the month's movement the part
        // staged, type by type.
        bench::Conferencia brutas("the part", "the bare fetch");
        const std::vector<Movimento> estagiado = movimentoEstagiado(con, cc, tipos);
        const std::vector<Movimento> dasLinhas = semBrutas
                                                     ? std::vector<Movimento>(tipos.size())
                                                     : movimentoDasLinhas(bruta, marcadas, tipos, cc.periodo);
        bool cadaMovimento = true;
        long long debitoParte = 0, debitoBruto = 0, creditoParte = 0, creditoBruto = 0;
        for (std::size_t i = 0; i < tipos.size(); ++i) {
            debitoParte += estagiado[i].debito;
            creditoParte += estagiado[i].credito;
            debitoBruto += dasLinhas[i].debito;
            creditoBruto += dasLinhas[i].credito;
            if (estagiado[i].debito != dasLinhas[i].debito || estagiado[i].credito != dasLinhas[i].credito) {
                std::printf(
                    "type %d: the part staged a movement of %s D, %s C; the bare fetch's rows hold %s D, "
                    "%s C\n",
                    tipos[i].numero, emReais(estagiado[i].debito).c_str(),
                    emReais(estagiado[i].credito).c_str(), emReais(dasLinhas[i].debito).c_str(),
                    emReais(dasLinhas[i].credito).c_str());
                cadaMovimento = false;
            }
        }
        brutas.compara("movement debits of the types", emReais(debitoParte), emReais(debitoBruto));
        brutas.compara("movement credits of the types", emReais(creditoParte), emReais(creditoBruto));
        brutas.confere("every type the same movement", cadaMovimento);
        brutas.confere("some rows in the bare fetch", linhasMarcadas > 0);
        if (!conferencia.iguais()) return conferencia.codigoDeSaida();
        if (!brutas.iguais()) return brutas.codigoDeSaida();

        // Alternate runs; per type the median of its times.
        std::map<int, std::vector<double>> projeto, referencia;
        std::vector<bench::Pair> pares, paresBrutos;
        for (int r = 0; r < vezes; ++r) {
            bench::Pair par;
            const double cpu0 = bench::processCpuSeconds();
            const std::vector<double> tp = parte(nullptr);
            par.project = {soma(tp), bench::processCpuSeconds() - cpu0};
            const double cpu1 = bench::processCpuSeconds();
            const std::vector<double> tr = agregados(nullptr);
            par.reference = {soma(tr), bench::processCpuSeconds() - cpu1};
            bench::Pair bruto{.project = par.project};
            bruto.reference = bench::measure([&] { leBrutas(); });
            for (std::size_t i = 0; i < tipos.size(); ++i) {
                projeto[tipos[i].numero].push_back(tp[i]);
                referencia[tipos[i].numero].push_back(tr[i]);
            }
            std::printf("  run %d: part %.3f s, aggregate queries %.3f s, ratio %.2f; bare fetch %.3f s, "
                        "ratio %.2f\n",
                        r + 1, par.project.wall, par.reference.wall, par.ratio(), bruto.reference.wall,
                        bruto.ratio());
            std::fflush(stdout);
            pares.push_back(par);
            paresBrutos.push_back(bruto);
        }

        std::printf("\n%-4s %-42s %8s %9s %10s %10s %7s\n", "type", "element", "items", "sum rows", "part s",
                    "queries s", "ratio");
        // The types that read their rows together share one reading, which
        // the first of them pays for: they are judged as one.
        int acima = 0, juntos = 0;
        double pJuntos = 0, qJuntos = 0;
        for (std::size_t i = 0; i < tipos.size(); ++i) {
            const int n = tipos[i].numero;
            const double p = bench::median(projeto[n]), q = bench::median(referencia[n]);
            const double razao = q > 0 ? p / q : 0;
            const bool conjunta = leEmConjunto(*tipos[i].d);
            if (conjunta) {
                ++juntos;
                pJuntos += p;
                qJuntos += q;
            } else if (razao > 2.0) {
                ++acima;
            }
            std::printf("%-4d %-42s %8lld %9lld %10.3f %10.3f %7.2f%s\n", n, tipoContaCorrente(n)->marcador,
                        static_cast<long long>(resultados[i].itens), lidas[i].grupos, p, q, razao,
                        conjunta      ? "  (reads together)"
                        : razao > 2.0 ? "  over 2x"
                                      : "");
        }
        if (juntos > 0)
            std::printf("the %d types reading together: part %.3f s, their queries %.3f s, ratio %.2f%s\n",
                        juntos, pJuntos, qJuntos, qJuntos > 0 ? pJuntos / qJuntos : 0.0,
                        qJuntos > 0 && pJuntos / qJuntos > 2.0 ? "  over 2x" : "");
        std::printf("\n");
        bench::printRatio("whole part / aggregate queries", pares, 2.0, "part", "queries");
        std::printf("types over 2x: %d of the %zu that read alone\n\n", acima,
                    tipos.size() - std::size_t(juntos));
        bench::printRatio("whole part / bare fetch of the run's rows", paresBrutos, 2.5, "part",
                          "bare fetch");

        const double pico = bench::peakRssMiB();
        std::printf("\npeak memory of the generation: %.1f MB (at start %.1f MB; target: under 300 MB): %s\n",
                    pico, memoriaInicial, pico < 300 ? "ok" : "OVER");
        imprimeCarga("at end");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
