// The MDI tests' child and main frames and fixture.
#include "tests/platform/mfc/MdiFixture.h"

#include "tests/data/TestStringIds.h"

namespace mfctest {

// Builds a live MDI application for each test and gives the tests short ways to read it back.
// SetUp registers the template and shows the main frame; NewNote then opens children through that
// template, and the other helpers ask the windows and menus themselves for the result. Command
// handlers of both frames write to the shared Log(), so a test can see which frame took a command.
// The static members outlive a test, which is why SetUp resets them.
IMPLEMENT_DYNCREATE(CNoteChild, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CNoteMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CNoteChild, CMDIChildWnd)
ON_COMMAND_RANGE(ID_TEST_FRAME, ID_TEST_FRAME, OnChildCommand)
ON_COMMAND_RANGE(ID_TEST_FRAME_AND_APP, ID_TEST_FRAME_AND_APP, OnChildCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_UPDATE_FIRST, ID_UPDATE_LAST, OnUpdateTest)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNoteMainFrame, CMDIFrameWnd)
ON_UPDATE_COMMAND_UI(ID_UPDATE_LAST, OnUpdateLast)
ON_COMMAND_RANGE(ID_TEST_MAIN, ID_TEST_MAIN_AND_APP, OnMainCommand)
ON_COMMAND_RANGE(ID_TEST_FRAME_AND_APP, ID_TEST_FRAME_AND_APP, OnMainCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_UPDATE_FIRST, ID_UPDATE_LAST, OnUpdateTest)
ON_UPDATE_COMMAND_UI(ID_TEST_DOC, OnUpdateDoc)
END_MESSAGE_MAP()

int CNoteChild::s_nLive = 0;
bool CNoteMainFrame::s_bDisableDoc = false;
std::function<void(CCmdUI*)> CNoteMainFrame::s_onUpdateLast;

CNoteChild::CNoteChild()
{
    ++s_nLive;
}

CNoteChild::~CNoteChild()
{
    --s_nLive;
}

void CNoteChild::OnChildCommand(UINT nID)
{
    Log().push_back("child " + std::to_string(nID));
}

void CNoteChild::OnUpdateTest(CCmdUI* pCmdUI)
{
    UpdateTaken("child", pCmdUI);
}

void CNoteMainFrame::OnMainCommand(UINT nID)
{
    Log().push_back("main " + std::to_string(nID));
}

void CNoteMainFrame::OnUpdateTest(CCmdUI* pCmdUI)
{
    UpdateTaken("main", pCmdUI);
}

// With no hook set the update counts as not handled here and routing goes on.
void CNoteMainFrame::OnUpdateLast(CCmdUI* pCmdUI)
{
    if (s_onUpdateLast)
        s_onUpdateLast(pCmdUI);
    else
        pCmdUI->ContinueRouting();
}

void CNoteMainFrame::OnUpdateDoc(CCmdUI* pCmdUI)
{
    if (s_bDisableDoc)
        pCmdUI->Enable(FALSE);
    else
        pCmdUI->ContinueRouting();
}

void MdiTest::SetUp()
{
    DocViewTest::SetUp();
    CNoteChild::s_nLive = 0;
    CNoteMainFrame::s_bDisableDoc = false;
    CNoteMainFrame::s_onUpdateLast = nullptr;
    m_pMdiTemplate = new CMultiDocTemplate(IDR_TEST_MDINOTE, RUNTIME_CLASS(CNoteDoc),
                                           RUNTIME_CLASS(CNoteChild), RUNTIME_CLASS(CNoteView));
    m_pApp->AddDocTemplate(m_pMdiTemplate);
    m_pMain = new CNoteMainFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(IDR_TEST_MDIFRAME));
    m_pApp->m_pMainWnd = m_pMain;
    m_pMain->ShowWindow(SW_SHOWNORMAL);
    m_pMain->SetActiveWindow();
    m_driver.RunUntilIdle();
    // Drops whatever start-up logged, so a test compares only its own entries.
    Log().clear();
}

void MdiTest::TearDown()
{
    // The hook may hold references to locals of the test body, which has ended, so it goes before
    // the windows do.
    CNoteMainFrame::s_onUpdateLast = nullptr;
    m_pApp->CloseAllDocuments(TRUE);
    // Taken from the application, because m_pMain dangles once a test has closed the frame.
    if (CWnd* pMain = m_pApp->m_pMainWnd) {
        // Not the application's main window any more: its end does not
        // end the message loop of the next test.
        m_pApp->m_pMainWnd = nullptr;
        pMain->DestroyWindow();
    }
    EXPECT_EQ(CNoteChild::s_nLive, 0);
    DocViewTest::TearDown();
}

CNoteDoc* MdiTest::NewNote()
{
    // A null path asks the template for an untitled document; a null result passes through the
    // cast as null.
    return dynamic_cast<CNoteDoc*>(m_pMdiTemplate->OpenDocumentFile(nullptr));
}

std::vector<HWND> MdiTest::Children() const
{
    std::vector<HWND> children;
    // GW_CHILD gives the top window of the Z order and GW_HWNDNEXT the one below it.
    for (HWND h = ::GetWindow(m_pMain->m_hWndMDIClient, GW_CHILD); h != nullptr;
         h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    return children;
}

CNoteChild* MdiTest::Active() const
{
    return dynamic_cast<CNoteChild*>(m_pMain->MDIGetActive());
}

void MdiTest::Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is already off the queue here; messages behind it stay there.
        if (msg.message == WM_QUIT)
            break;
        if (m_pApp->PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

UINT MdiTest::BarItemState(int nPopup, int nItem) const
{
    const HMENU hPopup = ::GetSubMenu(::GetMenu(m_pMain->m_hWnd), nPopup);
    // For an item that does not exist the result is all ones, so any flag tested against it looks
    // set; check the item count first.
    return ::GetMenuState(hPopup, static_cast<UINT>(nItem), MF_BYPOSITION);
}

std::string MdiTest::BarItemText(int nPopup, int nItem) const
{
    const HMENU hPopup = ::GetSubMenu(::GetMenu(m_pMain->m_hWnd), nPopup);
    // Zeroed, so a missing item reads as an empty string.
    char sz[300] = {};
    ::GetMenuString(hPopup, static_cast<UINT>(nItem), sz, sizeof sz, MF_BYPOSITION);
    return sz;
}

std::string MdiTest::BarText() const
{
    // The bar's popups' names, joined by '|'.
    const HMENU hBar = ::GetMenu(m_pMain->m_hWnd);
    std::string text;
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        char sz[100] = {};
        ::GetMenuString(hBar, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
        // "&File" followed by "&Test" gives "&File|&Test"; the first name gets no separator.
        text += (i > 0 ? "|" : "") + std::string(sz);
    }
    return text;
}

}  // namespace mfctest
