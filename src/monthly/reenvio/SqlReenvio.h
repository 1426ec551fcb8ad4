// The SQL text of the resend marks of the monthly cadastres and of the
// staged cadastre rows. Table and column names come from the fixed lists of
// TiposReenvio.h; every value is a bound parameter. catalogoReenvio() lists
// every statement for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QString>

namespace voxa::monthly::reenvio {
struct TipoReenvio;
}

namespace voxa::monthly::reenvio::sql {

// ---- Marks of the monthly cadastres (REENVIO month, TIPOREENVIO status) ----
// The records of one type marked for a month. Parameter: the month (1..12).
QString lista(const TipoReenvio& t);
// Marks every record of the type that is unmarked or marked for the same
// month (a mark of another month is kept). Parameters: month, status, month.
QString marcaTodos(const TipoReenvio& t);
// How many records mark-all would cover that are marked for another month.
// Parameter: the month.
QString contaOutrosMeses(const TipoReenvio& t);
// Marks one record by its key. Parameters: month, status, the key's values.
QString marcaUm(const TipoReenvio& t);
// Clears the mark of one record. Parameters: the key's values.
QString desmarcaUm(const TipoReenvio& t);
// Clears every mark of the type for one month. Parameter: the month.
QString desmarcaMes(const TipoReenvio& t);

// ---- Marks of the staged cadastre rows (REENVIO "01".."13") ----------------
// `tabela` is one of the nine ADP_CAD_ names of TiposReenvio.h.
// The rows of every entity marked for a month. Parameter: the month code.
QString listaPreparadas(const QString& tabela);
// Every row of the table, or those whose `coluna` (a catalogue name) holds
// the text. Parameter (with a column): the text between '%'.
QString pesquisaPreparadas(const QString& tabela, const QString& coluna = {});
// The table's column names for the search window, in name order.
// Parameter: the table name.
QString colunasPreparadas();
// Parameters: the month code (or nothing for the clearing), the row's CODIGO.
QString marcaPreparada(const QString& tabela);
QString desmarcaPreparada(const QString& tabela);

// ---- The entity resend file --------------------------------------------------
// The rows of one entity marked for a month, by CODIGO. Parameters: month
// code, entity. `tabela` is one of the nine names.
QString secaoPreparada(const QString& tabela);
// The settings row's exercise year and CNPJ.
QString configuracaoReenvio();
// The court code of an entity. Parameter: the entity.
QString codigoAudespEntidade();
// The entities the system does not generate (their files come from the
// other-entity import), all of them or one by its code (parameter).
QString entidadesNaoGeradas();
QString entidadeNaoGerada();

db::SqlCatalog catalogoReenvio();

} // namespace voxa::monthly::reenvio::sql
