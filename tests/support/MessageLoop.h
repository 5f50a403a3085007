// The tests' session on a real host: the GTK host on a private X server,
// and the platform's message loop run until a step is done.
#pragma once

#include <functional>
#include <string>

#include "platform/base/WinTypes.h"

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

// Dispatches the messages as they come while a step, tried every 20 ms, is
// not yet done, for at most ms milliseconds. True when the step was done.
bool RunLoopUntil(const std::function<bool()>& step, DWORD ms);

}  // namespace testenv
