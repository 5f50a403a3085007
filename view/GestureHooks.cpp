// The gesture's hooks and the view's calls of them.
#include "view/GestureHooks.h"

#include <utility>

#include "view/VelmoraView.h"

namespace {

ConnectShapesHook& ConnectHook()
{
    static ConnectShapesHook hook;
    return hook;
}

DragSelectionOutHook& DragOutHook()
{
    static DragSelectionOutHook hook;
    return hook;
}

}  // namespace

void SetConnectShapesHook(ConnectShapesHook hook)
{
    ConnectHook() = std::move(hook);
}

void SetDragSelectionOutHook(DragSelectionOutHook hook)
{
    DragOutHook() = std::move(hook);
}

void CVelmoraView::ConnectShapes(const std::vector<CPaint*>& list, BOOL bStraight)
{
    if (ConnectHook() && list.size() > 1)
        ConnectHook()(*this, list, bStraight);
}

void CVelmoraView::DragSelectionOut()
{
    if (DragOutHook()) {
        DragOutHook()(*this);
        return;
    }
    // No drag and drop yet: the view takes the pointer back, so the move
    // goes on outside the window and its release completes it there.
    if (GetSafeHwnd() != nullptr && CWnd::GetCapture() != this)
        SetCapture();
}
