// Pure parsing: database locations, the splitting of schema scripts and
// decimal text.
#include "core/db/Firebird.h"
#include "core/db/SqlScript.h"

#include <gtest/gtest.h>

using namespace voxa::db;

TEST(DatabaseLocation, ParsesPathsAndServers)
{
    // Port 0 and an empty host mean that none was given. A single letter before the colon is a
    // drive, so "C:\..." has no host, and in a path that begins with a slash a later colon belongs
    // to the file name, as in "/tmp/odd:name.fdb".
    struct Case {
        const char* input;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"/var/db/VOXA2024.FDB", "", 0, "/var/db/VOXA2024.FDB"},
        {"VOXA2024.FDB", "", 0, "VOXA2024.FDB"},
        {"C:\\VOXA\\DADOS\\VOXA2024.FDB", "", 0, "C:\\VOXA\\DADOS\\VOXA2024.FDB"},
        {"d:/dados/voxa.fdb", "", 0, "d:/dados/voxa.fdb"},
        {"servidor:C:\\VOXA\\VOXA2024.FDB", "servidor", 0, "C:\\VOXA\\VOXA2024.FDB"},
        {"servidor:/var/db/VOXA2024.FDB", "servidor", 0, "/var/db/VOXA2024.FDB"},
        {"servidor/3051:/var/db/VOXA2024.FDB", "servidor", 3051, "/var/db/VOXA2024.FDB"},
        {"192.168.0.10/3050:D:\\BD\\TCE.FDB", "192.168.0.10", 3050, "D:\\BD\\TCE.FDB"},
        {"localhost:employee", "localhost", 0, "employee"},
        {"/tmp/odd:name.fdb", "", 0, "/tmp/odd:name.fdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const DatabaseLocation loc = DatabaseLocation::parse(QString::fromUtf8(c.input));
        EXPECT_EQ(loc.host, QString::fromUtf8(c.host));
        EXPECT_EQ(loc.port, c.port);
        EXPECT_EQ(loc.path, QString::fromUtf8(c.path));
        // Writing the location back must give the input unchanged: a port that was not given stays
        // out, and slashes keep their direction.
        EXPECT_EQ(loc.toConnectString(), QString::fromUtf8(c.input));
    }
}

TEST(SqlScript, SplitsOnTerminatorsRespectingCommentsAndQuotes)
{
    const QString script = QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "SET NAMES WIN1252;\n"
        "CREATE DATABASE 'x.fdb' USER 'SYSDBA' PASSWORD 'masterkey';\n"
        "CONNECT 'x.fdb';\n"
        "/* a comment; with a semicolon */\n"
        "CREATE TABLE T (A INTEGER, B VARCHAR(20) DEFAULT 'a;b'); -- trailing; comment\n"
        "INSERT INTO T VALUES (1, 'it''s; fine');\n"
        "COMMIT WORK;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER TBI FOR T BEFORE INSERT AS\n"
        "BEGIN\n"
        "  NEW.B = 'x;y'; -- inside\n"
        "END^\n"
        "SET TERM ; ^\n"
        "SET GENERATOR G TO 5;\n"
        "SELECT \"Odd;Name\" FROM T\n");
    const auto st = splitSqlScript(script);
    // Five statements remain. The dialect, names, database, connect, commit and terminator lines
    // are left out, but SET GENERATOR stays, so the word SET alone does not decide.
    ASSERT_EQ(st.size(), 5u);
    EXPECT_EQ(st[0].text, QStringLiteral("CREATE TABLE T (A INTEGER, B VARCHAR(20) DEFAULT 'a;b')"));
    EXPECT_EQ(st[0].line, 6);
    EXPECT_EQ(st[1].text, QStringLiteral("INSERT INTO T VALUES (1, 'it''s; fine')"));
    EXPECT_EQ(st[1].line, 7);
    EXPECT_TRUE(st[2].text.startsWith(QStringLiteral("CREATE TRIGGER TBI")));
    EXPECT_TRUE(st[2].text.endsWith(QStringLiteral("END")));
    // A comment inside a statement is kept, unlike those between statements.
    EXPECT_TRUE(st[2].text.contains(QStringLiteral("NEW.B = 'x;y'; -- inside")));
    EXPECT_EQ(st[2].line, 10);
    EXPECT_EQ(st[3].text, QStringLiteral("SET GENERATOR G TO 5"));
    EXPECT_EQ(st[4].text, QStringLiteral("SELECT \"Odd;Name\" FROM T"));
    EXPECT_EQ(st[4].line, 16);
}

TEST(Decimal, ToStringKeepsEveryDigit)
{
    EXPECT_EQ((Decimal{123456789, 2}.toString()), QStringLiteral("1234567.89"));
    // The mantissa has fewer digits than the scale, so zeros are filled in and the sign is kept
    // although the whole part is 0.
    EXPECT_EQ((Decimal{-5, 2}.toString()), QStringLiteral("-0.05"));
    EXPECT_EQ((Decimal{42, 0}.toString()), QStringLiteral("42"));
    // With 18 digits, a double on the way would already round this value.
    EXPECT_EQ((Decimal{-999999999999999999LL, 4}.toString()), QStringLiteral("-99999999999999.9999"));
}

TEST(Value, TextConvertsToAnExactDecimalOrToZero)
{
    struct Case { const char* text; Decimal decimal; std::int64_t integer; };
    // toInt64 rounds halves away from zero: 12.5 gives 13 and -2.5 gives -3, while -0.25 gives 0.
    // Blanks around the number and a decimal comma are accepted. Text that is no number, or does
    // not fit, gives zero: 1e19 is beyond 64 bits. The exponents near the limits of int would
    // overflow if they were negated or added to the count of decimals unchecked.
    const Case cases[] = {
        {"12.5", {125, 1}, 13},           {" 1,5 ", {15, 1}, 2},
        {"3e2", {300, 0}, 300},           {"-2.5e-1", {-25, 2}, 0},
        {"-2.5", {-25, 1}, -3},           {"abc", {}, 0},
        {"1e19", {}, 0},                  {"1e-19", {}, 0},
        {"1.5e-2147483647", {}, 0},       {"1e-2147483648", {}, 0},
        {"0e2147483647", {}, 0},
    };
    for (const Case& c : cases) {
        const Value v{QString::fromLatin1(c.text)};
        EXPECT_EQ(v.toDecimal(), c.decimal) << c.text;
        EXPECT_EQ(v.toInt64(), c.integer) << c.text;
    }
}
