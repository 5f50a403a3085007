// The drop-down list combo box: creation (a style without a form refused),
// the CB_
// messages' answers, dropping by click and by key, choosing by click, drag
// and keys, cancelling by Esc, by a click outside and by losing the focus,
// the order of the notifications, where the list drops, and the closed
// combo box's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ListFixture.h"

using namespace listtest;
using namespace wmtest;

namespace {

// Drives a real combo box window and checks what it answers, which item it selects and which
// notifications its parent gets. A typical test creates the control, sets a starting selection,
// clears the log, gives input through m_driver, lets the queue run idle and then compares. The log
// must be cleared just before the step under test, or the codes of the setup would be counted too.
// Two selections are read apart throughout: the combo box's own and the highlight of its separate
// list window.
class Combo : public ListTest {
protected:
    // The rectangle's height is that of the field and the dropped list together, so the default 10
    // to 170 leaves 160 less the field for the list. The items are "item 0" to "item 19" by
    // default, added unselected, so a test that needs a selection sets it itself.
    HWND MakeFilled(DWORD style = 0, RECT rc = {10, 10, 160, 170}, int nItems = 20)
    {
        HWND hwnd = MakeCombo(CBS_DROPDOWNLIST | style, rc);
        for (int i = 0; i < nItems; ++i) {
            const std::string text = "item " + std::to_string(i);
            SendMessage(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        m_driver.RunUntilIdle();
        return hwnd;
    }

    // The list is looked up by its window class alone, not by the combo box passed in. A test
    // therefore keeps one combo box alive at a time, and the loops destroy theirs before making
    // the next.
    HWND ListOf(HWND) const { return m_driver.Get({CString(platform::kComboListClass)}); }

    bool Dropped(HWND hwnd) const { return SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

    LRESULT CurSel(HWND hwnd) const { return SendMessage(hwnd, CB_GETCURSEL, 0, 0); }

    // Hides the base class's Codes and turns the numbers logged for the combo box into names, so a
    // failed comparison can be read. With nothing logged the result is an empty string.
    std::string Codes() const { return ComboCodeNames(ListTest::Codes(kComboId)); }
};

}  // namespace

TEST_F(Combo, AStyleWithoutAFormIsRefusedAndTheFieldIsTheWindow)
{
    // WS_CHILD alone sets none of the CBS_ form bits, which is what makes the creation fail.
    EXPECT_EQ(
        CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD, 0, 0, 100, 100, m_parent, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(m_driver.Find({CString(platform::kComboListClass)}), nullptr)
        << "a refused combo box leaves no list";
    HWND hwnd = MakeCombo(CBS_DROPDOWNLIST);
    // Index -1 asks for the height of the field instead of that of a list item.
    const auto nField = SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    EXPECT_GT(nField, 0);
    const RECT rc = WindowRectOf(hwnd);
    EXPECT_EQ(rc.bottom - rc.top, nField + 6) << "the window is the field; the rest is the dropped height";
    HWND list = ListOf(hwnd);
    EXPECT_FALSE(IsWindowVisible(list));
    // A child window would be clipped to the parent's client area; a popup can reach past it.
    EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & WS_CHILD, 0) << "a popup";
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsWindow(list)) << "the list goes with its combo box";
}

// WS_VSCROLL and WS_HSCROLL given to a combo box are for its list: the
// field keeps its whole width, with no scroll bar of its own.
TEST_F(Combo, ScrollStylesAreTheListsNotTheFields)
{
    for (DWORD dwForm : {static_cast<DWORD>(CBS_DROPDOWNLIST), static_cast<DWORD>(CBS_DROPDOWN)}) {
        SCOPED_TRACE(dwForm);
        HWND hwnd = MakeCombo(dwForm | WS_VSCROLL | WS_HSCROLL, {10, 10, 160, 170});
        EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
        RECT rcClient{};
        GetClientRect(hwnd, &rcClient);
        const RECT rcWindow = WindowRectOf(hwnd);
        // The client rectangle starts at 0,0, so its right and bottom are its size. Equal to the
        // window's size, they leave no room for a scroll bar or any other non-client part.
        EXPECT_EQ(rcClient.right, rcWindow.right - rcWindow.left);
        EXPECT_EQ(rcClient.bottom, rcWindow.bottom - rcWindow.top);
        DestroyWindow(hwnd);
    }
}

TEST_F(Combo, MessagesAnswerAsTheStandardControl)
{
    // Marks a row whose answer holds for both forms. It has to be a value no row expects, and
    // CB_ERR, 0 and TRUE are all real answers here.
    constexpr LRESULT kSameAnswer = 0x7FFF'FFFF;
    // One message with its answer and the selection it leaves. The selection follows its item, not
    // its index: adding "a" to "b", "d", "f" answers 0 and moves the selected "d" from 1 to 2,
    // while adding "e" answers 2 and leaves "d" at 1. Deleting "d" itself leaves CB_ERR. Index 4
    // is refused for an insert because with three items the last valid place is 3.
    struct Row {
        const char* id;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        LRESULT curSel;                      // CB_GETCURSEL after the message
        LRESULT simpleAnswer = kSameAnswer;  // where the simple form answers otherwise
    };
    // Receives the text of the CB_GETLBTEXT rows; only the returned length is compared.
    static char buffer[64];
    // As a selection, -1 means no item; as the start of a search, it means from the first item on.
    const WPARAM none = static_cast<WPARAM>(-1);
    // The combo box holds "b", "d", "f" (sorted) with "d" selected.
    const Row rows[] = {
        {"sorted add before the selection", CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"), 0, 2},
        {"sorted add after it", CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("e"), 2, 1},
        {"insert at an index", CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("z"), 1, 2},
        {"insert past the end", CB_INSERTSTRING, 4, reinterpret_cast<LPARAM>("z"), CB_ERR, 1},
        {"delete before the selection", CB_DELETESTRING, 0, 0, 2, 0},
        {"delete the selection", CB_DELETESTRING, 1, 0, 2, CB_ERR},
        {"delete past the end", CB_DELETESTRING, 3, 0, CB_ERR, 1},
        {"count", CB_GETCOUNT, 0, 0, 3, 1},
        {"select", CB_SETCURSEL, 2, 0, 2, 2},
        {"select past the end clears", CB_SETCURSEL, 3, 0, CB_ERR, CB_ERR},
        {"select -1 clears", CB_SETCURSEL, none, 0, CB_ERR, CB_ERR},
        {"text", CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buffer), 1, 1},
        {"text of a missing item", CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer), CB_ERR, 1},
        {"text length", CB_GETLBTEXTLEN, 0, 0, 1, 1},
        {"find a prefix", CB_FINDSTRING, none, reinterpret_cast<LPARAM>("F"), 2, 1},
        {"find exactly", CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>("B"), 0, 1},
        {"select a string", CB_SELECTSTRING, none, reinterpret_cast<LPARAM>("f"), 2, 2},
        {"select a missing string keeps the selection", CB_SELECTSTRING, none, reinterpret_cast<LPARAM>("x"),
         CB_ERR, 1},
        {"data of a missing item", CB_GETITEMDATA, 5, 0, CB_ERR, 1},
        {"no edit field (the simple form's has none selected)", CB_GETEDITSEL, 0, 0, CB_ERR, 1, 0},
        {"no text limit (the simple form's field takes one)", CB_LIMITTEXT, 5, 0, CB_ERR, 1, TRUE},
        {"item height above 255", CB_SETITEMHEIGHT, 0, 300, CB_ERR, 1},
        {"closed (the simple form's list always shows)", CB_GETDROPPEDSTATE, 0, 0, FALSE, 1, TRUE},
        {"show the list (the simple form shows it always)", CB_SHOWDROPDOWN, TRUE, 0, TRUE, 1},
        {"extended interface off", CB_GETEXTENDEDUI, 0, 0, FALSE, 1},
        {"the least dropped width is the field's", CB_GETDROPPEDWIDTH, 0, 0, 150, 1},
        {"a wider dropped width", CB_SETDROPPEDWIDTH, 200, 0, 200, 1},
        {"a narrower one answers the field's", CB_SETDROPPEDWIDTH, 20, 0, 150, 1},
    };
    for (DWORD dwForm : {static_cast<DWORD>(CBS_DROPDOWNLIST), static_cast<DWORD>(CBS_SIMPLE)}) {
        SCOPED_TRACE(dwForm == CBS_SIMPLE ? "simple" : "drop-down list");
        // Each row gets a new combo box, so a row that adds, deletes or selects can't affect the
        // next one and the rows may stand in any order.
        for (const Row& row : rows) {
            SCOPED_TRACE(row.id);
            HWND hwnd = MakeCombo(dwForm | CBS_SORT);
            // Added in reverse, so the indices in the table hold only if CBS_SORT puts "d" at 1.
            AddStrings(hwnd, {"f", "d", "b"}, CB_ADDSTRING);
            SendMessage(hwnd, CB_SETCURSEL, 1, 0);
            const bool bOther = dwForm == CBS_SIMPLE && row.simpleAnswer != kSameAnswer;
            EXPECT_EQ(SendMessage(hwnd, row.message, row.wParam, row.lParam),
                      bOther ? row.simpleAnswer : row.answer);
            // Checked after refused messages as well: an insert or delete that fails must leave
            // the selection at 1, whereas a CB_SETCURSEL past the end clears it.
            EXPECT_EQ(CurSel(hwnd), row.curSel);
            if (dwForm == CBS_SIMPLE) {
                EXPECT_TRUE(IsWindowVisible(ListOf(hwnd)));
            }
            DestroyWindow(hwnd);
        }
    }
}

TEST_F(Combo, WindowTextIsTheSelectedItem)
{
    HWND hwnd = MakeFilled();
    EXPECT_EQ(GetWindowTextLength(hwnd), 0);
    SendMessage(hwnd, CB_SETCURSEL, 12, 0);
    char text[32] = {};
    // The length leaves out the terminating zero: "item 12" is 7 characters. With room for 5
    // below, 4 characters and the zero fit.
    EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 7);
    EXPECT_STREQ(text, "item 12");
    EXPECT_EQ(GetWindowText(hwnd, text, 5), 4) << "cut to the buffer";
    EXPECT_STREQ(text, "item");
}

TEST_F(Combo, AClickDropsTheListBelowTheFieldWithTheCapture)
{
    HWND hwnd = MakeFilled();
    SendMessage(hwnd, CB_SETCURSEL, 4, 0);
    // Taken before the click, to show afterwards that dropping the list didn't change the active
    // window.
    HWND active = GetActiveWindow();
    ClearLog();
    m_driver.Click(hwnd, POINT{20, 8});
    m_driver.RunUntilIdle();
    // The combo box didn't have the focus yet, so the click first brings it and only then drops
    // the list.
    EXPECT_EQ(Codes(), ComboNames({CBN_SETFOCUS, CBN_DROPDOWN}));
    ASSERT_TRUE(Dropped(hwnd));
    HWND list = ListOf(hwnd);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(m_driver.Capture(), list);
    EXPECT_EQ(m_driver.Focus(), hwnd) << "the focus stays on the combo box";
    EXPECT_EQ(GetActiveWindow(), active) << "the list is never activated";
    const RECT rcField = WindowRectOf(hwnd);
    const RECT rcList = WindowRectOf(list);
    EXPECT_EQ(rcList.left, rcField.left);
    EXPECT_EQ(rcList.right, rcField.right);
    EXPECT_EQ(rcList.top, rcField.bottom);
    // The height given at creation (160) less the field, cut to whole items
    // inside the list's border.
    const auto nItem = static_cast<int>(SendMessage(hwnd, CB_GETITEMHEIGHT, 0, 0));
    const int nBorders = 2 * GetSystemMetrics(SM_CYBORDER);
    // The integer division drops the part of an item that would not fit. For example, with a field
    // of 22, borders of 2 and items of 16, 136 pixels are left, which is 8 whole items or 128, and
    // the list is 130 high.
    EXPECT_EQ(rcList.bottom - rcList.top,
              nBorders + (160 - (rcField.bottom - rcField.top) - nBorders) / nItem * nItem);
    // The dropped rectangle covers both windows, from the top of the field to the bottom of the
    // list.
    RECT rcDropped{};
    EXPECT_EQ(SendMessage(hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rcDropped)), TRUE);
    EXPECT_EQ(rcDropped.top, rcField.top);
    EXPECT_EQ(rcDropped.bottom, rcList.bottom);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4) << "the list shows the selection";
}

TEST_F(Combo, TheListDropsAboveWhenTheScreenEndsBelow)
{
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // The parent starts 150 pixels above the screen's end and the field lies at least 10 further
    // down, so fewer than 140 remain below its top. The combo box made next asks for 200 in all,
    // which can't fit there.
    MoveWindow(m_parent, 50, cyScreen - 150, 400, 140, TRUE);
    HWND hwnd = MakeFilled(0, {10, 10, 160, 210});
    SendMessage(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = ListOf(hwnd);
    const RECT rcField = WindowRectOf(hwnd);
    const RECT rcList = WindowRectOf(list);
    EXPECT_EQ(rcList.bottom, rcField.top);
    // The list moves above the field with its height kept, rather than being squeezed into the
    // space below.
    EXPECT_GT(rcList.bottom - rcList.top, 100);
    SendMessage(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(Combo, AClickInTheListChoosesAndCloses)
{
    HWND hwnd = MakeFilled();
    SendMessage(hwnd, CB_SETCURSEL, 1, 0);
    m_driver.Click(hwnd, POINT{20, 8});
    // A second lies between the two clicks, more than the default double-click time, so they count
    // as separate clicks.
    m_driver.Advance(1000);
    HWND list = ListOf(hwnd);
    ClearLog();
    // No button is down here: moving over an item is enough to change the list's highlight, while
    // the combo box keeps item 1 and sends nothing until the click.
    m_driver.MoveMouse(list, ItemPoint(list, 3));
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3) << "the pointer moves the highlight";
    EXPECT_EQ(CurSel(hwnd), 1) << "not the selection";
    EXPECT_EQ(Codes(), "");
    m_driver.Click(list, ItemPoint(list, 5));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Codes(), ComboNames({CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(CurSel(hwnd), 5);
    EXPECT_FALSE(Dropped(hwnd));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(m_driver.Capture(), nullptr);
    EXPECT_EQ(m_driver.Focus(), hwnd);
}

TEST_F(Combo, PressingOnTheFieldAndReleasingOnAnItemChooses)
{
    HWND hwnd = MakeFilled();
    HWND list = ListOf(hwnd);
    m_driver.MoveMouse(hwnd, POINT{20, 8});
    m_driver.ButtonDown(hwnd, POINT{20, 8});
    m_driver.ButtonUp(hwnd, POINT{20, 8});
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Dropped(hwnd)) << "released on the field, the list stays open";
    m_driver.Advance(1000);
    ClearLog();
    // Pressed on item 0 but released on item 2: the place of the release decides.
    m_driver.ButtonDown(list, ItemPoint(list, 0));
    m_driver.MoveMouse(list, ItemPoint(list, 2));
    m_driver.ButtonUp(list, ItemPoint(list, 2));
    m_driver.RunUntilIdle();
    EXPECT_EQ(CurSel(hwnd), 2);
    EXPECT_EQ(Codes(), ComboNames({CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    m_driver.Advance(1000);
    m_driver.MoveMouse(hwnd, POINT{20, 8});
    m_driver.ButtonDown(hwnd, POINT{20, 8});
    m_driver.RunUntilIdle();
    // With item 2 at the top, the items from 2 on are showing, so item 6 can be reached by the
    // drag without scrolling. The button is still held from the press on the field.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2) << "the selection drops at the top";
    m_driver.MoveMouse(list, ItemPoint(list, 6));
    m_driver.ButtonUp(list, ItemPoint(list, 6));
    m_driver.RunUntilIdle();
    EXPECT_FALSE(Dropped(hwnd)) << "one press dragged onto an item";
    EXPECT_EQ(CurSel(hwnd), 6);
}

TEST_F(Combo, CancellingKeepsTheSelection)
{
    enum class Way { Esc, ClickOutside, ClickField, FocusLeaves, Message };
    struct Row {
        const char* id;
        Way way;
    };
    const Row rows[] = {
        {"Esc", Way::Esc},
        {"a click outside", Way::ClickOutside},
        {"a click on the field", Way::ClickField},
        {"the focus leaving", Way::FocusLeaves},
        {"CB_SHOWDROPDOWN FALSE", Way::Message},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFilled();
        SendMessage(hwnd, CB_SETCURSEL, 2, 0);
        SetFocus(hwnd);
        // F4 opens the list on item 2 and the two Downs take the highlight to 4. Without that
        // difference a cancel could not be told from a choice.
        m_driver.PressKey(VK_F4);
        m_driver.PressKey(VK_DOWN);
        m_driver.PressKey(VK_DOWN);
        m_driver.RunUntilIdle();
        HWND list = ListOf(hwnd);
        ASSERT_TRUE(Dropped(hwnd));
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
        ClearLog();
        switch (row.way) {
        case Way::Esc:
            m_driver.PressKey(VK_ESCAPE);
            break;
        case Way::ClickOutside:
            // This point is in the parent but clear of both the field and the dropped list.
            m_driver.Click(m_parent, POINT{300, 300});
            break;
        case Way::ClickField:
            m_driver.Click(hwnd, POINT{20, 8});
            break;
        case Way::FocusLeaves:
            SetFocus(m_parent);
            break;
        case Way::Message:
            SendMessage(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
            break;
        }
        m_driver.RunUntilIdle();
        EXPECT_FALSE(Dropped(hwnd));
        EXPECT_EQ(CurSel(hwnd), 2);
        const std::string codes = Codes();
        // When the focus leaves, KILLFOCUS is logged as well. Cutting the text there lets one
        // expectation serve all rows; where it is absent, find gives npos and substr keeps the
        // whole text.
        EXPECT_EQ(codes.substr(0, codes.find(", KILLFOCUS")), ComboNames({CBN_SELENDCANCEL, CBN_CLOSEUP}));
        EXPECT_TRUE(Log(m_parent, WM_LBUTTONDOWN).empty()) << "the click that closes goes nowhere else";
        // The highlight was at 4 and has to be put back, or the hidden list would disagree with
        // the combo box.
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2) << "the list shows the selection again";
        EXPECT_EQ(m_driver.Capture(), nullptr);
        DestroyWindow(hwnd);
        m_driver.Advance(1000);
    }
}

TEST_F(Combo, KeysDropChooseAndClose)
{
    struct Row {
        const char* id;
        bool bExtendedUI;
        std::vector<std::vector<UINT>> keys;  // a key, then the modifiers held
        bool bDropped;
        LRESULT curSel;
        std::string codes;
    };
    // The codes of a whole run of keys. Moving the highlight in the open list adds none, so
    // SELCHANGE comes once, at the choice, and is left out if the highlight is still on the
    // selected item.
    const std::string chosen = ComboNames({CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP});
    const Row rows[] = {
        {"F4 drops", false, {{VK_F4}}, true, 2, ComboNames({CBN_DROPDOWN})},
        {"Alt+Down drops", false, {{VK_DOWN, VK_MENU}}, true, 2, ComboNames({CBN_DROPDOWN})},
        {"Enter chooses", false, {{VK_F4}, {VK_DOWN}, {VK_RETURN}}, false, 3, chosen},
        {"F4 again chooses", false, {{VK_F4}, {VK_END}, {VK_F4}}, false, 19, chosen},
        {"Alt+Up chooses", false, {{VK_DOWN, VK_MENU}, {VK_HOME}, {VK_UP, VK_MENU}}, false, 0, chosen},
        {"a letter moves the highlight", false, {{VK_F4}, {'I'}, {VK_RETURN}}, false, 3, chosen},
        {"Enter without a change",
         false,
         {{VK_F4}, {VK_RETURN}},
         false,
         2,
         ComboNames({CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP})},
        {"extended: Down drops", true, {{VK_DOWN}}, true, 2, ComboNames({CBN_DROPDOWN})},
        {"extended: F4 does not", true, {{VK_F4}}, false, 2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFilled();
        SendMessage(hwnd, CB_SETCURSEL, 2, 0);
        SendMessage(hwnd, CB_SETEXTENDEDUI, row.bExtendedUI, 0);
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        ClearLog();
        for (const auto& key : row.keys) {
            // The letter is typed as the character "i", the other keys are sent as key codes. Each
            // item begins with "item", so from 2 the search goes on to 3 instead of staying where
            // it is.
            if (key.size() > 1)
                m_driver.PressKeyWith(key[0], {key[1]});
            else if (key[0] == 'I')
                m_driver.TypeText("i");
            else
                m_driver.PressKey(key[0]);
            m_driver.RunUntilIdle();
        }
        EXPECT_EQ(Dropped(hwnd), row.bDropped);
        EXPECT_EQ(CurSel(hwnd), row.curSel);
        EXPECT_EQ(Codes(), row.codes);
        EXPECT_EQ(m_driver.Focus(), hwnd);
        DestroyWindow(hwnd);
    }
}

TEST_F(Combo, ClosedKeysChangeTheSelectionAtOnce)
{
    struct Row {
        const char* id;
        int initial;
        std::vector<UINT> keys;
        std::vector<LRESULT> selections;  // after each key
        // Counts the keys that really moved the selection. End, End, Home from 5 gives 19, 19, 0,
        // but the second End changes nothing, so there are 2 notifications.
        size_t nChanges;
    };
    // The dropped list shows 8 items: a page moves 7.
    const Row rows[] = {
        {"Down from nothing selects the first", -1, {VK_DOWN}, {0}, 1},
        {"Up from nothing too", -1, {VK_UP}, {0}, 1},
        {"Down and Up", 5, {VK_DOWN, VK_DOWN, VK_UP}, {6, 7, 6}, 3},
        {"Right and Left", 5, {VK_RIGHT, VK_LEFT, VK_LEFT}, {6, 5, 4}, 3},
        {"Up at the top changes nothing", 0, {VK_UP}, {0}, 0},
        {"End and Home", 5, {VK_END, VK_END, VK_HOME}, {19, 19, 0}, 2},
        {"pages", 5, {VK_NEXT, VK_NEXT, VK_PRIOR}, {12, 19, 12}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFilled();
        // An initial value of -1 becomes the WPARAM that clears the selection.
        SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(row.initial), 0);
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        // Comes after the focus is set, so that SETFOCUS is not among the codes.
        ClearLog();
        std::vector<LRESULT> selections;
        for (UINT key : row.keys) {
            m_driver.PressKey(key);
            m_driver.RunUntilIdle();
            selections.push_back(CurSel(hwnd));
        }
        EXPECT_EQ(selections, row.selections);
        // The parentheses build nChanges copies of CBN_SELCHANGE; braces would make a list of two
        // numbers. Zero copies give the empty string. A closed combo box reports no SELENDOK or
        // CLOSEUP.
        EXPECT_EQ(Codes(), ComboCodeNames(std::vector<int>(row.nChanges, CBN_SELCHANGE)));
        EXPECT_FALSE(Dropped(hwnd));
        DestroyWindow(hwnd);
    }
}

TEST_F(Combo, ClosedLettersAndTheWheelSelect)
{
    // Without CBS_SORT the items keep the order they are added in: red 0, green 1, Grey 2, blue 3.
    HWND hwnd = MakeCombo(CBS_DROPDOWNLIST);
    AddStrings(hwnd, {"red", "green", "Grey", "blue"}, CB_ADDSTRING);
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    ClearLog();
    m_driver.TypeText("g");
    m_driver.RunUntilIdle();
    EXPECT_EQ(CurSel(hwnd), 1);
    // The search ignores case and starts after the current item, so a second letter g goes from
    // green to Grey.
    m_driver.TypeText("G");
    m_driver.RunUntilIdle();
    EXPECT_EQ(CurSel(hwnd), 2);
    // A negative turn, towards the user, selects the next item; the positive one below goes back.
    m_driver.Wheel(hwnd, POINT{10, 5}, -WHEEL_DELTA);
    m_driver.RunUntilIdle();
    EXPECT_EQ(CurSel(hwnd), 3);
    m_driver.Wheel(hwnd, POINT{10, 5}, WHEEL_DELTA);
    m_driver.RunUntilIdle();
    EXPECT_EQ(CurSel(hwnd), 2);
    EXPECT_EQ(Codes(), ComboNames({CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
    // The comparison is exact: while closed, the combo box claims arrows and characters but not
    // all keys, so Enter and Esc are left to the dialog.
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(Combo, AnOpenListAsksTheDialogForEnterAndEsc)
{
    HWND hwnd = MakeFilled();
    MSG esc{};
    esc.hwnd = hwnd;
    esc.message = WM_KEYDOWN;
    esc.wParam = VK_ESCAPE;
    // A dialog asks this with the pending message in lParam before it handles a key itself. While
    // the list is closed the bit is clear and Esc belongs to the dialog; once the list is open the
    // bit is set, so Esc reaches the combo box and can cancel the list first.
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&esc)) & DLGC_WANTMESSAGE,
              0);
    SendMessage(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_NE(SendMessage(hwnd, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&esc)) & DLGC_WANTMESSAGE,
              0);
}
