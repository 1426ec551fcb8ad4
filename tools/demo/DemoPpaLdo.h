// The demo plan's rows for the updated PPA and the LDO files: the fiscal
// goals (codes 1, 3, 5, 6) and debts ('1' funded, '2' floating), the revenue
// estimate with the court's codes (2, 59 as a deduction, 68 and 70), a
// second action record sharing the functional key of the education action
// (both with goals), and an 'AL' alteration taking effect after the second
// quadrimester.
#pragma once

#include "DemoRows.h"

namespace voxa::demo {

void insertPpaLdo(Linhas& ins);

} // namespace voxa::demo
