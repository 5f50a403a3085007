// CView: painting through OnPrepareDC/OnDraw, updates from the document,
// activation within the frame, command routing to the document, and the
// default (empty) drop-target and printing virtuals.
#include "platform/mfc/View.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMsg)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    return AfxGetParentFrame(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The frame passes its creation context: the view joins its document.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr && m_pDocument == nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // Leaving the document may close it (its last view, auto-delete).
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
    delete this;
}

void CView::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CDC dc;
    dc.Attach(hdc);
    OnPrepareDC(&dc);
    OnDraw(&dc);
    dc.Detach();
    ::EndPaint(m_hWnd, &ps);
}

// A view that never tells its length prints one page.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (pInfo != nullptr)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* pSender, LPARAM, CObject*)
{
    if (pSender == this)
        return;
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this && IsWindow())
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*)
{
}

void CView::ActivateFromClick()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return;
    if (pFrame->GetActiveView() != this) {
        pFrame->SetActiveView(this);
    } else {
        // Already the active view but without the focus (it went to a bar
        // or the frame): activated again, it takes the focus back, so keys
        // and the wheel reach it.
        const HWND hWndFocus = ::GetFocus();
        if (hWndFocus != m_hWnd && !::IsChild(m_hWnd, hWndFocus))
            OnActivateView(TRUE, this, this);
    }
    pFrame->ActivateFrame();
}

void CView::OnLButtonDown(UINT nFlags, CPoint point)
{
    ActivateFromClick();
    CWnd::OnLButtonDown(nFlags, point);
}

void CView::OnRButtonDown(UINT nFlags, CPoint point)
{
    ActivateFromClick();
    CWnd::OnRButtonDown(nFlags, point);
}

void CView::OnMButtonDown(UINT nFlags, CPoint point)
{
    ActivateFromClick();
    CWnd::OnMButtonDown(nFlags, point);
}

void CView::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // Focus reaching the view (a tab, a click) makes it the active view.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this, FALSE);
}

LRESULT CView::OnInitialUpdateMsg(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

DWORD CView::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    return 0;
}

DWORD CView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return 0;
}

void CView::OnDragLeave()
{
}

BOOL CView::OnDrop(COleDataObject*, DWORD, CPoint)
{
    return FALSE;
}

DWORD CView::OnDropEx(COleDataObject*, DWORD, DWORD, CPoint)
{
    // (DWORD)-1: not handled here, the drop target calls OnDrop.
    return static_cast<DWORD>(-1);
}

DWORD CView::OnDragScroll(DWORD, CPoint)
{
    return 0;
}

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    return FALSE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*)
{
}
