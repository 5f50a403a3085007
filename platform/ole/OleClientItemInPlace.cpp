// The container item's side of editing in place.
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Geometry.h"
#include "platform/ole/OleClientItem.h"

BOOL COleClientItem::IsInPlaceActive() const
{
    return m_nItemState == activeState || m_nItemState == activeUIState;
}

void COleClientItem::Deactivate()
{
}

void COleClientItem::DeactivateUI()
{
}

BOOL COleClientItem::SetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    (void)lpPosRect;
    (void)lpClipRect;
    return FALSE;
}

BOOL COleClientItem::CanActivate()
{
    return FALSE;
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
}

BOOL COleClientItem::OnChangeItemPosition(const CRect& rectPos)
{
    (void)rectPos;
    return FALSE;
}

BOOL COleClientItem::OnGetWindowContext(CFrameWnd** ppMainFrame, CFrameWnd** ppDocFrame)
{
    if (ppMainFrame != nullptr)
        *ppMainFrame = nullptr;
    if (ppDocFrame != nullptr)
        *ppDocFrame = nullptr;
    return FALSE;
}
