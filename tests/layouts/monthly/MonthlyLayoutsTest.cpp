// The monthly layouts: root declarations and schema locations, element order
// and prefixes through the typed bindings, and one golden saved file per
// layout and writer kind.
#include "GoldenFiles.h"
#include "MonthlyFixtures.h"

#include "layouts/monthly/SchemaNames.h"

#include "layouts/monthly/TiposContaCorrente.h"
#include "core/writer/SalvaArquivoXml.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::test;

namespace {

// Index of the first line that equals `line` after its indentation, or -1.
qsizetype indexOfTrimmed(const QStringList& lines, const QString& line, qsizetype from = 0) {
    // The comparison trims both ends of the line, so the nesting depth plays no part. Callers
    // chain searches by passing the previous hit plus one: a failed first search gives -1, the
    // next one then starts at 0, scans the whole list again and fails in turn.
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i].trimmed() == line) return i;
    // A `from` at or past the end skips the loop and also lands here, so callers check for a
    // negative index before using it as a subscript.
    return -1;
}

// The trailing slash matters: the expected root lines put %1 directly before the last segment, as
// in "%1generico", with no separator of their own.
const QString kBase = u"http://www.tce.sp.gov.br/audesp/xml/"_s;
// A complete attribute, name and quotes included, which fills %2 in the expected root lines.
const QString kXsi = u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""_s;

} // namespace

// Each case pairs the lines of a fixture with the root tag expected for it. The table holds the
// layouts side by side because they differ in small ways: the prefixes declared, their order, and
// the folder in the schema location. Months 13 and 14 also change the schema file name, which is
// why those fixtures are built for a particular month.
TEST(MonthlyLayouts, RootDeclarationsAndSchemaLocations) {
    const struct {
        const char* layout;
        QStringList lines;
        QString root;
    } cases[] = {
        {"contas-correntes", contasCorrentesFixture(5).lines(),
         u"<DetalheMovimentoMensal xmlns=\"%1dadoscontabeis\" xmlns:aux=\"%1auxiliar\" "
         "xmlns:cadc=\"%1cadastroscontabeis\" xmlns:gen=\"%1generico\" %2 "
         "xsi:schemaLocation=\"%1dadoscontabeis ../dadoscontabeis/AUDESP_CONTASCORRENTES_2017_A.XSD\">"_s},
        {"contas-correntes 13", contasCorrentesFixture(13).lines(),
         u"<DetalheMovimentoMensal xmlns=\"%1dadoscontabeis\" xmlns:aux=\"%1auxiliar\" "
         "xmlns:cadc=\"%1cadastroscontabeis\" xmlns:gen=\"%1generico\" %2 "
         "xsi:schemaLocation=\"%1dadoscontabeis ../dadoscontabeis/AUDESP_CONTASCORRENTES_13_2017_A.XSD\">"_s},
        {"balancete 14", balanceteFixture(14).lines(),
         u"<BalanceteContabilGeral xmlns=\"%1dadoscontabeis\" xmlns:aux=\"%1auxiliar\" "
         "xmlns:cadc=\"%1cadcontabeis\" xmlns:gen=\"%1generico\" %2 "
         "xsi:schemaLocation=\"%1dadoscontabeis ../dadoscontabeis/AUDESP_CONTASCONTABEIS_14_2017_A.XSD\">"_s},
        {"cadastros", cadastrosFixture().lines(),
         u"<CadastrosContabeis xmlns=\"%1cadastroscontabeis\" xmlns:aux=\"%1auxiliar\" "
         u"xmlns:gen=\"%1generico\" "
         "%2 xsi:schemaLocation=\"%1cadastroscontabeis ../cadcontabeis/AUDESP_CADASTROSCONTABEIS_2017_A.XSD\">"_s},
        // The default namespace keeps its trailing blank here; the writer removes it.
        {"conciliacoes", conciliacaoFixture().lines(),
         u"<ConciliacoesBancarias xmlns=\"%1conciliacoes \" xmlns:cb=\"%1conciliacoes\" "
         u"xmlns:gen=\"%1generico\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" %2 xsi:schemaLocation=\"%1conciliacoes "
         "../conciliacoes/AUDESP_CONCILIACOESBANCARIASMENSAIS_2017_A.XSD\">"_s},
        {"cadastro de fundos", cadastroFundosFixture().lines(),
         u"<CadastrosFundosInvestimento xmlns=\"%1fundosinvestimento\" xmlns:gen=\"%1generico\" "
         "xmlns:fi=\"%1fundosinvestimento\" %2 xsi:schemaLocation=\"%1fundosinvestimento "
         "./fundosinvestimento/AUDESP_CADASTRO_FUNDOS_INVESTIMENTO_2017_A.XSD\">"_s},
        {"fundos", movimentoFundosFixture().lines(),
         u"<FundosInvestimento xmlns=\"%1fundosinvestimento\" xmlns:gen=\"%1generico\" "
         "xmlns:fi=\"%1fundosinvestimento\" %2 xsi:schemaLocation=\"%1fundosinvestimento "
         "./fundosinvestimento/AUDESP_FUNDOS_INVESTIMENTO_2017_A.XSD\">"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_GE(c.lines.size(), 2);
        EXPECT_EQ(c.lines[0], u"<?xml version=\"1.0\"?>"_s);
        // The two-argument arg() fills both markers in one pass, so %1 is replaced at each place
        // it occurs and the inserted text is not searched for markers again.
        EXPECT_EQ(c.lines[1], c.root.arg(kBase, kXsi));
        EXPECT_EQ(c.lines[2], u"  <Descritor>"_s);
    }
}

// Pins the month rule of the name functions. The ordinary months, tested at their ends 1 and 12,
// add nothing to the schema name and give an empty writer kind. Months 13 and 14 put their number
// before the year, as in AUDESP_CONTASCORRENTES_13_2014_A, and give "_13" and "_14" as the kind.
// The year is 2014 here and 2019 below, unlike the 2017 of the fixtures, so a fixed year in the
// functions would fail.
TEST(MonthlyLayouts, SchemaNamesAndWriterKinds) {
    const struct {
        int mes;
        const char16_t* contasCorrentes;
        const char16_t* balancete;
        const char16_t* kind;
    } cases[] = {
        {1, u"AUDESP_CONTASCORRENTES_2014_A", u"AUDESP_CONTASCONTABEIS_2014_A", u""},
        {12, u"AUDESP_CONTASCORRENTES_2014_A", u"AUDESP_CONTASCONTABEIS_2014_A", u""},
        {13, u"AUDESP_CONTASCORRENTES_13_2014_A", u"AUDESP_CONTASCONTABEIS_13_2014_A", u"_13"},
        {14, u"AUDESP_CONTASCORRENTES_14_2014_A", u"AUDESP_CONTASCONTABEIS_14_2014_A", u"_14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(layouts::contasCorrentesSchemaName(2014, c.mes), QString::fromUtf16(c.contasCorrentes));
        EXPECT_EQ(layouts::balanceteContabilSchemaName(2014, c.mes), QString::fromUtf16(c.balancete));
        EXPECT_EQ(layouts::tipoArquivoMensal(c.mes), QString::fromUtf16(c.kind));
    }
    EXPECT_EQ(layouts::cadastrosContabeisSchemaName(2019), u"AUDESP_CADASTROSCONTABEIS_2019_A"_s);
}

// Works on positions in the line list: it finds a start tag and then checks the lines at fixed
// distances from it. That ties the test to the order of the elements as well as to their presence,
// so a change in the order in which the fixture fills a record shows up here.
TEST(MonthlyLayouts, ContasCorrentesOrderPrefixesAndAlternatives) {
    const QStringList lines = contasCorrentesFixture(5).lines();
    // Numero of a creditor's identification is declared bare and written gen:.
    const qsizetype cnpj = indexOfTrimmed(lines, u"<gen:CNPJ Tipo=\"01\">"_s);
    // An assertion that ends the test, because the next line uses the index plus one as a
    // subscript.
    ASSERT_GE(cnpj, 0);
    EXPECT_EQ(lines[cnpj + 1].trimmed(), u"<gen:Numero>12345678000195</gen:Numero>"_s);
    // These three identifications need only be present; their place and their content are not
    // checked here.
    for (const QString& alt : {u"<gen:CPF Tipo=\"02\">"_s, u"<gen:IdentificacaoEspecial Tipo=\"03\">"_s,
                               u"<gen:InscricaoGenerica Tipo=\"05\">"_s})
        EXPECT_GE(indexOfTrimmed(lines, alt), 0) << alt.toStdString();
    // In EmissaoEmpenho the generator's order: DespesaSemLicitacao first.
    const qsizetype sem = indexOfTrimmed(lines, u"<DespesaSemLicitacao>9</DespesaSemLicitacao>"_s);
    const qsizetype com = indexOfTrimmed(lines, u"<DespesaComLicitacao>"_s);
    ASSERT_GE(sem, 0);
    // Equality with sem + 1 demands that the two elements be adjacent. It also covers a missing
    // DespesaComLicitacao, since -1 can't equal sem + 1 once sem is known to be at least 0.
    EXPECT_EQ(com, sem + 1);
    EXPECT_EQ(lines[com + 1].trimmed(), u"<aux:CodigoComLicitacao>2</aux:CodigoComLicitacao>"_s);
    // The second DisponibilidadeFinanceira has no CodigoAplicacao element.
    const qsizetype second = indexOfTrimmed(lines, u"<DisponibilidadeFinanceira>"_s,
                                            indexOfTrimmed(lines, u"<DisponibilidadeFinanceira>"_s) + 1);
    // The second search starts one line after the first hit; without that offset it would return
    // the first record again.
    ASSERT_GE(second, 0);
    // The distances are counted from the start tag of the record. FonteRecursos at +2 and
    // ContaContabil at +3 leave no room for another element between them.
    EXPECT_EQ(lines[second + 2].trimmed(), u"<FonteRecursos>01</FonteRecursos>"_s);
    EXPECT_EQ(lines[second + 3].trimmed(), u"<ContaContabil>111110200</ContaContabil>"_s);
}

// Covers documents with little or nothing in them: an account list holding one unfilled item, an
// empty list of registrations, and a fund document that has just its negative declaration. In the
// first two the empty element must still appear, in its self-closed form.
TEST(MonthlyLayouts, EmptyAndNegativeDocuments) {
    namespace cc = layouts::contascorrentes;
    auto cc0 = cc::NewDetalheMovimentoMensal(layouts::contasCorrentesSchemaName(2017, 14));
    // Reading MesExercicio first creates it as the Descritor's first child.
    EXPECT_EQ(cc0->Get_Descritor().Get_MesExercicio(), 0);
    // The year is text in this layout's Descritor, while the cadastros binding below takes an
    // integer.
    cc0->Get_Descritor().Set_AnoExercicio(u"2017"_s);
    // Fills the element that the read above created, in its place. The expected lines show
    // MesExercicio before AnoExercicio although the year was set first.
    cc0->Get_Descritor().Set_MesExercicio(14);
    // An item that is added and left unfilled is written as one self-closed line,
    // <ContasCorrentes/>.
    cc0->Get_ContasCorrentes().Add();
    QStringList lines = cc0.lines();
    // Skips the XML declaration and the root line and compares everything after them, the closing
    // root tag included, so an unexpected extra element fails too.
    EXPECT_EQ(lines.mid(2),
              (QStringList{u"  <Descritor>"_s, u"    <gen:MesExercicio>14</gen:MesExercicio>"_s,
                           u"    <gen:AnoExercicio>2017</gen:AnoExercicio>"_s, u"  </Descritor>"_s,
                           u"  <ContasCorrentes/>"_s, u"</DetalheMovimentoMensal>"_s}));

    auto cad =
        layouts::cadastroscontabeis::NewCadastrosContabeis(layouts::cadastrosContabeisSchemaName(2017));
    cad->Get_Descritor().Set_AnoExercicio(2017);
    // Called for its effect, not its result: reaching the list element creates it, which is what
    // puts <ListaCadastros/> in the output.
    cad->Get_ListaCadastros();
    EXPECT_EQ(cad.lines().mid(2, 4),
              (QStringList{u"  <Descritor>"_s, u"    <gen:AnoExercicio>2017</gen:AnoExercicio>"_s,
                           u"  </Descritor>"_s, u"  <ListaCadastros/>"_s}));

    auto fi = layouts::fundos::NewFundosInvestimento(u"AUDESP_FUNDOS_INVESTIMENTO_2017_A"_s);
    fi->Get_Descritor().Set_MesExercicio(5);
    fi->Set_DeclaracaoNegativa(u"Nenhum dado a declarar"_s);
    // With just the month set, the Descritor takes three lines, indexes 2 to 4, so the declaration
    // is expected at index 5 with the closing root tag right after it.
    EXPECT_EQ(fi.lines().mid(5, 2),
              (QStringList{u"  <DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"_s,
                           u"</FundosInvestimento>"_s}));
    EXPECT_EQ(fi->Get_FundoInvestimento().Count(), 0);
}

// Reads values back through the getters of the filled fixtures, then uses the line positions to
// tell which of the two funds owns a Consultoria.
TEST(MonthlyLayouts, ValueKindsReadBack) {
    auto doc = cadastroFundosFixture();
    const auto changed = doc->Get_AlteracaoCadastroFundoInvestimento().Get_Item(0);
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value. A signed 32-bit path in the
    // setter or the getter could not return it.
    EXPECT_EQ(changed.Get_Codigo(), 4294967295u);
    EXPECT_EQ(changed.Get_QuantidadeCotistas(), 4294967295u);
    EXPECT_EQ(changed.Get_Custodiante().Get_TempoAtuacaoCustodiante(), 4294967295u);
    // The kind is read as text, so its leading zero survives; an integer accessor would turn "01"
    // into 1.
    EXPECT_EQ(changed.Get_Fundo().Get_CNPJFundo().Get_Tipo(), u"01"_s);
    // A fund without consultancy has no Consultoria element.
    const QStringList lines = doc.lines();
    const qsizetype alteracao = indexOfTrimmed(lines, u"<AlteracaoCadastroFundoInvestimento>"_s);
    // The index must be valid because it becomes the start of the next search; -1 there would not
    // mean "from the changed fund on".
    ASSERT_GT(alteracao, 0);
    EXPECT_EQ(indexOfTrimmed(lines, u"<Consultoria>"_s, alteracao), -1);
    // Read together with the check above: the element exists in the document but not from the
    // changed fund onwards, so it must stand before that fund. Without this line the test would
    // also pass if no Consultoria were written at all.
    EXPECT_GT(indexOfTrimmed(lines, u"<Consultoria>"_s), 0);

    auto cad = cadastrosFixture();
    const auto convenio = cad->Get_ListaCadastros().Get_ConvenioInicial().Get_Item(0);
    // Here the kind is an integer, unlike the text kind of the fund's CNPJ above.
    EXPECT_EQ(convenio.Get_Legislacao().Get_Tipo(), 2);
    EXPECT_EQ(convenio.Get_Numero().Get_Ano(), 2016);
    EXPECT_EQ(cad->Get_ListaCadastros().Get_CredorFornecedorDevedor().Count(), 2);
    EXPECT_EQ(cad->Get_ListaCadastros().Get_CredorFornecedorDevedor().Get_Item(1).Get_Nome(),
              u"JOSE DA SILVA"_s);
}

// (The contas-correntes golden files are written by the generator itself,
// in the whole-month test of the contas-correntes.)
TEST(MonthlyLayouts, GoldenFiles) {
    const struct {
        const char* golden;
        // A function instead of ready lines, so each fixture is built inside the loop, where the
        // trace already names its golden file.
        std::function<QStringList()> lines;
        const char16_t* kind;
    } cases[] = {
        {"balancete_05.xml", [] { return balanceteFixture(5).lines(); }, u""},
        {"balancete_13.xml", [] { return balanceteFixture(13).lines(); }, u"_13"},
        {"balancete_14.xml", [] { return balanceteFixture(14).lines(); }, u"_14"},
        {"cadastroscontabeis.xml", [] { return cadastrosFixture().lines(); }, u""},
        {"conciliacoesbancarias.xml", [] { return conciliacaoFixture().lines(); }, u""},
        {"fundosinvestimento.xml", [] { return movimentoFundosFixture().lines(); }, u""},
    };
    // One directory serves all the cases and is deleted with its content when the test ends. The
    // golden names double as file names in it, so they must differ from one another.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString path = dir.filePath(QString::fromLatin1(c.golden));
        // Goes through the real file writer, so the comparison covers what the writer changes in
        // the lines as well as what the bindings produce.
        SALVA_ARQUIVO_XML(c.lines(), path, tipoGravacaoMensal(QString::fromUtf16(c.kind)));
        QFile f(path);
        // Opened without the text flag, so line endings reach the comparison as they were saved.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(parsesAsXml(bytes));
        EXPECT_TRUE(matchesGolden(bytes, u"monthly/"_s + QString::fromLatin1(c.golden)));
    }
}

TEST(MonthlyLayouts, SavedReconciliationDeclaresTheNamespaceWithoutBlank) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"CONCILIACAO.XML"_s);
    // The lines handed over still have the blank in the default namespace, as the root declaration
    // test shows; any difference in the file comes from the writer.
    SALVA_ARQUIVO_XML(conciliacaoFixture().lines(), path, QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The closing quote must follow the name directly; the blank after it belongs to the gap
    // before the next attribute.
    EXPECT_TRUE(bytes.contains("xmlns=\"http://www.tce.sp.gov.br/audesp/xml/conciliacoes\" "));
    // The pattern ends in a quote so that it leaves the schema location alone, where a blank after
    // "conciliacoes" correctly separates the namespace from the file path.
    EXPECT_FALSE(bytes.contains("conciliacoes \""));
}
