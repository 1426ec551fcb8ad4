// The documento fiscal file "AUDESP4_DOCUMENTOFISCAL.XML" and the pagamento
// file "AUDESP4_PAGAMENTO.XML": the fiscal documents of the liquidações of
// ajustes already sent, and the payments of liquidações whose documents
// were sent, each with the code of its ajuste. Both follow the common frame
// (Moldura.h) and take only the run's entity's records (DESDIS.EMPRESA of
// the empenho); other entities' records keep their marker for their own run.
//
// Split as the other generators: the statements (SqlDocumentoPagamento.h),
// the rows and checks (DocumentoPagamentoRegras.h), the elements
// (DocumentoPagamentoElementos.h) and, here, the reading and the runs.
#pragma once

#include "core/db/Firebird.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/DocumentoPagamentoRegras.h"

#include <vector>

namespace voxa::procurement::geracao {

struct DescricaoGerador;

// The fiscal documents of `entidade` marked for sending (see
// sql::documentosFiscais), in file order.
std::vector<LinhaDocumentoFiscal> leDocumentosFiscais(db::Transaction& tx, int entidade);
// The payments of `entidade` marked for sending (see sql::pagamentos), one
// row per fiscal document of the liquidação paid, in file order.
std::vector<LinhaPagamento> lePagamentos(db::Transaction& tx, int entidade);

// Writes the documento fiscal file and marks as sent, on the run's day, each
// liquidação written (VIEWLIQ.ENVIOU_DOC_TCE) and every nota and other
// fiscal document of it.
void GeraXMLDocumentoFiscal(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                            const DescricaoGerador& descricao);

// Writes the pagamento file and marks each payment written as sent
// (DESSUB.ENVIOU_TCE). A payment of a liquidação with more than one fiscal
// document gives its error line and no record.
void GeraXMLPagamento(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                      const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
