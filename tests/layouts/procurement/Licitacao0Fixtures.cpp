// The price-registration fixtures.
#include "Licitacao0Fixtures.h"
#include "Valores.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::test {

namespace proc = voxa::layouts::procurement;

namespace {

// The elements every record starts with, in schema order.
void processo(const lic0::IXMLRegistroPrecosSim_t& r, qint64 codigo, const QString& objeto, int lotes) {
    // Only the code, the object and the number of lotes differ between records; the rest is the
    // same in all the fixtures, so a change here alters each of their documents.
    r.Set_LicitacaoPossuiParticipantes(u"S"_s);
    // The code is 64 bits wide down to this setter; obraComTiposDeServico passes one that does not
    // fit in 32 bits.
    r.Set_CodigoLicitacao(codigo);
    r.Set_NumeroProcessoAdm(u"125"_s);
    r.Set_AnoProcessoAdm(2017);
    r.Set_NumAtaRegPreco(7);
    r.Set_DtAtaRegPreco(QDate(2017, 3, 15));
    r.Set_NomeDetentor(u"COMERCIAL SAO JOAO LTDA"_s);
    r.Set_NumeroLicitacao(u"12/2017"_s);
    r.Set_DtAutorizacao(QDate(2017, 3, 20));
    r.Set_Validade(12);
    // Nothing ties this number to the lotes added later: the caller must pass as many as it
    // creates, 2 in licitantesCpfCnpj and 1 in the others.
    r.Set_QuantidadeLotes(lotes);
    r.Set_DescricaoObjeto(objeto);
    r.Set_JustificativaContratacao(u"Adesao a ata de registro de precos"_s);
    r.Set_Subcontratacao(u"N"_s);
}

// A lote quote or an item quote; the supplier by its kind of document.
template <class Quote>
void quote(const Quote& q, const char16_t* kind, const QString& doc, const char* value, const char* quantity,
           const QString& unit, const QDate& date) {
    // Compares the text through QStringView, since comparing the bare pointers would compare
    // addresses. Exactly one document setter runs, and a kind other than "CNPJ" or "CPF", even a
    // misspelt one, ends up in OutroDoc.
    if (QStringView(kind) == u"CNPJ")
        q.Set_CNPJ(doc);
    else if (QStringView(kind) == u"CPF")
        q.Set_CPF(doc);
    else
        q.Set_OutroDoc(doc);
    // Price and quantity arrive as text and both go through money(), so a value such as "1.2345"
    // is never a floating-point literal in the fixtures.
    q.Set_ValorUnitario(money(value));
    q.Set_Quantidade(money(quantity));
    q.Set_UnidadeMedida(unit);
    q.Set_DtOrcamento(date);
}

// Gives the "no" answer to both authorisations. The fixtures that add a record call it last, after
// the bidders where there are any.
void autorizacao(const lic0::IXMLRegistroPrecosSim_t& r) {
    r.Get_Autorizacao().Set_ExisteAutorizacaoSecretEstadualDL4116596(u"N"_s);
    r.Get_Autorizacao().Set_ExisteAutorizacaoResolucao7_2014(u"N"_s);
}

// Adds one result to a bidder's list. The list is a const reference, yet Add extends the document
// behind it. The lote number must be one of the record's NumeroLote values, which nothing here
// checks.
void resultadoRegistroPrecos(const lic0::IXMLLicitanteLote_t_tagList& lotes, int lote, int codigo,
                             const char* valor) {
    const auto r = lotes.Add();
    r.Set_LicitanteNumLote(lote);
    r.Set_ResultadoHabilitacao(codigo);
    r.Set_ValorProposta(money(valor));
    // Only codes 2 and 6 carry the two market-price elements. In licitantesCpfCnpj the results
    // with codes 2 and 6 get them, while those with 1 and 3 end at the proposal value.
    if (codigo == 2 || codigo == 6) {
        r.Set_CompativelMercadoValor(u"S"_s);
        r.Set_CompativelMercadoFonte(u"Pesquisa de precos"_s);
    }
}

} // namespace

// A document with its header and no record yet. The other fixtures start from it, so the header is
// filled before the first record is added.
lic0::DocumentoLicitacao novoDocumentoLicitacao0() {
    auto doc = lic0::NewLicitacao(QString::fromUtf16(kEsquemaLicitacao0));
    proc::preencheDescritor(doc->Get_Descritor(), proc::Leiaute::Licitacao0,
                            {2017, 123, u"6291"_s, QDate(2017, 7, 10)});
    return doc;
}

// One lote made of two items, with the quotes on the items instead of on the lote, plus resources
// and article 16.
lic0::DocumentoLicitacao compraComItensCompostos() {
    auto doc = novoDocumentoLicitacao0();
    const auto r = doc->Get_RegistroPrecosSim().Add();
    processo(r, 4100017, u"Aquisicao de material de escritorio"_s, 1);

    const auto compras = r.Get_ComprasServicos();
    compras.Set_ObjetoLicitacao(1);
    const auto lote = compras.Get_Lote().Add();
    lote.Set_NumeroLote(1);
    lote.Set_DescricaoLote(u"Papelaria"_s);
    lote.Set_Quantidade(money("1"));
    lote.Set_UnidadeMedida(u"LOTE"_s);
    // The execution type is text in this block, but an integer in the lote of the works block.
    lote.Set_TipoExecucao(u"1"_s);
    lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
    lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"339030"_s);
    // The "no" side of the lote's quote choice, as the prices are quoted per item below. A lote
    // with its own quotes uses Get_OrcamentoLoteSim instead and leaves this out.
    lote.Set_OrcamentoLoteNao(u"N"_s);
    // The cnpj and cpf columns hold unit prices, not document numbers: each is the price quoted by
    // the supplier identified by that kind of document. The amounts range from no decimals to
    // four.
    const struct {
        const char16_t* produto;
        const char* quantidade;
        const char16_t* unidade;
        const char* cnpj;
        const char* cpf;
    } itens[] = {
        {u"Papel A4 75g, resma com 500 folhas", "120", u"RESMA", "21.90", "22.45"},
        {u"Caneta esferografica azul, ponta 0,7mm", "300.5", u"UN", "1.2345", "1.005"},
    };
    for (const auto& i : itens) {
        const auto item = lote.Get_LoteCompostoItensSim().Add();
        item.Set_Produto(QString::fromUtf16(i.produto));
        item.Set_Quantidade(money(i.quantidade));
        item.Set_UnidadeMedida(QString::fromUtf16(i.unidade));
        item.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
        item.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"339030"_s);
        // Each item gets two quotes that repeat its own quantity and unit, so the first item is
        // quoted at 21.90 by CNPJ and 22.45 by CPF, both for 120 RESMA.
        quote(item.Get_OrcamentoItemSim().Add(), u"CNPJ", u"12345678000195"_s, i.cnpj, i.quantidade,
              QString::fromUtf16(i.unidade), QDate(2017, 2, 10));
        quote(item.Get_OrcamentoItemSim().Add(), u"CPF", u"12345678909"_s, i.cpf, i.quantidade,
              QString::fromUtf16(i.unidade), QDate(2017, 2, 13));
    }

    // The state agreement below accounts for 5000 + 530.50 = 5530.50 of the 7030.56, and Tesouro
    // is "S".
    const auto recursos = r.Get_ExistenciaRecursosSim();
    recursos.Set_ExistenciaRecursosValor(money("7030.56"));
    recursos.Set_ExistenciaRecursosDt(QDate(2017, 3, 1));
    recursos.Set_Tesouro(u"S"_s);
    const auto estadual = recursos.Get_TransferenciasConveniosEstaduais().Add();
    // The number is text, which keeps the leading zeros of "0045"; the year is an integer.
    estadual.Get_ConvenioEstadualNum().Set_Numero(u"0045"_s);
    estadual.Get_ConvenioEstadualNum().Set_Ano(2016);
    estadual.Set_RepasseConvenioEstadualValor(money("5000"));
    estadual.Set_ContrapartidaConvenioEstadualValor(money("530.5"));
    // One of three alternatives for the fiscal law: this record takes article 16, the works take
    // article 17, and the other two use LRFNaoSeEnquadra.
    const auto lrf = r.Get_LRFArtigo16();
    lrf.Set_Artigo16(u"S"_s);
    lrf.Set_EstimativaTrienal(u"S"_s);
    lrf.Set_AdequacaoPlano(u"S"_s);
    r.Set_ParecerTecnicoJuridico(u"S"_s);
    r.Set_AudienciaPublicaNao(u"N"_s);
    autorizacao(r);
    return doc;
}

// The works block: one lote with several types of work and two quotes of its own, a technical
// visit, two sources of resources, article 17 and a dated public hearing.
lic0::DocumentoLicitacao obraComTiposDeServico() {
    auto doc = novoDocumentoLicitacao0();
    const auto r = doc->Get_RegistroPrecosSim().Add();
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit integer holds. Narrowed
    // to 32 bits anywhere on the way, it would turn into 0.
    processo(r, 4294967296LL, u"Reforma da escola municipal"_s, 1);

    const auto obras = r.Get_ObrasServicosEngenharia();
    obras.Set_ObjetoLicitacaoEN(2);
    const auto lote = obras.Get_Lote().Add();
    lote.Set_NumeroLote(1);
    lote.Set_DescricaoLote(u"Reforma e ampliacao"_s);
    lote.Set_TipoExecucao(3);
    lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
    lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"449051"_s);
    // The types of work in the order of the generator's rows.
    const auto tipos = lote.Get_TipoObraServicoEng();
    // The two ConstrucaoReformaAmpliacaoDe entries are added on either side of a project entry.
    // Grouping the calls by type would lose this interleaved order.
    tipos.Get_ConstrucaoReformaAmpliacaoDe().Add(3);
    tipos.Get_ElaboracaoProjetoBasicoProjetoExecutivo().Add(1);
    tipos.Get_ConstrucaoReformaAmpliacaoDe().Add(5);
    tipos.Get_AssessoriasConsultoriasTecnicas().Add(2);
    lote.Set_LocalObraServico(u"Rua das Flores, 100 - Centro"_s);
    lote.Set_Latitude(u"-22.9035"_s);
    lote.Set_Longitude(u"-47.0626"_s);
    // The first supplier has a CNPJ; the second kind is neither CNPJ nor CPF and so exercises the
    // OutroDoc branch of quote.
    quote(lote.Get_OrcamentoLoteSim().Add(), u"CNPJ", u"98765432000198"_s, "250000", "1", u"LOTE"_s,
          QDate(2017, 1, 20));
    quote(lote.Get_OrcamentoLoteSim().Add(), u"OutroDoc", u"EX-778899"_s, "262500.75", "1", u"LOTE"_s,
          QDate(2017, 1, 23));
    const auto visita = obras.Get_VistaTecnica();
    visita.Set_VTecQtidadeEmpresas(3);
    visita.Set_VTecItemEdital(8);
    visita.Set_VTecPrazoEmDias(10);
    visita.Set_VTecExigeCurriculoProfissional(u"S"_s);
    visita.Set_VTecExigeCREA_SP(u"S"_s);

    const auto recursos = r.Get_ExistenciaRecursosSim();
    // Equals the sum of the sources below, 200000 + 12500.75 from the federal agreement and 50000
    // from the loan, so Tesouro is "N". It is also the higher of the two quotes. Change these
    // amounts together.
    recursos.Set_ExistenciaRecursosValor(money("262500.75"));
    recursos.Set_ExistenciaRecursosDt(QDate(2017, 1, 5));
    recursos.Set_Tesouro(u"N"_s);
    const auto federal = recursos.Get_ConvenioFederal().Add();
    federal.Get_ConvenioFederalNum().Set_Numero(u"812345"_s);
    federal.Get_ConvenioFederalNum().Set_Ano(2015);
    federal.Set_RepasseConvenioFederalValor(money("200000"));
    federal.Set_ContrapartidaConvenioFederalValor(money("12500.75"));
    const auto credito = recursos.Get_OperacoesCredito().Add();
    credito.Set_AgenteFinanceiro(u"Desenvolve SP"_s);
    // Number and year of the loan contract are plain integers set directly on the entry, whereas
    // an agreement keeps its number as text in a nested element.
    credito.Set_ContratoFinanciamentoNum(3321);
    credito.Set_ContratoFinanciamentoAno(2016);
    credito.Set_RepasseContratoFinanciamentoValor(money("50000"));
    const auto lrf = r.Get_LRFArtigo17();
    lrf.Set_Artigo17(u"S"_s);
    lrf.Set_MetasResultado(u"S"_s);
    lrf.Set_MedidasCompensacao(u"N"_s);
    lrf.Set_PrevisaoPpaLdo(u"S"_s);
    r.Set_ParecerTecnicoJuridico(u"S"_s);
    // The date takes the place of the "N" that the other records give through AudienciaPublicaNao.
    r.Set_AudienciaPublicaDt(QDate(2016, 12, 1));
    autorizacao(r);
    return doc;
}

// An IT purchase of two lotes with four bidders, two by CPF and two by CNPJ, whose results cover
// both outcomes of the market-price condition.
lic0::DocumentoLicitacao licitantesCpfCnpj() {
    auto doc = novoDocumentoLicitacao0();
    const auto r = doc->Get_RegistroPrecosSim().Add();
    processo(r, 4100021, u"Computadores para as escolas"_s, 2);

    const auto ti = r.Get_ComprasServicosTI();
    ti.Set_ObjetoLicitacaoTI(1);
    ti.Set_FinalidadeEquipamento(u"Laboratorios de informatica"_s);
    ti.Set_CompatibilidadeCompuitadoresSistemas(u"S"_s);
    ti.Set_PedidoSubstituicaoEquipamentoAntigos(u"N"_s);
    ti.Set_PedidoNomesMarcas(u"N"_s);
    ti.Set_DescricaoTecnica(u"S"_s);
    ti.Set_SoftwareProprietario(u"N"_s);
    ti.Set_ManuaisEmPortugues(u"S"_s);
    ti.Set_CertificadoANATEL(u"S"_s);
    // Counts from 1 because n becomes the lote number, which the bidders' results refer to.
    for (int n = 1; n <= 2; ++n) {
        const auto lote = ti.Get_Lote().Add();
        lote.Set_NumeroLote(n);
        lote.Set_DescricaoLote(n == 1 ? u"Computador de mesa"_s : u"Monitor 21 polegadas"_s);
        lote.Set_Quantidade(money("40"));
        lote.Set_UnidadeMedida(u"UN"_s);
        lote.Set_TipoExecucao(u"1"_s);
        lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
        lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"449052"_s);
        // Quoted as a whole lote, at 3150 for lote 1 and 899.9 for lote 2, for the same 40 units
        // as the lote; hence the "no" to component items after it.
        quote(lote.Get_OrcamentoLoteSim().Add(), u"CNPJ", u"11222333000181"_s, n == 1 ? "3150" : "899.9",
              "40", u"UN"_s, QDate(2017, 2, 1));
        lote.Set_LoteCompostoItensNao(u"N"_s);
    }
    // Set once for the whole block, after the lotes. The item is text, so "12.3" is allowed here,
    // unlike the integer VTecItemEdital of the works block.
    ti.Get_Amostra().Set_AmostrasItem(u"12.3"_s);

    r.Set_ExistenciaRecursosNao(u"N"_s);
    // The answer is "S" although the choice is a negative one: the element itself states that the
    // law does not apply.
    r.Set_LRFNaoSeEnquadra(u"S"_s);
    r.Set_ParecerTecnicoJuridico(u"S"_s);
    r.Set_AudienciaPublicaNao(u"N"_s);

    // Bidders in the order of the bidder query: by name.
    const auto cpf1 = r.Get_LicitanteCPF().Add();
    // Sorting by name makes the kinds alternate, CPF, CNPJ, CPF, CNPJ, so the two lists grow in
    // turns. Adding all of one kind first would no longer follow the query.
    cpf1.Set_CPF(u"52998224725"_s);
    cpf1.Set_Nome(u"ANA MARIA DE SOUZA"_s);
    cpf1.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"N"_s);
    // This bidder has a result for lote 2 only; a bidder need not appear in each lote.
    resultadoRegistroPrecos(cpf1.Get_LicitanteLoteItens(), 2, 3, "950");

    const auto cnpj1 = r.Get_LicitanteCNPJ().Add();
    cnpj1.Set_CNPJ(u"11222333000181"_s);
    cnpj1.Set_RazaoSocial(u"INFORMATICA PAULISTA LTDA"_s);
    // Partners of both kinds, again interleaved: CPF, CNPJ, CPF. The administrator set after them
    // is the first of these partners.
    cnpj1.Get_LicitanteSocio().Get_CPF().Add(u"11144477735"_s);
    cnpj1.Get_LicitanteSocio().Get_CNPJ().Add(u"45997418000153"_s);
    cnpj1.Get_LicitanteSocio().Get_CPF().Add(u"39053344705"_s);
    cnpj1.Set_LicitanteAdministrador(u"11144477735"_s);
    cnpj1.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"S"_s);
    // The lowest proposal on both lotes, 3150 against 3200 and 3300, and 899.9 against 950, equal
    // to the quotes above. Its codes 2 and 6 both bring in the market-price elements.
    resultadoRegistroPrecos(cnpj1.Get_LicitanteLoteItens(), 1, 2, "3150");
    resultadoRegistroPrecos(cnpj1.Get_LicitanteLoteItens(), 2, 6, "899.9");

    const auto cpf2 = r.Get_LicitanteCPF().Add();
    cpf2.Set_CPF(u"74682489070"_s);
    cpf2.Set_Nome(u"JOSE CARLOS PEREIRA"_s);
    cpf2.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"S"_s);
    resultadoRegistroPrecos(cpf2.Get_LicitanteLoteItens(), 1, 1, "3300");

    const auto cnpj2 = r.Get_LicitanteCNPJ().Add();
    cnpj2.Set_CNPJ(u"60701190000104"_s);
    // The ampersand must be escaped when written, or the saved file would not be well-formed XML.
    cnpj2.Set_RazaoSocial(u"TECNOLOGIA & SISTEMAS S/A"_s);
    // The partner is the other company bidding in this record, and the administrator has the CPF
    // of the first bidder, so the same document number occurs in several roles.
    cnpj2.Get_LicitanteSocio().Get_CNPJ().Add(u"11222333000181"_s);
    cnpj2.Set_LicitanteAdministrador(u"52998224725"_s);
    cnpj2.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"N"_s);
    resultadoRegistroPrecos(cnpj2.Get_LicitanteLoteItens(), 1, 1, "3200");
    autorizacao(r);
    return doc;
}

// A service purchase with a single bidder, identified by a foreign document instead of a CPF or
// CNPJ.
lic0::DocumentoLicitacao licitanteEstrangeiro() {
    auto doc = novoDocumentoLicitacao0();
    const auto r = doc->Get_RegistroPrecosSim().Add();
    processo(r, 4100030, u"Servicos de manutencao predial"_s, 1);
    const auto compras = r.Get_ComprasServicos();
    compras.Set_ObjetoLicitacao(2);
    const auto lote = compras.Get_Lote().Add();
    lote.Set_NumeroLote(1);
    lote.Set_DescricaoLote(u"Manutencao"_s);
    lote.Set_Quantidade(money("12"));
    lote.Set_UnidadeMedida(u"MES"_s);
    lote.Set_TipoExecucao(u"2"_s);
    lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
    lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"339039"_s);
    quote(lote.Get_OrcamentoLoteSim().Add(), u"CNPJ", u"45997418000153"_s, "4200", "12", u"MES"_s,
          QDate(2017, 4, 3));
    lote.Set_LoteCompostoItensNao(u"N"_s);
    r.Set_ExistenciaRecursosNao(u"N"_s);
    r.Set_LRFNaoSeEnquadra(u"S"_s);
    // The only record whose legal opinion answer is "N".
    r.Set_ParecerTecnicoJuridico(u"N"_s);
    r.Set_AudienciaPublicaNao(u"N"_s);

    const auto estrangeiro = r.Get_LicitanteEstrangeiro().Add();
    estrangeiro.Set_OutroDoc(u"AR-30-71234567-9"_s);
    estrangeiro.Set_RazaoSocial(u"MANTENIMIENTO DEL SUR S.A."_s);
    // A foreign bidder has its partners and its administrator, as the
    // checks on bidders require: one partner by CPF, one by its foreign
    // document.
    estrangeiro.Get_LicitanteSocio().Get_CPF().Add(u"98765432100"_s);
    estrangeiro.Get_LicitanteSocio().Get_OutroDoc().Add(u"AR-20-12345678-3"_s);
    // The administrator is the partner given by CPF above, so the two numbers have to change
    // together.
    estrangeiro.Set_LicitanteAdministrador(u"98765432100"_s);
    estrangeiro.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"N"_s);
    // Code 1, so the result stops at the proposal value, here the same 4200 as the quote.
    resultadoRegistroPrecos(estrangeiro.Get_LicitanteLoteItens(), 1, 1, "4200");
    autorizacao(r);
    return doc;
}

} // namespace voxa::test
