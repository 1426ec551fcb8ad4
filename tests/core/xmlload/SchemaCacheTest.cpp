// XSD validation through the schema cache: valid and invalid documents,
// the parser's line and cause, includes resolved in the XSD's folder and
// never fetched from the network, and a schema compiled once per file
// version.
#include "core/xmlload/SchemaCache.h"
#include "XmlFiles.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace voxa::xmlload {
namespace {

using test::writeFile;

// A main XSD that includes its types from a file beside it.
const QByteArray kXsdComInclude =
    "<?xml version=\"1.0\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:teste\"\n"
    "           xmlns=\"urn:teste\" elementFormDefault=\"qualified\">\n"
    "  <xs:include schemaLocation=\"tipos/TIPOS.XSD\"/>\n"
    "  <xs:element name=\"Doc\">\n"
    "    <xs:complexType><xs:sequence>\n"
    "      <xs:element name=\"Conta\" type=\"Conta9\" maxOccurs=\"unbounded\"/>\n"
    "    </xs:sequence></xs:complexType>\n"
    "  </xs:element>\n"
    "</xs:schema>\n";
const QByteArray kTipos =
    "<?xml version=\"1.0\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:teste\">\n"
    "  <xs:simpleType name=\"Conta9\"><xs:restriction base=\"xs:string\">\n"
    "    <xs:pattern value=\"[0-9]{9}\"/>\n"
    "  </xs:restriction></xs:simpleType>\n"
    "</xs:schema>\n";

class Esquemas : public ::testing::Test {
protected:
    void SetUp() override {
        xsd = writeFile(dir, QStringLiteral("xsd/dadoscontabeis/PRINCIPAL.XSD"), kXsdComInclude);
        writeFile(dir, QStringLiteral("xsd/dadoscontabeis/tipos/TIPOS.XSD"), kTipos);
    }
    XmlDocument doc(const QByteArray& xml) {
        return XmlDocument::parse(xml, QStringLiteral("doc.xml")).document;
    }

    QTemporaryDir dir;
    QString xsd;
    SchemaCache cache;
};

TEST_F(Esquemas, ValidDocumentValidatesAndInvalidOneGivesLineAndCause) {
    // The working folder is not the XSD's: the include is found beside it.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    auto schema = cache.schema(xsd);
    QDir::setCurrent(antes);
    EXPECT_EQ(schema->targetNamespace(), QStringLiteral("urn:teste"));

    ValidationResult ok =
        validate(doc("<Doc xmlns=\"urn:teste\">\n<Conta>111110100</Conta>\n</Doc>"), *schema);
    EXPECT_TRUE(ok.valid);
    EXPECT_TRUE(ok.problems.empty());

    ValidationResult ruim = validate(
        doc("<Doc xmlns=\"urn:teste\">\n<Conta>111110100</Conta>\n\n<Conta>11A</Conta>\n</Doc>"), *schema);
    EXPECT_FALSE(ruim.valid);
    ASSERT_FALSE(ruim.problems.empty());
    EXPECT_EQ(ruim.problems.front().line, 4);
    EXPECT_TRUE(ruim.problems.front().reason.contains(QStringLiteral("11A")))
        << ruim.problems.front().reason.toStdString();

    // Another namespace than the schema's is no document of that schema.
    EXPECT_FALSE(validate(doc("<Doc xmlns=\"urn:outro\"><Conta>111110100</Conta></Doc>"), *schema).valid);
}

TEST_F(Esquemas, SchemaIsCompiledOncePerFileVersion) {
    auto a = cache.schema(xsd);
    auto b = cache.schema(dir.filePath(QStringLiteral("xsd/dadoscontabeis/../dadoscontabeis/PRINCIPAL.XSD")));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(cache.compilations(), 1);
    EXPECT_EQ(cache.size(), 1);

    // A changed file is compiled again; the earlier schema stays usable by
    // whoever holds it.
    QFile f(xsd);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    auto c = cache.schema(xsd);
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(cache.compilations(), 2);
    EXPECT_TRUE(validate(doc("<Doc xmlns=\"urn:teste\"><Conta>111110100</Conta></Doc>"), *a).valid);
}

TEST_F(Esquemas, BrokenOrUnreachableSchemasAreReportedNotCached) {
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        LoadFailure falha;
    };
    const Caso casos[] = {
        {"malformado.xsd",
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n<xs:element name=\"a\">\n</xs:schema>",
         LoadFailure::Malformed},
        {"invalido.xsd",
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n<xs:element name=\"a\" "
         "type=\"NaoExiste\"/>\n</xs:schema>",
         LoadFailure::Schema},
        // Never fetched from the network.
        {"rede.xsd",
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
         "<xs:include schemaLocation=\"http://127.0.0.1:9/tipos.xsd\"/>\n"
         "<xs:element name=\"a\" type=\"Conta9\"/>\n</xs:schema>",
         LoadFailure::Schema},
    };
    for (const Caso& c : casos) {
        const QString path = writeFile(dir, QString::fromLatin1(c.nome), c.conteudo);
        try {
            cache.schema(path);
            ADD_FAILURE() << c.nome;
        } catch (const XmlLoadError& e) {
            EXPECT_EQ(e.failure(), c.falha) << c.nome << ": " << e.message().toStdString();
            EXPECT_GT(e.problem().line, 0) << c.nome;
        }
    }
    EXPECT_EQ(cache.size(), 0);
    try {
        cache.schema(dir.filePath(QStringLiteral("falta.xsd")));
        ADD_FAILURE();
    } catch (const XmlLoadError& e) {
        EXPECT_EQ(e.failure(), LoadFailure::NotFound);
    }
}

} // namespace
} // namespace voxa::xmlload
