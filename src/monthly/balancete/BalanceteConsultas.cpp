// Statements of the balancete contábil file.
#include "monthly/balancete/BalanceteConsultas.h"

#include "core/registro/TiposContaCorrente.h"

#include <QHash>

namespace voxa::monthly::balancete {

using db::Value;

namespace {

db::TransactionOptions leitura()
{
    return {.isolation = db::Isolation::ReadCommittedReadOnly};
}

// True when a value is not zero once rounded to two decimals (the file's
// CAST(... AS NUMERIC(18,2)) <> 0).
bool naoZero(Money m)
{
    return !m.rounded(2).isZero();
}

} // namespace

QString ConsultasBalancete::exercicio()
{
    db::Transaction tx(con_, leitura());
    // The settings table holds one row.
    return tx.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed();
}

std::optional<QDate> ConsultasBalancete::dataFinalizacao(const Escopo& escopo)
{
    db::Transaction tx(con_, leitura());
    std::vector<Value> p;
    QString sql = QStringLiteral("SELECT MIN(B.DATAE) FROM CONDIA_TCE B WHERE B.IE = 34");
    sql += escopo.condicaoGrupo(QStringLiteral("B.UG"), p);
    const Value d = tx.scalar(sql, p);
    if (d.isNull())
        return std::nullopt;
    return d.toDate();
}

int ConsultasBalancete::lancamentosFinalizacaoAntigos()
{
    db::Transaction tx(con_, leitura());
    return tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = 34 AND EVENTO = ?"),
                     {QStringLiteral("4.0.0.2")})
        .toInt();
}

bool ConsultasBalancete::haLinhasDoMes(const Escopo& escopo, int mes)
{
    db::Transaction tx(con_, leitura());
    std::vector<Value> p{mes};
    QString sql = QStringLiteral("SELECT FIRST 1 1 FROM CONPLA_TCE_MES A WHERE A.MES = ?");
    sql += escopo.condicao(QStringLiteral("A.UG"), p);
    return !tx.scalar(sql, p).isNull();
}

std::vector<Entidade> ConsultasBalancete::entidadesSemLinhas(int mes, const QDate& inicio)
{
    db::Transaction tx(con_, leitura());
    db::Statement st(tx, QStringLiteral(
        "SELECT E.EMPRESA, E.NOME FROM TABEMPRESA E"
        " WHERE (E.EMPRESA IN (SELECT EMPRESA FROM DESDIS) OR E.EMPRESA IN (SELECT EMPRESA FROM RECDIS)"
        " OR E.EMPRESA IN (SELECT EMPRESA FROM DESORC) OR E.EMPRESA IN (SELECT EMPRESA FROM RECORC)"
        " OR E.EMPRESA IN (SELECT EMPRESA FROM DESCON))"
        " AND (E.TIPO IS NULL OR E.TIPO <> 1)"
        " AND (E.DATA_EXT IS NULL OR E.DATA_EXT >= ?)"
        " AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE_MES M WHERE M.MES = ? AND M.UG = E.EMPRESA)"
        " ORDER BY E.EMPRESA"));
    st.bindAll({inicio, mes});
    std::vector<Entidade> r;
    for (auto rs = st.query(); rs.next();)
        r.push_back({rs.toInt(0), rs.toString(1).trimmed()});
    return r;
}

LeituraBalancete ConsultasBalancete::leBalancete(const Escopo& escopo, int mes, const QString& exercicio)
{
    // One snapshot: the totals and the items see the same rows.
    db::Transaction tx(con_, {.isolation = db::Isolation::Snapshot});
    LeituraBalancete r;
    r.totais = totais(tx, escopo, mes);
    if (mes == 14)
        r.filtro = filtroMes14(tx, escopo, exercicio);
    r.linhas = linhas(tx, escopo, mes, mes == 14 ? &r.filtro : nullptr);
    tx.commit();
    return r;
}

Totais ConsultasBalancete::totais(db::Transaction& tx, const Escopo& escopo, int mes)
{
    std::vector<Value> p{mes};
    QString sql = QStringLiteral(
        "SELECT CAST(SUM(A.SALDO_INICIAL) AS NUMERIC(14,2)),"
        " CAST(SUM(A.CREDI) - SUM(A.DEBIT) AS NUMERIC(14,2)),"
        " CAST(SUM(A.SALDO_FINAL) AS NUMERIC(14,2))"
        " FROM CONPLA_TCE_MES A JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
        " WHERE A.MES = ? AND B.TIPO = 'A'");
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

QSet<QString> ConsultasBalancete::filtroMes14(db::Transaction& tx, const Escopo& escopo, const QString& exercicio)
{
    QSet<QString> filtro;

    // Every level above an account that a conta-corrente file of month 14 carries.
    for (const TipoContaCorrente& tipo : tiposContaCorrente()) {
        std::vector<Value> p{QStringLiteral("14"), exercicio};
        QString sql = QStringLiteral(
                          "SELECT P.N1, P.N2, P.N3, P.N4, P.N5, P.N6, P.N7 FROM CONPLA_TCE P"
                          " WHERE EXISTS (SELECT 1 FROM ")
            + tipo.tabelaTexto()
            + QStringLiteral(" S WHERE S.CONTACONTABIL = P.BALCO AND S.MES = ? AND S.EXERC = ?");
        if (!escopo.conjunto())
            sql += escopo.condicaoGrupo(QStringLiteral("S.ENTIDADE_VOXA"), p);
        sql += QLatin1Char(')');
        db::Statement st(tx, sql);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            for (int n = 0; n < 7; ++n) {
                const QString nivel = rs.toString(n).trimmed();
                if (!nivel.isEmpty())
                    filtro.insert(nivel);
            }
    }

    // Synthetic accounts with nothing in month 14 whose analytic accounts
    // have a balance in the diário.
    std::vector<Value> p;
    QString sql = QStringLiteral(
        "SELECT A.BALCO, A.UG FROM CONPLA_TCE_MES A JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
        " WHERE A.MES = 14 AND B.TIPO = 'S' AND A.SALDO_INICIAL = 0 AND A.CREDI = 0"
        " AND A.DEBIT = 0 AND A.SALDO_FINAL = 0");
    if (!escopo.conjunto())
        sql += escopo.condicao(QStringLiteral("A.UG"), p);
    sql += QStringLiteral(" ORDER BY A.BALCO, A.UG");
    std::vector<std::pair<QString, int>> zeradas;
    {
        db::Statement st(tx, sql);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            zeradas.emplace_back(rs.toString(0).trimmed(), rs.toInt(1));
    }
    // Grouping by code: the entries of every entity that shares the row's
    // court code; otherwise the row's own entity.
    const QString condicaoUg = escopo.agrupaPorCodigo
        ? QStringLiteral(" AND D.UG IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODAUDESP ="
                         " (SELECT Y.CODAUDESP FROM TABEMPRESA Y WHERE Y.EMPRESA = ?))")
        : QStringLiteral(" AND D.UG = ?");
    db::Statement saldo(tx, QStringLiteral(
        "SELECT FIRST 1 1 FROM CONDIA_TCE D WHERE D.BALCO STARTING WITH ?") + condicaoUg
        + QStringLiteral(" GROUP BY D.BALCO HAVING CAST(SUM(D.DEBIT) - SUM(D.CREDI) AS NUMERIC(14,2)) <> 0"));
    QHash<std::pair<QString, int>, bool> visto;   // prefix and entity already looked up
    for (const auto& [balco, ug] : zeradas) {
        if (filtro.contains(balco))
            continue;
        QString prefixo = balco;
        while (prefixo.endsWith(QLatin1Char('0')))
            prefixo.chop(1);
        if (prefixo.isEmpty())
            continue;
        const std::pair chave{prefixo, ug};
        auto it = visto.constFind(chave);
        if (it == visto.cend()) {
            saldo.bindAll({prefixo, ug});
            auto rs = saldo.query();
            it = visto.insert(chave, rs.next());
        }
        if (*it)
            filtro.insert(balco);
    }
    return filtro;
}

std::vector<LinhaBalancete> ConsultasBalancete::linhas(db::Transaction& tx, const Escopo& escopo, int mes,
                                                       const QSet<QString>* filtro)
{
    std::vector<Value> p{mes};
    QString sql = QStringLiteral(
        "SELECT A.BALCO, COALESCE(E.CODAUDESP, 0) COD, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, B.D_C"
        " FROM CONPLA_TCE_MES A JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
        " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG"
        " WHERE A.MES = ?");
    sql += escopo.condicao(QStringLiteral("A.UG"), p);
    // Account, then code; among the stored rows of one entity, entity and
    // surplus indicator keep the order fixed.
    sql += QStringLiteral(" ORDER BY 1, 2, A.UG, A.ISF");
    db::Statement st(tx, sql);
    st.bindAll(p);

    const bool somaPorCodigo = escopo.agrupaPorCodigo;
    std::vector<LinhaBalancete> r;
    std::vector<LinhaBalancete> bloco;   // the items of the current account
    LinhaBalancete total;
    bool temTotal = false;
    auto fechaBloco = [&] {
        if (escopo.conjunto() && temTotal)
            r.push_back(total);   // the joint total (code 0) comes first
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
        if (filtro && !naoZero(l.saldoInicial) && !naoZero(l.credito) && !naoZero(l.debito) && !naoZero(saldoFinal)
            && !filtro->contains(l.balco))
            continue;

        if (!bloco.empty() && bloco.back().balco != l.balco)
            fechaBloco();
        if (escopo.conjunto()) {
            if (!temTotal) {
                total = l;
                total.entidadeCtb = 0;
                total.saldoInicial = total.credito = total.debito = Money();
                temTotal = true;
            }
            total.saldoInicial += l.saldoInicial;
            total.credito += l.credito;
            total.debito += l.debito;
        }
        if (somaPorCodigo && !bloco.empty() && bloco.back().entidadeCtb == l.entidadeCtb) {
            LinhaBalancete& s = bloco.back();
            s.saldoInicial += l.saldoInicial;
            s.credito += l.credito;
            s.debito += l.debito;
        } else {
            bloco.push_back(std::move(l));
        }
    }
    fechaBloco();
    return r;
}

} // namespace voxa::monthly::balancete
