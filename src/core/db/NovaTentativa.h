// A unit of work that another workstation's transaction may collide with,
// run in a transaction of its own and tried once more after a conflict
// (deadlock, lock or update conflict): the first attempt was rolled back
// whole, so repeating it is safe. A second conflict is thrown to the caller.
//
//   db::comUmaNovaTentativa(conexao, [&](db::Transaction& tx) { ... });
#pragma once

#include "core/db/Firebird.h"

namespace voxa::db {

template <class F>
void comUmaNovaTentativa(Connection& conexao, F&& trabalho, TransactionOptions opcoes = {}) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            Transaction tx(conexao, opcoes);
            trabalho(tx);
            tx.commit();
            return;
        } catch (const FbError& e) {
            if (tentativa >= 2 || !e.isConcurrencyConflict()) throw;
        }
    }
}

} // namespace voxa::db
