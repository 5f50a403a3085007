// The library's place in the process: its resource module joins the
// resource chain when the library loads (after the program's module, before
// the engine's) and stays until the process ends.
#pragma once

#include "platform/base/WinTypes.h"

// The handle naming the library's own resource module: a lookup given it
// searches the library's resources alone.
HINSTANCE PellomarResourceHandle();
