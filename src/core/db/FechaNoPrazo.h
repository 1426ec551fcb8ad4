// The program's end closes its attachments without waiting for a server that
// does not answer.
//
//   if (!db::fechaNoPrazo({&dm.Conexao, &dm.ConexaoPCASP}, QDeadlineTimer(3000))) std::_Exit(codigo);
#pragma once

#include "core/db/Firebird.h"

#include <QDeadlineTimer>

#include <vector>

namespace voxa::db {

// Closes `conexoes` by `prazo`: their attachments move to a thread of their
// own that detaches them, so a server that does not answer holds that thread
// and not the caller. True when every one was closed in time; false when the
// time passed first (the attachments are then left to that thread, and the
// process's end drops them). A connection still in use (a transaction or
// statement open, such as one a worker left behind holds) is left as it is,
// and the answer is false.
bool fechaNoPrazo(const std::vector<Connection*>& conexoes, QDeadlineTimer prazo);

} // namespace voxa::db
