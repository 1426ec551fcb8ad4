// The direct-contracting and contract-layout fixtures.
#include "ContratacaoFixtures.h"
#include "Valores.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::test {

namespace proc = voxa::layouts::procurement;

namespace {

// One header for the whole set: novo() hands it to preencheDescritor() for each document built
// below, so the fixtures differ in layout and records but not in year, code or creation data.
// Changing a value here changes the descriptor of every one of them at once.
const proc::Cabecalho kCabecalho{2017, 123, u"6291"_s, QDate(2017, 7, 10)};

// Documento is named by the caller because it cannot be deduced, while Novo is deduced from the
// layout's factory function. That lets one helper serve layouts whose document types are
// unrelated. The descriptor is filled before the document is returned, so the builders only add
// records.
template <class Documento, class Novo>
Documento novo(Novo novoDocumento, proc::Leiaute leiaute, const char16_t* esquema) {
    // fromUtf16() without a length reads up to the terminating zero, so esquema has to be a
    // null-terminated literal.
    auto doc = novoDocumento(QString::fromUtf16(esquema));
    proc::preencheDescritor(doc->Get_Descritor(), leiaute, kCabecalho);
    return doc;
}

// A template because the publication nodes of the layouts are separate types that merely share
// these setter names. The node arrives by const reference, often straight from Add(), so the
// helper relies on nodes being handles whose const setters write into the document.
template <class Publicacao>
void publicacao(const Publicacao& p, const QDate& data, const QString& descricao) {
    p.Set_VeiculoPublicacao(1);
    p.Set_PublicacaoData(data);
    p.Set_PublicacaoDescr(descricao);
    p.Set_PublicacaoOficial(u"S"_s);
}

// Fills one signatory of a notice. Both e-mail addresses and the signed answer are constant, so
// two signatories differ only in cpf and nome. Callers add one entry to the contracting side and
// one to the contracted side.
template <class Termo> void termoCiencia(const Termo& t, const QString& cpf, const QString& nome) {
    t.Set_CPF(cpf);
    t.Set_Nome(nome);
    t.Set_EmailProfissional(u"contratos@prefeitura.sp.gov.br"_s);
    t.Set_EmailPessoal(u"pessoal@exemplo.com.br"_s);
    t.Set_AssinouContrato(u"S"_s);
}

// Takes any node with these three setters, whether it is a single child or an entry just added to
// a list. The amount stays decimal text until money() converts it, so no floating-point literal is
// involved here.
template <class Empenho>
void notaEmpenho(const Empenho& e, int numero, const QDate& data, const char* valor) {
    e.Set_NumNotaEmpenho(numero);
    e.Set_NotaEmpenhoDt(data);
    e.Set_NotaEmpenhoValor(money(valor));
}

// --- direct contracting ---------------------------------------------------------

void dadosLicitacao(const lic3::IXMLDadosLicitacao_t& d, qint64 codigo, const QString& objeto,
                    int publicacoes) {
    // The code is a qint64 all the way from the caller, because one record passes 4294967296,
    // which is 2 to the power 32 and would become 0 if cut to 32 bits.
    d.Set_CodigoLicitacao(codigo);
    d.Set_NumeroProcessoAdm(u"2017044"_s);
    d.Set_AnoProcessoAdm(2017);
    // Must agree with the lots the caller adds: loteDeCompra() and the engineering record both add
    // exactly one, numbered 1.
    d.Set_QuantidadeLotes(1);
    d.Set_DescricaoObj(objeto);
    d.Set_JustificativaObj(u"Valor abaixo do limite legal"_s);
    d.Set_VlTotalLicitacao(money("15800"));
    // The day is derived from the counter, so publicacoes = 2 gives 10 and 20 April 2017. With 0
    // the loop is skipped and the accreditation list is not touched. At most 3 is usable, since a
    // fourth entry would ask for 40 April, which QDate treats as invalid.
    for (int n = 1; n <= publicacoes; ++n)
        publicacao(d.Get_Credenciamento().Add(), QDate(2017, 4, n * 10), u"Edital de credenciamento"_s);
    d.Set_Subcontratacao(u"N"_s);
}

// Appends the single purchase lot used by the IT record and the ordinary purchase record. It does
// not clear the list, so a second call on the same list would add another lot with number 1 and
// break the match with the declared quantity of lots.
void loteDeCompra(const lic3::IXMLLoteNaoObra_t_tagList& lotes) {
    const auto lote = lotes.Add();
    lote.Set_NumeroLote(1);
    lote.Set_DescricaoLote(u"Lote unico"_s);
    lote.Set_Quantidade(money("1"));
    lote.Set_UnidadeMedida(u"LOTE"_s);
    lote.Set_TipoExecucao(u"1"_s);
    lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
    lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"339039"_s);
    // The lot answers the budget and item questions through their "Nao" members alone; the
    // matching detailed branches are left untouched.
    lote.Set_OrcamentoLoteNao(u"N"_s);
    lote.Set_LoteCompostoItensNao(u"N"_s);
}

void autorizacao(const lic3::IXMLRegistroPrecosNao3_t& r) {
    r.Get_Autorizacao().Set_ExisteAutorizacaoSecretEstadualDL4116596(u"N"_s);
    r.Get_Autorizacao().Set_ExisteAutorizacaoResolucao7_2014(u"N"_s);
}

} // namespace

// Builds three direct contractings, one for each kind of object: IT purchase, ordinary purchase
// and engineering work. Between them they also spread the alternatives: ratification dated or
// absent, resources present or absent, Artigo16, Artigo17 or neither, and dispensa or
// inexigibilidade. When changing one record, check that the branch it covers is still reached by
// another.
lic3::DocumentoLicitacao contratacoesDiretas() {
    auto doc = novo<lic3::DocumentoLicitacao>(lic3::NewLicitacao, proc::Leiaute::Licitacao3,
                                              u"AUDESP4_LIC_REG_NAO3_2017_A");
    {
        const auto r = doc->Get_RegistroPrecosNao3().Add();
        const auto ti = r.Get_ComprasServicosTI();
        ti.Set_ObjetoLicitacaoTI(1);
        // Zero publications, so this record has no accreditation entries; the second record is the
        // one that has them.
        dadosLicitacao(ti.Get_DadosLicitacao(), 5100001, u"Licencas de software"_s, 0);
        ti.Set_FinalidadeEquipamento(u"Secretaria de Financas"_s);
        ti.Set_CompatibilidadeCompuitadoresSistemas(u"S"_s);
        ti.Set_PedidoSubstituicaoEquipamentoAntigos(u"N"_s);
        ti.Set_PedidoNomesMarcas(u"N"_s);
        ti.Set_DescricaoTecnica(u"S"_s);
        ti.Set_SoftwareProprietario(u"S"_s);
        ti.Set_ManuaisEmPortugues(u"S"_s);
        ti.Set_CertificadoANATEL(u"N"_s);
        loteDeCompra(ti.Get_Lote());
        r.Set_PublicacaoAtoRatificacaoDt(QDate(2017, 4, 3));
        const auto recursos = r.Get_ExistenciaRecursosSim();
        // Equal to the total that dadosLicitacao() sets for the tender, 15800, so the reserved
        // resources cover it in full. The credit operation added below accounts for 5000 of that
        // sum.
        recursos.Set_ExistenciaRecursosValor(money("15800"));
        recursos.Set_ExistenciaRecursosDt(QDate(2017, 3, 28));
        recursos.Set_Tesouro(u"S"_s);
        const auto credito = recursos.Get_OperacoesCredito().Add();
        credito.Set_AgenteFinanceiro(u"Desenvolve SP"_s);
        credito.Set_ContratoFinanciamentoNum(77);
        credito.Set_ContratoFinanciamentoAno(2016);
        credito.Set_RepasseContratoFinanciamentoValor(money("5000"));
        r.Get_Artigo16().Set_Artigo16(u"S"_s);
        r.Get_Artigo16().Set_EstimativaTrienal(u"S"_s);
        r.Get_Artigo16().Set_AdequacaoPlano(u"S"_s);
        r.Set_ExisteParecerTecnicoJuridico(u"S"_s);
        r.Set_AudienciaPublicaProcLicNao(u"N"_s);
        // The modality number goes with the block: 10 is used with the dispensa block here and in
        // the third record, 11 with the inexigibilidade block in the second. The legal ground
        // follows the same split, article 24 for the former and article 25 for the latter.
        r.Get_ContratacaoDiretaDispensaLicitacao().Set_ModalidadeLicitacao(10);
        r.Get_ContratacaoDiretaDispensaLicitacao().Set_FundamentoLei8666Art24(2);
        r.Set_ExisteJustificativaContratacaoDireta(u"S"_s);
        r.Set_TrataContratacaoFundArt3Resolucao072014(u"N"_s);
        autorizacao(r);
    }
    {
        const auto r = doc->Get_RegistroPrecosNao3().Add();
        const auto compras = r.Get_ComprasServicos();
        compras.Set_ObjetoLicitacao(2);
        // The large code does not fit in 32 bits, hence the LL suffix. The count of 2 produces the
        // accreditation notices of 10 and 20 April.
        dadosLicitacao(compras.Get_DadosLicitacao(), 4294967296LL, u"Credenciamento de clinicas"_s, 2);
        loteDeCompra(compras.Get_Lote());
        compras.Get_Amostra().Set_AmostrasItem(u"N"_s);
        r.Set_PublicacaoAtoRatificacaoNao(u"N"_s);
        r.Set_ExistenciaRecursosNao(u"N"_s);
        r.Get_Artigo17().Set_Artigo17(u"S"_s);
        r.Get_Artigo17().Set_MetasResultado(u"S"_s);
        r.Get_Artigo17().Set_MedidasCompensacao(u"S"_s);
        r.Get_Artigo17().Set_PrevisaoPpaLdo(u"S"_s);
        r.Set_ExisteParecerTecnicoJuridico(u"S"_s);
        // This record gives a date for the public hearing, where the other two use the "Nao"
        // member. Only one of the two members is set in any record.
        r.Set_AudienciaPublicaProcLicDt(QDate(2017, 3, 20));
        r.Get_ContratacaoDiretaInexigibilidadeLicitacao().Set_ModalidadeLicitacao(11);
        r.Get_ContratacaoDiretaInexigibilidadeLicitacao().Set_FundamentoLei8666Art25(1);
        r.Set_ExisteJustificativaContratacaoDireta(u"S"_s);
        r.Set_TrataContratacaoFundArt3Resolucao072014(u"N"_s);
        autorizacao(r);
    }
    {
        const auto r = doc->Get_RegistroPrecosNao3().Add();
        const auto obras = r.Get_ObrasServicosEngenharia();
        obras.Set_ObjetoLicitacaoEN(2);
        dadosLicitacao(obras.Get_DadosLicitacao(), 5100003, u"Reparo emergencial de ponte"_s, 0);
        // Built in place instead of through loteDeCompra(): this lot is another type, takes its
        // execution type as a number and not as text, and also needs the kind of work, the place
        // and the coordinates.
        const auto lote = obras.Get_Lote().Add();
        lote.Set_NumeroLote(1);
        lote.Set_DescricaoLote(u"Reparo estrutural"_s);
        lote.Set_TipoExecucao(1);
        lote.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
        lote.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"449051"_s);
        // A list of plain values: Add() takes the value itself, unlike the node lists, where Add()
        // returns an entry to be filled.
        lote.Get_TipoObraServicoEng().Get_ConservacaoReparacaoManutencaoDe().Add(2);
        lote.Set_LocalObraServico(u"Ponte do Ribeirao, km 3"_s);
        // Coordinates are text, so the trailing zeros survive as written; a floating-point value
        // would not remember them.
        lote.Set_Latitude(u"-22.8800"_s);
        lote.Set_Longitude(u"-47.1000"_s);
        lote.Set_OrcamentoLoteNao(u"N"_s);
        obras.Get_VistaTecnica().Set_VTecQtidadeEmpresas(1);
        obras.Get_VistaTecnica().Set_VTecItemEdital(3);
        obras.Get_VistaTecnica().Set_VTecPrazoEmDias(2);
        obras.Get_VistaTecnica().Set_VTecExigeCurriculoProfissional(u"S"_s);
        obras.Get_VistaTecnica().Set_VTecExigeCREA_SP(u"S"_s);
        r.Set_PublicacaoAtoRatificacaoDt(QDate(2017, 5, 2));
        r.Set_ExistenciaRecursosNao(u"N"_s);
        // Stands in place of the Artigo16 and Artigo17 blocks of the two previous records.
        r.Set_NaoSeEnquadra(u"S"_s);
        r.Set_ExisteParecerTecnicoJuridico(u"S"_s);
        r.Set_AudienciaPublicaProcLicNao(u"N"_s);
        r.Get_ContratacaoDiretaDispensaLicitacao().Set_ModalidadeLicitacao(10);
        r.Get_ContratacaoDiretaDispensaLicitacao().Set_FundamentoLei8666Art24(4);
        r.Set_ExisteJustificativaContratacaoDireta(u"S"_s);
        r.Set_TrataContratacaoFundArt3Resolucao072014(u"N"_s);
        autorizacao(r);
    }
    return doc;
}

// --- empenho ---------------------------------------------------------------------

emp::DocumentoEmpenho empenhos() {
    auto doc =
        novo<emp::DocumentoEmpenho>(emp::NewEmpenho, proc::Leiaute::Empenho, u"AUDESP4_EMPENHO_2017_A");
    // The second code is 4294967301, or 2 to the power 32 plus 5, so a cut to 32 bits would show
    // up as 5. Note 1532 of 2 May 2017 is cited again by the contract, execution, fiscal document
    // and payment fixtures; change its number or date in all of them together.
    const struct {
        qint64 ajuste;
        int numero;
        QDate data;
        const char* valor;
    } notas[] = {{6200015, 1532, QDate(2017, 5, 2), "12500.4"},
                 {4294967301LL, 1533, QDate(2017, 5, 3), "980"}};
    for (const auto& n : notas) {
        const auto item = doc->Get_ArrayNovoEmpenho().Add();
        item.Set_CodigoAjuste(n.ajuste);
        notaEmpenho(item.Get_Empenho(), n.numero, n.data, n.valor);
    }
    return doc;
}

// --- exigências de obras -----------------------------------------------------------

exo::DocumentoExigenciasObras exigenciasDeObras() {
    auto doc = novo<exo::DocumentoExigenciasObras>(exo::NewExigenciasObras, proc::Leiaute::ExigenciasObras,
                                                   u"AUDESP4_EXIGENCIASOBRAS_2017_A");
    {
        const auto e = doc->Get_ArrayExigenciasObras().Add();
        e.Set_CodigoAjuste(4294967296LL);
        e.Set_ExisteRelatorioImpactoAmbiental(u"S"_s);
        e.Set_ObraContemplaExigenciasArtigosEstadual1126302(u"S"_s);
        e.Set_ConstaAlvaraConstrucaoObra(u"S"_s);
        e.Get_ObraRodoviariaSaneamentoSim().Set_HouveLevantamentoCondicoesFisicasAreasSelecionadas(u"S"_s);
        e.Get_ObraRodoviariaSaneamentoSim().Set_AreasSelecionadasAdotadosCriteriosTecnicosArt6IXLei866693(
            u"S"_s);
        e.Set_HouvePadronizacaoTipoClasseArt11Lei866693(u"N"_s);
        e.Set_ExisteAnotacoesResponsabilidadeTecnicaART(u"S"_s);
        // The counter supplies type, number and day together: the first pass gives type 1,
        // LI-1/2017 and 1 February, the second type 2, LI-2/2017 and 2 February.
        for (int n = 1; n <= 2; ++n) {
            const auto licenca = e.Get_LicencaAmbientalSim().Add();
            licenca.Set_TipoLicenciamento(n);
            licenca.Set_NumLicenca(u"LI-%1/2017"_s.arg(n));
            licenca.Set_DataLicenca(QDate(2017, 2, n));
        }
    }
    {
        const auto e = doc->Get_ArrayExigenciasObras().Add();
        e.Set_CodigoAjuste(6200020);
        e.Set_ExisteRelatorioImpactoAmbiental(u"N"_s);
        e.Set_ObraContemplaExigenciasArtigosEstadual1126302(u"S"_s);
        e.Set_ConstaAlvaraConstrucaoObra(u"S"_s);
        e.Set_ObraRodoviariaSaneamentoNao(u"N"_s);
        e.Set_HouvePadronizacaoTipoClasseArt11Lei866693(u"S"_s);
        e.Set_ExisteAnotacoesResponsabilidadeTecnicaART(u"S"_s);
        e.Set_LicencaAmbientalNao(u"N"_s);
    }
    return doc;
}

// --- ajuste ------------------------------------------------------------------------

ajs::DocumentoAjuste ajustesComContratos() {
    auto doc = novo<ajs::DocumentoAjuste>(ajs::NewAjuste, proc::Leiaute::Ajuste, u"AUDESP4_AJUSTE_2017_A");
    // The contract number is kept as text so that 0012 keeps its leading zeros. The second row's
    // tender code exceeds 32 bits.
    const struct {
        bool proprioOrgao;
        qint64 licitacao;
        qint64 ajuste;
        const char16_t* numero;
        bool garantia; // guarantee and manager, else the "no" answers
    } registros[] = {{true, 4100101, 6200015, u"0012", true}, {false, 4294967296LL, 6200016, u"0013", false}};
    for (const auto& reg : registros) {
        const auto a = doc->Get_ArrayAjuste().Add();
        if (reg.proprioOrgao) {
            a.Set_LicitacaoProprioOrgaoSim(u"S"_s);
        } else {
            // Another body's tender has to be identified, so this branch names a municipality and
            // an entity, 6292 and 456, neither of which appears in kCabecalho. The other branch
            // needs only the answer S.
            a.Get_LicitacaoProprioOrgaoNao().Set_Municipio(u"6292"_s);
            a.Get_LicitacaoProprioOrgaoNao().Set_Entidade(456);
        }
        a.Set_CodigoLicitacao(reg.licitacao);
        const auto c = a.Get_Contrato().Add();
        c.Set_CodigoAjuste(reg.ajuste);
        // Lot numbers 1 and 3 leave a gap, so they are values to be carried over and cannot be
        // mistaken for positions in the list.
        c.Get_NumeroLotes().Add(1);
        c.Get_NumeroLotes().Add(3);
        c.Set_NumContrato(QString::fromUtf16(reg.numero));
        c.Set_AnoContrato(2017);
        c.Set_ValorContrato(money("48200.9"));
        c.Set_ObjetoContrato(u"Fornecimento de material escolar"_s);
        c.Set_Quantidade(money("2"));
        c.Set_UnidadeMedida(u"ITEM"_s);
        c.Set_CNPJ(u"11222333000181"_s);
        c.Set_NomeRazaoSocial(u"PAPELARIA CENTRAL LTDA"_s);
        c.Set_ClausulasFinanceira(u"Pagamento em 30 dias"_s);
        c.Get_ClassificacaoEconomica().Set_TipoClassificacaoEconomica(2);
        c.Get_ClassificacaoEconomica().Set_CodigoClassificacaoEconomica(u"339030"_s);
        // The two notes add up to the contract value: 24100.45 twice is 48200.90. Change the three
        // amounts together.
        notaEmpenho(c.Get_NotaEmpenho().Add(), 1532, QDate(2017, 5, 2), "24100.45");
        notaEmpenho(c.Get_NotaEmpenho().Add(), 1540, QDate(2017, 6, 1), "24100.45");
        if (reg.garantia) {
            c.Get_ExigenciaGarantiaSim().Set_ValorGarantia(money("2410"));
            // The rate is in percent, 5 and not 0.05. Five percent of 48200.90 is 2410.045, which
            // matches the guarantee of 2410 once the fraction is dropped.
            c.Get_ExigenciaGarantiaSim().Set_ValorGarantiaPercentualContrato(money("5"));
            c.Get_ExigenciaGarantiaSim().Set_ClausulasGarantia(u"Clausula 8"_s);
        } else {
            c.Set_ExigenciaGarantiaNao(u"N"_s);
        }
        c.Set_ClausulasPenaisSim(u"Clausula 12"_s);
        if (reg.garantia) {
            c.Get_GestorDoContratoSim().Set_GestorCPF(u"11144477735"_s);
            c.Get_GestorDoContratoSim().Set_GestorCargo(u"Diretor de Compras"_s);
        } else {
            c.Set_GestorDoContratoNao(u"N"_s);
        }
        // The dates keep a plausible order: signed on 28 April, in force from 1 May to 31
        // December, extract published on 4 May.
        c.Set_InicioVigenciaDt(QDate(2017, 5, 1));
        c.Set_FimVigenciaDt(QDate(2017, 12, 31));
        c.Set_AssinaturaDt(QDate(2017, 4, 28));
        publicacao(c.Get_PublicacaoExtratoContrato().Add(), QDate(2017, 5, 4), u"Extrato do contrato"_s);
        termoCiencia(c.Get_TermoCienciaContratantes().Add(), u"11144477735"_s, u"MARIA HELENA COSTA"_s);
        termoCiencia(c.Get_TermoCienciaContratados().Add(), u"52998224725"_s, u"ANA MARIA DE SOUZA"_s);
    }
    return doc;
}

// Same layout and schema name as ajustesComContratos(), but the record hangs from a commitment
// note instead of a contract, and the supplier is a person identified by CPF. That same CPF and
// name are repeated for the contracted signatory below.
ajs::DocumentoAjuste ajustesComEmpenhos() {
    auto doc = novo<ajs::DocumentoAjuste>(ajs::NewAjuste, proc::Leiaute::Ajuste, u"AUDESP4_AJUSTE_2017_A");
    const auto a = doc->Get_ArrayAjuste().Add();
    a.Set_LicitacaoProprioOrgaoSim(u"S"_s);
    a.Set_CodigoLicitacao(4100110);
    const auto n = a.Get_NotaEmpenhoDocSimilar().Add();
    n.Set_CodigoAjuste(6200030);
    n.Get_NumeroDosLotes().Add(2);
    n.Set_CPF(u"74682489070"_s);
    n.Set_NomeRazaoSocial(u"JOSE CARLOS PEREIRA"_s);
    // Here the note is a single child reached by its getter, whereas a contract holds a list of
    // notes and needs Add() for each.
    notaEmpenho(n.Get_NotaEmpenho(), 1601, QDate(2017, 6, 12), "3200");
    termoCiencia(n.Get_TermoCienciaContratantes().Add(), u"11144477735"_s, u"MARIA HELENA COSTA"_s);
    termoCiencia(n.Get_TermoCienciaContratados().Add(), u"74682489070"_s, u"JOSE CARLOS PEREIRA"_s);
    return doc;
}

// --- termo aditivo -------------------------------------------------------------------

tad::DocumentoTermoAditivo termosAditivos() {
    auto doc = novo<tad::DocumentoTermoAditivo>(tad::NewTermoAditivo, proc::Leiaute::TermoAditivo,
                                                u"AUDESP4_TERMOADITIVO_2017_A");
    {
        const auto t = doc->Get_ArrayTermoAditivo().Add();
        t.Set_CodigoAjuste(6200015);
        t.Set_TermoAditivoCodigo(4294967296LL);
        t.Set_TermoAditivoNumero(u"1"_s);
        t.Set_TermoAditivoAno(2017);
        // About 25 percent of the contract's 48200.90, as the object text says, and exactly the
        // sum of the two notes below, 6025.1 twice.
        t.Set_TermoAditivoValor(money("12050.2"));
        t.Set_TermoAditivoObjeto(u"Acrescimo de 25% no quantitativo"_s);
        t.Get_TermoAditivoTipo().Set_TipoTAditivo(2);
        t.Get_TermoAditivoJustificativaSim().Set_JustificativaSim(u"S"_s);
        t.Get_TermoAditivoJustificativaSim().Set_JustificativaApresentada(u"Aumento da demanda"_s);
        t.Set_TermoAditivoInicioVigenciaDt(QDate(2017, 9, 1));
        t.Set_TermoAditivoFimVigenciaDt(QDate(2017, 12, 31));
        t.Set_TermoAditivoAssinaturaDt(QDate(2017, 8, 30));
        notaEmpenho(t.Get_NotaEmpenhoDocSimilarSim().Add(), 1701, QDate(2017, 9, 1), "6025.1");
        notaEmpenho(t.Get_NotaEmpenhoDocSimilarSim().Add(), 1702, QDate(2017, 9, 2), "6025.1");
        // The guarantee question is one field holding S or N, not a pair of "Sim" and "Nao"
        // members like its neighbours.
        t.Set_PossuiExigenciaGarantia(u"S"_s);
        t.Get_AutorizacaoAssinaturaSim().Set_AutorizacaoSim(u"S"_s);
        // Authorisation on 25 August comes before the signature on 30 August and the start on 1
        // September.
        t.Get_AutorizacaoAssinaturaSim().Set_TermoAditivoAutorizacaoDt(QDate(2017, 8, 25));
        publicacao(t.Get_TermoAditivoPublicacaoSim().Add(), QDate(2017, 9, 4), u"Extrato do termo aditivo"_s);
        termoCiencia(t.Get_TermoCienciaContratantes().Add(), u"11144477735"_s, u"MARIA HELENA COSTA"_s);
        termoCiencia(t.Get_TermoCienciaContratados().Add(), u"52998224725"_s, u"ANA MARIA DE SOUZA"_s);
    }
    {
        const auto t = doc->Get_ArrayTermoAditivo().Add();
        t.Set_CodigoAjuste(6200016);
        t.Set_TermoAditivoCodigo(7300002);
        t.Set_TermoAditivoNumero(u"2"_s);
        t.Set_TermoAditivoAno(2017);
        // Zero is written explicitly and not left unset, so the record carries a value even though
        // no money changes.
        t.Set_TermoAditivoValor(money("0"));
        t.Set_TermoAditivoObjeto(u"Alteracao do endereco de entrega"_s);
        // The catch-all type uses a nested block with a text code and a description, in place of
        // the plain number set in the first record.
        t.Get_TermoAditivoTipo().Get_TAditivoOutros().Set_TipoTAditivoOutros(u"99"_s);
        t.Get_TermoAditivoTipo().Get_TAditivoOutros().Set_DescricaoTAditivoOutros(u"Alteracao de local"_s);
        t.Set_TermoAditivoJustificativaNao(u"N"_s);
        t.Set_TermoAditivoInicioVigenciaDt(QDate(2017, 10, 1));
        t.Set_TermoAditivoFimVigenciaDt(QDate(2017, 12, 31));
        t.Set_TermoAditivoAssinaturaDt(QDate(2017, 9, 28));
        t.Set_NotaEmpenhoDocSimilarNao(u"N"_s);
        t.Set_PossuiExigenciaGarantia(u"N"_s);
        t.Set_AutorizacaoAssinaturaNao(u"N"_s);
        t.Set_TermoAditivoPublicacaoNao(u"N"_s);
        termoCiencia(t.Get_TermoCienciaContratantes().Add(), u"11144477735"_s, u"MARIA HELENA COSTA"_s);
        // The ampersand in the company name is a reserved character in XML and has to be escaped
        // when the document is written.
        termoCiencia(t.Get_TermoCienciaContratados().Add(), u"60701190000104"_s,
                     u"TECNOLOGIA & SISTEMAS S/A"_s);
    }
    return doc;
}

// --- execução ----------------------------------------------------------------------

namespace {

// The common rows, in schema order, through any of the three blocks.
void comum(const exe::IXMLExecucaoComum_t& b, int variante) {
    b.Set_SituacaoDoAjuste(variante == 0 ? 1 : 2);
    b.Set_DataDeEntrega(QDate(2017, 8, 10 + variante));
    if (variante == 1) {
        const auto nao = b.Get_ExecucaoAcordoCronogramaNao();
        nao.Set_AcordoCronogramaNao(u"N"_s);
        nao.Set_AcordoCronogramaNaoMotivo(u"Atraso do fornecedor"_s);
        nao.Set_MotivoAceitoAdministracao(u"S"_s);
    } else {
        b.Set_ExecucaoAcordoCronogramaSim(u"S"_s);
    }
    if (variante == 2) {
        b.Get_ObraPublicaEstaParalisadaSim().Set_ObraParalisadaSim(u"S"_s);
        b.Get_ObraPublicaEstaParalisadaSim().Set_ObraPublicaMotivoParalisacao(u"Chuvas"_s);
    } else {
        // Variants 0 and 1 go to the purchase blocks, so the answer is that this is no public
        // work, given as S although the member's name contains "Nao".
        b.Set_ObraPublicaEstaParalisadaNaoObra(u"S"_s);
    }
    b.Set_FormaRecebimento(1);
    b.Set_FormaRecebimentoDt(QDate(2017, 8, 15));
    b.Set_ExisteTermoAssinadoPelasPartes(u"S"_s);
    b.Set_ExisteVistoriaComproveAdequacaoObjeto(u"S"_s);
    switch (variante) {
    case 0:
        b.Set_InexecucaoNao(u"N"_s);
        break;
    case 1:
        b.Get_InexecucaoParcial().Set_InexecucaoSim(u"S"_s);
        b.Get_InexecucaoParcial().Set_InexecucaoMotivo(u"Entrega parcial"_s);
        break;
    default:
        b.Get_InexecucaoTotal().Set_InexecucaoSim(u"S"_s);
        b.Get_InexecucaoTotal().Set_InexecucaoMotivo(u"Abandono da obra"_s);
        b.Get_InexecucaoTotal().Set_ExisteAplicacaoSancoes(u"S"_s);
        break;
    }
    if (variante == 2) {
        b.Set_LiquidacaoDocSimilarNao(u"N"_s);
        // Leaves before the settlement entry. Keep the settlement last, because any common row
        // added after this point would be missing from variant 2.
        return;
    }
    // Settles note 1532 in full, for the 24100.45 it carries in ajustesComContratos().
    const auto l = b.Get_LiquidacaoDocSimilarSim().Add();
    l.Set_NotaEmpenhoNumero(1532);
    l.Set_NotaEmpenhoDataEmissao(QDate(2017, 5, 2));
    l.Set_LiquidacaoEmpenhoDt(QDate(2017, 8, 16));
    l.Set_LiquidacaoEmpenhoValor(money("24100.45"));
}

// Works on the plain and the IT kinds of responsible person alike, since it uses only the setters
// they share. The IT kinds need one more answer, which the caller adds.
template <class Responsavel> void responsavel(const Responsavel& r) {
    r.Set_CPFResponsavel(u"39053344705"_s);
    r.Set_Nome(u"PEDRO ALVES"_s);
    r.Set_Cargo(u"Almoxarife"_s);
}

} // namespace

// Builds three executions, one per block type, pairing each with its own variant of comum(). The
// common rows are written first and the fields specific to the block follow.
exe::DocumentoExecucao execucoes() {
    auto doc =
        novo<exe::DocumentoExecucao>(exe::NewExecucao, proc::Leiaute::Execucao, u"AUDESP4_EXECUCAO_2017_A");
    {
        const auto r = doc->Get_ArrayExecucao().Add();
        r.Set_CodigoAjuste(6200015);
        const auto b = r.Get_ExecucaoComprasServico();
        comum(b, 0);
        b.Set_ExecucaoFornecimentoObjetoContratual(1);
        b.Set_ObjetoDecorrenteImportacao(u"N"_s);
        responsavel(b.Get_ResponsavelRecebimento().Add());
        b.Set_PrestacaoServicoNao(u"N"_s);
        b.Set_ConferenciaMedicaoNao(u"N"_s);
    }
    {
        const auto r = doc->Get_ArrayExecucao().Add();
        r.Set_CodigoAjuste(4294967296LL);
        const auto b = r.Get_ExecucaoComprasServicoTI();
        comum(b, 1);
        b.Set_ExecucaoFornecimentoObjetoContratual(2);
        b.Set_ObjetoDecorrenteImportacao(u"S"_s);
        // The entry is kept in a variable because two steps write to it; calling Add() again for
        // the IT answer would append a second, incomplete person. The measurement's responsible
        // person below is handled the same way.
        const auto ti = b.Get_ResponsavelRecebimentoTI().Add();
        responsavel(ti);
        ti.Set_ResponsavelAreaTI(u"S"_s);
        const auto servico = b.Get_PrestacaoServicoSim();
        servico.Set_PrestacaoServico(u"S"_s);
        servico.Set_HouveTransferencia(u"N"_s);
        servico.Set_MONumeroEmpregadoEstabelecidoEdital(u"S"_s);
        servico.Set_ExisteControleServicoPrestado(u"S"_s);
        const auto medicao = b.Get_ConferenciaMedicaoSim();
        medicao.Set_NumeroMedicao(1);
        medicao.Set_ConferenciaDt(QDate(2017, 8, 20));
        medicao.Set_PercentualExecucao(money("40"));
        medicao.Set_HouveSupressaoObraBensServico(u"N"_s);
        const auto conferente = medicao.Get_ResponsavelRecebimentoMedicaoTI().Add();
        responsavel(conferente);
        conferente.Set_ResponsavelAreaTI(u"S"_s);
    }
    {
        const auto r = doc->Get_ArrayExecucao().Add();
        r.Set_CodigoAjuste(6200020);
        const auto b = r.Get_ExecucaoObrasEngenharia();
        comum(b, 2);
        responsavel(b.Get_ResponsavelRecebimento().Add());
        b.Get_ObrasCorpoTecnico().Set_ResponsavelObraCorrespondeContrato(u"S"_s);
        b.Get_ObrasCorpoTecnico().Set_ContratadaMantemPrepostoNaObra(u"S"_s);
        b.Get_ObrasCorpoTecnico().Set_FiscalCredenciadoCREALei8666693art67(u"S"_s);
        const auto medicao = b.Get_ConferenciaMedicaoSim();
        medicao.Set_NumeroMedicao(3);
        medicao.Set_ConferenciaDt(QDate(2017, 9, 5));
        // A percentage passed through money() like the amounts, with 62.5 covering a fraction
        // where the IT record has a whole 40.
        medicao.Set_PercentualExecucao(money("62.5"));
        medicao.Set_HouveSupressaoObraBensServico(u"N"_s);
        responsavel(medicao.Get_ResponsavelRecebimentoMedicao().Add());
    }
    return doc;
}

// --- documento fiscal and pagamento --------------------------------------------------

dfi::DocumentoDocumentoFiscal documentosFiscais() {
    auto doc = novo<dfi::DocumentoDocumentoFiscal>(dfi::NewDocumentoFiscal, proc::Leiaute::DocumentoFiscal,
                                                   u"AUDESP4_DOCUMENTOFISCAL_2017_A");
    // Document numbers are text: one has leading zeros, the other letters, a hyphen and a space,
    // none of which an integer field could hold.
    const struct {
        qint64 ajuste;
        int medicao;
        const char16_t* numero;
        const char* valor;
    } documentos[] = {{6200015, 1, u"000123", "12050.23"}, {4294967296LL, 2, u"NF-e 4521", "980"}};
    for (const auto& d : documentos) {
        const auto item = doc->Get_ArrayDocumentoFiscal().Add();
        item.Set_CodigoAjuste(d.ajuste);
        const auto f = item.Get_DocFiscal();
        f.Set_MedicaoNumero(d.medicao);
        f.Set_NotaEmpenhoNumero(1532);
        f.Set_NotaEmpenhoDataEmissao(QDate(2017, 5, 2));
        f.Set_DocumentoFiscalNumero(QString::fromUtf16(d.numero));
        f.Set_DocumentoFiscalUF(u"SP"_s);
        f.Set_DocumentoFiscalValor(money(d.valor));
        f.Set_DocumentoFiscalDataEmissao(QDate(2017, 8, 14));
    }
    return doc;
}

// Builds one payment per row. Contract code, amount paid and the social security answer come from
// the table; the measurement, commitment note and fiscal document references are constant.
pag::DocumentoPagamento pagamentos() {
    auto doc = novo<pag::DocumentoPagamento>(pag::NewPagamento, proc::Leiaute::Pagamento,
                                             u"AUDESP4_PAGAMENTO_2017_A");
    // The first amount equals the 12050.23 of fiscal document 000123. The second, 979.99, has
    // digits in both decimal places, just below a round 980, so rounding to a whole number would
    // be noticed.
    const struct {
        qint64 ajuste;
        const char* pago;
        const char16_t* encargos;
    } pagamentos[] = {{6200015, "12050.23", u"S"}, {4294967296LL, "979.99", u"N"}};
    for (const auto& p : pagamentos) {
        const auto item = doc->Get_ArrayPagamento().Add();
        item.Set_CodigoAjuste(p.ajuste);
        const auto pagto = item.Get_Pagto();
        pagto.Set_MedicaoNumero(1);
        pagto.Set_NotaEmpenhoNumero(1532);
        pagto.Set_NotaEmpenhoDataEmissao(QDate(2017, 5, 2));
        pagto.Set_DocumentoFiscalNumero(u"000123"_s);
        pagto.Set_DocumentoFiscalDataEmissao(QDate(2017, 8, 14));
        pagto.Set_DocumentoFiscalUF(u"SP"_s);
        pagto.Set_NotaFiscalValorPago(money(p.pago));
        pagto.Set_NotaFiscalPagtoDt(QDate(2017, 8, 30));
        pagto.Set_RecolhidoEncargosPrevidenciario(QString::fromUtf16(p.encargos));
    }
    return doc;
}

} // namespace voxa::test
