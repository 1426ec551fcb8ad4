// Fresh test databases in temporary folders (see TestDatabase.h).
#include "TestDatabase.h"

#include "FileTemplate.h"
#include "TestSupport.h"
#include "core/db/Schema.h"
#include "core/db/ThreadDaJanela.h"

#include <QDir>
#include <QFile>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace voxa::test {

namespace {

// An empty database, created once per test executable: creating one takes
// the engine far longer than copying it.
const FileTemplate& emptyTemplate()
{
    static const FileTemplate t(QStringLiteral("empty"), [](const QString& dir) {
        db::ConnectionParams p;
        p.database = QDir(dir).filePath(QStringLiteral("EMPTY.FDB"));
        p.forcedWrites = false;
        db::Connection con;
        con.create(p);
        con.close();
    });
    return t;
}

// Copies `file` of `t` to `target` (a file of its own, writable).
void copyFile(const FileTemplate& t, const QString& file, const QString& target)
{
    const QString built = QDir(t.folder()).filePath(file);
    if (!QFile::copy(built, target))
        throw std::runtime_error("cannot copy the template database " + built.toStdString());
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The database of one script folder, built once per test executable.
const FileTemplate& schemaTemplate(const QString& folder)
{
    static std::mutex m;
    static std::map<QString, std::unique_ptr<FileTemplate>> all;
    std::lock_guard lock(m);
    auto& t = all[folder];
    if (!t) {
        t = std::make_unique<FileTemplate>(QStringLiteral("schema-") + folder, [folder](const QString& dir) {
            db::ConnectionParams p;
            p.database = QDir(dir).filePath(QStringLiteral("SCHEMA.FDB"));
            p.forcedWrites = false;
            db::Connection con;
            db::createDatabaseFromScripts(con, p, QDir(schemaDir()).filePath(folder));
            con.close();
        });
    }
    return *t;
}

} // namespace

TestDatabase::TestDatabase(const QString& fileName, bool create)
    : dir_(std::make_unique<QTemporaryDir>())
    , con_(std::make_unique<db::Connection>())
{
    if (!dir_->isValid())
        throw std::runtime_error("cannot create a temporary folder for a test database");
    params_.database = QDir(dir_->path()).filePath(fileName);
    params_.forcedWrites = false; // scratch data: do not wait for the disk
    // A test database's making is the test's own work, not a window's.
    const db::ThreadDaJanela::Permitida doTeste;
    if (create) {
        copyFile(emptyTemplate(), QStringLiteral("EMPTY.FDB"), params_.database);
        con_->open(params_);
    }
}

TestDatabase::TestDatabase(const QString& fileName)
    : TestDatabase(fileName, true)
{
}

TestDatabase TestDatabase::fromSql(const QString& script, const QString& fileName)
{
    TestDatabase db(fileName, true);
    const db::ThreadDaJanela::Permitida doTeste;
    db.exec(script);
    return db;
}

TestDatabase TestDatabase::fromSchema(const QString& folder, const QString& extraSql, const QString& fileName)
{
    // A copy of the schema built once: the scripts take far longer than the copy.
    TestDatabase db(fileName, false);
    const db::ThreadDaJanela::Permitida doTeste;
    copyFile(schemaTemplate(folder), QStringLiteral("SCHEMA.FDB"), db.params_.database);
    db.con_->open(db.params_);
    if (!extraSql.isEmpty())
        db.exec(extraSql);
    return db;
}

void TestDatabase::exec(const QString& script)
{
    const db::ThreadDaJanela::Permitida doTeste;
    con_->executeScript(script);
}

TestDatabase::TestDatabase(TestDatabase&&) noexcept = default;
TestDatabase& TestDatabase::operator=(TestDatabase&&) noexcept = default;

TestDatabase::~TestDatabase()
{
    // Close before the folder goes away.
    const db::ThreadDaJanela::Permitida doTeste;
    if (con_)
        con_.reset();
}

} // namespace voxa::test
