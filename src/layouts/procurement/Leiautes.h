// The ten procurement layouts of the court and the start of their documents.
//
// Every procurement document begins the same way: version "1.0", encoding
// ISO-8859-1, the document element of the layout, the default namespace (the
// layout's namespace followed by one blank, which the file writer keeps),
// the prefixes ns1, ns2 and ns3 of the layout's group, and xsi:schemaLocation.
// Group A: ns1 tagcomum, ns2 generico, ns3 the layout; group B: ns1 the
// layout, ns2 tagcomum, ns3 generico. The header (Descritor) and the records
// are then filled through the layout's bindings.
#pragma once

#include "core/xml/Document.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <string_view>

namespace voxa::layouts::procurement {

enum class Grupo { A, B };

enum class Leiaute {
    Licitacao0,
    Licitacao1,
    Licitacao3,
    Ajuste,
    Empenho,
    TermoAditivo,
    Execucao,
    ExigenciasObras,
    DocumentoFiscal,
    Pagamento,
};

struct LeiauteInfo {
    Leiaute leiaute;
    std::u16string_view caminho; // "/audesp/xml/licitacao0", after the court's base
    Grupo grupo;
    std::u16string_view elemento;      // the document element, "ns3:Licitacao"
    std::u16string_view itemRegistro;  // the record list's item tag
    std::u16string_view tipoRegistro;  // the record type
    std::u16string_view tipoDocumento; // Descritor's TipoDocumento
    std::u16string_view tipoGravacao;  // the file writer's kind ("" for none)
    std::u16string_view arquivo;       // file name; "%1" where the generator puts its variant
};

inline constexpr std::array<LeiauteInfo, 10> kLeiautes = {{
    {Leiaute::Licitacao0, u"/audesp/xml/licitacao0", Grupo::A, u"ns3:Licitacao", u"ns3:RegistroPrecosSim",
     u"RegistroPrecosSim_t", u"LICITACAO-REGISTRO-PRECOS-SIM-TODAS-MODALIDADES", u"LIC_REG_SIM",
     u"AUDESP4_0_REGISTRO_PRECO.XML"},
    {Leiaute::Licitacao1, u"/audesp/xml/licitacao1", Grupo::A, u"ns3:Licitacao", u"ns3:RegistroPrecosNao1",
     u"RegistroPrecosNao1_t", u"LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL",
     u"LIC_REG_NAO", u"AUDESP4_1_LICITACAO.XML"},
    {Leiaute::Licitacao3, u"/audesp/xml/licitacao3", Grupo::A, u"ns3:Licitacao", u"ns3:RegistroPrecosNao3",
     u"RegistroPrecosNao3_t", u"LICITACAO-REGISTRO-PRECOS-NAO-CONTRATACAO-DIRETA", u"LIC_DISP_INEX",
     u"AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML"},
    {Leiaute::Ajuste, u"/audesp/xml/ajuste", Grupo::A, u"ns3:Ajuste", u"ns3:ArrayAjuste", u"ArrayAjuste_t",
     u"AJUSTE", u"", u"AUDESP4_0_AJUSTE_%1.XML"},
    {Leiaute::Empenho, u"/audesp/xml/empenho", Grupo::A, u"ns3:Empenho", u"ns3:ArrayNovoEmpenho",
     u"ArrayNovoEmpenho_t", u"EMPENHO", u"", u"AUDESP4_EMPENHO.XML"},
    {Leiaute::TermoAditivo, u"/audesp/xml/termoaditivo", Grupo::A, u"ns3:TermoAditivo",
     u"ns3:ArrayTermoAditivo", u"ArrayTermoAditivo_t", u"TERMOADITIVO", u"", u"AUDESP4_TERMOADITIVO.XML"},
    {Leiaute::Execucao, u"/audesp/xml/execucao", Grupo::A, u"ns3:Execucao", u"ns3:ArrayExecucao",
     u"ArrayExecucao_t", u"EXECUCAO", u"", u"AUDESP4_EXECUCAO.XML"},
    {Leiaute::ExigenciasObras, u"/audesp/xml/exigenciasobras", Grupo::B, u"ns1:ExigenciasObras",
     u"ns1:ArrayExigenciasObras", u"ArrayExigenciasObras_t", u"EXIGENCIAS-OBRAS", u"",
     u"AUDESP4_EXIGENCIAOBRA.XML"},
    {Leiaute::DocumentoFiscal, u"/audesp/xml/documentofiscal", Grupo::B, u"ns1:DocumentoFiscal",
     u"ns1:ArrayDocumentoFiscal", u"ArrayDocumentoFiscal_t", u"DOCUMENTO-FISCAL", u"",
     u"AUDESP4_DOCUMENTOFISCAL.XML"},
    {Leiaute::Pagamento, u"/audesp/xml/pagamento", Grupo::B, u"ns1:Pagamento", u"ns1:ArrayPagamento",
     u"ArrayPagamento_t", u"PAGAMENTO", u"", u"AUDESP4_PAGAMENTO.XML"},
}};

constexpr const LeiauteInfo& leiauteInfo(Leiaute leiaute) {
    return kLeiautes[std::size_t(leiaute)];
}

// The table lists the layouts in the order of the enumeration.
static_assert([] {
    for (std::size_t i = 0; i < kLeiautes.size(); ++i)
        if (kLeiautes[i].leiaute != Leiaute(i)) return false;
    return true;
}());

// The layout's namespace, without the blank of the default declaration.
QString espacoDeNomes(Leiaute leiaute);
// The schema folder: the last segment of the layout's path ("licitacao0").
QString pastaEsquema(Leiaute leiaute);
// The namespace, " file:../", the folder, "/", the schema name and ".XSD".
QString localizacaoEsquema(Leiaute leiaute, const QString& nomeEsquema);
// The file name; `variante` fills the ajuste file's "CONTRATO" or "EMPENHO".
QString nomeArquivo(Leiaute leiaute, const QString& variante = {});
QString tipoGravacao(Leiaute leiaute);
QString tipoDocumento(Leiaute leiaute);

// A new document of the layout: the declaration, the document element with
// its namespace declarations and xsi:schemaLocation for the XSD base name
// `nomeEsquema` (a layout-name setting). Empty elements are written with a
// start and an end tag.
std::unique_ptr<xml::Document> iniciaDocumento(Leiaute leiaute, const QString& nomeEsquema);

// The values of the header that every generator sets.
struct Cabecalho {
    int anoExercicio = 0; // the exercise year
    int entidade = 0;     // the entity's AUDESP code
    QString municipio;    // the municipality code
    QDate dataCriacao;    // the generation date
};

// Sets the five header elements in their order; TipoDocumento is the layout's.
template <class Descritor>
void preencheDescritor(const Descritor& descritor, Leiaute leiaute, const Cabecalho& cabecalho) {
    descritor.Set_AnoExercicio(cabecalho.anoExercicio);
    descritor.Set_TipoDocumento(tipoDocumento(leiaute));
    descritor.Set_Entidade(cabecalho.entidade);
    descritor.Set_Municipio(cabecalho.municipio);
    descritor.Set_DataCriacaoXML(cabecalho.dataCriacao);
}

} // namespace voxa::layouts::procurement
