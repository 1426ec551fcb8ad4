// The regular licitação fixtures.
#include "Licitacao1Fixtures.h"
#include "Valores.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::test {

namespace proc = voxa::layouts::procurement;

namespace {

// Picks the element that modalidade() fills. The written codes are literals in that switch (1, 3,
// 4, 5, 6, 7 and 9), not the positions of these enumerators, so reordering the enum leaves the
// output unchanged. A new value needs its own case there, or its record gets no modality element.
enum class Modalidade {
    Concorrencia,
    TomadaPrecos,
    Convite,
    PregaoEletronico,
    PregaoPresencial,
    Rdc,
    Outras
};
// Decides which purchase element objeto() fills, and with it the lote's layout, the edital number
// and the extras: a sample clause for Compras, a technical visit for Obras.
enum class Objeto { Compras, ComprasTI, Obras };
// Picks one of three alternatives at the end of registro(): two are elements with their own
// answers, the last is a plain "S" on the record.
enum class Lrf { Artigo16, Artigo17, NaoSeEnquadra };

// One row of the table in licitacoesPorModalidade(), holding what varies between records; the
// remaining values are fixed in the functions below. The table uses aggregate initialization, so
// the field order here must match the order of its values.
struct Licitacao {
    // 64 bits wide because the first record's code, 4294967296, is 2^32, one past the largest
    // unsigned 32-bit value.
    qint64 codigo;
    // Points at a string literal, so the row owns nothing. registro() turns it into a QString with
    // fromUtf16, which relies on the terminating null.
    const char16_t* numero;
    const char16_t* objeto;
    Modalidade modalidade;
    Objeto tipoObjeto;
    bool recursos; // ExistenciaRecursosSim, else ExistenciaRecursosNao
    Lrf lrf;
    bool comInversao; // the judgement with inversion of the phases
};

// Fills an entry the caller has just added, so the same code serves the edital's notices and the
// three publication lists of the pre-qualification. The official flag is the same "S" for them
// all, even for the newspaper notice in edital().
void publicacao(const lic1::IXMLPublicacao_t_tag& p, int veiculo, const QDate& data,
                const QString& descricao) {
    p.Set_VeiculoPublicacao(veiculo);
    p.Set_PublicacaoData(data);
    p.Set_PublicacaoDescr(descricao);
    p.Set_PublicacaoOficial(u"S"_s);
}

// The number comes from the kind of object, not from the Licitacao row: records 1/2017, 4/2017,
// 5/2017 and 7/2017 are all Compras and so share edital 7/2017. Two notices are added so that the
// publication list has more than one entry.
void edital(const lic1::IXMLEdital_t_tag& e, const QString& numero) {
    e.Set_EditalNumero(numero);
    e.Set_EditalDt(QDate(2017, 2, 6));
    publicacao(e.Get_EditalPublicacao().Add(), 1, QDate(2017, 2, 8), u"Diario Oficial do Estado"_s);
    publicacao(e.Get_EditalPublicacao().Add(), 3, QDate(2017, 2, 9), u"Jornal da Cidade"_s);
    e.Set_GarantiaEditalItem(u"12.1"_s);
    e.Set_GarantiaEditalValor(money("1500"));
    e.Set_GarantiaEditalPercente(money("1"));
}

// Shared by Compras and ComprasTI, whose lote lists have the same type. Adds one lote with one
// quote; valor is decimal text with a dot, such as "62000.5", and becomes the quote's unit price.
// With a quantity of 1 that is also the price of the whole lote.
void lotesDeCompra(const lic1::IXMLLoteNaoObra_t_tagList& lotes, const char* valor) {
    const auto lote = lotes.Add();
    lote.Set_NumeroLote(1);
    lote.Set_DescricaoLote(u"Lote unico"_s);
    lote.Set_Quantidade(money("1"));
    lote.Set_UnidadeMedida(u"LOTE"_s);
    lote.Set_TipoExecucao(u"1"_s);
    lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
    lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"339030"_s);
    const auto orcamento = lote.Get_OrcamentoLoteSim().Add();
    orcamento.Set_CNPJ(u"45997418000153"_s);
    orcamento.Set_ValorUnitario(money(valor));
    orcamento.Set_Quantidade(money("1"));
    orcamento.Set_UnidadeMedida(u"LOTE"_s);
    orcamento.Set_DtOrcamento(QDate(2017, 1, 16));
    // The "Nao" side of a yes/no choice is an element of its own holding "N". It stands in place
    // of a list of items, so no items are added to this lote.
    lote.Set_LoteCompostoItensNao(u"N"_s);
}

// Fills the one purchase element that matches the row's kind and adds exactly one lote in each
// case, which is what the QuantidadeLotes of 1 in registro() counts.
void objeto(const lic1::IXMLRegistroPrecosNao1_t& r, const Licitacao& l) {
    switch (l.tipoObjeto) {
    case Objeto::Compras: {
        const auto compras = r.Get_ComprasServicos();
        compras.Set_ObjetoLicitacao(1);
        lotesDeCompra(compras.Get_Lote(), "84000");
        edital(compras.Get_Edital(), u"7/2017"_s);
        compras.Get_Amostra().Set_AmostrasItem(u"8.2"_s);
        break;
    }
    case Objeto::ComprasTI: {
        const auto ti = r.Get_ComprasServicosTI();
        ti.Set_ObjetoLicitacaoTI(2);
        ti.Set_FinalidadeEquipamento(u"Secretaria de Educacao"_s);
        ti.Set_CompatibilidadeCompuitadoresSistemas(u"S"_s);
        ti.Set_PedidoSubstituicaoEquipamentoAntigos(u"N"_s);
        ti.Set_PedidoNomesMarcas(u"N"_s);
        ti.Set_DescricaoTecnica(u"S"_s);
        ti.Set_SoftwareProprietario(u"N"_s);
        ti.Set_ManuaisEmPortugues(u"S"_s);
        ti.Set_CertificadoANATEL(u"S"_s);
        lotesDeCompra(ti.Get_Lote(), "62000.5");
        edital(ti.Get_Edital(), u"3/2017"_s);
        break;
    }
    case Objeto::Obras: {
        const auto obras = r.Get_ObrasServicosEngenharia();
        obras.Set_ObjetoLicitacaoEN(1);
        const auto lote = obras.Get_Lote().Add();
        lote.Set_NumeroLote(1);
        lote.Set_DescricaoLote(u"Pavimentacao"_s);
        // A number here, while the lote of a goods purchase takes its TipoExecucao as text: the
        // two lote types are separate bindings, so values can't be moved between them unchanged.
        lote.Set_TipoExecucao(2);
        lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
        lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"449051"_s);
        // The types of work are lists of codes grouped by kind of work, so a code is added to its
        // group's list instead of being set on the lote.
        lote.Get_TipoObraServicoEng().Get_ConstrucaoReformaAmpliacaoDe().Add(4);
        lote.Set_LocalObraServico(u"Avenida Brasil, trecho 2"_s);
        lote.Set_Latitude(u"-22.9100"_s);
        lote.Set_Longitude(u"-47.0500"_s);
        // The works lote takes the "no quotes" alternative, so unlike lotesDeCompra() it adds no
        // OrcamentoLoteSim entry.
        lote.Set_OrcamentoLoteNao(u"N"_s);
        edital(obras.Get_Edital(), u"11/2017"_s);
        const auto visita = obras.Get_VistaTecnica();
        visita.Set_VTecQtidadeEmpresas(2);
        visita.Set_VTecItemEdital(9);
        visita.Set_VTecPrazoEmDias(5);
        visita.Set_VTecExigeCurriculoProfissional(u"N"_s);
        visita.Set_VTecExigeCREA_SP(u"S"_s);
        break;
    }
    }
}

// Adds one result to a bidder, with fields that depend on the code: 3 adds the reason for
// rejection, 1 adds the market-compatibility answers after the value, and 2 adds neither. The
// reason has to stay ahead of the value to keep this order of calls.
void resultadoLicitacao(const lic1::IXMLLicitanteLote_t_tagList& lotes, int lote, int codigo,
                        const char* valor) {
    const auto r = lotes.Add();
    r.Set_LicitanteNumLote(lote);
    r.Set_ResultadoHabilitacao(codigo);
    if (codigo == 3) r.Set_MotivoDesab_Desclass(u"Documentacao incompleta"_s);
    r.Set_ValorProposta(money(valor));
    if (codigo == 1) {
        r.Set_CompativelMercadoValor(u"S"_s);
        r.Set_CompativelMercadoFonte(u"Pesquisa de precos"_s);
    }
}

// The bidders of every modality but Convite: a CNPJ bidder with partners,
// then a CPF bidder, in the order of the bidder query.
void licitantes(const lic1::IXMLLicitanteLista& lista) {
    // Gets result code 1 for lote 1, so resultadoLicitacao() also writes the market-compatibility
    // pair. Partners go into separate lists by kind of document, here one CPF and one CNPJ.
    const auto cnpj = lista.Get_LicitanteCNPJ().Add();
    cnpj.Set_CNPJ(u"11222333000181"_s);
    cnpj.Set_RazaoSocial(u"CONSTRUTORA PAULISTA LTDA"_s);
    cnpj.Get_LicitanteSocio().Get_CPF().Add(u"11144477735"_s);
    cnpj.Get_LicitanteSocio().Get_CNPJ().Add(u"45997418000153"_s);
    cnpj.Set_LicitanteAdministrador(u"11144477735"_s);
    cnpj.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"N"_s);
    resultadoLicitacao(cnpj.Get_LicitanteLoteItens(), 1, 1, "83500");
    // Result code 3 makes this the bidder with a rejection reason. It has no partners or
    // administrator, which are set for the CNPJ bidder alone.
    const auto cpf = lista.Get_LicitanteCPF().Add();
    cpf.Set_CPF(u"52998224725"_s);
    cpf.Set_Nome(u"ANA MARIA DE SOUZA"_s);
    cpf.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"S"_s);
    resultadoLicitacao(cpf.Get_LicitanteLoteItens(), 1, 3, "84900");
}

// Convite bidders: the identification number is written last.
void convidados(const lic1::IXMLLicitanteConvite& convite) {
    const auto cpf = convite.Get_LicitanteConviteCPF().Add();
    cpf.Set_CPF(u"74682489070"_s);
    cpf.Set_Nome(u"JOSE CARLOS PEREIRA"_s);
    cpf.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"S"_s);
    // Two results under one bidder, with codes 1 and 2, so the same list holds an entry with the
    // compatibility fields and one without them.
    resultadoLicitacao(cpf.Get_LicitanteLoteItens(), 1, 1, "61000");
    resultadoLicitacao(cpf.Get_LicitanteLoteItens(), 2, 2, "990.9");
    cpf.Set_IdentificacaoLicitante(1);
    const auto cnpj = convite.Get_LicitanteConviteCNPJ().Add();
    cnpj.Set_CNPJ(u"60701190000104"_s);
    // The ampersand has to be escaped in XML text, so this name also exercises the escaping of
    // values.
    cnpj.Set_RazaoSocial(u"TECNOLOGIA & SISTEMAS S/A"_s);
    cnpj.Get_LicitanteSocio().Get_CNPJ().Add(u"11222333000181"_s);
    cnpj.Set_LicitanteAdministrador(u"52998224725"_s);
    cnpj.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"N"_s);
    resultadoLicitacao(cnpj.Get_LicitanteLoteItens(), 1, 2, "61800");
    cnpj.Set_IdentificacaoLicitante(2);
    // The foreign bidder and its partner are identified by free-form documents, while the
    // administrator is still given as eleven digits. Code 3 adds the rejection reason.
    const auto estrangeiro = convite.Get_LicitanteConviteEstrangeiro().Add();
    estrangeiro.Set_OutroDoc(u"AR-30-71234567-9"_s);
    estrangeiro.Set_RazaoSocial(u"SISTEMAS DEL SUR S.A."_s);
    estrangeiro.Get_LicitanteSocio().Get_OutroDoc().Add(u"AR-20-11223344-5"_s);
    estrangeiro.Set_LicitanteAdministrador(u"98765432100"_s);
    estrangeiro.Set_LicitanteDeclaracaoMicroEmpresaPequenoPorte(u"N"_s);
    resultadoLicitacao(estrangeiro.Get_LicitanteLoteItens(), 1, 3, "63000");
    estrangeiro.Set_IdentificacaoLicitante(3);
}

// Used for the appeal in the pre-qualification and for the one in the main record. The appellant's
// CNPJ is the same in both; the date and the result code (2 and 1) tell them apart.
void recurso(const lic1::IXMLRecurso_t_tag& r, const QDate& data, int resultado) {
    r.Set_CNPJ(u"60701190000104"_s);
    r.Set_RecursoDtImpetracao(data);
    r.Set_RecursoPrazoLegal(u"S"_s);
    r.Set_RecursoResultado(resultado);
}

// Type 8 goes into a nested element together with a description, and the plain type field is then
// left unset; other types set that field alone. The edital item and the value follow in both
// cases. registro() calls this with 1 and then 8 to cover both forms.
void indice(const lic1::IXMLIndiceEconomico_t_tag& i, int tipo, const char* valor) {
    if (tipo == 8) {
        i.Get_IndiceEconomicoOutroTipo().Set_Outro(8);
        i.Get_IndiceEconomicoOutroTipo().Set_Descricao(u"Indice de endividamento"_s);
    } else {
        i.Set_IndiceEconomicoTipo(tipo);
    }
    i.Set_IndiceEconomicoItemEdital(u"9.4"_s);
    i.Set_IndiceEconomicoValor(money(valor));
}

// The whole pre-qualification phase, every list filled.
void preQualificacao(const lic1::IXMLPreQualificacaoSim_t_tag& p) {
    p.Set_ItemEditalPre(u"4"_s);
    p.Set_NumeroEditalPre(u"1/2017"_s);
    // The dates of this phase run forward: notice on 10 January, minutes on the 25th, judgement
    // published on the 30th, appeal on 1 February, homologation on the 2nd and its notice on the
    // 3rd. They all precede the edital's own date of 6 February; keep that order when changing
    // one.
    publicacao(p.Get_PublicacaoOficialPre().Add(), 1, QDate(2017, 1, 10), u"Diario Oficial do Estado"_s);
    p.Set_ConstaParecerJuridico(u"S"_s);
    const auto garantia = p.Get_GarantiaPre().Add();
    garantia.Set_GarantiaEditalItem(u"4.3"_s);
    garantia.Set_GarantiaValor(money("2000"));
    indice(p.Get_IndiceEconomicoPre().Add(), 1, "1.5");
    p.Set_CriterioJulgamentoPre(u"Menor preco"_s);
    p.Set_AtaRecebimentoDt(QDate(2017, 1, 25));
    p.Set_ExisteRelatorioQualificacao(u"S"_s);
    p.Set_ExisteAtestadoDesempenho(u"S"_s);
    // The qualified participant is identified by CNPJ and the unqualified one by CPF, so both ways
    // of identifying a participant appear. The CNPJ is that of the first bidder in licitantes().
    const auto qualificado = p.Get_ParticipanteQualificado().Add();
    qualificado.Set_CNPJ(u"11222333000181"_s);
    qualificado.Set_NomeRazaoSocial(u"CONSTRUTORA PAULISTA LTDA"_s);
    const auto naoQualificado = p.Get_ParticipanteNaoQualificado().Add();
    naoQualificado.Set_CPF(u"39053344705"_s);
    naoQualificado.Set_NomeRazaoSocial(u"PEDRO ALVES"_s);
    p.Set_ExisteAtaJulgamentoPre(u"S"_s);
    publicacao(p.Get_PublicacaoJulgamentoPre().Add(), 1, QDate(2017, 1, 30), u"Diario Oficial do Estado"_s);
    recurso(p.Get_Recurso().Add(), QDate(2017, 2, 1), 2);
    const auto comprovacao = p.Get_ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim();
    publicacao(comprovacao.Get_HouvePublicacaoHomologacaoPrequalificacaoSim().Add(), 1, QDate(2017, 2, 3),
               u"Diario Oficial do Estado"_s);
    // This list takes the date as text, so the ISO form is spelled out here instead of being
    // passed as a QDate.
    comprovacao.Get_HomologacaoPreDt().Add(u"2017-02-02"_s);
}

// Fills the one element of the record's modality: its code, the nature where this fixture gives
// one (not for TomadaPrecos, Convite or Rdc), and the bidders. Concorrencia and Outras also carry
// a pre-qualification.
void modalidade(const lic1::IXMLRegistroPrecosNao1_t& r, Modalidade m) {
    switch (m) {
    case Modalidade::Concorrencia: {
        const auto c = r.Get_Concorrencia();
        c.Set_ModalidadeLicitacao(u"1"_s);
        c.Set_NaturezaLicitacao(1);
        preQualificacao(c.Get_PreQualificacaoSim());
        licitantes(c.Get_Licitante());
        break;
    }
    case Modalidade::TomadaPrecos:
        // Fetching the element again for the bidders relies on both calls reaching the same node;
        // otherwise the code and the bidders would end up in separate elements.
        r.Get_TomadaPrecos().Set_ModalidadeLicitacao(u"3"_s);
        licitantes(r.Get_TomadaPrecos().Get_Licitante());
        break;
    case Modalidade::Convite:
        r.Get_Convite().Set_ModalidadeLicitacao(u"4"_s);
        // Convite has its own bidder type with an identification number, so it needs convidados()
        // in place of licitantes().
        convidados(r.Get_Convite().Get_Licitante());
        break;
    case Modalidade::PregaoEletronico:
        r.Get_PregaoEletronico().Set_ModalidadeLicitacao(u"5"_s);
        r.Get_PregaoEletronico().Set_NaturezaLicitacao(1);
        licitantes(r.Get_PregaoEletronico().Get_Licitante());
        break;
    case Modalidade::PregaoPresencial:
        r.Get_PregaoPresencial().Set_ModalidadeLicitacao(u"6"_s);
        r.Get_PregaoPresencial().Set_NaturezaLicitacao(2);
        licitantes(r.Get_PregaoPresencial().Get_Licitante());
        break;
    case Modalidade::Rdc:
        r.Get_ContrratacaoRDC().Set_ModalidadeLicitacao(u"7"_s);
        licitantes(r.Get_ContrratacaoRDC().Get_Licitante());
        break;
    case Modalidade::Outras: {
        const auto o = r.Get_Outras();
        o.Set_ModalidadeLicitacao(u"9"_s);
        o.Set_ModalidadeLicitacaoOutros(u"Chamamento publico"_s);
        o.Set_NaturezaLicitacao(1);
        // A short pre-qualification that ends in the "Nao" alternative for the homologation
        // notice, the counterpart of the "Sim" branch that preQualificacao() fills for
        // Concorrencia.
        const auto pre = o.Get_PreQualificacaoSim();
        pre.Set_ItemEditalPre(u"2"_s);
        pre.Set_NumeroEditalPre(u"2/2017"_s);
        pre.Set_ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoNao(u"N"_s);
        licitantes(o.Get_Licitante());
        break;
    }
    }
}

// The commission as its query returns it: one row per member, then the
// designation act once.
void comissao(const lic1::IXMLComissaoLicitacao_t_tag& c) {
    const struct {
        const char16_t* cpf;
        const char16_t* nome;
        int atribuicao;
        const char16_t* cargo;
        int natureza;
    } membros[] = {
        {u"11144477735", u"MARIA HELENA COSTA", 1, u"Diretora de Compras", 1},
        {u"39053344705", u"PEDRO ALVES", 2, u"Assessor Juridico", 2},
        {u"74682489070", u"JOAO BATISTA LIMA", 4, u"Auxiliar Administrativo", 6},
    };
    // A member has no element of its own: the data sits in five parallel lists, matched by
    // position. The second entry of each belongs to PEDRO ALVES: his CPF, name, role 2, post and
    // nature 2. Skipping one Add for a member would shift the later entries of that list onto the
    // wrong people.
    for (const auto& m : membros) {
        c.Get_CPFIntegrante().Add(QString::fromUtf16(m.cpf));
        c.Get_NomeIntegrante().Add(QString::fromUtf16(m.nome));
        c.Get_AtribuicaoIntegrante().Add(m.atribuicao);
        c.Get_CargoOcupadoIntegrante().Add(QString::fromUtf16(m.cargo));
        c.Get_NaturezaCargoOcupado().Add(m.natureza);
    }
    c.Set_TipoComissaoLicitacao(2);
    // The act's number and year are lists too, but they describe the commission, so they are added
    // once, outside the loop: one entry each against three in the member lists.
    c.Get_NumAtoDesignacao().Add(u"125"_s);
    c.Get_AnoAtoDesignacao().Add(2017);
    c.Set_AtoDesignacaoComissaoDt(QDate(2017, 1, 2));
}

// Sets the "S" answer and its date together, so minutes reported as existing also have a date.
void simData(const lic1::IXMLSimData_t_tag& s, const QDate& data) {
    s.Set_ExisteData(u"S"_s);
    s.Set_Data(data);
}

// Writes one of two judgement elements; the early return keeps a record from getting both. With
// inversion the proposals are opened on 1 March and the qualification documents on the 2nd.
// Without it the documents come first, on the 1st, then the proposals are opened on the 2nd and
// judged on the 3rd.
void julgamento(const lic1::IXMLRegistroPrecosNao1_t& r, bool comInversao) {
    if (comInversao) {
        const auto j = r.Get_JulgamentoComInversao();
        simData(j.Get_ExisteAtaAberturaJulgamentoPropostas(), QDate(2017, 3, 1));
        j.Set_NaoExisteAtaJulgamentoPropostas(u"N"_s);
        simData(j.Get_ExisteAtaAberturaJulgamentoDocumentosHabilitacao(), QDate(2017, 3, 2));
        j.Set_QuadroComparativoAberturaProposta(u"S"_s);
        return;
    }
    const auto j = r.Get_JulgamentoSemInversao();
    simData(j.Get_ExisteAtaAberturaDocumentosHabilitacao(), QDate(2017, 3, 1));
    j.Set_NaoExisteAtaJulgamentoDocumentosHabilitacao(u"N"_s);
    simData(j.Get_ExisteAtaAberturaJulgamentoPropostas(), QDate(2017, 3, 2));
    simData(j.Get_ExisteAtaJulgamentoPropostas(), QDate(2017, 3, 3));
    j.Set_QuadroComparativoAberturaProposta(u"N"_s);
}

// Fills one record from its row, calling the helpers above at the points where their elements
// belong. With completo it also adds the public hearing, the commission, the performance
// certificate, the economic indexes and the appeal; without it those are left out, which covers
// records lacking the optional parts.
void registro(const lic1::IXMLRegistroPrecosNao1_t& r, const Licitacao& l, bool completo) {
    r.Set_LicitacaoPossuiParticipantes(u"S"_s);
    r.Set_CodigoLicitacao(l.codigo);
    r.Set_NumeroProcessoAdm(u"2017031"_s);
    r.Set_AnoProcessoAdm(2017);
    r.Set_NumeroLicitacao(QString::fromUtf16(l.numero));
    r.Set_AnoLicitacao(2017);
    // Derived from the same flag that picks the branch in julgamento(), so the answer and the
    // judgement element agree: "S" for records 2/2017, 4/2017 and 5/2017, "N" for the rest.
    r.Set_Lei13121(l.comInversao ? u"S"_s : u"N"_s);
    r.Set_DescricaoObjeto(QString::fromUtf16(l.objeto));
    r.Set_JustificativaContratacao(u"Necessidade da administracao"_s);
    r.Set_TotalLicitacaoValor(money("84000"));
    r.Set_TipoLicitacao(1);
    r.Set_Subcontratacao(u"N"_s);
    r.Set_BeneficioLei1232006(1);
    // Either the resources element with its sources or the plain "N" is written, not both. Rows
    // 1/2017 and 6/2017 take the first branch.
    if (l.recursos) {
        const auto recursos = r.Get_ExistenciaRecursosSim();
        recursos.Set_ExistenciaRecursosValor(money("84000"));
        recursos.Set_ExistenciaRecursosDt(QDate(2017, 1, 5));
        recursos.Set_Tesouro(u"S"_s);
        const auto estadual = recursos.Get_TransferenciasConveniosEstaduais().Add();
        estadual.Get_ConvenioEstadualNum().Set_Numero(u"0045"_s);
        estadual.Get_ConvenioEstadualNum().Set_Ano(2016);
        estadual.Set_RepasseConvenioEstadualValor(money("40000"));
        estadual.Set_ContrapartidaConvenioEstadualValor(money("4000"));
    } else {
        r.Set_ExistenciaRecursosNao(u"N"_s);
    }
    r.Set_QuantidadeLotes(1);
    objeto(r, l);
    modalidade(r, l.modalidade);
    switch (l.lrf) {
    case Lrf::Artigo16:
        r.Get_LRFArtigo16().Set_Artigo16(u"S"_s);
        r.Get_LRFArtigo16().Set_EstimativaTrienal(u"S"_s);
        r.Get_LRFArtigo16().Set_AdequacaoPlano(u"S"_s);
        break;
    case Lrf::Artigo17:
        r.Get_LRFArtigo17().Set_Artigo17(u"S"_s);
        r.Get_LRFArtigo17().Set_MetasResultado(u"S"_s);
        r.Get_LRFArtigo17().Set_MedidasCompensacao(u"N"_s);
        r.Get_LRFArtigo17().Set_PrevisaoPpaLdo(u"S"_s);
        break;
    case Lrf::NaoSeEnquadra:
        r.Set_LRFNaoSeEnquadra(u"S"_s);
        break;
    }
    r.Set_ParecerTecnicoJuridico(u"S"_s);
    if (completo) r.Set_AudienciaPublicaDt(QDate(2016, 12, 1));
    // Delivery on 27 February, opening on 1 March and judgement on 3 March must stay in step with
    // the dates of the minutes in julgamento().
    r.Set_DatasEntregaPropostaDt(QDate(2017, 2, 27));
    r.Set_DatasAberturaLicitacaoDt(QDate(2017, 3, 1));
    r.Set_DatasJulgamentoDt(QDate(2017, 3, 3));
    if (completo) {
        comissao(r.Get_ComissaoLicitacao());
        const auto atestado = r.Get_AtestadoDesempenho().Add();
        atestado.Set_NumeroLote(1);
        atestado.Set_AtestadoEditalItem(u"9.2"_s);
        atestado.Set_AtestadoDescricao(u"Fornecimento de material similar"_s);
        atestado.Set_AtestadoPercentual(money("50"));
        atestado.Set_AtestadoQuantidade(money("0.5"));
        indice(r.Get_IndiceEconomico().Add(), 1, "1");
        indice(r.Get_IndiceEconomico().Add(), 8, "0.75");
    }
    r.Set_TributosFederais(u"S"_s);
    r.Set_TributosEstaduais(u"S"_s);
    r.Set_TributosMunicipais(u"S"_s);
    julgamento(r, l.comInversao);
    if (completo) recurso(r.Get_Recurso().Add(), QDate(2017, 3, 6), 1);
    r.Set_SessaoPublica(u"S"_s);
    r.Set_HomologacaoPublicacaoDt(QDate(2017, 3, 15));
    // Adjudication is dated a day before the homologation notice although it is set after it: the
    // calls here don't follow the calendar.
    r.Set_AdjudicacaoDt(QDate(2017, 3, 14));
    r.Get_Autorizacao().Set_ExisteAutorizacaoSecretEstadualDL4116596(u"N"_s);
    r.Get_Autorizacao().Set_ExisteAutorizacaoResolucao7_2014(u"N"_s);
    r.Set_SituacaoLicitacao(1);
    r.Set_DtSituacaoLicitacao(QDate(2017, 3, 15));
    r.Set_DescricaoSituacaoLicitacao(u"Homologada"_s);
}

} // namespace

// Creates the document under the schema name and fills its header before the caller adds records.
// The header values are the year 2017, entity 123, municipality 6291 and the creation date.
lic1::DocumentoLicitacao novoDocumentoLicitacao1() {
    auto doc = lic1::NewLicitacao(QString::fromUtf16(kEsquemaLicitacao1));
    proc::preencheDescritor(doc->Get_Descritor(), proc::Leiaute::Licitacao1,
                            {2017, 123, u"6291"_s, QDate(2017, 7, 10)});
    return doc;
}

// Builds one document with seven records, one per Modalidade value. The rows also spread the other
// choices: all three kinds of object, all three Lrf answers, with and without resources, and both
// orders of judgement.
lic1::DocumentoLicitacao licitacoesPorModalidade() {
    const Licitacao licitacoes[] = {
        {4294967296LL, u"1/2017", u"Material escolar", Modalidade::Concorrencia, Objeto::Compras, true,
         Lrf::Artigo16, false},
        {4100102, u"2/2017", u"Pavimentacao de vias", Modalidade::TomadaPrecos, Objeto::Obras, false,
         Lrf::Artigo17, true},
        {4100103, u"3/2017", u"Computadores", Modalidade::Convite, Objeto::ComprasTI, false,
         Lrf::NaoSeEnquadra, false},
        {4100104, u"4/2017", u"Material de limpeza", Modalidade::PregaoEletronico, Objeto::Compras, false,
         Lrf::NaoSeEnquadra, true},
        {4100105, u"5/2017", u"Generos alimenticios", Modalidade::PregaoPresencial, Objeto::Compras, false,
         Lrf::NaoSeEnquadra, true},
        {4100106, u"6/2017", u"Drenagem urbana", Modalidade::Rdc, Objeto::Obras, true, Lrf::Artigo16, false},
        {4100107, u"7/2017", u"Credenciamento de leiloeiros", Modalidade::Outras, Objeto::Compras, false,
         Lrf::NaoSeEnquadra, false},
    };
    auto doc = novoDocumentoLicitacao1();
    // Makes the first row, the Concorrencia, the one complete record; the six after it omit the
    // optional parts. Moving another row to the top would move those parts to it.
    bool primeiro = true;
    for (const Licitacao& l : licitacoes) {
        registro(doc->Get_RegistroPrecosNao1().Add(), l, primeiro);
        primeiro = false;
    }
    return doc;
}

} // namespace voxa::test
