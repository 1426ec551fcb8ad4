// Creating a database from a folder of schema scripts (db/voxa, db/pcasp,
// db/tce): every *.sql file of the folder, in file-name order.
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>

namespace voxa::db {

// The *.sql files of `scriptDir`, sorted by file name.
QStringList schemaScripts(const QString& scriptDir);

// Runs every script of `scriptDir` on an open connection. A failure throws
// FbError naming the file and line.
void runSchemaScripts(Connection& con, const QString& scriptDir);

// Creates the database of `params` and runs the scripts of `scriptDir` on it.
// When a script fails, the half-built database file is removed again.
void createDatabaseFromScripts(const ConnectionParams& params, const QString& scriptDir);

// The same, leaving `con` open on the new database.
void createDatabaseFromScripts(Connection& con, const ConnectionParams& params, const QString& scriptDir);

// Reads a script file: UTF-8 when it is valid UTF-8, Windows-1252 otherwise.
QString readScriptFile(const QString& path);

} // namespace voxa::db
