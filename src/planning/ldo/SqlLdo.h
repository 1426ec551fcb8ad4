// The SQL text of the initial and updated LDO files: the LDO law, the laws
// of a quadrimester, the fiscal goals and debts, and the programs the LDO
// prioritises at the exercise's start. Every value is bound (dates as
// dates). catalogoLdo() lists the statements for the SQL catalogue test.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QString>

namespace voxa::planning::sql {

// The LDO's own law rows ('NV'), by CODLEI: the initial file takes the first.
inline constexpr QLatin1String kLeiLdoInicial{
    "SELECT LEI, DTLEI FROM PPA_CADASTRO WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV' ORDER BY CODLEI"};

// The LDO law the updated file checks: the first LDO row, with its start of
// validity.
inline constexpr QLatin1String kLeiLdoAtual{
    "SELECT FIRST 1 CODLEI, LEI, VIGINI FROM PPA_CADASTRO WHERE MODULO = 'LDO' ORDER BY CODLEI"};

// The laws of a quadrimester: the alteration laws taking effect in it
// (start, end) and the LDO's own rows, by CODLEI.
inline constexpr QLatin1String kLeisLdoPeriodo{
    "SELECT CODLEI, CODIGO, LEI, DTLEI, MODULO FROM PPA_CADASTRO"
    " WHERE (MODULO = 'ALT' AND DTINIALT >= ? AND DTINIALT <= ?) OR MODULO = 'LDO' ORDER BY CODLEI"};

// The fiscal goals and the projected debts.
inline constexpr QLatin1String kMetasLdo{"SELECT COD, VCRRA FROM LDO_META ORDER BY COD"};
inline constexpr QLatin1String kDividasLdo{"SELECT CODIGO, VALOR FROM LDO_AUDESP ORDER BY CODIGO"};

// The programs the LDO prioritises, in force at the exercise's start: the
// plan's own and those included by a law in force, less those excluded by a
// law in force; by program type (descending), then code. Parameters: the
// exercise's first day, twice.
inline constexpr QLatin1String kProgramasLdoInicial{
    "SELECT A.CODPROG, B.TIPO, A.PROGRAMA, B.NOME FROM PPA_PROGRAMA A"
    " INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
    " WHERE A.LDO = 'S' AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN'"
    " AND A.CODLEI IN (SELECT C.CODLEI FROM PPA_CADASTRO C WHERE C.DTINIALT <= ?)))"
    " AND A.CODPROG NOT IN (SELECT Y.CODPROG FROM PPA_PROGALT Y WHERE Y.SITUACAO = 'EX'"
    " AND Y.CODLEI IN (SELECT C.CODLEI FROM PPA_CADASTRO C WHERE C.DTINIALT <= ?))"
    " ORDER BY 2 DESC, 3 ASC"};

inline db::SqlCatalog catalogoLdo() {
    const QString v = QStringLiteral("voxa");
    return {
        {v, QStringLiteral("kLeiLdoInicial"), kLeiLdoInicial},
        {v, QStringLiteral("kLeiLdoAtual"), kLeiLdoAtual},
        {v, QStringLiteral("kLeisLdoPeriodo"), kLeisLdoPeriodo},
        {v, QStringLiteral("kMetasLdo"), kMetasLdo},
        {v, QStringLiteral("kDividasLdo"), kDividasLdo},
        {v, QStringLiteral("kProgramasLdoInicial"), kProgramasLdoInicial},
    };
}

} // namespace voxa::planning::sql
