// The drop target that hands drags to the sizable bar, its dock context and
// the bar itself.
#include "library/SizableBar.h"

#include "platform/mfc/MiniFrameWnd.h"
#include "platform/mfc/Wnd.h"

namespace {

// False for a null window. IsKindOf also accepts classes derived from CControlBar, so the sizable
// bar itself passes. The five handlers below ask this before calling m_bar.
bool IsControlBar(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar));
}

}  // namespace

// --- The drop target ---------------------------------------------------------------

DROPEFFECT CSizableBarDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point)
{
    return IsControlBar(pWnd) ? m_bar.OnDragEnter(pWnd, pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CSizableBarDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                             CPoint point)
{
    return IsControlBar(pWnd) ? m_bar.OnDragOver(pWnd, pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void CSizableBarDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (IsControlBar(pWnd))
        m_bar.OnDragLeave(pWnd);
}

BOOL CSizableBarDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                                   CPoint point)
{
    return IsControlBar(pWnd) ? m_bar.OnDrop(pWnd, pDataObject, dropEffect, point) : FALSE;
}

DROPEFFECT CSizableBarDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    return IsControlBar(pWnd) ? m_bar.OnDragScroll(pWnd, dwKeyState, point) : DROPEFFECT_NONE;
}

// --- The dock context ----------------------------------------------------------------

void CSizableBarDockContext::StartDrag(CPoint pt)
{
    // Measuring the bar needs a live window, and a drag already under way is not begun a second
    // time.
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr || m_bDragging)
        return;
    InitLoop(pt);
    if (m_pDockSite == nullptr)
        return;
    CSize sizeHorz, sizeVert, sizeFloat;
    // A dynamic bar is measured three ways, and LM_MRUWIDTH asks for the floating size it last
    // used. A fixed bar has only two sizes, so it floats in its horizontal one.
    if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        sizeHorz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
        sizeVert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
        sizeFloat = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    } else {
        sizeHorz = m_pBar->CalcFixedLayout(FALSE, TRUE);
        sizeVert = m_pBar->CalcFixedLayout(FALSE, FALSE);
        sizeFloat = sizeHorz;
    }
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    // The outlines start at the bar's own corner and differ only in size, so they still need
    // moving to the pointer.
    m_rectDragHorz = CRect(rect.TopLeft(), sizeHorz);
    m_rectDragVert = CRect(rect.TopLeft(), sizeVert);
    const DWORD dwFrameStyle = CMiniFrameWnd::FloatingStyle(m_dwStyle);
    m_rectFrameDragHorz = CRect(rect.TopLeft(), sizeFloat);
    // CalcBorders grows the client size to that of a whole floating frame. This comes before the
    // copy and the centring below, which use the full height.
    CMiniFrameWnd::CalcBorders(&m_rectFrameDragHorz, dwFrameStyle);
    m_rectFrameDragVert = m_rectFrameDragHorz;
    // With the pointer at y 300 and a frame outline 80 high at top 200, the shift is 300 - 40 -
    // 200 = 60, so the outline spans 260 to 340.
    if (!m_pBar->IsFloating()) {
        // From a side the floating outline hangs centred on the pointer's
        // height, and the outline of the other orientation comes to it.
        for (CRect* pFrame : {&m_rectFrameDragHorz, &m_rectFrameDragVert})
            pFrame->OffsetRect(0, pt.y - pFrame->Height() / 2 - pFrame->top);
        // The outline of the bar's present orientation stays over the bar. Only the other one
        // moves: its left edge to the pointer, or its middle to the pointer's height.
        if (m_pBar->IsHorzDocked())
            m_rectDragVert.OffsetRect(pt.x - m_rectDragVert.left, 0);
        else
            m_rectDragHorz.OffsetRect(0, pt.y - m_rectDragHorz.Height() / 2 - m_rectDragHorz.top);
    }
    // AdjustRectangle shifts an outline just far enough to reach the pointer. All four must be
    // final before Track, which runs the drag from them.
    AdjustRectangle(m_rectDragHorz, pt);
    AdjustRectangle(m_rectDragVert, pt);
    AdjustRectangle(m_rectFrameDragHorz, pt);
    AdjustRectangle(m_rectFrameDragVert, pt);
    Track();
}

// --- The bar ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSizableBar, CControlBar)

BEGIN_MESSAGE_MAP(CSizableBar, CControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSizableBar::CSizableBar()
    : m_dropTarget(*this)
{
}

CSizableBar::~CSizableBar() = default;

void CSizableBar::EnableDocking(DWORD dwDockStyle)
{
    // This must precede the base call: MFC's EnableDocking makes a plain CDockContext when it
    // finds none, and drags would then miss the StartDrag above.
    if (m_pDockContext == nullptr)
        m_pDockContext = new CSizableBarDockContext(this);
    CControlBar::EnableDocking(dwDockStyle);
}

int CSizableBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CControlBar::OnCreate(lpcs) == -1)
        return -1;
    // Registering needs the window handle, so it follows the base creation.
    m_dropTarget.Register(this);
    // A dock context of its own from the start: the frame enables docking
    // through the base class.
    if (m_pDockContext == nullptr)
        m_pDockContext = new CSizableBarDockContext(this);
    return 0;
}

void CSizableBar::OnDestroy()
{
    // Revoked while the window still exists, before the base class handles its end.
    m_dropTarget.Revoke();
    CControlBar::OnDestroy();
}
