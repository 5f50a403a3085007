// REQUIRE_OR_SKIP: the guard of a test that needs something from outside the
// program (a tool such as Ghostscript, a locale, an installed font). Outside
// CI a missing need skips the test with the reason; under CI (CI set to
// anything but "", "0" or "false") it fails it, so that a broken setup never
// passes as a row of silent skips.
#pragma once

#include <gtest/gtest.h>

namespace testenv {

// Whether the tests run under CI, from the environment variable CI.
bool RunningInCi();

}  // namespace testenv

// A macro, not a function: GTEST_SKIP and GTEST_FAIL end the calling test
// body (or SetUp) only when they are written in it. `what` names the need.
#define REQUIRE_OR_SKIP(have, what)                                                                          \
    do {                                                                                                     \
        if (!(have)) {                                                                                       \
            if (testenv::RunningInCi())                                                                      \
                GTEST_FAIL() << "missing under CI: " << (what) << " (scripts/setup installs it)";            \
            else                                                                                             \
                GTEST_SKIP() << "missing: " << (what);                                                       \
        }                                                                                                    \
    } while (0)
