// Runs the platform's message loop for tests on a real host: the messages
// are dispatched as they come while a step, tried every 20 ms, is not yet
// done, for at most ms milliseconds. True when the step was done.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

namespace testenv {

bool RunLoopUntil(const std::function<bool()>& step, DWORD ms);

}  // namespace testenv
