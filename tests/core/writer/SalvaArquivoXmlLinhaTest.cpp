// The writer's fast path for the common line shapes: for every kind it must
// give the very bytes of the general fix-ups, and leave every other line to
// the general path.
#include "core/writer/SalvaArquivoXmlLinha.h"
#include "TiposDeGravacao.h"
#include "core/writer/SalvaArquivoXml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Compares CorrecaoRapida::aplica with the general path, corrigeLinhaXml, over tables of lines and
// kinds. When aplica returns true it has appended the finished ISO-8859-1 bytes to the caller's
// buffer, and these must equal what general() gives; when it returns false the buffer must be as
// it was, so that the caller can still send the line the other way. Both of its overloads, QString
// and raw bytes, go through the same tables. The last test goes through XmlFileWriter instead and
// looks at the file on disk.
const char* const kKinds[] = {
    "", " ", "_13", "_14", "LIC_REG_SIM", "LIC_REG_NAO", "LIC_DISP_INEX", " LIC_REG_SIM"};

// Lines of every shape the fast path takes (UTF-8 here; all within
// ISO-8859-1, no control character, no text of the rules on quoted values).
const char* const kTaken[] = {
    "",
    "<CPF Tipo=\"1,5\">2</CPF>",
    "    <gen:CNPJ Tipo=\"01\">",
    "<ns1:Produto>caneta \"azul\" de 0,5 mm, com tampa</ns1:Produto>",
    "<a x=\"http://www.tce.sp.gov.br/audesp/\">\"</a>",
    "   ",
    "<CPF>123</CPF>",
    "      <CNPJ>12345678000195</CNPJ>",
    "<ns3:TipoObraServicoEng>",
    "    </ns3:ClassificacaoEconomica>",
    "<ClassificacaoEconomica></ClassificacaoEconomica>",
    "<PublicacaoCredenciamento>",
    "<ns3:LicitanteSocio><CPF>1</CPF><OutroDoc>x</OutroDoc></ns3:LicitanteSocio>",
    "<CPFIntegrante>1</CPFIntegrante><AnoAtoDesignacao>2017</AnoAtoDesignacao>",
    "<LicitanteLoteItens/>",
    "<CPF/>",
    "<CPF Tipo='1'>2</CPF>",
    "<gen:CPF>1</gen:CPF>",
    "<OutrosX>S</OutrosX><Outros>S</Outros>",
    "<<CPF>>",
    "a>b<CPF>c</CPF>d>",
    "</>",
    "<>",
    "</CPF",
    "<CPF",
    ">",
    "<CPF>x<y</CPF>",
    "<a Tipo='1,5'>3,5</a>",
    "<v>1.234,56</v>",
    "<a Tipo='1, 5'/>",
    "<a x=',9,'>,9</a>,",
    "<CPF a=',1'>1,2</CPF>",
    "  <ns1:Produto>Produto 1.2 · não ±½</ns1:Produto>",
    "<DescricaoLote>ação, pé, ñ, ÿ</DescricaoLote>",
    "<ContasCorrentes>",
    "</ContasCorrentes>",
    "<ContasCorrentes/>",
    "<ContasCorrentes />",
    "<gen:ContasCorrentes>",
    "<EmissaoEmpenho>",
    "    </DotacaoOrcamentaria>",
    "<OrgaoConcessor>12</OrgaoConcessor>",
    "<EmissaoEmpenho/>",
    "<EmissaoEmpenho Tipo='1'>",
    "<QuantidadeContratos>3</QuantidadeContratos>",
    "<x>PagamentoEmpenho>",
    "<CronogramaTransferenciasPrevidenciarias><AntecipacaoReceitaOrcamentaria>",
    "<BalanceteContabilGeral>",
    "<gen:DetalheMovimentoMensal>",
};

// Lines the fast path must leave to the general path for every kind.
const char* const kLeft[] = {
    "<?xml version=\"1.0\"?>",
    "<a xmlns=\"\"><b>1</b></a>",
    "<a xmlns=\"http://www.tce.sp.gov.br/audesp/xml/conciliacoes \">",
    "<a>/audesp/xml/ \"</a>",
    "<Produto>caneta \xe2\x82\xac 5</Produto>", // euro sign
    "<Produto>\xe2\x80\x9c"
    "aspas\xe2\x80\x9d</Produto>",
    "<Produto>\xf0\x9f\x98\x80</Produto>",
    "<Produto>a\x01"
    "b</Produto>",
    "<Produto>a\tb</Produto>",
    "<Produto>a\x1f</Produto>",
    "<Produto>fim\r</Produto>",
};

// Reference result for the comparisons. toLatin1 replaces characters outside ISO-8859-1, so the
// result is a fair yardstick just for lines that fit that set, as those in kTaken do.
QByteArray general(const QString& line, const QString& kind) {
    return voxa::corrigeLinhaXml(line, voxa::teste::tipoDeTeste(kind)).toLatin1();
}

} // namespace

TEST(XmlLineFastPath, GivesTheBytesOfTheGeneralFixUpsForEveryKind) {
    for (const char* k : kKinds) {
        const QString kind = QString::fromLatin1(k);
        // One object serves the whole table for its kind, so a result that leaned on an earlier
        // line would show up as a difference.
        voxa::CorrecaoRapida fast(voxa::teste::tipoDeTeste(kind));
        for (const char* l : kTaken) {
            const QString line = QString::fromUtf8(l);
            // Appends after what the buffer already holds.
            QByteArray out = "before";
            // A kind that is not blank must refuse lines holding either of these names, the LIC_
            // kinds included, although they are not closing months. For example
            // "<BalanceteContabilGeral>" is taken for "" and for " ", which trims to nothing, but
            // refused for "_13" and for "LIC_REG_SIM".
            const bool suffixedName =
                !kind.trimmed().isEmpty() && (line.contains(QStringLiteral("BalanceteContabilGeral")) ||
                                              line.contains(QStringLiteral("DetalheMovimentoMensal")));
            if (suffixedName) {
                EXPECT_FALSE(fast.aplica(line, out)) << "kind \"" << k << "\" line " << l;
                EXPECT_EQ(out, "before");
                continue;
            }
            // ASSERT, because after a refusal the buffer holds just "before" and the comparisons
            // below would add noise.
            ASSERT_TRUE(fast.aplica(line, out)) << "kind \"" << k << "\" line " << l;
            EXPECT_EQ(out, "before" + general(line, kind)) << "kind \"" << k << "\" line " << l;
            // The same line given as its ISO-8859-1 bytes, as documents give it.
            const QByteArray latin1 = line.toLatin1();
            // The view passed next borrows latin1's storage, so that array has to stay alive
            // through the call. Its result is compared with out, which was checked against
            // general() just above; this ties both overloads to one reference.
            QByteArray outBytes = "before";
            ASSERT_TRUE(
                fast.aplica(std::string_view(latin1.constData(), std::size_t(latin1.size())), outBytes))
                << "kind \"" << k << "\" line " << l;
            EXPECT_EQ(outBytes, out) << "kind \"" << k << "\" line " << l;
            // After 70 blanks: a line longer than the short lines' way.
            const QString longa = QString(70, u' ') + line;
            // Starts empty, unlike the two buffers above, so appending to an empty buffer is
            // covered too. The reference is computed from the padded line, blanks included.
            QByteArray outLonga;
            ASSERT_TRUE(fast.aplica(longa, outLonga)) << "kind \"" << k << "\" line " << l;
            EXPECT_EQ(outLonga, general(longa, kind)) << "kind \"" << k << "\" line " << l;
        }
    }
}

TEST(XmlLineFastPath, LeavesQuotedValueRulesWideAndControlCharactersToTheGeneralPath) {
    for (const char* k : kKinds) {
        voxa::CorrecaoRapida fast(voxa::teste::tipoDeTeste(QString::fromLatin1(k)));
        for (const char* l : kLeft) {
            QByteArray out = "before";
            EXPECT_FALSE(fast.aplica(QString::fromUtf8(l), out)) << "kind \"" << k << "\" line " << l;
            EXPECT_EQ(out, "before");
            const QString line = QString::fromUtf8(l);
            // The comparison holds when the UTF-8 bytes and the Latin-1 bytes are identical, which
            // for this table means plain ASCII lines. The euro line fails it: toLatin1 gives one
            // replacement byte where the UTF-8 text has three. Lines with a tab, CR or other
            // control character pass and are refused as bytes as well.
            if (line.toLatin1() == QByteArrayView(l)) { // as bytes too, where it has no wide character
                const QByteArray latin1 = line.toLatin1();
                EXPECT_FALSE(
                    fast.aplica(std::string_view(latin1.constData(), std::size_t(latin1.size())), out))
                    << "kind \"" << k << "\" line " << l;
                EXPECT_EQ(out, "before");
            }
        }
        // A long line, so that the sixteen-at-a-time part meets the character.
        for (const char16_t c : {u'\x01', u'\u20ac', u'\xfffe'}) {
            const QString line = QStringLiteral("<Produto>") + QString(40, u'x') + QChar(c) +
                                 QString(40, u'y') + QStringLiteral("</Produto>");
            QByteArray out;
            // The character goes into the message as a number, since it may not be printable.
            EXPECT_FALSE(fast.aplica(line, out)) << "kind \"" << k << "\" character " << int(c);
            EXPECT_TRUE(out.isEmpty());
        }
    }
}

// The names a kind suffixes are left to the general path wherever they stand
// in a line, short or long, and only they: a text that differs from them in
// its first, a middle or its last two characters is taken as it is.
TEST(XmlLineFastPath, NamesAKindSuffixesAreFoundAtEveryPlaceOfALine) {
    const char* const nomes[] = {"BalanceteContabilGeral", "DetalheMovimentoMensal"};
    // Each entry differs from a real name in one place, so a search that compares just part of the
    // name would wrongly refuse it. The last entry is a name cut one letter short: with no filler
    // after it the line ends there, which also catches a search that reads or assumes a letter
    // beyond the end.
    const char* const quase[] = {"CalanceteContabilGeral", "BalanceteContabilGeraX", "BalanceteContabilGerbl",
                                 "BalanceteCXntabilGeral", "EetalheMovimentoMensal", "DetalheMovimentoMensax",
                                 "DetalheMovimentoMenshl", "BalanceteContabilGera"};
    for (const char* k : {"", "_13", "LIC_REG_NAO"}) {
        const QString kind = QString::fromLatin1(k);
        voxa::CorrecaoRapida fast(voxa::teste::tipoDeTeste(kind));
        // Both names are 22 characters long. Moving the start from 0 to 70 puts them at every
        // offset within a block of sixteen and across block borders: with 10 characters in front,
        // a name covers indexes 10 to 31. The tail lengths vary how much line is left after the
        // name, from nothing to more than two blocks.
        for (int antes = 0; antes <= 70; ++antes) {
            for (int depois : {0, 1, 15, 16, 40}) {
                const auto linha = [&](const char* nome) {
                    return QString(antes, u'x') + QLatin1String(nome) + QString(depois, u'y');
                };
                for (const char* nome : nomes) {
                    QByteArray out;
                    // The names are taken just for the empty kind; "_13" and "LIC_REG_NAO" must
                    // both refuse them.
                    EXPECT_EQ(fast.aplica(linha(nome), out), kind.isEmpty())
                        << "kind \"" << k << "\" " << nome << " after " << antes << ", before " << depois;
                }
                for (const char* nome : quase) {
                    QByteArray out;
                    ASSERT_TRUE(fast.aplica(linha(nome), out))
                        << "kind \"" << k << "\" " << nome << " after " << antes << ", before " << depois;
                    EXPECT_EQ(out, general(linha(nome), kind));
                }
            }
        }
    }
}

TEST(XmlLineFastPath, WriterOfEveryKindRefusesControlCharactersAndWritesLookAlikes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const char* k : kKinds) {
        const QString kind = QString::fromLatin1(k);
        const QString path = dir.filePath(QStringLiteral("f%1.xml").arg(++n));
        {
            // The inner scope destroys the refused writer before the check that no file exists, so
            // whatever its destructor cleans up is gone by then.
            voxa::XmlFileWriter w(path, voxa::teste::tipoDeTeste(kind));
            w.addLine(QStringLiteral("<?xml version=\"1.0\"?>"));
            w.addLine(QStringLiteral("<r>"));
            w.addLine(QStringLiteral("  <CPF>1\u00022</CPF>"));
            w.addLine(QStringLiteral("</r>"));
            // The addLine calls stand outside the EXPECT_THROW: a bad character must be reported
            // by finish(), and a throw from addLine would fail the test.
            EXPECT_THROW(w.finish(), voxa::XmlSaveError) << "kind \"" << k << "\"";
        }
        EXPECT_FALSE(QFile::exists(path)) << "kind \"" << k << "\"";
        {
            voxa::XmlFileWriter w(path, voxa::teste::tipoDeTeste(kind));
            w.addLine(QStringLiteral("<?xml version=\"1.0\"?>"));
            // Declares ns1 because the LIC_ kinds turn CPF into ns1:CPF, and the prefix would
            // otherwise be unbound in the result.
            w.addLine(QStringLiteral("<r xmlns:ns1=\"c\">"));
            w.addLine(QStringLiteral("  <CPF>caneta \u20ac 5,5</CPF>"));
            w.addLine(QStringLiteral("</r>"));
            w.finish();
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The kind is trimmed first, so " LIC_REG_SIM" with its leading blank gets the prefix as
        // well.
        const QByteArray name = kind.trimmed().startsWith(QStringLiteral("LIC_")) ? "ns1:CPF" : "CPF";
        // Checking the end of the file steps over the declaration and banner. The euro sign has no
        // ISO-8859-1 byte and becomes the three letters EUR, while the comma in 5,5 stays because
        // it is element text and not inside a tag.
        EXPECT_TRUE(f.readAll().endsWith("\r\n  <" + name + ">caneta EUR 5,5</" + name + ">\r\n</r>\r\n"))
            << "kind \"" << k << "\"";
    }
}
