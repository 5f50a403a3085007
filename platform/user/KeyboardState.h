// The whole key state at once (GetKeyboardState), as GetKeyState reports
// each key: a program that compares many keys, or hands the state on,
// reads it in one call.
#pragma once

#include "platform/base/WinTypes.h"

// Copies the 256 virtual keys' states into lpKeyState: the high bit (0x80)
// while the key is down, the low bit (0x01) its toggle, as of the last key or
// mouse message retrieved from the queue (GetKeyState's view). FALSE, with
// nothing written, for a null buffer.
BOOL GetKeyboardState(BYTE* lpKeyState);
