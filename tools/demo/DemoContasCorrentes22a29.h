// The demo municipality's convênios granted, received and settled, contracts,
// pre-commitments, appropriation used and commitments issued and liquidated:
// the accounts of the court's chart that carry them (markers (22) to (29)),
// their diário entries of the prefeitura in every month with the detail the
// conta-corrente keys read, and the closing of 31 December that zeroes them.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

struct DemoOptions;

void insertContasCorrentes22a29(db::Transaction& tx, const DemoOptions& options);

} // namespace voxa::demo
