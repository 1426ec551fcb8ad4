// Deleting what an earlier load brought in for one kind of file, entity,
// month and exercise: its staging rows and its DESCRITOR record. Runs
// inside the caller's transaction (the load run's, or the delete
// operation's) and neither commits nor rolls back; a failing statement
// throws db::FbError and the caller's rollback restores every row.
//
//   db::Transaction tx(conexao);
//   apagaCarga(tx, escolha);
//   tx.commit();
#pragma once

#include "import/TipoImportacao.h"

#include <QString>

namespace voxa::db {
class Transaction;
}

namespace voxa::importacao {

// The DESCRITOR type of a kind: "CADASTRO", "CONTABIL" or "CORRENTE".
QString tipoDescritor(TipoImportacao tipo);
// "01" .. "14".
QString mesDoisDigitos(int mes);
// The exercise a load is recorded under, four digits: the database's, or
// the previous one in the previous-exercise mode.
QString exercicioDaCarga(const EscolhaImportacao& escolha);

// Deletes the DESCRITOR record and the staging rows of the chosen kind,
// entity, month and exercise:
//   - cadastros: the nine ADP_CAD_ tables, rows of the exercise and rows
//     without an exercise;
//   - contas contábeis: the entity's CONPLA_TCE_MES rows of the month (the
//     table belongs to the exercise's database: no exercise filter);
//   - contas correntes: the 34 ADP_CCR_ tables of the record-type registry.
// Answers the number of rows deleted.
qint64 apagaCarga(db::Transaction& tx, const EscolhaImportacao& escolha);

} // namespace voxa::importacao
