// The small plan of the planning tests, exercise 2017: a plan law of 2014
// (cycle 3), the LDO law, the budget law, alteration laws taking effect on
// 1 March, on 1 May (the second quadrimester's first day), on 31 August (its
// cut-off) and on 1 September (the day after), decrees of the second
// quadrimester, programs of the plan and included ones (one without
// classification, one without indicators, one excluded on the cut-off day),
// actions of two entities sharing a project/activity, indicators with and
// without court code, and resend marks.
#pragma once

#include "TestDatabase.h"
#include "planning/ContextoPlanejamento.h"

#include <QString>

namespace voxa::test {

// The fixture rows; `extra` runs after them.
TestDatabase bancoPlanejamento(const QString& extra = {});

// The run context of 5 September 2017 writing into `pasta`.
planning::ContextoPlanejamento
contextoPlanejamento(planning::Pacote pacote, std::optional<planning::Quadrimestre> q, const QString& pasta);

} // namespace voxa::test
