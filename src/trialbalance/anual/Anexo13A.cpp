/*
 * Builds the lines of an annual statement that sets revenue against expense, from balances at 31
 * December of one entity or of one shared code. calcula reads everything in one snapshot, builds
 * each line through linhaDoGrupo and then lets ajustaAnexo13A take further balances out of certain
 * groups. The totals add up the adjusted lines, so they mean something only after calcula has run.
 */
#include "trialbalance/anual/Anexo13A.h"

#include "core/base/PontoDeTeste.h"
#include "core/db/Firebird.h"
#include "trialbalance/anual/SqlAnual.h"

#include <QDate>

namespace voxa::trialbalance::anual {

namespace {

// Nets the two sides so that at most one is non-zero: credit 100 and debit 30 give revenue 70 and
// expense 0, and equal sides give zero for both. It must run again whenever `credi` or `debit`
// changes.
void recalcula(LinhaAnexo13A& l) {
    l.receita = l.credi > l.debit ? l.credi - l.debit : Money();
    l.despesa = l.debit > l.credi ? l.debit - l.credi : Money();
}

// S(g, a): the balance of group g under exactly the account a.
Money saldo(const std::vector<SaldoRestos>& restos, const QString& grupo, const char* balco) {
    // A pair that is absent counts as zero, so the callers can add balances without checking for
    // them.
    for (const SaldoRestos& s : restos)
        if (s.grupo == grupo && s.balco == QLatin1String(balco)) return s.saldo;
    return {};
}

// The restos a pagar movements of the groups `grupos`: paid (debits) and
// inscribed (credits).
void tiraRestos(LinhaAnexo13A& l, const std::vector<SaldoRestos>& restos,
                std::initializer_list<const char*> grupos) {
    Money debito, credito;
    for (const char* g : grupos) {
        const QString grupo = QString::fromLatin1(g);
        debito += saldo(restos, grupo, "891210200") + saldo(restos, grupo, "891220300");
        credito += saldo(restos, grupo, "531700000") + saldo(restos, grupo, "532700000");
    }
    // Changes the raw sides only; revenue and expense are stale until the caller runs recalcula.
    l.debit -= debito;
    l.credi -= credito;
}

} // namespace

LinhaAnexo13A linhaDoGrupo(const QString& n1, const QString& n2, const QString& n3, Money credi,
                           Money debit) {
    LinhaAnexo13A l;
    l.n1 = n1;
    l.n2 = n2;
    l.n3 = n3;
    l.credi = credi;
    l.debit = debit;
    recalcula(l);
    return l;
}

// Subtracts in place, so a second run over the same lines would deduct the balances twice; calcula
// rebuilds the lines before each run.
void ajustaAnexo13A(std::vector<LinhaAnexo13A>& linhas, const std::vector<SaldoRestos>& restos,
                    const Saldos3e4& s) {
    for (LinhaAnexo13A& l : linhas) {
        if (l.n3.startsWith(QLatin1String("211")))
            tiraRestos(l, restos, {"1"});
        else if (l.n3.startsWith(QLatin1String("212")))
            tiraRestos(l, restos, {"2"});
        else if (l.n3.startsWith(QLatin1String("213")))
            tiraRestos(l, restos, {"3", "4", "5", "6"});
        else if (l.n3.startsWith(QLatin1Char('3')))
            l.debit -= s.c38.value_or(Money());
        else if (l.n3.startsWith(QLatin1Char('4')))
            l.credi -= s.d39.value_or(Money()) + s.d40.value_or(Money());
        else
            continue;
        // Reached just by lines in one of the five groups, and set even when the amount deducted
        // was zero.
        l.calculado = QLatin1Char('S');
        recalcula(l);
    }
}

Anexo13A::Anexo13A(db::Connection& conexao, ParametrosAnexo13A parametros)
    : con_(conexao)
    , p_(parametros) {}

void Anexo13A::calcula() {
    // Results of an earlier run are dropped first, as the reads below append to the vectors and a
    // balance without a row would keep its old value.
    linhas_.clear();
    restos_.clear();
    saldos_ = {};
    titulos_.clear();
    const QDate fim(p_.ano, 12, 31);
    // One value serves as code or entity; `porCodigo` is passed to the SQL builders too, so that
    // their condition fits the value bound.
    const db::Value grupo = p_.porCodigo ? db::Value(p_.codAudesp) : db::Value(p_.entidade);
    // All four reads share one snapshot, so launches committed by others meanwhile cannot make the
    // lines disagree with the balances deducted from them.
    db::Transaction tx(con_, {.isolation = db::Isolation::SnapshotReadOnly});
    {
        db::Statement st(tx, sql::saldos3e4(p_.porCodigo));
        // The query takes four date-and-group pairs by position. Rows are recognised by the name
        // in their first column, and other names are ignored.
        st.bindAll({fim, grupo, fim, grupo, fim, grupo, fim, grupo});
        for (auto rs = st.query(); rs.next();) {
            const QString campo = rs.toString(0).trimmed();
            const Money v = rs.toMoney(1);
            if (campo == QLatin1String("C38"))
                saldos_.c38 = v;
            else if (campo == QLatin1String("D39"))
                saldos_.d39 = v;
            else if (campo == QLatin1String("D40"))
                saldos_.d40 = v;
        }
    }
    {
        db::Statement st(tx, sql::saldosRestos(p_.porCodigo));
        st.bindAll({fim, grupo});
        for (auto rs = st.query(); rs.next();)
            restos_.push_back({rs.toString(0).trimmed(), rs.toString(1).trimmed(), rs.toMoney(2)});
    }
    {
        // The flag changes after 2014: it is false for 2014 and true from 2015 on.
        db::Statement st(tx, sql::grupos13A(p_.porCodigo, p_.ano > 2014));
        st.bindAll({fim, grupo});
        for (auto rs = st.query(); rs.next();)
            linhas_.push_back(
                linhaDoGrupo(rs.toString(0), rs.toString(1), rs.toString(2), rs.toMoney(3), rs.toMoney(4)));
    }
    {
        // Should a code appear twice, the later row's title replaces the earlier one.
        db::Statement st(tx, sql::kTitulos);
        for (auto rs = st.query(); rs.next();)
            titulos_[rs.toString(0).trimmed()] = rs.toString(1).trimmed();
    }
    // The snapshot only read: its commit stores nothing.
    pontoDeTeste("anexo-13a-lido");
    tx.commit();
    // Works on memory alone, so it can follow the commit, but it needs the lines and both sets of
    // balances already loaded.
    ajustaAnexo13A(linhas_, restos_, saldos_);
}

// Sums the netted side of each line, not the raw credits; before calcula there are no lines and
// the result is zero.
Money Anexo13A::totalReceita() const {
    Money t;
    for (const LinhaAnexo13A& l : linhas_)
        t += l.receita;
    return t;
}

Money Anexo13A::totalDespesa() const {
    Money t;
    for (const LinhaAnexo13A& l : linhas_)
        t += l.despesa;
    return t;
}

} // namespace voxa::trialbalance::anual
