// The records the database engine read (from the tables, sequentially or by
// an index), from the monitoring tables: the engine's own count of the rows
// a piece of work read, the same for both sides of a benchmark whatever
// layer fetched them. The count is the database's, every attachment
// together: the sides of a benchmark run one at a time.
//
//   const long long lidos = bench::registrosLidosEm(con, [&] { trabalho(); });
#pragma once

#include "core/db/Firebird.h"

namespace voxa::bench {

// Each call takes a snapshot of its own (a transaction of its own).
inline long long registrosLidos(db::Connection& con) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return tx
        .scalar(QStringLiteral("SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS FROM MON$DATABASE D"
                               " INNER JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = D.MON$STAT_ID"))
        .toInt64();
}

// The records read while `trabalho` ran.
template <class F> long long registrosLidosEm(db::Connection& con, F&& trabalho) {
    const long long antes = registrosLidos(con);
    trabalho();
    return registrosLidos(con) - antes;
}

} // namespace voxa::bench
