// The price-registration file "AUDESP4_0_REGISTRO_PRECO.XML": the
// licitações of other bodies' price registrations the entity joined by
// adhesion (carona), marked for sending, each with the record it refers to,
// its object with lotes and quotes, the resources declaration, the LRF
// framing, the opinion, the public hearing, the bidders of the last session
// with their partners, administrator and results per lote, and the
// authorisations. Row 1 of the check list. It follows the common frame
// (Moldura.h); statements in SqlLicitacao.h, reading in LeituraLicitacao.h,
// the shared sections in SecoesLicitacao.h.
#pragma once

#include "layouts/procurement/Licitacao0.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/LeituraLicitacao.h"
#include "procurement/geracao/SecoesLicitacao.h"

namespace voxa::procurement::geracao {

struct DescricaoGerador;

namespace licitacao {

// The lote lines of a bidder (LicitanteLoteItens); none is a line.
void preencheLinhasLicitante(const comum::TXMLLicitanteLote_t_tagList& lista, const Licitante& licitante,
                             Erros& erros);

// Fills one RegistroPrecosSim of the licitação; answers whether its
// CodigoLicitacao was written (the row's image then shows it).
bool preencheRegistroPreco(const layouts::procurement::licitacao0::TXMLRegistroPrecosSim_t& registro,
                           const Licitacao& l, Erros& erros);

} // namespace licitacao

// Writes the file for the run's entity and marks what it wrote as sent
// (CADLICITACAO and CADLIC).
void GeraXMLLicRegSim(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                      const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
