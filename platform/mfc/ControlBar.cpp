// CControlBar: a bar's strip of its frame (WM_SIZEPARENT), its borders and
// background, delayed showing and hiding, the idle-time command update, the
// commands its controls send on to the owner, and its part in docking: the
// frame it joins, the dock bar that holds it and its dock context.
#include "platform/mfc/ControlBar.h"

#include <algorithm>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"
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
    // A bar deleted while its window lives leaves its dock bar and frame
    // first: its window's messages reach CWnd's handlers only from here on.
    if (m_pDockBar != nullptr)
        m_pDockBar->RemoveControlBar(this);
    m_pDockBar = nullptr;
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pDockContext;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    const DWORD dwOld = m_dwStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    if (dwOld != m_dwStyle)
        OnBarStyleChange(dwOld, m_dwStyle);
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

void CControlBar::OnBarStyleChange(DWORD, DWORD)
{
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    if (m_pDockContext == nullptr)
        m_pDockContext = new CDockContext(this);
    // Docked or floating, the bar's parent is a dock bar: its commands
    // still go to the frame it was made in.
    if (m_hWnd != nullptr && GetParent() != nullptr && GetOwner() == GetParent())
        SetOwner(GetParent());
}

BOOL CControlBar::IsFloating() const
{
    if (IsDockBar())
        return static_cast<const CDockBar*>(this)->m_bFloating;
    return m_pDockBar != nullptr && m_pDockBar->m_bFloating;
}

void CControlBar::OnDestroy()
{
    // The bar leaves the dock bar and the frame that list it; neither
    // lays out for it any more.
    if (m_pDockBar != nullptr) {
        CDockBar* pDockBar = m_pDockBar;
        m_pDockBar = nullptr;
        const int nPos = pDockBar->FindBar(this);
        if (nPos > 0)
            pDockBar->m_arrBars.RemoveAt(nPos);
        // Two row ends in a row: the row went with the bar.
        if (nPos > 0 && nPos < pDockBar->m_arrBars.GetSize() && pDockBar->m_arrBars[nPos - 1] == nullptr
            && pDockBar->m_arrBars[nPos] == nullptr)
            pDockBar->m_arrBars.RemoveAt(nPos);
    }
    if (m_pDockSite != nullptr) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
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
    // A floating bar's frame is its mini-frame; the dock site lays it out.
    CFrameWnd* pFrame = AfxGetParentFrame(this);
    if (pFrame == nullptr || pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return m_pDockSite != nullptr ? m_pDockSite : pFrame;
    return pFrame;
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
    // A bar made in a frame joins its list: the frame docks it, finds it by
    // its id and keeps its state.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(GetParent())) {
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
    }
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
    if (IsFloating() && !IsDockBar()) {
        // The mini-frame shows while it holds a visible bar.
        CFrameWnd* pMiniFrame = AfxGetParentFrame(this);
        if (pMiniFrame != nullptr && pMiniFrame->IsWindow()) {
            pMiniFrame->RecalcLayout();
            const BOOL bShow = m_pDockBar->GetDockedVisibleCount() > 0;
            if (bShow != pMiniFrame->IsWindowVisible())
                pMiniFrame->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
        return;
    }
    if (CFrameWnd* pFrame = GetDockingFrame(); pFrame != nullptr && pFrame->IsWindow())
        pFrame->RecalcLayout();
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // The bar's own style counts: a frame laid out before it is shown
    // keeps its bars' strips. A docked bar is placed by its dock bar.
    if (pLayout == nullptr || (GetStyle() & WS_VISIBLE) == 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0
        || m_pDockBar != nullptr)
        return 0;
    const CRect rcFree(pLayout->rect);
    const BOOL bHorz = IsHorzDocked();
    DWORD dwMode = pLayout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (bHorz)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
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
