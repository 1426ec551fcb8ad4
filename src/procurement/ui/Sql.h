// The SQL text of the procurement generation window, kept in one place. Every
// value is bound; catalogo() lists the statements for the test that prepares
// them against a database made from the schema scripts.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::procurement::ui::sql {

// The settings row (CADCLI holds one row): exercise year, the client's CNPJ
// that names its AUDESP.INI section, and the error report's header.
inline constexpr QLatin1String kConfiguracao{"SELECT FIRST 1 MEXER, CGC, CLNT1, ENDERE FROM CADCLI"};

// An entity with budget, disbursement-card or bank data and no court code:
// every such entity blocks a run, not only the chosen one. The lowest code
// first, so the answer is always the same.
inline constexpr QLatin1String kEntidadeSemCodigoAudesp{"SELECT FIRST 1 T.EMPRESA FROM TABEMPRESA T"
                                                        " WHERE (T.EMPRESA IN (SELECT EMPRESA FROM DESORC)"
                                                        " OR T.EMPRESA IN (SELECT EMPRESA FROM DESDIS)"
                                                        " OR T.EMPRESA IN (SELECT EMPRESA FROM DESCON))"
                                                        " AND T.CODAUDESP IS NULL"
                                                        " ORDER BY T.EMPRESA"};

inline db::SqlCatalog catalogo() {
    return {{QStringLiteral("voxa"), QStringLiteral("kConfiguracao"), kConfiguracao},
            {QStringLiteral("voxa"), QStringLiteral("kEntidadeSemCodigoAudesp"), kEntidadeSemCodigoAudesp}};
}

} // namespace voxa::procurement::ui::sql
