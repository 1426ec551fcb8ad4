// Diário launches of the prefeitura that carry each conta-corrente detail
// the balancete print and the ledger show: a creditor, a bank account, a
// convênio, a contract and an extra-budgetary item.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

// The extra-budgetary item of the demo's retentions account and the day
// of its launches (15 March of the exercise).
inline constexpr int kExtraConsignacao = 9002;
inline constexpr const char* kContaConsignacao = "211010199";

// Marks the first financial cash account as a bank-account detail (its
// launches already carry the bank columns), adds the retentions account and
// its extra-budgetary item, and gives each of the five kinds one pair of
// launches (a debit and a credit of the same amount on the same day, so no
// balance changes). Runs after the diário and its conta-corrente columns,
// before the detailed accounts are chosen.
void insertDiarioDetalhes(db::Transaction& tx, int year);

} // namespace voxa::demo
