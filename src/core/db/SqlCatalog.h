// The list of every SQL statement a library holds. Each library keeps its SQL
// text as named constants in one statements file (Sql.h) and answers its
// catalogue from there, so one test can prepare every statement against a
// database freshly created from the schema scripts: a misnamed or missing
// column fails the suite, not a user's run.
//
//   db::SqlCatalog c = voxa::dm::sql::catalogo();
//   for (const db::CatalogedSql& s : c) prepare(s.database, s.text);
#pragma once

#include <QString>

#include <vector>

namespace voxa::db {

struct CatalogedSql {
    QString database; // schema folder the statement runs on: "voxa", "pcasp" or "tce"
    QString name;     // the constant's name, for the failure message
    QString text;     // the statement as the code prepares it
};

using SqlCatalog = std::vector<CatalogedSql>;

} // namespace voxa::db
