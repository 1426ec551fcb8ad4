// Filling the balancete contábil document.
#include "monthly/balancete/BalanceteDocumento.h"

#include "layouts/monthly/SchemaNames.h"
#include "monthly/balancete/BalanceteRegras.h"

namespace voxa::monthly::balancete {

namespace bc = layouts::balancete;

// Fills the balancete XML document in two steps. The first function creates the document for the
// layout year and month and sets its descriptor, and the second appends one MovimentoMensal item
// for an account row to the root it is given. The caller creates the document once and then adds
// the rows in the order they should appear, because an item goes in as it arrives. Saving is left
// to the caller.
bc::DocumentoBalanceteContabilGeral novoDocumentoBalancete(int anoSchema, const DescritorBalancete& d) {
    auto doc = bc::NewBalanceteContabilGeral(layouts::balanceteContabilSchemaName(anoSchema, d.mes));
    const auto descritor = doc.root().Get_Descritor();
    descritor.Set_AnoExercicio(d.anoExercicio);
    descritor.Set_TipoDocumento(tipoDocumentoBalancete(d.tipoTexto, d.mes));
    descritor.Set_Entidade(d.entidade);
    descritor.Set_Municipio(d.municipio);
    descritor.Set_DataCriacaoXML(d.dataCriacao);
    descritor.Set_MesExercicio(d.mes);
    return doc;
}

void adicionaMovimento(const bc::TXMLBalanceteContabilGeral_t& raiz, const LinhaBalancete& linha) {
    const auto item = raiz.Get_MovimentoMensal().Add();
    const auto codigo = item.Get_CodigoContabil();
    codigo.Set_ContaContabil(linha.balco);
    codigo.Set_EntidadeCtb(linha.entidadeCtb);
    const auto mov = item.Get_MovimentoContabil();
    const Money si = linha.saldoInicial;
    const Money sf = linha.saldoFinal(); // computed: the stored closing balance is not used
    // The amount loses its sign and the nature beside it carries it: an opening balance of -150.00
    // is written as 150.00 with nature C.
    mov.Set_SaldoInicial(valorAbsolutoContabil(si));
    mov.Set_NatInicial(naturezaContaContabil(linha.naturezaNormal, linha.balco, si));
    mov.Set_MovimentoCredito(linha.credito);
    mov.Set_MovimentoDebito(linha.debito);
    mov.Set_SaldoFinal(valorAbsolutoContabil(sf));
    mov.Set_NatFinal(naturezaContaContabil(linha.naturezaNormal, linha.balco, sf));
}

} // namespace voxa::monthly::balancete
