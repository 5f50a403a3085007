// The toolbar combo box in a modal dialog driven through the test driver:
// its keyboard rules (Backspace, Enter, Up and Down, the keys kept in the
// field), text by item, the rule that keeps items without data unselected,
// its owner-draw painting and measuring, and creation by class name.
#include "dialogs/ComboEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dialogs/FontCombo.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"
#include "tests/dialogs/ComboHost.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/PixelCanvas.h"

namespace {

using dialogtest::CComboHostDlg;

// The zoom box's entries; the separator carries no data.
void FillZoom(CComboBox& combo)
{
    // Positions matter here, because the tests below name items by index: "150%" is 2, the
    // separator is 3, "100%" is 4 and "75%" is 5. Moving an entry means changing the expected
    // selections too.
    const char* const entries[] = {"400%", "200%", "150%", "----", "100%", "75%", "50%"};
    for (const char* entry : entries) {
        const int nIndex = combo.AddString(entry);
        // The data goes to the index AddString returned, so it stays with its own entry wherever
        // the combo box placed it. Only "----" begins with '-' and gets 0.
        combo.SetItemData(nIndex, entry[0] == '-' ? 0 : 1);
    }
}

class ComboExTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the driver exists before the
    // application object and the window, and outlives both.
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;

    // Runs a host dialog with an editable CComboEx holding the zoom entries;
    // the body runs inside the loop, then Escape closes the dialog (when the
    // body left it open).
    INT_PTR Run(const std::function<void(CComboHostDlg&, CComboEx&)>& body, DWORD dwStyle = CBS_DROPDOWN)
    {
        CComboHostDlg dlg(&mainWindow, "CComboEx", dwStyle | CBS_AUTOHSCROLL | WS_VSCROLL, FillZoom);
        // The answer has to be registered before DoModal, which does not return until the dialog
        // has ended. The references it captures stay valid because dlg and body outlive that call.
        driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            // The cast gives null both when no combo box was created and when it is of another
            // class. ASSERT_NE then leaves this lambda before body is given a null reference.
            auto* pCombo = dynamic_cast<CComboEx*>(dlg.m_pCombo);
            ASSERT_NE(pCombo, nullptr);
            body(dlg, *pCombo);
            if (IsWindow(hDlg))
                driver.PressKey(VK_ESCAPE);
        });
        return dlg.DoModal();
    }
    // Field text and caret set directly, then one key through the loop.
    void Key(CComboEx& combo, const char* text, int nStart, int nEnd, UINT nKey)
    {
        // The order counts: clearing the selection also empties the field, and setting the text
        // resets the caret, so the text comes second and the caret last. Each case thus starts
        // afresh within the same dialog.
        combo.SetCurSel(-1);
        combo.SetWindowText(text);
        combo.SetEditSel(nStart, nEnd);
        driver.PressKey(nKey);
        driver.RunUntilIdle();
    }
};

TEST_F(ComboExTest, KeysEditTheField)
{
    struct Case {
        const char* id;
        int nStart;
        int nEnd;
        UINT nKey;
        const char* expectedText;
        int nExpectedCaret;
    };
    // Backspace at 3, 3 in "abcdef" removes "c" and leaves "abdef" with the caret at 2. With 1 to
    // 4 selected it removes "bcd" as a whole, leaving "aef" and the caret at 1.
    const Case cases[] = {
        {"backspace at the start does nothing", 0, 0, VK_BACK, "abcdef", 0},
        {"backspace after the third letter deletes it", 3, 3, VK_BACK, "abdef", 2},
        {"backspace deletes a selection", 1, 4, VK_BACK, "aef", 1},
        {"backspace at the end", 6, 6, VK_BACK, "abcde", 5},
        {"left moves the caret", 3, 3, VK_LEFT, "abcdef", 2},
        {"right moves the caret", 3, 3, VK_RIGHT, "abcdef", 4},
        {"delete deletes the next letter", 2, 2, VK_DELETE, "abdef", 2},
    };
    Run([&](CComboHostDlg& dlg, CComboEx& combo) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            Key(combo, "abcdef", c.nStart, c.nEnd, c.nKey);
            CString strText;
            combo.GetWindowText(strText);
            EXPECT_EQ(strText, c.expectedText);
            // The low word holds the start of the selection and the high word its end. Both must
            // equal the expected caret, which also proves that no text is left selected.
            const DWORD dwSel = combo.GetEditSel();
            EXPECT_EQ(LOWORD(dwSel), c.nExpectedCaret);
            EXPECT_EQ(HIWORD(dwSel), c.nExpectedCaret);
            // The key must act on the field alone: the focus stays in the combo box and the dialog
            // stays open.
            EXPECT_TRUE(combo.HasFocus());
            EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
        }
    });
}

TEST_F(ComboExTest, EnterNotifiesTheWindowItSitsIn)
{
    const INT_PTR result = Run([&](CComboHostDlg& dlg, CComboEx& combo) {
        // "125%" is not among the entries, so Enter is tried on typed text that matches no item.
        Key(combo, "125%", 4, 4, VK_RETURN);
        EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd)) << "the default button is not pressed";
        // ASSERT rather than EXPECT, because the lines below read element 0. A second notification
        // for one key press would fail here as well.
        ASSERT_EQ(dlg.m_notifications.size(), 1u);
        EXPECT_EQ(dlg.m_notifications[0].code, static_cast<UINT>(NM_RETURN));
        EXPECT_EQ(dlg.m_notifications[0].hwndFrom, dlg.m_hWnd) << "the header names the combo's parent";
    });
    // The dialog was still open after Enter, so the Escape that Run presses is what ended it.
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ComboExTest, UpAndDownOpenTheListUnlessCtrlIsHeld)
{
    struct Case {
        const char* id;
        UINT nKey;
        bool bCtrl;
        bool bDropped;
        int nSelection;  // after the key, from item 1 selected
    };
    // Item 1 has neighbours 0 and 2, both with data, so the Ctrl cases show plain movement without
    // the rule for items without data coming into play.
    const Case cases[] = {
        {"down opens", VK_DOWN, false, true, 1},
        {"up opens", VK_UP, false, true, 1},
        {"ctrl+down moves the selection", VK_DOWN, true, false, 2},
        {"ctrl+up moves the selection", VK_UP, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case runs in a dialog of its own, so an open list or a moved selection cannot carry
        // over into the next one.
        Run([&](CComboHostDlg&, CComboEx& combo) {
            combo.SetCurSel(1);
            if (c.bCtrl)
                driver.PressKeyWith(c.nKey, {VK_CONTROL});
            else
                driver.PressKey(c.nKey);
            driver.RunUntilIdle();
            EXPECT_EQ(combo.GetDroppedState() != FALSE, c.bDropped);
            EXPECT_EQ(combo.GetCurSel(), c.nSelection);
            // The list is closed before Run presses Escape, since an open list would take that key
            // for itself and the dialog would stay open.
            combo.ShowDropDown(FALSE);
            driver.RunUntilIdle();
        });
    }
}

TEST_F(ComboExTest, TextByItem)
{
    struct Case {
        const char* id;
        const char* text;
        int bExact;
        int nSelection;
        const char* shown;
    };
    // The prefix "1" fits both "150%" at 2 and "100%" at 4, and the lower index wins. With bExact
    // set the same text selects nothing but still appears in the field.
    const Case cases[] = {
        {"exact match", "150%", 1, 2, "150%"},
        {"prefix selects the first item beginning so", "1", 0, 2, "150%"},
        {"prefix is not an exact match", "1", 1, -1, "1"},
        {"absent text clears the selection", "125%", 0, -1, "125%"},
    };
    Run([&](CComboHostDlg&, CComboEx& combo) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            // Starting from item 0 makes an expected -1 meaningful: SetText must have cleared a
            // selection that was there.
            combo.SetCurSel(0);
            combo.SetText(c.text, c.bExact);
            EXPECT_EQ(combo.GetCurSel(), c.nSelection);
            CString strText;
            combo.GetText(strText);
            EXPECT_EQ(strText, c.shown);
        }
    });
}

// A click on the separator in the open list selects the first entry with
// data instead; the dialog hears the change with the selection fixed.
TEST_F(ComboExTest, ItemWithoutDataCannotStaySelected)
{
    Run(
        [&](CComboHostDlg& dlg, CComboEx& combo) {
            // Starting at "75%" tells the two possible outcomes apart: ending at 0 means the first
            // entry with data was chosen, not that the earlier selection came back.
            combo.SetCurSel(5);
            combo.ShowDropDown(TRUE);
            driver.RunUntilIdle();
            const HWND hList = driver.Get({.className = CString("ComboLBox")});
            const int nHeight = combo.GetItemHeight(0);
            const int nTop = combo.GetTopIndex();
            // Aims at the middle of row 3, corrected for scrolling. With a row height of 16 and
            // top index 0 the point is y = 3 * 16 + 8 = 56.
            driver.Click(hList, {5, (3 - nTop) * nHeight + nHeight / 2});
            driver.RunUntilIdle();
            EXPECT_FALSE(combo.GetDroppedState());
            EXPECT_EQ(combo.GetCurSel(), 0);
            // The host stores each code with the selection at that moment, so a pair of
            // CBN_SELCHANGE and 3 would mean the dialog was told too early. The search allows for
            // other codes around it.
            const std::pair<UINT, int> heard{CBN_SELCHANGE, 0};
            EXPECT_NE(std::find(dlg.m_comboCodes.begin(), dlg.m_comboCodes.end(), heard),
                      dlg.m_comboCodes.end());
        },
        CBS_DROPDOWNLIST);
}

TEST_F(ComboExTest, PaintsItemsByTheirDataAndState)
{
    struct Case {
        const char* id;
        int nItem;
        UINT nState;
        COLORREF back;
    };
    const Case cases[] = {
        {"plain", 0, 0, GetSysColor(COLOR_WINDOW)},
        {"selected", 0, ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT)},
        {"disabled", 0, ODS_DISABLED, GetSysColor(COLOR_MENU)},
        {"no data, even selected", 3, ODS_SELECTED, GetSysColor(COLOR_WINDOW)},
        {"selection field, empty", -1, ODS_COMBOBOXEDIT, GetSysColor(COLOR_WINDOW)},
    };
    Run([&](CComboHostDlg&, CComboEx& combo) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            pixeltest::PixelCanvas canvas(80, 16);
            // The canvas starts in a colour that no case expects, so a part that DrawItem leaves
            // unpainted shows up in the checks below.
            canvas.Clear(RGB(1, 2, 3));
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_COMBOBOX;
            // For the empty selection field, -1 becomes the largest UINT, which is how owner
            // drawing marks "no item". There is no item data to fetch then, so itemData is 0.
            dis.itemID = static_cast<UINT>(c.nItem);
            dis.itemState = c.nState;
            dis.hDC = canvas.m_hdc;
            dis.rcItem = {0, 0, 80, 16};
            dis.itemData = c.nItem >= 0 ? combo.GetItemData(c.nItem) : 0;
            combo.DrawItem(&dis);
            EXPECT_EQ(canvas.Pixel(79, 0), c.back);
            // Counts the pixels that differ from the background, out of 80 * 16 = 1280. Leftover
            // clear colour would count as text, so the empty field passes only when it is filled
            // completely.
            const size_t nText = canvas.m_nWidth * canvas.m_nHeight - canvas.PixelsOf(c.back).size();
            EXPECT_EQ(nText > 0, c.nItem >= 0) << "text only for items";
            if (c.nItem == 3 || c.nState == ODS_DISABLED) {
                EXPECT_FALSE(canvas.PixelsOf(GetSysColor(COLOR_GRAYTEXT)).empty()) << "grey text";
            }
        }
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_COMBOBOX;
        // Item -1 asks for the size of the selection field, whose height must change from the
        // given 20 to 15.
        mis.itemID = static_cast<UINT>(-1);
        mis.itemHeight = 20;
        combo.MeasureItem(&mis);
        EXPECT_EQ(mis.itemHeight, 15u);
        EXPECT_EQ(mis.itemWidth, 150u);
        mis.itemID = 2;
        // The height is set again because the first call changed it to 15.
        mis.itemHeight = 20;
        combo.MeasureItem(&mis);
        EXPECT_EQ(mis.itemHeight, 20u) << "list items keep their height";
    });
}

TEST(ComboClasses, AreCreatedByName)
{
    for (const char* name : {"CComboEx", "CFontCombo"}) {
        SCOPED_TRACE(name);
        CObject* pObject = CRuntimeClass::CreateObject(name);
        ASSERT_NE(pObject, nullptr);
        // IsKindOf also accepts derived classes, so for "CFontCombo" this checks that it descends
        // from CComboEx.
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CComboEx)));
        delete pObject;
    }
}

}  // namespace
