// Workspaces: the open maps with their windows written and restored, also
// after the workspace moved with its maps; the save prompt for changed and
// untitled maps; the library bar's libraries and place; missing maps, and
// workspaces that cannot be read or written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/AppHooks.h"
#include "app/MainFrame.h"
#include "document/AppFileState.h"
#include "document/WorkspaceFile.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/File.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/user/Window.h"
#include "tests/app/AppFilesFixture.h"
#include "tests/support/TestEnv.h"

using apptest::AppFilesFixture;
namespace fs = std::filesystem;

namespace {

// Round-trip tests of saving the open maps to a workspace file and opening it again. They save
// real maps in a test folder, call SaveWorkspace, close everything, then call OpenWorkspace and
// compare the open list, the message boxes and the window frames with what was there before. Some
// tests take the file apart between the two calls: they read it into a CWorkspaceFile and a
// CAppFileState, change a record and write both back. Answers for boxes and file dialogs are set
// before the call that asks, because that call runs to its end before the test goes on.
class VelmoraAppWorkspaceTest : public AppFilesFixture {
protected:
    void CloseAll()
    {
        // The loop runs over a copy of the list, because closing a document takes it off
        // m_openDocuments and would upset iteration over the original.
        for (CVelmoraDoc* pDoc : std::vector<CVelmoraDoc*>(m_pApp->m_openDocuments)) {
            pDoc->SetModifiedFlag(FALSE);
            pDoc->OnCloseDocument();
        }
        Pump();
    }
    std::vector<std::string> OpenPaths() const
    {
        // Paths come in the order of the open list, so the comparisons in the tests check the
        // order of reopening as well as the files. An untitled map gives an empty string.
        std::vector<std::string> paths;
        for (CVelmoraDoc* pDoc : m_pApp->m_openDocuments)
            paths.emplace_back(pDoc->GetPathName());
        return paths;
    }
    // The workspace file as a reader sees it.
    CWorkspaceFile Read(const std::string& path, CAppFileState& state)
    {
        CWorkspaceFile file;
        CFile f;
        // An ASSERT cannot stand here: on failure it returns without a value, which only a void
        // function allows. A failed open is therefore reported and the reading goes on.
        EXPECT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        CArchiveEx ar(&f, CArchiveEx::load);
        // One call fills both halves: the records of maps and windows go into file, the saved
        // folder into state. A test that writes the workspace back needs to pass both again.
        file.Serialize(ar, state);
        return file;
    }
};

TEST_F(VelmoraAppWorkspaceTest, TheOpenMapsComeBackWithTheirWindows)
{
    ASSERT_NE(SavedDoc(Path("a.tvd")), nullptr);
    ASSERT_NE(SavedDoc(Path("b.tvd")), nullptr);
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("work.tvw").c_str()));
    EXPECT_TRUE(m_boxes.empty());
    // The workspace name is the bare file name, without folder or extension: work.tvw gives
    // "work".
    EXPECT_EQ(std::string(m_pApp->m_strWorkspaceName), "work");

    CAppFileState state;
    CWorkspaceFile file = Read(Path("work.tvw"), state);
    EXPECT_EQ(std::string(state.m_SavedFolder), m_strFolder);
    ASSERT_EQ(file.m_WorkspaceDocs.size(), 2u);
    EXPECT_EQ(std::string(file.m_WorkspaceDocs[1].m_strPath), Path("b.tvd"));
    ASSERT_EQ(file.m_WorkspaceDocs[0].m_Windows.size(), 1u);
    const CWorkspaceWindow& window = file.m_WorkspaceDocs[0].m_Windows[0];
    EXPECT_EQ(window.m_nPage, 0);
    EXPECT_EQ(window.m_nObjectID, 0);
    EXPECT_EQ(window.m_bHasPlacement, 1);
    // This test sets no hook that supplies a library bar state, and the file then carries none.
    EXPECT_TRUE(file.m_pLibraryBarState == nullptr);

    CloseAll();
    // Saving has already left "work" in this member. Overwriting it makes sure that the "work"
    // checked at the end was set by OpenWorkspace.
    m_pApp->m_strWorkspaceName = "other";
    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("work.tvw").c_str()));
    // The streamed text is evaluated only when the check fails, and then there is a box; front()
    // is not reached on an empty list.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().text;
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{Path("a.tvd"), Path("b.tvd")}));
    // The restoring flag and the records serve only while a workspace is being opened. Both have
    // to be back at rest afterwards, or later openings would find leftovers of this one.
    EXPECT_EQ(m_pApp->m_bRestoringWorkspace, 0);
    EXPECT_TRUE(m_pApp->m_workspaceRecords.empty());
    EXPECT_EQ(std::string(m_pApp->m_strWorkspaceName), "work");
}

TEST_F(VelmoraAppWorkspaceTest, AWorkspaceMovedWithItsMapsFindsThemInTheNewFolder)
{
    // Two depths are needed. For top.tvd the file name joined to the new folder is enough, but
    // deep.tvd is found only if its part below the saved folder is kept: old/sub/deep.tvd becomes
    // new/sub/deep.tvd, and there is no new/deep.tvd.
    fs::create_directories(Path("old/sub"));
    ASSERT_NE(SavedDoc(Path("old/top.tvd")), nullptr);
    ASSERT_NE(SavedDoc(Path("old/sub/deep.tvd")), nullptr);
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("old/w.tvw").c_str()));
    CloseAll();

    fs::rename(Path("old"), Path("new"));
    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("new/w.tvw").c_str()));
    EXPECT_TRUE(m_boxes.empty());
    // Beside the workspace, and under it by the rebased folder.
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{Path("new/top.tvd"), Path("new/sub/deep.tvd")}));
}

TEST_F(VelmoraAppWorkspaceTest, AMissingMapIsSkippedAfterAsking)
{
    ASSERT_NE(SavedDoc(Path("keep.tvd")), nullptr);
    ASSERT_NE(SavedDoc(Path("gone.tvd")), nullptr);
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("w.tvw").c_str()));
    CloseAll();
    fs::remove(Path("gone.tvd"));

    AnswerBoxes(IDNO);
    // A missing map does not make the opening fail: the result is still true, and the map that
    // exists is opened.
    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("w.tvw").c_str()));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Cannot open the file gone.tvd\nDo you want to find it yourself?");
    EXPECT_EQ(m_boxes[0].caption, "Open Workspace");
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{Path("keep.tvd")}));
}

TEST_F(VelmoraAppWorkspaceTest, ChangedAndUntitledMapsAreOfferedForSaving)
{
    // This map is saved and unchanged, so it must cause no question. The single box expected below
    // can then only be about the untitled one.
    CVelmoraDoc* pNamed = SavedDoc(Path("named.tvd"));
    ASSERT_NE(pNamed, nullptr);
    CVelmoraDoc* pUntitled = NewDoc();
    ASSERT_NE(pUntitled, nullptr);
    pUntitled->SetModifiedFlag(TRUE);

    // Cancel writes nothing and keeps the list.
    AnswerBoxes(IDCANCEL);
    EXPECT_FALSE(m_pApp->SaveWorkspace(Path("c.tvw").c_str()));
    EXPECT_FALSE(fs::exists(Path("c.tvw")));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Save changes to " + std::string(pUntitled->GetTitle()) + "?");
    EXPECT_EQ(m_boxes[0].caption, "Save As Workspace");
    EXPECT_EQ(m_boxes[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(OpenCount(), 2u);

    // No leaves the untitled map out.
    AnswerBoxes(IDNO);
    EXPECT_TRUE(m_pApp->SaveWorkspace(Path("n.tvw").c_str()));
    CAppFileState state;
    CWorkspaceFile file = Read(Path("n.tvw"), state);
    // The map left out has no path under which it could be found again, so one record remains for
    // two open maps. Leaving it out of the file does not close it.
    ASSERT_EQ(file.m_WorkspaceDocs.size(), 1u);
    EXPECT_EQ(std::string(file.m_WorkspaceDocs[0].m_strPath), Path("named.tvd"));
    EXPECT_EQ(OpenCount(), 2u);

    // Nothing left to store: no file.
    pNamed->OnCloseDocument();
    Pump();
    EXPECT_FALSE(m_pApp->SaveWorkspace(Path("none.tvw").c_str()));
    EXPECT_FALSE(fs::exists(Path("none.tvw")));
}

TEST_F(VelmoraAppWorkspaceTest, TheLibraryBarsLibrariesAndPlaceAreKept)
{
    // The library only has to exist to be found. Its opening is checked through the entry in
    // m_hookCalls, so three bytes of text will do as content.
    testenv::WriteFile(Path("Shapes.tvl"), "lib");
    m_barLibraries = {CString(Path("Shapes.tvl").c_str())};
    // Returning true tells the writer that the state has been filled in and belongs in the file.
    // The values are arbitrary but distinct, so they can be recognised when they come back.
    GetAppHooks().getLibraryBarState = [](CLibraryBarState& state) {
        state.m_bFloating = 1;
        state.m_ptFloatPos = {120, 80};
        state.m_nDockBarID = 0xE81C;
        state.m_Placement.length = sizeof(WINDOWPLACEMENT);
        state.m_Placement.showCmd = 1;
        return true;
    };
    CLibraryBarState applied;
    int nApplied = 0;
    // Counting the calls shows that the place is applied once, not again for each map or library.
    GetAppHooks().applyLibraryBarState = [&](const CLibraryBarState& state) {
        applied = state;
        ++nApplied;
    };
    ASSERT_NE(SavedDoc(Path("m.tvd")), nullptr);
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("w.tvw").c_str()));
    CloseAll();

    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("w.tvw").c_str()));
    EXPECT_EQ(m_hookCalls, (std::vector<std::string>{"library " + Path("Shapes.tvl")}));
    ASSERT_EQ(nApplied, 1);
    EXPECT_EQ(applied.m_bFloating, 1);
    EXPECT_EQ(applied.m_ptFloatPos.x, 120);
    EXPECT_EQ(applied.m_nDockBarID, 0xE81C);
    // The placement and the library paths are held only until they have been applied. Left behind,
    // they would still be there at the next opening.
    EXPECT_TRUE(m_pApp->m_pLibraryBarPlacement == nullptr);
    EXPECT_TRUE(m_pApp->m_fileState.m_LibraryPathList.empty());
}

TEST_F(VelmoraAppWorkspaceTest, AWorkspaceThatCannotBeReadSaysSoAndRestoresNothing)
{
    ASSERT_NE(SavedDoc(Path("m.tvd")), nullptr);
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("good.tvw").c_str()));
    CloseAll();
    const std::string good = testenv::ReadFile(Path("good.tvw"));

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The three files fail at different points: nothing to read, an end in the middle of the data,
    // and contents that do not fit the length. The last string is given its length of 13 because
    // it contains zero bytes, at the first of which a plain literal would end.
    const Case cases[] = {
        {"empty.tvw", ""},
        {"cut.tvw", good.substr(0, good.size() / 2)},
        {"count.tvw", std::string("\x01\0\0\0\0\0\0\0\0\xff\xff\xff\x7f", 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so that the count of one below belongs to this file alone.
        m_boxes.clear();
        testenv::WriteFile(Path(c.name), c.bytes);
        EXPECT_FALSE(m_pApp->OpenWorkspace(Path(c.name).c_str()));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, "Cannot open the file " + Path(c.name) + ".");
        EXPECT_EQ(m_boxes[0].caption, "Open Workspace");
        // The cut file still holds its first half, yet no map may be opened from what could be
        // read before the failure.
        EXPECT_EQ(OpenCount(), 0u);
    }
    m_boxes.clear();
    EXPECT_FALSE(m_pApp->OpenWorkspace(Path("missing.tvw").c_str()));
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(VelmoraAppWorkspaceTest, AWorkspaceThatCannotBeWrittenSaysSoAndLeavesTheTargetAlone)
{
    ASSERT_NE(SavedDoc(Path("m.tvd")), nullptr);
    EXPECT_FALSE(m_pApp->SaveWorkspace(Path("no/such/folder/w.tvw").c_str()));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Cannot save the workspace " + Path("no/such/folder/w.tvw") + ".");
    EXPECT_EQ(OpenCount(), 1u);

    // A folder where the file should be: refused, the folder untouched.
    m_boxes.clear();
    // The parent folder exists this time, so the failure comes from the target itself and not from
    // a missing path as above.
    fs::create_directory(Path("dir.tvw"));
    EXPECT_FALSE(m_pApp->SaveWorkspace(Path("dir.tvw").c_str()));
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(fs::is_directory(Path("dir.tvw")));
}

TEST_F(VelmoraAppWorkspaceTest, SaveWorkspaceAsksForTheNameWhenItHasNone)
{
    ASSERT_NE(SavedDoc(Path("m.tvd")), nullptr);
    AnswerFileDialog(Path("desk"));
    EXPECT_TRUE(m_pApp->SaveWorkspace(nullptr));
    EXPECT_TRUE(fs::exists(Path("desk.tvw")));
    EXPECT_EQ(std::string(m_pApp->m_strWorkspaceName), "desk");
    CancelFileDialog();
    // The first save left "desk" as the workspace name, yet a null path asks again: the dialog
    // count goes to 2. Cancelling returns false and leaves the map open.
    EXPECT_FALSE(m_pApp->SaveWorkspace(nullptr));
    EXPECT_EQ(m_nFileDialogs, 2);
    EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(VelmoraAppWorkspaceTest, AWindowPlacedOffTheScreenComesBackOntoIt)
{
    ASSERT_NE(SavedDoc(Path("m.tvd")), nullptr);
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("w.tvw").c_str()));
    CloseAll();
    // The window stood far right and below, on a larger screen.
    CAppFileState state;
    CWorkspaceFile file = Read(Path("w.tvw"), state);
    ASSERT_EQ(file.m_WorkspaceDocs.size(), 1u);
    CWorkspaceWindow& window = file.m_WorkspaceDocs[0].m_Windows.at(0);
    // The normal show state makes the rectangle below the one that counts; a maximised or
    // minimised window would not be shown at it.
    window.m_Placement.showCmd = SW_SHOWNORMAL;
    window.m_Placement.rcNormalPosition = {5000, 4000, 5400, 4300};
    {
        // The block ends the file's life before OpenWorkspace reads it. The archive is closed
        // first, since it may still hold buffered bytes that have to go through the open file.
        CFile f;
        ASSERT_TRUE(f.Open(Path("w.tvw").c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchiveEx ar(&f, CArchiveEx::store);
        file.Serialize(ar, state);
        ar.Close();
    }
    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("w.tvw").c_str()));
    ASSERT_EQ(OpenCount(), 1u);
    CVelmoraDoc* pDoc = m_pApp->m_openDocuments.front();
    POSITION pos = pDoc->GetFirstViewPosition();
    CFrameWnd* pFrame = pDoc->GetNextView(pos)->GetParentFrame();
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    ASSERT_TRUE(::GetWindowPlacement(pFrame->GetSafeHwnd(), &placement));
    RECT rcClient;
    m_pApp->m_pMainWnd->GetClientRect(&rcClient);
    // Only the left and top edges are held against the client size, so part of the frame may still
    // reach beyond it. The width must stay 5400 - 5000 = 400: the window is moved, not shrunk.
    EXPECT_LT(placement.rcNormalPosition.left, rcClient.right);
    EXPECT_LT(placement.rcNormalPosition.top, rcClient.bottom);
    EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 400);
}

// The frames of the main window's descendants, topmost first, as the
// workspace writer sees them.
std::vector<HWND> FramesInOrder(CWnd* pMain, const std::vector<HWND>& frames)
{
    std::vector<HWND> all;
    ::EnumChildWindows(pMain->GetSafeHwnd(), CollectChildWindowProc, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> order;
    // The outer loop runs over all descendants and not over the wanted frames, because their
    // enumeration carries the stacking order. A frame that is no descendant of the main window is
    // missing from the result, which then fails the comparison.
    for (HWND hwnd : all)
        if (std::find(frames.begin(), frames.end(), hwnd) != frames.end())
            order.push_back(hwnd);
    return order;
}

HWND FrameOf(CVelmoraDoc* pDoc, int nView = 0)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = nullptr;
    // nView counts from 0, and GetNextView moves pos on. With too few views the loop stops early
    // and the last view counts: nView 1 on a map with one view gives the frame of view 0. Null is
    // returned only when there is no view.
    for (int i = 0; i <= nView && pos != nullptr; ++i)
        pView = pDoc->GetNextView(pos);
    return pView != nullptr ? pView->GetParentFrame()->GetSafeHwnd() : nullptr;
}

TEST_F(VelmoraAppWorkspaceTest, TheWindowOnTopWhenSavedIsOnTopAgain)
{
    const char* names[] = {"a.tvd", "b.tvd", "c.tvd"};
    for (const char* name : names)
        ASSERT_NE(SavedDoc(Path(name)), nullptr);
    // b on top, then a, then c.
    std::vector<CVelmoraDoc*> docs = m_pApp->m_openDocuments;
    ::BringWindowToTop(FrameOf(docs[0]));
    ::BringWindowToTop(FrameOf(docs[1]));
    Pump();
    std::vector<HWND> frames = {FrameOf(docs[0]), FrameOf(docs[1]), FrameOf(docs[2])};
    // Checked before saving, since the test means nothing without this order. b, a, c is neither
    // the order of opening nor its reverse, so reopening the maps one by one cannot produce it by
    // chance.
    ASSERT_EQ(FramesInOrder(m_pApp->m_pMainWnd, frames),
              (std::vector<HWND>{frames[1], frames[0], frames[2]}));
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("w.tvw").c_str()));
    CloseAll();

    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("w.tvw").c_str()));
    Pump();
    ASSERT_EQ(OpenCount(), 3u);
    // Documents and frames are new objects after the reopening. The pointers and handles from
    // before CloseAll must not be used again.
    docs = m_pApp->m_openDocuments;
    frames = {FrameOf(docs[0]), FrameOf(docs[1]), FrameOf(docs[2])};
    EXPECT_EQ(FramesInOrder(m_pApp->m_pMainWnd, frames),
              (std::vector<HWND>{frames[1], frames[0], frames[2]}));
    EXPECT_TRUE(m_pApp->m_frameStacking.empty());
}

TEST_F(VelmoraAppWorkspaceTest, TwoWindowsOfOneMapComeBackAsTwoWindows)
{
    CVelmoraDoc* pDoc = SavedDoc(Path("two.tvd"));
    ASSERT_NE(pDoc, nullptr);
    POSITION pos = pDoc->GetFirstViewPosition();
    CFrameWnd* pFirst = pDoc->GetNextView(pos)->GetParentFrame();
    // The second frame is built on the same document, which gives one map with two views instead
    // of a second open map. InitialUpdateFrame then completes it as it would a first window.
    CFrameWnd* pSecond = m_pTemplate->CreateNewFrame(pDoc, pFirst);
    ASSERT_NE(pSecond, nullptr);
    m_pTemplate->InitialUpdateFrame(pSecond, pDoc);
    Pump();
    ASSERT_EQ(pDoc->GetViewCount(), 2);
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("w.tvw").c_str()));
    CloseAll();

    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("w.tvw").c_str()));
    Pump();
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().text;
    // Both windows must hang on one document; opening the file once for each window record would
    // show here as a count of 2.
    ASSERT_EQ(OpenCount(), 1u);
    EXPECT_EQ(m_pApp->m_openDocuments.front()->GetViewCount(), 2);
}

// Writes a workspace of the given records in the given placement form.
void WriteWorkspace(const std::string& path, CWorkspaceFile& file, CAppFileState& state, BYTE nForm)
{
    CFile f;
    // A failed assertion returns from this helper only; the calling test carries on after it.
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchiveEx ar(&f, CArchiveEx::store);
    file.SerializeInForm(ar, state, nForm);
    ar.Close();
}

TEST_F(VelmoraAppWorkspaceTest, AWorkspaceOfColonPathsFindsItsMapsBesideIt)
{
    ASSERT_NE(SavedDoc(Path("m.tvd")), nullptr);
    ASSERT_NE(SavedDoc(Path("n.tvd")), nullptr);
    CloseAll();
    CWorkspaceFile file;
    CAppFileState state;
    // No such folder exists on disk, so the stored paths cannot be opened as they stand.
    // HD:Maps:m.tvd has to lead to m.tvd in the folder of old.tvw.
    state.m_SavedFolder = "HD:Maps";
    CWorkspaceDoc first;
    first.m_strPath = "HD:Maps:m.tvd";
    CWorkspaceWindow window;
    window.m_nPage = 0;
    window.m_bHasPlacement = 1;
    window.m_Placement.length = sizeof(WINDOWPLACEMENT);
    window.m_Placement.showCmd = SW_SHOWNORMAL;
    window.m_Placement.rcNormalPosition = {10, 10, 410, 310};
    first.m_Windows.push_back(window);
    file.m_WorkspaceDocs.push_back(first);
    // A record without any window: the map opens as it is.
    CWorkspaceDoc second;
    second.m_strPath = "HD:Maps:n.tvd";
    file.m_WorkspaceDocs.push_back(second);
    // OpenWorkspace is given only a path, so the placement form has to be recognised from the file
    // itself.
    WriteWorkspace(Path("old.tvw"), file, state, CWorkspaceFile::kCompactPlacements);

    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("old.tvw").c_str()));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().text;
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{Path("m.tvd"), Path("n.tvd")}));
}

TEST_F(VelmoraAppWorkspaceTest, AMapThatNoLongerMatchesItsRecordSaysItIsModified)
{
    ASSERT_NE(SavedDoc(Path("m.tvd")), nullptr);
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("w.tvw").c_str()));
    CloseAll();
    CAppFileState state;
    CWorkspaceFile file = Read(Path("w.tvw"), state);
    // Page indexes start at 0, and this map has no page 7, so the record no longer fits the map it
    // names.
    file.m_WorkspaceDocs.at(0).m_Windows.at(0).m_nPage = 7;
    WriteWorkspace(Path("w.tvw"), file, state, CWorkspaceFile::kFullPlacements);

    ASSERT_TRUE(m_pApp->OpenWorkspace(Path("w.tvw").c_str()));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "The File m.tvd Is Modified");
    EXPECT_EQ(m_boxes[0].caption, "Open Workspace");
    // The message is only a notice: the map is opened all the same.
    EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(VelmoraAppWorkspaceTest, TheDispatcherRestoresAWorkspace)
{
    ASSERT_NE(SavedDoc(Path("m.tvd")), nullptr);
    // The capital extension is accepted as it is: saving appends no second one, and the dispatcher
    // below still takes the file for a workspace.
    ASSERT_TRUE(m_pApp->SaveWorkspace(Path("w.TVW").c_str()));
    CloseAll();
    // Null is no sign of failure here, since a workspace stands for a set of maps and not one
    // document. Success shows only in the open list.
    EXPECT_EQ(m_pApp->OpenFileByType(Path("w.TVW").c_str(), nullptr, TRUE), nullptr);
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{Path("m.tvd")}));
}

}  // namespace
