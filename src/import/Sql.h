// The SQL of the import, kept in one place; catalogo() lists every statement
// for the test that prepares them all against fresh databases.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::importacao::sql {

// The entity of an AUDESP code: several entities may share one; the lowest
// code is the one the file is taken for.
inline constexpr QLatin1String kEntidadePorCodigoAudesp{
    "SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? ORDER BY EMPRESA"};
inline constexpr QLatin1String kCodigoAudespDaEntidade{"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};
// The previous exercise's chart of the state (PCASP database).
inline constexpr QLatin1String kPlanoAnterior{"SELECT CONTA, TIPO FROM PLANO_TCE WHERE UF = ? AND ANO = ?"};

db::SqlCatalog catalogo();

} // namespace voxa::importacao::sql
