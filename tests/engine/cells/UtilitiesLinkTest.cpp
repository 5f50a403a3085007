// Opening linked documents and files through the application and the
// desktop opener, with the confirmation asked before a relocated file or a
// program is opened; and the library bar queries. The application, the
// library bar, the opener and the message box are stand-ins that record what
// they were asked.
#include "engine/cells/LibraryQueries.h"
#include "engine/cells/LinkedFiles.h"
#include "engine/cells/ShellServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/host/TestDriver.h"
#include "platform/os/Opener.h"
#include "platform/user/MessageBox.h"
#include "tests/engine/cells/FileTree.h"
#include "tests/support/TestEnv.h"

namespace {

// A file system path as a program path with '\' separators, the form that
// documents store.
CString BackslashPath(const std::string& fsPath)
{
    // The edit runs on a copy because the caller's path is const. "/tmp/r/docs" becomes
    // "\tmp\r\docs": separators change, but no drive letter is added.
    std::string text = fsPath;
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    return CString(text.c_str());
}

// Notes the arguments of each call in order and answers with result, so a test can set result to
// FALSE to play an application that fails to open the document.
class RecordingApp : public CAppDocumentOpener {
public:
    // Holds its own strings, so the arguments can still be checked after the call has returned.
    struct Call {
        CString path;
        CString target;
        int flag = 0;
    };
    BOOL OpenFileByType(const CString& path, const CString& target, int flag) override
    {
        calls.push_back({path, target, flag});
        return result;
    }
    std::vector<Call> calls;
    BOOL result = TRUE;
};

// Scope guard for the application opener. Declare it after the opener it installs: locals are
// destroyed in reverse order, so the pointer is cleared before the opener goes away. It sets null
// rather than putting back an earlier opener.
class InstalledApp {
public:
    explicit InstalledApp(CAppDocumentOpener* app) { SetAppDocumentOpener(app); }
    ~InstalledApp() { SetAppDocumentOpener(nullptr); }
};

// Googletest builds a new fixture for every test, so SetUp asks for a directory per test. Rows
// looped over inside one test share that directory.
class LinkedFiles : public ::testing::Test {
protected:
    void SetUp() override { m_root = testenv::MakeTempDir("linked-files"); }
    // Gives a place below the test's directory in stored form: "docs/plan.tvd" becomes the root
    // followed by "\docs\plan.tvd".
    CString Program(const std::string& relative) const { return BackslashPath(m_root + "/" + relative); }
    std::string m_root;
};

}  // namespace

TEST_F(LinkedFiles, OpenLinkedDocumentPrefersTheStoredPlace)
{
    // Both places hold a plan.tvd, so the recorded path tells which one was chosen.
    Touch(m_root + "/docs/plan.tvd");
    Touch(m_root + "/maps/plan.tvd");
    RecordingApp app;
    InstalledApp installed(&app);
    EXPECT_EQ(OpenLinkedDocument(Program("maps"), Program("docs/plan.tvd"), "Page 2"), 1);
    ASSERT_EQ(app.calls.size(), 1u);
    EXPECT_EQ(app.calls[0].path, Program("docs/plan.tvd"));
    EXPECT_EQ(app.calls[0].target, "Page 2");
    EXPECT_EQ(app.calls[0].flag, 1);
}

TEST_F(LinkedFiles, OpenLinkedDocumentFindsAMovedDocument)
{
    // The document exists only below maps. The tail "SUB\plan.TVD" of the stored path has to match
    // "Sub/Plan.tvd" without regard to letter case.
    Touch(m_root + "/maps/Sub/Plan.tvd");
    RecordingApp app;
    InstalledApp installed(&app);
    // Stored on another machine, with other letter case: opened where it is
    // now, spelt as on disk.
    EXPECT_EQ(OpenLinkedDocument(Program("maps"), "C:\\Old\\SUB\\plan.TVD", ""), 1);
    ASSERT_EQ(app.calls.size(), 1u);
    // Compared as a file system path, so the letter case found on disk counts and the kind of
    // separator does not.
    EXPECT_EQ(platform::PathToFileSystem(app.calls[0].path), m_root + "/maps/Sub/Plan.tvd");

    // A document found nowhere gives 0 before the application is asked. The count of 2 at the end
    // proves it: one call from the success above and one from the refusal below.
    EXPECT_EQ(OpenLinkedDocument(Program("maps"), "C:\\Old\\gone.tvd", ""), 0);
    // From here the document is found but the application reports failure, which must also come
    // back as 0.
    app.result = FALSE;
    EXPECT_EQ(OpenLinkedDocument(Program("maps"), "C:\\Old\\SUB\\plan.TVD", ""), 0);
    EXPECT_EQ(app.calls.size(), 2u);
}

TEST_F(LinkedFiles, OpenLinkedDocumentWithoutAnApplicationOpensNothing)
{
    // The document is in its stored place, so the 0 can only come from the missing application.
    // This relies on no other test leaving an opener installed, which InstalledApp takes care of.
    Touch(m_root + "/docs/plan.tvd");
    EXPECT_EQ(OpenLinkedDocument(Program("maps"), Program("docs/plan.tvd"), ""), 0);
}

TEST_F(LinkedFiles, ShellOpenAsksBeforeRelocatedFilesAndPrograms)
{
    enum class Place { Stored, Relocated, Missing };
    struct Row {
        const char* id;
        const char* file;  // below docs/ when stored, maps/ when relocated
        Place place;
        mode_t mode;
        int answer;  // the message box's answer; 0: must not be asked
        bool opened;
        int result;
    };
    // A prompt is due for a relocated file, for any execute bit and for a desktop entry. Mode 0654
    // gives execute to the group alone and still asks. "app.Desktop" has no execute bit, so its
    // extension decides, in any letter case. "relocated-program" meets two conditions yet expects
    // a single prompt.
    const Row rows[] = {
        {"plain-at-stored-place", "a.pdf", Place::Stored, 0644, 0, true, platform::kOpenLaunched},
        {"relocated-no", "b.pdf", Place::Relocated, 0644, IDNO, false, platform::kOpenDeclined},
        {"relocated-yes", "c.pdf", Place::Relocated, 0644, IDYES, true, platform::kOpenLaunched},
        {"program-no", "run.sh", Place::Stored, 0755, IDNO, false, platform::kOpenDeclined},
        {"program-yes", "run2.sh", Place::Stored, 0744, IDYES, true, platform::kOpenLaunched},
        {"group-execute-bit", "run3", Place::Stored, 0654, IDNO, false, platform::kOpenDeclined},
        {"desktop-entry", "app.Desktop", Place::Stored, 0644, IDNO, false, platform::kOpenDeclined},
        {"relocated-program", "run4.sh", Place::Relocated, 0755, IDNO, false, platform::kOpenDeclined},
        {"missing", "none.pdf", Place::Missing, 0644, 0, false, SE_ERR_FNF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The rows share one directory, so each uses its own file name; a file left by an earlier
        // row could otherwise satisfy a later one, above all the missing one.
        const std::string stored = m_root + "/docs/" + row.file;
        const std::string relocated = m_root + "/maps/" + row.file;
        if (row.place == Place::Stored)
            Touch(stored, row.mode);
        else if (row.place == Place::Relocated)
            Touch(relocated, row.mode);
        const std::string expectedTarget = row.place == Place::Relocated ? relocated : stored;

        std::vector<std::vector<std::string>> launched;
        // The replacement records the command line and reports success without starting a process.
        // The earlier opener is kept so that it can be put back after the call.
        const auto previousOpener = platform::SetOpenerForTests([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return platform::kOpenLaunched;
        });
        std::vector<CString> prompts;
        {
            platform::CTestDriver driver;
            driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT type) {
                prompts.push_back(text);
                // The mask drops the icon and default-button bits, leaving the set of buttons to
                // compare.
                EXPECT_EQ(type & MB_TYPEMASK, MB_YESNO);
                // A prompt that should not appear is answered with No, so nothing is launched; the
                // count of prompts then fails the row.
                return row.answer ? row.answer : IDNO;
            });
            // A relocated row stores a folder that appears nowhere in the test tree, so the file
            // can only be found below maps.
            const CString storedPath = row.place == Place::Relocated ? CString("C:\\elsewhere\\") + row.file
                                                                     : BackslashPath(stored);
            EXPECT_EQ(ShellOpenLinkedFile(BackslashPath(m_root + "/maps"), storedPath, "-x"), row.result);
        }
        platform::SetOpenerForTests(previousOpener);

        // ASSERT leaves the test at once, so it comes after the opener has been put back. It also
        // guards the access to the first element below.
        ASSERT_EQ(prompts.size(), row.answer ? 1u : 0u);
        if (!prompts.empty()) {
            EXPECT_GE(prompts[0].Find(row.file), 0) << prompts[0];
        }
        ASSERT_EQ(launched.size(), row.opened ? 1u : 0u);
        if (row.opened) {
            // The command is exactly two arguments: the "-x" given to ShellOpenLinkedFile must not
            // reach it.
            const std::vector<std::string> expected{"xdg-open", expectedTarget};
            EXPECT_EQ(launched[0], expected);
        }
    }
}

namespace {

class FakeLibraryBar : public CLibraryBarSelection {
public:
    // With wantItem FALSE a visible bar is enough; with TRUE an item must be selected as well.
    BOOL HasSelection(BOOL wantItem) const override { return visible && (!wantItem || itemSelected); }
    BOOL HasSelectedItem() const override { return itemSelected; }
    BOOL HasSelectedMaster() const override { return hasMaster; }
    BOOL IsSelectedMaster2D() const override { return is2D; }
    BOOL GetSelectedMasterLockAspect() const override { return lockAspect; }
    BOOL visible = TRUE;
    BOOL itemSelected = TRUE;
    BOOL hasMaster = TRUE;
    BOOL is2D = TRUE;
    BOOL lockAspect = TRUE;
};

}  // namespace

TEST(LibraryQueries, PlacementKindAndFlagOfTheSelectedItem)
{
    // Has to come before the loop, while no bar is registered. Both queries must cope with that
    // and give 0.
    EXPECT_EQ(GetLibraryItemPlacementKind(), 0);  // no library bar
    EXPECT_EQ(IsSelectedLibraryItemFlagged(), 0);

    struct Row {
        const char* id;
        BOOL visible, itemSelected, hasMaster, is2D, lockAspect;
        int kind;
        BOOL flagged;
    };
    // Kind is 2 for a 2D master, 1 for a 1D one and 0 when there is nothing to place. "1d-locked"
    // shows that the flag follows the aspect lock and not the kind. The last three rows keep is2D
    // and lockAspect TRUE, so their zeros come from the one condition each switches off.
    const Row rows[] = {
        {"2d-locked", TRUE, TRUE, TRUE, TRUE, TRUE, 2, TRUE},
        {"1d-unlocked", TRUE, TRUE, TRUE, FALSE, FALSE, 1, FALSE},
        {"1d-locked", TRUE, TRUE, TRUE, FALSE, TRUE, 1, TRUE},
        {"bar-hidden", FALSE, TRUE, TRUE, TRUE, TRUE, 0, FALSE},
        {"no-item", TRUE, FALSE, TRUE, TRUE, TRUE, 0, FALSE},
        {"no-master", TRUE, TRUE, FALSE, TRUE, TRUE, 0, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        FakeLibraryBar bar;
        bar.visible = row.visible;
        bar.itemSelected = row.itemSelected;
        bar.hasMaster = row.hasMaster;
        bar.is2D = row.is2D;
        bar.lockAspect = row.lockAspect;
        // The bar is local to this pass, so the pointer must be withdrawn before the pass ends.
        // The checks between are EXPECT, not ASSERT, so a failure does not skip that.
        SetLibraryBarSelection(&bar);
        EXPECT_EQ(GetLibraryItemPlacementKind(), row.kind);
        EXPECT_EQ(IsSelectedLibraryItemFlagged(), row.flagged);
        SetLibraryBarSelection(nullptr);
    }
}
