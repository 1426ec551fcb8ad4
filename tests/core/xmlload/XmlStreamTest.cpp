// The streaming reader: records handed over whole and freed as they end,
// namespaces of a foreign header mended as they are read (for the schema and
// the nodes alike), validation while reading with the parser's line, the
// refusals of the tree reader, what a handler throws, lines past 65,535, a
// file read in blocks (UTF-16 included) and what is not a file refused.
#include "core/xmlload/XmlStream.h"
#include "XmlFiles.h"
#include "core/xmlload/SchemaCache.h"

#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>

namespace voxa::xmlload {
namespace {

// Notes every ended element as "depth:name{namespace}=text", frees what
// `libera` says, and checks that nothing freed earlier is still there.
struct Registro : XmlStreamHandler {
    QStringList vistos;
    std::function<bool(const xmlNode*, int)> libera = [](const xmlNode*, int d) { return d > 0; };
    int irmaosAnterioresVivos = 0;

    bool elementEnded(const xmlNode* e, int depth) override {
        QString s = QString::number(depth) + QLatin1Char(':') + localName(e);
        if (const QString ns = namespaceOf(e); !ns.isEmpty()) s += QLatin1Char('{') + ns + QLatin1Char('}');
        if (!hasElementChildren(e)) s += QLatin1Char('=') + ownText(e);
        vistos << s;
        for (const xmlNode* p = e->prev; p; p = p->prev)
            if (p->type == XML_ELEMENT_NODE) ++irmaosAnterioresVivos;
        return libera(e, depth);
    }
};

TEST(XmlStream, RecordsArriveWholeAndAreFreedAsTheyEnd) {
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                           "<Raiz>\n  <Lista>\n"
                           "    <R><A>1</A><B> dois &amp; &#233; </B></R>\n"
                           "    <R><A>2</A><B/></R>\n"
                           "    <R><A>\xe9</A>\n      <B>  </B>\n    </R>\n"
                           "  </Lista>\n</Raiz>\n";
    Registro r;
    // Records (depth 2) and what is above them are freed; a record's
    // children stay until the record itself has been seen.
    r.libera = [](const xmlNode*, int d) { return d > 0 && d <= 2; };
    const StreamResult res = streamXml(xml, QStringLiteral("a.xml"), r);
    ASSERT_TRUE(res.ok()) << qPrintable(res.error ? res.error->message() : res.invalid->reason);
    EXPECT_EQ(r.vistos, QStringList({
                            QStringLiteral("3:A=1"),
                            QStringLiteral("3:B= dois & é "),
                            QStringLiteral("2:R"),
                            QStringLiteral("3:A=2"),
                            QStringLiteral("3:B="),
                            QStringLiteral("2:R"),
                            QStringLiteral("3:A=é"),
                            QStringLiteral("3:B=  "), // a leaf's own blanks are its text
                            QStringLiteral("2:R"),
                            QStringLiteral("1:Lista="), // its records are gone by then
                            QStringLiteral("0:Raiz="),
                        }));
    // No record found an earlier record beside it (those were freed); the
    // only elements seen beside another were each record's A beside its B.
    EXPECT_EQ(r.irmaosAnterioresVivos, 3);
}

struct CasoNs {
    const char* nome;
    QByteArray xml;
    QStringList esperado; // depth:name{namespace}, in document order of ends
};

class NamespaceMendado : public ::testing::TestWithParam<CasoNs> {};

TEST_P(NamespaceMendado, AsTheCourtsHeaderDeclaresIt) {
    NamespaceFix fix;
    fix.rootNamespace = "urn:raiz";
    fix.prefixes.insert("gen", "urn:gen");
    Registro r;
    StreamOptions o;
    o.fix = &fix;
    const StreamResult res = streamXml(GetParam().xml, {}, r, o);
    ASSERT_TRUE(res.ok()) << qPrintable(res.error ? res.error->message() : res.invalid->reason);
    QStringList nomes;
    for (const QString& v : r.vistos)
        nomes << v.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(nomes, GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NamespaceMendado,
    ::testing::Values(
        CasoNs{"SemNamespace",
               "<R><Descritor><gen:Ano>1</gen:Ano></Descritor><X xmlns=\"\">2</X></R>",
               {"2:Ano{urn:gen}", "1:Descritor{urn:raiz}", "1:X{urn:raiz}", "0:R{urn:raiz}"}},
        CasoNs{"NamespaceDoTribunalComFilhosSemNamespace",
               "<R xmlns=\"urn:raiz\"><A xmlns=\"\"><gen:B>1</gen:B></A><C/></R>",
               {"2:B{urn:gen}", "1:A{urn:raiz}", "1:C{urn:raiz}", "0:R{urn:raiz}"}},
        // Only what is missing is mended: a namespace of someone else's is
        // left for the reader to refuse, never rewritten into the court's.
        CasoNs{"OutroNamespacePadraoFicaComoEsta",
               "<R xmlns=\"urn:outro\"><A><B>1</B></A><C xmlns=\"\"><D>2</D></C></R>",
               {"2:B{urn:outro}", "1:A{urn:outro}", "2:D", "1:C", "0:R{urn:outro}"}},
        CasoNs{"PrefixoDeclaradoEmOutroEscopoFica",
               "<R xmlns=\"urn:raiz\" xmlns:g=\"urn:gen\"><g:Ano>1</g:Ano><Y xmlns=\"urn:y\">2</Y></R>",
               {"1:Ano{urn:gen}", "1:Y{urn:y}", "0:R{urn:raiz}"}},
        // The root's own undeclared prefixes go with the header.
        CasoNs{"AtributoDaRaizComPrefixoNaoDeclarado",
               "<R xsi:schemaLocation=\"urn:raiz r.xsd\"><gen:Ano>1</gen:Ano></R>",
               {"1:Ano{urn:gen}", "0:R{urn:raiz}"}}),
    [](const ::testing::TestParamInfo<CasoNs>& caso) { return std::string(caso.param.nome); });

// A prefix nothing binds makes a document that is not well-formed under XML
// namespaces: without a fix, and with one that does not mend it (a root with
// a prefix is left as it is; a prefix the fix does not know; an attribute
// below the root). The reading stops at that start tag, with the parser's
// line and words; the handler saw nothing of it or after it. Other
// violations of namespaces (a name with two colons) are refused the same way.
TEST(XmlStream, PrefixNothingBindsIsRefusedAtItsLine) {
    NamespaceFix fix;
    fix.rootNamespace = "urn:raiz";
    fix.prefixes.insert("gen", "urn:gen");
    const struct {
        const char* nome;
        const NamespaceFix* fix;
        QByteArray xml;
        const char* causa;
        QStringList vistos; // ended before the stop
    } casos[] = {
        {"sem correção", nullptr, "<R xmlns=\"urn:raiz\">\n<A>1</A>\n<gen:B>2</gen:B>\n<C/></R>",
         "Linha 3, coluna 7: Namespace prefix gen on B is not defined", {"1:A{urn:raiz}=1"}},
        {"raiz com prefixo", &fix, "<p:R xmlns:p=\"urn:p\"><A>1</A>\n<gen:B>2</gen:B></p:R>",
         "Linha 2, coluna 7: Namespace prefix gen on B is not defined", {"1:A=1"}},
        {"prefixo desconhecido", &fix, "<R>\n<gen:A>1</gen:A>\n<x:B>2</x:B></R>",
         "Linha 3, coluna 5: Namespace prefix x on B is not defined", {"1:A{urn:gen}=1"}},
        {"atributo abaixo da raiz", &fix, "<R>\n<A y:t=\"1\">1</A></R>", "Linha 2, coluna", {}},
        {"nome com dois pontos", nullptr, "<R xmlns:a=\"urn:a\">\n<a:b:c/></R>", "Linha 2, coluna", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Registro r;
        StreamOptions o;
        o.fix = c.fix;
        const StreamResult res = streamXml(c.xml, QStringLiteral("n.xml"), r, o);
        ASSERT_TRUE(res.error);
        EXPECT_EQ(res.error->failure(), LoadFailure::Malformed);
        EXPECT_TRUE(res.error->message().startsWith(QStringLiteral("O arquivo n.xml não é um XML bem formado. ")))
            << qPrintable(res.error->message());
        EXPECT_TRUE(res.error->message().contains(QString::fromUtf8(c.causa))) << qPrintable(res.error->message());
        EXPECT_EQ(r.vistos, c.vistos);
    }
}

// A schema that knows only the mended namespaces.
const QByteArray kXsdRaiz =
    "<?xml version=\"1.0\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:raiz\"\n"
    "           elementFormDefault=\"qualified\">\n"
    "  <xs:element name=\"R\"><xs:complexType><xs:sequence>\n"
    "    <xs:element name=\"N\" type=\"xs:int\" maxOccurs=\"unbounded\"/>\n"
    "  </xs:sequence></xs:complexType></xs:element>\n"
    "</xs:schema>\n";

TEST(XmlStream, ValidatesWhileReadingAfterMendingAndStopsAtTheFirstProblem) {
    QTemporaryDir dir;
    SchemaCache cache;
    const auto schema = cache.schema(test::writeFile(dir, QStringLiteral("r.xsd"), kXsdRaiz));
    NamespaceFix fix;
    fix.rootNamespace = "urn:raiz";
    StreamOptions o;
    o.schema = schema.get();

    Registro valido;
    EXPECT_TRUE(streamXml("<R xmlns=\"urn:raiz\">\n<N>1</N>\n<N>2</N>\n</R>", {}, valido, o).ok());

    // Without a namespace the file is valid only once mended.
    const QByteArray estrangeiro = "<R>\n<N>1</N>\n</R>";
    Registro r1;
    EXPECT_TRUE(streamXml(estrangeiro, {}, r1, o).invalid);
    o.fix = &fix;
    Registro r2;
    EXPECT_TRUE(streamXml(estrangeiro, {}, r2, o).ok());

    // The problem's own line and cause; nothing after it is read.
    Registro r3;
    const StreamResult res = streamXml("<R xmlns=\"urn:raiz\">\n<N>1</N>\n<N>dois</N>\n<N>3</N>\n</R>",
                                       QStringLiteral("x.xml"), r3, o);
    ASSERT_TRUE(res.invalid);
    EXPECT_EQ(res.invalid->line, 3);
    EXPECT_TRUE(res.invalid->reason.contains(QLatin1String("dois"))) << qPrintable(res.invalid->reason);
    EXPECT_FALSE(r3.vistos.contains(QStringLiteral("1:N{urn:raiz}=3")));
}

TEST(XmlStream, RefusesWhatTheTreeReaderRefuses) {
    struct Caso {
        const char* nome;
        QByteArray xml;
        LoadFailure falha;
        int linha;
    };
    const Caso casos[] = {
        {"doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY a \"x\">]>\n<R>&a;</R>",
         LoadFailure::Doctype, 2},
        {"mal formado", "<R>\n<A>\n</R>", LoadFailure::Malformed, 3},
        {"entidade sem declaracao", "<R>\n&nada;</R>", LoadFailure::Malformed, 2},
        {"vazio", "", LoadFailure::Malformed, 0},
        {"sem raiz", "<?xml version=\"1.0\"?>\n", LoadFailure::Malformed, 0},
        // The decoder's own stop is no end of the document: nothing after
        // the bytes it could not convert is silently dropped.
        {"fora da codificacao",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<R>\n<A>1</A>\n<B>\xe9</B>\n</R>\n",
         LoadFailure::Malformed, 0},
        {"profundo demais", QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200),
         LoadFailure::Bounds, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Registro r;
        const StreamResult res = streamXml(c.xml, QStringLiteral("c.xml"), r);
        ASSERT_TRUE(res.error);
        EXPECT_EQ(res.error->failure(), c.falha);
        if (c.linha > 0) {
            EXPECT_EQ(res.error->problem().line, c.linha);
        }
        EXPECT_TRUE(r.vistos.isEmpty() || c.falha == LoadFailure::Malformed);
    }
    // The size limit applies to the bytes given.
    Registro r;
    StreamOptions o;
    o.load.maxBytes = 10;
    EXPECT_EQ(streamXml("<R>0123456789</R>", {}, r, o).error->failure(), LoadFailure::TooLarge);
}

// The reason of a file that is not a whole document is the parser's own, as
// its reading parser gives it, with the line and column where the data
// stopped, and the user's message says it in Portuguese.
TEST(XmlStream, TheReasonOfAnUnfinishedDocumentIsTheParsersOwn) {
    struct Caso {
        const char* nome;
        QByteArray xml;
        const char* razao;
        int linha;
        const char* frase; // in the message
    };
    const Caso casos[] = {
        {"vazio", "", "Document is empty", 1, "O documento está vazio"},
        {"só brancos", "  \n\t\n", "Document is empty", 1, "O documento está vazio"},
        {"cortado num texto", "<R>\n<A>1</A>\n<B>2", "Premature end of data in tag B line 3", 3,
         "O arquivo termina dentro do elemento B, aberto na linha 3"},
        // Cut inside an attribute's value: that value is the first fault.
        {"cortado num atributo", "<R>\n<A x=\"1", "AttValue: ' expected", 2, "AttValue: ' expected"},
        {"cortado com prefixo", "<g:R xmlns:g=\"urn:g\">\n<g:A>", "Premature end of data in tag g:A line 2",
         2, "O arquivo termina dentro do elemento g:A"},
        {"binário", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Start tag expected, '<' not found", 1,
         "O documento não começa por um elemento"},
        {"texto", "relatório\n", "Start tag expected, '<' not found", 1,
         "O documento não começa por um elemento"},
        {"byte depois da raiz", "<R>\n<A/>\n</R>\nx", "Extra content at the end of the document", 4,
         "Há conteúdo depois do fim do elemento raiz"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Registro r;
        const StreamResult res = streamXml(c.xml, QStringLiteral("c.xml"), r);
        ASSERT_TRUE(res.error);
        EXPECT_EQ(res.error->failure(), LoadFailure::Malformed);
        const XmlProblem& p = res.error->problem();
        EXPECT_EQ(p.reason, QLatin1String(c.razao));
        EXPECT_EQ(p.line, c.linha);
        EXPECT_GT(p.column, 0);
        EXPECT_TRUE(res.error->message().contains(QString::fromUtf8(c.frase)))
            << res.error->message().toStdString();
    }
}

TEST(XmlStream, BytesOutsideTheDeclaredEncodingFarIntoTheFileAreRefused) {
    // Far enough that the records before them were already read: the reading
    // must still end in a refusal, not in a shorter document.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<R>\n";
    xml += QByteArray("<A>1</A>\n").repeated(60000);
    xml += "<B>\xe9</B>\n</R>\n";
    Registro r;
    const StreamResult res = streamXml(xml, QStringLiteral("ascii.xml"), r);
    EXPECT_FALSE(r.vistos.isEmpty());
    ASSERT_TRUE(res.error);
    EXPECT_EQ(res.error->failure(), LoadFailure::Malformed);
    EXPECT_TRUE(res.error->message().contains(QLatin1String("60003"))) << qPrintable(res.error->message());
}

TEST(XmlStream, WhatTheHandlerThrowsComesOutAfterTheParserStopped) {
    struct Para : XmlStreamHandler {
        int vistos = 0;
        bool elementEnded(const xmlNode*, int) override {
            if (++vistos == 2) throw std::runtime_error("parou");
            return true;
        }
    } h;
    EXPECT_THROW(streamXml("<R><A/><B/><C/><D/></R>", {}, h), std::runtime_error);
    EXPECT_EQ(h.vistos, 2);
}

TEST(XmlStream, MixedTextBesideFreedChildrenIsKeptApart) {
    // After a child is freed the builder's shortcut for growing the last text
    // node must not be used: the text goes into a node of its own.
    Registro r;
    r.libera = [](const xmlNode*, int d) { return d == 2; };
    ASSERT_TRUE(streamXml("<R><M>antes<F>x</F>meio<F>y</F>fim</M></R>", {}, r).ok());
    EXPECT_EQ(r.vistos.at(2), QStringLiteral("1:M=antesmeiofim"));
}

TEST(XmlStream, LinesPastTheSixteenBitsOfANode) {
    QByteArray xml = "<R>\n";
    xml += QByteArray("<A>1</A>\n").repeated(70000);
    xml += "<Z>fim</Z>\n</R>\n";
    struct Linha : XmlStreamHandler {
        int z = 0;
        bool elementEnded(const xmlNode* e, int) override {
            if (localName(e) == QLatin1String("Z")) z = lineOf(e);
            return true;
        }
    } h;
    ASSERT_TRUE(streamXml(xml, {}, h).ok());
    EXPECT_EQ(h.z, 70002);
}

// A file of many blocks, in UTF-16 with its byte-order mark: read from the
// disk a block at a time, checked against the bounds on its characters (its
// end tags are end tags), every record handed over with its line.
TEST(XmlStream, Utf16FileIsReadInBlocksWithinTheBounds) {
    QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<R>\n");
    for (int i = 0; i < 40000; ++i)
        texto += QStringLiteral("  <A><B>ação %1</B></A>\n").arg(i);
    texto += QStringLiteral("</R>\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = utf16.encode(texto);
    ASSERT_GT(bytes.size(), 4 * 256 * 1024);
    QTemporaryDir dir;
    FileBytes arquivo(test::writeFile(dir, QStringLiteral("utf16.xml"), bytes));
    struct Ultimo : XmlStreamHandler {
        int registros = 0;
        QString texto;
        int linha = 0;
        bool elementEnded(const xmlNode* e, int depth) override {
            if (depth == 1) {
                ++registros;
                texto = ownText(e->children);
                linha = lineOf(e);
            }
            return depth == 1; // B stays inside its record until the record is seen
        }
    } h;
    const StreamResult res = streamXml(arquivo, arquivo.path(), h);
    ASSERT_TRUE(res.ok()) << qPrintable(res.error ? res.error->message() : res.invalid->reason);
    EXPECT_EQ(h.registros, 40000);
    EXPECT_EQ(h.texto, QStringLiteral("ação 39999"));
    EXPECT_EQ(h.linha, 40002);
}

// A folder or a named pipe chosen as a file is refused before anything is
// read: opening a pipe to read it would wait for a writer for ever.
TEST(XmlStream, WhatIsNotARegularFileIsNeverRead) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& caminho : {pipe, dir.path()}) {
        SCOPED_TRACE(qPrintable(caminho));
        try {
            FileBytes f(caminho);
            ADD_FAILURE() << "opened";
        } catch (const XmlLoadError& e) {
            EXPECT_EQ(e.failure(), LoadFailure::NotRegular);
            EXPECT_TRUE(e.message().contains(caminho)) << qPrintable(e.message());
        }
        try {
            readFileBytes(caminho);
            ADD_FAILURE() << "read";
        } catch (const XmlLoadError& e) {
            EXPECT_EQ(e.failure(), LoadFailure::NotRegular);
        }
    }
    try {
        FileBytes f(dir.filePath(QStringLiteral("nao-existe.xml")));
        ADD_FAILURE() << "opened";
    } catch (const XmlLoadError& e) {
        EXPECT_EQ(e.failure(), LoadFailure::NotFound);
    }
}

// A file dated past 2262 (a clock gone wrong): its identity holds its
// dates as the system gives them; the file unchanged is the same file, and
// one nanosecond later on its date is another.
TEST(XmlStream, AFileDatedAfter2262IsKnownByItsDates) {
    QTemporaryDir dir;
    const QString caminho = test::writeFile(dir, QStringLiteral("2300.xml"), "<a/>");
    const auto data = [&](long nanos) {
        const struct timespec t[2] = {{10413792000, nanos}, {10413792000, nanos}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), t, 0), 0);
    };
    data(5);
    FileBytes f(caminho);
    EXPECT_EQ(f.openedAs().modified, (InstanteDoArquivo{10413792000, 5}));
    EXPECT_EQ(f.openedAs(), FileBytes::identityOf(caminho));
    data(6);
    EXPECT_NE(f.openedAs(), FileBytes::identityOf(caminho));
}

} // namespace
} // namespace voxa::xmlload
