// Lifting and restoring the entities' locks in TABEMPRESA: "TDO" is the
// diário lock TRAVADIARIO, "TRA" the lock TRAVA; any other kind does nothing.
// The monthly driver and the conta-corrente generators correct locked diário
// rows between the two calls.
//
// Every entity gets its own lock date back (not the latest date of the
// group), and a later date set meanwhile is left in place. The lift, the
// caller's corrections and the restore belong together: run them in one
// transaction, most simply with TDM::comTravaLiberada / comTravaLiberada
// below, so a failure anywhere leaves every lock as it was.
#pragma once

#include "core/db/Firebird.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace voxa {

// The lock dates in force before a lift, one per entity that had one.
struct TravaAnterior {
    struct Item {
        int empresa = 0;
        QDate data;
    };
    std::vector<Item> itens;

    bool vazia() const { return itens.empty(); }
    // The latest date as "DD/MM/YYYY" (empty when none), as the old text
    // interface answered it.
    QString texto() const;
};

// Lifts the lock of entity `Entidade` or, with Todas, of every generating
// entity (GERA_AUDESP 'S') and the settings row's own entity, in `tx`.
// Answers the dates that were in force. Database errors raise.
TravaAnterior DESTRAVA_ENTIDADES(db::Transaction& tx, const QString& Tipo, const QString& Entidade,
                                 bool Todas);

// Gives each entity of `anterior` its own date back, in `tx`, unless the
// entity's current date is later (a NULL counts as the earliest date).
void TRAVA_ENTIDADES(db::Transaction& tx, const QString& Tipo, const TravaAnterior& anterior);

// Lift, work and restore in one transaction of `con`: committed when
// `trabalho` returns, rolled back (locks and work alike) when anything throws.
void comTravaLiberada(db::Connection& con, const QString& Tipo, const QString& Entidade, bool Todas,
                      const std::function<void(db::Transaction&)>& trabalho);

} // namespace voxa
