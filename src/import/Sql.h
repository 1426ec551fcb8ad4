// The SQL of the import, kept in one place; catalogo() lists every statement
// for the test that prepares them all against fresh databases.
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

// ---- Deleting an earlier load (entity, month, exercise and kind).
inline constexpr QLatin1String kApagaDescritor{
    "DELETE FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC = ? AND TIPO = ?"};
// The monthly balance table belongs to the exercise's own database: no exercise.
inline constexpr QLatin1String kApagaSaldos{"DELETE FROM CONPLA_TCE_MES WHERE UG = ? AND MES = ?"};
// The rows of one staging table (a name from the mapping description or the
// record-type registry, never from input) of an entity, month and exercise.
QString apagaPreparadas(const QString& tabela);
// ... of an entity and month without exercise (cadastros of older loads).
QString apagaPreparadasSemExercicio(const QString& tabela);

// ---- Staging a record: a staging table and the columns the record fills,
// both from the mapping description.
QString insereLinha(const QString& tabela, const QStringList& colunas);

db::SqlCatalog catalogo();

} // namespace voxa::importacao::sql
