// REQUIRE_OR_SKIP: the guard of a test that needs something from outside the
// program (a tool such as Ghostscript, a locale, an installed font). Outside
// CI a missing need skips the test with the reason; under CI (CI set to
// anything but "", "0" or "false") it fails it, so that a broken setup never
// passes as a row of silent skips. REQUIRE_BUILT_OR_SKIP guards the same way
// what the build makes beside the tests (the program, its blank template).
#pragma once

#include <gtest/gtest.h>

namespace testenv {

// Whether the tests run under CI, from the environment variable CI.
bool RunningInCi();

}  // namespace testenv

// Macros, not functions: GTEST_SKIP and GTEST_FAIL end the calling test body
// (or SetUp) only when they are written in it. `what` names the need, `how`
// says where it comes from.
#define KESTRAV_REQUIRE_OR_SKIP_(have, what, how)                                                            \
    do {                                                                                                     \
        if (!(have)) {                                                                                       \
            if (testenv::RunningInCi())                                                                      \
                GTEST_FAIL() << "missing under CI: " << (what) << " (" << (how) << ")";                      \
            else                                                                                             \
                GTEST_SKIP() << "missing: " << (what);                                                       \
        }                                                                                                    \
    } while (0)

#define REQUIRE_OR_SKIP(have, what) KESTRAV_REQUIRE_OR_SKIP_(have, what, "scripts/setup installs it")
#define REQUIRE_BUILT_OR_SKIP(have, what) KESTRAV_REQUIRE_OR_SKIP_(have, what, "the build makes it")
