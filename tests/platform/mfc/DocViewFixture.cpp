// The document tests' note document, view, frame and fixture.
#include "tests/platform/mfc/DocViewFixture.h"

#include "platform/base/Archive.h"
#include "platform/mfc/DocManager.h"
#include "tests/data/TestStringIds.h"
#include "tests/support/TestEnv.h"

namespace mfctest {

// Lets tests follow documents, views, frames and the application by appending lines to the shared
// Log(). The message maps lead plain commands to handlers that log their level and the id, while
// update ids go through UpdateTaken, which either fills in the item or passes it on. SetUp builds
// the application and its template, from which documents are then made by their runtime classes.
// The static counters follow live documents and frames, and TearDown expects both at zero after
// closing everything.
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)
IMPLEMENT_DYNCREATE(CNoteView, CView)
IMPLEMENT_DYNCREATE(CNoteFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CNoteDoc, CDocument)
ON_COMMAND_RANGE(ID_TEST_DOC, ID_TEST_DOC, OnDocCommand)
ON_COMMAND_RANGE(ID_TEST_VIEW_AND_DOC, ID_TEST_VIEW_AND_DOC, OnDocCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_UPDATE_FIRST, ID_UPDATE_LAST, OnUpdateTest)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNoteView, CView)
ON_COMMAND_RANGE(ID_TEST_VIEW, ID_TEST_VIEW, OnViewCommand)
ON_COMMAND_RANGE(ID_TEST_VIEW_AND_DOC, ID_TEST_VIEW_AND_DOC, OnViewCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_UPDATE_FIRST, ID_UPDATE_LAST, OnUpdateTest)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNoteFrame, CFrameWnd)
ON_COMMAND_RANGE(ID_TEST_FRAME, ID_TEST_FRAME, OnFrameCommand)
ON_COMMAND_RANGE(ID_TEST_FRAME_AND_APP, ID_TEST_FRAME_AND_APP, OnFrameCommand)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNoteApp, CWinApp)
ON_COMMAND_RANGE(ID_TEST_APP, ID_TEST_APP, OnAppCommand)
ON_COMMAND_RANGE(ID_TEST_FRAME_AND_APP, ID_TEST_FRAME_AND_APP, OnAppCommand)
ON_COMMAND_RANGE(ID_TEST_MAIN_AND_APP, ID_TEST_MAIN_AND_APP, OnAppCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_UPDATE_FIRST, ID_UPDATE_LAST, OnUpdateTest)
END_MESSAGE_MAP()

bool UpdateTaken(const char* level, CCmdUI* pCmdUI)
{
    // Each level's own id, then the pairs that show which of two goes first.
    struct Entry {
        const char* level;
        UINT nID;
    };
    // Ids 115 to 117 are listed for two levels, but the search is for one level at a time, so the
    // order of rows decides nothing: the level that is asked first takes the id. 118 and 119 have
    // no row, so UpdateTaken passes them on whatever the level.
    static const Entry s_taken[] = {
        {"view", 110}, {"doc", 111},   {"child", 112}, {"main", 113}, {"app", 114}, {"view", 115},
        {"doc", 115},  {"child", 116}, {"main", 116},  {"main", 117}, {"app", 117},
    };
    for (const Entry& e : s_taken) {
        // Both parts must match: for 115, "doc" finds its row, while "app" finds none and falls
        // through to ContinueRouting.
        if (e.nID == pCmdUI->m_nID && std::string(e.level) == level) {
            Log().push_back(std::string(level) + " update " + std::to_string(pCmdUI->m_nID));
            pCmdUI->Enable(TRUE);
            pCmdUI->SetCheck(1);
            pCmdUI->SetText(level);
            return true;
        }
    }
    // Finding a handler would otherwise end the routing, and the levels after this one would not
    // be asked.
    pCmdUI->ContinueRouting();
    return false;
}

void CNoteDoc::OnUpdateTest(CCmdUI* pCmdUI)
{
    UpdateTaken("doc", pCmdUI);
}

void CNoteView::OnUpdateTest(CCmdUI* pCmdUI)
{
    UpdateTaken("view", pCmdUI);
}

void CNoteApp::OnUpdateTest(CCmdUI* pCmdUI)
{
    UpdateTaken("app", pCmdUI);
}

void CNoteDoc::OnDocCommand(UINT nID)
{
    Log().push_back("doc " + std::to_string(nID));
}

void CNoteView::OnViewCommand(UINT nID)
{
    Log().push_back("view " + std::to_string(nID));
}

void CNoteFrame::OnFrameCommand(UINT nID)
{
    Log().push_back("frame " + std::to_string(nID));
}

void CNoteApp::OnAppCommand(UINT nID)
{
    Log().push_back("app " + std::to_string(nID));
}

int CNoteDoc::s_nLive = 0;
int CNoteDoc::s_nNextFailSaveAfter = -1;
int CNoteFrame::s_nLive = 0;

// The limit is copied at construction, so changing the static later leaves documents already made
// as they were.
CNoteDoc::CNoteDoc()
    : m_nFailSaveAfter(s_nNextFailSaveAfter)
{
    ++s_nLive;
}

CNoteDoc::~CNoteDoc()
{
    --s_nLive;
    Log().push_back("delete doc " + std::string(static_cast<LPCTSTR>(m_strTitle)));
}

void CNoteDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Zero also fails: nothing of the text is written, then the exception is thrown.
        if (m_nFailSaveAfter >= 0) {
            // The count must not exceed the text's length, as Write takes that many bytes from the
            // string's buffer. With "hello" and 3, "hel" is written.
            ar.Write(static_cast<LPCTSTR>(m_strText), static_cast<UINT>(m_nFailSaveAfter));
            // Pushes the partial text out of the archive's buffer before the throw, so the failure
            // comes with the file already touched.
            ar.Flush();
            AfxThrowFileException(CFileException::diskFull, ENOSPC, "note");
        }
        ar.WriteString(m_strText);
        ar.WriteString("\r\n");
        return;
    }
    CString strLine;
    ar.ReadString(strLine);
    // Throws before the assignment below, so m_strText keeps what it held.
    if (strLine == "BAD")
        AfxThrowArchiveException(CArchiveException::badIndex, "note");
    m_strText = strLine;
}

void CNoteDoc::DeleteContents()
{
    m_strText.Empty();
    Log().push_back("delete contents");
}

void CNoteView::OnDraw(CDC*)
{
}

// The sender is cast without a check, so views that send updates here must be CNoteViews; null is
// logged as "none".
void CNoteView::OnUpdate(CView* pSender, LPARAM lHint, CObject*)
{
    Log().push_back("update " + std::string(static_cast<LPCTSTR>(m_strName)) + " from "
                    + (pSender != nullptr ? std::string(static_cast<CNoteView*>(pSender)->m_strName) : "none")
                    + " hint " + std::to_string(lHint));
}

// The base class version is not called; in MFC it calls OnUpdate, so no "update" line follows from
// here.
void CNoteView::OnInitialUpdate()
{
    Log().push_back("initial update " + std::string(static_cast<LPCTSTR>(m_strName)));
}

void CNoteView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Logged ahead of the base class call, so this line precedes whatever that call logs.
    Log().push_back(std::string(bActivate ? "activate " : "deactivate ") + static_cast<LPCTSTR>(m_strName));
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

CNoteFrame::CNoteFrame()
{
    ++s_nLive;
}

CNoteFrame::~CNoteFrame()
{
    --s_nLive;
}

void DocViewTest::SetUp()
{
    WndTest::SetUp();
    // The counters are static and outlive a test, so they start afresh here.
    CNoteDoc::s_nLive = 0;
    CNoteDoc::s_nNextFailSaveAfter = -1;
    CNoteFrame::s_nLive = 0;
    m_dir = testenv::MakeTempDir("docview");
    m_pApp = new CNoteApp;
    m_pTemplate = new CMultiDocTemplate(IDR_TEST_NOTE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame),
                                        RUNTIME_CLASS(CNoteView));
    m_pApp->AddDocTemplate(m_pTemplate);
}

void DocViewTest::TearDown()
{
    // Whatever a test left open is closed without questions.
    m_pApp->CloseAllDocuments(TRUE);
    // The template goes with the application and is not deleted here. The counters are checked
    // only after this, once the documents and frames have had their chance to go.
    delete m_pApp;
    EXPECT_EQ(CNoteDoc::s_nLive, 0);
    EXPECT_EQ(CNoteFrame::s_nLive, 0);
    WndTest::TearDown();
}

std::string DocViewTest::WriteNote(const char* name, const char* text)
{
    const std::string path = m_dir + "/" + name;
    // Ends the line as CNoteDoc::Serialize does when storing, so the file looks like a saved note.
    testenv::WriteFile(path, std::string(text) + "\r\n");
    return path;
}

std::string DocViewTest::Caption(HWND hWnd) const
{
    // Holds up to 255 characters and the terminator; a longer caption is cut, and a window without
    // text gives an empty string.
    char sz[256] = {};
    ::GetWindowText(hWnd, sz, sizeof sz);
    return sz;
}

}  // namespace mfctest
