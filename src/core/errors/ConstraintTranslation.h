// Explanation of the database errors that the data modules catch themselves
// when saving (a refused post, a failed apply): it recognises the names of
// the family's constraints, deadlocks, foreign and unique keys, required
// fields and a database locked for maintenance.
//
//   } catch (const voxa::db::FbError& e) {
//       // the guard has rolled the work back
//       voxa::TRADUZ_ERRO_CONSTRAINT(e.message());
//   }
//
// Two explanations read settings from the main database (CONFIG_VOXA and the
// lock columns of CADCLI): through the connection the caller passes, or
// else through a temporary connection opened with the main connection's
// parameters, which the central data module registers once.
#pragma once

#include "core/errors/ErrorTranslation.h"

#include <QString>
#include <optional>
#include <vector>

namespace voxa::db {
class Connection;
struct ConnectionParams;
} // namespace voxa::db

namespace voxa {

struct ConstraintTranslation {
    std::vector<ErrorBox> boxes; // shown in this order
    // Show: the change was refused; Retry: a deadlock rolled the work back and
    // the user may simply try again (the program goes on).
    ErrorAction action = ErrorAction::Show;
};

// The parameters of the main connection, for the temporary connection of the
// settings lookups (nullopt: no lookup is possible without a connection).
void setMainConnectionParams(const std::optional<db::ConnectionParams>& params);

ConstraintTranslation translateConstraintError(const QString& message, db::Connection* connection = nullptr);

// Shows the explanation's boxes; always answers true (every path explains).
bool TRADUZ_ERRO_CONSTRAINT(const QString& message, db::Connection* connection = nullptr);

} // namespace voxa
