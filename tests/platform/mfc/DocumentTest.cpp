// CDocument on its own: paths made absolute, the same file under other
// names, views in the order they joined with UpdateAllViews skipping the
// sender, the save prompt's three answers, a failed save keeping the old
// file and a failed load leaving the document empty.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/base/CodePage.h"
#include "platform/user/MessageBox.h"
#include "tests/platform/mfc/DocViewFixture.h"
#include "tests/support/TestEnv.h"

using namespace mfctest;

namespace {

std::string Cwd()
{
    return std::filesystem::current_path().string();
}

TEST_F(DocViewTest, PathIsMadeAbsoluteAndTitleIsTheFileName)
{
    // The relative row expects the process's current directory in front of the bare name, so the
    // directory is read before the table is built from it.
    const std::string cwd = Cwd();
    struct Case {
        const char* id;
        std::string in;
        std::string path;
        const char* title;
    };
    const Case cases[] = {
        {"absolute", m_dir + "/a.tnote", m_dir + "/a.tnote", "a.tnote"},
        {"dot-dot", m_dir + "/sub/../b.tnote", m_dir + "/b.tnote", "b.tnote"},
        {"dot", m_dir + "/./c.tnote", m_dir + "/c.tnote", "c.tnote"},
        {"relative", "d.tnote", cwd + "/d.tnote", "d.tnote"},
        {"backslashes", m_dir + "\\e.tnote", m_dir + "/e.tnote", "e.tnote"},
    };
    for (const Case& c : cases) {
        // The trace names the row in a failure message, since the checks in the loop share the
        // same source lines for all rows.
        SCOPED_TRACE(c.id);
        CNoteDoc doc;
        doc.m_bAutoDelete = FALSE;
        // FALSE is MFC's "add to the recent file list" argument: the path is set without touching
        // that list. The title is not passed separately, it follows from the path's last part.
        doc.SetPathName(c.in.c_str(), FALSE);
        EXPECT_STREQ(doc.GetPathName(), c.path.c_str());
        EXPECT_STREQ(doc.GetTitle(), c.title);
    }
}

TEST_F(DocViewTest, SameFileIsFoundUnderOtherNames)
{
    const std::string a = WriteNote("a.tnote", "one");
    WriteNote("b.tnote", "two");
    // The folder has to exist, because a file system resolves "sub/.." by walking through sub;
    // without it the dot-dot row could name a missing path.
    std::filesystem::create_directory(m_dir + "/sub");
    // The link's target is the full path of a.tnote, so it resolves from any directory. A failed
    // symlink stops the test here, as the link row would mean nothing without it.
    ASSERT_EQ(::symlink(a.c_str(), (m_dir + "/link.tnote").c_str()), 0);
    struct Case {
        const char* id;
        std::string other;
        bool same;
    };
    const Case cases[] = {
        {"itself", a, true},
        {"dot-dot", m_dir + "/sub/../a.tnote", true},
        {"link", m_dir + "/link.tnote", true},
        {"other file", m_dir + "/b.tnote", false},
        {"missing", m_dir + "/none.tnote", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The two names are compared as files, not as text: three different spellings reach
        // a.tnote and give true, while b.tnote and a name with no file behind it give false.
        EXPECT_EQ(platform::IsSameFile(a.c_str(), c.other.c_str()), c.same);
    }
}

TEST_F(DocViewTest, ViewsKeepTheirOrderAndUpdatesSkipTheSender)
{
    CNoteDoc doc;
    // A document with this flag set deletes itself when its last view leaves. This one is on the
    // stack and loses all its views below, so the flag must be off first.
    doc.m_bAutoDelete = FALSE;
    CNoteView* views[3];
    const char* names[3] = {"v1", "v2", "v3"};
    for (int i = 0; i < 3; ++i) {
        views[i] = new CNoteView;
        views[i]->m_strName = names[i];
        doc.AddView(views[i]);
        EXPECT_EQ(views[i]->GetDocument(), &doc);
    }
    // GetNextView hands back the view at pos and moves pos on, so three calls yield v1, v2, v3 and
    // leave pos null after the last one.
    POSITION pos = doc.GetFirstViewPosition();
    for (CNoteView* pView : views)
        EXPECT_EQ(doc.GetNextView(pos), pView);
    EXPECT_EQ(pos, nullptr);

    // Whatever joining the document logged is dropped, so that the comparison sees the updates
    // alone.
    Log().clear();
    // v2 is the sender and is passed over; v1 and v3 are told in joining order, each with the
    // sender and the hint 7.
    doc.UpdateAllViews(views[1], 7);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update v1 from v2 hint 7", "update v3 from v2 hint 7"}));

    // A view that leaves is no longer reached; views outliving the document
    // lose it.
    doc.RemoveView(views[0]);
    EXPECT_EQ(views[0]->GetDocument(), nullptr);
    // The test made the views with new and deletes each one itself, after it has left the
    // document.
    delete views[0];
    Log().clear();
    // With a null sender nobody is skipped, and the hint left out arrives as 0. v1 has left, so
    // two entries remain.
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update v2 from none hint 0", "update v3 from none hint 0"}));
    doc.RemoveView(views[1]);
    doc.RemoveView(views[2]);
    delete views[1];
    delete views[2];
}

TEST_F(DocViewTest, LastViewLeavingDeletesAnAutoDeleteDocument)
{
    // The document must come from new here: m_bAutoDelete keeps its default, and the document is
    // expected to delete itself.
    auto* pDoc = new CNoteDoc;
    pDoc->SetTitle("auto");
    auto* pView = new CNoteView;
    pDoc->AddView(pView);
    EXPECT_EQ(CNoteDoc::s_nLive, 1);
    // pDoc is dangling once this returns, so the next check reads the static count and not the
    // document. The view outlives it and is still the test's to delete.
    pDoc->RemoveView(pView);
    EXPECT_EQ(CNoteDoc::s_nLive, 0);
    delete pView;
}

TEST_F(DocViewTest, SavePromptAnswers)
{
    // The result tells the caller whether it may go on, which is not the same as "saved": No
    // returns TRUE although the file is unwritten and the document still counts as modified.
    struct Case {
        const char* id;
        int answer;
        BOOL result;
        bool written;
        BOOL modifiedAfter;
    };
    const Case cases[] = {
        {"yes saves", IDYES, TRUE, true, FALSE},
        {"no drops", IDNO, TRUE, false, TRUE},
        {"cancel keeps", IDCANCEL, FALSE, false, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The file is written anew for each row, because the Yes row leaves "new" in it.
        const std::string path = WriteNote("prompt.tnote", "old");
        CNoteDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.SetPathName(path.c_str(), FALSE);
        doc.m_strText = "new";
        // Changing m_strText directly is not relied on to mark the document; the flag is set by
        // hand so that SaveModified has something to ask about.
        doc.SetModifiedFlag();
        CString strAsked;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
            strAsked = text;
            // The mask keeps the button bits and drops icon and default-button bits, so the check
            // concerns the choice of buttons alone.
            EXPECT_EQ(type & MB_TYPEMASK, MB_YESNOCANCEL);
            return c.answer;
        });
        EXPECT_EQ(doc.SaveModified(), c.result);
        EXPECT_STREQ(strAsked, "Save changes to prompt.tnote?");
        EXPECT_EQ(testenv::ReadFile(path), c.written ? "new\r\n" : "old\r\n");
        EXPECT_EQ(doc.IsModified(), c.modifiedAfter);
    }
    // An unmodified document asks nothing.
    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_TRUE(doc.SaveModified());
}

TEST_F(DocViewTest, FailedSaveLeavesTheOldFile)
{
    struct Case {
        const char* id;
        std::string target;  // relative to the test's folder
        int failAfter;
    };
    // The first two rows aim at the existing file and make the writing fail; the last one aims
    // into a folder that does not exist. In that row the old file is merely a bystander and must
    // stay as it was.
    const Case cases[] = {
        {"write fails midway", "save.tnote", 2},
        {"write fails at once", "save.tnote", 0},
        {"folder missing", "missing/save.tnote", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string old = WriteNote("save.tnote", "old text");
        const std::string path = m_dir + "/" + c.target;
        CNoteDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.m_strText = "new text";
        doc.m_nFailSaveAfter = c.failAfter;
        doc.SetModifiedFlag();
        int nBoxes = 0;
        m_driver.AnswerMessageBox([&](const CString&, const CString&, UINT) {
            ++nBoxes;
            return IDOK;
        });
        EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
        EXPECT_EQ(nBoxes, 1);
        EXPECT_EQ(testenv::ReadFile(old), "old text\r\n");
        // The new text exists nowhere but in memory after the failure, so the flag has to stay set
        // for a later save prompt to appear.
        EXPECT_TRUE(doc.IsModified());
        // No temporary file is left beside the target.
        int nFiles = 0;
        // The count covers m_dir itself, not its subfolders. Each row rewrites the same
        // save.tnote, so one file is right and a leftover temporary one would make it two.
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            nFiles += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(nFiles, 1);
    }
}

TEST_F(DocViewTest, FailedLoadEmptiesTheDocumentAndSaysWhy)
{
    const std::string bad = WriteNote("bad.tnote", "BAD");
    const std::string good = WriteNote("good.tnote", "fine");
    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    // A good load comes first so that the bad-content row starts from a document holding "fine";
    // the empty text afterwards is then the work of the failed load.
    EXPECT_TRUE(doc.OnOpenDocument(good.c_str()));
    EXPECT_STREQ(doc.m_strText, "fine");
    EXPECT_FALSE(doc.IsModified());

    struct Case {
        const char* id;
        std::string path;
    };
    const Case cases[] = {
        {"bad content", bad},
        {"missing file", m_dir + "/none.tnote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString strShown;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            strShown = text;
            return IDOK;
        });
        EXPECT_FALSE(doc.OnOpenDocument(c.path.c_str()));
        EXPECT_FALSE(strShown.IsEmpty());
        EXPECT_STREQ(doc.m_strText, "");
    }
    // The failed load must not have written to the file it could not read.
    EXPECT_EQ(testenv::ReadFile(bad), "BAD\r\n");
}

}  // namespace
