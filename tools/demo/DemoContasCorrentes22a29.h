// The demo municipality's convênios granted, received and settled, contracts,
// pre-commitments, appropriation used and commitments issued and liquidated:
// the accounts of the court's chart that carry them (markers (22) to (29)),
// their diário entries of the prefeitura in every month with the detail the
// conta-corrente keys read, and the closing of 31 December that zeroes them.
// The court's expenditure categories the budget types check go to the
// PCASP database.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

struct DemoOptions;

void insertContasCorrentes22a29(db::Transaction& tx, const DemoOptions& options);

// The categories of the entries above in the PCASP database's TABCATEC.
void insertCategorias22a29(db::Transaction& pcasp, const DemoOptions& options);

} // namespace voxa::demo
