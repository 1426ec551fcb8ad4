// The demo municipality's bank reconciliation and investment funds: the
// prefeitura's bank account with a January of movements, some matched by
// the bank and some pending, chosen for reconciliation, and the funds of
// the prefeitura and the institute with their parties and movements.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

// Fills the rows on the main database; the bank accounts of the core must
// exist already.
void fillReconciliationAndFunds(db::Transaction& tx, int year);

} // namespace voxa::demo
