/*
 * Computes the conta-corrente rows printed beneath each account line. A request is first turned
 * into an entity condition, then into an opening and a movement window, then into the detail kinds
 * whose tags are in use; these feed a single query whose rows are summed by account, UG, ISF and
 * label. The sums come out of an ordered map, and the lookup by balance line depends on that
 * order. A shared flag gates the whole calculation, so it must be set before the request is made.
 * The query text and its list of bound values are built side by side and have to stay in step.
 */
#include "trialbalance/impressao/Detalhe.h"

#include "core/base/Busy.h"
#include "core/base/Dialogs.h"
#include "core/session/EscopoEntidades.h"
#include "trialbalance/BalanceteCalculo.h"
#include "trialbalance/impressao/SqlImpressao.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace voxa::trialbalance::impressao {

using db::Value;

const QString kMsgGrupoSemEmpresa = QStringLiteral(
    "Nenhuma Empresa foi Encontrada Nesse Grupo! Entre no módulo contas, cadastros auxiliares, Grupo de "
    "Entidades e Crie um Grupo com as entidades que desejar. Por exemplo: Um grupo com o nome Administração "
    "Direta, e insira nesse grupo somente as entidades pertencentes a Administração Direta!");

// One flag for the whole program, handed out by reference so that callers read and assign it
// through the same call.
bool& DETALHA_CREDOR() {
    static bool detalha = false;
    return detalha;
}

// Splits launches between opening and movement by date, and by launch type where both windows
// share a date. The windows must not overlap, or a launch would count twice.
PeriodoDetalhe periodoDetalhe(int mes, int ano, const QDate& finalizacao) {
    PeriodoDetalhe p;
    const QDate primeiro(ano, 1, 1);
    if (mes == 0) {
        // Index 0 shows 1 January alone as movement: for 2023 the opening runs to 31/12/2022.
        p.abertura = {QDate(), primeiro.addDays(-1), kIeMinimo, 31};
        p.movimento = {primeiro, primeiro, kIeMinimo, 31};
    } else if (mes >= 1 && mes <= 12) {
        // January's opening holds the opening launches of 1 January.
        const QDate inicio = mes == 1 ? QDate(ano, 1, 2) : QDate(ano, mes, 1);
        p.abertura = {QDate(), inicio.addDays(-1), kIeMinimo, 31};
        // The end is counted from day 1, not from `inicio`: January's 2 January plus a month less
        // a day would give 1 February. March 2024 opens with everything to 29 February and moves
        // from 1 to 31 March.
        p.movimento = {inicio, QDate(ano, mes, 1).addMonths(1).addDays(-1), kIeMinimo, 31};
    } else if (mes == 13) {
        // Opening and movement both reach the closing date here, so only the type separates them:
        // up to 31 is opening, 32 and 33 are movement.
        p.abertura = {QDate(), finalizacao, kIeMinimo, 31};
        p.movimento = {finalizacao, finalizacao, 32, 33};
    } else if (mes == 14) {
        // One step further than 13: types 32 and 33 now belong to the opening, and type 34 alone
        // is the movement.
        p.abertura = {QDate(), finalizacao, kIeMinimo, 33};
        p.movimento = {finalizacao, finalizacao, 34, 34};
    } else {
        // Index 15 covers the whole exercise, from 2 January to the closing date with type 34
        // included. Any index outside 0 to 14 also lands here.
        p.abertura = {QDate(), primeiro, kIeMinimo, 33};
        p.movimento = {QDate(ano, 1, 2), finalizacao, kIeMinimo, 34};
    }
    return p;
}

std::vector<TipoDetalhe> tiposDetalhe(const QString& estado, int ano) {
    const bool ba = estado == QLatin1String("BA");
    const bool am16 = estado == QLatin1String("AM") && ano >= 2016;
    const bool ba16 = ba && ano >= 2016;
    const bool pi = estado == QLatin1String("PI");

    std::vector<TipoDetalhe> t;
    using T = TipoDetalhe::Tabela;
    // The tag depends on state and year: AM gives 6 and 11 from 2016 but 3 in 2015. BA changes its
    // tag in 2016 too, yet uses its own label in every year.
    t.push_back({"credor", ba ? sql::kRotuloCredorBA : sql::kRotuloCredor, T::Credor,
                 am16   ? std::vector<int>{6, 11}
                 : ba16 ? std::vector<int>{6}
                        : std::vector<int>{3}});

    QLatin1String rotuloBanco = sql::kRotuloBanco;
    if (ba)
        rotuloBanco = sql::kRotuloBancoBA;
    else if ((pi && ano == 2016) || estado == QLatin1String("PE") || estado == QLatin1String("RR") ||
             estado == QLatin1String("PB") || estado == QLatin1String("SP"))
        rotuloBanco = sql::kRotuloBancoDiario;
    // In PI the diário label applies to 2016 only; from 2017 the default label returns and
    // bancoPorContaXml switches the account lookup instead.
    t.push_back({"banco", rotuloBanco, T::Banco, am16 ? std::vector<int>{2, 3} : std::vector<int>{2}});

    t.push_back({"convenio", sql::kRotuloConvenio, T::Credor, {22, 23}});
    t.push_back({"contrato", sql::kRotuloContrato, T::Credor, {am16 ? 13 : 25}});
    t.push_back({"extra", ba ? sql::kRotuloExtraBA : sql::kRotuloExtra, T::Extra, {99}});
    return t;
}

bool bancoPorContaXml(const QString& estado, int ano) {
    return estado == QLatin1String("PI") && ano >= 2017;
}

// Needs `linhas` sorted by account, UG and ISF, as DETALHA_CONTA_CORRENTE leaves it: a binary
// search finds the first match and a scan finds the end. No match gives an empty span. The span
// points into `linhas`, so it lasts only while that vector is alive and unchanged. A blank ISF is
// stored as "-" and must be asked for that way.
std::span<const LinhaDetalhe> Detalhe::daLinha(const QString& balco, int ug, const QString& isf) const {
    const auto chave = [](const LinhaDetalhe& l) { return std::tie(l.balco, l.ug, l.isf); };
    const auto alvo = std::tie(balco, ug, isf);
    const auto de = std::lower_bound(linhas.begin(), linhas.end(), alvo,
                                     [&](const LinhaDetalhe& l, const auto& a) { return chave(l) < a; });
    auto ate = de;
    while (ate != linhas.end() && chave(*ate) == alvo)
        ++ate;
    return {de, ate};
}

namespace {

// The entity condition of the request and the UG a diário row is shown
// under. The scope is the calculation's own rule.
struct Escopo {
    // SQL text added to the queries; its markers take `valores` in order, so the two must be
    // filled together.
    QString condicao;
    std::vector<Value> valores;
    int tipo = Isolado;
    int ugGravada = 0;
    bool somaGrupo = false;

    // Decides which launches merge. With launches of UGs 5 and 7, a consolidated request puts both
    // under 0, a summed group puts both under `ugGravada`, and otherwise each keeps its own UG.
    int ug(int ugLancamento) const {
        if (tipo == Consolidado) return 0;
        return somaGrupo ? ugGravada : ugLancamento;
    }
};

Escopo escopoDoPedido(db::Transaction& tx, const PedidoDetalhe& pedido) {
    Escopo e;
    e.tipo = pedido.tipo;
    if (pedido.tipo == Isolado) {
        const EscopoEntidades ent = escopoDaExecucao(tx, Pacote::Isolado, pedido.entidade.value_or(0));
        e.condicao = ent.condicaoGrupo(QStringLiteral("CONDIA_TCE.UG"), e.valores);
        e.somaGrupo = ent.somaGrupo();
        e.ugGravada = ent.ugGravada;
    } else if (pedido.tipo == Consolidado && pedido.entidadesGrupo && !pedido.entidadesGrupo->empty()) {
        // One marker per entity: a group of 5 and 7 adds two markers here and two values below.
        e.condicao = QStringLiteral(" AND CONDIA_TCE.UG IN (") +
                     sql::marcadores(static_cast<int>(pedido.entidadesGrupo->size())) + QLatin1Char(')');
        for (int u : *pedido.entidadesGrupo)
            e.valores.emplace_back(u);
    } else {
        // A chosen group without entities gets the message, then goes on with the general
        // condition like the requests that chose no group. That condition binds no values.
        if (pedido.tipo == Consolidado && pedido.entidadesGrupo)
            showMessage(QStringLiteral("Atenção"), kMsgGrupoSemEmpresa);
        e.condicao = sql::kDiarioDasEntidades;
    }
    return e;
}

// Whether an account passes the grid's account filter (LIKE patterns such
// as "21%"; none: every account).
bool temPrefixo(const QString& balco, const QStringList& padroes) {
    // Each pattern becomes an anchored regular expression, and one match is enough. "21%" turns
    // into "21.*", so 2111 passes and 1211 does not; other characters are escaped and match
    // literally.
    if (padroes.isEmpty()) return true;
    return std::any_of(padroes.begin(), padroes.end(), [&](const QString& padrao) {
        QString re;
        for (QChar c : padrao) {
            if (c == QLatin1Char('%'))
                re += QStringLiteral(".*");
            else if (c == QLatin1Char('_'))
                re += QLatin1Char('.');
            else
                re += QRegularExpression::escape(QString(c));
        }
        return QRegularExpression(QRegularExpression::anchoredPattern(re),
                                  QRegularExpression::CaseInsensitiveOption)
            .match(balco)
            .hasMatch();
    });
}

struct Soma {
    Money abertura, debito, credito;
};

} // namespace

// The early return leaves the detail empty without touching the database.
Detalhe DETALHA_CONTA_CORRENTE(db::Transaction& tx, const PedidoDetalhe& pedido) {
    Detalhe d;
    if (!DETALHA_CREDOR()) return d;

    // Built before the closing date is looked up, because that query is limited by the same
    // condition.
    const Escopo escopo = escopoDoPedido(tx, pedido);
    QDate finalizacao;
    if (pedido.mes >= 13) {
        // The calculation's closing date: the first final-closing launch
        // of the run's own entities.
        const Value v = tx.scalar(sql::kDataFinalizacao + escopo.condicao, escopo.valores);
        // Without a closing date the windows for 13 to 15 cannot be formed, so the warning is
        // shown, kept in `aviso`, and the detail returned empty.
        if (v.isNull()) {
            d.aviso = pedido.mes == 13 ? BalanceteCalculo::kMsgSemEncerramento
                                       : BalanceteCalculo::kMsgSemFinalizacao;
            showWarning(d.aviso);
            return d;
        }
        finalizacao = v.toDate();
    }
    const PeriodoDetalhe per = periodoDetalhe(pedido.mes, pedido.ano, finalizacao);

    BusyScope espera(QStringLiteral("Criando detalhes..."));
    using Chave = std::tuple<QString, int, QString, QString>;
    // The key order is the print order and the one daLinha searches by; replacing this with an
    // unordered container would break that lookup.
    std::map<Chave, Soma> somas;
    std::set<int> tagsDetalhadas;
    {
        db::Statement st(tx, sql::kTagsDetalhadas);
        for (auto rs = st.query(); rs.next();)
            tagsDetalhadas.insert(rs.toInt(0));
    }
    // One pass for every kind the chosen accounts have.
    std::vector<sql::MembroDetalhe> membros;
    // `rotulos` and `lidas` hold the tags of the kinds kept, bound at two separate places in the
    // query. `porTabela` is indexed by the Tabela enum and also collects the tags of kinds skipped
    // below.
    std::vector<Value> rotulos, porTabela[3], lidas;
    for (const TipoDetalhe& tipo : tiposDetalhe(pedido.estado, pedido.ano)) {
        for (int t : tipo.tags)
            porTabela[static_cast<int>(tipo.tabela)].emplace_back(t);
        // A kind is dropped only when none of its tags is in use. If AM has 11 but not 6, the
        // creditor kind stays and both tags are bound.
        if (std::none_of(tipo.tags.begin(), tipo.tags.end(),
                         [&](int t) { return tagsDetalhadas.count(t) > 0; }))
            continue;
        membros.push_back({tipo.rotulo, static_cast<int>(tipo.tags.size())});
        for (int t : tipo.tags) {
            rotulos.emplace_back(t);
            lidas.emplace_back(t);
        }
    }
    if (!membros.empty()) {
        const QString texto = sql::textoDetalhe(
            membros, static_cast<int>(porTabela[0].size()), static_cast<int>(porTabela[1].size()),
            bancoPorContaXml(pedido.estado, pedido.ano), static_cast<int>(porTabela[2].size()),
            static_cast<int>(lidas.size()), escopo.condicao);
        // The values must follow the markers of the text one by one: label tags, opening windows,
        // movement windows, last date, tags read, entity condition, table tags. With all five
        // kinds in the default setup and no entity values, that is 6 + 6 + 12 + 1 + 6 + 0 + 6 =
        // 37.
        std::vector<Value> p = rotulos;
        // The opening window is bound twice, for the amount and its count, and without a start
        // date because an opening has no lower bound.
        for (int i = 0; i < 2; ++i) {
            p.emplace_back(per.abertura.ate);
            p.emplace_back(per.abertura.ieDe);
            p.emplace_back(per.abertura.ieAte);
        }
        // The movement window is bound three times, for debits, credits and the count.
        for (int i = 0; i < 3; ++i) {
            p.emplace_back(per.movimento.de);
            p.emplace_back(per.movimento.ate);
            p.emplace_back(per.movimento.ieDe);
            p.emplace_back(per.movimento.ieAte);
        }
        // The later of the two ends, so that this limit cuts off neither window.
        p.emplace_back(std::max(per.abertura.ate, per.movimento.ate));
        p.insert(p.end(), lidas.begin(), lidas.end());
        p.insert(p.end(), escopo.valores.begin(), escopo.valores.end());
        for (const auto& tabela : porTabela)
            p.insert(p.end(), tabela.begin(), tabela.end());

        db::Statement st(tx, texto);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();) {
            // Columns: key (0-2), label (3), opening (4) and its count (5),
            // debits (6), credits (7) and the movement's count (8).
            if (rs.toInt64(5) == 0 && rs.toInt64(8) == 0) continue;
            const QString balco = rs.toString(0).trimmed();
            if (!temPrefixo(balco, pedido.prefixos)) continue;
            // Only the first character of the ISF is kept, and null or blank becomes "-", so the
            // key always has a value to compare.
            QString isf = rs.isNull(2) ? QString() : rs.toString(2).trimmed().left(1);
            if (isf.isEmpty()) isf = QStringLiteral("-");
            const QString corrente = rs.isNull(3) ? QString() : rs.toString(3).trimmed();
            // Creates a zeroed sum on first use and adds to it afterwards. In a consolidated
            // request, a debit of 100.00 from UG 5 and one of 50.00 from UG 7 with the same
            // account, ISF and label become one row of 150.00 under UG 0.
            Soma& s = somas[Chave(balco, escopo.ug(rs.toInt(1)), isf, corrente)];
            s.abertura += rs.toMoney(4);
            s.debito += rs.toMoney(6);
            s.credito += rs.toMoney(7);
        }
    }
    d.linhas.reserve(somas.size());
    for (const auto& [chave, s] : somas) {
        const auto& [balco, ug, isf, corrente] = chave;
        // The closing balance is derived, not queried, with debits positive: 100.00 + 50.00 -
        // 30.00 = 120.00. A negative result is a credit balance.
        d.linhas.push_back(
            {balco, ug, isf, corrente, s.abertura, s.debito, s.credito, s.abertura + s.debito - s.credito});
    }
    return d;
}

} // namespace voxa::trialbalance::impressao
