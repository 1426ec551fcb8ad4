// The PPA and LDO rows added to the plan of the planning tests: the fiscal
// goals (codes 1, 3, 5, 6) and debts ('1', '2'), the revenue estimate with
// its cadastre (codes 2, 59, 68, 70, a code outside the court's table and a
// row that is not an estimate), a second action record sharing the
// functional key of action 1 (both with goals), an 'AL' alteration in force
// in the first quadrimester and the one after the cut-off, and action 2
// excluded by the law taking effect on 1 September.
#pragma once

#include "../FixturePlanejamento.h"

#include "planning/ContextoPlanejamento.h"

namespace voxa::test {

// The plan with the rows above; `extra` runs after them.
TestDatabase bancoPpaLdo(const QString& extra = {});

} // namespace voxa::test
