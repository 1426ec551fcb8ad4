// Saved regular licitação files: the golden copy of a document with one
// licitação per modality, saved through the file writer with "LIC_REG_NAO",
// and the places the writer's renames and the lists' order decide.
#include "ArquivosSalvos.h"
#include "GoldenFiles.h"
#include "Licitacao1Fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::test;
namespace proc = voxa::layouts::procurement;

namespace {

const QByteArray& salvo() {
    static const QByteArray bytes =
        salvaDocumento(licitacoesPorModalidade().lines(), proc::Leiaute::Licitacao1);
    return bytes;
}

} // namespace

TEST(Licitacao1, GoldenFile) {
    ASSERT_FALSE(salvo().isEmpty());
    EXPECT_TRUE(parsesAsXml(salvo()));
    // Only the pre-qualification's list items keep their bare names; the
    // writer's renames give every other element its prefix.
    EXPECT_EQ(nomesSemPrefixo(salvo()),
              QStringList({u"PublicacaoOficialPre"_s, u"GarantiaPre"_s, u"IndiceEconomicoPre"_s,
                           u"ParticipanteQualificado"_s, u"ParticipanteNaoQualificado"_s,
                           u"PublicacaoJulgamentoPre"_s, u"Recurso"_s,
                           u"HouvePublicacaoHomologacaoPre-qualificacaoSim"_s, u"HomologacaoPreDt"_s}));
    EXPECT_TRUE(matchesGolden(salvo(), u"procurement/licitacao1_modalidades.xml"_s));
}

// The commission is filled member by member, as its query returns the rows;
// each of its lists still keeps its place in the schema's sequence, and the
// designation act follows the members.
TEST(Licitacao1, CommissionListsKeepTheSchemaOrder) {
    QStringList expected;
    for (const char* tag : {"CPFIntegrante", "NomeIntegrante", "AtribuicaoIntegrante",
                            "CargoOcupadoIntegrante", "NaturezaCargoOcupado"})
        for (int member = 0; member < 3; ++member)
            expected.append(u"ns1:"_s + QLatin1String(tag));
    expected << u"ns1:TipoComissaoLicitacao"_s << u"ns1:NumAtoDesignacao"_s << u"ns1:AnoAtoDesignacao"_s
             << u"ns1:AtoDesignacaoComissaoDt"_s;
    EXPECT_EQ(filhos(salvo(), u"<ns3:ComissaoLicitacao>"_s), expected);
}

// A Convite bidder's identification number, written after its lote results,
// comes after them, as the base type's rows come before the derived one's.
TEST(Licitacao1, ConviteBidderRowsFollowTheBaseType) {
    EXPECT_EQ(filhos(salvo(), u"<ns3:LicitanteConviteCPF>"_s),
              QStringList({u"ns1:CPF"_s, u"ns1:Nome"_s, u"ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte"_s,
                           u"ns1:LicitanteLoteItens"_s, u"ns1:LicitanteLoteItens"_s,
                           u"ns1:IdentificacaoLicitante"_s}));
    EXPECT_EQ(
        filhos(salvo(), u"<ns3:LicitanteConviteCNPJ>"_s),
        QStringList({u"ns1:CNPJ"_s, u"ns1:RazaoSocial"_s, u"ns1:LicitanteSocio"_s,
                     u"ns1:LicitanteAdministrador"_s, u"ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte"_s,
                     u"ns1:LicitanteLoteItens"_s, u"ns1:IdentificacaoLicitante"_s}));
}

// Names of the saved file that the binding and the writer decide between
// them: bare tags under a layout element, bare list items, the judgement's
// minutes under a tagcomum element.
TEST(Licitacao1, SavedNamesOfBareTags) {
    const QString text = QString::fromLatin1(salvo());
    for (const char16_t* line :
         {u"<ns3:JulgamentoSemInversao>", u"<ns3:JulgamentoComInversao>", u"<ns1:EditalPublicacao>",
          u"<ns1:ClassificacaoEconomica>", u"<ns1:TipoObraServicoEng>",
          u"<ns1:TransferenciasConveniosEstaduais>", u"<ns1:ConvenioEstadualNum>",
          u"<ns1:ExisteData>S</ns1:ExisteData>", u"<ns1:Data>2017-03-03</ns1:Data>",
          u"<HomologacaoPreDt>2017-02-02</HomologacaoPreDt>", u"<ns1:IndiceEconomicoOutro-Tipo>",
          u"<ns3:CodigoLicitacao>4294967296</ns3:CodigoLicitacao>"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(line))) << QString::fromUtf16(line).toStdString();
}
