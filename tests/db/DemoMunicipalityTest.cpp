// The demo municipality: layout on disk, a balanced diário, and settings and
// versions that pass the module's start-up and generation checks.
#include "DemoChart.h"
#include "DemoEntidadeExterna.h"
#include "DemoMunicipality.h"
#include "DemoTemplate.h"

#include "core/config/IniFile.h"
#include "core/db/Firebird.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

using namespace voxa::db;
using namespace voxa::demo;

namespace {

constexpr int kYear = 2023;
constexpr int kEntries = 3000;

// Diário rows on the generated chart's accounts: the `entries` option's
// entries, without the rows the conta-corrente demos add on their own
// accounts.
// Built once for the executable; each test process reads a copy.
const voxa::test::DemoTemplate kDemo({.year = kYear, .entries = kEntries, .accounts = 150});

// One municipality shared by the read-only tests of this file.
class DemoMunicipality : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        layout_ = new DemoLayout(kDemo.copyTo(dir_->path()));
    }
    static void TearDownTestSuite()
    {
        delete layout_;
        delete dir_;
    }
    static QTemporaryDir* dir_;
    static DemoLayout* layout_;
};

QTemporaryDir* DemoMunicipality::dir_ = nullptr;
DemoLayout* DemoMunicipality::layout_ = nullptr;

// Diário rows on the accounts of the generated chart: the entries the
// options ask for (the conta-corrente detail entries of the demo go to
// accounts of their own).
std::int64_t linhasDoPlanoGerado(Transaction& tx, int contas)
{
    QSet<QString> plano;
    for (const ChartAccount& a : buildChart(contas))
        plano.insert(a.balco);
    std::int64_t n = 0;
    // The entries of the conta-corrente details (EVENTO "CC.") come on top.
    Statement st(tx, QStringLiteral("SELECT BALCO, COUNT(*) FROM CONDIA_TCE "
                                    "WHERE NOT (COALESCE(EVENTO, '') STARTING WITH 'CC.') GROUP BY BALCO"));
    for (auto r = st.query(); r.next();)
        if (plano.contains(r.toString(0)))
            n += r.toInt64(1);
    return n;
}

TEST_F(DemoMunicipality, LayoutFollowsThePathCodesOfVoxaIni)
{
    voxa::IniFile ini(layout_->voxaIni);
    const QString base = ini.readString(QStringLiteral("VOXA"), QStringLiteral("Caminho_Base_Dados"));
    const QString year = ini.readString(QStringLiteral("VOXA"), QStringLiteral("Ano"));
    EXPECT_EQ(year, QString::number(kYear));
    EXPECT_TRUE(base.endsWith(QLatin1Char('/')));
    EXPECT_EQ(ini.readString(QStringLiteral("VOXA"), QStringLiteral("SO_Servidor")), QStringLiteral("LINUX"));
    EXPECT_EQ(ini.readString(QStringLiteral("VOXA"), QStringLiteral("TERMINAL_SERVICES")), QStringLiteral("N"));
    EXPECT_TRUE(ini.readString(QStringLiteral("VOXA"), QStringLiteral("Servidor")).isEmpty());
    // Local mode: code B = base + "ARQ" + year + sep; TABDEF = base + "TABDEF" + sep.
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("ARQ") + year + QStringLiteral("/VOXA") + year + QStringLiteral(".FDB")));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("TABDEF/TCE_PCASP.FDB")));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("TABDEF/TCE.FDB")));

    voxa::IniFile audesp(layout_->audespIni);
    const QString cnpj = QString::fromLatin1(DemoFacts::kCnpj);
    const QString out = audesp.readString(cnpj, QStringLiteral("DIR") + year);
    EXPECT_FALSE(out.isEmpty());
    EXPECT_TRUE(QFileInfo(out).isDir());
    // The generation takes the municipality code from characters 30 to 33.
    EXPECT_EQ(audesp.readString(cnpj, QStringLiteral("SIAFI_CODIGO")).mid(29, 4), QStringLiteral("6291"));
    EXPECT_FALSE(audesp.readString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL")).isEmpty());
    EXPECT_EQ(audesp.readString(QStringLiteral("PATH"), QStringLiteral("COLETORTIPO")), QStringLiteral("NOVO"));
}

TEST_F(DemoMunicipality, DiarioBalancesPerEntityAndMonth)
{
    Connection con;
    con.open({.database = layout_->mainDb});
    Transaction tx(con);
    Statement st(tx, QStringLiteral(
                         "SELECT UG, EXTRACT(MONTH FROM DATAE) AS MES, SUM(DEBIT) AS D, SUM(CREDI) AS C, COUNT(*) AS N "
                         "FROM CONDIA_TCE GROUP BY 1, 2 ORDER BY 1, 2"));
    int groups = 0;
    for (auto r = st.query(); r.next(); ++groups) {
        EXPECT_EQ(r.toMoney("D"), r.toMoney("C")) << "UG " << r.toInt("UG") << " month " << r.toInt("MES");
        EXPECT_GT(r.toMoney("D"), voxa::Money());
    }
    EXPECT_EQ(groups, 3 * 12);   // three entities, twelve months each
    EXPECT_EQ(linhasDoPlanoGerado(tx, 150), 2 * kEntries);
    // Every entry is a debit row and a credit row, never both on one row.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE (DEBIT <> 0 AND CREDI <> 0) "
                                       "OR (DEBIT = 0 AND CREDI = 0)")).toInt(), 0);
}

TEST_F(DemoMunicipality, DiarioHasOpeningAndClosingLaunchesOfEveryEntity)
{
    Connection con;
    con.open({.database = layout_->mainDb});
    Transaction tx(con);
    struct Case {
        int ie;
        QDate date;
    };
    const Case cases[] = {{1, QDate(kYear, 1, 1)}, {33, QDate(kYear, 12, 31)}, {34, QDate(kYear, 12, 31)}};
    for (const Case& c : cases) {
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(DISTINCT UG) FROM CONDIA_TCE WHERE IE = ? AND DATAE = ?"),
                            {c.ie, c.date}).toInt(), 3) << "IE " << c.ie;
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = ? AND DATAE <> ?"),
                            {c.ie, c.date}).toInt(), 0) << "IE " << c.ie;
    }
    EXPECT_GT(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = 4")).toInt(), 0);
    EXPECT_GT(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = 10")).toInt(), 0);
    // Launches post to analytic accounts of the chart only.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE D WHERE NOT EXISTS "
                                       "(SELECT 1 FROM CONPLA_TCE C WHERE C.BALCO = D.BALCO AND C.TIPO = 'A')")).toInt(), 0);
}

TEST_F(DemoMunicipality, SettingsAndVersionsPassTheStartUpChecks)
{
    Connection con;
    con.open({.database = layout_->mainDb});
    Transaction tx(con);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CADCLI")).toInt(), 1);
    Statement st(tx, QStringLiteral("SELECT * FROM CADCLI"));
    auto r = st.query();
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.toString("CGC"), QString::fromLatin1(DemoFacts::kCnpj));
    EXPECT_EQ(r.toString("EST"), QStringLiteral("SP"));
    EXPECT_EQ(r.toString("MEXER"), QString::number(kYear));
    EXPECT_EQ(r.toString("PCASP"), QStringLiteral("S"));
    EXPECT_EQ(r.toInt("EMPRESA"), DemoFacts::kPrefeitura);
    const int script = tx.scalar(QStringLiteral("SELECT NROSCRIPT FROM VERSAO")).toInt();
    EXPECT_GE(script, 10334);
    EXPECT_GT(script, 6781);
    // The chart is up to date (no account without its level-1 code).
    EXPECT_EQ(tx.scalar(QStringLiteral("select COUNT(BALCO) QUANTOS from conpla_tce WHERE N1 IS NULL")).toInt(), 0);

    Connection pcasp;
    pcasp.open({.database = layout_->pcaspDb});
    Transaction ptx(pcasp);
    EXPECT_GE(ptx.scalar(QStringLiteral("select NROVERSAO from versao")).toInt(), 230);
    EXPECT_EQ(ptx.scalar(QStringLiteral("select UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = ?"),
                         {QStringLiteral("SP")}).toString(), QStringLiteral("N"));
}

TEST_F(DemoMunicipality, GenerationPreChecksFindNothingMissing)
{
    Connection con;
    con.open({.database = layout_->mainDb});
    Transaction tx(con);
    // The court-code checks of the monthly generation: no entity, organ or
    // unit with budget data lacks its AUDESP code.
    const char* checks[] = {
        "select count(*) from tabempresa where (tabempresa.empresa in (select empresa from desorc) or "
        "tabempresa.empresa in (select empresa from desdis) or tabempresa.empresa in (select empresa from descon)) "
        "and tabempresa.codaudesp is null",
        "SELECT COUNT(*) FROM TABORGAO WHERE (PODER||ORGAO IN (SELECT PODER||ORGAO FROM DESORC) OR "
        "PODER||ORGAO IN (SELECT PODER||ORGAO FROM DESDIS WHERE EXTRA='N')) AND TABORGAO.CODAUDESP IS NULL",
        "SELECT COUNT(*) FROM TABUNIDADE WHERE (CODLO IN (SELECT CODLO FROM DESORC) OR CODLO IN "
        "(SELECT CODLO FROM DESDIS WHERE EXTRA='N')) AND TABUNIDADE.CODAUDESP IS NULL",
        // January gate: the latest opening rows of the diário module are recent enough.
        "SELECT COUNT(*) FROM PCASP_LOG WHERE REF = '00' AND (TIPO_LANC LIKE '%INICIAL%' OR TIPO_LANC LIKE 'ORCAMENTO') "
        "AND (VRS_EVENTO < 55 OR CAST(REPLACE(VRS_EXE, '.', '') AS BIGINT) < 8211647)",
    };
    for (const char* sql : checks)
        EXPECT_EQ(tx.scalar(QString::fromLatin1(sql)).toInt(), 0) << sql;
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM PCASP_LOG WHERE REF = '00'")).toInt(), 2);
    // Every entity has budget rows, so the entity lists of the module show all three.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA IN (SELECT EMPRESA FROM DESORC)"))
                  .toInt(), 3);
}

// The consortium, an entity the system does not generate, comes with its
// monthly files loaded for every month a joint package covers (a DESCRITOR
// row per kind and month, as the import records them) and its cadastres
// staged for March; the run that wrote its files left nothing behind.
TEST_F(DemoMunicipality, ConsortiumHasItsMonthlyFilesLoadedAndNoTraceOfTheirRun)
{
    using E = DemoEntidadeExterna;
    Connection con;
    con.open({.database = layout_->mainDb});
    Transaction tx(con);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT GERA_AUDESP || '|' || CODAUDESP || '|' || COALESCE(TRAVADIARIO, "
                                       "'-') || '|' || COALESCE(TRAVA, '-') FROM TABEMPRESA WHERE EMPRESA = ?"),
                        {E::kEmpresa})
                  .toString(),
              QStringLiteral("N|%1|-|-").arg(E::kAudesp));
    QStringList esperadas;
    for (const char* tipo : {"CONTABIL", "CORRENTE"})
        for (int mes = 1; mes <= 14; ++mes)
            esperadas << QStringLiteral("%1|%2|%3|%4")
                             .arg(E::kEmpresa)
                             .arg(QString::fromLatin1(tipo))
                             .arg(mes, 2, 10, QLatin1Char('0'))
                             .arg(kYear);
    QStringList descritor;
    Statement st(tx, QStringLiteral("SELECT ENTIDADE_VOXA, TIPO, MES, EXERC FROM DESCRITOR ORDER BY 1, 2, 3"));
    for (auto r = st.query(); r.next();)
        descritor << QStringLiteral("%1|%2|%3|%4")
                         .arg(r.toInt(0))
                         .arg(r.toString(1).trimmed(), r.toString(2).trimmed(), r.toString(3).trimmed());
    EXPECT_EQ(descritor, esperadas);
    // Its books are kept elsewhere; the run's log rows are gone.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = ?"), {E::kEmpresa}).toInt(), 0);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM PCASP_LOG WHERE TIPO_LANC STARTING WITH 'XML'")).toInt(),
              0);
    for (const char* tabela : {"ADP_CAD_APLICACAO", "ADP_CAD_BANCARIO", "ADP_CAD_FORNECEDOR", "ADP_CAD_GENERICA",
                               "ADP_CAD_HISTORICO", "ADP_CAD_CONTRATOINICIAL", "ADP_CAD_CONVENIOINICIAL",
                               "ADP_CAD_ADCONTRATO", "ADP_CAD_ADCONVENIO"})
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ENTIDADE_VOXA = ? AND MES = '03'")
                                .arg(QString::fromLatin1(tabela)),
                            {E::kEmpresa})
                      .toInt(),
                  1)
            << tabela;
    // No file of the run is left in the municipality's output folder.
    EXPECT_TRUE(QDir(layout_->outputDir).entryList(QDir::Files).isEmpty());
}

TEST_F(DemoMunicipality, EverySubsystemHasTheCasesItsFilesDistinguish)
{
    Connection con;
    con.open({.database = layout_->mainDb});
    Transaction tx(con);
    // Each query counts the distinct kinds a generator or check tells apart;
    // the demo must carry every one of them.
    struct Caso {
        const char* sql;
        int tipos;
    };
    const Caso casos[] = {
        // every licitação modality of the selection window
        {"SELECT COUNT(DISTINCT MODLIC) FROM CADLIC WHERE MODLIC IN ('DIS1', 'CCO2', 'TOM3', 'CON4', 'DIS8', "
         "'CCO5', 'TOM6', 'CON7', 'INE9', 'LEIL', 'CS01', 'PP01', 'PE01')", 13},
        // the three object sections of the licitação and execution files
        {"SELECT COUNT(DISTINCT TIPOOBJETOTCE) FROM CADLIC", 3},
        // price registration by carona
        {"SELECT COUNT(*) FROM CADLIC WHERE CARONA = 'S' AND REGISTROPRECO = 'S'", 4},
        // suppliers by CNPJ, CPF, special identification and generic registration
        {"SELECT COUNT(DISTINCT CODTIP) FROM DESFOR WHERE CODTIP IN ('01', '02', '03', '09')", 4},
        // sent, chosen and waiting licitações
        {"SELECT COUNT(DISTINCT ENVIOU_TCE) FROM CADLICITACAO", 3},
        // contracts with their empenho, amendment, work, execution, fiscal document and payment
        {"SELECT COUNT(*) FROM CONTRATOS C JOIN AJUSTE_AUDESP A ON A.CODAJUSTE = C.AJUSTE_AUDESP "
         "JOIN DESPES D ON D.CONTRATO = C.CODIGO JOIN DESDIS F ON F.FICHA = D.FICHA AND F.EXTRA = 'N' "
         "JOIN CADLICITACAO L ON L.NLICITACAO = D.NUMLIC JOIN DESFOR R ON R.CODIF = D.CODIF "
         "WHERE C.CODIGO IN (SELECT CONTRATO FROM CONTRATOSADITAMENTO) AND C.CODIGO IN "
         "(SELECT CONTRATO FROM CONTRATOS_OBRA)", 1},
        {"SELECT COUNT(DISTINCT TIPODOC) FROM VIEWLIQ_DOCFISCAL", 5},
        {"SELECT COUNT(*) FROM VIEWVAPAG P JOIN SUBORD S ON S.PKEMP = P.PKEMP AND S.NUMSUB = P.NUMSUB "
         "JOIN ORDPAG O ON O.ORDPG = S.ORDPG WHERE P.PKEMP = (SELECT MIN(PKEMP) FROM DESPES)", 1},
        {"SELECT COUNT(*) FROM CADOBRA_LICENCA WHERE TIPO_LICENCIAMENTO = 'licença de instalação'", 4},
        {"SELECT COUNT(DISTINCT OBRAPARALISADA) FROM AJUSTE_AUDESP_EXECUCAO", 2},
        // planning: PPA, LDO and an alteration law; the three kinds of credit
        {"SELECT COUNT(DISTINCT MODULO) FROM PPA_CADASTRO", 3},
        {"SELECT COUNT(DISTINCT CREDITO) FROM DESDIS", 3},
        {"SELECT COUNT(DISTINCT TIPO) FROM LEGIS_AUDESP", 2},
        // the plan's alteration laws in each quadrimester, programs of both register types, 'AL' and 'EX'
        {"SELECT COUNT(DISTINCT (EXTRACT(MONTH FROM DTINIALT) - 1) / 4) FROM PPA_CADASTRO WHERE MODULO = 'ALT'", 3},
        {"SELECT COUNT(DISTINCT TIPO) FROM TABPROGRAMA WHERE TIPO IN ('A', 'P')", 2},
        {"SELECT COUNT(DISTINCT SITUACAO) FROM PPA_METAALT", 2},
        {"SELECT COUNT(*) FROM PPAPROG", 0},
        // resend marks: monthly cadastres of March in both operations, planning marks
        {"SELECT COUNT(DISTINCT TIPOREENVIO) FROM DESFOR WHERE REENVIO = 3", 2},
        {"SELECT COUNT(*) FROM CONTRATOS WHERE REENVIO = 3 AND TIPOREENVIO = 'ALTERACAO'", 1},
        {"SELECT COUNT(*) FROM TABPROGRAMA WHERE REENVIO = 'S'", 1},
        // the chart's closing columns as a real chart fills them
        {"SELECT COUNT(DISTINCT ENCERRA) FROM CONPLA_TCE WHERE ENCERRA IN ('1', '12', '13', '14')", 4},
        {"SELECT COUNT(DISTINCT INVERTE_SALDO) FROM CONPLA_TCE", 2},
        {"SELECT COUNT(DISTINCT TAG) FROM CONPLA_TCE WHERE TAG IN (1, 3)", 2},
        // conta-corrente markers of bank domicile, revenue and forecast; TAG is one of the markers (the
        // first, but for the cash account detailed by its bank account)
        {"SELECT COUNT(DISTINCT ESPECIFIC) FROM CONPLA_TCE WHERE ESPECIFIC IN ('(1)(2)', '(4)(5)(18)', '(6)')", 3},
        {"SELECT COUNT(*) FROM CONPLA_TCE WHERE TAG IS NOT NULL AND ESPECIFIC NOT LIKE '%(' || TAG || ')%'", 0},
        {"SELECT COUNT(*) FROM CONPLA_TCE WHERE TAG IS NOT NULL AND ESPECIFIC NOT LIKE '(' || TAG || ')%'", 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tx.scalar(QString::fromUtf8(c.sql)).toInt(), c.tipos) << c.sql;
}

TEST(DemoOptionsCheck, BadOptionsGiveAMessageAndExistingDatabasesNeedForce)
{
    struct Case {
        DemoOptions o;
        bool ok;
    };
    const Case cases[] = {
        {{.dir = {}}, false},
        {{.dir = QStringLiteral("/tmp/x"), .year = 1999}, false},
        {{.dir = QStringLiteral("/tmp/x"), .entries = 0}, false},
        {{.dir = QStringLiteral("/tmp/x"), .accounts = 9000}, false},
        {{.dir = QStringLiteral("/tmp/x"), .year = 2024, .entries = 1000000, .accounts = 5000}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validateOptions(c.o).isEmpty(), c.ok) << qPrintable(validateOptions(c.o));

    // The diário rows of the entries asked for (the conta-corrente details,
    // EVENTO "CC.", come on top).
    QTemporaryDir dir;
    DemoOptions o{.dir = dir.path(), .year = 2024, .entries = 20, .accounts = 16};
    const DemoLayout l = createDemo(o);
    EXPECT_THROW(createDemo(o), DemoError);
    {
        Connection con;   // the refused run left the database as it was
        con.open({.database = l.mainDb});
        Transaction tx(con);
        EXPECT_EQ(linhasDoPlanoGerado(tx, 16), 40);
    }
    o.force = true;
    o.entries = 30;
    ASSERT_NO_THROW(createDemo(o));
    Connection con;
    con.open({.database = l.mainDb});
    Transaction tx(con);
    EXPECT_EQ(linhasDoPlanoGerado(tx, 16), 60);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CADCLI")).toInt(), 1);
}

} // namespace
