// CMiniFrameWnd and CMiniDockFrameWnd: the tool-caption frame, and the one a
// floating bar lives in, which fits itself around its bars, takes the first
// one's title, hides them on its close box, drags or docks them from its
// caption and wraps a dynamic bar to the width it is sized to.
#include "platform/mfc/MiniFrameWnd.h"

#include <algorithm>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DockContext.h"
#include "platform/user/Mouse.h"
#include "platform/user/SysCommand.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

namespace {

constexpr DWORD kMiniFrameStyles = MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME | MFS_MOVEFRAME
    | MFS_BLOCKSYSMENU;

// Posted to an empty floating frame: it goes once its message is taken,
// never from inside a handler of its own that the bar's leaving ran in.
constexpr UINT kDestroyIfEmpty = WM_USER + 0x7F31;

// A bar's size in a floating frame of that orientation.
CSize FloatingSize(CControlBar* pBar, BOOL bHorz)
{
    if (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC)
        return pBar->CalcDynamicLayout(0, LM_MRUWIDTH | (bHorz ? LM_HORZ : 0));
    return pBar->CalcFixedLayout(FALSE, bHorz);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
ON_WM_CLOSE()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONDBLCLK()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_WM_NCHITTEST()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_MESSAGE(WM_SIZING, OnSizing)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
ON_WM_NCPAINT()
END_MESSAGE_MAP()

CMiniFrameWnd::~CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT)
{
    // The MFS_ bits are the class library's: the window manager gets a
    // sizing frame for MFS_THICKFRAME and nothing for the others.
    DWORD dwWinStyle = dwStyle & ~kMiniFrameStyles;
    if (dwStyle & MFS_THICKFRAME)
        dwWinStyle |= WS_THICKFRAME;
    return CFrameWnd::Create(lpClassName, lpWindowName, dwWinStyle, rect, pParentWnd, nullptr,
                             dwExStyle | WS_EX_TOOLWINDOW);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // A popup owned by its frame, not a child, whatever it was asked.
    cs.style &= ~static_cast<DWORD>(WS_CHILD);
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return TRUE;
}

DWORD CMiniFrameWnd::FloatingStyle(DWORD dwBarStyle)
{
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (dwBarStyle & CBRS_SIZE_DYNAMIC)
        dwStyle |= WS_THICKFRAME;
    return dwStyle;
}

void CMiniFrameWnd::CalcBorders(LPRECT lpClientRect, DWORD dwStyle)
{
    ::AdjustWindowRectEx(lpClientRect, dwStyle & ~kMiniFrameStyles, FALSE, WS_EX_TOOLWINDOW);
}

CMiniDockFrameWnd::CMiniDockFrameWnd()
    : m_wndDockBar(TRUE)
{
}

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    if (!CMiniFrameWnd::CreateEx(0, nullptr, "", FloatingStyle(dwBarStyle), CRect(0, 0, 0, 0), pParent))
        return FALSE;
    const DWORD dwAlign = (dwBarStyle & CBRS_ALIGN_ANY) != 0 ? dwBarStyle & CBRS_ALIGN_ANY : CBRS_ALIGN_TOP;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | dwAlign, AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();  // deletes the frame
        return FALSE;
    }
    // The bars' commands and the frame's bar menu go to the frame they
    // float for, as they do from its sides.
    m_wndDockBar.SetOwner(pParent);
    if (m_wndDockBar.m_pDockSite == nullptr || m_wndDockBar.m_pDockSite == this)
        m_wndDockBar.m_pDockSite = dynamic_cast<CFrameWnd*>(pParent);
    return TRUE;
}

int CMiniDockFrameWnd::GetBarCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i) {
        if (m_wndDockBar.GetDockedControlBar(static_cast<int>(i)) != nullptr)
            ++nCount;
    }
    return nCount;
}

CControlBar* CMiniDockFrameWnd::GetBar(int nIndex) const
{
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i) {
        CControlBar* pBar = m_wndDockBar.GetDockedControlBar(static_cast<int>(i));
        if (pBar != nullptr && nIndex-- == 0)
            return pBar;
    }
    return nullptr;
}

CControlBar* CMiniDockFrameWnd::GetFirstBar() const
{
    CControlBar* pFirst = nullptr;
    for (int i = 0; i < GetBarCount(); ++i) {
        CControlBar* pBar = GetBar(i);
        if (pBar->m_hWnd != nullptr && pBar->IsVisible())
            return pBar;
        if (pFirst == nullptr)
            pFirst = pBar;
    }
    return pFirst;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    const BOOL bHorz = (m_wndDockBar.GetBarStyle() & CBRS_ORIENT_VERT) == 0;
    // The visible bars side by side along the frame's orientation.
    CSize sizeAll(0, 0);
    CControlBar* pFirstVisible = nullptr;
    for (int i = 0; i < GetBarCount(); ++i) {
        CControlBar* pBar = GetBar(i);
        // A bar on its way to a side is no longer this frame's to place.
        if (pBar->m_hWnd == nullptr || !pBar->IsVisible() || ::GetParent(pBar->m_hWnd) != m_wndDockBar.m_hWnd)
            continue;
        if (pFirstVisible == nullptr)
            pFirstVisible = pBar;
        const CSize size = FloatingSize(pBar, bHorz);
        const CPoint pt = bHorz ? CPoint(sizeAll.cx, 0) : CPoint(0, sizeAll.cy);
        CRect rcOld;
        pBar->GetWindowRect(&rcOld);
        pBar->SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // Wrapped anew, the whole bar is drawn again, not only what the
        // size uncovered.
        if (rcOld.Size() != size)
            pBar->Invalidate();
        if (bHorz) {
            sizeAll.cx += size.cx;
            sizeAll.cy = std::max(sizeAll.cy, size.cy);
        } else {
            sizeAll.cy += size.cy;
            sizeAll.cx = std::max(sizeAll.cx, size.cx);
        }
    }
    if (pFirstVisible == nullptr) {
        // Nothing to show: the frame hides, and goes when it holds no bar.
        if (IsWindowVisible())
            ShowWindow(SW_HIDE);
        if (GetBarCount() == 0)
            PostMessage(kDestroyIfEmpty, 0, 0);
        m_bInRecalcLayout = FALSE;
        return;
    }
    CString strTitle;
    pFirstVisible->GetWindowText(strTitle);
    CString strCaption;
    GetWindowText(strCaption);
    if (strCaption != strTitle)
        SetWindowText(strTitle);
    if (m_wndDockBar.m_hWnd != nullptr)
        m_wndDockBar.SetWindowPos(nullptr, 0, 0, sizeAll.cx, sizeAll.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    FitClient(sizeAll);
    if (!IsWindowVisible()) {
        m_bCaptionActive = IsOwnerActive() != FALSE;
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::FitClient(CSize sizeClient)
{
    CRect rc(0, 0, sizeClient.cx, sizeClient.cy);
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (rcWindow.Size() != rc.Size())
        SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CSize CMiniDockFrameWnd::WrapBar(CControlBar* pBar, int nLength, BOOL bHeight)
{
    if ((pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) == 0)
        return FloatingSize(pBar, (m_wndDockBar.GetBarStyle() & CBRS_ORIENT_VERT) == 0);
    const CSize size = pBar->CalcDynamicLayout(std::max(nLength, 0), LM_HORZ | (bHeight ? LM_LENGTHY : 0));
    pBar->CalcDynamicLayout(size.cx, LM_HORZ | LM_COMMIT);
    return size;
}

void CMiniDockFrameWnd::OnClose()
{
    // The close box hides the bars; the frame follows them. It is not
    // destroyed: the bars float here again when shown.
    for (int i = 0; i < GetBarCount(); ++i) {
        CControlBar* pBar = GetBar(i);
        if (pBar->m_hWnd == nullptr)
            continue;
        CFrameWnd* pSite = pBar->m_pDockSite != nullptr ? pBar->m_pDockSite : m_wndDockBar.m_pDockSite;
        if (pSite != nullptr && pSite != this)
            pSite->ShowControlBar(pBar, FALSE, FALSE);
        else
            pBar->ShowWindow(SW_HIDE);
    }
    RecalcLayout();
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION) {
        // Our drag, not the window manager's move: the bar may dock.
        CControlBar* pBar = GetFirstBar();
        if (pBar != nullptr && pBar->m_pDockContext != nullptr) {
            // On top, but the frame it floats for stays active (an
            // activation between the presses would end a double-click).
            ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            pBar->m_pDockContext->StartDrag(point);
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION) {
        CControlBar* pBar = GetFirstBar();
        if (pBar != nullptr && pBar->m_pDockContext != nullptr) {
            pBar->m_pDockContext->ToggleDocking();
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

LRESULT CMiniDockFrameWnd::OnMouseActivate(WPARAM, LPARAM)
{
    // The frame the bars float for stays the active one.
    return MA_NOACTIVATE;
}

LRESULT CMiniDockFrameWnd::OnNcHitTest(CPoint point)
{
    return CMiniFrameWnd::OnNcHitTest(point);
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // A size from outside (the desktop's own sizing on a desktop host)
    // wraps a dynamic bar to the new width as a size by the border does.
    if (!m_bInRecalcLayout && nType != SIZE_MINIMIZED && cx > 0) {
        CControlBar* pBar = GetFirstBar();
        if (pBar != nullptr && pBar->m_hWnd != nullptr && GetBarCount() == 1
            && (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC))
            WrapBar(pBar, cx, FALSE);
    }
    CMiniFrameWnd::OnSize(nType, cx, cy);
}

void CMiniDockFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CMiniFrameWnd::OnGetMinMaxInfo(lpMMI);
    // A dynamic bar may wrap to one button a row: no larger minimum than
    // the frame's borders and caption.
    CRect rc(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
    lpMMI->ptMinTrackSize.x = std::min<LONG>(lpMMI->ptMinTrackSize.x, rc.Width() + 1);
    lpMMI->ptMinTrackSize.y = std::min<LONG>(lpMMI->ptMinTrackSize.y, rc.Height() + 1);
}

LRESULT CMiniDockFrameWnd::OnSizing(WPARAM wParam, LPARAM lParam)
{
    auto* prc = reinterpret_cast<RECT*>(lParam);
    CControlBar* pBar = GetFirstBar();
    if (prc == nullptr || pBar == nullptr || pBar->m_hWnd == nullptr || GetBarCount() != 1
        || (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) == 0)
        return Default();
    CRect rcBorders(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rcBorders, GetStyle(), FALSE, GetExStyle());
    const int cxBorders = rcBorders.Width();
    const int cyBorders = rcBorders.Height();
    // The top and bottom edges ask for a height, every other edge and the
    // corners for a width.
    const bool bHeight = wParam == WMSZ_TOP || wParam == WMSZ_BOTTOM;
    const int nLength = bHeight ? (prc->bottom - prc->top) - cyBorders : (prc->right - prc->left) - cxBorders;
    const CSize size = WrapBar(pBar, nLength, bHeight);
    const int cx = size.cx + cxBorders;
    const int cy = size.cy + cyBorders;
    // The edges the pointer does not hold stay where they are.
    if (wParam == WMSZ_LEFT || wParam == WMSZ_TOPLEFT || wParam == WMSZ_BOTTOMLEFT)
        prc->left = prc->right - cx;
    else
        prc->right = prc->left + cx;
    if (wParam == WMSZ_TOP || wParam == WMSZ_TOPLEFT || wParam == WMSZ_TOPRIGHT)
        prc->top = prc->bottom - cy;
    else
        prc->bottom = prc->top + cy;
    return TRUE;
}

LRESULT CMiniDockFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    CControlBar* pBar = GetFirstBar();
    const bool bShow = pBar != nullptr && pBar->m_hWnd != nullptr && pBar->IsVisible();
    CString strTitle;
    CString strCaption;
    if (bShow) {
        pBar->GetWindowText(strTitle);
        GetWindowText(strCaption);
    }
    if (bShow != (IsWindowVisible() != FALSE) || strTitle != strCaption || pBar == nullptr)
        RecalcLayout();
    if (m_hWnd != nullptr && IsWindowVisible() && (IsOwnerActive() != FALSE) != m_bCaptionActive)
        SendMessage(WM_NCACTIVATE, IsOwnerActive(), 0);
    return 0;
}

BOOL CMiniDockFrameWnd::IsOwnerActive() const
{
    const HWND hwndActive = ::GetActiveWindow();
    if (hwndActive == nullptr)
        return FALSE;
    const HWND hwndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    return hwndActive == m_hWnd || hwndActive == hwndOwner
        || (hwndOwner != nullptr && ::GetWindow(hwndActive, GW_OWNER) == hwndOwner);
}

LRESULT CMiniDockFrameWnd::OnNcActivate(WPARAM wParam, LPARAM lParam)
{
    const BOOL bActive = wParam != 0 || IsOwnerActive();
    m_bCaptionActive = bActive != FALSE;
    return DefWindowProc(WM_NCACTIVATE, bActive, lParam);
}

void CMiniDockFrameWnd::OnNcPaint()
{
    // The window manager paints the frame as its own activation says; the
    // caption then takes the owner's.
    Default();
    if (m_bCaptionActive)
        DefWindowProc(WM_NCACTIVATE, TRUE, 0);
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDestroyIfEmpty) {
        if (GetBarCount() == 0)
            DestroyWindow();  // deletes the frame
        return 0;
    }
    ++m_nInWindowProc;
    LRESULT lResult = 0;
    try {
        lResult = CMiniFrameWnd::WindowProc(message, wParam, lParam);
    } catch (...) {
        if (--m_nInWindowProc == 0 && m_bDeletePending)
            CMiniFrameWnd::PostNcDestroy();  // deletes the frame
        throw;
    }
    if (--m_nInWindowProc == 0 && m_bDeletePending)
        CMiniFrameWnd::PostNcDestroy();  // deletes the frame
    return lResult;
}

void CMiniDockFrameWnd::PostNcDestroy()
{
    if (m_nInWindowProc > 0) {
        m_bDeletePending = true;
        return;
    }
    CMiniFrameWnd::PostNcDestroy();
}
