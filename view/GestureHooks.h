// What a mouse gesture hands to features that come later: the tool toggle
// of a click on a selected object and the drag and drop of a selection
// moved out of the window. A hook does nothing until installed (the view
// commands install theirs; tests play them), except the hand-over, whose
// default keeps the move in the view.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

class CVelmoraView;

using ToggleRotateToolHook = std::function<void(CVelmoraView& view)>;
// Called while the button is still down, with the move mode set and
// auto-scrolling stopped.
using DragSelectionOutHook = std::function<void(CVelmoraView& view)>;

// Each installs its hook; an empty one uninstalls it.
void SetToggleRotateToolHook(ToggleRotateToolHook hook);
void SetDragSelectionOutHook(DragSelectionOutHook hook);
