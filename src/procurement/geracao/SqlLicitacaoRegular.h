// The SQL text of the regular licitação file (every modality but the
// price-registration caronas and the direct contractings), kept in one
// place. Every value is bound; catalogoLicitacaoRegular() lists the
// statements for the test that prepares them. The stored texts that become
// the court's codes (state, criterion, modality, roles, index types, appeal
// results) are read as stored and mapped by RegrasLicitacaoRegular.h.
#pragma once

#include "core/db/SqlCatalog.h"
#include "procurement/geracao/SqlLicitacao.h"

#include <QLatin1String>

namespace voxa::procurement::geracao::sql {

// The licitações of the entity (the one parameter, CADLICITACAO.EMPRESA)
// marked for sending ('X'), past the stages 0 to 2, that are no direct
// contracting and no carona in stage 3.
inline constexpr QLatin1String kLicitacoesRegulares{
    VOXA_SQL_COLUNAS_LICITACAO
    " WHERE TRIM(COALESCE(L.COMP, '')) NOT IN ('', '0', '1', '2')"
    " AND LOWER(TRIM(COALESCE(L.LICIT, ''))) NOT IN ('dispensa', 'obra dispensa', 'inexigibilidade')"
    " AND (COALESCE(L.CARONA, 'N') <> 'S' OR L.COMP <> '3')"
    " AND LA.EMPRESA = ?"
    " AND LA.ENVIOU_TCE = 'X'"
    " ORDER BY L.EMPRESA, L.ANO, L.NUMLIC, LA.NLICITACAO"};

// The regular file's own columns of a licitação (NUMLIC).
inline constexpr QLatin1String kColunasRegular{
    "SELECT CAST(L.NUMERO AS VARCHAR(20)) AS EDITALNUMERO, CAST(L.DATAE AS DATE) AS EDITALDT,"
    " L.ANO, L.COMP, L.REGISTROPRECO, L.DISCR7, L.MICROEMPRESA, L.NATUREZATCE,"
    " COALESCE(L.LEI_INVERTFASESTCE, 'N') AS LEI13121,"
    " L.GARANTIA_TCE, L.GARANTIA_TOPICOITEM_TCE, L.GARANTIA_PERC_VALOR_TCE, L.GARANTIA_VALOR_TCE,"
    " L.DTENV, CAST(L.DTREAL AS DATE) AS DTREAL, CAST(L.DTENC AS DATE) AS DTENC,"
    " COALESCE(L.TRIBUTOS_FEDERAL_TCE, 'N') AS TRIBUTOS_FEDERAL,"
    " COALESCE(L.TRIBUTOS_ESTADUAL_TCE, 'N') AS TRIBUTOS_ESTADUAL,"
    " COALESCE(L.TRIBUTOS_MUNICIPAL_TCE, 'N') AS TRIBUTOS_MUNICIPAL,"
    " COALESCE(L.JULGAMENTO_DOC_TCE, 'N') AS JULGAMENTO_DOC, L.JULGAMENTO_DTDOC_TCE,"
    " L.COMPARA_PROPOSTAS_TCE, L.SESSAO_PUBLICA_TCE,"
    " L.HOUVEPUBLIC_HOM_TCE, L.DTHOMPUBLIC_TCE, L.HOUVEPUBLIC_ADJ_TCE, L.DTADJPUBLIC_TCE"
    " FROM CADLIC L WHERE L.NUMLIC = ?"};

// The members of every commission of a licitação (NUMLIC), in commission
// code order; the last row's commission gives the act data.
inline constexpr QLatin1String kComissaoLicitacao{
    "SELECT CAST(LC.CODCOMISS AS VARCHAR(20)) AS CODCOMISS, C.PORTARIA, C.DATA, C.PUBLIC_ATODESIG,"
    " C.DTPUBLIC_ATODESIG, C.TIPO, M.CPF, M.NOME, M.CARGO, M.CARGOTP, M.CARGO_ENTIDADE"
    " FROM LICITCOMISS LC"
    " INNER JOIN COMISSAO C ON LC.CODCOMISS = C.CODCOMISS"
    " INNER JOIN MEMBROS M ON M.CODCOMISS = C.CODCOMISS"
    " WHERE LC.NUMLIC = ?"
    " ORDER BY LC.NUMLIC, LC.CODCOMISS, M.CPF, M.NOME"};

// The performance certificates of the licitação's last session (NUMLIC).
inline constexpr QLatin1String kAtestadosLicitacao{
    "SELECT A.ITEMP, A.DESCRICAO, A.TOPICOITEM, A.PERC_OBJ, A.QTD"
    " FROM CADPRO_ATESTADODESEMP A"
    " WHERE A.NUMLIC = ?"
    " AND A.SESSAO = (SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = A.NUMLIC)"
    " ORDER BY A.NUMLIC, A.SESSAO, A.ITEMP, A.ID"};

// The economic indices of a licitação (NUMLIC).
inline constexpr QLatin1String kIndicesLicitacao{
    "SELECT I.TOPICOITEM, I.TPINDICE, I.DESCROUTROS, I.VALOR"
    " FROM INDICESLIC I WHERE I.NUMLIC = ? ORDER BY I.NUMLIC, I.CODINDICE"};

// The appeals of the licitação's last session (NUMLIC) with the appellant's
// supplier row.
inline constexpr QLatin1String kRecursosLicitacao{
    "SELECT CAST(R.CODIF AS VARCHAR(20)) AS CODIF, R.DT_RECURSO, R.PRAZO_RESPEITADO, R.RESULTADO,"
    " F.CODTIP, F.AUDESP_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC"
    " FROM RECURSO_INTERPOSICAO_LIC R LEFT JOIN DESFOR F ON F.CODIF = R.CODIF"
    " WHERE R.NUMLIC = ?"
    " AND R.SESSAO = (SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = R.NUMLIC)"
    " ORDER BY R.NUMLIC, R.SESSAO, R.COD_RECURSO"};

inline db::SqlCatalog catalogoLicitacaoRegular() {
    const auto item = [](const char* nome, QLatin1String texto) {
        return db::CatalogedSql{QStringLiteral("voxa"), QString::fromLatin1(nome), texto};
    };
    return {
        item("kLicitacoesRegulares", kLicitacoesRegulares), item("kColunasRegular", kColunasRegular),
        item("kComissaoLicitacao", kComissaoLicitacao),     item("kAtestadosLicitacao", kAtestadosLicitacao),
        item("kIndicesLicitacao", kIndicesLicitacao),       item("kRecursosLicitacao", kRecursosLicitacao)};
}

} // namespace voxa::procurement::geracao::sql
