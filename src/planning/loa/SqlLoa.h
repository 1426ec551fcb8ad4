// The SQL text of the two LOA files: the initial LOA's programs, action
// groups, PPA actions and checks, the updated LOA's legislation, summary,
// programs, actions and goals, and the alteration demonstrative (Quadro
// Anexo 18). Every value is bound (dates as dates); where a program takes the
// court codes of "its first line", the first is the lowest FICHA.
// catalogoLoa() lists every statement for the SQL catalogue test.
#pragma once

#include "core/db/SqlCatalog.h"
#include "planning/Sql.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace voxa::planning::sql {

// ---- the initial LOA ----

// The budget programs: the court codes of the program's first DESORC line
// (lowest FICHA), the register's name and type (a program missing from the
// register keeps its row with both empty) and the sum of its appropriations.
// Ordered by type descending (empty last), then by program.
inline constexpr QLatin1String kProgramasLoaInicial{
    "SELECT G.PROGRAMA, P.NOME, P.TIPO, E.CODAUDESP, O.CODAUDESP, U.CODAUDESP, G.TOTAL"
    " FROM (SELECT A.PROGRAMA, COALESCE(SUM(A.DOTAC), 0) AS TOTAL, MIN(A.FICHA) AS PRIMEIRA"
    " FROM DESORC A GROUP BY A.PROGRAMA) G"
    " LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = G.PROGRAMA"
    " JOIN DESORC F ON F.FICHA = G.PRIMEIRA"
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA"
    " LEFT JOIN TABORGAO O ON O.PODER = F.PODER AND O.ORGAO = F.ORGAO"
    " LEFT JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.UNIDADE = F.UNIDADE"
    " ORDER BY P.TIPO DESC NULLS LAST, G.PROGRAMA"};

// The appropriations grouped by court codes, function, subfunction, program
// and action code, with their sum. A line whose court codes are unknown
// keeps its group, with the codes empty.
inline constexpr QLatin1String kGruposAcaoLoa{
    "SELECT E.CODAUDESP, O.CODAUDESP, U.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,"
    " COALESCE(SUM(D.DOTAC), 0)"
    " FROM DESORC D"
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
    " LEFT JOIN TABORGAO O ON O.PODER = D.PODER AND O.ORGAO = D.ORGAO"
    " LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER AND U.ORGAO = D.ORGAO AND U.UNIDADE = D.UNIDADE"
    " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 6, 1, 2, 3, 4, 5, 7"};

// The PPA actions whose entity, organ and unit have court codes and whose
// function, subfunction, program and project/activity are set, with their
// program (B), entity (C), organ (D) and unit (F): the FROM and WHERE that
// the statements over the actions share.
inline constexpr char kAcoesComCodigos[] =
    " FROM PPA_ACOES A"
    " LEFT JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
    " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA"
    " LEFT JOIN TABORGAO D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO"
    " LEFT JOIN TABUNIDADE F ON F.PODER = A.PODER AND F.ORGAO = A.ORGAO AND F.UNIDADE = A.UNIDADE"
    " WHERE C.CODAUDESP IS NOT NULL AND D.CODAUDESP IS NOT NULL AND F.CODAUDESP IS NOT NULL"
    " AND A.FUNCAO IS NOT NULL AND A.SUBFUNCAO IS NOT NULL AND B.PROGRAMA IS NOT NULL"
    " AND A.PROJATIV IS NOT NULL";

// The PPA actions of every appropriation group, not excluded by an 'EX'
// alteration in force by 1 January, by CODACAO: the group's key (the court
// codes of the action's entity, organ and unit, its function, subfunction,
// program and action code), the launch kind, whether the action's law is in
// force by 1 January, the four goals, the sums of the four goals of its 'AL'
// alterations in force by 1 January, and whether any alteration of it
// carries a goal. Nothing indexes the actions by the group's columns (the
// entity's index returns every action of the entity), so they are read in
// one pass, driven by the actions and reaching the rest by primary keys, and
// handed to each group by its key, never searched for each group. An action
// with a NULL in its key is no group's. Parameters: 1 January x 6 (law in
// force, the four alteration sums, exclusion).
inline QString acoesDosGruposLoa() {
    QString alteracoes;
    for (int k = 1; k <= 4; ++k)
        alteracoes += QStringLiteral(", (SELECT COALESCE(SUM(COALESCE(X.META%1, 0)), 0) FROM PPA_ACAOALT X"
                                     " WHERE X.CODACAO = A.CODACAO AND X.SITUACAO = 'AL' AND ")
                          .arg(k) +
                      emVigor(QStringLiteral("X.CODLEI"), QStringLiteral("VA%1").arg(k)) +
                      QStringLiteral(")");
    return QStringLiteral("SELECT C.CODAUDESP, D.CODAUDESP, F.CODAUDESP, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA,"
                          " A.PROJATIV, A.CODACAO, A.TIPO_LANC, CASE WHEN ") +
           emVigor(QStringLiteral("A.CODLEI"), QStringLiteral("VL")) +
           QStringLiteral(
               " THEN 1 ELSE 0 END,"
               " COALESCE(A.META1, 0), COALESCE(A.META2, 0), COALESCE(A.META3, 0), COALESCE(A.META4, 0)") +
           alteracoes +
           QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM PPA_ACAOALT Y WHERE Y.CODACAO = A.CODACAO"
                          " AND (COALESCE(Y.META1, 0) <> 0 OR COALESCE(Y.META2, 0) <> 0"
                          " OR COALESCE(Y.META3, 0) <> 0 OR COALESCE(Y.META4, 0) <> 0)) THEN 1 ELSE 0 END") +
           QLatin1String(kAcoesComCodigos) + QStringLiteral(" AND NOT ") + acaoExcluida() +
           QStringLiteral(" ORDER BY A.CODACAO");
}

// The budget programs not carried into the LDO: the budget's programs, each
// once, beside the LDO's in one grouped pass (nothing indexes
// PPA_PROGRAMA.PROGRAMA), never a search of the LDO's programs for each
// budget line. A budget line without a program is one of them, as a NULL
// matches no program; a program with trailing blanks is the program without
// them, as the database compares texts.
inline constexpr QLatin1String kProgramasForaDaLdo{
    "SELECT K.PROGRAMA FROM (SELECT DISTINCT D.PROGRAMA, 0 AS LDO FROM DESORC D"
    " UNION ALL SELECT P.PROGRAMA, 1 FROM PPA_PROGRAMA P WHERE P.LDO = 'S' AND P.PROGRAMA IS NOT NULL) K"
    " GROUP BY K.PROGRAMA HAVING MAX(K.LDO) = 0 ORDER BY 1"};

// The check of the appropriations for which no LDO action exists (same
// entity, power, organ, unit, action code, function, subfunction and
// program) reads two streams and compares them in code: nothing indexes the
// actions by these columns (the entity's index returns every action of the
// entity), and the engine would sort or hash both tables to compare them.

// The LDO actions' keys: entity, power, organ, unit, action code, function,
// subfunction and program, read once. An action with a NULL in its key is
// left out, as it matches no budget line.
inline constexpr QLatin1String kChavesAcoesLdo{
    "SELECT C.EMPRESA, C.PODER, C.ORGAO, C.UNIDADE, C.PROJATIV, C.FUNCAO, C.SUBFUNCAO, P.PROGRAMA"
    " FROM PPA_ACOES C JOIN PPA_PROGRAMA P ON P.CODPROG = C.CODPROG"
    " WHERE P.LDO = 'S' AND C.EMPRESA IS NOT NULL AND C.PODER IS NOT NULL AND C.ORGAO IS NOT NULL"
    " AND C.UNIDADE IS NOT NULL AND C.PROJATIV IS NOT NULL AND C.FUNCAO IS NOT NULL"
    " AND C.SUBFUNCAO IS NOT NULL AND P.PROGRAMA IS NOT NULL"};

// The budget lines by FICHA: what the memo line names (FICHA, entity, CODLO,
// CFPRO), then the rest of the key an LDO action must share with the line
// (power, organ, unit, action code, function, subfunction, program).
inline constexpr QLatin1String kFichasComChaveLdo{
    "SELECT A.FICHA, A.EMPRESA, A.CODLO, A.CFPRO, A.PODER, A.ORGAO, A.UNIDADE, A.PROJATIV, A.FUNCAO,"
    " A.SUBFUNCAO, A.PROGRAMA FROM DESORC A ORDER BY A.FICHA"};

// ---- the updated LOA (the cut-off is a parameter wherever it appears) ----

// A decree launched up to the cut-off.
inline constexpr QLatin1String kDecretoAteCorte{"SELECT FIRST 1 1 FROM CADDECRETO WHERE DTLAN <= ?"};

// The laws and decrees of the file, by year then number: the authorising
// laws of the decrees up to the cut-off other than the budget law (none
// without a budget law; a law is the budget law when its number and year
// are the budget law's, so a budget law without date hides no other law),
// the budget law, and the decrees. Parameters: cut-off, cut-off.
inline constexpr QLatin1String kLegislacaoLoa{
    "SELECT D.LEI, EXTRACT(YEAR FROM D.DTLEI), CAST('03' AS VARCHAR(2)) FROM CADDECRETO D"
    " WHERE D.DTLAN <= ? AND EXISTS (SELECT 1 FROM PARAMORC P)"
    " AND NOT EXISTS (SELECT 1 FROM PARAMORC P WHERE P.LEI = D.LEI"
    " AND EXTRACT(YEAR FROM P.DTLEI) = EXTRACT(YEAR FROM D.DTLEI))"
    " UNION SELECT P.LEI, EXTRACT(YEAR FROM P.DTLEI), CAST('03' AS VARCHAR(2)) FROM PARAMORC P"
    " UNION SELECT D.DECRETO, EXTRACT(YEAR FROM D.DTLAN), CAST('06' AS VARCHAR(2)) FROM CADDECRETO D"
    " WHERE D.DTLAN <= ?"
    " ORDER BY 2, 1"};

// The budget lines that count at the cut-off (a non-zero appropriation or a
// launch up to the cut-off), as two streams: each line with a non-zero
// appropriation (DOTAC, LANC 0) and each launch up to the cut-off on a
// budget line (DOTAC 0, LANC its value). Nothing indexes DESALD by FICHA, so
// the launches are read once and joined to their lines, never searched for
// each line; a line's value is the sum of its rows. `colunas`: the line's
// columns (alias A) before DOTAC and LANC. Parameter: cut-off.
inline QString linhasAteCorte(const QString& colunas) {
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(", A.DOTAC AS DOTAC, CAST(0 AS NUMERIC(15,2)) AS LANC FROM DESDIS A"
                          " WHERE A.EXTRA = 'N' AND A.DOTAC <> 0"
                          " UNION ALL SELECT ") +
           colunas +
           QStringLiteral(", CAST(0 AS NUMERIC(15,2)), COALESCE(Z.VALOR, 0) FROM DESALD Z"
                          " JOIN DESDIS A ON A.FICHA = Z.FICHA WHERE A.EXTRA = 'N' AND Z.DTLAN <= ?");
}

// The number of programs with a non-zero appropriation or a launch up to
// the cut-off (budget lines only): the rows of their grouping, the lines
// without a program one row as they are one program element of the file.
// Parameter: cut-off.
inline QString quantidadeProgramasLoa() {
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT L.PROGRAMA FROM (") +
           linhasAteCorte(QStringLiteral("A.PROGRAMA")) + QStringLiteral(") L GROUP BY L.PROGRAMA) G");
}

// The updated budget: the budget lines' appropriations plus the launches on
// them up to the cut-off, the same launches the program costs sum; 0 without
// lines. Parameter: cut-off.
inline constexpr QLatin1String kTotalLoaAtualizada{
    "SELECT (SELECT COALESCE(SUM(A.DOTAC), 0) FROM DESDIS A WHERE A.EXTRA = 'N')"
    " + (SELECT COALESCE(SUM(Z.VALOR), 0) FROM DESALD Z JOIN DESDIS A ON A.FICHA = Z.FICHA"
    " WHERE A.EXTRA = 'N' AND Z.DTLAN <= ?) FROM RDB$DATABASE"};

// The programs of the updated budget (budget lines with a non-zero
// appropriation or a launch up to the cut-off), non-continued (register type
// 'A') or continued (every other type, and programs missing from the
// register): the register's name and type, the court codes and CODLO of the
// program's first line (lowest FICHA), and its cost: appropriations plus the
// launches on its lines (matched by FICHA) up to the cut-off; the lines
// without a program add their appropriations only, as a program compared
// with none finds no launch. Parameter: cut-off.
inline QString programasLoaAtualizada(bool naoContinuados) {
    return QStringLiteral("SELECT G.PROGRAMA, P.NOME, P.TIPO, E.CODAUDESP, O.CODAUDESP, U.CODAUDESP, F.CODLO,"
                          " G.DOTAC + CASE WHEN G.PROGRAMA IS NULL THEN 0 ELSE G.LANC END"
                          " FROM (SELECT L.PROGRAMA, COALESCE(SUM(L.DOTAC), 0) AS DOTAC,"
                          " COALESCE(SUM(L.LANC), 0) AS LANC, MIN(L.FICHA) AS PRIMEIRA FROM (") +
           linhasAteCorte(QStringLiteral("A.PROGRAMA, A.FICHA")) +
           QStringLiteral(
               ") L GROUP BY L.PROGRAMA) G"
               " LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = G.PROGRAMA"
               " JOIN DESDIS F ON F.FICHA = G.PRIMEIRA"
               " LEFT JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA"
               " LEFT JOIN TABORGAO O ON O.PODER = F.PODER AND O.ORGAO = F.ORGAO"
               " LEFT JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.UNIDADE = F.UNIDADE"
               " WHERE ") +
           (naoContinuados ? QStringLiteral("TRIM(P.TIPO) = 'A'")
                           : QStringLiteral("COALESCE(TRIM(P.TIPO), '') <> 'A'")) +
           QStringLiteral(" ORDER BY G.PROGRAMA");
}

// BUSCA_LOA: the actions of every program (budget lines with a non-zero
// appropriation or a launch up to the cut-off), by program, grouped by
// court codes, function, subfunction and action code, each line's
// appropriation plus its own launches up to the cut-off. Parameter: cut-off.
inline QString acoesLoaAtualizada() {
    return QStringLiteral("SELECT L.PROGRAMA, E.CODAUDESP, O.CODAUDESP, U.CODAUDESP, L.FUNCAO, L.SUBFUNCAO,"
                          " L.PROJATIV, SUM(L.DOTAC + L.LANC) FROM (") +
           linhasAteCorte(QStringLiteral(
               "A.PROGRAMA, A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROJATIV")) +
           QStringLiteral(
               ") L"
               " LEFT JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA"
               " LEFT JOIN TABORGAO O ON O.PODER = L.PODER AND O.ORGAO = L.ORGAO"
               " LEFT JOIN TABUNIDADE U ON U.PODER = L.PODER AND U.ORGAO = L.ORGAO AND U.UNIDADE = L.UNIDADE"
               " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7");
}

// The PPA actions of every action row of the updated budget, in force at
// the cut-off and not excluded by then, by CODACAO: the row's key (the
// court codes of the action's entity, organ and unit, its function,
// subfunction, program and action code) and its year goal (`meta`, one of
// "META1" to "META4") plus the same column of its alterations in force at
// the cut-off. Nothing indexes the actions by these columns (the entity's
// index returns every action of the entity), so they are read in one pass,
// driven by the actions and reaching the rest by primary keys, and handed to
// each action row by its key, never searched for each row. An action with a
// NULL in its key is no row's. Parameters: cut-off x 3.
inline QString metasAcoesLoaAtualizada(const QString& meta) {
    static const QStringList metas{QStringLiteral("META1"), QStringLiteral("META2"), QStringLiteral("META3"),
                                   QStringLiteral("META4")};
    const QString g = metas.contains(meta) ? meta : QStringLiteral("META1");
    return QStringLiteral("SELECT C.CODAUDESP, D.CODAUDESP, F.CODAUDESP, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA,"
                          " A.PROJATIV, A.CODACAO, CAST(COALESCE(A.") +
           g + QStringLiteral(", 0) AS NUMERIC(14,2)) + CAST(COALESCE((SELECT SUM(X.") + g +
           QStringLiteral(") FROM PPA_ACAOALT X WHERE X.CODACAO = A.CODACAO AND ") +
           emVigor(QStringLiteral("X.CODLEI"), QStringLiteral("VX")) +
           QStringLiteral("), 0) AS NUMERIC(14,2))") + QLatin1String(kAcoesComCodigos) +
           QStringLiteral(" AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND ") +
           emVigor(QStringLiteral("A.CODLEI"), QStringLiteral("VI")) + QStringLiteral(")) AND NOT ") +
           acaoExcluida() + QStringLiteral(" ORDER BY A.CODACAO");
}

// ---- the alteration demonstrative (Quadro Anexo 18) ----

// The launches up to the cut-off on lines other than 'EX' credits: the
// decree (empty without one or without its CADDECRETO row), the launch year,
// the decree's history, the kind, the amount, and the line's appropriation
// and credit kind. Parameter: cut-off.
inline constexpr QLatin1String kLancamentosQuadro18{
    "SELECT B.DECRETO, EXTRACT(YEAR FROM A.DTLAN), B.HISTORICO, A.IE, A.VALOR, C.DOTAC, C.CREDITO"
    " FROM DESALD A JOIN DESDIS C ON C.FICHA = A.FICHA"
    " LEFT JOIN CADDECRETO B ON B.DECRETO = A.DECRETO"
    " WHERE A.DTLAN <= ? AND (C.CREDITO IS NULL OR C.CREDITO <> 'EX')"
    " ORDER BY 2, A.DECRETO, A.NLANC"};

// The forecast revenue: the budget revenue cards plus their alterations up
// to the cut-off. Parameter: cut-off.
inline constexpr QLatin1String kReceitaPrevista{
    "SELECT (SELECT COALESCE(SUM(A.TOTOR), 0) FROM RECDIS A WHERE A.EXTRA = 'N')"
    " + (SELECT COALESCE(SUM(Z.VALOR), 0) FROM RECALP Z WHERE Z.DTLAN <= ?) FROM RDB$DATABASE"};

// The percentage the budget law authorises for supplementary credits.
inline constexpr QLatin1String kPercentualSuplementacao{
    "SELECT FIRST 1 PERCE FROM PARAMORC ORDER BY DTLEI, LEI"};

inline db::SqlCatalog catalogoLoa() {
    const QString v = QStringLiteral("voxa");
    return {
        {v, QStringLiteral("kProgramasLoaInicial"), kProgramasLoaInicial},
        {v, QStringLiteral("kGruposAcaoLoa"), kGruposAcaoLoa},
        {v, QStringLiteral("acoesDosGruposLoa"), acoesDosGruposLoa()},
        {v, QStringLiteral("kProgramasForaDaLdo"), kProgramasForaDaLdo},
        {v, QStringLiteral("kChavesAcoesLdo"), kChavesAcoesLdo},
        {v, QStringLiteral("kFichasComChaveLdo"), kFichasComChaveLdo},
        {v, QStringLiteral("kDecretoAteCorte"), kDecretoAteCorte},
        {v, QStringLiteral("kLegislacaoLoa"), kLegislacaoLoa},
        {v, QStringLiteral("quantidadeProgramasLoa"), quantidadeProgramasLoa()},
        {v, QStringLiteral("kTotalLoaAtualizada"), kTotalLoaAtualizada},
        {v, QStringLiteral("programasLoaAtualizada(continuados)"), programasLoaAtualizada(false)},
        {v, QStringLiteral("programasLoaAtualizada(nao continuados)"), programasLoaAtualizada(true)},
        {v, QStringLiteral("acoesLoaAtualizada"), acoesLoaAtualizada()},
        {v, QStringLiteral("metasAcoesLoaAtualizada(META4)"),
         metasAcoesLoaAtualizada(QStringLiteral("META4"))},
        {v, QStringLiteral("kLancamentosQuadro18"), kLancamentosQuadro18},
        {v, QStringLiteral("kReceitaPrevista"), kReceitaPrevista},
        {v, QStringLiteral("kPercentualSuplementacao"), kPercentualSuplementacao},
    };
}

} // namespace voxa::planning::sql
