// Text, dates, blobs, booleans and nulls through bound parameters and the
// column readers, on a real embedded database.
#include "TestDatabase.h"
#include "core/db/LinhasBuscadas.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::db;
using voxa::test::TestDatabase;

namespace {

// Sends values through bound parameters into scratch Firebird databases and checks what the column
// readers and scalar give back. Each test builds its own database, so none depends on another's
// rows or on the order they run in. Writing and reading share one transaction, which sees its own
// uncommitted rows; only the UTF-8 test commits, because there a second connection does the
// reading. The wide table here serves the tests on text and types, and only its ID is mandatory,
// so a test fills just the columns it is about. The last two tests check running counters by
// difference.
TestDatabase typesDb()
{
    return TestDatabase::fromSql(QStringLiteral(
        "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), SIGLA CHAR(4),"
        " DIA DATE, HORA TIME, MOMENTO TIMESTAMP, MEMO BLOB SUB_TYPE TEXT, DADOS BLOB SUB_TYPE BINARY,"
        " ATIVO BOOLEAN, QTD SMALLINT, GRANDE BIGINT);"));
}

} // namespace

TEST(Text, Win1252RoundTripsAndIsStoredAsWin1252)
{
    auto db = typesDb();
    // The curly quotes, the dash and the euro sign exist in Windows-1252 but not in Latin-1, so a
    // mix-up of the two shows. The last text would end the SQL literal early if values were pasted
    // into the statement instead of bound.
    const QStringList names = {QStringLiteral("São João"), QStringLiteral("ç"), QStringLiteral("ã"),
                               QStringLiteral("nº 1º andar"), QStringLiteral("“aspas” – €"),
                               QStringLiteral("O'Brien'; DROP TABLE T; --")};
    Transaction tx(db.connection());
    Statement ins(tx, QStringLiteral("INSERT INTO T (ID, NOME, MEMO) VALUES (?, ?, ?)"));
    for (int i = 0; i < names.size(); ++i) {
        // The list index becomes the ID, so ORDER BY ID brings the rows back in list order and the
        // loop below can pair them with the names.
        ins.bindAll({i, names[i], names[i]});
        ins.execute();
    }
    Statement sel(tx, QStringLiteral("SELECT NOME, OCTET_LENGTH(NOME) AS BYTES, CHAR_LENGTH(NOME) AS CHARS, MEMO "
                                     "FROM T ORDER BY ID"));
    auto rows = sel.query();
    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.toString("NOME"), n);
        // The lower-case name must find the column MEMO: lookup by name ignores case.
        EXPECT_EQ(rows.toString("memo"), n);
        // one byte per character: Windows-1252, not UTF-8
        EXPECT_EQ(rows.toInt("BYTES"), n.size());
        // QString::size() counts UTF-16 units, which equals characters for these samples. "São
        // João" gives 8 for both counts; in UTF-8 its bytes would be 10.
        EXPECT_EQ(rows.toInt("CHARS"), n.size());
    }
    // the table is still there and the quote was stored as given
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE NOME = ?"), {names.last()}).toInt(), 1);
}

TEST(Text, CharKeepsPaddingAndUnrepresentableTextIsRefused)
{
    auto db = typesDb();
    Transaction tx(db.connection());
    tx.execute(QStringLiteral("INSERT INTO T (ID, SIGLA) VALUES (1, ?)"), {QStringLiteral("SP")});
    // The reader does not trim: two letters in a CHAR(4) come back with two blanks, so code
    // comparing the result in C++ must allow for them.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT SIGLA FROM T")).toString(), QStringLiteral("SP  "));
    // CHAR compares without trailing blanks in Firebird
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT ID FROM T WHERE SIGLA = ?"), {QStringLiteral("SP")}).toInt(), 1);
    try {
        tx.execute(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (2, ?)"), {QStringLiteral("Ω grego")});
        FAIL() << "text that WIN1252 cannot hold must not be stored as '?'";
    } catch (const FbError& e) {
        EXPECT_EQ(e.gdsCode(), 335544565); // transliteration failed
    }
    // The refused insert left no row, and the same transaction still works after the error.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

TEST(Text, Utf8ConnectionReadsTheSameWin1252Data)
{
    auto db = typesDb();
    {
        Transaction tx(db.connection());
        tx.execute(QStringLiteral("INSERT INTO T (ID, NOME, MEMO) VALUES (1, ?, ?)"),
                   {QStringLiteral("São João"), QStringLiteral("Ação º")});
        // Without this commit the second connection would not see the row.
        tx.commit();
    }
    ConnectionParams p = db.params();
    // Only the connection's character set changes; the columns stay WIN1252, so text is converted
    // on the way in and out, in the blob as well.
    p.charset = QStringLiteral("UTF8");
    Connection utf8;
    utf8.open(p);
    Transaction tx(utf8);
    Statement sel(tx, QStringLiteral("SELECT NOME, MEMO FROM T"));
    auto rows = sel.query();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.toString(0), QStringLiteral("São João"));
    EXPECT_EQ(rows.toString(1), QStringLiteral("Ação º"));
    tx.execute(QStringLiteral("UPDATE T SET NOME = ?, MEMO = ?"), {QStringLiteral("Conceição"), QStringLiteral("çã")});
    // "Conceição" has 9 letters and would take 11 bytes in UTF-8, so 9 shows that the conversion
    // took place.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT OCTET_LENGTH(NOME) FROM T")).toInt(), 9); // stored as WIN1252
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT MEMO FROM T")).toString(), QStringLiteral("çã"));
}

TEST(Types, DatesTimesBlobsAndBooleansRoundTrip)
{
    auto db = typesDb();
    const QDate day(2024, 2, 29);
    const QTime time(23, 59, 58, 123);
    const QDateTime moment(QDate(1999, 12, 31), QTime(8, 5, 1, 7));
    QByteArray bytes;
    // Multiplying by 7 runs through all 256 byte values, zero included, before repeating. The
    // 200000 bytes exceed the 65535 that one blob segment can hold, so the value has to travel in
    // pieces.
    for (int i = 0; i < 200000; ++i)
        bytes.append(static_cast<char>(i * 7));
    QString longText;
    // Comes to 83890 characters, so the text blob is also longer than one segment.
    for (int i = 0; i < 5000; ++i)
        longText += QStringLiteral("Lançamento %1; ").arg(i);

    Transaction tx(db.connection());
    Statement ins(tx, QStringLiteral("INSERT INTO T (ID, DIA, HORA, MOMENTO, MEMO, DADOS, ATIVO, QTD, GRANDE) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through floating point
    // would change it.
    ins.bindAll({1, day, time, moment, longText, Value::blob(bytes), true, 7, std::int64_t(9007199254740993LL)});
    EXPECT_EQ(ins.execute(), 1);
    // nullptr, Value() and Value::null() must all store NULL. ATIVO gets a real false, which is
    // why the null checks below leave it out.
    ins.bindAll({2, nullptr, Value(), Value::null(), Value(), Value(), false, Value(), Value()});
    ins.execute();

    Statement sel(tx, QStringLiteral("SELECT ID, DIA, HORA, MOMENTO, MEMO, DADOS, ATIVO, QTD, GRANDE FROM T ORDER BY ID"));
    auto rows = sel.query();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.toDate("DIA"), day);
    EXPECT_EQ(rows.value("HORA").toTime(), time);
    EXPECT_EQ(rows.value("MOMENTO").toDateTime(), moment);
    // Reading a TIMESTAMP as a date drops its time part.
    EXPECT_EQ(rows.toDate("MOMENTO"), moment.date());
    EXPECT_EQ(rows.toString("MEMO"), longText);
    EXPECT_EQ(rows.value("DADOS").type(), Value::Type::Blob);
    EXPECT_EQ(rows.value("DADOS").toBytes(), bytes);
    EXPECT_EQ(rows.value("ATIVO").type(), Value::Type::Bool);
    EXPECT_EQ(rows.toInt("ATIVO"), 1);
    EXPECT_EQ(rows.toInt("QTD"), 7);
    EXPECT_EQ(rows.toInt64("GRANDE"), 9007199254740993LL);
    ASSERT_TRUE(rows.next());
    for (const char* col : {"DIA", "HORA", "MOMENTO", "MEMO", "DADOS", "QTD", "GRANDE"}) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(rows.isNull(QString::fromLatin1(col)));
        EXPECT_TRUE(rows.value(QString::fromLatin1(col)).isNull());
    }
    // On NULL the typed readers give zero, empty text or an invalid date and do not throw, so only
    // isNull() tells a NULL from a stored 0.
    EXPECT_EQ(rows.toInt64("GRANDE"), 0);
    EXPECT_EQ(rows.toString("MEMO"), QString());
    EXPECT_FALSE(rows.toDate("DIA").isValid());
    EXPECT_EQ(rows.toMoney("QTD"), Money());
    EXPECT_EQ(rows.value("ATIVO").toInt(), 0);
    EXPECT_FALSE(rows.next());
}

TEST(Types, ParametersAreCoercedToTheDeclaredType)
{
    auto db = typesDb();
    Transaction tx(db.connection());
    // text into DATE and INTEGER, a date into TIMESTAMP, an integer into VARCHAR
    tx.execute(QStringLiteral("INSERT INTO T (ID, DIA, MOMENTO, NOME, QTD) VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("5"), QStringLiteral("2024-03-01"), QDate(2024, 3, 2), 12345, Money::fromUnits(3)});
    Statement sel(tx, QStringLiteral("SELECT ID, DIA, MOMENTO, NOME, QTD FROM T"));
    auto rows = sel.query();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.toInt(0), 5);
    EXPECT_EQ(rows.toDate(1), QDate(2024, 3, 1));
    // A date bound to a TIMESTAMP becomes midnight of that day.
    EXPECT_EQ(rows.value(2).toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    EXPECT_EQ(rows.toString(3), QStringLiteral("12345"));
    EXPECT_EQ(rows.toInt(4), 3);
    // parameters in expressions and comparisons
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE DIA BETWEEN ? AND ?"),
                        {QDate(2024, 1, 1), QDate(2024, 12, 31)})
                  .toInt(),
              1);
    // No column stands beside this parameter to give it a type, and a null must still be accepted.
    EXPECT_TRUE(tx.scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE ? IS NULL"), {Value()}).toInt() == 1);
    // The half cent goes up: 0.105 becomes 0.11, and adding 1 gives 1.11. Truncation would give
    // 1.10.
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT CAST(? AS NUMERIC(15,2)) + 1 FROM RDB$DATABASE"),
                        {*Money::parse("0.105")})
                  .toMoney(),
              *Money::parse("1.11"));
}

TEST(Types, ColumnsByNameAliasAndReturningValues)
{
    // SET TERM moves the terminator to ^ so that the semicolons inside the procedure body do not
    // cut the script there.
    auto db = TestDatabase::fromSql(QStringLiteral(
        "CREATE TABLE C (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, NOME VARCHAR(10));\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE DOBRO (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = X * 2; END^\n"
        "SET TERM ; ^\n"));
    Transaction tx(db.connection());
    Statement ins(tx, QStringLiteral("INSERT INTO C (NOME) VALUES (?) RETURNING ID"));
    ins.bind(0, QStringLiteral("a"));
    ins.execute();
    // The RETURNING row is read from the statement after execute(), without a cursor. The size is
    // asserted first because the next line indexes into it.
    ASSERT_EQ(ins.returnedRow().size(), 1u);
    EXPECT_EQ(ins.returnedRow()[0].toInt(), 1);
    EXPECT_EQ(tx.scalar(QStringLiteral("EXECUTE PROCEDURE DOBRO ?"), {21}).toInt(), 42);

    Statement sel(tx, QStringLiteral("SELECT ID AS codigo, NOME AS \"Nome Completo\", 'x' FROM C"));
    auto rows = sel.query();
    // Firebird folds the unquoted alias to upper case, keeps the quoted one as written and names
    // the bare literal CONSTANT.
    EXPECT_EQ(rows.columnNames(), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("Nome Completo"),
                                               QStringLiteral("CONSTANT")}));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.toInt("Codigo"), 1);
    EXPECT_EQ(rows.toString("nome completo"), QStringLiteral("a"));
    // Asking for the index of an unknown column gives -1, while reading by an unknown name or an
    // index past the last column throws.
    EXPECT_EQ(rows.columnIndex(QStringLiteral("NOPE")), -1);
    EXPECT_THROW(rows.toInt(QStringLiteral("NOPE")), FbError);
    EXPECT_THROW(rows.toInt(7), FbError);
}

// The count of fetched rows the benchmarks read: every row a reader received,
// from a cursor and from a statement that gives its one row without one;
// nothing for the end of the rows or a statement not read.
TEST(Types, LinhasBuscadasContaAsLinhasRecebidas)
{
    auto db = TestDatabase::fromSql(QStringLiteral(
        "CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY);\n"
        "INSERT INTO L (ID) VALUES (1);\nINSERT INTO L (ID) VALUES (2);\nINSERT INTO L (ID) VALUES (3);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE UM RETURNS (Y INTEGER) AS BEGIN Y = 1; END^\n"
        "SET TERM ; ^\n"));
    Transaction tx(db.connection());
    // Taken as a starting point, so whatever the count already holds does not matter.
    const long long antes = linhasBuscadas();
    Statement sel(tx, QStringLiteral("SELECT ID FROM L"));
    int lidas = 0;
    for (auto rows = sel.query(); rows.next();)
        ++lidas;
    EXPECT_EQ(lidas, 3);
    // The fourth next(), which returned false, added nothing.
    EXPECT_EQ(linhasBuscadas() - antes, 3);
    Statement proc(tx, QStringLiteral("EXECUTE PROCEDURE UM"));
    auto um = proc.query();
    ASSERT_TRUE(um.next());
    EXPECT_FALSE(um.next());
    Statement naoLido(tx, QStringLiteral("SELECT ID FROM L"));
    auto aberto = naoLido.query();
    // Three rows from the cursor and one from the procedure; the query opened last was never
    // advanced and adds none.
    EXPECT_EQ(linhasBuscadas() - antes, 4);
}

// The count of prepared statements the tests read: one per statement made,
// none for running it again; a transaction's execute and scalar make one.
TEST(Types, ComandosPreparadosContaUmPorComando)
{
    auto db = TestDatabase::fromSql(QStringLiteral("CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY);\n"));
    Transaction tx(db.connection());
    const long long antes = comandosPreparados();
    Statement ins(tx, QStringLiteral("INSERT INTO L (ID) VALUES (?)"));
    for (int i = 1; i <= 3; ++i) {
        ins.bind(0, i);
        ins.execute();
    }
    // Binding and running three times reuses the one prepared statement.
    EXPECT_EQ(comandosPreparados() - antes, 1);
    tx.execute(QStringLiteral("DELETE FROM L WHERE ID = ?"), {1});
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM L")).toInt(), 2);
    // One for the insert, one for execute and one for scalar.
    EXPECT_EQ(comandosPreparados() - antes, 3);
}
