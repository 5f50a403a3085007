// The child frame of a map view: its bars, caption and menu.
#include "app/ChildFrame.h"

#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/user/Tooltip.h"
#include "resources/KestravIds.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_COMMAND(ID_VIEW_RULERS, OnViewRulers)
ON_UPDATE_COMMAND_UI(ID_VIEW_RULERS, OnUpdateViewRulers)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

namespace {

constexpr UINT kHScrollBarID = 102;
constexpr UINT kVScrollBarID = 101;
// The rulers are no bars of the saved bar state and nothing finds them by
// id: both take id 0, which the frame lets bars share (two bars of one other
// id would trade places in its layout).
constexpr UINT kRulerID = 0;
constexpr DWORD kHRulerStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
    | CBRS_HIDE_INPLACE;
constexpr DWORD kVRulerStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT
    | CBRS_HIDE_INPLACE;
// Captions longer than this show their first kCaptionKept characters and
// "...".
constexpr int kCaptionMax = 23;
constexpr int kCaptionKept = 20;

CString Shortened(const CString& strText)
{
    if (strText.GetLength() > kCaptionMax)
        return strText.Left(kCaptionKept) + "...";
    return strText;
}

// A workspace being restored places its frames itself, unless it asked for
// them maximised (bit 0 or 1 of the restore flags).
bool PlacedByWorkspace()
{
    const CVelmoraApp* pApp = GetVelmoraApp();
    return pApp != nullptr && pApp->m_bRestoringWorkspace != 0 && (pApp->m_nRestoreFlags & 3u) == 0;
}

}  // namespace

CChildFrame::CChildFrame()
{
    if (CVelmoraApp* pApp = GetVelmoraApp())
        pApp->AddChildFrame(this);
}

CChildFrame::~CChildFrame()
{
    if (CVelmoraApp* pApp = GetVelmoraApp())
        pApp->RemoveChildFrame(this);
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    m_bShowMaximized = PlacedByWorkspace() ? FALSE : TRUE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CChildFrame::ActivateFrame(int nCmdShow)
{
    // A map an import is still reading shows when the import ends.
    if (CVelmoraApp* pApp = GetVelmoraApp();
        pApp != nullptr && pApp->HoldsNewFrames() && !IsWindowVisible()) {
        pApp->HoldFrame(this);
        return;
    }
    if (nCmdShow == -1 && m_bShowMaximized && !IsWindowVisible())
        nCmdShow = SW_SHOWMAXIMIZED;
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

BOOL CChildFrame::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (!PlacedByWorkspace())
        return CMDIChildWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, pContext);

    // The stored place, pulled back into the client area when it lies
    // wholly outside it (a workspace from a larger screen).
    CRect rcPlace(GetVelmoraApp()->m_rcRestore);
    CMDIFrameWnd* pParent = pParentWnd;
    if (pParent == nullptr)
        pParent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (pParent != nullptr && pParent->m_hWndMDIClient != nullptr) {
        CRect rcClient;
        ::GetClientRect(pParent->m_hWndMDIClient, &rcClient);
        CRect rcCommon;
        if (!rcPlace.IsRectEmpty() && !rcCommon.IntersectRect(&rcPlace, &rcClient))
            rcPlace.OffsetRect(-rcPlace.left, -rcPlace.top);
    }
    return CMDIChildWnd::Create(lpszClassName, lpszWindowName, dwStyle, rcPlace, pParentWnd, pContext);
}

CScrollBar* CChildFrame::GetScrollBarCtrl(int nBar) const
{
    if (nBar == SB_HORZ)
        return GetHScrollBarCtrl();
    if (nBar == SB_VERT)
        return GetVScrollBarCtrl();
    return nullptr;
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CMDIChildWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    // The rulers first, so that the horizontal one runs the whole width
    // above the vertical one; the scroll-bar bars replace the view's own
    // scroll bars.
    if (!m_wndHRuler.CreateRuler(this, kHRulerStyle, 1, kRulerID)
        || !m_wndVRuler.CreateRuler(this, kVRulerStyle, 1, kRulerID))
        return FALSE;
    if (!m_wndHScrollBar.Create(
            this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_HIDE_INPLACE,
            kHScrollBarID))
        return FALSE;
    if (!m_wndVScrollBar.Create(
            this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_HIDE_INPLACE,
            kVScrollBarID))
        return FALSE;
    return TRUE;
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    if ((m_dwFrameStyle & FWS_ADDTOTITLE) == 0)
        return;
    const CVelmoraApp* pApp = GetVelmoraApp();
    if (pApp != nullptr && pApp->m_bOpeningTemplate == 1)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (!bAddToTitle || pDocument == nullptr)
        return;

    const CString strText = CaptionOf(pDocument->GetTitle(), m_nWindow);
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

CString CChildFrame::CaptionOf(const CString& strTitle, int nWindow)
{
    CString strText = strTitle;
    const int nDot = strText.ReverseFind('.');
    if (nDot >= 0)
        strText = strText.Left(nDot);
    strText = Shortened(strText);
    if (nWindow > 0) {
        CString strNumbered;
        strNumbered.Format("%s:%d", static_cast<LPCTSTR>(strText), nWindow);
        strText = strNumbered;
    }
    return strText;
}

void CChildFrame::SetTitleFromDocument()
{
    if (CDocument* pDocument = GetActiveDocument())
        SetWindowText(Shortened(pDocument->GetTitle()));
}

void CChildFrame::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    // The document's menu only for a map's frame (an in-place frame being
    // activated keeps the template's).
    if (hMenuAlt == nullptr && bActivate && pActivateWnd != nullptr
        && dynamic_cast<CChildFrame*>(pActivateWnd) == nullptr)
        hMenuAlt = m_hMenuShared;
    CMDIChildWnd::OnUpdateFrameMenu(bActivate, pActivateWnd, hMenuAlt);
    if (auto* pDoc = dynamic_cast<CVelmoraDoc*>(GetActiveDocument()))
        pDoc->UpdateUndoMenu();
}

CScrollBar* CChildFrame::GetHScrollBarCtrl() const
{
    if (m_wndHScrollBar.m_hWnd == nullptr)
        return nullptr;
    return const_cast<CScrollBarBar&>(m_wndHScrollBar).GetScrollBar();
}

CScrollBar* CChildFrame::GetVScrollBarCtrl() const
{
    if (m_wndVScrollBar.m_hWnd == nullptr)
        return nullptr;
    return const_cast<CScrollBarBar&>(m_wndVScrollBar).GetScrollBar();
}

CRulerBar* CChildFrame::GetHorzRuler()
{
    return m_wndHRuler.GetSafeHwnd() != nullptr ? &m_wndHRuler : nullptr;
}

CRulerBar* CChildFrame::GetVertRuler()
{
    return m_wndVRuler.GetSafeHwnd() != nullptr ? &m_wndVRuler : nullptr;
}

void CChildFrame::OnViewRulers()
{
    m_bRulersShown = !m_bRulersShown;
    // At once: the child frame's bars get no idle update of their own.
    for (CRulerBar* pRuler : {GetHorzRuler(), GetVertRuler()}) {
        if (pRuler != nullptr)
            ShowControlBar(pRuler, m_bRulersShown, FALSE);
    }
}

void CChildFrame::OnUpdateViewRulers(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetHorzRuler() != nullptr || GetVertRuler() != nullptr);
    pCmdUI->SetCheck(m_bRulersShown ? 1 : 0);
}

void CChildFrame::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!PassBarToView(WM_HSCROLL, pScrollBar))
        CMDIChildWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CChildFrame::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!PassBarToView(WM_VSCROLL, pScrollBar))
        CMDIChildWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

// The scroll-bar bars report to the frame, their owner; the view they
// scroll is the frame's, so their notifications go on to it unchanged.
BOOL CChildFrame::PassBarToView(UINT message, CScrollBar* pScrollBar)
{
    HWND hBar = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    if (hBar == nullptr)
        return FALSE;
    CScrollBar* pOwn = message == WM_HSCROLL ? GetHScrollBarCtrl() : GetVScrollBarCtrl();
    CView* pView = GetActiveView();
    if (pOwn == nullptr || pOwn->GetSafeHwnd() != hBar || pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return FALSE;
    const MSG* pMsg = GetCurrentMessage();
    pView->SendMessage(message, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

BOOL CChildFrame::OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    // Tooltips of the library and symbols bars' items are theirs (their
    // ids lie above this range); the frame gives the commands' tips.
    return CMDIChildWnd::OnToolTipText(nID, pNMHDR, pResult);
}
