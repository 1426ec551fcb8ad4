// The SQL text of the PCASP options, kept in one place; catalogo() lists it
// for the test that prepares every statement. kUtilizaPcasp runs on the
// family's database, the others on the PCASP database.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::pcasp::sql {

inline constexpr QLatin1String kUtilizaPcasp{"select pcasp from cadcli"};
inline constexpr QLatin1String kUfPadrao{
    "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = "
    "?"};
inline constexpr QLatin1String kExercicioInicial{"select exerc_inicial from ESTADOS_PCASP where uf = ?"};
// Within a group the debit rows come first; CONTA makes the order deterministic.
inline constexpr QLatin1String kContrapartidas{
    "select GRUPO,CONTA,D_C from GRUPO where EVENTO = ? AND CONTA LIKE ? AND ANO = ? "
    "AND UF = ? ORDER BY GRUPO, D_C DESC, CONTA"};
inline constexpr QLatin1String kArquivoAuxiliar{"select codigo,dados from arq_aux where nomearq = ?"};

inline db::SqlCatalog catalogo() {
    const QString pcasp = QStringLiteral("pcasp");
    return {{QStringLiteral("voxa"), QStringLiteral("kUtilizaPcasp"), kUtilizaPcasp},
            {pcasp, QStringLiteral("kUfPadrao"), kUfPadrao},
            {pcasp, QStringLiteral("kExercicioInicial"), kExercicioInicial},
            {pcasp, QStringLiteral("kContrapartidas"), kContrapartidas},
            {pcasp, QStringLiteral("kArquivoAuxiliar"), kArquivoAuxiliar}};
}

} // namespace voxa::pcasp::sql
