// The SQL text of the updated PPA file: its laws, the plan's action records
// in force at a cut-off with their court codes, the alterations of those
// actions and the revenue estimate. Every value is bound (the cut-off as a
// date). catalogoPpa() lists the statements for the SQL catalogue test.
#pragma once

#include "planning/Sql.h"

namespace voxa::planning::sql {

// The plan's own laws and the alteration laws in force at the cut-off (one
// parameter), by CODLEI.
inline constexpr QLatin1String kLeisPpaAtualizado{
    "SELECT CODLEI, LEI, DTLEI, MODULO FROM PPA_CADASTRO"
    " WHERE (MODULO = 'ALT' AND DTINIALT <= ?) OR MODULO = 'PPA' ORDER BY CODLEI"};

// The court codes of an action (alias A, joined to its program P): entity,
// organ, unit; null when the register has none.
inline QString codigosAcao() {
    return QStringLiteral("E.CODAUDESP AS UG, O.CODAUDESP AS UO, U.CODAUDESP AS UE, P.PROGRAMA, A.PROJATIV");
}
inline QString juncoesAcao() {
    return QStringLiteral(" JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG"
                          " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
                          " LEFT JOIN TABORGAO O ON O.PODER = A.PODER AND O.ORGAO = A.ORGAO"
                          " LEFT JOIN TABUNIDADE U ON U.PODER = A.PODER AND U.ORGAO = A.ORGAO"
                          " AND U.UNIDADE = A.UNIDADE");
}

// The action records of the plan's programs in force at the cut-off: the
// plan's own ('NV') and those included ('IN') by a law in force, less those
// excluded ('EX') by a law in force; one row per record, by CODACAO.
// Parameters: cut-off, cut-off.
inline QString acoesPpaEmVigor() {
    return QStringLiteral("SELECT ") + codigosAcao() +
           QStringLiteral(", A.CODACAO, A.ANO1, A.ANO2, A.ANO3, A.ANO4, A.META1, A.META2, A.META3, A.META4"
                          " FROM PPA_ACOES A"
                          " JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV") +
           juncoesAcao() +
           QStringLiteral(
               " JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI"
               " WHERE P.PPA = 'S' AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND C.DTINIALT <= ?))"
               " AND NOT ") +
           acaoExcluida() + QStringLiteral(" ORDER BY A.CODACAO");
}

// The 'AL' alterations in force at the cut-off of actions not excluded, with
// their action's codes. Parameters: cut-off, cut-off.
inline QString alteracoesAcaoPpa() {
    return QStringLiteral("SELECT ") + codigosAcao() +
           QStringLiteral(", X.CODACAO, X.ANO1, X.ANO2, X.ANO3, X.ANO4, X.META1, X.META2, X.META3, X.META4"
                          " FROM PPA_ACAOALT X JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI"
                          " JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO") +
           juncoesAcao() + QStringLiteral(" WHERE X.SITUACAO = 'AL' AND L.DTINIALT <= ? AND NOT ") +
           acaoExcluida() + QStringLiteral(" ORDER BY X.CODACAO, X.CODLEI");
}

// The revenue estimate ('C' rows present in the revenue cadastre).
inline constexpr QLatin1String kReceitaPpa{
    "SELECT R.CODIGO, R.ADM, R.ANO1, R.ANO2, R.ANO3, R.ANO4 FROM PPA_RECEITA R"
    " JOIN PPA_CADREC C ON C.CODIGO = R.CODIGO WHERE R.TIPO = 'C'"};

inline db::SqlCatalog catalogoPpa() {
    const QString v = QStringLiteral("voxa");
    return {
        {v, QStringLiteral("kLeisPpaAtualizado"), kLeisPpaAtualizado},
        {v, QStringLiteral("acoesPpaEmVigor"), acoesPpaEmVigor()},
        {v, QStringLiteral("alteracoesAcaoPpa"), alteracoesAcaoPpa()},
        {v, QStringLiteral("kReceitaPpa"), kReceitaPpa},
    };
}

} // namespace voxa::planning::sql
