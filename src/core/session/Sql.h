// The SQL text of the central data module (TDM and its services, the version
// check, the court chart loader and the entity locks), kept in one place.
// catalogo() lists every statement, with the variants that the fixed lock
// columns produce, for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::dm::sql {

// Datasets of TDM.
inline constexpr QLatin1String kCliente{"SELECT * FROM CADCLI"};
inline constexpr QLatin1String kPlanoTce{"SELECT * FROM CONPLA_TCE"};
inline constexpr QLatin1String kCatec{
    "SELECT CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, NOME FROM TABCATEC "
    "ORDER BY CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO"};
inline constexpr QLatin1String kElementos{"SELECT ELEMENTO, NOME FROM TABELEMENTO ORDER BY ELEMENTO"};
inline constexpr QLatin1String kEntidade{"SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"};
// The client's logo and whether the prints show it (a one-row table).
inline constexpr QLatin1String kLogo{"SELECT FIRST 1 LOGO, MOSTRA FROM LOGO"};

// The entities, organs and units that have budget, planning or diário rows.
// The entities' rows are found by the EMPRESA indexes; nothing indexes the
// budget, the plan's actions or the diário by organ or unit, so the organs
// and units come from one pass over those tables (the diário's units by
// their distinct CODLO), never from a search of them for each organ or unit.
inline constexpr QLatin1String kCorposEntidades{
    "SELECT E.* FROM TABEMPRESA E WHERE "
    "EXISTS (SELECT 1 FROM DESORC D WHERE D.EMPRESA = E.EMPRESA) OR "
    "EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = E.EMPRESA) OR "
    "EXISTS (SELECT 1 FROM DESCON D WHERE D.EMPRESA = E.EMPRESA) OR "
    "EXISTS (SELECT 1 FROM PPA_ACOES P WHERE P.EMPRESA = E.EMPRESA) "
    "ORDER BY E.EMPRESA"};
inline constexpr QLatin1String kCorposOrgaos{
    "SELECT O.PODER || O.ORGAO AS UO, O.NOME, O.CODAUDESP, O.PODER, O.ORGAO FROM TABORGAO O "
    "JOIN (SELECT PODER, ORGAO FROM DESORC "
    "UNION SELECT PODER, ORGAO FROM DESDIS WHERE EXTRA = 'N' "
    "UNION SELECT PODER, ORGAO FROM PPA_ACOES "
    "UNION SELECT CDPODER, CDORGAO FROM CONDIA_TCE WHERE CDPODER <> '99') X "
    "ON X.PODER = O.PODER AND X.ORGAO = O.ORGAO "
    "ORDER BY O.PODER, O.ORGAO"};
inline constexpr QLatin1String kCorposUnidades{
    "SELECT U.* FROM TABUNIDADE U "
    "JOIN (SELECT PODER, ORGAO, UNIDADE FROM DESORC "
    "UNION SELECT PODER, ORGAO, UNIDADE FROM DESDIS WHERE EXTRA = 'N' "
    "UNION SELECT PODER, ORGAO, UNIDADE FROM PPA_ACOES "
    "UNION SELECT T.PODER, T.ORGAO, T.UNIDADE FROM (SELECT DISTINCT CODLO FROM CONDIA_TCE "
    "WHERE CODLO NOT STARTING WITH '99') C JOIN TABUNIDADE T ON T.CODLO = C.CODLO) X "
    "ON X.PODER = U.PODER AND X.ORGAO = U.ORGAO AND X.UNIDADE = U.UNIDADE "
    "ORDER BY U.PODER, U.ORGAO, U.UNIDADE"};
// The organ's unit "00" carries CODAUDESP 0 while the organ has a code.
inline constexpr QLatin1String kUnidade00ComCodigo{
    "UPDATE TABUNIDADE SET CODAUDESP = 0 WHERE PODER = ? AND ORGAO = ? AND UNIDADE = '00'"};
inline constexpr QLatin1String kUnidade00SemCodigo{
    "UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE PODER = ? AND ORGAO = ? AND UNIDADE = '00'"};

// Run record; SEQ 0 asks the database for the next number.
inline constexpr QLatin1String kGravaLogPcasp{
    "INSERT INTO PCASP_LOG (SEQ, REF, TIPO_LANC, VRS_EVENTO, VRS_EXE, USUARIO) VALUES (0, ?, ?, ?, ?, ?) "
    "RETURNING SEQ"};

// Entities under one AUDESP code.
// The entity lookup dialog's list.
inline constexpr QLatin1String kPesquisaEmpresa{"select EMPRESA, NOME from TABEMPRESA order by NOME"};
inline constexpr QLatin1String kCodAudespEntidade{"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};
inline constexpr QLatin1String kEntidadesMesmoCodigo{
    "SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? AND "
    "(GERA_AUDESP = 'S' OR (EMPRESA = ? AND TIPO = 1)) ORDER BY EMPRESA"};

// Version check: the main database's script level and the PCASP database's version.
inline constexpr QLatin1String kScriptVersao{"SELECT NROSCRIPT FROM VERSAO ORDER BY NROSCRIPT DESC ROWS 1"};
inline constexpr QLatin1String kVersaoPcasp{"SELECT NROVERSAO FROM VERSAO ORDER BY NROVERSAO DESC ROWS 1"};

// Court chart load.
inline constexpr QLatin1String kContasPlano{"SELECT COUNT(*) FROM CONPLA_TCE"};
inline constexpr QLatin1String kNovaConta{"INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, "
                                          "ESPECIFIC, FUNCAO) VALUES (?, ?, ?, ?, ?, ?, ?)"};
inline constexpr QLatin1String kChavesCatec{
    "SELECT CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO FROM TABCATEC"};
inline constexpr QLatin1String kChavesElemento{"SELECT ELEMENTO FROM TABELEMENTO"};
inline constexpr QLatin1String kRenomeiaCatec{"UPDATE TABCATEC SET NOME = ? WHERE CATEGORIA = ? AND GRUPO = "
                                              "? AND MODALIDADE = ? AND ELEMENTO = ? AND DESDOBRO = ?"};
inline constexpr QLatin1String kNovoCatec{"INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                                          "DESDOBRO, NOME) VALUES (?, ?, ?, ?, ?, ?)"};
inline constexpr QLatin1String kNovoElemento{"INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES (?, ?)"};

// Entity locks; %1 is one of kColunasTrava.
inline constexpr QLatin1String kColunasTrava[] = {QLatin1String("TRAVADIARIO"), QLatin1String("TRAVA")};
inline constexpr QLatin1String kTravasTodas{
    "SELECT EMPRESA, %1 FROM TABEMPRESA WHERE %1 IS NOT NULL AND "
    "(GERA_AUDESP = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) ORDER BY EMPRESA"};
inline constexpr QLatin1String kTravaEntidade{
    "SELECT EMPRESA, %1 FROM TABEMPRESA WHERE %1 IS NOT NULL AND EMPRESA = ? ORDER BY EMPRESA"};
inline constexpr QLatin1String kLiberaTrava{"UPDATE TABEMPRESA SET %1 = NULL WHERE EMPRESA = ?"};
inline constexpr QLatin1String kLeTrava{"SELECT %1 FROM TABEMPRESA WHERE EMPRESA = ?"};
inline constexpr QLatin1String kRestauraTrava{"UPDATE TABEMPRESA SET %1 = ? WHERE EMPRESA = ?"};

// Account correlation of one state and year (PCASP database).
inline constexpr QLatin1String kCorrelacao{
    "SELECT CONTAANTERIOR, CONTAATUAL, INVERTE_ORIGEM FROM CORRELACAO WHERE UF = ? AND ANO = ?"};

// Files kept in the database.
inline constexpr QLatin1String kGravaXmlForFiles{
    "UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?) MATCHING (NOMEARQUIVO)"};
inline constexpr QLatin1String kLeXmlForFiles{"SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?"};
inline constexpr QLatin1String kExisteXmlForFiles{"SELECT 1 FROM XMLFORFILES WHERE NOMEARQUIVO = ?"};
inline constexpr QLatin1String kApagaXmlForFiles{"DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = ?"};

// Report headings and entity-group filters.
inline constexpr QLatin1String kCabecalhoEntidade{
    "SELECT NOME, ENDERECO, CGC, MNOME FROM TABEMPRESA WHERE EMPRESA = ?"};
inline constexpr QLatin1String kDescricaoGrupo{"SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = ?"};
inline constexpr QLatin1String kEntidadesDoGrupo{
    "SELECT TABEMPREL.EMPRESA, TABEMPGRUPO.DESCRICAO FROM TABEMPREL "
    "INNER JOIN TABEMPGRUPO ON TABEMPGRUPO.GRUPO = TABEMPREL.GRUPO "
    "WHERE TABEMPREL.GRUPO = ? ORDER BY TABEMPREL.EMPRESA"};

// The run's grouping rule. The joint package's entity condition follows a
// column: " AND <coluna>" + kEscopoConjunto.
inline constexpr QLatin1String kEscopoConjunto{
    " IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA <> 0)"};
inline constexpr QLatin1String kTipoBalancCliente{"SELECT FIRST 1 ADP_TIPOBALANC, EMPRESA FROM CADCLI"};
inline constexpr QLatin1String kEntidadesDoCodigo{
    "SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? AND EMPRESA <> 0 ORDER BY EMPRESA"};
inline constexpr QLatin1String kTodasEntidades{
    "SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA <> 0 ORDER BY EMPRESA"};
// Diário UGs that are no entity; kAteData may follow before kUgsSemEntidadeFim.
inline constexpr QLatin1String kUgsSemEntidade{
    "SELECT B.UG, COUNT(*) FROM CONDIA_TCE B WHERE (B.UG = 0 OR B.UG IS NULL OR NOT EXISTS "
    "(SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = B.UG))"};
inline constexpr QLatin1String kAteData{" AND B.DATAE <= ?"};
inline constexpr QLatin1String kUgsSemEntidadeFim{" GROUP BY B.UG ORDER BY B.UG"};

// Conta-corrente balances: "SELECT " + the type's key columns +
// kSaldoCcSomas (+ kSaldoCcZerados) + " WHERE " + conditions + entity
// condition + " GROUP BY " + key columns (+ kSaldoCcNaoZero). kSaldoCcZerados
// joins the accounts whose total is zero (its entity condition before
// kSaldoCcZeradosFim): they are grouped once, in one pass over the type's
// rows, never again for each row of the account. The conditions are the
// caller's, kSaldoCcTipo and kSaldoCcConta.
inline constexpr QLatin1String kSaldoCcSomas{
    ",CAST(SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) DEBIT,"
    "CAST(SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) CREDI,"
    "CAST(SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) AS NUMERIC(14,2)) SALDO FROM CONDIA_TCE "
    "INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO "};
inline constexpr QLatin1String kSaldoCcZerados{
    "INNER JOIN (SELECT D.BALCO FROM CONDIA_TCE D "
    "INNER JOIN CONPLA_TCE P ON P.BALCO=D.BALCO WHERE P.ESPECIFIC LIKE ? "
    "AND P.GRUPO IN ('P','F','C','O') AND D.IE<=33"};
inline constexpr QLatin1String kSaldoCcZeradosFim{
    " GROUP BY D.BALCO HAVING CAST(SUM(D.DEBIT) AS NUMERIC(14,2))"
    "-CAST(SUM(D.CREDI) AS NUMERIC(14,2))=0) Z ON Z.BALCO=CONPLA_TCE.BALCO "};
inline constexpr QLatin1String kSaldoCcTipo{"CONPLA_TCE.ESPECIFIC LIKE ?"};
inline constexpr QLatin1String kSaldoCcConta{"CONDIA_TCE.BALCO=?"};
inline constexpr QLatin1String kSaldoCcUg{" AND ( CONDIA_TCE.UG=?"};
inline constexpr QLatin1String kSaldoCcUgMesmoCodigo{" OR CONDIA_TCE.UG IN ("};
inline constexpr QLatin1String kSaldoCcNaoZero{
    " HAVING CAST(SUM(CONDIA_TCE.DEBIT)-SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) <>0 "};

// The run locks (TravaGeracao.h). kCriaTravas is the statement of the schema
// script 12-run-locks.sql, for a database made before it.
inline constexpr QLatin1String kExisteTabelaTravas{
    "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VOXA_TRAVA_GERACAO'"};
inline constexpr QLatin1String kCriaTravas{
    "CREATE TABLE VOXA_TRAVA_GERACAO (EXERCICIO VARCHAR(4) NOT NULL, MES CHAR(2) NOT NULL, "
    "TIPO VARCHAR(10) NOT NULL, ENTIDADE INTEGER NOT NULL, DONO VARCHAR(38) NOT NULL, USUARIO VARCHAR(60), "
    "ESTACAO VARCHAR(100), INICIO TIMESTAMP, "
    "CONSTRAINT PK_VOXA_TRAVA_GERACAO PRIMARY KEY (EXERCICIO, MES, TIPO, ENTIDADE))"};
inline constexpr QLatin1String kAnunciaTrava{
    "UPDATE OR INSERT INTO VOXA_TRAVA_GERACAO (EXERCICIO, MES, TIPO, ENTIDADE, DONO, USUARIO, ESTACAO, "
    "INICIO) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP) MATCHING (EXERCICIO, MES, TIPO, ENTIDADE)"};
inline constexpr QLatin1String kPrendeTrava{
    "UPDATE VOXA_TRAVA_GERACAO SET INICIO = INICIO WHERE EXERCICIO = ? AND MES = ? AND TIPO = ? AND "
    "ENTIDADE = ? AND DONO = ?"};
inline constexpr QLatin1String kTestaTrava{"UPDATE VOXA_TRAVA_GERACAO SET INICIO = INICIO WHERE EXERCICIO = "
                                           "? AND MES = ? AND TIPO = ? AND ENTIDADE = ?"};
inline constexpr QLatin1String kDonoDaTrava{
    "SELECT DONO, USUARIO, ESTACAO, INICIO FROM VOXA_TRAVA_GERACAO WHERE EXERCICIO = ? AND MES = ? AND "
    "TIPO = ? AND ENTIDADE = ?"};

db::SqlCatalog catalogo();

} // namespace voxa::dm::sql
