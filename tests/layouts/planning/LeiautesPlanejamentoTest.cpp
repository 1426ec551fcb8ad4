// The planning layouts' common conventions: the root's namespaces and schema
// location, the header with a variant's extra element after the common five,
// the legislation reference (kind as attribute, number as child), and the
// amount and quantity forms of the shared goal and indicator types.
#include "layouts/planning/CadastroPlanejamento.h"
#include "layouts/planning/Leiautes.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::layouts::planejamento;

namespace {

// Builds a small document with a header and one legislation reference, then compares whole lines
// from the root tag down. Indentation, prefixes and element order are all part of the comparison.
TEST(LeiautesPlanejamento, RaizCabecalhoELegislacao) {
    auto doc = cadastro::NewCadastroPlanejamento(u"AUDESP_CADASTRO_PLANEJAMENTO_2017_A"_s);
    const auto d = doc->Get_Descritor();
    // Fills the five common fields in one call. The entity 0 is a real value here and is written
    // as "0", not left out.
    preencheDescritor(d, {2017, QString::fromLatin1(leiaute(Peca::Cadastro).tipoDocumento), 0, u"3504"_s,
                          QDate(2017, 9, 5)});
    // Set after the common fields on purpose: the expected header has this element behind
    // DataCriacaoXML.
    d.Set_CicloOrcamento(u"3"_s);
    const auto lei = doc->Get_LeisDecretos().Add();
    lei.Get_Legislacao().Set_Tipo(u"03"_s);
    lei.Get_Legislacao().Set_Numero(u"320/2017"_s);
    lei.Get_Legislacao().Set_DataPublicacao(QDate(2017, 4, 25));
    // A null date writes no element, so the expected lines go from DataPublicacao straight to the
    // closing tag.
    lei.Get_Legislacao().Set_DataVigencia(QDate());
    const QStringList linhas = doc.lines();
    ASSERT_GE(linhas.size(), 12);
    EXPECT_EQ(linhas[1], u"<CadastroPlanejamento xmlns=\"http://www.tce.sp.gov.br/audesp/xml/planejamento\" "
                         u"xmlns:aux=\"http://www.tce.sp.gov.br/audesp/xml/auxiliar\" "
                         u"xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\" "
                         u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         u"xsi:schemaLocation=\"http://www.tce.sp.gov.br/audesp/xml/planejamento "
                         u"../pecasplanejamento/AUDESP_CADASTRO_PLANEJAMENTO_2017_A.XSD\">"_s);
    const QStringList esperado{
        u"  <Descritor>"_s,
        u"    <gen:AnoExercicio>2017</gen:AnoExercicio>"_s,
        u"    <gen:TipoDocumento>PLAN-CADASTRO</gen:TipoDocumento>"_s,
        u"    <gen:Entidade>0</gen:Entidade>"_s,
        u"    <gen:Municipio>3504</gen:Municipio>"_s,
        u"    <gen:DataCriacaoXML>2017-09-05</gen:DataCriacaoXML>"_s,
        u"    <gen:CicloOrcamento>3</gen:CicloOrcamento>"_s,
        u"  </Descritor>"_s,
        u"  <LeisDecretos>"_s,
        u"    <Legislacao Tipo=\"03\">"_s,
        u"      <aux:Numero>320/2017</aux:Numero>"_s,
        u"      <aux:DataPublicacao>2017-04-25</aux:DataPublicacao>"_s,
        u"    </Legislacao>"_s,
    };
    // mid() returns fewer lines when the document is too short, so a missing line shows as a
    // difference between the lists.
    EXPECT_EQ(linhas.mid(2, esperado.size()), esperado);
}

// Sends the same value through an amount and a quantity. Amounts get two decimals, rounded half
// away from zero: 0.125 becomes 0.13, and -0.001 becomes 0.00 without a sign. Quantities keep up
// to four decimals and drop trailing zeros, so 1234567.0035 stays whole and 3 has no decimal
// point.
TEST(LeiautesPlanejamento, ValoresEQuantidades) {
    const struct {
        const char* valor;
        const char* dinheiro;
        const char* quantidade;
    } casos[] = {
        {"0", "0.00", "0"},           {"1.5", "1.50", "1.5"},
        {"3", "3.00", "3"},           {"0.125", "0.13", "0.125"},
        {"-2.5", "-2.50", "-2.5"},    {"1234567.0035", "1234567.00", "1234567.0035"},
        {"0.0001", "0.00", "0.0001"}, {"-0.001", "0.00", "-0.001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        auto doc = cadastro::NewCadastroPlanejamento(u"X"_s);
        const auto item = doc->Get_Programa().Add();
        // Wraps the program's own element in the shared goal type; what `meta` sets can be found
        // as children of `item`.
        const cadastro::TXMLMFCF_t meta(item);
        meta.Set_QuantidadeMetaFisica(*Money::parse(c.valor));
        meta.Set_ValorCustoFinanceiro(*Money::parse(c.valor));
        const cadastro::TXMLIndicadorAnual_t indice(doc->Get_Programa().Add());
        indice.Set_IndiceRecente(*Money::parse(c.valor));
        EXPECT_EQ(item.findChild(u"QuantidadeMetaFisica"_s).text(), QString::fromLatin1(c.quantidade));
        EXPECT_EQ(item.findChild(u"ValorCustoFinanceiro"_s).text(), QString::fromLatin1(c.dinheiro));
        // Compared with the quantity column: the index must come back unrounded, so 0.0001 may not
        // turn into 0.
        EXPECT_EQ(indice.Get_IndiceRecente(), *Money::parse(c.quantidade));
    }
    // An empty goal is written "0".
    auto doc = cadastro::NewCadastroPlanejamento(u"X"_s);
    const cadastro::TXMLMFCF_t meta(doc->Get_Programa().Add());
    meta.Set_QuantidadeMetaFisica(Money());
    EXPECT_EQ(meta.findChild(u"QuantidadeMetaFisica"_s).text(), u"0"_s);
}

} // namespace
