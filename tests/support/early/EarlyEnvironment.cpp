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

#if defined(__SANITIZE_ADDRESS__)
// The Firebird client library keeps what it allocates on its first attach
// (character-set converters, its big-number tables) until the process ends;
// the leak checker should not count that as ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfbclient.so\nleak:libEngine12.so\nleak:libtommath.so\nleak:libicu\n";
}
#endif
