// The SQL text of the PCASP engine's classification-code lookups (on the
// PCASP database); catalogoCodigos() lists it for the test that prepares
// every statement.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::pcasp::sql {

// Code, state and exercise, bound.
inline constexpr QLatin1String kDespesa{"select * from TABCATEC where CATEC = ? and uf = ? and ano = ?"};
inline constexpr QLatin1String kReceita{"select * from tabreceita where codre = ? and uf = ? and ano = ?"};

inline db::SqlCatalog catalogoCodigos() {
    const QString pcasp = QStringLiteral("pcasp");
    return {{pcasp, QStringLiteral("kDespesa"), kDespesa}, {pcasp, QStringLiteral("kReceita"), kReceita}};
}

} // namespace voxa::pcasp::sql
