// The balancete checks: the amounts' text, which rules apply to a month,
// exercise, state and package, the receivables hints, each rule family
// passing and failing with its block letter for letter, the totals of the
// display, the isolated package without entity, the error rows of 47.4.1,
// the restos a pagar and revenue totals against the Contas module, the
// per-empenho listings and the updated appropriation.
#include "trialbalance/inconsistencias/Inconsistencias.h"
#include "trialbalance/inconsistencias/Catalogo.h"

#include "FixtureInconsistencias.h"
#include "TestDatabase.h"
#include "core/config/AppError.h"
#include "core/errors/ErrorTranslation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance::inconsistencias;

namespace {

// Turns a literal into an amount. The parse result is dereferenced without a check, so the text
// has to be a valid amount with a dot for the decimals, as in "1234567.891".
Money m(const char* v) {
    return *Money::parse(v);
}

// Whether `bloco` appears in `linhas` as consecutive lines.
bool contem(const QStringList& linhas, const QStringList& bloco) {
    // Slides a window of the block's length over the report. With 5 lines and a block of 3 it
    // tries positions 0, 1 and 2. A block longer than the report never enters the loop and gives
    // false, while an empty block matches at once, even in an empty report, so an expected block
    // must hold at least one line.
    for (qsizetype i = 0; i + bloco.size() <= linhas.size(); ++i)
        if (linhas.mid(i, bloco.size()) == bloco) return true;
    return false;
}

// The report as one text for the failure messages. They stream a std::string, which gtest prints
// as it stands, so a failing block can be compared by eye with the lines actually written.
std::string mostra(const QStringList& l) {
    return l.join(QLatin1Char('\n')).toStdString();
}

// Shared ground of the database tests. A test states its rows as SQL, runs the checks through roda
// and reads the report from the returned result. The database and the context of the last run stay
// in the members, so a test can look at the flags that were read or run the checks again on the
// same rows.
class Checks : public ::testing::Test {
protected:
    // Builds a new database out of the schema, the common fixture and the test's own SQL, then
    // reads the context and runs the rules. The extra SQL comes after the fixture, which is why a
    // test can pass an UPDATE of CADCLI to change the state, the exercise or the grouping of a
    // client row that already exists. Nothing carries over from one call to the next within a
    // test.
    Resultado roda(const QString& extra, Pedido p) {
        db = std::make_unique<test::TestDatabase>(test::TestDatabase::fromSchema(
            QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureInconsistencias) + extra));
        // One transaction serves both the reading of the context and the rules. It ends when the
        // function returns, so a test may open its own on the same connection afterwards.
        db::Transaction tx(db->connection());
        // Kept in the member and not in a local, because tests check planoPadrao, agrupaCodigo,
        // documentoSeis and opcional after the run, or copy the context and change one flag for a
        // second run.
        ctx = leContexto(tx, p);
        return executa(tx, ctx);
    }
    // The request most tests start from: the isolated package of entity 5, with an engine that
    // says the standard chart is not in force. The DOTACAO rule therefore stays out unless a test
    // puts another engine in PCASP_OBJ.
    static Pedido isolado(int mes, int entidade = 5) {
        Pedido p;
        p.mes = mes;
        p.tipo = Isolado;
        p.entidade = entidade;
        p.PCASP_OBJ = test::motorPcasp(false);
        return p;
    }
    // Replaced by each call of roda. A transaction that a test opens on this connection has to be
    // over before the next call, since the database under it goes away; this is why the loops that
    // open one do it inside the loop body.
    std::unique_ptr<test::TestDatabase> db;
    Contexto ctx;
};

// The INSERT of one month balance of entity 5. The final balance is a parameter of its own, while
// `extra` is raw SQL text for three columns in the order initial balance, debit, credit. So
// saldo(2, "531700000", "0", "0, 0, 7") is an account with a credit movement of 7 and a final
// balance of 0. Debit balances are written positive and credit balances negative.
QString saldo(int mes, const char* balco, const char* sf, const char* extra = "0, 0, 0") {
    return QStringLiteral(
               "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
               "VALUES (%1, 5, '%2', '-', %3, %4);\n")
        .arg(mes)
        .arg(QLatin1String(balco), QLatin1String(extra), QLatin1String(sf));
}

} // namespace

TEST(Formato, AmountsUseDotDecimalsCommaThousandsAndRoundHalfAwayFromZero) {
    struct Caso {
        const char* valor;
        Padrao padrao;
        const char* texto;
    } casos[] = {
        {"0.0001", Padrao::Milhar, "0.00"},
        {"-0.004", Padrao::Milhar, "0.00"},
        {"1234567.891", Padrao::Milhar, "1,234,567.89"},
        {"-1234.5", Padrao::MilharCurto, "-1,234.50"},
        {"999.995", Padrao::Milhar, "1,000.00"},
        {"-0.005", Padrao::Milhar, "-0.01"},
        {"100", Padrao::MilharBranco, "100.00 "},
        {"123456", Padrao::MilharCurto, "123,456.00"},
    };
    // The amount is streamed on failure because all rows share this one assertion and gtest would
    // otherwise not say which of them failed.
    for (const Caso& c : casos)
        EXPECT_EQ(formata(m(c.valor), c.padrao).toStdString(), c.texto) << c.valor;
    // Amounts are compared as they would be printed. 100.004 rounds to 100.00 and is equal, while
    // 100.005 rounds to 100.01 and differs, although the raw difference is only half a cent. A
    // check for a difference of at least 0.01 would let that last case through.
    EXPECT_FALSE(difereCentavos(m("100.00"), m("100.004")));
    EXPECT_TRUE(difereCentavos(m("100.00"), m("100.01")));
    EXPECT_TRUE(difereCentavos(m("100.00"), m("100.005")));
}

// Selects rules from hand-made contexts, with no database. The rows sit on both sides of the
// limits: the primed variants of 47.4.3 in 2014 against the plain ones in 2015, MT passing from
// 47.4.45 in December 2015 to 47.4.44 in December 2016, and DOTACAO, which needs both the year
// 2017 and the standard chart.
TEST(Catalogo, RulesApplyByMonthExerciseStateAndPackage) {
    struct Caso {
        const char* nome;
        int ano;
        const char* uf;
        // Not just a calendar month: the rows also use 0 for the opening, 13 and 14 after
        // December, and 15 for the accumulated balancete. Rules have to state what they do on
        // these values, as 9.5.35 does by running in 14 and not in 13.
        int mes;
        int tipo;
        bool planoPadrao;
        // Two partial lists. A rule named in neither is not checked for that row, so a new rule in
        // the catalogue breaks nothing here until it is added to one of them.
        QStringList aplica, naoAplica;
    };
    // Lets the table write its lists as plain literals. An empty pair of braces gives an empty
    // list, for the rows that test one side only.
    const auto L = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (const char* s : l)
            r << QString::fromLatin1(s);
        return r;
    };
    const Caso casos[] = {
        {"PA 2014", 2014, "PA", 3, Isolado, false, L({"47.4.3/4'", "47.4.3/5'PA", "47.4.3/13"}),
         L({"47.4.3/4", "47.4.3/5", "47.4.3/6", "47.4.3/6MT", "47.4.3/7", "47.4.3/12", "47.4.3/5'"})},
        {"MT 2015", 2015, "MT", 3, Isolado, false,
         L({"47.4.3/4", "47.4.3/5", "47.4.3/6MT", "47.4.3/7", "47.4.3/8", "47.4.3/9", "47.4.3/10",
            "47.4.3/11", "47.4.3/12", "CON43"}),
         L({"47.4.3/6", "47.4.3/4'", "47.4.3/5'", "47.4.3/16"})},
        {"SP 2015", 2015, "SP", 3, Isolado, false, L({"47.4.3/6", "47.4.3/16", "RESTOS-SP"}),
         L({"47.4.3/6MT", "CON43"})},
        {"MT dezembro 2016", 2016, "MT", 12, Isolado, false, L({"47.4.44"}), L({"47.4.45"})},
        {"SP dezembro 2016", 2016, "SP", 12, Isolado, false, L({"47.4.45"}), L({"47.4.13"})},
        {"MT dezembro 2015", 2015, "MT", 12, Isolado, false, L({"47.4.45"}), L({})},
        {"fevereiro 2015", 2015, "SP", 2, Isolado, false, L({"47.4.13", "47.4.14/1", "47.4.14/2"}),
         L({"47.4.12", "47.4.40", "9.5.17"})},
        {"janeiro 2024", 2024, "SP", 1, Isolado, false,
         L({"47.4.12", "47.4.13", "47.4.40", "9.5.17", "EMPENHOS"}), L({"47.4.14/1", "47.4.14/2"})},
        {"fevereiro 2011", 2011, "SP", 2, Isolado, false, L({"47.4.14/2"}), L({"47.4.14/1", "RESTOS-SP"})},
        {"mes 13", 2024, "SP", 13, Isolado, false, L({"47.4.14/2", "CAIXA"}),
         L({"47.4.13", "LIQUIDACAO", "ATIVO-F", "RESTOS", "9.5.35"})},
        {"mes 14", 2024, "SP", 14, Isolado, false, L({"47.4.14/2", "9.5.35"}), L({"47.4.13", "LIQUIDACAO"})},
        {"mes 14 PI", 2024, "PI", 14, Isolado, false, L({"47.4.14/2"}), L({"9.5.35"})},
        {"acumulado", 2024, "SP", 15, Isolado, false, L({"TOTAIS", "47.4.42", "PCASP", "CAIXA"}),
         L({"47.4.12", "47.4.13", "47.4.14/1", "47.4.14/2", "47.4.40", "47.4.45", "RESTOS", "LIQUIDACAO",
            "ATIVO-F", "9.5.35", "EMPENHOS", "DOTACAO"})},
        {"abertura", 2024, "SP", 0, Isolado, false, L({"RESTOS", "LIQUIDACAO", "ATIVO-F", "EMPENHOS"}),
         L({"47.4.12", "47.4.40", "DOTACAO"})},
        {"conjunto", 2024, "SP", 1, Conjunto, false, L({"47.4.1"}), L({"RESTOS", "EMPENHOS"})},
        {"dotacao 2017", 2017, "SP", 3, Isolado, true, L({"DOTACAO"}), L({})},
        {"dotacao 2016", 2016, "SP", 3, Isolado, true, L({}), L({"DOTACAO"})},
        {"sem plano padrao", 2017, "SP", 3, Isolado, false, L({}), L({"DOTACAO"})},
        {"TO", 2020, "TO", 3, Isolado, false, L({"CON43"}), L({})},
    };
    for (const Caso& c : casos) {
        // Made anew for each row, so a field that the table does not set, such as opcional, keeps
        // its default and cannot carry a value over from the row before.
        Contexto ctx;
        ctx.ano = c.ano;
        ctx.estado = QString::fromLatin1(c.uf);
        ctx.mes = c.mes;
        ctx.tipo = c.tipo;
        ctx.planoPadrao = c.planoPadrao;
        const QStringList ids = regrasAplicaveis(ctx);
        for (const QString& id : c.aplica)
            EXPECT_TRUE(ids.contains(id)) << c.nome << ": " << id.toStdString();
        // The negative side matters as much as the positive one: where a rule has variants by year
        // or state, such as 47.4.3/6 and 47.4.3/6MT, both running would write the same check twice
        // with different accounts.
        for (const QString& id : c.naoAplica)
            EXPECT_FALSE(ids.contains(id)) << c.nome << ": " << id.toStdString();
    }
    // The optional rules run only behind the switch.
    Contexto c;
    c.ano = 2024;
    c.estado = QStringLiteral("SP");
    c.mes = 3;
    EXPECT_FALSE(regrasAplicaveis(c).contains(QStringLiteral("47.4.6")));
    // The same context with one flag changed, so the appearance of 47.4.6 can come from nothing
    // but the switch.
    c.opcional = true;
    EXPECT_TRUE(regrasAplicaveis(c).contains(QStringLiteral("47.4.6")));
    EXPECT_TRUE(regrasAplicaveis(c).contains(QStringLiteral("47.4.26")));
}

// Walks the real catalogue. The two entries picked by number fix the cited form, quoted and joined
// by a comma without a blank, since that text goes letter for letter into the messages. The width
// is then checked on all entries.
TEST(Catalogo, ListsAreCompletedToTheAccountWidth) {
    for (const Regra& r : catalogo()) {
        if (r.numero == QLatin1String("47.4.3/6MT")) {
            EXPECT_EQ(listaCitada(r.contas).toStdString(), "'522930000','622130000'");
        }
        if (r.numero == QLatin1String("47.4.3/5'PA")) {
            EXPECT_EQ(listaCitada(r.contas).toStdString(), "'522920000','622130000'");
        }
        // Both lists are joined for the check, as the rules that compare two groups of accounts
        // keep the second group in contas2; an empty list adds nothing. An account of another
        // width would not match the nine-digit balances it is compared with.
        for (const QString& c : r.contas + r.contas2)
            EXPECT_EQ(c.size(), 9) << r.numero.toStdString();
    }
}

// The hint depends on the account, and for some accounts on the title or the exercise as well. The
// active debt accounts change with 2014: 121110401 gives a hint in 2014 but not in 2013, and
// 112310100 the reverse. Precatórios are recognised by the title with or without the accent, in
// singular or plural and in either case.
TEST(Dicas, ReceivablesHintsByAccountTitleAndExercise) {
    struct Caso {
        const char* balco;
        const char* titco;
        int ano;
        const char* primeira; // first hint line, "" for none
    } casos[] = {
        {"112110101", "IPTU", 2024, "       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------"},
        {"112200000", "IPTU", 2024, "       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------"},
        {"121110401", "DIVIDA", 2014,
         "       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------"},
        {"121110401", "DIVIDA", 2013, ""},
        {"112310100", "DIVIDA", 2013,
         "       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------"},
        {"112310100", "DIVIDA", 2014, ""},
        {"218810100", "Precatórios a Pagar", 2024,
         "       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------"},
        {"218810100", "precatorio", 2024,
         "       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------"},
        {"811219901", "CONVENIOS", 2024, "       ---RECONHECER SALDOS DE CONVÊNIOS A RECEBER -------"},
        {"832300000", "DIVIDA", 2024,
         "       ---VERIFICAR SE OS SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO FOI "
         "DIVIDIDO ENTRE "
         "AS CONTAS \"832310000-Dívida ativa tributária\" e \"832320000-Dívida ativa não "
         "tributária\")-------"},
        {"111110100", "BANCO", 2024, ""},
    };
    for (const Caso& c : casos) {
        // The title goes in through fromUtf8 because some titles carry accents; the account is
        // digits alone.
        const QStringList l =
            dicasRecebiveis(QString::fromLatin1(c.balco), QString::fromUtf8(c.titco), c.ano, false);
        // value(0) gives an empty text when the list is empty, which is what the rows without a
        // hint expect; indexing an empty list would be an error.
        EXPECT_EQ(l.value(0).toStdString(), c.primeira) << c.balco << " " << c.ano;
    }
    // The contracts hint ends with its one solution while the switch is off.
    EXPECT_EQ(dicasRecebiveis(QStringLiteral("812300000"), {}, 2024, false).last().toStdString(),
              "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" ");
    // With the switch on, the same account gives four lines, so the last line can no longer be
    // taken for its one solution.
    EXPECT_EQ(dicasRecebiveis(QStringLiteral("812300000"), {}, 2024, true).size(), 4);
}

// An account of debit nature and one of credit nature carry opposite signs for the same amount,
// hence 100.00 against -100.00 passes. Between 100.00 and 100.004 there is no difference once both
// are rounded.
TEST_F(Checks, IdenticalBalancesCompareAbsoluteValuesToTheCent) {
    // The rule's text names 892000000 first, but the account lines follow in ascending order,
    // 792000000 before 892000000. The empty line and the line with a single blank are part of the
    // block; dropping or trimming either would break the match.
    const QStringList falha = {
        QStringLiteral("************ VALIDAÇÃO: 47.4.3 (IMPEDITIVO) **************"),
        QStringLiteral(
            "-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '892000000','792000000' DEVEM SER IDÊNTICOS"),
        QStringLiteral("792000000  =>SALDO FINAL= 100.01 CONTROLE 792"),
        QStringLiteral("892000000  =>SALDO FINAL= 100.00 CONTROLE 892"),
        QString(),
        QStringLiteral(" ")};
    struct Caso {
        const char* a;
        const char* b;
        bool falha;
    } casos[] = {{"100.00", "-100.00", false}, {"100.00", "100.004", false}, {"100.00", "100.01", true}};
    for (const Caso& c : casos) {
        // The first amount goes to 892000000 and the second to 792000000, so the third case prints
        // 100.01 beside CONTROLE 792.
        const Resultado r = roda(saldo(3, "892000000", c.a) + saldo(3, "792000000", c.b), isolado(3));
        EXPECT_EQ(contem(r.linhas, falha), c.falha) << c.b << "\n" << mostra(r.linhas);
        // Checks the header by itself besides the block. In the passing cases the block would also
        // be missing if its wording had merely changed; the absent header shows that the rule
        // stayed silent.
        EXPECT_EQ(r.linhas.contains(falha.first()), c.falha) << c.b;
        // achou stands for the whole run, so the two passing cases also show that no other rule of
        // March reacts to these rows.
        EXPECT_EQ(r.achou, c.falha) << mostra(r.linhas);
    }
}

// The two January rules are opposites: 531700000 and 532700000 must be zero, 522100000 and
// 622100000 must not. A database with no rows satisfies the first and fails the second, so each
// call has to supply the appropriation balances to keep 47.4.40 quiet.
TEST_F(Checks, ZeroAndNonZeroListsInJanuary) {
    // 47.4.12 with a balance that rounds to zero passes, one cent fails;
    // 47.4.40 without rows writes its header and message and no account.
    const QStringList b4712 = {
        QStringLiteral("************ VALIDAÇÃO: 47.4.12 (IMPEDITIVO) **************"),
        QStringLiteral("->O SALDO FINAL DAS SEGUINTES CONTAS DEVE ZER ZERO NO MES DE JANEIRO "
                       "CONTAS='531700000','532700000'"),
        QStringLiteral("531700000  =>SALDO_FINAL= 0.01 RP INSCRITO"), QStringLiteral(" ")};
    // The block as written when no listed account has a row: header, message and closing blank.
    // The later case takes its first two lines and puts account lines in between.
    const QStringList b4740 = {
        QStringLiteral("************ VALIDAÇÃO: 47.4.40 (IMPEDITIVO) **************"),
        QStringLiteral("->O SALDO FINAL DAS SEGUINTES CONTAS NÃO PODE SER ZERO NO MES DE JANEIRO "
                       "CONTAS='522100000','622100000'"),
        QStringLiteral(" ")};
    // 0.004 rounds to 0.00, so 47.4.12 counts the account as zero. The appropriation accounts have
    // no balance here, which brings out the bare block of 47.4.40.
    Resultado r = roda(saldo(1, "531700000", "0.004"), isolado(1));
    EXPECT_FALSE(r.linhas.contains(b4712.first())) << mostra(r.linhas);
    EXPECT_TRUE(contem(r.linhas, b4740)) << mostra(r.linhas);

    r = roda(saldo(1, "531700000", "0.01") + saldo(1, "522100000", "10") + saldo(1, "622100000", "-10"),
             isolado(1));
    EXPECT_TRUE(contem(r.linhas, b4712)) << mostra(r.linhas);
    EXPECT_FALSE(r.linhas.contains(b4740.first())) << mostra(r.linhas);

    // A zero final balance of a listed account fails 47.4.40 and is listed.
    r = roda(saldo(1, "522100000", "0") + saldo(1, "622100000", "-10"), isolado(1));
    // One zero account is enough to fail, and then both accounts are listed, not just the one at
    // fault. The stored -10 of 622100000 is printed as 10.00, because the listing writes absolute
    // amounts.
    EXPECT_TRUE(
        contem(r.linhas,
               {b4740[0], b4740[1], QStringLiteral("522100000  =>SALDO_FINAL= 0.00 DOTACAO INICIAL"),
                QStringLiteral("622100000  =>SALDO_FINAL= 10.00 CREDITO DISPONIVEL"), QStringLiteral(" ")}))
        << mostra(r.linhas);
}

// February falls under both variants of the rule, 47.4.14/1 and 47.4.14/2, which share the number
// in the header and differ in the period named. The account has a final balance of 0 and a credit
// of 7, so it is the movement that fails them and not the balance.
TEST_F(Checks, February47414WritesBothFormsAsRuled) {
    const Resultado r = roda(saldo(2, "531700000", "0", "0, 0, 7"), isolado(2));
    const QString h = QStringLiteral("************ VALIDAÇÃO: 47.4.14 (IMPEDITIVO) **************");
    // Counts the header first: a single block could otherwise pass unnoticed if the two variants
    // were ever merged into one.
    EXPECT_EQ(r.linhas.count(h), 2) << mostra(r.linhas);
    EXPECT_TRUE(
        contem(r.linhas, {h,
                          QStringLiteral("->O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE "
                                         "JANEIRO A DEZEMBRO CONTAS='531700000','532700000'"),
                          QStringLiteral("531700000  =>CREDITO= 7.00 RP INSCRITO"), QStringLiteral(" "), h,
                          QStringLiteral("->O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE "
                                         "FEVEREIRO AO 14º CONTAS='531700000','532700000'")}))
        << mostra(r.linhas);
}

// Here the sums of two lists are compared, where 47.4.3 compares single accounts. Accounts of a
// list without a row add nothing, so 632100000 and 532100000 alone make up the totals: 50 against
// 50 passes despite the opposite signs, 50 against 40 leaves a difference of 10.00.
TEST_F(Checks, EqualTotalsOfTwoLists) {
    const QString h = QStringLiteral("************ VALIDAÇÃO: 47.4.42 (IMPEDITIVO) **************");
    Resultado r = roda(saldo(3, "632100000", "-50") + saldo(3, "532100000", "50"), isolado(3));
    EXPECT_FALSE(r.linhas.contains(h)) << mostra(r.linhas);
    r = roda(saldo(3, "632100000", "-50") + saldo(3, "532100000", "40"), isolado(3));
    EXPECT_TRUE(contem(
        r.linhas,
        {h,
         QStringLiteral(
             "-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS "
             "'632100000','632200000','632700000','632900000' "
             "DEVEM SER IGUAIS AO SALDO_FINAL DAS SEGUINTES CONTAS '532100000','532200000','532700000'"),
         QStringLiteral("->'632100000','632200000','632700000','632900000' => MOV SALDO_FINAL=50.00"),
         QStringLiteral("->'532100000','532200000','532700000'=>SALDO_FINAL=40.00"),
         QStringLiteral("->DIFERENÇA = 10.00"), QStringLiteral(" ")}))
        << mostra(r.linhas);
}

TEST_F(Checks, DisplayTotalsCountFourDecimalsAndWriteCents) {
    Pedido p = isolado(3);
    // The four totals are the initial balances, the credits, the debits and the final balances, in
    // that order. An initial or final total of 0.0001 is reported although it prints as 0.00, as
    // the test for zero looks at four decimals.
    p.totais = {m("0.0001"), m("10.001"), m("10.004"), m("0.0001")};
    const Resultado r = roda({}, p);
    EXPECT_TRUE(r.achou);
    // The first two lines are the initial and the final totals. The movements 10.001 and 10.004
    // print alike in cents and put no line before or between them.
    EXPECT_EQ(
        r.linhas.mid(0, 2),
        (QStringList{QStringLiteral("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:0.00"),
                     QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:0.00")}))
        << mostra(r.linhas);
    // Now both balances are zero and the movements differ by one cent, so their line comes first
    // in the report. It also fixes the order of the pair: the second total is the credit and the
    // third the debit.
    p.totais = {m("0"), m("10.00"), m("10.01"), m("0")};
    const Resultado r2 = roda({}, p);
    EXPECT_EQ(
        r2.linhas.value(0).toStdString(),
        "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->10.00 D->10.01");
}

TEST_F(Checks, IsolatedPackageWithoutEntityRunsNoRule) {
    Pedido p = isolado(3);
    // The totals of 5 would be reported in a run with an entity. That the result is empty shows
    // that the check for the entity comes before the totals of the display as well as before the
    // rules.
    p.entidade.reset();
    p.totais = {m("5"), m("0"), m("0"), m("5")};
    const Resultado r = roda({}, p);
    EXPECT_TRUE(r.semEntidade);
    EXPECT_FALSE(r.achou);
    EXPECT_TRUE(r.linhas.isEmpty());
    EXPECT_EQ(kMsgSemEntidade.toStdString(), "Especifique a Entidade Contabil!");
}

TEST_F(Checks, InvertedBalancesListHintsAndErrorRowsAfreshOnEachRun) {
    // Inverted means a sign against the account's nature: 821110100 is a credit account with +50,
    // 112110101 a debit account with -10. They fall into different blocks through INVERTE_SALDO,
    // which is NULL on the first, giving a warning, and 'N' on the second, giving an error that
    // bars the package.
    const QString extra = saldo(3, "821110100", "50") + saldo(3, "112110101", "-10");
    const Resultado r = roda(extra, isolado(3));
    const QString conta8211 =
        QStringLiteral("->CONTA \"821110100-DISPONIBILIDADE\" NATUREZA ->C SALDO FINAL:50.00");
    const QString contaIptu =
        QStringLiteral("->CONTA \"112110101-IPTU A RECEBER\" NATUREZA ->D SALDO FINAL:-10.00");
    // The hint about the available funds belongs to account 8211 and stands directly below its
    // line, before the dashes and the general solution.
    EXPECT_TRUE(contem(
        r.linhas,
        {QString(), QString(),
         QStringLiteral("************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************"),
         QStringLiteral(
             "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! "),
         QString(72, QLatin1Char('*')), conta8211,
         QStringLiteral(
             "Poderá ficar negativa indicando que o disponível atual nas contas de banco(111 e 114(F)) é "
             "insuficiente para honrar compromissos com o total empenhado orçamentário,extra e restos a "
             "pagar."),
         QString(74, QLatin1Char('-')),
         QStringLiteral(
             "SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E "
             "SE OS SEUS LANÇAMENTOS ESTÃO CORRETOS!"),
         QStringLiteral(" ")}))
        << mostra(r.linhas);
    // The block that bars the package follows the same layout, with its own header. The
    // receivables hint under the IPTU account shows that dicasRecebiveis is called from the
    // listing with the chart's title.
    EXPECT_TRUE(
        contem(r.linhas,
               {QStringLiteral("************ VALIDAÇÃO: 47.4.1 - CONTAS IMPEDIDAS DE INVERTER SALDO "
                               "(IMPEDITIVO) ****************************"),
                QStringLiteral("->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A "
                               "SUA NATUREZA! "),
                QString(72, QLatin1Char('*')), contaIptu,
                QStringLiteral("       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------")}))
        << mostra(r.linhas);
    // ASSERT and not EXPECT, since the next lines index the rows. The order number runs on across
    // the two blocks, 1 for the warning and 2 for the barring one, and the titles end in a blank
    // that belongs to the stored text.
    ASSERT_EQ(r.erros.size(), 2u);
    EXPECT_EQ(r.erros[0].ordem, 1);
    EXPECT_EQ(r.erros[0].nerro.toStdString(), "47.4.1");
    EXPECT_EQ(r.erros[0].lerro.toStdString(), "CONTAS COM SALDO INVERTIDO ");
    EXPECT_EQ(r.erros[0].erro, conta8211);
    EXPECT_EQ(r.erros[0].tipo.toStdString(), "INDICATIVO");
    EXPECT_EQ(r.erros[1].ordem, 2);
    EXPECT_EQ(r.erros[1].lerro.toStdString(), "CONTAS IMPEDIDAS DE INVERTER SALDO ");
    EXPECT_EQ(r.erros[1].tipo.toStdString(), "IMPEDITIVO");

    // A second run on the same data gives the same report and the same rows.
    db::Transaction tx(db->connection());
    // Runs again on the same database and context. Had the rows or the counter been kept between
    // runs, there would be four rows, or the last one would carry the number 4 instead of 2.
    const Resultado r2 = executa(tx, ctx);
    EXPECT_EQ(r2.linhas, r.linhas);
    ASSERT_EQ(r2.erros.size(), 2u);
    EXPECT_EQ(r2.erros[1].ordem, 2);
}

TEST_F(Checks, RestosAndRevenueTotalsOnTheOpeningMonthAndInDecember) {
    // Contas side of the comparison: one processed empenho of 2023 for 100, and revenue of 30 on 1
    // January and 5 on 2 January. The second receipt tells the two cut-off dates apart, as the
    // opening takes 30 and December takes 35.
    const QString contas = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (1, 5, '321100000', 'S', 'N');\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (2, 5, '321100000', 'N', 'N');\n"
        "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES (1, 10, '2023', 1, "
        "'2023-12-31', 100);\n"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 5, 'N');\n"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2024-01-01', 30);\n"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 1, '2024-01-02', 5);\n");
    // Opening month: the diário agrees with the empenhos and the revenue up to 1 January.
    Resultado r = roda(contas + saldo(0, "632100000", "-100") + saldo(0, "621200000", "-30"), isolado(0));
    EXPECT_FALSE(r.erroSaldoRestos) << mostra(r.linhas);
    EXPECT_FALSE(r.linhas.join(QLatin1Char('\n')).contains(QLatin1String("ERRO NO SALDO FINAL")))
        << mostra(r.linhas);

    // A difference writes the block with the date 01.01 and the month 00.
    r = roda(contas + saldo(0, "632100000", "-80") + saldo(0, "621200000", "-30"), isolado(0));
    // The diário's 80 against the 100 of the empenhos sets the flag that the caller reads apart
    // from the text, and the block below shows both amounts unsigned with their difference of
    // 20.00.
    EXPECT_TRUE(r.erroSaldoRestos);
    EXPECT_TRUE(contem(
        r.linhas,
        {QStringLiteral("************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************"),
         QStringLiteral(
             "-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO APAGAR "
             "DOS RESTOS A PAGAR PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS"),
         QStringLiteral("-> SALDO FINAL NO MÊS 00 DE RP PROCESSADO DIÁRIO => 80.00"),
         QStringLiteral("-> SALDO FINAL EM 01.01.2024 DE RP PROCESSADO CONTAS => 100.00"),
         QStringLiteral("-> DIFERENÇA = 20.00"),
         QStringLiteral(
             "OBS: Tire o relatório de situação dos restos a pagar em 01.01.2024 no módulo contas e "
             "confronte com o saldo final da conta 632000000 do balancete do Mês 00"),
         QStringLiteral(" ")}))
        << mostra(r.linhas);

    // December: the ZERA195 closing launches are deducted from the não processados.
    const QString dezembro =
        contas +
        QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES (2, 11, '2024', 2, "
            "'2024-06-01', 100);\n") +
        saldo(12, "632100000", "-100") + saldo(12, "621200000", "-35") + saldo(12, "631300000", "-80");
    // A closing launch that debits 20 on an account whose final balance is 80 on the credit side.
    // Taking the launch back out gives 100, the amount of the empenho of 2024 created just above,
    // so the totals agree.
    const QString zera = QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, CREDI) VALUES "
        "(1, 5, '631300000', 13, '2024-12-31', 'ZERA195', 20, 0);\n");
    r = roda(dezembro + zera, isolado(12));
    EXPECT_FALSE(r.linhas.join(QLatin1Char('\n')).contains(QLatin1String("ERRO NO SALDO FINAL")))
        << mostra(r.linhas);
    // The same December without the closing launch: the balance stays at 80.00 against an empenho
    // of 100.00, and the block for the não processados appears.
    r = roda(dezembro, isolado(12));
    EXPECT_TRUE(
        r.linhas.contains(QStringLiteral("-> SALDO FINAL  NO MÊS 12 DE RP NÃO PROCESSADO DIÁRIO => 80.00")))
        << mostra(r.linhas);
}

TEST_F(Checks, PerEmpenhoListingsNameADocumentThatIsNoNumberAndGoOn) {
    // The launch of 50 by entity 6 has the same document and account as the one of entity 5. If it
    // were counted, 100 + 50 would equal the 150 of the empenho and the difference under test
    // would vanish.
    const QString extra = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (1, 5, '321100000', 'S', 'N');\n"
        "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES (1, 10, '2023', 1, "
        "'2023-12-31', "
        "150);\n"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, DEBIT, CREDI) VALUES "
        "(1, 5, '632100000', 1, '2024-01-01', '10', '2023', 0, 100);\n"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, DEBIT, CREDI) VALUES "
        "(2, 5, '632100000', 1, '2024-01-01', 'ABC', '2023', 0, 5);\n"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, DEBIT, CREDI) VALUES "
        "(3, 6, '632100000', 1, '2024-01-01', '10', '2023', 0, 50);\n");
    const Resultado r = roda(extra + saldo(1, "632100000", "-105"), isolado(1));
    // The month balance of 105 differs from the 150 in the Contas module, and this flag is
    // confirmed before the listings are looked at. The balance is the sum of entity 5's two
    // launches, 100 on document 10 and 5 on document ABC.
    ASSERT_TRUE(r.erroSaldoRestos) << mostra(r.linhas);
    const QString ast67(67, QLatin1Char('*'));
    const QString hif74(74, QLatin1Char('-'));
    // A document that cannot be matched gets a line of its own, and the listing goes on to the
    // remaining ones; the block below for empenho 10/2023 is the proof.
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("->DOCUMENTO ABC/2023 DO DIÁRIO NÃO É UM NÚMERO DE EMPENHO "
                                                 "E NÃO FOI CONFERIDO COM O MÓDULO CONTAS!")))
        << mostra(r.linhas);
    // The heading names the accounts compared and the opening date of the exercise, and the
    // amounts line holds the diário's 100.00 and the empenho's 150.00. The stray quotation mark
    // and the eight-digit account are part of the text and have to be kept in the expectation.
    EXPECT_TRUE(contem(
        r.linhas,
        {QString(), QString(), ast67,
         QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM 01.01.2024"),
         QStringLiteral("DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63210000!*"), ast67,
         QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:10/2023"),
         QStringLiteral("  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 100.00  NO \"CONTAS\"-> PROC: 150.00 "),
         hif74}))
        << mostra(r.linhas);
    // By diário document, and in total by empenho (no diário on the appropriation accounts).
    EXPECT_TRUE(
        contem(r.linhas, {QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:10/2023"),
                          QStringLiteral("  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 100.00  NO \"CONTAS\"-> "
                                         "PROC: 150.00 "),
                          hif74, QString(), QString(), ast67}))
        << mostra(r.linhas);
    // This listing reads accounts 5312, 5317, 5322 and 5327. The rows above launch nothing on
    // them, so the diário's side is 0.00 while the empenho still counts with its full 150.00.
    EXPECT_TRUE(contem(
        r.linhas, {QStringLiteral("->RESTOS A PAGAR EMPENHO:10/2023"),
                   QStringLiteral("  SALDO A PAGAR NO \"DIARIO\": 0.00  NO \"CONTAS\"-> : 150.00 "), hif74}))
        << mostra(r.linhas);
}

// A document's diário rows are one amount, credit minus debit, also when its
// number is written with a trailing blank; a document with a leading blank
// is another document, named on its own.
TEST_F(Checks, PerEmpenhoListingsSumEveryRowOfADocument) {
    // Template for one launch: sequence, document, debit and credit. The document stands between
    // quotes in the SQL, so its leading or trailing blank reaches the database as typed.
    const QString linha = QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, DEBIT, CREDI) VALUES "
        "(%1, 5, '632100000', 1, '2024-01-01', '%2', '2023', %3, %4);\n");
    const QString extra =
        QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (1, 5, '321100000', 'S', 'N');\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES (1, 10, '2023', 1, "
            "'2023-12-31', 150);\n") +
        linha.arg(1).arg(QStringLiteral("10")).arg(0).arg(100) +
        linha.arg(2).arg(QStringLiteral("10 ")).arg(20).arg(60) +
        linha.arg(3).arg(QStringLiteral(" 10")).arg(0).arg(7);
    // The documents add up to 100 + (60 - 20) + 7 = 147 against an empenho of 150. The month
    // balance of 105 is independent of that and serves to make the totals differ.
    const Resultado r = roda(extra + saldo(1, "632100000", "-105"), isolado(1));
    ASSERT_TRUE(r.erroSaldoRestos) << mostra(r.linhas);
    const QString hif74(74, QLatin1Char('-'));
    // The empenho against the diário: both rows of "10", and " 10" too, as
    // the same empenho number.
    EXPECT_TRUE(
        contem(r.linhas, {QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:10/2023"),
                          QStringLiteral("  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 147.00  NO \"CONTAS\"-> "
                                         "PROC: 150.00 "),
                          hif74}))
        << mostra(r.linhas);
    // The diário's documents against the Contas module: "10" (140.00) and
    // " 10" (7.00), each on its own line.
    EXPECT_EQ(r.linhas.filter(QStringLiteral("SALDO A PAGAR PROCESSADO NO \"DIARIO\": 140.00")).size(), 1)
        << mostra(r.linhas);
    // The document with the leading blank keeps its own line with 7.00 here, though the listing by
    // empenho above has already added it to number 10.
    EXPECT_EQ(r.linhas.filter(QStringLiteral("SALDO A PAGAR PROCESSADO NO \"DIARIO\": 7.00")).size(), 1)
        << mostra(r.linhas);
}

// The per-empenho listings as the six statements of the listings' own
// definition give them on the same database (entity 5, São Paulo, isolated
// package, opening date 01.01.2024): each row they answer as the report
// line naming it and its amounts line, sorted.
QStringList listagensPorEnunciado(db::Connection& con) {
    // The opening date in the dotted day.month.year form that Firebird reads as a date. It carries
    // its own quotes because it is pasted into the SQL text.
    const QString e = QStringLiteral("'01.01.2024'");
    const QString bal = QStringLiteral(" AND A.UG=5 ");
    const QString contas = QStringLiteral(" AND DESDIS.EMPRESA=5 ");
    const QString proc = QStringLiteral(" AND DESDIS.RPROC = 'S' ");
    const QString naoProc = QStringLiteral(" AND DESDIS.RPROC = 'N' ");
    const QString c6321 = QStringLiteral("(A.BALCO LIKE '6321%')");
    // The parentheses are needed: the list is joined to the date and entity conditions with AND,
    // which binds tighter than OR. Without them those conditions would apply to one of the four
    // patterns and the others would take in launches of any date and entity.
    const QString c631 = QStringLiteral(
        "(A.BALCO LIKE '6311%' OR A.BALCO LIKE '6312%' OR A.BALCO LIKE '6313%' OR A.BALCO LIKE '6317%')");
    const QString c53 = QStringLiteral(
        "(A.BALCO LIKE '5312%' OR A.BALCO LIKE '5317%' OR A.BALCO LIKE '5322%' OR A.BALCO LIKE '5327%')");
    // By empenho: the empenhos' sum against the diário's documents of the same number and year.
    const auto porEmpenho = [&](const QString& restos, const QString& contasDiario, const QString& movimento,
                                const QString& agrupa) {
        // COALESCE turns "no document found" into 0, so an empenho without launches is compared
        // with zero instead of with NULL, which would drop it. All texts go in with a single arg
        // call, which replaces the markers in one pass and does not look again at the percent
        // signs of the LIKE patterns it has just inserted.
        const QString diario =
            QStringLiteral("COALESCE((SELECT CAST(SUM(%1) AS NUMERIC(14,2)) FROM CONDIA_TCE A "
                           "WHERE CAST(A.NDOC AS BIGINT) = CAST(DESPES.NEMPG AS BIGINT) "
                           "AND A.ANO_DOC = DESPES.ANO_RESTO %2 AND %3 AND A.DATAE <= %4), 0)")
                .arg(movimento, bal, contasDiario, e);
        // Keeps just the groups whose two sums differ. SUM over amounts that are all NULL gives
        // NULL, the comparison is then unknown and the group is dropped. The grouping is a
        // parameter: by key for the account listings, by number and year for the total one.
        return QStringLiteral(
                   "SELECT DESPES.NEMPG, DESPES.ANO_RESTO, CAST(SUM(DESPES.VADEM) AS NUMERIC(14,2)) "
                   "CONTAS, %1 DIARIO FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                   "WHERE DESDIS.FICHA > 0 AND DESDIS.BALCO LIKE '3211%' %2 %3 AND DESPES.DATAE <= %4 "
                   "GROUP BY %5 HAVING CAST(SUM(DESPES.VADEM) AS NUMERIC(14,2)) <> %1")
            .arg(diario, contas, restos, e, agrupa);
    };
    // By diário document: the document's sum against the empenhos of its number and year.
    const auto porDocumento = [&](const QString& restos, const QString& contasDiario,
                                  const QString& movimento) {
        // The mirror of the subquery above, tied to the outer document. The CAST of NDOC is what
        // makes the whole statement fail when a launch in the selection has a document that is not
        // a number.
        const QString emp =
            QStringLiteral("COALESCE((SELECT CAST(SUM(DESPES.VADEM) AS NUMERIC(14,2)) FROM DESPES "
                           "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.FICHA > 0 "
                           "AND DESDIS.BALCO LIKE '3211%' %1 %2 AND DESPES.DATAE <= %3 AND "
                           "CAST(A.NDOC AS BIGINT) = CAST(DESPES.NEMPG AS BIGINT) AND "
                           "A.ANO_DOC = DESPES.ANO_RESTO), 0)")
                .arg(contas, restos, e);
        // Returns number, year, Contas amount and diário amount in the same column order as the
        // statement by empenho, so one loop can read both kinds.
        return QStringLiteral("SELECT A.NDOC, A.ANO_DOC, %1 CONTAS, CAST(SUM(%2) AS NUMERIC(14,2)) DIARIO "
                              "FROM CONDIA_TCE A WHERE %3 AND A.DATAE <= %4 %5 GROUP BY A.NDOC, A.ANO_DOC "
                              "HAVING CAST(SUM(%2) AS NUMERIC(14,2)) <> %1")
            .arg(emp, movimento, contasDiario, e, bal);
    };
    // The 6311 to 6321 accounts hold their balance on the credit side and the 5312 to 5327
    // accounts on the debit side. Each group takes the subtraction that makes an open amount
    // positive, to compare directly with the empenhos.
    const QString cd = QStringLiteral("A.CREDI - A.DEBIT"), dc = QStringLiteral("A.DEBIT - A.CREDI");
    // With the key in the grouping, two empenhos that share number and year stay two rows, each
    // compared with the same documents.
    const QString porPk = QStringLiteral("DESPES.PKEMP, DESPES.NEMPG, DESPES.ANO_RESTO");
    // The pieces of the two report lines for each statement. They are not uniform: the não
    // processados listing by document writes its accounts differently from the one by empenho, and
    // ends in "PROC:" where the other has "NÃO PROC:". These differences are in the report and
    // must not be evened out.
    struct Enunciado {
        QString sql, primeira, valores, entreValores;
    } const enunciados[] = {
        {porEmpenho(proc, c6321, cd, porPk),
         QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:"),
         QStringLiteral("  SALDO A PAGAR PROCESSADO NO \"DIARIO\": "),
         QStringLiteral(" NO \"CONTAS\"-> PROC: ")},
        {porDocumento(proc, c6321, cd),
         QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:"),
         QStringLiteral("  SALDO A PAGAR PROCESSADO NO \"DIARIO\": "),
         QStringLiteral(" NO \"CONTAS\"-> PROC: ")},
        {porEmpenho(naoProc, c631, cd, porPk),
         QStringLiteral("->CONTA \"63130000/63110000/63170000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:"),
         QStringLiteral("  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": "),
         QStringLiteral(" NO \"CONTAS\"-> NÃO PROC: ")},
        {porDocumento(naoProc, c631, cd),
         QStringLiteral("->CONTA \"631100000/63130000\"/63170000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:"),
         QStringLiteral("  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": "),
         QStringLiteral(" NO \"CONTAS\"-> PROC: ")},
        {porDocumento(QString(), c53, dc), QStringLiteral("->RESTOS A PAGAR EMPENHO:"),
         QStringLiteral("  SALDO A PAGAR NO \"DIARIO\": "), QStringLiteral(" NO \"CONTAS\"-> : ")},
        {porEmpenho(QString(), c53, dc, QStringLiteral("DESPES.NEMPG, DESPES.ANO_RESTO")),
         QStringLiteral("->RESTOS A PAGAR EMPENHO:"), QStringLiteral("  SALDO A PAGAR NO \"DIARIO\": "),
         QStringLiteral(" NO \"CONTAS\"-> : ")},
    };
    QStringList linhas;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const Enunciado& en : enunciados) {
        db::Statement st(tx, en.sql);
        for (auto rs = st.query(); rs.next();) {
            // A NULL number or year becomes an empty text, so a launch without document reads
            // "EMPENHO:/2023". Trimming removes the blanks around a document, so " 9018" is named
            // as 9018.
            const auto txt = [&](int c) { return rs.isNull(c) ? QString() : rs.toString(c).trimmed(); };
            // Column 3, the diário, comes before column 2, the Contas module, because the report
            // line has them in that order. MilharBranco ends in a blank and the next piece begins
            // with one, which gives the two blanks seen in "100.00  NO".
            linhas << en.primeira + txt(0) + QLatin1Char('/') + txt(1) + QLatin1Char('|') + en.valores +
                          formata(rs.toMoney(3), Padrao::MilharBranco) + en.entreValores +
                          formata(rs.toMoney(2), Padrao::MilharBranco);
        }
    }
    // The report goes listing by listing and the database may answer in any order, so both sides
    // are sorted and compared as sets in which a repeated line still counts.
    linhas.sort();
    return linhas;
}

// The listed rows of a report, each as its naming line and its amounts line, sorted.
QStringList listagensDoRelatorio(const QStringList& r) {
    QStringList linhas;
    // Stops one line before the end, because a naming line is joined with the one after it. Meant
    // for the output of executaListagens: in a full report the inverted-balance lines also begin
    // with ->CONTA and a quotation mark, and would be picked up as well.
    for (qsizetype i = 0; i + 1 < r.size(); ++i)
        if (r[i].startsWith(QLatin1String("->CONTA \"")) ||
            r[i].startsWith(QLatin1String("->RESTOS A PAGAR EMPENHO:")))
            linhas << r[i] + QLatin1Char('|') + r[i + 1];
    linhas.sort();
    return linhas;
}

// A NULL document number, empenho number or year matches nothing: every row
// the listings' statements list is listed with its amounts. A NULL amount of
// an empenho counts as 0, where the statements leave its empenho out.
TEST_F(Checks, PerEmpenhoListingsListEveryRowWithANullKey) {
    // Two budget lines, 1 processado and 2 não processado, so that a case chooses the listing an
    // empenho falls into by its FICHA.
    const QString base = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (1, 5, '321100000', 'S', 'N');\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (2, 5, '321100000', 'N', 'N');\n");
    // Number, year and amount are pasted as SQL text without quotes, so that a case can pass NULL.
    // A year therefore brings its own quotes, as in "'2023'".
    const auto emp = [](int pk, const char* nempg, const char* ano, int ficha, const char* vadem) {
        return QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES "
                              "(%1, %2, %3, %4, '2023-12-31', %5);\n")
            .arg(pk)
            .arg(QLatin1String(nempg), QLatin1String(ano))
            .arg(ficha)
            .arg(QLatin1String(vadem));
    };
    // Follows the same convention for launches: a document is passed as "'10'" or as NULL, and the
    // account is the one text that the template itself puts in quotes.
    const auto dia = [](int seq, const char* balco, const char* ndoc, const char* ano, const char* debito,
                        const char* credito) {
        return QStringLiteral(
                   "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, DEBIT, "
                   "CREDI) VALUES (%1, 5, '%2', 1, '2024-01-01', %3, %4, %5, %6);\n")
            .arg(seq)
            .arg(QLatin1String(balco), QLatin1String(ndoc), QLatin1String(ano), QLatin1String(debito),
                 QLatin1String(credito));
    };
    struct Caso {
        const char* nome;
        QString linhas;
        QStringList alemDoEnunciado; // what the statements leave out and the listings list
    } const casos[] = {
        {"every key present and matched",
         emp(1, "10", "'2023'", 1, "40") + dia(1, "632100000", "'10'", "'2023'", "0", "40"),
         {}},
        {"document number NULL",
         emp(1, "10", "'2023'", 1, "40") + dia(1, "632100000", "'10'", "'2023'", "0", "40") +
             dia(2, "632100000", "NULL", "'2023'", "0", "15") +
             dia(3, "531200000", "NULL", "'2023'", "8", "0"),
         {}},
        {"empenho number NULL", emp(2, "NULL", "'2023'", 1, "30") + emp(3, "NULL", "'2023'", 2, "5"), {}},
        {"years NULL on both sides",
         emp(3, "20", "NULL", 2, "25") + dia(4, "631100000", "'20'", "NULL", "0", "25") +
             dia(5, "531200000", "'20'", "NULL", "25", "0"),
         {}},
        {"empenho amount NULL",
         emp(4, "30", "'2023'", 1, "NULL") + dia(6, "632100000", "'30'", "'2023'", "0", "12"),
         {QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:30/2023|  SALDO A PAGAR "
                         "PROCESSADO NO \"DIARIO\": 12.00  NO \"CONTAS\"-> PROC: 0.00 ")}},
    };
    // No case expects an empty report. Even the fully matched one, 40 against 40 on account 6321,
    // has no launch on the 53 accounts, so the total listing shows empenho 10/2023 with 0.00
    // against 40.00.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Sets up the database itself instead of calling roda, since the test needs the listings
        // alone, without the other rules and without a month balance.
        db = std::make_unique<test::TestDatabase>(test::TestDatabase::fromSchema(
            QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureInconsistencias) + base + c.linhas));
        Resultado r;
        {
            // The inner block ends this transaction before listagensPorEnunciado opens its own on
            // the same connection.
            db::Transaction tx(db->connection());
            ctx = leContexto(tx, isolado(1));
            r = executaListagens(tx, ctx);
        }
        // In the case of the NULL amount the same line is expected twice: the statement by
        // document gives it, with the diário's 12.00 against 0.00, and the listing by empenho adds
        // the one that the statement by empenho drops.
        QStringList esperadas = listagensPorEnunciado(db->connection()) + c.alemDoEnunciado;
        esperadas.sort();
        EXPECT_EQ(listagensDoRelatorio(r.linhas), esperadas) << mostra(r.linhas);
        // A NULL document is listed with its amounts but not named as a text that is no number;
        // that notice is for documents with content that cannot be read, or with blanks.
        EXPECT_FALSE(r.linhas.join(QLatin1Char('\n')).contains(QLatin1String("NÃO É UM NÚMERO")));
        EXPECT_EQ(r.achou, !esperadas.isEmpty());
    }
}

// A document number is read as the database's CAST to BIGINT reads it: the
// same texts give the same number, and the texts it refuses (conversion or
// overflow error) give none.
TEST_F(Checks, DocumentNumbersReadAsTheDatabaseCastsThem) {
    // The schema alone is enough, as the statements below read no table of the application, just a
    // one-row system table.
    db = std::make_unique<test::TestDatabase>(test::TestDatabase::fromSchema(QStringLiteral("voxa")));
    // Chosen around the places where a hand-written reader tends to part from the database: signs,
    // rounding, exponents, the limits of 64 bits, hexadecimal digits and blanks. The expected
    // values are not written here, as the database supplies them when the test runs.
    const char* const textos[] = {
        // the diário's usual forms
        "9017", "9017.0", " 9018", "9018 ", " 9017.0 ", "00012", "", " ", "ABC", "9017/23", "12 3", "9,5",
        // a sign, a decimal part rounded half away from zero by its first digit
        "+5", "-5", "- 5", "5-", "--5", "+", "-", ".", "9017.", ".5", "+.5", "-.5", "-0.4", "9017.4",
        "9017.5", "-9017.5", "1.45", "0.49999", "1.2.3", "1 .5",
        // an exponent
        "1e3", "1E3", "1e+3", "1e-1", "1e-3", "9.99e2", "1.5e0", "0.5e1", "1e", "e3", "1e 3", "1e3 ", "1e3e4",
        "1e19", "0e3275", "0e3276", "1e-3275", "1e-3276",
        // the limits of the type
        "9223372036854775807", "9223372036854775808", "-9223372036854775808", "922337203685477580.7",
        "922337203685477580.8", "-922337203685477580.8", "922337203685477580e1", "1.000000000000000000",
        // hexadecimal
        "0x10", " 0X1f ", "0xFF", "0xFFFFFFFF", "0x80000000", "0x100000000", "0xFFFFFFFFFFFFFFFF",
        "0x0000000000000010", "0x000000000000010 ", "0x", "0x ", "0xG", "-0x10", "0x1 2",
        // blanks other than the space, letters beyond ASCII
        "\t5", "5\t", "9017\xc2\xaa"};
    db::Transaction tx(db->connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        std::optional<qint64> doBanco;
        // Each text has its own try, so a refusal leaves doBanco empty and the loop goes on with
        // the next one. Another kind of exception is not caught and fails the test.
        try {
            // The inner CAST gives the parameter a text type, so the conversion under test is the
            // one from text to BIGINT, as it happens on the NDOC column.
            db::Statement st(
                tx, QStringLiteral("SELECT CAST(CAST(? AS VARCHAR(40)) AS BIGINT) FROM RDB$DATABASE"));
            st.bind(0, db::Value(texto));
            auto rs = st.query();
            ASSERT_TRUE(rs.next());
            doBanco = rs.toInt64(0);
        } catch (const db::FbError&) {
        }
        // Compares two optionals: they agree when both hold the same number or when both are
        // empty, so an accepted text that the database refuses fails just like a wrong number.
        EXPECT_EQ(comoBigint(texto), doBanco) << '"' << t << '"';
    }
    // The cases of the diário that matter, said outright.
    EXPECT_EQ(comoBigint(u"9017.0"), 9017);
    EXPECT_EQ(comoBigint(u" 9018"), 9018);
    EXPECT_EQ(comoBigint(u"9017.5"), 9018);
    EXPECT_FALSE(comoBigint(u""));
    EXPECT_FALSE(comoBigint(u"ABC"));
}

// The listings on documents that the statements' CAST reads as numbers
// ("9017.0", " 9018") are the statements' own rows; a blank document and
// one of letters, on which the statements stop with the database's
// conversion error, are named and listed with their amounts against zero.
TEST_F(Checks, PerEmpenhoListingsOfDocumentsTheDatabaseReadsAsNumbers) {
    // Unlike the helper of the test above, this one puts the quotes around the document itself and
    // fixes the year at 2023, as blanks and letters are the subject here and not NULL.
    const auto dia = [](int seq, const char* balco, const char* ndoc, const char* debito,
                        const char* credito) {
        return QStringLiteral(
                   "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, DEBIT, CREDI) "
                   "VALUES (%1, 5, '%2', 1, '2024-01-01', '%3', '2023', %4, %5);\n")
            .arg(seq)
            .arg(QLatin1String(balco), QLatin1String(ndoc), QLatin1String(debito), QLatin1String(credito));
    };
    // Empenho 9017/2023 of 90.00 (processado), 9018/2023 of 40.00 (não processado).
    const QString numeros =
        QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (1, 5, '321100000', 'S', 'N');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (2, 5, '321100000', 'N', 'N');\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES "
            "(1, 9017, '2023', 1, '2023-12-31', 90);\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES "
            "(2, 9018, '2023', 2, '2023-12-31', 40);\n") +
        dia(1, "632100000", "9017.0", "0", "100") + dia(2, "531200000", "9017.0", "90", "0") +
        dia(3, "631100000", " 9018", "0", "40") + dia(4, "531200000", " 9018", "40", "0");
    // The blank document and ABC are put on accounts of different listings, and ABC on two of
    // them, 6311 and 5312. The amounts 7, 3 and 2 are all different, so an amounts line can be
    // traced to its launch.
    const QString semNumero = dia(5, "632100000", "", "0", "7") + dia(6, "631100000", "ABC", "0", "3") +
                              dia(7, "531200000", "ABC", "2", "0");
    // Builds the database and runs the listings, after the reference statements if the caller
    // gives a place for their rows. When a statement throws, the listings are not reached and the
    // caller's list keeps its former content; a null pointer skips the statements.
    const auto listagens = [&](const QString& linhas, QStringList* doEnunciado) {
        db = std::make_unique<test::TestDatabase>(test::TestDatabase::fromSchema(
            QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureInconsistencias) + linhas));
        if (doEnunciado) *doEnunciado = listagensPorEnunciado(db->connection());
        db::Transaction tx(db->connection());
        ctx = leContexto(tx, isolado(1));
        return executaListagens(tx, ctx);
    };

    // Numbers only: the statements' rows, and just them.
    QStringList enunciado;
    Resultado r = listagens(numeros, &enunciado);
    EXPECT_EQ(listagensDoRelatorio(r.linhas), enunciado) << mostra(r.linhas);
    // Empenho 9017 is 90.00 and its launch on 6321 is 100.00, so it is listed once by empenho and
    // once by document, each time with the number as that side writes it. "9017.0/" sorts before
    // "9017/" because the dot comes before the slash. Empenho 9018 agrees at 40.00 and is absent.
    EXPECT_EQ(
        enunciado,
        (QStringList{QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:9017.0/2023|"
                                    "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 100.00  NO \"CONTAS\"-> "
                                    "PROC: 90.00 "),
                     QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:9017/2023|"
                                    "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 100.00  NO \"CONTAS\"-> "
                                    "PROC: 90.00 ")}));
    const QString relatorio = r.linhas.join(QLatin1Char('\n'));
    EXPECT_FALSE(relatorio.contains(QLatin1String("NÃO É UM NÚMERO"))) << mostra(r.linhas);
    // The launches on 5312 carry 90 and 40, the same as the empenhos, so the total listing stays
    // silent. This would fail if "9017.0" or " 9018" were not read as the numbers of those
    // empenhos.
    EXPECT_FALSE(relatorio.contains(QLatin1String("->RESTOS A PAGAR EMPENHO:"))) << mostra(r.linhas);

    // With a blank document and one of letters the statements stop at the
    // conversion; the listings name both and list them besides.
    const QStringList deNumeros = enunciado;
    // Confirms that the reference statements cannot serve for these rows, which is why the
    // expected lines below are written out by hand.
    EXPECT_THROW(listagens(numeros + semNumero, &enunciado), db::FbError);
    r = listagens(numeros + semNumero, nullptr);
    const QStringList alem{
        QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:/2023|  SALDO A PAGAR "
                       "PROCESSADO NO \"DIARIO\": 7.00  NO \"CONTAS\"-> PROC: 0.00 "),
        QStringLiteral("->CONTA \"631100000/63130000\"/63170000\"-RESTOS A PAGAR NÃO PROCESSADO\" "
                       "EMPENHO:ABC/2023|  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": 3.00  NO \"CONTAS\"-> "
                       "PROC: 0.00 "),
        QStringLiteral("->RESTOS A PAGAR EMPENHO:ABC/2023|  SALDO A PAGAR NO \"DIARIO\": 2.00  NO "
                       "\"CONTAS\"-> : 0.00 ")};
    // The rows with proper numbers have to remain exactly as before: a document that cannot be
    // read must not disturb the matching of the others.
    QStringList esperadas = deNumeros + alem;
    esperadas.sort();
    EXPECT_EQ(listagensDoRelatorio(r.linhas), esperadas) << mostra(r.linhas);
    // One notice per document, not per launch: ABC appears on two accounts and in two listings and
    // is still named once.
    for (const char* doc : {"/2023", "ABC/2023"})
        EXPECT_EQ(r.linhas.count(QStringLiteral("->DOCUMENTO ") + QLatin1String(doc) +
                                 QStringLiteral(" DO DIÁRIO NÃO É UM NÚMERO DE EMPENHO E NÃO FOI CONFERIDO "
                                                "COM O MÓDULO CONTAS!")),
                  1)
            << doc << "\n"
            << mostra(r.linhas);
}

TEST_F(Checks, UpdatedAppropriationAgainstTheScheduleFrom2017) {
    // The appropriation as updated to March is 1000 + 200 = 1200. The change of 50 is dated May
    // and must stay out, or the first run would compare 1250 with 1200 and raise the alert.
    const QString base = QStringLiteral(
        "UPDATE CADCLI SET MEXER = '2017';\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, DOTAC) VALUES (1, 5, '339030000', 'N', 1000);\n"
        "INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (1, 1, 200, '2017-02-10');\n"
        "INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (2, 1, 50, '2017-05-01');\n");
    // The schedule side comes from a credit launch on 822110101 in the diário; no month balance is
    // given for the account, so the rule has to sum the launches.
    const auto cronograma = [](const char* valor) {
        return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES "
                              "(9, 5, '822110101', 2, '2017-01-02', 0, %1);\n")
            .arg(QLatin1String(valor));
    };
    // The PCASP engine says whether the standard chart is in force.
    Pedido p = isolado(3);
    // Replaces the engine that isolado supplies, whose answer would keep the rule from running at
    // all.
    p.PCASP_OBJ = test::motorPcasp(true);
    const QString alerta = QStringLiteral(
        "ALERTA: DOTAÇÃO ATUALIZADA DO CONTAS NÃO CONFERE COM AS CONTAS DE CRONOGRAMA DE DESEMBOLSO");
    Resultado r = roda(base + cronograma("1200"), p);
    EXPECT_FALSE(r.linhas.contains(alerta)) << mostra(r.linhas);
    r = roda(base + cronograma("1000"), p);
    EXPECT_TRUE(
        contem(r.linhas, {QString(67, QLatin1Char('*')), alerta, QString(67, QLatin1Char('*')),
                          QStringLiteral("->DOTAÇÃO ATUALIZADA CONTAS 1,200.00 "),
                          QStringLiteral("->SALDO CONTA CONTABIL 8.2.2.1.1.01.00 (CRONOGRAMA DE DESEMBOLSO "
                                         "MENSAL - DESPESAS ORÇAMENTÁRIAS) 1,000.00 "),
                          QString(74, QLatin1Char('-'))}))
        << mostra(r.linhas);
    EXPECT_TRUE(ctx.planoPadrao);
    // Without the standard chart the rule does not run.
    p.PCASP_OBJ = test::motorPcasp(false);
    // The same 1000 against 1200 that raised the alert above; the engine's answer is the one thing
    // changed, and the context shows that it was read.
    r = roda(base + cronograma("1000"), p);
    EXPECT_FALSE(ctx.planoPadrao);
    EXPECT_FALSE(r.linhas.contains(alerta));
    // The checks do not run without the session's engine, and say so: the
    // error handler shows the message as it is, blaming no typed data.
    p.PCASP_OBJ.reset();
    try {
        // No engine at all is a different matter from an engine that answers no: the run has to
        // stop with an exception, and coming back normally is a failure of the test.
        roda(base, p);
        ADD_FAILURE() << "the checks ran without the PCASP engine";
    } catch (const ConversionError&) {
        ADD_FAILURE() << "reported as a conversion error of typed data";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), kMsgSemMotorPcasp);
        // Has to be called inside the handler, as current_exception is empty once the handler is
        // left. It takes the path the application uses to turn an exception into a message box.
        const ErrorTranslation t = translateException(std::current_exception());
        ASSERT_TRUE(t.box);
        EXPECT_EQ(t.box->text,
                  QStringLiteral("O motor PCASP não foi criado na abertura do sistema. As validações do "
                                 "balancete não podem ser executadas."));
    }
}

TEST_F(Checks, EntityFilterFollowsTheCourtCodeWhenGrouped) {
    // Entities 5 and 7 share court code 100: grouped, their balances sum.
    const QString saldos =
        saldo(3, "892000000", "100") + saldo(3, "792000000", "-40") +
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (3, 7, "
                       "'792000000', '-', -60);\n");
    const QString h = QStringLiteral("************ VALIDAÇÃO: 47.4.3 (IMPEDITIVO) **************");
    // Grouped, account 792000000 holds -40 of entity 5 and -60 of entity 7, that is -100 against
    // the 100 of 892000000, and the rule passes. Entity 6 has another court code and would stay
    // out of the group.
    Resultado r = roda(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G';\n") + saldos, isolado(3));
    EXPECT_TRUE(ctx.agrupaCodigo);
    EXPECT_FALSE(r.linhas.contains(h)) << mostra(r.linhas);
    // Without the grouping entity 5 stands alone.
    r = roda(saldos, isolado(3));
    // The fixture's own 'N' applies again, as the database is new. Entity 5 alone has 40 against
    // 100 and the rule fails.
    EXPECT_FALSE(ctx.agrupaCodigo);
    EXPECT_TRUE(r.linhas.contains(h)) << mostra(r.linhas);
}

TEST_F(Checks, SaoPauloRestosAccountsAndTheirDotacaoDetail) {
    // Two kinds of inversion. Account 631100100 is of credit nature with a month balance of +5.
    // Account 531210100 is of debit nature, marked (27), and has no month balance at all; its -30
    // comes from summing the launches by their budget detail.
    const QString extra =
        QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('631100100', 'RP A LIQUIDAR', "
            "'C', 'A', "
            "'C');\n"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC) VALUES ('531210100', 'RP "
            "INSCRITOS', "
            "'D', 'A', 'C', '(27)');\n"
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, UO, UE, CDFUNCAO, CDSUBFUNCAO, "
            "CDPROGRAMA, "
            "CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, DEBIT, CREDI) VALUES (1, 5, '531210100', 4, "
            "'2024-01-15', 1, 2, '04', '122', '0001', '2001', '33903000', '01', '110', '000', 0, 30);\n"
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, UO, UE, CDFUNCAO, DEBIT, CREDI) VALUES "
            "(2, 6, '531210100', 4, '2024-01-15', 1, 2, '04', 0, 70);\n") +
        saldo(1, "631100100", "5");
    const Resultado r = roda(extra, isolado(1));
    const QString solucao =
        QStringLiteral("SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA "
                       "POSSUÍ SALDO INICIAL E SE OS SEUS LANÇAMENTOS ESTÃO CORRETOS!");
    const QString banner =
        QStringLiteral("****************************** (IMPEDITIVO) ****************************");
    // The solution is written twice in this block, once under the heading and again after the
    // dashes. Account 531210100 is missing from the list because this check reads month balances,
    // and it has none.
    EXPECT_TRUE(
        contem(r.linhas, {QString(), QString(), banner,
                          QStringLiteral("->AS CONTAS DE RESTOS A PAGAR "
                                         "5312xx/5317xx/5322xx/5327xx/6311xx/6312xx/6313xx/6321xx NÃO PODEM "
                                         "POSSUIR SALDOS INVERTIDOS! "),
                          solucao, QString(72, QLatin1Char('*')),
                          QStringLiteral("->CONTA \"631100100-RP A LIQUIDAR\" NATUREZA ->C SALDO FINAL:5.00"),
                          QString(74, QLatin1Char('-')), solucao, QStringLiteral(" ")}))
        << mostra(r.linhas);
    // The detail line prints the fields that the launches are grouped by. VINGRUPO is followed by
    // VINCODIGO after a dot, so '110' and '000' read 110.000.
    const QString linha27 =
        QStringLiteral("->CONTA: 531210100; UG: 5; UO: 1; UE: 2; FUNÇÃO: 04; SUBFUNÇÃO: 122; PROGRAMA: 0001; "
                       "PROJATIV: 2001; "
                       "CATEC: 33903000; FONGRUPO: 01; VINGRUPO: 110.000 COM SALDO FINAL:-30.00");
    EXPECT_TRUE(
        contem(r.linhas, {QString(), QString(), banner,
                          QStringLiteral("->O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - "
                                         "DOTACAO UTILIZADA) NÃO PODEM POSSUIR SALDO INVERTIDO! "),
                          QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE "
                                         "ROTINA > VERIFICAÇÃO E AJUSTES DE SALDOS <RESTOS A PAGAR "
                                         "5312xx/5317xx/5322xx/5327xx>\" E EFETUE OS ACERTOS!"),
                          QString(72, QLatin1Char('*')), linha27, QString(74, QLatin1Char('-'))}))
        << mostra(r.linhas);
    // Entity 6's launch is not the run's.
    EXPECT_FALSE(r.linhas.join(QLatin1Char('\n')).contains(QLatin1String("UG: 6"))) << mostra(r.linhas);
    // The row is looked for by its number instead of by position, since the run adds other error
    // rows too. It carries the same text as the report line, and the flag makes sure that the loop
    // found one.
    bool linhaErro = false;
    for (const LinhaErro& e : r.erros)
        if (e.nerro == QLatin1String("47.4.1.a")) {
            linhaErro = true;
            EXPECT_EQ(e.erro, linha27);
            EXPECT_EQ(e.tipo.toStdString(), "IMPEDITIVO");
        }
    EXPECT_TRUE(linhaErro);
}

TEST_F(Checks, CashAgainstTheContasAvailability) {
    // What must count is the 100 of February on C1. The 7 of April is after the month checked, and
    // the 40 on C2 belongs to entity 6; either one would change the 100.00 expected below.
    const QString extra = QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, IDENTIFICADOR_SUP_FINAN) VALUES "
        "('111110100', "
        "'BANCO', 'D', 'A', 'P', 'F');\n"
        "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('C1', 5);\n"
        "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('C2', 6);\n"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, 'C1', '2024-02-10', 0, 100);\n"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (2, 'C1', '2024-04-10', 0, 7);\n"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (3, 'C2', '2024-02-10', 0, 40);\n");
    Resultado r = roda(extra + saldo(3, "111110100", "100"), isolado(3));
    const QString alerta =
        QStringLiteral("************ ALERTA DO VOXA *************************************************");
    EXPECT_FALSE(r.linhas.contains(alerta)) << mostra(r.linhas);
    // The diário has 90 and the Contas module 100. The bank account is taken in as available cash
    // through its place in group 111 and its financial mark 'F' in the chart.
    r = roda(extra + saldo(3, "111110100", "90"), isolado(3));
    EXPECT_TRUE(contem(r.linhas, {QStringLiteral("        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!"),
                                  QStringLiteral("        DISPONIVEL NO CONTAS=100.00"),
                                  QStringLiteral("        DISPONIVEL NO DIÁRIO=90.00"),
                                  QStringLiteral("        DIFERENÇA = 10.00")}))
        << mostra(r.linhas);
    EXPECT_TRUE(r.linhas.contains(alerta));
}

TEST_F(Checks, MatoGrossoLeavesAccount21891029500OutOfTheOpeningOnly) {
    // The account has eleven digits where the others have nine, and it is marked as financial both
    // in the chart and, through ISF, in its month balance.
    const QString extra = QStringLiteral("UPDATE CADCLI SET EST = 'MT';\n"
                                         "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, "
                                         "IDENTIFICADOR_SUP_FINAN) VALUES ('21891029500', "
                                         "'CONSIGNACOES', 'C', 'A', 'P', 'F');\n");
    const QString banner =
        QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE "
                       "SALDOS(LIQUIDAÇÃO X OBRIGAÇÃO ) ****************************");
    // A financial passive account of MT: the opening leaves it out of the
    // passive side, January takes it in.
    const auto linha = [](int mes) {
        // A credit balance of 50, the same in both months, so the opening and January differ in
        // nothing but the month.
        return QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_FINAL) VALUES (%1, 5, "
                              "'21891029500', 'F', -50);\n")
            .arg(mes);
    };
    Resultado r = roda(extra + linha(0), isolado(0));
    EXPECT_FALSE(r.linhas.contains(banner)) << mostra(r.linhas);
    r = roda(extra + linha(1), isolado(1));
    // The passive side keeps its sign and prints -50.00, while the difference is printed without
    // one. The account is not of the 2188 group, so it adds nothing to the other side, which stays
    // at 0.00.
    EXPECT_TRUE(
        contem(r.linhas,
               {banner,
                QStringLiteral("->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. "
                               "FINANCEIRO\"=\"F\" DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                               "CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! "),
                QStringLiteral("SALDO DO MÊS"),
                QStringLiteral("2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  -50.00"),
                QStringLiteral("6221302+6221303+6312000+63130+63210+2188XXX(\"F\") =0.00"),
                QStringLiteral("DIFERENÇA = 50.00")}))
        << mostra(r.linhas);
}

TEST_F(Checks, OptionalRulesRunOnlyBehindTheSwitch) {
    // The fixture has no such account, so the chart row is added here. The final balance is 0 and
    // the credit 5, since 47.4.6 looks at the movement.
    const QString extra =
        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('522920101', 'EMPENHO "
                       "EMITIDO', 'A');\n") +
        saldo(3, "522920101", "0", "0, 0, 5");
    const QString h = QStringLiteral("************ VALIDAÇÃO: 47.4.6 (IMPEDITIVO) **************");
    Resultado r = roda(extra, isolado(3));
    EXPECT_FALSE(ctx.opcional);
    EXPECT_FALSE(r.linhas.contains(h));
    // A copy of the context that roda has read, with the flag turned on. leContexto leaves it off,
    // so a caller who wants these rules sets it after reading the context.
    Contexto comOpcionais = ctx;
    comOpcionais.opcional = true;
    db::Transaction tx(db->connection());
    r = executa(tx, comOpcionais);
    EXPECT_TRUE(
        contem(r.linhas, {h,
                          QStringLiteral("->O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE "
                                         "JANEIRO A DEZEMBRO CONTAS='522920101','522920102'"),
                          QStringLiteral("522920101  =>CREDITO= 5.00 EMPENHO EMITIDO"), QStringLiteral(" ")}))
        << mostra(r.linhas);
}

// The optional rules with procedures of their own: the document year of the
// commitments launched, the accounts that open the exercise at zero, and the
// advances still open in December.
TEST_F(Checks, OptionalProceduresRunBehindTheSwitch) {
    // The three accounts that the procedures look at. They are present in all cases, so what
    // decides is the row of the case and its month.
    const QString contas = QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('522920101', 'EMPENHO EMITIDO', 'A');\n"
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('521100000', 'PREVISAO', 'A');\n"
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('894310000', 'ADIANTAMENTOS', 'D', "
        "'A');\n");
    // A month, the rows that provoke the message and the message itself. The January case puts the
    // 7 in month 0, because the balance an account opens with is the final balance of the opening.
    // The December case has 3 left on the advances, and the March one a document year of 2023 in
    // the exercise 2024.
    struct Caso {
        int mes;
        const char* extra;
        const char* linha;
    } casos[] = {
        {3,
         "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, DEBIT, CREDI) VALUES "
         "(1, 5, '522920101', 1, '2024-03-01', '000077', '2023', 0, 10);",
         "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 522920101-EMISSÃO DE "
         "EMPENHO: EMP N.000077 ANO_DOC:2023"},
        {1,
         "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
         "VALUES (0, 5, '521100000', '-', 0, 0, 0, 7);",
         "A CONTA 521100000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->7.00"},
        {12,
         "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
         "VALUES (12, 5, '894310000', '-', 0, 0, 0, 3);",
         "*ALERTA: A CONTA 8.9.4.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA ESTAR COM SEU SALDO "
         "ZERADO NO FINAL DO EXERCÍCIO!"},
    };
    for (const Caso& c : casos) {
        // Read as UTF-8 because of the accents and because the December message has a no-break
        // space before DEVERIA. An ordinary blank there looks the same and does not match.
        const QString linha = QString::fromUtf8(c.linha);
        Resultado r = roda(contas + QString::fromUtf8(c.extra), isolado(c.mes));
        EXPECT_FALSE(r.linhas.contains(linha)) << c.mes;
        Contexto comOpcionais = ctx;
        comOpcionais.opcional = true;
        // Opened after the first run on the same database and closed at the end of the loop body,
        // before roda replaces the database for the next case.
        db::Transaction tx(db->connection());
        r = executa(tx, comOpcionais);
        EXPECT_TRUE(r.linhas.contains(linha)) << c.mes << "\n" << mostra(r.linhas);
        EXPECT_TRUE(r.achou);
    }
}

TEST_F(Checks, DocumentNumberBySixCharactersForTheListedClients) {
    // The document "000010-A" is not a number, but its first six characters are, and they give 10,
    // the number of the empenho. Both sides have 100, so the one thing that can go wrong is the
    // reading of the document.
    const QString extra =
        QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (1, 5, '321100000', 'S', 'N');\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES (1, 10, '2023', 1, "
            "'2023-12-31', "
            "100);\n"
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, NDOC, ANO_DOC, DEBIT, CREDI) VALUES "
            "(1, 5, '632100000', 1, '2024-01-01', '000010-A', '2023', 0, 100);\n") +
        saldo(1, "632100000", "-1");
    const QString naoNumero = QStringLiteral("->DOCUMENTO 000010-A/2023 DO DIÁRIO NÃO É UM NÚMERO DE EMPENHO "
                                             "E NÃO FOI CONFERIDO COM O MÓDULO CONTAS!");
    const QString alerta =
        QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM 01.01.2024");
    // By default the whole text is read: the document is named as no number, and empenho 10 is
    // listed since nothing in the diário matches it.
    Resultado r = roda(extra, isolado(1));
    EXPECT_FALSE(ctx.documentoSeis);
    EXPECT_TRUE(r.linhas.contains(naoNumero)) << mostra(r.linhas);
    EXPECT_TRUE(r.linhas.contains(alerta));

    Pedido p = isolado(1);
    // The list holds the CGC of the fixture's CADCLI row, which is what turns the reading by six
    // characters on. The month balance of 1 still differs from 100, so the missing alert is due to
    // the match and not to equal totals.
    p.cnpjsDocumentoSeis = {QStringLiteral("11222333000144")};
    r = roda(extra, p);
    EXPECT_TRUE(ctx.documentoSeis);
    EXPECT_FALSE(r.linhas.contains(naoNumero)) << mostra(r.linhas);
    EXPECT_FALSE(r.linhas.contains(alerta)) << mostra(r.linhas);
}

TEST(DocumentoSeis, ClientsListedInTheirAudespIniSection) {
    // The directory and the file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("AUDESP.INI"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The key lists several clients parted by a semicolon, the second with a blank before it that
    // must not stay in the result. The other section has no such key.
    f.write("[11222333000144]\r\nNDOC_SEIS_CNPJ=11222333000144; "
            "99888777000166\r\n[55666777000188]\r\nDIR2024=C:\\X\r\n");
    // Closed before the file is read back, as the bytes may still be in the buffer until then.
    f.close();
    EXPECT_EQ(cnpjsDocumentoSeis(ini, QStringLiteral("11222333000144")),
              (QStringList{QStringLiteral("11222333000144"), QStringLiteral("99888777000166")}));
    // A section without the key and a file that does not exist both give an empty list and no
    // error, so a client without this setting is read in the usual way.
    EXPECT_TRUE(cnpjsDocumentoSeis(ini, QStringLiteral("55666777000188")).isEmpty());
    EXPECT_TRUE(cnpjsDocumentoSeis(dir.filePath(QStringLiteral("NADA.INI")), QStringLiteral("1")).isEmpty());
}

TEST_F(Checks, SystemSumsThePatrimonialEquationAndTheFinalClosingMovements) {
    const QString extra = QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES "
                                         "('711110000', 'CONTRATOS', 'D', 'A', 'C');\n"
                                         "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES "
                                         "('113110100', 'CREDITOS', 'D', 'A', 'P');\n");
    // The separator line of the system sums: 26 dashes, the rule with its kind, and 48 dashes.
    // Both lengths are part of the report's text.
    const auto traco = [](const char* regra) {
        return QString(26, QLatin1Char('-')) + QStringLiteral("VALIDAÇÃO ") + QString::fromLatin1(regra) +
               QString(48, QLatin1Char('-'));
    };
    // Initial 5, debit 1, credit 3 and final 7. The figures need not add up, as each of the three
    // checks reads its own column; all of them fail, and they are written in the order 9.5.6,
    // 9.5.5, 9.5.7.
    Resultado r = roda(extra + saldo(3, "711110000", "7", "5, 1, 3"), isolado(3));
    EXPECT_TRUE(contem(
        r.linhas,
        {traco("9.5.6 (INDICATIVO)"),
         QStringLiteral("SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR "
                        "ATUAL É:5.00"),
         traco("9.5.5 (IMPEDITIVO)"),
         QStringLiteral("SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"COMPENSADO\" DEVEM "
                        "SER IGUAIS! O VALOR ATUAL É: C->3.00 D->1.00"),
         traco("9.5.7 (INDICATIVO)"),
         QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR "
                        "ATUAL É:7.00")}))
        << mostra(r.linhas);

    // In the 14th month a debit of 2 and a final balance of 2 on one patrimonial account upset the
    // equation and also break the rule that this month has no movement.
    r = roda(extra + saldo(14, "113110100", "2", "0, 2, 0"), isolado(14));
    const QString ast72(72, QLatin1Char('*'));
    const QString hif74(74, QLatin1Char('-'));
    // The month's part shows the movement as credit minus debit, 0 - 2 = -2.00, and the final part
    // shows the balance, 2.00. The side of groups 2 and 4 is 0.00 in both, as the data has nothing
    // there.
    EXPECT_TRUE(contem(r.linhas,
                       {QString(), QString(),
                        QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE "
                                       "SALDOS) ****************************"),
                        QStringLiteral("->OS SALDOS DAS CONTAS DO GRUPO PATRIMONIAL NÃO PODEM POSSUIR SALDOS "
                                       "DIFERENTES ENTRE CONTAS DO GRUPO (1XXX + 3XXX) = (2XXX + 4XXXX) ! "),
                        QStringLiteral("SALDO DO MÊS"), QStringLiteral("1XXX + 3XXX =-2.00"),
                        QStringLiteral("2XXX + 4XXX =0.00"), ast72, QStringLiteral("SALDO DO FINAL"),
                        QStringLiteral("1XXX + 3XXX =2.00"), QStringLiteral("2XXX + 4XXX =0.00"), hif74,
                        QStringLiteral(" ")}))
        << mostra(r.linhas);
    // The same account again, now for its movement: the credit of 0.00 and the debit of 2.00 are
    // printed apart, and one of them above zero is enough to list it.
    EXPECT_TRUE(contem(
        r.linhas,
        {QString(), QString(),
         QStringLiteral("************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************"),
         QStringLiteral("*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU MOVIMENTO DE DÉBITO E CRÉDITO "
                        "ZERADO NO 14º!*"),
         QString(67, QLatin1Char('*')),
         QStringLiteral("->CONTA \"113110100-CREDITOS\" NATUREZA ->D MOV CREDITO:0.00 MOV DEBITO :2.00"),
         hif74}))
        << mostra(r.linhas);
}
