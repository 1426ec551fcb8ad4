// The main of every test executable that has no main of its own.
#include "PastaDoProcesso.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The process ends as the program does, its folder removed.
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
