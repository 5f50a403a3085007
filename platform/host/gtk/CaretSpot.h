// Where an input method shows its candidates: at the caret, given in the
// coordinates of the caret's top-level window (the window a desktop input
// method knows), without X.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform::gtkhost {

// The caret's rectangle relative to its top-level window's top-left corner,
// and that window; false when there is no caret.
bool CaretSpot(HWND& hwndTop, RECT& rc);

}  // namespace platform::gtkhost
