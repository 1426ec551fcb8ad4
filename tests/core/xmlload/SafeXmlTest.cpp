// Loading other people's XML files: namespace and schema reference from the
// parsed root, the parser's own line and column for malformed input, and
// the refusals (DOCTYPE and entities, compressed bytes, size, missing file)
// that leave the file as it was.
#include "core/xmlload/SafeXml.h"
#include "XmlFiles.h"
#include "core/xmlload/XmlText.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace voxa::xmlload {
namespace {

using test::writeFile;

TEST(SafeXml, NamespaceComesFromTheParsedRootNotFromTheFirstDeclaration) {
    // A prefixed declaration comes first on the root's line: the root's own
    // namespace is the default one.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                           "<!-- xmlns=\"urn:comentario\" -->\n"
                           "<Doc xmlns:gen=\"urn:generico\" xmlns=\"urn:principal\"><gen:A>1</gen:A></Doc>\n";
    ParseResult r = XmlDocument::parse(xml, QStringLiteral("doc.xml"));
    ASSERT_FALSE(r.error) << r.error->message().toStdString();
    EXPECT_EQ(r.document.rootNamespace(), QStringLiteral("urn:principal"));
    EXPECT_EQ(r.document.rootLocalName(), QStringLiteral("Doc"));

    // A prefixed root is recognised by its URI, whatever the prefix.
    ParseResult p = XmlDocument::parse("<x:Doc xmlns:y=\"urn:outro\" xmlns:x=\"urn:principal\"/>");
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.document.rootNamespace(), QStringLiteral("urn:principal"));
}

TEST(SafeXml, SchemaReferenceIsTheLocationPartOfTheRoot) {
    struct Caso {
        const char* xml;
        const char* esperado;
    };
    const Caso casos[] = {
        {"<D xmlns=\"urn:a\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"urn:a  ../dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A.XSD \"/>",
         "../dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A.XSD"},
        {"<D xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:noNamespaceSchemaLocation=\" x.xsd\"/>",
         "x.xsd"},
        // An attribute of that name outside the instance namespace is no reference.
        {"<D schemaLocation=\"urn:a a.xsd\"/>", ""},
        {"<D xmlns=\"urn:a\"/>", ""},
    };
    for (const Caso& c : casos) {
        ParseResult r = XmlDocument::parse(c.xml);
        ASSERT_FALSE(r.error) << c.xml;
        EXPECT_EQ(r.document.schemaReference(), QString::fromLatin1(c.esperado)) << c.xml;
    }
}

TEST(SafeXml, MalformedInputReportsTheParsersLineAndColumn) {
    struct Caso {
        const char* xml;
        int linha;
        int coluna;
    };
    const Caso casos[] = {
        // Wrong closing tag at line 3.
        {"<a>\n  <b>x</b>\n  <c>y</d>\n</a>\n", 3, 11},
        // An attribute without quotes on line 2.
        {"<a>\n<b v=1/>\n</a>", 2, 6},
        // Text after the root element.
        {"<a/>\n\nresto", 3, 1},
        // Not well-formed under XML namespaces: a prefix nothing binds (the
        // parser would build the tree all the same), a name with two colons.
        {"<a>\n<b/>\n  <gen:c>1</gen:c>\n</a>", 3, 9},
        {"<a xmlns:x=\"urn:x\">\n<x:b:c/>\n</a>", 2, 5},
    };
    for (const Caso& c : casos) {
        ParseResult r = XmlDocument::parse(c.xml, QStringLiteral("ruim.xml"));
        ASSERT_TRUE(r.error) << c.xml;
        EXPECT_EQ(r.error->failure(), LoadFailure::Malformed);
        EXPECT_EQ(r.error->problem().line, c.linha) << c.xml;
        EXPECT_EQ(r.error->problem().column, c.coluna)
            << c.xml << " " << r.error->problem().reason.toStdString();
        EXPECT_FALSE(r.error->problem().reason.isEmpty());
        EXPECT_TRUE(r.document.isNull());
    }
}

QByteArray sha1(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

TEST(SafeXml, DoctypeIsRefusedAndTheFileIsLeftAsItWas) {
    QTemporaryDir dir;
    const QByteArray segredo = "conteudo secreto";
    const QString secreto = writeFile(dir, QStringLiteral("segredo.txt"), segredo);
    const QByteArray casos[] = {
        // Entity expansion ("billion laughs").
        "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY l \"lol\"><!ENTITY l2 "
        "\"&l;&l;&l;&l;&l;\">]>\n<a>&l2;</a>",
        // An external entity reading a local file.
        "<!DOCTYPE a [<!ENTITY s SYSTEM \"file://" + secreto.toUtf8() + "\">]><a>&s;</a>",
        // An external DTD on the network.
        "<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/x.dtd\"><a/>",
    };
    for (const QByteArray& xml : casos) {
        const QString path = writeFile(dir, QStringLiteral("doc.xml"), xml);
        const QFileInfo antes(path);
        const QByteArray hashAntes = sha1(path);
        try {
            XmlDocument::load(path);
            ADD_FAILURE() << "DOCTYPE aceito: " << xml.constData();
        } catch (const XmlLoadError& e) {
            EXPECT_EQ(e.failure(), LoadFailure::Doctype) << xml.constData();
            EXPECT_TRUE(e.message().contains(QStringLiteral("DOCTYPE"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QString::fromLatin1(segredo)));
        }
        EXPECT_EQ(sha1(path), hashAntes);
        EXPECT_EQ(QFileInfo(path).lastModified(), antes.lastModified());
    }
}

TEST(SafeXml, CompressedBytesAreNotInflated) {
    // libxml2 opening a file by name would inflate gzip; bytes read by us are
    // parsed as they are.
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("doc.xml"), "<a>texto</a>\n");
    if (QProcess::execute(QStringLiteral("gzip"), {QStringLiteral("-n"), path}) != 0)
        GTEST_SKIP() << "gzip not available";
    const QString gz = path + QStringLiteral(".gz");
    ASSERT_TRUE(QFile::rename(gz, path));
    try {
        XmlDocument::load(path);
        ADD_FAILURE() << "gzip inflated";
    } catch (const XmlLoadError& e) {
        EXPECT_EQ(e.failure(), LoadFailure::Malformed);
    }
}

TEST(SafeXml, MissingAndOversizedFilesAreRefusedWithAMessage) {
    QTemporaryDir dir;
    try {
        XmlDocument::load(dir.filePath(QStringLiteral("nao-existe.xml")));
        ADD_FAILURE();
    } catch (const XmlLoadError& e) {
        EXPECT_EQ(e.failure(), LoadFailure::NotFound);
        EXPECT_TRUE(e.message().contains(QStringLiteral("nao-existe.xml")));
    }
    const QString grande =
        writeFile(dir, QStringLiteral("grande.xml"), "<a>" + QByteArray(2000, 'x') + "</a>");
    try {
        XmlDocument::load(grande, LoadOptions{.maxBytes = 1000});
        ADD_FAILURE();
    } catch (const XmlLoadError& e) {
        EXPECT_EQ(e.failure(), LoadFailure::TooLarge);
    }
    EXPECT_NO_THROW(XmlDocument::load(grande, LoadOptions{.maxBytes = 4000}));
}

TEST(SafeXml, TextIsDecodedWithTheDeclaredEncoding) {
    EXPECT_EQ(decodeXmlText("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>Jos\xE9</a>"),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>José</a>"));
    EXPECT_EQ(decodeXmlText("<a>Jos\xC3\xA9</a>"), QStringLiteral("<a>José</a>"));
    EXPECT_EQ(declaredEncodingOf("<?xml version='1.0' encoding='UTF-8'?><a/>"), QStringLiteral("UTF-8"));

    // The parser reads the same bytes with the same encoding.
    ParseResult r = XmlDocument::parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Jos\xE9</a>");
    ASSERT_FALSE(r.error);
    EXPECT_EQ(ownText(r.document.root()), QStringLiteral("José"));
}

} // namespace
} // namespace voxa::xmlload
