// The SQL text of the bank-reconciliation file.
#include "monthly/conciliacao/ConciliacaoSql.h"

namespace voxa::monthly::conciliacao::sql {

// Composes the statements whose text depends on the run and lists them with the fixed ones in
// catalogo. kContaConciliavel opens the account filter without an AND of its own, so a condicao
// added after it has to begin with " AND ". C.SIT separates the accounts: 'S' is chosen for the
// month, 'E' is sent. Placeholders are bound by position, so moving one here means changing the
// callers' value lists too.
QString contasEnviadas(const QString& condicao) {
    return QStringLiteral("SELECT FIRST 1 1 FROM DESCON D JOIN DESCON_CONCILIA C ON C.CONTA = D.CONTA"
                          " WHERE C.MES = ? AND C.SIT = 'E' AND ") +
           kContaConciliavel + condicao;
}

// The procedure's rows count only for accounts chosen and not yet sent. DISTINCT gives an account
// once even when the procedure returns it in several rows.
QString contasDoMes(const QString& condicao) {
    return QStringLiteral("SELECT DISTINCT P.CONTA FROM CONCILIA(?) P JOIN DESCON D ON D.CONTA = P.CONTA"
                          " JOIN DESCON_CONCILIA C ON C.CONTA = D.CONTA AND C.MES = ? AND C.SIT = 'S'"
                          " WHERE ") +
           kContaConciliavel + condicao + QStringLiteral(" ORDER BY P.CONTA");
}

// C.MES is tied to A.MES, so the month is bound once, after the year. The join on 'S' leaves out
// staged rows of accounts already sent. Null balances are read as 0, and the order by account
// decides which domicile agrupaPorDomicilio meets first.
QString contasStaged(const QString& condicao) {
    return QStringLiteral(
               "SELECT A.CONTA_VOXA, A.BANCO, A.AGENCIA_XML, A.DV_AGENCIA_XML, A.CONTA_XML,"
               " A.DV_CONTA_XML, CAST(COALESCE(A.SALDO_BANCO, 0) AS NUMERIC(14,2)),"
               " CAST(COALESCE(A.SALDO_CONTABIL, 0) AS NUMERIC(14,2))"
               " FROM ADP_CONCILIA A JOIN DESCON D ON D.CONTA = A.CONTA_VOXA"
               " JOIN DESCON_CONCILIA C ON C.CONTA = A.CONTA_VOXA AND C.MES = A.MES AND C.SIT = 'S'"
               " WHERE A.EXERC = ? AND A.MES = ? AND ") +
           kContaConciliavel + condicao + QStringLiteral(" ORDER BY A.CONTA_VOXA");
}

// The flags change the number of placeholders, in text order: three months for comMovimento, one
// entity, one more entity for exigeE, then one month for escolhidas or two dates and a month
// without it. With the other three flags set, that makes 6 values with escolhidas and 8 without.
// In the movement subquery UNION removes repeats, so an account with both kinds of movement is not
// listed twice.
QString listaContas(bool escolhidas, bool agrupa, bool exigeE, bool comMovimento) {
    QString s = QStringLiteral("SELECT D.BANCO, D.AGENCIA, D.CONTA, D.NOME_COMPLETO, D.FONGRUPO, D.VINGRUPO, "
                               "D.VINCODIGO, D.BALCO_TCE");
    // The FROM clause is left to these branches because the status column needs DESCON_CONCILIA.
    // The chosen list therefore has nine columns and the other eight, and a SIT other than 'E'
    // shows as SELECIONADO.
    if (escolhidas)
        s += QStringLiteral(", CAST(CASE C.SIT WHEN 'E' THEN 'ENVIADO' ELSE 'SELECIONADO' END AS CHAR(11))"
                            " FROM DESCON D JOIN DESCON_CONCILIA C ON C.CONTA = D.CONTA");
    else
        s += QStringLiteral(" FROM DESCON D");
    // The accounts moved up to the month: those with a cash-book entry
    // (reached by its account index) and those with a reconciled bank line,
    // which nothing indexes by account: one pass over the bank lines, never
    // a search of them for each account.
    if (comMovimento)
        s += QStringLiteral(
            " JOIN (SELECT M.CONTA FROM DESCON M WHERE EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = M.CONTA"
            " AND (O.DEBIT <> 0 OR O.CREDI <> 0) AND EXTRACT(MONTH FROM O.DTLAN) <= ?)"
            " UNION SELECT B.CONTA FROM ORDCAIBANCO B"
            " WHERE EXTRACT(MONTH FROM B.DTCONCILIA) <= ? OR EXTRACT(MONTH FROM B.DTCONTABILIZADO) = ?) X"
            " ON X.CONTA = D.CONTA");
    s += QStringLiteral(" WHERE ") + kContaConciliavel;
    // Both forms take one entity, so the binding does not depend on agrupa. The grouped form
    // reaches the entities with the same CODAUDESP; a null code equals nothing in SQL and would
    // match no account.
    s += agrupa ? QStringLiteral(" AND D.EMPRESA IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODAUDESP ="
                                 " (SELECT Y.CODAUDESP FROM TABEMPRESA Y WHERE Y.EMPRESA = ?))")
                : QStringLiteral(" AND D.EMPRESA = ?");
    // Keeps accounts of entities with GERA_AUDESP 'S', and those of the bound entity whatever its
    // flag.
    if (exigeE)
        s += QStringLiteral(" AND EXISTS (SELECT 1 FROM TABEMPRESA W WHERE W.EMPRESA = D.EMPRESA"
                            " AND (W.GERA_AUDESP = 'S' OR W.EMPRESA = ?))");
    // The two lists exclude each other for a month: the first needs a DESCON_CONCILIA row for it,
    // the second needs that there be none, whatever its SIT.
    if (escolhidas)
        s += QStringLiteral(" AND C.MES = ?");
    else
        s += QStringLiteral(
            " AND D.DTLAN <= ? AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA > ?)"
            " AND NOT EXISTS (SELECT 1 FROM DESCON_CONCILIA C WHERE C.CONTA = D.CONTA AND C.MES = ?)");
    return s + QStringLiteral(" ORDER BY D.CONTA");
}

db::SqlCatalog catalogo() {
    const QString v = QStringLiteral("voxa");
    // Stands in for the group condition with a single entity, so that the composed statements are
    // complete texts.
    const QString um = QStringLiteral(" AND D.EMPRESA IN (?)");
    db::SqlCatalog c{
        {v, QStringLiteral("conciliacao::contasEnviadas"), contasEnviadas(um)},
        {v, QStringLiteral("conciliacao::contasDoMes"), contasDoMes(um)},
        {v, QStringLiteral("conciliacao::kSaldos"), kSaldos},
        {v, QStringLiteral("conciliacao::kConta"), kConta},
        {v, QStringLiteral("conciliacao::kItens"), kItens},
        {v, QStringLiteral("conciliacao::kApagaItens"), kApagaItens},
        {v, QStringLiteral("conciliacao::kApagaConta"), kApagaConta},
        {v, QStringLiteral("conciliacao::kInsereConta"), kInsereConta},
        {v, QStringLiteral("conciliacao::kInsereItem"), kInsereItem},
        {v, QStringLiteral("conciliacao::kCopiaConta"), kCopiaConta},
        {v, QStringLiteral("conciliacao::kCopiaItens"), kCopiaItens},
        {v, QStringLiteral("conciliacao::contasStaged"), contasStaged(um)},
        {v, QStringLiteral("conciliacao::kItensStaged"), kItensStaged},
        {v, QStringLiteral("conciliacao::kMarcaEnviada"), kMarcaEnviada},
        {v, QStringLiteral("conciliacao::kTrava"), kTrava},
        {v, QStringLiteral("conciliacao::kCliente"), kCliente},
        {v, QStringLiteral("conciliacao::kPodeAdicionar"), kPodeAdicionar},
        {v, QStringLiteral("conciliacao::kEscolhe"), kEscolhe},
        {v, QStringLiteral("conciliacao::kRetira"), kRetira},
        {v, QStringLiteral("conciliacao::kEnviadaDepois"), kEnviadaDepois},
        {v, QStringLiteral("conciliacao::kVoltaEscolhida"), kVoltaEscolhida},
    };
    // The bits of i are the four flags in parameter order, which covers the 16 combinations: 5 is
    // 1 + 4, so escolhidas and exigeE. A new or moved flag has to change both the limit and the
    // masks.
    for (int i = 0; i < 16; ++i)
        c.push_back({v, QStringLiteral("conciliacao::listaContas %1").arg(i),
                     listaContas(i & 1, i & 2, i & 4, i & 8)});
    return c;
}

} // namespace voxa::monthly::conciliacao::sql
