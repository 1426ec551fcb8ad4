// Fresh test databases in temporary folders (see TestDatabase.h).
#include "TestDatabase.h"

#include "TestSupport.h"
#include "core/db/Schema.h"

#include <QDir>

#include <stdexcept>

namespace voxa::test {

TestDatabase::TestDatabase(const QString& fileName, bool create)
    : dir_(std::make_unique<QTemporaryDir>())
    , con_(std::make_unique<db::Connection>())
{
    if (!dir_->isValid())
        throw std::runtime_error("cannot create a temporary folder for a test database");
    params_.database = QDir(dir_->path()).filePath(fileName);
    params_.forcedWrites = false; // scratch data: do not wait for the disk
    if (create)
        con_->create(params_);
}

TestDatabase::TestDatabase(const QString& fileName)
    : TestDatabase(fileName, true)
{
}

TestDatabase TestDatabase::fromSql(const QString& script, const QString& fileName)
{
    TestDatabase db(fileName, true);
    db.exec(script);
    return db;
}

TestDatabase TestDatabase::fromSchema(const QString& folder, const QString& extraSql, const QString& fileName)
{
    TestDatabase db(fileName, false);
    db::createDatabaseFromScripts(*db.con_, db.params_, QDir(schemaDir()).filePath(folder));
    if (!extraSql.isEmpty())
        db.exec(extraSql);
    return db;
}

TestDatabase::TestDatabase(TestDatabase&&) noexcept = default;
TestDatabase& TestDatabase::operator=(TestDatabase&&) noexcept = default;

TestDatabase::~TestDatabase()
{
    // Close before the folder goes away.
    if (con_)
        con_.reset();
}

} // namespace voxa::test
