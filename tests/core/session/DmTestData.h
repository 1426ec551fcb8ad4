// The committed test-data folder (tests/data): from VOXA_TEST_DATA when the
// test runner sets it, otherwise the folder known when building.
#pragma once

#include "TestSupport.h"

namespace voxa::test {

inline QString dadosDeTeste()
{
    const QString env = testDataDir();
    return env.isEmpty() ? QStringLiteral(VOXA_DM_TEST_DATA) : env;
}

} // namespace voxa::test
