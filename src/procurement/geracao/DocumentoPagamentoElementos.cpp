// The elements of the documento fiscal and pagamento records (see
// DocumentoPagamentoElementos.h).
#include "procurement/geracao/DocumentoPagamentoElementos.h"

namespace voxa::procurement::geracao {

// Copies one checked row into its record. The ajuste code and the dates come from the verified
// struct, which holds a placeholder where a check failed, while the remaining fields come straight
// from the row. Nothing is checked here, so verificaDocumento or verificaPagamento has to run
// first and its problemas have to be told by the caller.
void preencheDocumentoFiscal(const layouts::procurement::documentofiscal::TXMLArrayDocumentoFiscal_t& item,
                             const LinhaDocumentoFiscal& linha, const DocumentoVerificado& verificado) {
    item.Set_CodigoAjuste(verificado.codigoAjuste);
    const auto doc = item.Get_DocFiscal();
    doc.Set_MedicaoNumero(linha.medicao);
    doc.Set_NotaEmpenhoNumero(linha.empenho);
    doc.Set_NotaEmpenhoDataEmissao(verificado.dataEmpenho);
    doc.Set_DocumentoFiscalNumero(linha.documento);
    doc.Set_DocumentoFiscalUF(linha.uf);
    doc.Set_DocumentoFiscalValor(linha.valor);
    doc.Set_DocumentoFiscalDataEmissao(verificado.dataDocumento);
}

// Call it only when `verificado.escreve` is true: for a liquidação with several documents
// verificaPagamento returns early, leaving code 0 and invalid dates.
void preenchePagamento(const layouts::procurement::pagamento::TXMLArrayPagamento_t& item,
                       const LinhaPagamento& linha, const PagamentoVerificado& verificado) {
    item.Set_CodigoAjuste(verificado.codigoAjuste);
    const auto pagto = item.Get_Pagto();
    pagto.Set_MedicaoNumero(linha.medicao);
    pagto.Set_NotaEmpenhoNumero(linha.empenho);
    pagto.Set_NotaEmpenhoDataEmissao(verificado.dataEmpenho);
    pagto.Set_DocumentoFiscalNumero(linha.documento);
    pagto.Set_DocumentoFiscalDataEmissao(verificado.dataDocumento);
    pagto.Set_DocumentoFiscalUF(linha.uf);
    pagto.Set_NotaFiscalValorPago(linha.valorPago);
    pagto.Set_NotaFiscalPagtoDt(verificado.dataPagamento);
    pagto.Set_RecolhidoEncargosPrevidenciario(textoRetencao(linha.retencaoPrevidenciaria));
}

} // namespace voxa::procurement::geracao
