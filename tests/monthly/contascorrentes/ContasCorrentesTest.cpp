// The contas-correntes engine and driver with type 1 on a small fixture:
// two accounts, three keys, entries of 1 January, January, February, March
// and the closing launch types 32, 33 and 34.
#include "core/base/Dialogs.h"
#include "core/session/EscopoEntidades.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/ConferenciasCC.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/Tipos.h"

#include "GoldenFiles.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <stdexcept>
#include <gtest/gtest.h>

namespace voxa::monthly::contascorrentes {
namespace {

// Keys: A = 111110100 source 1, B = 111110100 source 2, C = 821110100 source 1,
// all with code of application 110.000.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT, SEMXML) VALUES ('2024', 'SP', 1, 'I', 'S', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 100, 'S', 1, '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP, TIPO, TRAVA) VALUES (2, 'CAMARA', 200, 'S', 2, '2024-12-31');
INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('1', 'TESOURO');
INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('2', 'TRANSFERENCIAS');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('111110100', 'D', '(1)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('821110100', 'C', '(1)', 'N');
INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('111110200', 'D', '(1)', 'N');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1, 1, '111110100', 1, '2024-01-01', 1000, 0, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (2, 1, '821110100', 1, '2024-01-01', 0, 1000, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (3, 1, '111110100', 4, '2024-01-15', 0, 200, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (4, 1, '111110100', 4, '2024-01-15', 200, 0, '2', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (5, 1, '111110100', 4, '2024-02-10', 50, 0, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (6, 1, '821110100', 4, '2024-02-10', 0, 50, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (7, 1, '111110100', 4, '2024-03-05', 0, 30, '2', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (8, 1, '821110100', 4, '2024-03-05', 30, 0, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (9, 1, '111110100', 32, '2024-12-31', 0, 10, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (10, 1, '821110100', 32, '2024-12-31', 10, 0, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (11, 1, '111110100', 33, '2024-12-31', 5, 0, '2', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (12, 1, '821110100', 33, '2024-12-31', 0, 5, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (13, 1, '111110100', 34, '2024-12-31', 0, 840, '1', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (14, 1, '111110100', 34, '2024-12-31', 0, 175, '2', '110', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (15, 1, '821110100', 34, '2024-12-31', 1015, 0, '1', '110', '000');
)SQL";

// Indexed by mes - 1 in contexto(), so only months 1 to 3 have a name here. A test that needs
// another calendar month must extend this array and the condition that reads it, because any
// number above 3 other than 13 gets the text of month 14.
const QString kMeses[] = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")};

// One staged row as text. The four amounts are held in the form Money::toString() gives, both when
// read from the table and when built by L(), so rows can be compared as plain strings.
struct Linha {
    QString conta, fonte, codigo;
    QString si, natInicial, credito, debito, sf, natFinal;
    // All nine members take part, so a right balance with the wrong nature still makes two rows
    // differ.
    bool operator==(const Linha&) const = default;
};

// GoogleTest finds this function through the namespace of Linha and uses it to print a mismatch as
// one line with bars between the fields, in place of the raw bytes of the object.
void PrintTo(const Linha& l, std::ostream* os)
{
    const QStringList campos{l.conta, l.fonte, l.codigo, l.si, l.natInicial, l.credito, l.debito, l.sf, l.natFinal};
    *os << campos.join(QLatin1Char('|')).toStdString();
}

// GoogleTest builds a new object of this class for each test, so every test starts from kFixture
// with an empty staging table, an empty folder and an empty memo. Loops inside one test share all
// of these, which is why they reset what they depend on.
class ContasCorrentesFixture : public ::testing::Test {
protected:
    // The module gets its log and its connection here, and both point into members of this object.
    // No test has to connect anything before it calls the engine or the driver.
    ContasCorrentesFixture()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture)))
    {
        dm.tela = &log;
        dm.setConexao(&db.connection());
    }

    // Builds by hand the context of one run. Settings in CADCLI and TABEMPRESA that shape the
    // scope are read during this call, so a test that changes the grouping or the court codes must
    // do so before calling it.
    ContextoExecucao contexto(int mes, Pacote pacote = Pacote::Isolado, int entidade = 1)
    {
        ContextoExecucao c;
        c.mes = mes;
        // Months 13 and 14 are the two closings and have no calendar name. The text also ends up
        // in the name of the written file, as in 2024_02_Fevereiro.
        c.mesTexto = mes <= 3 ? kMeses[mes - 1]
                              : (mes == 13 ? QStringLiteral("13º Encerramento Parcial")
                                           : QStringLiteral("14º Encerramento Final"));
        c.pacoteTexto = pacote == Pacote::Conjunto ? QStringLiteral("BALANCETE-CONJUNTO")
                                                   : QStringLiteral("BALANCETE-ISOLADO");
        {
            // The inner braces end this read transaction before the context is handed out, so it
            // is not left open while a run changes the same tables.
            db::Transaction tx(db.connection());
            c.escopo = escopoDaExecucao(tx, pacote, entidade);
        }
        c.exercicio = 2024;
        c.anoSchema = QStringLiteral("2024");
        // The slash matters because the tests put file names straight after this path.
        c.pasta = pasta.path() + QLatin1Char('/');
        c.municipio = QStringLiteral("6291");
        c.codigoTce = 100;
        c.consideraAnoAnterior = true;
        // Called last, when the month and the year are already in the context.
        definePeriodo(c);
        return c;
    }

    // Context for the cross-checks, which are called without the engine. It leaves out the opening
    // comparison and the account natures that gera() fills in.
    ContextoCC contextoCC(const ContextoExecucao& ctx)
    {
        ContextoCC cc{.ctx = ctx};
        // The last argument is the closing date, equal to the date of the launches of types 32, 33
        // and 34 in kFixture. Months 13 and 14 find their movement by it.
        cc.periodo = periodoContaCorrente(2024, ctx.mes, QDate(2024, 12, 31));
        defineEntidade(cc);
        return cc;
    }

    // Runs type 1 (or `tipo`) for `mes` and answers its items' lines.
    QStringList gera(int mes, ResultadoTipo* resultado = nullptr, const DescricaoTipo* tipo = nullptr)
    {
        // Calls the engine directly. The fix-ups, the lock test, the cross-checks and the file
        // belong to the driver and are exercised by the tests that call contasCorrentes() instead.
        const ContextoExecucao ctx = contexto(mes);
        ContextoCC cc{.ctx = ctx};
        cc.periodo = periodoContaCorrente(2024, mes, QDate(2024, 12, 31));
        // Decides whether openings are compared with earlier staged months. Without it the tests
        // on the messages about the previous XML would have nothing to look at.
        cc.verificaSaldo = verificaSaldoAnterior(mes, QString(), true);
        defineEntidade(cc);
        // The natures are given by hand for the three accounts of the fixture, as no driver runs
        // here. A test that adds an account whose zero balance depends on its nature has to go
        // through the driver or extend this map.
        cc.naturezaNaoInvertida = {{QStringLiteral("111110100"), QStringLiteral("D")},
                                   {QStringLiteral("821110100"), QStringLiteral("C")},
                                   {QStringLiteral("111110200"), QStringLiteral("D")}};
        QStringList linhas;
        // The sink receives a view of each line, so toString() makes a string that outlives the
        // call.
        SaidaItens saida([&](QStringView l) { linhas << l.toString(); });
        // A null `tipo` stands for the plain type 1. Passing a changed copy lets a test replace
        // one hook and keep the rest of the type.
        const ResultadoTipo r = geraTipo(cc, dm, tipo ? *tipo : tipoDisponibilidadeFinanceira(), saida);
        if (resultado)
            *resultado = r;
        return linhas;
    }

    // Reads back what the run committed for entity 1, in CODIGO order. The tests compare whole
    // vectors, so the order of the rows is checked along with their content.
    std::vector<Linha> estagiadas(int mes)
    {
        std::vector<Linha> r;
        // A transaction of its own, opened after the run, sees only committed work. Rows that a
        // failed or cancelled run rolled back do not show up.
        db::Transaction tx(db.connection());
        db::Statement st(tx, QStringLiteral("SELECT CONTACONTABIL, FONTERECURSOS, CODIGOAPLICACAO, SALDOINICIAL, "
                                            "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL "
                                            "FROM ADP_CCR_DISPONIBILIDADE WHERE MES = ? AND ENTIDADE_VOXA = 1 "
                                            "ORDER BY CODIGO"));
        // MES is stored as two characters, so 1 must be bound as "01"; 13 and 14 stay as they are.
        st.bindAll({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
        // Columns 3, 5, 6 and 7 are amounts and go through Money, so the scale in which the
        // database returns them does not affect the comparison.
        for (auto rs = st.query(); rs.next();)
            r.push_back({rs.toString(0), rs.toString(1), rs.toString(2), rs.toMoney(3).toString(), rs.toString(4),
                         rs.toMoney(5).toString(), rs.toMoney(6).toString(), rs.toMoney(7).toString(),
                         rs.toString(8)});
        return r;
    }

    // Runs one statement and commits it at once. Without the commit the engine, which works in
    // other transactions, would not see the change.
    void exec(const QString& sql, const std::vector<db::Value>& p = {})
    {
        db::Transaction tx(db.connection());
        tx.execute(sql, p);
        tx.commit();
    }

    // Matches a complete memo line, not a part of one. Tests that look for a fragment join the
    // memo first and search the joined text.
    bool memoTem(const QString& linha) const { return log.memo.contains(linha); }

    // Order matters: members are destroyed from the last to the first, so `dm` goes before the log
    // and the database it points to.
    test::TestDatabase db;
    // Deleted with its files when the test ends, so file checks never meet the output of another
    // test.
    QTemporaryDir pasta;
    // Collects the texts of message boxes, which lets a test count them.
    ScriptedDialogs dialogs;
    LogMensalMemoria log;
    TdmMensais dm;
};

// Short form of an expected row. The credit comes before the debit, in the order of the staged
// columns, which is easy to swap when adding a case. The code of application is fixed at 110000,
// from group 110 and code 000.
Linha L(const char* conta, const char* fonte, const char* si, const char* ni, const char* c, const char* d,
        const char* sf, const char* nf)
{
    // Parsing and printing turn "800" into the same text that estagiadas() gets from the database.
    // The result is dereferenced unchecked, so every amount passed must be a valid number.
    const auto m = [](const char* v) { return Money::parse(v)->toString(); };
    return {QString::fromLatin1(conta), QString::fromLatin1(fonte), QStringLiteral("110000"), m(si),
            QString::fromLatin1(ni), m(c), m(d), m(sf), QString::fromLatin1(nf)};
}

// Follows the three keys through the year. A opens at 1000, loses 200 in January and gains 50 in
// February: 800, then 850. B goes 0, 200, 170. C goes 1000, 1050, 1020. At closing A loses 10 to
// reach 840, B gains 5 to reach 175, and C takes a credit of 5 and a debit of 10 to reach 1015.
// Launch type 34 then brings all three to zero.
TEST_F(ContasCorrentesFixture, StagedRowsOfTheMonthsAndClosings)
{
    struct Caso {
        int mes;
        std::vector<Linha> linhas;
    } casos[] = {
        // January: the entries of 1 January are the opening, the rest of
        // the month the movement; B opens at zero.
        {1,
         {L("111110100", "01", "1000", "D", "200", "0", "800", "D"), L("111110100", "02", "0", "D", "0", "200", "200", "D"),
          L("821110100", "01", "1000", "C", "0", "0", "1000", "C")}},
        // February: only the keys that moved.
        {2, {L("111110100", "01", "800", "D", "0", "50", "850", "D"), L("821110100", "01", "1000", "C", "50", "0", "1050", "C")}},
        {3, {L("111110100", "02", "200", "D", "30", "0", "170", "D"), L("821110100", "01", "1050", "C", "0", "30", "1020", "C")}},
        // 13: the movement of launch types 32 and 33 over the year's balance.
        {13,
         {L("111110100", "01", "850", "D", "10", "0", "840", "D"), L("111110100", "02", "170", "D", "0", "5", "175", "D"),
          L("821110100", "01", "1020", "C", "5", "10", "1015", "C")}},
        // 14: the balance after 33, and only launch type 34 as movement.
        {14,
         {L("111110100", "01", "840", "D", "840", "0", "0", "D"), L("111110100", "02", "175", "D", "175", "0", "0", "D"),
          L("821110100", "01", "1015", "C", "0", "1015", "0", "C")}},
    };
    // The months run in order in one database, but the openings come from the diary: other tests
    // run month 3 alone and still get B opening at 200.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        gera(c.mes);
        // A missing row, an extra row or another order fails here, so for February and March this
        // also proves that keys without movement are left out.
        EXPECT_EQ(estagiadas(c.mes), c.linhas);
    }
}

// February stages two rows, A and C, and each becomes one item in the output.
TEST_F(ContasCorrentesFixture, ItemsAreStreamedInTheLayoutsForms)
{
    ResultadoTipo r;
    const QStringList linhas = gera(2, &r);
    // `itens` counts what was streamed to the output and `linhas` the rows staged by the run. They
    // agree here; after a failed run items can still be streamed from the rows already in the
    // table.
    EXPECT_EQ(r.itens, 2);
    EXPECT_EQ(r.linhas, 2);
    // One item takes 14 lines: the outer tag pair, four key fields and the movement block with six
    // values and its own tag pair. Only the first item is compared in full. Its entity is the
    // court code 100, not the internal number 1, and its amounts carry a dot and two decimals.
    const QStringList primeiro = linhas.mid(0, 14);
    EXPECT_EQ(primeiro, (QStringList{
                            QStringLiteral("    <DisponibilidadeFinanceira>"),
                            QStringLiteral("      <Entidade>100</Entidade>"),
                            QStringLiteral("      <FonteRecursos>01</FonteRecursos>"),
                            QStringLiteral("      <CodigoAplicacao>110000</CodigoAplicacao>"),
                            QStringLiteral("      <ContaContabil>111110100</ContaContabil>"),
                            QStringLiteral("      <MovimentoContabil>"),
                            QStringLiteral("        <SaldoInicial>800.00</SaldoInicial>"),
                            QStringLiteral("        <NatInicial>D</NatInicial>"),
                            QStringLiteral("        <MovimentoCredito>0.00</MovimentoCredito>"),
                            QStringLiteral("        <MovimentoDebito>50.00</MovimentoDebito>"),
                            QStringLiteral("        <SaldoFinal>850.00</SaldoFinal>"),
                            QStringLiteral("        <NatFinal>D</NatFinal>"),
                            QStringLiteral("      </MovimentoContabil>"),
                            QStringLiteral("    </DisponibilidadeFinanceira>"),
                        }));
}

// A run replaces the rows of its own month and entity. If it only added rows, the second January
// run would leave six.
TEST_F(ContasCorrentesFixture, RunningAMonthTwiceLeavesOneSetOfRows)
{
    gera(1);
    gera(1);
    // Keys A, B and C; January stages B because it moved, although it opens at zero.
    EXPECT_EQ(estagiadas(1).size(), 3u);
    // Other months are not touched by a run.
    gera(2);
    // January is repeated after February, so a delete that ignored the month would empty February
    // and fail the next check.
    gera(1);
    EXPECT_EQ(estagiadas(2).size(), 2u);
}

// March is run against staged rows planted by hand. The diary makes C open March at 1050 C, and
// each case changes only what February is said to have closed with: the same, another amount,
// another nature, or nothing.
TEST_F(ContasCorrentesFixture, OpeningComparedWithTheMonthThatLastHeldTheKey)
{
    // The earlier staged months as a case leaves them: key C of February.
    const QString diferente = QStringLiteral("DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (1000.00) DIFERENTE DO SALDO DO "
                                             "DIÁRIO (1050.00) (UG: 1, CONTA: 821110100, FONTE: 01, VINCULO: 110000)!");
    // The amounts are equal here, so this form of the message adds D and C to show where the two
    // sides differ.
    const QString oposta = QStringLiteral("DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (1050.00 D) DIFERENTE DO SALDO DO "
                                          "DIÁRIO (1050.00 C) (UG: 1, CONTA: 821110100, FONTE: 01, VINCULO: 110000)!");
    const QString ausente = QStringLiteral("DISPONIBILIDADE(1): AGRUPAMENTO (UG: 1, CONTA: 821110100, FONTE: 01, "
                                           "VINCULO: 110000) COM SALDO: 1050.00 E NÃO ENCONTRANDO NO XML ANTERIOR!");
    // Each case sets one staged closing and names the single message expected for it.
    struct Caso {
        const char* nome;
        const char* saldo; // SALDOFINAL of February, or nullptr for no row
        const char* natureza;
        QString mensagem;  // empty: no message about C
    } casos[] = {
        {"igual", "1050", "C", QString()},
        {"diferente", "1000", "C", diferente},
        {"natureza oposta", "1050", "D", oposta},
        {"ausente", nullptr, "", ausente},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Also removes the March rows staged by the case before, so each case starts from the two
        // inserts below at most.
        exec(QStringLiteral("DELETE FROM ADP_CCR_DISPONIBILIDADE"));
        // B was last held by January, with the closing March opens with.
        exec(QStringLiteral("INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, "
                            "CONTACONTABIL, FONTERECURSOS, CODIGOAPLICACAO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
                            "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 1, 100, '01', '2024', '111110100', '02', "
                            "'110000', 0, 'D', 0, 200, 200, 'D')"));
        // With a null `saldo` key C exists in no earlier month, which leads to the message about
        // the key not being found.
        if (c.saldo)
            exec(QStringLiteral("INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, "
                                "CONTACONTABIL, FONTERECURSOS, CODIGOAPLICACAO, SALDOINICIAL, NATINICIAL, "
                                "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 1, 100, '02', '2024', "
                                "'821110100', '01', '110000', 1000, 'C', 50, 0, ?, ?)"),
                 {*Money::parse(c.saldo), QString::fromLatin1(c.natureza)});
        // The memo grows from run to run. Without clearing it, the message of one case would be
        // counted in the next.
        log.memo.clear();
        gera(3);
        // Only lines about C are kept, so the case "igual" requires silence about C without
        // depending on what is reported for other accounts.
        QStringList sobreC;
        for (const QString& l : std::as_const(log.memo))
            if (l.contains(QLatin1String("821110100")))
                sobreC << l;
        EXPECT_EQ(sobreC, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // B has no February row. A search that stopped at the previous month would report it as
        // missing with 200.00; the search has to go back to January, where it finds the same 200
        // D.
        EXPECT_FALSE(log.memo.join(QLatin1Char('\n')).contains(QLatin1String("FONTE: 02"))) << "B matches January";
    }
}

// Nothing is staged before January, so every opening lacks a counterpart. A and C open at 1000 and
// are reported; B is passed over because there is no balance to lose.
TEST_F(ContasCorrentesFixture, JanuaryReportsOnlyNonZeroOpeningsMissingEarlier)
{
    gera(1);
    // Joined because the checks look for parts of lines, and memoTem() would need them whole.
    const QString memo = log.memo.join(QLatin1Char('\n'));
    EXPECT_TRUE(memo.contains(QStringLiteral("CONTA: 111110100, FONTE: 01, VINCULO: 110000) COM SALDO: 1000.00 E NÃO "
                                             "ENCONTRANDO NO XML ANTERIOR!")));
    EXPECT_TRUE(memo.contains(QLatin1String("CONTA: 821110100, FONTE: 01")));
    EXPECT_FALSE(memo.contains(QLatin1String("FONTE: 02"))); // B opens at zero
}

// A diary entry with a null VINCODIGO must be reported with enough detail for a user to find it:
// its launch type, event, group, control number and history.
TEST_F(ContasCorrentesFixture, RequiredDetailBlock)
{
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, GRUPO, DISCRI, DEBIT, CREDI, "
                        "FONGRUPO, VINGRUPO, VINCODIGO) VALUES (99, 1, '111110100', 4, '2024-03-10', 'E1', 'G1', "
                        "'HIST', 1, 0, '1', '110', NULL)"));
    // The control number in the expected block is the SEQUENCIA of the added entry, 99, and the
    // label for a monthly routine launch comes from its IE of 4.
    gera(3);
    // Rules are 97 characters wide, with equals signs around the block and dashes between the
    // entry and its messages.
    const QString igual(97, u'=');
    const QStringList esperado{igual,
                               QStringLiteral("ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA "),
                               QString(),
                               QString(),
                               QStringLiteral("TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: E1 -- GRUPO: G1 -- "
                                              "CONTROLE: 99"),
                               QStringLiteral("HISTÓRICO: HIST"),
                               QString(97, u'-'),
                               QStringLiteral("**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio"),
                               igual};
    // Stops here when the memo is too short, which is clearer than a comparison with a truncated
    // list.
    ASSERT_GE(log.memo.size(), esperado.size());
    // The comparison starts at the first memo line, so nothing may be reported ahead of this
    // block.
    EXPECT_EQ(log.memo.mid(0, esperado.size()), esperado);
}

// Covers two checks of month 13 in one run: accounts whose total is zero while their details are
// not, and required fields of the closing launches.
TEST_F(ContasCorrentesFixture, ClosingDetailBlockAndClosingEntriesChecked)
{
    // An account closed at zero whose two sources still hold balances.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, "
                        "VINCODIGO) VALUES (20, 1, '111110200', 4, '2024-06-10', 100, 0, '1', '110', '000')"));
    // This credit of 100 on source 2 cancels the debit of 100 on source 1. The account ends at 0,
    // but its details stand at 100.00 and -100.00, and both must be listed.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, "
                        "VINCODIGO) VALUES (21, 1, '111110200', 4, '2024-06-10', 0, 100, '2', '110', '000')"));
    // A closing entry without its source: the check of month 13 sees it.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, GRUPO, DISCRI, DEBIT, CREDI, "
                        "FONGRUPO, VINGRUPO, VINCODIGO) VALUES (22, 1, '111110100', 33, '2024-12-31', 'E9', 'G9', 'FIM', "
                        "0, 0, NULL, '110', '000')"));
    // Entry 22 carries no amounts, so it changes no balance and is there only for the check of its
    // fields.
    gera(13);
    const QString igual(97, u'=');
    // The advice near the end is one memo line with carriage returns inside it, so it counts as
    // one element of the list.
    const QStringList bloco{QString(),
                            igual,
                            QStringLiteral("ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA "),
                            QStringLiteral("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS "),
                            QString(),
                            QStringLiteral("CONTA CORRENTE: UG: 1; CONTA CONTABIL: 111110200; FONTE: 1; VINCULO: 110.000 "
                                           "== SALDO: 100.00"),
                            QStringLiteral("CONTA CORRENTE: UG: 1; CONTA CONTABIL: 111110200; FONTE: 2; VINCULO: 110.000 "
                                           "== SALDO: -100.00"),
                            QString(),
                            QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO AUDESP, CLIQUE NO MENU \"LANÇAMENTO FINAL\", "
                                           "\rEM SEGUIDA NA OPÇÃO \"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" \rE EFETUE "
                                           "OS ACERTOS"),
                            igual,
                            QString()};
    // The block is located by its OBS line because the tag line above it also heads the
    // required-field block and could match the wrong place.
    const qsizetype i = log.memo.indexOf(QStringLiteral("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS "));
    // Covers both a line that was not found, where the index is -1, and one too close to the start
    // for the three lines before it.
    ASSERT_GE(i, 3);
    EXPECT_EQ(log.memo.mid(i - 3, bloco.size()), bloco);
    // The launch type 33 is named as a 13º routine, unlike the monthly label that type 4 gets.
    EXPECT_TRUE(memoTem(QStringLiteral("TIPO DE LANÇAMENTO: LANÇ.ROTINA 13º -- EVENTO: E9 -- GRUPO: G9 -- CONTROLE: 22")));
    EXPECT_TRUE(memoTem(QStringLiteral("**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio")));
}

// The delete of the old rows and the inserts of the new ones must succeed or fail together.
// Otherwise a failed run would leave the month empty or half filled.
TEST_F(ContasCorrentesFixture, FailedInsertKeepsThePreviousStagingOfTheMonth)
{
    gera(3);
    const std::vector<Linha> antes = estagiadas(3);
    ASSERT_EQ(antes.size(), 2u);
    // The trigger rejects only account 821110100. The row of B can go in before the failure, so
    // the test also covers undoing an insert that had worked. SET TERM is a directive for the
    // script runner, needed because the trigger body contains semicolons.
    db.connection().executeScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE 'falha forcada';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_FALHA FOR ADP_CCR_DISPONIBILIDADE BEFORE INSERT AS BEGIN "
        "IF (NEW.CONTACONTABIL = '821110100') THEN EXCEPTION E_TESTE; END^\n"
        "SET TERM ; ^\n"));
    // Makes the new run differ from the old one: B would now close at 160 instead of 170. Without
    // this change the last comparison could not tell old rows from new ones.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = 40 WHERE SEQUENCIA = 7"));
    ResultadoTipo r;
    gera(3, &r);
    EXPECT_TRUE(r.erro);
    EXPECT_FALSE(r.estagiado);
    // B still closes at 170, so neither the delete nor the accepted insert of the second run
    // survived.
    EXPECT_EQ(estagiadas(3), antes);
    EXPECT_TRUE(memoTem(QStringLiteral("DISPONIBILIDADE(1): ERRO AO GRAVAR A TABELA DE DISPONIBILIDADE "
                                       "(ADP_CCR_DISPONIBILIDADE)!")));
    // The file still gets the rows the table holds.
    EXPECT_EQ(r.itens, 2);
    // The log entry of the type must show wrong data even though items were written, since they
    // come from the earlier run.
    EXPECT_EQ(log.linhas.back().estado, EstadoArquivo::DadosIncorretos);
}

// Here the failure comes while the data is being read, before there are rows to stage. The result
// must be the same as for a failed insert: an error, and the earlier rows untouched.
TEST_F(ContasCorrentesFixture, FailedQueryStopsTheTypeAndKeepsThePreviousStaging)
{
    gera(3);
    const std::vector<Linha> antes = estagiadas(3);
    // Renaming the column makes the type's query invalid without touching the staging table, so
    // the rows can still be read back afterwards.
    db.connection().executeImmediate(QStringLiteral("ALTER TABLE CONPLA_TCE ALTER COLUMN ESPECIFIC TO ESPECIFIC_X"));
    // Cleared so that first() below refers to the second run and not to messages of the first.
    log.memo.clear();
    ResultadoTipo r;
    gera(3, &r);
    EXPECT_TRUE(r.erro);
    EXPECT_FALSE(r.estagiado);
    ASSERT_FALSE(log.memo.isEmpty());
    EXPECT_TRUE(log.memo.first().startsWith(QStringLiteral("ERRO: (1)DISPONIBILIDADEFINANCEIRA: ")));
    EXPECT_EQ(estagiadas(3), antes);
    // The two items streamed are those of the earlier staging.
    EXPECT_EQ(r.itens, 2);
}

// Cancelling has to leave the month as it was, just as a failure does, but is reported through
// `cancelado`.
TEST_F(ContasCorrentesFixture, CancelDuringTheRowsKeepsThePreviousStaging)
{
    gera(3);
    const std::vector<Linha> antes = estagiadas(3);
    // Again changes B, so that rows staged in spite of the cancel would be noticed.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = 40 WHERE SEQUENCIA = 7"));
    // "Cancela&r" pressed while the rows are being checked.
    log.aoProcessarEventos = [this] { dm.BtnGerarTag = 1; };
    ResultadoTipo r;
    gera(3, &r);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(estagiadas(3), antes);
}

// A value that is not a number is reported as one line naming the field and its content, and the
// type goes on with the rest.
TEST_F(ContasCorrentesFixture, OneBadValueIsOneRowError)
{
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, "
                        "VINCODIGO) VALUES (30, 1, '111110100', 4, '2024-03-20', 7, 0, 'X1', '110', '000')"));
    ResultadoTipo r;
    gera(3, &r);
    EXPECT_TRUE(r.erro);
    EXPECT_TRUE(memoTem(QStringLiteral("(1)DISPONIBILIDADEFINANCEIRA - ERRO: CAMPO \"FONGRUPO\" DO DIÁRIO NÃO É "
                                       "NUMÉRICO: X1")));
    // March gives two rows without the added entry, so the third shows that its row is staged too.
    // This differs from a row whose preparation throws, which is left out.
    EXPECT_EQ(estagiadas(3).size(), 3u); // the other rows are staged as well
}

// Compares the totals of the accounting module with those of the diary for the same period. A
// check returns true when they agree and writes nothing; otherwise it returns false and lists both
// totals.
TEST_F(ContasCorrentesFixture, CrossChecksCompareTheRunsEntitiesTotals)
{
    // The receipt names only its FICHA. This row links that FICHA to entity 1, so that the receipt
    // counts for the run.
    exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA) VALUES (1, 1)"));
    // The diary side gets 300.004 against this 300. The check has to accept it, so a difference of
    // less than a cent is no mismatch.
    exec(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, EXTRA) VALUES (1, 1, '2024-02-10', 300, 'N')"));
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES "
                        "(40, 1, '621200000', 4, '2024-02-10', 0, 300.004)"));
    // The commitment of 1234.5 has no entry in the diary, which gives the expected pair 1.234,50
    // and 0,00.
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (1, 1)"));
    exec(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, TPEM, VADEM, EXTRA, REFORCO) VALUES "
                        "(1, 1, '2024-02-05', 'OR', 1234.5, 'N', 'N')"));
    const ContextoExecucao fev = contexto(2);
    EXPECT_TRUE(confereReceitaOrcamentaria(contextoCC(fev), dm));
    EXPECT_FALSE(confereDespesaEmpenhada(contextoCC(fev), dm));
    // The whole memo is compared, which also proves that the revenue check before it wrote
    // nothing. Amounts in these messages use a decimal comma, unlike those in the XML.
    EXPECT_EQ(log.memo, (QStringList{
                            QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão "
                                           "atualizadas no zazuva Zozur. "),
                            QStringLiteral("Efetue novamente no diário razão os lançamentos de rotina do periodo ! "),
                            QString(),
                            QStringLiteral("-----------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------------"),
                            QStringLiteral("MODULO CONTAS        =1.234,50"),
                            QStringLiteral("MÓDULO DIÁRIO-AUDESP =0,00"),
                            QString(71, u'-'),
                        }));
    // Months 13 and 14 have no period of commitments to compare.
    EXPECT_TRUE(confereDespesaEmpenhada(contextoCC(contexto(13)), dm));
    log.memo.clear();
    // Brings the receipts down to 250 while the diary stays at 300, so the check that passed above
    // must now fail.
    exec(QStringLiteral("UPDATE RECEIT SET VAREC = 250"));
    EXPECT_FALSE(confereReceitaOrcamentaria(contextoCC(fev), dm));
    EXPECT_TRUE(memoTem(QStringLiteral("MODULO CONTAS        =250,00")));
    EXPECT_TRUE(memoTem(QStringLiteral("MÓDULO DIÁRIO-AUDESP =300,00")));
}

// ---- the driver ----------------------------------------------------------------------------

TEST_F(ContasCorrentesFixture, DriverWritesTheFileForBothPackages)
{
    // Stages January first, so that the February openings have earlier closings to be compared
    // with.
    gera(1);
    // Both packages run in one database, and the second replaces the February rows of entity 1
    // left by the first.
    for (const Pacote pacote : {Pacote::Isolado, Pacote::Conjunto}) {
        SCOPED_TRACE(pacote == Pacote::Isolado ? "isolado" : "conjunto");
        // Another entity's imported row belongs to the joint file only.
        exec(QStringLiteral("DELETE FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_VOXA = 2"));
        exec(QStringLiteral("INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, "
                            "CONTACONTABIL, FONTERECURSOS, CODIGOAPLICACAO, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
                            "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, 2, 200, '02', '2024', '111110100', '01', "
                            "'110000', 5, 'D', 0, 1, 6, 'D')"));
        log.memo.clear();
        // Built after the insert and with the package under test, since the scope decides which
        // entities' rows reach the file.
        const ContextoExecucao ctx = contexto(2, pacote);
        // The creation date is fixed because it is part of the output, and the current date would
        // make the golden comparison fail on any other day.
        contasCorrentes(ctx, dm, {.dataCriacao = QDate(2024, 3, 10)});
        const QString nome = ctx.pacoteTexto + QStringLiteral("_2024_02_Fevereiro_CONTAS-CORRENTES_A.XML");
        QFile f(ctx.pasta + nome);
        // When the driver gave up before writing, the reason is in the memo, so it is printed with
        // the failure.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(log.memo.join(QLatin1Char('\n')));
        const QByteArray bytes = f.readAll();
        // Checked apart from the golden file, so that malformed XML is told from a mere change of
        // content.
        EXPECT_TRUE(test::parsesAsXml(bytes));
        EXPECT_TRUE(test::matchesGolden(bytes, pacote == Pacote::Isolado
                                                   ? QStringLiteral("contascorrentes_isolado_02.xml")
                                                   : QStringLiteral("contascorrentes_conjunto_02.xml")));
    }
}

// The two entries of account 621100000 hold a blank and an empty CODRE. Both count as not
// informed, and together they give one message for the account.
TEST_F(ContasCorrentesFixture, AccountsOpenedWithoutARevenueCodeAreListedOnce)
{
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE) VALUES "
                        "(50, 1, '621100000', 1, '2024-01-01', 0, 0, ' ')"));
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE) VALUES "
                        "(51, 1, '621100000', 1, '2024-01-01', 0, 0, '')"));
    // Another entity's entries are not this run's.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODRE) VALUES "
                        "(52, 2, '621300000', 1, '2024-01-01', 0, 0, '')"));
    contasCorrentes(contexto(2), dm);
    EXPECT_TRUE(memoTem(QStringLiteral("O Código de receita na abertura não foi informado para a conta 621100000! Entre "
                                       "no Diário-Audesp lançamento inicial manutenção e altere essa conta informando o "
                                       "código de receita!")));
    EXPECT_FALSE(log.memo.join(QLatin1Char('\n')).contains(QLatin1String("621300000")));
    // Counts message boxes, not memo lines: the user must be stopped once and not once per entry.
    int caixas = 0;
    for (const QString& t : dialogs.texts())
        caixas += t.contains(QLatin1String("Entre no ")) ? 1 : 0;
    EXPECT_EQ(caixas, 1);
}

// Older files are removed only after the new one is in place, so a run that stops early never
// leaves the folder without a file for the month.
TEST_F(ContasCorrentesFixture, OlderNameFormsGoOnlyOnceTheNewFileIsSaved)
{
    const ContextoExecucao ctx = contexto(2);
    // The names depend on package, year and month, so files of other months are not among them.
    const QStringList antigos = nomesAntigosContasCorrentes(ctx.pacoteTexto, ctx.anoSchema, ctx.mesTexto);
    for (const QString& a : antigos) {
        QFile f(ctx.pasta + a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Two parts marked at once make the driver stop with an error, which gives a run that saves
    // nothing.
    ContextoExecucao duasPartes = ctx;
    duasPartes.partesContaCorrente = {true, true, false, false, false, false, false};
    contasCorrentes(duasPartes, dm);
    for (const QString& a : antigos)
        EXPECT_TRUE(QFile::exists(ctx.pasta + a)) << qPrintable(a);
    // The same context with its original parts runs to the end, and now the older names must be
    // gone.
    contasCorrentes(ctx, dm);
    for (const QString& a : antigos)
        EXPECT_FALSE(QFile::exists(ctx.pasta + a)) << qPrintable(a);
    EXPECT_TRUE(QFile::exists(ctx.pasta + nomeArquivoContasCorrentes(ctx.pacoteTexto, ctx.anoSchema, 2, ctx.mesTexto, 0)));
}

// UG 9 has diary entries but no row in TABEMPRESA. The joint package covers all entities, so
// amounts that belong to none of them have to be pointed out.
TEST_F(ContasCorrentesFixture, JointPackageReportsEntriesOfAUgThatIsNoEntity)
{
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, "
                        "VINCODIGO) VALUES (60, 9, '111110100', 4, '2024-02-10', 10, 0, '1', '110', '000')"));
    contasCorrentes(contexto(2, Pacote::Conjunto), dm);
    EXPECT_TRUE(memoTem(linhaUgSemEntidade({9, 1})));
    // The isolated package of entity 1 does not take them in.
    log.memo.clear();
    // Isolated run of entity 1 on the same data; entries of UG 9 are outside its scope and give no
    // message.
    contasCorrentes(contexto(2), dm);
    EXPECT_FALSE(memoTem(linhaUgSemEntidade({9, 1})));
}

// All refusals must come before the fix-ups and before the file. Each case breaks one condition
// and then looks for traces in the folder and in the diary.
TEST_F(ContasCorrentesFixture, DriverStopsBeforeChangingAnything)
{
    struct Caso {
        const char* nome;
        // Called after the context is built. The first two cases change the context; the last two
        // change the table, which works because the driver reads TRAVA itself when it runs.
        std::function<void(ContextoExecucao&)> prepara;
        QString mensagem;
    } casos[] = {
        {"duas partes",
         [](ContextoExecucao& c) { c.partesContaCorrente = {false, false, true, false, true, false, false}; },
         QStringLiteral("ERRO: Marcar apenas 1 parte por vez!")},
        {"nenhuma parte", [](ContextoExecucao& c) { c.partesContaCorrente = {}; },
         QStringLiteral("ERRO: Marcar apenas 1 parte por vez!")},
        {"trava atrasada",
         [this](ContextoExecucao&) { exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-01-31'")); },
         QStringLiteral("PELO MENOS ATÉ O DIA 29/02/2024")},
        {"sem trava", [this](ContextoExecucao&) { exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = NULL")); },
         QStringLiteral("PELO MENOS ATÉ O DIA 29/02/2024")},
    };
    // The date asked for is the last day of the month, 29 February as 2024 is a leap year. A lock
    // on 31 January falls short of it, and no lock at all is treated the same way.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the lock left by the case before; otherwise a later case could stop for the wrong
        // reason.
        exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
        // Plants a value the fix-ups would turn into 110 and 000. If it is still 001 after the
        // run, they were never reached.
        exec(QStringLiteral("UPDATE CONDIA_TCE SET VINGRUPO = '001', VINCODIGO = '001' WHERE SEQUENCIA = 5"));
        log.memo.clear();
        ContextoExecucao ctx = contexto(2);
        c.prepara(ctx);
        contasCorrentes(ctx, dm);
        EXPECT_TRUE(memoTem(c.mensagem));
        // The folder is shared by all cases, so this also holds for those already run.
        EXPECT_TRUE(QDir(ctx.pasta).entryList(QDir::Files).isEmpty());
        // Ends with this pass of the loop, before the next case updates the same tables.
        db::Transaction tx(db.connection());
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT VINGRUPO FROM CONDIA_TCE WHERE SEQUENCIA = 5")).toString(),
                  QStringLiteral("001"));
    }
}

// The driver corrects known wrong codes in the diary before it generates the types. The
// corrections have to keep the lock date of the diary and must not replace a source with one that
// does not exist.
TEST_F(ContasCorrentesFixture, FixUpsRunWithTheLockRestoredAndNeverBlankASource)
{
    exec(QStringLiteral("UPDATE CONDIA_TCE SET VINGRUPO = '001', VINCODIGO = '001' WHERE SEQUENCIA = 5"));
    // No source 77 is registered, so the entry is expected to fall back to source 1.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET FONGRUPO = '77' WHERE SEQUENCIA = 6"));
    // A date that covers the February entries being corrected. It must read the same after the
    // run, whatever the fix-ups do with it meanwhile.
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-06-30'"));
    contasCorrentes(contexto(2), dm);
    {
        // The braces close this transaction before the updates below touch the same rows.
        db::Transaction tx(db.connection());
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT VINGRUPO || '/' || VINCODIGO FROM CONDIA_TCE WHERE SEQUENCIA = 5"))
                      .toString(),
                  QStringLiteral("110/000"));
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT FONGRUPO FROM CONDIA_TCE WHERE SEQUENCIA = 6")).toString(),
                  QStringLiteral("1"));
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
                  QDate(2024, 6, 30));
    }
    // Without a source numbered 1 an unknown source is left as it is.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET FONGRUPO = '77' WHERE SEQUENCIA = 6"));
    // Moves the remaining entries to a source that stays registered, so that entry 6 is the only
    // one with an unknown source once source 1 is deleted.
    exec(QStringLiteral("UPDATE CONDIA_TCE SET FONGRUPO = '2' WHERE FONGRUPO = '1'"));
    exec(QStringLiteral("DELETE FROM FONGRUPO WHERE FONGRUPO = '1'"));
    contasCorrentes(contexto(2), dm);
    db::Transaction tx(db.connection());
    // With no source 1 to fall back on, 77 is kept, so the user can still see what was entered.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT FONGRUPO FROM CONDIA_TCE WHERE SEQUENCIA = 6")).toString(),
              QStringLiteral("77"));
}

// The head line of every type's required-detail block, as the users know it:
// some carry a trailing blank, most do not.
TEST(CabecaObrigatorias, HeadLineOfEveryType) {
    // Keyed by type number; there is no 13. The texts are compared character by character,
    // including accents and the blank before the closing quote, so a new type needs an entry here.
    const std::map<int, QString> esperadas{
        {1, QStringLiteral("ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA ")},
        {2, QStringLiteral("ERRO TAG: (2)DOMICILIOBANCARIO ")},
        {3, QStringLiteral("ERRO TAG: (3)CREDORFORNECEDOR ")},
        {4, QStringLiteral("ERRO TAG: (4)IDENTIFICADORRECEITAS ")},
        {5, QStringLiteral("ERRO TAG: (5)RECEITAARRECADAR ")},
        {6, QStringLiteral("ERRO TAG: (6)PREVISAORECEITAORCAMENTARIA ")},
        {7, QStringLiteral("ERRO TAG: (7)DOTACAOORCAMENTÁRIA")},
        {8, QStringLiteral("ERRO TAG: (8)ALTERACAODOTACAOORCAMENTARIA")},
        {9, QStringLiteral("ERRO TAG: (9)EMISSAOEMPENHO")},
        {10, QStringLiteral("ERRO TAG: (10)REFORCOEMPENHO ")},
        {11, QStringLiteral("ERRO TAG: (11)ANULACAOEMPENHO ")},
        {12, QStringLiteral("ERRO TAG: (12)CRONOGAMADESEMBOLSOMENSAL")},
        {14, QStringLiteral("ERRO TAG: (14)VENCIMENTOEMPENHO ")},
        {15, QStringLiteral("ERRO TAG: (15)INSCRICAORPNAOPROCESSADO ")},
        {16, QStringLiteral("ERRO TAG: (16)PAGAMENTOEMPENHO ")},
        {17, QStringLiteral("ERRO TAG: (17)CANCELAMENTORP ")},
        {18, QStringLiteral("ERRO TAG: (18)ARRECADACAODIARIA")},
        {19, QStringLiteral("ERRO TAG: (19)CONCESSAOADIANTAMENTO")},
        {20, QStringLiteral("ERRO TAG: (20)ADIANTAMENTOUTILIZADO")},
        {21, QStringLiteral("ERRO TAG: (21)DEVOLUCAOADIANTAMENTO")},
        {22, QStringLiteral("ERRO TAG: (22)CONCESSAOCONVENIO")},
        {23, QStringLiteral("ERRO TAG: (23)RECEBIMENTOCONVENIO")},
        {24, QStringLiteral("ERRO TAG: (24)QUITACAOCONVENIO")},
        {25, QStringLiteral("ERRO TAG: (25)CONTRATOS")},
        {26, QStringLiteral("ERRO TAG: (26)PREEMPENHO")},
        {27, QStringLiteral("ERRO TAG: (27)DOTACAOUTILIZADA")},
        {28, QStringLiteral("ERRO TAG: (28)EMPENHOEMITIDO")},
        {29, QStringLiteral("ERRO TAG: (29)LIQUIDACAOEMPENHO")},
        {30, QStringLiteral("ERRO TAG: (30)ORGAORECEBEDOR")},
        {31, QStringLiteral("ERRO TAG: (31)TRANSFERENCIAPREVIDENCIARIA")},
        {32, QStringLiteral("ERRO TAG: (32)ORGAOCONCESSOR")},
        {33, QStringLiteral("ERRO TAG: (33)CRONOGRAMATRANSFERENCIASFINANCEIRAS")},
        {34, QStringLiteral("ERRO TAG: (34)CRONOGRAMATRANSFERENCIAPREVIDENCIARIA")},
        {35, QStringLiteral("ERRO TAG: (35)ANTECIPACAORECEITAORCAMENTARIA")},
    };
    // Together with the lookup in the loop this catches a gap on either side: a type without an
    // expected text, or a text whose type is gone.
    EXPECT_EQ(esperadas.size(), tiposContaCorrente().size());
    for (const TipoContaCorrente& t : tiposContaCorrente()) {
        SCOPED_TRACE(t.numero);
        const DescricaoTipo* d = descricaoDoTipo(t.numero);
        // ASSERT and not EXPECT, because the pointer is dereferenced below; the same goes for the
        // iterator.
        ASSERT_NE(d, nullptr);
        const auto it = esperadas.find(t.numero);
        ASSERT_NE(it, esperadas.end());
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(cabecaObrigatorias(*d).toStdString(), it->second.toStdString());
    }
}

// A zero balance takes the nature of its account where the account's class
// does not decide it.
TEST_F(ContasCorrentesFixture, ZeroBalanceTakesTheAccountsNature) {
    // The account is registered with nature C, which is what the expected row must show at both
    // ends.
    exec(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('911110100', 'C', '(1)', "
        "'S')"));
    // A debit and a credit of 10 in February cancel out. The row is staged because the key moved,
    // while opening and closing are both zero and have no sign to take a nature from.
    for (const char* valores : {"(70, 1, '911110100', 4, '2024-02-12', 10, 0, '1', '110', '000')",
                                "(71, 1, '911110100', 4, '2024-02-13', 0, 10, '1', '110', '000')"})
        exec(QStringLiteral(
                 "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, "
                 "VINCODIGO) VALUES ") +
             QString::fromLatin1(valores));
    // Goes through the driver, since the natures gera() supplies do not include this account.
    contasCorrentes(contexto(2), dm, {.dataCriacao = QDate(2024, 3, 10)});
    std::vector<Linha> zeradas;
    for (const Linha& l : estagiadas(2))
        if (l.conta == QLatin1String("911110100")) zeradas.push_back(l);
    EXPECT_EQ(zeradas, (std::vector<Linha>{L("911110100", "01", "0", "C", "10", "10", "0", "C")}));
}

// A row whose values cannot be prepared is one error line and is not staged;
// the type's other rows are.
TEST_F(ContasCorrentesFixture, ThrowingRowHookIsOneErrorLineForThatRow) {
    // A copy of the type, so the change stays within this test.
    DescricaoTipo tipo = tipoDisponibilidadeFinanceira();
    // The original hook is stored in the lambda before the assignment replaces it. Calling
    // tipo.preparaLinha inside the body instead would make the lambda call itself.
    tipo.preparaLinha = [prepara = tipo.preparaLinha](const QStringList& chave, VerificacaoLinha& v) {
        // Only the row of C throws; B is prepared by the original hook.
        if (chave.contains(QStringLiteral("821110100"))) throw std::runtime_error("valor ilegivel");
        return prepara(chave, v);
    };
    ResultadoTipo r;
    gera(3, &r, &tipo);
    EXPECT_TRUE(r.erro);
    // Staged in spite of the error: a bad row is dropped alone, whereas a failed query or insert
    // keeps the earlier rows of the whole month.
    EXPECT_TRUE(r.estagiado);
    EXPECT_EQ(r.linhas, 1);
    // Collects the lines with the error prefix to prove there is exactly one and that it carries
    // the text of the exception.
    QStringList erros;
    for (const QString& l : std::as_const(log.memo))
        if (l.startsWith(QLatin1String("(1)DISPONIBILIDADEFINANCEIRA - ERRO: "))) erros << l;
    EXPECT_EQ(erros, QStringList{QStringLiteral("(1)DISPONIBILIDADEFINANCEIRA - ERRO: valor ilegivel")});
    EXPECT_EQ(estagiadas(3), (std::vector<Linha>{L("111110100", "02", "200", "D", "30", "0", "170", "D")}));
}

// ADP_TIPOBALANC 'G': the câmara shares the prefeitura's court code, so the
// câmara's isolated run sums both under the settings row's entity (1), the
// file and its items carry the court code, and the balance messages name
// the staged ENTIDADE_VOXA.
TEST_F(ContasCorrentesFixture, GroupedRunStagesUnderOneEntity) {
    exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'"));
    // Both entities now have court code 100, the value by which the run groups them.
    exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 100 WHERE EMPRESA = 2"));
    exec(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, D_C, ESPECIFIC, INVERTE_SALDO) VALUES ('218810100', 'C', '(3)', "
        "'N')"));
    // The first entry adds 7 to key A, which with the 50 of entity 1 gives a debit of 57 and a
    // balance of 857. The other two belong to type 3: an opening of 40 and a movement of 5 for one
    // creditor, with no source or code of application.
    for (const char* valores : {"(80, 2, '111110100', 4, '2024-02-11', 7, 0, '1', '110', '000', NULL, NULL)",
                                "(81, 2, '218810100', 1, '2024-01-01', 0, 40, NULL, NULL, NULL, '1', '123')",
                                "(82, 2, '218810100', 4, '2024-02-11', 0, 5, NULL, NULL, NULL, '1', '123')"})
        exec(QStringLiteral(
                 "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, "
                 "VINCODIGO, FORN_TIPO, FORN_IDENT) VALUES ") +
             QString::fromLatin1(valores));
    // Run as entity 2, so rows staged under entity 1 can only come from the grouping.
    const ContextoExecucao ctx = contexto(2, Pacote::Isolado, 2);
    // If the settings were not taken as a group, all later checks would fail for that one reason,
    // so the test ends here.
    ASSERT_TRUE(ctx.escopo.agrupaPorCodigo);
    contasCorrentes(ctx, dm, {.dataCriacao = QDate(2024, 3, 10)});

    {
        db::Transaction tx(db.connection());
        // Types 1 and 3 are both checked, because each type stages into its own table.
        for (const char* tabela : {"ADP_CCR_DISPONIBILIDADE", tipoContaCorrente(3)->tabela}) {
            SCOPED_TRACE(tabela);
            // A table name cannot be a bound parameter, so it is put into the text of the
            // statement.
            db::Statement st(
                tx, QStringLiteral("SELECT DISTINCT ENTIDADE_VOXA, ENTIDADE_AUDESP FROM %1 WHERE MES = '02'")
                        .arg(QLatin1String(tabela)));
            std::vector<QStringList> entidades;
            for (auto rs = st.query(); rs.next();)
                entidades.push_back({rs.toString(0), rs.toString(1)});
            // DISTINCT leaves one pair when every row carries the same entity and code; a row
            // staged under entity 2 would add a second.
            EXPECT_EQ(entidades, (std::vector<QStringList>{{QStringLiteral("1"), QStringLiteral("100")}}));
        }
    }
    // Both entities' movement of February, in one row.
    EXPECT_EQ(estagiadas(2)[0], L("111110100", "01", "800", "D", "0", "57", "857", "D"));
    // The amount is the opening of 40, without the February movement of 5, because openings are
    // what is compared with the earlier XML.
    EXPECT_TRUE(memoTem(
        QStringLiteral("CREDOR/FORNECEDOR(3): CREDOR/FORNECEDOR >= NUMERO: 123, TIPO: 01, CONTA "
                       "CONTABIL: 218810100, ENTIDADE VOXA: 1 COM SALDO DE 40.00 E NÃO ENCONTRANDO NO "
                       "XML ANTERIOR!")))
        << qPrintable(log.memo.join(QLatin1Char('\n')));
    // Type 1 names the run's UG: the court code of the group.
    EXPECT_TRUE(memoTem(
        QStringLiteral("DISPONIBILIDADE(1): AGRUPAMENTO (UG: 100, CONTA: 111110100, FONTE: 01, VINCULO: "
                       "110000) COM SALDO: 800.00 E NÃO ENCONTRANDO NO XML ANTERIOR!")));
    QFile f(ctx.pasta + nomeArquivoContasCorrentes(ctx.pacoteTexto, ctx.anoSchema, 2, ctx.mesTexto, 0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    // The header and the items write the entity separately, so each is checked.
    EXPECT_TRUE(xml.contains("<gen:Entidade>100</gen:Entidade>"));
    EXPECT_TRUE(xml.contains("      <Entidade>100</Entidade>"));
    EXPECT_FALSE(xml.contains("<Entidade>200</Entidade>"));
}

// Closing entries of the run's entities on different dates: an error line
// names the dates, so the month is not delivered, and the months 13 and 14
// take the latest date. Another entity's date is not the isolated run's.
TEST_F(ContasCorrentesFixture, ConflictingClosingDates) {
    const QString linha =
        QStringLiteral("ERRO: LANÇAMENTOS DE FINALIZAÇÃO COM DATAS DIFERENTES: 30/12/2024, 31/12/2024");
    // Entry 90 has a closing launch type but no amounts. It brings in a second date, 30 December,
    // without changing any balance.
    exec(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, VINGRUPO, "
        "VINCODIGO) VALUES (90, 2, '111110100', 34, '2024-12-30', 0, 0, '1', '110', '000')"));
    // The same data is run both ways, and only the grouping decides whether the date of entity 2
    // counts.
    struct Caso {
        const char* nome;
        const char* tipoBalanc;
        bool conflito;
    } casos[] = {{"isolado", "I", false}, {"agrupado", "G", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = ?"), {QString::fromLatin1(c.tipoBalanc)});
        // Both entities share the court code in both cases, so it is ADP_TIPOBALANC and not the
        // equal code that makes the group.
        exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 100"));
        log.memo.clear();
        // Built after the updates, since the scope is read from these settings.
        const ContextoExecucao ctx = contexto(13);
        contasCorrentes(ctx, dm, {.dataCriacao = QDate(2025, 1, 10)});
        EXPECT_EQ(memoTem(linha), c.conflito);
        // The balances are the same in both cases. The movement lies on 31 December, so taking 30
        // December as the closing date would lose it.
        EXPECT_EQ(estagiadas(13),
                  (std::vector<Linha>{L("111110100", "01", "850", "D", "10", "0", "840", "D"),
                                      L("111110100", "02", "170", "D", "0", "5", "175", "D"),
                                      L("821110100", "01", "1020", "C", "5", "10", "1015", "C")}));
        db::Transaction tx(db.connection());
        // Estagiadas() looks only at entity 1, so this count makes sure no row went to another
        // entity or court code.
        EXPECT_EQ(
            tx.scalar(QStringLiteral("SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE WHERE MES = '13' AND "
                                     "(ENTIDADE_VOXA <> 1 OR ENTIDADE_AUDESP <> 100)"))
                .toInt(),
            0);
        // The conflict is reported through the log and does not keep the file from being written.
        QFile f(ctx.pasta + nomeArquivoContasCorrentes(ctx.pacoteTexto, ctx.anoSchema, 13, ctx.mesTexto, 0));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("<gen:Entidade>100</gen:Entidade>"));
    }
}


} // namespace
} // namespace voxa::monthly::contascorrentes
