// Building a database from the schema script folders.
#include "core/db/Schema.h"

#include "core/base/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace voxa::db {

// Looks at the folder's own files, not at subfolders, and takes ".SQL" as well as ".sql".
QStringList schemaScripts(const QString& scriptDir) {
    QDir dir(scriptDir);
    if (!dir.exists())
        throw FbError(QStringLiteral("The schema script folder \"%1\" does not exist").arg(scriptDir));
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive)) files << dir.filePath(name);
    // Names compare character by character: "10_x.sql" comes before "2_x.sql", so numbered scripts
    // need leading zeros to run in numeric order.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    return files;
}

QString readScriptFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FbError(QStringLiteral("Cannot read the script \"%1\": %2").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    // A byte order mark is not part of the SQL and must not reach the first statement.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return fromUtf8OrCp1252(bytes);
}

// Stops at the first failing script. Statements that ran before it stay committed, since
// executeScript() commits them one by one.
void runSchemaScripts(Connection& con, const QString& scriptDir) {
    for (const QString& file : schemaScripts(scriptDir)) {
        try {
            con.executeScript(readScriptFile(file));
        } catch (const FbError& e) {
            throw e.withContext(QFileInfo(file).fileName());
        }
    }
}

void createDatabaseFromScripts(Connection& con, const ConnectionParams& params, const QString& scriptDir) {
    schemaScripts(scriptDir); // a missing folder fails before anything is created
    con.create(params);
    try {
        runSchemaScripts(con, scriptDir);
    } catch (...) {
        // If the drop fails too, the connection is at least closed; the bare throw below still
        // passes on the script's error, not the drop's.
        try {
            con.drop();
        } catch (const FbError&) {
            con.close();
        }
        throw;
    }
}

void createDatabaseFromScripts(const ConnectionParams& params, const QString& scriptDir) {
    Connection con;
    createDatabaseFromScripts(con, params, scriptDir);
    con.close();
}

} // namespace voxa::db
