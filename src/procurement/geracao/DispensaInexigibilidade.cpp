// The direct-contracting file (see DispensaInexigibilidade.h).
#include "procurement/geracao/DispensaInexigibilidade.h"

#include "procurement/geracao/GeracaoLicitacao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao {

namespace licitacao {

namespace {

namespace lic3 = layouts::procurement::licitacao3;

// The data of the contracting that opens every object; true when the
// CodigoLicitacao was written.
bool preencheDadosLicitacao(const lic3::TXMLDadosLicitacao_t& d, const Licitacao& l, Erros& erros) {
    // The code stays optional to the end: a missing one is written as 0, yet the caller still
    // learns from `has_value` that there was none.
    const auto codigo = codigoLicitacao(l, erros);
    d.Set_CodigoLicitacao(codigo.value_or(0));
    d.Set_NumeroProcessoAdm(numeroProcessoAdm(l, erros));
    d.Set_AnoProcessoAdm(static_cast<qint32>(
        numeroDoCampo(l.processoAno, u"O"_s, u"Ano do Processo Administrativo"_s, erros)));
    d.Set_QuantidadeLotes(quantidadeLotes(l, erros));
    d.Set_DescricaoObj(textoObrigatorio(l.descricao, u"O"_s, u"Objeto"_s, erros));
    d.Set_JustificativaObj(
        textoObrigatorio(l.justificativa, u"A"_s, u"Justificativa para Contratação"_s, erros));
    // Presence is tested before the amount. An absent value, zero and a negative one all take the
    // other branch, which writes a zero amount and adds the error line.
    if (l.valor && l.valor->raw() > 0) {
        d.Set_VlTotalLicitacao(*l.valor);
    } else {
        d.Set_VlTotalLicitacao(Money());
        erros.linha(u"Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo "
                    "Licitatório: "_s);
    }
    for (const Publicacao& p : l.publicacoes)
        preenchePublicacao(d.Get_Credenciamento().Add(), p, erros);
    d.Set_Subcontratacao(l.subcontratacao);
    return codigo.has_value();
}

} // namespace

// Fills one direct-contracting record: the section of its object type first, then the parts common
// to all types. Bad input does not stop it; in most places a substitute value is written, an error
// line is added to `erros` and the filling goes on, so one pass gathers the problems of the whole
// record. The result tells just whether the CodigoLicitacao was written, not whether the record is
// free of errors.
bool preencheDispensa(const lic3::TXMLRegistroPrecosNao3_t& r, const Licitacao& l, Erros& erros) {
    bool codigo = false;
    // Generic because the two purchase sections are different types that take the same kind of
    // lote. The works section has its own lote type and fills it separately.
    const auto lotesCompra = [&](const auto& objeto) {
        preencheLotes(objeto.Get_Lote(), l, erros,
                      [](const comum::TXMLLoteNaoObra_t_tag& e, const Lote& lote, Erros& er) {
                          preencheLoteCompra(e, lote, er);
                      });
        if (temAmostra(l)) preencheAmostra(objeto.Get_Amostra(), l, erros);
    };
    // Without an object type no section is opened and `codigo` stays false, but the common parts
    // below are still filled.
    switch (tipoObjeto(l.tipoObjeto)) {
    case TipoObjeto::Nenhum:
        erros.vazio(u"O"_s, u"Tipo de Objeto"_s);
        break;
    case TipoObjeto::ComprasServicos: {
        const auto o = r.Get_ComprasServicos();
        o.Set_ObjetoLicitacao(objetoLicitacao(l, erros));
        codigo = preencheDadosLicitacao(o.Get_DadosLicitacao(), l, erros);
        lotesCompra(o);
        break;
    }
    case TipoObjeto::ComprasServicosTI: {
        const auto o = r.Get_ComprasServicosTI();
        o.Set_ObjetoLicitacaoTI(objetoLicitacao(l, erros));
        codigo = preencheDadosLicitacao(o.Get_DadosLicitacao(), l, erros);
        preencheRespostasTI(o, l, erros);
        lotesCompra(o);
        break;
    }
    case TipoObjeto::Obra: {
        const auto o = r.Get_ObrasServicosEngenharia();
        o.Set_ObjetoLicitacaoEN(objetoLicitacao(l, erros));
        codigo = preencheDadosLicitacao(o.Get_DadosLicitacao(), l, erros);
        preencheLotes(o.Get_Lote(), l, erros,
                      [](const lic3::TXMLLoteObra_t_tag& e, const Lote& lote, Erros& er) {
                          preencheLoteObra(e, lote, er);
                      });
        // Any answer other than "S" leaves the technical visit out, with no error line.
        if (apara(l.visita) == u"S"_s) preencheVisita(o.Get_VistaTecnica(), l, erros);
        break;
    }
    }

    if (l.ratificacao.isValid()) {
        r.Set_PublicacaoAtoRatificacaoDt(l.ratificacao);
    } else {
        // 1 January of year 1 stands in for the missing date: it is a valid QDate, so the field
        // gets a value while the error line reports the gap.
        r.Set_PublicacaoAtoRatificacaoDt(QDate(1, 1, 1));
        erros.vazio(u"A"_s, u"Data do Edital / Ratificação"_s);
    }

    preencheRecursos(r, l.recursos, ArquivoLicitacao::Dispensa, erros);

    // The three outcomes are handed over as functions, so nothing is set or fetched in the record
    // until `preencheLrf` calls the one it needs.
    preencheLrf(
        l, erros, [&] { r.Set_NaoSeEnquadra(u"S"_s); }, [&] { return r.Get_Artigo16(); },
        [&] { return r.Get_Artigo17(); });

    // A blank answer is written as "N" but reported; an "N" that was really given goes through the
    // other branch without an error line.
    if (emBranco(l.parecer)) {
        r.Set_ExisteParecerTecnicoJuridico(u"N"_s);
        erros.vazio(u"O"_s, u"Parecer técnico-jurídico"_s);
    } else {
        r.Set_ExisteParecerTecnicoJuridico(l.parecer);
    }

    // Three cases: an answer other than "S", blank included, writes "N" with no error; "S" with a
    // valid date writes the date alone; "S" without one writes the substitute date and an error
    // line.
    if (apara(l.audiencia) != u"S"_s) {
        r.Set_AudienciaPublicaProcLicNao(u"N"_s);
    } else if (l.audienciaData.isValid()) {
        r.Set_AudienciaPublicaProcLicDt(l.audienciaData);
    } else {
        r.Set_AudienciaPublicaProcLicDt(QDate(1, 1, 1));
        erros.vazio(u"A"_s, u"Data da audiência pública"_s);
    }

    // Worked out once for both kinds of contracting; the branch decides whether it is written as a
    // ground of article 24 or of article 25.
    const int fundamento = fundamentoLei8666(l.artigoInciso, l.licit);
    // The modality number follows from the branch, 10 for a dispensa and 11 for an
    // inexigibilidade. With neither, no contracting group is fetched and an error line is added.
    switch (contratacaoDireta(l.licit)) {
    case ContratacaoDireta::Nenhuma:
        erros.vazio(u"O"_s, u"Enquadramento / Modalidade"_s);
        break;
    case ContratacaoDireta::Dispensa: {
        const auto d = r.Get_ContratacaoDiretaDispensaLicitacao();
        d.Set_ModalidadeLicitacao(10);
        d.Set_FundamentoLei8666Art24(fundamento);
        break;
    }
    case ContratacaoDireta::Inexigibilidade: {
        const auto d = r.Get_ContratacaoDiretaInexigibilidadeLicitacao();
        d.Set_ModalidadeLicitacao(11);
        d.Set_FundamentoLei8666Art25(fundamento);
        break;
    }
    }

    // Derived from the justification text, not from an answer of its own: blank gives "N", any
    // other text "S".
    r.Set_ExisteJustificativaContratacaoDireta(emBranco(l.justificativa) ? u"N"_s : u"S"_s);
    const QString declaracao = u"Declaração de disponibilidade de documentos"_s;
    // One answer, read once, fills two elements: this one and the resolution field of the
    // authorization below.
    const Resposta art3 = respostaSimNao(l.declaraDoc);
    if (art3.vazio) erros.vazio(u"A"_s, declaracao);
    r.Set_TrataContratacaoFundArt3Resolucao072014(art3.valor);

    const auto autorizacao = r.Get_Autorizacao();
    const QString secretaria = autorizacaoSecretaria(l.autorizacao);
    // An empty result is written as "NA" and reported as well, so the element still has a value.
    if (secretaria.isEmpty()) {
        autorizacao.Set_ExisteAutorizacaoSecretEstadualDL4116596(u"NA"_s);
        erros.vazio(u"A"_s, u"Autorização da Secretaria da Fazenda e Planejamento"_s);
    } else {
        autorizacao.Set_ExisteAutorizacaoSecretEstadualDL4116596(secretaria);
    }
    // The blank answer is reported a second time, for the second element it fills.
    if (art3.vazio) erros.vazio(u"A"_s, declaracao);
    autorizacao.Set_ExisteAutorizacaoResolucao7_2014(art3.valor);
    return codigo;
}

} // namespace licitacao

// Supplies the shared `geraLicitacoes` with what is particular to this file: the reader of the
// records, the constructor of the document, the place where a new record is added and the function
// that fills it. The boolean of `preencheDispensa` goes back to that shared code, so its meaning
// must be kept when the filling changes.
void GeraXMLLicDispInex(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                        const DescricaoGerador& descricao) {
    namespace lic3 = layouts::procurement::licitacao3;
    licitacao::geraLicitacoes(
        ctx, servicos, descricao, licitacao::leDispensas, lic3::NewLicitacao,
        [](const auto& doc) { return doc->Get_RegistroPrecosNao3().Add(); }, licitacao::preencheDispensa);
}

} // namespace voxa::procurement::geracao
