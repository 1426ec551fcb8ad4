// "Anexo 35 - BG": the lines of the balancete on display stored as a small
// table in XMLFORFILES under "BG_XML_35.XML", one set of rows per entity:
// opening and closing balances split into debit and credit sides and the
// period's debits and credits. Storing an entity replaces its rows only.
//
//   Gera_XML(con, entidade, linhasVisiveis, CAMINHO_POR_CODIGO("D"));
#pragma once

#include "core/base/Money.h"
#include "core/session/DataPacket.h"
#include "trialbalance/TelaBalancete.h"

#include <QString>
#include <vector>

namespace voxa::db {
class Connection;
}

namespace voxa::trialbalance::impressao {

inline const QString kArquivoAnexo35 = QStringLiteral("BG_XML_35.XML");

struct LinhaAnexo35 {
    int numero = 0;
    QString codigo, descricao;
    Money saldoAnteriorDevedor, saldoAnteriorCredor;
    Money movimentoDevedor, movimentoCredor;
    Money saldoFinalDevedor, saldoFinalCredor;
};

// The rows of the displayed lines: all-zero lines skipped, the others
// numbered from 1.
std::vector<LinhaAnexo35> linhasAnexo35(const std::vector<LinhaBalancete>& exibidas);

// The empty stored table (fields and sizes of the annex).
DataPacket tabelaAnexo35Vazia();

// Stores the displayed lines for `entidade` (0 for the joint and
// consolidated views): the stored table keeps every other entity's rows.
// `pasta` is the folder of path code "D" (a file of that name there is
// imported first). Failures reach the caller.
void Gera_XML(db::Connection& con, int entidade, const std::vector<LinhaBalancete>& exibidas,
              const QString& pasta);

// The stored rows of one entity, ordered by line number (for checks).
std::vector<LinhaAnexo35> leAnexo35(db::Connection& con, int entidade);

} // namespace voxa::trialbalance::impressao
