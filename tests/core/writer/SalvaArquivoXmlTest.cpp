// The shared XML file writer: line fix-ups, banner, bytes on disk and the
// failures that must leave nothing behind.
#include "core/writer/SalvaArquivoXml.h"
#include "GoldenFiles.h"
#include "TiposDeGravacao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using voxa::corrigeLinhaXml;
using voxa::SALVA_ARQUIVO_XML;
using voxa::XmlSaveError;
using voxa::test::conteudo;

namespace {

// Tests the XML writer at two levels. The table of FixCase rows feeds single lines to
// corrigeLinhaXml and compares the text that comes back. The XmlWriterTest fixture saves whole
// files through SALVA_ARQUIVO_XML or XmlFileWriter into a temporary folder and then looks at three
// things: the bytes of the target, what else is left in the folder, and which paths reached the
// recent-files hook. A failed save must leave an existing target unchanged, add no other file and
// skip the hook.
struct FixCase {
    const char* kind;
    const char* in;
    const char* out;
};

// Rows whose out equals their in mark where a rule stops. The licitacao namespace keeps its
// trailing blank while conciliacoes and balancos lose theirs, and "1, 5" keeps its comma because a
// blank follows it, where "1,5" in a tag becomes "1.5".
const FixCase kFixCases[] = {
    // declaration, empty default namespace, trailing blank in two namespaces
    {"", R"(<?xml version="1.0"?>)", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"},
    {"", R"(<a xmlns=""><b xmlns="">1</b></a>)", R"(<a><b>1</b></a>)"},
    {"", R"(<c xmlns="http://www.tce.sp.gov.br/audesp/xml/conciliacoes " a="b">)",
     R"(<c xmlns="http://www.tce.sp.gov.br/audesp/xml/conciliacoes" a="b">)"},
    {"", R"(<c xmlns="http://www.tce.sp.gov.br/audesp/xml/balancos ">)",
     R"(<c xmlns="http://www.tce.sp.gov.br/audesp/xml/balancos">)"},
    {"", R"(<c xmlns="http://www.tce.sp.gov.br/audesp/xml/licitacao ">)",
     R"(<c xmlns="http://www.tce.sp.gov.br/audesp/xml/licitacao ">)"},
    // comma before a digit: inside tags only, never in element text
    {"", R"(<a Tipo="1,5">x</a>)", R"(<a Tipo="1.5">x</a>)"},
    {"", R"(  <gen:Nome>Lote 3,5</gen:Nome>)", R"(  <gen:Nome>Lote 3,5</gen:Nome>)"},
    {"", R"(<v>1.234,56</v>)", R"(<v>1.234,56</v>)"},
    {"", R"(<a Tipo="1, 5"/>)", R"(<a Tipo="1, 5"/>)"},
    // licitação renames: exact start and end tags only
    {"LIC_REG_SIM", "<CPF>123</CPF>", "<ns1:CPF>123</ns1:CPF>"},
    {"LIC_REG_SIM", "<CPFIntegrante>1</CPFIntegrante>", "<CPFIntegrante>1</CPFIntegrante>"},
    {"LIC_REG_SIM", R"(<CPF Tipo="1">2</CPF>)", R"(<CPF Tipo="1">2</ns1:CPF>)"},
    {"LIC_REG_SIM", "<CPF/>", "<CPF/>"},
    {"LIC_REG_SIM", "<gen:CPF>1</gen:CPF>", "<gen:CPF>1</gen:CPF>"},
    {"LIC_REG_SIM", "<ns3:TipoObraServicoEng>", "<ns1:TipoObraServicoEng>"},
    {"LIC_REG_SIM", "</ns3:ClassificacaoEconomica>", "</ns1:ClassificacaoEconomica>"},
    {"LIC_REG_SIM", "<ClassificacaoEconomica>", "<ns1:ClassificacaoEconomica>"},
    {"LIC_REG_SIM", "<PublicacaoCredenciamento>", "<ns3:PublicacaoCredenciamento>"},
    {"LIC_REG_SIM", "<ns3:LicitanteSocio>", "<ns1:LicitanteSocio>"},
    {"LIC_REG_SIM", "  <Outros>S</Outros>", "  <ns1:Outros>S</ns1:Outros>"},
    {"LIC_REG_SIM", "<OutrosX>S</OutrosX>", "<OutrosX>S</OutrosX>"},
    {"LIC_REG_NAO", "<CPFIntegrante>1</CPFIntegrante>", "<ns1:CPFIntegrante>1</ns1:CPFIntegrante>"},
    {"LIC_REG_NAO", "<CPF>1</CPF>", "<ns1:CPF>1</ns1:CPF>"},
    {"LIC_REG_NAO", "<AnoAtoDesignacao/>", "<AnoAtoDesignacao/>"},
    {"LIC_DISP_INEX", "<EditalPublicacao>", "<EditalPublicacao>"},
    {"LIC_DISP_INEX", "<CNPJ>1</CNPJ>", "<ns1:CNPJ>1</ns1:CNPJ>"},
    {" LIC_REG_SIM", "<OutroDoc>", "<ns1:OutroDoc>"},
    {"", "<CPF>1</CPF>", "<CPF>1</CPF>"},
    {"_14", "<CPF>1</CPF>", "<CPF>1</CPF>"},
    // closing months
    {"_13", R"(<BalanceteContabilGeral xmlns:gen="g">)", R"(<BalanceteContabilGeral_13 xmlns:gen="g">)"},
    {"_13", "</BalanceteContabilGeral>", "</BalanceteContabilGeral_13>"},
    {"_13", "<DetalheMovimentoMensal>", "<DetalheMovimentoMensal_13>"},
    {"_13", "<ContasCorrentes>", "<ContasCorrentes>"},
    {"_13", "<EmissaoEmpenho>", "<EmissaoEmpenho>"},
    {"", "<BalanceteContabilGeral>", "<BalanceteContabilGeral>"},
    {"_14", "</BalanceteContabilGeral>", "</BalanceteContabilGeral_14>"},
    {"_14", "<ContasCorrentes>", "<ContasCorrentes_14>"},
    {"_14", "<ContasCorrentes/>", "<ContasCorrentes_14/>"},
    {"_14", "<AlteracaoDotacaoOrcamentaria>", "<AlteracaoDotacaoOrcamentaria_14>"},
    {"_14", "</DotacaoOrcamentaria>", "</DotacaoOrcamentaria_14>"},
    {"_14", "<EmissaoEmpenho/>", "<EmissaoEmpenho/>"},
    {"_14", "<OrgaoConcessor>12</OrgaoConcessor>", "<OrgaoConcessor_14>12</OrgaoConcessor_14>"},
    {"_14", "<AntecipacaoReceitaOrcamentaria>", "<AntecipacaoReceitaOrcamentaria_14>"},
    {"_14", R"(<EmissaoEmpenho Tipo="1">)", R"(<EmissaoEmpenho Tipo="1">)"},
};

// Builds the expected banner independently of the writer: an empty line, five comment lines,
// another empty line, all ending in CR LF. Each comment line is 4 + 51 + 3 = 58 characters.
// leftJustified pads but does not cut, and the fixed text around the version takes 29 characters,
// so a version of up to 22 characters keeps that width.
QByteArray banner() {
    const QByteArray version = VOXA_VERSION;
    const auto pad = [](const QByteArray& t) { return "<!--" + t.leftJustified(51, ' ') + "-->"; };
    const QByteArray stars = "<!--" + QByteArray(51, '*') + "-->";
    return "\r\n" + stars + "\r\n" + pad("BRENVALT") + "\r\n" + pad("VOXA - MODULO AUDESP") + "\r\n" +
           pad("V.O.X.A.-GERADOR XML VERSAO(" + version + ")") + "\r\n" + stars + "\r\n\r\n";
}

// Gives each test its own folder and its own list of reported paths. GoogleTest builds a new
// fixture object per test, so nothing carries over except the hook, which is global and therefore
// set and cleared here.
class XmlWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // unusable folder.
        ASSERT_TRUE(dir.isValid());
        voxa::setRecentFilesHook([this](const QString& p) { recent.append(p); });
    }
    // The hook's lambda captures this fixture. It has to be replaced before the object is
    // destroyed, or a later save would call into a dead object.
    void TearDown() override { voxa::setRecentFilesHook({}); }

    QString path(const QString& name) const { return dir.filePath(name); }
    // Lists hidden and system entries too, so a temporary file left by the writer shows up
    // whatever its name. QDir sorts by name by default, which is why the expected lists in the
    // tests are in alphabetical order.
    QStringList leftovers() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    // Paths in the order the hook received them; a failed save must add none.
    QStringList recent;
};

} // namespace

TEST(XmlFixUps, EachRuleAlone) {
    // Table texts are UTF-8 and the comparison is between QStrings, before any conversion to
    // ISO-8859-1. EXPECT lets the remaining rows run after a mismatch, and the message names the
    // kind and the line.
    for (const FixCase& c : kFixCases) {
        EXPECT_EQ(
            corrigeLinhaXml(QString::fromUtf8(c.in), voxa::teste::tipoDeTeste(QString::fromUtf8(c.kind))),
            QString::fromUtf8(c.out))
            << "kind \"" << c.kind << "\" line " << c.in;
    }
}

TEST(XmlFixUps, EveryRecordElementTheCallerNamesInMonth14) {
    const voxa::TipoGravacao mes14 = voxa::teste::tipoDeTeste(QStringLiteral("_14"));
    for (const QString& name : voxa::teste::registrosDoMes14()) {
        // In the pattern "%1_14" the underscore ends the place marker, so arg() replaces %1 and
        // leaves _14 as literal text.
        EXPECT_EQ(corrigeLinhaXml(QStringLiteral("    <%1>").arg(name), mes14),
                  QStringLiteral("    <%1_14>").arg(name));
        EXPECT_EQ(corrigeLinhaXml(QStringLiteral("    </%1>").arg(name), mes14),
                  QStringLiteral("    </%1_14>").arg(name));
    }
    // Without the names, the kind alone suffixes none of them.
    EXPECT_EQ(corrigeLinhaXml(QStringLiteral("<DotacaoOrcamentaria>"), QStringLiteral("_14")),
              QStringLiteral("<DotacaoOrcamentaria>"));
}

TEST_F(XmlWriterTest, WritesBannerFixUpsAndCrLfInIso88591) {
    const QString file = path(QStringLiteral("BALANCETE.XML"));
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"),
                       QStringLiteral("<BalanceteContabilGeral xmlns=\"\" Tipo=\"1,5\">"),
                       QStringLiteral("  <gen:Nome>Lote 3,5 — “Ação” 10€</gen:Nome>"),
                       QStringLiteral("</BalanceteContabilGeral>")},
                      file, QStringLiteral("_13"));
    // One file joins several rules: the empty xmlns goes, the comma in the attribute becomes a
    // point while the one in "Lote 3,5" stays, and the dash, curly quotes and euro sign become
    // "-", plain quotes and "EUR". The banner sits right after the declaration. In the literal,
    // \xE3 ends before the "o" because that is not a hex digit.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n" + banner() +
                                "<BalanceteContabilGeral_13 Tipo=\"1.5\">\r\n"
                                "  <gen:Nome>Lote 3,5 - \"A\xE7\xE3o\" 10EUR</gen:Nome>\r\n"
                                "</BalanceteContabilGeral_13>\r\n";
    EXPECT_EQ(conteudo(file), expected);
    EXPECT_EQ(recent, QStringList{file});
    // The target is the sole entry in the folder, so any working file is gone once the save
    // returns.
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("BALANCETE.XML")});
}

TEST_F(XmlWriterTest, BannerLinesAreExact) {
    const QString file = path(QStringLiteral("a.xml"));
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")}, file, QString());
    // Splitting at the line feed leaves the carriage return at the end of each piece, hence the
    // "\r" in the comparisons below. The nine lines are the declaration, seven of banner and
    // "<a/>".
    const QList<QByteArray> lines = conteudo(file).split('\n');
    ASSERT_EQ(lines.size(), 10); // 9 lines and the empty rest after the last CR LF
    EXPECT_EQ(lines[1], "\r");
    EXPECT_EQ(lines[2], "<!--***************************************************-->\r");
    EXPECT_EQ(lines[3],
              "<!--BRENVALT                                           -->\r"); // the file's 4th line
    EXPECT_EQ(lines[4], "<!--VOXA - MODULO AUDESP                               -->\r");
    // The version's length varies, so this checks the start of the line; the loop below checks the
    // total width.
    EXPECT_TRUE(lines[5].startsWith("<!--V.O.X.A.-GERADOR XML VERSAO(" VOXA_VERSION ")"));
    for (int i = 2; i <= 6; ++i)
        EXPECT_EQ(lines[i].size(), 59) << i; // 58 characters and the CR
    EXPECT_EQ(lines[6], lines[2]);
    EXPECT_EQ(lines[7], "\r");
    EXPECT_EQ(lines[8], "<a/>\r");
}

TEST_F(XmlWriterTest, OneLineHasNoBannerAndAnEmptyListGivesAnEmptyFile) {
    const QString one = path(QStringLiteral("one.xml"));
    // With a single line nothing follows the declaration, and the banner is left out. The
    // declaration still gets its encoding.
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>")}, one, QString());
    EXPECT_EQ(conteudo(one), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");

    const QString empty = path(QStringLiteral("empty.xml"));
    // No lines at all is a successful save: the file exists with zero bytes, and the hook is told
    // of it as of any other, as the last check shows.
    SALVA_ARQUIVO_XML({}, empty, QString());
    EXPECT_TRUE(QFileInfo(empty).isFile());
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_EQ(recent, (QStringList{one, empty}));
}

TEST_F(XmlWriterTest, CedillaIsOneByteAndLookAlikesKeepAttributesSound) {
    const QString file = path(QStringLiteral("c.xml"));
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a Tipo=\"x”\">ç…</a>")},
                      file, QStringLiteral("LIC_REG_SIM"));
    const QByteArray bytes = conteudo(file);
    // Inside the attribute the curly quote must become &quot;, since a plain quote would end the
    // value early; in element text, as in the BALANCETE test, a plain quote is used. The ellipsis
    // turns into three dots, and the cedilla is the single byte E7 instead of the two it has in
    // UTF-8.
    EXPECT_TRUE(bytes.endsWith("<a Tipo=\"x&quot;\">\xE7...</a>\r\n")) << bytes.toStdString();
}

TEST_F(XmlWriterTest, CharacterWithoutLookAlikeIsReportedAndNothingIsWritten) {
    const QString file = path(QStringLiteral("r.xml"));
    // A previous file at the target path lets the test prove that a refused save does not truncate
    // or replace it.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    try {
        SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a>"),
                           QStringLiteral("  <Nome>Łukasz 中</Nome>"), QStringLiteral("</a>")},
                          file, QString());
        FAIL() << "no error";
    } catch (const XmlSaveError& e) {
        // Problems are gathered per line: the two bad characters of the third line make one entry
        // that lists both.
        ASSERT_EQ(e.problems().size(), 1);
        // The line number counts from 1 over the lines given by the caller and leaves the banner
        // out, so the third list item is "Linha 3". The entry ends with the line itself, which
        // lets the user find the record.
        EXPECT_TRUE(e.problems().at(0).startsWith(QStringLiteral("Linha 3 do XML: caractere \"Ł\" (U+0141), "
                                                                 "caractere \"中\" (U+4E2D)")))
            << e.problems().at(0).toStdString();
        EXPECT_TRUE(e.problems().at(0).endsWith(QStringLiteral("<Nome>Łukasz 中</Nome>")));
        EXPECT_TRUE(e.message().contains(file));
    }
    EXPECT_EQ(conteudo(file), "old");
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("r.xml")});
}

TEST_F(XmlWriterTest, UnwritablePlacesLeaveNoFileAndNoRecentEntry) {
    QFile plain(path(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("isadir")));
    const QStringList lines = {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")};

    const QString targets[] = {
        path(QStringLiteral("plain/x.xml")),          // parent is a regular file
        path(QStringLiteral("missing/folder/x.xml")), // folder does not exist
        path(QStringLiteral("isadir")),               // the target is a folder: the final rename fails
    };
    // The loop catches the exception itself so that the three targets are all tried. Each fails at
    // a different point: a parent that is no folder, a folder that is absent, and a target name
    // already held by a folder.
    for (const QString& target : targets) {
        try {
            SALVA_ARQUIVO_XML(lines, target, QString());
            ADD_FAILURE() << "no error for " << target.toStdString();
        } catch (const XmlSaveError& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"") + target))
                << e.message().toStdString();
            // The problem list is for bad characters. A failure to write the file comes with the
            // message alone, which lets a caller tell the two apart.
            EXPECT_TRUE(e.problems().isEmpty());
        }
    }
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("isadir"))).isDir());
    // Just the two entries made by the test remain: no missing folder was created and no working
    // file stayed behind, even where the data could be written and the last step failed.
    EXPECT_EQ(leftovers(), (QStringList{QStringLiteral("isadir"), QStringLiteral("plain")}));
    EXPECT_EQ(QFileInfo(plain).size(), 0);
}

TEST_F(XmlWriterTest, FullDiskLeavesTheOldFileAndNoHalfFile) {
    const QString file = path(QStringLiteral("big.xml"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    QStringList lines = {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a>")};
    // Each line is 209 characters plus CR LF, so 2000 of them come to 422,000 bytes, far beyond
    // the 65,536 allowed below. The failure therefore strikes in the middle of the output.
    for (int i = 0; i < 2000; ++i)
        lines.append(QStringLiteral("  <b>") + QString(200, QLatin1Char('x')) + QStringLiteral("</b>"));
    lines.append(QStringLiteral("</a>"));

    // A file-size limit makes writes past 64 KiB fail as on a full disk.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the
    // write call return an error, which the writer can then report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Copies the saved limits and lowers just the soft one. The hard limit stays, so the process
    // may raise the soft limit back afterwards.
    struct rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is stored and checked later, because a failing ASSERT at this point would return
    // with the limit still in force.
    bool threw = false;
    QString message;
    try {
        SALVA_ARQUIVO_XML(lines, file, QString());
    } catch (const XmlSaveError& e) {
        threw = true;
        message = e.message();
    }
    // The limit and the signal handler belong to the whole process, so they are put back before
    // the checks and before other tests write files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(threw);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível gravar o arquivo")))
        << message.toStdString();
    // The old content is intact although many kilobytes of the new one were already produced, so
    // the new data cannot have gone straight into the target.
    EXPECT_EQ(conteudo(file), "old");
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("big.xml")});
}

TEST_F(XmlWriterTest, StreamingWriterMatchesTheListAndAnUnfinishedOneLeavesNothing) {
    const QStringList lines = {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<ContasCorrentes>"),
                               QStringLiteral("  <EmissaoEmpenho>1</EmissaoEmpenho>"),
                               QStringLiteral("</ContasCorrentes>")};
    const QString listed = path(QStringLiteral("listed.xml"));
    SALVA_ARQUIVO_XML(lines, listed, voxa::teste::tipoDeTeste(QStringLiteral("_14")));
    {
        // Streams the same lines with the same kind, one addLine at a time. The result must be
        // byte for byte the file written from the list, banner included.
        voxa::XmlFileWriter w(path(QStringLiteral("streamed.xml")),
                              voxa::teste::tipoDeTeste(QStringLiteral("_14")));
        for (const QString& l : lines)
            w.addLine(l);
        w.finish();
    }
    EXPECT_EQ(conteudo(path(QStringLiteral("streamed.xml"))), conteudo(listed));
    EXPECT_TRUE(conteudo(listed).contains("<EmissaoEmpenho_14>1</EmissaoEmpenho_14>"));
    {
        // Goes out of scope after two lines without finish(), so its destructor has to discard
        // what was written.
        voxa::XmlFileWriter w(path(QStringLiteral("abandoned.xml")), QString());
        w.addLine(lines[0]);
        w.addLine(lines[1]);
    }
    {
        // Prepared (everything written out) but never finished, as when the
        // database record that goes with the file could not be written.
        voxa::XmlFileWriter w(path(QStringLiteral("prepared.xml")), QString());
        for (const QString& l : lines)
            w.addLine(l);
        // prepare() alone must not publish the file: the target appears with finish(), and
        // destroying a prepared writer drops its output.
        w.prepare();
    }
    // Neither abandoned.xml nor prepared.xml is there, and no working file of theirs either. The
    // hook likewise heard of two files, the listed and the streamed one.
    EXPECT_EQ(leftovers(), (QStringList{QStringLiteral("listed.xml"), QStringLiteral("streamed.xml")}));
    EXPECT_EQ(recent.size(), 2);
}
