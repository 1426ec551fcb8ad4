// The demo municipality's people who sign the reports: every role of each
// entity (authority, accountant, treasurer, expense authoriser, finance
// secretary) with its name, role text and CPF.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

// Completes the entities' role columns; the entities must exist already.
void insertAssinaturas(db::Transaction& tx);

} // namespace voxa::demo
