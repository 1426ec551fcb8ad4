// The balancete calculation on a small fixture: a three-level chart, two
// entities (5, the settings row's entity, and 7) and launches of several
// types across the year.
#include "trialbalance/BalanceteCalculo.h"

#include "TestDatabase.h"
#include "core/base/Dialogs.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace voxa;
using voxa::trialbalance::BalanceteCalculo;
using voxa::trialbalance::ResultadoBalancete;

namespace {

// The amounts are chosen so that each test can be worked out by hand, and a change to one launch
// moves expected values in several tests. A launch without ISF takes the one of its chart account:
// 111 falls under F, 211 under P, and 112, which has none, under "-". The launch of 200 on 111
// brings its own P, so that account has two rows. Entities 5 and 7 share code 100, while 9 stands
// alone under 200 and has no launches.
const char* kFixture = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC) VALUES ('2024', 'SP', 5, 'I');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (5, 'PREFEITURA', 100);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (7, 'FUNDO', 100);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (9, 'CAMARA', 200);
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, IDENTIFICADOR_SUP_FINAN) VALUES ('1', 'S', '1', NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, IDENTIFICADOR_SUP_FINAN) VALUES ('11', 'S', '1', '11', NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, IDENTIFICADOR_SUP_FINAN) VALUES ('111', 'A', '1', '11', '111', 'F');
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, IDENTIFICADOR_SUP_FINAN) VALUES ('112', 'A', '1', '11', '112', NULL);
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, IDENTIFICADOR_SUP_FINAN) VALUES ('2', 'S', '2', NULL, NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, IDENTIFICADOR_SUP_FINAN) VALUES ('21', 'S', '2', '21', NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3, IDENTIFICADOR_SUP_FINAN) VALUES ('211', 'A', '2', '21', '211', 'P');
-- entity 5
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '111', 1, '2024-01-01', 1000, 0, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '211', 1, '2024-01-01', 0, 1000, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '112', 4, '2024-01-01', 50, 0, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '111', 4, '2024-01-15', 200, 0, 'P');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '211', 4, '2024-01-15', 0, 200, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '112', 10, '2024-02-10', 0, 30, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '211', 10, '2024-02-10', 30, 0, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '111', 4, '2024-12-05', 0, 100, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '211', 4, '2024-12-05', 100, 0, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '111', 32, '2024-12-31', 5, 0, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '211', 32, '2024-12-31', 0, 5, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '112', 33, '2024-12-31', 7, 0, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '211', 33, '2024-12-31', 0, 7, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '111', 34, '2024-12-31', 0, 1105, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 5, '211', 34, '2024-12-31', 1105, 0, NULL);
-- entity 7 closes a day earlier
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 7, '111', 1, '2024-01-01', 300, 0, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 7, '211', 1, '2024-01-01', 0, 300, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 7, '111', 4, '2024-02-03', 40, 0, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 7, '211', 4, '2024-02-03', 0, 40, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 7, '111', 34, '2024-12-30', 0, 340, NULL);
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, ISF) VALUES (0, 7, '211', 34, '2024-12-30', 340, 0, NULL);
)SQL";

// One stored row as text: opening, debit, credit and closing, in that order. Text makes the
// comparison exact to the cent, so a zero has to read "0.00".
struct Linha {
    QString si, d, c, sf;
    // Lets EXPECT_EQ compare single rows, and also whole months, since the equality of the map
    // rests on it.
    bool operator==(const Linha&) const = default;
};
using Chave = std::tuple<int, QString, QString>; // UG, BALCO, ISF
using Linhas = std::map<Chave, Linha>;

// Reads the stored rows of a month for all UGs, not only the one just calculated, which is how the
// tests notice rows left over or written under another entity. Keys are trimmed so that column
// padding can't make a lookup miss. Two rows with one key would leave only the last one read.
Linhas ler(db::Connection& con, int mes)
{
    Linhas out;
    // A transaction of its own: it sees what is committed, not what another open transaction has
    // written. The test of the caller's transaction depends on this.
    db::Transaction tx(con);
    db::Statement st(tx, QStringLiteral(
        "SELECT UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = ?"));
    st.bind(0, mes);
    for (auto rs = st.query(); rs.next();)
        out[{rs.toInt(0), rs.toString(1).trimmed(), rs.toString(2).trimmed()}] =
            Linha{rs.toMoney(3).toString(), rs.toMoney(4).toString(), rs.toMoney(5).toString(),
                  rs.toMoney(6).toString()};
    return out;
}

// Googletest builds this object anew for each test, so the launches one test inserts or deletes
// and the months it stores don't reach the next.
class BalanceteCalculoTest : public ::testing::Test {
protected:
    BalanceteCalculoTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixture)))
    {
    }
    test::TestDatabase db;
    // Collects the texts of the boxes opened during a test, so a refusal can be checked by its
    // message and a successful run by the absence of any.
    ScriptedDialogs dialogs;
};

} // namespace

// Follows entity 5 through the year. The F row of 111 goes 1000, then 900 after the 100 credited
// in December, 905 with the 5 of type 32, and -200 after the final closing of 1105. That last
// value is right: the closing launch has no ISF and falls wholly under F, while the P row still
// holds 200, so the account as a whole ends at zero.
TEST_F(BalanceteCalculoTest, MonthsOfOneEntity)
{
    // The list holds only the rows worth spelling out. Rows it doesn't name are still covered by
    // the invariants checked at the end of each month.
    struct Caso {
        int mes;
        std::vector<std::pair<Chave, Linha>> esperado;
    };
    const auto L = [](const char* si, const char* d, const char* c, const char* sf) {
        return Linha{QString::fromLatin1(si), QString::fromLatin1(d), QString::fromLatin1(c), QString::fromLatin1(sf)};
    };
    // The UG is fixed at 5, the entity that the loop below calculates.
    const auto K = [](const char* balco, const char* isf) {
        return Chave{5, QString::fromLatin1(balco), QString::fromLatin1(isf)};
    };
    // Balances are signed, debit positive and credit negative, so 211 opens at -1000.00. Each
    // month's opening has to equal the closing of the one before: 112 closes January at 50.00,
    // opens February with it and closes at 20.00, which is again its opening in month 13.
    const Caso casos[] = {
        // January: the launches of 1 January (type 4 included) are opening.
        {1, {{K("111", "F"), L("1000.00", "0.00", "0.00", "1000.00")},
             {K("111", "P"), L("0.00", "200.00", "0.00", "200.00")},
             {K("112", "-"), L("50.00", "0.00", "0.00", "50.00")},
             {K("11", "-"), L("1050.00", "200.00", "0.00", "1250.00")},
             {K("1", "-"), L("1050.00", "200.00", "0.00", "1250.00")},
             {K("211", "P"), L("-1000.00", "0.00", "200.00", "-1200.00")},
             {K("21", "-"), L("-1000.00", "0.00", "200.00", "-1200.00")},
             {K("2", "-"), L("-1000.00", "0.00", "200.00", "-1200.00")}}},
        {2, {{K("112", "-"), L("50.00", "0.00", "30.00", "20.00")},
             {K("11", "-"), L("1250.00", "0.00", "30.00", "1220.00")},
             {K("211", "P"), L("-1200.00", "30.00", "0.00", "-1170.00")}}},
        // December leaves the closing launches of the 31st out.
        {12, {{K("111", "F"), L("1000.00", "0.00", "100.00", "900.00")},
              {K("211", "P"), L("-1170.00", "100.00", "0.00", "-1070.00")},
              {K("1", "-"), L("1220.00", "0.00", "100.00", "1120.00")}}},
        // Month 13: types 32 and 33 of the closing day.
        {13, {{K("111", "F"), L("900.00", "5.00", "0.00", "905.00")},
              {K("112", "-"), L("20.00", "7.00", "0.00", "27.00")},
              {K("211", "P"), L("-1070.00", "0.00", "12.00", "-1082.00")}}},
        // Month 14: type 34 on top of everything up to 33.
        {14, {{K("111", "F"), L("905.00", "0.00", "1105.00", "-200.00")},
              {K("211", "P"), L("-1082.00", "1105.00", "0.00", "23.00")},
              {K("2", "-"), L("-1082.00", "1105.00", "0.00", "23.00")}}},
    };
    BalanceteCalculo calc(db.connection());
    for (const auto& caso : casos) {
        // Kind 0 calculates the one entity given. The run doesn't need the earlier months stored:
        // other tests calculate month 2, 3 or 14 alone and still get the full opening from the
        // launches.
        const ResultadoBalancete r = calc.CALCULA_BALANCETE(caso.mes, 0, 5);
        ASSERT_TRUE(r.ok()) << caso.mes << r.mensagem.toStdString();
        const Linhas linhas = ler(db.connection(), caso.mes);
        // Looked up with find rather than at, so that a missing row fails with its month and
        // account in the message instead of an exception.
        for (const auto& [chave, esperado] : caso.esperado) {
            auto it = linhas.find(chave);
            ASSERT_NE(it, linhas.end()) << "mes " << caso.mes << " conta " << std::get<1>(chave).toStdString();
            EXPECT_EQ(it->second, esperado) << "mes " << caso.mes << " conta " << std::get<1>(chave).toStdString()
                                            << " " << it->second.si.toStdString() << " " << it->second.d.toStdString()
                                            << " " << it->second.c.toStdString() << " " << it->second.sf.toStdString();
        }
        // Invariants of every row: closing = opening + debit - credit, and
        // the analytic accounts of a level add up to its synthetic account.
        std::map<QString, Money> porRaiz;
        for (const auto& [chave, l] : linhas) {
            EXPECT_EQ(std::get<0>(chave), 5);
            // Dereferenced without a check because these texts come from Money::toString in ler,
            // so they parse back.
            const Money si = *Money::parse(l.si), d = *Money::parse(l.d), c = *Money::parse(l.c),
                        sf = *Money::parse(l.sf);
            EXPECT_EQ(sf, si + d - c);
            const QString balco = std::get<1>(chave);
            // In this chart the three-digit accounts are the analytic ones. Adding 11 or 1 as well
            // would count the same money again. For January, root 1 gets 1000 (111 F) + 200 (111
            // P) + 50 (112) = 1250, the closing of row "1". A fixture with longer account codes
            // would need another test here.
            if (balco.size() == 3)
                porRaiz[balco.left(1)] += sf;
        }
        // Synthetic accounts are stored under ISF "-" even when their children have F or P, so one
        // row per root holds the whole total.
        for (const auto& [raiz, total] : porRaiz)
            EXPECT_EQ(Money::parse(linhas.at({5, raiz, QStringLiteral("-")}).sf), total) << raiz.toStdString();
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

// Entity 5, the settings entity, closes on 31 December and entity 7 on the 30th. With the date
// taken from entity 5, the 340 credited on the 30th would not be on the closing day and could not
// appear as the movement of month 14.
TEST_F(BalanceteCalculoTest, ClosingDateComesFromTheRunsOwnEntity)
{
    BalanceteCalculo calc(db.connection());
    ASSERT_TRUE(calc.CALCULA_BALANCETE(14, 0, 7).ok());
    const Linhas l = ler(db.connection(), 14);
    // Entity 7 closed on 30 December: its final closing zeroes the account.
    EXPECT_EQ(l.at({7, QStringLiteral("111"), QStringLiteral("F")}), (Linha{QStringLiteral("340.00"),
              QStringLiteral("0.00"), QStringLiteral("340.00"), QStringLiteral("0.00")}));
    // Rows of entity 7 alone. The lookup above throws when its row is missing, so this loop can't
    // pass on an empty month.
    for (const auto& [k, v] : l)
        EXPECT_EQ(std::get<0>(k), 7);
}

TEST_F(BalanceteCalculoTest, GroupedPackageSumsTheEntitiesOfOneCodeUnderTheSettingsEntity)
{
    // The settings entity is 5 (above 3, which a constant in a GROUP BY
    // would have turned into a column position).
    db.exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G';"));
    // The run is asked for entity 7, yet the rows must come out under 5: in a grouped package the
    // entity chosen only tells which group to calculate.
    BalanceteCalculo calc(db.connection());
    const auto r = calc.CALCULA_BALANCETE(2, 0, 7);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.agrupado);
    const Linhas l = ler(db.connection(), 2);
    for (const auto& [k, v] : l)
        EXPECT_EQ(std::get<0>(k), 5);
    // 111: entity 5 holds 1000 (F) + 200 (P); entity 7 holds 300 and moves 40 in February.
    EXPECT_EQ(l.at({5, QStringLiteral("111"), QStringLiteral("F")}),
              (Linha{QStringLiteral("1300.00"), QStringLiteral("40.00"), QStringLiteral("0.00"), QStringLiteral("1340.00")}));
    // 1340 (111 F) + 200 (111 P of entity 5) + 20 (112, 50 less the 30 of February) = 1560.
    EXPECT_EQ(l.at({5, QStringLiteral("1"), QStringLiteral("-")}).sf, QStringLiteral("1560.00"));

    // An entity that does not share the settings entity's code is not grouped.
    const auto r9 = calc.CALCULA_BALANCETE(2, 0, 9);
    // Entity 9 is the only one with code 200, so the run succeeds as a plain one even though the
    // settings ask for grouping. Having no launches is no refusal either.
    EXPECT_TRUE(r9.ok());
    EXPECT_FALSE(r9.agrupado);
}

// Both kinds store into the same month, so a run that cleared the whole month would wipe the
// other's rows. After the two runs the sum (UG 0) has to stand beside the entities: 1000 + 340 =
// 1340. The 200 of entity 5 under P is a separate row and stays out of these figures.
TEST_F(BalanceteCalculoTest, JointAndConsolidatedKindsKeepEachOthersRows)
{
    BalanceteCalculo calc(db.connection());
    ASSERT_TRUE(calc.CALCULA_BALANCETE(2, 2, 0).ok());
    ASSERT_TRUE(calc.CALCULA_BALANCETE(2, 1, 0).ok());
    const Linhas l = ler(db.connection(), 2);
    EXPECT_EQ(l.at({0, QStringLiteral("111"), QStringLiteral("F")}).sf, QStringLiteral("1340.00"));
    EXPECT_EQ(l.at({5, QStringLiteral("111"), QStringLiteral("F")}).sf, QStringLiteral("1000.00"));
    EXPECT_EQ(l.at({7, QStringLiteral("111"), QStringLiteral("F")}).sf, QStringLiteral("340.00"));
}

// Entries of UG 0 and of a UG without a TABEMPRESA row belong to no entity:
// the joint and the consolidated kinds leave them out and name each UG with
// its number of entries, and the joint kind no longer collides with the
// consolidated rows (UG 0) of the month.
TEST_F(BalanceteCalculoTest, EntriesOfUgsThatAreNoEntityAreReportedNotWritten)
{
    // Two entries for UG 0 and one for UG 99, so the counts differ and can't be mistaken for each
    // other.
    db.exec(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 0, '111', 4, '2024-02-05', 70, 0);"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 0, '211', 4, '2024-02-05', 0, 70);"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 99, '111', 4, '2024-02-06', 3, 0);"));
    BalanceteCalculo calc(db.connection());
    for (const int tipo : {2, 1}) {
        SCOPED_TRACE(tipo);
        // Declared outside the macro so that the result assigned inside it can still be checked
        // afterwards.
        ResultadoBalancete r;
        ASSERT_NO_THROW(r = calc.CALCULA_BALANCETE(2, tipo, 0));
        ASSERT_TRUE(r.ok());
        // Stops here when the size differs, since the next lines index both elements. They also
        // fix the order, lowest UG first.
        ASSERT_EQ(r.foraDoEscopo.size(), 2u);
        EXPECT_EQ(r.foraDoEscopo[0].ug, 0);
        EXPECT_EQ(r.foraDoEscopo[0].lancamentos, 2);
        EXPECT_EQ(r.foraDoEscopo[1].ug, 99);
        EXPECT_EQ(r.foraDoEscopo[1].lancamentos, 1);
    }
    const Linhas l = ler(db.connection(), 2);
    // Only 99 can be ruled out by its UG, because 0 is also the UG of the consolidated rows. Those
    // are checked by amount: had the 70 of UG 0 been taken in, 1340.00 would read 1410.00.
    for (const auto& [k, v] : l)
        EXPECT_NE(std::get<0>(k), 99);
    // The consolidated rows sum the entities only: 5 and 7 hold 1000 + 300 (F) and move 40.
    EXPECT_EQ(l.at({0, QStringLiteral("111"), QStringLiteral("F")}).sf, QStringLiteral("1340.00"));
    EXPECT_EQ(l.at({7, QStringLiteral("111"), QStringLiteral("F")}).sf, QStringLiteral("340.00"));

    // The isolated kind simply does not take other UGs' entries.
    EXPECT_TRUE(calc.CALCULA_BALANCETE(2, 0, 5).foraDoEscopo.empty());
}

// Two entities that share a court code other than the settings entity's
// are grouped like the settings entity's own group: choosing either one
// refreshes both, so no stale row of the other survives beside the sums.
TEST_F(BalanceteCalculoTest, GroupOfAnotherCodeIsRefreshedWhole)
{
    // Entity 7 moves to code 200 and joins 9, which leaves 5 alone under 100. The row of 999 is
    // stored under 9, the entity the run is asked for, but the sums go under 7, so it disappears
    // only if the run clears the rows of every entity of the group.
    db.exec(QStringLiteral(
        "UPDATE CADCLI SET ADP_TIPOBALANC = 'G';"
        "UPDATE TABEMPRESA SET CODAUDESP = 200 WHERE EMPRESA = 7;"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 9, '111', 4, '2024-02-20', 60, 0);"
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 9, '211', 4, '2024-02-20', 0, 60);"
        // A stale row of entity 9 from an earlier calculation.
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
        " VALUES (2, 9, '111', 'F', 0, 999, 0, 999);"));
    BalanceteCalculo calc(db.connection());
    const auto r = calc.CALCULA_BALANCETE(2, 0, 9);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.agrupado);
    const Linhas l = ler(db.connection(), 2);
    // Written once, under the group's lowest entity (the settings entity 5 is not in it).
    for (const auto& [k, v] : l)
        EXPECT_EQ(std::get<0>(k), 7);
    // Opening 300 from entity 7, debit 40 from 7 plus 60 from 9, closing 400.
    EXPECT_EQ(l.at({7, QStringLiteral("111"), QStringLiteral("F")}),
              (Linha{QStringLiteral("300.00"), QStringLiteral("100.00"), QStringLiteral("0.00"), QStringLiteral("400.00")}));
}

TEST_F(BalanceteCalculoTest, SyntheticAccountWithDirectLaunchesHasOneRow)
{
    // A launch straight on the synthetic "11" is summed once into 1 and 11.
    db.exec(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES (0, 5, '11', 4, '2024-03-10', 9, 0);"));
    BalanceteCalculo calc(db.connection());
    ASSERT_TRUE(calc.CALCULA_BALANCETE(3, 0, 5).ok());
    const Linhas l = ler(db.connection(), 3);
    // March opens with February's 1220 and adds the 9. Were the direct launch and the sum of the
    // children stored apart, one row would hold 9 and the other 1220, and neither matches the four
    // values expected here.
    EXPECT_EQ(l.at({5, QStringLiteral("11"), QStringLiteral("-")}),
              (Linha{QStringLiteral("1220.00"), QStringLiteral("9.00"), QStringLiteral("0.00"), QStringLiteral("1229.00")}));
    // The 9 climbs to the first level once; counted both as a launch and through "11" it would be
    // 18.
    EXPECT_EQ(l.at({5, QStringLiteral("1"), QStringLiteral("-")}).d, QStringLiteral("9.00"));
}

TEST_F(BalanceteCalculoTest, RefusalsLeaveTheStoredMonthAsItWas)
{
    // Both closing months are calculated first, so that there is something a refused run could
    // destroy. The assertion that month 13 isn't empty keeps the later comparisons from matching
    // nothing with nothing.
    BalanceteCalculo calc(db.connection());
    ASSERT_TRUE(calc.CALCULA_BALANCETE(13, 0, 5).ok());
    ASSERT_TRUE(calc.CALCULA_BALANCETE(14, 0, 5).ok());
    const Linhas antes13 = ler(db.connection(), 13), antes14 = ler(db.connection(), 14);
    ASSERT_FALSE(antes13.empty());

    // Without the final closing, months 13 and 14 are refused with their own texts.
    db.exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE IE = 34;"));
    // Month 13 is made of types 32 and 33, which are still there; it is refused all the same,
    // because the missing type 34 counts for it too.
    auto r = calc.CALCULA_BALANCETE(13, 0, 5);
    EXPECT_EQ(r.situacao, ResultadoBalancete::Situacao::SemEncerramento);
    r = calc.CALCULA_BALANCETE(14, 0, 5);
    EXPECT_EQ(r.situacao, ResultadoBalancete::Situacao::SemFinalizacao);
    EXPECT_EQ(dialogs.texts(), (QStringList{BalanceteCalculo::kMsgSemEncerramento, BalanceteCalculo::kMsgSemFinalizacao}));
    EXPECT_EQ(ler(db.connection(), 13), antes13);
    EXPECT_EQ(ler(db.connection(), 14), antes14);

    // A chart account without its first level: the chart warning, nothing changed.
    dialogs.clear();
    // N1 stays null in this row. The type 34 launches are still deleted, so month 13 now has two
    // reasons to be refused. Only the chart warning may show, which means the chart is checked
    // before the closing.
    db.exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('3', 'S');"));
    r = calc.CALCULA_BALANCETE(13, 0, 5);
    EXPECT_EQ(r.situacao, ResultadoBalancete::Situacao::PlanoDesatualizado);
    EXPECT_EQ(dialogs.texts(), QStringList{BalanceteCalculo::kMsgPlanoDesatualizado});
    EXPECT_EQ(ler(db.connection(), 13), antes13);
}

TEST_F(BalanceteCalculoTest, EntityConditionIsBoundAndFollowsTheGrouping)
{
    BalanceteCalculo calc(db.connection());
    // Without grouping the entity itself is the parameter. The value never stands in the SQL text,
    // so the caller has to bind the parameters in the order of the condition.
    auto c = calc.EMPRESA_MESMO_COD_AUDESP(QStringLiteral("A.UG"), 7);
    EXPECT_EQ(c.sql, QStringLiteral(" AND A.UG = ?"));
    ASSERT_EQ(c.parametros.size(), 1u);
    EXPECT_EQ(c.parametros[0].toInt(), 7);
    db.exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G';"));
    // The same object follows the new setting, so the setting must be read at each call and not
    // kept from the first. The parameter changes its meaning with it: now it is the code shared by
    // the group, 100, and no longer entity 7.
    c = calc.EMPRESA_MESMO_COD_AUDESP(QStringLiteral("UG"), 7);
    EXPECT_EQ(c.sql, QStringLiteral(" AND UG IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODAUDESP = ?)"));
    EXPECT_EQ(c.parametros.at(0).toInt(), 100);
    // A column name can't be bound as a parameter and goes into the SQL as text, so anything that
    // isn't a plain column name is refused with an exception.
    EXPECT_THROW(calc.EMPRESA_MESMO_COD_AUDESP(QStringLiteral("UG; DROP TABLE X"), 7), std::invalid_argument);
}

// The month replaced in the caller's transaction: nothing changes for
// anyone else until the caller commits (a rollback leaves the earlier
// calculation), and the committed rows are those the calculation commits
// by itself.
TEST_F(BalanceteCalculoTest, ACalculationInTheCallersTransactionStandsOnlyWithItsCommit) {
    BalanceteCalculo calc(db.connection());
    ASSERT_TRUE(calc.CALCULA_BALANCETE(3, 0, 5).ok());
    const Linhas calculado = ler(db.connection(), 3);
    ASSERT_FALSE(calculado.empty());
    // Makes the next calculation differ from the stored one: 112 opens March at 20, so it now
    // closes at 29. Without this entry, a rollback and a commit would leave the same rows and the
    // test would prove nothing.
    db.exec(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) VALUES "
                           "(0, 5, '112', 4, '2024-03-10', 9, 0);"));
    {
        // Left without a commit on purpose: the end of the block rolls the calculation back. The
        // read inside the block uses another transaction and must still find the earlier rows.
        db::Transaction tx(db.connection());
        ASSERT_TRUE(calc.CALCULA_BALANCETE(3, 0, 5, tx).ok());
        EXPECT_EQ(ler(db.connection(), 3), calculado);
    }
    EXPECT_EQ(ler(db.connection(), 3), calculado);
    {
        db::Transaction tx(db.connection());
        ASSERT_TRUE(calc.CALCULA_BALANCETE(3, 0, 5, tx).ok());
        tx.commit();
    }
    const Linhas noCommit = ler(db.connection(), 3);
    // Shows that the commit did bring the new rows in, which gives the last comparison its weight:
    // the run that commits by itself then has to store exactly the same month.
    EXPECT_NE(noCommit, calculado);
    ASSERT_TRUE(calc.CALCULA_BALANCETE(3, 0, 5).ok());
    EXPECT_EQ(ler(db.connection(), 3), noCommit);
}
