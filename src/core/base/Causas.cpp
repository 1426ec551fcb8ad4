// errno values to the causes of Causas.h.
#include "core/base/Causas.h"

#include <cerrno>

namespace voxa::causa {

QString doErroDoSistema(int e) {
    switch (e) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    // A file over the size limit, like an exceeded quota above, is told as a full disk.
    case EFBIG:
        return DiscoCheio;
    case EACCES:
    case EPERM:
    // A read-only file system is told like a refused permission: either way nothing can be written
    // there.
    case EROFS:
        return SemPermissao;
    case ENOENT:
    case ENOTDIR:
        return PastaNaoExiste;
    case EBUSY:
    case ETXTBSY:
        return EmUso;
    case EISDIR:
        return QStringLiteral("o destino é uma pasta");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    default:
        return QStringLiteral("erro do sistema ") + QString::number(e);
    }
}

} // namespace voxa::causa
