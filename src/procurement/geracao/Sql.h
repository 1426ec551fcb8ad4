// The SQL text of the procurement generators, kept in one place. Every value
// is bound; catalogo() lists the statements for the test that prepares them
// against a database made from the schema scripts.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::procurement::geracao::sql {

// The empenhos com contrato marked for sending ('X') of the entity (the one
// parameter): the budget card is the entity's and not extra-budgetary, the
// licitação was sent and does not refuse contract sending (GERA_CONTRATO_TCE
// 'S' or empty), the contract's ajuste was sent, the empenho is not itself an
// ajuste's instrument nor sent with a contract or a term, its value less
// cancellations is positive, and its term, when it has one, was sent. In
// ascending empenho number, then by key.
inline constexpr QLatin1String kEmpenhos{
    "SELECT A.PKEMP, F.CODAJUSTE, A.NEMPG AS NUMNOTAEMPENHO, A.DATAE AS NOTAEMPENHODT,"
    " CAST(A.VADEM - A.ANULA AS NUMERIC(14,2)) AS NOTAEMPENHOVALOR"
    " FROM DESPES A"
    " INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
    " INNER JOIN CADLICITACAO C ON C.NLICITACAO = A.NUMLIC"
    " INNER JOIN DESFOR D ON D.CODIF = A.CODIF"
    " INNER JOIN CONTRATOS E ON E.CODIGO = A.CONTRATO"
    " INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = E.AJUSTE_AUDESP"
    " WHERE B.EXTRA = 'N'"
    " AND COALESCE(NULLIF(TRIM(C.GERA_CONTRATO_TCE), ''), 'S') = 'S'"
    " AND A.VADEM > 0"
    " AND A.AJUSTE_AUDESP IS NULL"
    " AND F.ENVIOU = 'S'"
    " AND C.ENVIOU_TCE = 'S'"
    " AND A.ENVIOU_TCE = 'X'"
    " AND B.EMPRESA = ?"
    " AND COALESCE(A.ENVIO_TIPO_TCE, 'X') NOT IN ('C', 'A')"
    " AND (A.TERMO IS NULL OR EXISTS (SELECT Z.TERMO FROM CONTRATOSADITAMENTO Z"
    " WHERE Z.CONTRATO = A.CONTRATO AND Z.TERMO = A.TERMO AND COALESCE(Z.ENVIOU_TCE, 'N') = 'S'))"
    " AND CAST(A.VADEM - A.ANULA AS NUMERIC(14,2)) > 0"
    " ORDER BY A.NEMPG, A.PKEMP"};

// The court code of the confirmed entity.
inline constexpr QLatin1String kCodigoAudesp{"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};

inline db::SqlCatalog catalogo() {
    return {{QStringLiteral("voxa"), QStringLiteral("kEmpenhos"), kEmpenhos},
            {QStringLiteral("voxa"), QStringLiteral("kCodigoAudesp"), kCodigoAudesp}};
}

} // namespace voxa::procurement::geracao::sql
