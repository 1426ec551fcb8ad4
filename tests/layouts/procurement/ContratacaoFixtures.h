// Documents of the direct-contracting licitação and of the contract layouts
// (empenho, exigências de obras, ajuste, termo aditivo, execução, documento
// fiscal, pagamento), filled through the bindings as their generators fill
// them: header first, then each record's elements in schema order, one
// alternative of each choice, values in the layout's forms. Every header is
// that of entity 123, municipality 6291, 2017, created on 2017-07-10.
#pragma once

#include "layouts/procurement/Ajuste.h"
#include "layouts/procurement/DocumentoFiscal.h"
#include "layouts/procurement/Empenho.h"
#include "layouts/procurement/Execucao.h"
#include "layouts/procurement/ExigenciasObras.h"
#include "layouts/procurement/Licitacao3.h"
#include "layouts/procurement/Pagamento.h"
#include "layouts/procurement/TermoAditivo.h"

namespace voxa::test {

namespace lic3 = voxa::layouts::procurement::licitacao3;
namespace ajs = voxa::layouts::procurement::ajuste;
namespace emp = voxa::layouts::procurement::empenho;
namespace exo = voxa::layouts::procurement::exigenciasobras;
namespace tad = voxa::layouts::procurement::termoaditivo;
namespace exe = voxa::layouts::procurement::execucao;
namespace dfi = voxa::layouts::procurement::documentofiscal;
namespace pag = voxa::layouts::procurement::pagamento;

// Three processes: an IT purchase by dispensa with resources and article 16,
// a purchase by inexigibilidade with two credenciamento publications, works
// by dispensa with no resources and no framing in the fiscal law.
lic3::DocumentoLicitacao contratacoesDiretas();
// Two commitment notes of one ajuste, the second with a code wider than 32 bits.
emp::DocumentoEmpenho empenhos();
// A road work with its survey and two licences; a building with no licence.
exo::DocumentoExigenciasObras exigenciasDeObras();
// The contracts file: a licitação of this body with one contract, a
// licitação of another body with a contract without guarantee or manager.
ajs::DocumentoAjuste ajustesComContratos();
// The commitment-notes file: one note in place of a contract.
ajs::DocumentoAjuste ajustesComEmpenhos();
// An amendment of a numbered type with its commitment items, justification,
// authorisation and publication; one of another type with the "no" answers.
tad::DocumentoTermoAditivo termosAditivos();
// One record per execution block: purchases and services, IT, works.
exe::DocumentoExecucao execucoes();
// Two fiscal documents.
dfi::DocumentoDocumentoFiscal documentosFiscais();
// Two payments.
pag::DocumentoPagamento pagamentos();

} // namespace voxa::test
