// The import's statement list (see Sql.h).
#include "import/Sql.h"

namespace voxa::importacao::sql {

db::SqlCatalog catalogo() {
    return {
        {QStringLiteral("voxa"), QStringLiteral("kEntidadePorCodigoAudesp"), kEntidadePorCodigoAudesp},
        {QStringLiteral("voxa"), QStringLiteral("kCodigoAudespDaEntidade"), kCodigoAudespDaEntidade},
        {QStringLiteral("pcasp"), QStringLiteral("kPlanoAnterior"), kPlanoAnterior},
    };
}

} // namespace voxa::importacao::sql
