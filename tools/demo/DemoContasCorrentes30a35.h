// The demo municipality's transfers between organs, pension transfers,
// transfer schedules and revenue anticipation: the accounts of the court's
// chart that carry them (markers (30) to (35)) and their diário entries in
// every month, with the closings of 31 December that zero them.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

struct DemoOptions;

void insertContasCorrentes30a35(db::Transaction& tx, const DemoOptions& options);

} // namespace voxa::demo
