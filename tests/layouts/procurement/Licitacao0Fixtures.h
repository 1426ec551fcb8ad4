// Price-registration documents filled through the bindings as the
// price-registration generator fills them: header first, then each record's
// elements in schema order, values in the layout's forms.
#pragma once

#include "layouts/procurement/Licitacao0.h"

namespace voxa::test {

namespace lic0 = voxa::layouts::procurement::licitacao0;

// The XSD base name the layout-name setting gives for these files.
inline constexpr char16_t kEsquemaLicitacao0[] = u"AUDESP4_LIC_REG_SIM_2017_A";

// A new document with the header of entity 123, municipality 6291, 2017,
// created on 2017-07-10.
lic0::DocumentoLicitacao novoDocumentoLicitacao0();

// Goods purchase: a lote of composite items, each with its classification and
// two quotes (CNPJ and CPF suppliers); the resources from the treasury and a
// state agreement; article 16; no public hearing.
lic0::DocumentoLicitacao compraComItensCompostos();
// Works purchase: a lote of works whose types of work the generator adds in
// the order it reads them (not the schema's), two lote quotes, the technical
// visit; federal agreement and credit operation; article 17; a public hearing.
lic0::DocumentoLicitacao obraComTiposDeServico();
// IT purchase with samples and bidders added CPF, CNPJ, CPF, CNPJ: partners,
// administrators and results per lote.
lic0::DocumentoLicitacao licitantesCpfCnpj();
// A foreign bidder with its partners (one by CPF, one by a foreign
// document) and its administrator.
lic0::DocumentoLicitacao licitanteEstrangeiro();

} // namespace voxa::test
