// The SQL text of the generation windows' entity and report header queries, kept in one place;
// catalogo() lists it for the test that prepares every statement.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::generation::entidades::sql {

// The entities that generate files: kGeradoras follows each statement but
// the configuration's entity.
inline constexpr QLatin1String kGeradoras{
    "(GERA_AUDESP = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))"};
inline constexpr QLatin1String kPesquisa{"SELECT EMPRESA, NOME FROM TABEMPRESA WHERE "};
inline constexpr QLatin1String kOrdemPesquisa{" ORDER BY NOME"};
inline constexpr QLatin1String kContaGeradoras{"SELECT COUNT(*) FROM TABEMPRESA WHERE "};
inline constexpr QLatin1String kEntidadeConfiguracao{
    "SELECT TABEMPRESA.EMPRESA, TABEMPRESA.NOME FROM TABEMPRESA "
    "INNER JOIN CADCLI ON CADCLI.EMPRESA = TABEMPRESA.EMPRESA "
    "ORDER BY TABEMPRESA.EMPRESA"};
inline constexpr QLatin1String kBusca{"SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ? AND "};
// The settings the error report's header shows.
inline constexpr QLatin1String kCabecalhoErros{"SELECT FIRST 1 CLNT1, CGC, ENDERE FROM CADCLI"};

inline db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    return {{voxa, QStringLiteral("kPesquisa"), QString(kPesquisa) + kGeradoras + kOrdemPesquisa},
            {voxa, QStringLiteral("kContaGeradoras"), QString(kContaGeradoras) + kGeradoras},
            {voxa, QStringLiteral("kEntidadeConfiguracao"), kEntidadeConfiguracao},
            {voxa, QStringLiteral("kBusca"), QString(kBusca) + kGeradoras},
            {voxa, QStringLiteral("kCabecalhoErros"), kCabecalhoErros}};
}

} // namespace voxa::generation::entidades::sql
