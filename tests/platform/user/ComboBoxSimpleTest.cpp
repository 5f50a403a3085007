// The simple combo box: its list always shown under the edit field as a
// child, keys that select at once and never drop, clicks and double clicks
// in the list, typing that scrolls the list, and its look: an edged field
// without a button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ListFixture.h"

using namespace listtest;
using namespace wmtest;

namespace {

// Checks a combo box whose list is a permanent child window, found by this id, below the edit
// field. The fixture fills the box with twenty numbered items and reads the field, the list and
// the logged codes separately, because a change made in one has to show in the others. Tests act
// by keys, clicks or messages, let the driver run until idle and then compare. Selections and the
// focus are set up before the log is emptied, so that only the action under test is counted.
constexpr int kSimpleListId = 1000;

class ComboSimple : public ListTest {
protected:
    // 20 items "item 0" .. "item 19" in a combo box 160 pixels high.
    HWND MakeSimple(DWORD style = 0)
    {
        // The items rely on an unsorted list, where item n reads "item n". A sorting style would
        // put "item 10" straight after "item 1" and break the indexes that the tests use.
        HWND hwnd = MakeCombo(CBS_SIMPLE | CBS_AUTOHSCROLL | style);
        for (int i = 0; i < 20; ++i) {
            const std::string text = "item " + std::to_string(i);
            SendMessage(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        m_driver.RunUntilIdle();
        return hwnd;
    }

    static HWND EditOf(HWND hwnd) { return GetDlgItem(hwnd, kComboEditId); }
    // Asked of the given combo box, so the answer is its own list even when other combo boxes
    // exist.
    static HWND ListOf(HWND hwnd) { return GetDlgItem(hwnd, kSimpleListId); }

    static std::string TextOf(HWND hwnd)
    {
        char text[128] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }

    LRESULT CurSel(HWND hwnd) const { return SendMessage(hwnd, CB_GETCURSEL, 0, 0); }
    std::string Codes() const { return ComboCodeNames(ListTest::Codes(kComboId)); }
};

}  // namespace

TEST_F(ComboSimple, TheListIsAChildUnderTheField)
{
    HWND hwnd = MakeSimple();
    const RECT rcCombo = WindowRectOf(hwnd);
    EXPECT_EQ(rcCombo.bottom - rcCombo.top, 160) << "the window keeps the height it was given";
    // The field's item and six pixels of edge, which is the height at which the list has to begin.
    const auto nField = SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) + 6;

    HWND list = ListOf(hwnd);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetParent(list), hwnd);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_NE(GetWindowLong(list, GWL_STYLE) & WS_CHILD, 0);
    const RECT rcList = WindowRectOf(list);
    EXPECT_EQ(rcList.left, rcCombo.left);
    EXPECT_EQ(rcList.right, rcCombo.right);
    EXPECT_EQ(rcList.top, rcCombo.top + nField);
    EXPECT_EQ(rcList.bottom, rcCombo.bottom);

    HWND edit = EditOf(hwnd);
    ASSERT_NE(edit, nullptr);
    const RECT rcEdit = WindowRectOf(edit);
    EXPECT_LT(rcEdit.bottom, rcList.top);
    // The field reaches into the strip, as wide as a scroll bar, that a button would take.
    EXPECT_GT(rcEdit.right, rcCombo.right - GetSystemMetrics(SM_CXVSCROLL)) << "no button beside the field";

    RECT rcDropped{};
    SendMessage(hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rcDropped));
    // Nothing drops, so the dropped rectangle is simply the whole window.
    EXPECT_TRUE(EqualRect(&rcDropped, &rcCombo));

    // A new height goes to the list; a new field height moves it.
    SetWindowPos(hwnd, nullptr, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER);
    // Both rectangles are read afresh, since those taken above still describe the old height of
    // 160.
    EXPECT_EQ(WindowRectOf(list).bottom, WindowRectOf(hwnd).bottom);
    SendMessage(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30);
    // The new item height of 30 and the same six pixels of edge.
    EXPECT_EQ(WindowRectOf(list).top, WindowRectOf(hwnd).top + 36);

    // The list is a window of its own, so the combo box has to pass its enabled state on to it.
    EnableWindow(hwnd, FALSE);
    EXPECT_FALSE(IsWindowEnabled(list));
    EnableWindow(hwnd, TRUE);
    EXPECT_TRUE(IsWindowEnabled(list));
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(ComboSimple, KeysSelectAtOnceAndNothingDrops)
{
    struct Row {
        const char* id;
        int initial;
        // Alt+Down is {VK_DOWN, VK_MENU}. The loop below uses the first modifier only, so a second
        // one would be ignored.
        std::vector<std::vector<UINT>> keys;  // a key, then the modifiers held
        LRESULT curSel;
        // One change is expected for each key that moves the selection, and an empty string where
        // none does.
        std::string codes;
    };
    // The list shows 8 items: a page moves 7.
    const std::string two = ComboNames({CBN_SELCHANGE, CBN_SELCHANGE});
    // From item 5 a page down reaches 12 and a page up returns to 5, so the row ends where it
    // began but has notified twice.
    const Row rows[] = {
        {"Down from nothing selects the first", -1, {{VK_DOWN}}, 0, ComboNames({CBN_SELCHANGE})},
        {"Down and Up",
         5,
         {{VK_DOWN}, {VK_DOWN}, {VK_UP}},
         6,
         ComboNames({CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE})},
        {"pages", 5, {{VK_NEXT}, {VK_PRIOR}}, 5, two},
        {"F4 drops nothing", 5, {{VK_F4}}, 5, ""},
        {"Alt+Down drops nothing", 5, {{VK_DOWN, VK_MENU}}, 5, ""},
        {"Home and End move in the field", 5, {{VK_END}, {VK_HOME}}, 5, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeSimple();
        // An initial -1 clears the selection.
        SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(row.initial), 0);
        SetFocus(hwnd);
        // Lets the focus settle before the log is emptied, or its notification would be counted
        // with the keys.
        m_driver.RunUntilIdle();
        ClearLog();
        for (const auto& key : row.keys) {
            if (key.size() > 1)
                m_driver.PressKeyWith(key[0], {key[1]});
            else
                m_driver.PressKey(key[0]);
            m_driver.RunUntilIdle();
        }
        EXPECT_EQ(CurSel(hwnd), row.curSel);
        EXPECT_EQ(Codes(), row.codes);
        // The child list keeps a selection of its own, which must agree with the combo box after
        // every row.
        EXPECT_EQ(SendMessage(ListOf(hwnd), LB_GETCURSEL, 0, 0), row.curSel)
            << "the list shows the selection";
        if (row.curSel >= 0) {
            EXPECT_EQ(TextOf(hwnd), "item " + std::to_string(row.curSel));
        }
        EXPECT_TRUE(IsWindowVisible(ListOf(hwnd)));
        EXPECT_EQ(m_driver.Focus(), EditOf(hwnd));
        DestroyWindow(hwnd);
    }
}

TEST_F(ComboSimple, EnterAndEscAreTheDialogs)
{
    HWND hwnd = MakeSimple();
    for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_ESCAPE)}) {
        SCOPED_TRACE(key);
        // A dialog asks the focused control about a key by sending this code with the pending
        // message. Claiming Enter or Esc would keep them from the dialog's default and cancel
        // buttons, and this form has no open list that the keys could close.
        MSG msg{};
        msg.hwnd = EditOf(hwnd);
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_EQ(SendMessage(EditOf(hwnd), WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg))
                      & DLGC_WANTMESSAGE,
                  0);
    }
}

TEST_F(ComboSimple, AClickInTheListSelectsAtOnce)
{
    HWND hwnd = MakeSimple();
    HWND list = ListOf(hwnd);
    // Starts on another item, so that the click on item 3 is a real change.
    SendMessage(hwnd, CB_SETCURSEL, 1, 0);
    ClearLog();
    m_driver.Click(list, ItemPoint(list, 3));
    m_driver.RunUntilIdle();
    EXPECT_EQ(CurSel(hwnd), 3);
    EXPECT_EQ(TextOf(hwnd), "item 3");
    // The press brings the focus to the field before it selects, and no closing code follows
    // because the list stays.
    EXPECT_EQ(Codes(), ComboNames({CBN_SETFOCUS, CBN_SELCHANGE}));
    EXPECT_EQ(m_driver.Focus(), EditOf(hwnd)) << "the focus stays in the field";
    // The mouse is released again once the button is up.
    EXPECT_EQ(m_driver.Capture(), nullptr);

    // Lets enough time pass that the next press on the same item is a single click and not the
    // second half of a double click.
    m_driver.Advance(1000);
    ClearLog();
    m_driver.Click(list, ItemPoint(list, 3));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Codes(), "") << "the same item again changes nothing";
    m_driver.Advance(1000);

    ClearLog();
    m_driver.DoubleClick(list, ItemPoint(list, 4));
    m_driver.RunUntilIdle();
    EXPECT_EQ(CurSel(hwnd), 4);
    // The first press selects item 4 and the second reports the double click, so the change is
    // notified once.
    EXPECT_EQ(Codes(), ComboNames({CBN_SELCHANGE, CBN_DBLCLK}));
    EXPECT_TRUE(IsWindowVisible(list));
}

TEST_F(ComboSimple, TypingScrollsTheListToTheText)
{
    HWND hwnd = MakeSimple();
    HWND list = ListOf(hwnd);
    SendMessage(hwnd, CB_SETCURSEL, 0, 0);
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    ClearLog();
    // Replaces "item 0", which was selected when the focus arrived.
    m_driver.TypeText("item 15");
    m_driver.RunUntilIdle();
    EXPECT_EQ(TextOf(hwnd), "item 15");
    EXPECT_EQ(CurSel(hwnd), CB_ERR) << "typing drops the selection";
    // Unlike an open drop-down list, this one scrolls to the match without highlighting it.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // 20 items, 8 shown: the list scrolls no further than item 12 to the top.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 12) << "the first match as near the top as it goes";
    // Empties the field directly, as further typing would be added to "item 15".
    SendMessage(EditOf(hwnd), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    m_driver.TypeText("item 3");
    m_driver.RunUntilIdle();
    // Item 3 is below the limit of 12, so it can stand right at the top.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 3);
    // The log holds the codes of many typed characters, so only the first pair is compared: the
    // update has to come before the change.
    EXPECT_EQ(Codes().substr(0, ComboNames({CBN_EDITUPDATE, CBN_EDITCHANGE}).size()),
              ComboNames({CBN_EDITUPDATE, CBN_EDITCHANGE}));
}

TEST_F(ComboSimple, TheFieldHasAnEdgeAndNoButton)
{
    HWND hwnd = MakeSimple();
    // The window must have been painted before its pixels are read.
    m_driver.RunUntilIdle();
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // The height of the whole field with its edge, so half of it is a row through the middle of
    // the text area.
    const auto nField = static_cast<int>(SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
    HDC hdc = GetDC(hwnd);
    // Where a drop-down's button would be, the field's window colour; the
    // sunken edge's dark outer line above it.
    EXPECT_EQ(GetPixel(hdc, rc.right - 4, nField / 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(hdc, rc.right / 2, 0), GetSysColor(COLOR_BTNSHADOW));
    ReleaseDC(hwnd, hdc);
}
