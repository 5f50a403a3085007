// Owner-drawn list and combo boxes: the records of WM_MEASUREITEM,
// WM_DRAWITEM (whole items on paint, ODA_SELECT and ODA_FOCUS at once when
// the selection or the caret moves), WM_DELETEITEM and WM_COMPAREITEM, as
// the parent receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/user/Keyboard.h"
#include "tests/platform/user/ListFixture.h"

using namespace listtest;
using namespace wmtest;

namespace {

// Plays the owner of owner-drawn list and combo boxes and checks the records that it is sent. The
// handler installed in SetUp answers the measure, draw, delete and compare messages and appends
// each record to a vector, which the tests read after sending messages, pressing keys or letting
// the queue run idle. Drawing records are usually read as short text lines through TakeDrawn,
// which also empties their vector, so details such as rectangles have to be looked at or copied
// before that call.
struct DrawnItem {
    UINT type;
    UINT id;
    int item;
    UINT action;
    UINT state;
    HWND hwndItem;
    RECT rc;
    ULONG_PTR data;
    // Read while WM_DRAWITEM is being handled, since the device context in the record is only good
    // for that time.
    int mapMode;
};

class OwnerDraw : public ListTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first. The handler must be in place before a test creates a
        // control, because a fixed-height control asks for its measurements during creation.
        ListTest::SetUp();
        SetHandler([this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            switch (message) {
            case WM_MEASUREITEM: {
                auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                // Stored before the height is replaced, so the copy keeps the height that the
                // control offered.
                m_measured.push_back(*mis);
                // Item -1 is the field of a combo box and gets 24. Other items get the base height
                // plus their data, so data 5 gives 25 and a test can choose each height through
                // the item's value.
                mis->itemHeight =
                    static_cast<int>(mis->itemID) == -1 ? 24 : m_nHeight + static_cast<UINT>(mis->itemData);
                return TRUE;
            }
            case WM_DRAWITEM: {
                const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                m_drawn.push_back({dis->CtlType, dis->CtlID, static_cast<int>(dis->itemID), dis->itemAction,
                                   dis->itemState, dis->hwndItem, dis->rcItem, dis->itemData,
                                   GetMapMode(dis->hDC)});
                return TRUE;
            }
            case WM_DELETEITEM:
                m_deleted.push_back(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
                return TRUE;
            case WM_COMPAREITEM: {
                const auto* cis = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
                m_compared.push_back(*cis);
                // Asks the list, in the middle of its own insertion, for the data of the item
                // named in the record. This catches a list that sends an index and a value
                // belonging to different items. Only the second item can be checked, as the first
                // is not in the list yet.
                if (cis->itemData2
                    != static_cast<ULONG_PTR>(SendMessage(cis->hwndItem, LB_GETITEMDATA, cis->itemID2, 0)))
                    m_bCompareMismatch = true;
                // Orders by the data as unsigned numbers, smallest first, with 0 for equal values.
                return cis->itemData1 < cis->itemData2 ? -1 : (cis->itemData1 > cis->itemData2 ? 1 : 0);
            }
            default:
                return std::nullopt;
            }
        });
    }

    // "item action state" for each WM_DRAWITEM since the last call.
    std::vector<std::string> TakeDrawn()
    {
        // Builds one line per record in a fixed order: item, actions, then states marked with a
        // plus. Item 1 with ODA_SELECT and ODS_SELECTED becomes "1 select +sel", while "1 select"
        // alone means that the highlight was removed.
        std::vector<std::string> out;
        for (const DrawnItem& d : m_drawn) {
            std::string line = std::to_string(d.item);
            line += (d.action & ODA_DRAWENTIRE) ? " entire" : "";
            line += (d.action & ODA_SELECT) ? " select" : "";
            line += (d.action & ODA_FOCUS) ? " focus" : "";
            line += (d.state & ODS_SELECTED) ? " +sel" : "";
            line += (d.state & ODS_FOCUS) ? " +foc" : "";
            line += (d.state & ODS_DISABLED) ? " +dis" : "";
            line += (d.state & ODS_COMBOBOXEDIT) ? " +edit" : "";
            out.push_back(line);
        }
        m_drawn.clear();
        return out;
    }

    // Base item height; without item data, an item is 20 pixels high.
    UINT m_nHeight = 20;
    std::vector<MEASUREITEMSTRUCT> m_measured;
    std::vector<DrawnItem> m_drawn;
    std::vector<DELETEITEMSTRUCT> m_deleted;
    std::vector<COMPAREITEMSTRUCT> m_compared;
    bool m_bCompareMismatch = false;  // a record's item data was not its item's
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(OwnerDraw, AFixedListIsMeasuredOnceAndDrawnItemByItem)
{
    HWND hwnd = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, {10, 10, 110, 110});
    ASSERT_EQ(m_measured.size(), 1u);
    EXPECT_EQ(m_measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(m_measured[0].CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(m_measured[0].itemID, 0u);
    EXPECT_GT(m_measured[0].itemHeight, 0u) << "the font's height is offered";
    EXPECT_EQ(SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0), 20);
    AddStrings(hwnd, {"a", "b", "c"});
    SendMessage(hwnd, LB_SETITEMDATA, 2, 77);
    EXPECT_EQ(m_measured.size(), 1u) << "fixed: no item is measured";
    // Whole items are drawn by painting, which waits for the queue; selection changes, in
    // contrast, draw at once.
    m_driver.RunUntilIdle();
    ASSERT_EQ(TakeDrawn(), (Lines{"0 entire", "1 entire", "2 entire"}));
    SendMessage(hwnd, LB_SETCURSEL, 1, 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(TakeDrawn(), (Lines{"1 select +sel"}));
    SendMessage(hwnd, LB_SETCURSEL, 2, 0);
    // Checked before the queue runs again, which shows that both records came from within
    // LB_SETCURSEL. The old item comes first, so index 1 is the record of item 2.
    ASSERT_EQ(m_drawn.size(), 2u);
    EXPECT_EQ(m_drawn[1].hwndItem, hwnd);
    EXPECT_EQ(m_drawn[1].data, 77u);
    // Two items of 20 lie above item 2, so it covers 40 to 60. Its right edge is the client width,
    // 110 - 10 = 100.
    EXPECT_EQ(m_drawn[1].rc.top, 40);
    EXPECT_EQ(m_drawn[1].rc.bottom, 60);
    EXPECT_EQ(m_drawn[1].rc.right, 100);
    EXPECT_EQ(TakeDrawn(), (Lines{"1 select", "2 select +sel"}));
}

TEST_F(OwnerDraw, TheCaretIsDrawnAsFocusWhileTheListHasTheFocus)
{
    HWND hwnd = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    m_driver.RunUntilIdle();
    m_drawn.clear();
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    EXPECT_EQ(TakeDrawn(), (Lines{"-1 focus +foc"})) << "an empty list draws the focus alone";
    AddStrings(hwnd, {"a", "b", "c"});
    m_driver.RunUntilIdle();
    m_drawn.clear();
    // The caret already stands on item 0 with nothing selected, so the first press only selects
    // it, and no focus record appears. The second press moves the selection from 0 to 1 while the
    // caret is still on 0, and then moves the caret; that is why item 0 is first drawn deselected
    // but still with focus.
    m_driver.PressKey(VK_DOWN);
    m_driver.PressKey(VK_DOWN);
    m_driver.RunUntilIdle();
    EXPECT_EQ(
        TakeDrawn(),
        (Lines{"0 select +sel +foc", "0 select +foc", "1 select +sel", "0 focus", "1 focus +sel +foc"}));
    // Disabling repaints whole items. Item 0 is the one looked for because it has neither
    // selection nor caret, which leaves the disabled state alone in its line.
    EnableWindow(hwnd, FALSE);
    m_driver.RunUntilIdle();
    const Lines disabled = TakeDrawn();
    EXPECT_NE(std::find(disabled.begin(), disabled.end(), "0 entire +dis"), disabled.end());
}

TEST_F(OwnerDraw, AVariableListMeasuresEachItemAndStacksThem)
{
    HWND hwnd = MakeList(LBS_OWNERDRAWVARIABLE, {10, 10, 110, 200});
    // Drops whatever creation may have recorded, so that the indices below count added items only.
    m_measured.clear();
    // These values give heights of 20, 25 and 30, which puts the tops at 0, 20 and 45.
    for (ULONG_PTR extra : {0, 5, 10})
        SendMessage(hwnd, LB_ADDSTRING, 0, static_cast<LPARAM>(extra));
    ASSERT_EQ(m_measured.size(), 3u);
    EXPECT_EQ(m_measured[1].itemID, 1u);
    EXPECT_EQ(m_measured[1].itemData, 5u) << "without strings the value is the data";
    EXPECT_EQ(SendMessage(hwnd, LB_GETITEMHEIGHT, 2, 0), 30);
    RECT rc{};
    SendMessage(hwnd, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.top, 20 + 25);
    EXPECT_EQ(rc.bottom, 20 + 25 + 30);
    EXPECT_EQ(SendMessage(hwnd, LB_SETITEMHEIGHT, 0, 300), LB_ERR);
    // The refused 300 changed nothing; this 4 does, and the items below move up, to tops 4 and 29.
    // The point at y 30 used further down therefore falls in item 2, although it would have been
    // in item 1 before.
    SendMessage(hwnd, LB_SETITEMHEIGHT, 0, 4);
    SendMessage(hwnd, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.top, 4 + 25);
    bool bOutside = false;
    EXPECT_EQ(LOWORD(SendMessage(hwnd, LB_ITEMFROMPOINT, 0, MAKELONG(5, 30))), 2) << bOutside;
}

TEST_F(OwnerDraw, DeletedItemsAreReportedWithTheirData)
{
    HWND hwnd = MakeList(LBS_OWNERDRAWFIXED);
    for (LPARAM value : {11, 22, 33})
        SendMessage(hwnd, LB_ADDSTRING, 0, value);
    // The answer is the count left, 2, while the record names the deleted item by its old index,
    // 1.
    EXPECT_EQ(SendMessage(hwnd, LB_DELETESTRING, 1, 0), 2);
    ASSERT_EQ(m_deleted.size(), 1u);
    EXPECT_EQ(m_deleted[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(m_deleted[0].CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(m_deleted[0].itemID, 1u);
    EXPECT_EQ(m_deleted[0].itemData, 22u);
    EXPECT_EQ(m_deleted[0].hwndItem, hwnd);
    // Destroying the list reports the two items still in it, 11 and 33, in addition to the 22
    // reported earlier.
    DestroyWindow(hwnd);
    ASSERT_EQ(m_deleted.size(), 3u) << "the rest go with the window";
    EXPECT_EQ(m_deleted[2].itemData, 33u);

    m_deleted.clear();
    HWND plain = MakeList(0);
    AddStrings(plain, {"a", "b"});
    // Data is set on purpose: even an item with a value of its own is not reported by a plain
    // list.
    SendMessage(plain, LB_SETITEMDATA, 0, 5);
    SendMessage(plain, LB_RESETCONTENT, 0, 0);
    EXPECT_TRUE(m_deleted.empty()) << "only owner-drawn lists report deletions";
}

TEST_F(OwnerDraw, ASortedListWithoutStringsAsksTheOwnerToCompare)
{
    // Without LBS_HASSTRINGS the list has no texts to sort by, so it sends WM_COMPAREITEM to find
    // the place of each new value.
    HWND hwnd = MakeList(LBS_OWNERDRAWFIXED | LBS_SORT);
    for (LPARAM value : {30, 10, 20, 40})
        SendMessage(hwnd, LB_ADDSTRING, 0, value);
    ASSERT_FALSE(m_compared.empty());
    for (const COMPAREITEMSTRUCT& cis : m_compared) {
        EXPECT_EQ(cis.itemID1, static_cast<UINT>(-1)) << "the new item";
        EXPECT_EQ(cis.CtlType, static_cast<UINT>(ODT_LISTBOX));
        EXPECT_EQ(cis.hwndItem, hwnd);
    }
    EXPECT_FALSE(m_bCompareMismatch) << "each record names an item with its data";
    std::vector<LRESULT> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(SendMessage(hwnd, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    EXPECT_EQ(order, (std::vector<LRESULT>{10, 20, 30, 40}));
    // Must be as wide as the item data: LB_GETTEXT copies the value itself into it, and the answer
    // is its size in bytes, not a text length.
    ULONG_PTR text = 0;
    EXPECT_EQ(SendMessage(hwnd, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&text)),
              static_cast<LRESULT>(sizeof text));
    EXPECT_EQ(text, 30u) << "the text of an item without strings is its data";
    // The search value is passed directly in lParam, not as a pointer; 20 stands at index 1 in
    // sorted order.
    EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 20), 1);
}

TEST_F(OwnerDraw, AComboBoxDrawsItsFieldAndListAsOneControl)
{
    HWND hwnd = MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    // A combo box asks twice during creation, first for the list's items and then for the field,
    // which may have a different height.
    ASSERT_EQ(m_measured.size(), 2u);
    EXPECT_EQ(m_measured[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(m_measured[0].CtlID, static_cast<UINT>(kComboId));
    EXPECT_EQ(static_cast<int>(m_measured[1].itemID), -1) << "the field";
    EXPECT_EQ(SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 24);
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // The closed window is the measured field height of 24 plus 6 pixels around it.
    EXPECT_EQ(rc.bottom - rc.top, 24 + 6);
    AddStrings(hwnd, {"x", "y"}, CB_ADDSTRING);
    SendMessage(hwnd, CB_SETCURSEL, 1, 0);
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    ASSERT_FALSE(m_drawn.empty());
    // A copy, because TakeDrawn below clears the vector that holds it.
    const DrawnItem field = m_drawn.back();
    EXPECT_EQ(field.type, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(field.hwndItem, hwnd);
    EXPECT_EQ(field.item, 1);
    EXPECT_EQ(TakeDrawn().back(), "1 entire +sel +foc +edit");
    SendMessage(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    m_driver.RunUntilIdle();
    const Lines dropped = TakeDrawn();
    EXPECT_EQ(dropped, (Lines{"0 entire", "1 entire +sel +foc", "1 entire +edit"}))
        << "the list's items (the highlight has the focus), then the field no longer highlighted";
    for (const DrawnItem& d : m_drawn)
        EXPECT_EQ(d.hwndItem, hwnd);
    // Leaves only the deletion that follows, so that exactly one record can be expected, naming
    // the combo box and not its inner list.
    m_deleted.clear();
    SendMessage(hwnd, CB_DELETESTRING, 0, 0);
    ASSERT_EQ(m_deleted.size(), 1u);
    EXPECT_EQ(m_deleted[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(m_deleted[0].hwndItem, hwnd);
}

TEST_F(OwnerDraw, TheComboFieldRecordCarriesItsState)
{
    enum class Setup { Empty, Selected, Focused, Disabled, Dropped };
    struct Row {
        const char* id;
        Setup setup;
        std::string field;  // the last field record drawn
    };
    const Row rows[] = {
        {"no selection: item -1", Setup::Empty, "-1 entire +edit"},
        {"a selection", Setup::Selected, "1 entire +edit"},
        {"focused and closed", Setup::Focused, "1 entire +sel +foc +edit"},
        {"disabled", Setup::Disabled, "1 entire +dis +edit"},
        {"dropped", Setup::Dropped, "1 entire +edit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT);
        // The combo box sorts these to "a", "b", "c", so index 1 is "b".
        AddStrings(hwnd, {"b", "a", "c"}, CB_ADDSTRING);
        if (row.setup != Setup::Empty)
            SendMessage(hwnd, CB_SETCURSEL, 1, 0);
        // The dropped case gets the focus too, yet its field is expected without highlight: while
        // the list is open, the highlight belongs there.
        if (row.setup == Setup::Focused || row.setup == Setup::Dropped)
            SetFocus(hwnd);
        if (row.setup == Setup::Disabled)
            EnableWindow(hwnd, FALSE);
        if (row.setup == Setup::Dropped)
            SendMessage(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
        // Discards the records of the set-up; the invalidation then forces one full repaint in the
        // final state.
        m_drawn.clear();
        InvalidateRect(hwnd, nullptr, TRUE);
        m_driver.RunUntilIdle();
        // Collects the field's records, told apart from list items by ODS_COMBOBOXEDIT. This has
        // to happen before TakeDrawn empties the vector.
        std::vector<DrawnItem> fields;
        for (const DrawnItem& d : m_drawn) {
            if ((d.state & ODS_COMBOBOXEDIT) != 0)
                fields.push_back(d);
        }
        const Lines lines = TakeDrawn();
        ASSERT_FALSE(fields.empty());
        EXPECT_EQ(std::find(lines.begin(), lines.end(), row.field) != lines.end(), true)
            << "drawn: " << ::testing::PrintToString(lines);
        const DrawnItem& field = fields.back();
        EXPECT_EQ(field.mapMode, MM_TEXT);
        EXPECT_EQ(field.data, 0u) << "strings keep no data";
        RECT rcClient{};
        GetClientRect(hwnd, &rcClient);
        RECT rcIn{};
        // If cutting the rectangle to the client area leaves it unchanged, it lies wholly inside.
        // An empty rectangle fails as well, since IntersectRect then returns 0.
        EXPECT_TRUE(IntersectRect(&rcIn, &field.rc, &rcClient) && EqualRect(&rcIn, &field.rc))
            << "inside the field";
        EXPECT_EQ(field.rc.bottom - field.rc.top, 24) << "the measured field height";
        DestroyWindow(hwnd);
    }
}

TEST_F(OwnerDraw, CharactersGoToTheOwnerOfAListWithoutStrings)
{
    // Both styles matter: a list without strings cannot match a typed character itself, and
    // LBS_WANTKEYBOARDINPUT makes it ask the owner with WM_CHARTOITEM.
    HWND hwnd = MakeList(LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
    for (LPARAM value : {1, 2, 3, 4})
        SendMessage(hwnd, LB_ADDSTRING, 0, value);
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    std::vector<WPARAM> asked;
    SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CHARTOITEM && reinterpret_cast<HWND>(lParam) == hwnd) {
            asked.push_back(wParam);
            // An answer of 0 or more names the item to select, and -2 tells the list to do nothing
            // more. So "x" leaves the list without a selection, and "c" selects item 2.
            return LOWORD(wParam) == 'c' ? 2 : -2;
        }
        return std::nullopt;
    });
    m_driver.TypeText("x");
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), LB_ERR) << "-2: handled by the owner";
    m_driver.TypeText("c");
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 2) << "the item the owner named";
    ASSERT_EQ(asked.size(), 2u);
    // The low word of wParam is the character and the high word the caret position, still 0
    // because nothing had been selected when "x" was typed.
    EXPECT_EQ(LOWORD(asked[0]), 'x');
    EXPECT_EQ(HIWORD(asked[0]), 0) << "the caret";
    // A selection made through the owner's answer counts as user input, so the parent is notified,
    // unlike with LB_SETCURSEL.
    EXPECT_EQ(Codes(kListId).back(), LBN_SELCHANGE);
}
