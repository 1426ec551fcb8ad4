// Splitting of isql-style schema scripts into single statements: ';' or the
// terminator chosen with SET TERM, comments and quoted text respected, and
// the isql commands that are not SQL (CREATE DATABASE, CONNECT, COMMIT,
// SET SQL DIALECT, SET NAMES, ...) left out.
#pragma once

#include <QString>

#include <vector>

namespace voxa::db {

struct ScriptStatement {
    QString text; // without its terminator; leading comments removed
    int line = 0; // 1-based line where the statement starts
};

std::vector<ScriptStatement> splitSqlScript(const QString& script);

} // namespace voxa::db
