// The updated PPA's actions and revenue estimate (see DadosPpa.h).
#include "planning/ppa/DadosPpa.h"

#include "planning/ppa/SqlPpa.h"

#include <QSet>

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

namespace {

// A NULL column stays an empty optional instead of turning into 0, so "no code" and "code 0"
// remain different in the key and in the checks that come later.
std::optional<int> inteiro(const db::ResultSet& r, int coluna) {
    return r.isNull(coluna) ? std::nullopt : std::optional<int>(r.toInt(coluna));
}

// An absent code gives an empty piece, not "0". The key keeps its dots, so ug 1, no uo and ue 3
// begin as "1..3".
QString texto(std::optional<int> v) {
    return v ? QString::number(*v) : QString();
}

// Both queries share this reader, so both must return the same columns: three court codes,
// program, projativ, codacao, four values, then four goals. The cut-off is bound to every
// placeholder, so `parametros` must equal the number of them in the query. Program and projativ
// are trimmed because they are compared as text later.
std::vector<RegistroAcao> leRegistros(db::Transaction& tx, const QString& sqlTexto, const QDate& corte,
                                      int parametros) {
    db::Statement st(tx, sqlTexto);
    std::vector<db::Value> valores(parametros, db::Value(corte));
    st.bindAll(valores);
    std::vector<RegistroAcao> r;
    for (auto rows = st.query(); rows.next();) {
        RegistroAcao a{.ug = inteiro(rows, 0),
                       .uo = inteiro(rows, 1),
                       .ue = inteiro(rows, 2),
                       .programa = rows.toString(3).trimmed(),
                       .projativ = rows.toString(4).trimmed(),
                       .codacao = rows.toInt(5)};
        // A missing value can be read as zero because values are only added up. A missing goal is
        // left empty, because the choice of the goal record tells a goal of 0 from no goal at all.
        for (int i = 0; i < 4; ++i) {
            a.valores[i] = rows.isNull(6 + i) ? Money() : rows.toMoney(6 + i);
            if (!rows.isNull(10 + i)) a.metas[i] = rows.toMoney(10 + i);
        }
        r.push_back(std::move(a));
    }
    return r;
}

// One filled, non-zero goal is enough; the other three may be missing.
bool metaNaoZero(const RegistroAcao& r) {
    return std::any_of(r.metas.begin(), r.metas.end(), [](const auto& m) { return m && *m != Money(); });
}
// All four goals must be present. A record with 0, 0, 0 and one missing goal passes neither this
// test nor metaNaoZero, so it never supplies the goals.
bool metasZero(const RegistroAcao& r) {
    return std::all_of(r.metas.begin(), r.metas.end(), [](const auto& m) { return m && *m == Money(); });
}

} // namespace

// Records and alterations are matched on this text alone, so both must go through this function.
QString funcional(const RegistroAcao& r) {
    return QStringList{texto(r.ug), texto(r.uo), texto(r.ue), r.programa, r.projativ}.join(u'.');
}

// The map holds pointers into `registros`, which is why the span must not change during the call.
// Its order is that of text, so a key starting with "10." comes before one starting with "2.". An
// alteration whose key has no record in `registros` produces no row.
std::vector<LinhaDadosAcao> agrupaAcoes(std::span<const RegistroAcao> registros,
                                        std::span<const RegistroAcao> alteracoes) {
    std::map<QString, std::vector<const RegistroAcao*>> porChave;
    for (const RegistroAcao& r : registros)
        porChave[funcional(r)].push_back(&r);
    std::vector<LinhaDadosAcao> linhas;
    for (auto& [chave, recs] : porChave) {
        // The lowest codacao must come first: front() gives the row its identity, and the find_if
        // searches below stop at the first match.
        std::sort(recs.begin(), recs.end(),
                  [](const RegistroAcao* a, const RegistroAcao* b) { return a->codacao < b->codacao; });
        const RegistroAcao& primeiro = *recs.front();
        LinhaDadosAcao l{.orgao = primeiro.ug.value_or(0),
                         .uo = primeiro.uo,
                         .ue = primeiro.ue,
                         .programa = primeiro.programa,
                         .projativ = primeiro.projativ,
                         .funcional = chave,
                         .codacao = primeiro.codacao};
        for (const RegistroAcao* r : recs)
            for (int i = 0; i < 4; ++i)
                l.valores[i] += r->valores[i];
        // Goals come from one record and are not summed like the values. With record 5 holding
        // goals 0, 0, 0, 0 and record 8 holding 0, 10, 0, 0, record 8 is chosen although 5 is
        // lower. The all-zero search runs only when no record has a non-zero goal.
        auto meta = std::find_if(recs.begin(), recs.end(), [](const auto* r) { return metaNaoZero(*r); });
        if (meta == recs.end())
            meta = std::find_if(recs.begin(), recs.end(), [](const auto* r) { return metasZero(*r); });
        if (meta != recs.end()) {
            l.codacaoMeta = (*meta)->codacao;
            for (int i = 0; i < 4; ++i)
                l.metas[i] = (*meta)->metas[i].value_or(Money());
        }
        // Runs after the goal record is chosen, since codacaoMeta decides which goal changes
        // count. If the goals come from record 8, an alteration of record 5 by 100 still raises
        // the values by 100 but leaves the goals alone.
        for (const RegistroAcao& alt : alteracoes) {
            if (funcional(alt) != chave) continue;
            for (int i = 0; i < 4; ++i)
                l.valores[i] += alt.valores[i];
            // Only the goal record's own alterations change the goals.
            if (l.codacaoMeta && alt.codacao == *l.codacaoMeta)
                for (int i = 0; i < 4; ++i)
                    l.metas[i] += alt.metas[i].value_or(Money());
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// dm.CdsPrograma must already be filled for the same period. With an empty list the total is 0,
// while the rows and their count are still complete.
std::vector<LinhaDadosAcao> RETORNA_DADOSACAO(TdmInicial& dm, const QDate& corte) {
    std::vector<RegistroAcao> registros, alteracoes;
    {
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        registros = leRegistros(tx, sql::acoesPpaEmVigor(), corte, 2);
        alteracoes = leRegistros(tx, sql::alteracoesAcaoPpa(), corte, 2);
    }
    std::vector<LinhaDadosAcao> linhas = agrupaAcoes(registros, alteracoes);
    // A set keeps a program listed twice from counting its actions twice.
    QSet<QString> escritos;
    for (const LinhaPrograma& p : dm.CdsPrograma)
        escritos.insert(p.programa);
    Money total;
    for (const LinhaDadosAcao& l : linhas)
        if (escritos.contains(l.programa))
            for (const Money& v : l.valores)
                total += v;
    // The count takes in every row, including those of programs left out of the total.
    dm.Sumario.qtdDadosAcao = static_cast<int>(linhas.size());
    dm.Sumario.totalAcao = total;
    return linhas;
}

std::span<const CodigoReceitaTribunal> tabelaReceitasTribunal() {
    // The court's code of each revenue of the plan's table; 59 is written as
    // a deduction of "17000000".
    static constexpr CodigoReceitaTribunal tabela[] = {
        {2, "11000000", false},  {6, "12000000", false},  {9, "13000000", false},  {14, "14000000", false},
        {15, "15000000", false}, {16, "16000000", false}, {17, "17000000", false}, {39, "19000000", false},
        {45, "21000000", false}, {49, "22000000", false}, {50, "23000000", false}, {51, "24000000", false},
        {58, "25000000", false}, {59, "17000000", true},  {68, "72000000", false}, {69, "71000000", false},
        {70, "72000000", false}, {71, "73000000", false}, {72, "74000000", false}, {73, "75000000", false},
        {74, "76000000", false}, {75, "77000000", false}, {76, "79000000", false}, {78, "81000000", false},
        {79, "82000000", false}, {80, "83000000", false}, {81, "84000000", false}, {82, "85000000", false},
    };
    return tabela;
}

// An empty answer makes RETORNA_RECEITA drop the row, so a revenue reaches the file only if its
// code is in the table.
std::optional<CodigoReceitaTribunal> codigoReceitaTribunal(int codigoPpa) {
    for (const CodigoReceitaTribunal& c : tabelaReceitasTribunal())
        if (c.codigoPpa == codigoPpa) return c;
    return std::nullopt;
}

std::vector<LinhaReceita> RETORNA_RECEITA(TdmInicial& dm) {
    // The numeric code travels with the row so that sorting is by number: 9 comes before 14, which
    // text order would reverse.
    struct Lida {
        int codigo;
        LinhaReceita linha;
    };
    std::vector<Lida> lidas;
    {
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::kReceitaPpa);
        for (auto rows = st.query(); rows.next();) {
            bool ok = false;
            const QString codigoPpa = rows.toString(0).trimmed();
            const int codigo = codigoPpa.toInt(&ok);
            // toInt answers 0 for text that is not a number, so `ok` is tested before the lookup.
            const auto tribunal = ok ? codigoReceitaTribunal(codigo) : std::nullopt;
            if (!tribunal) continue;
            LinhaReceita l{.codigoPpa = codigoPpa,
                           .codigo = QString::fromLatin1(tribunal->codigo),
                           .receitaDeducao = tribunal->deducao ? u"2"_s : u"1"_s,
                           .tipo = rows.toString(1).trimmed() == u"D" ? u"DIRETA"_s : u"INDIRETA"_s};
            for (int i = 0; i < 4; ++i)
                l.anos[i] = rows.isNull(2 + i) ? Money() : rows.toMoney(2 + i);
            lidas.push_back({codigo, std::move(l)});
        }
    }
    // On equal codes "DIRETA" sorts before "INDIRETA", and rows equal in both keep the query's
    // order.
    std::stable_sort(lidas.begin(), lidas.end(), [](const Lida& a, const Lida& b) {
        return a.codigo != b.codigo ? a.codigo < b.codigo : a.linha.tipo < b.linha.tipo;
    });
    std::vector<LinhaReceita> r;
    Money total;
    // Deductions stay in the list but not in the total. Negative years lower it: 100, -20, 0, 0
    // adds 80. The row is moved out only after its amounts are read.
    for (Lida& l : lidas) {
        if (l.linha.receitaDeducao == u"1")
            for (const Money& v : l.linha.anos)
                total += v;
        r.push_back(std::move(l.linha));
    }
    dm.Sumario.totalReceita = total;
    return r;
}

} // namespace voxa::planning
