// Failures carry Firebird's code and message: constraint violations, unknown
// objects, missing files, unreachable servers, and failing script statements.
#include "TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::db;
using voxa::test::TestDatabase;

namespace {

// Runs f and returns a copy of the FbError it throws, so that a test can check many fields of one
// failure. An exception of another type is not caught here and reaches gtest, which fails the
// test.
template <typename F> FbError errorOf(F&& f) {
    try {
        f();
    } catch (const FbError& e) {
        return e;
    }
    // ADD_FAILURE records the failure and lets the function go on. FAIL() would not compile here,
    // since it returns without a value and this function must return an FbError.
    ADD_FAILURE() << "no FbError thrown";
    return FbError(QString());
}

} // namespace

TEST(Errors, StatementFailuresCarryFirebirdCodes) {
    auto db =
        TestDatabase::fromSql(QStringLiteral("CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, N VARCHAR(5));"
                                             "INSERT INTO P VALUES (1, 'a');"));
    Transaction tx(db.connection());
    const QString insert = QStringLiteral("INSERT INTO P (ID, N) VALUES (?, ?)");

    // ID 1 is already taken by the script's row and "b" fits VARCHAR(5), so the key is the only
    // thing that can fail. The error also has to carry the SQL text exactly as it was given.
    FbError pk = errorOf([&] { tx.execute(insert, {1, QStringLiteral("b")}); });
    EXPECT_EQ(pk.sqlCode(), -803);
    EXPECT_EQ(pk.gdsCode(), 335544665);
    EXPECT_TRUE(pk.message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << pk.what();
    EXPECT_EQ(pk.sql(), insert);
    EXPECT_EQ(pk.sqlState(), QStringLiteral("23000"));
    // Stops the test before the vector is indexed if it is too short. A Firebird status vector
    // alternates tags and values: element 0 says that a code follows, and element 1 is that code.
    ASSERT_GE(pk.status().size(), 3u);
    EXPECT_EQ(pk.status()[0], 1); // isc_arg_gds
    EXPECT_EQ(pk.status()[1], 335544665);

    // No execute is called: constructing the Statement is enough to raise the error, because the
    // server looks up the table when it prepares the text.
    FbError missing = errorOf([&] { Statement(tx, QStringLiteral("SELECT * FROM NAO_EXISTE")); });
    EXPECT_EQ(missing.sqlCode(), -204);
    EXPECT_TRUE(missing.message().contains(QStringLiteral("NAO_EXISTE"))) << missing.what();
    // Firebird reports an unknown table beneath a more general SQL error, so the code is looked
    // for with hasGdsCode and not expected from gdsCode().
    EXPECT_TRUE(missing.hasGdsCode(335544580)); // table unknown

    // The text has 16 characters and N holds 5. Key 2 is free, so the length is the only cause.
    FbError trunc = errorOf([&] { tx.execute(insert, {2, QStringLiteral("longer than five")}); });
    EXPECT_TRUE(trunc.hasGdsCode(335544321)); // arithmetic exception, numeric overflow, or string truncation
    EXPECT_TRUE(trunc.message().contains(QStringLiteral("string right truncation"))) << trunc.what();

    FbError unbound = errorOf([&] {
        Statement st(tx, insert);
        // Only parameter 0 gets a value. Executing with parameter 1 unset has to be an error, not
        // a silent NULL in N.
        st.bind(0, 3);
        st.execute();
    });
    EXPECT_TRUE(unbound.message().contains(QStringLiteral("not bound")));
    // A list with one value for two placeholders is refused as well.
    EXPECT_THROW(tx.execute(insert, {4}), FbError);

    // a failed statement leaves the transaction usable
    EXPECT_EQ(tx.execute(insert, {5, QStringLiteral("ok")}), 1);
}

// A text too long for its parameter is found before the statement runs,
// with the column of an INSERT, so a caller can name the record and field.
TEST(Errors, TextTooLongForItsParameterIsFoundWithItsColumn) {
    auto db = TestDatabase::fromSql(QStringLiteral("CREATE TABLE P (ID INTEGER, N VARCHAR(20), C CHAR(3));"));
    Transaction tx(db.connection());
    Statement st(tx, QStringLiteral("INSERT INTO P (ID, N, C) VALUES (?, ?, ?)"));
    // Binding the 10000 characters raises nothing. The excess shows up only when textoLongoDemais
    // is asked or the statement is executed.
    st.bindAll({1, QString(10000, u'a'), QStringLiteral("abc")});
    const auto longo = st.textoLongoDemais();
    ASSERT_TRUE(longo);
    // Parameters count from 0, so 1 is the second placeholder, which the INSERT's column list
    // pairs with N.
    EXPECT_EQ(longo->parametro, 1);
    EXPECT_EQ(longo->coluna, QStringLiteral("N"));
    EXPECT_EQ(longo->caracteres, 10000);
    EXPECT_EQ(longo->cabem, 20);
    // The check is only advice: a caller that goes on to execute still gets the truncation error.
    FbError trunc = errorOf([&] { st.execute(); });
    EXPECT_TRUE(trunc.isStringTruncation()) << trunc.what();

    // Trailing blanks do not count, as Firebird does not count them.
    st.bindAll({2, QStringLiteral("twenty characters ok") + QString(30, u' '), QStringLiteral("abc")});
    // The bound text is 20 characters plus 30 blanks, 50 in all. Without the trailing blanks it
    // fills N's 20 exactly, and execute accepts it too.
    EXPECT_FALSE(st.textoLongoDemais());
    EXPECT_EQ(st.execute(), 1);
    // Each parameter is named by its own column.
    st.bindAll({3, QStringLiteral("n"), QStringLiteral("abcd")});
    // The same statement is bound again, so the answer must follow the latest values: "n" fits,
    // while "abcd" has 4 characters for CHAR(3).
    ASSERT_TRUE(st.textoLongoDemais());
    EXPECT_EQ(st.textoLongoDemais()->coluna, QStringLiteral("C"));
    // A statement of another form names no column.
    Statement upd(tx, QStringLiteral("UPDATE P SET N = ? WHERE ID = ?"));
    // 21 characters is one more than N holds, the smallest excess there is. The position is still
    // reported, so a caller must be ready for an empty coluna beside a valid parametro.
    upd.bindAll({QString(21, u'b'), 2});
    ASSERT_TRUE(upd.textoLongoDemais());
    EXPECT_TRUE(upd.textoLongoDemais()->coluna.isEmpty());
    EXPECT_EQ(upd.textoLongoDemais()->parametro, 0);
}

TEST(Errors, MissingDatabaseAndUnreachableServer) {
    QTemporaryDir dir;
    // The temporary directory exists and only the file is missing, while in the second case the
    // directories are missing too. Port 1 is used as one where no server listens, and names under
    // ".invalid" are reserved so that they never resolve.
    struct Case {
        QString database;
        const char* what;
    } cases[] = {
        {QDir(dir.path()).filePath(QStringLiteral("NAO_EXISTE.FDB")), "missing file"},
        {QStringLiteral("/pasta/que/nao/existe/VOXA2024.FDB"), "wrong path"},
        {QStringLiteral("127.0.0.1/1:/var/db/VOXA2024.FDB"), "no server on that port"},
        {QStringLiteral("servidor-inexistente.invalid:/var/db/VOXA2024.FDB"), "unknown host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connection con;
        ConnectionParams p;
        p.database = c.database;
        // Bounds the wait for the cases that go through the network.
        p.connectTimeoutSeconds = 3;
        FbError e = errorOf([&] { con.open(p); });
        // The causes need not share one code, so the test asks only that both codes are set and
        // that there is a message.
        EXPECT_NE(e.gdsCode(), 0) << e.what();
        EXPECT_NE(e.sqlCode(), 0) << e.what();
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(con.isOpen());
        // A connection whose open failed stays closed, and starting a transaction on it throws.
        EXPECT_THROW(Transaction{con}, FbError);
    }
}

TEST(Errors, ScriptRunnerHandlesTermAndTriggersAndNamesTheFailingStatement) {
    TestDatabase db;
    // The trigger body holds semicolons as statement ends and inside a quoted text. They must not
    // split it, since the terminator is ^ from the first SET TERM to the second.
    db.exec(QStringLiteral(
        "CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), ALTERADO VARCHAR(20));\n"
        "CREATE GENERATOR GEN_H;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER H_BI FOR H ACTIVE BEFORE INSERT POSITION 0 AS\n"
        "BEGIN\n"
        "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_H, 1); -- numbering\n"
        "  NEW.ALTERADO = 'trigger;ok';\n"
        "END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"
        "INSERT INTO H (NOME) VALUES ('primeiro');\n"));
    // The script's last INSERT has no COMMIT after it, yet this new transaction must see its row,
    // so exec has to commit what is still pending.
    Transaction tx(db.connection());
    tx.execute(QStringLiteral("INSERT INTO H (NOME) VALUES (?)"), {QStringLiteral("segundo")});
    Statement sel(tx, QStringLiteral("SELECT ID, ALTERADO FROM H ORDER BY ID"));
    auto rows = sel.query();
    ASSERT_TRUE(rows.next());
    // Neither insert gives an ID, so the trigger numbers the rows 1 and 2 from the generator. That
    // shows it was created whole.
    EXPECT_EQ(rows.toInt(0), 1);
    EXPECT_EQ(rows.toString(1), QStringLiteral("trigger;ok"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.toInt(0), 2);
    tx.commit();

    FbError e = errorOf([&] {
        db.exec(QStringLiteral(
            "CREATE TABLE OK1 (A INTEGER);\n\nCREATE TABLE H (X INTEGER);\nCREATE TABLE OK2 (A INTEGER);"));
    });
    // The failing statement is reported without its terminator.
    EXPECT_EQ(e.sql(), QStringLiteral("CREATE TABLE H (X INTEGER)"));
    EXPECT_TRUE(e.context().contains(QStringLiteral("line 3"))) << e.what();
    EXPECT_NE(e.sqlCode(), 0);
    // statements before the failing one stay, later ones were not run
    Transaction check(db.connection());
    // Only OK1 may be there. A count of 2 would mean that the script went on after the error, and
    // 0 that the earlier table was undone.
    EXPECT_EQ(check
                  .scalar(QStringLiteral(
                      "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('OK1', 'OK2')"))
                  .toInt(),
              1);
}
