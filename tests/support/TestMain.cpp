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
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("KESTRAV_CODEPAGE", "1252", 1);
    // The file printer's paper comes from the locale: A4 for every run. No
    // test talks to the machine's print scheduler; a test's own sets this.
    unsetenv("LC_ALL");
    setenv("LC_PAPER", "C", 1);
    setenv("CUPS_SERVER", (home + "/no-scheduler.sock").c_str(), 1);
    CrtSRand(1);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    testenv::RemoveTempRoot();
    return rc;
}
