// Deleting what earlier loads of one kind of file brought in for one entity
// and month of the exercise: the staging rows and the DESCRITOR record of
// the month, in the caller's transaction (the load run's, or the delete
// operation's). The values are bound; the tables come from the mapping
// description and the record-type registry.
#pragma once

#include "import/TipoImportacao.h"

namespace voxa::db {
class Transaction;
}

namespace voxa::importacao {

// The DESCRITOR kind of a kind of file: "CADASTRO", "CONTABIL" or "CORRENTE".
QString tipoDescritor(TipoImportacao tipo);

// Deletes the load of `escolha`'s kind for its entity and month, in the
// exercise the file must be of (the previous one in the previous-exercise
// load). Cadastros also lose that month's rows without exercise; the
// monthly balances are deleted by entity and month alone. Commits nothing.
void apagaCarga(db::Transaction& transacao, const EscolhaImportacao& escolha);

} // namespace voxa::importacao
