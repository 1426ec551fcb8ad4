// The regular licitação file (see LicitacaoRegular.h).
#include "procurement/geracao/LicitacaoRegular.h"

#include "procurement/geracao/GeracaoLicitacao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao {

namespace licitacao {

namespace {

// Picks one object element by `tipoObjeto` and fills only that one. The two purchase kinds share
// `lotesCompra`; an obra fills its lotes with `preencheLoteObra` and may carry a technical visit,
// where purchases may carry a sample. With no type no object element is filled: the blank is
// reported and the caller goes on, so the later sections are still checked in the same pass.
void preencheObjeto(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros) {
    // Generic because the two purchase elements are different types; each must offer `Get_Lote`,
    // `Get_Edital` and `Get_Amostra` for this to compile.
    const auto lotesCompra = [&](const auto& objeto) {
        preencheLotes(objeto.Get_Lote(), l, erros,
                      [](const comum::TXMLLoteNaoObra_t_tag& e, const Lote& lote, Erros& er) {
                          preencheLoteCompra(e, lote, er);
                      });
        preencheEdital(objeto.Get_Edital(), l, erros);
        if (temAmostra(l)) preencheAmostra(objeto.Get_Amostra(), l, erros);
    };
    switch (tipoObjeto(l.tipoObjeto)) {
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
        preencheLotes(o.Get_Lote(), l, erros,
                      [](const lic1::TXMLLoteObra_t_tag& e, const Lote& lote, Erros& er) {
                          preencheLoteObra(e, lote, er);
                      });
        preencheEdital(o.Get_Edital(), l, erros);
        // Only "S" brings in the visit; a blank or any other answer skips it without an error from
        // here.
        if (apara(l.visita) == u"S"_s) preencheVisita(o.Get_VistaTecnica(), l, erros);
        break;
    }
    }
}

// A publication date the record requires unless its flag is "N".
void publicacao(const QString& houve, const QDate& data, const QString& rotulo, Erros& erros,
                const auto& escreve) {
    // Only "N" waives the date. A blank flag goes on to `dataObrigatoria` just as "S" does, so an
    // unanswered question still demands its date.
    if (apara(houve) == u"N"_s) return;
    escreve(dataObrigatoria(data, rotulo, erros));
}

} // namespace

// Fills the record section by section and never stops at a problem: each one goes to `erros`, so a
// single run shows them all. The result speaks only of the code: true can still come with errors,
// and callers must look at `erros` for those.
bool preencheLicitacaoRegular(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l,
                              Erros& erros, LicitantesAdiados* adiados) {
    r.Set_LicitacaoPossuiParticipantes(l.possuiParticipantes);
    const auto codigo = codigoLicitacao(l, erros);
    // Without a code the field gets 0, and the function answers false at the end while the rest is
    // still filled.
    r.Set_CodigoLicitacao(codigo.value_or(0));
    r.Set_NumeroProcessoAdm(numeroProcessoAdm(l, erros));
    r.Set_AnoProcessoAdm(static_cast<qint32>(
        numeroDoCampo(l.processoAno, u"O"_s, u"Ano do Processo Administrativo"_s, erros)));
    r.Set_NumeroLicitacao(textoObrigatorio(l.numeroModalidade, u"O"_s, u"Número da Modalidade"_s, erros));
    r.Set_AnoLicitacao(
        static_cast<qint32>(numeroDoCampo(l.ano, u"O"_s, u"Ano do Processo Licitatório"_s, erros)));
    r.Set_Lei13121(l.lei13121);
    r.Set_DescricaoObjeto(textoObrigatorio(l.descricao, u"O"_s, u"Objeto"_s, erros));
    r.Set_JustificativaContratacao(
        textoObrigatorio(l.justificativa, u"A"_s, u"Justificativa para Contratação"_s, erros));
    // An absent, zero or negative value takes the other branch: the total is written as an empty
    // `Money` and the message is recorded, so a licitação valued 0 is an error.
    if (l.valor && l.valor->raw() > 0) {
        r.Set_TotalLicitacaoValor(*l.valor);
    } else {
        r.Set_TotalLicitacaoValor(Money());
        erros.linha(u"Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo "
                    "Licitatório: "_s);
    }
    const auto tipo = tipoLicitacao(l.criterio);
    // A criterion outside the accepted ones is written as 0, and the message quotes it as it was
    // read.
    r.Set_TipoLicitacao(tipo.value_or(0));
    if (!tipo)
        erros.linha(u"Licitação: O \"Critério de Julgamento\" ("_s + apara(l.criterio) +
                    u") não é um dos critérios aceitos para o Processo Licitatório: "_s);
    r.Set_Subcontratacao(l.subcontratacao);
    r.Set_BeneficioLei1232006(beneficioLei1232006(l.microEmpresa));

    preencheRecursos(r, l.recursos, ArquivoLicitacao::Licitacao, erros);
    r.Set_QuantidadeLotes(quantidadeLotes(l, erros));
    preencheObjeto(r, l, erros);
    // With `adiados` given, the bidders are left there for `CaudaRegular` to write; with null
    // there is no tail to rely on.
    preencheModalidade(r, l, erros, adiados);

    // The elements are handed over as callables, so `preencheLrf` decides which one is asked for.
    preencheLrf(
        l, erros, [&] { r.Set_LRFNaoSeEnquadra(u"S"_s); }, [&] { return r.Get_LRFArtigo16(); },
        [&] { return r.Get_LRFArtigo17(); });
    r.Set_ParecerTecnicoJuridico(textoObrigatorio(l.parecer, u"O"_s, u"Parecer técnico-jurídico"_s, erros));
    if (apara(l.audiencia) == u"S"_s)
        r.Set_AudienciaPublicaDt(dataObrigatoria(l.audienciaData, u"Data da audiência pública"_s, erros));
    // Three separate columns feed these dates: `entregaProposta` the envelopes, `ratificacao` the
    // opening and `realizacao` the judgement.
    r.Set_DatasEntregaPropostaDt(
        dataObrigatoria(l.entregaProposta, u"Data de Abertura dos Envelopes"_s, erros));
    r.Set_DatasAberturaLicitacaoDt(dataObrigatoria(l.ratificacao, u"Data do Edital / Ratificação"_s, erros));
    r.Set_DatasJulgamentoDt(dataObrigatoria(l.realizacao, u"Data de Realização"_s, erros));

    preencheComissao(r, l, erros);
    preencheAtestados(r, l, erros);
    preencheIndices(r, l, erros);
    r.Set_TributosFederais(l.tributosFederais);
    r.Set_TributosEstaduais(l.tributosEstaduais);
    r.Set_TributosMunicipais(l.tributosMunicipais);
    preencheJulgamento(r, l, erros);
    preencheRecursosInterpostos(r, l, erros);

    // A blank leaves the field unset and is an error; otherwise any answer but "S" becomes "N", so
    // "X" is written as "N".
    if (emBranco(l.sessaoPublica))
        erros.vazio(u"O campo"_s, u"Sessão Pública"_s);
    else
        r.Set_SessaoPublica(apara(l.sessaoPublica) == u"S"_s ? u"S"_s : u"N"_s);
    publicacao(l.houvePublicacaoHomologacao, l.publicacaoHomologacao,
               u"Data da publicação (Procedimento comprovação da publicação da homologação)"_s, erros,
               [&](const QDate& d) { r.Set_HomologacaoPublicacaoDt(d); });
    publicacao(l.houvePublicacaoAdjudicacao, l.publicacaoAdjudicacao,
               u"Data da publicação (Procedimento comprovação da publicação da adjudicação)"_s, erros,
               [&](const QDate& d) { r.Set_AdjudicacaoDt(d); });

    const auto autorizacao = r.Get_Autorizacao();
    const QString secretaria = autorizacaoSecretaria(l.autorizacao);
    // A blank authorisation is written as "NA" and still recorded as an error.
    if (secretaria.isEmpty()) {
        autorizacao.Set_ExisteAutorizacaoSecretEstadualDL4116596(u"NA"_s);
        erros.vazio(u"A"_s, u"Autorização da Secretaria da Fazenda e Planejamento"_s);
    } else {
        autorizacao.Set_ExisteAutorizacaoSecretEstadualDL4116596(secretaria);
    }
    const Resposta declaracao = respostaSimNao(l.declaraDoc);
    if (declaracao.vazio) erros.vazio(u"A"_s, u"Declaração de disponibilidade de documentos"_s);
    autorizacao.Set_ExisteAutorizacaoResolucao7_2014(declaracao.valor);

    // Code and description come from one result, so they cannot disagree; the closing date is
    // demanded whatever the situation.
    const Situacao situacao = situacaoLicitacao(l.comp, l.registroPreco);
    r.Set_SituacaoLicitacao(situacao.codigo);
    r.Set_DtSituacaoLicitacao(dataObrigatoria(l.encerramento, u"Data do Encerramento"_s, erros));
    r.Set_DescricaoSituacaoLicitacao(situacao.descricao);
    return codigo.has_value();
}

// Takes the element from `adiados`, not from the record, so it is valid only after that record was
// filled.
xml::Element CaudaRegular::buraco(const lic1::TXMLRegistroPrecosNao1_t&) const {
    return adiados->lista;
}

// Writes the bidders that `preencheLicitacaoRegular` left for this same licitação.
void CaudaRegular::operator()(SaidaPartes& saida, const ParteRegular& parte, LicitacaoRegular& l,
                              Erros& erros) const {
    escreveLicitantesAdiados(saida, parte, *adiados, l, erros);
}

} // namespace licitacao

void GeraXMLLicRegNao(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                      const DescricaoGerador& descricao) {
    // Shared by the fill callback and the tail through its address, so it must outlive the whole
    // `geraLicitacoes` call.
    licitacao::LicitantesAdiados adiados;
    licitacao::geraLicitacoes(
        ctx, servicos, descricao, licitacao::leLicitacoesRegulares, licitacao::lic1::NewLicitacao,
        [](const auto& doc) { return doc->Get_RegistroPrecosNao1().Add(); },
        [&adiados](const auto& r, const licitacao::LicitacaoRegular& l, licitacao::Erros& erros) {
            // Cleared before each record, so bidders of one licitação cannot reach the next; the
            // tail must therefore run before the next fill.
            adiados = {};
            return licitacao::preencheLicitacaoRegular(r, l, erros, &adiados);
        },
        licitacao::CaudaRegular{&adiados});
}

} // namespace voxa::procurement::geracao
