// Conta-corrente types 2 (bank domicile), 3 (creditor), 4 (revenue
// identifier), 5 (revenue to collect), 6 (revenue forecast by month) and 18
// (daily collection) on one small fixture: diário rows of every type in
// January to March and the closing launch types 33 and 34, a revenue table
// in the court's chart database and the accounting module's collections.
#include "core/base/Dialogs.h"
#include "core/session/EscopoEntidades.h"
#include "core/session/TDM.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/Tipos.h"

#include "ArquivoDoMes.h"
#include "GoldenFiles.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::monthly::contascorrentes {
namespace {

// Accounts: 111110200 (2), 213110100 (3), 621200000 (4)(18), 621100000 (5),
// 521100000 (6). Revenue codes 11125001 and 17215001 are analytic codes of
// the court's table, 11100000 a synthetic one.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, 'I', 'S', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('1', 'TESOURO');
INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('2', 'TRANSFERENCIAS');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('111110200', 'D', '(2)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('213110100', 'C', '(3)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('621200000', 'C', '(4)(18)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('621100000', 'C', '(5)');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('521100000', 'D', '(6)');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (1, 1, '111110200', 1, '2024-01-01', 500, 0, '001', '1234', '5', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (2, 1, '111110200', 4, '2024-03-10', 0, 100, '001', '1234', '5', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (3, 1, '111110200', 4, '2024-03-12', 40, 0, '104', '0001', NULL, '555', NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (4, 1, '111110200', 33, '2024-12-31', 10, 0, '001', '1234', '5', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (5, 1, '111110200', 34, '2024-12-31', 0, 410, '001', '1234', '5', '98765', 'X');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML) VALUES (6, 1, '111110200', 34, '2024-12-31', 0, 40, '104', '0001', NULL, '555', NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (10, 1, '213110100', 1, '2024-01-01', 0, 300, 1, '12345678000190');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (11, 1, '213110100', 4, '2024-03-05', 0, 50, 2, '12345678909');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (12, 1, '213110100', 4, '2024-03-06', 100, 0, 1, '12345678000190');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (13, 1, '213110100', 4, '2024-03-07', 0, 20, 3, 'ESP01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (14, 1, '213110100', 4, '2024-03-08', 0, 10, 4, '55');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (15, 1, '213110100', 33, '2024-12-31', 0, 5, 1, '12345678000190');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (16, 1, '213110100', 34, '2024-12-31', 205, 0, 1, '12345678000190');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (17, 1, '213110100', 34, '2024-12-31', 50, 0, 2, '12345678909');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (18, 1, '213110100', 34, '2024-12-31', 20, 0, 3, 'ESP01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT) VALUES (19, 1, '213110100', 34, '2024-12-31', 10, 0, 4, '55');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (20, 1, '621200000', 4, '2024-03-05', 0, 1000, '1.1.1.2.50.01', '1', '110', '000', '2024-03-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (21, 1, '621200000', 4, '2024-03-05', 0, 200, '11125001', '1', '110', '000', '2024-03-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (22, 1, '621200000', 4, '2024-03-20', 0, 300, '1112500199', '2', '001', '001', '2024-03-20');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (23, 1, '621200000', 4, '2024-02-10', 0, 150, '172150011', '1', '110', '000', '2024-02-10');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (24, 1, '621200000', 33, '2024-12-31', 0, 25, '172150011', '1', '110', '000', '2024-12-31');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (25, 1, '621200000', 34, '2024-12-31', 1200, 0, '11125001', '1', '110', '000', '2024-03-05');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (26, 1, '621200000', 34, '2024-12-31', 300, 0, '11125001', '2', '001', '001', '2024-03-20');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (27, 1, '621200000', 34, '2024-12-31', 150, 0, '172150011', '1', '110', '000', '2024-02-10');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML) VALUES (28, 1, '621200000', 34, '2024-12-31', 25, 0, '172150011', '1', '110', '000', '2024-12-31');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (30, 1, '621100000', 2, '2024-01-02', 0, 5000, '11125001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (31, 1, '621100000', 2, '2024-01-02', 0, 800, '17215001', '2', '001', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (32, 1, '621100000', 4, '2024-03-05', 1200, 0, '1.1.1.2.50.01', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (33, 1, '621100000', 4, '2024-03-20', 300, 0, '11125001', '1', '264', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (34, 1, '621100000', 33, '2024-12-31', 100, 0, '11125001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (35, 1, '621100000', 34, '2024-12-31', 3700, 0, '11125001', '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (36, 1, '621100000', 34, '2024-12-31', 0, 300, '11125001', '1', '264', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (37, 1, '621100000', 34, '2024-12-31', 800, 0, '17215001', '2', '001', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (40, 1, '521100000', 2, '2024-01-02', 3000, 0, '11125001', '1', '110', '000', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (41, 1, '521100000', 2, '2024-01-02', 2000, 0, '11125001', '1', '110', '000', 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (42, 1, '521100000', 4, '2024-03-10', 100, 0, '11125001', '1', '001', '001', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (43, 1, '521100000', 4, '2024-03-10', 50, 0, '11125001', '1', '110', '000', 4);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (44, 1, '521100000', 33, '2024-12-31', 0, 100, '11125001', '1', '110', '000', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (45, 1, '521100000', 34, '2024-12-31', 0, 2900, '11125001', '1', '110', '000', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (46, 1, '521100000', 34, '2024-12-31', 0, 100, '11125001', '1', '001', '001', 3);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES) VALUES (47, 1, '521100000', 34, '2024-12-31', 0, 2050, '11125001', '1', '110', '000', 4);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (1, 1, '11125001');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, EXTRA) VALUES (1, 1, '2024-02-10', 150, 'N');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, EXTRA) VALUES (2, 1, '2024-03-05', 1200, 'N');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, EXTRA) VALUES (3, 1, '2024-03-20', 300, 'N');
)SQL";

// The year and state of these rows match the CADCLI row of the main fixture. TIPO 'S' on 11100000
// lets a test show that a code can stand in the table and still be reported as invalid. Codes such
// as 19909900 and 11A250 have no row here, and the tests expect them to be reported too, so do not
// add them.
const char* kReceitas = R"SQL(
INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('11125001', 'SP', 2024, 'A', 'S');
INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('17215001', 'SP', 2024, 'A', 'S');
INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('11100000', 'SP', 2024, 'S', 'S');
)SQL";

// Months 13 and 14 are the two closings, which no calendar knows: QLocale names months 1 to 12 and
// answers an empty string for the rest. The locale is fixed to Brazilian Portuguese so that the
// text does not change with the machine that runs the tests.
QString mesTexto(int mes) {
    switch (mes) {
    case 13:
        return QStringLiteral("13º Encerramento Parcial");
    case 14:
        return QStringLiteral("14º Encerramento Final");
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(mes);
    }
}

// Googletest builds a new object of this class for each test, so each one starts from fresh
// databases and may change the fixture's rows freely. A test usually calls gera() and then looks
// in three places: the rows it staged, read back by estagiadas(), the lines it wrote, which gera()
// returns, and the messages collected in log.memo.
class TiposFixture : public ::testing::Test {
protected:
    // The databases are built first because central opens its connections with their parameters.
    // Members are initialised in the order of their declaration, not of this list, so db and pcasp
    // must stay declared above central. Destruction runs the other way round and closes central
    // before the databases it is connected to.
    TiposFixture()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture)))
        , pcasp(test::TestDatabase::fromSchema(QStringLiteral("pcasp"), QString::fromUtf8(kReceitas)))
        , central(TDM::Opcoes{.criarPcasp = false}) {
        // The revenue table is read through the central module's PCASP
        // connection, the settings row through its main connection.
        central.Conexao.open(db.params());
        central.ConexaoPCASP.open(pcasp.params());
        // A global pointer to a member of this object: it is valid just as long as the fixture
        // lives, which is why the destructor resets it.
        DM = &central;
        dm.tela = &log;
        dm.setConexao(&db.connection());
    }
    // The destructor's body runs before the members are destroyed, so the global stops pointing at
    // central while central still exists. Without the reset, the next code to use the pointer
    // between two tests would reach a dead object.
    ~TiposFixture() override { DM = nullptr; }

    // Builds the settings of a run for entity 1 by hand instead of reading them from the database.
    // A joint package differs in its text and in the scope worked out below; the remaining fields
    // are the same for both.
    ContextoExecucao contexto(int mes, Pacote pacote = Pacote::Isolado) {
        ContextoExecucao c;
        c.mes = mes;
        c.mesTexto = mesTexto(mes);
        c.pacoteTexto = pacote == Pacote::Conjunto ? QStringLiteral("BALANCETE-CONJUNTO")
                                                   : QStringLiteral("BALANCETE-ISOLADO");
        {
            // The inner block ends this transaction before the context is returned, so it is not
            // open while the run that follows works on the same connection. Before the two colons
            // db means the namespace, since the language ignores variables there, while
            // db.connection() is the fixture's member.
            db::Transaction tx(db.connection());
            c.escopo = escopoDaExecucao(tx, pacote, 1);
        }
        c.exercicio = 2024;
        c.anoSchema = QStringLiteral("2024");
        c.pasta = pasta.path() + QLatin1Char('/');
        c.municipio = QStringLiteral("6291");
        // Matches CODAUDESP of entity 1 in TABEMPRESA, and is the number that the tests expect in
        // <Entidade>100</Entidade>. Entity 2 has 200.
        c.codigoTce = 100;
        c.consideraAnoAnterior = true;
        // Called last, when the month and the year of the context are already filled in.
        definePeriodo(c);
        return c;
    }

    // Runs type `tipo` for `mes` and answers its items' lines.
    QStringList gera(int tipo, int mes, OpcoesVinculo vinculo = {}, ResultadoTipo* resultado = nullptr,
                     Pacote pacote = Pacote::Isolado) {
        // Kept in a local variable for the whole run because the account context below is built on
        // it.
        const ContextoExecucao ctx = contexto(mes, pacote);
        ContextoCC cc{.ctx = ctx};
        // The last argument is the same day as TRAVA of both entities in TABEMPRESA.
        cc.periodo = periodoContaCorrente(2024, mes, QDate(2024, 12, 31));
        cc.verificaSaldo = verificaSaldoAnterior(mes, QString(), true);
        cc.vinculo = vinculo;
        // Empty unless a test fills naoInvertidas before it calls gera(), as the test of inverted
        // natures does.
        cc.naturezaNaoInvertida = naoInvertidas;
        defineEntidade(cc);
        QStringList linhas;
        // The callback receives a view of the line, so it copies the text: the list outlives the
        // call, and the view need not.
        SaidaItens saida([&](QStringView l) { linhas << l.toString(); });
        // The description is dereferenced without a test, so `tipo` must be one of the types that
        // descricaoDoTipo() knows; the tests pass 2 to 6 and 18. An exception here would end the
        // test rather than be turned into a message.
        const ResultadoTipo r = geraTipo(cc, dm, *descricaoDoTipo(tipo), saida);
        if (resultado) *resultado = r;
        return linhas;
    }

    // The staged rows of a month: `colunas` of `tabela`, in staging order.
    std::vector<QStringList> estagiadas(const QString& tabela, const QString& colunas, int mes) {
        // A test reads what was staged apart from what was written, because the two can differ:
        // the code of application 264001 in the table becomes 2642001 in the file. The rows are
        // chosen by month alone, so rows of another entity would appear here as well.
        std::vector<QStringList> r;
        db::Transaction tx(db.connection());
        // Table and column names cannot be bound as parameters, so they are joined into the text.
        // CODIGO gives the staging order, on which the expected lists rely.
        db::Statement st(tx, QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela +
                                 QStringLiteral(" WHERE MES = ? ORDER BY CODIGO"));
        // MES is stored as two characters: 3 is looked up as "03" and 13 as "13". An unpadded "3"
        // would find no row.
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        for (auto rs = st.query(); rs.next();) {
            QStringList l;
            // NULL becomes the text "<null>" so that it differs from an empty string. The bank
            // test depends on this: a blank check digit is expected as "" and a NULL one as
            // "<null>". Trimming removes padding, so a value made of blanks also reads as "".
            for (int i = 0; i < rs.columnCount(); ++i)
                l << (rs.isNull(i) ? QStringLiteral("<null>") : rs.toString(i).trimmed());
            r.push_back(l);
        }
        return r;
    }

    // Changes the main database in a transaction of its own. The commit is needed because gera()
    // and estagiadas() read through later transactions and must see the change.
    void exec(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(db.connection());
        tx.execute(sql, p);
        tx.commit();
    }

    // Compares whole lines, including blanks at the end: several expected messages finish with a
    // space on purpose. To look for part of a line, the tests search memo(), which joins the lines
    // into one text.
    bool memoTem(const QString& linha) const { return log.memo.contains(linha); }
    QString memo() const { return log.memo.join(QLatin1Char('\n')); }

    // Runs type `tipo` for `mes` and answers the item lines whose trimmed
    // text begins with `<tag`.
    QStringList itens(int tipo, int mes, const QString& tag, OpcoesVinculo vinculo = {},
                      ResultadoTipo* r = nullptr) {
        // The comparison is by prefix, so `tag` is given without its closing bracket and an empty
        // element such as <MesDia/> is found as well. A closing tag begins with "</" and does not
        // match. A longer tag name with the same beginning would also be taken.
        QStringList l;
        for (const QString& x : gera(tipo, mes, vinculo, r))
            if (x.trimmed().startsWith(QLatin1Char('<') + tag)) l << x.trimmed();
        return l;
    }

    // One diário row of March: the columns and their values.
    void diario(int sequencia, const QString& colunas, const std::vector<db::Value>& valores) {
        // One placeholder for each value, so `colunas` must name exactly as many columns as
        // `valores` holds, in the same order. UG 1, launch type 4 and the date 15 March are fixed;
        // a test that needs another entity writes its own INSERT.
        QStringList q;
        for (std::size_t i = 0; i < valores.size(); ++i)
            q << QStringLiteral("?");
        // The sequence number goes first because its placeholder is the first one in the
        // statement, ahead of the fixed values.
        std::vector<db::Value> p{sequencia};
        p.insert(p.end(), valores.begin(), valores.end());
        exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, ") + colunas +
                 QStringLiteral(") VALUES (?, 1, 4, '2024-03-15', ") + q.join(QStringLiteral(", ")) +
                 QLatin1Char(')'),
             p);
    }

    // Account to nature, "D" or "C", handed to the run by gera().
    QHash<QString, QString> naoInvertidas;
    // Holds the diário, the settings, the staging tables and the collections; exec() and
    // estagiadas() work on it.
    test::TestDatabase db;
    test::TestDatabase pcasp;
    // Declared after both databases so that it is destroyed before them.
    TDM central;
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    // Collects the messages of the runs. It is never cleared by gera(), so a test with several
    // runs clears memo itself before the run it wants to judge.
    LogMensalMemoria log;
    // Declared last and so destroyed first, while the log and the connection it was given still
    // exist.
    TdmMensais dm;
};

// ---- each type: diário rows -> staged columns -> item children --------------------------

struct CasoTipo {
    const char* nome;
    int tipo;
    OpcoesVinculo vinculo;
    // The table is read with these key columns followed by the six of kMovimento, so `colunas`
    // names the key alone and ends without a comma.
    QString tabela, colunas;
    // In staging order, with a key's columns first and then the six values of movimento(). A key
    // that has a balance but no movement in March is not listed: revenue 17215001 under source 2
    // opens with 800 in account 621100000, has no March row, and so does not appear for type 5.
    std::vector<QStringList> linhas; // staged rows of March, with the balances
    // Trimmed lines, without the item's own opening and closing tags.
    QStringList item;                // the children of the first item
};

// Googletest finds this function by its name in the namespace of CasoTipo and uses it to print a
// parameter. Without it, the report of a failed case would show the raw bytes of the struct
// instead of the case's name.
void PrintTo(const CasoTipo& c, std::ostream* os) {
    *os << c.nome;
}

// The parameter comes in through WithParamInterface because the base fixture is also used by the
// plain TEST_F tests, which have none.
class TipoDoDiarioAoItem : public TiposFixture, public ::testing::WithParamInterface<CasoTipo> {};

// Begins with a comma because it is appended to a case's key columns. Credit stands before debit,
// and movimento() lists its values in this same order; changing one without the other would
// compare the wrong columns.
const QString kMovimento = QStringLiteral(", SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                                          "SALDOFINAL, NATFINAL");

// The arguments are the opening balance and its nature, the month's credit and debit, then the
// final balance and its nature. Balances are written without a sign, the nature tells the side: an
// opening of 0.00 C with a debit of 300.00 ends as 300.00 D.
QStringList movimento(const char* si, const char* ni, const char* c, const char* d, const char* sf,
                      const char* nf) {
    return {QString::fromLatin1(si), QString::fromLatin1(ni), QString::fromLatin1(c),
            QString::fromLatin1(d),  QString::fromLatin1(sf), QString::fromLatin1(nf)};
}

QStringList linha(QStringList chave, const QStringList& mov) {
    return chave + mov;
}

// The movement block comes after the key's elements in every item, so a case gives only what
// stands before it. The six values repeat those of the first staged row, which ties the file to
// the table.
QStringList filhos(const QStringList& antes, const char* si, const char* ni, const char* c, const char* d,
                   const char* sf, const char* nf) {
    QStringList l = antes;
    l << QStringLiteral("<MovimentoContabil>") << QStringLiteral("<SaldoInicial>%1</SaldoInicial>").arg(si)
      << QStringLiteral("<NatInicial>%1</NatInicial>").arg(ni)
      << QStringLiteral("<MovimentoCredito>%1</MovimentoCredito>").arg(c)
      << QStringLiteral("<MovimentoDebito>%1</MovimentoDebito>").arg(d)
      << QStringLiteral("<SaldoFinal>%1</SaldoFinal>").arg(sf)
      << QStringLiteral("<NatFinal>%1</NatFinal>").arg(nf) << QStringLiteral("</MovimentoContabil>");
    return l;
}

// January is not run beforehand, so the openings checked here come from the diário itself. For
// type 2 the 500 debited on 1 January is March's opening, the credit of 100 on 10 March is its
// movement, and 500 - 100 leaves 400.00 D. The launches of types 33 and 34 are dated 31 December
// and must not show in these figures.
TEST_P(TipoDoDiarioAoItem, MarchIsStagedAndWritten) {
    const CasoTipo& c = GetParam();
    ResultadoTipo r;
    const QStringList linhas = gera(c.tipo, 3, c.vinculo, &r);
    EXPECT_EQ(estagiadas(c.tabela, c.colunas + kMovimento, 3), c.linhas) << qPrintable(memo());
    // One item is written for each staged row; a row staged but not written, or written twice,
    // fails here.
    EXPECT_EQ(r.itens, qsizetype(c.linhas.size()));
    // The first item: its tag, its children in the layout's order.
    ASSERT_FALSE(linhas.isEmpty()) << qPrintable(memo());
    // Turns the first line into its own closing tag by inserting the slash and keeps the
    // indentation, so the loop below can stop at an exact match. This relies on the opening tag
    // standing alone on its line.
    QString fim = linhas.first();
    fim.replace(QLatin1Char('<'), QStringLiteral("</"));
    QStringList primeiro;
    // Starts after the opening tag and gathers the children up to the closing one. The comparison
    // uses the untrimmed line, so an inner element that is indented differently cannot end the
    // item early.
    for (const QString& l : linhas.mid(1)) {
        if (l == fim) break;
        primeiro << l.trimmed();
    }
    EXPECT_EQ(primeiro, c.item);
}

// How the options change the grouping: the March debits of account 621100000 are 1200 under
// vínculo 110/000 and 300 under 264/001, both of source 1. Without the option they form one key,
// 5000 - 1500 = 3500.00 C. With it they are two: 5000 - 1200 = 3800.00 C, and 300.00 D with no
// opening. For type 6 the opening of 3000 and the debit of 100 for month 3 likewise add up to
// 3100.00 or fall under different codes, and then only the code that moved, 11000, is staged for
// that month.
const CasoTipo kCasos[] = {
    {"2 domicilio bancario",
     2,
     {},
     QStringLiteral("ADP_CCR_BANCARIO"),
     QStringLiteral("CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE, DVCONTACORRENTE, CONTACONTABIL"),
     {linha({"001", "1234", "5", "98765", "X", "111110200"},
            movimento("500.00", "D", "100.00", "0.00", "400.00", "D")),
      linha({"104", "0001", "<null>", "555", "<null>", "111110200"},
            movimento("0.00", "D", "0.00", "40.00", "40.00", "D"))},
     filhos({"<Entidade>100</Entidade>", "<Banco>001</Banco>", "<Agencia>1234</Agencia>",
             "<DVAgencia>5</DVAgencia>", "<ContaCorrente>98765</ContaCorrente>",
             "<DVContaCorrente>X</DVContaCorrente>", "<ContaContabil>111110200</ContaContabil>"},
            "500.00", "D", "100.00", "0.00", "400.00", "D")},
    {"3 credor",
     3,
     {},
     QStringLiteral("ADP_CCR_FORNECEDOR"),
     QStringLiteral("TIPO, NUMERO, CONTACONTABIL"),
     {linha({"01", "12345678000190", "213110100"}, movimento("300.00", "C", "0.00", "100.00", "200.00", "C")),
      linha({"02", "12345678909", "213110100"}, movimento("0.00", "C", "50.00", "0.00", "50.00", "C")),
      linha({"03", "ESP01", "213110100"}, movimento("0.00", "C", "20.00", "0.00", "20.00", "C")),
      linha({"04", "55", "213110100"}, movimento("0.00", "C", "10.00", "0.00", "10.00", "C"))},
     filhos({"<Entidade>100</Entidade>", "<Credor>", "<gen:CNPJ Tipo=\"01\">",
             "<gen:Numero>12345678000190</gen:Numero>", "</gen:CNPJ>", "</Credor>",
             "<ContaContabil>213110100</ContaContabil>"},
            "300.00", "C", "0.00", "100.00", "200.00", "C")},
    // The dotted and the ten-digit codes group with the plain one.
    {"4 identificador de receitas",
     4,
     {},
     QStringLiteral("ADP_CCR_IDENTRECEITA"),
     QStringLiteral("CLASSIFICACAO, CONTACONTABIL"),
     {linha({"11125001", "621200000"}, movimento("0.00", "C", "1500.00", "0.00", "1500.00", "C"))},
     filhos({"<Entidade>100</Entidade>",
             "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<ContaContabil>621200000</ContaContabil>"},
            "0.00", "C", "1500.00", "0.00", "1500.00", "C")},
    // Without VINC_AUDESP the vínculos of one source and code are summed.
    {"5 receita a arrecadar",
     5,
     {},
     QStringLiteral("ADP_CCR_ARRECRECEITA"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL"),
     {linha({"11125001", "01", "<null>", "621100000"},
            movimento("5000.00", "C", "0.00", "1500.00", "3500.00", "C"))},
     filhos({"<Entidade>100</Entidade>",
             "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>01</FonteRecursos>", "<ContaContabil>621100000</ContaContabil>"},
            "5000.00", "C", "0.00", "1500.00", "3500.00", "C")},
    {"5 receita a arrecadar com VINC_AUDESP",
     5,
     {.vincAudesp = true},
     QStringLiteral("ADP_CCR_ARRECRECEITA"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL"),
     {linha({"11125001", "01", "110000", "621100000"},
            movimento("5000.00", "C", "0.00", "1200.00", "3800.00", "C")),
      linha({"11125001", "01", "264001", "621100000"},
            movimento("0.00", "C", "0.00", "300.00", "300.00", "D"))},
     filhos({"<Entidade>100</Entidade>",
             "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>01</FonteRecursos>", "<CodigoAplicacao>110000</CodigoAplicacao>",
             "<ContaContabil>621100000</ContaContabil>"},
            "5000.00", "C", "0.00", "1200.00", "3800.00", "C")},
    // One item per forecast month.
    {"6 previsao por mes",
     6,
     {},
     QStringLiteral("ADP_CCR_PREVRECORC"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESPREV, CONTACONTABIL"),
     {linha({"11125001", "01", "<null>", "3", "521100000"},
            movimento("3000.00", "D", "0.00", "100.00", "3100.00", "D")),
      linha({"11125001", "01", "<null>", "4", "521100000"},
            movimento("2000.00", "D", "0.00", "50.00", "2050.00", "D"))},
     filhos({"<Entidade>100</Entidade>",
             "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>01</FonteRecursos>", "<Mes>3</Mes>", "<ContaContabil>521100000</ContaContabil>"},
            "3000.00", "D", "0.00", "100.00", "3100.00", "D")},
    {"6 previsao com VINC_PREVRECORC_AUDESP",
     6,
     {.vincPrevRecOrc = true},
     QStringLiteral("ADP_CCR_PREVRECORC"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESPREV, CONTACONTABIL"),
     {linha({"11125001", "01", "11000", "3", "521100000"},
            movimento("0.00", "D", "0.00", "100.00", "100.00", "D")),
      linha({"11125001", "01", "110000", "4", "521100000"},
            movimento("2000.00", "D", "0.00", "50.00", "2050.00", "D"))},
     filhos({"<Entidade>100</Entidade>",
             "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>01</FonteRecursos>", "<CodigoAplicacao>11000</CodigoAplicacao>", "<Mes>3</Mes>",
             "<ContaContabil>521100000</ContaContabil>"},
            "0.00", "D", "0.00", "100.00", "100.00", "D")},
    // One item per day of collection.
    {"18 arrecadacao diaria",
     18,
     {},
     QStringLiteral("ADP_CCR_ARRECADACAODIARIA"),
     QStringLiteral("CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESDIA, CONTACONTABIL"),
     {linha({"11125001", "02", "11000", "2024-03-20", "621200000"},
            movimento("0.00", "C", "300.00", "0.00", "300.00", "C")),
      linha({"11125001", "01", "110000", "2024-03-05", "621200000"},
            movimento("0.00", "C", "1200.00", "0.00", "1200.00", "C"))},
     filhos({"<Entidade>100</Entidade>",
             "<ClassificacaoEconomicaReceita>11125001</ClassificacaoEconomicaReceita>",
             "<FonteRecursos>02</FonteRecursos>", "<CodigoAplicacao>11000</CodigoAplicacao>",
             "<MesDia>2024-03-20</MesDia>", "<ContaContabil>621200000</ContaContabil>"},
            "0.00", "C", "300.00", "0.00", "300.00", "C")},
};

// The cases are numbered by their position, from 0 for the bank to 7 for the daily collection, and
// the number is part of the test's name. A case inserted in the middle renumbers those after it.
// For the last case the two credits of 5 March, 1000 and 200, make one item of 1200.00, while 20
// March has its own.
INSTANTIATE_TEST_SUITE_P(Tipos, TipoDoDiarioAoItem, ::testing::ValuesIn(kCasos));

// ---- type 2: the bank ---------------------------------------------------------------------

TEST_F(TiposFixture, BankOfTheDiarioIsCheckedAndNeverInvented) {
    // A separate account for the rows of this test. The fixture's rows in 111110200 are staged by
    // the same run, and the account number is what tells the two apart below.
    exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('111110300', 'D', '(2)')"));
    const db::Value nulo;
    // The required fields and the check digits are treated differently. A required field with no
    // usable value is staged as NULL, reported, and written as an empty element such as <Banco/>.
    // A check digit that is NULL or blank is not reported and its element is left out.
    struct Caso {
        const char* nome;
        db::Value banco, agencia, dvAgencia, conta, dvConta;
        // A bank that is refused is staged as NULL: 999 is not kept in the table, it appears only
        // in the message.
        QStringList estagiada; // CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE, DVCONTACORRENTE
        // The whole line, and the only one of its kind that the case may produce.
        QString mensagem;      // empty: none
        QStringList filhos;    // the item's children before ContaContabil
    } casos[] = {
        {"valido",
         QStringLiteral("237"),
         QStringLiteral("0102"),
         QStringLiteral("3"),
         QStringLiteral("4455"),
         QStringLiteral("0"),
         {"237", "0102", "3", "4455", "0"},
         QString(),
         {"<Banco>237</Banco>", "<Agencia>0102</Agencia>", "<DVAgencia>3</DVAgencia>",
          "<ContaCorrente>4455</ContaCorrente>", "<DVContaCorrente>0</DVContaCorrente>"}},
        {"sem digitos",
         QStringLiteral("237"),
         QStringLiteral("0102"),
         nulo,
         QStringLiteral("4455"),
         QStringLiteral(" "),
         // A blank check digit is staged empty, a NULL one NULL: two groups.
         {"237", "0102", "<null>", "4455", ""},
         QString(),
         {"<Banco>237</Banco>", "<Agencia>0102</Agencia>", "<ContaCorrente>4455</ContaCorrente>"}},
        // An empty bank is an error line: the file never gets "001".
        {"banco vazio",
         nulo,
         QStringLiteral("0102"),
         nulo,
         QStringLiteral("4455"),
         nulo,
         {"<null>", "0102", "<null>", "4455", "<null>"},
         QStringLiteral("(2)DOMICILIOBANCARIO - ERRO: CAMPO \"BANCO\" DO DIÁRIO NÃO PODE SER VAZIO"),
         {"<Banco/>", "<Agencia>0102</Agencia>", "<ContaCorrente>4455</ContaCorrente>"}},
        {"banco em branco",
         QStringLiteral("  "),
         QStringLiteral("0102"),
         nulo,
         QStringLiteral("4455"),
         nulo,
         {"<null>", "0102", "<null>", "4455", "<null>"},
         QStringLiteral("(2)DOMICILIOBANCARIO - ERRO: CAMPO \"BANCO\" DO DIÁRIO NÃO PODE SER VAZIO"),
         {"<Banco/>", "<Agencia>0102</Agencia>", "<ContaCorrente>4455</ContaCorrente>"}},
        {"banco fora da lista",
         QStringLiteral("999"),
         QStringLiteral("0102"),
         nulo,
         QStringLiteral("4455"),
         nulo,
         {"<null>", "0102", "<null>", "4455", "<null>"},
         QStringLiteral(
             "(2)DOMICILIOBANCARIO - ERRO: MÓDULO CONTAS - CONTA CORRENTE - 4455 BANCO INVÁLIDO->999"),
         {"<Banco/>", "<Agencia>0102</Agencia>", "<ContaCorrente>4455</ContaCorrente>"}},
        {"agencia em branco",
         QStringLiteral("237"),
         QStringLiteral(" "),
         nulo,
         QStringLiteral("4455"),
         nulo,
         {"237", "<null>", "<null>", "4455", "<null>"},
         QStringLiteral("(2)DOMICILIOBANCARIO - ERRO: CAMPO \"AGENCIA\" DO DIÁRIO NÃO PODE SER VAZIO"),
         {"<Banco>237</Banco>", "<Agencia/>", "<ContaCorrente>4455</ContaCorrente>"}},
        {"conta em branco",
         QStringLiteral("237"),
         QStringLiteral("0102"),
         nulo,
         QStringLiteral(" "),
         nulo,
         {"237", "0102", "<null>", "<null>", "<null>"},
         QStringLiteral("(2)DOMICILIOBANCARIO - ERRO: CAMPO \"CONTA_XML\" DO DIÁRIO NÃO PODE SER VAZIO"),
         {"<Banco>237</Banco>", "<Agencia>0102</Agencia>", "<ContaCorrente/>"}},
    };
    // Without this run, March would also report the fixture's opening of 500.00 as not found in
    // the earlier months, as the test of that message shows.
    gera(2, 1); // January holds the openings of March
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fixture's own rows end at sequence 47 and the tests number theirs from 100, so this
        // removes the row of the previous case and nothing of the fixture.
        exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 100"));
        // The debit of 25 gives the key a movement in March, so that there is a row to stage.
        diario(100, QStringLiteral("BALCO, DEBIT, CREDI, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"),
               {QStringLiteral("111110300"), 25, 0, c.banco, c.agencia, c.dvAgencia, c.conta, c.dvConta});
        // Messages of the January run and of the previous case would otherwise be counted for this
        // one.
        log.memo.clear();
        ResultadoTipo r;
        const QStringList linhas = gera(2, 3, {}, &r);
        std::vector<QStringList> nossa;
        // Keeps the rows of this test's account, which is the last column read, and drops that
        // column with mid(0, 5). Exactly one row may remain although March is run again for each
        // case, so a run must replace what it staged for the month before.
        for (const QStringList& l : estagiadas(
                 QStringLiteral("ADP_CCR_BANCARIO"),
                 QStringLiteral("CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE, DVCONTACORRENTE, "
                                "CONTACONTABIL"),
                 3))
            if (l.last() == QLatin1String("111110300")) nossa.push_back(l.mid(0, 5));
        EXPECT_EQ(nossa, std::vector<QStringList>{c.estagiada});
        // Field errors begin with the type's number in brackets, while the balance messages begin
        // with its name, as in "DOMICILIOBANCARIO(2):". Filtering on the beginning keeps the two
        // kinds apart.
        QStringList erros;
        for (const QString& l : std::as_const(log.memo))
            if (l.startsWith(QLatin1String("(2)"))) erros << l;
        EXPECT_EQ(erros, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // A reported value makes the file row an error, not "generated".
        EXPECT_EQ(r.erro, !c.mensagem.isEmpty()) << qPrintable(memo());
        // The item of the account: its children between Entidade and ContaContabil.
        const qsizetype i = linhas.indexOf(QStringLiteral("      <ContaContabil>111110300</ContaContabil>"));
        // The search above compares the whole line with its six blanks of indentation. Without a
        // match there would be no place to start the walk back, so the test stops.
        ASSERT_GE(i, 0);
        QStringList filhos;
        // Walks back from the account to the entity's line, which is common to all cases and left
        // out. Prepending restores the order of the file.
        for (qsizetype j = i - 1; j >= 0 && !linhas[j].contains(QLatin1String("<Entidade>")); --j)
            filhos.prepend(linhas[j].trimmed());
        EXPECT_EQ(filhos, c.filhos);
    }
}

// A value longer than its staging column (10,000 characters for the 20 of
// CONTACORRENTE): one error line naming the record and the field; the
// type's other rows are staged and written, and the file is not "generated".
TEST_F(TiposFixture, OverLongValueIsTheRowsErrorAndTheOtherRowsAreStaged) {
    // The diário's column must first be able to hold the long value; the limit under test is that
    // of the staging column, which keeps its 20 characters.
    exec(QStringLiteral("ALTER TABLE CONDIA_TCE ALTER CONTA_XML TYPE VARCHAR(10000)"));
    exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('111110300', 'D', '(2)')"));
    const QString longa(10000, u'7');
    const QString colunas = QStringLiteral("BALCO, DEBIT, CREDI, BANCO, AGENCIA, CONTA_XML");
    // The bad row comes before the good one, so the test also shows that the run goes on after the
    // error instead of stopping there.
    diario(100, colunas,
           {QStringLiteral("111110300"), 25, 0, QStringLiteral("237"), QStringLiteral("0102"), longa});
    // The same bank and branch as the row above with an account that fits, so the two differ in
    // length of the account number alone and in their amount.
    diario(101, colunas,
           {QStringLiteral("111110300"), 40, 0, QStringLiteral("237"), QStringLiteral("0102"),
            QStringLiteral("4455")});
    ResultadoTipo r;
    const QStringList linhas = gera(2, 3, {}, &r);

    QStringList erros;
    for (const QString& l : std::as_const(log.memo))
        if (l.startsWith(QLatin1String("(2)"))) erros << l;
    // The checks below read erros[0], so anything but one error line has to stop the test here.
    ASSERT_EQ(erros.size(), 1) << qPrintable(memo());
    // The beginning and the end of the line are checked separately. What names the record stands
    // between them and is not fixed by this test. The printed text is cut to 300 characters in
    // case the long value itself ends up in the message.
    EXPECT_TRUE(erros[0].startsWith(QLatin1String("(2)DOMICILIOBANCARIO - ERRO: REGISTRO ")))
        << qPrintable(erros[0].left(300));
    EXPECT_TRUE(erros[0].endsWith(QLatin1String(": O CAMPO CONTACORRENTE TEM 10000 CARACTERES; CABEM 20.")))
        << qPrintable(erros[0].right(300));
    EXPECT_TRUE(r.erro);
    // The other account is staged and in the file.
    std::vector<QStringList> nossa;
    for (const QStringList& l :
         estagiadas(QStringLiteral("ADP_CCR_BANCARIO"), QStringLiteral("CONTACORRENTE, CONTACONTABIL"), 3))
        if (l.last() == QLatin1String("111110300")) nossa.push_back(l);
    // The value is not cut to 20 characters and staged that way: the row with 10,000 has no staged
    // row at all, and 4455 is the only one left for this account.
    EXPECT_EQ(nossa, (std::vector<QStringList>{{QStringLiteral("4455"), QStringLiteral("111110300")}}));
    EXPECT_TRUE(linhas.contains(QStringLiteral("      <ContaCorrente>4455</ContaCorrente>")))
        << qPrintable(linhas.join(QLatin1Char('\n')));
}

// ---- type 3: the creditor -------------------------------------------------------------------

TEST_F(TiposFixture, CreditorElementFollowsTheDocumentKind) {
    // An account without other rows, so the single staged creditor and the single item found below
    // belong to the case.
    exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('213110200', 'C', '(3)')"));
    // The kind picks the element: 1 gives gen:CNPJ, 2 gen:CPF, 3 gen:IdentificacaoEspecial and 4
    // gen:InscricaoGenerica, with the kind as two digits in Tipo. When it is NULL or -1, the row
    // is staged with a NULL kind and still written, as gen:InscricaoGenerica with an empty Tipo,
    // and the run is marked as an error.
    struct Caso {
        db::Value fornTipo;
        const char* tipo; // staged
        QStringList credor;
        bool erro;
    } casos[] = {
        {1,
         "01",
         {"<Credor>", "<gen:CNPJ Tipo=\"01\">", "<gen:Numero>777</gen:Numero>", "</gen:CNPJ>", "</Credor>"},
         false},
        {2,
         "02",
         {"<Credor>", "<gen:CPF Tipo=\"02\">", "<gen:Numero>777</gen:Numero>", "</gen:CPF>", "</Credor>"},
         false},
        {3,
         "03",
         {"<Credor>", "<gen:IdentificacaoEspecial Tipo=\"03\">", "<gen:Numero>777</gen:Numero>",
          "</gen:IdentificacaoEspecial>", "</Credor>"},
         false},
        {4,
         "04",
         {"<Credor>", "<gen:InscricaoGenerica Tipo=\"04\">", "<gen:Numero>777</gen:Numero>",
          "</gen:InscricaoGenerica>", "</Credor>"},
         false},
        {db::Value(),
         "<null>",
         {"<Credor>", "<gen:InscricaoGenerica Tipo=\"\">", "<gen:Numero>777</gen:Numero>",
          "</gen:InscricaoGenerica>", "</Credor>"},
         true},
        // A kind that is no document kind is its row's error.
        {-1,
         "<null>",
         {"<Credor>", "<gen:InscricaoGenerica Tipo=\"\">", "<gen:Numero>777</gen:Numero>",
          "</gen:InscricaoGenerica>", "</Credor>"},
         true},
    };
    // This keeps the fixture's opening of 300.00 for creditor 12345678000190 from being reported
    // as not found when March runs.
    gera(3, 1); // January holds the openings of March
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 100"));
        // The same number, 777, is used for each kind. It has the length of no real document, so
        // the cases also show that the kind decides the element and not the number's length.
        diario(100, QStringLiteral("BALCO, DEBIT, CREDI, FORN_TIPO, FORN_IDENT"),
               {QStringLiteral("213110200"), 0, 9, c.fornTipo, QStringLiteral("777")});
        log.memo.clear();
        ResultadoTipo r;
        const QStringList linhas = gera(3, 3, {}, &r);
        std::vector<QStringList> nossa;
        for (const QStringList& l : estagiadas(QStringLiteral("ADP_CCR_FORNECEDOR"),
                                               QStringLiteral("TIPO, NUMERO, CONTACONTABIL"), 3))
            if (l.last() == QLatin1String("213110200")) nossa.push_back(l);
        EXPECT_EQ(nossa, (std::vector<QStringList>{{QString::fromLatin1(c.tipo), "777", "213110200"}}));
        const qsizetype i = linhas.indexOf(QStringLiteral("      <ContaContabil>213110200</ContaContabil>"));
        // A creditor takes five lines: Credor, the element of the kind, its number and the two
        // closing tags. They stand directly before the account's line, so its index must be at
        // least 5 for the slice below to begin inside the list.
        ASSERT_GE(i, 5);
        QStringList credor;
        for (const QString& l : linhas.mid(i - 5, 5))
            credor << l.trimmed();
        EXPECT_EQ(credor, c.credor);
        EXPECT_EQ(r.erro, c.erro);
        // Two wordings: a NULL kind is called empty, any other value is quoted, so -1 is looked
        // for as "INVÁLIDO: -1". For kinds 1 to 4 the same text must be absent, which is why the
        // result is compared with c.erro instead of being expected true.
        EXPECT_EQ(
            memoTem(
                c.fornTipo.isNull()
                    ? QStringLiteral(
                          "(3)CREDORFORNECEDOR - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO NÃO PODE SER VAZIO")
                    : QStringLiteral("(3)CREDORFORNECEDOR - ERRO: CAMPO \"FORN_TIPO\" DO DIÁRIO INVÁLIDO: ") +
                          c.fornTipo.toString()),
            c.erro);
    }
}

TEST_F(TiposFixture, OneDocumentUnderTwoKindsIsTwoCreditors) {
    // The fixture already has this number under kind 1 with a movement on 6 March. Here it gets a
    // movement under kind 4 in the same account, so the kind is all that separates the two.
    diario(100, QStringLiteral("BALCO, DEBIT, CREDI, FORN_TIPO, FORN_IDENT"),
           {QStringLiteral("213110100"), 0, 9, 4, QStringLiteral("12345678000190")});
    gera(3, 3);
    int n = 0;
    for (const QStringList& l :
         estagiadas(QStringLiteral("ADP_CCR_FORNECEDOR"), QStringLiteral("TIPO, NUMERO"), 3))
        n += l.value(1) == QLatin1String("12345678000190") ? 1 : 0;
    // One row would mean that the kind is not part of the key and that the two creditors' amounts
    // were added together.
    EXPECT_EQ(n, 2);
}

// ---- the revenue code ------------------------------------------------------------------------

TEST_F(TiposFixture, RevenueCodesAreNormalisedInTheQueryNotInTheDiario) {
    // An account of type 4 alone, with no rows in the fixture. Type 4 groups by code and account,
    // so the fixture's credits for 11125001 stay out of the amount checked below.
    exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('621300000', 'C', '(4)')"));
    // Dots are removed first and a code of ten digits is then cut to eight: "1.1.1.2.50.01.99"
    // becomes 1112500199 and then 11125001. Nine characters are left alone, so 172150011 is staged
    // whole and still accepted. A refused code is staged in its dotless form as well: "1.1.A.2.50"
    // becomes 11A250.
    struct Caso {
        const char* nome;
        const char* codre;
        const char* classificacao; // staged
        bool invalido;
    } casos[] = {
        {"oito digitos com pontos", "1.1.1.2.50.01", "11125001", false},
        {"dez digitos", "1112500199", "11125001", false},
        {"com pontos e mais longo", "1.1.1.2.50.01.99", "11125001", false},
        // Read as stored; the revenue table knows its first eight digits.
        {"nove caracteres", "172150011", "172150011", false},
        {"oito digitos", "17215001", "17215001", false},
        {"sintetico", "1.1.1.0.00.00", "11100000", true},
        {"letras", "1.1.A.2.50", "11A250", true},
    };
    int seq = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 100"));
        // No source or vínculo is given, since type 4 does not use them for its key. The credit of
        // 7 is the amount to look for in the staged row.
        diario(++seq, QStringLiteral("BALCO, DEBIT, CREDI, CODRE"),
               {QStringLiteral("621300000"), 0, 7, QString::fromLatin1(c.codre)});
        // Another entity's row with the same code is not this run's.
        exec(QStringLiteral(
                 "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, BALCO, DEBIT, CREDI, CODRE) VALUES "
                 "(?, 2, 4, '2024-03-15', '621300000', 0, 1, ?)"),
             {++seq, QString::fromLatin1(c.codre)});
        log.memo.clear();
        ResultadoTipo r;
        gera(4, 3, {}, &r);
        std::vector<QStringList> nossa;
        for (const QStringList& l :
             estagiadas(QStringLiteral("ADP_CCR_IDENTRECEITA"),
                        QStringLiteral("CLASSIFICACAO, CONTACONTABIL, MOVIMENTOCREDITO"), 3))
            if (l.value(1) == QLatin1String("621300000")) nossa.push_back(l);
        // The other entity's row carries a credit of 1 for the same code and account; if it were
        // read too, the movement would be 8.00.
        EXPECT_EQ(nossa,
                  (std::vector<QStringList>{{QString::fromLatin1(c.classificacao), "621300000", "7.00"}}));
        EXPECT_EQ(r.erro, c.invalido);
        // The message quotes the normalised code, not the one typed, so 11100000 is expected where
        // the diário has "1.1.1.0.00.00".
        EXPECT_EQ(
            memoTem(QStringLiteral("(4)IDENTIFICADORRECEITAS - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA ") +
                    QString::fromLatin1(c.classificacao) + QStringLiteral(" INVÁLIDO PARA AUDESP")),
            c.invalido);
        // The diário keeps the code as it was typed.
        db::Transaction tx(db.connection());
        // Looks for the code exactly as it was inserted. Both rows of the case must be found, this
        // entity's and the other one's, so rewriting CODRE in either of them would fail here.
        EXPECT_EQ(
            tx.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE CODRE = ? AND SEQUENCIA >= 100"),
                      {QString::fromLatin1(c.codre)})
                .toInt(),
            2);
    }
}

TEST_F(TiposFixture, ExemptRevenueCodeOnlyForTheIdentifier) {
    // Removes the fixture's revenues as well, so the code under test is the only one in the items.
    exec(QStringLiteral("DELETE FROM CONDIA_TCE"));
    // Serves types 4 and 18 alike, because account 621200000 belongs to both. The dotted form must
    // come out as 19909900 in each. The date is there for type 18, which reports a row without
    // one.
    diario(100, QStringLiteral("BALCO, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML"),
           {QStringLiteral("621200000"), 0, 60, QStringLiteral("1.9.9.0.99.00"), QStringLiteral("1"),
            QStringLiteral("110"), QStringLiteral("000"), QDate(2024, 3, 15)});
    // Type 5 reads another account and needs its own row. This one holds the code without dots, so
    // both spellings lead to the same expectation.
    diario(101, QStringLiteral("BALCO, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO"),
           {QStringLiteral("621100000"), 0, 60, QStringLiteral("19909900"), QStringLiteral("1"),
            QStringLiteral("110"), QStringLiteral("000")});
    // 19909900 has no row in the revenue table, and type 4 accepts it nonetheless. Types 5 and 18
    // report it, each in its own words, and still write the item with the code.
    struct Caso {
        int tipo;
        QString mensagem; // empty: the code is not checked
    } casos[] = {
        {4, QString()},
        {5, QStringLiteral(
                "(5)RECEITAARRECADAR - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA 19909900 INVÁLIDO PARA "
                "AUDESP")},
        {18, QStringLiteral(
                 "(18)ARRECADAÇÃODIARIA - ERRO: MÓDULO CONTAS -  CODIGO DE RECEITA 19909900 INVÁLIDO PARA "
                 "AUDESP")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        log.memo.clear();
        ResultadoTipo r;
        const QStringList l = itens(c.tipo, 3, QStringLiteral("ClassificacaoEconomicaReceita"), {}, &r);
        EXPECT_EQ(l, QStringList{QStringLiteral(
                         "<ClassificacaoEconomicaReceita>19909900</ClassificacaoEconomicaReceita>")});
        // Other messages may be in the memo, such as those of the revenue comparison of type 18,
        // so only the lines about the code are compared.
        QStringList codigo;
        for (const QString& m : std::as_const(log.memo))
            if (m.contains(QLatin1String("CODIGO DE RECEITA"))) codigo << m;
        EXPECT_EQ(codigo, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // The collections in RECEIT still add up to 1650 while the diário now holds 60 for the
        // account, so the error flag of type 18 says nothing about the code here.
        if (c.tipo != 18) { // type 18 also compares the month's revenue
            EXPECT_EQ(r.erro, !c.mensagem.isEmpty());
        }
    }
}

// ---- codes of application -----------------------------------------------------------------

TEST_F(TiposFixture, CodeOfApplicationByEachTypesRule) {
    const db::Value nulo;
    // Group 001 becomes 11000 whatever its desdobro: 001/001 is accepted and 001/005 gives the
    // same code but an error. 264/001 is staged as 264001 and written as 2642001, so the table and
    // the file are expected separately. 999/999 and an empty vínculo are no code for types 5 and 6
    // and leave the element out without a report. Type 18 reports both and even writes 999999.
    struct Caso {
        int tipo;
        db::Value grupo, desdobro;
        const char* estagiado;
        const char* item; // CodigoAplicacao, nullptr: no element
        bool erro;
    } casos[] = {
        // Types 5 and 6 with their option: "999999" and "000000" are no code.
        {5, QStringLiteral("001"), QStringLiteral("005"), "11000", "11000", true},
        {5, QStringLiteral("001"), QStringLiteral("001"), "11000", "11000", false},
        {5, QStringLiteral("110"), QStringLiteral("000"), "110000", "110000", false},
        {5, QStringLiteral("264"), QStringLiteral("001"), "264001", "2642001", false},
        {5, QStringLiteral("999"), QStringLiteral("999"), "<null>", nullptr, false},
        {5, nulo, nulo, "<null>", nullptr, false},
        {6, QStringLiteral("001"), QStringLiteral("005"), "11000", "11000", true},
        {6, QStringLiteral("110"), QStringLiteral("000"), "110000", "110000", false},
        {6, QStringLiteral("264"), QStringLiteral("001"), "264001", "2642001", false},
        {6, QStringLiteral("999"), QStringLiteral("999"), "<null>", nullptr, false},
        {6, nulo, nulo, "<null>", nullptr, false},
        // Type 18 checks every vínculo and reports an empty one.
        {18, QStringLiteral("001"), QStringLiteral("005"), "11000", "11000", true},
        {18, QStringLiteral("110"), QStringLiteral("000"), "110000", "110000", false},
        {18, QStringLiteral("264"), QStringLiteral("001"), "264001", "2642001", false},
        {18, QStringLiteral("999"), QStringLiteral("999"), "999999", "999999", true},
        {18, nulo, nulo, "<null>", nullptr, true},
    };
    // The staging table and the account of each type, so that one loop can serve the three.
    const std::map<int, std::pair<QString, QString>> tabela{
        {5, {QStringLiteral("ADP_CCR_ARRECRECEITA"), QStringLiteral("621100000")}},
        {6, {QStringLiteral("ADP_CCR_PREVRECORC"), QStringLiteral("521100000")}},
        {18, {QStringLiteral("ADP_CCR_ARRECADACAODIARIA"), QStringLiteral("621200000")}}};
    // The collections agree with the accounting module whatever the case.
    exec(QStringLiteral("DELETE FROM RECEIT"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.grupo.toString().toStdString() << "/"
                                        << c.desdobro.toString().toStdString());
        // The previous case's row goes too, so one staged row and at most one element can come
        // from the run.
        exec(QStringLiteral("DELETE FROM CONDIA_TCE"));
        const auto& [nome, conta] = tabela.at(c.tipo);
        // Debit and credit of 8 give the row a movement and cancel out. With RECEIT emptied above,
        // type 18 then has no difference to report, and the error flag depends on the code of
        // application alone. The columns cover the needs of the three types: MES for type 6,
        // DATA_XML for type 18.
        diario(100,
               QStringLiteral("BALCO, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES, DATA_XML"),
               {conta, 8, 8, QStringLiteral("11125001"), QStringLiteral("1"), c.grupo, c.desdobro, 3,
                QDate(2024, 3, 15)});
        log.memo.clear();
        ResultadoTipo r;
        // Both options are switched on for every case: type 5 follows vincAudesp and type 6
        // vincPrevRecOrc, as the cases further up show.
        const QStringList l = itens(c.tipo, 3, QStringLiteral("CodigoAplicacao"),
                                    {.vincAudesp = true, .vincPrevRecOrc = true}, &r);
        EXPECT_EQ(estagiadas(nome, QStringLiteral("CODIGOAPLICACAO"), 3),
                  std::vector<QStringList>{{QString::fromLatin1(c.estagiado)}});
        // When no code is expected the list must be empty: the element is left out, not written
        // without content.
        EXPECT_EQ(l, c.item ? QStringList{QStringLiteral("<CodigoAplicacao>%1</CodigoAplicacao>").arg(c.item)}
                            : QStringList());
        EXPECT_EQ(r.erro, c.erro) << qPrintable(memo());
    }
}

// ---- row reports --------------------------------------------------------------------------

TEST_F(TiposFixture, OneBadValueIsOneRowErrorAndTheRowIsStillWritten) {
    const db::Value nulo;
    // A value can be short and still good: source "7" is padded to 07 without a message. A blank
    // source, or "X1", is reported and leaves <FonteRecursos/>. An empty month is written as 0 and
    // an empty date as <MesDia/>, each with a detail report besides the error line.
    struct Caso {
        const char* nome;
        int tipo;
        const char* conta;
        db::Value fongrupo, mes, data;
        // The memo may hold further lines; an empty list means that the run must not be marked as
        // an error.
        QStringList mensagens; // lines the memo must hold
        QString item;          // a line the item must hold
    } casos[] = {
        {"5 sem fonte",
         5,
         "621100000",
         QStringLiteral(" "),
         3,
         QDate(2024, 3, 15),
         {QStringLiteral(
             "(5)RECEITAARRECADAR - ERRO: CAMPO \"FONGRUPO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO")},
         QStringLiteral("<FonteRecursos/>")},
        {"5 fonte de um digito",
         5,
         "621100000",
         QStringLiteral("7"),
         3,
         QDate(2024, 3, 15),
         {},
         QStringLiteral("<FonteRecursos>07</FonteRecursos>")},
        {"6 sem mes",
         6,
         "521100000",
         QStringLiteral("1"),
         nulo,
         QDate(2024, 3, 15),
         {QStringLiteral(
              "(6)PREVISAORECEITAORCAMENTARIA - ERRO: CAMPO \"MES\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"),
          QStringLiteral("ERRO TAG: (6)PREVISAORECEITAORCAMENTARIA "),
          QStringLiteral("**Campo Mês da Previsão de Receita (MES) não pode ser vazio")},
         QStringLiteral("<Mes>0</Mes>")},
        {"18 fonte de um digito",
         18,
         "621200000",
         QStringLiteral("7"),
         nulo,
         QDate(2024, 3, 15),
         {},
         QStringLiteral("<FonteRecursos>07</FonteRecursos>")},
        // A source that is not a number ends nothing but its row.
        {"18 fonte nao numerica",
         18,
         "621200000",
         QStringLiteral("X1"),
         nulo,
         QDate(2024, 3, 15),
         {QStringLiteral(
             "(18)ARRECADAÇÃODIARIA - ERRO: CAMPO \"FONGRUPO\" DO ZAZUVA ZOZUR NÃO É NUMÉRICO: X1")},
         QStringLiteral("<FonteRecursos/>")},
        {"18 sem data",
         18,
         "621200000",
         QStringLiteral("1"),
         nulo,
         nulo,
         {QStringLiteral(
              "(18)ARRECADAÇÃODIARIA - ERRO: CAMPO \"DATA_XML\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"),
          QStringLiteral("ERRO TAG: (18)ARRECADACAODIARIA"),
          QStringLiteral("**Campo Data da Arrecadação (DATA_XML) não pode ser vazio")},
         QStringLiteral("<MesDia/>")},
    };
    // Matches the row inserted below, whose debit and credit cancel out, so the revenue comparison
    // of type 18 adds no error of its own.
    exec(QStringLiteral("DELETE FROM RECEIT"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM CONDIA_TCE"));
        // Everything but the source, the month and the date is valid, so an error can only come
        // from these three. The vínculo 110/000 is one that type 18 accepts.
        diario(100,
               QStringLiteral("BALCO, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES, DATA_XML"),
               {QString::fromLatin1(c.conta), 8, 8, QStringLiteral("11125001"), c.fongrupo,
                QStringLiteral("110"), QStringLiteral("000"), c.mes, c.data});
        log.memo.clear();
        ResultadoTipo r;
        const QStringList linhas = gera(c.tipo, 3, {}, &r);
        for (const QString& m : c.mensagens)
            EXPECT_TRUE(memoTem(m)) << qPrintable(m) << "\n" << qPrintable(memo());
        EXPECT_EQ(r.erro, !c.mensagens.isEmpty());
        // The row is neither dropped because of its bad value nor written a second time.
        EXPECT_EQ(r.itens, 1);
        bool tem = false;
        for (const QString& l : linhas)
            tem = tem || l.trimmed() == c.item;
        EXPECT_TRUE(tem) << qPrintable(linhas.join(QLatin1Char('\n')));
    }
}

// ---- the checks of the diário ---------------------------------------------------------------

TEST_F(TiposFixture, RequiredDetailLinesFollowTheTypesOrderAndOption) {
    // CODRE, FONGRUPO and the vínculo are not given and therefore NULL, which makes this the row
    // that the detail report must describe. EVENTO and GRUPO are filled because the heading of the
    // report quotes them.
    diario(100, QStringLiteral("BALCO, DEBIT, CREDI, EVENTO, GRUPO, DISCRI"),
           {QStringLiteral("621100000"), 0, 5, QStringLiteral("E1"), QStringLiteral("G1"),
            QStringLiteral("SEM DETALHE")});
    // Finds the report of this one row: CONTROLE is its sequence number, 100, and the launch type
    // 4 that diario() sets appears as its description.
    const QString cabeca =
        QStringLiteral("TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: E1 -- GRUPO: G1 -- "
                       "CONTROLE: 100");
    // The option decides whether the vínculo is required: without it two fields are listed, with
    // it four, in the order given here.
    struct Caso {
        const char* nome;
        OpcoesVinculo vinculo;
        QStringList linhas;
    } casos[] = {
        {"sem VINC_AUDESP",
         {},
         {QStringLiteral("**Campo Código da Receita (CODRE) não pode ser vazio"),
          QStringLiteral("**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio")}},
        // The desdobro's line names VINGRUPO in its label.
        {"com VINC_AUDESP",
         {.vincAudesp = true},
         {QStringLiteral("**Campo Código da Receita (CODRE) não pode ser vazio"),
          QStringLiteral("**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"),
          QStringLiteral("**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio"),
          QStringLiteral("**Campo Desdobro do Código de Aplicação (VINGRUPO) não pode ser vazio")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        log.memo.clear();
        gera(5, 3, c.vinculo);
        const qsizetype i = log.memo.indexOf(cabeca);
        ASSERT_GE(i, 2) << qPrintable(memo());
        EXPECT_EQ(log.memo.at(i - 3), QStringLiteral("ERRO TAG: (5)RECEITAARRECADAR "));
        // The list of empty fields starts three lines below the heading. The line of 97 equal
        // signs has to follow directly after it, which shows that no further field was listed.
        EXPECT_EQ(log.memo.mid(i + 3, c.linhas.size()), c.linhas);
        EXPECT_EQ(log.memo.value(i + 3 + c.linhas.size()), QString(97, u'='));
    }
}

TEST_F(TiposFixture, ClosingDetailLinesOfAnAccountClosedAtZero) {
    // Per type: an account of its own whose two details cancel out.
    struct Caso {
        // The details are listed at the closing although the account as a whole is zero. Each case
        // has one detail with a debit of 10 and one with a credit of 10 whose keys differ, in some
        // cases by a single value, such as the source for type 5, the month for type 6 or the day
        // for type 18.
        int tipo;
        const char* conta;
        QString colunas;
        std::vector<db::Value> a, b; // the two details' key values
        // The key is shown mostly as the diário has it: source 1 and document kind 1 without
        // padding, and vínculo 110.000 with a dot. The revenue code is the exception and appears
        // normalised, 1.1.1.2.50.01 as 11125001. NULL check digits leave their place empty.
        QStringList linhas;
    } casos[] = {
        {2,
         "111110900",
         QStringLiteral("BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"),
         {QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
          QStringLiteral("4")},
         {QStringLiteral("237"), QStringLiteral("5"), db::Value(), QStringLiteral("6"), db::Value()},
         {QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 111110900; BANCO: 001; AGENCIA: 1; DIG. AGENCIA: 2; "
              "CONTA: 3; DIG. CONTA: 4 == SALDO: 10.00"),
          QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 111110900; BANCO: 237; AGENCIA: 5; DIG. AGENCIA: ; "
              "CONTA: 6; DIG. CONTA:  == SALDO: -10.00")}},
        {3,
         "213110900",
         QStringLiteral("FORN_TIPO, FORN_IDENT"),
         {1, QStringLiteral("77")},
         {2, QStringLiteral("88")},
         {QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 213110900; DOCUMENTO: 77; TIPO DOCUMENTO: 1 == SALDO: "
              "10.00"),
          QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 213110900; DOCUMENTO: 88; TIPO DOCUMENTO: 2 == SALDO: "
              "-10.00")}},
        {4,
         "621900000",
         QStringLiteral("CODRE"),
         {QStringLiteral("1.1.1.2.50.01")},
         {QStringLiteral("17215001")},
         {QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 621900000; RECEITA: 11125001 == SALDO: 10.00"),
          QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 621900000; RECEITA: 17215001 == SALDO: -10.00")}},
        {5,
         "621900000",
         QStringLiteral("CODRE, FONGRUPO"),
         {QStringLiteral("11125001"), QStringLiteral("1")},
         {QStringLiteral("11125001"), QStringLiteral("2")},
         {QStringLiteral("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 621900000; FONTE: 1; RECEITA: 11125001 == "
                         "SALDO: 10.00"),
          QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 621900000; FONTE: 2; RECEITA: 11125001 == SALDO: "
              "-10.00")}},
        {6,
         "521900000",
         QStringLiteral("CODRE, FONGRUPO, MES"),
         {QStringLiteral("11125001"), QStringLiteral("1"), 3},
         {QStringLiteral("11125001"), QStringLiteral("1"), 4},
         {QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 521900000; FONTE: 1; MÊS: 3; RECEITA: 11125001 == "
              "SALDO: 10.00"),
          QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 521900000; FONTE: 1; MÊS: 4; RECEITA: 11125001 == "
              "SALDO: -10.00")}},
        {18,
         "621900000",
         QStringLiteral("CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML"),
         {QStringLiteral("11125001"), QStringLiteral("1"), QStringLiteral("110"), QStringLiteral("000"),
          QDate(2024, 3, 15)},
         {QStringLiteral("11125001"), QStringLiteral("1"), QStringLiteral("110"), QStringLiteral("000"),
          QDate(2024, 3, 16)},
         {QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 621900000; RECEITA: 11125001; FONTE: 1; VINCULO: "
              "110.000; DATA: 2024-03-15 == SALDO: 10.00"),
          QStringLiteral(
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 621900000; RECEITA: 11125001; FONTE: 1; VINCULO: "
              "110.000; DATA: 2024-03-16 == SALDO: -10.00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 100"));
        // Account 621900000 is used for types 4, 5 and 18 in turn, so its row from an earlier case
        // is removed before it is registered for the type at hand. Otherwise the account would
        // belong to two types at once.
        exec(QStringLiteral("DELETE FROM CONPLA_TCE WHERE BALCO = ?"), {QString::fromLatin1(c.conta)});
        // Every account is registered with nature D, even the revenue ones, so the detail with the
        // debit is shown as 10.00 and the one with the credit as -10.00.
        exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES (?, 'D', ?)"),
             {QString::fromLatin1(c.conta), QStringLiteral("(%1)").arg(c.tipo)});
        // Account, debit and credit come first, then the key's values, in the order of the column
        // list used below. 10 - 0 and 0 - 10 add up to zero for the account.
        std::vector<db::Value> a{QString::fromLatin1(c.conta), 10, 0}, b{QString::fromLatin1(c.conta), 0, 10};
        a.insert(a.end(), c.a.begin(), c.a.end());
        b.insert(b.end(), c.b.begin(), c.b.end());
        diario(100, QStringLiteral("BALCO, DEBIT, CREDI, ") + c.colunas, a);
        diario(101, QStringLiteral("BALCO, DEBIT, CREDI, ") + c.colunas, b);
        log.memo.clear();
        // Month 13, the partial closing.
        gera(c.tipo, 13);
        const qsizetype i =
            log.memo.indexOf(QStringLiteral("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS "));
        ASSERT_GE(i, 0) << qPrintable(memo());
        // One line stands between the remark and the details and is not compared. The debit's
        // detail must be the first of the two.
        EXPECT_EQ(log.memo.mid(i + 2, 2), c.linhas);
    }
}

// ---- the balance messages -------------------------------------------------------------------

TEST_F(TiposFixture, OpeningNotFoundInTheEarlierMonthsNamesTheTypesKey) {
    // Types 4 and 18 are not listed: their March rows in this fixture open with 0.00. In the
    // others the first key opens with a balance, 500.00, 300.00, 5000.00 and 3000.00.
    struct Caso {
        int tipo;
        QString mensagem;
    } casos[] = {
        {2, QStringLiteral(
                "DOMICILIOBANCARIO(2): DOMICILIO BANCÁRIO >= BANCO: 001, AGENCIA: 1234, CONTA CORRENTE: "
                "98765, CONTA CONTABIL: 111110200, ENTIDADE VOXA: 1 COM SALDO DE 500.00 E NÃO ENCONTRANDO NO "
                "XML ANTERIOR!")},
        {3,
         QStringLiteral("CREDOR/FORNECEDOR(3): CREDOR/FORNECEDOR >= NUMERO: 12345678000190, TIPO: 01, CONTA "
                        "CONTABIL: 213110100, ENTIDADE VOXA: 1 COM SALDO DE 300.00 E NÃO ENCONTRANDO NO XML "
                        "ANTERIOR!")},
        {5, QStringLiteral(
                "RECEITAARRECADAR(5): RECEITA >=  CLASSIFICAÇÃO: 11125001, FONTE DE RECURSO: 01, CONTA "
                "CONTABIL: 621100000, ENTIDADE VOXA: 1 COM SALDO DE 5000.00 E NÃO ENCONTRANDO NO XML "
                "ANTERIOR!")},
        {6, QStringLiteral(
                "PREVISÃORECEITAORÇAMENTÁRIA(6): RECEITA >= CLASSIFICAÇÃO: 11125001, FONTE DE RECURSO: 01, "
                "CONTA CONTABIL: 521100000, ENTIDADE VOXA: 1 COM SALDO DE 3000.00 E NÃO ENCONTRANDO NO XML "
                "ANTERIOR!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        log.memo.clear();
        // Nothing has been staged for the months before, so the opening that the diário gives for
        // March has nothing to match.
        gera(c.tipo, 3);
        EXPECT_TRUE(memoTem(c.mensagem)) << qPrintable(memo());
        // January holds the keys: March finds its opening there.
        gera(c.tipo, 1);
        log.memo.clear();
        // March runs a second time with the same diário. The one difference is what January has
        // staged meanwhile, so that is what silences the message.
        gera(c.tipo, 3);
        // Looks for the word in the whole memo and so rules out both messages, the opening not
        // found and the opening that differs.
        EXPECT_FALSE(memo().contains(QLatin1String("ANTERIOR"))) << qPrintable(memo());
    }
}

TEST_F(TiposFixture, WithoutTheOptionTheCodeOfApplicationIsNoPartOfTheEarlierKey) {
    // January staged with VINC_AUDESP, March without it: the opening of
    // source 01 and code 11125001 is found in January's row with a code.
    gera(5, 1, {.vincAudesp = true});
    // Makes sure that January really was staged with a code; with NULL there, the March run below
    // would prove nothing.
    ASSERT_EQ(
        estagiadas(QStringLiteral("ADP_CCR_ARRECRECEITA"), QStringLiteral("CODIGOAPLICACAO"), 1).front(),
        QStringList{QStringLiteral("110000")});
    log.memo.clear();
    gera(5, 3);
    EXPECT_FALSE(memo().contains(QLatin1String("ANTERIOR"))) << qPrintable(memo());
    // With the option the code is part of the key: a vínculo 264001 that
    // opens March was not staged in January.
    log.memo.clear();
    // Moves the debit of 300 from March into January, after January was staged. It becomes part of
    // March's opening for 264001, a key that January's rows do not have because January is not run
    // again.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET DATAE = '2024-01-20' WHERE SEQUENCIA = 33"));
    // A key without a movement in the month is not staged. This debit of 1 gives 264001 one in
    // March, so that its opening of 300.00 is looked up.
    diario(100, QStringLiteral("BALCO, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO"),
           {QStringLiteral("621100000"), 1, 0, QStringLiteral("11125001"), QStringLiteral("1"),
            QStringLiteral("264"), QStringLiteral("001")});
    gera(5, 3, {.vincAudesp = true});
    EXPECT_TRUE(memoTem(
        QStringLiteral("RECEITAARRECADAR(5): RECEITA >=  CLASSIFICAÇÃO: 11125001, FONTE DE RECURSO: 01, "
                       "CODIGO DE APLICAÇÃO: 264001, CONTA CONTABIL: 621100000, ENTIDADE VOXA: 1 COM SALDO "
                       "DE 300.00 E NÃO ENCONTRANDO NO XML ANTERIOR!")))
        << qPrintable(memo());
}

TEST_F(TiposFixture, OpeningDifferentFromTheEarlierMonth) {
    gera(3, 1);
    // Stands for an earlier month whose figures no longer agree with the diário: January's final
    // balance becomes 250, while the diário still gives 300 as March's opening. March compares the
    // two and quotes both. MES and TIPO are two-character texts here.
    exec(QStringLiteral("UPDATE ADP_CCR_FORNECEDOR SET SALDOFINAL = 250 WHERE MES = '01' AND TIPO = '01'"));
    log.memo.clear();
    gera(3, 3);
    EXPECT_TRUE(memoTem(
        QStringLiteral("CREDOR/FORNECEDOR(3): SALDO DO XML ANTERIOR (250.00) DIFERENTE DO SALDO DO "
                       "DIÁRIO (300.00) PARA O CREDOR/FORNECEDOR >= NUMERO: 12345678000190, TIPO: 01, "
                       "CONTA CONTABIL: 213110100, ENTIDADE VOXA: 1!")))
        << qPrintable(memo());
}

TEST_F(TiposFixture, InvertedNatureAndTheAdviceThatFollows) {
    // Two accounts are enough, as just types 2 and 4 are run below.
    naoInvertidas = {{QStringLiteral("111110200"), QStringLiteral("D")},
                     {QStringLiteral("621200000"), QStringLiteral("C")}};
    // For type 4 the credits of 1000 and 200 now meet a debit of 2000. That leaves 800.00 on the
    // debit side of an account whose nature is C.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 2000, CREDI = 0 WHERE SEQUENCIA = 22"));
    // For type 2 the opening debit of 500 meets a credit of 900, which leaves 400.00 on the credit
    // side of an account whose nature is D.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 0, CREDI = 900 WHERE SEQUENCIA = 2"));
    const QString asteriscos(101, u'*');
    struct Caso {
        int tipo;
        QString mensagem;
        QStringList fim; // the memo's last lines
    } casos[] = {
        {2,
         QStringLiteral(
             "DOMICILIOBANCARIO(2): DOMICILIO BANCÁRIO >= BANCO: 001, AGENCIA: 1234, CONTA CORRENTE: 98765, "
             "CONTA CONTABIL: 111110200, ENTIDADE VOXA: 1 COM SALDO FINAL DE 400.00 INVERTIDO EM RELAÇÃO A "
             "SUA NATUREZA!"),
         {QStringLiteral(
              "SOLUÇÃO: ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E "
              "AJUSTE DE SALDOS <DOMICILIO BANCARIO>\" E EFETUE OS DEVIDOS ACERTOS"),
          asteriscos, QString(), QString()}},
        // Type 4 words it its own way and gives no advice.
        {4,
         QStringLiteral(
             "IDENTIFICADORRECEITAS(4): RECEITA >=  CLASSIFICAÇÃO: 11125001, CONTA CONTABIL: 621200000, "
             "ENTIDADE VOXA: 1 COM SALDO FINAL INVERTIDO DE 800.00 EM RELAÇÃO A SUA NATUREZA!"),
         {asteriscos, QString(), QString()}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        log.memo.clear();
        gera(c.tipo, 3);
        // The message may stand anywhere in the memo, because the opening of type 2, with no
        // January staged, is reported as well.
        EXPECT_TRUE(memoTem(c.mensagem)) << qPrintable(memo());
        // Takes as many lines from the end as the case lists, so the advice and the asterisks must
        // close the memo, followed by two empty lines.
        EXPECT_EQ(log.memo.mid(log.memo.size() - c.fim.size()), c.fim);
    }
}

// ---- type 18: the revenue of the accounting module --------------------------------------------

TEST_F(TiposFixture, DailyCollectionComparesTheBudgetRevenue) {
    // The totals run from the start of the year and not over March alone. RECEIT has 150 + 1200 +
    // 300 = 1650, and the diário has the February credit of 150 plus 1000, 200 and 300 in March,
    // also 1650.
    ResultadoTipo r;
    gera(18, 3, {}, &r);
    EXPECT_FALSE(r.erro) << qPrintable(memo());
    EXPECT_FALSE(memo().contains(QLatin1String("MODULO CONTAS")));

    // Takes 200 off the collection of 5 March: 150 + 1000 + 300 = 1450, while the diário stays at
    // 1650. The amounts are expected in Brazilian notation, with a dot for thousands and a comma
    // for decimals.
    exec(QStringLiteral("UPDATE RECEIT SET VAREC = 1000 WHERE NLANC = 2"));
    log.memo.clear();
    gera(18, 3, {}, &r);
    EXPECT_TRUE(r.erro);
    // A difference is visible in the state of the file's row in the log too, not just in the memo.
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
    EXPECT_TRUE(
        memoTem(QStringLiteral("-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------")));
    EXPECT_TRUE(memoTem(QStringLiteral("MODULO CONTAS        =1.450,00")));
    EXPECT_TRUE(memoTem(QStringLiteral("MÓDULO DIÁRIO-AUDESP =1.650,00")));
    // The items are written all the same.
    EXPECT_EQ(r.itens, 2);
}

TEST_F(TiposFixture, DailyCollectionSplitsByDay) {
    // Has the same code, source and vínculo as the fixture's credits of 5 March and differs by one
    // day.
    diario(100, QStringLiteral("BALCO, DEBIT, CREDI, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML"),
           {QStringLiteral("621200000"), 0, 10, QStringLiteral("11125001"), QStringLiteral("1"),
            QStringLiteral("110"), QStringLiteral("000"), QDate(2024, 3, 6)});
    // 20 March comes first since the rows are not ordered by date alone: its code of application,
    // 11000, is staged before 110000. Within 110000 the days follow each other.
    EXPECT_EQ(itens(18, 3, QStringLiteral("MesDia")),
              (QStringList{QStringLiteral("<MesDia>2024-03-20</MesDia>"),
                           QStringLiteral("<MesDia>2024-03-05</MesDia>"),
                           QStringLiteral("<MesDia>2024-03-06</MesDia>")}));
}

// ---- the joint package ----------------------------------------------------------------------

TEST_F(TiposFixture, JointPackageWritesEveryEntitysStagedRows) {
    // The chamber's own creditor, staged by its own isolated run.
    exec(QStringLiteral(
        "INSERT INTO ADP_CCR_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, "
        "CONTACONTABIL, TIPO, NUMERO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
        "SALDOFINAL, NATFINAL) VALUES (0, 2, 200, '03', '2024', '213110100', '02', '999', 0, 'C', 5, 0, "
        "5, 'C')"));
    // The run for entity 1 stages and writes its four creditors of March. The chamber's row,
    // inserted directly above with entity 200, is neither written by this run nor removed by it,
    // which the joint run below depends on.
    const QStringList isolado = itens(3, 3, QStringLiteral("Entidade"));
    EXPECT_EQ(isolado.size(), 4);
    EXPECT_FALSE(isolado.contains(QStringLiteral("<Entidade>200</Entidade>")));
    QStringList conjunto;
    // itens() has no parameter for the package, so the lines are filtered here.
    for (const QString& l : gera(3, 3, {}, nullptr, Pacote::Conjunto))
        if (l.trimmed().startsWith(QLatin1String("<Entidade>"))) conjunto << l.trimmed();
    // The four creditors of entity 1 and the chamber's one. The chamber has no diário rows in the
    // fixture, so its item can only come from the staging table.
    EXPECT_EQ(conjunto.size(), 5);
    EXPECT_TRUE(conjunto.contains(QStringLiteral("<Entidade>200</Entidade>")));
}

// ---- the file --------------------------------------------------------------------------------

TEST_F(TiposFixture, FileOfTheMonthAndOfTheClosings) {
    // These runs get no OpcoesVinculo from the test, unlike those through gera(), so the options
    // are switched on in the settings row.
    exec(QStringLiteral("UPDATE CADCLI SET VINC_AUDESP = 'S', VINC_PREVRECORC_AUDESP = 'S'"));
    // March goes first and leaves its staged rows to the closings, all in one database. The order
    // belongs to the test: a month left out or moved could change the balance messages or the
    // files that follow.
    for (const int mes : {3, 13, 14}) {
        SCOPED_TRACE(mes);
        log.memo.clear();
        const QByteArray bytes = test::arquivoDoMes(contexto(mes), dm);
        // An empty file would make the checks below fail without saying why; the memo printed here
        // holds the reason.
        ASSERT_FALSE(bytes.isEmpty()) << qPrintable(memo());
        EXPECT_TRUE(test::parsesAsXml(bytes));
        // Each month has its own reference file, numbered with two digits: mes03, mes13 and mes14.
        // A change to a fixture row or to the layout has to be carried into these files.
        EXPECT_TRUE(test::matchesGolden(
            bytes,
            QStringLiteral("contascorrentes/tipos_2_6_18_mes%1.xml").arg(mes, 2, 10, QLatin1Char('0'))));
        // Every type of the fixture has items in each of these months (the
        // closing months' elements may carry the file's suffix).
        for (const char* tag : {"<DomicilioBancario", "<CredorFornecedor", "<IdentificadorReceitas",
                                "<ReceitaArrecadar", "<PrevisaoReceitaOrcamentaria", "<ArrecadacaoDiaria"})
            EXPECT_TRUE(bytes.contains(tag)) << tag;
    }
}

} // namespace
} // namespace voxa::monthly::contascorrentes
