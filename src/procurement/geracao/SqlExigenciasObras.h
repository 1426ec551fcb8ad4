// The SQL text of the exigências de obras file, kept in one place. Every
// value is bound; catalogoExigenciasObras() lists the statements for the
// test that prepares them against a database made from the schema scripts.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::procurement::geracao::sql {

// The works of the entity (both parameters) that belong to an ajuste chosen
// for this file (ENVIOU_TCE_CADOBRA 'X') whose licitação and ajuste were
// sent: the works of its contracts, and the works its empenhos name. A work
// of an empenho carries the contract "9999999". OBRASDOCONTRATO counts the
// distinct works linked to the row's contract (0 for an empenho's work): the
// file cannot tell two works of one contract apart. Duplicates removed; in
// contract, licitação code, process, ajuste code and entity order, then by
// the work's number.
inline constexpr QLatin1String kObrasExigencias{
    "SELECT CAST(CO.CONTRATO AS VARCHAR(7)) AS CONTRATO, L.CODTCE AS CODIGOLICITACAO, L.PROCLIC,"
    " F.CODAJUSTE AS CODIGOCONTRATO, O.EMPRESA, O.SEQUENCIAL,"
    " O.REL_IMPACTO_AMBIENTAL, O.ART_ESTADUAL_11263_02, O.ALVARA_CONST_OBRA, O.OBRA_SANEAMENTO,"
    " O.COND_FISICAS_AREAS, O.TEC_ART6IXLEI866693, O.TIPO_CLASSE_ART11LEI866693, O.ART_RESP_TECNICOOBRA,"
    " (SELECT COUNT(DISTINCT X.CODOBRA) FROM CONTRATOS_OBRA X WHERE X.CONTRATO = CO.CONTRATO)"
    " AS OBRASDOCONTRATO"
    " FROM CONTRATOS_OBRA CO"
    " INNER JOIN CADOBRA O ON O.SEQUENCIAL = CO.CODOBRA"
    " INNER JOIN CONTRATOS C ON C.CODIGO = CO.CONTRATO"
    " INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = C.AJUSTE_AUDESP"
    " INNER JOIN CADLICITACAO L ON L.NLICITACAO = C.NUMLIC"
    " WHERE L.ENVIOU_TCE = 'S' AND F.ENVIOU = 'S' AND O.EMPRESA = ? AND F.ENVIOU_TCE_CADOBRA = 'X'"
    " UNION"
    " SELECT CAST('9999999' AS VARCHAR(7)) AS CONTRATO, L.CODTCE, L.PROCLIC,"
    " F.CODAJUSTE, O.EMPRESA, O.SEQUENCIAL,"
    " O.REL_IMPACTO_AMBIENTAL, O.ART_ESTADUAL_11263_02, O.ALVARA_CONST_OBRA, O.OBRA_SANEAMENTO,"
    " O.COND_FISICAS_AREAS, O.TEC_ART6IXLEI866693, O.TIPO_CLASSE_ART11LEI866693, O.ART_RESP_TECNICOOBRA,"
    " CAST(0 AS BIGINT)"
    " FROM CADOBRA O"
    " INNER JOIN DESPES E ON E.CODOBRA = O.SEQUENCIAL"
    " INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = E.AJUSTE_AUDESP"
    " INNER JOIN CADLICITACAO L ON L.NLICITACAO = E.NUMLIC"
    " WHERE L.ENVIOU_TCE = 'S' AND F.ENVIOU = 'S' AND O.EMPRESA = ? AND F.ENVIOU_TCE_CADOBRA = 'X'"
    " ORDER BY 1, 2, 3, 4, 5, 6"};

// The environmental licences of one work (the parameter), by licence date,
// then by their ID.
inline constexpr QLatin1String kLicencasDaObra{
    "SELECT L.ID, L.TIPO_LICENCIAMENTO, L.NUMLICENCA, L.DTLICENCA"
    " FROM CADOBRA_LICENCA L WHERE L.CODOBRA = ? ORDER BY L.DTLICENCA, L.ID"};

inline db::SqlCatalog catalogoExigenciasObras() {
    return {{QStringLiteral("voxa"), QStringLiteral("kObrasExigencias"), kObrasExigencias},
            {QStringLiteral("voxa"), QStringLiteral("kLicencasDaObra"), kLicencasDaObra}};
}

} // namespace voxa::procurement::geracao::sql
