// The regular licitação file "AUDESP4_1_LICITACAO.XML": every licitação of
// the entity marked for sending, past its opening stages, that is neither a
// direct contracting nor a carona already homologated; each with its head,
// the resources declaration, the object with lotes and edital, the modality
// with its bidders, the LRF framing, the opinion, the dates, the
// commission, certificates and indices, the tributes, the judgement, the
// appeals, the publications, the authorisations and the situation. Row 2 of
// the check list, saved with the kind "LIC_REG_NAO". It follows the common
// frame (Moldura.h); statements in SqlLicitacaoRegular.h, reading in
// LeituraLicitacaoRegular.h, the sections in SecoesLicitacao.h and
// SecoesRegular.h.
#pragma once

#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/SecoesRegular.h"

namespace voxa::procurement::geracao {

struct DescricaoGerador;

namespace licitacao {

// Fills one RegistroPrecosNao1 of the licitação; answers whether its
// CodigoLicitacao was written (the row's image then shows it).
// Fills one record of the licitação; given `adiados`, the bidders are left
// for the record's tail (escreveLicitantesAdiados).
bool preencheLicitacaoRegular(const lic1::TXMLRegistroPrecosNao1_t& registro, const LicitacaoRegular& l,
                              Erros& erros, LicitantesAdiados* adiados = nullptr);

// The tail of geraLicitacoes for this file: the bidders left in `adiados`.
struct CaudaRegular {
    LicitantesAdiados* adiados;
    xml::Element buraco(const lic1::TXMLRegistroPrecosNao1_t& r) const;
    void operator()(SaidaPartes& saida, const ParteRegular& parte, LicitacaoRegular& l, Erros& erros) const;
};

} // namespace licitacao

// Writes the file for the run's entity and marks what it wrote as sent
// (CADLICITACAO and CADLIC).
void GeraXMLLicRegNao(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                      const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
