// The creation hook: a function the window manager calls for every window it
// creates, after the handle exists and before WM_NCCREATE reaches the
// window's procedure. The class library uses it to attach its window object
// (and put its own procedure in place) before the first message arrives.
#pragma once

#include "platform/user/WindowTypes.h"

namespace platform {

// The record is the one WM_NCCREATE and WM_CREATE will carry. An exception
// thrown by the hook fails the creation like one thrown by the procedure.
using WindowCreationHook = void (*)(HWND hwnd, CREATESTRUCT* pcs);

// Installs a hook (null: none) and returns the one before.
WindowCreationHook SetWindowCreationHook(WindowCreationHook hook);

}  // namespace platform
