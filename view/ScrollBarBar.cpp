// The scroll-bar bar of a map view's child frame: creation with its one
// control, layout one scroll bar thick, and the control's notifications
// passed to the owner.
#include "view/ScrollBarBar.h"

#include "platform/user/ControlStyles.h"
#include "platform/user/Cursor.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

// clang-format off
BEGIN_MESSAGE_MAP(CScrollBarBar, CControlBar)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()
// clang-format on

BOOL CScrollBarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    dwStyle |= WS_CLIPSIBLINGS;
    // Set before the window exists, because CWnd::Create sends WM_CREATE before it returns.
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    return CWnd::Create(lpszClass, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

CSize CScrollBarBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The base's length along the bar is kept; a vertical bar also takes the height of a
    // horizontal scroll bar as its width.
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    (bHorz ? size.cy : size.cx) = ::GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

void CScrollBarBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

int CScrollBarBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Remembered so that OnSize moves the control only when the client area really changes.
    GetClientRect(&m_rcClient);
    const DWORD dwStyle = GetStyle();
    DWORD dwBarStyle = 0;
    // The right-hand bits are tested first, so a style with both sets gives a vertical control.
    // With neither set, dwBarStyle stays 0 and the bar is created without a control.
    if ((dwStyle & (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)) != 0)
        dwBarStyle = WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN;
    else if ((dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)) != 0)
        dwBarStyle = WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN;
    // A control that cannot be created does not fail the bar; OnSize therefore tests its handle.
    if (dwBarStyle != 0 && m_wndScrollBar.Create(dwBarStyle, m_rcClient, this, kScrollBarId)) {
        SCROLLINFO info = {};
        // All values read here are overwritten: range, page and position start at 0, so there is
        // nothing to scroll yet.
        m_wndScrollBar.GetScrollInfo(&info, SIF_ALL);
        info.fMask = SIF_ALL;
        info.nMin = info.nMax = 0;
        info.nPage = 0;
        info.nPos = info.nTrackPos = 0;
        m_wndScrollBar.SetScrollInfo(&info, FALSE);
    }
    return 0;
}

void CScrollBarBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    CRect rc;
    GetClientRect(&rc);
    if (rc == m_rcClient)
        return;
    m_rcClient = rc;
    if (m_wndScrollBar.GetSafeHwnd() != nullptr)
        m_wndScrollBar.MoveWindow(0, 0, rc.Width(), rc.Height(), TRUE);
}

BOOL CScrollBarBar::OnEraseBkgnd(CDC*)
{
    // The control covers the whole client area.
    return TRUE;
}

void CScrollBarBar::OnPaint()
{
    // Nothing is drawn, but the BeginPaint and EndPaint pair marks the area as painted. Without it
    // Windows would keep sending WM_PAINT.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

void CScrollBarBar::OnSysColorChange()
{
    CControlBar::OnSysColorChange();
    Invalidate(TRUE);
}

void CScrollBarBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanging(lpwndpos);
}

void CScrollBarBar::OnVScroll(UINT, UINT, CScrollBar*)
{
    // The handler's own arguments are left unused, as ForwardToOwner takes the raw values from the
    // current message.
    ForwardToOwner(WM_VSCROLL);
}

void CScrollBarBar::OnHScroll(UINT, UINT, CScrollBar*)
{
    ForwardToOwner(WM_HSCROLL);
}

void CScrollBarBar::ForwardToOwner(UINT message)
{
    // This is the message being handled, so it is valid only when called from within a handler.
    // Its lParam still names the scroll-bar control, not this bar.
    const MSG* pMsg = GetCurrentMessage();
    // SendMessage waits until the owner has handled the scroll; without an owner the notification
    // is dropped.
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(message, pMsg->wParam, pMsg->lParam);
}
