// Templates built once per test executable and copied per test (see FileTemplate.h).
#include "FileTemplate.h"
#include "core/db/ThreadDaJanela.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace voxa::test {

namespace {

std::vector<const FileTemplate*>& registry() {
    static std::vector<const FileTemplate*> all;
    return all;
}

std::mutex& guard() {
    static std::mutex m;
    return m;
}

// The folder of this executable's templates.
QString templateRoot() {
    static const QString root = [] {
        const QString shared = qEnvironmentVariable("VOXA_TEST_TEMPLATES");
        if (!shared.isEmpty()) {
            if (!QDir().mkpath(shared))
                throw std::runtime_error("cannot create the template folder " + shared.toStdString());
            return QDir(shared).absolutePath();
        }
        // Run by hand: templates of this process only, in its temporary
        // folder, which goes with the process's own (PastaDoProcesso.h).
        static QTemporaryDir own(QDir::tempPath() + QStringLiteral("/voxa-templates-XXXXXX"));
        if (!own.isValid()) throw std::runtime_error("cannot create a temporary template folder");
        return own.path();
    }();
    return root;
}

// The folder of the templates every executable of the run shares; without
// one, this executable's own.
QString sharedRoot() {
    static const QString root = [] {
        const QString shared = qEnvironmentVariable("VOXA_TEST_SHARED_TEMPLATES");
        if (shared.isEmpty()) return templateRoot();
        if (!QDir().mkpath(shared))
            throw std::runtime_error("cannot create the shared template folder " + shared.toStdString());
        return QDir(shared).absolutePath();
    }();
    return root;
}

void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

} // namespace

FileTemplate::FileTemplate(QString name, Builder build, Scope scope)
    : name_(std::move(name))
    , build_(std::move(build))
    , scope_(scope) {
    std::lock_guard lock(guard());
    registry().push_back(this);
}

QString FileTemplate::folder() const {
    const QString root = scope_ == Scope::Run ? sharedRoot() : templateRoot();
    const QString done = root + QLatin1Char('/') + name_;
    if (QFileInfo::exists(done)) return done;

    // Other test processes (of the executable, or of the run for a shared
    // template) may be building it right now:
    // one builds, the rest wait and use its result. A builder that dies
    // leaves a stale lock, which the next one takes over.
    QLockFile lock(done + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock()) fail(QStringLiteral("cannot lock the template %1").arg(done));
    if (QFileInfo::exists(done)) return done;

    // Built aside and renamed: a folder under the final name is complete.
    const QString part = done + QStringLiteral(".part");
    QDir(part).removeRecursively();
    if (!QDir().mkpath(part)) fail(QStringLiteral("cannot create %1").arg(part));
    try {
        // A template's making is the tests' own work, not a window's.
        const db::ThreadDaJanela::Permitida doTeste;
        build_(part);
    } catch (...) {
        QDir(part).removeRecursively();
        throw;
    }
    if (!QDir().rename(part, done)) fail(QStringLiteral("cannot rename %1 to %2").arg(part, done));
    return done;
}

void FileTemplate::copyTo(const QString& target) const {
    const QDir from(folder());
    if (!QDir().mkpath(target)) fail(QStringLiteral("cannot create %1").arg(target));
    const QDir to(target);
    QDirIterator it(from.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString destination = to.filePath(from.relativeFilePath(entry.filePath()));
        if (entry.isDir()) {
            if (!QDir().mkpath(destination)) fail(QStringLiteral("cannot create %1").arg(destination));
            continue;
        }
        QDir().mkpath(QFileInfo(destination).path());
        QFile::remove(destination);
        if (!QFile::copy(entry.filePath(), destination))
            fail(QStringLiteral("cannot copy %1 to %2").arg(entry.filePath(), destination));
        QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
}

void prepareTemplates() {
    // Templates of an earlier run may be out of date: start from nothing.
    // (The shared ones are emptied by ctest before the run's first test.)
    const QString root = templateRoot();
    QDir(root).removeRecursively();
    if (!QDir().mkpath(root)) fail(QStringLiteral("cannot create %1").arg(root));
    std::vector<const FileTemplate*> all;
    {
        std::lock_guard lock(guard());
        all = registry();
    }
    // Built side by side: each has its own files and connections.
    std::vector<std::future<void>> builds;
    for (const FileTemplate* t : all)
        builds.push_back(std::async(std::launch::async, [t] { (void)t->folder(); }));
    for (auto& b : builds)
        b.get(); // rethrows a build's failure
}

} // namespace voxa::test
