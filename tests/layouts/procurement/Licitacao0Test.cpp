// Saved price-registration files: golden copies of documents filled as the
// generator fills them, saved through the file writer with "LIC_REG_SIM".
#include "ArquivosSalvos.h"
#include "GoldenFiles.h"
#include "Licitacao0Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::test;
namespace proc = voxa::layouts::procurement;

namespace {

QByteArray saved(const lic0::DocumentoLicitacao& doc) {
    return salvaDocumento(doc.lines(), proc::Leiaute::Licitacao0);
}

} // namespace

TEST(Licitacao0, GoldenFiles) {
    const struct {
        const char* golden;
        std::function<lic0::DocumentoLicitacao()> fill;
    } cases[] = {
        {"licitacao0_compra_itens_compostos.xml", compraComItensCompostos},
        {"licitacao0_obra_tipos_servico.xml", obraComTiposDeServico},
        {"licitacao0_licitantes_cpf_cnpj.xml", licitantesCpfCnpj},
        {"licitacao0_socio_vazio.xml", licitanteEstrangeiro},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QByteArray bytes = saved(c.fill());
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(parsesAsXml(bytes));
        // Every element of a saved file carries its prefix.
        EXPECT_EQ(nomesSemPrefixo(bytes), QStringList());
        EXPECT_TRUE(matchesGolden(bytes, u"procurement/"_s + QString::fromLatin1(c.golden)));
    }
}

// The prefix of a saved element follows the type that holds it: children of
// the layout's types are ns3:, children of tagcomum types ns1:.
TEST(Licitacao0, SavedNamesFollowTheHoldingType) {
    const QString text = QString::fromLatin1(saved(obraComTiposDeServico()));
    for (const char16_t* line :
         {u"<ns3:Lote>", u"<ns1:ClassificacaoEconomica>", u"<ns1:TipoObraServicoEng>",
          u"<ns1:AssessoriasConsultoriasTecnicas>2</ns1:AssessoriasConsultoriasTecnicas>",
          u"<ns1:OrcamentoLoteSim>", u"<ns1:ConvenioFederal>", u"<ns1:ConvenioFederalNum>",
          u"<ns1:OperacoesCredito>", u"<ns3:VistaTecnica>",
          u"<ns3:AudienciaPublica-Dt>2016-12-01</ns3:AudienciaPublica-Dt>",
          u"<ns3:CodigoLicitacao>4294967296</ns3:CodigoLicitacao>"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(line))) << QString::fromUtf16(line).toStdString();
    // The partner element is renamed with its end tag, its partners with it.
    const QString estrangeiro = QString::fromLatin1(saved(licitanteEstrangeiro()));
    for (const char16_t* line : {u"<ns1:LicitanteSocio>", u"<ns1:CPF>98765432100</ns1:CPF>",
                                 u"<ns1:OutroDoc>AR-20-12345678-3</ns1:OutroDoc>", u"</ns1:LicitanteSocio>"})
        EXPECT_TRUE(estrangeiro.contains(QString::fromUtf16(line))) << QString::fromUtf16(line).toStdString();
    EXPECT_FALSE(estrangeiro.contains(u"ns3:LicitanteSocio"_s));
}
