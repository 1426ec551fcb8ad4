// Compiled into every test executable: fixes the test environment (time zone,
// locale, offscreen Qt platform, data folders) before main runs, so that
// tests with a main of their own get it too.
#include "TestSupport.h"

namespace {

const bool g_environmentReady = [] {
    voxa::test::prepareEnvironment();
    return true;
}();

} // namespace
