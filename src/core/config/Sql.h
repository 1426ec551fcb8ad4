// The SQL text of the configuration library (the user's permission and the
// transparency-site switch), kept in one place; catalogo() lists it for the
// test that prepares every statement.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::config::sql {

inline constexpr QLatin1String kPermissaoUsuario{"SELECT CODIGO, PERMISSAO FROM SENHA WHERE CODIGO = ?"};
inline constexpr QLatin1String kTranspWeb{"SELECT TRANSP_WEB FROM CADCLI"};

inline db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    return {{voxa, QStringLiteral("kPermissaoUsuario"), kPermissaoUsuario},
            {voxa, QStringLiteral("kTranspWeb"), kTranspWeb}};
}

} // namespace voxa::config::sql
