// Transactions: commit, rollback, the RAII guard, lock waits and what
// happens to statements and cursors when their transaction ends.
#include "TestDatabase.h"

#include "core/base/PontoDeTeste.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <thread>

using namespace voxa;
using namespace voxa::db;
using voxa::test::TestDatabase;

namespace {

TestDatabase accountsDb()
{
    return TestDatabase::fromSql(QStringLiteral("CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(15,2));"
                                                "INSERT INTO A VALUES (1, 10);"));
}

int count(Connection& con)
{
    Transaction tx(con);
    return tx.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt();
}

void insertThenFail(Connection& con)
{
    Transaction tx(con);
    tx.execute(QStringLiteral("INSERT INTO A VALUES (?, ?)"), {2, Money::fromUnits(5)});
    throw std::runtime_error("cancelled half-way");
}

} // namespace

TEST(Transaction, RollbackAndDestructionLeaveNothing)
{
    auto db = accountsDb();
    Connection& con = db.connection();
    {
        Transaction tx(con);
        tx.execute(QStringLiteral("INSERT INTO A VALUES (2, 1)"));
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt(), 2);
        tx.rollback();
        EXPECT_FALSE(tx.isActive());
        EXPECT_THROW(tx.commit(), FbError);
    }
    EXPECT_EQ(count(con), 1);

    EXPECT_THROW(insertThenFail(con), std::runtime_error);
    EXPECT_EQ(count(con), 1);
    EXPECT_EQ(con.activeTransactions(), 0);

    {
        Transaction tx(con);
        EXPECT_EQ(con.activeTransactions(), 1);
        tx.execute(QStringLiteral("INSERT INTO A VALUES (3, 1)"));
        tx.commitRetaining();
        EXPECT_TRUE(tx.isActive());
        tx.execute(QStringLiteral("INSERT INTO A VALUES (4, 1)"));
        // not committed: rolled back by the destructor, the retained part stays
    }
    EXPECT_EQ(con.activeTransactions(), 0);
    EXPECT_EQ(count(con), 2);
}

TEST(Transaction, StatementsAndCursorsDoNotOutliveTheirTransaction)
{
    auto db = accountsDb();
    Transaction tx(db.connection());
    Statement sel(tx, QStringLiteral("SELECT ID FROM A"));
    auto rows = sel.query();
    tx.commit();
    EXPECT_THROW(rows.next(), FbError);  // not a silent end of data
    EXPECT_THROW(sel.query(), FbError);
    EXPECT_THROW(Statement(tx, QStringLiteral("SELECT 1 FROM RDB$DATABASE")), FbError);

    Transaction tx2(db.connection());
    auto st = std::make_unique<Statement>(tx2, QStringLiteral("SELECT ID FROM A"));
    auto rows2 = st->query();
    st.reset();
    EXPECT_THROW(rows2.next(), FbError); // its statement is gone
    EXPECT_THROW(Statement(tx2, QStringLiteral("COMMIT")), FbError);
}

TEST(Transaction, LockConflictWaitsThenTimesOut)
{
    auto db = accountsDb();
    Connection other;
    other.open(db.params());
    Transaction holder(db.connection());
    holder.execute(QStringLiteral("UPDATE A SET V = 20 WHERE ID = 1"));

    Transaction waiter(other, {Isolation::ReadCommitted, true, 1});
    try {
        waiter.execute(QStringLiteral("UPDATE A SET V = 30 WHERE ID = 1"));
        FAIL() << "expected a lock conflict";
    } catch (const FbError& e) {
        EXPECT_EQ(e.sqlCode(), -913); // deadlock / update conflict
        EXPECT_TRUE(e.hasGdsCode(335544336) || e.hasGdsCode(335544510)) << e.what();
    }
    // read committed, record version: the committed value is readable meanwhile
    EXPECT_EQ(waiter.scalar(QStringLiteral("SELECT V FROM A WHERE ID = 1")).toMoney(), Money::fromUnits(10));
}

// Work that only reads opens one of the read-only kinds: it writes nothing,
// its commit is no write's (the commit of what a run stores is never passed),
// and the read-only snapshot keeps seeing one moment while others commit.
TEST(Transaction, ReadOnlyKindsWriteNothingAndTheirCommitIsNoWrite) {
    auto db = accountsDb();
    Connection other;
    other.open(db.params());
    int confirmacoes = 0;
    setPontoDeTesteHandler([&](const char* nome) {
        if (std::strcmp(nome, "confirmando") == 0) ++confirmacoes;
    });
    for (const Isolation i :
         {Isolation::ReadCommittedReadOnly, Isolation::ReadCommittedLatest, Isolation::SnapshotReadOnly}) {
        Transaction leitura(db.connection(), {i});
        EXPECT_THROW(leitura.execute(QStringLiteral("UPDATE A SET V = 0")), FbError) << static_cast<int>(i);
        EXPECT_EQ(leitura.scalar(QStringLiteral("SELECT V FROM A WHERE ID = 1")).toMoney(),
                  Money::fromUnits(10));
        leitura.commit();
    }
    EXPECT_EQ(confirmacoes, 0);

    Transaction foto(db.connection(), {Isolation::SnapshotReadOnly});
    EXPECT_EQ(foto.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt(), 1);
    {
        Transaction escrita(other);
        escrita.execute(QStringLiteral("INSERT INTO A VALUES (2, 5)"));
        escrita.commit();
    }
    EXPECT_EQ(confirmacoes, 1);
    EXPECT_EQ(foto.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt(), 1);
    foto.commit();
    EXPECT_EQ(confirmacoes, 1);
    EXPECT_EQ(count(db.connection()), 2);
    setPontoDeTesteHandler({});
}

TEST(Transaction, ClosingTheConnectionEndsEverything)
{
    auto db = accountsDb();
    Connection con;
    con.open(db.params());
    Transaction tx(con);
    Statement st(tx, QStringLiteral("SELECT ID FROM A"));
    tx.execute(QStringLiteral("INSERT INTO A VALUES (9, 9)"));
    con.close();
    EXPECT_FALSE(tx.isActive());
    EXPECT_EQ(con.activeTransactions(), 0);
    EXPECT_THROW(st.query(), FbError);
    EXPECT_EQ(count(db.connection()), 1);
}

// An attachment opened on a worker thread is taken whole by the connection
// the rest of the program uses; a connection in use refuses to take one.
TEST(Connection, AdoptTakesAnAttachmentOpenedOnAnotherThread)
{
    auto db = accountsDb();
    Connection aberta;
    std::thread([&] { aberta.open(db.params()); }).join();
    ASSERT_TRUE(aberta.isOpen());
    const auto numero = [](Connection& c) {
        Transaction tx(c);
        return tx.scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt64();
    };
    const qint64 id = numero(aberta);

    Connection sessao;
    sessao.adopt(aberta);
    EXPECT_FALSE(aberta.isOpen());
    ASSERT_TRUE(sessao.isOpen());
    EXPECT_EQ(numero(sessao), id);
    EXPECT_EQ(sessao.params().database, db.params().database);
    EXPECT_EQ(count(sessao), 1);

    // The emptied one opens again on its own.
    aberta.open(db.params());
    EXPECT_NE(numero(aberta), id);

    // Open, or with a live transaction on either side: refused, unchanged.
    EXPECT_THROW(sessao.adopt(aberta), std::logic_error);
    Connection vazia;
    {
        Transaction tx(aberta);
        EXPECT_THROW(vazia.adopt(aberta), std::logic_error);
        EXPECT_TRUE(tx.isActive());
    }
    EXPECT_TRUE(aberta.isOpen());
    EXPECT_FALSE(vazia.isOpen());
}
