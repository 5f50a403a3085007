// What a mouse gesture hands to a feature that comes later: the drag and
// drop of a selection moved out of the window. Until the hook is installed
// (tests play it) the move stays in the view.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

class CVelmoraView;

// Called while the button is still down, with the move mode set and
// auto-scrolling stopped.
using DragSelectionOutHook = std::function<void(CVelmoraView& view)>;

// Installs the hook; an empty one uninstalls it.
void SetDragSelectionOutHook(DragSelectionOutHook hook);
