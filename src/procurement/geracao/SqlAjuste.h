// The SQL text of the ajuste file, kept in one place. Every value is bound;
// catalogoAjuste() lists the statements for the test that prepares them
// against a database made from the schema scripts. Each selection is in the
// order the file needs, then by the record's key, so a file is the same
// from one run to the next.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::procurement::geracao::sql {

// --- ajuste by contract ----------------------------------------------------

// The contract ajustes marked for sending ('X') whose licitação was sent and
// belongs to the entity (the one parameter).
inline constexpr QLatin1String kAjustesContrato{
    "SELECT DISTINCT A.NLICITACAO, B.PROCLIC, B.CODTCE, A.CODAJUSTE"
    " FROM AJUSTE_AUDESP A"
    " INNER JOIN CADLICITACAO B ON B.NLICITACAO = A.NLICITACAO"
    " WHERE A.INSTRUMENTO = 'C'"
    " AND B.ENVIOU_TCE = 'S'"
    " AND B.EMPRESA = ?"
    " AND A.ENVIOU = 'X'"
    " ORDER BY A.CODAJUSTE"};

// The contracts of an ajuste (CODAJUSTE) with their supplier, by code. The
// object is read up to the file's 1000 characters.
inline constexpr QLatin1String kContratosDoAjuste{
    "SELECT A.CODIGO AS CONTRATO, SUBSTRING(A.CODIGO FROM 1 FOR 4) AS NUMCONTRATO, A.ANO AS ANOCONTRATO,"
    " A.VALCON AS VALORCONTRATO,"
    " CAST(SUBSTRING(A.OBJETO_COMPLETO FROM 1 FOR 1000) AS VARCHAR(1000)) AS OBJETOCONTRATO,"
    " B.CODTIP, COALESCE(B.DOC_XML, B.INSMF, CAST(A.CODIF AS VARCHAR(20))) AS DOCUMENTOCONTRATADO,"
    " B.NOME AS NOMECONTRATADO, A.CLAUFINAN AS CLAUSULASFINANCEIRA, A.ELEMENTO AS ELEMENTOECONOMICO,"
    " A.EXIGARANTIA, A.VALGARANTIA AS VALORGARANTIA, A.PERCGARANTIA AS VALORGARANTIAPERC,"
    " A.CLAUGARANTIA AS CLAUSULASGARANTIA, A.EXICLAUPENAL, A.CLAUPENAL AS CLAUSULASPENAIS,"
    " A.RESPON_DOC AS GESTORCPF, A.RESPON_CARGO AS GESTORCARGO,"
    " A.VIGENI AS INICIOVIGENCIADT, A.VIGENF AS FIMVIGENCIADT, A.DTASSI AS ASSINATURADT"
    " FROM CONTRATOS A"
    " INNER JOIN DESFOR B ON B.CODIF = A.CODIF"
    " WHERE A.AJUSTE_AUDESP = ?"
    " ORDER BY A.CODIGO"};

// The item numbers, in the licitação, of a contract's items (the contract
// code); an item whose product is not an item of the licitação reads NULL.
inline constexpr QLatin1String kItensDoContrato{
    "SELECT DISTINCT CP.ITEMP AS ITEM"
    " FROM CONTRATOSITEMLICIT I"
    " INNER JOIN CONTRATOS C ON C.CODIGO = I.CONTRATO"
    " LEFT JOIN CADLICITACAO LA ON LA.NLICITACAO = C.NUMLIC"
    " LEFT JOIN CADLIC LI ON LI.NUMLIC = LA.NUMLIC"
    " LEFT JOIN CADPRO CP ON CP.NUMLIC = LI.NUMLIC AND CP.CADPRO = I.CADPRO"
    " WHERE C.CODIGO = ?"
    " ORDER BY CP.ITEMP"};

// How many of a contract's items are goods and how many services (TIPOPRO 'S').
inline constexpr QLatin1String kBensServicosDoContrato{
    "SELECT COALESCE(SUM(CASE WHEN COALESCE(B.TIPOPRO, 'x') <> 'S' THEN 1 ELSE 0 END), 0) AS BENS,"
    " COALESCE(SUM(CASE WHEN COALESCE(B.TIPOPRO, 'x') = 'S' THEN 1 ELSE 0 END), 0) AS SERVICOS"
    " FROM CONTRATOSITEMLICIT A"
    " LEFT JOIN CADEST B ON B.CADPRO = A.CADPRO"
    " WHERE A.CONTRATO = ?"};

// The empenhos of a contract (its code) sent with its ajuste: of a budget
// card that is not extra-budgetary, the licitação sent and not refusing
// contracts ('S' or empty), the ajuste marked, not an ajuste's instrument,
// without a term and not sent with a term, with a value left after
// cancellations. In number order, then by key.
inline constexpr QLatin1String kEmpenhosDoContrato{
    "SELECT A.PKEMP, A.NEMPG, A.DATAE AS NOTAEMPENHODT, CAST(A.VADEM - A.ANULA AS NUMERIC(14,2)) AS VALOR"
    " FROM DESPES A"
    " INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
    " INNER JOIN CADLICITACAO C ON C.NLICITACAO = A.NUMLIC"
    " INNER JOIN DESFOR D ON D.CODIF = A.CODIF"
    " INNER JOIN CONTRATOS E ON E.CODIGO = A.CONTRATO"
    " INNER JOIN AJUSTE_AUDESP F ON F.CODAJUSTE = E.AJUSTE_AUDESP"
    " WHERE B.EXTRA = 'N'"
    " AND COALESCE(NULLIF(TRIM(C.GERA_CONTRATO_TCE), ''), 'S') = 'S'"
    " AND CAST(A.VADEM - A.ANULA AS NUMERIC(14,2)) > 0"
    " AND A.VADEM > 0"
    " AND A.AJUSTE_AUDESP IS NULL"
    " AND A.TERMO IS NULL"
    " AND F.ENVIOU = 'X'"
    " AND C.ENVIOU_TCE = 'S'"
    " AND COALESCE(A.ENVIO_TIPO_TCE, 'C') <> 'A'"
    " AND A.CONTRATO = ?"
    " ORDER BY A.NEMPG, A.PKEMP"};

// The publications of a contract's extract (its code), by date.
inline constexpr QLatin1String kPublicacoesDoContrato{
    "SELECT A.VEICPUB AS VEICULOPUBLICACAO, A.DTPUB AS PUBLICACAODATA, A.DESCR AS PUBLICACAODESCRICAO,"
    " A.PUBVEIOFICIAL AS PUBLICACAOOFICIAL"
    " FROM CONTRATOS_PUBLICACOES A"
    " WHERE A.CONTRATO = ? AND A.TIPO = 'C'"
    " ORDER BY A.DTPUB, A.VEICPUB, A.DESCR"};

// The signers of a contract (its code) for one side (TIPOASSINATURA 'E'
// contracting, 'F' contracted), in CPF order.
inline constexpr QLatin1String kSignatariosDoContrato{
    "SELECT A.CPF, A.NOME, A.EMAILPRO AS EMAILPROFISSIONAL, A.EMAILPES AS EMAILPESSOAL,"
    " A.ASSINATURA AS ASSINOUCONTRATO"
    " FROM CPFCONTRATOS A"
    " WHERE A.CONTRATO = ? AND A.TIPO = 'C' AND A.TIPOASSINATURA = ?"
    " ORDER BY A.CPF, A.NOME"};

// --- ajuste by empenho -----------------------------------------------------

// The licitações of the entity (the one parameter), sent, that have empenho
// ajustes marked for sending ('X') with a value left after cancellations.
inline constexpr QLatin1String kLicitacoesAjusteEmpenho{
    "SELECT DISTINCT A.NLICITACAO, B.PROCLIC, B.CODTCE"
    " FROM AJUSTE_AUDESP A"
    " INNER JOIN CADLICITACAO B ON B.NLICITACAO = A.NLICITACAO"
    " INNER JOIN DESPES C ON C.AJUSTE_AUDESP = A.CODAJUSTE"
    " INNER JOIN DESFOR D ON D.CODIF = C.CODIF"
    " WHERE A.INSTRUMENTO = 'E'"
    " AND B.ENVIOU_TCE = 'S'"
    " AND CAST(C.VADEM - C.ANULA AS NUMERIC(14,2)) > 0"
    " AND B.EMPRESA = ?"
    " AND A.ENVIOU = 'X'"
    " ORDER BY A.NLICITACAO"};

// The empenhos that are the instrument of those ajustes, for the entity and
// one licitação, with their supplier and how the licitação was judged
// (JULGAMENTOGLOBAL: the judgement text names GLOBAL; ITEMSEMLOTE: an item
// of the licitação has no lote). In number order, then by key.
inline constexpr QLatin1String kEmpenhosAjusteEmpenho{
    "SELECT A.CODAJUSTE, C.PKEMP, D.AUDESP_TIPO AS TIPODOCFORNECEDOR, D.AUDESP_NUMERO AS DOCFORNECEDOR,"
    " D.NOME AS NOMEFORNECEDOR, C.NEMPG AS NUMNOTAEMPENHO, C.DATAE AS NOTAEMPENHODT,"
    " CAST(C.VADEM - C.ANULA AS NUMERIC(14,2)) AS NOTAEMPENHOVALOR,"
    " CASE WHEN UPPER(L.DISCR7) LIKE '%GLOBAL%' THEN 'S' ELSE 'N' END AS JULGAMENTOGLOBAL,"
    " CASE WHEN EXISTS (SELECT 1 FROM CADPROLIC I WHERE I.NUMLIC = L.NUMLIC AND I.LOTELIC IS NULL)"
    " THEN 'S' ELSE 'N' END AS ITEMSEMLOTE"
    " FROM AJUSTE_AUDESP A"
    " INNER JOIN CADLICITACAO B ON B.NLICITACAO = A.NLICITACAO"
    " INNER JOIN DESPES C ON C.AJUSTE_AUDESP = A.CODAJUSTE"
    " INNER JOIN DESFOR D ON D.CODIF = C.CODIF"
    " LEFT JOIN CADLIC L ON L.NUMLIC = B.NUMLIC"
    " WHERE A.INSTRUMENTO = 'E'"
    " AND B.ENVIOU_TCE = 'S'"
    " AND CAST(C.VADEM - C.ANULA AS NUMERIC(14,2)) > 0"
    " AND B.EMPRESA = ?"
    " AND A.ENVIOU = 'X'"
    " AND A.NLICITACAO = ?"
    " ORDER BY C.NEMPG, C.PKEMP"};

// The item numbers, in the licitação, of an empenho's items (PKEMP); an item
// whose product is not an item of the licitação reads NULL.
inline constexpr QLatin1String kItensDoEmpenho{
    "SELECT DISTINCT CP.ITEMP AS ITEM"
    " FROM DESPESITEM I"
    " INNER JOIN DESPES D ON D.PKEMP = I.PKEMP"
    " LEFT JOIN CADLICITACAO LA ON LA.NLICITACAO = D.NUMLIC"
    " LEFT JOIN CADLIC LI ON LI.NUMLIC = LA.NUMLIC"
    " LEFT JOIN CADPRO CP ON CP.NUMLIC = LI.NUMLIC AND CP.CADPRO = I.CADPRO"
    " WHERE D.PKEMP = ?"
    " ORDER BY CP.ITEMP"};

// The first signer of an empenho (PKEMP) for one side (TIPOASSINATURA 'E'
// contracting, 'F' contracted), in CPF order.
inline constexpr QLatin1String kSignatarioDoEmpenho{
    "SELECT FIRST 1 A.CPF, A.NOME, A.EMAILPRO AS EMAILPROFISSIONAL, A.EMAILPES AS EMAILPESSOAL,"
    " A.ASSINATURA AS ASSINOUCONTRATO"
    " FROM CPFCONTRATOS A"
    " WHERE A.PKEMP = ? AND A.TIPO = 'E' AND A.TIPOASSINATURA = ?"
    " ORDER BY A.CPF, A.NOME"};

inline db::SqlCatalog catalogoAjuste() {
    const auto item = [](const char* nome, QLatin1String texto) {
        return db::CatalogedSql{QStringLiteral("voxa"), QString::fromLatin1(nome), texto};
    };
    return {item("kAjustesContrato", kAjustesContrato),
            item("kContratosDoAjuste", kContratosDoAjuste),
            item("kItensDoContrato", kItensDoContrato),
            item("kBensServicosDoContrato", kBensServicosDoContrato),
            item("kEmpenhosDoContrato", kEmpenhosDoContrato),
            item("kPublicacoesDoContrato", kPublicacoesDoContrato),
            item("kSignatariosDoContrato", kSignatariosDoContrato),
            item("kLicitacoesAjusteEmpenho", kLicitacoesAjusteEmpenho),
            item("kEmpenhosAjusteEmpenho", kEmpenhosAjusteEmpenho),
            item("kItensDoEmpenho", kItensDoEmpenho),
            item("kSignatarioDoEmpenho", kSignatarioDoEmpenho)};
}

} // namespace voxa::procurement::geracao::sql
