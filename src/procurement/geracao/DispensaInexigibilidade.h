// The direct-contracting file "AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML": the
// dispensas, works dispensas and inexigibilidades of the entity marked for
// sending, each with its object (goods and services, IT or works, with the
// data of the contracting and its credenciamento publications), the
// ratification, the resources declaration, the LRF framing, the opinion,
// the public hearing, the ground of the direct contracting and the
// authorisations. Row 3 of the check list. It follows the common frame
// (Moldura.h); statements in SqlLicitacao.h, reading in LeituraLicitacao.h,
// the shared sections in SecoesLicitacao.h.
#pragma once

#include "layouts/procurement/Licitacao3.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/LeituraLicitacao.h"
#include "procurement/geracao/SecoesLicitacao.h"

namespace voxa::procurement::geracao {

struct DescricaoGerador;

namespace licitacao {

// Fills one RegistroPrecosNao3 of the licitação; answers whether its
// CodigoLicitacao was written (the row's image then shows it).
bool preencheDispensa(const layouts::procurement::licitacao3::TXMLRegistroPrecosNao3_t& registro,
                      const Licitacao& l, Erros& erros);

} // namespace licitacao

// Writes the file for the run's entity and marks what it wrote as sent
// (CADLICITACAO and CADLIC).
void GeraXMLLicDispInex(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                        const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
