// The right button's press and the pointer leaving the view. The press
// selects what lies under the pointer, so that the context menu that comes
// with the release acts on it; leaving the window while selected objects
// are moved hands the move to the drag and drop of the selection.
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "view/VelmoraView.h"

void CVelmoraView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // Any left-button gesture ignores the press, also a move of objects,
    // which runs without the capture: a new selection would change what
    // the move and its Ctrl copy work on.
    if (IsGestureRunning() || CWnd::GetCapture() == this)
        return;
    if (!IsMouseReady()) {
        CView::OnRButtonDown(nFlags, point);
        return;
    }
    // A keyboard move or turn ends before the selection changes under it.
    if (m_nKeyState != keyIdle)
        CommitKeyboardMove(0, 0, 0);
    if (m_pTextEditShape != nullptr) {
        EndTextEdit(TRUE);
        InvalidateChanged();
        UpdateWindow();
    }
    CDC* pDC = GetDC();
    m_pContext->SetDC(pDC);
    if (pDC != nullptr)
        OnPrepareDC(pDC);
    CView::OnRButtonDown(nFlags, point);
    // The default processing may activate the view and its frame; the page
    // may have gone with them.
    if (m_pPageGroup != nullptr) {
        m_pPageGroup->SetViewContext(m_pContext.get());
        RightClickSelect(nFlags, point.x, point.y);
    }
    m_pContext->SetDC(nullptr);
    if (pDC != nullptr)
        ReleaseDC(pDC);
}

void CVelmoraView::RightClickSelect(UINT nFlags, double x, double y)
{
    CDPoint pt(x, y);
    m_pContext->DeviceToPagePoint(pt);
    m_ptCur = pt;
    m_nMouseFlags = nFlags;

    // The topmost object under the pointer, or a selected one whose frame
    // the pointer touches.
    CPaint* pHit = nullptr;
    for (int i = m_pPageGroup->GetMemberCount() - 1; i >= 0 && pHit == nullptr; --i) {
        CPaint* pObject = m_pPageGroup->GetMember(i);
        if (pObject == nullptr || pObject->CheckLayer(CViewContext::kLayerHiddenOrLocked))
            continue;
        if (pObject->HitTest(m_ptCur, CViewContext::kLayerHiddenOrLocked) != nullptr
            || HitTestSelectedShape(pObject, m_ptCur))
            pHit = pObject;
    }

    if (pHit == nullptr) {
        DeselectAll(-1);
    } else {
        int nIndex = FindInSelection(pHit);
        if (nIndex < 0) {
            if ((nFlags & MK_SHIFT) == 0) {
                DeselectAll(-1);
                SelectShape(pHit, TRUE);
            } else {
                const size_t nBefore = m_selection.size();
                SelectShape(pHit, TRUE);
                // The new entry leads the selection.
                if (m_selection.size() > nBefore)
                    nIndex = static_cast<int>(m_selection.size()) - 1;
            }
        } else if ((nFlags & MK_CONTROL) != 0) {
            m_selection[static_cast<size_t>(nIndex)]->m_pSubShape = pHit;
        }
        if (nIndex > 0) {
            // Moved to the front as it is: unlike MakePrimarySelection, the
            // entry keeps its active sub-object.
            m_selection.MoveToFront(static_cast<size_t>(nIndex));
        }
        pHit->SetInteractionState(INTERACT_IDLE);
        pHit->Invalidate();
    }

    DrawSelection(m_pContext->GetDevice(), TRUE);
    m_ptPrev = m_ptCur;
    m_rcGlueFeedbackPrev.SetRectEmpty();
    m_rcGlueFeedback.SetRectEmpty();
}

LRESULT CVelmoraView::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTrackingLeave = 0;
    HideMapTip();
    // A move of guides alone keeps the capture and stays in the view.
    if (m_pContext == nullptr || m_pContext->GetInteractionMode() != modeMoveObjects
        || CountSelectedNonGuides() == 0)
        return 1;
    StopAutoScroll();
    // The move gave the capture up, so a release outside the window was
    // not heard: it ends where the view last saw the pointer.
    if (::GetAsyncKeyState(VK_LBUTTON) >= 0) {
        FinishDragOnDeactivate();
        return 1;
    }
    // Unlike Windows, the pointer is not pushed on through the edge: a
    // desktop may not move it, and the drag and drop takes the held button
    // as it is.
    StartOleDrag();
    return 1;
}
