#include "DemoBalancete.h"

namespace voxa::demo {

void insertGruposBalancete(db::Transaction& tx) {
    // Group 1 (every entity) is written with the entities.
    tx.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (?, ?)"),
               {2, QStringLiteral("ADMINISTRAÇÃO INDIRETA (SEM ENTIDADES)")});
}

} // namespace voxa::demo
