// The tests' session on a real host: the GTK host on a private X server,
// and the platform's message loop run until a step is done.
#pragma once

#include <functional>
#include <string>

#include "platform/base/WinTypes.h"
#include "tests/support/Require.h"

class CWinThread;

namespace platform {
class CGtkHost;
}

namespace testenv {

// Starts a private X server of cx x cy and the GTK host on it, once per test
// program (later calls answer the same host; the server ends with the
// program). Nothing of the user's desktop reaches the tests: the plain input
// method, no accessibility bus, no settings daemon. Null, with error, when
// either cannot start.
platform::CGtkHost* StartGtkHost(int cx, int cy, std::string& error);

// The deadline of a wait for what a step of a test sets off (a window that
// shows, a tool that ends, a drop answered): reached only when the test is
// failing, so it is long enough for a loaded machine under the sanitizers.
// The waits end as soon as their condition holds.
constexpr DWORD kPatientMs = 60000;

// Dispatches the messages as they come while a step, tried every 20 ms, is
// not yet done, for at most ms milliseconds. True when the step was done.
bool RunLoopUntil(const std::function<bool()>& step, DWORD ms);

// The loop turned as the program's main loop turns it: each message goes
// through the thread's loop step (PumpMessage, the windows' pre-translation
// first) until done answers true (true), WM_QUIT comes or ms have passed
// (false). A timer wakes the wait every 20 ms to ask done again.
bool RunAppLoopUntil(CWinThread& thread, const std::function<bool()>& done, DWORD ms);

}  // namespace testenv

// In a fixture's SetUp (or a test body): host set to StartGtkHost's answer;
// when there is none, the test ends as REQUIRE_OR_SKIP ends it, skipped with
// the reason or, under CI, failed. TearDown then finds host null.
#define REQUIRE_GTK_HOST(host, cx, cy)                                                                       \
    do {                                                                                                     \
        std::string strGtkHostError_;                                                                        \
        (host) = testenv::StartGtkHost((cx), (cy), strGtkHostError_);                                        \
        REQUIRE_OR_SKIP((host) != nullptr, "an X server and the GTK host: " + strGtkHostError_);             \
    } while (0)
