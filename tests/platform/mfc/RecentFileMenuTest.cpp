// The recent-file list in the File menu: the entries put in place of the
// placeholder item when the popup opens (bad entries of the profile left
// out), an empty list's disabled placeholder, and choosing an entry: it
// opens, or, when its file is gone or fails to open, it is removed with a
// message and nothing of the attempt is left.
#include "platform/mfc/RecentFileList.h"

#include <cstdio>
#include <filesystem>

#include "platform/user/ControlCodes.h"
#include "tests/platform/mfc/MdiFixture.h"
#include "tests/support/TestEnv.h"

namespace mfctest {
namespace {

class RecentFileMenu : public MdiTest {
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        const std::filesystem::path profile(static_cast<LPCTSTR>(m_pApp->GetProfilePath()));
        std::filesystem::create_directories(profile.parent_path());
    }
    void TearDown() override
    {
        m_pApp->m_pRecentFileList.reset();
        std::remove(static_cast<LPCTSTR>(m_pApp->GetProfilePath()));
        MdiTest::TearDown();
    }

    // The File popup's items from the list's place on (the frame's menu has a
    // separator and Exit after it, the template's nothing), updated as when
    // the popup opens.
    std::vector<std::string> OpenFileMenu()
    {
        const HMENU hFile = ::GetSubMenu(::GetMenu(m_pMain->m_hWnd), 0);
        m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
        std::vector<std::string> items;
        for (int i = 3; i < ::GetMenuItemCount(hFile); ++i) {
            std::string item = BarItemText(0, i);
            const UINT nState = BarItemState(0, i);
            if (nState & MF_SEPARATOR)
                item = "-";
            else if (nState & MF_GRAYED)
                item += " (grey)";
            items.push_back(item);
        }
        return items;
    }
};

// Whether the item shows entry n of a file of that name.
::testing::AssertionResult ShowsEntry(const std::string& item, int n, const std::string& name)
{
    const std::string prefix = "&" + std::to_string(n) + " ";
    if (item.rfind(prefix, 0) == 0 && item.size() >= name.size()
        && item.compare(item.size() - name.size(), name.size(), name) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "item \"" << item << "\"";
}

}  // namespace

TEST_F(RecentFileMenu, EntriesShowInTheFileMenuAndOpenWhenChosen)
{
    // Without a list, or with an empty one, the placeholder stays, greyed.
    // (Exit is the application's own command.)
    EXPECT_EQ(OpenFileMenu(), (std::vector<std::string>{"Recent File (grey)", "-", "E&xit"}));

    const std::string a = WriteNote("a.tmdi", "first");
    const std::string b = WriteNote("b&c.tmdi", "second");
    const std::string longName = "/" + std::string(300, 'x') + ".tmdi";
    // The profile as another run left it: a missing file, a name over 260
    // bytes and one the code page cannot hold are not taken.
    const std::string profile = "[Recent File List]\nFile1=" + a + "\nFile2=" + m_dir
        + "/gone.tmdi\nFile3=" + longName + "\nFile4=" + m_dir + "/\xD0\x9F.tmdi\nFile5=" + b + "\n";
    testenv::WriteFile(static_cast<LPCTSTR>(m_pApp->GetProfilePath()), profile);
    testenv::WriteFile(m_dir + "/\xD0\x9F.tmdi", "text\r\n");
    m_pApp->LoadStdProfileSettings(5);
    ASSERT_EQ(m_pApp->m_pRecentFileList->GetCount(), 2);

    std::vector<std::string> items = OpenFileMenu();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(ShowsEntry(items[0], 1, "a.tmdi"));
    EXPECT_TRUE(ShowsEntry(items[1], 2, "b&&c.tmdi")) << "a '&' of a name shows as itself";
    EXPECT_EQ(items[2], "-");
    const HMENU hFile = ::GetSubMenu(::GetMenu(m_pMain->m_hWnd), 0);
    EXPECT_EQ(::GetMenuItemID(hFile, 4), static_cast<UINT>(ID_FILE_MRU_FILE1 + 1));
    // Opening the popup again does not double the entries.
    EXPECT_EQ(OpenFileMenu().size(), 4u);

    // Choosing the second opens it and puts it first.
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Caption(Active()->m_hWnd), "b&c.tmdi");
    EXPECT_STREQ((*m_pApp->m_pRecentFileList)[0], b.c_str());
}

TEST_F(RecentFileMenu, ABadEntryChosenIsRemovedWithAMessage)
{
    const std::string a = WriteNote("a.tmdi", "first");
    const std::string gone = WriteNote("gone.tmdi", "second");
    const std::string bad = WriteNote("bad.tmdi", "BAD");
    testenv::WriteFile(static_cast<LPCTSTR>(m_pApp->GetProfilePath()), "");
    m_pApp->LoadStdProfileSettings(4);
    m_pApp->AddToRecentFileList(a.c_str());
    m_pApp->AddToRecentFileList(gone.c_str());
    m_pApp->AddToRecentFileList(bad.c_str());
    ASSERT_NE(m_pMdiTemplate->OpenDocumentFile(a.c_str()), nullptr);
    CNoteChild* pOpen = Active();
    std::remove(gone.c_str());
    const std::vector<std::string> before = OpenFileMenu();
    ASSERT_EQ(before.size(), 3u);
    ASSERT_TRUE(ShowsEntry(before[0], 1, "a.tmdi"));
    ASSERT_TRUE(ShowsEntry(before[1], 2, "bad.tmdi"));
    ASSERT_TRUE(ShowsEntry(before[2], 3, "gone.tmdi"));

    struct Case {
        const char* id;
        UINT nID;
        const char* expectedText;  // in the message (the load's own report: any)
    };
    const Case cases[] = {
        {"a file that is gone", ID_FILE_MRU_FILE1 + 2, "no longer exists"},
        {"a file that fails to open", ID_FILE_MRU_FILE1 + 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString strAsked;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            strAsked = text;
            return IDOK;
        });
        m_pMain->SendMessage(WM_COMMAND, c.nID);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_NE(std::string(static_cast<LPCTSTR>(strAsked)).find(c.expectedText), std::string::npos)
            << static_cast<LPCTSTR>(strAsked);
        // Nothing of the attempt is left; the open document is untouched.
        EXPECT_EQ(CNoteChild::s_nLive, 1);
        EXPECT_EQ(CNoteDoc::s_nLive, 1);
        EXPECT_EQ(Active(), pOpen);
    }
    const std::vector<std::string> after = OpenFileMenu();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(ShowsEntry(after[0], 1, "a.tmdi"));
}

}  // namespace mfctest
