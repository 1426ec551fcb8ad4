/*
 * Fills BALANCETE_DETALHA straight from the chart with one INSERT ... SELECT; EXISTS adds an
 * account once, however many entries it has.
 */
#include "DemoBalanceteDetalhe.h"

namespace voxa::demo {

void insertBalanceteDetalhe(db::Transaction& tx) {
    tx.execute(QStringLiteral("INSERT INTO BALANCETE_DETALHA (BALCO) SELECT C.BALCO FROM CONPLA_TCE C "
                              "WHERE C.TIPO = 'A' AND C.TAG IN (?, ?, ?, ?, ?, ?) "
                              "AND EXISTS (SELECT 1 FROM CONDIA_TCE B WHERE B.BALCO = C.BALCO)"),
               {2, 3, 22, 23, 25, 99});
}

} // namespace voxa::demo
