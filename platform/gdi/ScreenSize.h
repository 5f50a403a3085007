// The screen's size as device contexts report it (HORZRES and VERTRES, and
// HORZSIZE and VERTSIZE from them at the screen's fixed 96 dpi). GDI sits
// below the window manager, so the desktop the window manager measures
// reaches it through a source the host layer installs; without one, DCs
// report the fixed headless screen.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform::gdi {

// Asked each time a DC is made, so a screen that changes while the program
// runs is seen by the DCs made after the change.
using ScreenSizeSource = SIZE (*)();
void SetScreenSizeSource(ScreenSizeSource source);

}  // namespace platform::gdi
