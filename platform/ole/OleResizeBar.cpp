// The hatched border and handles of an object active in place.
#include "platform/ole/OleResizeBar.h"

#include <algorithm>

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleIPFrameWnd.h"
#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

// Draws the hatched border of an object active in place and turns a drag on one of its eight
// handles into a new rectangle for the object. HitTestHandle and GetHandleRect share one
// numbering, and the painting, the cursor and the drag all rely on it. A drag lives in
// m_nDragHandle and m_ptDragStart from button down to button up. Nothing moves in between: only
// the release works out a rectangle, and the container item decides what to do with it.
IMPLEMENT_DYNAMIC(COleResizeBar, CControlBar)

BEGIN_MESSAGE_MAP(COleResizeBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

COleResizeBar::COleResizeBar() = default;

COleResizeBar::~COleResizeBar() = default;

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // No CBRS_ side: the in-place frame places the bar itself.
    m_dwStyle = CBRS_NOALIGN;
    // The class is registered with no cursor and no background brush, as OnSetCursor and DoPaint
    // supply both. The bar starts with an empty rectangle and shows nothing until its parent
    // places it.
    LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, nullptr);
    return CWnd::Create(lpszClass, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int COleResizeBar::GetBorderWidth()
{
    return 4;
}

// Each handle is a square as wide as the border. In a client area of 100 by 60 with n = 4, xMid is
// 48 and yMid is 28, so handle 1 is (48, 0, 52, 4) and handle 4 is (96, 56, 100, 60). The order of
// xs and ys must match the edge tables in ResizedRect and the cursor table in OnSetCursor.
CRect COleResizeBar::GetHandleRect(int nHandle) const
{
    CRect rc;
    GetClientRect(&rc);
    const int n = GetBorderWidth();
    const int xMid = rc.left + (rc.Width() - n) / 2;
    const int yMid = rc.top + (rc.Height() - n) / 2;
    const int xs[8] = {rc.left, xMid, rc.right - n, rc.right - n, rc.right - n, xMid, rc.left, rc.left};
    const int ys[8] = {rc.top, rc.top, rc.top, yMid, rc.bottom - n, rc.bottom - n, rc.bottom - n, yMid};
    if (nHandle < 0 || nHandle > 7)
        return CRect(0, 0, 0, 0);
    return CRect(xs[nHandle], ys[nHandle], xs[nHandle] + n, ys[nHandle] + n);
}

int COleResizeBar::HitTestHandle(CPoint point) const
{
    if (GetSafeHwnd() == nullptr)
        return -1;
    // In a very small bar the handles overlap, and the lowest number wins.
    for (int i = 0; i < 8; ++i) {
        if (GetHandleRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

CRect COleResizeBar::ResizedRect(const CRect& rect, int nHandle, CSize delta)
{
    CRect rc = rect;
    // Which edges each handle holds, clockwise from the top left.
    static const bool left[8] = {true, false, false, false, false, false, true, true};
    static const bool top[8] = {true, true, true, false, false, false, false, false};
    static const bool right[8] = {false, false, true, true, true, false, false, false};
    static const bool bottom[8] = {false, false, false, false, true, true, true, false};
    if (nHandle < 0 || nHandle > 7)
        return rc;
    // The edge opposite the handle stays put and limits the moving one, so a drag past it cannot
    // turn the rectangle over. With (10, 10, 50, 40), handle 4 and a delta of (-60, 5), right
    // becomes max(-10, 11) = 11 and bottom becomes 45.
    if (left[nHandle])
        rc.left = std::min(rc.left + delta.cx, rc.right - 1);
    if (right[nHandle])
        rc.right = std::max(rc.right + delta.cx, rc.left + 1);
    if (top[nHandle])
        rc.top = std::min(rc.top + delta.cy, rc.bottom - 1);
    if (bottom[nHandle])
        rc.bottom = std::max(rc.bottom + delta.cy, rc.top + 1);
    return rc;
}

void COleResizeBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    (void)pTarget;
    (void)bDisableIfNoHndler;
}

void COleResizeBar::DoPaint(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const int n = GetBorderWidth();
    CBrush hatch(HS_BDIAGONAL, ::GetSysColor(COLOR_WINDOWFRAME));
    // The side strips start below the top strip and end above the bottom one, so no corner is
    // hatched twice. The handles are filled afterwards, to lie on top of the hatching.
    const CRect strips[4] = {CRect(rc.left, rc.top, rc.right, rc.top + n),
                             CRect(rc.left, rc.bottom - n, rc.right, rc.bottom),
                             CRect(rc.left, rc.top + n, rc.left + n, rc.bottom - n),
                             CRect(rc.right - n, rc.top + n, rc.right, rc.bottom - n)};
    for (const CRect& strip : strips)
        pDC->FillRect(&strip, &hatch);
    for (int i = 0; i < 8; ++i) {
        CRect handle = GetHandleRect(i);
        pDC->FillSolidRect(&handle, ::GetSysColor(COLOR_WINDOWFRAME));
    }
}

void COleResizeBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    m_nDragHandle = HitTestHandle(point);
    if (m_nDragHandle < 0)
        return;
    m_ptDragStart = point;
    // With the capture held, the button's release reaches the bar even when the pointer has left
    // its thin border.
    SetCapture();
}

void COleResizeBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // The drag is ended before anything else, so every early return below, and whatever the
    // container does in its callback, finds no drag in progress.
    const int nHandle = m_nDragHandle;
    m_nDragHandle = -1;
    if (nHandle < 0)
        return;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const CSize delta(point.x - m_ptDragStart.x, point.y - m_ptDragStart.y);
    if (delta.cx == 0 && delta.cy == 0)
        return;
    // The container decides: it moves the object through SetItemRects.
    auto* pFrame = dynamic_cast<COleIPFrameWnd*>(GetParent());
    if (pFrame == nullptr || pFrame->GetServerDoc() == nullptr)
        return;
    COleClientItem* pItem = pFrame->GetServerDoc()->GetContainerItem();
    if (pItem == nullptr)
        return;
    pItem->OnChangeItemPosition(ResizedRect(pFrame->GetPositionRect(), nHandle, delta));
}

BOOL COleResizeBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // Handles on opposite sides share a cursor: 0 and 4 lie on one diagonal, 2 and 6 on the other.
    static const LPCTSTR cursors[8] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                       IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
    const int nHandle = HitTestHandle(point);
    if (nHandle < 0)
        return CControlBar::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursor(nullptr, cursors[nHandle]));
    return TRUE;
}
