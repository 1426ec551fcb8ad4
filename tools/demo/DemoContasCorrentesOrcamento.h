// The demo municipality's diário entries of the budget conta-corrente types
// 7, 8, 9 and 12 (appropriations, their changes, commitments, disbursement
// schedule), with the accounts of the court's chart they post to.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

// Needs the entities, the chart, the budget cards (DESDIS), the suppliers
// and the commitments (DESPES) in place.
void insertContasCorrentesOrcamento(db::Transaction& tx, int year);

} // namespace voxa::demo
