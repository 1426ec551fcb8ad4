// The bank-reconciliation file written from a small fixture: two domiciles
// (one shared by two local accounts) with items of the four lists, the
// complement after a send, the negative declaration, a difference of one
// cent, a cancel and an invalid bank. The balance and pending-item
// procedures read two small tables of the test, so every group and sign
// can be set.
#include <gtest/gtest.h>

#include "BalanceteFixture.h"
#include "GoldenFiles.h"

#include "core/session/TDM.h"
#include "monthly/cadastros/Cadastros.h"
#include "monthly/conciliacao/ConciliacaoBancaria.h"

#include <QFile>
#include <QRegularExpression>

namespace voxa::test {
namespace {

using generation::EstadoArquivo;
using namespace monthly::conciliacao;

// A fixed creation date passed to every run, so the files compared with the golden ones do not
// depend on the day the tests run.
const QDate kCriacao(2025, 1, 20);
// Last day of the month under test. It is the date handed to the reconciliation, and the date
// expected in TRAVA_CONCILIA once an account is marked sent.
const QDate kFim(2024, 3, 31);
// The first file and the complement have different names, so a test proves which kind a run
// produced by which name it opens.
const QString kArquivo = QStringLiteral("AUDESP_CONCILIACAO_2024_03_ENT_1.XML");
const QString kComplemento = QStringLiteral("AUDESP_CONCILIACAO_COMPLEMENTO_2024_03_ENT_1.XML");

// ALTER PROCEDURE needs both procedures to be in the schema already; only their bodies are
// replaced, to select from the two test tables. SET TERM changes the terminator because the bodies
// contain semicolons. CONCILIA ignores its date, while CONCILIA_AUDESP keeps items up to DATA, so
// with 2024-03-31 the item of 2024-04-02 drops out.
const char* const kProcedimentos = R"SQL(
CREATE TABLE TESTE_SALDOS (CONTA VARCHAR(12), GRUPO INTEGER, SALDO NUMERIC(18,2));
CREATE TABLE TESTE_PENDENTES (CONTA VARCHAR(12), GRUPO INTEGER, DTLAN DATE, CHEQN VARCHAR(20),
  NOME VARCHAR(255), NOMEGRUPO VARCHAR(60), ORDPG INTEGER, NTRANSF INTEGER, CREDI NUMERIC(15,2), DEBIT NUMERIC(15,2));
SET TERM ^ ;
ALTER PROCEDURE CONCILIA (DATA DATE)
RETURNS (CONTA VARCHAR(12), GRUPO INTEGER, SALDO NUMERIC(18,2))
AS
BEGIN
  FOR SELECT CONTA, GRUPO, SALDO FROM TESTE_SALDOS INTO :CONTA, :GRUPO, :SALDO DO SUSPEND;
END^
ALTER PROCEDURE CONCILIA_AUDESP (DATA DATE)
RETURNS (CONTA VARCHAR(12), GRUPO INTEGER, DTLAN DATE, CHEQN VARCHAR(20),
         NOME VARCHAR(255), NOMEGRUPO VARCHAR(60), ORDPG INTEGER, NTRANSF INTEGER,
         CREDI NUMERIC(15,2), DEBIT NUMERIC(15,2))
AS
BEGIN
  FOR SELECT CONTA, GRUPO, DTLAN, CHEQN, NOME, NOMEGRUPO, ORDPG, NTRANSF, CREDI, DEBIT FROM TESTE_PENDENTES
      WHERE DTLAN <= :DATA
      INTO :CONTA, :GRUPO, :DTLAN, :CHEQN, :NOME, :NOMEGRUPO, :ORDPG, :NTRANSF, :CREDI, :DEBIT DO SUSPEND;
END^
SET TERM ; ^
)SQL";

// Domicile 001/01234-5/12345-6: accounts 12345-6 (from its code and
// agency) and 9001 (as sent), which close together; domicile 104/0987/
// 0000777: account 777, off by one cent unless a test mends it. Account
// 888 (BALCO 3111) and entity 2's account are never the run's.
const char* const kContas = R"SQL(
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO) VALUES ('12345-6', 1, '001', '1234-5', '111110100', 'BB MOVIMENTO');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML, DVAGENCIA_XML, BALCO, NOME_COMPLETO) VALUES ('9001', 1, '001', '1234', '12345', '6', '01234', '5', '111110100', 'BB VINCULADA');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTA_XML, AGENCIA_XML, BALCO, NOME_COMPLETO) VALUES ('777', 1, '104', '987', '0000777', '0987', '111110100', 'CEF');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO) VALUES ('888', 1, '001', '1234-5', '311100000');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO) VALUES ('2002-1', 2, '001', '1234-5', '111110100');
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('12345-6', '03', 'S');
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('9001', '03', 'S');
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('777', '03', 'S');
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('888', '03', 'S');
INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('2002-1', '03', 'S');
INSERT INTO TESTE_SALDOS VALUES ('12345-6', 0, 1000);
INSERT INTO TESTE_SALDOS VALUES ('12345-6', 5, 900);
INSERT INTO TESTE_SALDOS VALUES ('9001', 0, 500);
INSERT INTO TESTE_SALDOS VALUES ('9001', 5, 500);
INSERT INTO TESTE_SALDOS VALUES ('777', 0, 300.01);
INSERT INTO TESTE_SALDOS VALUES ('777', 5, 300);
INSERT INTO TESTE_SALDOS VALUES ('888', 0, 1);
INSERT INTO TESTE_SALDOS VALUES ('2002-1', 0, 1);
INSERT INTO DESFOR (CODIF, INSMF) VALUES (990001, '12.345.678/0001-99');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, CODIF) VALUES (990007, 17, 990001);
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO) VALUES (990005, '12345-6', '777');
INSERT INTO TESTE_PENDENTES VALUES ('12345-6', 1, '2024-03-28', '501', 'CHEQUE EMITIDO', 'DEBITOS NAO CONSIDERADOS', 0, 0, 100, 0);
INSERT INTO TESTE_PENDENTES VALUES ('12345-6', 1, '2024-03-29', '502', NULL, 'DEBITOS NAO CONSIDERADOS', 990007, 0, 60, 0);
INSERT INTO TESTE_PENDENTES VALUES ('12345-6', 2, '2024-03-30', '503', 'DEPOSITO', 'CREDITOS NAO CONSIDERADOS', 0, 990005, 0, 40);
INSERT INTO TESTE_PENDENTES VALUES ('9001', 4, '2024-03-27', NULL, 'RENDIMENTO', 'CREDITOS DO BANCO', 0, 0, 260, 0);
INSERT INTO TESTE_PENDENTES VALUES ('9001', 3, '2024-03-26', '9', 'TARIFA', 'DEBITOS DO BANCO', 0, 0, 0, 50);
INSERT INTO TESTE_PENDENTES VALUES ('9001', 3, '2024-03-25', '10', 'ESTORNO TARIFA', 'DEBITOS DO BANCO', 0, 0, 10, 0);
INSERT INTO TESTE_PENDENTES VALUES ('12345-6', 1, '2024-04-02', '600', 'DEPOIS DO MES', 'X', 0, 0, 1, 0);
)SQL";

// The procedures are replaced once for the suite and the rows are renewed before each test, so a
// test changes only the rows it is about, calls gera() and then reads the file, the memo and the
// database. Each test starts with 777 one cent off; those that need a run without errors first set
// its group 0 balance to 300.
class ConciliacaoArquivoTest : public BalanceteFixture {
public:
    static void SetUpTestSuite() {
        BalanceteFixture::SetUpTestSuite();
        DM->Conexao.executeScript(QString::fromUtf8(kProcedimentos));
    }

protected:
    void SetUp() override {
        BalanceteFixture::SetUp();
        // Undoes what an earlier test left in the shared database. Rows of DESCON, ORDPAG and
        // DESFOR are deleted by key, leaving the other rows there alone. Account 4321-0 is listed
        // although kContas does not insert it, because two tests add it themselves, and CONTATCE
        // returns to 'N' because the agency test switches it.
        DM->Conexao.executeScript(QStringLiteral(
            "DELETE FROM ADP_CONCILIAMOV; DELETE FROM ADP_CONCILIA; DELETE FROM DESCON_CONCILIA;"
            "DELETE FROM TESTE_SALDOS; DELETE FROM TESTE_PENDENTES; DELETE FROM TRANSFERENCIA;"
            "DELETE FROM ORDPAG WHERE ORDPG = 990007; DELETE FROM DESFOR WHERE CODIF = 990001;"
            "DELETE FROM DESCON WHERE CONTA IN ('12345-6', '9001', '777', '888', '2002-1', '4321-0');"
            "UPDATE CADCLI SET CONTATCE = 'N';"));
        // Group 0 and group 5 of the shared domicile add up to 1500 and 1400. Items net 120 for
        // 12345-6 (100 + 60 - 40) and 220 for 9001 (260 - 50 + 10), and 220 - 120 is exactly that
        // gap of 100. Neither account closes alone, so changing one amount here breaks the pair.
        DM->Conexao.executeScript(QString::fromUtf8(kContas));
    }

    // Month 3 must agree with kFim and with the '03' rows of DESCON_CONCILIA. The context is built
    // after preparaRun, so it reflects the prepared run.
    void gera() {
        preparaRun(3, false);
        Conciliacao(dm->montaContexto(), *dm, kFim, {.dataCriacao = kCriacao});
    }

    // The month's mark of an account: 'S' while it is chosen but not sent, 'E' after a run without
    // errors.
    static QString situacao(const char* conta) {
        return escalar(QStringLiteral("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = ? AND MES = '03'"),
                       {QString::fromLatin1(conta)})
            .toString();
    }
    // Returns the raw value, not text, so a test can tell a lock that was never set (null) from
    // one holding a date.
    static db::Value trava(const char* conta) {
        return escalar(QStringLiteral("SELECT TRAVA_CONCILIA FROM DESCON WHERE CONTA = ?"),
                       {QString::fromLatin1(conta)});
    }
    // Counts the accounts staged, not their pending items, which a test would have to look for
    // elsewhere.
    static int staged() { return escalar(QStringLiteral("SELECT COUNT(*) FROM ADP_CONCILIA")).toInt(); }
};

TEST_F(ConciliacaoArquivoTest, TwoDomicilesWithTheFourListsAndADifferenceOfOneCent) {
    gera();
    const QByteArray xml = conteudo(kArquivo);
    EXPECT_TRUE(parsesAsXml(xml));
    EXPECT_TRUE(matchesGolden(xml, QStringLiteral("conciliacao/mensal_03.xml")));
    // Three accounts give two blocks, because 12345-6 and 9001 share one domicile.
    EXPECT_EQ(xml.count("<Conciliacao>"), 2);
    EXPECT_FALSE(xml.contains("DeclaracaoNegativa"));
    // The item dated 2 April belongs to an account that is in the file, so only its date can keep
    // it out.
    EXPECT_FALSE(xml.contains("DEPOIS DO MES"));

    // 300.01 in group 0 against 300 in group 5, with no pending items, leaves 0.01. The whole list
    // is compared, so an extra message about the shared domicile would fail too.
    EXPECT_EQ(dm->linhasMemo(),
              QStringList{QStringLiteral(
                  "Erro: Existe uma diferença de 0.01 na Conciliação Bancária da Conta: 777.")});
    // Any error of the run keeps every account from being marked sent.
    for (const char* c : {"12345-6", "9001", "777"}) {
        EXPECT_EQ(situacao(c), QLatin1String("S")) << c;
        EXPECT_TRUE(trava(c).isNull()) << c;
    }
    // One row per account, before accounts of a domicile are joined: 12345-6, 9001 and 777. The
    // rows stay after a run that reports a difference, and 888 and 2002-1 add none.
    EXPECT_EQ(staged(), 3);
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
}

TEST_F(ConciliacaoArquivoTest, AClosedRunMarksTheAccountsAndTheNextRunIsAComplement) {
    // Takes away the one-cent difference, since a single error would keep all three accounts at
    // 'S'.
    executa(QStringLiteral("UPDATE TESTE_SALDOS SET SALDO = 300 WHERE CONTA = '777'"));
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(dm->linhasMemo().join(QLatin1Char('\n')));
    ASSERT_TRUE(QFile::exists(saida.path() + QLatin1Char('/') + kArquivo));
    for (const char* c : {"12345-6", "9001", "777"}) {
        EXPECT_EQ(situacao(c), QLatin1String("E")) << c;
        EXPECT_EQ(trava(c).toDate(), kFim) << c;
    }
    // Account 888 also has an 'S' row for the month, so this shows that marking touches only
    // accounts the run took in, not every chosen one.
    EXPECT_EQ(situacao("888"), QLatin1String("S"));

    // A new account chosen afterwards goes in the complement; the sent ones are left out.
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO) VALUES ('4321-0', 1, "
                           "'237', '0456-7', '111110100')"));
    executa(QStringLiteral("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('4321-0', '03', 'S')"));
    // Equal balances in groups 0 and 5 let the account close without any pending item.
    executa(QStringLiteral("INSERT INTO TESTE_SALDOS VALUES ('4321-0', 0, 10)"));
    executa(QStringLiteral("INSERT INTO TESTE_SALDOS VALUES ('4321-0', 5, 10)"));
    dm->limpaTela();
    gera();
    EXPECT_TRUE(dm->linhasMemo().isEmpty()) << qPrintable(dm->linhasMemo().join(QLatin1Char('\n')));
    const QByteArray xml = conteudo(kComplemento);
    EXPECT_TRUE(matchesGolden(xml, QStringLiteral("conciliacao/complemento_03.xml")));
    // The text stops before the first accented letter, so the check does not depend on how the
    // file encodes it.
    EXPECT_TRUE(xml.contains("<gen:TipoDocumento>Complemento de Concilia"));
    EXPECT_EQ(xml.count("<Conciliacao>"), 1);
    // The account has no CONTA_XML, so its number comes from the code '4321-0' with the check
    // digit split off.
    EXPECT_TRUE(xml.contains("<gen:ContaCorrente>4321</gen:ContaCorrente>"));
    EXPECT_EQ(situacao("4321-0"), QLatin1String("E"));
}

TEST_F(ConciliacaoArquivoTest, AMonthWithoutChosenAccountsIsANegativeDeclaration) {
    // Only the choice for the month is removed; the accounts and their balances remain, so it is
    // the empty choice that leads to the declaration.
    executa(QStringLiteral("DELETE FROM DESCON_CONCILIA"));
    gera();
    const QByteArray xml = conteudo(kArquivo);
    EXPECT_TRUE(matchesGolden(xml, QStringLiteral("conciliacao/negativa_03.xml")));
    EXPECT_TRUE(xml.contains("<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"));
    EXPECT_TRUE(dm->linhasMemo().isEmpty());
}

TEST_F(ConciliacaoArquivoTest, ACancelWritesNoFileAndChangesNothing) {
    // Without this the one-cent difference would also leave the accounts at 'S', and the checks
    // below would pass without the cancel having any effect.
    executa(QStringLiteral("UPDATE TESTE_SALDOS SET SALDO = 300 WHERE CONTA = '777'"));
    // Cancelled at each point where the run lets events through: during the
    // staging (rolled back with it) and while the file is built.
    for (int momento = 1; momento <= 8; ++momento) {
        SCOPED_TRACE(momento);
        int vezes = 0;
        log.aoProcessarEventos = [&] {
            // Raises the cancel flag on exactly one call. The run must let events through at least
            // eight times: with fewer, the last rounds would never be cancelled, the file would be
            // written and the check on it would fail.
            if (++vezes == momento) dm->BtnGerarTag = 1;
        };
        gera();
        dm->BtnGerarTag = 0;
        // The callback holds a reference to vezes, which ends with this round, so it must be
        // removed before the next one.
        log.aoProcessarEventos = nullptr;
        EXPECT_FALSE(QFile::exists(saida.path() + QLatin1Char('/') + kArquivo));
        // The first four moments fall in the staging, whose rollback must leave no rows. Later
        // ones come while the file is built, so nothing is claimed there about staged rows.
        if (momento <= 4) {
            EXPECT_EQ(staged(), 0);
        }
        for (const char* c : {"12345-6", "9001", "777"})
            EXPECT_EQ(situacao(c), QLatin1String("S")) << c;
    }
}

TEST_F(ConciliacaoArquivoTest, AnInvalidBankIsStagedAs999AndMarksNothing) {
    executa(QStringLiteral("UPDATE TESTE_SALDOS SET SALDO = 300 WHERE CONTA = '777'"));
    executa(QStringLiteral("UPDATE DESCON SET BANCO = '41' WHERE CONTA = '777'"));
    gera();
    // With the balance mended, the bank is the only error and its message must stand alone.
    EXPECT_EQ(dm->linhasMemo(),
              QStringList{QStringLiteral("ERRO: MÓDULO CONTAS - CONTA CORRENTE - 777 BANCO INVÁLIDO->41")});
    // The file is still written in spite of the error, with 999 in place of the bank typed as 41.
    EXPECT_TRUE(conteudo(kArquivo).contains("<gen:Banco>999</gen:Banco>"));
    // 12345-6 belongs to another domicile with a valid bank, yet it stays unsent: one error holds
    // back the whole run.
    EXPECT_EQ(situacao("12345-6"), QLatin1String("S"));
}

// The cadastros contábeis file registers a domicile and the reconciliation
// file refers to it: for every way an agency is typed both files write the
// same agency and check digit, or both report it. A court check digit the
// code page lacks is its look-alike's first character in both ("€": "E").
TEST_F(ConciliacaoArquivoTest, BothFilesWriteTheAgencyOfADomicileAlike) {
    // The last two columns are the agency and digit expected in both files; nullptr means both
    // must report it. Without an agenciaXml the typed agency is split: "123456" gives 12345 and 6,
    // "12345" gives 01234 and 5, and the four digits of "1234" get the digit 0. With one, "987" is
    // padded to 00987 and the digit comes from dvXml alone, empty if that is empty.
    const struct {
        const char *agencia, *agenciaXml, *dvXml, *codigo, *digito;
    } casos[] = {
        {"1234-5", "", "", "01234", "5"},       {"1234 x", "", "", "01234", "X"},
        {"12345", "", "", "01234", "5"},        {"123456", "", "", "12345", "6"},
        {"1234", "", "", "01234", "0"},         {"4321-0", "987", "", "00987", ""},
        {"4321-0", "987", "€", "00987", "E"},   {"4321-0", "987", "x", "00987", "X"},
        {"4321-0", "987", "ç", "00987", "Ç"},   {"1234567", "", "", nullptr, nullptr},
    };
    // Account 4321-0 moves first in March (the cadastros file lists it) and
    // closes (the reconciliation file writes it).
    executa(QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, RECUR, NOME_COMPLETO, VINGRUPO,"
        " VINCODIGO) VALUES ('4321-0', 1, '001', '111110100', 'TABE', 'TABELA', '110', '000')"));
    executa(QStringLiteral("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES ('4321-0', '03', 'S')"));
    executa(QStringLiteral("INSERT INTO TESTE_SALDOS VALUES ('4321-0', 0, 10)"));
    executa(QStringLiteral("INSERT INTO TESTE_SALDOS VALUES ('4321-0', 5, 10)"));
    executa(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CONTA)"
                           " VALUES (0, 1, '111110100', 4, '2024-03-05', 10, 0, '4321-0')"));
    const QString cadastrosMarco =
        QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_Cadastros-Contabeis_A.XML");
    // The domicile of account 4321 in a file, by its element names.
    const auto agencia = [](const QByteArray& xml, const char* bloco, const char* conta, const char* ag,
                            const char* dv) -> std::pair<QString, QString> {
        // Reading the bytes as Latin-1 lets "Ç" compare equal to the expected text.
        const QString texto = QString::fromLatin1(xml);
        // The negative lookahead stops the match at the block's own closing tag. A plain wildcard
        // could begin in another account's block and run on to 4321, returning the wrong agency.
        const QRegularExpression re(QStringLiteral("<%1>((?:(?!</%1>).)*<%2>4321</%2>(?:(?!</%1>).)*)</%1>")
                                        .arg(QLatin1String(bloco), QLatin1String(conta)),
                                    QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = re.match(texto);
        // A missing block gives two empty strings, the same as empty elements, so the invalid case
        // also checks the messages.
        if (!m.hasMatch()) return {};
        const auto valor = [&](const char* e) {
            return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(e)))
                .match(m.captured(1))
                .captured(1);
        };
        return {valor(ag), valor(dv)};
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.agencia) + " " + c.dvXml);
        // NULLIF stores an empty digit as NULL. The digit is bound as UTF-8 because the table has
        // "€" and "ç"; the agencies are plain ASCII.
        executa(QStringLiteral(
                    "UPDATE DESCON SET AGENCIA = ?, AGENCIA_XML = ?, DVAGENCIA_XML = NULLIF(?, '') WHERE CONTA = "
                    "'4321-0'"),
                {QString::fromLatin1(c.agencia), QString::fromLatin1(c.agenciaXml), QString::fromUtf8(c.dvXml)});
        // The court's own agency columns go with CONTATCE 'S', so the flag follows whether the
        // case fills agenciaXml.
        executa(QStringLiteral("UPDATE CADCLI SET CONTATCE = ?"),
                {QString::fromLatin1(*c.agenciaXml ? "S" : "N")});
        // A new module for each case starts with an empty memo, so the count of messages below
        // covers this case alone. It has to be connected to the log again.
        dm = std::make_unique<monthly::TdmMensais>();
        dm->tela = &log;
        // Without removing both files, a case that wrote none would read the previous case's and
        // could pass on it.
        QFile::remove(saida.path() + QLatin1Char('/') + kArquivo);
        QFile::remove(saida.path() + QLatin1Char('/') + cadastrosMarco);
        // Account 777 is still one cent off here, so no run marks 4321-0 as sent and each case
        // writes kArquivo again. If 777 were mended, the second case would go to a complement.
        gera();
        monthly::cadastros::cadastros(dm->montaContexto(), *dm, QStringLiteral("N"),
                                      {.dataCriacao = kCriacao});
        const auto conciliacao = agencia(conteudo(kArquivo), "DomicilioBancario", "gen:ContaCorrente",
                                         "gen:Agencia", "gen:DVAgencia");
        // The same block name in both files, but the elements inside differ: this file has no gen:
        // prefix and uses other names for the agency and its digit.
        const auto cadastro = agencia(conteudo(cadastrosMarco), "DomicilioBancario", "ContaCorrente",
                                      "CodigoAgencia", "DVCodigoAgencia");
        if (!c.codigo) {
            // One message from each file makes two. The memo is filtered because it also holds the
            // difference of account 777.
            EXPECT_EQ(dm->linhasMemo().filter(QStringLiteral("AGÊNCIA INVÁLIDA->1234567")).size(), 2)
                << qPrintable(dm->linhasMemo().join(QLatin1Char('\n')));
            EXPECT_TRUE(conciliacao.first.isEmpty());
            EXPECT_TRUE(cadastro.first.isEmpty());
            continue;
        }
        EXPECT_EQ(conciliacao, std::make_pair(QString::fromLatin1(c.codigo), QString::fromUtf8(c.digito)));
        // Compares the files with each other, so a failure shows at once that they disagree, not
        // only that one missed the expected value.
        EXPECT_EQ(cadastro, conciliacao);
    }
}

} // namespace
} // namespace voxa::test
