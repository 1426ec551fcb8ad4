// Where the handshake's local socket lives and who may be on its other end.
// The socket sits in a folder only the user can reach (the user's runtime
// folder, or /tmp/voxa-<uid> with mode 0700), so each system user of a
// terminal-services machine has a host of their own and no other user can
// pose as it; a peer whose user id is not ours is refused all the same.
#pragma once

#include "core/base/PastaPrivada.h"

#include <QString>

namespace voxa::handshake {

// The full path of the socket for a server name; a name that already is an
// absolute path is used as given. Empty when no private folder can be had
// (pastaPrivadaDoUsuario() says why).
QString caminhoDoSocket(const QString& serverName);

// The private folder (created when missing); refused, with a message naming
// it, when it belongs to another user, is not a folder or is open to others.
PastaPrivada pastaPrivadaDoUsuario();

// True when the process on the other end of the connected local socket
// runs under our user id.
bool parDoMesmoUsuario(qintptr socketDescriptor);

// True when `path` is a socket owned by our user (checked before connecting).
bool socketDoMesmoUsuario(const QString& path);

} // namespace voxa::handshake
