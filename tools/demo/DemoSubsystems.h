// The demo municipality's rows for the subsystems beyond the accounting core
// (suppliers, convênios, planning, procurement and contracts, resend marks)
// and the row counts per subsystem that the demo tool prints.
#pragma once

#include "core/db/Firebird.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace voxa::demo {

struct DemoOptions;

struct SubsystemCount {
    QString subsystem;
    std::int64_t rows = 0;
};

// Fills the rows on the main database; the budget cards, bank accounts and
// codes of application of the core must exist already.
void fillSubsystems(db::Transaction& tx, const DemoOptions& options);

// Rows per subsystem, in a fixed order.
std::vector<SubsystemCount> countRows(db::Transaction& tx);

} // namespace voxa::demo
