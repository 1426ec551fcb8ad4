// The PCASP engine's data access over the main and PCASP databases.
#include "pcasp/TPCASPDataVOXA.h"

namespace voxa::pcasp {

TPCASPDataVOXA::TPCASPDataVOXA(db::Connection& main, std::function<db::ConnectionParams()> pcaspParams)
    : main_(main)
    , pcaspParams_(std::move(pcaspParams)) {}

TPCASPDataVOXA::TPCASPDataVOXA(db::Connection& main, const db::ConnectionParams& pcaspParams)
    : TPCASPDataVOXA(main, [pcaspParams] { return pcaspParams; }) {}

PCASPDataPacket queryPacket(db::Connection& con, const QString& sql, const QVariantList& params) {
    db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql);
    for (int i = 0; i < params.size(); ++i)
        st.bind(i, db::Value::fromVariant(params.at(i)));
    PCASPDataPacket packet;
    auto rows = st.query();
    packet.columns = rows.columnNames();
    while (rows.next()) {
        QVariantList row;
        row.reserve(rows.columnCount());
        for (int c = 0; c < rows.columnCount(); ++c)
            row.append(rows.value(c).toVariant());
        packet.rows.append(row);
    }
    tx.commit();
    return packet;
}

PCASPDataPacket TPCASPDataVOXA::ConsultaPCASP(const QString& sql, const QVariantList& params) {
    db::Connection con;
    con.open(pcaspParams_());
    // The connection closes when it goes out of scope, also on an error.
    PCASPDataPacket packet = queryPacket(con, sql, params);
    con.close();
    return packet;
}

PCASPDataPacket TPCASPDataVOXA::Consulta(const QString& sql, const QVariantList& params) {
    return queryPacket(main_, sql, params);
}

} // namespace voxa::pcasp
