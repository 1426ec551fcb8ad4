// The main of every test executable that has no main of its own.
#include <gtest/gtest.h>

#ifdef VOXA_TESTSUPPORT_DB
#include "core/base/ThreadsDeixadas.h"
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef VOXA_TESTSUPPORT_DB
    // A run's worker left behind must not meet the exit handlers.
    return voxa::fimDoProcesso(RUN_ALL_TESTS());
#else
    return RUN_ALL_TESTS();
#endif
}
