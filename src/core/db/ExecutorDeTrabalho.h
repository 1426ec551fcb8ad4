// Where a unit of database work of an object the windows drive runs: the
// window hands it an executor that runs the work on its worker, with an
// attachment of its own to the same database (gui/LeituraNoTrabalhador.h),
// never on the window's thread; without one the work runs at once on the
// object's connection (the core's own use, tests).
#pragma once

#include "core/db/Firebird.h"

#include <functional>

namespace voxa::db {

// What a unit of work does, as the wait window over it says: it reads, or
// it writes (whatever it reads besides).
enum class TipoDeTrabalho { Leitura, Escrita };

// Runs `trabalho` on a connection to the same database and answers whether
// it ended well; one that did not (its end told by the executor) changed
// nothing its caller keeps. The work owns what it uses. A work that writes
// calls Execucao::concluiTrabalho() right after its last commit: once that
// commit held, what it wrote stands, a cancel that came while it ran is too
// late, and the work ends well (what it reads after it, the rows the window
// shows again, is not refused for that cancel).
using ExecutorDeTrabalho =
    std::function<bool(const std::function<void(Connection&)>& trabalho, TipoDeTrabalho tipo)>;

// `trabalho` of kind `tipo` through `executor`, or at once on `con` without one.
inline bool executaTrabalho(const ExecutorDeTrabalho& executor, Connection& con, TipoDeTrabalho tipo,
                            const std::function<void(Connection&)>& trabalho) {
    if (executor) return executor(trabalho, tipo);
    trabalho(con);
    return true;
}

} // namespace voxa::db
