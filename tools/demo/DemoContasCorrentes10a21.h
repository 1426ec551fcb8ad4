// The demo rows of the commitment-event and advance conta-corrente types
// (10, 11, 14 to 17, 19 to 21): their marked accounts and a year of entries.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

// Adds the accounts and the diário entries of the exercise `year`; the
// entities and their units must exist already.
void insertContasCorrentes10a21(db::Transaction& tx, int year);

// The CONDIA_TCE rows it adds (beyond the entries the options ask for).
int linhasDiarioContasCorrentes10a21();

} // namespace voxa::demo
