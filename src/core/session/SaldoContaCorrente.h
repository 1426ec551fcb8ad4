// The SELECT of conta-corrente balances of one conta-corrente type: the
// diário CONDIA_TCE joined with the chart CONPLA_TCE, summed per key of the
// type. The statement is assembled from fixed pieces; every value (the
// type marker, the account, the entities) is a bound parameter.
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <vector>

namespace voxa {

struct SqlComParametros {
    QString sql;                       // empty: nothing to select
    std::vector<db::Value> parametros; // in the order of the '?'
    bool vazio() const { return sql.isEmpty(); }
};

// The key columns of the type marker "(n)" ("" for a marker outside the
// table).
QString chavesContaCorrente(const QString& marcador);

struct FiltroSaldoContaCorrente {
    QString especific;      // the chart's ESPECIFIC text looked for, e.g. "(14)"
    QString balco;          // one account, or empty
    int modo = 0;           // 1: only keys whose balance is not zero
    QString ug;             // an entity (with those under its AUDESP code), or empty
    bool soZerados = false; // only accounts whose total balance is zero
    // A further condition written by the caller, with '?' for its values.
    QString condicaoExtra;
    std::vector<db::Value> parametrosExtra;
};

// Assembles the statement. `ugsMesmoCodigo` are the entities reported under
// the settings row's AUDESP code (used with `ug`).
SqlComParametros montarSqlSaldoContaCorrente(const FiltroSaldoContaCorrente& filtro,
                                             const std::vector<int>& ugsMesmoCodigo);

} // namespace voxa
