// The schema script folders build databases through the script runner.
#include "TestDatabase.h"
#include "TestSupport.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::db;
using voxa::test::TestDatabase;

TEST(Schema, EveryScriptFolderBuildsADatabase)
{
    for (const char* folder : {"voxa", "pcasp", "tce"}) {
        SCOPED_TRACE(folder);
        const QString dir = QDir(test::schemaDir()).filePath(QString::fromLatin1(folder));
        // A folder for which no scripts are listed is passed over, not counted as a failure.
        if (schemaScripts(dir).isEmpty())
            continue;
        auto db = TestDatabase::fromSchema(QString::fromLatin1(folder));
        Transaction tx(db.connection());
        // A new database already has system tables, so only relations with flag 0 show that the
        // scripts created something.
        EXPECT_GT(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0")).toInt(), 0);
        // System names are padded with blanks, and TRIM makes the comparison exact.
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")).toString(),
                  QStringLiteral("WIN1252"));
    }
}

TEST(Schema, ScriptsRunInFileNameOrderAndAFailureRemovesTheFile)
{
    QTemporaryDir scripts;
    // The assertion returns from the lambda only, so after a failed open the test itself goes on.
    auto write = [&](const char* name, const char* text) {
        QFile f(QDir(scripts.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Written first but numbered second: run in order of writing, this insert would find no table
    // T. The accented text also checks the character set on its way in and out.
    write("20-rows.sql", "INSERT INTO T VALUES (1, 'Ação');\n");
    write("10-tables.sql", "CREATE TABLE T (ID INTEGER, N VARCHAR(10));\n");
    // Its text is not SQL, so running it would fail the build.
    write("notes.txt", "not a script");

    QTemporaryDir target;
    ConnectionParams p;
    p.database = QDir(target.path()).filePath(QStringLiteral("NEW.FDB"));
    createDatabaseFromScripts(p, scripts.path());
    Connection con;
    con.open(p);
    {
        // The block ends the transaction before the connection is closed.
        Transaction tx(con);
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT N FROM T")).toString(), QStringLiteral("Ação"));
    }
    con.close();

    write("30-bad.sql", "CREATE TABLE OK (A INTEGER);\nINSERT INTO NOPE VALUES (1);\n");
    p.database = QDir(target.path()).filePath(QStringLiteral("BAD.FDB"));
    try {
        createDatabaseFromScripts(p, scripts.path());
        FAIL() << "expected the script error";
    } catch (const FbError& e) {
        EXPECT_TRUE(e.context().contains(QStringLiteral("30-bad.sql"))) << e.what();
        EXPECT_TRUE(e.context().contains(QStringLiteral("line 2"))) << e.what();
        EXPECT_EQ(e.sqlCode(), -204);
    }
    // The half-built file must be gone, including what the good scripts had put into it.
    EXPECT_FALSE(QFile::exists(p.database));
}
