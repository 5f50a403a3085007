// The gesture's hooks and the view's calls of them.
#include "view/GestureHooks.h"

#include <utility>

#include "view/VelmoraView.h"

namespace {

ToggleRotateToolHook& ToggleHook()
{
    static ToggleRotateToolHook hook;
    return hook;
}

DragSelectionOutHook& DragOutHook()
{
    static DragSelectionOutHook hook;
    return hook;
}

}  // namespace

void SetToggleRotateToolHook(ToggleRotateToolHook hook)
{
    ToggleHook() = std::move(hook);
}

void SetDragSelectionOutHook(DragSelectionOutHook hook)
{
    DragOutHook() = std::move(hook);
}

void CVelmoraView::ToggleRotateTool()
{
    if (ToggleHook())
        ToggleHook()(*this);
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
