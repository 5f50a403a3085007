// The document's windows on real frames: windows restored from workspace
// records (pages, tools, placements, the restored-frames list, window
// numbers) and the restore stopping at a page the document lacks; a new
// window on a page; pages shown by name; a frame for a document read without
// one; the Branch Wizard started on a new map's central theme; and the
// linked documents of an export of the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/HtmlExportInfo.h"
#include "document/WorkspaceRecords.h"
#include "engine/render/ViewContext.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Window.h"
#include "resources/DocumentIds.h"
#include "resources/PlatformIds.h"
#include "tests/document/DocFixture.h"
#include "tests/document/DocPages.h"
#include "tests/support/TestEnv.h"

namespace doctest {

// A document whose route logs the Branch Wizard command: the view sends its
// commands on to its document, so a command sent to the view window
// arrives here.
class CWizardProbeDoc : public CVelmoraDoc {
    // The Branch Wizard test hands this class to a document template, which creates its documents
    // through the runtime class.
    DECLARE_DYNCREATE(CWizardProbeDoc)
public:
    afx_msg void OnBranchWizard() { s_Commands.push_back(ID_BRANCH_WIZARD); }
    // Static because the template creates the documents; the log is shared by all of them and has
    // to be cleared before each case.
    static std::vector<UINT> s_Commands;
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CWizardProbeDoc, CVelmoraDoc)
BEGIN_MESSAGE_MAP(CWizardProbeDoc, CVelmoraDoc)
ON_COMMAND(ID_BRANCH_WIZARD, OnBranchWizard)
END_MESSAGE_MAP()
std::vector<UINT> CWizardProbeDoc::s_Commands;

namespace {

class DocWindows : public DocFixture {
protected:
    // A new document with three pages, its first window showing page 0.
    CVelmoraDoc* NewDocWithPages(int nPages = 3)
    {
        CVelmoraDoc* pDoc = NewDoc();
        // nPages is a total, not a number to add: pages the new document already has count towards
        // it.
        while (pDoc->GetDrawing()->GetPageCount() < nPages)
            AddPage(*pDoc);
        View(pDoc, 0)->ShowPage(0);
        // Showing page 0 leaves entries in the view's log; they are dropped so that a test sees
        // just what its own calls caused.
        View(pDoc, 0)->m_Log.clear();
        return pDoc;
    }
    // GetNextView moves pos on by reference and its result is not needed; pos becomes null after
    // the last view.
    static int ViewCount(const CVelmoraDoc* pDoc)
    {
        int n = 0;
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr; pDoc->GetNextView(pos))
            ++n;
        return n;
    }
    // Builds one window record. A rectangle with a positive width also gives it a placement: {10,
    // 20, 310, 220} does, since 310 > 10, while the default empty one leaves the record without.
    static CWorkspaceWindow Entry(int nPage, int nTool = 0, int nOrder = 0, RECT rc = {0, 0, 0, 0})
    {
        CWorkspaceWindow entry;
        entry.m_nPage = nPage;
        entry.m_nTool = nTool;
        entry.m_nWindowOrder = nOrder;
        if (rc.right > rc.left) {
            entry.m_bHasPlacement = 1;
            entry.m_Placement.showCmd = SW_SHOWNORMAL;
            entry.m_Placement.rcNormalPosition = rc;
        }
        return entry;
    }
    static std::string Caption(const CFrameWnd* pFrame)
    {
        CString strText;
        pFrame->GetWindowText(strText);
        return std::string(strText);
    }
};

// Five entries go in and three windows come out: the first, fourth and fifth are restored, while
// the second (kind 2) and the third (object id 7) are passed over without making the restore fail.
TEST_F(DocWindows, WorkspaceRecordRestoresWindowsOnRealFrames)
{
    CVelmoraDoc* pDoc = NewDocWithPages();
    CWorkspaceDoc record;
    record.m_Windows.push_back(Entry(1, 5, 3, {10, 20, 310, 220}));
    CWorkspaceWindow other = Entry(2, 0, 0, {1, 2, 3, 4});
    other.m_nKind = 2;
    record.m_Windows.push_back(other);  // not a map window
    CWorkspaceWindow group = Entry(2, 0, 0, {5, 6, 7, 8});
    group.m_nObjectID = 7;
    record.m_Windows.push_back(group);  // a group opened on its own
    record.m_Windows.push_back(Entry(2, 9, 1, {30, 40, 430, 340}));
    record.m_Windows.push_back(Entry(0, 0, 0));  // stored without placement

    ASSERT_TRUE(pDoc->RestoreViewPlacement(record));
    m_driver.RunUntilIdle();

    // The document began with one window, so three in all means that the first entry was placed in
    // that window and two new ones were made.
    ASSERT_EQ(ViewCount(pDoc), 3);
    const struct {
        int nPage;
        int nTool;
        RECT rc;  // empty: not placed
        int nOrder;
    } expected[] = {
        {1, 5, {10, 20, 310, 220}, 3},
        {2, 9, {30, 40, 430, 340}, 1},
        {0, 0, {0, 0, 0, 0}, 0},
    };
    // Frames are listed in the order of the restored entries, with the stored window order beside
    // them; the list is not sorted by that order, as 3, 1, 0 shows.
    ASSERT_EQ(m_pApp->m_RestoredFrames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("window " + std::to_string(i));
        CMapTestView* pView = View(pDoc, i);
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->m_nPage, expected[i].nPage);
        EXPECT_EQ(pView->GetRootShape(), pDoc->GetDrawing()->GetPage(expected[i].nPage)->GetRootGroup());
        // The stored tool comes back as the mode of the view's context.
        EXPECT_EQ(pView->GetViewContext()->GetMode(), expected[i].nTool);
        CFrameWnd* pFrame = pView->GetParentFrame();
        EXPECT_EQ(m_pApp->m_RestoredFrames[i].first, pFrame);
        EXPECT_EQ(m_pApp->m_RestoredFrames[i].second, expected[i].nOrder);
        EXPECT_EQ(pFrame->GetActiveView(), pView);
        // A right edge of 0 marks the window stored without a placement, whose position is not
        // checked.
        if (expected[i].rc.right > 0) {
            WINDOWPLACEMENT placement;
            ASSERT_TRUE(::GetWindowPlacement(pFrame->GetSafeHwnd(), &placement));
            EXPECT_EQ(placement.rcNormalPosition.left, expected[i].rc.left);
            EXPECT_EQ(placement.rcNormalPosition.top, expected[i].rc.top);
            EXPECT_EQ(placement.rcNormalPosition.right, expected[i].rc.right);
            EXPECT_EQ(placement.rcNormalPosition.bottom, expected[i].rc.bottom);
        }
        EXPECT_TRUE(pFrame->IsWindowVisible());
        // The windows are numbered in view order and show their numbers.
        EXPECT_EQ(pFrame->m_nWindow, i + 1);
        // The number is read from the last two characters, such as ":2", which is enough for
        // window numbers below 10.
        const std::string strCaption = Caption(pFrame);
        EXPECT_EQ(strCaption.substr(strCaption.size() - 2), ":" + std::to_string(i + 1)) << strCaption;
        // Every view is refreshed at the end.
        EXPECT_FALSE(pView->m_Log.empty());
        EXPECT_EQ(pView->m_Log.back(), "InvalidateView");
    }
    // Each entry with a placement gave the next frame's hint, the passed
    // over ones too; the last one had none to give.
    EXPECT_EQ(m_pApp->m_nHints, 4);
    // The hint is that of the fourth entry, {30, 40, 430, 340}; the fifth has no placement and so
    // did not overwrite it.
    EXPECT_EQ(m_pApp->m_rcHint.left, 30);
    EXPECT_EQ(m_pApp->m_rcHint.bottom, 340);
}

TEST_F(DocWindows, RestoreStopsAtAPageTheDocumentLacksKeepingEarlierWindows)
{
    // With pages 0 to 2 present, {1, 2, 5, 0} places two windows, stops at 5 and never reaches the
    // last entry. A bad first entry restores nothing, yet one view remains: the window the
    // document was opened with.
    const struct {
        const char* id;
        std::vector<int> pages;
        int nViews;     // afterwards
        int nRestored;  // frames in the restored list
    } cases[] = {
        {"page-5-of-3", {1, 2, 5, 0}, 2, 2},
        {"page-3-of-3", {0, 3, 1}, 1, 1},
        {"written-minus-1", {2, -1, 1}, 1, 1},
        {"first-entry-bad", {-1}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The application outlives the cases, so the list is emptied to count this case's frames
        // alone.
        m_pApp->m_RestoredFrames.clear();
        CVelmoraDoc* pDoc = NewDocWithPages();
        CWorkspaceDoc record;
        for (int nPage : c.pages)
            record.m_Windows.push_back(Entry(nPage, 0, 0, {10, 10, 200, 200}));
        // The result is FALSE even where some windows were placed, so a caller cannot read it as
        // "nothing changed".
        EXPECT_FALSE(pDoc->RestoreViewPlacement(record));
        m_driver.RunUntilIdle();
        EXPECT_EQ(ViewCount(pDoc), c.nViews);
        EXPECT_EQ(static_cast<int>(m_pApp->m_RestoredFrames.size()), c.nRestored);
        // The first view shows the first entry's page, or still page 0 from NewDocWithPages when
        // no entry was placed.
        EXPECT_EQ(View(pDoc, 0)->m_nPage, c.nRestored > 0 ? c.pages[0] : 0) << "placed windows stay";
        pDoc->OnCloseDocument();
        m_driver.RunUntilIdle();
    }
}

TEST_F(DocWindows, RestoreNeedsAWindowOnAWholePageAndGoesOnAfterAFailedWindow)
{
    // The only window shows no page: nothing to restore into.
    CVelmoraDoc* pBlank = NewDoc();
    View(pBlank, 0)->SetRootShape(nullptr);
    CWorkspaceDoc record;
    record.m_Windows.push_back(Entry(0));
    EXPECT_FALSE(pBlank->RestoreViewPlacement(record));
    EXPECT_TRUE(m_pApp->m_RestoredFrames.empty());

    // No further frame can be made: the first window is placed, each later
    // entry fails on its own, and the result says so.
    CVelmoraDoc* pDoc = NewDocWithPages();
    // The first entry has no placement and the other two have one, which is why two hints are
    // expected below.
    record.m_Windows = {Entry(2, 4), Entry(1, 0, 0, {1, 1, 100, 100}), Entry(0, 0, 0, {2, 2, 200, 200})};
    CRuntimeClass* pFrameClass = m_pTemplate->m_pFrameClass;
    // Without a frame class the template cannot create a frame, so every window beyond the
    // existing one fails.
    m_pTemplate->m_pFrameClass = nullptr;
    m_pApp->m_nHints = 0;
    const BOOL bResult = pDoc->RestoreViewPlacement(record);
    // Put back before any check, since the rest of the fixture uses the same template.
    m_pTemplate->m_pFrameClass = pFrameClass;
    EXPECT_FALSE(bResult);
    EXPECT_EQ(ViewCount(pDoc), 1);
    // The first entry needed no new frame: it went into the window already open, which now shows
    // page 2 instead of 0.
    EXPECT_EQ(View(pDoc, 0)->m_nPage, 2);
    EXPECT_EQ(m_pApp->m_RestoredFrames.size(), 1u);
    EXPECT_EQ(m_pApp->m_nHints, 2) << "the later entries were still read";
}

// Opens a second window on the last page and checks both frames, since the new window changes the
// first one's number and caption as well. The index must name an existing page: 3 is one past the
// end here and is refused even with a valid root group.
TEST_F(DocWindows, NewWindowOnAPageIsNumberedAndActive)
{
    CVelmoraDoc* pDoc = NewDocWithPages();
    CFrameWnd* pFirstFrame = View(pDoc, 0)->GetParentFrame();
    CGroup* pRoot = pDoc->GetDrawing()->GetPage(2)->GetRootGroup();

    CMapViewBase* pNew = pDoc->OpenViewOnPage(pRoot, 2);
    ASSERT_NE(pNew, nullptr);
    m_driver.RunUntilIdle();
    CMapTestView* pView = View(pDoc, 1);
    // New views go to the end of the document's view list, so the second window is view 1.
    ASSERT_EQ(static_cast<CMapViewBase*>(pView), pNew);
    EXPECT_EQ(pView->m_nPage, 2);
    EXPECT_EQ(pView->GetRootShape(), pRoot);
    EXPECT_EQ(pView->GetViewContext()->GetPage(), pDoc->GetDrawing()->GetPage(2));
    // A frame fits the child with this id into the client area left by its bars; a view with
    // another id would not be laid out.
    EXPECT_EQ(pView->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    CFrameWnd* pFrame = pView->GetParentFrame();
    EXPECT_NE(pFrame, pFirstFrame);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_EQ(pFirstFrame->m_nWindow, 1);
    EXPECT_EQ(pFrame->m_nWindow, 2);
    const std::string strFirst = Caption(pFirstFrame);
    const std::string strSecond = Caption(pFrame);
    EXPECT_EQ(strFirst.substr(strFirst.size() - 2), ":1") << strFirst;
    EXPECT_EQ(strSecond.substr(strSecond.size() - 2), ":2") << strSecond;

    // No page of that index: no window.
    EXPECT_EQ(pDoc->OpenViewOnPage(pRoot, 3), nullptr);
    EXPECT_EQ(ViewCount(pDoc), 2);
}

TEST_F(DocWindows, PagesAreFoundByTheirExactName)
{
    CVelmoraDoc* pDoc = NewDocWithPages(1);
    AddPage(*pDoc, "Ideas");
    AddPage(*pDoc);
    // A page without a name of its own answers to "Page-" and its position counted from 1, so
    // index 2 is "Page-3". Index 1 is named "Ideas" and no longer answers to "Page-2". The cases
    // share one view and depend on their order: the last hit shows page 2, and the misses after it
    // must leave that page shown.
    const struct {
        const char* id;
        const char* pszName;
        BOOL bFound;
        int nPage;  // shown afterwards
    } cases[] = {
        {"default-name-first", "Page-1", TRUE, 0},
        {"own-name", "Ideas", TRUE, 1},
        {"default-name-third", "Page-3", TRUE, 2},
        {"named-page-default-name", "Page-2", FALSE, 2},
        {"other-case", "page-1", FALSE, 2},
        {"other-case-own", "IDEAS", FALSE, 2},
        {"prefix", "Idea", FALSE, 2},
        {"empty", "", FALSE, 2},
        {"null", nullptr, FALSE, 2},
    };
    CMapTestView* pView = View(pDoc, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so that an empty log after a miss proves the view was not
        // touched.
        pView->m_Log.clear();
        EXPECT_EQ(pDoc->GoToPageByName(c.pszName), c.bFound);
        EXPECT_EQ(pView->m_nPage, c.nPage);
        if (c.bFound)
            EXPECT_EQ(pView->m_Log.back(), "InvalidateView");
        else
            EXPECT_TRUE(pView->m_Log.empty());
    }

    // A document without an active map view shows nothing.
    CVelmoraDoc detached;
    // The page does exist under the name asked for, so the FALSE comes from the lack of a view and
    // not from the search.
    AddPage(detached);
    EXPECT_FALSE(detached.GoToPageByName("Page-1"));
}

TEST_F(DocWindows, DocumentReadWithoutAWindowGetsItsFrame)
{
    const std::string strFolder = testenv::MakeTempDir("linked-open");
    auto* pDoc = new CVelmoraDoc;  // the template and its frame own it from now on
    AddPage(*pDoc);
    AddPage(*pDoc, "Plan");
    // Set beforehand so that the later check shows the flag being cleared by the opening.
    pDoc->SetModifiedFlag(TRUE);

    // No b.tvd is written to the folder: the document counts as already read, and the call gives
    // it a template, a frame, a path and a title.
    ASSERT_TRUE(pDoc->OpenLinkedDocument((strFolder + "/b.tvd").c_str(), "Plan"));
    m_driver.RunUntilIdle();
    EXPECT_EQ(pDoc->GetDocTemplate(), m_pTemplate);
    ASSERT_EQ(ViewCount(pDoc), 1);
    CMapTestView* pView = View(pDoc, 0);
    EXPECT_TRUE(pView->GetParentFrame()->IsWindowVisible());
    EXPECT_EQ(pView->m_nPage, 1) << "the named page is shown";
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(std::string(pDoc->GetPathName()), strFolder + "/b.tvd");
    EXPECT_EQ(std::string(pDoc->GetTitle()), "b.tvd");
    // AddOpenDocument keeps a pointer once, so the count is 0 or 1, and 1 means the document was
    // registered.
    EXPECT_EQ(std::count(m_pApp->m_OpenDocs.begin(), m_pApp->m_OpenDocs.end(), pDoc), 1);
    // With this flag set the document deletes itself when its last window closes, which is why the
    // test has no delete for it.
    EXPECT_TRUE(pDoc->m_bAutoDelete);

    // A page name that names nothing leaves the first page shown.
    auto* pOther = new CVelmoraDoc;
    AddPage(*pOther);
    // An unknown page name does not make the opening fail.
    ASSERT_TRUE(pOther->OpenLinkedDocument((strFolder + "/c.tvd").c_str(), "Nowhere"));
    m_driver.RunUntilIdle();
    EXPECT_EQ(View(pOther, 0)->m_nPage, 0);
}

TEST_F(DocWindows, DocumentWhoseFrameCannotBeMadeSaysSo)
{
    // This document lives on the stack, so the failing path must not delete it.
    CVelmoraDoc doc;
    AddPage(doc);
    CRuntimeClass* pFrameClass = m_pTemplate->m_pFrameClass;
    m_pTemplate->m_pFrameClass = nullptr;
    int nBoxes = 0;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
        ++nBoxes;
        CString strExpected;
        strExpected.LoadString(AFX_IDP_FAILED_TO_CREATE_DOC);
        EXPECT_EQ(std::string(text), std::string(strExpected));
        // The low four bits hold the button set; masking with 0xF leaves out the icon bits, so
        // MB_OK with any icon gives 0.
        EXPECT_EQ(type & 0xF, static_cast<UINT>(MB_OK));
        return IDOK;
    });
    EXPECT_FALSE(doc.OpenLinkedDocument("/tmp/b.tvd", "Page-1"));
    m_pTemplate->m_pFrameClass = pFrameClass;
    EXPECT_EQ(nBoxes, 1);
    EXPECT_EQ(ViewCount(&doc), 0);
    EXPECT_TRUE(doc.m_bAutoDelete) << "the switch is set back";
    // A failed opening leaves the document without the path it was asked to take.
    EXPECT_TRUE(std::string(doc.GetPathName()).empty());
    // Detaches the document from the fixture's template before it goes out of scope, so that the
    // template keeps no pointer to it.
    m_pTemplate->RemoveDocument(&doc);
}

TEST_F(DocWindows, BranchWizardStartsOnTheNewMapsCentralTheme)
{
    // Same resource, frame and view as the fixture's template, but with the logging document
    // class. The application owns the template once it is added, so the test does not delete it.
    auto* pProbeTemplate = new CMultiDocTemplate(m_pTemplate->m_nIDResource, RUNTIME_CLASS(CWizardProbeDoc),
                                                 RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CMapTestView));
    m_pApp->AddDocTemplate(pProbeTemplate);
    // Role 1 wins over role 0 wherever it stands: in {0, 3, 1, 1} the first 1, at index 2, is
    // taken although a 0 comes earlier. Without a 1 the first 0 is taken, index 1 in {3, 0, 0}.
    // Roles 2 and 3 are never chosen.
    const struct {
        const char* id;
        std::vector<int> roles;  // of the shown page's top-level shapes
        int nSelected;           // index of the shape selected; -1: none
    } cases[] = {
        {"central-theme", {0, 3, 1, 1}, 2},
        {"first-plain-shape", {3, 0, 0}, 1},
        {"no-candidate", {3, 2}, -1},
        {"empty-page", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CWizardProbeDoc::s_Commands.clear();
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(pProbeTemplate->OpenDocumentFile(nullptr));
        ASSERT_NE(pDoc, nullptr);
        m_driver.RunUntilIdle();
        // The shapes go on an added page, index 1, and that page is shown before the wizard
        // starts, so the choice has to come from the shown page and not from the first.
        CPage* pPage = AddPage(*pDoc);
        std::vector<CGroup*> shapes;
        for (int nRole : c.roles)
            shapes.push_back(AddShape(pPage, nRole));
        CMapTestView* pView = View(pDoc, 0);
        pView->ShowPage(1);
        // Checked first so that a case where nothing is selected cannot pass merely for lack of an
        // active view.
        ASSERT_EQ(pDoc->GetActiveMapView(), pView);

        pDoc->StartBranchWizard();

        if (c.nSelected >= 0) {
            EXPECT_EQ(pView->m_Selection, std::vector<CPaint*>{shapes[c.nSelected]});
            // The command must arrive exactly once, after the view has a selection for the wizard
            // to work on.
            EXPECT_EQ(CWizardProbeDoc::s_Commands, std::vector<UINT>{ID_BRANCH_WIZARD});
        } else {
            // Without a candidate shape the wizard is not started at all: no selection and no
            // command.
            EXPECT_TRUE(pView->m_Selection.empty());
            EXPECT_TRUE(CWizardProbeDoc::s_Commands.empty());
        }
        pDoc->OnCloseDocument();
        m_driver.RunUntilIdle();
    }
}

TEST_F(DocWindows, ExportOfTheSelectionFollowsOnlySelectedLinks)
{
    CVelmoraDoc* pDoc = NewDocWithPages(1);
    CPage* pPage = pDoc->GetDrawing()->GetPage(0);
    CGroup* pToB = AddDocumentLink(pPage, "/maps/b.tvd");
    AddDocumentLink(pPage, "/maps/c.tvd");
    // The linked documents have no windows and no files; the m_onOpen handler below gives them out
    // by path, and null for any other path.
    CVelmoraDoc b;
    CVelmoraDoc c;
    m_pApp->m_onOpen = [&](const CString& strPath, int, int) -> CVelmoraDoc* {
        if (strPath == "/maps/b.tvd")
            return &b;
        return strPath == "/maps/c.tvd" ? &c : nullptr;
    };
    // Selects the link to b.tvd and leaves the one to c.tvd unselected; this alone separates the
    // first case from the other two.
    View(pDoc, 0)->m_Selection = {pToB};

    const struct {
        const char* id;
        int32_t objects;
        std::vector<CVelmoraDoc*> expected;
    } cases[] = {
        {"selected", CHtmlExportInfo::kSelectedObjects, {pDoc, &b}},
        {"all-objects", CHtmlExportInfo::kAllObjects, {pDoc, &b, &c}},
        {"whole-page", CHtmlExportInfo::kWholePage, {pDoc, &b, &c}},
    };
    // The selection stays in place for all cases, so the last two also show that it is ignored
    // when all objects or the whole page are exported.
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.id);
        CHtmlExportInfo info;
        info.objects = cs.objects;
        info.pages = {0};
        info.pageCount = 1;
        // The list starts with the exported document itself and the linked ones are appended, so
        // the info is built anew for each case; a reused one would carry over earlier finds.
        info.documents = {pDoc};
        pDoc->CollectLinkedDocuments(info);
        EXPECT_EQ(info.documents, cs.expected);
    }
    // The handler holds references to b and c, which end with this test while the application
    // lives on, so it must be removed here.
    m_pApp->m_onOpen = nullptr;
}

}  // namespace

}  // namespace doctest

namespace doctest {

namespace {

// The FTP dialog as the service sees it: its owner and local file.
class COwnerFtpService : public IFtpService {
public:
    // Answers OK on every run and leaves a full remote file path behind, so that the document has
    // something to cut to its folder.
    INT_PTR Transfer(CFarlinkDlg& dlg) override
    {
        m_Parents.push_back(dlg.GetParentWnd());
        m_Locals.push_back(std::string(dlg.GetLocalPath()));
        dlg.m_strConnection4 = "/pub/maps/a.tvd";
        return IDOK;
    }
    std::vector<CWnd*> m_Parents;
    std::vector<std::string> m_Locals;
};

class DocFtpOnFrames : public DocFixture {
protected:
    // The fixture is set up first and the service installed last; TearDown undoes this in reverse.
    void SetUp() override
    {
        DocFixture::SetUp();
        m_pPrevious = platform::SetFtpService(&m_Ftp);
    }
    void TearDown() override
    {
        // m_Ftp is a member of the test, so the earlier service must be back before the test
        // object is destroyed.
        platform::SetFtpService(m_pPrevious);
        DocFixture::TearDown();
    }
    // Clicks the middle of a dialog item with the mouse. A client rectangle starts at 0, 0, so
    // half of right and bottom is the centre: an item of 80 by 24 is clicked at 40, 12.
    void ClickItem(HWND hDlg, int nID)
    {
        const HWND hItem = ::GetDlgItem(hDlg, nID);
        RECT rc;
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
    }

    COwnerFtpService m_Ftp;
    IFtpService* m_pPrevious = nullptr;
};

TEST_F(DocFtpOnFrames, PromptAndDialogBelongToTheMainWindow)
{
    const std::string strFolder = testenv::MakeTempDir("ftp-frames");
    CVelmoraDoc* pDoc = NewDoc();
    pDoc->SetPathName((strFolder + "/a.tvd").c_str(), FALSE);
    // The prompt appears only for a modified document; without this the handler below would have
    // no box to answer.
    pDoc->SetModifiedFlag(TRUE);
    // The answer is registered before the command is sent, because the box is modal and the
    // command does not return until it is closed.
    m_driver.AnswerModal(platform::ModalKind::MessageBox, [&](HWND hBox) {
        EXPECT_EQ(::GetWindow(hBox, GW_OWNER), m_pMain->GetSafeHwnd());
        m_driver.PressMessageBoxButton(hBox, IDCANCEL);
    });
    EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SAVE_TO_FTP_SERVER));
    ASSERT_EQ(m_Ftp.m_Parents.size(), 1u);
    EXPECT_EQ(m_Ftp.m_Parents[0], m_pMain);
    // Cancel declines the save and not the transfer: the dialog still runs, with the document's
    // present path.
    EXPECT_EQ(m_Ftp.m_Locals[0], strFolder + "/a.tvd");
    EXPECT_TRUE(pDoc->IsModified()) << "Cancel did not save";
}

// A document without a path has no file to send, so a modified one goes to the Save As dialog in
// place of the OK/Cancel prompt. The same document is used twice: the cancelled first try leaves
// it untitled and modified, so the second one asks for a name again.
TEST_F(DocFtpOnFrames, UntitledDocumentIsSavedAsFirst)
{
    const std::string strFolder = testenv::MakeTempDir("ftp-untitled");
    CVelmoraDoc* pDoc = NewDoc();
    pDoc->SetModifiedFlag(TRUE);

    // Cancel in the Save As dialog: nothing is sent.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) { ClickItem(hDlg, IDCANCEL); });
    pDoc->OnFileSaveToFtpServer();
    EXPECT_TRUE(m_Ftp.m_Parents.empty());
    EXPECT_EQ(pDoc->GetFtpLocation(), nullptr);

    // A name given: the document is saved there and that file is sent, with
    // no further prompt.
    const std::string strPath = strFolder + "/new.tvd";
    // edt1 is the file name box of the common file dialog; the full path is typed there and then
    // confirmed with OK.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ::SetDlgItemText(hDlg, edt1, strPath.c_str());
        ClickItem(hDlg, IDOK);
    });
    pDoc->OnFileSaveToFtpServer();
    ASSERT_EQ(m_Ftp.m_Locals.size(), 1u);
    // The path sent is the one just chosen, so it has to be read from the document after the save
    // and not before.
    EXPECT_EQ(m_Ftp.m_Locals[0], strPath);
    EXPECT_EQ(std::string(pDoc->GetPathName()), strPath);
    EXPECT_FALSE(pDoc->IsModified());
    ASSERT_NE(pDoc->GetFtpLocation(), nullptr);
    // The service answered "/pub/maps/a.tvd"; what is remembered ends just after the last slash.
    EXPECT_EQ(std::string(pDoc->GetFtpLocation()->m_strConnection4), "/pub/maps/");
}

}  // namespace

}  // namespace doctest
