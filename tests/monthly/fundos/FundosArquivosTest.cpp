// The investment-fund files written from a small fixture: golden files of
// the cadastre (inclusions before alterations, parties, the three fund
// types) and of the movements (categories 1 and 8 without risk figures),
// the negative declaration as a delivery, the checks as error lines, and
// that a failed query or a cancel leaves the earlier file in place.
#include <gtest/gtest.h>

#include "BalanceteFixture.h"
#include "GoldenFiles.h"

#include "core/session/TDM.h"
#include "monthly/fundos/FundosInvestimento.h"

#include <QFile>

namespace voxa::test {
namespace {

using generation::EstadoArquivo;
using namespace monthly::fundos;

// Passed to each run in place of today's date, so the comparison with the golden files does not
// depend on the day the tests run.
const QDate kCriacao(2025, 1, 20);
// The names carry year, month and entity; a test has to pair each with the same month in
// contexto().
const QString kCadastro03 = QStringLiteral("FUNDO_INVESTIMENTO_CADASTRO_2024_03_ENT_1.XML");
const QString kMovimento03 = QStringLiteral("FUNDO_INVESTIMENTO_MOVIMENTO_2024_03_ENT_1.XML");
const QString kMovimento04 = QStringLiteral("FUNDO_INVESTIMENTO_MOVIMENTO_2024_04_ENT_1.XML");

// Entity 1: an alteration (SELIC bond, category 1, only a custodian and a
// consultancy whose document is the bare mask), an inclusion by CNPJ
// (category 4, every party, the manager by CPF) and an inclusion of a
// property (category 21, manager by CNPJ). Entity 2's fund is not the run's.
// March has movements of funds 1 (category 4) and 2 (category 1); a fund of
// category 8 moves too.
const char* const kFundos = R"SQL(
INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, PRAZORESGATE, DTAPLICINICIAL, VLRAPLICINICIAL, VLRINICIALUNITCOTA, MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO, PRAZORESGATEDT, OBSERVACAO, FUNDOTIPO, QTDINICIALCOTAS) VALUES (1, 1, '11.222.333/0001-81', 'FUNDO RENDA FIXA IMA-B', 4, 100, 12.5, 60, 1500000.75, 320, 30, '2024-03-04', 250000, 2.75, '03/2024', 'I', 'DIA', NULL, 'Aplicacao inicial', 'C', 1234.5678901);
INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, PRAZORESGATE, MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO, PRAZORESGATEDT, FUNDOTIPO) VALUES (2, 1, '760199', 'NTN-B 2035', 1, 100, 30, 100, 0, 1, 0, '03/2024', 'A', 'DATA', '2035-05-15', 'S');
INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, PRAZORESGATE, DTAPLICINICIAL, VLRAPLICINICIAL, VLRINICIALUNITCOTA, MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO, FUNDOTIPO, QTDINICIALCOTAS) VALUES (3, 1, '1', 'RUA DAS PALMEIRAS, 100', 21, 5, 1, 5, 800000, 1, 0, '2024-03-10', 800000, 800000, '03/2024', 'I', 'IND', 'I', 1);
INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO, FUNDOTIPO) VALUES (4, 1, '44.555.666/0001-00', 'POUPANCA', 8, '01/2024', 'I', 'IND', 'C');
INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO, FUNDOTIPO) VALUES (5, 2, '55.666.777/0001-00', 'FUNDO DA CAMARA', 4, '03/2024', 'I', 'DIA', 'C');
INSERT INTO TABFUNDOINVCUSTOD (CODFICUSTOD, CODFI, CNPJ, NOMECUSTODIANTE, TOTPATRIMCUSTODIANTE, TEMPOATUACAO) VALUES (0, 1, '00.360.305/0001-04', 'CAIXA CUSTODIA', 987654321.1, 240);
INSERT INTO TABFUNDOINVCORRET (CODFICORRET, CODFI, CNPJ, NOMECORRETORA, TEMPOATUACAO) VALUES (0, 1, '02.332.886/0001-04', 'CORRETORA XP', 120);
INSERT INTO TABFUNDOINVCONSULT (CODFICONSULT, CODFI, CNPJ, NOMECONSULTORIA, TEMPOATUACAO) VALUES (0, 1, '08.888.999/0001-10', 'CONSULTORIA ALFA', 60);
INSERT INTO TABFUNDOINVGESTOR (CODFIGESTOR, CODFI, CODTIP, CPFCNPJ, NOMEGESTOR, TOTPATRIMGESTOR, TEMPOATUACAO) VALUES (0, 1, '02', '123.456.789-09', 'JOAO GESTOR', 5000000, 2147483647);
INSERT INTO TABFUNDOINVADMIN (CODFIADMIN, CODFI, CNPJ, NOMEADMINISTRADORA, TOTPATRIMADMIN, TEMPOATUACAO) VALUES (0, 1, '00.360.305/0001-04', 'CAIXA ADMINISTRADORA', 123456789, 300);
INSERT INTO TABFUNDOINVDISTR (CODFIDISTR, CODFI, CNPJ, NOMEDISTRIBUIDOR, TEMPOATUACAO) VALUES (0, 1, '00.360.305/0001-04', 'CAIXA DISTRIBUIDORA', 300);
INSERT INTO TABFUNDOINVCUSTOD (CODFICUSTOD, CODFI, CNPJ, NOMECUSTODIANTE, TOTPATRIMCUSTODIANTE, TEMPOATUACAO) VALUES (0, 2, '00.000.000/0001-91', 'TESOURO CUSTODIA', 1, 12);
INSERT INTO TABFUNDOINVCONSULT (CODFICONSULT, CODFI, CNPJ, NOMECONSULTORIA, TEMPOATUACAO) VALUES (0, 2, '  .   .   /    -  ', NULL, NULL);
INSERT INTO TABFUNDOINVGESTOR (CODFIGESTOR, CODFI, CODTIP, CPFCNPJ, NOMEGESTOR, TOTPATRIMGESTOR, TEMPOATUACAO) VALUES (0, 3, '01', '33.444.555/0001-66', 'GESTORA IMOBILIARIA', 0, 24);
INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO, RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO, PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS, OBSERVACAO) VALUES (10, 1, '03', 12.5, 0, 1000, 2345.67, 5432.1, 252345.67, 1.25, 0.0375, 0, 1500000.75, 'APR 12/2024', 'Nenhum', 1234.5678901, 2.7512, 320, 'Sem ocorrencias');
INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO, RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO, PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS) VALUES (11, 2, '03', 30, 500, 0, 120.4, 400, 60000, 9.9, 9.9, 0, 60000, 'APR 13/2024', 'Nenhum', 50, 1200, 1);
INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, SALDO, VALUEATRISK, VOLATILIDADE, PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS) VALUES (12, 4, '03', 2, 10000, 3, 3, 10000, 'APR 14/2024', 'Nenhum', 0, 1, 1);
INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, SALDO, NUMERODOCUMENTOAPR, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS, PATRIMONIOLIQUIDO) VALUES (13, 5, '03', 1, 'CAMARA', 0, 0, 1, 1);
)SQL";

// Loads the same funds, parties and movements before each test, so a test may change or delete
// rows without affecting the next one.
class FundosArquivosTest : public BalanceteFixture {
protected:
    void SetUp() override
    {
        BalanceteFixture::SetUp();
        // Movements and parties refer to funds by CODFI, so they are deleted before
        // TABFUNDOINVEST. Clearing first also leaves the codes used in kFundos free.
        DM->Conexao.executeScript(QStringLiteral(
            "DELETE FROM TABFUNDOINVESTMOV; DELETE FROM TABFUNDOINVCUSTOD; DELETE FROM TABFUNDOINVCORRET;"
            "DELETE FROM TABFUNDOINVCONSULT; DELETE FROM TABFUNDOINVGESTOR; DELETE FROM TABFUNDOINVADMIN;"
            "DELETE FROM TABFUNDOINVDISTR; DELETE FROM TABFUNDOINVEST;"));
        // The script holds accented text in other uses of this table, so it is decoded as UTF-8
        // explicitly; its funds come before the rows that refer to them.
        DM->Conexao.executeScript(QString::fromUtf8(kFundos));
    }

    // Sets the month first and builds the context after, since the context is taken from the run
    // just prepared. Changes a test makes to rows are seen if they are done before the file is
    // generated.
    monthly::ContextoExecucao contexto(int mes)
    {
        preparaRun(mes, false);
        return dm->montaContexto();
    }

    // For tests that put a file in the output folder themselves; generated files are read through
    // conteudo().
    QString caminho(const QString& nome) const { return saida.path() + QLatin1Char('/') + nome; }
};

// Runs both files from one context, and expects no error line from rows that are complete. The XML
// is parsed apart from the golden comparison, so a malformed file is told from one whose content
// changed.
TEST_F(FundosArquivosTest, GoldenCadastreAndMovementsOfAMonth)
{
    const auto ctx = contexto(3);
    FundoInvestCad(ctx, *dm, {.dataCriacao = kCriacao});
    FundoInvestMov(ctx, *dm, {.dataCriacao = kCriacao});
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(dm->linhasMemo().join(QLatin1Char('\n')));

    const QByteArray cadastro = conteudo(kCadastro03);
    EXPECT_TRUE(parsesAsXml(cadastro));
    EXPECT_TRUE(matchesGolden(cadastro, QStringLiteral("fundos/cadastro_03.xml")));
    // The other entity's fund is not the run's.
    EXPECT_FALSE(cadastro.contains("FUNDO DA CAMARA"));

    const QByteArray movimento = conteudo(kMovimento03);
    EXPECT_TRUE(parsesAsXml(movimento));
    EXPECT_TRUE(matchesGolden(movimento, QStringLiteral("fundos/movimento_03.xml")));
    // March has three movements of entity 1: fund 1 (category 4), fund 2 (category 1) and fund 4
    // (category 8). The last two store risk values, 9.9 and 3, so a count of 1 shows they are left
    // out by category and not because they are null.
    EXPECT_EQ(movimento.count("<ValueatRisk>"), 1);   // categories 1 and 8 carry none
    // Movement 13 belongs to fund 5 of entity 2, and its document number is the text searched for
    // here.
    EXPECT_FALSE(movimento.contains("CAMARA"));
}

// The fixture's movements are all of month '03', so April finds none. Having nothing to declare
// counts as a delivery: a file is written, no error line appears and the state is Gerado.
TEST_F(FundosArquivosTest, AMonthWithoutMovementsIsDeliveredByTheNegativeDeclaration)
{
    const auto ctx = contexto(4);
    FundoInvestMov(ctx, *dm, {.dataCriacao = kCriacao});
    const QByteArray movimento = conteudo(kMovimento04);
    EXPECT_TRUE(matchesGolden(movimento, QStringLiteral("fundos/movimento_negativo.xml")));
    EXPECT_TRUE(movimento.contains("<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"));
    EXPECT_TRUE(dm->linhasMemo().isEmpty());
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::Gerado);
}

// Breaks three records in different ways and checks the lines, their order and what still reaches
// the files. The expected list is compared as one joined text, so an extra, missing or moved line
// fails.
TEST_F(FundosArquivosTest, ChecksOfARowAreErrorLinesAndTheRecordIsStillWritten)
{
    // An unknown send type is neither an inclusion nor an alteration, which is why this fund,
    // unlike the others, is absent from the file further down.
    executa(QStringLiteral("UPDATE TABFUNDOINVEST SET TIPOENVIO = 'X' WHERE CODFI = 3"));
    // 'ab' has exactly 2 characters and the rule asks for more than 2, so it sits on the refused
    // side of the limit.
    executa(QStringLiteral("UPDATE TABFUNDOINVEST SET RENDAFIXA = NULL, PRAZORESGATETIPO = NULL, OBSERVACAO = 'ab'"
                           " WHERE CODFI = 1"));
    // Movement 11 belongs to fund 2, hence the code 2 in the expected movement lines.
    executa(QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = NULL, PATRIMONIOLIQUIDO = NULL, "
                           "OBSERVACAO = 'x ' WHERE CODMOV = 11"));
    const auto ctx = contexto(3);
    FundoInvestCad(ctx, *dm, {.dataCriacao = kCriacao});
    // Runs second, so its lines follow those of the cadastre. It reports fund 1's missing term
    // again in its own words: the last expected line starts with "Cadastro" yet stands after the
    // movement lines.
    FundoInvestMov(ctx, *dm, {.dataCriacao = kCriacao});

    // Inclusions and alterations are sorted by send type, so the unknown 'X' comes first.
    EXPECT_EQ(dm->linhasMemo().join(QLatin1Char('\n')),
              QStringList({
                  QStringLiteral("Cadastro: Campo Tipo de Envio \"X\" inválido, use I (Inclusão) ou A (Alteração) "
                                 "(Código Fundo: 3)"),
                  QStringLiteral("Cadastro: Campo Categoria deve ser informado com um código de 1 a 22 (Código Fundo: 1)"),
                  QStringLiteral("Cadastro: Campo Tipo de Prazo de Resgate não informado para Fundo: 1"),
                  QStringLiteral("Cadastro: Campo Observação deve ter mais de 2 caracteres (Código Fundo: 1)"),
                  QStringLiteral("Movimento: Campo \"Qtd. Cotistas\" deve ser informado (Código Fundo: 2)"),
                  QStringLiteral("Movimento: Campo \"Patrimônio Líquido\" deve ser informado (Código Fundo: 2)"),
                  QStringLiteral("Movimento: Campo Observação deve ter mais de 2 caracteres (Código Fundo: 2)"),
                  QStringLiteral("Cadastro: Campo Tipo de Prazo de Resgate deve ser informado (Código Fundo: 1)"),
              })
                  .join(QLatin1Char('\n')));
    const QByteArray cadastro = conteudo(kCadastro03);
    // A null category is reported and still written, as 0.
    EXPECT_TRUE(cadastro.contains("<RendaFixa>0</RendaFixa>"));
    // Fund 3 is the one with send type 'X'; its name must not appear in either group.
    EXPECT_FALSE(cadastro.contains("PALMEIRAS"));
    const QByteArray movimento = conteudo(kMovimento03);
    EXPECT_TRUE(movimento.contains("<QuantidadeCotistas>0</QuantidadeCotistas>"));
    // The file exists, but the error lines make its state DadosIncorretos instead of Gerado.
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
}

// The observation's minimum counts what the file holds: an ellipsis or a
// euro sign is three characters there, so neither is too short.
TEST_F(FundosArquivosTest, ObservationMinimumCountsWhatTheFileHolds)
{
    // Stored as a single character and written as "...", three characters, which passes the rule
    // of more than 2.
    executa(QStringLiteral("UPDATE TABFUNDOINVEST SET OBSERVACAO = '…' WHERE CODFI = 1"));
    executa(QStringLiteral("UPDATE TABFUNDOINVESTMOV SET OBSERVACAO = '€' WHERE CODMOV = 10"));
    const auto ctx = contexto(3);
    FundoInvestCad(ctx, *dm, {.dataCriacao = kCriacao});
    FundoInvestMov(ctx, *dm, {.dataCriacao = kCriacao});
    // Counting the stored text would give 1 for each observation and add two error lines here.
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(dm->linhasMemo().join(QLatin1Char('\n')));
    EXPECT_TRUE(conteudo(kCadastro03).contains("<Observacao>...</Observacao>"));
    EXPECT_TRUE(conteudo(kMovimento03).contains("<Observacao>EUR</Observacao>"));
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::Gerado);
}

// Three runs over one context: a good one that leaves a file, a cancelled one and one whose query
// fails. The last two must leave the bytes of the first untouched.
TEST_F(FundosArquivosTest, FailedQueryOrCancelKeepsTheEarlierFile)
{
    const auto ctx = contexto(3);
    FundoInvestMov(ctx, *dm, {.dataCriacao = kCriacao});
    const QByteArray anterior = conteudo(kMovimento03);
    // With an empty first file, the comparisons below could hold without anything having been
    // kept.
    ASSERT_FALSE(anterior.isEmpty());

    // Cancel: nothing written, the earlier file stays.
    executa(QStringLiteral("DELETE FROM TABFUNDOINVESTMOV"));
    // Raises the cancel before the run. The movements were just deleted, so a run that ignored it
    // would write the negative declaration and the file would differ from `anterior`.
    dm->BtnGerarTag = 1;
    FundoInvestMov(ctx, *dm, {.dataCriacao = kCriacao});
    EXPECT_EQ(conteudo(kMovimento03), anterior);
    // Lowered again, so that the next run stops because of its query and not because of the
    // cancel.
    dm->BtnGerarTag = 0;

    // A query that fails is no negative declaration.
    DM->Conexao.executeScript(QStringLiteral("ALTER TABLE TABFUNDOINVESTMOV ALTER COLUMN MES TO MES_X;"));
    // The movement table is still empty at this point: a failure taken for "no rows" would show up
    // as a negative declaration over the earlier file.
    FundoInvestMov(ctx, *dm, {.dataCriacao = kCriacao});
    // The column gets its name back before the checks, so a failed one cannot leave the table
    // altered for later tests.
    DM->Conexao.executeScript(QStringLiteral("ALTER TABLE TABFUNDOINVESTMOV ALTER COLUMN MES_X TO MES;"));
    EXPECT_EQ(conteudo(kMovimento03), anterior);
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
    ASSERT_FALSE(dm->linhasMemo().isEmpty());
    // Being the first line, it also shows that neither the good run nor the cancelled one left a
    // line before it.
    EXPECT_TRUE(dm->linhasMemo().first().startsWith(QStringLiteral("ERRO: ")));
}

// The funds of the fixture are sent in 01/2024 or 03/2024, none in 05/2024. Unlike the movements,
// the cadastre has no negative declaration here: an old file of that month is removed and no error
// line is added.
TEST_F(FundosArquivosTest, AMonthWithoutFundsToRegisterLeavesNoCadastreFile)
{
    // Uses the exact name the run for month 5 would write, so it stands for a file left by an
    // earlier generation.
    QFile velho(caminho(QStringLiteral("FUNDO_INVESTIMENTO_CADASTRO_2024_05_ENT_1.XML")));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("old");
    velho.close();
    FundoInvestCad(contexto(5), *dm, {.dataCriacao = kCriacao});
    // QFile::exists() looks at the disk again, so it sees the removal done by the run.
    EXPECT_FALSE(velho.exists());
    EXPECT_TRUE(dm->linhasMemo().isEmpty());
}

} // namespace
} // namespace voxa::test
