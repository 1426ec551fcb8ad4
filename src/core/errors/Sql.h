// The SQL text of the error translation (module parameters and the database
// block message), kept in one place; catalogo() lists it for the test that
// prepares every statement.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::errors::sql {

inline constexpr QLatin1String kParametroModulo{
    "SELECT A.VALOR FROM CONFIG_VOXA A WHERE A.MODULO = ? AND A.PARAMETRO = ?"};
inline constexpr QLatin1String kBloqueioBanco{"SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"};

inline db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    return {{voxa, QStringLiteral("kParametroModulo"), kParametroModulo},
            {voxa, QStringLiteral("kBloqueioBanco"), kBloqueioBanco}};
}

} // namespace voxa::errors::sql
