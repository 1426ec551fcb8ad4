// The Anexo 13A: the adjustment of the level-3 groups as a table of cases,
// and the whole calculation on the fixture (launch types 1 and 34 counted
// nowhere, the entity alone or with its code's group).
#include "trialbalance/anual/Anexo13A.h"

#include "FixtureAnual.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance::anual;

namespace {

// Whole reais, which keeps the tables below free of decimals.
Money r(std::int64_t reais) {
    return Money::fromUnits(reais);
}

// The restos a pagar balances of the groups 1 to 7, one of them under an
// account longer than the nine characters the adjustment looks for.
const std::vector<SaldoRestos> kRestos = {
    {QStringLiteral("1"), QStringLiteral("891210200"), r(33)},
    {QStringLiteral("1"), QStringLiteral("891220300"), r(7)},
    {QStringLiteral("1"), QStringLiteral("531700000"), r(120)},
    {QStringLiteral("1"), QStringLiteral("532700000"), r(30)},
    {QStringLiteral("1"), QStringLiteral("5317000001"), r(500)},
    {QStringLiteral("2"), QStringLiteral("891210200"), r(5)},
    {QStringLiteral("2"), QStringLiteral("531700000"), r(8)},
    {QStringLiteral("3"), QStringLiteral("891210200"), r(1)},
    {QStringLiteral("4"), QStringLiteral("891220300"), r(2)},
    {QStringLiteral("5"), QStringLiteral("531700000"), r(3)},
    {QStringLiteral("6"), QStringLiteral("532700000"), r(4)},
    {QStringLiteral("7"), QStringLiteral("891210200"), r(1000)},
};
// In the order C38, D39, D40. The class 3 case deducts the 100; the class 4 case deducts 50 +
// (-10) = 40.
const Saldos3e4 kSaldos{r(100), r(50), r(-10)};

// The first amounts are the row before the adjustment, the last four what it must become.
// comSaldos chooses between the shared balances above and none at all.
struct CasoAjuste {
    const char* nome;
    const char* n3;
    std::int64_t credi, debit;
    bool comSaldos;
    char calculado;
    std::int64_t crediAjustado, debitAjustado, receita, despesa;
};

// The credit loses the 5317 and 5327 balances and the debit the 8912 ones of the matching groups.
// For 211, group 1 gives 400 - 120 - 30 = 250 and 0 - 33 - 7 = -40. Credit minus debit is then
// receita when positive and despesa, without its sign, when negative: 250 + 40 = 290. For 213,
// groups 3 to 6 give 50 - 3 - 4 = 43 and 10 - 1 - 2 = 7. The 1000 of group 7 enters no row.
TEST(Anexo13A, AdjustmentOfTheGroupRows) {
    const CasoAjuste casos[] = {
        {"211 com saldos", "211000000", 400, 0, true, 'S', 250, -40, 290, 0},
        {"211 sem saldos", "211000000", 400, 0, false, 'S', 400, 0, 400, 0},
        {"212 com saldos", "212000000", 100, 20, true, 'S', 92, 15, 77, 0},
        {"212 sem saldos", "212000000", 100, 20, false, 'S', 100, 20, 80, 0},
        {"213 soma os grupos 3 a 6", "213000000", 50, 10, true, 'S', 43, 7, 36, 0},
        {"213 sem saldos", "213000000", 50, 10, false, 'S', 50, 10, 40, 0},
        {"classe 3 passa de despesa a receita", "300000000", 0, 80, true, 'S', 0, -20, 20, 0},
        {"classe 3 sem C38", "300000000", 0, 80, false, 'S', 0, 80, 0, 80},
        {"classe 4 passa de receita a despesa", "400000000", 30, 0, true, 'S', -10, 0, 0, 10},
        {"classe 4 sem D39 e D40", "400000000", 30, 0, false, 'S', 30, 0, 30, 0},
        {"outros grupos ficam como estao", "123000000", 0, 911, true, 'N', 0, 911, 0, 911},
        {"214 nao e ajustado", "214000000", 60, 0, true, 'N', 60, 0, 60, 0},
    };
    for (const CasoAjuste& c : casos) {
        const QString n3 = QString::fromLatin1(c.n3);
        // The upper levels are derived from the level-3 code, padded with zeros to nine
        // characters: 211000000 gives 200000000 and 210000000.
        std::vector<LinhaAnexo13A> linhas{linhaDoGrupo(n3.left(1) + QStringLiteral("00000000"),
                                                       n3.left(2) + QStringLiteral("0000000"), n3, r(c.credi),
                                                       r(c.debit))};
        ajustaAnexo13A(linhas, c.comSaldos ? kRestos : std::vector<SaldoRestos>{},
                       c.comSaldos ? kSaldos : Saldos3e4{});
        const LinhaAnexo13A& l = linhas.front();
        // 'S' marks a row of a kind that is adjusted, even when there were no balances to deduct
        // and its amounts stay the same; 'N' marks the other rows.
        EXPECT_EQ(l.calculado, QLatin1Char(c.calculado)) << c.nome;
        EXPECT_EQ(l.credi, r(c.crediAjustado)) << c.nome;
        EXPECT_EQ(l.debit, r(c.debitAjustado)) << c.nome;
        EXPECT_EQ(l.receita, r(c.receita)) << c.nome;
        EXPECT_EQ(l.despesa, r(c.despesa)) << c.nome;
    }
}

// The account must match in full. "5317000001" begins with the code looked for, yet a match by
// prefix would wrongly take its 500 from the credit of 400.
TEST(Anexo13A, ARestosBalanceUnderALongerCodeAdjustsNothing) {
    std::vector<LinhaAnexo13A> linhas{linhaDoGrupo(QStringLiteral("200000000"), QStringLiteral("210000000"),
                                                   QStringLiteral("211000000"), r(400), r(0))};
    ajustaAnexo13A(linhas, {{QStringLiteral("1"), QStringLiteral("5317000001"), r(500)}}, {});
    EXPECT_EQ(linhas.front().credi, r(400));
    EXPECT_EQ(linhas.front().receita, r(400));
}

class Anexo13ANaBase : public ::testing::Test {
protected:
    test::TestDatabase db =
        test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureAnual));
};

// Entity 1 alone, from the stored entries to the finished rows. The totals add the rows after
// adjustment: 313 + 300 + 999 + 350 + 250 = 2212 of receita, and the 911 of group 123 as the only
// despesa.
TEST_F(Anexo13ANaBase, OneEntityLeavesOutOpeningAndFinalClosing) {
    Anexo13A a(db.connection(), {.ano = 2016, .porCodigo = false, .entidade = 1, .codAudesp = 100});
    // Rows, balances, totals and titles are all read from the object after this call, which fills
    // them.
    a.calcula();
    const auto l = [](const char* n1, const char* n2, const char* n3, char calc, std::int64_t receita,
                      std::int64_t despesa, std::int64_t credi, std::int64_t debit) {
        // The field order is not that of the table above: here receita and despesa come before
        // credi and debit.
        return LinhaAnexo13A{QLatin1Char(calc),
                             QString::fromLatin1(n1),
                             QString::fromLatin1(n2),
                             QString::fromLatin1(n3),
                             r(receita),
                             r(despesa),
                             r(credi),
                             r(debit)};
    };
    const std::vector<LinhaAnexo13A> esperado = {
        l("100000000", "120000000", "123000000", 'N', 0, 911, 0, 911),
        // the restos of group 1: paid 33 (01.01 included), inscribed 120
        l("200000000", "210000000", "211000000", 'S', 313, 0, 280, -33),
        l("200000000", "220000000", "221000000", 'N', 300, 0, 300, 0),
        l("200000000", "230000000", "230000000", 'N', 999, 0, 999, 0),
        // C38 = 570 of restos paid + 600 committed
        l("300000000", "300000000", "300000000", 'S', 350, 0, 0, -350),
        // D39 = 139 + 800 (the closing's 800 left out), D40 = -50
        l("400000000", "400000000", "400000000", 'S', 250, 0, 250, 0),
    };
    // Compares whole rows and their order, ascending by code. In the 211 row, receita 313 is 280 -
    // (-33).
    EXPECT_EQ(a.linhas(), esperado);
    EXPECT_EQ(a.saldos3e4().c38, r(1170));
    EXPECT_EQ(a.saldos3e4().d39, r(939));
    EXPECT_EQ(a.saldos3e4().d40, r(-50));
    EXPECT_EQ(a.totalReceita(), r(2212));
    EXPECT_EQ(a.totalDespesa(), r(911));
    // Titles are kept apart from the rows and looked up by the level-3 code.
    EXPECT_EQ(a.titulos().at(QStringLiteral("211000000")), QStringLiteral("OBRIGACOES TRABALHISTAS"));
}

TEST_F(Anexo13ANaBase, TheCodesGroupAndAnEntityWithoutEntries) {
    // With porCodigo set, the entities sharing code 100 are added up, and entity 1 only identifies
    // the request.
    Anexo13A grupo(db.connection(), {.ano = 2016, .porCodigo = true, .entidade = 1, .codAudesp = 100});
    grupo.calcula();
    // entity 3's 75 of class 4 joins the group
    EXPECT_EQ(grupo.linhas().back().credi, r(325));
    // The same 75 on top of the 2212 of entity 1 alone; no other amount may change.
    EXPECT_EQ(grupo.totalReceita(), r(2287));

    // Entity 2 is given the same code 100, but without porCodigo the code must bring in nothing
    // from the group.
    Anexo13A vazio(db.connection(), {.ano = 2016, .porCodigo = false, .entidade = 2, .codAudesp = 100});
    vazio.calcula();
    // Not even the rows of classes 3 and 4 are made up when there are no entries, and both totals
    // stay at zero.
    EXPECT_TRUE(vazio.linhas().empty());
    EXPECT_EQ(vazio.totalReceita(), Money());
    EXPECT_EQ(vazio.totalDespesa(), Money());
}

} // namespace
