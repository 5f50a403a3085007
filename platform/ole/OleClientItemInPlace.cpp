// The container item's side of editing in place.
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/View.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleIPFrameWnd.h"

// Tracks whether the item is being edited in place and passes its rectangles to the server
// document and that document's in-place frame. Both activeState and activeUIState count as in
// place; DeactivateUI steps from the second down to the first, while Deactivate ends both.
// Position changes arrive through OnChangeItemPosition and run through SetItemRects, which calls
// the OnGet hooks for a rectangle the caller left null.
BOOL COleClientItem::IsInPlaceActive() const
{
    return m_nItemState == activeState || m_nItemState == activeUIState;
}

void COleClientItem::Deactivate()
{
    // An active server document does the ending itself; the state is reset here only when no such
    // document is active but the item still reads as in place.
    if (m_pServerDoc != nullptr && m_pServerDoc->IsInPlaceActive())
        m_pServerDoc->DeactivateInPlace();
    else if (IsInPlaceActive())
        m_nItemState = loadedState;
}

void COleClientItem::DeactivateUI()
{
    if (m_nItemState != activeUIState)
        return;
    // Lowered before the calls below, so a nested DeactivateUI returns at once.
    m_nItemState = activeState;
    if (m_pServerDoc != nullptr) {
        if (COleIPFrameWnd* pFrame = m_pServerDoc->GetInPlaceFrame()) {
            pFrame->OnShowControlBars(FALSE);
            pFrame->RemoveMergedMenu();
        }
    }
    OnDeactivateUI(FALSE);
}

BOOL COleClientItem::SetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    if (!IsInPlaceActive() || m_pServerDoc == nullptr)
        return FALSE;
    CRect rectPos;
    CRect rectClip;
    // Null means "ask the item"; the local rectangles outlive both calls that receive their
    // addresses.
    if (lpPosRect == nullptr) {
        OnGetItemPosition(rectPos);
        lpPosRect = &rectPos;
    }
    if (lpClipRect == nullptr) {
        OnGetClipRect(rectClip);
        if (rectClip.IsRectEmpty() && m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
            m_pView->GetClientRect(&rectClip);
        lpClipRect = &rectClip;
    }
    m_pServerDoc->OnSetItemRects(lpPosRect, lpClipRect);
    // The frame follows whatever the server document did with the rectangles.
    if (COleIPFrameWnd* pFrame = m_pServerDoc->GetInPlaceFrame())
        pFrame->RepositionFrame(lpPosRect, lpClipRect);
    return TRUE;
}

BOOL COleClientItem::CanActivate()
{
    // An iconic object or a view without a window opens in a window instead.
    return m_nDrawAspect != DVASPECT_ICON;
}

void COleClientItem::OnActivate()
{
}

void COleClientItem::OnActivateUI()
{
}

void COleClientItem::OnDeactivate()
{
}

void COleClientItem::OnDeactivateUI(BOOL bUndoable)
{
    (void)bUndoable;
}

void COleClientItem::OnGetItemPosition(CRect& rPosition)
{
    rPosition.SetRectEmpty();
}

void COleClientItem::OnGetClipRect(CRect& rClipRect)
{
    rClipRect.SetRectEmpty();
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
        m_pView->GetClientRect(&rClipRect);
}

BOOL COleClientItem::OnChangeItemPosition(const CRect& rectPos)
{
    return SetItemRects(&rectPos, nullptr);
}

BOOL COleClientItem::OnGetWindowContext(CFrameWnd** ppMainFrame, CFrameWnd** ppDocFrame)
{
    CFrameWnd* pMain = nullptr;
    CFrameWnd* pDoc = nullptr;
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) {
        pMain = dynamic_cast<CFrameWnd*>(m_pView->GetTopLevelParent());
        pDoc = m_pView->GetParentFrame();
        // When one window is both top-level and parent frame, it is reported only as the main
        // frame.
        if (pDoc == pMain)
            pDoc = nullptr;
    }
    if (ppMainFrame != nullptr)
        *ppMainFrame = pMain;
    if (ppDocFrame != nullptr)
        *ppDocFrame = pDoc;
    // Both outputs are written even when this is FALSE.
    return pMain != nullptr;
}
