// The demo's choice of the accounts whose conta-corrente detail the
// balancete print shows.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

// Chooses every analytic account of the creditor, bank-account, convênio,
// contract and extra-budgetary types that has diário entries. Runs after
// the diário and its conta-corrente columns are written.
void insertBalanceteDetalhe(db::Transaction& tx);

} // namespace voxa::demo
