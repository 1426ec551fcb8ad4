// Statements of the balancete contábil file.
#include "monthly/balancete/BalanceteConsultas.h"

#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/balancete/Sql.h"

#include <QHash>

namespace voxa::monthly::balancete {

using db::Value;

namespace {

// Shared by the queries here that open their own transaction. They only read, so none of them
// commits.
db::TransactionOptions leitura() {
    return {.isolation = db::Isolation::ReadCommittedReadOnly};
}

// True when a value is not zero once rounded to two decimals (the file's
// CAST(... AS NUMERIC(18,2)) <> 0).
bool naoZero(Money m) {
    // Rounding comes first, so 0.004 counts as zero and 0.01 does not.
    return !m.rounded(2).isZero();
}

} // namespace

QString ConsultasBalancete::exercicio() {
    db::Transaction tx(con_, leitura());
    // The settings table holds one row.
    return tx.scalar(sql::kExercicio).toString().trimmed();
}

// Gives nothing when the query yields null, so callers must handle a missing date.
std::optional<QDate> ConsultasBalancete::dataFinalizacao(const Escopo& escopo) {
    db::Transaction tx(con_, leitura());
    // The scope adds its condition to the SQL and the matching values to p. Parameters are bound
    // by position, so text and values have to grow in the same order, here and in the other
    // queries built this way.
    std::vector<Value> p;
    QString sql = sql::kDataFinalizacao;
    sql += escopo.condicaoGrupo(QStringLiteral("B.UG"), p);
    const Value d = tx.scalar(sql, p);
    if (d.isNull()) return std::nullopt;
    return d.toDate();
}

int ConsultasBalancete::lancamentosFinalizacaoAntigos() {
    db::Transaction tx(con_, leitura());
    return tx.scalar(sql::kFinalizacaoAntiga, {QStringLiteral("4.0.0.2")}).toInt();
}

bool ConsultasBalancete::haLinhasDoMes(const Escopo& escopo, int mes) {
    db::Transaction tx(con_, leitura());
    // The month goes in first because its placeholder is in the fixed part of the statement, ahead
    // of the scope's condition.
    std::vector<Value> p{mes};
    QString sql = sql::kLinhasDoMes;
    sql += escopo.condicao(QStringLiteral("A.UG"), p);
    return !tx.scalar(sql, p).isNull();
}

std::vector<Entidade> ConsultasBalancete::entidadesSemLinhas(int mes, const QDate& inicio) {
    db::Transaction tx(con_, leitura());
    db::Statement st(tx, sql::kEntidadesSemLinhas);
    st.bindAll({inicio, mes});
    std::vector<Entidade> r;
    for (auto rs = st.query(); rs.next();)
        r.push_back({rs.toInt(0), rs.toString(1).trimmed()});
    return r;
}

// Runs in the caller's transaction, which totals, filter and rows share. The filter has to be
// complete before the rows are read; outside month 14 linhas receives a null pointer and drops
// nothing.
LeituraBalancete ConsultasBalancete::leBalancete(db::Transaction& tx, const Escopo& escopo, int mes,
                                                 const QString& exercicio) {
    LeituraBalancete r;
    r.totais = totais(tx, escopo, mes);
    if (mes == 14) r.filtro = filtroMes14(tx, escopo, exercicio);
    r.linhas = linhas(tx, escopo, mes, mes == 14 ? &r.filtro : nullptr);
    return r;
}

Totais ConsultasBalancete::totais(db::Transaction& tx, const Escopo& escopo, int mes) {
    std::vector<Value> p{mes};
    QString sql = sql::kTotais;
    sql += escopo.condicao(QStringLiteral("A.UG"), p);
    db::Statement st(tx, sql);
    st.bindAll(p);
    Totais t;
    auto rs = st.query();
    if (rs.next()) {
        // A sum over no rows is null and counts as zero.
        t.saldoInicial = rs.toMoney(0);
        t.movimento = rs.toMoney(1);
        t.saldoFinal = rs.toMoney(2);
    }
    return t;
}

// Collects the accounts that month 14 must keep even when all their amounts are zero. Two sources
// feed the set: the account levels found in the conta-corrente tables, and synthetic accounts
// whose prefix has entries in the diário. linhas consults it only for rows that are zero
// throughout.
QSet<QString> ConsultasBalancete::filtroMes14(db::Transaction& tx, const Escopo& escopo,
                                              const QString& exercicio) {
    QSet<QString> filtro;

    // Every level above an account that a conta-corrente file of month 14 carries.
    for (const TipoContaCorrente& tipo : tiposContaCorrente()) {
        std::vector<Value> p{QStringLiteral("14"), exercicio};
        QString sql = sql::kNiveisContaCorrente.arg(tipo.tabelaTexto());
        // A joint scope takes the levels of all entities, so no condition is added. The closing
        // part of the statement must follow the optional condition.
        if (!escopo.conjunto()) sql += escopo.condicaoGrupo(QStringLiteral("S.ENTIDADE_VOXA"), p);
        sql += sql::kNiveisContaCorrenteFim;
        db::Statement st(tx, sql);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            for (int n = 0; n < 7; ++n) {
                // The seven columns are levels of one account; blank ones are skipped and the set
                // absorbs repeats.
                const QString nivel = rs.toString(n).trimmed();
                if (!nivel.isEmpty()) filtro.insert(nivel);
            }
    }

    // Synthetic accounts with nothing in month 14 whose analytic accounts
    // have a balance in the diário.
    std::vector<Value> p;
    QString sql = sql::kSinteticasZeradas;
    if (!escopo.conjunto()) sql += escopo.condicao(QStringLiteral("A.UG"), p);
    sql += sql::kOrdemSinteticas;
    std::vector<std::pair<QString, int>> zeradas;
    {
        db::Statement st(tx, sql);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            zeradas.emplace_back(rs.toString(0).trimmed(), rs.toInt(1));
    }
    // Grouping by code: the entries of every entity that shares the row's
    // court code; otherwise the row's own entity.
    const QString condicaoUg = escopo.agrupaPorCodigo ? sql::kUgDoMesmoCodigo : sql::kUgPropria;
    // Prepared once and bound again for each prefix and entity in the loop.
    db::Statement saldo(tx, sql::kSaldoDiario + condicaoUg + sql::kSaldoDiarioFim);
    QHash<std::pair<QString, int>, bool> visto; // prefix and entity already looked up
    for (const auto& [balco, ug] : zeradas) {
        // Already kept by the first source or by an earlier row, so the diário need not be
        // queried.
        if (filtro.contains(balco)) continue;
        // Trailing zeros are cut to get the prefix shared by the accounts below: 112000000 gives
        // 112. A code made only of zeros leaves no prefix and is skipped.
        QString prefixo = balco;
        while (prefixo.endsWith(QLatin1Char('0')))
            prefixo.chop(1);
        if (prefixo.isEmpty()) continue;
        const std::pair chave{prefixo, ug};
        auto it = visto.constFind(chave);
        // Misses are remembered as well as hits, so each pair of prefix and entity is queried at
        // most once.
        if (it == visto.cend()) {
            saldo.bindAll({prefixo, ug});
            auto rs = saldo.query();
            it = visto.insert(chave, rs.next());
        }
        if (*it) filtro.insert(balco);
    }
    return filtro;
}

// Builds the rows account by account. Rows of one account gather in bloco until the account
// changes, which works only because the statement orders by account and then by code. A joint
// scope also puts a total row ahead of each account's items.
std::vector<LinhaBalancete> ConsultasBalancete::linhas(db::Transaction& tx, const Escopo& escopo, int mes,
                                                       const QSet<QString>* filtro) {
    std::vector<Value> p{mes};
    QString sql = sql::kLinhas;
    sql += escopo.condicao(QStringLiteral("A.UG"), p);
    // Account, then code; among the stored rows of one entity, entity and
    // surplus indicator keep the order fixed.
    sql += sql::kOrdemLinhas;
    db::Statement st(tx, sql);
    st.bindAll(p);

    const bool somaPorCodigo = escopo.agrupaPorCodigo;
    std::vector<LinhaBalancete> r;
    std::vector<LinhaBalancete> bloco; // the items of the current account
    LinhaBalancete total;
    bool temTotal = false;
    auto fechaBloco = [&] {
        if (escopo.conjunto() && temTotal) r.push_back(total); // the joint total (code 0) comes first
        r.insert(r.end(), bloco.begin(), bloco.end());
        bloco.clear();
        temTotal = false;
    };

    for (auto rs = st.query(); rs.next();) {
        LinhaBalancete l;
        l.balco = rs.toString(0).trimmed();
        l.entidadeCtb = rs.toInt(1);
        l.saldoInicial = rs.toMoney(2);
        l.credito = rs.toMoney(3);
        l.debito = rs.toMoney(4);
        const Money saldoFinal = rs.toMoney(5);
        l.naturezaNormal = rs.toString(6).trimmed();
        // Only a row whose four amounts are all zero can be dropped, and only if its account is
        // not in the filter. The final balance is read just for this test. Skipping here, before
        // the block logic, keeps a dropped row from closing a block or starting a total.
        if (filtro && !naoZero(l.saldoInicial) && !naoZero(l.credito) && !naoZero(l.debito) &&
            !naoZero(saldoFinal) && !filtro->contains(l.balco))
            continue;

        if (!bloco.empty() && bloco.back().balco != l.balco) fechaBloco();
        if (escopo.conjunto()) {
            if (!temTotal) {
                // The copy supplies the account and its normal nature. Its amounts are cleared
                // because this same row is added just below and would otherwise count twice.
                total = l;
                total.entidadeCtb = 0;
                total.saldoInicial = total.credito = total.debito = Money();
                temTotal = true;
            }
            total.saldoInicial += l.saldoInicial;
            total.credito += l.credito;
            total.debito += l.debito;
        }
        // Rows of one code are adjacent, so comparing with the last item is enough. Credits of 10,
        // 20 and 5 under codes 3, 3 and 8 become 30 for code 3 and 5 for code 8, with 35 in a
        // joint total.
        if (somaPorCodigo && !bloco.empty() && bloco.back().entidadeCtb == l.entidadeCtb) {
            LinhaBalancete& s = bloco.back();
            s.saldoInicial += l.saldoInicial;
            s.credito += l.credito;
            s.debito += l.debito;
        } else {
            // The move comes last: the total above still needed the amounts in l.
            bloco.push_back(std::move(l));
        }
    }
    // The last account has no following row to close it. With no rows at all this adds nothing.
    fechaBloco();
    return r;
}

} // namespace voxa::monthly::balancete
