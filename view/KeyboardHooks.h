// What the keyboard hands to features that come later. A hook does nothing
// until it is installed (the view commands install theirs; tests play them).
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

class CVelmoraView;

// A plain arrow (the key code) with nothing to nudge: the selection moves to
// the neighbouring branch in the arrow's direction.
using KeyboardNavigateHook = std::function<void(CVelmoraView& view, UINT nKey)>;
// Installs the hook (an empty one uninstalls it).
void SetKeyboardNavigateHook(KeyboardNavigateHook hook);
