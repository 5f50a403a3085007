// The view benchmarks' shared application, child frame and desk.
#include "bench/support/BenchDesk.h"

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "view/VelmoraView.h"

namespace bench {

// Sets up an MDI application inside the benchmark's process and takes it down again. The desk's
// constructor installs the application as the services and registers a template; OpenMapView makes
// a document through that template, which creates the frame and view from their runtime classes.
// The static ruler flag is read only in OnCreate, so it has to be set before a view is opened and
// does not change frames that already exist.
IMPLEMENT_DYNCREATE(CBenchFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CBenchFrame, CMDIChildWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CScrollBar* CBenchFrame::GetScrollBarCtrl(int nBar) const
{
    auto* pThis = const_cast<CBenchFrame*>(this);
    CScrollBarBar* pBar = nBar == SB_HORZ ? &pThis->m_wndHorzBar
        : nBar == SB_VERT                 ? &pThis->m_wndVertBar
                                          : nullptr;
    // Null for an nBar other than SB_HORZ or SB_VERT, and also while the bar has no window, as in
    // OnCreate before the bars are created.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    return pBar->GetScrollBar();
}

bool CBenchFrame::s_bRulers = false;

CRulerBar* CBenchFrame::GetHorzRuler()
{
    return m_wndHorzRuler.GetSafeHwnd() != nullptr ? &m_wndHorzRuler : nullptr;
}

CRulerBar* CBenchFrame::GetVertRuler()
{
    return m_wndVertRuler.GetSafeHwnd() != nullptr ? &m_wndVertRuler : nullptr;
}

int CBenchFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    // The program's styles and id 0; the rulers before the bars, as the
    // program lays them out.
    if (s_bRulers
        && (!m_wndHorzRuler.CreateRuler(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, 1,
                                        0)
            || !m_wndVertRuler.CreateRuler(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT,
                                           1, 0)))
        return -1;
    if (!m_wndHorzBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, 102)
        || !m_wndVertBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT, 101))
        return -1;
    RecalcLayout();
    return 0;
}

CBenchDesk::CBenchDesk(CBenchApp* pApp, UINT nNoResources, int cxClient, int cyClient)
    : m_pApp(pApp)
{
    platform::ResetClassLibrary();
    SetAppServices(m_pApp);
    m_pTemplate = new CMultiDocTemplate(nNoResources, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CBenchFrame),
                                        RUNTIME_CLASS(CVelmoraView));
    m_pApp->AddDocTemplate(m_pTemplate);
    auto* pMain = new CMDIFrameWnd;  // deletes itself with its window
    // If the frame does not load, m_pMainWnd stays unset and the destructor has no window to
    // destroy.
    if (pMain->LoadFrame(nNoResources)) {
        m_pApp->m_pMainWnd = pMain;
        pMain->MoveWindow(0, 0, cxClient + 300, cyClient + 300);
        pMain->ShowWindow(SW_SHOWNORMAL);
        pMain->SetActiveWindow();
    }
    m_driver.RunUntilIdle();
}

CBenchDesk::~CBenchDesk()
{
    CBenchFrame::s_bRulers = false;
    // Documents close first, while the main window, the services and the template their frames
    // came from still exist.
    m_pApp->CloseAllDocuments(TRUE);
    m_driver.RunUntilIdle();
    if (CWnd* pMain = m_pApp->m_pMainWnd) {
        // Cleared before the call because the frame deletes itself with its window, which would
        // leave the application a dangling pointer.
        m_pApp->m_pMainWnd = nullptr;
        pMain->DestroyWindow();
    }
    SetAppServices(nullptr);
    delete m_pApp;
    platform::ResetClassLibrary();
}

void CBenchDesk::Settle()
{
    m_driver.RunUntilIdle();
    m_driver.Host().ClearPresented();
}

CVelmoraView* CBenchDesk::OpenMapView(int cxClient, int cyClient, std::string& strError)
{
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    Settle();
    if (pDoc == nullptr || pDoc->GetDrawing()->GetPageCount() < 1) {
        strError = "no document with a page";
        return nullptr;
    }
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(pDoc->GetNextView(pos)) : nullptr;
    if (pView == nullptr || pView->GetContext() == nullptr) {
        strError = "no map view";
        return nullptr;
    }
    CFrameWnd* pFrame = pView->GetParentFrame();
    // Each pass adds the missing client size to the frame: a client of 1580 x 980 in a frame of
    // 1620 x 1040, with 1600 x 1000 wanted, makes the frame 1640 x 1060. The new layout is
    // measured again on the next pass; after four passes the view is returned whatever its size.
    for (int nTry = 0; nTry < 4; ++nTry) {
        CRect rc;
        pView->GetClientRect(&rc);
        if (rc.Width() == cxClient && rc.Height() == cyClient)
            break;
        CRect rcFrame;
        pFrame->GetWindowRect(&rcFrame);
        pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() + cxClient - rc.Width(),
                             rcFrame.Height() + cyClient - rc.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->RecalcLayout();
        Settle();
    }
    return pView;
}

}  // namespace bench
