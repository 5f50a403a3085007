// The document tests' fixture: a note document (one line of text kept in its
// file, "BAD" text failing to load, a chosen byte count failing to save), a
// view that logs its updates and activation, a frame, a multi-document
// template of the three, and counters of the live documents and frames.
#pragma once

#include <string>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "tests/platform/mfc/WndFixture.h"

namespace mfctest {

class CNoteDoc : public CDocument {
    DECLARE_DYNCREATE(CNoteDoc)
public:
    CNoteDoc();
    ~CNoteDoc() override;
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;

    CString m_strText;
    // Storing throws after writing this many bytes (-1: never).
    int m_nFailSaveAfter = -1;

    static int s_nLive;
    afx_msg void OnDocCommand(UINT nID);
    afx_msg void OnUpdateTest(CCmdUI* pCmdUI);
    // Set by the tests before a template makes documents: the next document
    // fails on store after this many bytes.
    static int s_nNextFailSaveAfter;

    DECLARE_MESSAGE_MAP()
};

class CNoteView : public CView {
    DECLARE_DYNCREATE(CNoteView)
public:
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    CString m_strName = "view";
    afx_msg void OnViewCommand(UINT nID);
    afx_msg void OnUpdateTest(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CNoteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CNoteFrame)
public:
    CNoteFrame();
    ~CNoteFrame() override;
    static int s_nLive;
    afx_msg void OnFrameCommand(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class CNoteApp : public CWinApp {
public:
    CNoteApp()
        : CWinApp("Note App")
    {
    }
    afx_msg void OnAppCommand(UINT nID);
    afx_msg void OnUpdateTest(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// Commands the fixture's classes handle, to follow a command's route: each
// level takes its own, and 105 and 106 are taken by two levels each.
enum : UINT {
    ID_TEST_VIEW = 101,
    ID_TEST_DOC = 102,
    ID_TEST_FRAME = 103,
    ID_TEST_APP = 104,
    ID_TEST_VIEW_AND_DOC = 105,
    ID_TEST_FRAME_AND_APP = 106,
    ID_TEST_NOBODY = 107,
    // Taken by the MDI main frame alone, and by it and the application.
    ID_TEST_MAIN = 108,
    ID_TEST_MAIN_AND_APP = 109,
    // Command updates: each level's update handler takes the ids that
    // UpdateTaken names for it (the first of 110 to 119 for each level,
    // then pairs of neighbours), sets the item's text to the level's name,
    // checks and enables it; for the others it calls ContinueRouting.
    ID_UPDATE_FIRST = 110,
    ID_UPDATE_LAST = 119,
};

// Whether the level ("view", "doc", "child", "main", "app") takes the
// update of nID; when it does, the item shows the level's name.
bool UpdateTaken(const char* level, CCmdUI* pCmdUI);

class DocViewTest : public WndTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file in the test's folder with a note of this text.
    std::string WriteNote(const char* name, const char* text);
    std::string Caption(HWND hWnd) const;

    CNoteApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
    std::string m_dir;
};

}  // namespace mfctest
