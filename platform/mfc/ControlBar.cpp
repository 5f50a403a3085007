// CControlBar: a bar's strip of its frame (WM_SIZEPARENT), its borders and
// background, delayed showing and hiding, the idle-time command update and
// the commands its controls send on to the owner.
#include "platform/mfc/ControlBar.h"

#include <algorithm>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_WINDOWPOSCHANGED()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_DESTROY()
ON_WM_SYSCOLORCHANGE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_WM_TIMER()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    // A bar still holding its window goes with it (the window's messages
    // then reach CWnd's handlers only).
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    const DWORD dwOld = m_dwStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    if (m_hWnd != nullptr && ((dwOld ^ m_dwStyle) & (CBRS_BORDER_ANY | CBRS_BORDER_3D | CBRS_ALIGN_ANY)) != 0)
        Invalidate();
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = std::max(cxLeft, 0);
    m_cyTopBorder = std::max(cyTop, 0);
    m_cxRightBorder = std::max(cxRight, 0);
    m_cyBottomBorder = std::max(cyBottom, 0);
}

void CControlBar::SetBorders(LPCRECT lpRect)
{
    if (lpRect != nullptr)
        SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
}

BOOL CControlBar::IsFloating() const
{
    return FALSE;
}

void CControlBar::OnDestroy()
{
    CWnd::OnDestroy();
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // What the borders and margins take of an empty inside.
    CRect rcInside(0, 0, 0, 0);
    CalcInsideRect(rcInside, bHorz);
    const int cxFrame = rcInside.left - rcInside.right;
    const int cyFrame = rcInside.top - rcInside.bottom;
    CSize size(cxFrame, cyFrame);
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & kDelayHide)
        return FALSE;
    return (m_nStateFlags & kDelayShow) != 0 || (m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0);
}

void CControlBar::DelayShow(BOOL bShow)
{
    m_nStateFlags &= ~static_cast<UINT>(kDelayShow | kDelayHide);
    const BOOL bVisible = m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= kDelayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= kDelayHide;
}

BOOL CControlBar::ApplyDelayedShow()
{
    const UINT nFlags = m_nStateFlags;
    m_nStateFlags &= ~static_cast<UINT>(kDelayShow | kDelayHide);
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    int nCmdShow = -1;
    if ((nFlags & kDelayShow) && !bVisible)
        nCmdShow = SW_SHOWNOACTIVATE;
    else if ((nFlags & kDelayHide) && bVisible)
        nCmdShow = SW_HIDE;
    if (nCmdShow < 0)
        return FALSE;
    ShowWindow(nCmdShow);
    return TRUE;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return AfxGetParentFrame(this);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // Bars and the view meet edge to edge: each paints only itself.
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // A bar made without SetBarStyle takes its side and borders from the
    // window style.
    if (m_dwStyle == 0)
        m_dwStyle = static_cast<DWORD>(lpcs->style) & CBRS_ALL;
    return 0;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: {
        // The bar's own map (and the control's reflected entries) first.
        LRESULT lResult = 0;
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        if (pOwner != nullptr && pOwner->m_hWnd != m_hWnd)
            return pOwner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    if ((lpwndpos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) == 0)
        return;
    // Shown or hidden now: a change still pending is overtaken, and the
    // frame gives the strip to the others or takes it back.
    m_nStateFlags &= ~static_cast<UINT>(kDelayShow | kDelayHide);
    if (m_bInLayout)
        return;
    if (CFrameWnd* pFrame = GetDockingFrame(); pFrame != nullptr && pFrame->IsWindow())
        pFrame->RecalcLayout();
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // The bar's own style counts: a frame laid out before it is shown
    // keeps its bars' strips.
    if (pLayout == nullptr || (GetStyle() & WS_VISIBLE) == 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;
    const CRect rcFree(pLayout->rect);
    const BOOL bHorz = IsHorzDocked();
    CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    // Never more than what is left.
    size.cx = std::clamp<LONG>(size.cx, 0, std::max<LONG>(rcFree.Width(), 0));
    size.cy = std::clamp<LONG>(size.cy, 0, std::max<LONG>(rcFree.Height(), 0));
    CRect rcBar(rcFree.left, rcFree.top, rcFree.left + size.cx, rcFree.top + size.cy);
    if (bHorz) {
        pLayout->sizeTotal.cy += size.cy;
        pLayout->sizeTotal.cx = std::max(pLayout->sizeTotal.cx, size.cx);
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            pLayout->rect.top += size.cy;
        } else {
            rcBar.OffsetRect(0, rcFree.bottom - size.cy - rcFree.top);
            pLayout->rect.bottom -= size.cy;
        }
    } else {
        pLayout->sizeTotal.cx += size.cx;
        pLayout->sizeTotal.cy = std::max(pLayout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            pLayout->rect.left += size.cx;
        } else {
            rcBar.OffsetRect(rcFree.right - size.cx - rcFree.left, 0);
            pLayout->rect.right -= size.cx;
        }
    }
    if (pLayout->hDWP == nullptr)
        return 0;  // a query: the bar stays where it is
    CRect rcOld;
    GetWindowRect(&rcOld);
    if (CWnd* pParent = GetParent(); pParent != nullptr)
        pParent->ScreenToClient(&rcOld);
    if (rcOld == rcBar)
        return 0;
    m_bInLayout = true;
    const bool bResized = rcOld.Size() != rcBar.Size();
    MoveWindow(&rcBar, TRUE);
    // The borders at the far edges move with the size.
    if (bResized && IsWindow())
        Invalidate();
    m_bInLayout = false;
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    ApplyDelayedShow();  // the frame redoes its layout (OnWindowPosChanged)
    if (m_hWnd == nullptr || (GetStyle() & WS_VISIBLE) == 0)
        return 0;
    // The owner frame, else the frame the bar lives in.
    CFrameWnd* pTarget = dynamic_cast<CFrameWnd*>(GetOwner());
    if (pTarget == nullptr)
        pTarget = GetDockingFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}
