// The SQL text of the planning package, kept in one place: the planning data
// module's lists (programs, indicators, actions, legislation, new
// indicators), the planning cadastre's own reads and the window's
// pre-checks. Every value is bound (dates as dates); the only text composed
// is fixed fragments and a year column taken from a fixed list. catalogo()
// lists every statement for the test that prepares them against the schema.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace voxa::planning::sql {

// ---- the rule "in force by a date", the one place it is written ----

// A row is in force by a date when its law (the column `codlei`) is a
// PPA_CADASTRO row whose DTINIALT is on or before that date (one parameter,
// the date). `alias` names the law inside the test; `extra` adds a
// condition on it (for example "TIPO_LANC = 'AL'").
inline QString emVigor(const QString& codlei, const QString& alias, const QString& extra = {}) {
    return QStringLiteral("EXISTS (SELECT 1 FROM PPA_CADASTRO ") + alias + QStringLiteral(" WHERE ") + alias +
           QStringLiteral(".CODLEI = ") + codlei +
           (extra.isEmpty() ? QString() : QStringLiteral(" AND ") + alias + QStringLiteral(".") + extra) +
           QStringLiteral(" AND ") + alias + QStringLiteral(".DTINIALT <= ?)");
}

// An action (alias A) excluded by an 'EX' alteration in force by the date
// (one parameter).
inline QString acaoExcluida() {
    return QStringLiteral("EXISTS (SELECT 1 FROM PPA_ACAOALT EXA WHERE EXA.CODACAO = A.CODACAO"
                          " AND EXA.SITUACAO = 'EX' AND ") +
           emVigor(QStringLiteral("EXA.CODLEI"), QStringLiteral("VEA")) + QStringLiteral(")");
}

// An indicator (alias A) excluded by an 'EX' alteration in force by the date.
inline QString metaExcluida() {
    return QStringLiteral("EXISTS (SELECT 1 FROM PPA_METAALT EXM WHERE EXM.CODMETA = A.CODMETA"
                          " AND EXM.SITUACAO = 'EX' AND ") +
           emVigor(QStringLiteral("EXM.CODLEI"), QStringLiteral("VEM")) + QStringLiteral(")");
}

// ---- VERIFICA_CODTCE ----

// Every indicator without a court code gets its own code (CODMETA); rows
// that have one stay as they are.
inline constexpr QLatin1String kVerificaCodTce{
    "UPDATE PPA_METAS SET CODTCE = CAST(CODMETA AS VARCHAR(20)) WHERE CODTCE IS NULL"};

// ---- PREPARA_LEGISLACAO (start, end of the period) ----

// The legislation of a period, by year then number: (1) the laws of the
// period's decrees that are neither the budget law nor a planning law,
// (2) every decree of the period, (3) the plan's alteration laws taking
// effect in the period and not before its first day, other than the budget
// law, dated by their first row (lowest CODLEI). A law is the budget law
// when its number and year are the budget law's: a budget law without date
// is no other law. Parameters: start, end, start, end, start, end, start.
inline QString legislacao() {
    return QStringLiteral(
        "SELECT DISTINCT D.LEI AS LEI, EXTRACT(YEAR FROM D.DTLEI) AS ANOLEI, CAST('03' AS VARCHAR(2)) AS "
        "TIPO,"
        " D.DTLAN AS DTPUBL, D.DTLAN AS VIGINI, D.HISTORICO AS HISTORICO, CAST('CON' AS VARCHAR(3)) AS MODULO"
        " FROM CADDECRETO D"
        " WHERE D.DTLAN BETWEEN ? AND ?"
        " AND NOT EXISTS (SELECT 1 FROM PARAMORC P WHERE P.LEI = D.LEI"
        " AND EXTRACT(YEAR FROM P.DTLEI) = EXTRACT(YEAR FROM D.DTLEI))"
        " AND NOT EXISTS (SELECT 1 FROM PPA_CADASTRO C WHERE C.LEI = D.LEI"
        " AND EXTRACT(YEAR FROM C.DTLEI) = EXTRACT(YEAR FROM D.DTLEI))"
        " UNION"
        " SELECT D.DECRETO, EXTRACT(YEAR FROM D.DTLAN), CAST('06' AS VARCHAR(2)), D.DATAPUB, D.DTLAN, "
        "D.HISTORICO,"
        " CAST('CON' AS VARCHAR(3))"
        " FROM CADDECRETO D"
        " WHERE D.DTLAN BETWEEN ? AND ?"
        " UNION"
        " SELECT DISTINCT C.LEI, EXTRACT(YEAR FROM C.DTLEI), CAST('03' AS VARCHAR(2)),"
        " (SELECT F.DTPUBL FROM PPA_CADASTRO F WHERE F.CODLEI = (SELECT MIN(G.CODLEI) FROM PPA_CADASTRO G"
        " WHERE G.LEI = C.LEI AND G.DTLEI = C.DTLEI)),"
        " (SELECT COALESCE(F.DTINIALT, F.DTPUBL) FROM PPA_CADASTRO F WHERE F.CODLEI = (SELECT MIN(G.CODLEI)"
        " FROM PPA_CADASTRO G WHERE G.LEI = C.LEI AND G.DTLEI = C.DTLEI)),"
        " CAST('Alteração PPA' AS VARCHAR(255)), CAST('PPA' AS VARCHAR(3))"
        " FROM PPA_CADASTRO C"
        " WHERE C.MODULO = 'ALT' AND C.DTINIALT BETWEEN ? AND ?"
        " AND NOT EXISTS (SELECT 1 FROM PARAMORC P WHERE P.LEI = C.LEI"
        " AND EXTRACT(YEAR FROM P.DTLEI) = EXTRACT(YEAR FROM C.DTLEI))"
        " AND NOT EXISTS (SELECT 1 FROM PPA_CADASTRO H WHERE H.LEI = C.LEI"
        " AND EXTRACT(YEAR FROM H.DTLEI) = EXTRACT(YEAR FROM C.DTLEI)"
        " AND (H.DTINIALT < ? OR H.DTINIALT IS NULL))"
        " ORDER BY 2, 1");
}

// ---- RETORNA_PROGRAMA ----

// A program row, for the programs that meet `condicao` (the program alias
// A, the register B), by program and CODPROG: the register's type, name and
// objective (`registro` "LEFT JOIN" keeps a program missing from the
// register, with these empty), the justification, and the court codes of
// the entity, organ and unit of the program's first action (the lowest
// CODACAO). Nothing indexes the actions by program, so every program's
// first action is found by one grouped pass over the programs and the
// actions, never by a search of the actions for each program.
inline QString programasDoPlano(const QString& registro, const QString& condicao) {
    return QStringLiteral("SELECT A.CODPROG, A.PROGRAMA, B.TIPO, B.NOME, B.OBJETIVO, A.JUSTIF,"
                          " E.CODAUDESP AS UG, O.CODAUDESP AS UO, U.CODAUDESP AS UE"
                          " FROM (SELECT K.CODPROG, MIN(K.CODACAO) AS PRIMEIRA FROM (SELECT P.CODPROG,"
                          " CAST(NULL AS INTEGER) AS CODACAO FROM PPA_PROGRAMA P"
                          " UNION ALL SELECT Y.CODPROG, Y.CODACAO FROM PPA_ACOES Y) K GROUP BY K.CODPROG) G"
                          " JOIN PPA_PROGRAMA A ON A.CODPROG = G.CODPROG ") +
           registro +
           QStringLiteral(
               " TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
               " LEFT JOIN PPA_ACOES F ON F.CODACAO = G.PRIMEIRA"
               " LEFT JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA"
               " LEFT JOIN TABORGAO O ON O.PODER = F.PODER AND O.ORGAO = F.ORGAO"
               " LEFT JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.UNIDADE = F.UNIDADE"
               " WHERE ") +
           condicao + QStringLiteral(" ORDER BY A.PROGRAMA, A.CODPROG");
}

// The programs included during a quadrimester (start, end): included by a
// law taking effect in it.
inline QString programasIncluidos() {
    return programasDoPlano(QStringLiteral("LEFT JOIN"),
                            QStringLiteral("A.TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO C"
                                           " WHERE C.CODLEI = A.CODLEI AND C.DTINIALT BETWEEN ? AND ?)"));
}

// The programs whose register row is marked for resend.
inline QString programasReenvio() {
    return programasDoPlano(QStringLiteral("JOIN"), QStringLiteral("B.REENVIO = 'S'"));
}

// The programs of the plan ("PPA") or of the LDO ("LDO") in force at the
// cut-off: the plan's own and those included by a law in force, less those
// excluded by a law in force. Parameters: cut-off, cut-off.
inline QString programasEmVigor(const QString& filtro) {
    const QString coluna = filtro == QLatin1String("LDO") ? QStringLiteral("LDO") : QStringLiteral("PPA");
    return programasDoPlano(
        QStringLiteral("LEFT JOIN"),
        QStringLiteral("A.") + coluna +
            QStringLiteral(" = 'S' AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC <> 'NV' AND ") +
            emVigor(QStringLiteral("A.CODLEI"), QStringLiteral("VP")) +
            QStringLiteral(")) AND NOT EXISTS (SELECT 1 FROM PPA_PROGALT X WHERE X.CODPROG = A.CODPROG"
                           " AND X.SITUACAO = 'EX' AND ") +
            emVigor(QStringLiteral("X.CODLEI"), QStringLiteral("VX")) + QStringLiteral(")"));
}

// Every program's total as of the cut-off, by CODPROG: its plan actions,
// its actions included by an alteration law ('AL') in force and the
// alterations of such laws (by the alteration's own program), leaving out
// actions excluded by a law in force. `coluna` is one of "ANO1" to "ANO4"
// (the LDO's year) or empty for the sum of the four years. Nothing indexes
// the actions or their alterations by program, so each is read once, the
// two as one stream grouped by program, never searched for each program; a
// program with no row has none (its total is 0), the rows without a program
// count for none. Parameters: cut-off x 4.
inline QString totaisProgramas(const QString& coluna) {
    static const QStringList anos{QStringLiteral("ANO1"), QStringLiteral("ANO2"), QStringLiteral("ANO3"),
                                  QStringLiteral("ANO4")};
    QString expr;
    if (coluna.isEmpty())
        expr = QStringLiteral(
            "COALESCE(A.ANO1, 0) + COALESCE(A.ANO2, 0) + COALESCE(A.ANO3, 0) + COALESCE(A.ANO4, 0)");
    else if (anos.contains(coluna))
        expr = QStringLiteral("COALESCE(A.") + coluna + QStringLiteral(", 0)");
    else
        expr = QStringLiteral("0");
    const QString leiAl =
        emVigor(QStringLiteral("A.CODLEI"), QStringLiteral("VL"), QStringLiteral("TIPO_LANC = 'AL'"));
    return QStringLiteral("SELECT T.CODPROG, SUM(T.VALOR) FROM (SELECT A.CODPROG, ") + expr +
           QStringLiteral(
               " AS VALOR FROM PPA_ACOES A WHERE (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND ") +
           leiAl + QStringLiteral(")) AND NOT ") + acaoExcluida() +
           QStringLiteral(" UNION ALL SELECT A.CODPROG, ") + expr +
           QStringLiteral(" FROM PPA_ACAOALT A WHERE ") + leiAl + QStringLiteral(" AND NOT ") +
           acaoExcluida() + QStringLiteral(") T WHERE T.CODPROG IS NOT NULL GROUP BY T.CODPROG");
}

// ---- the programs' indicators (RETORNA_META_PPA, RETORNA_METASLOA) ----

// Every program's indicators in force by a date, by CODMETA, each with its
// CODPROG and its program's code: the plan's own and those included by a
// law in force, less those excluded by a law in force, each with the sums
// of its alterations in force added to its values. Nothing indexes the
// indicators by program, nor the programs by their code, so they are read
// in one pass and handed to each program by its CODPROG or its code, never
// searched for each program; an indicator and its alterations are one
// stream grouped by CODMETA (the alterations are not summed again for each
// indicator), its other columns reached by primary keys. Parameters: date
// x 3 (in force, excluded, alterations).
inline QString metasDosProgramas() {
    return QStringLiteral(
               "SELECT A.CODPROG, B.PROGRAMA, A.CODMETA, A.CODTCE, A.DESCRICAO, A.UNIDADE, G.INDICER,"
               " G.INDICEF, G.ANO1, G.ANO2, G.ANO3, G.ANO4"
               " FROM (SELECT K.CODMETA, MAX(K.EM_VIGOR) AS EM_VIGOR, SUM(K.INDICER) AS INDICER,"
               " SUM(K.INDICEF) AS INDICEF, SUM(K.ANO1) AS ANO1, SUM(K.ANO2) AS ANO2, SUM(K.ANO3) AS ANO3,"
               " SUM(K.ANO4) AS ANO4 FROM (SELECT A.CODMETA, 1 AS EM_VIGOR, COALESCE(A.INDICER, 0) AS "
               "INDICER,"
               " COALESCE(A.INDICEF, 0) AS INDICEF, COALESCE(A.ANO1, 0) AS ANO1, COALESCE(A.ANO2, 0) AS ANO2,"
               " COALESCE(A.ANO3, 0) AS ANO3, COALESCE(A.ANO4, 0) AS ANO4 FROM PPA_METAS A"
               " WHERE (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND ") +
           emVigor(QStringLiteral("A.CODLEI"), QStringLiteral("VI")) + QStringLiteral(")) AND NOT ") +
           metaExcluida() +
           QStringLiteral(
               " UNION ALL SELECT X.CODMETA, 0, X.INDICER, X.INDICEF, X.ANO1, X.ANO2, X.ANO3, X.ANO4"
               " FROM PPA_METAALT X WHERE ") +
           emVigor(QStringLiteral("X.CODLEI"), QStringLiteral("VM")) +
           QStringLiteral(") K GROUP BY K.CODMETA) G"
                          " LEFT JOIN PPA_METAS A ON A.CODMETA = G.CODMETA"
                          " LEFT JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
                          " WHERE G.EM_VIGOR = 1 AND B.CODPROG IS NOT NULL ORDER BY A.CODMETA");
}

// ---- RETORNA_ACAO ----

// The projects/activities first included during a quadrimester: actions
// included by a law taking effect in it (start, end), of a program of the
// plan, whose project/activity has no plan action and no action included by
// a law taking effect before the quadrimester (start). Nothing indexes the
// actions by project/activity, so each one's actions are read in one
// grouped pass, never searched for each included action; a NULL
// project/activity is no other action's, so its actions never exclude it.
inline QString acoesIncluidas() {
    return QStringLiteral(
        "SELECT G.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE FROM (SELECT A.PROJATIV,"
        " MAX(CASE WHEN A.TIPO_LANC = 'IN' AND C.CODPROG IS NOT NULL AND D.DTINIALT BETWEEN ? AND ?"
        " THEN 1 ELSE 0 END) AS INCLUIDA,"
        " MAX(CASE WHEN A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND D.DTINIALT < ?) THEN 1 ELSE 0 END)"
        " AS ANTES"
        " FROM PPA_ACOES A"
        " LEFT JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
        " LEFT JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI"
        " GROUP BY A.PROJATIV) G"
        " LEFT JOIN TABPROJATIV B ON B.PROJATIV = G.PROJATIV"
        " WHERE G.INCLUIDA = 1 AND (G.ANTES = 0 OR G.PROJATIV IS NULL)"
        " ORDER BY 1");
}

// The actions whose project/activity is marked for resend, in force at the
// exercise's start (start, start).
inline QString acoesReenvio() {
    return QStringLiteral("SELECT A.CODACAO, A.PROJATIV, B.TIPO, B.NOME, B.INDICADOR, B.UNIDADE"
                          " FROM PPA_ACOES A JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV"
                          " WHERE B.REENVIO = 'S' AND (A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND ") +
           emVigor(QStringLiteral("A.CODLEI"), QStringLiteral("VI")) + QStringLiteral(")) AND NOT ") +
           acaoExcluida() + QStringLiteral(" ORDER BY A.PROJATIV, A.CODACAO");
}

// ---- RETORNA_CAD_INDICADOR ----

// Indicators included by a law taking effect in the period (start, end),
// less those excluded by a law in force at the exercise's start (start of
// the exercise).
inline QString indicadoresIncluidos() {
    return QStringLiteral(
               "SELECT A.CODMETA, A.CODTCE, B.PROGRAMA AS NUMEROPROGRAMA, A.DESCRICAO AS NOMEINDICADOR,"
               " A.UNIDADE AS UNIDADEMEDIDA"
               " FROM PPA_METAS A JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
               " JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI"
               " WHERE A.TIPO_LANC = 'IN' AND C.DTINIALT BETWEEN ? AND ? AND NOT ") +
           metaExcluida() + QStringLiteral(" ORDER BY A.CODMETA");
}

// Indicators marked for resend.
inline constexpr QLatin1String kIndicadoresReenvio{
    "SELECT A.CODMETA, A.CODTCE, B.PROGRAMA AS NUMEROPROGRAMA, A.DESCRICAO AS NOMEINDICADOR,"
    " A.UNIDADE AS UNIDADEMEDIDA"
    " FROM PPA_METAS A JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG"
    " WHERE A.REENVIO = 'S' ORDER BY A.CODMETA"};

// ---- planning laws (CAMPO_LDO, the cadastre's header and LDO law) ----

// The plan's own law and the LDO's own law: where several exist, the first
// is the one with the lowest CODLEI.
inline constexpr QLatin1String kLeiPpa{"SELECT FIRST 1 CODLEI, ANOINI FROM PPA_CADASTRO WHERE MODULO = 'PPA' "
                                       "AND TIPO_LANC = 'NV' ORDER BY CODLEI"};
inline constexpr QLatin1String kLeiLdo{
    "SELECT FIRST 1 CODLEI, ANOINI, LEI, DTLEI, DTPUBL, VIGINI FROM PPA_CADASTRO"
    " WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV' ORDER BY CODLEI"};

// ---- the planning cadastre ----

// The budget law of the exercise (PARAMORC holds one row).
inline constexpr QLatin1String kLeiOrcamento{
    "SELECT FIRST 1 LEI, DTLEI, DTPUBLICACAO, DTVIGENCIA FROM PARAMORC ORDER BY DTLEI, LEI"};

// The legislation marked for resend, by year, number and kind.
inline constexpr QLatin1String kLegislacaoReenvio{
    "SELECT NUMERO AS LEI, ANO AS ANOLEI, SUBSTRING(TIPO FROM 1 FOR 2) AS TIPO, DTPUBL, DTVIGE AS VIGINI,"
    " DESCRICAO AS HISTORICO FROM LEGIS_AUDESP WHERE REENVIO = 'S' ORDER BY ANO, NUMERO, TIPO"};

// The program register: type and classification by program number.
inline constexpr QLatin1String kRegistroProgramas{"SELECT PROGRAMA, TIPO, CLASSIF FROM TABPROGRAMA"};

// ---- the window's run ----

// The settings row: exercise, entity, goal sum and CNPJ.
inline constexpr QLatin1String kConfiguracao{"SELECT FIRST 1 MEXER, EMPRESA, ADP_SOMAMETA, CGC FROM CADCLI"};

// Entities with budget data whose court code is missing (null or 0); the
// organs and units: generation/CodigosOrcamento.h.
inline constexpr QLatin1String kEmpresasSemCodigo{
    "SELECT FIRST 1 T.EMPRESA FROM TABEMPRESA T"
    " WHERE (EXISTS (SELECT 1 FROM DESORC D WHERE D.EMPRESA = T.EMPRESA)"
    " OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = T.EMPRESA)"
    " OR EXISTS (SELECT 1 FROM DESCON D WHERE D.EMPRESA = T.EMPRESA))"
    " AND COALESCE(T.CODAUDESP, 0) = 0"};

// RETORNA_ENTIDADE: the court code of an entity that occurs in the budget,
// the cadastres or the plan's actions.
inline constexpr QLatin1String kCodigoEntidade{
    "SELECT T.CODAUDESP FROM TABEMPRESA T WHERE T.EMPRESA = ?"
    " AND (EXISTS (SELECT 1 FROM DESORC D WHERE D.EMPRESA = T.EMPRESA)"
    " OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = T.EMPRESA)"
    " OR EXISTS (SELECT 1 FROM DESCON D WHERE D.EMPRESA = T.EMPRESA)"
    " OR EXISTS (SELECT 1 FROM PPA_ACOES D WHERE D.EMPRESA = T.EMPRESA))"};

// The LDO item's checks: the family's older program table converted, and
// the settings row's entity for the updated LOA.
inline constexpr QLatin1String kExistePpaprog{"SELECT FIRST 1 1 FROM PPAPROG"};
inline constexpr QLatin1String kExistePpaPrograma{"SELECT FIRST 1 1 FROM PPA_PROGRAMA"};
inline constexpr QLatin1String kCadcliSemEmpresa{"SELECT FIRST 1 1 FROM CADCLI WHERE EMPRESA IS NULL"};

inline db::SqlCatalog catalogo() {
    const QString v = QStringLiteral("voxa");
    return {
        {v, QStringLiteral("kVerificaCodTce"), kVerificaCodTce},
        {v, QStringLiteral("legislacao"), legislacao()},
        {v, QStringLiteral("programasIncluidos"), programasIncluidos()},
        {v, QStringLiteral("programasReenvio"), programasReenvio()},
        {v, QStringLiteral("programasEmVigor(PPA)"), programasEmVigor(QStringLiteral("PPA"))},
        {v, QStringLiteral("programasEmVigor(LDO)"), programasEmVigor(QStringLiteral("LDO"))},
        {v, QStringLiteral("totaisProgramas()"), totaisProgramas({})},
        {v, QStringLiteral("totaisProgramas(ANO2)"), totaisProgramas(QStringLiteral("ANO2"))},
        {v, QStringLiteral("metasDosProgramas"), metasDosProgramas()},
        {v, QStringLiteral("acoesIncluidas"), acoesIncluidas()},
        {v, QStringLiteral("acoesReenvio"), acoesReenvio()},
        {v, QStringLiteral("indicadoresIncluidos"), indicadoresIncluidos()},
        {v, QStringLiteral("kIndicadoresReenvio"), kIndicadoresReenvio},
        {v, QStringLiteral("kLeiPpa"), kLeiPpa},
        {v, QStringLiteral("kLeiLdo"), kLeiLdo},
        {v, QStringLiteral("kLeiOrcamento"), kLeiOrcamento},
        {v, QStringLiteral("kLegislacaoReenvio"), kLegislacaoReenvio},
        {v, QStringLiteral("kRegistroProgramas"), kRegistroProgramas},
        {v, QStringLiteral("kConfiguracao"), kConfiguracao},
        {v, QStringLiteral("kEmpresasSemCodigo"), kEmpresasSemCodigo},
        {v, QStringLiteral("kCodigoEntidade"), kCodigoEntidade},
        {v, QStringLiteral("kExistePpaprog"), kExistePpaprog},
        {v, QStringLiteral("kExistePpaPrograma"), kExistePpaPrograma},
        {v, QStringLiteral("kCadcliSemEmpresa"), kCadcliSemEmpresa},
    };
}

} // namespace voxa::planning::sql
