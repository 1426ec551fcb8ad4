// Folders of this system user alone: the handshake's socket folder and the
// embedded engine's lock folder. Such a folder must belong to the user and
// have mode 0700; one that another user created first (or opened to others)
// is refused with a message naming it, never loosened, taken over or
// replaced by a shared folder. The user's runtime folder (XDG_RUNTIME_DIR)
// is preferred when it is private itself; otherwise a folder in /tmp whose
// name carries the user id.
//
//   const PastaPrivada p = pastaPrivadaDoUsuario(u"voxa-firebird"_qs, u"/tmp/voxa-firebird-"_qs);
//   if (!p.ok()) throw AppError(p.recusa);
#pragma once

#include <QString>

namespace voxa {

struct PastaPrivada {
    QString caminho; // the folder, when it is private
    QString recusa;  // why it is not, naming the folder (Portuguese, one line)
    bool ok() const { return recusa.isEmpty() && !caminho.isEmpty(); }
};

// `caminho`, created (mode 0700) when missing; refused when it is not a
// folder of this user with mode 0700.
PastaPrivada pastaPrivada(const QString& caminho);

// `subpasta` inside the user's runtime folder when that folder is private,
// otherwise `prefixoEmTmp` followed by the user id ("/tmp/voxa-1000").
// An empty `subpasta` means the runtime folder itself.
PastaPrivada pastaPrivadaDoUsuario(const QString& subpasta, const QString& prefixoEmTmp);

} // namespace voxa
