// The in-place test container: its frame, bars, view, items and small server.
#include "tests/platform/ole/InPlaceFixture.h"

#include "platform/user/Accelerator.h"
#include "platform/user/Keyboard.h"

namespace iptest {

// One log for the whole process, created on first use and emptied by SetUp, so that the entries of
// different objects stand in the order in which they happened.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

std::string LogText()
{
    std::string text;
    for (const std::string& s : Log())
        text += (text.empty() ? "" : "; ") + s;
    return text;
}

BOOL CStripBar::Make(CWnd* pParent, DWORD dwBarStyle, UINT nID)
{
    SetBarStyle(dwBarStyle);
    // A system colour plus one, cast to a brush, is the Win32 way to name a class background
    // without creating a brush.
    LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Only the alignment bits of the bar style go into the window style. The empty rectangle will
    // do because the frame's layout places the bar.
    return CWnd::Create(lpszClass, nullptr, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY),
                        CRect(0, 0, 0, 0), pParent, nID);
}

CSize CStripBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // A fixed height of 20 replaces what the base class works out, so the space a bar takes is
    // known beforehand.
    size.cy = 20;
    return size;
}

BOOL CPlacedItem::OnChangeItemPosition(const CRect& rectPos)
{
    // Logged before the base class acts, so the request is recorded whatever that call returns.
    Log().push_back("position " + std::to_string(rectPos.left) + "," + std::to_string(rectPos.top) + ","
                    + std::to_string(rectPos.right) + "," + std::to_string(rectPos.bottom));
    m_rect = rectPos;
    return COleClientItem::OnChangeItemPosition(rectPos);
}

void CSmallServerDoc::OnDeactivateUI(BOOL bUndoable)
{
    Log().push_back("deactivate UI " + std::to_string(bUndoable));
    // Losing the UI also ends the in-place session here. The undoable flag is logged but changes
    // nothing.
    DeactivateInPlace();
}

BEGIN_MESSAGE_MAP(CSmallIPFrame, COleIPFrameWnd)
ON_COMMAND(901, OnCommand901)
END_MESSAGE_MAP()

BOOL CSmallIPFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    (void)pWndDoc;
    m_pToolBar = new CStripBar;
    // The bar deletes itself when its window is destroyed, so nothing else may delete it.
    m_pToolBar->m_bAutoDelete = TRUE;
    return m_pToolBar->Make(pWndFrame, CBRS_TOP, 0xE820);
}

void CSmallIPFrame::UseAccelerators()
{
    // F4 is also in the container frame's table, there as 902, so the command that arrives tells
    // whose table handled the key.
    ACCEL accel = {FVIRTKEY, VK_F4, 901};
    m_hAccelServer = ::CreateAcceleratorTable(&accel, 1);
}

BEGIN_MESSAGE_MAP(CContainerFrame, CFrameWnd)
ON_COMMAND(902, OnCommand902)
ON_COMMAND(903, OnCommand903)
END_MESSAGE_MAP()

void InPlaceTest::SetUp()
{
    platform::ResetClassLibrary();
    Log().clear();
    // The container is a member of the fixture and must not delete itself, whereas the frame and
    // the bars are allocated and go with their windows.
    m_container.m_bAutoDelete = FALSE;
    m_pFrame = new CContainerFrame;
    ASSERT_TRUE(
        m_pFrame->Create(nullptr, "Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    // Kept apart from m_pFrame because a test may close the frame, after which the pointer must
    // not be used; TearDown asks the handle instead.
    m_hFrame = m_pFrame->m_hWnd;
    m_pHiding = new CStripBar;
    m_pHiding->m_bAutoDelete = TRUE;
    ASSERT_TRUE(m_pHiding->Make(m_pFrame, CBRS_TOP | CBRS_HIDE_INPLACE, 0xE801));
    m_pStaying = new CStripBar;
    m_pStaying->m_bAutoDelete = TRUE;
    ASSERT_TRUE(m_pStaying->Make(m_pFrame, CBRS_TOP, 0xE804));
    m_pView = new CPaneView;
    // The pane id makes the frame's layout give this view the room the bars leave, so the 10 by 10
    // size lasts only until RecalcLayout.
    ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame,
                                AFX_IDW_PANE_FIRST));
    m_pFrame->SetActiveView(m_pView);
    m_pFrame->RecalcLayout();
    const ACCEL accels[] = {{FVIRTKEY, VK_F4, 902}, {FVIRTKEY, VK_F6, 903}};
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTable(accels, 2);
}

void InPlaceTest::TearDown()
{
    if (m_hFrame != nullptr && ::IsWindow(m_hFrame))
        m_pFrame->DestroyWindow();
    // The contents go after the frame's window has been destroyed.
    m_container.DeleteContents();
    platform::ResetClassLibrary();
}

// Handles what is queued and returns without waiting. The pre-translate walk comes first, so that
// an accelerator can take a key before it is translated and dispatched; a message taken there goes
// no further.
void InPlaceTest::Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        if (CWnd::WalkPreTranslateTree(nullptr, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Goes through screen coordinates, so it works for a window with any parent, the frame's bars
// included.
CRect InPlaceTest::InView(HWND hWnd) const
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    m_pView->ScreenToClient(&rc);
    return rc;
}

}  // namespace iptest
