// The multi-document template and the document manager with frames and
// views: a document open in two frames (":1" and ":2" in the captions,
// updates reaching both views, the save prompt only when the last frame
// closes), a failed open leaving nothing behind, a file already open found
// under another name, the template's strings and command routing from the
// view to the application.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/mfc/DocManager.h"
#include "platform/user/MessageBox.h"
#include "tests/data/TestStringIds.h"
#include "tests/platform/mfc/DocViewFixture.h"
#include "tests/support/TestEnv.h"

using namespace mfctest;

namespace {

// These tests drive a document template through the application object and check what documents,
// frames and views result. FrameOf finds the frame of a document's view by position and
// DocumentCount walks the template's list, while the s_nLive counters show whether objects were
// really destroyed. Message boxes need their answers queued before the call that raises them, and
// the shared Log() is cleared before each action whose calls are compared. FrameOf settles for the
// last view when there are fewer than asked for: with one view, nView 1 gives the same frame as 0.
CFrameWnd* FrameOf(CDocument* pDoc, int nView)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = nullptr;
    for (int i = 0; i <= nView && pos != nullptr; ++i)
        pView = pDoc->GetNextView(pos);
    return pView != nullptr ? pView->GetParentFrame() : nullptr;
}

int DocumentCount(CDocTemplate* pTemplate)
{
    int n = 0;
    POSITION pos = pTemplate->GetFirstDocPosition();
    while (pos != nullptr) {
        // Called just for its effect on pos, which it moves to the next document and sets to null
        // after the last one.
        pTemplate->GetNextDoc(pos);
        ++n;
    }
    return n;
}

TEST_F(DocViewTest, TemplateStrings)
{
    struct Case {
        const char* id;
        CDocTemplate::DocStringIndex index;
        const char* text;
    };
    const Case cases[] = {
        {"window title", CDocTemplate::windowTitle, "Notes"},
        {"doc name", CDocTemplate::docName, "Note"},
        {"filter", CDocTemplate::filterName, "Notes (*.tnote)"},
        {"extension", CDocTemplate::filterExt, ".tnote"},
        {"type name", CDocTemplate::regFileTypeName, "Test Note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString str;
        EXPECT_TRUE(m_pTemplate->GetDocString(str, c.index));
        EXPECT_STREQ(str, c.text);
    }
}

TEST_F(DocViewTest, NewDocumentsAreNumberedAndShown)
{
    // A null path makes a new, untitled document. Its title is the template's document name with a
    // rising number, "Note" and 1, and the caption puts the window title in front: "Notes -
    // Note2".
    CDocument* pDoc1 = m_pTemplate->OpenDocumentFile(nullptr);
    CDocument* pDoc2 = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc1, nullptr);
    ASSERT_NE(pDoc2, nullptr);
    EXPECT_STREQ(pDoc1->GetTitle(), "Note1");
    EXPECT_STREQ(pDoc2->GetTitle(), "Note2");
    CFrameWnd* pFrame = FrameOf(pDoc2, 0);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(Caption(pFrame->m_hWnd), "Notes - Note2");
    // The view is the frame's first pane and its active view.
    EXPECT_EQ(pFrame->GetActiveView(), pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc2);
    EXPECT_EQ(DocumentCount(m_pTemplate), 2);
}

TEST_F(DocViewTest, TwoFramesOfOneDocument)
{
    const std::string path = WriteNote("two.tnote", "text");
    CDocument* pDoc = m_pApp->OpenDocumentFile(path.c_str());
    ASSERT_NE(pDoc, nullptr);
    CFrameWnd* pFrame1 = FrameOf(pDoc, 0);
    ASSERT_NE(pFrame1, nullptr);
    EXPECT_EQ(Caption(pFrame1->m_hWnd), "Notes - two.tnote");

    // A second window on the same document.
    CFrameWnd* pFrame2 = m_pTemplate->CreateNewFrame(pDoc, pFrame1);
    ASSERT_NE(pFrame2, nullptr);
    // CreateNewFrame only builds the frame and its view; this second step gives the view its
    // initial update and shows the frame, so it has to follow each direct CreateNewFrame.
    m_pTemplate->InitialUpdateFrame(pFrame2, pDoc);
    EXPECT_EQ(Caption(pFrame1->m_hWnd), "Notes - two.tnote:1");
    EXPECT_EQ(Caption(pFrame2->m_hWnd), "Notes - two.tnote:2");
    EXPECT_EQ(pFrame1->m_nWindow, 1);
    EXPECT_EQ(pFrame2->m_nWindow, 2);

    // The names appear in the log entries, which makes it possible to tell which of the two views
    // was updated.
    static_cast<CNoteView*>(pFrame1->GetActiveView())->m_strName = "first";
    static_cast<CNoteView*>(pFrame2->GetActiveView())->m_strName = "second";
    Log().clear();
    // A null sender means that no view is left out, so both log "from none"; the 3 is handed on to
    // them as the hint.
    pDoc->UpdateAllViews(nullptr, 3);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"update first from none hint 3", "update second from none hint 3"}));

    // Closing one of two frames asks nothing, even when modified.
    pDoc->SetModifiedFlag();
    // Turns any prompt into a test failure. It still has to return a button, and Cancel is the one
    // that changes nothing.
    m_driver.AnswerEveryMessageBox([](const CString& text, const CString&, UINT) {
        ADD_FAILURE() << "unexpected box: " << static_cast<LPCTSTR>(text);
        return IDCANCEL;
    });
    pFrame1->SendMessage(WM_CLOSE);
    EXPECT_EQ(CNoteFrame::s_nLive, 1);
    EXPECT_EQ(Caption(pFrame2->m_hWnd), "Notes - two.tnote");
    // With a single frame left the numbering is dropped: the window number goes back to 0 and the
    // ":2" leaves the caption.
    EXPECT_EQ(pFrame2->m_nWindow, 0);
    // An empty handler takes the catch-all away, so the prompts below are met by the single
    // answers queued for them.
    m_driver.AnswerEveryMessageBox({});

    // The last one asks; Cancel keeps it open, No closes it and the document.
    CString strAsked;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        strAsked = text;
        return IDCANCEL;
    });
    pFrame2->SendMessage(WM_CLOSE);
    EXPECT_STREQ(strAsked, "Save changes to two.tnote?");
    EXPECT_EQ(CNoteFrame::s_nLive, 1);
    EXPECT_EQ(CNoteDoc::s_nLive, 1);
    m_driver.AnswerMessageBox(IDNO);
    pFrame2->SendMessage(WM_CLOSE);
    EXPECT_EQ(CNoteFrame::s_nLive, 0);
    EXPECT_EQ(CNoteDoc::s_nLive, 0);
    EXPECT_EQ(DocumentCount(m_pTemplate), 0);
    EXPECT_EQ(testenv::ReadFile(path), "text\r\n");
}

TEST_F(DocViewTest, FailedOpenLeavesNoFrameAndTheOthersUntouched)
{
    const std::string good = WriteNote("good.tnote", "good");
    const std::string bad = WriteNote("bad.tnote", "BAD");
    CDocument* pGood = m_pApp->OpenDocumentFile(good.c_str());
    ASSERT_NE(pGood, nullptr);
    // Marked as modified so that a failed open which reset or replaced this document would show in
    // the checks of each row.
    pGood->SetModifiedFlag();
    HWND hWndGood = FrameOf(pGood, 0)->m_hWnd;
    // Counted with the good document already open, so a window left behind by a failed open makes
    // the later count differ.
    const size_t nTopBefore = m_driver.FindAll({}).size();

    struct Case {
        const char* id;
        std::string path;
    };
    const Case cases[] = {
        {"bad content", bad},
        {"missing file", m_dir + "/none.tnote"},
        {"a folder", m_dir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Counts the error boxes: each failed open must report exactly once, neither silently nor
        // twice.
        int nBoxes = 0;
        m_driver.AnswerMessageBox([&](const CString&, const CString&, UINT) {
            ++nBoxes;
            return IDOK;
        });
        EXPECT_EQ(m_pApp->OpenDocumentFile(c.path.c_str()), nullptr);
        EXPECT_EQ(nBoxes, 1);
        EXPECT_EQ(CNoteFrame::s_nLive, 1);
        EXPECT_EQ(CNoteDoc::s_nLive, 1);
        EXPECT_EQ(DocumentCount(m_pTemplate), 1);
        EXPECT_EQ(m_driver.FindAll({}).size(), nTopBefore);
        EXPECT_TRUE(::IsWindow(hWndGood));
        EXPECT_TRUE(pGood->IsModified());
        EXPECT_STREQ(static_cast<CNoteDoc*>(pGood)->m_strText, "good");
    }
}

TEST_F(DocViewTest, AlreadyOpenComparesFiles)
{
    const std::string path = WriteNote("same.tnote", "same");
    // The folder has to exist, because the path "/sub/../same.tnote" can only be resolved through
    // a real "sub".
    std::filesystem::create_directory(m_dir + "/sub");
    ASSERT_EQ(::symlink(path.c_str(), (m_dir + "/link.tnote").c_str()), 0);
    CDocument* pDoc = m_pApp->OpenDocumentFile(path.c_str());
    ASSERT_NE(pDoc, nullptr);
    struct Case {
        const char* id;
        std::string path;
    };
    const Case cases[] = {
        {"same path", path},
        {"dot-dot", m_dir + "/sub/../same.tnote"},
        {"link", m_dir + "/link.tnote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The same pointer must come back: the open document is found although the path text
        // differs, and no second document or frame is made.
        EXPECT_EQ(m_pApp->OpenDocumentFile(c.path.c_str()), pDoc);
        EXPECT_EQ(DocumentCount(m_pTemplate), 1);
        EXPECT_EQ(CNoteFrame::s_nLive, 1);
    }
}

TEST_F(DocViewTest, SaveAllModifiedAndCloseAll)
{
    const std::string a = WriteNote("a.tnote", "a");
    const std::string b = WriteNote("b.tnote", "b");
    auto* pA = static_cast<CNoteDoc*>(m_pApp->OpenDocumentFile(a.c_str()));
    auto* pB = static_cast<CNoteDoc*>(m_pApp->OpenDocumentFile(b.c_str()));
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    pA->m_strText = "a2";
    // The flag has to be set by hand, since assigning m_strText does not mark the document as
    // modified.
    pA->SetModifiedFlag();
    pB->m_strText = "b2";
    pB->SetModifiedFlag();
    // Yes for the first, Cancel for the second: the whole is cancelled.
    m_driver.AnswerMessageBox(IDYES);
    // Answers are used in the order they were queued, so this one meets the prompt for the second
    // document.
    m_driver.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(m_pApp->SaveAllModified());
    // The Cancel does not undo the earlier Yes: the first file already holds "a2", while the
    // second keeps its old text.
    EXPECT_EQ(testenv::ReadFile(a), "a2\r\n");
    EXPECT_EQ(testenv::ReadFile(b), "b\r\n");
    // FALSE closes without asking. The second document is still modified and no answer is queued,
    // yet both must go.
    m_pApp->CloseAllDocuments(FALSE);
    EXPECT_EQ(CNoteDoc::s_nLive, 0);
    EXPECT_EQ(CNoteFrame::s_nLive, 0);
}

}  // namespace

namespace {

TEST_F(DocViewTest, CommandsRouteFromTheViewToTheApplication)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    CFrameWnd* pFrame = FrameOf(pDoc, 0);
    ASSERT_NE(pFrame, nullptr);
    struct Case {
        const char* id;
        UINT nCommand;
        const char* handledBy;  // null: nobody
    };
    // Where two targets handle the same command, the one earlier on the route wins and the other
    // must not log: 105 stops at the view, 106 at the frame.
    const Case cases[] = {
        {"view", ID_TEST_VIEW, "view 101"},
        {"document", ID_TEST_DOC, "doc 102"},
        {"frame", ID_TEST_FRAME, "frame 103"},
        {"application", ID_TEST_APP, "app 104"},
        {"view before document", ID_TEST_VIEW_AND_DOC, "view 105"},
        {"frame before application", ID_TEST_FRAME_AND_APP, "frame 106"},
        {"nobody", ID_TEST_NOBODY, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Log().clear();
        // SendMessage returns after the handler has run, so the log can be compared at once.
        pFrame->SendMessage(WM_COMMAND, c.nCommand, 0);
        if (c.handledBy != nullptr)
            EXPECT_EQ(Log(), std::vector<std::string>{c.handledBy});
        else
            EXPECT_TRUE(Log().empty());
        // Asks the routing directly whether somebody took the command. This runs the handler a
        // second time and logs again, so it has to come after the log check; the next row clears
        // the log.
        EXPECT_EQ(pFrame->OnCmdMsg(c.nCommand, CN_COMMAND, nullptr, nullptr),
                  c.handledBy != nullptr ? TRUE : FALSE);
    }
}

}  // namespace
