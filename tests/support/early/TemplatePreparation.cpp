// Compiled into every test executable: the set-up step that ctest runs before
// an executable's tests (VOXA_TEST_PREPARE_TEMPLATES=1, no test selected)
// builds the executable's file templates once, for all its test processes.
#include "FileTemplate.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

class PrepareTemplates : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        try {
            voxa::test::prepareTemplates();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Building the test templates failed: %s\n", e.what());
            std::exit(1);
        }
    }
};

const bool g_prepareInstalled = [] {
    if (qEnvironmentVariableIntValue("VOXA_TEST_PREPARE_TEMPLATES") != 1) return false;
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrepareTemplates);
    return true;
}();

} // namespace
