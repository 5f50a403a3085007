// The start dialog run modally through the test driver: its client area and
// layout, the choice each button, Enter and Escape give, the show flag from
// the check box, and the hover rule (focus and picture follow the pointer).
#include "dialogs/StartDlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ResourcePictures.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/PixelCanvas.h"

namespace {

// Each button: its control, the state it chooses, its normal and focused
// pictures, and its place and size in client pixels.
struct ButtonCase {
    const char* id;
    int nControl;
    int nState;
    int nNormal;
    int nPressed;
    int nFocused;
    RECT rc;
};

const ButtonCase kButtons[] = {
    {"Blank Document",
     IDC_START_BLANK,
     2,
     IDB_START_BLANK,
     IDB_START_BLANK_DOWN,
     IDB_START_BLANK_FOCUS,
     {88, 143, 88 + 396, 143 + 39}},
    {"BrainStorm",
     IDC_START_BRAINSTORM,
     6,
     IDB_START_BRAINSTORM,
     IDB_START_BRAINSTORM_DOWN,
     IDB_START_BRAINSTORM_FOCUS,
     {66, 187, 66 + 418, 187 + 36}},
    {"Assistant",
     IDC_START_ASSISTANT,
     5,
     IDB_START_ASSISTANT,
     IDB_START_ASSISTANT_DOWN,
     IDB_START_ASSISTANT_FOCUS,
     {46, 228, 46 + 438, 228 + 35}},
    {"Templates",
     IDC_START_TEMPLATES,
     3,
     IDB_START_TEMPLATES,
     IDB_START_TEMPLATES_DOWN,
     IDB_START_TEMPLATES_FOCUS,
     {33, 270, 33 + 451, 270 + 36}},
    {"Open File",
     IDC_START_OPEN_FILE,
     4,
     IDB_START_OPEN_FILE,
     IDB_START_OPEN_FILE_DOWN,
     IDB_START_OPEN_FILE_FOCUS,
     {25, 312, 25 + 459, 312 + 37}},
};

class StartDlgTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;

    INT_PTR Run(CStartDlg& dlg, const std::function<void(HWND)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }

    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    // A move to the middle of a control, dispatched at once.
    void Hover(HWND hDlg, int nID)
    {
        driver.MoveMouse(Item(hDlg, nID), dialogtest::Middle(Item(hDlg, nID)));
        driver.RunUntilIdle();
    }
    // Whether the control shows exactly the bitmap, as presented.
    bool Shows(HWND hwnd, int nBitmap)
    {
        driver.RunUntilIdle();
        HBITMAP hbmShown = driver.Host().Screen().WindowBitmap(hwnd);
        HBITMAP hbmExpected = LoadBitmap(nullptr, MAKEINTRESOURCE(nBitmap));
        const bool bSame = hbmShown != nullptr && hbmExpected != nullptr
            && pixeltest::BitmapPixels(hbmShown) == pixeltest::BitmapPixels(hbmExpected);
        DeleteObject(hbmShown);
        DeleteObject(hbmExpected);
        return bSame;
    }
};

TEST_F(StartDlgTest, ClientAreaHoldsTheBackgroundAndTheButtonsInPlace)
{
    CStartDlg dlg(&mainWindow);
    Run(dlg, [&](HWND hDlg) {
        EXPECT_EQ(dialogtest::WindowText(hDlg), "Start");
        RECT rc;
        GetClientRect(hDlg, &rc);
        EXPECT_EQ(rc.right - rc.left, 500);
        EXPECT_EQ(rc.bottom - rc.top, 400);
        // Centred on the main window (800 x 600 at the origin).
        RECT rcWindow;
        GetWindowRect(hDlg, &rcWindow);
        EXPECT_NEAR((rcWindow.left + rcWindow.right) / 2, 400, 1);
        EXPECT_NEAR((rcWindow.top + rcWindow.bottom) / 2, 300, 1);
        EXPECT_EQ(dialogtest::ClientRectOf(hDlg, Item(hDlg, IDC_START_BACKGROUND)), CRect(0, 0, 500, 400));
        EXPECT_EQ(dialogtest::ClientRectOf(hDlg, Item(hDlg, IDC_START_SHOW_CHECK)),
                  CRect(462, 362, 477, 377));
        // The first button starts with the focus; the others show their
        // normal pictures over the background.
        for (const ButtonCase& c : kButtons) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(dialogtest::ClientRectOf(hDlg, Item(hDlg, c.nControl)), CRect(c.rc));
            const bool bFocused = c.nControl == IDC_START_BLANK;
            EXPECT_EQ(driver.Focus() == Item(hDlg, c.nControl), bFocused);
            EXPECT_TRUE(Shows(Item(hDlg, c.nControl), bFocused ? c.nFocused : c.nNormal));
        }
        driver.PressKey(VK_ESCAPE);
    });
}

// Pressed, each button shows its pressed picture; released over it, it
// chooses its state.
TEST_F(StartDlgTest, EachButtonChoosesItsState)
{
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.id);
        CStartDlg dlg(&mainWindow);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            const HWND hwndButton = Item(hDlg, c.nControl);
            driver.MoveMouse(hwndButton, dialogtest::Middle(hwndButton));
            driver.ButtonDown(hwndButton, dialogtest::Middle(hwndButton));
            driver.RunUntilIdle();
            EXPECT_TRUE(Shows(hwndButton, c.nPressed)) << "pressed picture";
            driver.ButtonUp(hwndButton, dialogtest::Middle(hwndButton));
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.GetCurState(), c.nState);
        EXPECT_EQ(dlg.GetShowThisDialog(), 1);
    }
}

// Enter takes the button the pointer gave the focus to.
TEST_F(StartDlgTest, HoverThenEnterChoosesTheButtonUnderThePointer)
{
    CStartDlg dlg(&mainWindow);
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        Hover(hDlg, IDC_START_TEMPLATES);
        EXPECT_EQ(driver.Focus(), Item(hDlg, IDC_START_TEMPLATES));
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetCurState(), 3);
}

// Escape cancels (state 1); the show flag still follows the check box.
TEST_F(StartDlgTest, EscapeCancelsAndKeepsTheCheckBoxsAnswer)
{
    for (const bool bCheck : {false, true}) {
        SCOPED_TRACE(bCheck ? "box checked" : "box left alone");
        CStartDlg dlg(&mainWindow);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            if (bCheck) {
                driver.Click(Item(hDlg, IDC_START_SHOW_CHECK), {7, 7});
                driver.RunUntilIdle();
            }
            driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.GetCurState(), 1);
        EXPECT_EQ(dlg.GetShowThisDialog(), bCheck ? 0 : 1);
    }
}

TEST_F(StartDlgTest, CheckedBoxAndOpenFileGiveStateFourAndNoShow)
{
    CStartDlg dlg(&mainWindow);
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        driver.Click(Item(hDlg, IDC_START_SHOW_CHECK), {7, 7});
        driver.RunUntilIdle();
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_START_SHOW_CHECK), BM_GETCHECK, 0, 0), BST_CHECKED);
        driver.Click(Item(hDlg, IDC_START_OPEN_FILE), dialogtest::Middle(Item(hDlg, IDC_START_OPEN_FILE)));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetCurState(), 4);
    EXPECT_EQ(dlg.GetShowThisDialog(), 0);
}

// The button under the pointer takes the focus and the capture and shows its
// focused picture; when the pointer leaves it, for the background or out of
// the dialog, the dialog (which has no Cancel button) takes the focus and
// the button shows its normal picture again.
TEST_F(StartDlgTest, LeavingAButtonGivesTheFocusBackToTheDialog)
{
    struct Where {
        const char* id;
        std::function<void(platform::CTestDriver&, HWND)> leave;
    };
    const Where places[] = {
        {"the background",
         [](platform::CTestDriver& d, HWND hDlg) {
             d.MoveMouse(hDlg, {10, 380});
         }},
        {"out of the dialog",
         [](platform::CTestDriver& d, HWND hDlg) {
             RECT rc;
             GetWindowRect(hDlg, &rc);
             d.MoveMouseOnScreen({rc.right + 20, rc.bottom + 20});
         }},
    };
    for (const ButtonCase& button : {kButtons[3], kButtons[4]}) {
        for (const Where& where : places) {
            SCOPED_TRACE(std::string(button.id) + " to " + where.id);
            CStartDlg dlg(&mainWindow);
            Run(dlg, [&](HWND hDlg) {
                const HWND hwndButton = Item(hDlg, button.nControl);
                Hover(hDlg, button.nControl);
                EXPECT_EQ(driver.Focus(), hwndButton);
                EXPECT_EQ(driver.Capture(), hwndButton);
                EXPECT_TRUE(Shows(hwndButton, button.nFocused)) << "focused picture";
                where.leave(driver, hDlg);
                driver.RunUntilIdle();
                EXPECT_EQ(driver.Focus(), hDlg);
                EXPECT_EQ(driver.Capture(), nullptr);
                EXPECT_TRUE(Shows(hwndButton, button.nNormal)) << "normal picture";
                driver.PressKey(VK_ESCAPE);
            });
            EXPECT_EQ(dlg.GetCurState(), 1);
        }
    }
}

}  // namespace
