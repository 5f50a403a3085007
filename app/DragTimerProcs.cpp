// The drag timers' callbacks: the view the drag last entered scrolls or
// shows its picture; nothing when the drag is over no map view.
#include "app/DragTimerProcs.h"

#include "document/ShapeDragState.h"
#include "view/VelmoraView.h"

namespace {

CVelmoraView* DropView()
{
    const CShapeDragState* pState = CShapeDragState::Get();
    return pState != nullptr ? dynamic_cast<CVelmoraView*>(pState->m_pDropView) : nullptr;
}

}  // namespace

void DragScrollTimerProc(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    if (CVelmoraView* pView = DropView())
        pView->OnDragScrollTimer();
}

void DragHoverTimerProc(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    if (CVelmoraView* pView = DropView())
        pView->ShowDragPicture(TRUE);
}
