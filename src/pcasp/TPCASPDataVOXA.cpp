// The PCASP engine's data access over the main and PCASP databases.
#include "pcasp/TPCASPDataVOXA.h"

namespace voxa::pcasp {

// Runs the engine's queries and copies each result into a PCASPDataPacket. Consulta uses main_,
// while ConsultaPCASP calls pcasp_ anew for each query, so that function decides when its
// connection opens. Both end in queryPacket.
TPCASPDataVOXA::TPCASPDataVOXA(db::Connection& main, std::function<db::Connection&()> pcasp)
    : main_(main)
    , pcasp_(std::move(pcasp)) {}

TPCASPDataVOXA::TPCASPDataVOXA(db::Connection& main, const db::ConnectionParams& pcaspParams)
    : main_(main)
    , propria_(std::make_shared<db::Connection>()) {
    // Holds the parameters by value because the opening happens later, and the raw pointer stays
    // valid while propria_ is held.
    pcasp_ = [c = propria_.get(), pcaspParams]() -> db::Connection& {
        if (!c->isOpen()) c->open(pcaspParams);
        return *c;
    };
}

PCASPDataPacket queryPacket(db::Connection& con, const QString& sql, const QVariantList& params) {
    db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql);
    // Parameters are bound by position from 0, in the order of the question marks.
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
    // Every cell is already in the packet here.
    tx.commit();
    return packet;
}

PCASPDataPacket TPCASPDataVOXA::ConsultaPCASP(const QString& sql, const QVariantList& params) {
    return queryPacket(pcasp_(), sql, params);
}

PCASPDataPacket TPCASPDataVOXA::Consulta(const QString& sql, const QVariantList& params) {
    return queryPacket(main_, sql, params);
}

} // namespace voxa::pcasp
