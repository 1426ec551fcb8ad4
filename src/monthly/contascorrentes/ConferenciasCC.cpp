// The cross-checks of the diário against the accounting module (see ConferenciasCC.h).
#include "monthly/contascorrentes/ConferenciasCC.h"

#include "core/db/Firebird.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/SqlCC.h"

#include <QLocale>

namespace voxa::monthly::contascorrentes {

namespace {

// Runs one total in its own read-only transaction. A null result, as SUM gives over no rows,
// counts as zero, so a side without entries can still agree with a side that totals zero.
Money total(TdmMensais& dm, const QString& sql, std::vector<db::Value> p) {
    db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    const db::Value v = tx.scalar(sql, p);
    return v.isNull() ? Money() : v.toMoney().rounded(2);
}

// Both totals arrive rounded to two decimals, so plain equality is enough and no tolerance is
// needed. Agreement writes nothing; a difference writes the caller's heading lines, the two totals
// and a closing rule.
bool compara(TdmMensais& dm, Money contas, Money diario, const QStringList& cabeca) {
    if (contas == diario) return true;
    for (const QString& l : cabeca)
        dm.adicionaLinhaMemo(l);
    dm.adicionaLinhaMemo(QStringLiteral("MODULO CONTAS        =") + formataTotal(contas));
    dm.adicionaLinhaMemo(QStringLiteral("MÓDULO DIÁRIO-AUDESP =") + formataTotal(diario));
    dm.adicionaLinhaMemo(QString(71, u'-'));
    return false;
}

} // namespace

QString formataTotal(Money valor) {
    // raw() counts ten-thousandths: 1234.56 is held as 12345600, and dividing by 10000 gives the
    // number shown as "1.234,56". The double serves display only; comparisons stay in Money.
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(double(valor.rounded(2).raw()) / 10000.0, 'f', 2);
}

bool confereReceitaOrcamentaria(const ContextoCC& cc, TdmMensais& dm) {
    const QDate fim = cc.periodo.movimentoAte;
    // Each query has its own list because condicaoGrupo adds the entity values to the list it is
    // given. The date goes in first, since the entity condition is appended at the end of the
    // statement.
    std::vector<db::Value> p1{fim}, p2{fim};
    const QString g1 = cc.ctx.escopo.condicaoGrupo(QStringLiteral("RECDIS.EMPRESA"), p1);
    const QString g2 = cc.ctx.escopo.condicaoGrupo(QStringLiteral("UG"), p2);
    const Money contas = total(dm, sql::ReceitaContas + g1, p1);
    const Money diario = total(dm, sql::ReceitaDiario + g2, p2);
    return compara(
        dm, contas, diario,
        {QStringLiteral(
             "Receitas orçamentárias lançadas até o periodo não estão atualizadas no zazuva Zozur. "),
         QStringLiteral("Efetue novamente no diário razão os lançamentos de rotina do periodo ! "),
         QStringLiteral("-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------")});
}

bool confereDespesaEmpenhada(const ContextoCC& cc, TdmMensais& dm) {
    if (cc.ctx.mes >= 13) return true;
    // Both sides are summed over the same two dates, which precede the entity values in each list
    // for the same reason as in the revenue check.
    const QDate inicio = cc.periodo.aberturaAntes, fim = cc.periodo.movimentoAte;
    std::vector<db::Value> p1{inicio, fim}, p2{inicio, fim};
    const QString g1 = cc.ctx.escopo.condicaoGrupo(QStringLiteral("DESDIS.EMPRESA"), p1);
    const QString g2 = cc.ctx.escopo.condicaoGrupo(QStringLiteral("UG"), p2);
    const Money contas = total(dm, sql::DespesaContas + g1, p1);
    const Money diario = total(dm, sql::DespesaDiario + g2, p2);
    return compara(
        dm, contas, diario,
        {QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no "
                        "zazuva Zozur. "),
         QStringLiteral("Efetue novamente no diário razão os lançamentos de rotina do periodo ! "), QString(),
         QStringLiteral("-----------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------------")});
}

} // namespace voxa::monthly::contascorrentes
