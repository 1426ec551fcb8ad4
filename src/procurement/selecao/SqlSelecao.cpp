// The SQL of the record selection.
#include "procurement/selecao/SqlSelecao.h"

#include "procurement/selecao/Marcadores.h"
#include "procurement/selecao/Prerequisitos.h"
#include "procurement/selecao/SqlMarcadores.h"

namespace voxa::procurement::selecao::sql {

namespace {

// NOMEINSTR and NUMINSTRUMENTO of an ajuste F (ajuste and registro de obra
// lists): the lowest contract code or empenho number when there are several.
// The lowest is taken over an expression of the column, not the column
// itself: on the column the optimizer walks the contracts' primary key in
// order, for every ajuste, looking for the first of that ajuste (a list that
// grows with the square of its rows); on the expression it reads the
// ajuste's own contracts by their index and keeps the lowest.
QString instrumentoDoAjuste(const QString& f) {
    // The "|| ''" and "+ 0" are the expressions meant above; they leave the value as it is and
    // must stay for the plan's sake. An INSTRUMENTO other than 'C' or 'E' gives NULL in both
    // columns. The parameter is the alias the calling query gave to AJUSTE_AUDESP.
    return QStringLiteral(
               "CAST(CASE %1.INSTRUMENTO WHEN 'C' THEN 'CONTRATO' WHEN 'E' THEN 'EMPENHO' END AS CHAR(8)) AS "
               "NOMEINSTR, "
               "CAST(CASE %1.INSTRUMENTO "
               "WHEN 'C' THEN (SELECT MIN(Z.CODIGO || '') FROM CONTRATOS Z WHERE Z.AJUSTE_AUDESP = "
               "%1.CODAJUSTE) "
               "WHEN 'E' THEN (SELECT MIN(Z.NEMPG + 0) FROM DESPES Z WHERE Z.AJUSTE_AUDESP = %1.CODAJUSTE) "
               "END AS VARCHAR(11)) AS NUMINSTRUMENTO")
        .arg(f);
}

// The two ways from an empenho B to its ajuste E: its contract's ajuste, or
// its own.
const QString kAjustePorContrato = QStringLiteral("INNER JOIN CONTRATOS D ON D.CODIGO = B.CONTRATO INNER "
                                                  "JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = D.AJUSTE_AUDESP ");
// Both texts need DESPES already joined as B, bind the ajuste as E and end in a space. The query
// that follows can therefore name E without knowing which way was taken.
const QString kAjusteProprio = QStringLiteral("INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = B.AJUSTE_AUDESP ");

// The document columns of a NOTA or VIEWLIQ_DOCFISCAL source N.
QString colunasDocumento(bool nota, bool comDescricaoEValor) {
    // Both sources are cast to the same types and lengths, in the same column order, because their
    // SELECTs are joined by UNION ALL. A column changed here must change in the other return too.
    // A nota has the fixed text 'Nota Fiscal' as type and description.
    if (nota)
        return QStringLiteral("CAST(N.NOTA AS VARCHAR(20)) AS DOCUMENTO, "
                              "CAST('Nota Fiscal' AS VARCHAR(30)) AS TIPODOC") +
               (comDescricaoEValor ? QStringLiteral(", CAST('Nota Fiscal' AS VARCHAR(100)) AS DESCRICAO, "
                                                    "CAST(N.DTLAN AS DATE) AS DTDOC, "
                                                    "CAST(N.VALOR AS NUMERIC(14,2)) AS VALORDOC")
                                   : QString());
    // A TIPODOC outside the listed codes yields NULL: 3 reads 'Fatura de Energia Elétrica', 5
    // reads NULL.
    return QStringLiteral(
               "CAST(N.NUMDOC AS VARCHAR(20)) AS DOCUMENTO, "
               "CAST(CASE N.TIPODOC WHEN 1 THEN 'Recibo de Aluguel' WHEN 2 THEN 'Fatura Telefônica' "
               "WHEN 3 THEN 'Fatura de Energia Elétrica' WHEN 4 THEN 'Fatura de Água' "
               "WHEN 99 THEN 'Outros' END AS VARCHAR(30)) AS TIPODOC") +
           (comDescricaoEValor ? QStringLiteral(", CAST(N.DESCR AS VARCHAR(100)) AS DESCRICAO, "
                                                "CAST(N.DATADOC AS DATE) AS DTDOC, "
                                                "CAST(N.VALORDOC AS NUMERIC(14,2)) AS VALORDOC")
                               : QString());
}

// The columns that colunasDocumento names on N belong to the source picked here, so one query must
// pass the same flag to both.
QString fonte(bool nota) {
    return nota ? QStringLiteral("NOTA") : QStringLiteral("VIEWLIQ_DOCFISCAL");
}

// One branch of the document list: a document source combined with a way to the ajuste. It gives a
// row per document, so a liquidação with two notas appears twice, each time with the full
// VALORLIQ. The execução is matched by ajuste and ID in a LEFT JOIN: a liquidação without one
// stays listed with a NULL NUMEROMEDICAO. Two pairs of marker and date come back, one from the
// document (N) and one from the liquidação (A). Empenho, licitação and ajuste must all be sent.
QString ramoDocumento(bool nota, bool porContrato) {
    return QStringLiteral(
               "SELECT A.PKEMP, G.EMPRESA, B.NEMPG, A.NUMSUB, B.PROCLIC, B.CONTRATO, F.NUMEROMEDICAO, ") +
           colunasDocumento(nota, true) +
           QStringLiteral(
               ", CAST(A.VADEM AS NUMERIC(14,2)) AS VALORLIQ, N.UF_ORIGEM, N.ENVIOU_TCE, N.DTENVIO_TCE, "
               "A.ENVIOU_DOC_TCE, A.DTENVIO_DOC_TCE FROM ") +
           fonte(nota) +
           QStringLiteral(" N INNER JOIN VIEWLIQ A ON A.PKEMP = N.PKEMP AND A.NUMSUB = N.NUMSUB "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC ") +
           (porContrato ? kAjustePorContrato : kAjusteProprio) +
           QStringLiteral(
               "INNER JOIN DESDIS G ON G.FICHA = B.FICHA "
               "LEFT JOIN AJUSTE_AUDESP_EXECUCAO F ON F.CODAJUSTE = E.CODAJUSTE AND F.ID = A.AJUSTEEXEC "
               "WHERE B.ENVIOU_TCE = 'S' AND C.ENVIOU_TCE = 'S' AND E.ENVIOU = 'S' AND A.VADEM > 0");
}

// One branch of the payment list. DESSUB leads from the payment to its liquidação through NUMLIQ,
// and the documents hang on the liquidação: payment NUMSUB 5 with NUMLIQ 2 shows the documents of
// liquidação 2. A payment therefore repeats for each document, and one whose liquidação has no
// document in this source, or that has no payment order, gives no row here. Beyond the document
// list's conditions, the liquidação's ENVIOU_DOC_TCE must be 'S'. The marker returned is the
// payment's own, from DESSUB.
QString ramoPagamento(bool nota, bool porContrato) {
    return QStringLiteral(
               "SELECT O.ORDPGSEQ, V.PKEMP, G.EMPRESA, B.NEMPG, A.NUMSUB AS NUMLIQ, V.NUMSUB, B.PROCLIC, "
               "B.CONTRATO, E.CODAJUSTE, C.CODTCE AS CODLICITACAO, F.NUMEROMEDICAO, ") +
           colunasDocumento(nota, false) +
           QStringLiteral(", CAST(V.DTPAG AS DATE) AS DTPAGO, CAST(V.VAPAG AS NUMERIC(14,2)) AS VALORPAGO, "
                          "P.ENVIOU_TCE, P.DTENVIO_TCE "
                          "FROM VIEWVAPAG V INNER JOIN DESSUB P ON P.PKEMP = V.PKEMP AND P.NUMSUB = V.NUMSUB "
                          "INNER JOIN VIEWLIQ A ON A.PKEMP = P.PKEMP AND A.NUMSUB = P.NUMLIQ INNER JOIN ") +
           fonte(nota) +
           QStringLiteral(" N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC ") +
           (porContrato ? kAjustePorContrato : kAjusteProprio) +
           QStringLiteral(
               "INNER JOIN DESDIS G ON G.FICHA = B.FICHA "
               "INNER JOIN SUBORD S ON S.PKEMP = V.PKEMP AND S.NUMSUB = V.NUMSUB "
               "INNER JOIN ORDPAG O ON O.ORDPG = S.ORDPG "
               "LEFT JOIN AJUSTE_AUDESP_EXECUCAO F ON F.CODAJUSTE = E.CODAJUSTE AND F.ID = A.AJUSTEEXEC "
               "WHERE B.ENVIOU_TCE = 'S' AND C.ENVIOU_TCE = 'S' AND E.ENVIOU = 'S' "
               "AND A.ENVIOU_DOC_TCE = 'S' AND V.VAPAG > 0");
}

// One branch of the works list, reaching CADOBRA through the contract's works or through the
// empenho's CODOBRA. The SUBSTRINGs split PROCLIC by position: "000123/24" gives NUMEROLIC
// "000123" and ANOLIC "24". The marker sits on the ajuste, so an ajuste with two works gives two
// rows that share it. The column order matters, since listaRegistroObra sorts by position.
QString ramoObra(bool porContrato) {
    return QStringLiteral(
               "SELECT SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS ANOLIC, SUBSTRING(L.PROCLIC FROM 1 FOR 6) AS "
               "NUMEROLIC, F.CODAJUSTE, F.NLICITACAO, F.INSTRUMENTO, F.NEMPG_ANT, F.ANO_EMPENHO_ANT, "
               "F.CONTRATO_ANT, F.ENVIOU_TCE_CADOBRA, F.DTENVIO_TCE_CADOBRA, L.PROCLIC, O.EMPRESA, O.ANO, "
               "O.SEQUENCIAL, O.DESCRICAO, ") +
           instrumentoDoAjuste(QStringLiteral("F")) +
           QStringLiteral(" FROM AJUSTE_AUDESP F INNER JOIN CADLICITACAO L ON L.NLICITACAO = F.NLICITACAO ") +
           (porContrato ? QStringLiteral("INNER JOIN CONTRATOS C ON C.AJUSTE_AUDESP = F.CODAJUSTE "
                                         "INNER JOIN CONTRATOS_OBRA D ON D.CONTRATO = C.CODIGO "
                                         "INNER JOIN CADOBRA O ON O.SEQUENCIAL = D.CODOBRA ")
                        : QStringLiteral("INNER JOIN DESPES E ON E.AJUSTE_AUDESP = F.CODAJUSTE "
                                         "INNER JOIN CADOBRA O ON O.SEQUENCIAL = E.CODOBRA ")) +
           QStringLiteral("WHERE L.ENVIOU_TCE = 'S' AND F.ENVIOU = 'S'");
}

// Sent liquidações of an ajuste, reached through `caminho`.
QString liquidacoesDoAjuste(const QString& caminho) {
    // The inserted joins must start from the empenho B, supply the ajuste under the alias E and
    // end in a space, because the WHERE tests E. The only parameter is CODAJUSTE. DESDIS adds no
    // column, yet its INNER JOIN leaves out an empenho whose FICHA is not found there.
    return QStringLiteral("SELECT A.PKEMP, A.NUMSUB FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS C ON C.FICHA = B.FICHA ") +
           caminho +
           QStringLiteral("INNER JOIN CADLICITACAO F ON F.NLICITACAO = B.NUMLIC "
                          "WHERE F.ENVIOU_TCE = 'S' AND E.ENVIOU = 'S' AND B.ENVIOU_TCE = 'S' "
                          "AND A.ENVIOU_TCE = 'S' AND E.CODAJUSTE = ?");
}

} // namespace

// The WHERE drops a blank COMP and the situations '0' to '2', and wants CODTCE filled on both
// CADLIC and CADLICITACAO. Sent records stay in, with their marker. TIPOLIC is 'LOTE' when DISCR7
// contains GLOBAL and no item lacks a lot, which also holds with no items at all; one item without
// a lot makes it 'GLOBAL', and without that word it is 'ITEM'. The ORDER BY counts columns (4 ANO,
// 5 NUMERO, 1 NLICITACAO), so a column inserted among the first five changes the order.
QString listaLicitacao() {
    // Year and number of the process, then the newest record first.
    return QStringLiteral(
        "SELECT A.NLICITACAO, A.ENVIOU_TCE, A.DTENVIO_TCE, SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS ANO, "
        "SUBSTRING(L.PROCLIC FROM 1 FOR 6) AS NUMERO, L.NUMLIC, L.PROCESSO, L.PROCESSO_ANO, A.EMPRESA, "
        "L.PROCLIC, "
        "L.LICIT, L.NUMPRO, L.DISCR, L.DTREAL, L.HORREAL, L.DATAE, L.HORABE, L.DTENC, L.HORENC, L.COMP, "
        "L.CONTROLE_ATA_RP, L.ARTIGO_INCISO, L.CODTCE, "
        "(SELECT FIRST 1 R.DTPRAZO FROM REGPRECO R WHERE R.NUMLIC = L.NUMLIC AND R.ULTIMA = 'S' "
        "ORDER BY R.DTPRAZO DESC) AS DTPRAZO, "
        "CAST(CASE L.COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN 'CLASSIFICADA' "
        "WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN "
        "'FRACASSADA' "
        "WHEN '7' THEN 'REVOGADA' ELSE '' END AS VARCHAR(12)) AS SITUACAO, "
        "CAST(CASE WHEN L.REGISTROPRECO = 'S' THEN 'Sim' ELSE 'Não' END AS VARCHAR(3)) AS REGPRECO, "
        "CAST(CASE WHEN L.CHAMADAPUB = 'S' THEN 'Sim' ELSE 'Não' END AS VARCHAR(3)) AS DESC_CHAMADAPUB, "
        "CAST(CASE WHEN L.CARONA = 'S' THEN 'Sim' ELSE 'Não' END AS VARCHAR(3)) AS DESC_CARONA, "
        "L.NOME_ORGAO_CARONA_RP, L.DTAUTORIZA_CARONA_RP, L.LIBERACOMPRA, "
        "CAST(CASE WHEN UPPER(L.DISCR7) LIKE '%GLOBAL%' AND NOT EXISTS (SELECT 1 FROM CADPROLIC I "
        "WHERE I.NUMLIC = L.NUMLIC AND I.LOTELIC IS NULL) THEN 'LOTE' "
        "WHEN UPPER(L.DISCR7) LIKE '%GLOBAL%' THEN 'GLOBAL' ELSE 'ITEM' END AS VARCHAR(6)) AS TIPOLIC, "
        "A.CADLIC, COALESCE(L.VALOR, 0) AS VALORCOT, COALESCE(L.VALOR1, 0) AS VALORLIC, L.REGISTROPRECO, "
        "L.CHAMADAPUB, L.CARONA, L.MODLIC "
        "FROM CADLICITACAO A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC "
        "WHERE ((TRIM(COALESCE(L.COMP, '')) <> '') AND (L.COMP <> '0') AND (L.COMP <> '1') AND (L.COMP <> "
        "'2')) "
        "AND (COALESCE(L.CODTCE, '') <> '') AND (COALESCE(A.CODTCE, '') <> '') "
        "AND (COALESCE(L.ALIENACAO_BENS, 'N') = 'N') "
        "ORDER BY 4 DESC, 5 DESC, 1 DESC");
}

// The LEFT JOIN keeps an ajuste whose licitação is not found, with PROCLIC and EMPRESA NULL.
// Nothing is filtered on the licitação's marker, unlike in the lists further down.
QString listaAjuste() {
    return QStringLiteral("SELECT A.CODAJUSTE, L.PROCLIC, L.EMPRESA, ") +
           instrumentoDoAjuste(QStringLiteral("A")) +
           QStringLiteral(
               ", A.DTENVIO, A.ENVIOU FROM AJUSTE_AUDESP A "
               "LEFT JOIN CADLICITACAO L ON L.NLICITACAO = A.NLICITACAO ORDER BY A.CODAJUSTE DESC");
}

// Lists empenhos whose contract has a sent ajuste and that have no ajuste of their own. Those sent
// with a contract's ajuste ('C') or a term ('A') are left out; the COALESCE to 'X' is needed
// because NULL NOT IN (...) is unknown and would drop every empenho not sent yet. An empenho that
// belongs to a term appears only after that term was sent. GERA_CONTRATO_TCE counts as 'S' when
// NULL or empty. ENVIOU_TCE itself is not filtered, so empenhos sent by the empenho file remain
// visible.
QString listaEmpenho() {
    return QStringLiteral(
        "SELECT A.PKEMP, A.NEMPG, B.EMPRESA, A.PROCLIC, A.CONTRATO, F.CODAJUSTE, D.NOME AS NOMEFOR, "
        "A.ENVIO_TIPO_TCE, A.DTENVIO_TCE, A.ENVIOU_TCE "
        "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
        "INNER JOIN CADLICITACAO C ON C.NLICITACAO = A.NUMLIC INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
        "INNER JOIN CONTRATOS E ON E.CODIGO = A.CONTRATO INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = "
        "E.AJUSTE_AUDESP "
        "INNER JOIN CADLIC G ON G.NUMLIC = C.NUMLIC "
        "WHERE B.EXTRA = 'N' AND COALESCE(C.GERA_CONTRATO_TCE, '') IN ('S', '') AND A.VADEM > 0 "
        "AND A.AJUSTE_AUDESP IS NULL AND F.ENVIOU = 'S' AND C.ENVIOU_TCE = 'S' "
        "AND COALESCE(A.ENVIO_TIPO_TCE, 'X') NOT IN ('C', 'A') "
        "AND ((A.TERMO IS NULL) OR (EXISTS (SELECT Z.TERMO FROM CONTRATOSADITAMENTO Z WHERE Z.CONTRATO = "
        "A.CONTRATO "
        "AND Z.TERMO = A.TERMO AND COALESCE(Z.ENVIOU_TCE, 'N') = 'S'))) "
        "ORDER BY A.NEMPG ASC, A.PKEMP");
}

// UNION without ALL is deliberate in effect: an ajuste with two empenhos on the same work produces
// two equal rows, and one remains. The sort uses positions in ramoObra's column list: 1 ANOLIC, 2
// NUMEROLIC, 3 CODAJUSTE, then 12 EMPRESA, 13 ANO and 14 SEQUENCIAL. Adding or moving a column
// there means renumbering here.
QString listaRegistroObra() {
    return ramoObra(true) + QStringLiteral(" UNION ") + ramoObra(false) +
           QStringLiteral(" ORDER BY 1 DESC, 2 DESC, 3, 12, 13, 14");
}

// Only terms whose DTLAN falls in the year held by CADCLI.MEXER are listed; with MEXER 2024, a
// term of December 2023 is absent, as is one with no DTLAN. The ajuste must be sent and belong to
// the same licitação as the contract.
QString listaAditivo() {
    // No order in the reading; contract and term make it stable.
    return QStringLiteral(
        "SELECT A.CONTRATO, A.TERMO, B.EMPRESA, C.PROCLIC, C.NUMLIC, B.AJUSTE_AUDESP, A.ENVIOU_TCE, "
        "A.DTENVIO_TCE, "
        "A.DTLAN FROM CONTRATOSADITAMENTO A INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
        "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NUMLIC "
        "INNER JOIN AJUSTE_AUDESP D ON D.CODAJUSTE = B.AJUSTE_AUDESP AND D.NLICITACAO = B.NUMLIC "
        "INNER JOIN CADLIC G ON G.NUMLIC = C.NUMLIC "
        "WHERE C.ENVIOU_TCE = 'S' AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT FIRST 1 CAST(X.MEXER AS INTEGER) "
        "FROM "
        "CADCLI X) AND D.ENVIOU = 'S' ORDER BY A.CONTRATO, A.TERMO");
}

// Takes one parameter, the EMPRESA. NUMINSTRUMENTO prefers the *_ANT columns of the ajuste;
// otherwise an empenho instrument combines NEMPG with ANO_RESTO or, failing that, the year of
// DATAE: empenho 11 of 2024 without ANO_RESTO reads "11/2024". DESPES is a LEFT JOIN on a single
// PKEMP, so contract instruments stay listed and no execução is repeated. TOTLIQ adds VADEM less
// ANULA over liquidações of sent empenhos, 100.00 with 20.00 annulled counting 80.00, and is 0
// when there are none.
QString listaExecucao() {
    // The empenho of an empenho instrument: the lowest number of the ajuste.
    return QStringLiteral(
        "SELECT A.ID, B.NLICITACAO, C.PROCLIC, C.EMPRESA, "
        "CAST(CASE WHEN B.INSTRUMENTO = 'C' THEN 'CONTRATO' ELSE 'EMPENHO' END AS VARCHAR(10)) AS "
        "INSTRUMENTO, "
        "CAST(CASE A.SITUACAO WHEN '1' THEN '01 - Em Execução' WHEN '2' THEN '02 - Suspenso (Paralisado)' "
        "WHEN '3' THEN '03 - Encerrado - Cumprimento Integral' "
        "WHEN '4' THEN '04 - Encerrado - Rescisão com imposição de sanção' "
        "WHEN '5' THEN '05 - Encerrado - Rescisão sem imposição de sanção' "
        "WHEN '6' THEN '06 - Encerrado - Anulado' END AS VARCHAR(50)) AS SITUACAO, "
        "A.HOUVEMEDICAO, "
        "CAST(CASE WHEN B.INSTRUMENTO = 'E' THEN COALESCE(B.NEMPG_ANT, E.NEMPG) || '/' || "
        "COALESCE(B.ANO_EMPENHO_ANT, E.ANO_RESTO, EXTRACT(YEAR FROM E.DATAE)) "
        "ELSE COALESCE(B.CONTRATO_ANT, (SELECT MIN(D.CODIGO || '') FROM CONTRATOS D WHERE D.AJUSTE_AUDESP = "
        "B.CODAJUSTE)) "
        "END AS VARCHAR(20)) AS NUMINSTRUMENTO, "
        "CAST(COALESCE((SELECT SUM(V.VADEM - V.ANULA) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = "
        "V.PKEMP "
        "WHERE V.AJUSTEEXEC = A.ID AND Y.ENVIOU_TCE = 'S' AND CAST(V.VADEM AS NUMERIC(14,2)) > 0), 0) "
        "AS NUMERIC(14,2)) AS TOTLIQ, A.ENVIOU_TCE, A.DTENVIO_TCE "
        "FROM AJUSTE_AUDESP_EXECUCAO A INNER JOIN AJUSTE_AUDESP B ON B.CODAJUSTE = A.CODAJUSTE "
        "INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NLICITACAO INNER JOIN CADLIC G ON G.NUMLIC = C.NUMLIC "
        "LEFT JOIN DESPES E ON E.PKEMP = (SELECT FIRST 1 Z.PKEMP FROM DESPES Z WHERE Z.AJUSTE_AUDESP = "
        "B.CODAJUSTE "
        "ORDER BY Z.NEMPG, Z.PKEMP) "
        "WHERE C.ENVIOU_TCE = 'S' AND B.ENVIOU = 'S' AND C.EMPRESA = ? ORDER BY A.ID");
}

// The four branches cross the two document sources with the two ways to the ajuste. UNION ALL
// removes nothing, so two documents with equal columns both stay. No order is given, and callers
// cannot count on one.
QString listaDocumentoFiscal() {
    return ramoDocumento(true, true) + QStringLiteral(" UNION ALL ") + ramoDocumento(false, true) +
           QStringLiteral(" UNION ALL ") + ramoDocumento(true, false) + QStringLiteral(" UNION ALL ") +
           ramoDocumento(false, false);
}

// Same four combinations as the document list. All branches must keep the same number of columns
// with compatible types, which holds because one function builds them.
QString listaPagamento() {
    return ramoPagamento(true, true) + QStringLiteral(" UNION ALL ") + ramoPagamento(false, true) +
           QStringLiteral(" UNION ALL ") + ramoPagamento(true, false) + QStringLiteral(" UNION ALL ") +
           ramoPagamento(false, false);
}

// The parameter is NLICITACAO. An empty result means that no ajuste under the licitação is marked
// as sent.
QString ajustesEnviadosDaLicitacao() {
    return QStringLiteral(
        "SELECT A.CODAJUSTE FROM AJUSTE_AUDESP A WHERE A.NLICITACAO = ? AND A.ENVIOU = 'S'");
}

// Parameters in order: CODAJUSTE, then the EMPRESA of the contract. A contract comes back once for
// each of its sent terms, so the rows count terms, not contracts.
QString aditamentosEnviadosDoAjuste() {
    return QStringLiteral(
        "SELECT A.CONTRATO FROM CONTRATOSADITAMENTO A INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
        "WHERE B.AJUSTE_AUDESP = ? AND A.ENVIOU_TCE = 'S' AND B.EMPRESA = ?");
}

// Covers only empenhos tied to the ajuste by their contract. Those tied directly come from the
// next function, and both must be asked to see every sent liquidação of an ajuste.
QString liquidacoesEnviadasDoAjustePorContrato() {
    return liquidacoesDoAjuste(
        QStringLiteral("INNER JOIN CONTRATOS D ON D.CODIGO = B.CONTRATO "
                       "INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = D.AJUSTE_AUDESP "));
}

QString liquidacoesEnviadasDoAjustePorEmpenho() {
    return liquidacoesDoAjuste(
        QStringLiteral("INNER JOIN AJUSTE_AUDESP E ON E.CODAJUSTE = B.AJUSTE_AUDESP "));
}

// Empenhos that went along with the contract's ajuste ('C') are left out, the same ones that
// reabreEmpenhosDosContratos reopens. A NULL type is read as 'A', so a sent empenho without a type
// is still returned. Parameters: CODAJUSTE, then the EMPRESA of the empenho's DESDIS row.
QString empenhosEnviadosDoAjuste() {
    return QStringLiteral(
        "SELECT A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
        "INNER JOIN CONTRATOS C ON C.CODIGO = A.CONTRATO WHERE C.AJUSTE_AUDESP = ? "
        "AND A.ENVIOU_TCE = 'S' AND COALESCE(A.ENVIO_TIPO_TCE, 'A') <> 'C' AND B.EMPRESA = ?");
}

// Takes PKEMP alone and tests only the liquidação's own marker, not that of the empenho.
QString liquidacoesEnviadasDoEmpenho() {
    return QStringLiteral(
        "SELECT A.PKEMP, A.NUMSUB FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
        "INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE A.PKEMP = ? AND A.ENVIOU_TCE = 'S'");
}

// The execução's ID is bound twice, once for each half of the UNION ALL. Rows identify
// liquidações, and a liquidação with two sent documents comes back twice.
QString documentosEnviadosDaExecucao() {
    return QStringLiteral("SELECT A.PKEMP, A.NUMSUB FROM NOTA N INNER JOIN VIEWLIQ A ON A.PKEMP = N.PKEMP "
                          "AND A.NUMSUB = N.NUMSUB WHERE A.AJUSTEEXEC = ? AND N.ENVIOU_TCE = 'S' "
                          "UNION ALL "
                          "SELECT A.PKEMP, A.NUMSUB FROM VIEWLIQ_DOCFISCAL N INNER JOIN VIEWLIQ A "
                          "ON A.PKEMP = N.PKEMP AND A.NUMSUB = N.NUMSUB WHERE A.AJUSTEEXEC = ? "
                          "AND N.ENVIOU_TCE = 'S'");
}

// Parameters: PKEMP, then the number of the liquidação, matched against NUMLIQ and not against the
// payment's NUMSUB. Payments refer to the liquidação, so all documents of one liquidação share the
// same answer.
QString pagamentosEnviadosDoDocumento() {
    return QStringLiteral(
        "SELECT A.PKEMP FROM DESSUB A WHERE A.PKEMP = ? AND A.NUMLIQ = ? AND A.ENVIOU_TCE = 'S'");
}

// Reads the same value that listaAditivo compares with the year of a term, there cast to an
// integer.
QString exercicio() {
    return QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI");
}

// Four parameters: PKEMP and NUMSUB, then the same pair again. RDB$DATABASE holds exactly one row,
// so one number always comes back: two notas and one other document give 3, none give 0.
QString documentosDaLiquidacao() {
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM NOTA N WHERE N.PKEMP = ? AND N.NUMSUB = ?) + "
                          "(SELECT COUNT(*) FROM VIEWLIQ_DOCFISCAL D WHERE D.PKEMP = ? AND D.NUMSUB = ?) "
                          "FROM RDB$DATABASE");
}

// The type 'C' in the WHERE limits the reopening to empenhos sent with the contract's ajuste;
// those of the same contract sent by the empenho file ('E') or with a term ('A') keep their
// marker. The type is cleared as well, so that listaEmpenho no longer excludes them for it.
QString reabreEmpenhosDosContratos() {
    return QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL "
                          "WHERE CONTRATO IN (SELECT C.CODIGO FROM CONTRATOS C WHERE C.AJUSTE_AUDESP = ?) "
                          "AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = 'C'");
}

// Here the empenho is itself the ajuste's instrument: it is found by its own AJUSTE_AUDESP and was
// sent as 'E', so testing for 'C' would miss it.
QString reabreEmpenhosDoAjuste() {
    return QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL "
                          "WHERE AJUSTE_AUDESP = ? AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = 'E'");
}

// Parameters: contract, then term. Both are needed, since a term number alone does not tell which
// contract it belongs to.
QString reabreEmpenhosDoAditivo() {
    return QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL "
                          "WHERE CONTRATO = ? AND TERMO = ? AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = 'A'");
}

// There is no test on the marker, so liquidações never sent are also set to 'N' and count among
// the changed rows. That count does not tell how many had been sent.
QString reabreLiquidacoesDaExecucao() {
    return QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL WHERE AJUSTEEXEC = ?");
}

// Addressed by the liquidação, so all its notas reopen together. Documents in VIEWLIQ_DOCFISCAL
// are untouched and need reabreOutrosDocumentos.
QString reabreNotas() {
    return QStringLiteral(
        "UPDATE NOTA SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL WHERE PKEMP = ? AND NUMSUB = ?");
}

QString reabreOutrosDocumentos() {
    return QStringLiteral(
        "UPDATE VIEWLIQ_DOCFISCAL SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL WHERE PKEMP = ? AND NUMSUB = ?");
}

// Collects statements with a name for each. The fixed ones are listed by hand, so a new function
// in this namespace enters only when a line is added here; the marker statements follow the
// registry by themselves.
db::SqlCatalog catalogo() {
    const QString v = QStringLiteral("voxa");
    db::SqlCatalog c = {
        {v, QStringLiteral("listaLicitacao"), listaLicitacao()},
        {v, QStringLiteral("listaAjuste"), listaAjuste()},
        {v, QStringLiteral("listaEmpenho"), listaEmpenho()},
        {v, QStringLiteral("listaRegistroObra"), listaRegistroObra()},
        {v, QStringLiteral("listaAditivo"), listaAditivo()},
        {v, QStringLiteral("listaExecucao"), listaExecucao()},
        {v, QStringLiteral("listaDocumentoFiscal"), listaDocumentoFiscal()},
        {v, QStringLiteral("listaPagamento"), listaPagamento()},
        {v, QStringLiteral("ajustesEnviadosDaLicitacao"), ajustesEnviadosDaLicitacao()},
        {v, QStringLiteral("aditamentosEnviadosDoAjuste"), aditamentosEnviadosDoAjuste()},
        {v, QStringLiteral("liquidacoesEnviadasDoAjustePorContrato"),
         liquidacoesEnviadasDoAjustePorContrato()},
        {v, QStringLiteral("liquidacoesEnviadasDoAjustePorEmpenho"), liquidacoesEnviadasDoAjustePorEmpenho()},
        {v, QStringLiteral("empenhosEnviadosDoAjuste"), empenhosEnviadosDoAjuste()},
        {v, QStringLiteral("liquidacoesEnviadasDoEmpenho"), liquidacoesEnviadasDoEmpenho()},
        {v, QStringLiteral("documentosEnviadosDaExecucao"), documentosEnviadosDaExecucao()},
        {v, QStringLiteral("pagamentosEnviadosDoDocumento"), pagamentosEnviadosDoDocumento()},
        {v, QStringLiteral("documentosDaLiquidacao"), documentosDaLiquidacao()},
        {v, QStringLiteral("reabreEmpenhosDosContratos"), reabreEmpenhosDosContratos()},
        {v, QStringLiteral("reabreEmpenhosDoAjuste"), reabreEmpenhosDoAjuste()},
        {v, QStringLiteral("reabreEmpenhosDoAditivo"), reabreEmpenhosDoAditivo()},
        {v, QStringLiteral("reabreLiquidacoesDaExecucao"), reabreLiquidacoesDaExecucao()},
        {v, QStringLiteral("reabreNotas"), reabreNotas()},
        {v, QStringLiteral("reabreOutrosDocumentos"), reabreOutrosDocumentos()},
    };
    // The builders yield a different text for each kind, so their names carry the kind's table in
    // front, as in "CADLICITACAO.marcaEnviado" for the licitação.
    for (TipoRegistro t : todosOsTipos()) {
        const DescricaoMarcador& d = descricao(t);
        const QString n = QString(d.tabela) + QLatin1Char('.');
        // marcaEnviado produces a different WHERE for each Condicao, hence three entries, which
        // between them hold every text it can return for this kind.
        c.push_back({v, n + QStringLiteral("marcaEnviado"), marcaEnviado(d)});
        c.push_back({v, n + QStringLiteral("marcaEnviadoEscolhido"), marcaEnviado(d, Condicao::Escolhido)});
        c.push_back({v, n + QStringLiteral("marcaEnviadoNaoEnviado"), marcaEnviado(d, Condicao::NaoEnviado)});
        c.push_back({v, n + QStringLiteral("alternaMarcador"), alternaMarcador(d)});
        c.push_back({v, n + QStringLiteral("leMarcador"), leMarcador(d)});
        c.push_back({v, n + QStringLiteral("desbloqueia"), desbloqueia(d)});
        // For a kind without a copy these three builders return an empty string, and the test
        // keeps empty statements out of the catalogue.
        if (d.copia) {
            c.push_back({v, n + QStringLiteral("marcaCopia"), marcaCopia(d)});
            c.push_back({v, n + QStringLiteral("alternaCopia"), alternaCopia(d)});
            c.push_back({v, n + QStringLiteral("desbloqueiaCopia"), desbloqueiaCopia(d)});
        }
    }
    // Each entry is moved out, so this relies on catalogoPrerequisitos handing over a list that
    // may be emptied.
    for (db::CatalogedSql& s : catalogoPrerequisitos())
        c.push_back(std::move(s));
    return c;
}

} // namespace voxa::procurement::selecao::sql
