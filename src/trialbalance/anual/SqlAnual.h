// The SQL text of the yearly balances: the thirteen balance queries, the
// entity queries of the generation and the Anexo 13A sums, kept in one
// place. Every value is bound: the dates of the exercise as dates and the
// entity restriction as a parameter (an entity code, or an AUDESP code that
// takes every entity sharing it). A statement made of parts repeats its
// parameters part by part, in the order each comment gives.
// catalogoAnual() lists every statement with each restriction.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QString>

namespace voxa::trialbalance::anual::sql {

// Which entities a balance query sums.
enum class Restricao {
    Todas,    // every entity of the database
    Entidade, // one entity: parameter EMPRESA
    Codigo,   // every entity of one AUDESP code: parameter CODAUDESP
};

// The restriction on the joined TABEMPRESA, as a further condition (leading
// " AND ") or as a whole WHERE clause; one parameter unless Todas.
inline QString filtro(Restricao r) {
    switch (r) {
    case Restricao::Todas:
        return {};
    case Restricao::Entidade:
        return QStringLiteral(" AND TABEMPRESA.EMPRESA = ?");
    case Restricao::Codigo:
        return QStringLiteral(" AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z"
                              " WHERE Z.EMPRESA = TABEMPRESA.EMPRESA AND Z.CODAUDESP = ?)");
    }
    return {};
}
inline QString filtroWhere(Restricao r) {
    const QString f = filtro(r);
    return f.isEmpty() ? f : QStringLiteral(" WHERE") + f.mid(4);
}

// The financial/permanent mark of an entry C of the account A.
inline constexpr QLatin1String kMarca{"COALESCE(C.ISF, A.IDENTIFICADOR_SUP_FINAN)"};

// ---- the budget values: four rows COD, SALDO_FINAL ----
// '1' revenue budgeted plus its changes, '2' revenue collected, '3' the
// appropriation plus its changes to 31.12, '4' the empenhos to 31.12; only
// budget records (EXTRA 'N'). Parameters: [r], [r], [r], [r], 31.12, [r],
// 31.12, [r] (r: the restriction's value, when it has one).
inline QString receitaDespesa(Restricao r) {
    const QString f = filtro(r);
    return QStringLiteral(
               "SELECT CAST('1' AS CHAR(1)) AS COD, CAST(COALESCE((SELECT SUM(R.TOTOR) FROM RECDIS R"
               " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA WHERE R.EXTRA = 'N'") +
           f +
           QStringLiteral(
               "), 0) + COALESCE((SELECT SUM(P.VALOR) FROM RECALP P JOIN RECDIS R ON R.FICHA = P.FICHA"
               " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA WHERE R.EXTRA = 'N'") +
           f +
           QStringLiteral(
               "), 0) AS NUMERIC(14,2)) AS SALDO_FINAL FROM RDB$DATABASE"
               " UNION ALL SELECT '2', CAST(COALESCE((SELECT SUM(V.VAREC) FROM RECEIT V"
               " JOIN RECDIS R ON R.FICHA = V.FICHA JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA"
               " WHERE R.EXTRA = 'N'") +
           f +
           QStringLiteral("), 0) AS NUMERIC(14,2)) FROM RDB$DATABASE"
                          " UNION ALL SELECT '3', CAST(COALESCE((SELECT SUM(D.DOTAC) FROM DESDIS D"
                          " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N'") +
           f +
           QStringLiteral(
               "), 0) + COALESCE((SELECT SUM(L.VALOR) FROM DESALD L JOIN DESDIS D ON D.FICHA = L.FICHA"
               " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N' AND L.DTLAN <= ?") +
           f +
           QStringLiteral(
               "), 0) AS NUMERIC(14,2)) FROM RDB$DATABASE"
               " UNION ALL SELECT '4', CAST(COALESCE((SELECT SUM(E.VADEM) FROM DESPES E"
               " JOIN DESDIS D ON D.FICHA = E.FICHA JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA"
               " WHERE D.EXTRA = 'N' AND E.DATAE <= ?") +
           f + QStringLiteral("), 0) AS NUMERIC(14,2)) FROM RDB$DATABASE ORDER BY 1");
}

// The joins of a diário query over the chart and the entities.
inline constexpr QLatin1String kDiarioPlano{" FROM CONDIA_TCE C JOIN CONPLA_TCE A ON A.BALCO = C.BALCO"
                                            " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = C.UG"};
inline constexpr QLatin1String kDiario{" FROM CONDIA_TCE C JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = C.UG"};

// Cash and financial investments (1111, 114) of mark 'F' whose account has
// its level-6 parent in the chart. Parameters: the date, [r].
inline QString saldoDisponivel(Restricao r, bool ateEncerramentoParcial) {
    return QStringLiteral(
               "SELECT CAST(COALESCE(SUM(C.DEBIT), 0) - COALESCE(SUM(C.CREDI), 0) AS NUMERIC(14,2))"
               " AS SALDO FROM CONDIA_TCE C JOIN CONPLA_TCE A ON A.BALCO = C.BALCO"
               " JOIN CONPLA_TCE B ON B.BALCO = A.N6 JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = C.UG"
               " WHERE (C.BALCO LIKE '1111%' OR C.BALCO LIKE '114%') AND ") +
           kMarca + QStringLiteral(" = 'F'") +
           (ateEncerramentoParcial ? QStringLiteral(" AND C.IE <= 33") : QString()) +
           QStringLiteral(" AND C.DATAE <= ?") + filtro(r);
}
// The opening balance: any launch type up to 01.01.
inline QString saldoAnteriorContas(Restricao r) {
    return saldoDisponivel(r, false);
}
// The balance for the next exercise: up to 31.12, the final closing left out.
inline QString saldoExercicioSeguinte(Restricao r) {
    return saldoDisponivel(r, true);
}

// Parameters: 31.12, [r].
inline QString receitaOrcamentaria(Restricao r) {
    return QStringLiteral("SELECT CAST(SUM(C.CREDI) - SUM(C.DEBIT) AS NUMERIC(14,2)) AS SALDO") + kDiario +
           QStringLiteral(
               " WHERE (C.BALCO LIKE '6212%' OR C.BALCO LIKE '6213%') AND C.IE < 34 AND C.DATAE <= ?") +
           filtro(r);
}

// Three rows. Parameters: 01.01, 31.12, [r] for each part.
inline QString restosPagarReceita(Restricao r) {
    const QString f = filtro(r);
    return QStringLiteral("SELECT CAST(SUM(C.DEBIT - C.CREDI) AS NUMERIC(14,2)) AS SALDO") + kDiarioPlano +
           QStringLiteral(" WHERE (C.BALCO LIKE '5317%' OR C.BALCO LIKE '5327%') AND C.IE <= 33"
                          " AND C.DATAE >= ? AND C.DATAE <= ?") +
           f + QStringLiteral(" UNION ALL SELECT CAST(SUM(C.CREDI - C.DEBIT) AS NUMERIC(14,2))") +
           kDiarioPlano +
           QStringLiteral(" WHERE A.BALCO LIKE '45112%' AND C.IE <= 33 AND C.DATAE > ? AND C.DATAE <= ?") +
           f + QStringLiteral(" UNION ALL SELECT CAST(SUM(C.CREDI) AS NUMERIC(14,2))") + kDiarioPlano +
           QStringLiteral(" WHERE A.BALCO LIKE '21881%' AND ") + kMarca +
           QStringLiteral(" = 'F' AND C.IE < 34 AND C.DATAE > ? AND C.DATAE <= ?") + f;
}

// No row when the amount is zero. Parameters: 31.12, [r].
inline QString despesaOrcamentaria(Restricao r) {
    return QStringLiteral("SELECT CAST(SUM(C.CREDI) - SUM(C.DEBIT) AS NUMERIC(14,2)) AS SALDO") +
           kDiarioPlano +
           QStringLiteral(
               " LEFT JOIN DESPES ON DESPES.PKEMP = C.PKEMP LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA"
               " WHERE A.BALCO LIKE '62213%' AND C.IE <= 33 AND C.DATAE <= ?") +
           filtro(r) + QStringLiteral(" HAVING CAST(SUM(C.CREDI) - SUM(C.DEBIT) AS NUMERIC(14,2)) <> 0");
}

// Three rows. Parameters: 01.01, 31.12, [r] for each part.
inline QString restosPagarDespesa(Restricao r) {
    const QString f = filtro(r);
    return QStringLiteral("SELECT CAST(SUM(C.DEBIT - C.CREDI) AS NUMERIC(14,2)) AS SALDO") + kDiarioPlano +
           QStringLiteral(
               " WHERE (A.BALCO LIKE '3511201%' OR A.BALCO LIKE '3511202%' OR A.BALCO LIKE '3511203%')"
               " AND C.IE <= 33 AND C.DATAE > ? AND C.DATAE <= ?") +
           f + QStringLiteral(" UNION ALL SELECT CAST(SUM(C.CREDI - C.DEBIT) AS NUMERIC(14,2))") +
           kDiarioPlano +
           QStringLiteral(" WHERE SUBSTRING(C.BALCO FROM 1 FOR 7) IN ('8912102', '8912203') AND C.IE < 33"
                          " AND C.DATAE >= ? AND C.DATAE <= ?") +
           f + QStringLiteral(" UNION ALL SELECT CAST(SUM(C.DEBIT) AS NUMERIC(14,2))") + kDiarioPlano +
           QStringLiteral(" WHERE A.BALCO LIKE '21881%' AND ") + kMarca +
           QStringLiteral(" = 'F' AND C.DATAE > ? AND C.DATAE <= ?") + f;
}

// Assets of one mark; no row when zero. Parameters: 31.12, [r].
inline QString ativo(Restricao r, char marca) {
    return QStringLiteral("SELECT CAST(SUM(C.DEBIT - C.CREDI) AS NUMERIC(14,2)) AS SALDO") + kDiarioPlano +
           QStringLiteral(" WHERE C.BALCO LIKE '1%' AND ") + kMarca + QStringLiteral(" = '") +
           QLatin1Char(marca) + QStringLiteral("' AND C.IE <= 34 AND C.DATAE <= ?") + filtro(r) +
           QStringLiteral(" HAVING CAST(SUM(C.DEBIT - C.CREDI) AS NUMERIC(14,2)) <> 0");
}
inline QString ativoFinanceiro(Restricao r) {
    return ativo(r, 'F');
}
inline QString ativoPermanente(Restricao r) {
    return ativo(r, 'P');
}

// The financial liabilities (left out when zero) plus the 6311/6317
// accounts, always. Parameters: 31.12, [r], 31.12, [r].
inline QString passivoFinanceiro(Restricao r) {
    const QString f = filtro(r);
    return QStringLiteral("SELECT CAST(SUM(X.SALDO) AS NUMERIC(14,2)) AS SALDO FROM ("
                          "SELECT CAST(SUM(C.CREDI - C.DEBIT) AS NUMERIC(14,2)) AS SALDO") +
           kDiarioPlano + QStringLiteral(" WHERE C.BALCO LIKE '2%' AND ") + kMarca +
           QStringLiteral(" = 'F' AND C.IE <= 34 AND C.DATAE <= ?") + f +
           QStringLiteral(" HAVING CAST(SUM(C.DEBIT - C.CREDI) AS NUMERIC(14,2)) <> 0"
                          " UNION ALL SELECT SUM(C.CREDI - C.DEBIT)") +
           kDiarioPlano +
           QStringLiteral(
               " WHERE (C.BALCO LIKE '6311%' OR C.BALCO LIKE '6317%') AND C.IE <= 34 AND C.DATAE <= ?") +
           f + QStringLiteral(") X");
}

// Permanent liabilities (23 left out); no row when zero. Parameters: 31.12, [r].
inline QString passivoPermanente(Restricao r) {
    return QStringLiteral("SELECT CAST(SUM(C.CREDI - C.DEBIT) AS NUMERIC(14,2)) AS SALDO") + kDiarioPlano +
           QStringLiteral(" WHERE C.BALCO LIKE '2%' AND C.BALCO NOT LIKE '23%' AND ") + kMarca +
           QStringLiteral(" = 'P' AND C.IE <= 34 AND C.DATAE <= ?") + filtro(r) +
           QStringLiteral(" HAVING CAST(SUM(C.DEBIT - C.CREDI) AS NUMERIC(14,2)) <> 0");
}

// Parameters: 31.12, [r].
inline QString variacoesAtivas(Restricao r) {
    return QStringLiteral("SELECT CAST(SUM(C.CREDI - C.DEBIT) AS NUMERIC(14,2)) AS SALDO") + kDiario +
           QStringLiteral(" WHERE C.BALCO LIKE '4%' AND C.IE <= 33 AND C.DATAE <= ?") + filtro(r);
}
inline QString variacoesPassivas(Restricao r) {
    return QStringLiteral("SELECT CAST(SUM(C.DEBIT - C.CREDI) AS NUMERIC(14,2)) AS SALDO") + kDiario +
           QStringLiteral(" WHERE C.BALCO LIKE '3%' AND C.IE <= 33 AND C.DATAE <= ?") + filtro(r);
}

// ---- entities ----
// The AUDESP code of an entity that has budget or planning data.
inline constexpr QLatin1String kCodigoComDados{
    "SELECT T.CODAUDESP FROM TABEMPRESA T WHERE T.EMPRESA = ? AND ("
    "EXISTS (SELECT 1 FROM DESORC X WHERE X.EMPRESA = T.EMPRESA)"
    " OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EMPRESA = T.EMPRESA)"
    " OR EXISTS (SELECT 1 FROM DESCON X WHERE X.EMPRESA = T.EMPRESA)"
    " OR EXISTS (SELECT 1 FROM PPA_ACOES X WHERE X.EMPRESA = T.EMPRESA))"};
inline constexpr QLatin1String kConfiguracao{
    "SELECT FIRST 1 MEXER, EMPRESA, ADP_TIPOBALANC, CGC FROM CADCLI"};
// The entities the window may choose: those delivered, and the settings row's.
inline constexpr QLatin1String kEntidadesEscolha{"SELECT EMPRESA, NOME FROM TABEMPRESA WHERE (GERA_AUDESP = "
                                                 "'S' OR EMPRESA = (SELECT FIRST 1 CADCLI.EMPRESA"
                                                 " FROM CADCLI)) ORDER BY EMPRESA"};
inline constexpr QLatin1String kEntidadeEscolhida{"SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ? "
                                                  "AND (GERA_AUDESP = 'S' OR EMPRESA = (SELECT FIRST 1"
                                                  " CADCLI.EMPRESA FROM CADCLI))"};
inline constexpr QLatin1String kEntidade{"SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};
// Entities with budget data and no AUDESP code.
inline constexpr QLatin1String kSemCodigo{
    "SELECT FIRST 1 T.EMPRESA FROM TABEMPRESA T WHERE (T.EMPRESA IN (SELECT EMPRESA FROM DESORC)"
    " OR T.EMPRESA IN (SELECT EMPRESA FROM DESDIS) OR T.EMPRESA IN (SELECT EMPRESA FROM DESCON))"
    " AND T.CODAUDESP IS NULL"};
// Any closing entry of 31.12. Parameter: 31.12.
inline constexpr QLatin1String kEncerramento{"SELECT FIRST 1 1 FROM CONDIA_TCE WHERE IE > 30 AND DATAE = ?"};
// The entity lists of a run, by EMPRESA.
inline constexpr QLatin1String kEntidadesDoCodigo{
    "SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA WHERE CODAUDESP = ? ORDER BY EMPRESA"};
inline constexpr QLatin1String kTodasEntidades{
    "SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"};
// The joint package when entities of one code go together: every entity
// but those (other than the settings row's) that share the settings row's
// code, which the settings row's entity reports.
inline constexpr QLatin1String kEntidadesConjuntoAgrupado{
    "SELECT A.EMPRESA, A.NOME, A.CODAUDESP FROM TABEMPRESA A WHERE A.EMPRESA NOT IN ("
    "SELECT H.EMPRESA FROM TABEMPRESA H WHERE H.EMPRESA <> (SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI)"
    " AND H.CODAUDESP = (SELECT Y.CODAUDESP FROM TABEMPRESA Y WHERE Y.EMPRESA = (SELECT FIRST 1 "
    "CADCLI.EMPRESA"
    " FROM CADCLI))) ORDER BY A.EMPRESA"};
// The header's entity of a joint package: the first, by EMPRESA, of the
// settings row's entity, the type-1 entities and those delivered.
inline constexpr QLatin1String kEntidadeDoCabecalho{
    "SELECT FIRST 1 T.CODAUDESP FROM TABEMPRESA T WHERE (T.EMPRESA = (SELECT FIRST 1 CADCLI.EMPRESA FROM "
    "CADCLI)"
    " OR T.TIPO = 1 OR T.GERA_AUDESP = 'S') ORDER BY T.EMPRESA"};
inline constexpr QLatin1String kPrimeiraEntidade{
    "SELECT FIRST 1 EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"};

// ---- Anexo 13A ----
// The entity restriction on the diário entry C: one entity, or every entity
// of one AUDESP code. One parameter.
inline QString filtroUg(bool porCodigo) {
    return porCodigo ? QStringLiteral(" AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = C.UG"
                                      " AND Z.CODAUDESP = ?)")
                     : QStringLiteral(" AND C.UG = ?");
}
// C38, D39 and D40 by CAMPO; a row only when entries match. Parameters:
// 31.12, [g], 31.12, [g], 31.12, [g], 31.12, [g] (g: the restriction).
inline QString saldos3e4(bool porCodigo) {
    const QString g = filtroUg(porCodigo);
    const QString base =
        QStringLiteral(" FROM CONDIA_TCE C JOIN CONPLA_TCE A ON A.BALCO = C.BALCO WHERE C.IE < 34"
                       " AND C.DATAE <= ?");
    return QStringLiteral(
               "SELECT CAMPO, CAST(SUM(SALDO) AS NUMERIC(18,2)) AS SALDO FROM ("
               "SELECT CAST('C38' AS CHAR(3)) AS CAMPO, CAST(SUM(C.DEBIT) - SUM(C.CREDI) AS NUMERIC(14,2))"
               " AS SALDO") +
           base + g +
           QStringLiteral(
               " AND (A.BALCO LIKE '3511201%' OR A.BALCO LIKE '3511202%' OR A.BALCO LIKE '3511203%')"
               " HAVING COUNT(*) > 0"
               " UNION ALL SELECT 'C38', CAST(SUM(C.CREDI) - SUM(C.DEBIT) AS NUMERIC(14,2))") +
           base + g +
           QStringLiteral(" AND A.BALCO LIKE '62213%' HAVING COUNT(*) > 0"
                          " UNION ALL SELECT 'D39', CAST(SUM(C.CREDI) - SUM(C.DEBIT) AS NUMERIC(14,2))") +
           base + g +
           QStringLiteral(" AND (A.BALCO LIKE '45112%' OR A.BALCO LIKE '6212%') HAVING COUNT(*) > 0"
                          " UNION ALL SELECT 'D40', CAST(SUM(C.CREDI) - SUM(C.DEBIT) AS NUMERIC(14,2))") +
           base + g +
           QStringLiteral(" AND A.BALCO LIKE '6213%' HAVING COUNT(*) > 0) X GROUP BY CAMPO ORDER BY CAMPO");
}
// The restos a pagar balances by expenditure group and account.
// Parameters: 31.12, [g].
inline QString saldosRestos(bool porCodigo) {
    return QStringLiteral(
               "SELECT SUBSTRING(C.CDCATEC FROM 3 FOR 1) AS GRUPO_DES, C.BALCO,"
               " CAST(MAXVALUE(SUM(C.CREDI), SUM(C.DEBIT)) - MINVALUE(SUM(C.CREDI), SUM(C.DEBIT)) AS "
               "NUMERIC(18,2))"
               " AS SALDO FROM CONDIA_TCE C JOIN CONPLA_TCE A ON A.BALCO = C.BALCO WHERE C.DATAE <= ?") +
           filtroUg(porCodigo) +
           QStringLiteral(" AND (((A.BALCO LIKE '5317%' OR A.BALCO LIKE '5327%') AND C.IE < 34)"
                          " OR ((A.BALCO LIKE '8912102%' OR A.BALCO LIKE '8912203%') AND C.IE < 32))"
                          " GROUP BY 1, 2 ORDER BY 1, 2");
}
// The level-3 groups of the extra-budget movement, by N3. The 114 accounts
// follow the year: after 2014 by their chart mark, up to 2014 by code.
// Parameters: 31.12, [g].
inline QString grupos13A(bool porCodigo, bool depoisDe2014) {
    const QString n1 = QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 1) || '00000000'");
    const QString classe34 = QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 1) IN ('3', '4')");
    const QString n2 = QStringLiteral("CASE WHEN ") + classe34 + QStringLiteral(" THEN ") + n1 +
                       QStringLiteral(" ELSE SUBSTRING(A.BALCO FROM 1 FOR 2) || '0000000' END");
    const QString n3 =
        QStringLiteral("CASE WHEN ") + classe34 + QStringLiteral(" THEN ") + n1 +
        QStringLiteral(" WHEN A.BALCO LIKE '23%' THEN SUBSTRING(A.BALCO FROM 1 FOR 2) || '0000000'"
                       " ELSE SUBSTRING(A.BALCO FROM 1 FOR 3) || '000000' END");
    const QString contas114 =
        depoisDe2014
            ? QStringLiteral("(A.BALCO LIKE '114%' AND COALESCE(A.IDENTIFICADOR_SUP_FINAN, '') <> 'F')")
            : QStringLiteral("(A.BALCO LIKE '114%' AND SUBSTRING(A.BALCO FROM 1 FOR 7) NOT IN ('1141109',"
                             " '1141110', '1141111', '1141112', '1141113', '1141114'))");
    return QStringLiteral("SELECT ") + n1 + QStringLiteral(" AS N1, ") + n2 + QStringLiteral(" AS N2, ") +
           n3 +
           QStringLiteral(" AS N3, CAST(SUM(C.CREDI) AS NUMERIC(18,2)) AS CREDI,"
                          " CAST(SUM(C.DEBIT) AS NUMERIC(18,2)) AS DEBIT"
                          " FROM CONDIA_TCE C JOIN CONPLA_TCE A ON A.BALCO = C.BALCO"
                          " WHERE C.IE > 1 AND C.IE < 34 AND C.DATAE <= ?") +
           filtroUg(porCodigo) +
           QStringLiteral(" AND (A.BALCO LIKE '112%' OR A.BALCO LIKE '113%' OR A.BALCO LIKE '115%'"
                          " OR A.BALCO LIKE '119%' OR A.BALCO LIKE '121%' OR A.BALCO LIKE '122%'"
                          " OR A.BALCO LIKE '123%' OR A.BALCO LIKE '124%' OR A.BALCO LIKE '211%'"
                          " OR A.BALCO LIKE '212%' OR A.BALCO LIKE '213%' OR A.BALCO LIKE '214%'"
                          " OR A.BALCO LIKE '217%' OR (A.BALCO LIKE '218%' AND A.BALCO NOT LIKE '21881%')"
                          " OR A.BALCO LIKE '221%' OR A.BALCO LIKE '222%' OR A.BALCO LIKE '223%'"
                          " OR A.BALCO LIKE '224%' OR A.BALCO LIKE '227%' OR A.BALCO LIKE '228%'"
                          " OR A.BALCO LIKE '229%' OR A.BALCO LIKE '23%' OR A.BALCO LIKE '3%'"
                          " OR A.BALCO LIKE '4%' OR ") +
           contas114 + QStringLiteral(") GROUP BY 1, 2, 3 ORDER BY 3, 1, 2");
}
// The report's header: the client's name, address, CNPJ and exercise.
inline constexpr QLatin1String kCabecalhoRelatorio{"SELECT FIRST 1 CLNT1, ENDERE, CGC, MEXER FROM CADCLI"};
// The titles of the chart, for the report's group lines.
inline constexpr QLatin1String kTitulos{"SELECT BALCO, TITCO FROM CONPLA_TCE"};

inline db::SqlCatalog catalogoAnual() {
    db::SqlCatalog c;
    const QString v = QStringLiteral("voxa");
    auto add = [&](const QString& nome, const QString& texto) { c.push_back({v, nome, texto}); };
    const std::pair<const char*, Restricao> restricoes[] = {
        {"todas", Restricao::Todas}, {"entidade", Restricao::Entidade}, {"codigo", Restricao::Codigo}};
    for (const auto& [n, r] : restricoes) {
        const QString s = QStringLiteral("/") + QLatin1String(n);
        add(QStringLiteral("receitaDespesa") + s, receitaDespesa(r));
        add(QStringLiteral("saldoAnteriorContas") + s, saldoAnteriorContas(r));
        add(QStringLiteral("saldoExercicioSeguinte") + s, saldoExercicioSeguinte(r));
        add(QStringLiteral("receitaOrcamentaria") + s, receitaOrcamentaria(r));
        add(QStringLiteral("restosPagarReceita") + s, restosPagarReceita(r));
        add(QStringLiteral("despesaOrcamentaria") + s, despesaOrcamentaria(r));
        add(QStringLiteral("restosPagarDespesa") + s, restosPagarDespesa(r));
        add(QStringLiteral("ativoFinanceiro") + s, ativoFinanceiro(r));
        add(QStringLiteral("ativoPermanente") + s, ativoPermanente(r));
        add(QStringLiteral("passivoFinanceiro") + s, passivoFinanceiro(r));
        add(QStringLiteral("passivoPermanente") + s, passivoPermanente(r));
        add(QStringLiteral("variacoesAtivas") + s, variacoesAtivas(r));
        add(QStringLiteral("variacoesPassivas") + s, variacoesPassivas(r));
    }
    for (bool porCodigo : {false, true}) {
        const QString s = porCodigo ? QStringLiteral("/codigo") : QStringLiteral("/entidade");
        add(QStringLiteral("saldos3e4") + s, saldos3e4(porCodigo));
        add(QStringLiteral("saldosRestos") + s, saldosRestos(porCodigo));
        add(QStringLiteral("grupos13A/2015") + s, grupos13A(porCodigo, true));
        add(QStringLiteral("grupos13A/2014") + s, grupos13A(porCodigo, false));
    }
    add(QStringLiteral("kCodigoComDados"), kCodigoComDados);
    add(QStringLiteral("kConfiguracao"), kConfiguracao);
    add(QStringLiteral("kEntidadesEscolha"), kEntidadesEscolha);
    add(QStringLiteral("kEntidadeEscolhida"), kEntidadeEscolhida);
    add(QStringLiteral("kEntidade"), kEntidade);
    add(QStringLiteral("kSemCodigo"), kSemCodigo);
    add(QStringLiteral("kEncerramento"), kEncerramento);
    add(QStringLiteral("kEntidadesDoCodigo"), kEntidadesDoCodigo);
    add(QStringLiteral("kTodasEntidades"), kTodasEntidades);
    add(QStringLiteral("kEntidadesConjuntoAgrupado"), kEntidadesConjuntoAgrupado);
    add(QStringLiteral("kPrimeiraEntidade"), kPrimeiraEntidade);
    add(QStringLiteral("kEntidadeDoCabecalho"), kEntidadeDoCabecalho);
    add(QStringLiteral("kTitulos"), kTitulos);
    add(QStringLiteral("kCabecalhoRelatorio"), kCabecalhoRelatorio);
    return c;
}

} // namespace voxa::trialbalance::anual::sql
