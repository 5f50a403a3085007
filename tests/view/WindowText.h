// A window's text as the tests of the view's dialogs and bars read it back.
#pragma once

#include "platform/base/String.h"
#include "platform/user/Window.h"

namespace viewtest {

// The window's text (at most 255 bytes).
inline CString TextOf(HWND hwnd)
{
    char buffer[256] = {};
    ::GetWindowText(hwnd, buffer, sizeof(buffer));
    return CString(buffer);
}

}  // namespace viewtest
