// Centring a top-level window on the window it belongs to, as dialogs and
// tool windows first appear.
#pragma once

#include "platform/user/WindowTypes.h"

namespace platform {

// Moves hwnd (not sized, not activated) so that its middle is the middle of
// hwndCenter, or of its owner when hwndCenter is null, or of the screen when
// that is none, hidden or minimised; it stays on the screen.
void CenterWindowOn(HWND hwnd, HWND hwndCenter = nullptr);

}  // namespace platform
