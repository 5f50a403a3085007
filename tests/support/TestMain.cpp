// The main of every test program: fixes the process state that tests rely on
// before any test runs, and removes the temporary folder afterwards.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "platform/base/Random.h"
#include "tests/support/TestEnv.h"

namespace testenv {
void RemoveTempRoot();
}

// LeakSanitizer's built-in suppressions. The platform library defines this
// hook for fontconfig's leak (platform/gdi/FontMatch.cpp), and a definition in
// the program replaces that one, so its line is repeated here. The other is
// glibc's: with LOCPATH set, newlocale builds its search path with argz and
// never frees it (the date functions make their time locale that way once).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:__argz_add_sep\n";
}
#endif

int main(int argc, char** argv)
{
#ifdef KESTRAV_TEST_LOCPATH
    // The locales the build compiles for the tests (CTest sets this too);
    // glibc reads LOCPATH at every setlocale call.
    setenv("LOCPATH", KESTRAV_TEST_LOCPATH, 0);
#endif
    std::setlocale(LC_ALL, "C");
    // Nothing a test does may touch the user's own settings.
    std::string home = testenv::MakeTempDir("home");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("KESTRAV_CODEPAGE", "1252", 1);
    CrtSRand(1);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    testenv::RemoveTempRoot();
    return rc;
}
