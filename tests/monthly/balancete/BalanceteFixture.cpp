// The small municipality of the balancete contábil tests.
#include <gtest/gtest.h>

#include "BalanceteFixture.h"
#include "ChecagemThreadDaJanela.h"

#include "DemoTemplate.h"
#include "core/session/TDM.h"

#include <QDir>
#include <QFile>

namespace voxa::test {

namespace {

// The year has to agree with the dates in kFixture and with the Ano and ANOSCHEMA that preparaRun
// sets.
const DemoTemplate kDemo({.year = 2024, .entries = 2, .accounts = 8});
// Both pointers are owned by the suite: SetUpTestSuite creates them once for all its tests and
// TearDownTestSuite deletes them.
QTemporaryDir* pasta = nullptr;
TDM* central = nullptr;

// Chart: class 1 and 2 accounts under three levels, budget controls of
// classes 5 and 6 (the class-6 account without a normal nature).
// Diário of the prefeitura (1), balanced entry by entry: opening, budget,
// March movements, accounts that go back to zero (113 at the partial
// closing, 114 and 115 during the year, 114 moving again after the final
// closing), closings dated 30 December.
const char* const kFixture = R"SQL(
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('100000000', 'ATIVO', 'D', 'S', '100000000', NULL, NULL, NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('110000000', 'ATIVO CIRCULANTE', 'D', 'S', '100000000', '110000000', NULL, NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('111000000', 'CAIXA E EQUIVALENTES DE CAIXA', 'D', 'S', '100000000', '110000000', '111000000', NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6, IDENTIFICADOR_SUP_FINAN) VALUES ('111110100', 'BANCOS CONTA MOVIMENTO', 'D', 'A', '100000000', '110000000', '111000000', '111110100', '111110100', '111110100', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('113000000', 'CREDITOS A CURTO PRAZO', 'D', 'S', '100000000', '110000000', '113000000', NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6, IDENTIFICADOR_SUP_FINAN) VALUES ('113110100', 'CREDITOS TRIBUTARIOS', 'D', 'A', '100000000', '110000000', '113000000', '113110100', '113110100', '113110100', 'P');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('114000000', 'INVESTIMENTOS TEMPORARIOS', 'D', 'S', '100000000', '110000000', '114000000', NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6, IDENTIFICADOR_SUP_FINAN) VALUES ('114110100', 'APLICACOES FINANCEIRAS', 'D', 'A', '100000000', '110000000', '114000000', '114110100', '114110100', '114110100', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('115000000', 'ESTOQUES', 'D', 'S', '100000000', '110000000', '115000000', NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6, IDENTIFICADOR_SUP_FINAN) VALUES ('115110100', 'MATERIAL DE CONSUMO', 'D', 'A', '100000000', '110000000', '115000000', '115110100', '115110100', '115110100', 'P');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('200000000', 'PASSIVO', 'C', 'S', '200000000', NULL, NULL, NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('210000000', 'PASSIVO CIRCULANTE', 'C', 'S', '200000000', '210000000', NULL, NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('213000000', 'FORNECEDORES A PAGAR', 'C', 'S', '200000000', '210000000', '213000000', NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6, IDENTIFICADOR_SUP_FINAN) VALUES ('213110100', 'FORNECEDORES NACIONAIS', 'C', 'A', '200000000', '210000000', '213000000', '213110100', '213110100', '213110100', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('500000000', 'CONTROLES DA APROVACAO', 'D', 'S', '500000000', NULL, NULL, NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('521100000', 'PREVISAO INICIAL DA RECEITA', 'D', 'A', '500000000', '521100000', '521100000', '521100000', '521100000', '521100000');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('600000000', 'CONTROLES DA EXECUCAO', NULL, 'S', '600000000', NULL, NULL, NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6) VALUES ('621100000', 'RECEITA A REALIZAR', NULL, 'A', '600000000', '621100000', '621100000', '621100000', '621100000', '621100000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 1, '2024-01-01', 1000.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '213110100', 1, '2024-01-01', 0, 1000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '521100000', 2, '2024-01-05', 300.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '621100000', 2, '2024-01-05', 0, 300.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '113110100', 4, '2024-02-15', 250.50, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 4, '2024-02-15', 0, 250.50);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 4, '2024-03-10', 100.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '213110100', 4, '2024-03-10', 0, 100.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '213110100', 4, '2024-03-20', 40.25, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 4, '2024-03-20', 0, 40.25);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '621100000', 4, '2024-03-25', 300.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '521100000', 4, '2024-03-25', 0, 300.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '115110100', 4, '2024-05-10', 20.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 4, '2024-05-10', 0, 20.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 4, '2024-05-11', 20.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '115110100', 4, '2024-05-11', 0, 20.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '114110100', 4, '2024-06-15', 30.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 4, '2024-06-15', 0, 30.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 4, '2024-06-20', 30.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '114110100', 4, '2024-06-20', 0, 30.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 33, '2024-12-30', 250.50, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '113110100', 33, '2024-12-30', 0, 250.50);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, EVENTO) VALUES (0, 1, '213110100', 34, '2024-12-30', 50.00, 0, '4.0.0.1');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, EVENTO) VALUES (0, 1, '111110100', 34, '2024-12-30', 0, 50.00, '4.0.0.1');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '114110100', 4, '2024-12-31', 5.00, 0);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 1, '111110100', 4, '2024-12-31', 0, 5.00);
INSERT INTO ADP_CCR_BANCARIO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, CONTACONTABIL) VALUES (0, 1, 6291, '14', '2024', '113110100');
)SQL";

} // namespace

// Indexed by month minus one, so entries 12 and 13 are the two closings. preparaRun uses these
// texts as ComboMesText.
const char* const BalanceteFixture::kMeses[14] = {
    "Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",     "Junho",                    "Julho",
    "Agosto",  "Setembro",  "Outubro",  "Novembro", "Dezembro", "13º Encerramento Parcial", "14º Encerramento Final",
};

// Copying the demo and starting the central module happens once per suite; the tests then share
// the databases, and SetUp brings the rows back to a known state.
void BalanceteFixture::SetUpTestSuite()
{
    pasta = new QTemporaryDir;
    // Catches the dialogs of the start-up, so that their texts can be given as the reason if
    // DataModuleCreate fails.
    ScriptedDialogs silencio;
    const demo::DemoLayout layout = kDemo.copyTo(pasta->path());
    central = new TDM({.pastaIni = layout.root});
    // A failed assertion returns from here, so DM is set only after a good start. central keeps
    // its object in that case, and TearDownTestSuite still deletes it.
    ASSERT_EQ(central->DataModuleCreate(), TDM::Inicio::Ok) << qPrintable(silencio.texts().join(QLatin1Char('|')));
    DM = central;
}

void BalanceteFixture::TearDownTestSuite()
{
    // The order matters: DM is cleared before its object goes, and the module is deleted before
    // the QTemporaryDir, whose destructor removes the folder with the files the module works on.
    DM = nullptr;
    delete central;
    central = nullptr;
    delete pasta;
    pasta = nullptr;
}

void BalanceteFixture::SetUp()
{
    // Stops the test here if the suite's start-up failed; without this check the statements below
    // would go through a null DM.
    ASSERT_TRUE(DM);
    ASSERT_TRUE(saida.isValid());
    // Held until the end of the scope, around the direct use of the database; executa, escalar and
    // linhasDoMes each hold one as well.
    const PermiteNoTeste doTeste;
    // Rows left by an earlier test would mix with the new ones, so chart, diário and monthly rows
    // are emptied first. Entities above 3 go too, which leaves the prefeitura, the câmara and the
    // institute for the joint package.
    DM->Conexao.executeScript(QStringLiteral(
        "DELETE FROM CONDIA_TCE; DELETE FROM CONPLA_TCE_MES; DELETE FROM CONPLA_TCE; DELETE FROM PCASP_LOG;"
        "DELETE FROM ADP_CCR_BANCARIO; UPDATE CADCLI SET ADP_TIPOBALANC = 'I';"
        "UPDATE TABEMPRESA SET DATA_EXT = NULL; DELETE FROM TABEMPRESA WHERE EMPRESA > 3;"));
    // Balances to expect, debit less credit: 111110100 has 1000.00 - 250.50 = 749.50 after
    // February and 749.50 + 100.00 - 40.25 = 809.25 after March. The partial closing makes it
    // 1059.75, the final one 1009.75 and the entry of 31 December 1004.75. 213110100 ends at
    // -1009.75 and 114110100 at 5.00, so the accounts still add up to zero. A changed amount needs
    // its counter entry changed as well.
    DM->Conexao.executeScript(QString::fromUtf8(kFixture));
    dm = std::make_unique<monthly::TdmMensais>();
    // dm holds only the address of the fixture's log, which therefore has to outlive it.
    dm->tela = &log;
}

void BalanceteFixture::TearDown()
{
    // Releases the monthly module while the log it points to and the shared central module still
    // exist.
    dm.reset();
}

// Fills in what the window would supply, and must be called before a package is run. mes has to be
// 1 to 14, as it indexes kMeses unchecked; 13, for example, gives index 12 and "13º Encerramento
// Parcial".
void BalanceteFixture::preparaRun(int mes, bool conjunto)
{
    dm->ComboMesIndex = mes - 1;
    dm->ComboMesText = QString::fromUtf8(kMeses[mes - 1]);
    // The combo index, its text and CONJUNTO describe the same choice and have to change together.
    dm->ComboTipoIndex = conjunto ? 1 : 0;
    dm->ComboTipoText = conjunto ? QStringLiteral("BALANCETE-CONJUNTO") : QStringLiteral("BALANCETE-ISOLADO");
    dm->CONJUNTO = conjunto;
    dm->ENTIDADE = QStringLiteral("1");
    // The same code and year as in the ADP_CCR_BANCARIO row of kFixture; if one side changes, that
    // row no longer belongs to the entity of the run.
    dm->TCE = QStringLiteral("6291");
    dm->CODAUDESP = QStringLiteral("6291");
    dm->SIAFI = QStringLiteral("6291");
    dm->Ano = QStringLiteral("2024");
    dm->ANOSCHEMA = QStringLiteral("2024");
    // This is the folder that arquivos and conteudo read. gtest builds a new fixture object for
    // each test, so no test sees the files of another.
    dm->CAM = saida.path() + QLatin1Char('/');
}

void BalanceteFixture::executa(const QString& sql, const std::vector<db::Value>& p)
{
    const PermiteNoTeste doTeste;
    db::Transaction tx(DM->Conexao);
    tx.execute(sql, p);
    // Without the commit, other transactions, such as those of the code under test, would not see
    // the change.
    tx.commit();
}

// For reading only: nothing is committed here, so a statement that changes data belongs in
// executa.
db::Value BalanceteFixture::escalar(const QString& sql, const std::vector<db::Value>& p)
{
    const PermiteNoTeste doTeste;
    db::Transaction tx(DM->Conexao);
    return tx.scalar(sql, p);
}

// Each row becomes one line with its fields separated by spaces. The month is not among them, so
// the lists of two different months can be compared as well.
QStringList BalanceteFixture::linhasDoMes(int mes)
{
    const PermiteNoTeste doTeste;
    QStringList r;
    db::Transaction tx(DM->Conexao);
    // The fixed order is needed because SQL promises none without it, and equal rows in another
    // order would then look like a difference.
    db::Statement st(tx, QStringLiteral(
        "SELECT UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = ?"
        " ORDER BY UG, BALCO, ISF"));
    st.bind(0, mes);
    for (auto rs = st.query(); rs.next();) {
        QStringList campos;
        // The 7 has to follow the number of columns in the SELECT. Trimming takes off the padding
        // of fixed-width text columns.
        for (int c = 0; c < 7; ++c)
            campos << rs.value(c).toString().trimmed();
        r << campos.join(QLatin1Char(' '));
    }
    return r;
}

// In each row the final balance is initial plus debit less credit, with credit balances negative:
// -500 + 5 - 10 = -505. The rows of each entity also add up to zero, so the joint package stays
// balanced with either one or both of them.
void BalanceteFixture::importaOutrasEntidades(int mes, bool camara, bool instituto)
{
    const QString ins = QStringLiteral(
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // The result of parse is used without a check, so the texts given here must be valid amounts.
    auto m = [](const char* v) { return *Money::parse(v); };
    if (camara) {
        executa(ins, {mes, 2, QStringLiteral("111110100"), QStringLiteral("F"), m("500"), m("10"), m("5"), m("505")});
        executa(ins, {mes, 2, QStringLiteral("213110100"), QStringLiteral("F"), m("-500"), m("5"), m("10"), m("-505")});
        // This row and the next have neither balance nor movement, on accounts that the
        // prefeitura's diário does use.
        executa(ins, {mes, 2, QStringLiteral("113110100"), QStringLiteral("P"), m("0"), m("0"), m("0"), m("0")});
        executa(ins, {mes, 2, QStringLiteral("115110100"), QStringLiteral("P"), m("0"), m("0"), m("0"), m("0")});
    }
    if (instituto) {
        // Two surplus indicators of one account: two items in the joint file.
        executa(ins, {mes, 3, QStringLiteral("111110100"), QStringLiteral("F"), m("200"), m("0"), m("0"), m("200")});
        executa(ins, {mes, 3, QStringLiteral("111110100"), QStringLiteral("P"), m("0"), m("7.5"), m("0"), m("7.5")});
        // The counterpart of the 7.5 debited above under indicator P: -200 - 7.5 = -207.5, against
        // 200 + 7.5 on the two rows of 111110100.
        executa(ins, {mes, 3, QStringLiteral("213110100"), QStringLiteral("F"), m("-200"), m("0"), m("7.5"), m("-207.5")});
    }
}

QStringList BalanceteFixture::arquivos() const
{
    // Sorted by name, so a test can compare the result with a fixed list; subfolders are left out.
    return QDir(saida.path()).entryList(QDir::Files, QDir::Name);
}

QByteArray BalanceteFixture::conteudo(const QString& nome) const
{
    QFile f(saida.path() + QLatin1Char('/') + nome);
    // A file that is absent or can't be opened gives the same empty result as an empty file;
    // arquivos tells whether it is there.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace voxa::test
