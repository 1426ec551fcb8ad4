// The SQL text of the licitação files, kept in one place. Every value is
// bound; catalogoLicitacao() lists the statements for the test that prepares
// them against a database made from the schema scripts. The stored texts
// that become the court's codes (object type, LRF kind, authorisation,
// execution type, publication medium, ...) are read as stored and mapped by
// RegrasLicitacao.h.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::procurement::geracao::sql {

// The columns every licitação file reads of CADLIC and its first resources
// declaration (the RECURSOLIC row with the smallest CODRECURSO).
#define VOXA_SQL_COLUNAS_LICITACAO                                                                           \
    "SELECT LA.NLICITACAO, L.NUMLIC, L.PROCLIC, L.TIPOOBJETOTCE, L.OBJETOLICTCE, L.CODTCE, L.PROCESSO,"      \
    " L.PROCESSO_ANO, L.DISCR, L.JUSTIFCONTRATACAOTCE, L.VALOR, COALESCE(L.PERMITE_SUBCONTRATACAOTCE, 'N') " \
    "AS "                                                                                                    \
    "SUBCONTRATACAO,"                                                                                        \
    " L.AMOSTRAS_TCE, L.AMOSTRAS_TOPICOITEM_TCE,"                                                            \
    " L.COMPTI_FINALIDADE_TCE, L.COMPTI_COMPATIBLIDADE_TCE, L.COMPTI_SUBSTITUICAO_TCE, L.COMPTI_MARCAS_TCE," \
    " L.COMPTI_DESCTECNICA_TCE, L.COMPTI_SOFTWARE_TCE, L.COMPTI_MANUAIS_TCE, L.COMPTI_HOMOLOGACAO_TCE,"      \
    " L.VISITATEC_TCE, CAST(L.VISITATEC_QTDEMP_TCE AS VARCHAR(20)) AS VISITATEC_QTDEMP_TCE,"                 \
    " L.VISITATEC_TOPICOITEM_TCE, CAST(L.VISITATEC_PRAZO_TCE AS VARCHAR(20)) AS VISITATEC_PRAZO_TCE,"        \
    " L.VISITATEC_CURRICULO_TCE, L.VISITATEC_CREA_TCE,"                                                      \
    " R.CODRECURSO, R.TESOURO, R.RECURSOPROP_ADM, R.TRANSFCONV_EST, R.TRANSFCONV_FED, R.OPERACAOCRED,"       \
    " R.OUTRASFONTE_REC, R.RECURSOPROP_FUN, R.DTDECLARACAO, R.VALOR AS VALORRECURSO, R.DESCROUTROS,"         \
    " L.LRF_ESPECIE_TCE, L.LRF_ESTIMATIVA_TCE, L.LRF_ADEQUACAO_TCE, L.LRF_METAS_TCE, L.LRF_MEDIDAS_TCE,"     \
    " L.LRF_PPALDO_TCE, L.PARECER, L.AUDIENCIAPUBLIC_TCE, L.DTAUDIENCIAPUBLIC_TCE,"                          \
    " CAST(L.DATAE AS DATE) AS DATAE, L.LICIT, L.ARTIGO_INCISO, L.DECLARA_DOC_TCE, L.AUTORIZACAO_TCE,"       \
    " L.CONTROLE_ATA_RP, L.DTHOM, L.NOME_ORGAO_CARONA_RP, CAST(L.NUMPRO AS VARCHAR(20)) AS NUMPRO,"          \
    " CAST(L.DTAUTORIZA_CARONA_RP AS DATE) AS DTAUTORIZA_CARONA_RP, L.DISCR10,"                              \
    " COALESCE(L.POSSUI_PARTICIPANTES_TCE, 'N') AS POSSUI_PARTICIPANTES,"                                    \
    " CASE WHEN UPPER(COALESCE(L.DISCR7, '')) LIKE '%GLOBAL%' THEN 1 ELSE 0 END AS JULGAMENTO_GLOBAL"        \
    " FROM CADLIC L"                                                                                         \
    " INNER JOIN CADLICITACAO LA ON LA.NUMLIC = L.NUMLIC"                                                    \
    " LEFT JOIN RECURSOLIC R ON R.NUMLIC = L.NUMLIC"                                                         \
    " AND R.CODRECURSO = (SELECT MIN(X.CODRECURSO) FROM RECURSOLIC X WHERE X.NUMLIC = L.NUMLIC)"

// The dispensas, works dispensas and inexigibilidades of the entity (the one
// parameter, CADLICITACAO.EMPRESA) past the stages 0 to 2, not caronas,
// marked for sending ('X').
inline constexpr QLatin1String kDispensas{
    VOXA_SQL_COLUNAS_LICITACAO " WHERE TRIM(COALESCE(L.COMP, '')) NOT IN ('', '0', '1', '2')"
                               " AND LOWER(TRIM(L.LICIT)) IN ('dispensa', 'obra dispensa', 'inexigibilidade')"
                               " AND COALESCE(L.CARONA, 'N') <> 'S'"
                               " AND LA.EMPRESA = ?"
                               " AND LA.ENVIOU_TCE = 'X'"
                               " ORDER BY L.EMPRESA, L.ANO, L.NUMLIC, LA.NLICITACAO"};

// The caronas (adhesions to another body's price registration) of the
// entity (the one parameter) in stage 3, marked for sending ('X').
inline constexpr QLatin1String kRegistrosPreco{VOXA_SQL_COLUNAS_LICITACAO
                                               " WHERE COALESCE(L.COMP, '') = '3'"
                                               " AND COALESCE(L.CARONA, 'N') = 'S'"
                                               " AND LA.EMPRESA = ?"
                                               " AND LA.ENVIOU_TCE = 'X'"
                                               " ORDER BY L.EMPRESA, L.ANO, L.NUMLIC, LA.NLICITACAO"};

// VOXA_SQL_COLUNAS_LICITACAO stays defined for the regular file's selection
// (SqlLicitacaoRegular.h).

// --- bidders of the price-registration file ------------------------------------

// A bidder (CODIF) of the licitação's last bidding session: its supplier
// row and the first administrator with a CPF. LeituraLicitacao.cpp takes
// the bidders of the last session from kSessoesLicitantes and puts them in
// the statement's order (CPF first, then CNPJ, then the others by CODTIP,
// each by supplier code).
inline constexpr QLatin1String kLicitantes{
    "SELECT CAST(F.CODIF AS VARCHAR(20)) AS CODIF, F.CODTIP, F.NOMEFOR, F.AUDESP_NUMERO, F.ESTRANGEIRO,"
    " F.ESTRANGEIRO_DOC,"
    " (SELECT FIRST 1 F1.AUDESP_NUMERO FROM DESFOR F1 INNER JOIN DESFOR_ADMIN DA ON DA.CODIF_ADMIN = F1.CODIF"
    " WHERE DA.CODIF = F.CODIF AND F1.CODTIP = '02' ORDER BY F1.CODIF) AS AUDESP_NUMERO_ADMIN"
    " FROM DESFOR F WHERE F.CODIF = ?"};

// The partners of the licitação's bidders (NUMLIC), by bidder, then CPF
// first, then CNPJ, then the others, each by code.
inline constexpr QLatin1String kSociosLicitantes{
    "SELECT FS.CODIF AS LICITANTE,"
    " CASE WHEN F.CODTIP = '01' THEN '02' WHEN F.CODTIP = '02' THEN '01' ELSE F.CODTIP END AS CODTIP_ORDEM,"
    " FS.CODIF_SOCIO, CAST(FS.CODIF_SOCIO AS VARCHAR(20)) AS CODIF, F.CODTIP, F.AUDESP_NUMERO, F.ESTRANGEIRO,"
    " F.ESTRANGEIRO_DOC"
    " FROM DESFOR_SOCIOS FS INNER JOIN DESFOR F ON F.CODIF = FS.CODIF_SOCIO"
    " WHERE FS.CODIF IN (SELECT LF.CODIF FROM PROLICS LF WHERE LF.NUMLIC = ?)"
    " ORDER BY 1, 2, 3"};

// The rows a bidder's lote lines are made of, each read once per licitação
// (NUMLIC) and combined by LeituraLicitacao.cpp: the bidders of every
// session (with their small-business declaration and how a convite's
// bidder was invited), the proposals and the final results; the status rows
// (lotes) of every session and the items linked to another item for the small-business preference (LC 147/14)
// come from the reading of the licitação's parts (kStatusLicitacao, kItensLicitacao). Rows whose keys are
// missing take part in no line and are left out. Not ordered here: the rows
// are keyed and put in order in code.
inline constexpr QLatin1String kSessoesLicitantes{
    "SELECT F.CODIF, F.SESSAO, F.STATUS, F.HABILITADO, F.INABILITADO, F.OBS,"
    " CASE WHEN LOWER(TRIM(F.TIPO_EMPRESA)) IN ('mei', 'me', 'epp')"
    " AND TRIM(COALESCE(F.USA_PREFERENCIA, 'S')) = 'S' THEN 'S' ELSE 'N' END AS MICROEMPRESA, F.IDENTIFIC"
    " FROM PROLICS F"
    " WHERE F.NUMLIC = ? AND F.CODIF IS NOT NULL AND F.SESSAO IS NOT NULL"};
inline constexpr QLatin1String kPropostasLicitacao{
    "SELECT P.CODIF, P.SESSAO, P.ITEMP, P.VAUN1, P.MOTIVO, P.MOTIVOFOR, P.STATUSFOR"
    " FROM CADPRO_PROPOSTA P"
    " WHERE P.NUMLIC = ? AND P.CODIF IS NOT NULL AND P.SESSAO IS NOT NULL AND P.ITEMP IS NOT NULL"};
inline constexpr QLatin1String kResultadosLicitacao{
    "SELECT LF.CODIF, LF.ULT_SESSAO, LF.ITEMP, LF.VAUNF, LF.STATUS, LF.SUBEM"
    " FROM CADPRO_FINAL LF"
    " WHERE LF.NUMLIC = ? AND LF.CODIF IS NOT NULL AND LF.ULT_SESSAO IS NOT NULL AND LF.ITEMP IS NOT NULL"};

// --- lotes, the same in every file -------------------------------------------

// The rows a licitação's lotes are made of, each read once per licitação
// (NUMLIC) and combined by LeituraLicitacao.cpp: the status rows of every
// bidding session (the lotes take those of the last session, kUltimaSessao;
// the bidders' lines those of every session), the described lotes, the
// items and the quotes.
inline constexpr QLatin1String kUltimaSessao{"SELECT MAX(A.SESSAO) FROM CADLIC_SESSAO A WHERE A.NUMLIC = ?"};
inline constexpr QLatin1String kStatusLicitacao{
    "SELECT S.SESSAO, S.ITEMP, S.ITEM, S.LOTELIC, S.COMPATIVEL_MERCADO, S.FONTE_MERCADO"
    " FROM CADPRO_STATUS S"
    " WHERE S.NUMLIC = ? AND S.SESSAO IS NOT NULL"};
inline constexpr QLatin1String kDescricoesLotes{
    "SELECT LO.LOTELIC, LO.DESCR FROM CADLOTELIC LO WHERE LO.NUMLIC = ? AND LO.LOTELIC IS NOT NULL"};

// Every item row of the licitação (NUMLIC) once, with its product
// (CADASTRADO null when the product is not in the cadastre: such an item
// makes no lote but counts where the items are counted), its card, its
// execution type and the item linked to it for the small-business
// preference. Not ordered: LeituraLicitacao.cpp puts the items in item
// order, repeats an item for each description of its lote as the lotes'
// join does, and gives each lote its own items (GLOBAL: the items of its
// number, COALESCE(LOTELIC, '1'); LOTE: of its LOTELIC; ITEM: the status
// row's item).
inline constexpr QLatin1String kItensLicitacao{
    "SELECT I.ITEM, I.LOTELIC, TRIM(COALESCE(P.DISC1, '') || ' ' || COALESCE(P.UNID1, '')) AS PRODUTO,"
    " I.QUAN1, COALESCE(P.UNID1, 'UN') AS UNIDADEMEDIDA, I.FICHA, I.ELEMENTO, I.TIPOEXECUCAO, I.ITEM_LC147,"
    " P.CADPRO AS CADASTRADO"
    " FROM CADPROLIC I"
    " LEFT JOIN CADEST P ON P.CADPRO = I.CADPRO"
    " WHERE I.NUMLIC = ?"};
// The classification prefix of a card (FICHA) the items name, read once per
// card: the economic classification of an item is this prefix, the item's
// ELEMENTO and '00'. No row: the card does not exist.
inline constexpr QLatin1String kClassificacaoFicha{
    "SELECT FI.CATEGORIA || FI.GRUPO || FI.MODALIDADE FROM DESDIS FI WHERE FI.FICHA = ?"};
// The quotes of the licitação's items (NUMLIC) with a positive unit value,
// one row per stored quote: the supplier and the quotation's day are read
// once each (kFornecedorCotacao, kDataCotacao). LeituraLicitacao.cpp keeps
// a quote stored twice with the same supplier, value and day once.
inline constexpr QLatin1String kCotacoesLicitacao{
    "SELECT LID.ITEM_CADPROLIC AS ITEM, LID.ID_CADORC, CF.CODIF, CF.VLRUNI"
    " FROM CADPROLIC_DETALHE LID"
    " INNER JOIN VCADORC CF ON CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM = LID.ITEMORC"
    " AND CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0"
    " WHERE LID.NUMLIC = ?"};
inline constexpr QLatin1String kFornecedorCotacao{"SELECT CAST(F.CODIF AS VARCHAR(20)) AS CODIF, F.CODTIP, "
                                                  "F.AUDESP_NUMERO, F.ESTRANGEIRO, F.ESTRANGEIRO_DOC"
                                                  " FROM DESFOR F WHERE F.CODIF = ?"};
inline constexpr QLatin1String kDataCotacao{"SELECT SOL.DTORC FROM CADORC SOL WHERE SOL.ID_CADORC = ?"};

// The INFOBRAS types of work of the works lotes of a licitação (NUMLIC), by
// lote (ITEMP), each lote's in session and code order.
inline constexpr QLatin1String kTiposObraLicitacao{
    "SELECT DISTINCT S.NUMLIC, S.SESSAO, S.ITEMP, INFO.COD_INFOBRAS_TP, INFO.DESCTOPICO_INFOBRAS_TP,"
    " INFO.COD_INFOBRAS_TP_TCE"
    " FROM INFOBRAS_TP_LIC INFO"
    " INNER JOIN CADPROLIC I ON I.NUMLIC = INFO.NUMLIC AND I.COD_INFOBRAS = INFO.COD_INFOBRAS"
    " INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = I.NUMLIC"
    " AND SS.SESSAO = (SELECT MAX(A.SESSAO) FROM CADLIC_SESSAO A WHERE A.NUMLIC = I.NUMLIC)"
    " INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO"
    " WHERE S.NUMLIC = ? AND S.ITEMP IS NOT NULL"
    " ORDER BY S.ITEMP, S.SESSAO, INFO.COD_INFOBRAS_TP"};

// The locations of the works lotes of a licitação (NUMLIC), by lote (ITEMP);
// the first one of a lote is written.
inline constexpr QLatin1String kLocaisLicitacao{
    "SELECT DISTINCT S.NUMLIC, S.SESSAO, S.ITEMP, LL.COD_LATLNG, LL.DESC_LATLNG, LL.LATITUDE_LATLNG,"
    " LL.LONGITUDE_LATLNG"
    " FROM INFOBRAS_LATLNG_LIC LL"
    " INNER JOIN CADPROLIC I ON I.NUMLIC = LL.NUMLIC AND I.COD_LATLNG = LL.COD_LATLNG"
    " INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = I.NUMLIC"
    " AND SS.SESSAO = (SELECT MAX(A.SESSAO) FROM CADLIC_SESSAO A WHERE A.NUMLIC = I.NUMLIC)"
    " INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO"
    " WHERE S.NUMLIC = ? AND S.ITEMP IS NOT NULL"
    " ORDER BY S.ITEMP, S.SESSAO, LL.COD_LATLNG"};

// The publications of a licitação (NUMLIC).
inline constexpr QLatin1String kPublicacoesLicitacao{
    "SELECT CAST(P.CODPUBL AS VARCHAR(20)) AS CODPUBL, P.DTPUB, P.TIPOPUBL, P.NOMPUBL,"
    " COALESCE(P.TIPOPUBL_ATO_OFICIAL, 'N') AS PUBLICACAOOFICIAL"
    " FROM PUBLICLIC P WHERE P.NUMLIC = ? ORDER BY P.NUMLIC, P.CODPUBL"};

// The convênios of the licitação's first resources declaration (NUMLIC,
// TIPOCONV 'E' state or 'F' federal).
inline constexpr QLatin1String kConveniosLicitacao{
    "SELECT RC.NUMCONV, RC.ANOCONV, RC.VALORREPASSE, RC.VALORCONTRAP"
    " FROM RECURSOCONVLIC RC"
    " WHERE RC.NUMLIC = ?"
    " AND RC.CODRECURSO = (SELECT MIN(X.CODRECURSO) FROM RECURSOLIC X WHERE X.NUMLIC = RC.NUMLIC)"
    " AND RC.TIPOCONV = ?"
    " ORDER BY RC.ID"};

// The financings of the licitação's first resources declaration (NUMLIC).
inline constexpr QLatin1String kFinanciamentosLicitacao{
    "SELECT RF.NOME_AGENTE, RF.NUMCONTRATO, RF.ANOCONTRATO, RF.VALORREPASSE"
    " FROM RECURSOFINANLIC RF"
    " WHERE RF.NUMLIC = ?"
    " AND RF.CODRECURSO = (SELECT MIN(X.CODRECURSO) FROM RECURSOLIC X WHERE X.NUMLIC = RF.NUMLIC)"
    " ORDER BY RF.ID"};

inline db::SqlCatalog catalogoLicitacao() {
    const auto item = [](const char* nome, QLatin1String texto) {
        return db::CatalogedSql{QStringLiteral("voxa"), QString::fromLatin1(nome), texto};
    };
    return {item("kDispensas", kDispensas),
            item("kRegistrosPreco", kRegistrosPreco),
            item("kLicitantes", kLicitantes),
            item("kSociosLicitantes", kSociosLicitantes),
            item("kSessoesLicitantes", kSessoesLicitantes),
            item("kPropostasLicitacao", kPropostasLicitacao),
            item("kResultadosLicitacao", kResultadosLicitacao),
            item("kUltimaSessao", kUltimaSessao),
            item("kStatusLicitacao", kStatusLicitacao),
            item("kDescricoesLotes", kDescricoesLotes),
            item("kItensLicitacao", kItensLicitacao),
            item("kClassificacaoFicha", kClassificacaoFicha),
            item("kCotacoesLicitacao", kCotacoesLicitacao),
            item("kFornecedorCotacao", kFornecedorCotacao),
            item("kDataCotacao", kDataCotacao),
            item("kTiposObraLicitacao", kTiposObraLicitacao),
            item("kLocaisLicitacao", kLocaisLicitacao),
            item("kPublicacoesLicitacao", kPublicacoesLicitacao),
            item("kConveniosLicitacao", kConveniosLicitacao),
            item("kFinanciamentosLicitacao", kFinanciamentosLicitacao)};
}

} // namespace voxa::procurement::geracao::sql
