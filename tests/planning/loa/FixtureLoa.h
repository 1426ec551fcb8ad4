// The budget of the LOA tests on top of the planning tests' plan (exercise
// 2017, plan of 2014, LDO of 2017: the year column ANO4): budget lines of
// programs of type 'P', 'A' and 'X', one without a PPA action, one of
// unknown court codes; PPA actions found in each tier of the goal search
// and two in one classification; a special ('ES') line and an 'EX' line;
// decrees in May, June and July only (none in the first quadrimester), one
// with launches in two years; launches of kinds 1, 2 and 3, a reducing one
// of kind 2 on a supplementary line, one without decree, one after the
// second quadrimester's cut-off; revenue cards and their alterations.
#pragma once

#include "TestDatabase.h"

#include <QString>

namespace voxa::test {

// The planning fixture with the budget rows; `extra` runs after them.
TestDatabase bancoLoa(const QString& extra = {});

} // namespace voxa::test
