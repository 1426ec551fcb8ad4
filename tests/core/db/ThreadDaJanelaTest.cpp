// The check that no database call waits on the window's thread: armed, every
// call the marked thread makes (attach, statement, fetch, transaction end)
// reaches the warning with its statement; calls of another thread, calls let
// through as a test's own, and calls made before the check is armed do not.
#include "TestDatabase.h"

#include "core/db/Firebird.h"
#include "core/db/ThreadDaJanela.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace voxa::db {
namespace {

using voxa::test::TestDatabase;

// The window's thread is this one while a test lives; its warnings are kept.
class ThreadDaJanelaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadDaJanela::marca();
        ThreadDaJanela::setAviso([this](const QString& chamada) {
            const std::lock_guard<std::mutex> l(trava);
            avisos << chamada;
        });
    }
    void TearDown() override {
        ThreadDaJanela::arma(false);
        ThreadDaJanela::setAviso({});
    }
    QStringList vistos() {
        const std::lock_guard<std::mutex> l(trava);
        return avisos;
    }
    std::mutex trava;
    QStringList avisos;
};

const QString kLeitura = QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$DATABASE");

int le(Connection& con) {
    Transaction tx(con);
    Statement st(tx, kLeitura);
    auto rs = st.query();
    return rs.next() ? rs.toInt(0) : -1;
}

TEST_F(ThreadDaJanelaTest, ArmedEveryCallOfTheWindowsThreadIsNamed) {
    TestDatabase banco;
    EXPECT_GT(le(banco.connection()), 0);
    EXPECT_TRUE(vistos().isEmpty()) << "before the check is armed";

    ThreadDaJanela::arma(true);
    EXPECT_GT(le(banco.connection()), 0);
    const QStringList leitura = vistos();
    ASSERT_FALSE(leitura.isEmpty());
    // The prepare, the cursor's opening and its fetch name the statement;
    // the transaction's begin and end are named for what they are.
    EXPECT_GE(leitura.count(kLeitura), 3) << qPrintable(leitura.join(u'\n'));
    EXPECT_TRUE(std::all_of(leitura.begin(), leitura.end(), [](const QString& c) { return !c.isEmpty(); }));

    avisos.clear();
    Connection outra;
    outra.open(banco.params());
    EXPECT_TRUE(vistos().contains(QStringLiteral("attach ") + banco.path())) << qPrintable(vistos().join(u'\n'));
    outra.close();
}

TEST_F(ThreadDaJanelaTest, AnotherThreadAndTheTestsOwnCallsAreNotTheWindows) {
    TestDatabase banco;
    ThreadDaJanela::arma(true);
    int lido = 0;
    std::thread([&] {
        Connection con;
        con.open(banco.params());
        lido = le(con);
    }).join();
    EXPECT_GT(lido, 0);
    {
        const ThreadDaJanela::Permitida doTeste;
        EXPECT_GT(le(banco.connection()), 0);
    }
    EXPECT_TRUE(vistos().isEmpty()) << qPrintable(vistos().join(u'\n'));

    ThreadDaJanela::arma(false);
    EXPECT_GT(le(banco.connection()), 0);
    EXPECT_TRUE(vistos().isEmpty());
}

} // namespace
} // namespace voxa::db
