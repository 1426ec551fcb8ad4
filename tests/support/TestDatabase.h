// A fresh Firebird database for one test, in a temporary folder that is
// removed afterwards. Opened through the embedded engine, WIN1252.
//
//   TestDatabase db;                                  // empty
//   auto db = TestDatabase::fromSql("CREATE TABLE T (A INTEGER);");
//   auto db = TestDatabase::fromSchema("voxa");       // db/voxa/*.sql
//   db::Transaction tx(db.connection());
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace voxa::test {

class TestDatabase {
public:
    // An empty database named `fileName` in a new temporary folder (a copy
    // of one the executable creates once).
    explicit TestDatabase(const QString& fileName = QStringLiteral("TEST.FDB"));
    // A database built from script text (same rules as executeScript).
    static TestDatabase fromSql(const QString& script, const QString& fileName = QStringLiteral("TEST.FDB"));
    // A database of one of the script folders under db/ ("voxa", "pcasp"
    // or "tce"), optionally followed by more script text: a copy of the
    // database the executable builds from the scripts once (FileTemplate.h).
    static TestDatabase fromSchema(const QString& folder, const QString& extraSql = {},
                                   const QString& fileName = QStringLiteral("TEST.FDB"));

    TestDatabase(TestDatabase&&) noexcept;
    TestDatabase& operator=(TestDatabase&&) noexcept;
    ~TestDatabase();

    db::Connection& connection() { return *con_; }
    // Parameters to open the same file again (a second connection).
    const db::ConnectionParams& params() const { return params_; }
    QString path() const { return params_.database; }
    QString folder() const { return dir_->path(); }
    // Runs more script text on the database (the test's own work, not a
    // window's: see ChecagemThreadDaJanela.h).
    void exec(const QString& script);

private:
    TestDatabase(const QString& fileName, bool create);
    std::unique_ptr<QTemporaryDir> dir_;
    db::ConnectionParams params_;
    std::unique_ptr<db::Connection> con_;
};

} // namespace voxa::test
