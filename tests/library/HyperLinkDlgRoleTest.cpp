// The map view's HyperLink dialog over the real CHyperLinkDlg, run through
// the test driver: the view's presets reach the dialog (the link, the
// search address Browse opens, the parent), OK and Go To hand the link
// back, Cancel leaves the fields as preset; the program's start installs
// the maker.
#include "library/HyperLinkDlgRole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Dialog.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/RecordingOpener.h"
#include "view/LinkServices.h"

namespace {

using dialogtest::ClickItem;
using dialogtest::WindowText;

class HyperLinkDlgRoleTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Library tests"};
    dialogtest::CHelpWindow mainWindow;

    void SetUp() override
    {
        driver.AnswerEveryMessageBox([](const CString& text, const CString&, UINT) {
            ADD_FAILURE() << "unexpected box: " << static_cast<LPCTSTR>(text);
            return IDOK;
        });
    }
    void TearDown() override { driver.AnswerEveryMessageBox({}); }

    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    std::string Text(HWND hDlg, int nID) const
    {
        return std::string(static_cast<LPCTSTR>(WindowText(Item(hDlg, nID))));
    }
    bool Checked(HWND hDlg, int nID) const
    {
        return SendMessage(Item(hDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static void Preset(CMapHyperlinkDialog& dlg)
    {
        dlg.m_nKind = 3;
        dlg.m_strAddress = "www.example.org";
        dlg.m_bUrlAutoParse = 0;
        dlg.m_strSearchAddress = "https://search.example.org/";
        dlg.m_strFolder = "/maps";
    }
};

// OK and Go To read the dialog back; Browse opens the preset search address.
TEST_F(HyperLinkDlgRoleTest, PresetsInAnswersOut)
{
    struct Case {
        const char* id;
        int nButton;
        int bGoTo;
    };
    const Case cases[] = {{"OK", IDOK, 0}, {"Go To", IDC_HYPERLINK_GOTO, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<CMapHyperlinkDialog> pDlg = MakeMapHyperLinkDlg(&mainWindow);
        ASSERT_NE(pDlg, nullptr);
        Preset(*pDlg);
        testenv::RecordingOpener opener;
        driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            EXPECT_EQ(::GetParent(hDlg), mainWindow.GetSafeHwnd());
            EXPECT_TRUE(Checked(hDlg, IDC_HYPERLINK_INTERNET));
            EXPECT_FALSE(Checked(hDlg, IDC_HYPERLINK_AUTOPARSE));
            EXPECT_EQ(Text(hDlg, IDC_HYPERLINK_ADDRESS), "www.example.org");
            ClickItem(driver, hDlg, IDC_HYPERLINK_BROWSE);
            ClickItem(driver, hDlg, IDC_HYPERLINK_FILE);
            ::SetDlgItemText(hDlg, IDC_HYPERLINK_ADDRESS, "/data/notes.txt");
            ClickItem(driver, hDlg, IDC_HYPERLINK_AUTOPARSE);
            ClickItem(driver, hDlg, c.nButton);
        });
        EXPECT_EQ(pDlg->DoModal(), IDOK);
        ASSERT_EQ(opener.calls.size(), 1u);
        EXPECT_EQ(opener.calls[0].back(), "https://search.example.org/");
        EXPECT_EQ(pDlg->m_nKind, 2);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(pDlg->m_strAddress)), "/data/notes.txt");
        EXPECT_EQ(pDlg->m_bUrlAutoParse, 1);
        EXPECT_EQ(pDlg->m_bGoTo, c.bGoTo);
    }
}

// Cancel leaves every field as the view preset it.
TEST_F(HyperLinkDlgRoleTest, CancelKeepsThePresets)
{
    std::unique_ptr<CMapHyperlinkDialog> pDlg = MakeMapHyperLinkDlg(&mainWindow);
    ASSERT_NE(pDlg, nullptr);
    Preset(*pDlg);
    driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ClickItem(driver, hDlg, IDC_HYPERLINK_NONE);
        ClickItem(driver, hDlg, IDCANCEL);
    });
    EXPECT_EQ(pDlg->DoModal(), IDCANCEL);
    EXPECT_EQ(pDlg->m_nKind, 3);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(pDlg->m_strAddress)), "www.example.org");
    EXPECT_EQ(pDlg->m_bUrlAutoParse, 0);
    EXPECT_EQ(pDlg->m_bGoTo, 0);
}

// The program's start installs the maker for the map view.
TEST_F(HyperLinkDlgRoleTest, TheStartInstallsIt)
{
    SetMapHyperlinkDialogMaker({});
    RunAppHooksInstallers();
    const MapHyperlinkDialogMaker maker = GetMapHyperlinkDialogMaker();
    ResetAppHooks();
    SetMapHyperlinkDialogMaker({});
    ASSERT_TRUE(maker);
    std::unique_ptr<CMapHyperlinkDialog> pDlg = maker(&mainWindow);
    EXPECT_NE(pDlg, nullptr);
}

}  // namespace
