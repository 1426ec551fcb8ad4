// Saved files of the direct-contracting licitação and of the contract
// layouts: golden copies of documents filled as their generators fill them,
// saved through the file writer with the layout's kind ("LIC_DISP_INEX" or
// the empty kind), and the places where the layouts' names are irregular.
#include "ArquivosSalvos.h"
#include "ContratacaoFixtures.h"
#include "GoldenFiles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::test;
namespace proc = voxa::layouts::procurement;

namespace {

template <class Documento> std::function<QStringList()> linhas(Documento (*fixture)()) {
    return [fixture] { return fixture().lines(); };
}

} // namespace

TEST(ProcurementLayouts, GoldenFiles) {
    const struct {
        const char* golden;
        proc::Leiaute leiaute;
        const char16_t* variante;
        std::function<QStringList()> lines;
        QStringList semPrefixo; // element names the saved file keeps bare
    } cases[] = {
        {"licitacao3_contratacoes_diretas.xml",
         proc::Leiaute::Licitacao3,
         u"",
         linhas(contratacoesDiretas),
         {}},
        {"empenho.xml", proc::Leiaute::Empenho, u"", linhas(empenhos), {}},
        {"exigenciasobras.xml", proc::Leiaute::ExigenciasObras, u"", linhas(exigenciasDeObras), {}},
        {"ajuste_contratos.xml", proc::Leiaute::Ajuste, u"CONTRATO", linhas(ajustesComContratos), {}},
        {"ajuste_empenhos.xml", proc::Leiaute::Ajuste, u"EMPENHO", linhas(ajustesComEmpenhos), {}},
        {"termoaditivo.xml",
         proc::Leiaute::TermoAditivo,
         u"",
         linhas(termosAditivos),
         {u"NotaEmpenhoDocSimilarSim"_s}},
        {"execucao.xml", proc::Leiaute::Execucao, u"", linhas(execucoes), {}},
        {"documentofiscal.xml", proc::Leiaute::DocumentoFiscal, u"", linhas(documentosFiscais), {}},
        {"pagamento.xml", proc::Leiaute::Pagamento, u"", linhas(pagamentos), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QByteArray bytes = salvaDocumento(c.lines(), c.leiaute, QString::fromUtf16(c.variante));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(parsesAsXml(bytes));
        EXPECT_EQ(nomesSemPrefixo(bytes), c.semPrefixo);
        EXPECT_TRUE(matchesGolden(bytes, u"procurement/"_s + QString::fromLatin1(c.golden)));
    }
}

// The credenciamento is a list of its own: its publications are its
// children, saved as "ns3:PublicacaoCredenciamento", and Insert counts among
// them.
TEST(ProcurementLayouts, CredenciamentoHoldsItsPublications) {
    const auto doc = contratacoesDiretas();
    const auto credenciamento = doc->Get_RegistroPrecosNao3()
                                    .Get_Item(1)
                                    .Get_ComprasServicos()
                                    .Get_DadosLicitacao()
                                    .Get_Credenciamento();
    ASSERT_EQ(credenciamento.Count(), 2);
    const QByteArray bytes = salvaDocumento(doc.lines(), proc::Leiaute::Licitacao3);
    EXPECT_EQ(filhos(bytes, u"<ns3:Credenciamento>"_s),
              QStringList({u"ns3:PublicacaoCredenciamento"_s, u"ns3:PublicacaoCredenciamento"_s}));

    credenciamento.Insert(0).Set_PublicacaoDescr(u"Aviso de prorrogacao"_s);
    EXPECT_EQ(credenciamento.Count(), 3);
    EXPECT_EQ(credenciamento.Get_Item(0).Get_PublicacaoDescr(), u"Aviso de prorrogacao"_s);
    EXPECT_EQ(credenciamento.Get_Item(1).Get_PublicacaoData(), QDate(2017, 4, 10));
}

// The lote numbers of a contract are integers above zero: the list refuses
// 0 and negatives instead of writing a value the court's type rejects, and
// adds nothing.
TEST(ProcurementLayouts, ContractLoteNumbersAreAboveZero) {
    const auto doc = ajustesComEmpenhos();
    const auto lotes =
        doc->Get_ArrayAjuste().Get_Item(0).Get_NotaEmpenhoDocSimilar().Get_Item(0).Get_NumeroDosLotes();
    ASSERT_EQ(lotes.Count(), 1);
    for (const qint32 value : {0, -5}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(lotes.Add(value), proc::ErroLigacao);
        EXPECT_EQ(lotes.Count(), 1);
    }
    lotes.Add(4);
    EXPECT_EQ(lotes.Get_Item(1), 4);
}

// Each execution block begins with the common rows; the IT block's
// measurement check holds IT receivers, and "PrestacaoServicoNao", passed
// bare in the purchases block, is saved with its parent's prefix.
TEST(ProcurementLayouts, ExecutionBlocks) {
    const QByteArray bytes = salvaDocumento(execucoes().lines(), proc::Leiaute::Execucao);
    const QStringList compras = filhos(bytes, u"<ns3:ExecucaoComprasServico>"_s);
    ASSERT_GE(compras.size(), 3);
    EXPECT_EQ(compras.first(), u"ns3:SituacaoDoAjuste"_s);
    EXPECT_TRUE(compras.contains(u"ns3:PrestacaoServicoNao"_s));
    EXPECT_LT(compras.indexOf(u"ns3:LiquidacaoDocSimilarSim"_s),
              compras.indexOf(u"ns3:ResponsavelRecebimento"_s));
    EXPECT_EQ(filhos(bytes, u"<ns3:ConferenciaMedicaoSim>"_s).last(),
              u"ns3:ResponsavelRecebimentoMedicaoTI"_s);
    EXPECT_EQ(filhos(bytes, u"<ns3:ResponsavelRecebimentoMedicaoTI>"_s).last(), u"ns1:ResponsavelAreaTI"_s);
    EXPECT_TRUE(bytes.contains(
        "<ns3:FiscalCredenciadoCREA-Lei86666-93-art-67>S</ns3:FiscalCredenciadoCREA-Lei86666-93-"
        "art-67>"));
}

// In the group B layouts the header is reached with the layout's prefix and
// its children carry the generico one; nothing is written with ns2: but the
// licences of the works' requirements (tagcomum).
TEST(ProcurementLayouts, GroupBPrefixes) {
    const QByteArray fiscal = salvaDocumento(documentosFiscais().lines(), proc::Leiaute::DocumentoFiscal);
    EXPECT_EQ(filhos(fiscal, u"<ns1:Descritor>"_s).first(), u"ns3:AnoExercicio"_s);
    EXPECT_FALSE(fiscal.contains("<ns2:"));
    const QByteArray pagamento = salvaDocumento(pagamentos().lines(), proc::Leiaute::Pagamento);
    EXPECT_EQ(filhos(pagamento, u"<ns1:ArrayPagamento>"_s),
              QStringList({u"ns1:CodigoAjuste"_s, u"ns1:Pagto"_s}));
    const QByteArray obras = salvaDocumento(exigenciasDeObras().lines(), proc::Leiaute::ExigenciasObras);
    EXPECT_EQ(filhos(obras, u"<ns1:LicencaAmbientalSim>"_s),
              QStringList({u"ns2:TipoLicenciamento"_s, u"ns2:NumLicenca"_s, u"ns2:DataLicenca"_s}));
}

// An amendment's commitment items are saved bare, with the tagcomum
// children; the form for other types carries its bare children with ns1:.
TEST(ProcurementLayouts, AmendmentItemsAndOtherTypes) {
    const QByteArray bytes = salvaDocumento(termosAditivos().lines(), proc::Leiaute::TermoAditivo);
    EXPECT_EQ(filhos(bytes, u"<NotaEmpenhoDocSimilarSim>"_s),
              QStringList({u"ns1:NumNotaEmpenho"_s, u"ns1:NotaEmpenhoDt"_s, u"ns1:NotaEmpenhoValor"_s}));
    EXPECT_EQ(filhos(bytes, u"<ns1:TAditivoOutros>"_s),
              QStringList({u"ns1:TipoTAditivoOutros"_s, u"ns1:DescricaoTAditivoOutros"_s}));
    EXPECT_TRUE(bytes.contains("<ns3:TermoAditivoObjeto>"));
}
