// The drop-down combo box and its edit field: the field's place, text and
// selection messages, typing (the notifications and the list's highlight),
// choosing an item into the field, the focus that lives in the field, which
// keys stay with the field, and the order combo boxes sort and search in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ListFixture.h"

using namespace listtest;
using namespace wmtest;

namespace {

// Drives a combo box with an edit field through window messages and simulated input, then compares
// its text, selection, focus and logged notification codes with what is expected. The fixture
// builds a filled box, finds the field as a child of it and the list by window class, and reads
// the state back with messages. A typical test sets up a selection or the focus, empties the log,
// acts, lets the driver run until idle and only then checks. The log is emptied after the setup
// because taking the focus is itself notified and would show up in the comparison.
class ComboEdit : public ListTest {
protected:
    // The strings are added in the order given, so with the default texts the tests can count on
    // "banana" being item 1 and "grape" item 3. The extra style bits are joined to the drop-down
    // form, and an empty list gives a box without items.
    HWND MakeDropDown(std::initializer_list<const char*> texts = {"apple", "banana", "cherry", "grape",
                                                                  "melon"},
                      DWORD style = 0)
    {
        HWND hwnd = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL | style);
        AddStrings(hwnd, texts, CB_ADDSTRING);
        m_driver.RunUntilIdle();
        return hwnd;
    }

    // Found by child id, so the result is null for a form that has no edit field.
    static HWND EditOf(HWND hwnd) { return GetDlgItem(hwnd, kComboEditId); }

    // Works on the combo box as well as on the field itself. The buffer holds 127 characters and
    // the terminator, and longer text would be cut.
    static std::string TextOf(HWND hwnd)
    {
        char text[128] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }

    // The message writes both ends through the two pointers. The end lies one past the last
    // selected character: all of "banana" is {0, 6}, and a bare caret has equal ends.
    static std::pair<int, int> EditSel(HWND hwnd)
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(hwnd, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }

    LRESULT CurSel(HWND hwnd) const { return SendMessage(hwnd, CB_GETCURSEL, 0, 0); }
    bool Dropped(HWND hwnd) const { return SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }
    // Looks the list up by class alone, without asking which combo box owns it. A test should
    // therefore have just one combo box alive when it calls this.
    HWND ListOf() const { return m_driver.Get({CString(platform::kComboListClass)}); }
    // The base class name is spelled out because this member hides the inherited one that takes an
    // id. An empty result means that nothing was notified.
    std::string Codes() const { return ComboCodeNames(ListTest::Codes(kComboId)); }
};

}  // namespace

TEST_F(ComboEdit, TheFieldIsAnEditChildOverTheItem)
{
    // Created directly rather than through the fixture, since the test needs a creation text to
    // find again in the field.
    HWND hwnd = CreateWindowEx(0, WC_COMBOBOX, "start", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 10, 150,
                               160, m_parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(kComboId)),
                               nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    HWND edit = EditOf(hwnd);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetParent(edit), hwnd);
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_EQ(TextOf(edit), "start") << "the creation text";
    RECT rcCombo{};
    RECT rcEdit{};
    GetWindowRect(hwnd, &rcCombo);
    GetWindowRect(edit, &rcEdit);
    // An index of -1 asks for the height of the field's item instead of a list item.
    const auto nField = SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    // The 160 given at creation does not become the height of the closed window, which is the
    // field's item plus six pixels of edge.
    EXPECT_EQ(rcCombo.bottom - rcCombo.top, nField + 6);
    EXPECT_EQ(rcEdit.bottom - rcEdit.top, nField) << "the field's item, inside the edge";
    EXPECT_GT(rcEdit.left, rcCombo.left);
    EXPECT_LT(rcEdit.right, rcCombo.right - GetSystemMetrics(SM_CXVSCROLL)) << "the button stays uncovered";

    HFONT hFont = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0)), hFont);
    // Read again because the new font changes the height of the field.
    GetWindowRect(edit, &rcEdit);
    EXPECT_EQ(rcEdit.bottom - rcEdit.top, SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0))
        << "the field follows the font";
    // The window goes first, as it uses the font until it is destroyed.
    DestroyWindow(hwnd);
    DeleteObject(hFont);
}

TEST_F(ComboEdit, TextAndEditSelectionMessages)
{
    struct Row {
        const char* id;
        DWORD form;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // Not always TRUE or CB_ERR: a message that selects an item answers with its index.
        // CB_SELECTSTRING with "ME" finds "melon" whatever the case and answers 4.
        LRESULT answer;
        // A limit of 3 leaves the six letters of "banana" whole, because it bounds later typing
        // and not the text already there.
        std::string text;  // the window text afterwards
        // Compared for the drop-down form only. An end of -1 in the message reads back as the
        // length of the text, so MAKELONG(2, -1) on "banana" gives {2, 6}.
        std::pair<int, int> sel;
    };
    // Each combo box starts with "banana" selected; the field shows it.
    const Row rows[] = {
        {"set text", CBS_DROPDOWN, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kiwi"), TRUE, "kiwi", {0, 0}},
        {"select part", CBS_DROPDOWN, CB_SETEDITSEL, 0, MAKELONG(1, 4), TRUE, "banana", {1, 4}},
        {"select to the end", CBS_DROPDOWN, CB_SETEDITSEL, 0, MAKELONG(2, -1), TRUE, "banana", {2, 6}},
        {"limit", CBS_DROPDOWN, CB_LIMITTEXT, 3, 0, TRUE, "banana", {0, 0}},
        {"select another item", CBS_DROPDOWN, CB_SETCURSEL, 3, 0, 3, "grape", {0, 0}},
        {"select a string",
         CBS_DROPDOWN,
         CB_SELECTSTRING,
         static_cast<WPARAM>(-1),
         reinterpret_cast<LPARAM>("ME"),
         4,
         "melon",
         {0, 0}},
        {"clear the selection", CBS_DROPDOWN, CB_SETCURSEL, static_cast<WPARAM>(-1), 0, CB_ERR, "", {0, 0}},
        {"empty the list", CBS_DROPDOWN, CB_RESETCONTENT, 0, 0, CB_OKAY, "", {0, 0}},
        {"a list has no text to set",
         CBS_DROPDOWNLIST,
         WM_SETTEXT,
         0,
         reinterpret_cast<LPARAM>("kiwi"),
         CB_ERR,
         "banana",
         {0, 0}},
        {"nor an edit selection",
         CBS_DROPDOWNLIST,
         CB_SETEDITSEL,
         0,
         MAKELONG(1, 4),
         CB_ERR,
         "banana",
         {0, 0}},
        {"nor a limit", CBS_DROPDOWNLIST, CB_LIMITTEXT, 3, 0, CB_ERR, "banana", {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A new box for each row, so that a cleared selection or an emptied list cannot reach the
        // next one.
        HWND hwnd = MakeCombo(row.form);
        AddStrings(hwnd, {"apple", "banana", "cherry", "grape", "melon"}, CB_ADDSTRING);
        SendMessage(hwnd, CB_SETCURSEL, 1, 0);
        ClearLog();
        EXPECT_EQ(SendMessage(hwnd, row.message, row.wParam, row.lParam), row.answer);
        EXPECT_EQ(TextOf(hwnd), row.text);
        // Only this form has a field, so the other one must refuse even the question about an edit
        // selection.
        if (row.form == CBS_DROPDOWN) {
            EXPECT_EQ(EditSel(hwnd), row.sel);
            EXPECT_EQ(Codes(), "") << "text set by a program is no edit change";
        } else {
            EXPECT_EQ(SendMessage(hwnd, CB_GETEDITSEL, 0, 0), CB_ERR);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(ComboEdit, TheLimitAndTheCaseStylesReachTheField)
{
    HWND hwnd = MakeDropDown({}, CBS_UPPERCASE);
    SendMessage(hwnd, CB_LIMITTEXT, 4, 0);
    SetFocus(hwnd);
    // Six letters against a limit of four: the last two are refused, and the style turns the rest
    // into capitals.
    m_driver.TypeText("abcdef");
    m_driver.RunUntilIdle();
    EXPECT_EQ(TextOf(hwnd), "ABCD");
}

TEST_F(ComboEdit, TypingNotifiesAndTheOpenListFollows)
{
    HWND hwnd = MakeDropDown();
    SendMessage(hwnd, CB_SETCURSEL, 0, 0);
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    // Drops the focus notification, so that the log holds only what the typed letter causes.
    ClearLog();
    m_driver.TypeText("c");
    m_driver.RunUntilIdle();
    EXPECT_EQ(Codes(), ComboNames({CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(TextOf(hwnd), "c") << "the whole text was selected, so typing replaced it";
    EXPECT_EQ(CurSel(hwnd), CB_ERR) << "typing drops the selection";

    // "c" begins "cherry", so the list opens with item 2 highlighted although nothing is selected.
    m_driver.PressKey(VK_F4);
    m_driver.RunUntilIdle();
    ASSERT_TRUE(Dropped(hwnd));
    HWND list = ListOf();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2) << "dropped on the item the text begins";
    // Backspace empties the field before the new letter. With "g" alone in it the first match is
    // "grape", item 3.
    m_driver.PressKey(VK_BACK);
    m_driver.TypeText("g");
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3) << "the highlight follows the typing";
    // The highlight in the list and the selection of the combo box are separate: the first moves
    // with the typing, while the second stays empty until an item is chosen.
    EXPECT_EQ(CurSel(hwnd), CB_ERR);
    // The two edits above have notified as well. Without this the codes of the choice would come
    // after theirs.
    ClearLog();
    m_driver.PressKey(VK_RETURN);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Codes(), ComboNames({CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}))
        << "no edit change for the choice";
    EXPECT_EQ(CurSel(hwnd), 3);
    EXPECT_EQ(TextOf(hwnd), "grape");
    EXPECT_EQ(EditSel(hwnd), std::make_pair(0, 5)) << "the chosen text selected";
    EXPECT_EQ(m_driver.Focus(), EditOf(hwnd));
}

TEST_F(ComboEdit, ACancelledListLeavesTheTypedText)
{
    HWND hwnd = MakeDropDown();
    SetFocus(hwnd);
    m_driver.TypeText("ban");
    m_driver.PressKey(VK_F4);
    // The list opens on "banana", item 1, which "ban" begins, and Down takes the highlight to item
    // 2.
    m_driver.PressKey(VK_DOWN);
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(ListOf(), LB_GETCURSEL, 0, 0), 2);
    ClearLog();
    m_driver.PressKey(VK_ESCAPE);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Codes(), ComboNames({CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(TextOf(hwnd), "ban");
    // Moving the highlight selected nothing, so cancelling has no earlier selection to bring back.
    EXPECT_EQ(CurSel(hwnd), CB_ERR);
}

TEST_F(ComboEdit, TheFocusLivesInTheField)
{
    HWND hwnd = MakeDropDown();
    SendMessage(hwnd, CB_SETCURSEL, 1, 0);
    // A second control, needed later to take the focus away from the combo box.
    HWND other = MakeList(0, {200, 10, 300, 100}, 300);
    ClearLog();
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Focus(), EditOf(hwnd));
    EXPECT_EQ(EditSel(hwnd), std::make_pair(0, 6)) << "the focus given to the combo box selects the text";
    // Given again while the field already has it. The focus must come back to the field without a
    // second pair of lost and gained notifications, and the log still covers both calls when it is
    // checked below.
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Focus(), EditOf(hwnd));
    EXPECT_EQ(Codes(), ComboNames({CBN_SETFOCUS})) << "once, though the focus passed through the combo box";
    ClearLog();
    SetFocus(other);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Codes(), ComboNames({CBN_KILLFOCUS}));

    ClearLog();
    RECT rcEdit{};
    GetWindowRect(EditOf(hwnd), &rcEdit);
    // A point near the left edge lies on the text, well away from the button on the right.
    m_driver.Click(hwnd, POINT{8, 8});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Focus(), EditOf(hwnd));
    EXPECT_FALSE(Dropped(hwnd)) << "a press on the text does not drop the list";
    EXPECT_EQ(Codes(), ComboNames({CBN_SETFOCUS}));
}

TEST_F(ComboEdit, TheButtonDropsTheList)
{
    HWND hwnd = MakeDropDown();
    RECT rc{};
    GetClientRect(hwnd, &rc);
    ClearLog();
    // Five pixels in from the right edge is on the button. The press first brings the focus to the
    // field and then drops the list, and the codes must come in that order.
    m_driver.Click(hwnd, POINT{rc.right - 5, rc.bottom / 2});
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Dropped(hwnd));
    EXPECT_EQ(Codes(), ComboNames({CBN_SETFOCUS, CBN_DROPDOWN}));
    EXPECT_EQ(m_driver.Focus(), EditOf(hwnd));
    HWND list = ListOf();
    m_driver.Advance(1000);
    // Leaves only the click on the item in the log, which has to report the change before the list
    // closes.
    ClearLog();
    m_driver.Click(list, ItemPoint(list, 4));
    m_driver.RunUntilIdle();
    EXPECT_EQ(TextOf(hwnd), "melon");
    EXPECT_EQ(Codes(), ComboNames({CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboEdit, KeysOfTheListAndKeysOfTheField)
{
    struct Row {
        const char* id;
        // Pressed one after another on the same box, without modifiers.
        std::vector<UINT> keys;
        // Keys that edit the text leave CB_ERR here, as the text no longer stands for the item.
        // Keys that only move the caret keep 1, and so does Down in the open list until Enter
        // makes the highlight the selection.
        LRESULT curSel;
        std::string text;
        // A choice made by key selects the whole new text. For End, Left, Left, Right the caret
        // goes 6, 5, 4, 5 and ends as {5, 5}.
        std::pair<int, int> sel;
        bool bDropped;
    };
    // "banana" selected, its text selected in the field.
    const Row rows[] = {
        {"Down selects the next item", {VK_DOWN}, 2, "cherry", {0, 6}, false},
        {"Up the one before", {VK_UP}, 0, "apple", {0, 5}, false},
        {"Next a page on", {VK_NEXT}, 4, "melon", {0, 5}, false},
        {"Home moves the caret", {VK_HOME}, 1, "banana", {0, 0}, false},
        {"End too", {VK_END}, 1, "banana", {6, 6}, false},
        {"Left and Right too", {VK_END, VK_LEFT, VK_LEFT, VK_RIGHT}, 1, "banana", {5, 5}, false},
        {"Backspace edits", {VK_END, VK_BACK}, CB_ERR, "banan", {5, 5}, false},
        {"Delete edits", {VK_HOME, VK_DELETE}, CB_ERR, "anana", {0, 0}, false},
        {"F4 drops", {VK_F4}, 1, "banana", {0, 6}, true},
        {"Down in the open list moves the highlight only", {VK_F4, VK_DOWN}, 1, "banana", {0, 6}, true},
        {"and Enter chooses it", {VK_F4, VK_DOWN, VK_RETURN}, 2, "cherry", {0, 6}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeDropDown();
        SendMessage(hwnd, CB_SETCURSEL, 1, 0);
        // Taking the focus selects all of "banana", which is the {0, 6} that the F4 row still
        // finds.
        SetFocus(hwnd);
        for (UINT key : row.keys)
            m_driver.PressKey(key);
        m_driver.RunUntilIdle();
        EXPECT_EQ(CurSel(hwnd), row.curSel);
        EXPECT_EQ(TextOf(hwnd), row.text);
        EXPECT_EQ(EditSel(hwnd), row.sel);
        EXPECT_EQ(Dropped(hwnd), row.bDropped);
        // Holds for the open list too: it takes keys through the field and never the focus.
        EXPECT_EQ(m_driver.Focus(), EditOf(hwnd));
        DestroyWindow(hwnd);
        m_driver.Advance(1000);
    }
}

TEST_F(ComboEdit, KeysSentToTheComboBoxEditTheField)
{
    // A toolbar's combo box passes keys to itself rather than to the frame.
    HWND hwnd = MakeDropDown();
    SendMessage(hwnd, CB_SETCURSEL, 1, 0);
    // Puts the caret after "ban". Delete then removes the "a" behind it, leaving "banna", Left
    // moves to 2, and the "X" goes in there, so the caret ends at 3.
    SendMessage(hwnd, CB_SETEDITSEL, 0, MAKELONG(3, 3));
    // The focus is never set here. Sent messages are handled before the call returns, so there is
    // no need to run the driver until idle.
    SendMessage(hwnd, WM_KEYDOWN, VK_DELETE, 0);
    SendMessage(hwnd, WM_KEYDOWN, VK_LEFT, 0);
    SendMessage(hwnd, WM_CHAR, 'X', 0);
    EXPECT_EQ(TextOf(hwnd), "baXnna");
    EXPECT_EQ(EditSel(hwnd), std::make_pair(3, 3));
    // Down goes to the list rather than to the field. The edits above dropped the selection, so it
    // starts from the top.
    SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(TextOf(hwnd), "apple") << "from nothing selected, the first item";
}

TEST_F(ComboEdit, ASortedComboFoldsOnlyAToZ)
{
    // Bytes in order with a-z taken as A-Z: '_' (0x5F) sorts after every
    // letter, accented letters are not folded, and equal keys keep the
    // order they came in.
    const std::vector<std::string> texts = {"beta",      "_under", "Alpha", "alpha", "ALPHA", "\xE9t\xE9",
                                            "\xC9t\xE9", "zeta",   "[x",    "Beta",  "a b",   "~"};
    std::vector<std::string> expected = texts;
    const auto key = [](const std::string& s) {
        std::string k = s;
        for (char& c : k)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        // Compared as unsigned bytes, which puts 0xC9 and 0xE9 after all of ASCII. As signed
        // characters they would be negative and come first.
        return std::vector<unsigned char>(k.begin(), k.end());
    };
    // Stability keeps "Alpha", "alpha", "ALPHA" in the order they were added, since their keys are
    // equal. "a b" comes before them because a space is less than "L", and "[x" follows "zeta".
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    for (DWORD form : {static_cast<DWORD>(CBS_DROPDOWN), static_cast<DWORD>(CBS_DROPDOWNLIST)}) {
        SCOPED_TRACE(form == CBS_DROPDOWN ? "drop-down" : "drop-down list");
        HWND hwnd = MakeCombo(form | CBS_SORT);
        for (const std::string& text : texts)
            SendMessage(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The list exists while it is closed, so its items can be read without dropping it.
        HWND list = ListOf();
        std::vector<std::string> got;
        for (int i = 0; i < static_cast<int>(texts.size()); ++i)
            got.push_back(Text(list, i));
        EXPECT_EQ(got, expected);
        // Must go before the next form is created, because the list is found by class alone.
        DestroyWindow(hwnd);
    }
}

TEST_F(ComboEdit, SearchesUseTheSortKey)
{
    struct Row {
        const char* id;
        UINT message;
        // The search begins with the item after this one, and -1 begins with the first. From 3,
        // "alp" is tried on items 4 and 5 and then from the top, where it finds item 0.
        int start;
        // Only a to z are folded: "\xE9T\xE9" equals item 5 through its "T", while "\xC9T\xC9"
        // fails on its last byte against item 4.
        const char* text;
        LRESULT found;
    };
    // Sorted: "ALPHA", "Beta", "Zulu", "_x", "\xC9t\xE9", "\xE9t\xE9".
    const Row rows[] = {
        {"a prefix in any case", CB_FINDSTRING, -1, "be", 1},
        {"a prefix after the start", CB_FINDSTRING, 1, "", 2},
        {"the search wraps", CB_FINDSTRING, 3, "alp", 0},
        {"exactly, case folded", CB_FINDSTRINGEXACT, -1, "zULU", 2},
        {"a prefix is not an exact match", CB_FINDSTRINGEXACT, -1, "Zul", CB_ERR},
        {"accented capitals are not folded", CB_FINDSTRINGEXACT, -1, "\xC9T\xC9", CB_ERR},
        {"but match themselves", CB_FINDSTRINGEXACT, -1, "\xE9T\xE9", 5},
        {"underscore is no letter", CB_FINDSTRING, -1, "_", 3},
    };
    // One box serves all the rows, as a search changes neither the items nor the selection.
    HWND hwnd = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    AddStrings(hwnd, {"Zulu", "\xE9t\xE9", "Beta", "_x", "ALPHA", "\xC9t\xE9"}, CB_ADDSTRING);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SendMessage(hwnd, row.message, static_cast<WPARAM>(row.start),
                              reinterpret_cast<LPARAM>(row.text)),
                  row.found);
    }
}
