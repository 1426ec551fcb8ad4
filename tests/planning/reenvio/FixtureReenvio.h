// The plan of the planning tests with the records of the resend tests: a
// program, an action and a law whose keys and names hold a quote, and a
// marked program, action and indicator outside the plan (the marking
// window's lists do not show them).
#pragma once

#include "FixturePlanejamento.h"

namespace voxa::test {

TestDatabase bancoReenvio();

} // namespace voxa::test
