// The start of every procurement document: the document element of each of
// the ten layouts with its namespace declarations and schema location, the
// header in its two prefix groups, and what the file writer keeps of it.
#include "Licitacao0Fixtures.h"

#include "GoldenFiles.h"

#include "core/writer/SalvaArquivoXml.h"
#include "layouts/procurement/Comum.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::test;
namespace proc = voxa::layouts::procurement;

namespace {

// The trailing slash matters: each namespace is this base with one word appended, such as
// "pagamento", "tagcomum" or "generico".
const QString kBase = u"http://www.tce.sp.gov.br/audesp/xml/"_s;

} // namespace

// Builds the expected document element from the table and compares it with what iniciaDocumento
// writes, then checks the schema location, encoding, save kind and file name of the same layout.
TEST(ProcurementDocumentStart, DocumentElementOfEachLayout) {
    using L = proc::Leiaute;
    const struct {
        L leiaute;
        const char16_t* element;
        const char16_t* layout; // the layout's namespace under the base
        // True when ns3 is the layout's own namespace, false when ns1 is. The prefix in the
        // element column has to agree with it.
        bool groupA;
        // The schema name without its extension; ".XSD" is appended when the location is built.
        const char16_t* schema;
        const char16_t* kind;
        // The name expected when "CONTRATO" is passed as the variant. Only the Ajuste row shows
        // that word, so the other rows also check that their layouts ignore it.
        const char16_t* file;
    } cases[] = {
        {L::Licitacao0, u"ns3:Licitacao", u"licitacao0", true, u"AUDESP4_LIC_REG_SIM_2017_A", u"LIC_REG_SIM",
         u"AUDESP4_0_REGISTRO_PRECO.XML"},
        {L::Licitacao1, u"ns3:Licitacao", u"licitacao1", true, u"AUDESP4_LIC_REG_NAO1_2017_A", u"LIC_REG_NAO",
         u"AUDESP4_1_LICITACAO.XML"},
        {L::Licitacao3, u"ns3:Licitacao", u"licitacao3", true, u"AUDESP4_LIC_REG_NAO3_2017_A",
         u"LIC_DISP_INEX", u"AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML"},
        {L::Ajuste, u"ns3:Ajuste", u"ajuste", true, u"AUDESP4_AJUSTE_2017_A", u"",
         u"AUDESP4_0_AJUSTE_CONTRATO.XML"},
        {L::Empenho, u"ns3:Empenho", u"empenho", true, u"AUDESP4_EMPENHO_2017_A", u"",
         u"AUDESP4_EMPENHO.XML"},
        {L::TermoAditivo, u"ns3:TermoAditivo", u"termoaditivo", true, u"AUDESP4_TERMOADITIVO_2017_A", u"",
         u"AUDESP4_TERMOADITIVO.XML"},
        {L::Execucao, u"ns3:Execucao", u"execucao", true, u"AUDESP4_EXECUCAO_2017_A", u"",
         u"AUDESP4_EXECUCAO.XML"},
        {L::ExigenciasObras, u"ns1:ExigenciasObras", u"exigenciasobras", false,
         u"AUDESP4_EXIGENCIASOBRAS_2017_A", u"", u"AUDESP4_EXIGENCIAOBRA.XML"},
        {L::DocumentoFiscal, u"ns1:DocumentoFiscal", u"documentofiscal", false,
         u"AUDESP4_DOCUMENTOFISCAL_2017_A", u"", u"AUDESP4_DOCUMENTOFISCAL.XML"},
        {L::Pagamento, u"ns1:Pagamento", u"pagamento", false, u"AUDESP4_PAGAMENTO_2017_A", u"",
         u"AUDESP4_PAGAMENTO.XML"},
    };
    for (const auto& c : cases) {
        const QString layout = QString::fromUtf16(c.layout);
        SCOPED_TRACE(layout.toStdString());
        const QString own = kBase + layout;
        const QString tag = kBase + u"tagcomum"_s;
        const QString gen = kBase + u"generico"_s;
        // The two groups rotate the same three namespaces. Licitacao0 gets tagcomum, generico,
        // licitacao0 for ns1 to ns3, while Pagamento gets pagamento, tagcomum, generico.
        const QString ns1 = c.groupA ? tag : own;
        const QString ns2 = c.groupA ? gen : tag;
        const QString ns3 = c.groupA ? own : gen;
        // A schema location is a namespace and a file separated by a blank, for Pagamento the base
        // with "pagamento", then "file:../pagamento/AUDESP4_PAGAMENTO_2017_A.XSD". This blank is
        // that separator, not the one that ends the default namespace.
        const QString location =
            own + u" file:../"_s + layout + u"/"_s + QString::fromUtf16(c.schema) + u".XSD"_s;
        // The blank before the closing quote of xmlns is part of the expected text, while the
        // prefixed declaration of the same namespace has none. The element is written here in its
        // short form; the comparison below turns its end into a start and an end tag.
        const QString expected =
            u"<%1 xmlns=\"%2 \" xmlns:ns1=\"%3\" xmlns:ns2=\"%4\" xmlns:ns3=\"%5\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"%6\"/>"_s.arg(
                QString::fromUtf16(c.element), own, ns1, ns2, ns3, location);
        const auto doc = proc::iniciaDocumento(c.leiaute, QString::fromUtf16(c.schema));
        const QStringList lines = doc->lines();
        // Stops the test here on a wrong count, because both lines are indexed below.
        ASSERT_EQ(lines.size(), 2);
        // The declaration in lines() has no encoding; the document reports it separately through
        // encoding().
        EXPECT_EQ(lines[0], u"<?xml version=\"1.0\"?>"_s);
        // The empty root has a start and an end tag like every empty element.
        EXPECT_EQ(lines[1],
                  QString(expected).replace(u"\"/>"_s, u"\"></%1>"_s.arg(QString::fromUtf16(c.element))));
        EXPECT_EQ(proc::localizacaoEsquema(c.leiaute, QString::fromUtf16(c.schema)), location);
        EXPECT_EQ(doc->encoding(), u"ISO-8859-1"_s);
        EXPECT_EQ(proc::tipoGravacao(c.leiaute), QString::fromUtf16(c.kind));
        EXPECT_EQ(proc::nomeArquivo(c.leiaute, u"CONTRATO"_s), QString::fromUtf16(c.file));
    }
    // The variant does change the name for Ajuste: "EMPENHO" replaces "CONTRATO" at its end.
    EXPECT_EQ(proc::nomeArquivo(L::Ajuste, u"EMPENHO"_s), u"AUDESP4_0_AJUSTE_EMPENHO.XML"_s);
}

TEST(ProcurementDocumentStart, HeaderInBothGroups) {
    // Year, entity, municipality and creation date. The document type is not among them:
    // preencheDescritor takes it from the layout argument.
    const proc::Cabecalho cabecalho{2017, 123, u"6291"_s, QDate(2017, 7, 10)};

    // Group A: the bare "Descritor" under ns3:Licitacao, its values ns2:.
    auto a = lic0::NewLicitacao(u"AUDESP4_LIC_REG_SIM_2017_A"_s);
    proc::preencheDescritor(a->Get_Descritor(), proc::Leiaute::Licitacao0, cabecalho);
    // mid(2) skips the XML declaration and the root's start tag, so the comparison covers the
    // header and the root's end tag and would also show any stray element.
    EXPECT_EQ(
        a.lines().mid(2),
        (QStringList{
            u"  <ns3:Descritor>"_s,
            u"    <ns2:AnoExercicio>2017</ns2:AnoExercicio>"_s,
            u"    <ns2:TipoDocumento>LICITACAO-REGISTRO-PRECOS-SIM-TODAS-MODALIDADES</ns2:TipoDocumento>"_s,
            u"    <ns2:Entidade>123</ns2:Entidade>"_s,
            u"    <ns2:Municipio>6291</ns2:Municipio>"_s,
            u"    <ns2:DataCriacaoXML>2017-07-10</ns2:DataCriacaoXML>"_s,
            u"  </ns3:Descritor>"_s,
            u"</ns3:Licitacao>"_s,
        }));
    // The prefixed and the bare tag reach the same header.
    EXPECT_EQ(a.document().root().child(u"ns3:Descritor"), a->Get_Descritor());

    // Group B: "ns1:Descritor" with ns3: values.
    const auto b = proc::iniciaDocumento(proc::Leiaute::Pagamento, u"AUDESP4_PAGAMENTO_2017_A"_s);
    // The header is reached here by its prefixed tag from the root and wrapped in the group B
    // binding by hand. The root was still empty after iniciaDocumento, so the element appears only
    // through this access.
    const proc::comum::grupo_b::IXMLDescritor_t_gen descritor(b->root().child(u"ns1:Descritor"));
    proc::preencheDescritor(descritor, proc::Leiaute::Pagamento, cabecalho);
    EXPECT_EQ(b->lines().mid(2), (QStringList{
                                     u"  <ns1:Descritor>"_s,
                                     u"    <ns3:AnoExercicio>2017</ns3:AnoExercicio>"_s,
                                     u"    <ns3:TipoDocumento>PAGAMENTO</ns3:TipoDocumento>"_s,
                                     u"    <ns3:Entidade>123</ns3:Entidade>"_s,
                                     u"    <ns3:Municipio>6291</ns3:Municipio>"_s,
                                     u"    <ns3:DataCriacaoXML>2017-07-10</ns3:DataCriacaoXML>"_s,
                                     u"  </ns1:Descritor>"_s,
                                     u"</ns1:Pagamento>"_s,
                                 }));
    // Reads the values back through the binding, as a number and a date rather than as the text in
    // the lines.
    EXPECT_EQ(descritor.Get_Entidade(), 123);
    EXPECT_EQ(descritor.Get_DataCriacaoXML(), QDate(2017, 7, 10));
}

// The saved file keeps the blank after the default namespace and carries
// the encoding in its declaration.
TEST(ProcurementDocumentStart, SavedFileKeepsTheDefaultNamespaceBlank) {
    QTemporaryDir dir;
    // Without a usable directory the save below would have nowhere to write, so the test stops.
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(proc::nomeArquivo(proc::Leiaute::Licitacao0));
    SALVA_ARQUIVO_XML(novoDocumentoLicitacao0().lines(), path, proc::tipoGravacao(proc::Leiaute::Licitacao0));
    QFile f(path);
    // Opened without the Text flag, so Qt leaves the line ends alone and the CRLF below is
    // compared byte for byte.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Both the encoding and the CRLF come with saving: the declaration in lines() is just the
    // version.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    EXPECT_TRUE(bytes.contains("<ns3:Licitacao xmlns=\"http://www.tce.sp.gov.br/audesp/xml/licitacao0 \" "
                               "xmlns:ns1=\"http://www.tce.sp.gov.br/audesp/xml/tagcomum\""));
    // The blank inside the namespace value leaves the file well-formed.
    EXPECT_TRUE(parsesAsXml(bytes));
}
