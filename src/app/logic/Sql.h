// The SQL text of the main window's logic (start-up data, AUDESP parameters,
// the entities' AUDESP switch and the export of entity names), kept in one
// place; catalogo() lists it for the test that prepares every statement.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::mainwin::sql {

// Start-up.
inline constexpr QLatin1String kVersaoPcasp{"SELECT NROVERSAO FROM VERSAO "};
inline constexpr QLatin1String kContasPlano{"SELECT COUNT(BALCO) QUANTOS FROM CONPLA_TCE"};
inline constexpr QLatin1String kScript{"SELECT NROSCRIPT FROM VERSAO"};
inline constexpr QLatin1String kCicloPpa{"UPDATE CADCLI SET CICLO_PPA = ?"};

// AUDESP parameters of the settings row.
inline constexpr QLatin1String kLeParametros{
    "SELECT PREF_AUDESP, VINC_AUDESP, VINC_PREVRECORC_AUDESP, VINC_CRODES_AUDESP, "
    "ADP_TIPOBALANC, INDICADOR_AUDESP, ADP_SOMAMETA FROM CADCLI"};
inline constexpr QLatin1String kGravaParametros{
    "UPDATE CADCLI SET PREF_AUDESP = ?, VINC_AUDESP = ?, VINC_PREVRECORC_AUDESP = ?, "
    "VINC_CRODES_AUDESP = ?, ADP_TIPOBALANC = ?, INDICADOR_AUDESP = ?, ADP_SOMAMETA = ?"};

// The entities' switch for isolated generation.
inline constexpr QLatin1String kGeraAudesp{"UPDATE TABEMPRESA SET GERA_AUDESP = ? WHERE EMPRESA = ?"};

// Names exported to the court's spreadsheet, ordered as the sheet lists them.
inline constexpr QLatin1String kNomesEntidades{
    "SELECT NOME FROM (SELECT DISTINCT TABEMPRESA.NOME, TABEMPRESA.TIPO FROM TABEMPRESA "
    "INNER JOIN DESDIS ON DESDIS.EMPRESA=TABEMPRESA.EMPRESA) ORDER BY TIPO, NOME"};
inline constexpr QLatin1String kNomesOrgaos{
    "SELECT NOME FROM (SELECT DISTINCT TABORGAO.NOME, TABORGAO.PODER, TABORGAO.ORGAO "
    "FROM TABORGAO INNER JOIN DESORC ON DESORC.PODER=TABORGAO.PODER AND "
    "DESORC.ORGAO=TABORGAO.ORGAO) ORDER BY PODER, ORGAO"};
inline constexpr QLatin1String kNomesUnidades{
    "SELECT NOME FROM (SELECT DISTINCT TABUNIDADE.NOME, TABUNIDADE.PODER, TABUNIDADE.ORGAO, "
    "TABUNIDADE.UNIDADE "
    "FROM TABUNIDADE INNER JOIN DESORC ON DESORC.PODER=TABUNIDADE.PODER AND DESORC.ORGAO=TABUNIDADE.ORGAO "
    "AND "
    "DESORC.UNIDADE=TABUNIDADE.UNIDADE WHERE TABUNIDADE.UNIDADE<>'00' AND TABUNIDADE.NOME NOT IN "
    "(SELECT DISTINCT TABORGAO.NOME FROM TABORGAO INNER JOIN DESORC ON DESORC.PODER=TABORGAO.PODER AND "
    "DESORC.ORGAO=TABORGAO.ORGAO)) ORDER BY PODER, ORGAO, UNIDADE"};

inline db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    return {{QStringLiteral("pcasp"), QStringLiteral("kVersaoPcasp"), kVersaoPcasp},
            {voxa, QStringLiteral("kContasPlano"), kContasPlano},
            {voxa, QStringLiteral("kScript"), kScript},
            {voxa, QStringLiteral("kCicloPpa"), kCicloPpa},
            {voxa, QStringLiteral("kLeParametros"), kLeParametros},
            {voxa, QStringLiteral("kGravaParametros"), kGravaParametros},
            {voxa, QStringLiteral("kGeraAudesp"), kGeraAudesp},
            {voxa, QStringLiteral("kNomesEntidades"), kNomesEntidades},
            {voxa, QStringLiteral("kNomesOrgaos"), kNomesOrgaos},
            {voxa, QStringLiteral("kNomesUnidades"), kNomesUnidades}};
}

} // namespace voxa::mainwin::sql
