// The schema scripts of the three databases: they create the databases, hold
// the tables the module reads, number keys inserted as 0, and carry the
// version rows that the start-up checks require.
#include "TestSupport.h"

#include "core/db/Firebird.h"
#include "core/db/Schema.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace voxa::db;
using voxa::Money;

namespace {

// Each test builds its databases from a script folder inside a temporary directory and then
// questions them through short transactions. A test must call create on a connection before
// hasTable or a Transaction uses it. googletest makes a new fixture object for each test, so dir_
// is a new directory every time and rows written by one test cannot reach another. The checks read
// the catalogue for tables, and insert rows where numbering or uniqueness is at stake.
class SchemaScripts : public ::testing::Test {
protected:
    // `kind` names both the file and the script folder: "voxa" gives voxa.fdb in the temporary
    // directory, built from schemaDir()/voxa. A failing script surfaces as an exception, which the
    // callers turn into a test failure.
    void create(Connection& con, const QString& kind)
    {
        ConnectionParams p;
        p.database = dir_.filePath(kind + QStringLiteral(".fdb"));
        // Synchronous disk writes only matter for data that must survive a crash, and this file
        // goes away with the directory.
        p.forcedWrites = false;
        createDatabaseFromScripts(con, p, voxa::test::schemaDir() + QLatin1Char('/') + kind);
    }
    // Firebird keeps unquoted identifiers in upper case, so `table` must be given in upper case to
    // match.
    bool hasTable(Connection& con, const QString& table)
    {
        Transaction tx(con);
        // COUNT returns a row even when nothing matches, so a missing table reads as 0 and gives
        // false.
        return tx.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {table})
                   .toInt() == 1;
    }
    // As a fixture member it outlives the Connection objects local to the test bodies.
    QTemporaryDir dir_;
};

TEST_F(SchemaScripts, MainDatabaseHoldsTheTablesOfTheModule)
{
    Connection con;
    ASSERT_NO_THROW(create(con, QStringLiteral("voxa")));
    const char* tables[] = {
        "CADCLI", "VERSAO", "SENHA", "CONFIG_VOXA", "PCASP_LOG", "DESCRITOR", "XMLFORFILES", "LOGO",
        "TABEMPRESA", "TABORGAO", "TABUNIDADE", "TABEMPGRUPO", "TABEMPREL", "CONPLA_TCE", "CONPLA_TCE_MES",
        "CONDIA_TCE", "TABCATEC", "TABELEMENTO", "DESORC", "DESDIS", "RECDIS", "RECORC", "PPA_ACOES",
        "DESCON", "DESFOR", "DESPES", "CONTRATOS", "CADCONV", "VINCODIGO", "ADP_CONCILIA",
        "ADP_CONCILIAMOV", "TABFUNDOINVEST", "TABFUNDOINVESTMOV", "ADP_CAD_APLICACAO",
        "ADP_CAD_BANCARIO", "ADP_CAD_FORNECEDOR", "ADP_CAD_HISTORICO", "ADP_CAD_CONVENIOINICIAL",
        "ADP_CAD_CONTRATOINICIAL", "ADP_CAD_ADCONVENIO", "ADP_CAD_ADCONTRATO", "ADP_CAD_GENERICA",
        // the 34 conta-corrente staging tables, in the order of the closing check
        "ADP_CCR_DISPONIBILIDADE", "ADP_CCR_BANCARIO", "ADP_CCR_FORNECEDOR", "ADP_CCR_IDENTRECEITA",
        "ADP_CCR_ARRECRECEITA", "ADP_CCR_PREVRECORC", "ADP_CCR_DOTACAOORC", "ADP_CCR_ALTERACAODOTACAO",
        "ADP_CCR_EMISSAOEMPENHO", "ADP_CCR_REFORCOEMPENHO", "ADP_CCR_ANULACAOEMPENHO", "ADP_CCR_CRODES",
        "ADP_CCR_VENCIMENTOEMPENHO", "ADP_CCR_RPNPROCESSADO", "ADP_CCR_PAGEMPENHO", "ADP_CCR_CANCELRP",
        "ADP_CCR_ARRECADACAODIARIA", "ADP_CCR_CONCESSAOCONVENIO", "ADP_CCR_UTILADIANTAMENTO",
        "ADP_CCR_DEVOLADIANTAMENTO", "ADP_CCR_CONCADIANTAMENTO", "ADP_CCR_RECEBCONVENIO",
        "ADP_CCR_QUITACAOCONVENIO", "ADP_CCR_CONTRATOS", "ADP_CCR_PREEMPENHO", "ADP_CCR_DOTACAOUTILIZADA",
        "ADP_CCR_EMPENHOEMITIDO", "ADP_CCR_LIQUIDACAOEMPENHO", "ADP_CCR_ORGAORECEBEDOR",
        "ADP_CCR_TRANSFPREVIDENC", "ADP_CCR_ORGAOCONCESSOR", "ADP_CCR_CROTRANFIN", "ADP_CCR_CROTRANPREV",
        "ADP_CCR_ANTECRECEITA"};
    // EXPECT rather than ASSERT lets one run list every missing table by name.
    for (const char* t : tables)
        EXPECT_TRUE(hasTable(con, QString::fromLatin1(t))) << t;

    Transaction tx(con);
    // Start-up check: at least script 10334.
    EXPECT_GE(tx.scalar(QStringLiteral("SELECT MAX(NROSCRIPT) FROM VERSAO")).toInt(), 10334);
}

// Each table gets three rows with keys 0, 0 and null, and must end with three different positive
// keys.
TEST_F(SchemaScripts, KeysInsertedAsZeroAreNumberedByTheDatabase)
{
    Connection con;
    ASSERT_NO_THROW(create(con, QStringLiteral("voxa")));
    struct Case {
        const char* table;
        const char* key;
        const char* insert;   // one row whose key is the first parameter
        // Values for the remaining markers, in the order of the insert's columns. CONDIA_TCE has
        // seven markers, so it lists six values here.
        std::vector<Value> rest;
    };
    // The last two cases refer to CODFI 1, so the TABFUNDOINVEST case comes before them and has
    // committed its rows by then.
    const Case cases[] = {
        {"CONDIA_TCE", "SEQUENCIA",
         "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {1, "111010101", 4, QDate(2024, 3, 5), Money::fromUnits(10), Money()}},
        {"PCASP_LOG", "SEQ", "INSERT INTO PCASP_LOG (SEQ, REF, TIPO_LANC) VALUES (?, ?, ?)", {"03", "XML_CONTABIL"}},
        {"ADP_CCR_DISPONIBILIDADE", "CODIGO",
         "INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL) VALUES (?, ?, ?, ?, ?)",
         {1, "03", "2024", "111010101"}},
        {"ADP_CCR_ANTECRECEITA", "CODIGO",
         "INSERT INTO ADP_CCR_ANTECRECEITA (CODIGO, ENTIDADE_VOXA, MES, EXERC) VALUES (?, ?, ?, ?)",
         {1, "14", "2024"}},
        {"ADP_CAD_FORNECEDOR", "CODIGO",
         "INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, MES, EXERC, NOME) VALUES (?, ?, ?, ?, ?)",
         {1, "03", "2024", "JOÃO"}},
        {"ADP_CONCILIAMOV", "CODMOV",
         "INSERT INTO ADP_CONCILIAMOV (CODMOV, CONTA_VOXA, EXERC, MES) VALUES (?, ?, ?, ?)", {"1", "2024", "03"}},
        {"TABFUNDOINVEST", "CODFI", "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA) VALUES (?, ?)", {3}},
        {"TABFUNDOINVGESTOR", "CODFIGESTOR", "INSERT INTO TABFUNDOINVGESTOR (CODFIGESTOR, CODFI) VALUES (?, ?)", {1}},
        {"TABFUNDOINVESTMOV", "CODMOV",
         "INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES) VALUES (?, ?, ?)", {1, "03"}},
    };
    for (const Case& c : cases) {
        Transaction tx(con);
        // Zero comes twice to show that a second unnumbered row also gets its own key, and null
        // covers a key left unset.
        for (const Value& key : {Value(0), Value(0), Value()}) {
            std::vector<Value> v{key};
            v.insert(v.end(), c.rest.begin(), c.rest.end());
            ASSERT_NO_THROW(tx.execute(QString::fromLatin1(c.insert), v)) << c.table;
        }
        const QString t = QString::fromLatin1(c.table);
        const QString k = QString::fromLatin1(c.key);
        // Keys 1, 2, 3 count as 3, while 1, 1, 2 count as 2 and a stored 0 is not counted. The
        // figure is exact only if the scripts leave the table empty.
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2 WHERE %1 > 0").arg(k, t)).toInt(), 3)
            << c.table;
        tx.commit();
    }
}

TEST_F(SchemaScripts, PcaspAndCourtChartDatabasesAreCreated)
{
    Connection pcasp;
    ASSERT_NO_THROW(create(pcasp, QStringLiteral("pcasp")));
    for (const char* t : {"VERSAO", "ESTADOS_PCASP", "GRUPO", "ARQ_AUX", "TABCATEC", "TABRECEITA", "CORRELACAO",
                          "PLANO_TCE"})
        EXPECT_TRUE(hasTable(pcasp, QString::fromLatin1(t))) << t;
    {
        // The block ends this transaction before the second database is created.
        Transaction tx(pcasp);
        // Start-up check: events database version 230 or later.
        EXPECT_GE(tx.scalar(QStringLiteral("SELECT MAX(NROVERSAO) FROM VERSAO")).toInt(), 230);
    }
    Connection tce;
    ASSERT_NO_THROW(create(tce, QStringLiteral("tce")));
    EXPECT_TRUE(hasTable(tce, QStringLiteral("PLANO_TCE")));
}

// Rows that share MES, UG and BALCO may coexist when ISF differs; repeating all four must be
// refused.
TEST_F(SchemaScripts, MonthlyBalanceKeyIncludesTheSurplusIdentifier)
{
    Connection con;
    ASSERT_NO_THROW(create(con, QStringLiteral("voxa")));
    Transaction tx(con);
    const QString ins = QStringLiteral(
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // One analytic account with launches of ISF 'F' and 'P' keeps two rows.
    EXPECT_NO_THROW(tx.execute(ins, {1, 1, "111010101", "F", Money(), Money::fromUnits(5), Money(), Money::fromUnits(5)}));
    EXPECT_NO_THROW(tx.execute(ins, {1, 1, "111010101", "P", Money(), Money::fromUnits(7), Money(), Money::fromUnits(7)}));
    // Only the amounts differ from the row before, so the error shows that they play no part in
    // the key.
    EXPECT_THROW(tx.execute(ins, {1, 1, "111010101", "P", Money(), Money(), Money(), Money()}), FbError);
}

} // namespace
