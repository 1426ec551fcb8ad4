// Exact numerics on a real embedded database: NUMERIC values travel as
// scaled integers both ways, Money binds into narrower columns with rounding
// half away from zero, and sums stay exact.
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::db;
using voxa::test::TestDatabase;

namespace {

// Each test calls this for a database of its own. Only ID is required, so a test fills just the
// columns it is about and the others stay NULL.
TestDatabase numericDb()
{
    return TestDatabase::fromSql(QStringLiteral(
        "CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY, V2 NUMERIC(15,2), V4 NUMERIC(18,4),"
        " S2 NUMERIC(4,2), I9 NUMERIC(9,3), D DOUBLE PRECISION);"));
}

// "-12.3400" as mantissa -123400, scale 4 (no double on the way).
Decimal decimal(const char* text)
{
    const QString t = QString::fromLatin1(text);
    // The scale is the number of characters after the dot, or 0 without one: "-12.3400" has 8
    // characters with the dot at index 3, so 8 - 3 - 1 = 4. The minus sign stays in the mantissa,
    // so "-0.0001" becomes -1 with scale 4.
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    return Decimal{QString(t).remove(QLatin1Char('.')).toLongLong(), dot < 0 ? 0 : int(t.size() - dot - 1)};
}

} // namespace

TEST(Numeric, RoundTripsExactly)
{
    auto db = numericDb();
    struct Case {
        const char* v2;   // NUMERIC(15,2)
        const char* v4;   // NUMERIC(18,4)
    } cases[] = {
        {"1234567.89", "1234567.8912"},
        {"-1234567.89", "-0.0001"},
        {"0.01", "0.0000"},
        {"9999999999999.99", "99999999999999.9999"},   // 15 and 18 digits
        {"-9999999999999.99", "-99999999999999.9999"},
        {"0.10", "922337203685477.5807"},               // INT64 max with 4 decimals
    };
    {
        // The block ends the writing transaction before the reading one starts, so the values
        // below come from committed rows.
        Transaction tx(db.connection());
        Statement ins(tx, QStringLiteral("INSERT INTO N (ID, V2, V4) VALUES (?, ?, ?)"));
        int id = 0;
        for (const Case& c : cases) {
            // IDs count up from 1 in the order of the cases, and the ORDER BY further down relies
            // on this to pair each row with its case. The same prepared statement serves all rows.
            ins.bindAll({++id, *Money::parse(c.v2), decimal(c.v4)});
            ins.execute();
        }
        tx.commit();
    }
    Transaction tx(db.connection());
    // The casts make the server write the numbers as text. A scaling mistake made alike when
    // binding and when reading would cancel out in V2 and V4, but it would show in T2 and T4.
    Statement sel(tx, QStringLiteral("SELECT V2, V4, CAST(V2 AS VARCHAR(30)) AS T2, CAST(V4 AS VARCHAR(30)) AS T4 "
                                     "FROM N ORDER BY ID"));
    auto rows = sel.query();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v2);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.toMoney("V2"), *Money::parse(c.v2));
        EXPECT_EQ(rows.toDecimal(0).toString(), QString::fromLatin1(c.v2));
        // The column is found by name whatever its case.
        EXPECT_EQ(rows.toDecimal("v4").toString(), QString::fromLatin1(c.v4));
        EXPECT_EQ(rows.value(1).toString(), QString::fromLatin1(c.v4));
        // what Firebird itself stored
        EXPECT_EQ(rows.toString("T2"), QString::fromLatin1(c.v2));
        EXPECT_EQ(rows.toString("T4"), QString::fromLatin1(c.v4));
    }
    // There must be no row beyond the cases.
    EXPECT_FALSE(rows.next());
}

TEST(Numeric, MoneyIntoFewerDecimalsRoundsHalfAwayFromZero)
{
    auto db = numericDb();
    struct Case {
        const char* in;
        const char* v2;  // into NUMERIC(15,2)
        const char* i9;  // into NUMERIC(9,3)
    } cases[] = {
        {"1.005", "1.01", "1.005"}, {"-1.005", "-1.01", "-1.005"}, {"2.0049", "2.00", "2.005"},
        {"-2.0049", "-2.00", "-2.005"}, {"0.0050", "0.01", "0.005"}, {"123.4550", "123.46", "123.455"},
    };
    Transaction tx(db.connection());
    Statement ins(tx, QStringLiteral("INSERT INTO N (ID, V2, I9) VALUES (?, ?, ?)"));
    int id = 0;
    for (const Case& c : cases) {
        const Money m = *Money::parse(c.in);
        // The same value is bound twice and each column rounds it to its own scale, from the
        // original: 2.0049 becomes 2.00 in V2 and 2.005 in I9. Rounding by way of three decimals
        // would wrongly turn V2 into 2.01. The sign does not change the distance, so 1.005 gives
        // 1.01 and -1.005 gives -1.01.
        ins.bindAll({++id, m, m});
        ins.execute();
    }
    // Reads within the writing transaction, which sees its own rows without a commit.
    Statement sel(tx, QStringLiteral("SELECT V2, I9 FROM N ORDER BY ID"));
    auto rows = sel.query();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.toDecimal(0).toString(), QString::fromLatin1(c.v2));
        EXPECT_EQ(rows.toDecimal(1).toString(), QString::fromLatin1(c.i9));
    }
}

TEST(Numeric, ValueOutOfColumnRangeIsAnError)
{
    auto db = numericDb();
    Transaction tx(db.connection());
    Statement ins(tx, QStringLiteral("INSERT INTO N (ID, S2) VALUES (1, ?)"));
    // 99.99 is stored as 9999, which a SMALLINT holds.
    ins.bind(0, *Money::parse("99.99"));
    EXPECT_EQ(ins.execute(), 1);
    // The ID is fixed at 1 and already taken, so -802 below also shows that the range error comes
    // before any complaint about the key.
    ins.bind(0, Money::fromUnits(1000)); // NUMERIC(4,2) is stored as SMALLINT: 100000 does not fit
    try {
        ins.execute();
        FAIL() << "expected an overflow";
    } catch (const FbError& e) {
        EXPECT_EQ(e.sqlCode(), -802);
        EXPECT_EQ(e.gdsCode(), 335544321);
    }
}

TEST(Numeric, SumOfManyRowsIsExact)
{
    auto db = numericDb();
    Money expected;
    {
        Transaction tx(db.connection());
        Statement ins(tx, QStringLiteral("INSERT INTO N (ID, V2, D) VALUES (?, ?, ?)"));
        // Every seventh row is made small or negative and the rest are above a million, so the sum
        // mixes sizes and signs: row 1 is 1000000.11 and row 7 is 0.71 - 3 = -2.29.
        for (int i = 1; i <= 20000; ++i) {
            // cents that a double cannot hold exactly: 0.01, 0.11, 0.21 ...
            const Money m = Money::fromRaw(100 + (i % 1000) * 1000) + Money::fromUnits(i % 7 == 0 ? -3 : 1000000);
            // The raw amounts are multiples of 100, which is one cent, so the rounding changes
            // nothing here. It keeps the expected sum on the two decimals that V2 stores.
            expected += m.rounded(2);
            ins.bindAll({i, m, 0.1});
            ins.execute();
        }
        tx.commit();
    }
    Transaction tx(db.connection(), {Isolation::ReadCommittedReadOnly});
    // The total is checked twice: added up by the server here, and row by row through Money below.
    // Both must equal the sum kept while inserting.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT SUM(V2) FROM N")).toMoney(), expected);
    Money read;
    Statement sel(tx, QStringLiteral("SELECT V2 FROM N"));
    for (auto rows = sel.query(); rows.next();)
        read += rows.toMoney(0);
    EXPECT_EQ(read, expected);
    // A DOUBLE column reads as a double, on purpose.
    EXPECT_NEAR(tx.scalar(QStringLiteral("SELECT SUM(D) FROM N")).toDouble(), 2000.0, 1e-6);
}
