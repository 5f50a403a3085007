// Live windows for tests that need a real window handle without a driver
// (the clipboard's opener and owner): hidden top-level windows with the
// default procedure, one per name.
#pragma once

#include "platform/base/WinTypes.h"

namespace testenv {

// The window of that name, made on first use and again once it was destroyed
// (by the test, or by a window-manager reset).
HWND TestWindow(const char* name);
// Destroys every window TestWindow made.
void DestroyTestWindows();

}  // namespace testenv
