// The cadastre types of the resend marks and the staging tables.
#include "monthly/reenvio/TiposReenvio.h"

namespace voxa::monthly::reenvio {

// Holds two constant lists that drive the resend marking: the cadastres that carry marks, with the
// SQL fragments for listing and marking them, and the staged tables with their captions. The
// builders in SqlReenvio.cpp paste these fragments into their statements unchanged, so a fragment
// must fit its place there, including the leading blank. Positions count as well as contents,
// since a type is found by its index. The two lists do not line up: the staged one has an extra
// entry at 1, so CADASTRO DE CONTRATOS is 1 in the first and 2 in the second.
const std::array<TipoReenvio, kTiposReenvio>& tiposReenvio() {
    // The fields are filled by position, in the order TipoReenvio declares them. chave and
    // chaveLista must pair up one to one: VINCODIGO is keyed by VINGRUPO and VINCODIGO, which its
    // list shows as GRUPO and CODIGO. The joins are LEFT JOINs so that a record without a partner
    // row still appears. In the DESPES filter, COALESCE turns a NULL TPEM into an empty text; a
    // plain <> 'RD' would be unknown for it and leave the empenho out of mark-all.
    static const std::array<TipoReenvio, kTiposReenvio> tipos{{
        {"CADASTRO DE FORNECEDORES",
         "DESFOR",
         {QStringLiteral("CODIF")},
         {QStringLiteral("CODIGO")},
         "A.CODIF AS CODIGO, A.INSMF AS CPF_CNPJ, A.NOME, A.REENVIO AS REF, A.TIPOREENVIO AS STATUS",
         "",
         "A.CODIF",
         "",
         "Deseja adicionar todo o cadastro de Fornecedor com o status "},
        {"CADASTRO DE CONTRATOS",
         "CONTRATOS",
         {QStringLiteral("CODIGO")},
         {QStringLiteral("CODIGO")},
         "A.CODIGO, A.OBJETO, A.VALCON, A.REENVIO, A.TIPOREENVIO AS STATUS",
         "",
         "A.CODIGO",
         "",
         "Deseja adicionar todo o cadastro de Contratos com o status "},
        {"CADASTRO DE CONVÊNIOS",
         "CADCONV",
         {QStringLiteral("CONVENIO")},
         {QStringLiteral("CONVENIO")},
         "A.CONVENIO, CAST(SUBSTRING(A.ESPECIF FROM 1 FOR 60) AS VARCHAR(60)) AS \"ESPECIFICAÇÃO\", A.VALOR, "
         "A.REENVIO, A.TIPOREENVIO AS STATUS",
         "",
         "A.CONVENIO",
         "",
         "Deseja adicionar todo o cadastro de Convênios com o status "},
        {"CÓDIGOS DE APLICAÇÃO",
         "VINCODIGO",
         {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")},
         {QStringLiteral("GRUPO"), QStringLiteral("CODIGO")},
         "A.VINGRUPO AS GRUPO, B.VINGRUPONOME AS NOME_GRUPO, A.VINCODIGO AS CODIGO, A.VINCODIGONOME AS "
         "NOME_CODIGO, A.TIPOREENVIO AS STATUS",
         " LEFT JOIN VINGRUPO B ON A.VINGRUPO = B.VINGRUPO",
         "A.VINGRUPO, A.VINCODIGO",
         "",
         "Deseja adicionar todo o cadastro de Código de Aplicação com o status "},
        {"DOMÍCILIO BANCÁRIO",
         "DESCON",
         {QStringLiteral("CONTA")},
         {QStringLiteral("CONTA")},
         "A.CONTA, A.RECUR, A.BALCO_TCE, B.TITCO, A.TIPOREENVIO AS STATUS",
         " LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO_TCE",
         "A.CONTA",
         "",
         "Deseja adicionar todo o cadastro das Contas Bancárias com o status "},
        // Mark-all takes the empenhos of positive value whose budget line is
        // budgetary or a restos-a-pagar account, never those of type 'RD'.
        {"HISTÓRICO DE EMPENHOS",
         "DESPES",
         {QStringLiteral("PKEMP")},
         {QStringLiteral("PKEMP")},
         "A.NEMPG AS EMPENHO, A.PKEMP, A.TPEM, CAST(SUBSTRING(A.PRODU FROM 1 FOR 60) AS VARCHAR(60)) AS "
         "HISTORICO, A.DATAE AS DATA, A.VADEM AS VALOR, A.TIPOREENVIO AS STATUS",
         "",
         "A.NEMPG, A.PKEMP",
         " AND A.VADEM > 0 AND EXISTS (SELECT Z.FICHA FROM DESDIS Z WHERE Z.FICHA = A.FICHA AND (Z.EXTRA = "
         "'N' OR "
         "Z.BALCO LIKE '3211%')) AND COALESCE(A.TPEM, '') <> 'RD'",
         "Deseja adicionar todo o cadastro de Histórico de Empenho com o status "},
        // Amendments are marked by the table's key: contract and term.
        {"ADITAMENTOS DE CONTRATO",
         "CONTRATOSADITAMENTO",
         {QStringLiteral("CONTRATO"), QStringLiteral("TERMO")},
         {QStringLiteral("CONTRATO"), QStringLiteral("TERMO")},
         "A.CONTRATO, A.TERMO, A.DTLAN, CAST(SUBSTRING(A.DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS "
         "DESCRICAO, "
         "A.VALOR, A.REENVIO, A.TIPOREENVIO AS STATUS",
         "",
         "A.CONTRATO, A.TERMO",
         "",
         "Deseja adicionar todo o cadastro de Aditamento de Contratos com o status "},
        {"ADITAMENTOS DE CONVÊNIO",
         "CADCONVADITAMENTO",
         {QStringLiteral("CONVENIO"), QStringLiteral("TERMO")},
         {QStringLiteral("CONVENIO"), QStringLiteral("TERMO")},
         "A.CONVENIO, A.TERMO, A.DTLAN, CAST(SUBSTRING(A.DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS "
         "DESCRICAO, "
         "A.VALOR, A.REENVIO, A.TIPOREENVIO AS STATUS",
         "",
         "A.CONVENIO, A.TERMO",
         "",
         "Deseja adicionar todo o cadastro de Aditamento de Convênios com o status "},
    }};
    // The array is static, built at the first call, so references to it and its entries stay valid
    // between calls.
    return tipos;
}

const std::array<TabelaPreparada, kTabelasPreparadas>& tabelasPreparadas() {
    // The size is fixed by kTabelasPreparadas: an entry too many does not compile, but one too few
    // leaves null pointers at the end, so the constant must change together with the list.
    static const std::array<TabelaPreparada, kTabelasPreparadas> t{{
        {"CADASTRO DE FORNECEDORES", "ADP_CAD_FORNECEDOR"},
        {"CADASTRO DE INSCRIÇÃO GENÉRICA", "ADP_CAD_GENERICA"},
        {"CADASTRO DE CONTRATOS", "ADP_CAD_CONTRATOINICIAL"},
        {"CADASTRO DE CONVÊNIOS", "ADP_CAD_CONVENIOINICIAL"},
        {"CÓDIGOS DE APLICAÇÃO", "ADP_CAD_APLICACAO"},
        {"DOMÍCILIO BANCÁRIO", "ADP_CAD_BANCARIO"},
        {"HISTÓRICO DE EMPENHOS", "ADP_CAD_HISTORICO"},
        {"ADITAMENTOS DE CONTRATO", "ADP_CAD_ADCONTRATO"},
        {"ADITAMENTOS DE CONVÊNIO", "ADP_CAD_ADCONVENIO"},
    }};
    return t;
}

bool tabelaPreparadaValida(const QString& tabela) {
    // A table name cannot be a bound parameter and goes into the SQL as text, which is why names
    // are matched against the fixed list. The comparison is exact and case-sensitive:
    // "adp_cad_generica" and an empty name both answer false.
    for (const TabelaPreparada& t : tabelasPreparadas())
        if (tabela == QLatin1String(t.tabela)) return true;
    return false;
}

} // namespace voxa::monthly::reenvio
