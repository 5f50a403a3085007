// The list box's items through its messages: adding in order and sorted
// (case folded in the code page), inserting and deleting with their answers,
// finding by prefix and whole text, the error answers of each message, and
// the selection messages of multiple-selection lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/user/ListFixture.h"

using namespace listtest;

namespace {

// Drives list boxes with window messages and compares the answers, and the texts then held, with
// fixed expectations. The table tests build a new list for each row, so no row sees the changes of
// another; the search table is the exception, because finding changes nothing and its rows can
// share one list. The remaining tests work step by step on lists that live through the whole test,
// so the order of their messages matters: later expectations rest on the items, selection and
// caret that earlier messages left behind.
class ListItems : public ListTest {
protected:
    // Reads the whole list back by index, so a test can compare order and content in one go. An
    // empty list gives an empty vector, and so would a count of LB_ERR, since -1 ends the loop
    // before its first pass.
    std::vector<std::string> Items(HWND hwnd) const
    {
        std::vector<std::string> items;
        const auto n = SendMessage(hwnd, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i)
            items.push_back(Text(hwnd, i));
        return items;
    }
};

// Message texts travel as LPARAM. A null pointer becomes 0, which the deletion rows rely on: they
// have no text to send.
LPARAM Str(const char* text)
{
    return reinterpret_cast<LPARAM>(text);
}

}  // namespace

TEST_F(ListItems, AddStringPlacesItemsInOrderOrSorted)
{
    struct Row {
        const char* id;
        DWORD style;
        std::vector<const char*> added;
        // The index given back at the moment of each insertion, not the final position. In the
        // second row "pear" gets 0, "Apple" goes before it at 0, "banana" between them at 1, and
        // "apple" after its equal "Apple" at 1; "pear" ends at 3.
        std::vector<LRESULT> answers;
        std::vector<std::string> items;
    };
    // Code page 1252: É and é fold together, and accented letters sort by
    // their code after z.
    const Row rows[] = {
        {"unsorted keeps the order", 0, {"pear", "Apple", "banana"}, {0, 1, 2}, {"pear", "Apple", "banana"}},
        {"sorted ignores case, equal texts keep their order",
         LBS_SORT,
         {"pear", "Apple", "banana", "apple"},
         {0, 0, 1, 1},
         {"Apple", "apple", "banana", "pear"}},
        {"sorted folds the code page's letters",
         LBS_SORT,
         {"\xC9t\xC9", "\xE9t\xE9", "zebra", "Eel"},
         {0, 1, 0, 0},
         {"Eel", "zebra", "\xC9t\xC9", "\xE9t\xE9"}},
        {"an empty text sorts first", LBS_SORT, {"b", "", "a"}, {0, 0, 1}, {"", "a", "b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeList(row.style);
        std::vector<LRESULT> answers;
        for (const char* text : row.added)
            answers.push_back(SendMessage(hwnd, LB_ADDSTRING, 0, Str(text)));
        // The answers and the final order are checked apart, since a list could place an item
        // correctly and still report the wrong index.
        EXPECT_EQ(answers, row.answers);
        EXPECT_EQ(Items(hwnd), row.items);
        DestroyWindow(hwnd);
    }
}

TEST_F(ListItems, InsertAndDeleteAnswerAsTheStandardControl)
{
    struct Row {
        const char* id;
        UINT message;
        // Signed, so that rows can hold -1 (append) and -2 (refused) as they are written.
        int index;
        const char* text;
        LRESULT answer;
        // The full content afterwards. Rows that expect LB_ERR repeat "a", "b", "c" here, which
        // proves that a refused message left the list unchanged.
        std::vector<std::string> items;
    };
    const Row rows[] = {
        {"insert in the middle", LB_INSERTSTRING, 1, "x", 1, {"a", "x", "b", "c"}},
        {"insert at -1 appends", LB_INSERTSTRING, -1, "y", 3, {"a", "b", "c", "y"}},
        {"insert at the count appends", LB_INSERTSTRING, 3, "y", 3, {"a", "b", "c", "y"}},
        {"insert past the count fails", LB_INSERTSTRING, 4, "y", LB_ERR, {"a", "b", "c"}},
        {"insert below -1 fails", LB_INSERTSTRING, -2, "y", LB_ERR, {"a", "b", "c"}},
        {"insert into a sorted list does not sort", LB_INSERTSTRING, 0, "zzz", 0, {"zzz", "a", "b", "c"}},
        {"delete answers the count left", LB_DELETESTRING, 1, nullptr, 2, {"a", "c"}},
        {"delete past the end fails", LB_DELETESTRING, 3, nullptr, LB_ERR, {"a", "b", "c"}},
        {"delete -1 fails", LB_DELETESTRING, -1, nullptr, LB_ERR, {"a", "b", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Every row uses a sorted list. The three start texts are already in order, so sorting
        // does not disturb them, and the row that inserts "zzz" at 0 can show that LB_INSERTSTRING
        // obeys the index even here.
        HWND hwnd = MakeList(LBS_SORT);
        AddStrings(hwnd, {"a", "b", "c"});
        // The cast sign-extends the index: -1 arrives as a WPARAM with all bits set, the form in
        // which the message expects it.
        EXPECT_EQ(SendMessage(hwnd, row.message, static_cast<WPARAM>(row.index), Str(row.text)), row.answer);
        EXPECT_EQ(Items(hwnd), row.items);
        DestroyWindow(hwnd);
    }
}

TEST_F(ListItems, DeletingMovesTheSelectionAndCaretWithTheirItems)
{
    HWND hwnd = MakeList(0);
    AddStrings(hwnd, {"a", "b", "c", "d"});
    // Selects "c", whose index is then followed through the changes: 2 at first, 1 once "a" is
    // gone, 2 again after "new" goes in at the top. Deleting index 2 therefore removes "c" itself.
    SendMessage(hwnd, LB_SETCURSEL, 2, 0);
    SendMessage(hwnd, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 1) << "the selected item moved up";
    EXPECT_EQ(Text(hwnd, 1), "c");
    SendMessage(hwnd, LB_INSERTSTRING, 0, Str("new"));
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 2) << "and down again";
    SendMessage(hwnd, LB_DELETESTRING, 2, 0);
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), LB_ERR)
        << "deleting the selected item clears the selection";
    // Three items, "new", "b" and "d", are still there at this point, so the reset has something
    // to remove before count and top index are read as 0.
    EXPECT_EQ(SendMessage(hwnd, LB_RESETCONTENT, 0, 0), TRUE);
    EXPECT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListItems, FindStringMatchesAPrefixOrTheWholeTextAfterTheStart)
{
    struct Row {
        const char* id;
        UINT message;
        // The item after which the search begins, with -1 meaning from the top. The start item is
        // tried last, after wrapping. For the exact search of "apple" from 0, item 3 "APPLE PIE"
        // is passed over as a mere prefix match, and the search comes round to item 0.
        int start;
        const char* text;
        LRESULT answer;
    };
    // Items: 0 "Apple", 1 "apricot", 2 "banana", 3 "APPLE PIE", 4 "Cherry"
    const Row rows[] = {
        {"prefix from the start", LB_FINDSTRING, -1, "ap", 0},
        {"prefix after an item", LB_FINDSTRING, 0, "ap", 1},
        {"prefix ignores case", LB_FINDSTRING, 1, "APP", 3},
        {"the search wraps round", LB_FINDSTRING, 3, "ap", 0},
        {"the start item itself comes last", LB_FINDSTRING, 2, "ban", 2},
        {"an empty prefix finds the next item", LB_FINDSTRING, 1, "", 2},
        {"a start past the end searches from the top", LB_FINDSTRING, 99, "ch", 4},
        {"no match", LB_FINDSTRING, -1, "kiwi", LB_ERR},
        {"exact ignores case", LB_FINDSTRINGEXACT, -1, "APPLE", 0},
        {"exact is not a prefix", LB_FINDSTRINGEXACT, 0, "apple", 0},
        {"exact whole text", LB_FINDSTRINGEXACT, -1, "apple pie", 3},
        {"exact without a match", LB_FINDSTRINGEXACT, -1, "apric", LB_ERR},
    };
    HWND hwnd = MakeList(0);
    AddStrings(hwnd, {"Apple", "apricot", "banana", "APPLE PIE", "Cherry"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SendMessage(hwnd, row.message, static_cast<WPARAM>(row.start), Str(row.text)), row.answer);
    }
    // The first list still exists, so this one gets its own id and place. An empty prefix matches
    // any item, so LB_ERR here can only come from there being no items.
    HWND empty = MakeList(0, {200, 10, 300, 100}, kListId + 1);
    EXPECT_EQ(SendMessage(empty, LB_FINDSTRING, static_cast<WPARAM>(-1), Str("")), LB_ERR);
}

TEST_F(ListItems, MessagesAnswerLbErrWhereTheStandardControlDoes)
{
    struct Row {
        const char* id;
        DWORD style;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
    };
    // The rows store these addresses as LPARAM. The buffer serves both as text space and as the
    // RECT of LB_GETITEMRECT, which needs 16 bytes.
    static char buffer[64];
    static int items[8];
    // Index -1 as a WPARAM. For LB_SETCURSEL it is a valid request to clear the selection, yet the
    // answer is LB_ERR all the same.
    const WPARAM none = static_cast<WPARAM>(-1);
    // Each list holds "a", "b", "c".
    const Row rows[] = {
        {"text of a missing item", 0, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer), LB_ERR},
        {"text length of -1", 0, LB_GETTEXTLEN, none, 0, LB_ERR},
        {"data of a missing item", 0, LB_GETITEMDATA, 3, 0, LB_ERR},
        {"setting data of a missing item", 0, LB_SETITEMDATA, 3, 7, LB_ERR},
        {"state of a missing item", LBS_MULTIPLESEL, LB_GETSEL, 9, 0, LB_ERR},
        {"current selection past the end", 0, LB_SETCURSEL, 9, 0, LB_ERR},
        {"clearing the selection answers LB_ERR", 0, LB_SETCURSEL, none, 0, LB_ERR},
        {"no selection", 0, LB_GETCURSEL, 0, 0, LB_ERR},
        {"top index past the end", 0, LB_SETTOPINDEX, 3, 0, LB_ERR},
        {"caret past the end", 0, LB_SETCARETINDEX, 3, 0, LB_ERR},
        {"anchor past the end", LBS_EXTENDEDSEL, LB_SETANCHORINDEX, 3, 0, LB_ERR},
        {"selection count of a single-selection list", 0, LB_GETSELCOUNT, 0, 0, LB_ERR},
        {"selected items of a single-selection list", 0, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items),
         LB_ERR},
        {"LB_SETSEL on a single-selection list", 0, LB_SETSEL, TRUE, 1, LB_ERR},
        {"LB_SETSEL past the end", LBS_MULTIPLESEL, LB_SETSEL, TRUE, 3, LB_ERR},
        {"range on a single-selection list", 0, LB_SELITEMRANGE, TRUE, MAKELONG(0, 1), LB_ERR},
        {"LB_SETCURSEL on a multiple-selection list", LBS_EXTENDEDSEL, LB_SETCURSEL, 1, 0, LB_ERR},
        {"LB_SELECTSTRING without a match", 0, LB_SELECTSTRING, none, reinterpret_cast<LPARAM>("zz"), LB_ERR},
        {"item height above 255", 0, LB_SETITEMHEIGHT, 0, 256, LB_ERR},
        {"item height of 0", 0, LB_SETITEMHEIGHT, 0, 0, LB_ERR},
        {"item rectangle past the end", 0, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(buffer), LB_ERR},
        {"the count", 0, LB_GETCOUNT, 0, 0, 3},
        {"text length", 0, LB_GETTEXTLEN, 1, 0, 1},
        {"a selected item's state", LBS_MULTIPLESEL, LB_GETSEL, 0, 0, 0},
        {"caret of a fresh list", 0, LB_GETCARETINDEX, 0, 0, 0},
        {"anchor of a fresh list", LBS_EXTENDEDSEL, LB_GETANCHORINDEX, 0, 0, LB_ERR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The style is part of the case: LB_SETSEL, for example, fails on a single-selection list
        // whatever the index, but on a multiple-selection list only because item 3 does not exist.
        HWND hwnd = MakeList(row.style);
        AddStrings(hwnd, {"a", "b", "c"});
        EXPECT_EQ(SendMessage(hwnd, row.message, row.wParam, row.lParam), row.answer);
        DestroyWindow(hwnd);
    }
}

TEST_F(ListItems, ItemDataAndTextStayWithTheirItems)
{
    HWND hwnd = MakeList(LBS_SORT);
    AddStrings(hwnd, {"m", "z"});
    EXPECT_EQ(SendMessage(hwnd, LB_SETITEMDATA, 0, 1234), TRUE);
    // "a" sorts before "m", which pushes "m" from index 0 to 1. The value 1234 has to be found at
    // 1 afterwards, not at the index where it was set.
    SendMessage(hwnd, LB_ADDSTRING, 0, Str("a"));
    EXPECT_EQ(SendMessage(hwnd, LB_GETITEMDATA, 1, 0), 1234) << "the data moved down with \"m\"";
    EXPECT_EQ(SendMessage(hwnd, LB_GETITEMDATA, 0, 0), 0) << "a new item has none";
    // Filled with x so that a missing terminator would show: the text would then read "mxxxxxx"
    // and not "m". The answer of LB_GETTEXT, 1, leaves the terminator out.
    char text[8] = "xxxxxxx";
    EXPECT_EQ(SendMessage(hwnd, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 1);
    EXPECT_STREQ(text, "m");
}

TEST_F(ListItems, MultipleSelectionMessagesSetAndReportEveryItem)
{
    HWND hwnd = MakeList(LBS_MULTIPLESEL);
    AddStrings(hwnd, {"0", "1", "2", "3", "4", "5"});
    // Reads the selected indices in ascending order and checks on each call that LB_GETSELITEMS
    // and LB_GETSELCOUNT agree. Eight places are enough for the six items, and a negative answer
    // gives an empty vector instead of a bad range.
    auto selected = [&]() {
        int items[8] = {};
        const auto n = SendMessage(hwnd, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items));
        EXPECT_EQ(n, SendMessage(hwnd, LB_GETSELCOUNT, 0, 0));
        return std::vector<int>(items, items + (n > 0 ? n : 0));
    };
    EXPECT_EQ(SendMessage(hwnd, LB_SETSEL, TRUE, -1), LB_OKAY);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "-1 selects all";
    // The low word is the first item and the high word the last, so this range runs from 4 down to
    // 1. Items 1 to 4 are deselected, which leaves 0 and 5.
    EXPECT_EQ(SendMessage(hwnd, LB_SELITEMRANGE, FALSE, MAKELONG(4, 1)), LB_OKAY);
    EXPECT_EQ(selected(), (std::vector<int>{0, 5})) << "a range given backwards";
    // Here the two ends come in wParam and lParam, and their order chooses the action: 2 to 3
    // selects both items, while 5 to 3 below deselects 3, 4 and 5.
    EXPECT_EQ(SendMessage(hwnd, LB_SELITEMRANGEEX, 2, 3), LB_OKAY);
    EXPECT_EQ(selected(), (std::vector<int>{0, 2, 3, 5}));
    EXPECT_EQ(SendMessage(hwnd, LB_SELITEMRANGEEX, 5, 3), LB_OKAY);
    EXPECT_EQ(selected(), (std::vector<int>{0, 2})) << "first above last deselects";
    int two[2] = {};
    // Makes the selection 0, 2 and 4, one more than the array below can take, so the answer 2
    // shows that the limit in wParam is kept.
    EXPECT_EQ(SendMessage(hwnd, LB_SETSEL, TRUE, 4), LB_OKAY);
    EXPECT_EQ(SendMessage(hwnd, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(two)), 2) << "no more than asked";
    EXPECT_EQ(SendMessage(hwnd, LB_GETCARETINDEX, 0, 0), 4) << "LB_SETSEL moves the caret";
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 4) << "a multiple-selection list answers its caret";
}

TEST_F(ListItems, SettingTheSelectionScrollsItIntoViewWithoutNotifying)
{
    // With LBS_NOTIFY the list is able to send selection codes to its parent; without it, the
    // empty log checked below would prove nothing.
    HWND hwnd = MakeList(LBS_NOTIFY);
    for (int i = 0; i < 40; ++i) {
        const std::string text = "item " + std::to_string(i);
        SendMessage(hwnd, LB_ADDSTRING, 0, Str(text.c_str()));
    }
    ClearLog();
    EXPECT_EQ(SendMessage(hwnd, LB_SETCURSEL, 30, 0), 30);
    const auto nTop = SendMessage(hwnd, LB_GETTOPINDEX, 0, 0);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    RECT rcItem{};
    ASSERT_EQ(SendMessage(hwnd, LB_GETITEMRECT, 30, reinterpret_cast<LPARAM>(&rcItem)), 1) << "in view";
    // Equal bottoms mean that item 30 is the last row in view. Scrolling further than needed would
    // have put it higher up.
    EXPECT_EQ(rcItem.bottom, rc.bottom) << "scrolled just far enough";
    EXPECT_GT(nTop, 0);
    // A prefix search from the top, so "item 2" is met at index 2 before "item 20". That item lies
    // above the view, and scrolling up just far enough makes it the top item.
    EXPECT_EQ(SendMessage(hwnd, LB_SELECTSTRING, static_cast<WPARAM>(-1), Str("item 2")), 2);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 2);
    EXPECT_TRUE(Codes(kListId).empty()) << ListCodeNames(Codes(kListId));
    EXPECT_EQ(SendMessage(hwnd, LB_SETTOPINDEX, 39, 0), LB_OKAY);
    // Whole items in one page. With 10 of them, for example, a request for top 39 would stop at
    // 30, where items 30 to 39 fill the view.
    const int nPerPage = rc.bottom / (rcItem.bottom - rcItem.top);
    EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 40 - nPerPage)
        << "the top stops where the last page is full";
}

TEST_F(ListItems, HeightIsCutToWholeItemsUnlessAskedNotTo)
{
    HWND cut = MakeList(WS_BORDER, {10, 10, 160, 105});
    HWND kept = MakeList(WS_BORDER | LBS_NOINTEGRALHEIGHT, {200, 10, 350, 105}, kListId + 1);
    // The height depends on the font, so it is asked for and not assumed. It must be above 0
    // because it is used as a divisor below.
    const auto nItem = static_cast<int>(SendMessage(cut, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(nItem, 0);
    RECT rcCut{};
    RECT rcKept{};
    GetClientRect(cut, &rcCut);
    GetClientRect(kept, &rcKept);
    // The rectangle runs from 10 to 105, and the border takes one pixel at the top and one at the
    // bottom, leaving 93. With items of 16, for example, the cut list would keep 93 / 16 * 16 =
    // 80.
    EXPECT_EQ(rcKept.bottom, 105 - 10 - 2);
    EXPECT_EQ(rcCut.bottom % nItem, 0);
    EXPECT_EQ(rcCut.bottom, (105 - 10 - 2) / nItem * nItem);
    // Takes a width and a height, unlike the corner coordinates given to MakeList, so only the
    // border is subtracted from 200.
    MoveWindow(cut, 10, 10, 150, 200, TRUE);
    GetClientRect(cut, &rcCut);
    EXPECT_EQ(rcCut.bottom, (200 - 2) / nItem * nItem) << "again when resized";
}
