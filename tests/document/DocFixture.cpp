// The document class tests' fixture and the document they probe.
#include "tests/document/DocFixture.h"

#include <new>

#include "platform/base/Exceptions.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/Menu.h"

namespace doctest {

namespace {

// The template's and the main frame's resource id: nothing of the modules
// has it, so frames load no menu, icon or keys of their own.
constexpr UINT kNoResources = 7731;

}  // namespace

std::unique_ptr<CGroup> CProbeDoc::NewRootGroup()
{
    switch (m_Failure) {
    case Failure::BadAlloc:
        throw std::bad_alloc();
    case Failure::MemoryException:
        AfxThrowMemoryException();
    case Failure::None:
        break;
    }
    ++m_nRootsMade;
    return CVelmoraDoc::NewRootGroup();
}

void DocFixture::SetUp()
{
    platform::ResetClassLibrary();
    CChildFrame::s_nLive = 0;
    CMapTestView::s_nLive = 0;
    m_pApp = new CDocTestApp;
    SetAppServices(m_pApp);
    m_pTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CChildFrame),
                                        RUNTIME_CLASS(CMapTestView));
    m_pApp->AddDocTemplate(m_pTemplate);

    if (MainIsCMainFrame())
        m_pMain = new CMainFrame;
    else
        m_pMain = new CInPlaceFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(kNoResources));
    // The frame's own menu: File and Edit, as the program's main menu has
    // them; the children keep it (the template has none).
    CMenu bar;
    bar.CreateMenu();
    CMenu file;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, ID_FILE_SAVE, "&Save");
    file.AppendMenu(MF_STRING, ID_FILE_SAVE_AS, "Save &As...");
    CMenu edit;
    edit.CreatePopupMenu();
    edit.AppendMenu(MF_STRING, kEditUndo, "&Undo\tCtrl+Z");
    edit.AppendMenu(MF_STRING, kEditRedo, "&Redo\tCtrl+Y");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(edit.Detach()), "&Edit");
    m_pMain->m_hMenuDefault = bar.GetSafeHmenu();
    ::SetMenu(m_pMain->m_hWnd, bar.Detach());
    m_pApp->m_pMainWnd = m_pMain;
    m_pMain->ShowWindow(SW_SHOWNORMAL);
    m_pMain->SetActiveWindow();
    m_driver.RunUntilIdle();
}

void DocFixture::TearDown()
{
    if (m_pApp == nullptr)
        return;
    m_pApp->CloseAllDocuments(TRUE);
    m_pApp->DestroyFontCombo();
    if (CWnd* pMain = m_pApp->m_pMainWnd) {
        // Not the application's main window any more: its end does not end
        // the message loop of the next test.
        m_pApp->m_pMainWnd = nullptr;
        pMain->DestroyWindow();
    }
    EXPECT_EQ(CChildFrame::s_nLive, 0);
    EXPECT_EQ(CMapTestView::s_nLive, 0);
    EXPECT_TRUE(m_pApp->m_OpenDocs.empty()) << "every document left the open list";
    SetAppServices(nullptr);
    delete m_pApp;
    m_pApp = nullptr;
    platform::ResetClassLibrary();
}

CVelmoraDoc* DocFixture::NewDoc()
{
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    m_driver.RunUntilIdle();
    return pDoc;
}

CMapTestView* DocFixture::NewWindow(CVelmoraDoc* pDoc)
{
    CFrameWnd* pFrame = m_pTemplate->CreateNewFrame(pDoc, nullptr);
    if (pFrame == nullptr)
        return nullptr;
    m_pTemplate->InitialUpdateFrame(pFrame, pDoc);
    m_driver.RunUntilIdle();
    return dynamic_cast<CMapTestView*>(pFrame->GetActiveView());
}

CMapTestView* DocFixture::View(const CVelmoraDoc* pDoc, int n)
{
    int i = 0;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr; ++i) {
        CView* pView = pDoc->GetNextView(pos);
        if (i == n)
            return dynamic_cast<CMapTestView*>(pView);
    }
    return nullptr;
}

void DocFixture::Pump()
{
    m_driver.RunUntilIdle();
}

std::string DocFixture::MenuText(UINT nID) const
{
    const HMENU hMenu = ::GetMenu(m_pMain->m_hWnd);
    char sz[300] = {};
    if (::GetMenuString(hMenu, nID, sz, sizeof sz, MF_BYCOMMAND) <= 0)
        return "";
    return sz;
}

namespace {

// Records what an update handler sets.
class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        m_bOn = bOn != FALSE;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    bool m_bOn = false;
    int m_nCheck = 0;
};

}  // namespace

DocFixture::CmdState DocFixture::UpdateCommand(CVelmoraDoc* pDoc, UINT nID)
{
    CRecordingCmdUI cmdUI;
    cmdUI.m_nID = nID;
    CmdState state;
    state.bHandled = cmdUI.DoUpdate(pDoc, FALSE) != FALSE;
    state.bEnabled = cmdUI.m_bEnableChanged ? cmdUI.m_bOn : state.bHandled;
    state.nCheck = cmdUI.m_nCheck;
    return state;
}

BOOL DocFixture::SendCommand(CVelmoraDoc* pDoc, UINT nID)
{
    return pDoc->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

}  // namespace doctest
