// What a mouse gesture hands to features that come later: joining objects
// in a connect mode and the drag and drop of a selection moved out of the
// window. A hook does
// nothing until installed (the view commands install theirs; tests play
// them), except the hand-over, whose default keeps the move in the view.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/WinTypes.h"

class CPaint;
class CVelmoraView;

using ConnectShapesHook =
    std::function<void(CVelmoraView& view, const std::vector<CPaint*>& list, BOOL bStraight)>;
// Called while the button is still down, with the move mode set and
// auto-scrolling stopped.
using DragSelectionOutHook = std::function<void(CVelmoraView& view)>;

// Each installs its hook; an empty one uninstalls it.
void SetConnectShapesHook(ConnectShapesHook hook);
void SetDragSelectionOutHook(DragSelectionOutHook hook);
