// The sections only the regular licitação file writes, each from the
// licitação read (LeituraLicitacaoRegular.h) into its element of the
// licitacao1 layout, with the run's error lines (Erros): the edital with its
// publications and participation guarantee, the modality with its bidders,
// the commission, the performance certificates, the economic indices, the
// judgement minutes and the appeals.
#pragma once

#include "layouts/procurement/Licitacao1.h"
#include "procurement/geracao/LeituraLicitacaoRegular.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/RegrasLicitacaoRegular.h"
#include "procurement/geracao/SecoesLicitacao.h"

#include <functional>

namespace voxa::procurement::geracao::licitacao {

namespace lic1 = layouts::procurement::licitacao1;

// Edital: number, date, the publications, and the guarantee when GARANTIA_TCE is "S".
void preencheEdital(const lic1::TXMLEdital_t_tag& e, const LicitacaoRegular& l, Erros& erros);

// The bidders of a record left to be written after it, a part at a time,
// into the modality's Licitante element, which the record holds empty.
struct LicitantesAdiados {
    xml::Element lista;  // the modality's Licitante element; null: no bidders
    qsizetype linha = 0; // where their lines go among the record's
    Modalidade modalidade = Modalidade::Concorrencia;
};

// The modality element chosen by LICIT, with its code, its nature where
// the modality has one, and the bidders of the last session (or, given
// `adiados`, their place); an unknown modality is a line and no element.
void preencheModalidade(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros,
                        LicitantesAdiados* adiados = nullptr);

// Makes a part with a record, lets the function fill it and writes the
// children of the element it answers (see geraLicitacoes).
using ParteRegular = std::function<void(
    SaidaPartes&, const std::function<xml::Element(const lic1::TXMLRegistroPrecosNao1_t&)>&)>;
// Writes the bidders left by preencheModalidade, one a part, into the
// record being written, and puts their lines in their place. The bidders
// are let go as they are written.
void escreveLicitantesAdiados(SaidaPartes& saida, const ParteRegular& parte, const LicitantesAdiados& a,
                              LicitacaoRegular& l, Erros& erros);

// ComissaoLicitacao: every member of every commission, the act data of the
// commission with the greatest code; nothing without a commission.
void preencheComissao(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros);

// The AtestadoDesempenho and IndiceEconomico entries.
void preencheAtestados(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros);
void preencheIndices(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros);

// JulgamentoSemInversao or JulgamentoComInversao with their minutes.
void preencheJulgamento(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros);

// The Recurso entries of the last session.
void preencheRecursosInterpostos(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l,
                                 Erros& erros);

} // namespace voxa::procurement::geracao::licitacao
