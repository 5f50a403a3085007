// CDockContext's tracking loop and the outline it draws: the bar holds the
// capture, every move shows where the release would put the bar, and the
// release, Esc, a right press or a lost capture ends the loop.
#include "platform/mfc/DockContext.h"

#include <algorithm>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Mouse.h"

namespace {

// The outline's width: thin where the bar would dock, thick where it would
// float.
constexpr int kDockedOutline = 2;
constexpr int kFloatingOutline = 4;

BOOL Horz(DWORD dw)
{
    return (dw & CBRS_ORIENT_HORZ) != 0;
}

BOOL Vert(DWORD dw)
{
    return (dw & CBRS_ORIENT_VERT) != 0;
}

}  // namespace

void CDockContext::InitLoop(CPoint pt)
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (m_pDockSite == nullptr) {
        // Seen through a mini-frame to the frame that owns it.
        CFrameWnd* pFrame = AfxGetParentFrame(m_pBar);
        if (dynamic_cast<CMiniDockFrameWnd*>(pFrame) != nullptr)
            pFrame =
                dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetWindow(pFrame->m_hWnd, GW_OWNER)));
        m_pDockSite = pFrame;
    }
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->GetBarStyle();
    m_ptLast = m_ptStart = pt;
    m_bMoved = FALSE;
    m_dwOverDockStyle = 0;
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    // Keys held at the press count from the start.
    m_bForceFrame = ::GetKeyState(VK_CONTROL) < 0;
    m_bFlip = Horz(m_dwDockStyle) && Vert(m_dwDockStyle) && ::GetKeyState(VK_SHIFT) < 0;
}

void CDockContext::AdjustRectangle(CRect& rect, CPoint pt)
{
    const int dx = pt.x < rect.left ? pt.x - rect.left : pt.x >= rect.right ? pt.x - rect.right + 1 : 0;
    const int dy = pt.y < rect.top ? pt.y - rect.top : pt.y >= rect.bottom ? pt.y - rect.bottom + 1 : 0;
    rect.OffsetRect(dx, dy);
}

BOOL CDockContext::IsFloatHorz() const
{
    if (m_dwStyle & CBRS_SIZE_DYNAMIC)
        return TRUE;
    return Horz(m_dwStyle) != m_bFlip;
}

BOOL CDockContext::Track()
{
    const HWND hwnd = m_pBar->m_hWnd;
    if (hwnd == nullptr || m_pDockSite == nullptr)
        return FALSE;
    ::SetCapture(hwnd);
    if (::GetCapture() != hwnd)
        return FALSE;
    m_bDragging = TRUE;
    Move(m_ptLast);  // the outline shows at once, where the bar is
    bool bDone = false;
    bool bAccept = false;
    platform::RunModalLoop(
        platform::ModalKind::Capture, hwnd,
        [&] { return bDone || ::GetCapture() != hwnd || !::IsWindow(hwnd); },
        [&](MSG& msg) {
            switch (msg.message) {
            case WM_MOUSEMOVE:
                // The keys held come with every move, also those pressed
                // while another window had the focus.
                UpdateState(&m_bForceFrame, (msg.wParam & MK_CONTROL) != 0);
                UpdateState(&m_bFlip, (msg.wParam & MK_SHIFT) != 0);
                Move(msg.pt);
                return true;
            case WM_LBUTTONUP:
                Move(msg.pt);
                bAccept = true;
                bDone = true;
                return true;
            case WM_RBUTTONDOWN:
                bDone = true;
                return true;
            case WM_KEYDOWN:
            case WM_KEYUP:
            case WM_SYSKEYDOWN:
            case WM_SYSKEYUP: {
                const BOOL bDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
                if (msg.wParam == VK_CONTROL)
                    UpdateState(&m_bForceFrame, bDown);
                else if (msg.wParam == VK_SHIFT)
                    UpdateState(&m_bFlip, bDown);
                else if (msg.wParam == VK_ESCAPE && bDown)
                    bDone = true;
                return true;
            }
            default:
                // Other buttons and keys mean nothing to the drag.
                return (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                    || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
            }
        });
    // A click that never moved puts nothing anywhere: the press of a
    // double-click must leave the bar for the second one.
    const bool bPut = bAccept && m_bMoved && ::IsWindow(hwnd);
    CancelLoop();
    if (!bPut)
        return FALSE;
    EndDrag();
    return TRUE;
}

void CDockContext::CancelLoop()
{
    DrawFocusRect(TRUE);
    if (m_pBar != nullptr && m_pBar->m_hWnd != nullptr && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    m_bDragging = FALSE;
}

void CDockContext::Move(CPoint pt)
{
    const CSize offset(pt.x - m_ptLast.x, pt.y - m_ptLast.y);
    if (pt != m_ptStart)
        m_bMoved = TRUE;
    m_rectDragHorz.OffsetRect(offset);
    m_rectDragVert.OffsetRect(offset);
    m_rectFrameDragHorz.OffsetRect(offset);
    m_rectFrameDragVert.OffsetRect(offset);
    m_ptLast = pt;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    if (m_bDragging)
        DrawFocusRect();
}

DWORD CDockContext::CanDock()
{
    if (m_pDockSite == nullptr)
        return 0;
    const DWORD dwHorzSides = m_dwDockStyle & CBRS_ORIENT_HORZ;
    const DWORD dwVertSides = m_dwDockStyle & CBRS_ORIENT_VERT;
    // The orientation the bar has now (or Shift gives it) first.
    const BOOL bHorz = Horz(m_dwStyle) != m_bFlip;
    DWORD dwDock = 0;
    if (bHorz && dwHorzSides != 0)
        dwDock = m_pDockSite->CanDock(m_rectDragHorz, dwHorzSides);
    else if (!bHorz && dwVertSides != 0)
        dwDock = m_pDockSite->CanDock(m_rectDragVert, dwVertSides);
    if (dwDock != 0 || m_bFlip)
        return dwDock;
    // Then the other one, only where both outlines touch the same side:
    // the outline does not flip back and forth on a corner.
    const DWORD dwOther = bHorz ? dwVertSides : dwHorzSides;
    if (dwOther == 0)
        return 0;
    const DWORD dwByVert = m_pDockSite->CanDock(m_rectDragVert, dwOther);
    const DWORD dwByHorz = m_pDockSite->CanDock(m_rectDragHorz, dwOther);
    return dwByVert == dwByHorz ? dwByVert : 0;
}

CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle)
{
    if (m_pDockSite == nullptr || dwOverDockStyle == 0)
        return nullptr;
    CDockBar* pDockBar = nullptr;
    const CRect rect = Horz(dwOverDockStyle) ? m_rectDragHorz : m_rectDragVert;
    m_pDockSite->CanDock(rect, dwOverDockStyle, &pDockBar);
    return pDockBar;
}

void CDockContext::UpdateState(BOOL* pFlag, BOOL bNewValue)
{
    // Shift turns the bar only where it may dock both ways.
    if (pFlag == &m_bFlip)
        bNewValue = bNewValue && Horz(m_dwDockStyle) && Vert(m_dwDockStyle);
    if ((*pFlag != FALSE) == (bNewValue != FALSE))
        return;
    *pFlag = bNewValue ? TRUE : FALSE;
    if (!m_bDragging)
        return;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::DrawFocusRect(BOOL bRemoveRect)
{
    if (bRemoveRect) {
        m_outline.Hide();
        m_rectLast.SetRectEmpty();
        m_sizeLast = CSize(0, 0);
        m_bDitherLast = FALSE;
        return;
    }
    CRect rect;
    BOOL bDither = FALSE;
    if (Horz(m_dwOverDockStyle)) {
        rect = m_rectDragHorz;
    } else if (Vert(m_dwOverDockStyle)) {
        rect = m_rectDragVert;
    } else {
        rect = IsFloatHorz() ? m_rectFrameDragHorz : m_rectFrameDragVert;
        bDither = TRUE;
    }
    const int nThickness = bDither ? kFloatingOutline : kDockedOutline;
    m_outline.Show(rect, nThickness);
    m_rectLast = rect;
    m_sizeLast = CSize(nThickness, nThickness);
    m_bDitherLast = bDither;
}
