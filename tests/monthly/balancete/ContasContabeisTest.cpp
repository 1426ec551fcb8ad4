// The balancete contábil file on a small municipality: golden files of the
// isolated and joint packages for months 3, 13 and 14, the refusals of the
// calculation, the totals check, the joint package's missing entities, the
// court's adjustment warning and cancelling during the rows.
#include <gtest/gtest.h>

#include "BalanceteFixture.h"
#include "GoldenFiles.h"

#include "core/session/TDM.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/balancete/BalanceteRegras.h"
#include "monthly/balancete/ContasContabeis.h"
#include "monthly/balancete/Sql.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QFile>

namespace voxa::test {
namespace {

using generation::EstadoArquivo;
using namespace monthly::balancete;

// Every run gets this same creation date, because the golden test compares whole files: with
// today's date the bytes would change from one day to the next.
const QDate kCriacao(2025, 1, 20);

using ContasContabeisTest = BalanceteFixture;

// ---- golden files --------------------------------------------------------

struct CasoGolden {
    int mes;
    // Chooses the package, and with it the questions to expect: a joint run meets rows that are
    // already imported and asks whether to recalculate, while an isolated run on an empty month
    // asks nothing.
    bool conjunto;
    const char* golden;
    // The name the run must produce. It holds accents and the º sign as UTF-8 bytes, so the test
    // has to read it with fromUtf8; fromLatin1 would split each such character in two.
    const char* arquivo;
};

const CasoGolden kGolden[] = {
    {3, false, "balancete/isolado_03.xml", "BALANCETE-ISOLADO_2024_03_Março_CONTA-CONTABIL_A.XML"},
    {13, false, "balancete/isolado_13.xml", "BALANCETE-ISOLADO_2024_13_13º Encerramento Parcial_CONTA-CONTABIL_A.XML"},
    {14, false, "balancete/isolado_14.xml", "BALANCETE-ISOLADO_2024_14_14º Encerramento Final_CONTA-CONTABIL_A.XML"},
    {3, true, "balancete/conjunto_03.xml", "BALANCETE-CONJUNTO_2024_03_Março_CONTA-CONTABIL_A.XML"},
    {13, true, "balancete/conjunto_13.xml", "BALANCETE-CONJUNTO_2024_13_13º Encerramento Parcial_CONTA-CONTABIL_A.XML"},
    {14, true, "balancete/conjunto_14.xml", "BALANCETE-CONJUNTO_2024_14_14º Encerramento Final_CONTA-CONTABIL_A.XML"},
};

// Joins the database fixture to a parameter through WithParamInterface. TestWithParam would not do
// here, since it brings a second ::testing::Test base next to the one the fixture already has.
class GoldenFiles : public ContasContabeisTest, public ::testing::WithParamInterface<CasoGolden> {};

// Runs the whole generation once for each package and month, then checks its traces in turn: the
// folder, the bytes, the log rows, the PCASP_LOG record and the questions shown.
TEST_P(GoldenFiles, OfIsolatedAndJointPackages)
{
    const CasoGolden& c = GetParam();
    preparaRun(c.mes, c.conjunto);
    if (c.conjunto) {
        // The other entities' rows were imported: the month has rows, the
        // user is asked and recalculates the settings row's entity.
        importaOutrasEntidades(c.mes);
        // Queued before the call, because ContasContabeis asks while it runs and takes its answer
        // from this list. The isolated cases queue nothing and must end without a dialog.
        dialogs.answer(DialogAnswer::Yes);
    }
    // Older names of the same file are replaced.
    const QStringList antigos = nomesAntigosBalancete(dm->ComboTipoText, dm->ANOSCHEMA, dm->ComboMesText);
    // Puts an empty file under each older name in the output folder. The later comparison of the
    // folder with a single name then fails if the run leaves one of them behind. CAM and the name
    // are joined as they stand, so CAM has to end with a separator.
    for (const QString& a : antigos) {
        QFile f(dm->CAM + a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});

    // Compares the whole folder, not just the presence of the new file, so an older name left over
    // or a stray extra file fails here too. The memo is printed on failure because a refused run
    // gives its reason there.
    EXPECT_EQ(arquivos(), QStringList{QString::fromUtf8(c.arquivo)}) << qPrintable(log.memo.join(u'\n'));
    const QByteArray bytes = conteudo(QString::fromUtf8(c.arquivo));
    EXPECT_TRUE(matchesGolden(bytes, QString::fromUtf8(c.golden)));
    EXPECT_TRUE(parsesAsXml(bytes));
    EXPECT_TRUE(log.memo.isEmpty()) << qPrintable(log.memo.join(u'\n'));
    // Stops the test when the log does not hold exactly two rows, since the lines below index both
    // of them. The order matters: the Descritor row comes first, the ContaContabil row that
    // carries the state and the file name second.
    ASSERT_EQ(log.linhas.size(), 2u);
    EXPECT_EQ(log.linhas[0].descricao, QStringLiteral("Descritor"));
    EXPECT_EQ(log.linhas[1].descricao, QStringLiteral("ContaContabil"));
    EXPECT_EQ(log.linhas[1].estado, EstadoArquivo::Gerado);
    EXPECT_EQ(log.linhas[1].nome, QString::fromUtf8(c.arquivo));

    // One PCASP_LOG row per save.
    db::Transaction tx(DM->Conexao);
    db::Statement st(tx, QStringLiteral("SELECT REF, TIPO_LANC FROM PCASP_LOG"));
    auto rs = st.query();
    // Stops here when nothing was recorded, as the two reads below need a current row. The second
    // next(), which must fail, is what proves that the save left one row and not several.
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.toString(0), monthly::balancete::mesDoisDigitos(c.mes));
    EXPECT_EQ(rs.toString(1), QStringLiteral("XML_CONTABIL"));
    EXPECT_FALSE(rs.next());
    tx.commit();

    if (c.conjunto) {
        const QStringList perguntas = dialogs.texts();
        ASSERT_EQ(perguntas.size(), 1);
        EXPECT_EQ(perguntas[0], texto::perguntaRecalcular(dm->ComboTipoText, dm->ComboMesText));
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Recalcular Balancete?"));
    } else {
        // With no rows stored for the month there is nothing to recalculate, so an isolated run
        // has no reason to stop for the user.
        EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(u'|'));
    }
}

INSTANTIATE_TEST_SUITE_P(ContasContabeisTest, GoldenFiles, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<CasoGolden>& i) {
                             // Gives names such as Isolado3 and Conjunto14. GoogleTest wants them
                             // unique and made of letters, digits and underscores, which is why
                             // the accented file name cannot serve.
                             return std::string(i.param.conjunto ? "Conjunto" : "Isolado") + std::to_string(i.param.mes);
                         });

// Answering No keeps the stored calculation: the file shows the stored rows.
TEST_F(ContasContabeisTest, StoredCalculationIsKeptWhenTheUserDoesNotRecalculate)
{
    // The two stored rows cancel out, -12.345 against 12.345, so the totals agree, while the
    // stored closings of 999 and -999 match nothing computed from them. Seeing 12.35 as the
    // closing therefore proves that the file ignores that column: -12.345 + 0 - 0 is -12.345,
    // written as 12.35 with nature C.
    preparaRun(3, false);
    executa(QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
                           " VALUES (3, 1, '111110100', 'F', -12.345, 0, 0, 999)"));
    executa(QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
                            " VALUES (3, 1, '213110100', 'F', 12.345, 0, 0, -999)"));
    dialogs.answer(DialogAnswer::No);
    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});

    // Asking value(0) of an empty list gives an empty name instead of failing, so a run without a
    // file shows up in the checks below. The searched fragments are plain ASCII, which reads the
    // same in Latin-1.
    const QString texto = QString::fromLatin1(conteudo(arquivos().value(0)));
    // A credit balance is written positive with nature C, rounded half away
    // from zero; the closing balance is computed, not the stored one.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<SaldoInicial>12.35</SaldoInicial>\r\n      <NatInicial>C</NatInicial>\r\n"
        "      <MovimentoCredito>0.00</MovimentoCredito>\r\n      <MovimentoDebito>0.00</MovimentoDebito>\r\n"
        "      <SaldoFinal>12.35</SaldoFinal>\r\n      <NatFinal>C</NatFinal>")))
        << qPrintable(texto);
    // One element for each of the two stored rows. A recalculation would have brought in the
    // municipality's other accounts, and the table would no longer hold just these two rows
    // either.
    EXPECT_EQ(texto.count(QStringLiteral("<MovimentoMensal>")), 2);
    EXPECT_EQ(linhasDoMes(3).size(), 2);
}

// Entities grouped under the prefeitura's AUDESP code: one item per account
// with the sum of the group, whether calculated now or stored per entity.
class GroupedIsolatedPackage : public ContasContabeisTest, public ::testing::WithParamInterface<bool> {};

// Both answers must lead to the same figures for account 111110100. Entity 1 brings opening
// 749.50, debit 100 and credit 40.25, and entity 4 adds a debit of 10, so the file shows 749.50,
// 110.00 and 40.25 in a single item.
TEST_P(GroupedIsolatedPackage, SumsTheEntitiesOfTheCode)
{
    const bool recalcula = GetParam();
    preparaRun(3, false);
    // Turns on the grouping by AUDESP code for this run. The CADCLI setting and the new entity 4,
    // registered with code 6291, are the other parts that make the two entities one group.
    dm->GERA_CODIGO_AUDESP = true;
    executa(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'"));
    executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'FUNDO', 4, 6291)"));
    // Entity 4's movement for the recalculated case: a debit of 10 on one account and a credit of
    // 10 on another, so the group still closes. The stored rows inserted below carry the same
    // movement for the case that keeps them.
    executa(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI)"
                           " VALUES (0, 4, '111110100', 4, '2024-03-05', 10, 0)"));
    executa(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI)"
                           " VALUES (0, 4, '213110100', 4, '2024-03-05', 0, 10)"));
    const QString ins = QStringLiteral(
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
        " VALUES (3, ?, ?, 'F', ?, ?, ?, ?)");
    auto m = [](const char* v) { return db::Value(*Money::parse(v)); };
    // Signed amounts: debit balances are positive and credit balances negative, and each closing
    // is opening + debit - credit, here 749.5 + 100 - 40.25 = 809.25. The four rows add up to
    // zero, which keeps the totals check quiet and the memo empty.
    executa(ins, {1, QStringLiteral("111110100"), m("749.5"), m("100"), m("40.25"), m("809.25")});
    executa(ins, {1, QStringLiteral("213110100"), m("-749.5"), m("40.25"), m("100"), m("-809.25")});
    executa(ins, {4, QStringLiteral("111110100"), m("0"), m("10"), m("0"), m("10")});
    executa(ins, {4, QStringLiteral("213110100"), m("0"), m("0"), m("10"), m("-10")});
    dialogs.answer(recalcula ? DialogAnswer::Yes : DialogAnswer::No);

    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});

    ASSERT_EQ(arquivos().size(), 1) << qPrintable(log.memo.join(u'\n'));
    const QString texto = QString::fromLatin1(conteudo(arquivos().first()));
    // Two entities hold this account, so a file written entity by entity would show it twice.
    EXPECT_EQ(texto.count(QStringLiteral("<ContaContabil>111110100</ContaContabil>")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "<ContaContabil>111110100</ContaContabil>\r\n      <EntidadeCtb>6291</EntidadeCtb>\r\n    </CodigoContabil>\r\n"
        "    <MovimentoContabil>\r\n      <SaldoInicial>749.50</SaldoInicial>\r\n      <NatInicial>D</NatInicial>\r\n"
        "      <MovimentoCredito>40.25</MovimentoCredito>\r\n      <MovimentoDebito>110.00</MovimentoDebito>")))
        << qPrintable(texto);
    EXPECT_TRUE(log.memo.isEmpty()) << qPrintable(log.memo.join(u'\n'));
    if (recalcula) {
        // The group's rows are stored under the settings row's entity.
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 3 AND UG = 4")).toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ContasContabeisTest, GroupedIsolatedPackage, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Recalculated" : "StoredPerEntity");
                         });

// ---- refusals ------------------------------------------------------------

struct CasoRecusa {
    // Ends up in the GoogleTest name of the case, so it takes letters and digits only and has to
    // be unique in the table.
    const char* nome;
    int mes;
    bool linhasGuardadas;   // the month has a stored calculation (answer Yes)
    bool semNiveis;         // chart account without levels
    bool semFinalizacao;    // no final-closing entries
    // The dialog must show exactly this text, while the last memo line only has to contain it
    // without the surrounding blanks.
    QString aviso;
};

// A function instead of a constant array, so that the QString members are built when the suite's
// parameters are evaluated. Each kind of refusal is tried both on an empty month and on one with
// stored rows.
std::vector<CasoRecusa> casosRecusa()
{
    return {
        {"ChartWithoutLevelsFirstCalculation", 3, false, true, false,
         trialbalance::BalanceteCalculo::kMsgPlanoDesatualizado},
        {"ChartWithoutLevelsRecalculation", 3, true, true, false,
         trialbalance::BalanceteCalculo::kMsgPlanoDesatualizado},
        {"Month13WithoutClosing", 13, true, false, true, texto::SemFinalizacao},
        {"Month14WithoutClosing", 14, false, false, true, texto::SemFinalizacao},
    };
}

class RefusedCalculation : public ContasContabeisTest, public ::testing::WithParamInterface<CasoRecusa> {};

// The important promise is that a refused recalculation costs the user nothing: after answering
// Yes, the old rows must still be there, so they may not be lost before the calculation is known
// to succeed.
TEST_P(RefusedCalculation, WritesNoFileAndLeavesTheStoredRows)
{
    const CasoRecusa& c = GetParam();
    preparaRun(c.mes, false);
    // The insert names none of the level columns N1 to N6, and that is what makes the chart count
    // as out of date.
    if (c.semNiveis)
        executa(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('900000000', 'SEM NIVEL', 'D', 'S')"));
    // Entries with IE 34 are the final closing, which months 13 and 14 both depend on.
    if (c.semFinalizacao)
        executa(QStringLiteral("DELETE FROM CONDIA_TCE WHERE IE = 34"));
    if (c.linhasGuardadas) {
        // A recognisable row, 1 + 2 - 3 = 0, which a real calculation of the account would hardly
        // reproduce. If it survives unchanged, the refusal left the table alone.
        executa(QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
                               " VALUES (?, 1, '111110100', 'F', 1, 2, 3, 0)"),
                {c.mes});
        dialogs.answer(DialogAnswer::Yes);
    }
    // Taken after the insert and before the run, so that it is the state the refusal has to
    // preserve; for the cases without stored rows it is an empty list.
    const QStringList antes = linhasDoMes(c.mes);

    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});

    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(linhasDoMes(c.mes), antes);
    // Looks for the warning among the texts instead of comparing the whole list, because the cases
    // with stored rows show the recalculation question first.
    EXPECT_TRUE(dialogs.texts().contains(c.aviso)) << qPrintable(dialogs.texts().join(u'|'));
    ASSERT_FALSE(log.memo.isEmpty());
    EXPECT_TRUE(log.memo.last().contains(c.aviso.trimmed()));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PCASP_LOG")).toInt(), 0);
    // A refused run may have opened log rows or none at all; either is accepted as long as no row
    // claims a generated file.
    for (const auto& l : log.linhas)
        EXPECT_NE(l.estado, EstadoArquivo::Gerado);
}

INSTANTIATE_TEST_SUITE_P(ContasContabeisTest, RefusedCalculation, ::testing::ValuesIn(casosRecusa()),
                         [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

TEST_F(ContasContabeisTest, NoMonthChosenIsRefused)
{
    preparaRun(3, false);
    // Cleared after preparaRun and before montaContexto, so both the context and the TDM passed to
    // the call lack the month. The refusal comes before the log gets its first row, but it still
    // leaves a line in the memo.
    dm->ComboMesText.clear();
    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Informe o mês de referência!")});
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_TRUE(log.linhas.empty());
    EXPECT_FALSE(log.memo.isEmpty());
}

// Unlike a missing closing, the entries with IE 34 exist here, only with event 4.0.0.2. The run
// then answers with the whole AjusteFinalizacao text in the memo, opened by a rule of 74 dashes,
// and brings the error tab to the front. It stops before the first log row and stores nothing for
// month 14.
TEST_F(ContasContabeisTest, ClosingEntriesOfTheOldEventAskForANewFinalClosing)
{
    preparaRun(14, false);
    executa(QStringLiteral("UPDATE CONDIA_TCE SET EVENTO = '4.0.0.2' WHERE IE = 34"));
    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(log.memo, texto::AjusteFinalizacao);
    EXPECT_EQ(log.memo.first(), QString(74, u'-'));
    EXPECT_EQ(log.aba, monthly::Aba::Erros);
    EXPECT_TRUE(log.linhas.empty());
    EXPECT_TRUE(linhasDoMes(14).isEmpty());
}

// ---- totals ----------------------------------------------------------------

// A balancete that does not close is written, but it never passes as
// delivered: the memo gets the line and the row is marked.
struct CasoTotais {
    const char* nome;
    // Each string is split at a comma followed by a space, so the blank after the comma is part of
    // the format, and the five fields must come in this order.
    std::vector<const char*> linhas;   // stored rows of month 3, UG 1, ISF 'F': BALCO, SI, D, C, SF
    QString erro;
};

// The checks go from opening to movement, and the first failure is the one reported. In the second
// case both openings are 0, so that check passes, and the movement fails with debits of 0 against
// credits of 7.004.
std::vector<CasoTotais> casosTotais()
{
    return {
        // Opening, movement and closing all fail: only the first is shown.
        {"Opening", {"111110100, 100, 10, 0, 110"}, texto::SaldoInicialDiferente},
        {"MovementAlone", {"111110100, 0, 0, 0.004, 0", "213110100, 0, 0, 7, 0"}, texto::MovimentoNaoConfere},
    };
}

class TotalsThatDoNotClose : public ContasContabeisTest, public ::testing::WithParamInterface<CasoTotais> {};

// A wrong total does not stop the run as a refusal does: the file is still written, but an error
// dialog, a memo line and the state DadosIncorretos go with it.
TEST_P(TotalsThatDoNotClose, AreReportedInTheErrorLog)
{
    const CasoTotais& c = GetParam();
    preparaRun(3, false);
    for (const char* l : c.linhas) {
        const QStringList v = QString::fromLatin1(l).split(QStringLiteral(", "));
        executa(QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
                               " VALUES (3, 1, ?, 'F', ?, ?, ?, ?)"),
                {v[0], *Money::parse(v[1]), *Money::parse(v[2]), *Money::parse(v[3]), *Money::parse(v[4])});
    }
    // Recalculating would replace the unbalanced rows with correct ones, and there would be
    // nothing left to report.
    dialogs.answer(DialogAnswer::No);   // keep the stored rows
    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});

    // The first dialog is the recalculation question answered above and the second is the error.
    // Exactly two also proves that later failing totals do not add dialogs of their own.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("BALANCETE COM ERROS!!!"));
    EXPECT_EQ(dialogs.shown()[1].text, c.erro);
    EXPECT_EQ(dialogs.shown()[1].kind, DialogKind::Error);
    EXPECT_EQ(log.memo, QStringList{QStringLiteral("ERRO: ") + c.erro});
    EXPECT_EQ(arquivos().size(), 1);
    ASSERT_EQ(log.linhas.size(), 2u);
    EXPECT_EQ(log.linhas[1].estado, EstadoArquivo::DadosIncorretos);
}

INSTANTIATE_TEST_SUITE_P(ContasContabeisTest, TotalsThatDoNotClose, ::testing::ValuesIn(casosTotais()),
                         [](const ::testing::TestParamInfo<CasoTotais>& i) { return std::string(i.param.nome); });

// ---- joint package ---------------------------------------------------------

struct CasoConjunto {
    const char* nome;
    // Which of the other entities have their rows imported before the run; one left out is what
    // the run has to notice.
    bool camara, instituto;
    // Taken in the order the questions appear: first the recalculation, then whether to go on
    // without the missing entities. With nothing stored the first question is not asked, so a
    // single answer is enough.
    std::vector<DialogAnswer> respostas;
    QStringList memo;
    bool arquivo;
};

// A missing entity costs two memo lines, its sentence and an empty one. When no entity at all has
// rows, a single general sentence takes their place, without the empty line. The comparison is
// exact, so entity 3's name must match the one registered in the fixture.
std::vector<CasoConjunto> casosConjunto()
{
    const QString frase3 = texto::entidadeSemLancamentos(
        QStringLiteral("3"), QStringLiteral("INSTITUTO DE PREVIDÊNCIA DE VILA DEMONSTRAÇÃO"), QStringLiteral("Março"),
        QStringLiteral("."));
    return {
        {"InstituteMissingStop", true, false, {DialogAnswer::No, DialogAnswer::No}, {frase3, QString()}, false},
        {"InstituteMissingGoOn", true, false, {DialogAnswer::No, DialogAnswer::Yes}, {frase3, QString()}, true},
        {"NothingStoredStop", false, false, {DialogAnswer::No},
         {texto::entidadesSemLancamentos(QStringLiteral("Março"), QStringLiteral("."))}, false},
    };
}

class JointPackage : public ContasContabeisTest, public ::testing::WithParamInterface<CasoConjunto> {};

TEST_P(JointPackage, AsksAboutEntitiesWithoutImportedRows)
{
    const CasoConjunto& c = GetParam();
    preparaRun(3, true);
    importaOutrasEntidades(3, c.camara, c.instituto);
    for (DialogAnswer a : c.respostas)
        dialogs.answer(a);

    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});

    EXPECT_EQ(log.memo, c.memo);
    EXPECT_EQ(arquivos().size(), c.arquivo ? 1 : 0);
    // The question about going on is the last dialog in every case here, whether or not the
    // recalculation question came before it, so it is read from the end.
    const auto& ultimo = dialogs.shown().back();
    EXPECT_EQ(ultimo.title, QStringLiteral("Atenção"));
    EXPECT_TRUE(ultimo.text.endsWith(QStringLiteral("!!!\rDeseja continuar mesmo assim?"))) << qPrintable(ultimo.text);
    // Going on writes the file, but the missing entity stays on record: the row is marked
    // DadosIncorretos and not Gerado.
    if (c.arquivo) {
        EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
    }
}

INSTANTIATE_TEST_SUITE_P(ContasContabeisTest, JointPackage, ::testing::ValuesIn(casosConjunto()),
                         [](const ::testing::TestParamInfo<CasoConjunto>& i) { return std::string(i.param.nome); });

// Month 1 starts on 2 January: an entity extinct before that is not examined.
struct CasoExtinta {
    const char* nome;
    const char* extincao;
    std::vector<DialogAnswer> respostas;   // recalculate, then go on without the entity
    int linhasNoMemo;
    std::size_t perguntas;
    int arquivos;
};

// The limit is strict: an extinction on 1 January lies before the start of 2 January and the
// entity is skipped, so one question and one file remain. On 2 January it is still examined, has
// no rows, adds its sentence and the empty line to the memo, and the answer No leaves no file.
const CasoExtinta kExtintas[] = {
    {"ExtinctOnTheFirst", "2024-01-01", {DialogAnswer::Yes}, 0, 1, 1},
    // Extinct on 2 January: still examined.
    {"ExtinctOnTheSecond", "2024-01-02", {DialogAnswer::Yes, DialogAnswer::No}, 2, 2, 0},
};

class EntityExtinct : public ContasContabeisTest, public ::testing::WithParamInterface<CasoExtinta> {};

TEST_P(EntityExtinct, BeforeThePeriodIsNotExamined)
{
    const CasoExtinta& c = GetParam();
    preparaRun(1, true);
    // Leaves out the institute, entity 3, whose extinction date is set next. Its lack of rows is
    // what makes a difference between being examined and being skipped visible.
    importaOutrasEntidades(1, true, false);
    executa(QStringLiteral("UPDATE TABEMPRESA SET DATA_EXT = ? WHERE EMPRESA = 3"),
            {QDate::fromString(QString::fromLatin1(c.extincao), Qt::ISODate)});
    for (DialogAnswer a : c.respostas)
        dialogs.answer(a);
    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});
    EXPECT_EQ(log.memo.size(), c.linhasNoMemo) << qPrintable(log.memo.join(u'\n'));
    EXPECT_EQ(dialogs.shown().size(), c.perguntas);
    EXPECT_EQ(arquivos().size(), c.arquivos);
}

INSTANTIATE_TEST_SUITE_P(ContasContabeisTest, EntityExtinct, ::testing::ValuesIn(kExtintas),
                         [](const ::testing::TestParamInfo<CasoExtinta>& i) { return std::string(i.param.nome); });

// ---- cancel ----------------------------------------------------------------

class CancelDuringTheRows : public ContasContabeisTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CancelDuringTheRows, WritesNoFile)
{
    const bool confirma = GetParam();
    preparaRun(3, false);
    // "Cancela&r" pressed while the rows are being added.
    bool pressionado = false;
    // Stands in for a click while the run handles pending events. It waits until the ContaContabil
    // row is the last one in the log, so the cancel arrives after the Descritor step, and it
    // presses once only: pressing again after a No would bring a second question.
    log.aoProcessarEventos = [this, &pressionado] {
        if (!pressionado && !log.linhas.empty() && log.linhas.back().descricao == QLatin1String("ContaContabil")) {
            dm->BtnGerarTag = 1;
            pressionado = true;
        }
    };
    dialogs.answer(confirma ? DialogAnswer::Yes : DialogAnswer::No);   // "Cancelar?"

    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});

    // Month 3 has no stored rows, so no recalculation question comes first and the queued answer
    // goes to this one.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Cancelar?")});
    // Confirming drops the file, the PCASP_LOG record and the good state together; withdrawing
    // lets the run finish as if the button had not been pressed.
    EXPECT_EQ(arquivos().size(), confirma ? 0 : 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PCASP_LOG")).toInt(), confirma ? 0 : 1);
    EXPECT_EQ(log.linhas.back().estado, confirma ? EstadoArquivo::DadosIncorretos : EstadoArquivo::Gerado);
    // The hook refers to a local variable of this test while log belongs to the fixture, so it is
    // removed before that variable goes away. The checks above are EXPECTs, which do not return
    // early and skip this line.
    log.aoProcessarEventos = nullptr;
}

INSTANTIATE_TEST_SUITE_P(ContasContabeisTest, CancelDuringTheRows, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Confirmed" : "Withdrawn");
                         });

// ---- save failure ------------------------------------------------------------

TEST_F(ContasContabeisTest, SaveFailureShowsTheCollectorMessageAndRecordsNothing)
{
    preparaRun(3, false);
    // Points the output at a folder that does not exist, so everything goes well up to the save.
    // It keeps its final separator, since file names are appended directly.
    dm->CAM = saida.path() + QStringLiteral("/nao-existe/");
    ContasContabeis(dm->montaContexto(), *dm, {.dataCriacao = kCriacao});
    // Both dialogs are indexed below: first the collector's message as a plain dialog, then the
    // one titled Atenção. More may follow, hence at least two and not exactly two.
    ASSERT_GE(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, monthly::TdmMensais::mensagemColetor());
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Plain);
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Atenção"));
    ASSERT_FALSE(log.memo.isEmpty());
    EXPECT_TRUE(log.memo.first().startsWith(QStringLiteral("ERRO: ")));
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PCASP_LOG")).toInt(), 0);
}

// Month 14 keeps the levels above the accounts that the conta-corrente
// staging holds: each type's accounts come from one grouped pass over its
// staged rows of the month, never from a search of the staging (which
// nothing indexes by account) for each account of the chart; a sub-select
// run for each account would have a plan line of its own. Isolated (the
// entity condition) and joint (none).
TEST_F(ContasContabeisTest, Month14ReadsEachTypesStagingOnce)
{
    db::Transaction tx(DM->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const TipoContaCorrente& tipo : tiposContaCorrente())
        for (const QString& entidade : {QStringLiteral(" AND S.ENTIDADE_VOXA IN (?)"), QString()}) {
            // The statement is put together from a head with the type's table name, the optional
            // entity condition and a tail. The condition begins with AND, so it relies on the head
            // ending inside a WHERE clause.
            const QString texto = sql::kNiveisContaCorrente.arg(tipo.tabelaTexto()) + entidade +
                                  sql::kNiveisContaCorrenteFim;
            const QStringList planos = db::Statement(tx, texto).plan().split(u'\n', Qt::SkipEmptyParts);
            EXPECT_EQ(planos.size(), 1) << tipo.tabela << ":\n" << qPrintable(planos.join(u'\n'));
        }
}

// ---- natures and names --------------------------------------------------------

TEST(BalanceteRegras, NatureOfABalance)
{
    const struct {
        const char* natureza;
        const char* conta;
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"D", "213110100", "-0.01", "C"}, {"C", "111110100", "0.01", "D"},  {"C", "111110100", "0", "C"},
        {"", "111110100", "0", "D"},      {"", "213110100", "0", "C"},      {"", "300000000", "0", "D"},
        {"", "400000000", "0", "C"},      {"", "521100000", "0", "D"},      {" ", "621100000", "0", "C"},
        {"", "711000000", "0", "D"},      {"", "811000000", "0", "C"},      {"", "", "0", "D"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(naturezaContaContabil(QString::fromUtf8(c.natureza), QString::fromUtf8(c.conta),
                                        *Money::parse(c.valor)),
                  QString::fromUtf8(c.esperado))
            << c.conta << " " << c.valor;
    EXPECT_EQ(valorAbsolutoContabil(*Money::parse("-1234.5678")).toString(), QStringLiteral("1234.57"));
}

TEST(BalanceteRegras, FileNamesAndDocumentKinds)
{
    EXPECT_EQ(nomeArquivoBalancete(QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("2017"), 3, QStringLiteral("Março")),
              QStringLiteral("BALANCETE-ISOLADO_2017_03_Março_CONTA-CONTABIL_A.XML"));
    // The order of the list counts in this comparison. Neither older name carries the two-digit
    // month, which is what separates them from the current one.
    EXPECT_EQ(nomesAntigosBalancete(QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("2017"), QStringLiteral("Março")),
              (QStringList{QStringLiteral("BALANCETE-ISOLADO_CONTASCONTABEIS_2017_A_Março.XML"),
                           QStringLiteral("BALANCETE-ISOLADO_2017_Março_CONTA-CONTABIL_A.XML")}));
    // Only months 13 and 14 put ENCERRAMENTO and their number into the kind; month 12 is still an
    // ordinary month.
    EXPECT_EQ(tipoDocumentoBalancete(QStringLiteral("BALANCETE-CONJUNTO"), 12),
              QStringLiteral("BALANCETE-CONJUNTO-CONTA-CONTABIL"));
    EXPECT_EQ(tipoDocumentoBalancete(QStringLiteral("BALANCETE-ISOLADO"), 13),
              QStringLiteral("BALANCETE-ISOLADO-ENCERRAMENTO-13-CONTA-CONTABIL"));
    EXPECT_EQ(tipoDocumentoBalancete(QStringLiteral("BALANCETE-ISOLADO"), 14),
              QStringLiteral("BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CONTABIL"));
    EXPECT_EQ(inicioPeriodoBalancete(2024, 1), QDate(2024, 1, 2));
    EXPECT_EQ(inicioPeriodoBalancete(2024, 7), QDate(2024, 7, 1));
    // Month 14 takes its start from the date passed in: with 30 December the period begins on 31
    // December.
    EXPECT_EQ(inicioPeriodoBalancete(2024, 14, QDate(2024, 12, 30)), QDate(2024, 12, 31));
}

} // namespace
} // namespace voxa::test
