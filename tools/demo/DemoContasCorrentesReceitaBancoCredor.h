// The demo municipality's detail for the conta-corrente types of bank
// domicile (2), creditor (3), revenue identifier (4), revenue to collect
// (5), revenue forecast (6) and daily collection (18).
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

// Marks accounts of the chart with the types' markers and fills, on the
// diário entries of those accounts, the columns the types group by (bank
// account, creditor, revenue code, forecast month, collection date). No
// entry is added or moved, so the balances stay as they are. Runs after the
// diário is written.
void fillContasCorrentesReceitaBancoCredor(db::Transaction& tx);

// The revenue codes the diário uses, in the court's revenue table of the
// PCASP database (state `uf`, exercise `year`).
void fillReceitasPcasp(db::Transaction& tx, const QString& uf, int year);

} // namespace voxa::demo
