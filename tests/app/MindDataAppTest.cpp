// The built-in mind-map libraries in the running program: the start loads
// them from MindData beside the program and ends, after the loader's
// message, when one is missing; Quick Symbols (34799) runs its dialog over
// the main window, and its texts reach the registry when the settings are
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MasterLibrary.h"
#include "maps/QuickSymbols.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "tests/app/AppTestFixture.h"

namespace {

class MindDataAppTest : public apptest::AppTest {};

TEST_F(MindDataAppTest, TheStartLoadsTheLibrariesBesideTheProgram)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(GetBranchesLibrary(), nullptr);
    EXPECT_NE(FindBranchMaster("TextBox"), nullptr);
    EXPECT_EQ(GetSymbolCount(), 46);
    EXPECT_NE(GetSymbolMaster(22), nullptr);
    Stop();
    EXPECT_EQ(GetBranchesLibrary(), nullptr);
}

TEST_F(MindDataAppTest, WithoutSpecialTvlTheProgramDoesNotStart)
{
    std::filesystem::remove(m_programFolder + "/MindData/Special.tvl");
    std::vector<std::string> boxes;
    m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.emplace_back(static_cast<LPCTSTR>(text));
        return IDOK;
    });
    EXPECT_FALSE(Start());
    m_driver.AnswerEveryMessageBox({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Special.tvl"), std::string::npos) << boxes[0];
    // The two that loaded are gone by the end.
    Stop();
    EXPECT_EQ(GetBranchesLibrary(), nullptr);
    EXPECT_EQ(GetCodesLibrary(), nullptr);
}

TEST_F(MindDataAppTest, QuickSymbolsRunsItsDialogOverTheMainWindow)
{
    ASSERT_TRUE(Start());
    int nDialogs = 0;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ++nDialogs;
        EXPECT_EQ(::GetParent(hDlg), AfxGetMainWnd()->GetSafeHwnd());
        char szTitle[64] = {};
        GetWindowText(hDlg, szTitle, sizeof szTitle);
        EXPECT_STREQ(szTitle, "Edit Quick Symbols");
        const HWND hEdit = m_driver.Get({.id = IDC_QS_TEXT, .hwndParent = hDlg});
        ::SetWindowText(hEdit, "Call Ann");
        SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_TOOLS_QUICK_SYMBOLS, 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(GetQuickSymbolName(0), "Call Ann");
    ResetAllQuickSymbolNames();
    Stop();
}

}  // namespace
