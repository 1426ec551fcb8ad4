// Why a database could not be opened or written, in the user's words, from
// the Firebird status vector: the file does not exist, it is not a
// database, another program holds it, the server does not answer, the disk
// is full, no permission. Empty when the status says none of these.
//
//   catch (const db::FbError& e) { msg += " (" + db::causaDaFalha(e) + ")"; }
#pragma once

#include <QString>

namespace voxa::db {

class FbError;

QString causaDaFalha(const FbError& error);

// The folder the embedded engine keeps its lock files in, one per system
// user (FIREBIRD_LOCK), so that one user's engine never blocks another's.
// Set before the engine loads; a value already in the environment is kept.
// Empty when the folder is not private (recusaDaPastaDeTravas() says why):
// FIREBIRD_LOCK is then left unset and the embedded engine is not used.
QString pastaDeTravasDoMotor();
QString recusaDaPastaDeTravas();

} // namespace voxa::db
