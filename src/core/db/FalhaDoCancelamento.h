// A run's cancel as its worker meets it: a failure of the database layer
// that the cancel caused is the run's cancel, never an error of its own.
//
//   } catch (const db::FbError& e) {
//       if (db::falhaDoCancelamento(e)) return Fim::Cancelada;   // its window tells it
//       ...
#pragma once

#include "core/db/Firebird.h"

#include <exception>

namespace voxa::db {

// On a run's worker: the failure `e` is the run's cancel: the statement that
// the cancel reached, or any call that failed once the run's work was
// cancelled (refused for it, or its attachment dropped after it). A commit
// that went out and lost its answer is none: its outcome is the database's
// (FbError::confirmacaoIncerta). A run ends such a failure as cancelled and
// tells nothing of it: its window's cancel box is the one word of it, and
// the database layer's text reaches no box and no log.
inline bool falhaDoCancelamento(const std::exception& e) {
    const auto* fb = dynamic_cast<const FbError*>(&e);
    if (fb && fb->confirmacaoIncerta()) return false;
    return (fb && fb->isCancelled()) || ControleChamadas::trabalhoCancelado();
}

} // namespace voxa::db
