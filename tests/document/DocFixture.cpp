// The document class tests' application, frames, map view, progress sink and
// fixture.
#include "tests/document/DocFixture.h"

#include <algorithm>
#include <new>

#include "dialogs/FontCombo.h"
#include "dialogs/FontDesc.h"
#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Menu.h"
#include "platform/user/ControlStyles.h"

namespace doctest {

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CInPlaceFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CMapTestView, CView)

namespace {

// The template's and the main frame's resource id: nothing of the modules
// has it, so frames load no menu, icon or keys of their own.
constexpr UINT kNoResources = 7731;
constexpr UINT kFontComboId = 7732;

}  // namespace

int CChildFrame::s_nLive = 0;
int CMapTestView::s_nLive = 0;

CChildFrame::CChildFrame()
{
    ++s_nLive;
}

CChildFrame::~CChildFrame()
{
    --s_nLive;
}

// --- CMapTestView ---

CMapTestView::CMapTestView()
{
    ++s_nLive;
}

CMapTestView::~CMapTestView()
{
    --s_nLive;
    // The pages no longer draw through the context that goes with the view.
    if (CVelmoraDoc* pDoc = GetDoc()) {
        CDrawing* pDrawing = pDoc->GetDrawing();
        for (int i = 0; i < pDrawing->GetPageCount(); ++i) {
            CGroup* pRoot = pDrawing->GetPage(i)->GetRootGroup();
            if (pRoot != nullptr && pRoot->GetViewContext() == &m_Context)
                pRoot->SetViewContext(nullptr);
        }
    }
}

CVelmoraDoc* CMapTestView::GetDoc() const
{
    return dynamic_cast<CVelmoraDoc*>(GetDocument());
}

void CMapTestView::OnDraw(CDC*)
{
}

void CMapTestView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    Log("OnUpdate " + std::to_string(lHint));
}

BOOL CMapTestView::IsSelected(const CPaint* pObject) const
{
    return std::find(m_Selection.begin(), m_Selection.end(), pObject) != m_Selection.end() ? TRUE : FALSE;
}

void CMapTestView::SelectShape(CPaint* pObject)
{
    if (!IsSelected(pObject))
        m_Selection.push_back(pObject);
}

void CMapTestView::DeselectShape(CPaint* pObject)
{
    m_Selection.erase(std::remove(m_Selection.begin(), m_Selection.end(), pObject), m_Selection.end());
}

void CMapTestView::DeselectAll()
{
    Log("DeselectAll");
    m_Selection.clear();
}

void CMapTestView::AddSelectedHandle(CPaint* pObject, const CHandleTriple&)
{
    SelectShape(pObject);
}

void CMapTestView::ReplaceInSelection(CPaint* pOld, CPaint* pNew)
{
    std::replace(m_Selection.begin(), m_Selection.end(), pOld, pNew);
}

int CMapTestView::FindInSelection(const CPaint* pObject) const
{
    auto it = std::find(m_Selection.begin(), m_Selection.end(), pObject);
    return it == m_Selection.end() ? -1 : static_cast<int>(it - m_Selection.begin());
}

void CMapTestView::CloseWindow()
{
    Log("CloseWindow");
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->PostMessage(WM_CLOSE);
}

void CMapTestView::Attach(int nPage)
{
    m_nPage = -1;
    m_pRoot = nullptr;
    CVelmoraDoc* pDoc = GetDoc();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    CPage* pPage = pDrawing != nullptr ? pDrawing->GetPage(nPage) : nullptr;
    m_Context.SetDocument(pDrawing);
    m_Context.SetPage(pPage);
    if (pPage == nullptr)
        return;
    m_nPage = nPage;
    m_pRoot = pPage->GetRootGroup();
    // The page's objects draw through the view's context.
    if (m_pRoot != nullptr)
        m_pRoot->SetViewContext(&m_Context);
}

void CMapTestView::ShowPage(int nPage)
{
    Log("ShowPage " + std::to_string(nPage));
    DeselectAll();
    Attach(nPage);
    // The recalculation of the page's shapes steps the loading progress.
    CVelmoraDoc* pDoc = GetDoc();
    CProgressSink* pProgress = pDoc != nullptr ? pDoc->GetDrawing()->GetProgressDlg() : nullptr;
    if (pProgress == nullptr)
        return;
    int nSteps = 0;
    if (m_pRoot != nullptr)
        m_pRoot->CountShapes(nSteps);
    for (int i = 0; i < nSteps; ++i)
        pProgress->StepIt();
}

void CMapTestView::AttachPage(int nPage)
{
    Log("AttachPage " + std::to_string(nPage));
    Attach(nPage);
}

// --- CTestProgress ---

void CTestProgress::StepIt()
{
    ++m_nSteps;
    if (m_nCancelAt > 0 && m_nSteps >= m_nCancelAt)
        throw CCancelException();
}

void CTestProgress::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

// --- CProbeDoc ---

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

// --- CDocTestApp ---

CDocTestApp::CDocTestApp()
    : CWinApp("Document tests")
{
}

CDocTestApp::~CDocTestApp() = default;

BOOL CDocTestApp::GetPrinterMetrics(CPrinterMetrics& metrics) const
{
    if (!m_bHasPrinter)
        return FALSE;
    metrics = m_Printer;
    return TRUE;
}

void CDocTestApp::AddOpenDocument(CVelmoraDoc* pDoc)
{
    if (std::find(m_OpenDocs.begin(), m_OpenDocs.end(), pDoc) == m_OpenDocs.end())
        m_OpenDocs.push_back(pDoc);
}

void CDocTestApp::RemoveOpenDocument(CVelmoraDoc* pDoc)
{
    m_OpenDocs.erase(std::remove(m_OpenDocs.begin(), m_OpenDocs.end(), pDoc), m_OpenDocs.end());
}

CProgressSink* CDocTestApp::CreateProgress(CWnd* pParent)
{
    if (m_bNoProgress)
        return nullptr;
    ++m_nProgressMade;
    m_pProgress = std::make_unique<CTestProgress>();
    m_pProgress->m_nCancelAt = m_nCancelAt;
    m_pProgress->m_pParent = pParent;
    return m_pProgress.get();
}

void CDocTestApp::DestroyProgress(CProgressSink* pProgress)
{
    EXPECT_EQ(pProgress, m_pProgress.get()) << "only the live progress sink is destroyed";
    if (pProgress == m_pProgress.get()) {
        ++m_nProgressDestroyed;
        m_LastProgress = *m_pProgress;
        m_pProgress.reset();
    }
}

CVelmoraDoc* CDocTestApp::OpenFileByType(const CString& strPath, int n1, int n2)
{
    m_OpenCalls.push_back(std::string(static_cast<LPCTSTR>(strPath)) + " " + std::to_string(n1) + " "
                          + std::to_string(n2));
    return m_onOpen ? m_onOpen(strPath, n1, n2) : nullptr;
}

void CDocTestApp::SetCreationHint(UINT nFlags, const RECT& rcNormal)
{
    m_nHintFlags = nFlags;
    m_rcHint = rcNormal;
    ++m_nHints;
}

void CDocTestApp::AddRestoredFrame(CFrameWnd* pFrame, int nOrder)
{
    m_RestoredFrames.emplace_back(pFrame, nOrder);
}

CFontCombo* CDocTestApp::MakeFontCombo(const std::vector<Face>& faces)
{
    DestroyFontCombo();
    auto* pCombo = new CFontCombo;
    const DWORD dwStyle = WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS
        | WS_VSCROLL;
    if (!pCombo->CComboBox::Create(dwStyle, CRect(0, 0, 200, 300), m_pMainWnd, kFontComboId)) {
        delete pCombo;
        return nullptr;
    }
    for (const Face& face : faces) {
        const CFontDesc desc("Western", face.nCharSet, CFontDesc::kTrueType);
        pCombo->AddFont(face.pszName, &desc);
    }
    m_pCombo = pCombo;
    return pCombo;
}

void CDocTestApp::DestroyFontCombo()
{
    if (m_pCombo == nullptr)
        return;
    m_pCombo->DestroyWindow();
    delete m_pCombo;
    m_pCombo = nullptr;
}

// --- DocFixture ---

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
