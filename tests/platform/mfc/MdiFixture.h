// The MDI tests' fixture: the note document and view of the document tests
// in MDI children (CNoteChild) of a main frame (CNoteMainFrame) made from
// IDR_TEST_MDIFRAME, with a template of IDR_TEST_MDINOTE whose menu and keys
// the children put on the frame. Each frame logs the commands it takes.
#pragma once

#include <functional>

#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "tests/platform/mfc/DocViewFixture.h"

namespace mfctest {

class CNoteChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CNoteChild)
public:
    CNoteChild();
    ~CNoteChild() override;
    static int s_nLive;
    afx_msg void OnChildCommand(UINT nID);
    afx_msg void OnUpdateTest(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CNoteMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CNoteMainFrame)
public:
    afx_msg void OnMainCommand(UINT nID);
    afx_msg void OnUpdateTest(CCmdUI* pCmdUI);
    // Disables ID_TEST_DOC while s_bDisableDoc is set.
    afx_msg void OnUpdateDoc(CCmdUI* pCmdUI);
    static bool s_bDisableDoc;
    // The update of ID_UPDATE_LAST runs this when set (a handler that
    // changes or destroys the menu being updated).
    afx_msg void OnUpdateLast(CCmdUI* pCmdUI);
    static std::function<void(CCmdUI*)> s_onUpdateLast;
    DECLARE_MESSAGE_MAP()
};

class MdiTest : public DocViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new untitled note in a new child; null when none was made.
    CNoteDoc* NewNote();
    // The children of the client, top first.
    std::vector<HWND> Children() const;
    CNoteChild* Active() const;
    // Runs the queued messages as the application's loop does: each is
    // first offered to PreTranslateMessage along the window tree.
    void Pump();
    // The state and text of the frame bar's popup nPopup, item nItem.
    UINT BarItemState(int nPopup, int nItem) const;
    std::string BarItemText(int nPopup, int nItem) const;
    std::string BarText() const;

    CNoteMainFrame* m_pMain = nullptr;            // deletes itself with its window
    CMultiDocTemplate* m_pMdiTemplate = nullptr;  // owned by the application
};

}  // namespace mfctest
