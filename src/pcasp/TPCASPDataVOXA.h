// The PCASP engine's data access over the program's databases: queries on
// the PCASP database run on a connection opened for the call and closed
// after it (also when the query fails); queries on the main database run in
// a read-only transaction of their own on the main connection.
#pragma once

#include "core/db/Firebird.h"
#include "pcasp/IPCASP.h"

#include <functional>
#include <memory>

namespace voxa::pcasp {

class TPCASPDataVOXA : public IPCASPDataAccess {
public:
    // `pcasp` answers the session's connection to the PCASP database,
    // opening it when it is not open (one attachment for the session).
    TPCASPDataVOXA(db::Connection& main, std::function<db::Connection&()> pcasp);
    // A connection of its own to the database `pcaspParams` names, opened
    // at the first query and kept.
    TPCASPDataVOXA(db::Connection& main, const db::ConnectionParams& pcaspParams);

    PCASPDataPacket ConsultaPCASP(const QString& sql, const QVariantList& params = {}) override;
    PCASPDataPacket Consulta(const QString& sql, const QVariantList& params = {}) override;

private:
    db::Connection& main_;
    std::function<db::Connection&()> pcasp_;
    std::shared_ptr<db::Connection> propria_; // the connection of the second form
};

// Runs `sql` in a read-only transaction of its own and answers every row.
PCASPDataPacket queryPacket(db::Connection& con, const QString& sql, const QVariantList& params);

} // namespace voxa::pcasp
