/*
 * Holds the decisions behind a trial-balance window: whether recalculation is allowed, which rows,
 * totals and legend a view has, what the grid lets through and what is passed on to the ledger.
 * The functions keep no state between calls; they work on the caller's transaction and on the
 * settings from leConfiguracao, which is therefore called first. decideAgrupamento comes before
 * lerVisao and lancamentosSemConta, because its result selects their entity condition. The rows of
 * lerVisao then pass through FiltroGrade::aceita in memory, and one of them can be handed to
 * pedidoRazao, which may show a message to the user itself.
 */
#include "trialbalance/TelaBalancete.h"

#include "core/base/Dialogs.h"
#include "core/writer/Filtros.h"
#include "trialbalance/SqlTela.h"

#include <QRegularExpression>

#include <algorithm>

namespace voxa::trialbalance {

using db::Value;

// A namespace-scope const is local to its source unless declared extern first, so the header's
// extern declarations must stay visible above these definitions for other sources to link to them.
const QString kMsgRecalcularDesabilitado = QStringLiteral(
    "O botão recalcular será desabilitado, pois, os valores serão calculados sobre a importação do balancete "
    "individual de cada entidade!!!");
const QString kTextoAbertura =
    QStringLiteral("Visualizar a <Abertura atual> ou <XML carregado contendo o encerramento> ");
const QString kMsgRazaoSintetica = QStringLiteral(
    "PARA EMITIR O RAZÃO DA CONTA! CLIQUE DUAS VEZES SOBRE UMA CONTA ANALITICA! ESSA CONTA É SINTÉTICA!");
const QString kMsgTitulos =
    QStringLiteral("Os lançamentos mostrados anteriormente em contas títulos podem prejudicar o balancete!");

// The position is the value used in calculations: 0 is the opening, 1 to 12 the calendar months,
// 13 and 14 the closings and 15 the whole year. pedidoRazao branches on these same numbers, so an
// item cannot be moved or inserted on its own.
const QStringList& nomesMeses() {
    static const QStringList k{QStringLiteral("Saldo Abertura"),
                               QStringLiteral("Janeiro"),
                               QStringLiteral("Fevereiro"),
                               QStringLiteral("Março"),
                               QStringLiteral("Abril"),
                               QStringLiteral("Maio"),
                               QStringLiteral("Junho"),
                               QStringLiteral("Julho"),
                               QStringLiteral("Agosto"),
                               QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"),
                               QStringLiteral("Novembro"),
                               QStringLiteral("Dezembro"),
                               QStringLiteral("13º Mês - Encerramento Parcial"),
                               QStringLiteral("14º Mês - Encerramento Final"),
                               QStringLiteral("Acumulado do Ano")};
    return k;
}

const QStringList& nomesTipos() {
    static const QStringList k{QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("BALANCETE-CONJUNTO"),
                               QStringLiteral("BALANCETE-CONSOLIDADO")};
    return k;
}

namespace {

// NULL becomes an empty string and the padding of fixed-width columns is dropped; without the
// trim, comparisons such as tipo == "A" could fail on padded text.
QString aparado(const db::ResultSet& rs, int col) {
    return rs.isNull(col) ? QString() : rs.toString(col).trimmed();
}

// " AND A.UG IN (?, ?)" over `ugs`, values appended.
QString condicaoLista(const std::vector<int>& ugs, std::vector<Value>& p) {
    // Needs a non-empty list, since no entities would leave "()", which is not valid SQL; both
    // callers test for that first. Values are appended in placeholder order after whatever `p`
    // already holds.
    QString s = sql::kUgNaLista;
    for (size_t i = 0; i < ugs.size(); ++i) {
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
        p.emplace_back(ugs[i]);
    }
    return s + QLatin1Char(')');
}

// The entity condition of an isolated view: the court code's entities when
// grouped, else the entity.
QString condicaoIsolado(const PedidoVisao& pedido, std::vector<Value>& p) {
    if (pedido.agrupamento.mesmoCodigo && pedido.agrupamento.codAudesp) {
        p.emplace_back(*pedido.agrupamento.codAudesp);
        return sql::kUgDoCodigo;
    }
    // Without an entity 0 is bound, so the condition still gets the one value its placeholder
    // needs.
    p.emplace_back(pedido.entidade.value_or(0));
    return sql::kUgIgual;
}

// Tells whether the month has rows for the view's entity or code. The month is put in `p` first
// because its placeholder precedes the one in the appended condition.
bool temMes(db::Transaction& tx, const PedidoVisao& pedido, int mes) {
    std::vector<Value> p{mes};
    const QString sql = QString(sql::kTemMes) + condicaoIsolado(pedido, p);
    return tx.scalar(sql, p).toInt() > 0;
}

// Reads by position, for the isolated and the joint queries alike, so both must select the same
// columns in the same order. Credit (4) comes before debit (5) here.
LinhaBalancete leLinha(const db::ResultSet& rs) {
    LinhaBalancete l;
    l.mes = rs.toInt(0);
    l.ug = rs.toInt(1);
    l.balco = aparado(rs, 2);
    l.saldoInicial = rs.toMoney(3);
    l.credito = rs.toMoney(4);
    l.debito = rs.toMoney(5);
    l.saldoFinal = rs.toMoney(6);
    l.grupo = aparado(rs, 7);
    l.tipo = aparado(rs, 8);
    l.dc = aparado(rs, 9);
    l.titco = aparado(rs, 10);
    l.especific = aparado(rs, 11);
    l.isf = aparado(rs, 12);
    if (l.isf.isEmpty()) l.isf = QStringLiteral("-");
    return l;
}

// SQL LIKE of a pattern whose only wildcards are '%' and '_'.
bool como(const QString& valor, const QString& padrao) {
    // Each other character is escaped so that it matches literally, and the pattern is anchored at
    // both ends: "11%" turns into "11.*", which accepts "1105" but not "211". Matching is
    // case-sensitive, which is why aceita upper-cases the account first.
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
                              QRegularExpression::DotMatchesEverythingOption)
        .match(valor)
        .hasMatch();
}

} // namespace

// Without a settings row the defaults remain: empty state, entity 0, no lock and year 0, so sp()
// is false.
ConfiguracaoBalancete leConfiguracao(db::Transaction& tx) {
    ConfiguracaoBalancete c;
    db::Statement st(tx, sql::kCliente);
    auto rs = st.query();
    if (rs.next()) {
        c.estado = aparado(rs, 0);
        c.tipoBalanc = aparado(rs, 1);
        c.empresa = rs.isNull(2) ? 0 : rs.toInt(2);
        if (!rs.isNull(3)) c.trava = rs.toDate(3);
        // The year is read as text; toInt gives 0 when it is empty or not a number.
        c.ano = aparado(rs, 4).toInt();
    }
    return c;
}

// The month of the lock date itself stays open: a lock in April gives 3, while one in January
// gives 0, which mesBloqueado treats as no lock.
int mesTravado(const ConfiguracaoBalancete& cfg) {
    return cfg.trava.isValid() ? cfg.trava.month() - 1 : -1;
}

// Once a month is locked the opening (index 0) is locked with it: with travado = 3, items 0 to 3
// are blocked and 4 is free.
bool mesBloqueado(int indice, int travado) {
    return travado >= 1 && indice <= travado;
}

// Outside SP a joint request is switched to the consolidated package and recalculation stays
// enabled, so callers must go on with `h.tipo` and not with the kind they passed. In SP the kind
// is kept, but joint and consolidated disable the button.
Habilitacao aoMudarTipo(const ConfiguracaoBalancete& cfg, int tipo) {
    Habilitacao h;
    h.tipo = tipo;
    if (!cfg.sp()) {
        if (tipo == Conjunto) {
            h.mensagem = QStringLiteral("Esse tipo de Balancete não é utilizado para seu estado (") +
                         cfg.estado + QStringLiteral(") calcule o balancete isolado ou consolidado!!!");
            h.tipo = Consolidado;
        }
        h.habilitado = true;
    } else if (tipo == Conjunto || tipo == Consolidado) {
        h.habilitado = false;
        h.mensagem = kMsgRecalcularDesabilitado;
    }
    return h;
}

std::optional<Habilitacao> aoVerificarEntidade(db::Transaction& tx, const ConfiguracaoBalancete& cfg,
                                               int entidade, int mes) {
    // An empty result tells the caller to leave the button as it is, unlike a Habilitacao with
    // default values, which enables it.
    if (!cfg.sp()) return std::nullopt;
    Habilitacao h;
    h.tipo = Isolado;
    QString gera;
    std::optional<int> codigo;
    {
        db::Statement st(tx, sql::kEntidadeRecalculo);
        st.bind(0, entidade);
        auto rs = st.query();
        if (rs.next()) {
            gera = aparado(rs, 0);
            if (!rs.isNull(1)) codigo = rs.toInt(1);
        }
    }
    // The settings row's own entity, or one whose first column is "S", may be recalculated in
    // whatever month.
    if (entidade == cfg.empresa || gera == QLatin1String("S")) return h;
    if (cfg.tipoBalanc == QLatin1String("G")) {
        std::optional<int> codigoCliente;
        db::Statement st(tx, sql::kEntidadeRecalculo);
        st.bind(0, cfg.empresa);
        auto rs = st.query();
        if (rs.next() && !rs.isNull(1)) codigoCliente = rs.toInt(1);
        // `codigo` is tested first because two empty optionals compare equal; otherwise two
        // entities without a code would count as sharing one. Under "G", the opening and no month
        // (0 and -1) are also allowed.
        if ((codigo && codigo == codigoCliente) || mes <= 0) return h;
    }
    h.habilitado = false;
    h.mensagem = kMsgRecalcularDesabilitado;
    return h;
}

// The whole text has to be a number: " 12 " gives 12, while "12a", an empty box or a value too
// large for int give nothing.
std::optional<int> codigoDigitado(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// No row gives nothing, whereas a row with a NULL name gives an empty string, so callers can tell
// an unknown code from an unnamed entity.
std::optional<QString> nomeEntidade(db::Transaction& tx, int entidade) {
    db::Statement st(tx, sql::kNomeEntidade);
    st.bind(0, entidade);
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    return aparado(rs, 0);
}

std::optional<QString> descricaoGrupo(db::Transaction& tx, int grupo) {
    db::Statement st(tx, sql::kDescricaoGrupo);
    st.bind(0, grupo);
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    return aparado(rs, 0);
}

std::vector<int> entidadesDoGrupo(db::Transaction& tx, int grupo) {
    std::vector<int> out;
    db::Statement st(tx, sql::kEntidadesDoGrupo);
    st.bind(0, grupo);
    for (auto rs = st.query(); rs.next();)
        out.push_back(rs.toInt(0));
    return out;
}

Agrupamento decideAgrupamento(db::Transaction& tx, const ConfiguracaoBalancete& cfg, int tipo,
                              std::optional<int> entidade) {
    Agrupamento a;
    if (!cfg.sp() || tipo != Isolado || cfg.tipoBalanc != QLatin1String("G") || !entidade) return a;
    // The calculation's own rule decides which entities are summed.
    const EscopoEntidades e = escopoDaExecucao(tx, Pacote::Isolado, *entidade);
    // The code is kept even when nothing is summed, so its presence does not mean grouping;
    // condicaoIsolado and lancamentosSemConta test `mesmoCodigo` as well.
    a.codAudesp = e.codAudesp;
    if (!e.somaGrupo()) return a;
    a.mesmoCodigo = true;
    a.entidades = e.grupo;
    QStringList codigos;
    for (int u : e.grupo)
        codigos << QString::number(u);
    a.mensagem = QStringLiteral("O Calculo do balancete sempre envolverá a soma das entidades (") +
                 codigos.join(QLatin1Char(',')) +
                 QStringLiteral(") pois são entidades com mesmo codigo do TCE!");
    return a;
}

Visao lerVisao(db::Transaction& tx, const ConfiguracaoBalancete& cfg, const PedidoVisao& pedido,
               const PerguntaAbertura& pergunta) {
    Visao v;
    std::vector<Value> p;
    QString linhas;
    if (pedido.tipo == Isolado) {
        int mes = pedido.mes;
        // A loaded closing is stored as month -1 beside the opening's month 0. If just -1 has rows
        // it is shown without asking; if both have rows, the question is put for years up to 2009
        // and later years show the opening.
        if (mes == 0 && temMes(tx, pedido, -1)) {
            if (!temMes(tx, pedido, 0))
                mes = -1;
            else if (cfg.ano <= 2009) {
                // A missing callback counts as a cancel, and the view returns without rows.
                switch (pergunta ? pergunta() : EscolhaAbertura::Cancelar) {
                case EscolhaAbertura::Abertura:
                    break;
                case EscolhaAbertura::Xml:
                    mes = -1;
                    break;
                case EscolhaAbertura::Cancelar:
                    v.cancelada = true;
                    return v;
                }
            }
        }
        v.mesLido = mes;
        // The month goes in before condicaoIsolado appends its value, in the order of the
        // placeholders.
        p.emplace_back(mes);
        linhas = QString(sql::kLinhasIsolado) + condicaoIsolado(pedido, p) + sql::kLinhasIsoladoFim;
    } else {
        v.mesLido = pedido.mes;
        std::vector<Value> g;
        // A missing or empty group leaves the condition out, so the view is not restricted by
        // group.
        const QString x = pedido.entidadesGrupo && !pedido.entidadesGrupo->empty()
                              ? condicaoLista(*pedido.entidadesGrupo, g)
                              : QString();
        // The joint query has two halves, each with its own month and entity list, and
        // placeholders are positional, so the values are repeated. For month 3 and group {5, 7}
        // they are 3, 5, 7, 3, 5, 7.
        for (int i = 0; i < 2; ++i) {
            p.emplace_back(pedido.mes);
            p.insert(p.end(), g.begin(), g.end());
        }
        linhas = sql::kLinhasConjunto1 + x + sql::kLinhasConjunto2 + x + sql::kLinhasConjuntoFim;
    }
    {
        db::Statement st(tx, linhas);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            v.linhas.push_back(leLinha(rs));
    }
    // The totals of the analytic accounts' own rows (the sums under UG 0 of
    // a joint view are not counted twice) and the entities shown, from the
    // rows read: one pass over the month instead of three.
    std::vector<int> ugs;
    for (const LinhaBalancete& l : v.linhas) {
        if (pedido.tipo != Isolado && l.ug == 0) continue;
        // Synthetic accounts are left out because they already carry the sums of the analytic ones
        // below them; adding both would count amounts twice.
        if (l.tipo == QLatin1String("A")) {
            v.totais.saldoInicial += l.saldoInicial;
            v.totais.debito += l.debito;
            v.totais.credito += l.credito;
            v.totais.saldoFinal += l.saldoFinal;
        }
        if (pedido.tipo != Isolado && std::find(ugs.begin(), ugs.end(), l.ug) == ugs.end())
            ugs.push_back(l.ug);
    }
    // `ugs` stays empty for an isolated view, which thus gets no legend. Otherwise the entity
    // names are read and matched in memory; codes are cut to their last two digits, so 5 shows as
    // "05" and 123 as "23".
    if (!ugs.empty()) {
        db::Statement st(tx, sql::kNomesEntidades);
        for (auto rs = st.query(); rs.next();)
            if (std::find(ugs.begin(), ugs.end(), rs.toInt(0)) != ugs.end())
                v.legenda.push_back({QStringLiteral("%1").arg(rs.toInt(0), 2, 10, QLatin1Char('0')).right(2),
                                     aparado(rs, 1)});
    }
    return v;
}

// Balances are signed, debit positive and credit negative, so a credit account at 50.00 is
// reversed. A zero balance is not.
bool saldoInvertido(const LinhaBalancete& l) {
    if (l.tipo == QLatin1String("A") && l.dc == QLatin1String("C") && l.saldoFinal > Money()) return true;
    return l.dc == QLatin1String("D") && l.saldoFinal < Money();
}

// The criteria set are combined with AND, while one matching prefix is enough. A criterion left at
// its default lets rows through.
bool FiltroGrade::aceita(const LinhaBalancete& l) const {
    if (!sistema.isNull() && l.grupo != QString(sistema)) return false;
    if (soUgZero && l.ug != 0) return false;
    // The sums under UG 0 pass the group test, so they remain visible beside the group's entities.
    if (ugs && l.ug != 0 && std::find(ugs->begin(), ugs->end(), l.ug) == ugs->end()) return false;
    if (!prefixos.isEmpty()) {
        const QString balco = l.balco.toUpper();
        return std::any_of(prefixos.begin(), prefixos.end(),
                           [&](const QString& p) { return como(balco, p); });
    }
    return true;
}

FiltroGrade filtroPorPrefixo(const EntradaFiltro& e) {
    FiltroGrade f;
    // Just the patterns are taken from the SQL filter; aceita matches them against the rows
    // already loaded, without a new query.
    if (!e.prefixos.isEmpty()) {
        // The same pieces as the search boxes' SQL filter: "11;2" gives 11% and 2%.
        for (const QVariant& v : FILTRO_LIKE_OU(QStringLiteral("BALCO"), e.prefixos).valores)
            f.prefixos << v.toString();
    }
    const bool consolidado = e.tipo == Consolidado;
    // lerVisao sums its totals over the rows read, before this filter applies, so they would not
    // agree with a grid narrowed by prefix.
    f.mostraTotais = !consolidado && e.prefixos.isEmpty();
    // Without the entity tick the consolidated grid shows the UG 0 sums alone; with it, the
    // entities of the chosen group, or all rows when there is no group.
    if (consolidado) {
        if (!e.porEntidade)
            f.soUgZero = true;
        else if (e.entidadesGrupo)
            f.ugs = e.entidadesGrupo;
    }
    return f;
}

// Starts from an empty filter, so a choice of system replaces a prefix filter instead of adding to
// it. The first character of the item is the code compared with GRUPO; a blank item leaves it
// null, which means no restriction.
FiltroGrade filtroPorSistema(const QString& item) {
    FiltroGrade f;
    if (!item.trimmed().isEmpty()) f.sistema = item.trimmed().at(0);
    return f;
}

bool caractereAceito(QChar c) {
    return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char(';');
}

// The numbers match the closing launches that pedidoRazao looks up: 32 and 33 for month 13, 34 for
// month 14. Ordinary months (tag 0) leave these three out, and 15 takes everything.
bool PedidoRazao::marcaTipo(int ie) const {
    switch (tag) {
    case 13:
        return ie == 32 || ie == 33;
    case 14:
        return ie == 34;
    case 15:
        return true;
    default:
        return ie < 32 || ie > 34;
    }
}

std::optional<PedidoRazao> pedidoRazao(db::Transaction& tx, const ConfiguracaoBalancete& cfg, int mes,
                                       const LinhaBalancete& linha, const QString& caixaEntidade,
                                       const std::vector<int>& entidades) {
    // An account without a debit or credit nature is taken as synthetic here; `tipo` is not
    // consulted.
    if (linha.dc.isEmpty()) {
        showMessage(QStringLiteral("Atenção"), kMsgRazaoSintetica);
        return std::nullopt;
    }
    PedidoRazao r;
    r.entidade = caixaEntidade.trimmed();
    r.porEntidade = !r.entidade.isEmpty();
    r.balco = linha.balco;
    r.isf = linha.isf;
    const int ano = cfg.ano;
    // The closing months are dated by the earliest closing launch of the
    // scope, whatever order the rows come in.
    auto encerramento = [&](int de, int ate) -> QDate {
        // The type range is bound first and condicaoLista appends the entities after it. When no
        // launch matches, the scalar is NULL and an invalid date comes back, which the caller
        // turns into a warning.
        std::vector<Value> p{de, ate};
        QString sql = sql::kPrimeiroEncerramento;
        sql += entidades.empty() ? QString(sql::kUgEntidade) : condicaoLista(entidades, p);
        const Value v = tx.scalar(sql, p);
        return v.isNull() ? QDate() : v.toDate();
    };
    if (mes == 0) {
        r.de = r.ate = QDate(ano, 1, 1);
    } else if (mes >= 1 && mes <= 12) {
        // January starts on the 2nd because the 1st is the day used for the opening (month 0), so
        // the two ledgers do not overlap.
        r.de = QDate(ano, mes, mes == 1 ? 2 : 1);
        // Stepping one month on and one day back gives the last day whatever the month's length:
        // February 2024 goes to 1 March and back to the 29th.
        r.ate = QDate(ano, mes, 1).addMonths(1).addDays(-1);
    } else {
        // Month 15 shares the type 34 lookup with month 14, so the year's ledger also needs a
        // final closing launch.
        const QDate d = mes == 13 ? encerramento(32, 33) : encerramento(34, 34);
        if (!d.isValid()) {
            showWarning(mes == 13 ? BalanceteCalculo::kMsgSemEncerramento
                                  : BalanceteCalculo::kMsgSemFinalizacao);
            return std::nullopt;
        }
        // With a closing on 31/12/2023, months 13 and 14 run from 01/12 to 31/12, and month 15
        // from 02/01 to 31/12.
        r.de = mes == 15 ? QDate(ano, 1, 2) : QDate(d.year(), d.month(), 1);
        r.ate = d;
        r.tag = mes;
    }
    return r;
}

QStringList lancamentosSemConta(db::Transaction& tx, int tipo, std::optional<int> entidade,
                                const Agrupamento& agrupamento) {
    std::vector<Value> p;
    QString sql = sql::kSemConta;
    // The entity condition is added just for a non-consolidated package that has a shared code or
    // an entity; otherwise the query covers all entities.
    if (tipo != Consolidado) {
        if (agrupamento.mesmoCodigo && agrupamento.codAudesp) {
            sql += sql::kUgDoCodigo;
            p.emplace_back(*agrupamento.codAudesp);
        } else if (entidade) {
            sql += sql::kUgIgual;
            p.emplace_back(*entidade);
        }
    }
    sql += sql::kSemContaFim;
    QStringList out;
    db::Statement st(tx, sql);
    st.bindAll(p);
    for (auto rs = st.query(); rs.next();)
        out << QStringLiteral("CONTA N.º ") + aparado(rs, 0) +
                   QStringLiteral(" NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º ") +
                   QString::number(rs.toInt(1)) + QStringLiteral(" - UG ") + QString::number(rs.toInt(2)) +
                   QStringLiteral(" -") + aparado(rs, 3);
    return out;
}

// Debit is column 5 and credit column 6 here, the reverse of the order in leLinha.
std::vector<LancamentoTitulo> lancamentosEmTitulos(db::Transaction& tx) {
    std::vector<LancamentoTitulo> out;
    db::Statement st(tx, sql::kLancamentosTitulo);
    for (auto rs = st.query(); rs.next();) {
        LancamentoTitulo l;
        l.sequencia = rs.toInt(0);
        l.ug = rs.toInt(1);
        l.balco = aparado(rs, 2);
        l.discri = aparado(rs, 3);
        l.data = rs.toDate(4);
        l.debito = rs.toMoney(5);
        l.credito = rs.toMoney(6);
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace voxa::trialbalance

namespace voxa::trialbalance {

QString marcaContaCorrente(const QString& especific) {
    if (especific.trimmed().isEmpty()) return {};
    QString digitos;
    for (QChar c : especific)
        if (c.isDigit()) digitos += c;
    // The cut at four characters can drop the closing parenthesis: "12" gives "(12)" but "123"
    // gives "(123".
    return (QLatin1Char('(') + digitos + QLatin1Char(')')).left(4);
}

QString contaMascarada(const QString& balco) {
    // The groups of the mask "!9.9.9.99.99.99".
    static constexpr int kGrupos[] = {1, 1, 1, 2, 2, 2};
    QString out;
    int pos = 0;
    for (int g : kGrupos) {
        if (pos >= balco.size()) break;
        if (!out.isEmpty()) out += QLatin1Char('.');
        out += balco.mid(pos, g);
        pos += g;
    }
    // Digits beyond the nine of the mask are kept, joined to the last group without a dot.
    if (pos < balco.size()) out += balco.mid(pos);
    return out;
}

} // namespace voxa::trialbalance
