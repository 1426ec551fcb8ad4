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
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/SecoesLicitacao.h"

#include <functional>

namespace voxa::procurement::geracao {

struct DescricaoGerador;

namespace licitacao {

// The lote lines of a bidder (LicitanteLoteItens); none is a line.
void preencheLinhasLicitante(const comum::TXMLLicitanteLote_t_tagList& lista, const Licitante& licitante,
                             Erros& erros);

// The partners of a bidder (LicitanteSocio) by their kind; none is a line
// when `exigidos`.
void preencheSocios(const comum::TXMLLicitanteSocio_t_tag& e, const Licitante& licitante, Erros& erros,
                    bool exigidos = true);
// The bidder's administrator; "0" and a line when it has none.
QString administrador(const Licitante& licitante, Erros& erros);

// The bidders of the last session, each as the entry of its kind: CPF with
// its name, CNPJ and foreign ones with partners and administrator, then the
// small-business declaration and the lote lines. `lista` answers
// Get_LicitanteCPF(), Get_LicitanteCNPJ() and Get_LicitanteEstrangeiro().
// `participa(licitante)`: false for a convite's invitee that did not take
// part, whose partners and administrator are then not required;
// `completa(entrada, licitante)` ends each entry.
template <class Lista, class Participa, class Completa>
void preencheLicitantes(const Lista& lista, const std::vector<Licitante>& licitantes, Erros& erros,
                        Participa participa, Completa completa) {
    const auto pessoaJuridica = [&](const auto& e, const Licitante& lic) {
        const bool exigidos = participa(lic);
        // An invitee that did not take part gets no empty partners element.
        if (exigidos || !lic.socios.empty()) preencheSocios(e.Get_LicitanteSocio(), lic, erros, exigidos);
        if (exigidos || !emBranco(lic.administrador)) e.Set_LicitanteAdministrador(administrador(lic, erros));
        e.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(lic.microEmpresa);
        preencheLinhasLicitante(e.Get_LicitanteLoteItens(), lic, erros);
        completa(e, lic);
    };
    for (const Licitante& lic : licitantes) {
        const Identificacao id = identificaFornecedor(lic.fornecedor);
        erros.documento(id, lic.fornecedor.codif);
        switch (tipoLicitante(lic.fornecedor.codtip)) {
        case TipoLicitante::CNPJ: {
            const auto e = lista.Get_LicitanteCNPJ().Add();
            e.Set_CNPJ(id.documento);
            e.Set_RazaoSocial(lic.nome);
            pessoaJuridica(e, lic);
            break;
        }
        case TipoLicitante::CPF: {
            const auto e = lista.Get_LicitanteCPF().Add();
            e.Set_CPF(id.documento);
            e.Set_Nome(lic.nome);
            e.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(lic.microEmpresa);
            preencheLinhasLicitante(e.Get_LicitanteLoteItens(), lic, erros);
            completa(e, lic);
            break;
        }
        case TipoLicitante::Estrangeiro: {
            const auto e = lista.Get_LicitanteEstrangeiro().Add();
            e.Set_OutroDoc(id.documento);
            e.Set_RazaoSocial(lic.nome);
            pessoaJuridica(e, lic);
            break;
        }
        }
    }
}
template <class Lista>
void preencheLicitantes(const Lista& lista, const std::vector<Licitante>& licitantes, Erros& erros) {
    preencheLicitantes(
        lista, licitantes, erros, [](const Licitante&) { return true; },
        [](const auto&, const Licitante&) {});
}

// Fills one RegistroPrecosSim of the licitação up to its bidders; answers
// whether its CodigoLicitacao was written (the row's image then shows it).
bool preencheRegistroPreco(const layouts::procurement::licitacao0::TXMLRegistroPrecosSim_t& registro,
                           const Licitacao& l, Erros& erros);
// The record's authorisations, its last children.
void preencheAutorizacao(const layouts::procurement::licitacao0::TXMLRegistroPrecosSim_t& registro,
                         const Licitacao& l, Erros& erros);

// Makes a part with a record, lets the function fill the record and writes
// the children of the element it answers (see geraLicitacoes).
using ParteRegistroPreco = std::function<void(
    SaidaPartes&,
    const std::function<xml::Element(const layouts::procurement::licitacao0::TXMLRegistroPrecosSim_t&)>&)>;
// The record's last children after preencheRegistroPreco, a part at a
// time: each bidder (every CNPJ, then every CPF, then every foreign one,
// each kind in the order read), then the authorisations. The bidders are
// let go as they are written; their lines follow the record's in the order
// they are written.
void caudaRegistroPreco(SaidaPartes& saida, const ParteRegistroPreco& parte, Licitacao& l, Erros& erros);
// The tail of geraLicitacoes for this file: the record itself is the hole.
struct CaudaDoRegistroPreco {
    xml::Element buraco(const layouts::procurement::licitacao0::TXMLRegistroPrecosSim_t& r) const;
    void operator()(SaidaPartes& saida, const ParteRegistroPreco& parte, Licitacao& l, Erros& erros) const;
};

} // namespace licitacao

// Writes the file for the run's entity and marks what it wrote as sent
// (CADLICITACAO and CADLIC).
void GeraXMLLicRegSim(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                      const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
