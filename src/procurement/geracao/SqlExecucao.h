// The SQL text of the execução file, kept in one place. Every value is
// bound; catalogoExecucao() lists the statements for the test that prepares
// them against a database made from the schema scripts.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::procurement::geracao::sql {

// The execuções marked for sending ('X') whose ajuste and licitação were
// sent, of the licitações of the entity (the one parameter). The object type
// comes from the licitação's purchases-side row, NULL when it has none; the
// process number is the licitação's. In execução order (ID).
inline constexpr QLatin1String kExecucoes{
    "SELECT A.ID, A.CODAJUSTE, C.PROCLIC, D.TIPOOBJETOTCE,"
    " A.SITUACAO, A.DATAENTREGA, A.ACORDOCRONOGRAMA, A.CRONOGRAMAMOTIVO, A.MOTIVOACEITOADM,"
    " A.OBRAPARALISADA, A.MOTIVOOBRAPARALISADA, A.FORMARECEBIMENTO, A.FORMARECEBIMENTODT,"
    " A.EXISTETERMOASSPARTE, A.EXISTEVISTORIA, A.INEXECUCAOCONTRATO, A.INEXECUCAOMOTIVO, A.HOUVESANCAO,"
    " A.TIPOENTREGA, A.OBJETODEIMPORTADO, A.RESPAREATI,"
    " A.PRESTACAOSERVICO, A.EMPRESACONTRATADA, A.EMPREGADOSEDITAL, A.CONTROLESERVICO,"
    " A.HOUVEMEDICAO, A.NUMEROMEDICAO, A.DATAMEDICAO, A.PERCEXECUTADO, A.SUPRESSAOOBRA,"
    " A.RESPOBRACONTRATO, A.PREPOSTOOBRA, A.FISCALCREA"
    " FROM AJUSTE_AUDESP_EXECUCAO A"
    " INNER JOIN AJUSTE_AUDESP B ON B.CODAJUSTE = A.CODAJUSTE"
    " INNER JOIN CADLICITACAO C ON C.NLICITACAO = B.NLICITACAO"
    " LEFT JOIN CADLIC D ON D.NUMLIC = C.NUMLIC"
    " WHERE B.ENVIOU = 'S'"
    " AND C.ENVIOU_TCE = 'S'"
    " AND A.ENVIOU_TCE = 'X'"
    " AND C.EMPRESA = ?"
    " ORDER BY A.ID"};

// The liquidações of one execução (the parameter: its ID) with a value left
// after annulments, of empenhos already sent, with the empenho's number and
// date. By liquidação key.
inline constexpr QLatin1String kLiquidacoesExecucao{
    "SELECT DISTINCT V.PKEMP, V.NUMSUB, B.NEMPG, B.DATAE AS DTEMP, V.DATAE,"
    " CAST(V.VADEM - V.ANULA AS NUMERIC(14,2)) AS VADEM"
    " FROM VIEWLIQ V"
    " INNER JOIN DESPES B ON B.PKEMP = V.PKEMP"
    " WHERE CAST(V.VADEM - V.ANULA AS NUMERIC(14,2)) > 0"
    " AND V.VADEM > 0"
    " AND V.AJUSTEEXEC = ?"
    " AND B.ENVIOU_TCE = 'S'"
    " ORDER BY V.PKEMP, V.NUMSUB"};

// The people of one execução of one kind: the kind ('R' received the
// object, 'C' checked the measurement), then the execução's ID. The table
// has no key: by document, name and post, so the file is stable.
inline constexpr QLatin1String kResponsaveisExecucao{"SELECT CPF, NOME, CARGO, AREATI FROM AJUSTE_EXEC_RESP"
                                                     " WHERE TIPORESP = ? AND IDEXEC = ?"
                                                     " ORDER BY CPF, NOME, CARGO"};

inline db::SqlCatalog catalogoExecucao() {
    return {{QStringLiteral("voxa"), QStringLiteral("kExecucoes"), kExecucoes},
            {QStringLiteral("voxa"), QStringLiteral("kLiquidacoesExecucao"), kLiquidacoesExecucao},
            {QStringLiteral("voxa"), QStringLiteral("kResponsaveisExecucao"), kResponsaveisExecucao}};
}

} // namespace voxa::procurement::geracao::sql
