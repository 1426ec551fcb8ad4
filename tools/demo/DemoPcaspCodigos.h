// Demo rows of the PCASP database's expense and revenue classification
// tables with their accounting rules: those of SP and of PR, a state with
// tables of its own, each in its state's code form.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::demo {

void fillCodigosPcasp(db::Transaction& tx, int year);

} // namespace voxa::demo
