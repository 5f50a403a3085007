// The fill and shadow dialog run modally through the test driver: the
// pattern lists' items and the fill code of a graded fill, the first change
// of each property marking its label, nested colour dialogs answered by the
// driver repainting the group's pattern list, a list opened at once, codes
// outside the lists, Cancel, and help.
#include "dialogs/FillShadowDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"

namespace {

// The two lists are checked against this number: the fill list holds 43 items, this many plus 6,
// and the shadow list 39, this many plus 2. The pattern bytes below take 16 for each pattern, so
// the count and the buffer must change together.
constexpr int kPatterns = 37;

// Members are constructed from the top down and destroyed in reverse, so the driver exists before
// the application and the help window and outlives both. The dialogs are locals of the tests and
// are gone before any member is.
class FillShadowDlgTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;
    // The dialog gets a bare pointer into this vector, and one into the patterns, so neither may
    // be resized while a dialog is in use.
    std::vector<COLORREF> colors = std::vector<COLORREF>(256);
    // Every pattern all one bits: a pattern swatch shows the background.
    std::vector<BYTE> patterns = std::vector<BYTE>(kPatterns * 16, 0xFF);

    FillShadowDlgTest()
    {
        // Red falls and green rises with the index, so no two entries are equal and a pixel's
        // colour tells which index was painted. Entry 2 is RGB(253, 2, 10); entry 200 is RGB(55,
        // 200, 232), its blue being 1000 & 0xFF.
        for (int i = 0; i < 256; ++i)
            colors[i] = RGB(255 - i, i, (i * 5) & 0xFF);
    }

    // As the editor sets it up: fill pattern 2, shadow solid.
    void SetUp(CFillShadowDlg& dlg)
    {
        // The four colour indexes differ from each other, so a swatch or member that took its
        // neighbour's value would show up in the checks.
        dlg.m_nFillFore = 1;
        dlg.m_nFillBack = 2;
        dlg.m_nFillPattern = 2;
        dlg.m_nShadowFore = 3;
        dlg.m_nShadowBack = 4;
        dlg.m_nShadowPattern = 1;
        dlg.m_pColors = colors.data();
        dlg.m_nPaletteSize = 256;
        dlg.m_pPatterns = patterns.data();
        dlg.m_nPatterns = kPatterns;
    }
    // The answer has to be registered before DoModal, which does not return until the dialog is
    // closed; the answer must therefore end the dialog itself. Matching on the title keeps this
    // answer for the outer dialog, since the colour dialogs opened from it get answers of their
    // own.
    INT_PTR Run(CFillShadowDlg& dlg, const std::function<void(HWND)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, answer,
                           [](HWND hDlg) { return dialogtest::WindowText(hDlg) == "Fill & Shadow"; });
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    // Gives CB_ERR when no item is selected, which is how a code without an item is recognised.
    LRESULT Selection(HWND hDlg, int nID) const { return SendMessage(Item(hDlg, nID), CB_GETCURSEL, 0, 0); }
    // Counts exact matches in the picture of one control. The tests ask for zero or more than
    // zero, so they do not depend on the swatch's size.
    size_t CountShown(HWND hwnd, COLORREF color)
    {
        const std::vector<COLORREF> pixels = dialogtest::Shown(driver, hwnd);
        return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), color));
    }
};

TEST_F(FillShadowDlgTest, GradedFillCodeRoundTripsThroughItsItem)
{
    CFillShadowDlg dlg(&mainWindow);
    SetUp(dlg);
    dlg.m_nFillPattern = 52;
    dlg.m_nShadowPattern = 7;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        EXPECT_EQ(dialogtest::WindowText(hDlg), "Fill & Shadow");
        // The fill list is 4 items longer than the shadow list, 43 against 39; the graded fills
        // are offered for the fill alone.
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_FILL_PATTERN), CB_GETCOUNT, 0, 0), 43);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_SHADOW_PATTERN), CB_GETCOUNT, 0, 0), 39);
        // Code 52 is shown as item 37 + 4 = 41, so index and code part here by 11. OK has to turn
        // 41 back into 52, whereas the shadow's code 7 is simply item 7.
        EXPECT_EQ(Selection(hDlg, IDC_FILL_PATTERN), kPatterns + 4);
        EXPECT_EQ(Selection(hDlg, IDC_SHADOW_PATTERN), 7);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nFillPattern, 52);
    EXPECT_EQ(dlg.m_nShadowPattern, 7);
    // Selecting the starting items and storing them again on OK must not count as a change.
    EXPECT_EQ(dlg.m_bFillPatternChanged + dlg.m_bShadowPatternChanged, 0);
}

TEST_F(FillShadowDlgTest, PatternChangesMarkTheirLabels)
{
    struct Case {
        const char* id;
        int nList;
        UINT nKey;
        int nLabel;
        const char* marked;
        int nFill;
        int nShadow;
    };
    // Each key starts from the values of SetUp: Down takes the fill from 2 to 3, End takes it to
    // item 42, whose code is 42 + 11 = 53, and Up takes the shadow from 1 to 0. The other group's
    // value is expected as it was given.
    const Case cases[] = {
        {"fill down", IDC_FILL_PATTERN, VK_DOWN, IDC_FILL_PATTERN_LABEL, "Pa&ttern: *", 3, 1},
        {"fill to the first graded fill", IDC_FILL_PATTERN, VK_END, IDC_FILL_PATTERN_LABEL, "Pa&ttern: *", 53,
         1},
        {"shadow up", IDC_SHADOW_PATTERN, VK_UP, IDC_SHADOW_PATTERN_LABEL, "&Pattern: *", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh dialog for each case, because the flags and the label's star would otherwise
        // carry over from the case before.
        CFillShadowDlg dlg(&mainWindow);
        SetUp(dlg);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            dialogtest::KeyInList(driver, hDlg, c.nList, c.nKey);
            // The label is read before Enter, while its window still exists.
            EXPECT_EQ(dialogtest::WindowText(Item(hDlg, c.nLabel)), c.marked);
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nFillPattern, c.nFill);
        EXPECT_EQ(dlg.m_nShadowPattern, c.nShadow);
        // Checks both flags in each case, so a change that marked the wrong group, or both, fails.
        EXPECT_EQ(dlg.m_bFillPatternChanged, c.nList == IDC_FILL_PATTERN ? 1 : 0);
        EXPECT_EQ(dlg.m_bShadowPatternChanged, c.nList == IDC_SHADOW_PATTERN ? 1 : 0);
    }
}

// Each colour button runs a colour dialog (answered by the driver); the
// first choice marks its label, and the group's pattern list shows the new
// colours at once.
TEST_F(FillShadowDlgTest, ColourButtonsChooseAndRepaintTheirGroup)
{
    struct Case {
        const char* id;
        int nButton;
        int nLabel;
        const char* marked;
        // Pointers to members let one loop check the result and the flag of four different
        // buttons.
        int CFillShadowDlg::*pIndex;
        int CFillShadowDlg::*pFlag;
        int nList;
    };
    const Case cases[] = {
        {"fill foreground", IDC_FILL_FORE, IDC_FILL_FORE_LABEL, "F&oreground: *",
         &CFillShadowDlg::m_nFillFore, &CFillShadowDlg::m_bFillForeChanged, IDC_FILL_PATTERN},
        {"fill background", IDC_FILL_BACK, IDC_FILL_BACK_LABEL, "Ba&ckground: *",
         &CFillShadowDlg::m_nFillBack, &CFillShadowDlg::m_bFillBackChanged, IDC_FILL_PATTERN},
        {"shadow foreground", IDC_SHADOW_FORE, IDC_SHADOW_FORE_LABEL, "&Foreground: *",
         &CFillShadowDlg::m_nShadowFore, &CFillShadowDlg::m_bShadowForeChanged, IDC_SHADOW_PATTERN},
        {"shadow background", IDC_SHADOW_BACK, IDC_SHADOW_BACK_LABEL, "&Background: *",
         &CFillShadowDlg::m_nShadowBack, &CFillShadowDlg::m_bShadowBackChanged, IDC_SHADOW_PATTERN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFillShadowDlg dlg(&mainWindow);
        SetUp(dlg);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            // The answer must be waiting before the click, since the click opens a modal dialog
            // inside the outer one and would not come back without it. Choosing twice, 100 and
            // then 120, shows that the last choice wins and that the label gets one star, not two.
            dialogtest::AnswerPalette(driver, 100);
            dialogtest::ClickItem(driver, hDlg, c.nButton);
            dialogtest::AnswerPalette(driver, 120);
            dialogtest::ClickItem(driver, hDlg, c.nButton);
            EXPECT_EQ(dialogtest::WindowText(Item(hDlg, c.nLabel)), c.marked);
            // The button itself must show the colour chosen last, before the dialog is closed.
            EXPECT_GT(CountShown(Item(hDlg, c.nButton), colors[120]), 0u);
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.*c.pIndex, 120);
        EXPECT_EQ(dlg.*c.pFlag, 1);
        // The flag of the chosen colour was just found to be 1, so a sum of 1 over all six leaves
        // the other five at 0. In particular, repainting a pattern list must not mark its pattern
        // as changed.
        const int nFlags = dlg.m_bShadowPatternChanged + dlg.m_bShadowForeChanged + dlg.m_bShadowBackChanged
            + dlg.m_bFillBackChanged + dlg.m_bFillPatternChanged + dlg.m_bFillForeChanged;
        EXPECT_EQ(nFlags, 1);
    }
}

// The fill's pattern (all one bits) shows its background colour in the
// closed list; a new background shows there at once.
TEST_F(FillShadowDlgTest, NewBackgroundRepaintsTheFillSwatch)
{
    CFillShadowDlg dlg(&mainWindow);
    SetUp(dlg);
    Run(dlg, [&](HWND hDlg) {
        const HWND hList = Item(hDlg, IDC_FILL_PATTERN);
        // Confirms that the old colour is there to begin with; without this the count of zero
        // after the change would prove nothing.
        EXPECT_GT(CountShown(hList, colors[2]), 0u) << "the old background";
        dialogtest::AnswerPalette(driver, 200);
        dialogtest::ClickItem(driver, hDlg, IDC_FILL_BACK);
        // Not one pixel of the old background may remain, so the swatch has to be repainted as a
        // whole and without the list being touched.
        EXPECT_EQ(CountShown(hList, colors[2]), 0u);
        EXPECT_GT(CountShown(hList, colors[200]), 0u) << "the new background";
        EXPECT_EQ(CountShown(Item(hDlg, IDC_SHADOW_PATTERN), colors[200]), 0u)
            << "the shadow keeps its colours";
        driver.PressKey(VK_ESCAPE);
    });
}

TEST_F(FillShadowDlgTest, FocusOpensThePatternListAsked)
{
    struct Case {
        const char* id;
        int nFocus;
        int nList;  // 0: none open
    };
    const Case cases[] = {
        {"fill", 1, IDC_FILL_PATTERN},
        {"shadow", 2, IDC_SHADOW_PATTERN},
        {"other values", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFillShadowDlg dlg(&mainWindow);
        SetUp(dlg);
        // Set before the dialog runs: 1 asks for the fill list, 2 for the shadow list, and 4
        // stands for a value that opens neither.
        dlg.m_nFocus = c.nFocus;
        Run(dlg, [&](HWND hDlg) {
            // Lets pending messages run first, so that the lists are looked at in the state the
            // dialog settles in.
            driver.RunUntilIdle();
            for (int nID : {IDC_FILL_PATTERN, IDC_SHADOW_PATTERN}) {
                // Both lists are checked in each case. With nList 0 neither identifier matches, so
                // both must be closed.
                const bool bOpen = SendMessage(Item(hDlg, nID), CB_GETDROPPEDSTATE, 0, 0) != 0;
                EXPECT_EQ(bOpen, nID == c.nList) << nID;
            }
            // An open list takes the first Escape for itself and the dialog stays up. The second
            // one cancels the dialog; without it DoModal would not return.
            if (c.nList != 0) {
                EXPECT_EQ(driver.Focus(), Item(hDlg, c.nList));
                driver.PressKey(VK_ESCAPE);  // closes the list
            }
            driver.PressKey(VK_ESCAPE);
        });
    }
}

TEST_F(FillShadowDlgTest, CodesOutsideTheListsComeBackUnchanged)
{
    CFillShadowDlg dlg(&mainWindow);
    SetUp(dlg);
    dlg.m_nFillPattern = 45;    // past the patterns, before the graded fills
    dlg.m_nShadowPattern = 50;  // the shadow has no graded fills
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        // Neither code has an item, so the lists start with nothing selected instead of falling
        // back to some item.
        EXPECT_EQ(Selection(hDlg, IDC_FILL_PATTERN), CB_ERR);
        EXPECT_EQ(Selection(hDlg, IDC_SHADOW_PATTERN), CB_ERR);
        // OK with no selection must keep the code it was given. Storing the selection would turn
        // 45 into CB_ERR or a code derived from it.
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nFillPattern, 45);
    EXPECT_EQ(dlg.m_nShadowPattern, 50);
}

TEST_F(FillShadowDlgTest, CancelLeavesAllMembersUnchanged)
{
    CFillShadowDlg dlg(&mainWindow);
    SetUp(dlg);
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        // Both patterns and one colour are changed before Cancel, so the dialog has three pending
        // changes that must not reach its members.
        dialogtest::KeyInList(driver, hDlg, IDC_FILL_PATTERN, VK_DOWN);
        dialogtest::KeyInList(driver, hDlg, IDC_SHADOW_PATTERN, VK_DOWN);
        dialogtest::AnswerPalette(driver, 9);
        dialogtest::ClickItem(driver, hDlg, IDC_SHADOW_FORE);
        dialogtest::ClickItem(driver, hDlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // A second dialog set up the same way supplies the expected values, so they follow SetUp if
    // its numbers change.
    CFillShadowDlg expected(&mainWindow);
    SetUp(expected);
    EXPECT_EQ(dlg.m_nFillPattern, expected.m_nFillPattern);
    EXPECT_EQ(dlg.m_nShadowPattern, expected.m_nShadowPattern);
    EXPECT_EQ(dlg.m_nShadowFore, expected.m_nShadowFore);
    // The flags are results too: the labels were marked while the dialog was open, yet after
    // Cancel no flag may be set.
    EXPECT_EQ(dlg.m_bShadowPatternChanged + dlg.m_bShadowForeChanged + dlg.m_bShadowBackChanged
                  + dlg.m_bFillBackChanged + dlg.m_bFillPatternChanged + dlg.m_bFillForeChanged,
              0);
}

TEST_F(FillShadowDlgTest, HelpAsksForTheFillTopic)
{
    CFillShadowDlg dlg(&mainWindow);
    SetUp(dlg);
    Run(dlg, [&](HWND) {
        // F1 leaves the dialog open, so Escape is still needed to end it. The request arrives at
        // the window passed as the dialog's parent.
        driver.PressKey(VK_F1);
        driver.PressKey(VK_ESCAPE);
    });
    // Stops the test when no request came, as the next line reads the first element.
    ASSERT_EQ(mainWindow.m_requests.size(), 1u);
    EXPECT_EQ(mainWindow.m_requests[0].dwContextId, 10u);
}

}  // namespace

// A colour dialog closed with Escape leaves its button as it was: the next
// click on it (or on another colour button) opens the palette again.
TEST_F(FillShadowDlgTest, ColourButtonOpensThePaletteAfterEscape)
{
    struct Case {
        const char* id;
        int nFirst;   // the button whose dialog is cancelled
        int nSecond;  // the button clicked next
        int CFillShadowDlg::*pIndex;
    };
    // The first row clicks the cancelled button again, the second a button of the other group; a
    // dialog left half busy by the Escape would ignore one or the other.
    const Case cases[] = {
        {"the same button", IDC_FILL_FORE, IDC_FILL_FORE, &CFillShadowDlg::m_nFillFore},
        {"another button", IDC_FILL_FORE, IDC_SHADOW_BACK, &CFillShadowDlg::m_nShadowBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFillShadowDlg dlg(&mainWindow);
        SetUp(dlg);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            // The index -1 makes the palette close without a choice; the answer for the second
            // palette is registered once the first is done with.
            dialogtest::AnswerPalette(driver, -1);
            dialogtest::ClickItem(driver, hDlg, c.nFirst);
            dialogtest::AnswerPalette(driver, 77);
            dialogtest::ClickItem(driver, hDlg, c.nSecond);
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        // The index was 1 or 4 at the start, so 77 shows that the second click did open a palette
        // and that its choice was kept.
        EXPECT_EQ(dlg.*c.pIndex, 77);
    }
}
