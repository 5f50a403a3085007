// The list box driven as a person drives it: clicks (with Shift and Control)
// and keys in each selection mode with the notifications they give, drag
// selection with the capture and scrolling on the virtual clock, double
// clicks, typed letters, the focus, and the keys offered to the owner first.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "tests/platform/user/ListFixture.h"

using namespace listtest;
using namespace wmtest;

namespace {

// One step of input: a click on an item with modifiers held, or a key.
struct Step {
    // The default is -1 because 0 is a valid item; Run treats anything from 0 up as a click and
    // otherwise presses the key.
    int item = -1;  // a click on this item
    UINT key = 0;   // else this key
    // Held down around the click or key: Run presses them in this order and releases them in
    // reverse.
    std::vector<UINT> modifiers = {};
};

Step ClickOn(int item, std::vector<UINT> modifiers = {})
{
    return Step{item, 0, std::move(modifiers)};
}

Step Key(UINT key, std::vector<UINT> modifiers = {})
{
    return Step{-1, key, std::move(modifiers)};
}

// Tests build a list with MakeFilled, clear the log, feed it steps through Run or the driver, and
// compare the selection, the caret and the notification codes logged for kListId. Clearing the log
// after the list is filled matters, because the codes are compared from the first one on.
class ListInput : public ListTest {
protected:
    // The texts are "item 0", "item 1" and so on, so every item starts with the same letter; the
    // owner-key test relies on this for its typed "i".
    HWND MakeFilled(DWORD style, int nItems = 8)
    {
        HWND hwnd = MakeList(style);
        for (int i = 0; i < nItems; ++i) {
            const std::string text = "item " + std::to_string(i);
            SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        m_driver.RunUntilIdle();
        return hwnd;
    }

    // Runs each step to its end before the next: modifiers down, the click or key, modifiers up,
    // then time passes. Callers read the result straight after Run, with no RunUntilIdle of their
    // own, so the last Advance has to have handled the queued input.
    void Run(HWND hwnd, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            for (UINT modifier : step.modifiers)
                m_driver.KeyDown(modifier);
            if (step.item >= 0)
                m_driver.Click(hwnd, ItemPoint(hwnd, step.item));
            else
                m_driver.PressKey(step.key);
            for (auto it = step.modifiers.rbegin(); it != step.modifiers.rend(); ++it)
                m_driver.KeyUp(*it);
            m_driver.Advance(1000);  // no two clicks make a double click
        }
    }

    // Asks item by item, which works in every selection mode, whereas LB_GETSELITEMS fails on a
    // single-selection list. The test is > 0 because LB_GETSEL answers LB_ERR, which is -1, on an
    // error.
    static std::vector<int> Selected(HWND hwnd)
    {
        std::vector<int> selected;
        const auto n = SendMessage(hwnd, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            if (SendMessage(hwnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                selected.push_back(i);
        }
        return selected;
    }
};

constexpr int SEL = LBN_SELCHANGE;

}  // namespace

// Each row gets a new list without the focus, so the first click brings LBN_SETFOCUS ahead of any
// selection code. The caret is checked apart from the selection because the two can differ: a
// click that toggles an item off still leaves the caret on it, and a list with LBS_NOSEL moves its
// caret while selecting nothing.
TEST_F(ListInput, ClicksSelectAsTheStyleSays)
{
    struct Row {
        const char* id;
        DWORD style;
        std::vector<Step> steps;
        std::vector<int> selected;
        int caret;
        std::vector<int> codes;  // after the first click's LBN_SETFOCUS
    };
    const DWORD ext = LBS_EXTENDEDSEL | LBS_NOTIFY;
    // In the extended rows a plain or Control click sets the anchor, and a Shift click selects
    // from there. Click 1, Control+4, Shift+6: 4 is added and becomes the anchor, then the range 4
    // to 6 replaces everything, so 1 is lost. With Shift and Control together the range is added
    // instead: 0, then 3, then 5 gives 0, 3, 4, 5.
    const Row rows[] = {
        {"single", LBS_NOTIFY, {ClickOn(1), ClickOn(3)}, {3}, 3, {SEL, SEL}},
        {"clicking the selected item reports again",
         LBS_NOTIFY,
         {ClickOn(2), ClickOn(2)},
         {2},
         2,
         {SEL, SEL}},
        {"no LBS_NOTIFY, no selection codes", 0, {ClickOn(1), ClickOn(4)}, {4}, 4, {}},
        {"multiple toggles",
         LBS_MULTIPLESEL | LBS_NOTIFY,
         {ClickOn(1), ClickOn(3), ClickOn(1)},
         {3},
         1,
         {SEL, SEL, SEL}},
        {"extended: a click selects only its item", ext, {ClickOn(1), ClickOn(3)}, {3}, 3, {SEL, SEL}},
        {"extended: Shift extends from the anchor",
         ext,
         {ClickOn(1), ClickOn(4, {VK_SHIFT})},
         {1, 2, 3, 4},
         4,
         {SEL, SEL}},
        {"extended: Shift again replaces the range",
         ext,
         {ClickOn(3), ClickOn(5, {VK_SHIFT}), ClickOn(1, {VK_SHIFT})},
         {1, 2, 3},
         1,
         {SEL, SEL, SEL}},
        {"extended: Control toggles and moves the anchor",
         ext,
         {ClickOn(1), ClickOn(4, {VK_CONTROL}), ClickOn(6, {VK_SHIFT})},
         {4, 5, 6},
         6,
         {SEL, SEL, SEL}},
        {"extended: Control toggles off",
         ext,
         {ClickOn(1), ClickOn(3, {VK_SHIFT}), ClickOn(2, {VK_CONTROL})},
         {1, 3},
         2,
         {SEL, SEL, SEL}},
        {"extended: Shift and Control add a range",
         ext,
         {ClickOn(0), ClickOn(3, {VK_CONTROL}), ClickOn(5, {VK_SHIFT, VK_CONTROL})},
         {0, 3, 4, 5},
         5,
         {SEL, SEL, SEL}},
        {"no selection at all", LBS_NOSEL | LBS_NOTIFY, {ClickOn(2)}, {}, 2, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The list is destroyed at the end of every row, so neither a selection nor an anchor is
        // carried into the next style.
        HWND hwnd = MakeFilled(row.style);
        ClearLog();
        Run(hwnd, row.steps);
        EXPECT_EQ(Selected(hwnd), row.selected);
        EXPECT_EQ(SendMessage(hwnd, LB_GETCARETINDEX, 0, 0), row.caret);
        // The rows leave the focus code out and it is put in front here. It is expected even in
        // the row without LBS_NOTIFY, which silences the selection codes only.
        std::vector<int> codes = {LBN_SETFOCUS};
        codes.insert(codes.end(), row.codes.begin(), row.codes.end());
        EXPECT_EQ(ListCodeNames(Codes(kListId)), ListCodeNames(codes));
        EXPECT_EQ(m_driver.Capture(), nullptr) << "the release gives the capture back";
        DestroyWindow(hwnd);
    }
}

// A single-selection list moves its selection with the caret. A multiple-selection list moves only
// the caret and toggles with Space, and an extended one does either, depending on Shift and
// Control. A code is expected for each key that acts on the selection, so Up on the first item and
// Control with an arrow give none.
TEST_F(ListInput, KeysMoveTheCaretAndSelectAsTheStyleSays)
{
    struct Row {
        const char* id;
        DWORD style;
        int initial;  // LB_SETCURSEL or LB_SETCARETINDEX first (-1: nothing)
        std::vector<Step> steps;
        std::vector<int> selected;
        int caret;
        std::vector<int> codes;
    };
    // The extended rows start with the caret on an item but nothing selected, so the first plain
    // arrow makes both the selection and the anchor. From caret 2, Down anchors at 3; Shift+Down
    // reaches 4, and two Shift+Up steps go back to 3 and then 2, leaving 2 and 3 selected.
    const DWORD ext = LBS_EXTENDEDSEL | LBS_NOTIFY;
    // In the multiple rows a key that only moves the caret gives no code. From 2, Down and Space
    // turn 3 on, Down and Space turn 4 on, and a last Space turns 4 off again: three codes, with 3
    // still selected.
    const DWORD multi = LBS_MULTIPLESEL | LBS_NOTIFY;
    // The list shows 9 whole items of 20 (a page moves the caret 8).
    const Row rows[] = {
        {"the first arrow selects the caret item", LBS_NOTIFY, -1, {Key(VK_DOWN)}, {0}, 0, {SEL}},
        {"arrows move the selection",
         LBS_NOTIFY,
         0,
         {Key(VK_DOWN), Key(VK_DOWN), Key(VK_UP)},
         {1},
         1,
         {SEL, SEL, SEL}},
        {"Left and Right move as Up and Down",
         LBS_NOTIFY,
         3,
         {Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_LEFT)},
         {4},
         4,
         {SEL, SEL, SEL}},
        {"Up at the top changes nothing", LBS_NOTIFY, 0, {Key(VK_UP)}, {0}, 0, {}},
        {"End and Home", LBS_NOTIFY, 4, {Key(VK_END), Key(VK_HOME)}, {0}, 0, {SEL, SEL}},
        {"Page Down and Page Up",
         LBS_NOTIFY,
         2,
         {Key(VK_NEXT), Key(VK_NEXT), Key(VK_PRIOR)},
         {10},
         10,
         {SEL, SEL, SEL}},
        {"Page Down stops at the end", LBS_NOTIFY, 15, {Key(VK_NEXT)}, {19}, 19, {SEL}},
        {"multiple: arrows move only the caret", multi, 2, {Key(VK_DOWN), Key(VK_DOWN)}, {}, 4, {}},
        {"multiple: Space toggles",
         multi,
         2,
         {Key(VK_DOWN), Key(VK_SPACE), Key(VK_DOWN), Key(VK_SPACE), Key(VK_SPACE)},
         {3},
         4,
         {SEL, SEL, SEL}},
        {"extended: arrows select one item", ext, 2, {Key(VK_DOWN), Key(VK_DOWN)}, {4}, 4, {SEL, SEL}},
        {"extended: Shift extends from the anchor",
         ext,
         2,
         {Key(VK_DOWN), Key(VK_DOWN, {VK_SHIFT}), Key(VK_DOWN, {VK_SHIFT})},
         {3, 4, 5},
         5,
         {SEL, SEL, SEL}},
        {"extended: Shift back over the anchor",
         ext,
         2,
         {Key(VK_DOWN), Key(VK_DOWN, {VK_SHIFT}), Key(VK_UP, {VK_SHIFT}), Key(VK_UP, {VK_SHIFT})},
         {2, 3},
         2,
         {SEL, SEL, SEL, SEL}},
        {"extended: Control moves the caret alone",
         ext,
         2,
         {Key(VK_DOWN), Key(VK_DOWN, {VK_CONTROL}), Key(VK_DOWN, {VK_CONTROL})},
         {3},
         5,
         {SEL}},
        {"extended: Control+Space toggles the caret item",
         ext,
         2,
         {Key(VK_DOWN), Key(VK_DOWN, {VK_CONTROL}), Key(VK_DOWN, {VK_CONTROL}), Key(VK_SPACE, {VK_CONTROL})},
         {3, 5},
         5,
         {SEL, SEL}},
        {"extended: Shift+End selects to the end",
         ext,
         17,
         {Key(VK_DOWN), Key(VK_END, {VK_SHIFT})},
         {18, 19},
         19,
         {SEL, SEL}},
    };
    // Twenty items leave room for the page keys. From 2, two Page Downs go to 10 and 18 and Page
    // Up returns to 10; from 15 a page would pass the end, so it stops at 19.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFilled(row.style, 20);
        if (row.initial >= 0) {
            // LB_SETCURSEL is for single-selection lists. The other two modes get their caret
            // placed without selecting the item, which is why a multiple-selection row can end
            // with nothing selected.
            if ((row.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0)
                SendMessage(hwnd, LB_SETCARETINDEX, static_cast<WPARAM>(row.initial), 0);
            else
                SendMessage(hwnd, LB_SETCURSEL, static_cast<WPARAM>(row.initial), 0);
        }
        // Keys go to the focus, so it is set first, and the log is cleared afterwards. The
        // expected codes therefore have no LBN_SETFOCUS, unlike those of the click test.
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        ClearLog();
        Run(hwnd, row.steps);
        EXPECT_EQ(Selected(hwnd), row.selected);
        EXPECT_EQ(SendMessage(hwnd, LB_GETCARETINDEX, 0, 0), row.caret);
        EXPECT_EQ(ListCodeNames(Codes(kListId)), ListCodeNames(row.codes));
        DestroyWindow(hwnd);
    }
}

TEST_F(ListInput, ATypedLetterSelectsTheNextItemStartingWithIt)
{
    HWND hwnd = MakeList(LBS_NOTIFY);
    AddStrings(hwnd, {"apple", "Banana", "blueberry", "cherry", "bean"});
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    ClearLog();
    // The rows share one list and build on each other. Each letter searches from the item after
    // the current one, ignoring case and wrapping at the end: b finds 1, 2, then 4, and then 1
    // again. A letter with no match, z, leaves the selection where it is.
    const struct {
        const char* typed;
        int selected;
    } rows[] = {{"b", 1}, {"B", 2}, {"b", 4}, {"b", 1}, {"z", 1}, {"A", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        m_driver.TypeText(row.typed);
        m_driver.RunUntilIdle();
        EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), row.selected);
    }
    // Six letters are typed but z changes nothing, which leaves five codes.
    EXPECT_EQ(Codes(kListId).size(), 5u) << "one LBN_SELCHANGE per change: " << ListCodeNames(Codes(kListId));
}

TEST_F(ListInput, DraggingSelectsUnderThePointerAndReportsOnRelease)
{
    HWND single = MakeFilled(LBS_NOTIFY);
    ClearLog();
    // The drag is done by hand, without the driver's Drag, so that the state can be checked while
    // the button is still down.
    m_driver.MoveMouse(single, ItemPoint(single, 0));
    m_driver.ButtonDown(single, ItemPoint(single, 0));
    m_driver.MoveMouse(single, ItemPoint(single, 3));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), single);
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), 3) << "the selection follows the pointer";
    EXPECT_EQ(ListCodeNames(Codes(kListId)), ListCodeNames({LBN_SETFOCUS})) << "nothing reported yet";
    // The release turns the whole drag into a single LBN_SELCHANGE, however many items the pointer
    // crossed, and gives the capture back.
    m_driver.ButtonUp(single, ItemPoint(single, 3));
    m_driver.RunUntilIdle();
    EXPECT_EQ(ListCodeNames(Codes(kListId)), ListCodeNames({LBN_SETFOCUS, SEL}));
    EXPECT_EQ(m_driver.Capture(), nullptr);
    // The next list takes the same place, below this one.
    DestroyWindow(single);

    HWND extended = MakeFilled(LBS_EXTENDEDSEL | LBS_NOTIFY);
    // The drag goes upwards: the anchor stays at 5, where the button went down, while the
    // selection grows to 2.
    m_driver.Drag(extended, ItemPoint(extended, 5), ItemPoint(extended, 2));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Selected(extended), (std::vector<int>{2, 3, 4, 5})) << "a dragged range";
    EXPECT_EQ(SendMessage(extended, LB_GETANCHORINDEX, 0, 0), 5);
}

TEST_F(ListInput, DraggingBelowTheListScrollsOnTheClock)
{
    // Forty items are far more than fit in view, so the list has room to scroll for as long as the
    // clock is advanced.
    HWND hwnd = MakeFilled(LBS_NOTIFY, 40);
    const auto nItem = static_cast<int>(SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0));
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // Integer division counts only the items that fit whole. With 9 of them and a top index of 5,
    // the last item in view would be 5 + 9 - 1 = 13.
    const int nPage = rc.bottom / nItem;
    m_driver.MoveMouse(hwnd, ItemPoint(hwnd, 0));
    m_driver.ButtonDown(hwnd, ItemPoint(hwnd, 0));
    // Ten pixels below the client area. The list still follows the pointer there because the
    // button press gave it the capture, but scrolling waits for the timer, so the top index must
    // be unchanged until the clock moves.
    m_driver.MoveMouse(hwnd, POINT{20, rc.bottom + 10});
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0) << "nothing moves before the timer";
    m_driver.Advance(500);
    const auto nTop = SendMessage(hwnd, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(nTop, 3);
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), nTop + nPage - 1) << "the last item in view is selected";
    // The second item in view is chosen so that the selection visibly leaves the bottom item while
    // the top index stays the same.
    m_driver.MoveMouse(hwnd, ItemPoint(hwnd, static_cast<int>(nTop) + 1));
    m_driver.Advance(500);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), nTop) << "back inside, the scrolling stops";
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), nTop + 1);
    m_driver.MoveMouse(hwnd, POINT{20, -5});
    m_driver.Advance(200);
    EXPECT_LT(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), nTop) << "above, it scrolls up";
    m_driver.ButtonUp(hwnd, POINT{20, -5});
    m_driver.RunUntilIdle();
    // Read after the release has been handled, so that any scrolling done before it does not count
    // against the check that follows.
    const auto nAfter = SendMessage(hwnd, LB_GETTOPINDEX, 0, 0);
    m_driver.Advance(500);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), nAfter) << "the release stops it";
}

TEST_F(ListInput, DoubleClickReportsAfterTheSelection)
{
    HWND hwnd = MakeFilled(LBS_NOTIFY);
    ClearLog();
    m_driver.DoubleClick(hwnd, ItemPoint(hwnd, 2));
    m_driver.RunUntilIdle();
    // The two clicks give one LBN_SELCHANGE between them; the second reports LBN_DBLCLK and no
    // further selection change.
    EXPECT_EQ(ListCodeNames(Codes(kListId)), ListCodeNames({LBN_SETFOCUS, SEL, LBN_DBLCLK}));
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListInput, LosingTheCaptureDuringADragCancels)
{
    HWND hwnd = MakeFilled(LBS_NOTIFY);
    ClearLog();
    m_driver.MoveMouse(hwnd, ItemPoint(hwnd, 1));
    m_driver.ButtonDown(hwnd, ItemPoint(hwnd, 1));
    m_driver.RunUntilIdle();
    ASSERT_EQ(m_driver.Capture(), hwnd);
    // Taking the capture away tells the list at once, so LBN_SELCANCEL is checked without running
    // the queue. It comes in place of LBN_SELCHANGE, and the button release later goes to the
    // parent and must not add a code.
    SetCapture(m_parent);
    EXPECT_EQ(ListCodeNames(Codes(kListId)), ListCodeNames({LBN_SETFOCUS, LBN_SELCANCEL}));
    ReleaseCapture();
    m_driver.ButtonUp(m_parent, POINT{5, 5});
    m_driver.RunUntilIdle();
    EXPECT_EQ(Codes(kListId).size(), 2u) << "the release after it reports nothing";
}

TEST_F(ListInput, FocusIsReportedWithoutLbsNotify)
{
    // Style 0 leaves out LBS_NOTIFY, and the focus codes are expected all the same. Both are
    // checked right after the SetFocus calls, with no queue to run.
    HWND hwnd = MakeFilled(0);
    HWND other = MakeChild(m_parent, 7, {200, 10, 300, 50});
    ClearLog();
    SetFocus(hwnd);
    SetFocus(other);
    EXPECT_EQ(ListCodeNames(Codes(kListId)), ListCodeNames({LBN_SETFOCUS, LBN_KILLFOCUS}));
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListInput, TheOwnerSeesKeysFirstWithWantKeyboardInput)
{
    HWND hwnd = MakeFilled(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
    SendMessage(hwnd, LB_SETCURSEL, 1, 0);
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    // The handler captures this variable by reference, so the owner's reply is changed between key
    // presses without setting a new handler. Its three values cover the cases: -2 does nothing
    // more, an index of 0 or above acts from that item, and -1 acts from the caret.
    std::optional<LRESULT> answer = -2;
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_VKEYTOITEM)
            return answer;
        return std::nullopt;
    });
    ClearLog();
    m_driver.PressKey(VK_DOWN);
    m_driver.RunUntilIdle();
    const auto asked = Log(m_parent, WM_VKEYTOITEM);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(LOWORD(asked[0].wParam), VK_DOWN);
    // LB_SETCURSEL put the caret on 1 as well, and the owner is asked before the key moves it.
    EXPECT_EQ(HIWORD(asked[0].wParam), 1) << "the caret index";
    EXPECT_EQ(reinterpret_cast<HWND>(asked[0].lParam), hwnd);
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 1) << "-2: the owner handled it";
    // Down is applied to the item named, not to the current one: from 5 it selects 6, although the
    // selection was on 1.
    answer = 5;
    m_driver.PressKey(VK_DOWN);
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 6) << "the default action from the item the owner named";
    answer = -1;
    m_driver.PressKey(VK_DOWN);
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 7) << "-1: the default action";
    // The selection is on 7, the last item, and every text starts with i, so the search wraps
    // round to 0.
    m_driver.TypeText("i");
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Log(m_parent, WM_CHARTOITEM).empty()) << "a list with strings searches itself";
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListInput, TheWheelScrollsThreeLinesANotch)
{
    HWND hwnd = MakeFilled(0, 30);
    // Turned before the list has the focus, over the list itself. The top index of 3 further down
    // allows for one notch only, so this first one must not have scrolled it; had both counted,
    // the index would be 6.
    m_driver.Wheel(hwnd, ItemPoint(hwnd, 0), -WHEEL_DELTA);
    m_driver.RunUntilIdle();
    SetFocus(hwnd);
    m_driver.Wheel(hwnd, ItemPoint(hwnd, 0), -WHEEL_DELTA);
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 3);
    // Two notches up ask for six lines but only three are left above, so the list stops at 0.
    m_driver.Wheel(hwnd, ItemPoint(hwnd, 0), 2 * WHEEL_DELTA);
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0);
}
