// The elements of one documento fiscal or pagamento record, in the layout's
// order, from a selected row and what its checks let it write.
#pragma once

#include "layouts/procurement/DocumentoFiscal.h"
#include "layouts/procurement/Pagamento.h"
#include "procurement/geracao/DocumentoPagamentoRegras.h"

namespace voxa::procurement::geracao {

// ns1:CodigoAjuste and ns1:DocFiscal of one ns1:ArrayDocumentoFiscal item.
void preencheDocumentoFiscal(const layouts::procurement::documentofiscal::TXMLArrayDocumentoFiscal_t& item,
                             const LinhaDocumentoFiscal& linha, const DocumentoVerificado& verificado);

// ns1:CodigoAjuste and Pagto of one ns1:ArrayPagamento item.
void preenchePagamento(const layouts::procurement::pagamento::TXMLArrayPagamento_t& item,
                       const LinhaPagamento& linha, const PagamentoVerificado& verificado);

} // namespace voxa::procurement::geracao
