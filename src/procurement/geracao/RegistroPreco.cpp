// The price-registration file (see RegistroPreco.h).
#include "procurement/geracao/RegistroPreco.h"

#include "procurement/geracao/GeracaoLicitacao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao {

namespace licitacao {

namespace {

namespace lic0 = layouts::procurement::licitacao0;

// The months from the homologation to the validity date (DISCR10, a text).
qint32 validade(const Licitacao& l, Erros& erros) {
    const QString rotulo = u"Prazo de validade do Registro de Preços"_s;
    // A missing text and an unusable homologation date end the same way: one line under the
    // validity label and 0 for the field. Both dates are needed, since the result is the distance
    // between them.
    if (emBranco(l.validadeTexto) || !l.homologacao.isValid()) {
        erros.vazio(u"O"_s, rotulo);
        return 0;
    }
    // A text that is filled but not a date gets its own line, which quotes the trimmed text so
    // that the user can find it in the record.
    const auto fim = dataDoTexto(l.validadeTexto);
    if (!fim) {
        erros.linha(u"Licitação: O \""_s + rotulo + u"\" não é uma data válida ("_s + apara(l.validadeTexto) +
                    u") para o Processo Licitatório: "_s);
        return 0;
    }
    // The sign is dropped, so the field carries a distance in months whichever of the two dates is
    // the later.
    return std::abs(mesesEntre(l.homologacao, *fim));
}

} // namespace

void preencheSocios(const comum::TXMLLicitanteSocio_t_tag& e, const Licitante& lic, Erros& erros,
                    bool exigidos) {
    if (lic.socios.empty()) {
        // From preencheLicitantes this is reached only with `exigidos` true: for a bidder that did
        // not take part it calls here only when there are partners to write.
        if (exigidos)
            erros.linha(u"Licitação: Informe os sócios do fornecedor com código \""_s + lic.fornecedor.codif +
                        u"\" para o Processo Licitatório: "_s);
        return;
    }
    for (const Fornecedor& s : lic.socios) {
        const Identificacao id = identificaFornecedor(s);
        erros.documento(id, s.codif);
        // The document goes to the list of the partner's own kind, so partners keep the order read
        // only within each kind. It is added whatever erros.documento made of it.
        switch (tipoLicitante(s.codtip)) {
        case TipoLicitante::CNPJ:
            e.Get_CNPJ().Add(id.documento);
            break;
        case TipoLicitante::CPF:
            e.Get_CPF().Add(id.documento);
            break;
        case TipoLicitante::Estrangeiro:
            e.Get_OutroDoc().Add(id.documento);
            break;
        }
    }
}

QString administrador(const Licitante& lic, Erros& erros) {
    // The blank test ignores spaces, but the stored text is answered untrimmed.
    if (!emBranco(lic.administrador)) return lic.administrador;
    erros.linha(u"Licitação: Informe os administradores do fornecedor com código \""_s +
                lic.fornecedor.codif + u"\" para o Processo Licitatório: "_s);
    // The "0" keeps the element filled beside the error line. preencheLicitantes does not ask for
    // a blank administrator of a bidder that did not take part, so no line arises there.
    return u"0"_s;
}

void preencheLinhasLicitante(const comum::TXMLLicitanteLote_t_tagList& lista, const Licitante& lic,
                             Erros& erros) {
    if (lic.linhas.empty()) {
        erros.linha(u"Licitação: Lotes / itens não encontrados do fornecedor com código \""_s +
                    lic.fornecedor.codif + u"\" para o Processo Licitatório: "_s);
        return;
    }
    for (const LinhaLicitante& linha : lic.linhas) {
        const auto e = lista.Add();
        e.Set_LicitanteNumLote(linha.numeroLote);
        // The code comes from the stored result and the motive together, and it alone decides
        // below which optional elements the entry gets.
        const int resultado = resultadoHabilitacao(linha.resultado, linha.motivo);
        e.Set_ResultadoHabilitacao(resultado);
        // The motive is written only for the results that carry one, cut to 200 characters.
        if (levaMotivo(resultado)) e.Set_MotivoDesab_Desclass(corta(linha.motivo, 200));
        // A lote line without a value is written as zero, with no error line; others are rounded
        // to 4 decimals.
        e.Set_ValorProposta(linha.valor.value_or(Money()).rounded(4));
        if (levaCompatibilidade(resultado)) {
            const Mercado m = compativelMercado(linha.compativel, linha.fonte);
            e.Set_CompativelMercadoValor(m.valor);
            e.Set_CompativelMercadoFonte(m.fonte);
        }
    }
}

bool preencheRegistroPreco(const lic0::TXMLRegistroPrecosSim_t& r, const Licitacao& l, Erros& erros) {
    r.Set_LicitacaoPossuiParticipantes(l.possuiParticipantes);
    // Kept as an optional because the answer at the end depends on it: without a code the field
    // gets 0 and the function answers false. Filling goes on after any failed check, so one run
    // collects the lines of the whole record.
    const auto codigo = codigoLicitacao(l, erros);
    r.Set_CodigoLicitacao(codigo.value_or(0));
    r.Set_NumeroProcessoAdm(numeroProcessoAdm(l, erros));
    r.Set_AnoProcessoAdm(static_cast<qint32>(
        numeroDoCampo(l.processoAno, u"O"_s, u"Ano do Processo Administrativo"_s, erros)));
    r.Set_NumAtaRegPreco(
        static_cast<qint32>(numeroDoCampo(l.ataRegistro, u"O"_s, u"Número Controle Ata"_s, erros)));
    r.Set_DtAtaRegPreco(dataObrigatoria(l.homologacao, u"Data de Homologação"_s, erros));
    r.Set_NomeDetentor(textoObrigatorio(l.nomeDetentor, u"O"_s, u"Nome do Órgão Detentor"_s, erros));
    r.Set_NumeroLicitacao(textoObrigatorio(l.numeroModalidade, u"O"_s, u"Número da Modalidade"_s, erros));
    r.Set_DtAutorizacao(dataObrigatoria(l.autorizacaoCarona, u"Data da Autorização"_s, erros));
    r.Set_Validade(validade(l, erros));
    r.Set_QuantidadeLotes(quantidadeLotes(l, erros));
    r.Set_DescricaoObjeto(textoObrigatorio(l.descricao, u"O"_s, u"Objeto"_s, erros));
    r.Set_JustificativaContratacao(
        textoObrigatorio(l.justificativa, u"A"_s, u"Justificativa para Contratação"_s, erros));
    r.Set_Subcontratacao(l.subcontratacao);

    // Shared by the two purchase branches, whose object types differ but both offer Get_Lote and
    // Get_Amostra. Each branch calls it last, after the object's own fields; the sample section is
    // made only when the licitação has one.
    const auto lotesCompra = [&](const auto& objeto) {
        preencheLotes(objeto.Get_Lote(), l, erros,
                      [](const comum::TXMLLoteNaoObra_t_tag& e, const Lote& lote, Erros& er) {
                          preencheLoteCompra(e, lote, er);
                      });
        if (temAmostra(l)) preencheAmostra(objeto.Get_Amostra(), l, erros);
    };
    switch (tipoObjeto(l.tipoObjeto)) {
    // No object element is made here, only the line for the missing type; the sections after the
    // switch are still filled.
    case TipoObjeto::Nenhum:
        erros.vazio(u"O"_s, u"Tipo de Objeto"_s);
        break;
    case TipoObjeto::ComprasServicos: {
        const auto o = r.Get_ComprasServicos();
        o.Set_ObjetoLicitacao(objetoLicitacao(l, erros));
        lotesCompra(o);
        break;
    }
    case TipoObjeto::ComprasServicosTI: {
        const auto o = r.Get_ComprasServicosTI();
        o.Set_ObjetoLicitacaoTI(objetoLicitacao(l, erros));
        preencheRespostasTI(o, l, erros);
        lotesCompra(o);
        break;
    }
    case TipoObjeto::Obra: {
        const auto o = r.Get_ObrasServicosEngenharia();
        o.Set_ObjetoLicitacaoEN(objetoLicitacao(l, erros));
        // Works use a lote type of their own, so they cannot go through lotesCompra.
        preencheLotes(o.Get_Lote(), l, erros,
                      [](const lic0::TXMLLoteObra_t_tag& e, const Lote& lote, Erros& er) {
                          preencheLoteObra(e, lote, er);
                      });
        if (apara(l.visita) == u"S"_s) preencheVisita(o.Get_VistaTecnica(), l, erros);
        break;
    }
    }

    preencheRecursos(r, l.recursos, ArquivoLicitacao::RegistroPreco, erros);

    // The three outcomes are passed as functions so that an article's element is obtained only if
    // preencheLrf calls for it; calling Get_ here beforehand would leave empty elements in the
    // record.
    preencheLrf(
        l, erros, [&] { r.Set_LRFNaoSeEnquadra(u"S"_s); }, [&] { return r.Get_LRFArtigo16(); },
        [&] { return r.Get_LRFArtigo17(); });

    if (emBranco(l.parecer)) {
        // A blank opinion still writes "N", but together with an error line.
        r.Set_ParecerTecnicoJuridico(u"N"_s);
        erros.vazio(u"O"_s, u"Parecer técnico-jurídico"_s);
    } else {
        r.Set_ParecerTecnicoJuridico(l.parecer);
    }
    // Exactly one of the two elements is written. Anything other than "S", a blank included,
    // counts as no hearing and gives no line; with "S" the date becomes required.
    if (apara(l.audiencia) == u"S"_s)
        r.Set_AudienciaPublicaDt(dataObrigatoria(l.audienciaData, u"Data da audiência pública"_s, erros));
    else
        r.Set_AudienciaPublicaNao(u"N"_s);

    // Reports only whether the code could be obtained; the other failures are known through
    // `erros` alone.
    return codigo.has_value();
}

void caudaRegistroPreco(SaidaPartes& saida, const ParteRegistroPreco& parte, Licitacao& l, Erros& erros) {
    // The bidders in the layout's order of their lists: every CNPJ, then
    // every CPF, then every foreign one, each kind in the order read (by
    // supplier code), one a part, each let go once written.
    std::vector<TipoLicitante> tipos;
    // The kinds are taken before any bidder is moved out: the passes below go over the whole list
    // again, and a moved-from bidder's codtip could no longer be relied on.
    tipos.reserve(l.licitantes.size());
    for (const Licitante& lic : l.licitantes)
        tipos.push_back(tipoLicitante(lic.fornecedor.codtip));
    // One pass per kind. With bidders read as CPF, CNPJ, CPF, the indexes are written in the order
    // 1, 0, 2.
    for (const TipoLicitante tipo : {TipoLicitante::CNPJ, TipoLicitante::CPF, TipoLicitante::Estrangeiro})
        for (std::size_t i = 0; i < l.licitantes.size(); ++i) {
            if (tipos[i] != tipo) continue;
            // A list of one, because preencheLicitantes takes a list. The bidder is moved into it
            // and freed at the end of this turn, so memory falls as the file grows.
            std::vector<Licitante> um;
            um.push_back(std::move(l.licitantes[i]));
            // The function holds `um` by reference, so `parte` must call it before returning. It
            // answers the record itself, whose children are then written.
            parte(saida, [&](const lic0::TXMLRegistroPrecosSim_t& r) -> xml::Element {
                preencheLicitantes(r, um, erros);
                return r;
            });
        }
    // Only moved-from bidders remain; they are dropped so that nothing reads them later.
    l.licitantes.clear();
    // Must stay the last part, as the authorisations are the record's last children; it runs even
    // when there are no bidders.
    parte(saida, [&](const lic0::TXMLRegistroPrecosSim_t& r) -> xml::Element {
        preencheAutorizacao(r, l, erros);
        return r;
    });
}

xml::Element CaudaDoRegistroPreco::buraco(const lic0::TXMLRegistroPrecosSim_t& r) const {
    // The bidders and authorisations are direct children of the record, so the record is the hole
    // and no inner element is needed.
    return r;
}

void CaudaDoRegistroPreco::operator()(SaidaPartes& saida, const ParteRegistroPreco& parte, Licitacao& l,
                                      Erros& erros) const {
    caudaRegistroPreco(saida, parte, l, erros);
}

void preencheAutorizacao(const lic0::TXMLRegistroPrecosSim_t& r, const Licitacao& l, Erros& erros) {
    const auto autorizacao = r.Get_Autorizacao();
    const QString secretaria = autorizacaoSecretaria(l.autorizacao);
    // A missing answer is written as "NA" and also reported, so the element is present either way.
    if (secretaria.isEmpty()) {
        autorizacao.Set_ExisteAutorizacaoSecretEstadualDL4116596(u"NA"_s);
        erros.vazio(u"A"_s, u"Autorização da Secretaria da Fazenda e Planejamento"_s);
    } else {
        autorizacao.Set_ExisteAutorizacaoSecretEstadualDL4116596(secretaria);
    }
    const Resposta declaracao = respostaSimNao(l.declaraDoc);
    if (declaracao.vazio) erros.vazio(u"A"_s, u"Declaração de disponibilidade de documentos"_s);
    // The value is written even when the answer was blank; the line above is what reports it.
    autorizacao.Set_ExisteAutorizacaoResolucao7_2014(declaracao.valor);
}

} // namespace licitacao

void GeraXMLLicRegSim(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                      const DescricaoGerador& descricao) {
    namespace lic0 = layouts::procurement::licitacao0;
    // The record is filled in two steps: preencheRegistroPreco writes everything up to the
    // bidders, then the tail adds those and the authorisations in parts. A new field must go into
    // the step that matches its place in the layout.
    licitacao::geraLicitacoes(
        ctx, servicos, descricao, licitacao::leRegistrosPreco, lic0::NewLicitacao,
        [](const auto& doc) { return doc->Get_RegistroPrecosSim().Add(); }, licitacao::preencheRegistroPreco,
        licitacao::CaudaDoRegistroPreco{});
}

} // namespace voxa::procurement::geracao
