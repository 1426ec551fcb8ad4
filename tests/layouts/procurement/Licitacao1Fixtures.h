// Regular licitação documents filled through the bindings as the regular
// licitação generator fills them: header first, then each record's elements
// in schema order, values in the layout's forms.
#pragma once

#include "layouts/procurement/Licitacao1.h"

namespace voxa::test {

namespace lic1 = voxa::layouts::procurement::licitacao1;

// The XSD base name the layout-name setting gives for these files.
inline constexpr char16_t kEsquemaLicitacao1[] = u"AUDESP4_LIC_REG_NAO1_2017_A";

// A new document with the header of entity 123, municipality 6291, 2017,
// created on 2017-07-10.
lic1::DocumentoLicitacao novoDocumentoLicitacao1();

// One licitação per modality, in the order Concorrência (with its
// pre-qualification), Tomada de preços, Convite (bidders by CPF, CNPJ and
// foreign document), Pregão eletrônico, Pregão presencial, RDC and Outras;
// the three object kinds, both judgements, resources and no resources, the
// three answers of the fiscal-responsibility law; the commission of the
// first record filled member by member, as the commission query returns it.
lic1::DocumentoLicitacao licitacoesPorModalidade();

} // namespace voxa::test
