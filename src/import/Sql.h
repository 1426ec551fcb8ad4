// The SQL of the import, kept in one place; catalogo() lists every statement
// for the test that prepares them all against fresh databases. Table names
// that vary come from the fixed lists below and from the record-type
// registry; every value is a bound parameter.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QStringList>

namespace voxa::importacao::sql {

// The entity of an AUDESP code: several entities may share one; the lowest
// code is the one the file is taken for.
inline constexpr QLatin1String kEntidadePorCodigoAudesp{
    "SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? ORDER BY EMPRESA"};
inline constexpr QLatin1String kCodigoAudespDaEntidade{"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};
// The previous exercise's chart of the state (PCASP database).
inline constexpr QLatin1String kPlanoAnterior{"SELECT CONTA, TIPO FROM PLANO_TCE WHERE UF = ? AND ANO = ?"};

// ---- A load's DESCRITOR record and the deletion of an earlier load ----
inline constexpr QLatin1String kApagaDescritor{
    "DELETE FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC = ? AND TIPO = ?"};
inline constexpr QLatin1String kGravaDescritor{
    "INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (?, ?, ?, ?)"};
// The monthly balances belong to the exercise's own database: no exercise.
inline constexpr QLatin1String kApagaSaldosDoMes{"DELETE FROM CONPLA_TCE_MES WHERE UG = ? AND MES = ?"};

// The nine cadastros staging tables, in the order their rows are deleted.
const QStringList& tabelasCadastro();
// Rows of an entity, month and exercise of a staging table (ADP_CAD_ or
// ADP_CCR_): parameters entity, month ("01" .. "14"), exercise.
QString apagaDoExercicio(const QString& tabela);
// Rows of an entity and month without an exercise (cadastros tables).
QString apagaSemExercicio(const QString& tabela);

// ---- What the import window reads ----
// The settings row (one row; FIRST 1 keeps the read defined).
inline constexpr QLatin1String kClienteCarga{"SELECT FIRST 1 MEXER, EST, EMPRESA FROM CADCLI"};
// Months already loaded of an exercise, entity and DESCRITOR type.
inline constexpr QLatin1String kMesesCarregados{
    "SELECT DISTINCT MES FROM DESCRITOR WHERE EXERC = ? AND ENTIDADE_VOXA = ? AND TIPO = ?"};
// An entity that may be loaded: every entity but the prefeitura (TIPO 1) ...
inline constexpr QLatin1String kEntidadeCarregavel{
    "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE TIPO <> 1 AND EMPRESA = ?"};
// ... or, for the previous exercise's closing, the settings row's own entity
// and the entities that deliver through this institution.
inline constexpr QLatin1String kEntidadeCarregavelAnterior{
    "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE ((TIPO = 1 AND EMPRESA IN (SELECT CADCLI.EMPRESA FROM "
    "CADCLI)) "
    "OR (GERA_AUDESP = 'S') OR (EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI))) AND EMPRESA = ?"};
// The lists of the entity lookup in the two modes.
inline constexpr QLatin1String kListaEntidades{
    "SELECT EMPRESA, NOME, INCORPORADO FROM TABEMPRESA WHERE TIPO <> 1 AND TIPO IS NOT NULL ORDER BY NOME"};
inline constexpr QLatin1String kListaEntidadesAnterior{
    "SELECT EMPRESA, NOME, INCORPORADO FROM TABEMPRESA WHERE ((TIPO = 1 AND EMPRESA IN (SELECT "
    "CADCLI.EMPRESA "
    "FROM CADCLI)) OR (GERA_AUDESP = 'S') OR (EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI))) ORDER BY "
    "NOME"};
inline constexpr QLatin1String kNomeEntidade{"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"};

// ---- The widths of the cadastros staging columns (LargurasEstagio.h): each
// VARCHAR column of the ADP_CAD_ tables with its width in characters and
// its character set.
inline constexpr QLatin1String kLargurasDoEstagio{
    "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH, "
    "TRIM(CS.RDB$CHARACTER_SET_NAME) "
    "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
    "WHERE RF.RDB$RELATION_NAME STARTING WITH 'ADP_CAD_' AND F.RDB$FIELD_TYPE = 37 "
    "AND F.RDB$COMPUTED_BLR IS NULL"};

// ---- Staging a record: a staging table and the columns the record fills,
// both from the mapping description.
QString insereLinha(const QString& tabela, const QStringList& colunas);

db::SqlCatalog catalogo();

} // namespace voxa::importacao::sql
