// Demo rows of the trial-balance window: an entity group without entities
// beside the group of every entity, for the window's group box.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

void insertGruposBalancete(db::Transaction& tx);

} // namespace voxa::demo
