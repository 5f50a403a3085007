// The gesture's hook and the view's call of it.
#include "view/GestureHooks.h"

#include <utility>

#include "view/VelmoraView.h"

namespace {

DragSelectionOutHook& DragOutHook()
{
    static DragSelectionOutHook hook;
    return hook;
}

}  // namespace

void SetDragSelectionOutHook(DragSelectionOutHook hook)
{
    DragOutHook() = std::move(hook);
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
