// The SQL text of the documento fiscal and pagamento files, kept in one
// place. Each selection is four SELECTs joined by UNION ALL: the liquidação's
// notas (NOTA) and its other fiscal documents (VIEWLIQ_DOCFISCAL), each
// reaching the ajuste through the empenho's contract or through the
// empenho's own ajuste. Column RAMO tells which of the four a row came from
// (RamoDocumento). Every value is bound: the only parameter of each SELECT
// is the entity (DESDIS.EMPRESA of the empenho's card), four in all.
//
// Besides the plain reading of the two files:
//  - only the chosen entity's records are taken, as the selection lists do;
//  - an empenho that has an ajuste of its own is reached through it only,
//    never also through its contract, so no document is written twice;
//  - the payment order is a condition (EXISTS), so a payment with two orders
//    is not written twice;
//  - the social-security withholding of a payment (RETENCAO) and the number
//    of fiscal documents of its liquidação (DOCUMENTOS) come with the row;
//  - both are ordered: the documents by licitação code as the file always
//    was, then by the liquidação's key, the branch and the document; the
//    payments by branch, then by the payment's key and the document.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QString>
#include <QStringLiteral>

namespace voxa::procurement::geracao::sql {

namespace documentopagamento {

// The document source N of a branch, with its columns DOCUMENTO, DTDOC,
// VALORDOC.
inline QString colunasDoDocumento(bool nota) {
    return nota ? QStringLiteral("CAST(N.NOTA AS VARCHAR(20)) AS DOCUMENTO, CAST(N.DTLAN AS DATE) AS DTDOC, "
                                 "CAST(N.VALOR AS NUMERIC(14,2)) AS VALORDOC, ")
                : QStringLiteral(
                      "CAST(N.NUMDOC AS VARCHAR(20)) AS DOCUMENTO, CAST(N.DATADOC AS DATE) AS DTDOC, "
                      "CAST(N.VALORDOC AS NUMERIC(14,2)) AS VALORDOC, ");
}

inline QString tabelaDoDocumento(bool nota) {
    return nota ? QStringLiteral("NOTA") : QStringLiteral("VIEWLIQ_DOCFISCAL");
}

// From the empenho B to its ajuste E.
inline QString caminhoDoAjuste(bool porContrato) {
    return porContrato ? QStringLiteral("INNER JOIN CONTRATOS D ON D.CODIGO = B.CONTRATO "
                                        "INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = D.AJUSTE_AUDESP ")
                       : QStringLiteral("INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = B.AJUSTE_AUDESP ");
}

// The conditions common to both files, after the path to the ajuste.
inline QString condicoesDoAjuste(bool porContrato) {
    return QStringLiteral(
               "WHERE B.ENVIOU_TCE = 'S' AND C.ENVIOU_TCE = 'S' AND E.ENVIOU = 'S' AND G.EMPRESA = ? ") +
           (porContrato ? QStringLiteral("AND B.AJUSTE_AUDESP IS NULL ") : QString());
}

// Branch 1 to 4: notas through the contract, other documents through the
// contract, notas through the empenho's own ajuste, other documents through
// it.
inline bool ramoNota(int ramo) {
    return ramo == 1 || ramo == 3;
}
inline bool ramoPorContrato(int ramo) {
    return ramo <= 2;
}

inline QString ramoDocumentoFiscal(int ramo) {
    const bool nota = ramoNota(ramo), porContrato = ramoPorContrato(ramo);
    return QStringLiteral(
               "SELECT %1 AS RAMO, A.PKEMP, A.NUMSUB, E.CODAJUSTE, C.CODTCE AS CODLICITACAO, B.NEMPG, "
               "B.DATAE AS DTEMPENHO, F.NUMEROMEDICAO, ")
               .arg(ramo) +
           colunasDoDocumento(nota) + QStringLiteral("N.UF_ORIGEM FROM ") + tabelaDoDocumento(nota) +
           QStringLiteral(" N INNER JOIN VIEWLIQ A ON A.PKEMP = N.PKEMP AND A.NUMSUB = N.NUMSUB "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC ") +
           caminhoDoAjuste(porContrato) +
           QStringLiteral(
               "INNER JOIN DESDIS G ON G.FICHA = B.FICHA "
               "LEFT JOIN AJUSTE_AUDESP_EXECUCAO F ON F.CODAJUSTE = E.CODAJUSTE AND F.ID = A.AJUSTEEXEC ") +
           condicoesDoAjuste(porContrato) + QStringLiteral("AND A.ENVIOU_DOC_TCE = 'X'");
}

// The court account of the social-security withholding: a discount of the
// payment (DESCSUB, COMP 'S') whose revenue card leads to an
// extra-budgetary account booked to the court account 218810102 (a fixed
// code of the chart, part of the statement). The extra-budgetary codes are
// compared as text, so a code that is not a number never stops the
// selection.

inline QString ramoPagamento(int ramo) {
    const bool nota = ramoNota(ramo), porContrato = ramoPorContrato(ramo);
    return QStringLiteral("SELECT %1 AS RAMO, V.PKEMP, V.NUMSUB, A.NUMSUB AS NUMLIQ, E.CODAJUSTE, B.NEMPG, "
                          "B.DATAE AS DTEMPENHO, F.NUMEROMEDICAO, ")
               .arg(ramo) +
           colunasDoDocumento(nota) +
           QStringLiteral(
               "N.UF_ORIGEM, CAST(V.VAPAG AS NUMERIC(14,2)) AS VALORPAGO, CAST(V.DTPAG AS DATE) AS DTPAGO, "
               "CAST(CASE WHEN EXISTS (SELECT 1 FROM DESCSUB X INNER JOIN RECDIS R ON R.FICHA = X.FICHA "
               "INNER JOIN EXTRA T ON T.EXTRA = CAST(R.FICHA_EXTRA AS VARCHAR(10)) "
               "WHERE X.PKEMP = V.PKEMP AND X.NUMSUB = V.NUMSUB AND X.COMP = 'S' "
               "AND T.BALCO_TCE = '218810102') THEN 'S' ELSE 'N' END AS CHAR(1)) AS RETENCAO, "
               "(SELECT COUNT(*) FROM NOTA Y WHERE Y.PKEMP = A.PKEMP AND Y.NUMSUB = A.NUMSUB) + "
               "(SELECT COUNT(*) FROM VIEWLIQ_DOCFISCAL Y WHERE Y.PKEMP = A.PKEMP AND Y.NUMSUB = A.NUMSUB) "
               "AS DOCUMENTOS "
               "FROM VIEWVAPAG V INNER JOIN DESSUB P ON P.PKEMP = V.PKEMP AND P.NUMSUB = V.NUMSUB "
               "INNER JOIN VIEWLIQ A ON A.PKEMP = P.PKEMP AND A.NUMSUB = P.NUMLIQ INNER JOIN ") +
           tabelaDoDocumento(nota) +
           QStringLiteral(" N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC ") +
           caminhoDoAjuste(porContrato) +
           QStringLiteral(
               "INNER JOIN DESDIS G ON G.FICHA = B.FICHA "
               "LEFT JOIN AJUSTE_AUDESP_EXECUCAO F ON F.CODAJUSTE = E.CODAJUSTE AND F.ID = A.AJUSTEEXEC ") +
           condicoesDoAjuste(porContrato) +
           QStringLiteral("AND A.ENVIOU_DOC_TCE = 'S' AND V.VAPAG > 0 AND P.ENVIOU_TCE = 'X' "
                          "AND EXISTS (SELECT 1 FROM SUBORD S INNER JOIN ORDPAG O ON O.ORDPG = S.ORDPG "
                          "WHERE S.PKEMP = V.PKEMP AND S.NUMSUB = V.NUMSUB)");
}

inline QString uniao(QString (*ramo)(int)) {
    return ramo(1) + QStringLiteral(" UNION ALL ") + ramo(2) + QStringLiteral(" UNION ALL ") + ramo(3) +
           QStringLiteral(" UNION ALL ") + ramo(4);
}

} // namespace documentopagamento

// The fiscal documents of the marked liquidações ('X') of the entity (one
// parameter per branch) whose empenho, licitação and ajuste were sent.
// Columns: RAMO, PKEMP, NUMSUB, CODAJUSTE, CODLICITACAO, NEMPG, DTEMPENHO,
// NUMEROMEDICAO, DOCUMENTO, DTDOC, VALORDOC, UF_ORIGEM.
inline const QString& documentosFiscais() {
    static const QString s = documentopagamento::uniao(documentopagamento::ramoDocumentoFiscal) +
                             QStringLiteral(" ORDER BY 5, 2, 3, 1, 9, 10, 11");
    return s;
}

// The marked payments ('X') of the entity (one parameter per branch), with a
// paid value and a payment order, whose liquidação's documents were sent,
// one row per fiscal document of the liquidação. Columns: RAMO, PKEMP,
// NUMSUB, NUMLIQ, CODAJUSTE, NEMPG, DTEMPENHO, NUMEROMEDICAO, DOCUMENTO,
// DTDOC, VALORDOC, UF_ORIGEM, VALORPAGO, DTPAGO, RETENCAO ('S'/'N'),
// DOCUMENTOS.
inline const QString& pagamentos() {
    static const QString s = documentopagamento::uniao(documentopagamento::ramoPagamento) +
                             QStringLiteral(" ORDER BY 1, 2, 3, 9, 10");
    return s;
}

inline db::SqlCatalog catalogoDocumentoPagamento() {
    return {{QStringLiteral("voxa"), QStringLiteral("documentosFiscais"), documentosFiscais()},
            {QStringLiteral("voxa"), QStringLiteral("pagamentos"), pagamentos()}};
}

} // namespace voxa::procurement::geracao::sql
