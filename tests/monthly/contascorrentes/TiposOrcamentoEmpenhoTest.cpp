// Conta-corrente types 7 (appropriation), 8 (appropriation changes), 9
// (commitment issue) and 12 (disbursement schedule) on one small fixture:
// the prefeitura (1) with a budget entity found through CODLO (key A) or
// given in the diário (key B), entries of January to March and the
// closing launch types 33 and 34 of 31 December.
#include "core/base/Dialogs.h"
#include "core/base/FormatoXml.h"
#include "core/session/EscopoEntidades.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Tipos.h"

#include "ArquivoDoMes.h"
#include "GoldenFiles.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa::monthly::contascorrentes {
namespace {

// Columns of the diário rows below.
#define DIARIO                                                                                                         \
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, "    \
    "CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, "

// One SQL script, joined by the compiler from adjacent literals; each DIARIO row finishes the
// column list that the macro leaves open. Tests address diário rows by SEQUENCIA (5, 21, 31 and 42
// are entries of March), so renumbering a row changes what their UPDATE hits. Key A of type 7 runs
// 1000 - 200 in March - 100 by launch 33 = 700, and launch 34 takes that 700 to zero. A changed
// amount therefore needs its closing entry, the expected rows and the golden files changed with
// it.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML, VINC_AUDESP, VINC_CRODES_AUDESP, CONVERSAO_DIARIO) VALUES ('2024', 'SP', 1, 'I', 'S', NULL, 'S', 'S', 'N');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '02', 'SECRETARIA', 12);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', '01', '010201', 'GABINETE', 34);
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('522110100', 'D', '(7)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('622110100', 'C', '(7)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('522120100', 'D', '(8)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('522920101', 'D', '(9)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('721110100', 'D', '(12)', 'N');
)SQL"
    // Type 7: key A (entity by CODLO, dotted category) and key B (UO 3, UE 7
    // in the diário, undotted category, no código de aplicação).
    DIARIO "DISCRI) VALUES (1, 1, '522110100', 2, '2024-01-02', 1000, 0, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', 'A');\n"
    DIARIO "DISCRI) VALUES (2, 1, '622110100', 2, '2024-01-02', 0, 1000, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', 'A');\n"
    DIARIO "DISCRI) VALUES (3, 1, '522110100', 4, '2024-02-05', 400, 0, NULL, 3, 7, '10', '301', '0002', '1001', '33903900', '2', NULL, NULL, 'B');\n"
    DIARIO "DISCRI) VALUES (4, 1, '622110100', 4, '2024-02-05', 0, 400, NULL, 3, 7, '10', '301', '0002', '1001', '33903900', '2', NULL, NULL, 'B');\n"
    DIARIO "DISCRI) VALUES (5, 1, '622110100', 4, '2024-03-10', 200, 0, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', 'A');\n"
    DIARIO "DISCRI) VALUES (6, 1, '622110100', 33, '2024-12-31', 100, 0, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', 'A');\n"
    DIARIO "DISCRI) VALUES (7, 1, '522110100', 34, '2024-12-31', 0, 1000, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', 'A');\n"
    DIARIO "DISCRI) VALUES (8, 1, '622110100', 34, '2024-12-31', 700, 0, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', 'A');\n"
    DIARIO "DISCRI) VALUES (9, 1, '522110100', 34, '2024-12-31', 0, 400, NULL, 3, 7, '10', '301', '0002', '1001', '33903900', '2', NULL, NULL, 'B');\n"
    DIARIO "DISCRI) VALUES (10, 1, '622110100', 34, '2024-12-31', 400, 0, NULL, 3, 7, '10', '301', '0002', '1001', '33903900', '2', NULL, NULL, 'B');\n"
    // Type 8: a decree and a change without its act.
    DIARIO "DATA_XML, NUMEROATO, TIPOATO) VALUES (20, 1, '522120100', 4, '2024-02-15', 300, 0, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '2024-02-15', ' 123 ', 'DEC');\n"
    DIARIO "DATA_XML, NUMEROATO, TIPOATO) VALUES (21, 1, '522120100', 4, '2024-03-05', 50, 0, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '2024-03-05', NULL, NULL);\n"
    DIARIO "DATA_XML, NUMEROATO, TIPOATO) VALUES (22, 1, '522120100', 34, '2024-12-31', 0, 300, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '2024-02-15', ' 123 ', 'DEC');\n"
    DIARIO "DATA_XML, NUMEROATO, TIPOATO) VALUES (23, 1, '522120100', 34, '2024-12-31', 0, 50, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '2024-03-05', NULL, NULL);\n"
    // Type 9: commitment 15 without bidding (code 6), reinforced in March;
    // commitment 16 with bidding 1, partly cancelled at the partial closing.
    DIARIO "NDOC, ANO_DOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC, DATA_XML) VALUES (30, 1, '522920101', 4, '2024-02-10', 500, 0, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '15', '2024', 1, 1, '12345678000199', '1', '6', NULL, '2024-02-10');\n"
    DIARIO "NDOC, ANO_DOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC, DATA_XML) VALUES (31, 1, '522920101', 4, '2024-03-12', 100, 0, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '15', '2024', 1, 1, '12345678000199', '1', '6', NULL, '2024-02-10');\n"
    DIARIO "NDOC, ANO_DOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC, DATA_XML) VALUES (32, 1, '522920101', 4, '2024-03-20', 250, 0, NULL, 3, 7, '10', '301', '0002', '1001', '33903900', '2', '264', '001', '16', '2024', 2, 2, '12345678909', '2', '1', '12/2024', '2024-03-20');\n"
    DIARIO "NDOC, ANO_DOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC, DATA_XML) VALUES (33, 1, '522920101', 32, '2024-12-31', 0, 50, NULL, 3, 7, '10', '301', '0002', '1001', '33903900', '2', '264', '001', '16', '2024', 2, 2, '12345678909', '2', '1', '12/2024', '2024-03-20');\n"
    DIARIO "NDOC, ANO_DOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC, DATA_XML) VALUES (34, 1, '522920101', 34, '2024-12-31', 0, 600, '010201', NULL, NULL, '04', '122', '0001', '2001', '3.3.90.30.01', '1', '110', '000', '15', '2024', 1, 1, '12345678000199', '1', '6', NULL, '2024-02-10');\n"
    DIARIO "NDOC, ANO_DOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC, DATA_XML) VALUES (35, 1, '522920101', 34, '2024-12-31', 0, 200, NULL, 3, 7, '10', '301', '0002', '1001', '33903900', '2', '264', '001', '16', '2024', 2, 2, '12345678909', '2', '1', '12/2024', '2024-03-20');\n"
    // Type 12: the schedule of March and of July, the March part paid.
    DIARIO "GRUPO_DES, MES) VALUES (40, 1, '721110100', 2, '2024-01-02', 1200, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1', '110', '000', 3, 3);\n"
    DIARIO "GRUPO_DES, MES) VALUES (41, 1, '721110100', 2, '2024-01-02', 600, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1', NULL, NULL, 3, 7);\n"
    DIARIO "GRUPO_DES, MES) VALUES (42, 1, '721110100', 4, '2024-03-10', 0, 400, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1', '110', '000', 3, 3);\n"
    DIARIO "GRUPO_DES, MES) VALUES (43, 1, '721110100', 34, '2024-12-31', 0, 800, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1', '110', '000', 3, 3);\n"
    DIARIO "GRUPO_DES, MES) VALUES (44, 1, '721110100', 34, '2024-12-31', 0, 600, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1', NULL, NULL, 3, 7);\n"
    // The committed expenditure of the accounting module, as the diário.
    R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (1, 1);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, TPEM, VADEM, EXTRA, REFORCO) VALUES (1, 1, '2024-02-10', 'OR', 500, 'N', 'N');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, TPEM, VADEM, EXTRA, REFORCO) VALUES (2, 1, '2024-03-12', 'GL', 100, 'N', 'N');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, TPEM, VADEM, EXTRA, REFORCO) VALUES (3, 1, '2024-03-20', 'OR', 250, 'N', 'N');
)SQL";

#undef DIARIO

// The defaults equal the CADCLI row of the fixture ('S', 'S', 'N'). gera puts these values into
// the run's context itself, so a test that uses it switches an option here and not by an UPDATE of
// CADCLI.
struct Opcoes {
    bool vinculo = true;          // VINC_AUDESP and VINC_CRODES_AUDESP
    bool conversaoDiario = false; // CONVERSAO_DIARIO
};

// Dereferences without a check, so tipo must be a type that descricaoDoTipo knows; the tests here
// pass 7, 8, 9 and 12.
const DescricaoTipo& descricao(int tipo) {
    return *descricaoDoTipo(tipo);
}

// GoogleTest builds a new object for each test, and with it a new database, log and folder, so a
// test may change diário rows freely. Within one test the database and the memo carry over from
// one gera call to the next: that is why tests clear the memo between runs, and why some stage
// February before March.
class TiposOrcamento : public ::testing::Test {
protected:
    // The database is filled from kFixture in the initializer, before the body hands its
    // connection to dm.
    TiposOrcamento()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture))) {
        // Sends the messages of a run to memory, where the tests read them back as the lines of
        // log.memo.
        dm.tela = &log;
        dm.setConexao(&db.connection());
        // The court's categories: 3.3.90.30.01 and 3.3.90.39.00 are analytic.
        dm.defineCategoriasDespesa({{QStringLiteral("33903001"), QStringLiteral("A")},
                                    {QStringLiteral("33903900"), QStringLiteral("A")},
                                    {QStringLiteral("33903000"), QStringLiteral("S")}});
    }

    // Builds the run's context for the prefeitura in 2024. mes also takes 13 and 14, the partial
    // and the final closing, both of which read entries dated 31 December.
    ContextoExecucao contexto(int mes) {
        ContextoExecucao c;
        c.mes = mes;
        // A neutral name that serves for every month; the golden file test replaces it with the
        // real one.
        c.mesTexto = QStringLiteral("Mês");
        c.pacoteTexto = QStringLiteral("BALANCETE-ISOLADO");
        {
            // The transaction lives only in this block, so it has ended before the run works on
            // the same connection.
            db::Transaction tx(db.connection());
            c.escopo = escopoDaExecucao(tx, Pacote::Isolado, 1);
        }
        c.exercicio = 2024;
        c.anoSchema = QStringLiteral("2024");
        // The folder is passed with its trailing slash, which QTemporaryDir::path() does not give.
        c.pasta = pasta.path() + QLatin1Char('/');
        c.municipio = QStringLiteral("6291");
        // Equals CODAUDESP of entity 1 in the fixture, and is the organ 100 that opens the
        // expected rows of types 7, 8 and 9.
        c.codigoTce = 100;
        c.consideraAnoAnterior = true;
        // Comes after the fields above because it works on the context itself and needs the month
        // and the year in place.
        definePeriodo(c);
        return c;
    }

    // Runs type `tipo` for `mes` and answers its items' lines.
    QStringList gera(int tipo, int mes, Opcoes o = {}, ResultadoTipo* resultado = nullptr) {
        // Every call starts from a new context; what links two calls of a test is only what they
        // leave in the database, in log and in dm.
        const ContextoExecucao ctx = contexto(mes);
        ContextoCC cc{.ctx = ctx};
        // The last argument is the same date as TRAVA of the fixture's entities, 31 December, so
        // no month of the year lies beyond it.
        cc.periodo = periodoContaCorrente(2024, mes, QDate(2024, 12, 31));
        // The last argument repeats consideraAnoAnterior of the context; the two should be changed
        // together.
        cc.verificaSaldo = verificaSaldoAnterior(mes, QString(), true);
        cc.conversaoDiario = o.conversaoDiario;
        // One option drives all three links at once. The tests never mix them, so a case "sem
        // vinculo" has none of the three.
        cc.vinculo = {.vincAudesp = o.vinculo, .vincCrodes = o.vinculo, .vincPrevRecOrc = o.vinculo};
        defineEntidade(cc);
        // Empty unless the test has filled naturezas beforehand, so inverted balances are a matter
        // for the one test that sets it.
        cc.naturezaNaoInvertida = naturezas;
        QStringList linhas;
        // The sink appends a copy of each line to linhas, because the view it gets is not owned by
        // it. Lines keep their indentation, so the tests compare them with the leading spaces.
        SaidaItens saida([&](QStringView l) { linhas << l.toString(); });
        const ResultadoTipo r = geraTipo(cc, dm, descricao(tipo), saida);
        // The result is handed out only on request; a caller without the pointer sees just the
        // lines, which are the same whether or not the run flagged an error.
        if (resultado) *resultado = r;
        return linhas;
    }

    // The staged rows of the month: the type's columns, then the six
    // movement columns, joined by '|' (NULL as "-").
    QStringList estagiadas(int tipo, int mes, int entidade = 1) {
        // The column list comes from the type's own description, so the expected strings follow
        // the order of colunasEstagio. A column added or moved there shifts the fixed positions
        // that some tests read after splitting a row.
        const DescricaoTipo& t = descricao(tipo);
        QStringList cols;
        for (const char* c : t.colunasEstagio)
            cols << QString::fromLatin1(c);
        QStringList r;
        db::Transaction tx(db.connection());
        // ORDER BY CODIGO makes the order of the rows part of what the tests compare, not just
        // their contents.
        db::Statement st(tx, QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                 QStringLiteral(", SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                                                "SALDOFINAL, NATFINAL FROM ") +
                                 QString::fromLatin1(tipoContaCorrente(tipo)->tabela) +
                                 QStringLiteral(" WHERE MES = ? AND ENTIDADE_VOXA = ? ORDER BY CODIGO"));
        // MES is text of two digits in the staging tables: month 3 is looked up as "03". The
        // entity is compared too, so rows staged for another one stay out.
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), entidade});
        const int n = int(cols.size());
        for (auto rs = st.query(); rs.next();) {
            QStringList l;
            // Only the type's own columns can show "-"; this tells a NULL from an empty string,
            // which would appear as nothing between two bars.
            for (int i = 0; i < n; ++i)
                l << (rs.isNull(i) ? QStringLiteral("-") : rs.toString(i));
            // The six movement columns start at n: opening balance, its nature, credit, debit,
            // final balance, its nature. Positions n + 1 and n + 5 are therefore the natures, read
            // as text and trimmed of padding, and the other four are amounts, as in
            // "1000.00|C|0.00|200.00|800.00|C".
            for (int i = n; i < n + 6; ++i)
                l << (i == n + 1 || i == n + 5 ? rs.toString(i).trimmed() : formataValorXml(rs.toMoney(i)));
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }

    // Runs one statement in a transaction of its own. The commit is needed: without it the change
    // would not be there for the transactions of the next run.
    void exec(const QString& sql, const std::vector<db::Value>& p = {}) {
        db::Transaction tx(db.connection());
        tx.execute(sql, p);
        tx.commit();
    }

    // The whole memo as one text, for searches of a fragment and for the output of a failed check.
    QString memo() const { return log.memo.join(QLatin1Char('\n')); }
    // True only if a line equals linha in full; a part of a line does not count. To search for a
    // fragment the tests use memo().contains instead.
    bool memoTem(const QString& linha) const { return log.memo.contains(linha); }

    test::TestDatabase db;
    QTemporaryDir pasta;
    // Holds the answers a test prepares and the questions that were asked; the cancellation test
    // alone uses it.
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    // Holds the addresses of log and of db's connection. It is declared after both, so it is
    // destroyed before them; moving it up would leave it with dangling pointers during teardown.
    TdmMensais dm;
    // Natures by account number, such as "522120100" to "D". Has to be filled before gera, which
    // copies it into the context.
    QHash<QString, QString> naturezas;
};

// ---- diário row -> staged columns, per type and month --------------------------------------

struct CasoEstagio {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* nome;
    int tipo;
    int mes;
    Opcoes opcoes;
    // The complete staging of the month, in order; a row too many fails the case as well as a
    // wrong value.
    QStringList linhas;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoEstagio. Without it a failure prints the raw bytes of the parameter.
void PrintTo(const CasoEstagio& c, std::ostream* os) {
    *os << c.nome;
}

class EstagioPorTipo : public TiposOrcamento, public ::testing::WithParamInterface<CasoEstagio> {};

// An account key appears in a month only if it moved in it. In March of type 7 that leaves one
// row: 622110100 opens with the 1000 credited in January, takes the debit of 200 and ends at 800
// C, while 522110100 and key B have no entry and are absent. In month 14 all four keys are closed,
// so all four appear and end at 0.00, still with the nature of their opening.
TEST_P(EstagioPorTipo, DiarioRowsBecomeTheStagedColumns) {
    const CasoEstagio& c = GetParam();
    // The returned items are dropped; this test looks only at what the run left in the staging
    // table.
    gera(c.tipo, c.mes, c.opcoes);
    EXPECT_EQ(estagiadas(c.tipo, c.mes), c.linhas) << qPrintable(memo());
}

// Key A: organ 100, UO 12 and UE 34 through CODLO; key B: UO 3 and UE 7.
INSTANTIATE_TEST_SUITE_P(
    Tipos, EstagioPorTipo,
    ::testing::Values(
        // Type 7, March: only key A moved; the classification keeps six
        // digits and "00" without CONVERSAO_DIARIO.
        CasoEstagio{"t7_mes03",
                    7,
                    3,
                    {},
                    {"100|12|34|04|122|0001|2001|33903000|01|110000|622110100|1000.00|C|0.00|200.00|800.00|C"}},
        // With CONVERSAO_DIARIO the whole code without dots; without
        // VINC_AUDESP no código de aplicação.
        CasoEstagio{"t7_mes03_conversao_sem_vinculo",
                    7,
                    3,
                    {.vinculo = false, .conversaoDiario = true},
                    {"100|12|34|04|122|0001|2001|33903001|01|-|622110100|1000.00|C|0.00|200.00|800.00|C"}},
        CasoEstagio{"t7_mes13", 7, 13, {}, {"100|12|34|04|122|0001|2001|33903000|01|110000|622110100|800.00|C|0.00|100.00|700.00|C"}},
        // Month 14: every key closed; key B (UO 3) before key A (UO 12),
        // B's NULL group and desdobro give no code.
        CasoEstagio{"t7_mes14",
                    7,
                    14,
                    {},
                    {"100|3|7|10|301|0002|1001|33903900|02|-|522110100|400.00|D|400.00|0.00|0.00|D",
                     "100|12|34|04|122|0001|2001|33903000|01|110000|522110100|1000.00|D|1000.00|0.00|0.00|D",
                     "100|3|7|10|301|0002|1001|33903900|02|-|622110100|400.00|C|0.00|400.00|0.00|C",
                     "100|12|34|04|122|0001|2001|33903000|01|110000|622110100|700.00|C|0.00|700.00|0.00|C"}},
        // Type 8: the act's number trimmed, its date as YYYY-MM-DD; a change
        // without its act gets "0000000000" and "0".
        CasoEstagio{"t8_mes03",
                    8,
                    3,
                    {},
                    {"100|12|34|04|122|0001|2001|33903000|01|110000|2024-03-05|0000000000|0|522120100|0.00|D|0.00|50.00|"
                     "50.00|D"}},
        CasoEstagio{"t8_mes14_sem_vinculo",
                    8,
                    14,
                    {.vinculo = false},
                    {"100|12|34|04|122|0001|2001|33903000|01|-|2024-02-15|123|DEC|522120100|300.00|D|300.00|0.00|0.00|D",
                     "100|12|34|04|122|0001|2001|33903000|01|-|2024-03-05|0000000000|0|522120100|50.00|D|50.00|0.00|0."
                     "00|D"}},
        // Type 9: the commitment without bidding staged with its reason (6),
        // the one with bidding with code and number; full-length category;
        // rows in the order of the lookup key as text (UO "12" before "3").
        CasoEstagio{"t9_mes03",
                    9,
                    3,
                    {},
                    {"100|12|34|04|122|0001|2001|33903001|01|110000|15|2024|01|01|12345678000199|1|6|-|-|2024-02-10|"
                     "522920101|500.00|D|0.00|100.00|600.00|D",
                     "100|3|7|10|301|0002|1001|33903900|02|264001|16|2024|02|02|12345678909|2|-|1|12/2024|2024-03-20|"
                     "522920101|0.00|D|0.00|250.00|250.00|D"}},
        CasoEstagio{"t9_mes13",
                    9,
                    13,
                    {},
                    {"100|3|7|10|301|0002|1001|33903900|02|264001|16|2024|02|02|12345678909|2|-|1|12/2024|2024-03-20|"
                     "522920101|250.00|D|50.00|0.00|200.00|D"}},
        // Type 12: the schedule's month apart from the file's; July's
        // NULL group and desdobro give no code.
        CasoEstagio{"t12_mes03", 12, 3, {}, {"3|01|110000|3|721110100|1200.00|D|400.00|0.00|800.00|D"}},
        CasoEstagio{"t12_mes14",
                    12,
                    14,
                    {},
                    {"3|01|-|7|721110100|600.00|D|600.00|0.00|0.00|D",
                     "3|01|110000|3|721110100|800.00|D|800.00|0.00|0.00|D"}},
        // Without VINC_CRODES_AUDESP both schedules of March and July keep
        // their months and no code.
        CasoEstagio{"t12_mes14_sem_vinculo",
                    12,
                    14,
                    {.vinculo = false},
                    {"3|01|-|3|721110100|800.00|D|800.00|0.00|0.00|D", "3|01|-|7|721110100|600.00|D|600.00|0.00|0.00|D"}}),
    [](const ::testing::TestParamInfo<CasoEstagio>& i) { return std::string(i.param.nome); });

// ---- the budget builders ---------------------------------------------------------------------

TEST(ClassificacaoDespesa, DotsGoFirstThenSixDigitsAndZeros) {
    // Each category comes with and without dots, and both forms must agree. The dots have to go
    // before the cut: the first six characters of "3.3.90.30.01" are "3.3.90", whereas without
    // dots they are "339030", which "00" completes to "33903000". With conversao the code is kept
    // whole, even at ten digits.
    struct Caso {
        const char* catec;
        bool conversao;
        QString esperado;
    } casos[] = {
        {"3.3.90.30.01", false, QStringLiteral("33903000")}, {"33903001", false, QStringLiteral("33903000")},
        {"3.3.90.30.01", true, QStringLiteral("33903001")},  {"33903001", true, QStringLiteral("33903001")},
        {"3.3.90.30.01.05", true, QStringLiteral("3390300105")}, {"", false, QString()},
        {"  ", true, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.catec);
        const QString r = classificacaoDespesa(QString::fromLatin1(c.catec), c.conversao);
        EXPECT_EQ(r, c.esperado);
        // QString compares a null and an empty string as equal, so the check above cannot tell
        // them apart. An empty or blank category must give a null string.
        EXPECT_EQ(r.isNull(), c.esperado.isNull());
    }
}

// Two diário rows whose categories differ only after the sixth digit, one
// dotted and one not, are one group and one staged row without
// CONVERSAO_DIARIO; with it, two.
TEST_F(TiposOrcamento, CategoriesThatStageAlikeAreOneGroup) {
    // Row 5, the debit of 200 in March, moves from 3.3.90.30.01 to 33903099, while the opening of
    // 1000 stays under the old category.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET CDCATEC = '33903099' WHERE SEQUENCIA = 5"));
    // A second debit in March, of 10, under a third category and this time with dots.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODLO, CDFUNCAO, "
                        "CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (90, 1, "
                        "'622110100', 4, '2024-03-11', 10, 0, '010201', '04', '122', '0001', '2001', '3.3.90.30.02', "
                        "'1', '110', '000')"));
    // All three categories become 33903000, so opening and debits meet in one row: 1000 - (200 +
    // 10) = 790.
    gera(7, 3);
    EXPECT_EQ(estagiadas(7, 3),
              QStringList{"100|12|34|04|122|0001|2001|33903000|01|110000|622110100|1000.00|C|0.00|210.00|790.00|C"});
    // Now 33903099 and 33903002 stay apart and give one row each. The opening sits on 33903001,
    // which has no entry in March and so adds no third row. The option vinculo keeps its default.
    gera(7, 3, {.conversaoDiario = true});
    EXPECT_EQ(estagiadas(7, 3).size(), 2);
}

// The código de aplicação as each type stages and writes it.
struct CasoCodigo {
    // Goes into VINGRUPO of the changed entry; desdobro below goes into VINCODIGO.
    const char* grupo; // nullptr: NULL in the diário
    const char* desdobro;
    // The staged and the written code are given apart because they can differ: 264 with 001 is
    // staged as "264001" and written as "2642001".
    const char* estagiado; // nullptr: NULL
    const char* escrito;   // nullptr: no CodigoAplicacao
};

// The parameter pairs a type with a code case. The two instantiations below share the test but not
// their cases, since "999" with "999" gives no code in types 7, 8 and 12 but "999999" in type 9.
class CodigoAplicacao : public TiposOrcamento, public ::testing::WithParamInterface<std::tuple<int, CasoCodigo>> {};

// Gives one entry of March the case's group and desdobro, runs the type, and compares the code in
// the staging row with the one in the first item.
TEST_P(CodigoAplicacao, StagedAndWrittenByTheTypesRule) {
    const auto& [tipo, c] = GetParam();
    // The entry of March to change: 5 for type 7, 21 for type 8, 31 for type 9 and 42 for type 12.
    // It must be an entry of the month under test, or its code would not show up in the staging of
    // that month.
    const int sequencia = tipo == 7 ? 5 : (tipo == 8 ? 21 : (tipo == 9 ? 31 : 42));
    // A null pointer becomes an empty db::Value, which is written as NULL and not as an empty
    // string.
    const auto valor = [](const char* v) { return v ? db::Value(QString::fromLatin1(v)) : db::Value(); };
    exec(QStringLiteral("UPDATE CONDIA_TCE SET VINGRUPO = ?, VINCODIGO = ? WHERE SEQUENCIA = ?"),
         {valor(c.grupo), valor(c.desdobro), sequencia});
    const QStringList itens = gera(tipo, 3);
    // The account that the changed entry is booked on, used to find its staging row.
    const QString conta = QString::fromLatin1(tipo == 7   ? "622110100"
                                              : tipo == 8 ? "522120100"
                                              : tipo == 9 ? "522920101"
                                                          : "721110100");
    db::Transaction tx(db.connection());
    // Takes the first row in staging order. This matters for type 9, where commitments 15 and 16
    // share the account in March and 15, the changed one, is staged first.
    const db::Value v = tx.scalar(QStringLiteral("SELECT FIRST 1 CODIGOAPLICACAO FROM ") +
                                      QString::fromLatin1(tipoContaCorrente(tipo)->tabela) +
                                      QStringLiteral(" WHERE MES = '03' AND CONTACONTABIL = ? ORDER BY CODIGO"),
                                  {conta});
    if (c.estagiado) {
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.estagiado));
    } else {
        // A missing code must be NULL in the table; an empty string would fail here.
        EXPECT_TRUE(v.isNull()) << qPrintable(v.toString());
    }
    // The first item is the row of the changed entry in every type.
    QString escrito;
    // Reads no further than the first <MovimentoContabil>, which ends the identifying part of the
    // first item. Otherwise the code of a later item, such as that of commitment 16, could be
    // taken for this one.
    for (const QString& l : itens) {
        if (l.contains(QLatin1String("<MovimentoContabil>"))) break;
        if (l.contains(QLatin1String("<CodigoAplicacao>")))
            escrito = l.trimmed().mid(17).chopped(18);
    }
    // If the item has no such tag, escrito is still empty, which is what a case without a written
    // code expects.
    EXPECT_EQ(escrito, c.escrito ? QString::fromLatin1(c.escrito) : QString());
}

// The budget types 7, 8 and 12: group and desdobro both "000" or "999" (or
// NULL) are exempt; group "001" is "11000"; 264 takes a "2" in the file.
INSTANTIATE_TEST_SUITE_P(
    Orcamento, CodigoAplicacao,
    ::testing::Combine(::testing::Values(7, 8, 12),
                       ::testing::Values(CasoCodigo{"001", "005", "11000", "11000"},
                                         CasoCodigo{"110", "000", "110000", "110000"},
                                         CasoCodigo{"264", "001", "264001", "2642001"},
                                         CasoCodigo{"999", "999", nullptr, nullptr},
                                         CasoCodigo{nullptr, nullptr, nullptr, nullptr})));

// Type 9 exempts nothing: only both empty stay empty (with a message).
INSTANTIATE_TEST_SUITE_P(Empenho, CodigoAplicacao,
                         ::testing::Combine(::testing::Values(9),
                                            ::testing::Values(CasoCodigo{"001", "005", "11000", "11000"},
                                                              CasoCodigo{"110", "000", "110000", "110000"},
                                                              CasoCodigo{"264", "001", "264001", "2642001"},
                                                              CasoCodigo{"999", "999", "999999", "999999"},
                                                              CasoCodigo{nullptr, nullptr, nullptr, nullptr})));

// ---- type 8 ---------------------------------------------------------------------------------------

TEST_F(TiposOrcamento, ChangeWithoutItsActIsReportedAndWrittenWithDefaults) {
    // Row 21 is the only change dated in March and has neither NUMEROATO nor TIPOATO. Both gaps
    // are reported and flag the result, yet the item is still produced.
    ResultadoTipo r;
    const QStringList itens = gera(8, 3, {}, &r);
    EXPECT_TRUE(r.erro);
    EXPECT_TRUE(memoTem(QStringLiteral("(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"NUMEROATO\" DO ZAZUVA ZOZUR NÃO "
                                       "PODE SER VAZIO!!!")));
    EXPECT_TRUE(memoTem(QStringLiteral("(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"TIPOATO\" DO ZAZUVA ZOZUR NÃO "
                                       "PODE SER VAZIO!!!")));
    // Whole lines are compared, so the six and eight leading spaces are part of the check.
    EXPECT_TRUE(itens.contains(QStringLiteral("      <Ato Tipo=\"0\">")));
    EXPECT_TRUE(itens.contains(QStringLiteral("        <aux:Numero>0000000000</aux:Numero>")));
    EXPECT_TRUE(itens.contains(QStringLiteral("      <DataPublicacaoAto>2024-03-05</DataPublicacaoAto>")));
}

// The earlier months searched are the run's entity's: another entity's row
// with the same values is not taken for this one's.
TEST_F(TiposOrcamento, EarlierMonthOfAnotherEntityIsNotMatched) {
    // A staged row of February that agrees with the act of 15 February in every key value and ends
    // at 300 D. The entity and its code are the two parameters, so both inserts differ in nothing
    // else.
    const QString sql = QStringLiteral(
        "INSERT INTO ADP_CCR_ALTERACAODOTACAO (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, ORGAO, UO, UE, "
        "FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, DATAPUBLICACAOATO, "
        "NUMEROATO, TIPOATO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, "
        "NATFINAL) VALUES (0, ?, ?, '02', '2024', 100, 12, 34, '04', '122', '0001', '2001', '33903000', '01', "
        "'110000', '2024-02-15', '123', 'DEC', '522120100', 0, 'D', 0, 300, 300, 'D')");
    // The full message for an opening balance that has no row in an earlier month. It names entity
    // 1, the one the run is for.
    const QString naoEncontrado = QStringLiteral(
        "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= ORGÃO: 100, UO: 12, UE: 34, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: "
        "0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903000, FONTE DE RECURSO: 01, DATA PUBL.: 2024-02-15, NUMERO DO ATO: 123, "
        "TIPO DO ATO: DEC, CODIGO APLICAÇÃO: 110000, CONTA CONTABIL: 522120100, ENTIDADE VOXA: 1 COM SALDO DE 300.00 E "
        "NÃO ENCONTRANDO NO XML ANTERIOR!");
    // The act of February closes in month 14 with its opening of 300.
    exec(sql, {2, 200});
    // The only earlier row belongs to entity 2, so the opening of 300 must be reported as not
    // found.
    gera(8, 14);
    EXPECT_TRUE(memoTem(naoEncontrado)) << qPrintable(memo());
    // Without this the message of the first run would still be there and the last check could not
    // pass.
    log.memo.clear();
    exec(sql, {1, 100});
    // With the same row under entity 1 the opening is found, and its 300 equals the final balance
    // staged for February.
    gera(8, 14);
    // Looks for the act's date instead of the full message, which also rules out other complaints
    // about it. The change of 5 March, which has no earlier row here, is not covered by this
    // check.
    EXPECT_FALSE(memo().contains(QLatin1String("2024-02-15"))) << qPrintable(memo());
}

TEST_F(TiposOrcamento, InvertedChangeNamesTheAmountOnlyWithTheCode) {
    // Declares the account as debit by nature, which is what the balance is measured against.
    naturezas = {{QStringLiteral("522120100"), QStringLiteral("D")}};
    // Turns the change of 50 in March into a credit. Its key has no opening, so it ends at 50 C,
    // against the nature D.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 0, CREDI = 50 WHERE SEQUENCIA = 21"));
    const QString ato = QStringLiteral(
        "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= ORGÃO: 100, UO: 12, UE: 34, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: "
        "0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903000, FONTE DE RECURSO: 01, DATA PUBL.: 2024-03-05, NUMERO DO ATO: "
        "0000000000, TIPO DO ATO: 0, ");
    // With the link the message carries both the code 110000 and the amount 50.00.
    gera(8, 3);
    EXPECT_TRUE(memoTem(ato + QStringLiteral("CODIGO APLICAÇÃO: 110000, CONTA CONTABIL: 522120100, ENTIDADE VOXA: 1 "
                                             "COM SALDO FINAL DE 50.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!")))
        << qPrintable(memo());
    // Leaves only the messages of the second run, so that the search for the asterisks below
    // cannot hit the first one.
    log.memo.clear();
    // Without the link both the code and the amount drop out of the message.
    gera(8, 3, {.vinculo = false});
    EXPECT_TRUE(memoTem(ato + QStringLiteral("CONTA CONTABIL: 522120100, ENTIDADE VOXA: 1 COM SALDO FINAL INVERTIDO EM "
                                             "RELAÇÃO A SUA NATUREZA!")))
        << qPrintable(memo());
    // No advice, only the line of asterisks.
    const qsizetype i = log.memo.indexOf(QString(101, u'*'));
    // Covers a missing line, where indexOf gives -1, and a line at the very start, for which i - 1
    // would be out of range.
    ASSERT_GT(i, 0);
    EXPECT_TRUE(log.memo[i - 1].contains(QLatin1String("INVERTIDO")));
}

// ---- type 7 checks ---------------------------------------------------------------------------------

TEST_F(TiposOrcamento, RequiredDetailOfAnAppropriationNamesEachEmptyValueOnce) {
    // No unit of the fixture has CODLO 999999, so UO cannot be derived from it and is not given
    // either. CDPROJATIV is NULL and VINCODIGO is left out, which makes three empty values; UE is
    // given as 5 and must not be named.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, GRUPO, DISCRI, DEBIT, CREDI, "
                        "CODLO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO) VALUES "
                        "(91, 1, '622110100', 4, '2024-03-15', 'E7', 'G7', 'SEM UO', 1, 0, '999999', 5, '04', '122', "
                        "'0001', NULL, '33903001', '1', '110')"));
    gera(7, 3);
    // Finds the block of this entry by its history text, which no other entry has.
    const qsizetype i = log.memo.indexOf(QStringLiteral("HISTÓRICO: SEM UO"));
    ASSERT_GT(i, 0) << qPrintable(memo());
    // Skips one line after the history and takes four: the three empty values and the closing row
    // of 97 equal signs. A value named twice, or a fourth one, would push the closing row out of
    // this window.
    EXPECT_EQ(log.memo.mid(i + 2, 4),
              (QStringList{QStringLiteral("**Campo Desdobro do Código de Aplicação (VINGRUPO) não pode ser vazio"),
                           QStringLiteral("**Campo Unidade Orçamentária (UO) não pode ser vazio"),
                           QStringLiteral("**Campo Programa (CDPROJATIV) não pode ser vazio"),
                           QString(97, u'=')}));
    EXPECT_TRUE(memoTem(QStringLiteral("ERRO TAG: (7)DOTACAOORCAMENTÁRIA")));
    EXPECT_TRUE(memoTem(QStringLiteral("(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA "
                                       "NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!")));
}

// Month 13: an account closed at zero whose groups still hold balances is
// listed by the groups of staging (six digits of the category).
TEST_F(TiposOrcamento, ClosingDetailGroupsAsStaging) {
    // A new account of type 7 that has just the three entries below, so its total is known.
    exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC) VALUES ('522190100', 'D', '(7)')"));
    // The entries add up to 70 - 30 - 40 = 0. By the six digits of the category 339030 holds 70 -
    // 30 = 40 and 339039 holds -40, so the account is at zero while its groups are not. Grouping
    // by the whole category would list 70 and -30 apart.
    for (const auto& [seq, catec, debito, credito] :
         {std::tuple{92, "3.3.90.30.01", 70, 0}, std::tuple{93, "33903002", 0, 30}, std::tuple{94, "3.3.90.39.00", 0, 40}})
        exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODLO, CDFUNCAO, "
                            "CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (?, 1, "
                            "'522190100', 4, '2024-06-10', ?, ?, '010201', '04', '122', '0001', '2001', ?, '1', '110', "
                            "'000')"),
             {seq, debito, credito, QString::fromLatin1(catec)});
    // The entries are dated in June and reach month 13 only as part of the balances.
    gera(7, 13);
    const QString base = QStringLiteral("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 522190100; ORGAO: 100; UO: 12; UE: 34; "
                                        "FUNÇÃO: 04; SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: ");
    // The category appears with its six digits alone, without the "00" that the staged column
    // adds.
    EXPECT_TRUE(memoTem(base + QStringLiteral("339030; FONTE: 1; VINCULO: 110.000 == SALDO: 40.00"))) << qPrintable(memo());
    EXPECT_TRUE(memoTem(base + QStringLiteral("339039; FONTE: 1; VINCULO: 110.000 == SALDO: -40.00")));
}

// ---- type 9 -----------------------------------------------------------------------------------------

struct CasoLicitacao {
    // Used as the test's name, with the same limits as in the other parameter tables.
    const char* nome;
    const char* licit; // nullptr: NULL
    const char* numlic;
    QString estagiado;  // DESPESASEMLICITACAO|DESPESACOMLICITACAO|NUMEROLICITACAO
    // The lines expected between <RegimeDespesa> and <DataEmissao>, in order and with their
    // indentation.
    QStringList item;   // the item's bidding lines
    QString obrigatoria; // the required-detail line, or empty
    // Whether the message about an empty NUMLIC is due. It is expected only for a bidding code
    // that needs a number and has none: code 1 does, codes 5 and 6 do not.
    bool mensagemNumlic;
};

void PrintTo(const CasoLicitacao& c, std::ostream* os) {
    *os << c.nome;
}

// The cases cover three outcomes. Codes 5, 6 and 9 are staged as reasons for having no bidding,
// and a NUMLIC given with 9 is dropped. Code 1 is staged with its number, or with "0/0000" if that
// is missing. An empty LICIT is staged as 5 but reported as a missing value.
class ClasseLicitacao : public TiposOrcamento, public ::testing::WithParamInterface<CasoLicitacao> {};

// Commitment 16 of March with each bidding code.
TEST_P(ClasseLicitacao, StagedWrittenAndCheckedByTheBiddingClass) {
    const CasoLicitacao& c = GetParam();
    const auto valor = [](const char* v) { return v ? db::Value(QString::fromLatin1(v)) : db::Value(); };
    // Row 32 is the only entry of commitment 16 in March, so the case decides its whole staging
    // row and item.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET LICIT = ?, NUMLIC = ? WHERE SEQUENCIA = 32"),
         {valor(c.licit), valor(c.numlic)});
    const QStringList itens = gera(9, 3);
    const QStringList linhas = estagiadas(9, 3);
    // Stops the test before linhas[1] is read if commitment 16 was not staged.
    ASSERT_EQ(linhas.size(), 2);
    // Positions 16 to 18 of the split row are the reason for no bidding, the bidding code and the
    // bidding number.
    EXPECT_EQ(linhas[1].split(QLatin1Char('|')).mid(16, 3).join(QLatin1Char('|')), c.estagiado);
    // Commitment 16 has regime 2 and commitment 15 regime 1, so this line marks the item under
    // test.
    const qsizetype regime = itens.lastIndexOf(QStringLiteral("      <RegimeDespesa>2</RegimeDespesa>"));
    ASSERT_GT(regime, 0);
    EXPECT_EQ(itens.mid(regime + 1, c.item.size()), c.item);
    // The very next line has to be the issue date, which proves that no bidding line follows
    // beyond the expected ones.
    EXPECT_EQ(itens[regime + 1 + c.item.size()], QStringLiteral("      <DataEmissao>2024-03-20</DataEmissao>"));
    if (c.obrigatoria.isEmpty()) {
        // With nothing missing, not even the heading of a required-detail block may appear, for
        // either commitment of the month.
        EXPECT_FALSE(memoTem(QStringLiteral("ERRO TAG: (9)EMISSAOEMPENHO"))) << qPrintable(memo());
    } else {
        EXPECT_TRUE(memoTem(c.obrigatoria)) << qPrintable(memo());
    }
    EXPECT_EQ(memoTem(QStringLiteral("(9)EMISSÃOEMPENHO - ERRO: CAMPO \"NUMLIC\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!")),
              c.mensagemNumlic);
}

INSTANTIATE_TEST_SUITE_P(
    Empenho, ClasseLicitacao,
    ::testing::Values(
        CasoLicitacao{"vazio",
                      nullptr,
                      nullptr,
                      "5|-|-",
                      {"      <DespesaSemLicitacao>5</DespesaSemLicitacao>"},
                      "**Campo Código da Licitação (LICIT) não pode ser vazio",
                      false},
        CasoLicitacao{"cinco", "5", nullptr, "5|-|-", {"      <DespesaSemLicitacao>5</DespesaSemLicitacao>"}, {}, false},
        CasoLicitacao{"seis", "6", nullptr, "6|-|-", {"      <DespesaSemLicitacao>6</DespesaSemLicitacao>"}, {}, false},
        CasoLicitacao{"nove", "9", "3/2024", "9|-|-", {"      <DespesaSemLicitacao>9</DespesaSemLicitacao>"}, {}, false},
        CasoLicitacao{"um_com_numero",
                      "1",
                      "12/2024",
                      "-|1|12/2024",
                      {"      <DespesaComLicitacao>", "        <aux:CodigoComLicitacao>1</aux:CodigoComLicitacao>",
                       "        <aux:NumeroLicitacao>12/2024</aux:NumeroLicitacao>", "      </DespesaComLicitacao>"},
                      {},
                      false},
        CasoLicitacao{"um_sem_numero",
                      "1",
                      nullptr,
                      "-|1|0/0000",
                      {"      <DespesaComLicitacao>", "        <aux:CodigoComLicitacao>1</aux:CodigoComLicitacao>",
                       "        <aux:NumeroLicitacao>0/0000</aux:NumeroLicitacao>", "      </DespesaComLicitacao>"},
                      "**Campo Número da Licitação (NUMLIC) não pode ser vazio",
                      true}),
    [](const ::testing::TestParamInfo<CasoLicitacao>& i) { return std::string(i.param.nome); });

// The earlier month is found through CONTA, also when a staged value of
// it is empty (no código de aplicação), and a different balance is named.
TEST_F(TiposOrcamento, CommitmentFoundInTheEarlierMonthThroughItsComposedKey) {
    // The part of the message from the organ on, with the code as %1, because the second round
    // expects nothing in that place.
    const QString row = QStringLiteral(
        "100, UO: 12, UE: 34, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903001, FONTE DE "
        "RECURSO: 01, CODIGO APLICACAÇÃO: %1, EMPENHO: 15, ANO EMPENHO: 2024, TIPO CREDOR: 01, NUMERO CREDOR: "
        "12345678000199, TIPO EMPENHO: 01, DATA EMPENHO: 2024-02-10, CONTA CONTABIL: 522920101, ENTIDADE VOXA: 1");
    for (const bool semCodigo : {false, true}) {
        SCOPED_TRACE(semCodigo);
        // Changes all entries of commitment 15 at once, so that February and March still share one
        // key.
        if (semCodigo) exec(QStringLiteral("UPDATE CONDIA_TCE SET VINGRUPO = NULL, VINCODIGO = NULL WHERE NDOC = '15'"));
        // Stages February again in each round. This also restores the balance of 500 that the
        // first round overwrites with 450 further down.
        gera(9, 2);
        log.memo.clear();
        gera(9, 3);
        // The opening of March, 500, equals the final balance staged for February, so the
        // commitment must not be mentioned at all.
        EXPECT_FALSE(memo().contains(QLatin1String("EMPENHO: 15,"))) << qPrintable(memo());
        // Changes only the staged balance, not the diário. March then opens with 500 from the
        // diário against 450 in the earlier month.
        exec(QStringLiteral("UPDATE ADP_CCR_EMISSAOEMPENHO SET SALDOFINAL = 450 WHERE MES = '02'"));
        log.memo.clear();
        gera(9, 3);
        EXPECT_TRUE(memoTem(QStringLiteral("EMISSAOEMPENHO(9): SALDO DO XML ANTERIOR (450.00) DIFERENTE DO SALDO DO "
                                           "DIÁRIO (500.00) PARA O EMPENHO >= ORGÃO: ") +
                            row.arg(semCodigo ? QString() : QStringLiteral("110000")) + QLatin1Char('!')))
            << qPrintable(memo());
    }
}

// Rows of one commitment without bidding that differ only in NUMLIC share
// a lookup key: each opening balance goes to exactly one of them, the row
// of its own NUMLIC first.
TEST_F(TiposOrcamento, OpeningOfACommitmentIsCountedOnce) {
    // Copies row 31 as row 95 with a debit of 40 and NUMLIC 'X'. Since LICIT 6 means no bidding,
    // NUMLIC is not staged, and the two rows of commitment 15 differ in their amounts alone.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODLO, CDFUNCAO, "
                        "CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, NDOC, ANO_DOC, "
                        "TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, NUMLIC, DATA_XML) SELECT 95, UG, BALCO, "
                        "IE, DATAE, 40, 0, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, "
                        "VINGRUPO, VINCODIGO, NDOC, ANO_DOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, REGIMEDESPESA, LICIT, 'X', "
                        "DATA_XML FROM CONDIA_TCE WHERE SEQUENCIA = 31"));
    struct Caso {
        // February's entry holds the opening of 500; its NUMLIC decides which of the two rows of
        // March receives it.
        const char* numlicAbertura; // NUMLIC of February's entry
        QStringList saldos;         // SALDOINICIAL|MOVIMENTODEBITO of the rows without and with 'X'
    } casos[] = {
        {nullptr, {"500.00|100.00", "0.00|40.00"}},
        {"X", {"0.00|100.00", "500.00|40.00"}},
        {"Y", {"500.00|100.00", "0.00|40.00"}}, // no row of its own: the first row
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numlicAbertura ? c.numlicAbertura : "NULL");
        // Changes row 30 only; the rows of March keep NULL and 'X'.
        exec(QStringLiteral("UPDATE CONDIA_TCE SET NUMLIC = ? WHERE SEQUENCIA = 30"),
             {c.numlicAbertura ? db::Value(QString::fromLatin1(c.numlicAbertura)) : db::Value()});
        gera(9, 3);
        QStringList saldos;
        for (const QString& l : estagiadas(9, 3)) {
            const QStringList x = l.split(QLatin1Char('|'));
            // Position 10 is the commitment's number, 21 the opening balance and 24 the debit of
            // the month. Filtering on "15" leaves out commitment 16, which also moves in March.
            if (x[10] == QLatin1String("15")) saldos << x[21] + QLatin1Char('|') + x[24];
        }
        // In each case one row opens with 500.00 and the other with 0.00, so the opening is
        // neither lost nor doubled. For 'Y' no row matches and the first one, with the debit of
        // 100, takes it.
        EXPECT_EQ(saldos, c.saldos);
    }
}

// Type 9 uses the category in full, so 33903001 itself must be in the table and marked "A". Being
// absent and being marked "S" lead to the same message.
TEST_F(TiposOrcamento, CategoryRefusedByTheCourtsTableIsReportedAndStaged) {
    // Both tables keep 33903900 as "A", so commitment 16 passes and any message is about
    // commitment 15.
    for (const auto& [nome, categorias] :
         {std::pair{"desconhecida", QHash<QString, QString>{{QStringLiteral("33903900"), QStringLiteral("A")}}},
          std::pair{"sintetica", QHash<QString, QString>{{QStringLiteral("33903001"), QStringLiteral("S")},
                                                         {QStringLiteral("33903900"), QStringLiteral("A")}}}}) {
        SCOPED_TRACE(nome);
        // Replaces the table given in the constructor, for this and the following runs of the
        // test.
        dm.defineCategoriasDespesa(categorias);
        log.memo.clear();
        ResultadoTipo r;
        gera(9, 3, {}, &r);
        EXPECT_TRUE(r.erro);
        // filter keeps the lines that contain the text; comparing the whole list shows that the
        // message comes once and for commitment 15 alone.
        EXPECT_EQ(log.memo.filter(QStringLiteral("CATEGORIA->")),
                  QStringList{QStringLiteral("(9)EMISSÃOEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(15) "
                                             "CATEGORIA->33903001 INVÁLIDA PARA AUDESP OU NECESSÁRIO O DESDOBRO!)")});
        // Position 7 is the category. It is staged as it stands in the diário in spite of the
        // error.
        EXPECT_EQ(estagiadas(9, 3).first().split(QLatin1Char('|'))[7], QStringLiteral("33903001"));
    }
}

TEST_F(TiposOrcamento, CommittedExpenditureDifferenceMarksTheTypeAndKeepsTheItems) {
    // Stages February so that the opening of commitment 15 has an earlier month to be found in
    // when March runs.
    gera(9, 2);
    ResultadoTipo r;
    gera(9, 3, {}, &r);
    // The accounting module has 100 + 250 = 350 in March, and the diário 100 + 250 = 350 as well.
    EXPECT_FALSE(r.erro) << qPrintable(memo());
    // Raises the accounting side to 100 + 300 = 400, while the diário stays at 350.
    exec(QStringLiteral("UPDATE DESPES SET VADEM = 300 WHERE PKEMP = 3"));
    gera(9, 3, {}, &r);
    EXPECT_TRUE(r.erro);
    // The difference flags the type but withholds nothing: both commitments are still written.
    EXPECT_EQ(r.itens, 2);
    const qsizetype i = log.memo.indexOf(QStringLiteral("MODULO CONTAS        =400,00"));
    // The block is read from four lines above this one, so i must be at least 4 before it is used
    // as an offset.
    ASSERT_GE(i, 4) << qPrintable(memo());
    // Four lines before the total, the total itself and two after it. The amounts here have a
    // decimal comma, unlike those in the messages on single balances.
    EXPECT_EQ(log.memo.mid(i - 4, 7),
              (QStringList{QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão "
                                          "atualizadas no zazuva Zozur. "),
                           QStringLiteral("Efetue novamente no diário razão os lançamentos de rotina do periodo ! "),
                           QString(),
                           QStringLiteral("-----------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------------"),
                           QStringLiteral("MODULO CONTAS        =400,00"),
                           QStringLiteral("MÓDULO DIÁRIO-AUDESP =350,00"), QString(71, u'-')}));
    // The last row of the file list must show the incorrect data too, not just the result.
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
}

// Cancelled at the question asked before anything: no file-list row, no
// item, the month's staging as it was; cancelled during the rows: the
// type's transaction is rolled back.
TEST_F(TiposOrcamento, CancelledCommitmentsKeepThePreviousStaging) {
    // A complete run, whose staging is the state that both cancelled runs have to leave untouched.
    gera(9, 3);
    const QStringList antes = estagiadas(9, 3);
    // Makes sure there is something to keep; two empty lists would also compare as equal.
    ASSERT_EQ(antes.size(), 2);
    // With 120 in place of 100 a completed run would stage other amounts, so unchanged rows prove
    // that nothing was replaced.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 120 WHERE SEQUENCIA = 31"));

    const std::size_t linhasArquivo = log.linhas.size();
    // Set before the run starts, so the cancellation is already pending at the first question.
    dm.BtnGerarTag = 1;
    dialogs.answer(DialogAnswer::Yes);
    ResultadoTipo r;
    EXPECT_TRUE(gera(9, 3, {}, &r).isEmpty());
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(log.linhas.size(), linhasArquivo);
    // Exactly one question was asked; a second one would make the list longer.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Cancelar?")});
    EXPECT_EQ(estagiadas(9, 3), antes);

    // Cleared so that the second run gets past the start and is stopped only later.
    dm.BtnGerarTag = 0;
    // Sets the request while the run is processing events, as a click in the middle of the work
    // would.
    log.aoProcessarEventos = [this] { dm.BtnGerarTag = 1; };
    gera(9, 3, {}, &r);
    EXPECT_TRUE(r.cancelado);
    // The staging of the month is back to its earlier rows, including the 100 of March and not the
    // 120 now in the diário.
    EXPECT_EQ(estagiadas(9, 3), antes);
}

// ---- items: golden files written by the generator -------------------------------------------

// The month's file through the driver: the fixture has accounts of these
// four types only, so the file holds their items.
TEST_F(TiposOrcamento, FilesOfTheMonthsMatchTheGoldenFiles) {
    // The months run in this order on one database, so each later one finds what the earlier ones
    // have staged.
    for (const int mes : {3, 13, 14}) {
        SCOPED_TRACE(mes);
        ContextoExecucao ctx = contexto(mes);
        // The month's name replaces the neutral text of contexto.
        ctx.mesTexto = mes == 3 ? QStringLiteral("Março")
                                : (mes == 13 ? QStringLiteral("13º Encerramento Parcial")
                                             : QStringLiteral("14º Encerramento Final"));
        log.memo.clear();
        // Goes through the driver and not through gera, so Opcoes plays no part here.
        const QByteArray bytes = test::arquivoDoMes(ctx, dm);
        // An empty file ends the test with the memo as its explanation, before the checks on the
        // content.
        ASSERT_FALSE(bytes.isEmpty()) << qPrintable(memo());
        // Checked before the golden comparison, so a broken structure is reported as such and not
        // just as a difference.
        EXPECT_TRUE(test::parsesAsXml(bytes));
        // (months 13 and 14 rename the items "_13" and "_14")
        EXPECT_TRUE(bytes.contains("<DotacaoOrcamentaria"));
        EXPECT_TRUE(bytes.contains("<EmissaoEmpenho"));
        // The month is written with two digits, as in tipos_7_12_mes03.xml. A wanted change of the
        // format or of the fixture means new golden files for all three months.
        EXPECT_TRUE(test::matchesGolden(
            bytes, QStringLiteral("contascorrentes/tipos_7_12_mes%1.xml").arg(mes, 2, 10, QLatin1Char('0'))));
    }
}

} // namespace
} // namespace voxa::monthly::contascorrentes
