// Conta-corrente types 22 to 29 (convênios, contracts, pre-commitment,
// appropriation used, commitments issued and liquidated) on one small
// fixture: one account per type, all of credit nature, each with the same
// story of entries: the opening of 1 January, movement in January, February
// and March, the partial closing (33) and the final closing (34). The March
// entry of 5 March differs from the others only in DATA_XML, so the types
// with a date in their key stage it apart and the others do not.
#include "core/base/Dialogs.h"
#include "core/session/EscopoEntidades.h"
#include "core/session/TDM.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/Tipos.h"

#include "ArquivoDoMes.h"
#include "GoldenFiles.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::monthly::contascorrentes {
namespace {

// The number in brackets in ESPECIFIC ties each account to its type, and the account's last two
// digits repeat it. The codes 100, 21 and 211 come back in the staged rows as organ, UO and UE,
// found through CODLO 020101, which each inserted entry carries.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, 'I', 'S', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('02', '01', 'GABINETE', 21);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '01', '01', '020101', 'ADMINISTRACAO', 211);
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('812110122', 'C', '(22)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('812110123', 'C', '(23)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('812110124', 'C', '(24)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('812310125', 'C', '(25)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('622130126', 'C', '(26)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('622130127', 'C', '(27)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('622130128', 'C', '(28)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('622130129', 'C', '(29)', 'N');
)SQL";

// The court's categories: one analytic, one synthetic.
const char* kPcasp = R"SQL(
INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, NOME) VALUES ('33903900', 'SP', 2024, 'A', 'OUTROS SERVICOS');
INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, NOME) VALUES ('33903000', 'SP', 2024, 'S', 'MATERIAL DE CONSUMO');
)SQL";

// Any number outside 22 to 29 gives an empty account, so a loop over other types would insert
// entries that belong to no account of the plan.
QString conta(int tipo) {
    // Built once and shared by the tests; the accounts are the same ones the fixture text inserts,
    // so a change here has to be made there too.
    static const QHash<int, QString> contas{
        {22, QStringLiteral("812110122")}, {23, QStringLiteral("812110123")}, {24, QStringLiteral("812110124")},
        {25, QStringLiteral("812310125")}, {26, QStringLiteral("622130126")}, {27, QStringLiteral("622130127")},
        {28, QStringLiteral("622130128")}, {29, QStringLiteral("622130129")}};
    return contas.value(tipo);
}

// The detail columns of one entry; every type reads only its own.
struct Detalhe {
    // The date of the detail, not of the entry: DATAE decides the month an entry falls in,
    // DATA_XML only the key it is staged under. A null text is inserted as NULL.
    QString dataXml = QStringLiteral("2024-01-15");
    QString numconv = QStringLiteral("15"), anoConv = QStringLiteral("2016");
    // Staged with two digits, so 1 becomes 01. An empty optional is inserted as NULL, which a
    // number could not express.
    std::optional<int> fornTipo = 1;
    QString fornIdent = QStringLiteral("12.345.678/0001-90");
    QString numContrato = QStringLiteral("7"), anoContrato = QStringLiteral("2015");
    // The category is written here with its dots, as the diário holds it; the staged
    // classification is 33903900 without them.
    QString funcao = QStringLiteral("04"), subfuncao = QStringLiteral("122"), programa = QStringLiteral("0001"),
            projativ = QStringLiteral("2001"), catec = QStringLiteral("3.3.90.39.00");
    // Source 1 is staged as 01, and the other two are joined into one code of application: 110 and
    // 000 give 110000.
    QString fongrupo = QStringLiteral("1"), vingrupo = QStringLiteral("110"), vincodigo = QStringLiteral("000");
    QString processo = QStringLiteral("123/2024");
    QString ndoc = QStringLiteral("0101"), anoDoc = QStringLiteral("2024");
};

// With this date the credit of 30 makes a row of its own in types 22, 23, 24, 26 and 29; in types
// 25, 27 and 28 it falls into the row that opens at 1250.
Detalhe emMarco() {
    Detalhe d;
    d.dataXml = QStringLiteral("2024-03-05");
    return d;
}

// Keeps NULL and empty text apart: a null QString becomes NULL, while an empty or blank one is
// inserted as text. The staged rows show the difference, and so do the tests.
db::Value texto(const QString& s) {
    return s.isNull() ? db::Value() : db::Value(s);
}

// A non-fatal check, since the fatal form of the test library cannot be used in a function that
// returns a value. The number goes into the message because callers loop over the types.
const DescricaoTipo& descricao(int tipo) {
    const DescricaoTipo* d = descricaoDoTipo(tipo);
    EXPECT_NE(d, nullptr) << tipo;
    return *d;
}

// Each test starts from new databases holding the same entries, then adds, changes or deletes some
// with lanca and exec, runs a type through gera, and compares three results: the item lines gera
// returns, the rows estagiadas reads back, and the messages in log.memo. Staged rows stay between
// calls of gera, so the order of the months run inside one test matters.
class Tipos22a29 : public ::testing::Test {
protected:
    Tipos22a29()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture)))
        , pcasp(test::TestDatabase::fromSchema(QStringLiteral("pcasp"), QString::fromUtf8(kPcasp),
                                               QStringLiteral("PCASP.FDB"))) {
        // Messages of the run go to the in-memory log, which the tests read; dm keeps the address,
        // so log has to outlive it.
        dm.tela = &log;
        dm.setConexao(&db.connection());
        // The court's category table is read through the central module.
        tdm.Conexao.open(db.params());
        // Comes after the main connection is open and before the global pointer is set, so that
        // code reaching the module through DM finds it ready.
        tdm.abrirCliente();
        tdm.ConexaoPCASP.open(pcasp.params());
        // A global pointer to a member of this fixture; the destructor has to take it back.
        DM = &tdm;
        for (int tipo = 22; tipo <= 29; ++tipo) {
            const QString c = conta(tipo);
            // The amounts are chosen to be followed by hand. March opens at 1000 + 200 + 50 =
            // 1250, takes 30 in credit and 20 in debit, and ends at 1260. Amounts are given as
            // debit, then credit.
            lanca(c, 1, QDate(2024, 1, 1), "0", "1000");
            lanca(c, 4, QDate(2024, 1, 15), "0", "200");
            lanca(c, 4, QDate(2024, 2, 10), "0", "50");
            lanca(c, 4, QDate(2024, 3, 5), "0", "30", emMarco());
            lanca(c, 4, QDate(2024, 3, 20), "20", "0");
            // The partial closing takes 10 in debit, which brings the account from 1260 down to
            // 1250 before the final closing.
            lanca(c, 33, QDate(2024, 12, 31), "10", "0");
            // The final closing is split by DATA_XML so that each key ends at zero, not just the
            // account: 1250 - 20 - 10 = 1220 for the January date, and 30 for the date of 5 March.
            // One entry of 1250 would leave -30 and 30 in the types whose key has the date.
            lanca(c, 34, QDate(2024, 12, 31), "1220", "0");
            lanca(c, 34, QDate(2024, 12, 31), "30", "0", emMarco());
        }
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while tdm
    // still exists and never points at a dead object.
    ~Tipos22a29() override { DM = nullptr; }

    // Adds one entry with every detail column filled, whatever the type, so that one set of
    // details serves all eight accounts. The amounts are parsed from text and must be well-formed.
    void lanca(const QString& balco, int ie, const QDate& data, const char* debito, const char* credito,
               const Detalhe& d = {}, int ug = 1) {
        // The values are bound by position: their order has to follow the column list, in which
        // EVENTO, GRUPO, DISCRI and CODLO are literals and take no parameter.
        exec(QStringLiteral(
                 "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, GRUPO, DISCRI, DEBIT, CREDI, "
                 "CODLO, DATA_XML, NUMCONV, ANO_CONV, FORN_TIPO, FORN_IDENT, NUMCONTRATO, ANO_CONTRATO, CDFUNCAO, "
                 "CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, NDOC, "
                 "ANO_DOC) VALUES (?, ?, ?, ?, ?, 'E1', 'G1', 'HIST', ?, ?, '020101', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                 "?, ?, ?, ?, ?, ?, ?, ?)"),
             {++sequencia, ug, balco, ie, data, *Money::parse(debito), *Money::parse(credito),
              d.dataXml.isNull() ? db::Value() : db::Value(QDate::fromString(d.dataXml, Qt::ISODate)),
              texto(d.numconv), texto(d.anoConv), d.fornTipo ? db::Value(*d.fornTipo) : db::Value(),
              texto(d.fornIdent), texto(d.numContrato), texto(d.anoContrato), texto(d.funcao), texto(d.subfuncao),
              texto(d.programa), texto(d.projativ), texto(d.catec), texto(d.fongrupo), texto(d.vingrupo),
              texto(d.vincodigo), texto(d.processo), texto(d.ndoc), texto(d.anoDoc)});
    }

    // Builds by hand the context of an isolated run of entity 1 for one month. It is made anew on
    // each call, so nothing set for one month passes to another.
    ContextoExecucao contexto(int mes) {
        ContextoExecucao c;
        c.mes = mes;
        c.mesTexto = QStringLiteral("Mes");
        c.pacoteTexto = QStringLiteral("BALANCETE-ISOLADO");
        {
            // The scope is read in a transaction of its own that ends with the block, before the
            // type under test opens others.
            db::Transaction tx(db.connection());
            c.escopo = escopoDaExecucao(tx, Pacote::Isolado, 1);
        }
        c.exercicio = 2024;
        c.anoSchema = QStringLiteral("2024");
        // The slash is added here because the path of the temporary folder comes without one.
        c.pasta = pasta.path() + QLatin1Char('/');
        c.municipio = QStringLiteral("6291");
        // The same 100 the fixture gives entity 1 as CODAUDESP; it is the number expected in the
        // Entidade element.
        c.codigoTce = 100;
        c.consideraAnoAnterior = true;
        // Called last, when the month and the year it may need are already in the context.
        definePeriodo(c);
        return c;
    }

    // Runs type `tipo` for month `mes` and answers its items' lines.
    QStringList gera(int tipo, int mes, ResultadoTipo* resultado = nullptr) {
        // Sets up for one type what a whole run prepares for all: period, comparison switch,
        // entity and account natures. It does not run the earlier months, so a test that wants
        // March compared with February has to call it for February first.
        const ContextoExecucao ctx = contexto(mes);
        ContextoCC cc{.ctx = ctx};
        cc.periodo = periodoContaCorrente(2024, mes, QDate(2024, 12, 31));
        // With an empty text and true, the comparison is on in every month, January included.
        cc.verificaSaldo = verificaSaldoAnterior(mes, QString(), true);
        defineEntidade(cc);
        // All eight accounts are registered with nature C, also when only one type is run. A
        // balance that ends in debit is thus against the nature of its account.
        for (int t = 22; t <= 29; ++t)
            cc.naturezaNaoInvertida.insert(conta(t), QStringLiteral("C"));
        QStringList linhas;
        // The writer hands over a view of each line, which owns no text, so the line is copied
        // before it is kept.
        SaidaItens saida([&](QStringView l) { linhas << l.toString(); });
        const ResultadoTipo r = geraTipo(cc, dm, descricao(tipo), saida);
        // The result is optional: tests that look only at lines or rows leave the pointer out.
        if (resultado) *resultado = r;
        return linhas;
    }

    // The staged rows of the month: the key columns and the amounts, '|'
    // between them.
    QStringList estagiadas(int tipo, int mes) {
        // The key columns come from the type's own description and not from a list kept here, so
        // the expected texts in the tests follow the order of colunasEstagio.
        const DescricaoTipo& d = descricao(tipo);
        QStringList colunas;
        // A tilde marks NULL, so that it can be told from an empty text: a row starting with ~||15
        // has a NULL first column and an empty second one.
        for (const char* c : d.colunasEstagio)
            colunas << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(30)), '~')").arg(QString::fromLatin1(c));
        static const QHash<int, QString> tabelas{{22, QStringLiteral("ADP_CCR_CONCESSAOCONVENIO")},
                                                 {23, QStringLiteral("ADP_CCR_RECEBCONVENIO")},
                                                 {24, QStringLiteral("ADP_CCR_QUITACAOCONVENIO")},
                                                 {25, QStringLiteral("ADP_CCR_CONTRATOS")},
                                                 {26, QStringLiteral("ADP_CCR_PREEMPENHO")},
                                                 {27, QStringLiteral("ADP_CCR_DOTACAOUTILIZADA")},
                                                 {28, QStringLiteral("ADP_CCR_EMPENHOEMITIDO")},
                                                 {29, QStringLiteral("ADP_CCR_LIQUIDACAOEMPENHO")}};
        db::Transaction tx(db.connection());
        // Rows come back in CODIGO order and the tests compare whole lists, so the order of
        // staging is checked along with the values. Only entity 1 is read.
        db::Statement st(tx, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                                 QStringLiteral(", SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                                                "SALDOFINAL, NATFINAL FROM ") +
                                 tabelas.value(tipo) +
                                 QStringLiteral(" WHERE MES = ? AND ENTIDADE_VOXA = 1 ORDER BY CODIGO"));
        // The month is stored as two-digit text; March has to be asked for as 03.
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        QStringList r;
        const int n = int(colunas.size());
        for (auto rs = st.query(); rs.next();) {
            QStringList l;
            for (int i = 0; i < n; ++i)
                l << rs.toString(i);
            // After the n key columns come opening balance, its nature, credit, debit, final
            // balance and its nature. The tail 1250.00|C|0.00|20.00|1230.00|C therefore reads as a
            // credit opening of 1250 reduced by a debit of 20.
            l << rs.toMoney(n).toString() << rs.toString(n + 1) << rs.toMoney(n + 2).toString()
              << rs.toMoney(n + 3).toString() << rs.toMoney(n + 4).toString() << rs.toString(n + 5);
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }

    // Commits at once, because the code under test works in its own transactions and would not see
    // an open change.
    void exec(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(db.connection());
        tx.execute(sql, p);
        tx.commit();
    }

    // Joined into one text for searches of part of a message. Calling contains on log.memo itself
    // matches only a whole line, so the two are not interchangeable in the tests.
    QString memo() const { return log.memo.join(QLatin1Char('\n')); }

    // Members are destroyed in reverse order, so the order here matters: dm goes before the log it
    // points to, and tdm with its connections goes before the two databases.
    test::TestDatabase db, pcasp;
    TDM tdm;
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    TdmMensais dm;
    // Raised before each insert, so SEQUENCIA starts at 1 and the constructor uses 1 to 64, eight
    // entries for eight accounts. Entries added by a test go on from 65.
    int sequencia = 0;
};

// ---- convênios (22, 23, 24) -------------------------------------------------------------

struct Convenio {
    int tipo;
    const char* elemento;  // the item element
    const char* data;      // the date element
    const char* prefixo;   // row-check prefix
    bool tipoAntesDoNumero; // FORN_TIPO reported before FORN_IDENT
    const char* rotuloData; // the required-detail label of DATA_XML
};

// Joins the common fixture with a parameter, so that each test below runs once per convênio type,
// on databases of its own.
class Convenios : public Tipos22a29, public ::testing::WithParamInterface<Convenio> {};

TEST_P(Convenios, StagesTheKeyAndWritesCreditorConvenioAndDate) {
    const Convenio& c = GetParam();
    ResultadoTipo r;
    // Only March is run. The opening is summed from the diário, so 1250 appears even though
    // January and February were never staged.
    const QStringList linhas = gera(c.tipo, 3, &r);
    const QString cc = conta(c.tipo);
    // Two rows: the one of 5 March is apart by its date.
    EXPECT_EQ(estagiadas(c.tipo, 3),
              (QStringList{QStringLiteral("01|12.345.678/0001-90|15|2016|2024-01-15|") + cc +
                               QStringLiteral("|1250.00|C|0.00|20.00|1230.00|C"),
                           QStringLiteral("01|12.345.678/0001-90|15|2016|2024-03-05|") + cc +
                               QStringLiteral("|0.00|C|30.00|0.00|30.00|C")}));
    EXPECT_EQ(r.itens, 2);
    const QString e = QString::fromLatin1(c.elemento), d = QString::fromLatin1(c.data);
    // Compares the head of the first item only, up to its date. The staged kind 01 selects the
    // CNPJ element, and the two-digit form is repeated in its Tipo attribute.
    EXPECT_EQ(linhas.mid(0, 12), (QStringList{
                                     QStringLiteral("    <") + e + QLatin1Char('>'),
                                     QStringLiteral("      <Entidade>100</Entidade>"),
                                     QStringLiteral("      <Credor>"),
                                     QStringLiteral("        <gen:CNPJ Tipo=\"01\">"),
                                     QStringLiteral("          <gen:Numero>12.345.678/0001-90</gen:Numero>"),
                                     QStringLiteral("        </gen:CNPJ>"),
                                     QStringLiteral("      </Credor>"),
                                     QStringLiteral("      <NumeroConvenio>"),
                                     QStringLiteral("        <gen:Numero>15</gen:Numero>"),
                                     QStringLiteral("        <gen:Ano>2016</gen:Ano>"),
                                     QStringLiteral("      </NumeroConvenio>"),
                                     QStringLiteral("      <") + d + QStringLiteral(">2024-01-15</") + d +
                                         QLatin1Char('>'),
                                 }));
}

TEST_P(Convenios, EmptyCreditorIsReportedInTheTypesOrderAndStagedEmpty) {
    const Convenio& c = GetParam();
    // Three kinds of missing value in one entry: a NULL date, a NULL kind and an identification
    // made of blanks. The convênio number and year stay, so only the creditor and the date are at
    // fault.
    Detalhe semCredor = emMarco();
    semCredor.dataXml = QString();
    semCredor.fornTipo.reset();
    semCredor.fornIdent = QStringLiteral("  ");
    // Takes out the entry of 5 March so that the faulty one can replace it with the same date and
    // the same credit of 30; otherwise three rows would be staged instead of two.
    exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE DATAE = '2024-03-05'"));
    lanca(conta(c.tipo), 4, QDate(2024, 3, 5), "0", "30", semCredor);
    ResultadoTipo r;
    const QStringList linhas = gera(c.tipo, 3, &r);
    EXPECT_TRUE(r.erro);
    const QString p = QString::fromUtf8(c.prefixo);
    const QString tipo = p + QStringLiteral("CAMPO \"FORN_TIPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!");
    const QString ident = p + QStringLiteral("CAMPO \"FORN_IDENT\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!");
    const QString data = p + QStringLiteral("CAMPO \"DATA_XML\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!");
    // Positions in the log, with -1 for a missing line. The asserts below come first because the
    // comparison of the two positions would mean nothing with a -1 in it.
    const qsizetype iTipo = log.memo.indexOf(tipo), iIdent = log.memo.indexOf(ident), iData = log.memo.indexOf(data);
    ASSERT_GE(iTipo, 0);
    ASSERT_GE(iIdent, 0);
    EXPECT_GT(iData, std::max(iTipo, iIdent));
    // Type 22 reports the kind before the identification, types 23 and 24 the other way round.
    EXPECT_EQ(iTipo < iIdent, c.tipoAntesDoNumero);
    // The required-detail block of the same row: its head without a blank
    // at the end, the date's label of the type.
    const QString tag = QStringLiteral("ERRO TAG: ") + QString::fromUtf8(descricao(c.tipo).tagErro);
    // Matched as a whole line, so a blank at the end would make it fail. In the closing months the
    // same head does end in a blank.
    EXPECT_TRUE(log.memo.contains(tag)) << qPrintable(memo());
    EXPECT_TRUE(log.memo.contains(QStringLiteral("**Campo ") + QString::fromUtf8(c.rotuloData) +
                                  QStringLiteral(" (DATA_XML) não pode ser vazio")));
    EXPECT_TRUE(log.memo.contains(QStringLiteral("**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio")));
    // Staged and written all the same, with empty values: the blank
    // creditor as an empty text, the NULL columns as NULL.
    EXPECT_TRUE(estagiadas(c.tipo, 3).contains(QStringLiteral("~||15|2016|~|") + conta(c.tipo) +
                                               QStringLiteral("|0.00|C|30.00|0.00|30.00|C")))
        << qPrintable(estagiadas(c.tipo, 3).join(QLatin1Char('\n')));
    // A NULL kind falls to the generic element with an empty Tipo attribute, and the NULL date
    // below is written as an empty element rather than left out.
    EXPECT_TRUE(linhas.contains(QStringLiteral("        <gen:InscricaoGenerica Tipo=\"\">")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("      <") + QString::fromLatin1(c.data) + QStringLiteral("/>")));
}

// The prefixes are given in full because the messages are compared as whole lines, accents
// included. The last argument names each instance after its type, as in Tipo22, so a failure shows
// which one broke.
INSTANTIATE_TEST_SUITE_P(
    Tipos, Convenios,
    ::testing::Values(Convenio{22, "ConcessaoConvenios", "DataConcessao", "(22)CONCESSÃOCONVENIOS - ERRO: ", true,
                               "Data da Concessão"},
                      Convenio{23, "RecebimentoConvenios", "DataRecebimento", "(23)RECEBIMENTOCONVÊNIOS - ERRO: ",
                               false, "Data do Recebimento"},
                      Convenio{24, "QuitacaoConvenios", "DataQuitacao", "(24)QUITAÇÃOCONVÊNIOS - ERRO: ", false,
                               "Data da Quitação"}),
    [](const ::testing::TestParamInfo<Convenio>& p) { return "Tipo" + std::to_string(p.param.tipo); });

// Kinds 1, 2 and 3 have an element each; 4 and 12 share the generic one and differ only in the
// attribute, 04 and 12.
TEST_F(Tipos22a29, CreditorElementFollowsTheStagedKind) {
    struct Caso {
        std::optional<int> fornTipo;
        QString elemento;
    } casos[] = {
        {1, QStringLiteral("        <gen:CNPJ Tipo=\"01\">")},
        {2, QStringLiteral("        <gen:CPF Tipo=\"02\">")},
        {3, QStringLiteral("        <gen:IdentificacaoEspecial Tipo=\"03\">")},
        {4, QStringLiteral("        <gen:InscricaoGenerica Tipo=\"04\">")},
        {12, QStringLiteral("        <gen:InscricaoGenerica Tipo=\"12\">")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.elemento.toStdString());
        // Changes every entry, not just those of March, so that a type keeps one creditor across
        // its months.
        exec(QStringLiteral("UPDATE CONDIA_TCE SET FORN_TIPO = ?"), {*c.fornTipo});
        for (int tipo : {22, 25}) {
            const QStringList linhas = gera(tipo, 3);
            EXPECT_TRUE(linhas.contains(c.elemento)) << tipo;
        }
    }
}

// ---- contracts (25) -------------------------------------------------------------------------

TEST_F(Tipos22a29, ContractsKeepNoDateAndReportAnEmptyContractForItsItem) {
    // A second contract of March, without its number and creditor.
    Detalhe semNumero;
    // Number, kind and identification are NULL while the year 2016 stays, which keeps this
    // contract apart from contract 7 of 2015.
    semNumero.numContrato = QString();
    semNumero.anoContrato = QStringLiteral("2016");
    semNumero.fornTipo.reset();
    semNumero.fornIdent = QString();
    lanca(conta(25), 4, QDate(2024, 3, 25), "0", "5", semNumero);
    // February is staged first so that March has a month before it, and the log is then cleared so
    // that the lines checked below come from March alone.
    gera(25, 2);
    log.memo.clear();
    ResultadoTipo r;
    const QStringList linhas = gera(25, 3, &r);
    EXPECT_TRUE(r.erro);
    // One row for both dates of contract 7; the second contract (empty
    // values first) is staged.
    EXPECT_EQ(estagiadas(25, 3),
              (QStringList{QStringLiteral("~|~|~|2016|812310125|0.00|C|5.00|0.00|5.00|C"),
                           QStringLiteral("12.345.678/0001-90|01|7|2015|812310125|1250.00|C|30.00|20.00|1260.00|C")}));
    // Reported when checked, when staged and again when written; the
    // creditor's number before its kind.
    const QString p = QStringLiteral("(25)CONTRATOS - ERRO: CAMPO ");
    const QStringList esperado{
        p + QStringLiteral("\"FORN_IDENT\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"),
        p + QStringLiteral("\"FORN_TIPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"),
        p + QStringLiteral("\"NUMCONTRATO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"),
        QStringLiteral("ERRO: NÚMERO DO CONTRATO NÃO ENCONTRADO NA TABELA DE CONTRATOS DAS ENTIDADES!!!"),
        QString(),
    };
    // The lines must follow one another without a gap, closing with a blank one; the slice
    // starting at the first match checks both order and neighbourhood.
    const qsizetype i = log.memo.indexOf(esperado.first());
    ASSERT_GE(i, 0) << qPrintable(memo());
    EXPECT_EQ(log.memo.mid(i, esperado.size()), esperado);
    EXPECT_TRUE(log.memo.contains(QStringLiteral("**Campo Número do Contrato (NUMCONTRATO) não pode ser vazio")));
    // The run goes on: both items are written, the second with an empty number.
    EXPECT_EQ(r.itens, 2);
    // Skips the seven lines of the item's start, its entity and its creditor block. The row with
    // NULL values is staged first, so its item is also the first written.
    EXPECT_EQ(linhas.mid(7, 6), (QStringList{
                                                      QStringLiteral("      <NumeroContrato>"),
                                                      QStringLiteral("        <gen:Numero/>"),
                                                      QStringLiteral("        <gen:Ano>2016</gen:Ano>"),
                                                      QStringLiteral("      </NumeroContrato>"),
                                                      QStringLiteral("      <ContaContabil>812310125</ContaContabil>"),
                                                      QStringLiteral("      <MovimentoContabil>"),
                                                  }));
    // The missing number does not stop the writing, but the last entry of the file list has to be
    // marked as holding incorrect data.
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
}

// ---- pre-commitment and appropriation used (26, 27) -----------------------------------------

TEST_F(Tipos22a29, BudgetTypesStageTheirKeyColumns) {
    gera(26, 3);
    gera(27, 3);
    // Process and DATA_XML are in the key of type 26, so it keeps the 30 of 5 March in a second
    // row. Type 27 has neither and ends in one row: 1250 + 30 - 20 = 1260.
    EXPECT_EQ(estagiadas(26, 3),
              (QStringList{QStringLiteral("100|21|211|04|122|0001|2001|33903900|01|110000|123/2024|2024-01-15|"
                                          "622130126|1250.00|C|0.00|20.00|1230.00|C"),
                           QStringLiteral("100|21|211|04|122|0001|2001|33903900|01|110000|123/2024|2024-03-05|"
                                          "622130126|0.00|C|30.00|0.00|30.00|C")}));
    EXPECT_EQ(estagiadas(27, 3), (QStringList{QStringLiteral("100|21|211|04|122|0001|2001|33903900|01|110000|"
                                                             "622130127|1250.00|C|30.00|20.00|1260.00|C")}));
    EXPECT_FALSE(memo().contains(QLatin1String("ERRO"))) << qPrintable(memo());
}

TEST_F(Tipos22a29, BudgetTypesCheckTheirCategoryAndCode) {
    struct Caso {
        const char* nome;
        int tipo;
        // Receives the entry's default details and changes only what the case is about.
        std::function<void(Detalhe&)> muda;
        QString classificacao; // staged
        QString codigo;        // staged code of application
        QString mensagem;      // empty: no message
    } casos[] = {
        // A synthetic category is valid for the pre-commitment only.
        {"sintetica 26", 26, [](Detalhe& d) { d.catec = QStringLiteral("3.3.90.30.00"); },
         QStringLiteral("33903000"), QStringLiteral("110000"), QString()},
        {"sintetica 27", 27, [](Detalhe& d) { d.catec = QStringLiteral("3.3.90.30.00"); },
         QStringLiteral("33903000"), QStringLiteral("110000"),
         QStringLiteral("(27)DOTAÇÃOUTILIZADA - ERRO: MÓDULO CONTAS->(3.3.90.30.00) CATEGORIA->33903000 INVÁLIDA "
                        "PARA AUDESP OU NECESSÁRIO O DESDOBRO!)")},
        {"sem categoria 26", 26, [](Detalhe& d) { d.catec = QString(); }, QString(), QStringLiteral("110000"),
         QStringLiteral("(26)PREEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(123/2024) CATEGORIA-> INVÁLIDA PARA AUDESP "
                        "OU NECESSÁRIO O DESDOBRO!)")},
        {"sem categoria 27", 27, [](Detalhe& d) { d.catec = QString(); }, QStringLiteral("~"),
         QStringLiteral("110000"), QStringLiteral("(27)DOTAÇÃOUTILIZADA - ERRO: MÓDULO CONTAS->CATEGORIA NÃO PODE SER VAZIO")},
        {"vinculo 001", 26, [](Detalhe& d) { d.vingrupo = QStringLiteral("001"), d.vincodigo = QStringLiteral("001"); },
         QStringLiteral("33903900"), QStringLiteral("11000"), QString()},
        {"desdobro com branco", 27, [](Detalhe& d) { d.vincodigo = QStringLiteral(" 00"); },
         QStringLiteral("33903900"), QStringLiteral("11000"), QString()},
        {"sem vinculo", 27, [](Detalhe& d) { d.vingrupo = d.vincodigo = QString(); }, QStringLiteral("33903900"),
         QStringLiteral("~"),
         QStringLiteral("(27)DOTAÇÃOUTILIZADA - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE "
                        "SER VAZIO")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the entry of the case before; left there, its row would also carry source 02 and
        // could be taken for the new one.
        exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE DATAE = '2024-03-25'"));
        Detalhe d;
        d.processo = QStringLiteral("123/2024");
        // Source 2 is staged as 02 while all other rows have 01, which makes it the mark by which
        // the row of this case is found further down.
        d.fongrupo = QStringLiteral("2");
        c.muda(d);
        lanca(conta(c.tipo), 4, QDate(2024, 3, 25), "0", "7", d);
        log.memo.clear();
        gera(c.tipo, 3);
        const QStringList linhas = estagiadas(c.tipo, 3);
        QString nova;
        // The bars on both sides make the search match a whole field, not digits inside another
        // value.
        for (const QString& l : linhas)
            if (l.contains(QLatin1String("|02|"))) nova = l;
        const QStringList campos = nova.split(QLatin1Char('|'));
        // Stops the test when no row was found, before the fields 7 and 9 are read by position.
        ASSERT_GT(campos.size(), 10) << qPrintable(linhas.join(QLatin1Char('\n')));
        // Field 7 is the classification. Without a category, type 26 stages an empty text and type
        // 27 stages NULL, shown as a tilde.
        EXPECT_EQ(campos[7], c.classificacao.isNull() ? QString() : c.classificacao);
        // Field 9 is the code of application. The blank in the code " 00" is dropped, so 110 and
        // that text give 11000, five digits instead of six; the pair 001 and 001 is also staged as
        // 11000.
        EXPECT_EQ(campos[9], c.codigo);
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(memo().contains(QLatin1String("ERRO"))) << qPrintable(memo());
        } else {
            EXPECT_TRUE(log.memo.contains(c.mensagem)) << qPrintable(memo());
        }
    }
}

TEST_F(Tipos22a29, BudgetTypesDeleteTheirAllZeroRows) {
    // A key of March whose entries add up to nothing at all.
    Detalhe zero;
    // The process makes the key new for type 26 and the function does so for type 27, which has no
    // process in its key. Function 10 also serves as the mark looked for afterwards.
    zero.processo = QStringLiteral("999/2024");
    zero.funcao = QStringLiteral("10");
    for (int tipo : {26, 27}) {
        SCOPED_TRACE(tipo);
        lanca(conta(tipo), 4, QDate(2024, 3, 8), "0", "0", zero);
        ResultadoTipo r;
        const QStringList linhas = gera(tipo, 3, &r);
        // The same counts as without the added entry: two rows by date for type 26, one for type
        // 27.
        EXPECT_EQ(r.itens, tipo == 26 ? 2 : 1);
        for (const QString& l : estagiadas(tipo, 3))
            EXPECT_FALSE(l.contains(QLatin1String("|10|"))) << qPrintable(l);
        EXPECT_FALSE(linhas.contains(QStringLiteral("      <Funcao>10</Funcao>")));
    }
}

TEST_F(Tipos22a29, AppropriationUsedWarnsOfAnOpeningWithoutCodeInJanuaryOnly) {
    // One message with a carriage return inside it, held as a single line of the log, so it is
    // compared whole.
    const QString aviso = QStringLiteral("DOTACAOUTILIZADA(27): CÓDIGO DE APLICAÇÃO NÃO PODE SER VAZIO!!!\rEFETUE "
                                         "NOVAMENTE O LANÇAMENTO DE ABERTURA!!!");
    const QString vazio = QStringLiteral("CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO");
    // Clears the code on every entry, the opening of 1 January included, which is the one this
    // warning is about.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET VINGRUPO = NULL, VINCODIGO = NULL"));
    struct Caso {
        int tipo, mes;
        bool aviso;
    } casos[] = {{27, 1, true}, {27, 2, false}, {26, 1, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << "/" << c.mes);
        log.memo.clear();
        gera(c.tipo, c.mes);
        EXPECT_EQ(log.memo.contains(aviso), c.aviso);
        // The general message about the empty code appears in all three cases, after a prefix that
        // varies with the type; it is therefore searched in the joined text.
        EXPECT_TRUE(memo().contains(vazio));
    }
}

TEST_F(Tipos22a29, EveryRowIsComparedWithTheEarlierMonthAlsoWhenItOpensAtZero) {
    // February as a run left it, with the key of 5 March (26) or a key of
    // its own (27) closing at 40.00 there.
    Detalhe outra;
    // Source 2 gives type 27 a key without entries before March, so that it opens at zero. Type 26
    // needs no such entry, since the date of 5 March already gives it one.
    outra.fongrupo = QStringLiteral("2");
    lanca(conta(27), 4, QDate(2024, 3, 7), "0", "5", outra);
    gera(26, 2);
    gera(27, 2);
    // Added after the February run, as rows with CODIGO 0 closing at 40.00. The organ is 999 where
    // March has 100, and the row must still be matched.
    exec(QStringLiteral("INSERT INTO ADP_CCR_PREEMPENHO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, ORGAO, UO, "
                        "UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, "
                        "NUMPROCORGAO, DATAEMISSAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
                        "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 1, 100, '02', '2024', 999, 21, 211, '04', "
                        "'122', '0001', '2001', '33903900', '01', '110000', '123/2024', '2024-03-05', '622130126', "
                        "40, 'C', 0, 0, 40, 'C')"));
    // Here the organ is 100 as in March, because the message of type 27 names it as part of the
    // key.
    exec(QStringLiteral("INSERT INTO ADP_CCR_DOTACAOUTILIZADA (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, "
                        "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, "
                        "CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                        "SALDOFINAL, NATFINAL) VALUES (0, 1, 100, '02', '2024', 100, 21, 211, '04', '122', '0001', "
                        "'2001', '33903900', '02', '110000', '622130127', 40, 'C', 0, 0, 40, 'C')"));
    // Drops whatever the February runs wrote, so that the count of two at the end covers March
    // alone. The other rows close February and open March at the same 1250.
    log.memo.clear();
    gera(26, 3);
    gera(27, 3);
    // Type 26 finds its row whatever the organ of the earlier month.
    EXPECT_TRUE(log.memo.contains(QStringLiteral(
        "PREEMPENHO(26): SALDO DO XML ANTERIOR (40.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA O PREEMPENHO >= UO: "
        "21, UE: 211, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903900, FONTE: 01, "
        "CÓDIGO APLICAÇÃO: 110000, PROCESSO: 123/2024, DATA DE EMISSÃO: 2024-03-05, CONTA CONTABIL: 622130126, "
        "ENTIDADE VOXA: 1!")))
        << qPrintable(memo());
    EXPECT_TRUE(log.memo.contains(QStringLiteral(
        "DOTACAOUTILIZADA(27): SALDO DO XML ANTERIOR (40.00) DIFERENTE DO SALDO DO DIÁRIO (0.00) PARA A DOTAÇÃO >= "
        "ORGAO: 100, UO: 21, UE: 211, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: "
        "33903900, FONTE DE RECURSO: 02, CODIGO APLICAÇÃO: 110000, CONTA CONTABIL: 622130127, ENTIDADE VOXA: 1!")))
        << qPrintable(memo());
    // The rows that carried on from February raise nothing.
    EXPECT_EQ(memo().count(QLatin1String("SALDO DO XML ANTERIOR")), 2);
}

// ---- commitments issued and liquidated (28, 29) ---------------------------------------------

TEST_F(Tipos22a29, CommitmentIssuedHasNoDateInItsKeyLiquidationHas) {
    ResultadoTipo r28, r29;
    const QStringList emitido = gera(28, 3, &r28);
    const QStringList liquidacao = gera(29, 3, &r29);
    EXPECT_EQ(estagiadas(28, 3),
              (QStringList{QStringLiteral("100|21|211|0101|2024|622130128|1250.00|C|30.00|20.00|1260.00|C")}));
    EXPECT_EQ(estagiadas(29, 3),
              (QStringList{QStringLiteral("100|21|211|0101|2024|2024-01-15|622130129|1250.00|C|0.00|20.00|1230.00|C"),
                           QStringLiteral("100|21|211|0101|2024|2024-03-05|622130129|0.00|C|30.00|0.00|30.00|C")}));
    // The nine lines that both types share after the item's first line. The tenth tells them
    // apart: type 28 goes straight to the account, type 29 puts the date before it.
    const QStringList inicio{
        QStringLiteral("      <EntidadeOrcamentaria>"), QStringLiteral("        <gen:Orgao>100</gen:Orgao>"),
        QStringLiteral("        <gen:UO>21</gen:UO>"),    QStringLiteral("        <gen:UE>211</gen:UE>"),
        QStringLiteral("      </EntidadeOrcamentaria>"), QStringLiteral("      <NumeroEmpenho>"),
        QStringLiteral("        <gen:Numero>0101</gen:Numero>"), QStringLiteral("        <gen:Ano>2024</gen:Ano>"),
        QStringLiteral("      </NumeroEmpenho>")};
    EXPECT_EQ(emitido.mid(1, 10), inicio + QStringList{QStringLiteral("      <ContaContabil>622130128</ContaContabil>")});
    EXPECT_EQ(liquidacao.mid(1, 10),
              inicio + QStringList{QStringLiteral("      <DataLiquidacao>2024-01-15</DataLiquidacao>")});
    EXPECT_EQ(r28.itens, 1);
    EXPECT_EQ(r29.itens, 2);
}

TEST_F(Tipos22a29, CommitmentMessagesAndAdvice) {
    struct Caso {
        int tipo;
        QString ndoc;     // the empty-commitment line
        QString invertido;
        QString conselho; // empty: no advice before the asterisks
    } casos[] = {
        {28, QStringLiteral("(28)EMPENHOEMITIDO  - ERRO: CAMPO \"NDOC\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"),
         QStringLiteral("EMPENHOEMITIDO(28): EMPENHO >= NUMERO: /2024, ORGÃO: 100, UO: 21, UE: 211, CONTA CONTABIL: "
                        "622130128, ENTIDADE VOXA: 1 COM SALDO FINAL DE 5.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!"),
         QString()},
        {29, QStringLiteral("(29)LIQUIDAÇÃOEMPENHO - ERRO: CAMPO \"NDOC\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"),
         QStringLiteral("LIQUIDACAOEMPENHO(29): EMPENHO >= NUMERO: /2024, ORGÃO: 100, UO: 21, UE: 211, DATA "
                        "LIQUIDAÇÃO: 2024-03-28, CONTA CONTABIL: 622130129, ENTIDADE VOXA: 1 COM SALDO FINAL DE 5.00 "
                        "INVERTIDO EM RELAÇÃO A SUA NATUREZA!"),
         QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E "
                        "AJUSTE DE SALDOS <VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // A commitment without its number whose balance ends on the debit side.
        Detalhe semNumero;
        // Without a number the entry has a key of its own with no opening, so its debit of 5 alone
        // makes the final balance of 5.00, in debit on an account of credit nature. The message
        // shows the missing number as a bare /2024.
        semNumero.ndoc = QString();
        semNumero.dataXml = QStringLiteral("2024-03-28");
        lanca(conta(c.tipo), 4, QDate(2024, 3, 28), "5", "0", semNumero);
        log.memo.clear();
        ResultadoTipo r;
        gera(c.tipo, 3, &r);
        EXPECT_TRUE(r.erro);
        EXPECT_TRUE(log.memo.contains(c.ndoc)) << qPrintable(memo());
        EXPECT_TRUE(log.memo.contains(c.invertido)) << qPrintable(memo());
        const QString asteriscos(101, u'*');
        const qsizetype i = log.memo.indexOf(asteriscos);
        // At least 1 and not 0, because the line before the asterisks is read below.
        ASSERT_GE(i, 1);
        EXPECT_EQ(log.memo.mid(i, 3), (QStringList{asteriscos, QString(), QString()}));
        if (c.conselho.isEmpty()) {
            EXPECT_FALSE(log.memo[i - 1].startsWith(QLatin1String("SOLUÇÃO")));
        } else {
            // The advice has to stand directly before the asterisks, not merely somewhere in the
            // log.
            EXPECT_EQ(log.memo[i - 1], c.conselho);
        }
    }
}

// ---- the cancel question ------------------------------------------------------------------

TEST_F(Tipos22a29, CancelDuringTheRowsAsksWhereTheTypeAsksAndRollsBack) {
    // Cancel is pressed again and again: the question before the staging is
    // answered No, then the one at the first row (types 27 to 29) decides.
    struct Caso {
        // Type 26 is expected to end cancelled after a single question even though that was
        // answered No: it does not ask again at the rows. Types 27 to 29 ask a second time and
        // follow that answer.
        int tipo;
        DialogAnswer resposta; // at the first row
        bool cancelado;
        int perguntas;
    } casos[] = {{26, DialogAnswer::No, true, 1},  {27, DialogAnswer::No, false, 2}, {27, DialogAnswer::Yes, true, 2},
                 {28, DialogAnswer::No, false, 2}, {28, DialogAnswer::Yes, true, 2}, {29, DialogAnswer::No, false, 2},
                 {29, DialogAnswer::Yes, true, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << (c.resposta == DialogAnswer::Yes ? " sim" : " nao"));
        // Undoes the 40 left by the case before, so that each case starts from the same entries.
        exec(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = 30 WHERE DATAE = '2024-03-05'"));
        gera(c.tipo, 3);
        const QStringList antes = estagiadas(c.tipo, 3);
        // Changes the amount after the first staging; without it a new staging would give the same
        // rows, and a rollback could not be told from a completed run.
        exec(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = 40 WHERE DATAE = '2024-03-05'"));
        // Sets the tag each time the run processes events, so an answer of No does not end the
        // request: the next point that looks at it finds it set again.
        log.aoProcessarEventos = [this] { dm.BtnGerarTag = 1; };
        dialogs.clear();
        // The scripted answers are used in order: this one for the question before the staging,
        // the next for the one at the first row.
        dialogs.answer(DialogAnswer::No);
        dialogs.answer(c.resposta);
        ResultadoTipo r;
        gera(c.tipo, 3, &r);
        // Hook and tag are both put back, as the first run of the next case has to finish without
        // any cancel.
        log.aoProcessarEventos = nullptr;
        dm.BtnGerarTag = 0;
        EXPECT_EQ(dialogs.texts().count(QStringLiteral("Cancelar?")), c.perguntas);
        EXPECT_EQ(r.cancelado, c.cancelado);
        // A cancelled type leaves the month as it was; answered No, the
        // rows go on and the month is staged anew.
        if (c.cancelado) {
            EXPECT_EQ(estagiadas(c.tipo, 3), antes);
        } else {
            EXPECT_NE(estagiadas(c.tipo, 3), antes);
        }
    }
}

// ---- the closing months ---------------------------------------------------------------------

TEST_F(Tipos22a29, ClosingDetailLinesOfEachType) {
    // One account per type closed at zero, whose two details still hold
    // balances: a second convênio, contract, process, function, commitment.
    exec(QStringLiteral("DELETE FROM CONDIA_TCE"));
    // One changed column for each kind of key: convênio for 22 to 24, contract for 25, process for
    // 26, function for 27 and commitment for 28 and 29. Each type therefore sees two details.
    Detalhe outro;
    outro.numconv = QStringLiteral("16");
    outro.numContrato = QStringLiteral("8");
    outro.processo = QStringLiteral("124/2024");
    outro.funcao = QStringLiteral("10");
    outro.ndoc = QStringLiteral("0102");
    for (int tipo = 22; tipo <= 29; ++tipo) {
        // The two entries cancel out in the account, which ends at zero, but leave 100 in credit
        // on the first detail and 100 in debit on the second.
        lanca(conta(tipo), 4, QDate(2024, 6, 10), "0", "100");
        lanca(conta(tipo), 4, QDate(2024, 6, 10), "100", "0", outro);
    }
    const QString d = QStringLiteral("; DATA: 2024-01-15");
    const QString conv = QStringLiteral("; CONVÊNIO: 15; ANO: 2016; TIPO FORNEC.: 1; FORNEC.: 12.345.678/0001-90") + d;
    // These lines show the values as the diário holds them, not as they are staged: the category
    // with dots, source 1 instead of 01, and the code as 110.000.
    const QString orc = QStringLiteral("; ORGÃO: 100; UO: 21; UE: 211; FUNÇÃO: 04; SUBFUNÇÃO: 122; PROGRAMA: 0001; "
                                       "PROJATIV: 2001; CATEC: 3.3.90.39.00; FONTE: 1; VINCULO: 110.000");
    const QString emp = QStringLiteral("; EMPENHO: 0101; ANO: 2024; ORGÃO.: 100; UO: 21; UE: 211");
    const QHash<int, QString> linhas{
        {22, conv},
        {23, conv},
        {24, conv},
        {25, QStringLiteral("; CONTRATO: 7; ANO: 2015; TIPO FORNEC.: 1; FORNEC.: 12.345.678/0001-90")},
        {26, QStringLiteral("; PROCESSO: 123/2024") + orc + d},
        {27, orc},
        {28, emp},
        {29, emp + d},
    };
    for (int tipo = 22; tipo <= 29; ++tipo) {
        SCOPED_TRACE(tipo);
        log.memo.clear();
        ResultadoTipo r;
        gera(tipo, 13, &r);
        EXPECT_TRUE(r.erro);
        // The balance is debit less credit, so the detail with the credit of 100 is listed as
        // -100.00.
        const QString linha = QStringLiteral("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: ") + conta(tipo) +
                              linhas.value(tipo) + QStringLiteral(" == SALDO: -100.00");
        const qsizetype i = log.memo.indexOf(linha);
        ASSERT_GE(i, 0) << qPrintable(memo());
        // The head stands three lines above the detail line and, unlike the one of an ordinary
        // month, ends in a blank.
        EXPECT_EQ(log.memo[i - 3], QStringLiteral("ERRO TAG: ") + QString::fromUtf8(descricao(tipo).tagErro) +
                                       QLatin1Char(' '));
        // The advice comes three lines after the detail line; value gives an empty text when the
        // log ends sooner, and the check below then fails without reading past the end.
        const QString solucao = log.memo.value(i + 3);
        EXPECT_TRUE(solucao.startsWith(tipo == 23 ? QStringLiteral("SOLUÇÃO: NTRE NO MÓDULO DIÁRIO AUDESP")
                                                  : QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP")))
            << qPrintable(solucao);
    }
}

TEST_F(Tipos22a29, FilesOfTheMonthAndTheClosings) {
    // The months share one database, so the staged rows pile up: when month 14 runs, month 13 is
    // already there from the round before. Months 4 to 12 are not staged at all.
    for (int mes : {3, 13, 14}) {
        SCOPED_TRACE(mes);
        // The earlier months as a run leaves them.
        for (int m = 1; m < mes && m <= 3; ++m)
            for (int tipo = 22; tipo <= 29; ++tipo)
                gera(tipo, m);
        // Every type must give items before the file is built, so that an empty type shows up by
        // its number and not only as a difference in the golden file.
        for (int tipo = 22; tipo <= 29; ++tipo) {
            ResultadoTipo r;
            gera(tipo, mes, &r);
            EXPECT_GT(r.itens, 0) << tipo;
        }
        // Writes the file for the month through a new context, after the types were run one by one
        // above.
        const QByteArray bytes = test::arquivoDoMes(contexto(mes), dm);
        EXPECT_TRUE(test::parsesAsXml(bytes));
        EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("contascorrentes/tipos_22_29_mes%1.xml")
                                                   .arg(mes, 2, 10, QLatin1Char('0'))));
    }
}

} // namespace
} // namespace voxa::monthly::contascorrentes
