// "Central Theme" run modally through the test driver: its controls as the
// picture chooser needs them, OK and Cancel without a picture handing over
// nothing, and the help page by the Help button and F1 but not Ctrl+F1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "maps/CentralImageDlg.h"
#include "maps/MapHelp.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "resources/MapsIds.h"

namespace {

// Drives the modal central theme dialog from inside its own message loop and checks its controls,
// its result and its help topics. The fixture supplies a main window and a help handler that
// records topics; Run queues an answer, opens the dialog and collects the picture after it closes.
// The answer callback has to end the dialog itself, by a button or Escape, since DoModal blocks
// until then. Checks on the picture and the recorded topics therefore follow Run.
std::string TextOf(HWND hwnd)
{
    char sz[256] = {};
    GetWindowText(hwnd, sz, sizeof sz);
    return sz;
}

// Owns the surroundings of the dialog and undoes the global parts of them, the help handler and
// the main window pointer, in its destructor.
class CentralImageDlgTest : public ::testing::Test {
public:
    CentralImageDlgTest()
    {
        m_main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                        nullptr);
        app.m_pMainWnd = &m_main;
        // The handler captures this, so it must not outlive the fixture; the previous one is kept
        // for the destructor to put back.
        m_previousHelp =
            SetMapHelpHandler([this](const CString& strTopic) { m_helpTopics.emplace_back(strTopic); });
    }
    ~CentralImageDlgTest() override
    {
        SetMapHelpHandler(m_previousHelp);
        // Cleared before the window goes, so the application does not point at a destroyed main
        // window.
        app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
    }

    // Runs the dialog; answer runs inside it. The picture taken afterwards.
    INT_PTR Run(const std::function<void(HWND)>& answer, CPaint*& rpTaken)
    {
        CCentralImageDlg dlg(&m_main, nullptr);
        // Queued before DoModal, which does not return while the dialog is open. The title test
        // keeps the answer from running in some other dialog.
        driver.AnswerModal(platform::ModalKind::Dialog, answer,
                           [](HWND hDlg) { return TextOf(hDlg) == "Central Theme"; });
        const INT_PTR nResult = dlg.DoModal();
        // Taken while dlg still exists, after the modal loop has ended.
        rpTaken = dlg.TakeImage();
        return nResult;
    }
    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    void Click(HWND hDlg, int nID)
    {
        const HWND hItem = Item(hDlg, nID);
        RECT rect{};
        GetClientRect(hItem, &rect);
        // The centre in the control's own client coordinates, so the click does not depend on the
        // dialog's layout.
        driver.Click(hItem, POINT{rect.right / 2, rect.bottom / 2});
        driver.RunUntilIdle();
    }

    platform::CTestDriver driver;
    CWinApp app{"Central image tests"};
    CWnd m_main;
    std::vector<std::string> m_helpTopics;
    MapHelpHandler m_previousHelp;
};

}  // namespace

// The controls the chooser reaches, with their texts and kinds; the preview
// is a square under the buttons and inside the dialog.
TEST_F(CentralImageDlgTest, ControlsOfTheChooser)
{
    CPaint* pTaken = nullptr;
    Run(
        [&](HWND hDlg) {
            struct Control {
                int nID;
                const char* pszClass;
                const char* pszText;
            };
            const Control items[] = {
                {IDC_CI_SETS, "ComboBox", ""},
                {IDC_CI_GRID, "Static", ""},
                {IDC_CI_ADD_SET, "Button", "Add a library to the topical sets"},
                {IDC_CI_REMOVE_SET, "Button", "Remove the current topical set"},
                {IDC_CI_BROWSE, "Button", "Select an image from another source"},
                {IDC_CI_PREVIEW, "Static", ""},
                {IDOK, "Button", "OK"},
                {IDCANCEL, "Button", "Cancel"},
                {57670, "Button", "Help"},
            };
            for (const Control& item : items) {
                SCOPED_TRACE(item.nID);
                const HWND hItem = Item(hDlg, item.nID);
                ASSERT_NE(hItem, nullptr);
                char szClass[64] = {};
                GetClassName(hItem, szClass, sizeof szClass);
                EXPECT_STRCASEEQ(szClass, item.pszClass);
                EXPECT_EQ(TextOf(hItem), item.pszText);
            }
            // The low two bits are the combo box kind: a plain CBS_DROPDOWN gives 2 here and
            // fails, CBS_DROPDOWNLIST gives 3.
            EXPECT_EQ(GetWindowLong(Item(hDlg, IDC_CI_SETS), GWL_STYLE) & 0x3, CBS_DROPDOWNLIST);
            // Without SS_NOTIFY a static control does not report clicks to its parent.
            EXPECT_NE(GetWindowLong(Item(hDlg, IDC_CI_GRID), GWL_STYLE) & SS_NOTIFY, 0);
            EXPECT_EQ(GetWindowLong(Item(hDlg, IDOK), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
            RECT preview{}, client{};
            GetWindowRect(Item(hDlg, IDC_CI_PREVIEW), &preview);
            // Screen to dialog coordinates, the rectangle passed as its two corner points, so that
            // its bottom can be compared with the client area.
            MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&preview), 2);
            GetClientRect(hDlg, &client);
            // Square to within 2 pixels, which leaves room for rounding in the layout.
            EXPECT_NEAR(preview.right - preview.left, preview.bottom - preview.top, 2);
            EXPECT_LE(preview.bottom, client.bottom);
            driver.PressKey(VK_ESCAPE);
        },
        pTaken);
    EXPECT_EQ(pTaken, nullptr);
}

// Without a picture chosen OK and Cancel both hand over nothing.
TEST_F(CentralImageDlgTest, NothingChosenNothingTaken)
{
    struct Case {
        const char* id;
        int nButton;
        INT_PTR nResult;
    };
    const Case cases[] = {{"OK", IDOK, IDOK}, {"Cancel", IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A non-null marker that is never dereferenced: the null checked below must have come from
        // TakeImage.
        CPaint* pTaken = reinterpret_cast<CPaint*>(1);
        EXPECT_EQ(Run([&](HWND hDlg) { Click(hDlg, c.nButton); }, pTaken), c.nResult);
        EXPECT_EQ(pTaken, nullptr);
    }
}

TEST_F(CentralImageDlgTest, HelpOpensTheCentralThemePage)
{
    CPaint* pTaken = nullptr;
    Run(
        [&](HWND hDlg) {
            Click(hDlg, 57670);
            ::SetFocus(Item(hDlg, IDC_CI_SETS));
            driver.PressKey(VK_F1);
            driver.RunUntilIdle();
            // Must add no topic: the list compared below has two entries, one from the button and
            // one from plain F1.
            driver.PressKeyWith(VK_F1, {VK_CONTROL});
            driver.RunUntilIdle();
            driver.PressKey(VK_ESCAPE);
        },
        pTaken);
    EXPECT_EQ(
        m_helpTopics,
        (std::vector<std::string>{"::/HelpHtml/Central.html#ModifyIm", "::/HelpHtml/Central.html#ModifyIm"}));
}
