// The main of every test executable that has no main of its own.
#include <gtest/gtest.h>

#ifdef VOXA_TESTSUPPORT_DB
#include "core/base/ThreadsDeixadas.h"
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef VOXA_TESTSUPPORT_DB
    // The process ends as the program does, the database library aside.
    voxa::fimDoProcesso(RUN_ALL_TESTS());
#else
    return RUN_ALL_TESTS();
#endif
}
