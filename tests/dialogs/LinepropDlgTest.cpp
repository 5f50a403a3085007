// The line properties dialog run modally through the test driver: what it
// shows from its members, the first change of each list marking its label
// and setting its flag, the colour button with nested colour dialogs
// answered by the driver, a list opened at once, values outside the lists,
// Cancel, the colour button's picture, and help.
#include "dialogs/LinepropDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"

namespace {

// Each test fills a dialog with SetUp, then hands Run an answer that plays the user from inside
// the modal loop. Run queues the answer and enters DoModal, which returns only when the answer has
// closed the dialog by a key or a button, so every answer ends that way. While the dialog is open
// the tests read its controls by message, and afterwards they compare the members with what was
// handed in. The driver, the main window and the palette are shared by all dialogs of one test,
// and gtest builds them anew for the next test.
class LinepropDlgTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the driver exists before the
    // application and the main window and outlives both.
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;
    // The parentheses matter: with braces, 256 would be the value of a single element instead of
    // the length.
    std::vector<COLORREF> colors = std::vector<COLORREF>(256);

    LinepropDlgTest()
    {
        // The red part equals the index, so no two entries are alike: 10 gives RGB(10, 128, 245)
        // and 77 gives RGB(77, 128, 178). Counting pixels of one colour therefore identifies one
        // palette entry.
        for (int i = 0; i < 256; ++i)
            colors[i] = RGB(i, 128, 255 - i);
    }

    // A dialog set up as the editor does, with a line of its own.
    void SetUp(CLinepropDlg& dlg)
    {
        // gtest calls the SetUp that takes no argument, so this overload runs only where a test
        // calls it.
        dlg.m_nStyle = 3;
        // The width member holds a weight, not a list position: 8 stands at item 2, and 1 at item
        // 0.
        dlg.m_nWidth = 8;
        dlg.m_nColor = 10;
        dlg.m_nBeginArrow = 12;
        dlg.m_nEndArrow = 5;
        dlg.m_nArrowSize = 2;
        // The dialog gets a bare pointer into the fixture's vector, so the vector must not be
        // resized while a dialog uses it.
        dlg.m_pColors = colors.data();
        dlg.m_nPaletteSize = 256;
    }
    INT_PTR Run(CLinepropDlg& dlg, const std::function<void(HWND)>& answer)
    {
        // The answer has to be queued first, because DoModal blocks until the dialog closes. The
        // title test keeps this answer for the line dialog, so that a nested colour dialog does
        // not use it up.
        driver.AnswerModal(platform::ModalKind::Dialog, answer,
                           [](HWND hDlg) { return dialogtest::WindowText(hDlg) == "Line Properties"; });
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    // CB_GETCURSEL gives the zero-based item, or CB_ERR when nothing is selected.
    LRESULT Selection(HWND hDlg, int nID) const { return SendMessage(Item(hDlg, nID), CB_GETCURSEL, 0, 0); }
};

TEST_F(LinepropDlgTest, ShowsItsMembersAndGivesThemBackOnOK)
{
    CLinepropDlg dlg(&mainWindow);
    SetUp(dlg);
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        EXPECT_EQ(Selection(hDlg, IDC_LINE_STYLE), 3);
        EXPECT_EQ(Selection(hDlg, IDC_LINE_WIDTH), 2);
        EXPECT_EQ(Selection(hDlg, IDC_ARROW_BEGIN), 12);
        EXPECT_EQ(Selection(hDlg, IDC_ARROW_END), 5);
        EXPECT_EQ(Selection(hDlg, IDC_ARROW_SIZE), 2);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_LINE_STYLE), CB_GETCOUNT, 0, 0), 17);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_LINE_WIDTH), CB_GETCOUNT, 0, 0), 8);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_ARROW_BEGIN), CB_GETCOUNT, 0, 0), 61);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_ARROW_END), CB_GETCOUNT, 0, 0), 61);
        EXPECT_EQ(dialogtest::WindowText(Item(hDlg, IDC_LINE_STYLE_LABEL)), "Style");
        // Enter presses the default button, which ends the loop with IDOK.
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nStyle, 3);
    EXPECT_EQ(dlg.m_nWidth, 8);
    EXPECT_EQ(dlg.m_nBeginArrow, 12);
    EXPECT_EQ(dlg.m_nEndArrow, 5);
    EXPECT_EQ(dlg.m_nArrowSize, 2);
    EXPECT_EQ(dlg.m_nColor, 10);
    // Filling the lists when the dialog opens must not count as a change, so after an untouched OK
    // all six flags are still 0.
    for (int bFlag : {dlg.m_bStyleChanged, dlg.m_bWidthChanged, dlg.m_bColorChanged, dlg.m_bBeginChanged,
                      dlg.m_bEndChanged, dlg.m_bSizeChanged})
        EXPECT_EQ(bFlag, 0);
}

// Down in a closed list selects the next item: the label is marked once,
// however often the list changes, and only that property's flag is set.
TEST_F(LinepropDlgTest, FirstChangeOfAListMarksItsLabel)
{
    struct Case {
        const char* id;
        int nList;
        int nLabel;
        const char* marked;
        // Pointers to members let one loop check a different flag and value in each case.
        int CLinepropDlg::*pFlag;
        int CLinepropDlg::*pValue;
        // This is the member's value, not the item: style goes from 3 to 5, but width goes from
        // item 2 to item 4, which is weight 16.
        int nExpected;  // after two Downs
    };
    const Case cases[] = {
        {"style", IDC_LINE_STYLE, IDC_LINE_STYLE_LABEL, "Style *", &CLinepropDlg::m_bStyleChanged,
         &CLinepropDlg::m_nStyle, 5},
        {"width", IDC_LINE_WIDTH, IDC_LINE_WIDTH_LABEL, "Width *", &CLinepropDlg::m_bWidthChanged,
         &CLinepropDlg::m_nWidth, 16},
        {"begin", IDC_ARROW_BEGIN, IDC_ARROW_BEGIN_LABEL, "Begin *", &CLinepropDlg::m_bBeginChanged,
         &CLinepropDlg::m_nBeginArrow, 14},
        {"end", IDC_ARROW_END, IDC_ARROW_END_LABEL, "End *", &CLinepropDlg::m_bEndChanged,
         &CLinepropDlg::m_nEndArrow, 7},
        {"size", IDC_ARROW_SIZE, IDC_ARROW_SIZE_LABEL, "Size *", &CLinepropDlg::m_bSizeChanged,
         &CLinepropDlg::m_nArrowSize, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CLinepropDlg dlg(&mainWindow);
        SetUp(dlg);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            dialogtest::KeyInList(driver, hDlg, c.nList, VK_DOWN);
            // The second Down shows that the mark is not added again, as in "Style * *".
            dialogtest::KeyInList(driver, hDlg, c.nList, VK_DOWN);
            EXPECT_EQ(dialogtest::WindowText(Item(hDlg, c.nLabel)), c.marked);
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.*c.pFlag, 1);
        EXPECT_EQ(dlg.*c.pValue, c.nExpected);
        const int nFlags = dlg.m_bStyleChanged + dlg.m_bWidthChanged + dlg.m_bColorChanged
            + dlg.m_bBeginChanged + dlg.m_bEndChanged + dlg.m_bSizeChanged;
        // The list's own flag was just found to be 1, so a sum of 1 leaves nothing for the other
        // five.
        EXPECT_EQ(nFlags, 1) << "only the list changed";
    }
}

TEST_F(LinepropDlgTest, ColourChosenTwiceMarksTheLabelOnce)
{
    CLinepropDlg dlg(&mainWindow);
    SetUp(dlg);
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        const std::vector<COLORREF> before = dialogtest::Shown(driver, Item(hDlg, IDC_LINE_COLOR));
        ASSERT_FALSE(before.empty());
        EXPECT_NE(std::count(before.begin(), before.end(), colors[10]), 0) << "the swatch shows colour 10";
        // The palette answer is queued before the click, since the click opens a nested modal
        // dialog that waits for it.
        dialogtest::AnswerPalette(driver, 40);
        dialogtest::ClickItem(driver, hDlg, IDC_LINE_COLOR);
        dialogtest::AnswerPalette(driver, 77);
        dialogtest::ClickItem(driver, hDlg, IDC_LINE_COLOR);
        EXPECT_EQ(dialogtest::WindowText(Item(hDlg, IDC_LINE_COLOR_LABEL)), "Color *");
        const std::vector<COLORREF> after = dialogtest::Shown(driver, Item(hDlg, IDC_LINE_COLOR));
        EXPECT_EQ(std::count(after.begin(), after.end(), colors[10]), 0);
        EXPECT_NE(std::count(after.begin(), after.end(), colors[77]), 0) << "repainted in the chosen colour";
        // A cancelled colour dialog keeps the colour.
        dialogtest::AnswerPalette(driver, -1);
        dialogtest::ClickItem(driver, hDlg, IDC_LINE_COLOR);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    // Nothing left in the queue means that each of the three clicks really opened a colour dialog.
    EXPECT_EQ(driver.PendingAnswers(), 0u);
    // The last accepted choice wins: 40 was replaced by 77, and the cancelled third dialog changed
    // nothing.
    EXPECT_EQ(dlg.m_nColor, 77);
    EXPECT_EQ(dlg.m_bColorChanged, 1);
}

TEST_F(LinepropDlgTest, FocusOpensTheListAsked)
{
    struct Case {
        const char* id;
        int nFocus;
        int nList;  // 0: none open
    };
    const Case cases[] = {
        {"style", 1, IDC_LINE_STYLE},
        {"width", 2, IDC_LINE_WIDTH},
        {"begin arrow", 4, IDC_ARROW_BEGIN},
        {"other values", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CLinepropDlg dlg(&mainWindow);
        SetUp(dlg);
        dlg.m_nFocus = c.nFocus;
        Run(dlg, [&](HWND hDlg) {
            driver.RunUntilIdle();
            for (int nID : {IDC_LINE_STYLE, IDC_LINE_WIDTH, IDC_ARROW_BEGIN}) {
                const bool bOpen = SendMessage(Item(hDlg, nID), CB_GETDROPPEDSTATE, 0, 0) != 0;
                // When no list is expected, nList is 0 and equals none of these ids, so all three
                // must be closed.
                EXPECT_EQ(bOpen, nID == c.nList) << nID;
            }
            if (c.nList != 0) {
                EXPECT_EQ(driver.Focus(), Item(hDlg, c.nList));
            }
            driver.PressKey(VK_ESCAPE);  // closes the list
            // An open list uses up the first Escape, so it takes a second one to cancel the
            // dialog.
            driver.PressKey(VK_ESCAPE);
        });
    }
}

// Values outside the lists leave them without a selection and come back
// as they were handed in.
TEST_F(LinepropDlgTest, ValuesOutsideTheListsComeBackUnchanged)
{
    CLinepropDlg dlg(&mainWindow);
    SetUp(dlg);
    dlg.m_nWidth = 6;
    // The arrow list has 61 items, 0 to 60, so 70 has no item. Storing the empty selection on OK
    // would turn it into CB_ERR, which is -1.
    dlg.m_nBeginArrow = 70;
    dlg.m_nStyle = -3;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        EXPECT_EQ(Selection(hDlg, IDC_LINE_WIDTH), CB_ERR);
        EXPECT_EQ(Selection(hDlg, IDC_ARROW_BEGIN), CB_ERR);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nWidth, 6);
    EXPECT_EQ(dlg.m_bWidthChanged, 0);
    EXPECT_EQ(dlg.m_nBeginArrow, 70);
    EXPECT_EQ(dlg.m_nStyle, -3);

    CLinepropDlg one(&mainWindow);
    SetUp(one);
    // The lowest weight checks the other edge: it must select the first item and not be taken for
    // a missing one.
    one.m_nWidth = 1;
    Run(one, [&](HWND hDlg) {
        EXPECT_EQ(Selection(hDlg, IDC_LINE_WIDTH), 0) << "a weight of 1 is item 0";
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(one.m_nWidth, 1);
}

TEST_F(LinepropDlgTest, CancelLeavesEveryMemberAsSet)
{
    struct Case {
        const char* id;
        int nCancel;  // the key, or 0 for the Cancel button
    };
    const Case cases[] = {{"Escape", VK_ESCAPE}, {"Cancel button", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CLinepropDlg dlg(&mainWindow);
        SetUp(dlg);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            dialogtest::KeyInList(driver, hDlg, IDC_LINE_STYLE, VK_DOWN);
            dialogtest::KeyInList(driver, hDlg, IDC_ARROW_END, VK_DOWN);
            // Size goes up from 2 to 1 while style and end go down their lists, so a member
            // written at the moment of change would differ after Cancel.
            dialogtest::KeyInList(driver, hDlg, IDC_ARROW_SIZE, VK_UP);
            dialogtest::AnswerPalette(driver, 3);
            dialogtest::ClickItem(driver, hDlg, IDC_LINE_COLOR);
            ::SetFocus(Item(hDlg, IDOK));
            // The focus is now on the OK button and not in a list, so Escape goes to the dialog.
            if (c.nCancel != 0)
                driver.PressKey(c.nCancel);
            else
                dialogtest::ClickItem(driver, hDlg, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        // A second dialog that is filled the same way but never run supplies the expected values.
        CLinepropDlg expected(&mainWindow);
        SetUp(expected);
        EXPECT_EQ(dlg.m_nStyle, expected.m_nStyle);
        EXPECT_EQ(dlg.m_nWidth, expected.m_nWidth);
        EXPECT_EQ(dlg.m_nColor, expected.m_nColor);
        EXPECT_EQ(dlg.m_nBeginArrow, expected.m_nBeginArrow);
        EXPECT_EQ(dlg.m_nEndArrow, expected.m_nEndArrow);
        EXPECT_EQ(dlg.m_nArrowSize, expected.m_nArrowSize);
        // The flags must be back at 0 too, although the answer changed three lists and the colour.
        EXPECT_EQ(dlg.m_bStyleChanged + dlg.m_bWidthChanged + dlg.m_bColorChanged + dlg.m_bBeginChanged
                      + dlg.m_bEndChanged + dlg.m_bSizeChanged,
                  0);
    }
}

TEST_F(LinepropDlgTest, HelpAsksForTheLineTopic)
{
    CLinepropDlg dlg(&mainWindow);
    SetUp(dlg);
    Run(dlg, [&](HWND hDlg) {
        dialogtest::ClickItem(driver, hDlg, ID_HELP);
        // Asking for help leaves the dialog open, so it still has to be cancelled.
        driver.PressKey(VK_ESCAPE);
    });
    // ASSERT stops the test here if no request came, before the next line indexes the vector.
    ASSERT_EQ(mainWindow.m_requests.size(), 1u);
    EXPECT_EQ(mainWindow.m_requests[0].dwContextId, 25u);
}

}  // namespace
