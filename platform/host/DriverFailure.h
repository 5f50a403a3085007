// CDriverFailure: how the headless host and the test driver end a test that
// cannot go on: a message loop waiting for something that nothing will
// deliver, or a modal window or message box that no answer was registered
// for. It is deliberately not a CException, so the program's own handlers
// cannot swallow it on its way out of the loops.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

class CDriverFailure : public std::runtime_error {
public:
    explicit CDriverFailure(const std::string& what);
};

// "class "caption" #id (0x...)": how failures name a window.
std::string DescribeWindow(HWND hwnd);
// The active, capture and modal windows: the state a stalled wait reports.
std::string DescribeWaitState();

}  // namespace platform
