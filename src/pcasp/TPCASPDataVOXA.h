// The PCASP engine's data access over the program's databases: queries on
// the PCASP database run on a connection opened for the call and closed
// after it (also when the query fails); queries on the main database run in
// a read-only transaction of their own on the main connection.
#pragma once

#include "core/db/Firebird.h"
#include "pcasp/IPCASP.h"

#include <functional>

namespace voxa::pcasp {

class TPCASPDataVOXA : public IPCASPDataAccess {
public:
    // `pcaspParams` names the PCASP database each time a query connects.
    TPCASPDataVOXA(db::Connection& main, std::function<db::ConnectionParams()> pcaspParams);
    TPCASPDataVOXA(db::Connection& main, const db::ConnectionParams& pcaspParams);

    PCASPDataPacket ConsultaPCASP(const QString& sql, const QVariantList& params = {}) override;
    PCASPDataPacket Consulta(const QString& sql, const QVariantList& params = {}) override;

private:
    db::Connection& main_;
    std::function<db::ConnectionParams()> pcaspParams_;
};

// Runs `sql` in a read-only transaction of its own and answers every row.
PCASPDataPacket queryPacket(db::Connection& con, const QString& sql, const QVariantList& params);

} // namespace voxa::pcasp
