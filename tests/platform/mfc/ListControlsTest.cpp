// CListBox and CComboBox: the members reach their controls, the parent's
// message map hears the notifications, and owner-drawn controls get the
// measuring, drawing, comparing and deleting through their own virtuals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/ComboBox.h"
#include "platform/mfc/ListBox.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

constexpr UINT kListId = 300;
constexpr UINT kComboId = 301;

// Writes each notification to the log under a prefix that Take can select by: "list", "combo" or
// "parent".
class CParentWnd : public CWnd {
public:
    afx_msg void OnListChange() { Log().push_back("list selchange"); }
    afx_msg void OnComboChange() { Log().push_back("combo selchange"); }
    afx_msg void OnComboEndOk() { Log().push_back("combo selendok"); }
    afx_msg void OnComboEditChange() { Log().push_back("combo editchange"); }
    // Logged as "parent", so that Take("combo") leaves it out and the reflecting test can tell it
    // from "self closeup".
    afx_msg void OnParentCloseUp() { Log().push_back("parent closeup"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_LBN_SELCHANGE(kListId, OnListChange)
ON_CBN_SELCHANGE(kComboId, OnComboChange)
ON_CBN_SELENDOK(kComboId, OnComboEndOk)
ON_CBN_EDITCHANGE(kComboId, OnComboEditChange)
ON_CBN_CLOSEUP(kComboId, OnParentCloseUp)
END_MESSAGE_MAP()

// A combo box that hears its own notifications through its map, as a
// control class of a library does: the parent no longer hears those, except
// where an _EX handler answers FALSE.
class CReflectingCombo : public CComboBox {
public:
    afx_msg void OnEditChange() { Log().push_back("self editchange"); }
    afx_msg void OnSelChange() { Log().push_back("self selchange"); }
    afx_msg BOOL OnCloseUp()
    {
        Log().push_back("self closeup");
        return FALSE;  // the parent hears it as well
    }
    DECLARE_MESSAGE_MAP()
};

// CBN_SELENDOK has no entry here, so it goes to the parent as usual.
BEGIN_MESSAGE_MAP(CReflectingCombo, CComboBox)
ON_CONTROL_REFLECT(CBN_EDITCHANGE, OnEditChange)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

// Owner-drawn items are numbers kept as item data; they sort by value.
template <class Base>
class COwnerDrawn : public Base {
public:
    // An itemID of -1 stands for the combo box's field, which gets a height of 20. Any other item
    // gets 10 plus its data, so the item holding 7 is 17 high.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        // The cast prints the field's id as -1 and not as a huge unsigned number. The last number
        // is the control type, 2 for a list box and 3 for a combo box.
        Log().push_back("measure " + std::to_string(static_cast<int>(mis->itemID)) + " "
                        + std::to_string(mis->itemData) + " " + std::to_string(mis->CtlType));
        mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 20 : 10 + static_cast<UINT>(mis->itemData);
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        std::string line =
            "draw " + std::to_string(static_cast<int>(dis->itemID)) + " " + std::to_string(dis->itemData);
        // This flag separates the field of a combo box from the same item in the dropped list,
        // which would otherwise log the same line.
        if ((dis->itemState & ODS_COMBOBOXEDIT) != 0)
            line += " field";
        if ((dis->itemState & ODS_SELECTED) != 0)
            line += " selected";
        Log().push_back(line);
    }
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override
    {
        Log().push_back("compare");
        // Compares and does not subtract: the item data is unsigned, so 3 - 7 would wrap round to
        // a large number.
        return cis->itemData1 < cis->itemData2 ? -1 : (cis->itemData1 > cis->itemData2 ? 1 : 0);
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override
    {
        Log().push_back("delete " + std::to_string(dis->itemID) + " " + std::to_string(dis->itemData));
    }
};

class ListControls : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                      nullptr, nullptr));
    }

    void TearDown() override
    {
        m_parent.DestroyWindow();
        WndTest::TearDown();
    }

    // Picks the lines that begin with the prefix, in their logged order, and leaves the log as it
    // is. A test clears the log itself before the step it wants to watch.
    std::vector<std::string> Take(const char* prefix)
    {
        std::vector<std::string> taken;
        for (const std::string& line : Log()) {
            if (line.rfind(prefix, 0) == 0)
                taken.push_back(line);
        }
        return taken;
    }

    CParentWnd m_parent;
};

}  // namespace

TEST_F(ListControls, ListBoxMembersDriveTheControl)
{
    CListBox list;
    // LBS_NOTIFY is what makes the list tell its parent about selection changes; without it the
    // click below would log nothing.
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(10, 10, 150, 150), &m_parent, kListId));
    EXPECT_EQ(list.AddString("pear"), 0);
    // Also 0: the list is sorted, so "apple" goes in front and "pear" moves to 1.
    EXPECT_EQ(list.AddString("apple"), 0);
    // InsertString ignores the sorting, and -1 appends at the end.
    EXPECT_EQ(list.InsertString(-1, "zz"), 2);
    EXPECT_EQ(list.GetCount(), 3);
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, "pear");
    EXPECT_EQ(list.GetTextLen(2), 2);
    // The search ignores case and accepts a beginning; FindStringExact ignores case too but needs
    // the whole text. Starting at -1 searches from the top.
    EXPECT_EQ(list.FindString(-1, "PE"), 1);
    EXPECT_EQ(list.FindStringExact(-1, "ZZ"), 2);
    int value = 5;
    EXPECT_NE(list.SetItemDataPtr(0, &value), LB_ERR);
    EXPECT_EQ(list.GetItemDataPtr(0), &value);
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.SelectString(-1, "ap"), 0);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetCaretIndex(), 0);
    // Starts as TRUE, so the check below proves that the member wrote its answer.
    BOOL bOutside = TRUE;
    CRect rcItem;
    list.GetItemRect(1, &rcItem);
    EXPECT_EQ(list.ItemFromPoint(rcItem.CenterPoint(), bOutside), 1u);
    EXPECT_FALSE(bOutside);
    // Answers how many items remain, not an index.
    EXPECT_EQ(list.DeleteString(0), 2);
    Log().clear();
    // The rectangle was measured before the deletion, but it still covers the second row, which
    // now holds "zz".
    m_driver.Click(list.m_hWnd, rcItem.CenterPoint());
    m_driver.RunUntilIdle();
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(Take("list"), std::vector<std::string>{"list selchange"});
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);

    CListBox multi;
    // This id has no entry in the parent's map, so the second list logs nothing there.
    ASSERT_TRUE(multi.Create(WS_VISIBLE | LBS_EXTENDEDSEL, CRect(200, 10, 350, 150), &m_parent, kListId + 5));
    for (const char* item : {"a", "b", "c", "d"})
        multi.AddString(item);
    // Selects items 1 to 3; taking 2 out again leaves 1 and 3, the two indexes read back below.
    EXPECT_EQ(multi.SelItemRange(TRUE, 1, 3), LB_OKAY);
    EXPECT_EQ(multi.SetSel(2, FALSE), LB_OKAY);
    int selected[4] = {};
    EXPECT_EQ(multi.GetSelCount(), 2);
    EXPECT_EQ(multi.GetSelItems(4, selected), 2);
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], 3);
    EXPECT_EQ(multi.GetSel(3), 1);
}

TEST_F(ListControls, ComboBoxMembersDriveTheControl)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 150), &m_parent, kComboId));
    for (const char* item : {"red", "green", "blue"})
        combo.AddString(item);
    // The box is not sorted, so the order is now black, red, green, blue.
    EXPECT_EQ(combo.InsertString(0, "black"), 0);
    EXPECT_EQ(combo.GetCount(), 4);
    CString text;
    combo.GetLBText(3, text);
    EXPECT_EQ(text, "blue");
    EXPECT_EQ(combo.GetLBTextLen(1), 3);
    EXPECT_EQ(combo.SetCurSel(2), 2);
    // Both "black" and "blue" begin this way; searching from the top finds "black" at 0.
    EXPECT_EQ(combo.SelectString(-1, "BL"), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.SetDroppedWidth(300), 300);
    EXPECT_EQ(combo.GetDroppedWidth(), 300);
    combo.SetExtendedUI();
    EXPECT_TRUE(combo.GetExtendedUI());
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    CRect rcDropped;
    combo.GetDroppedControlRect(&rcDropped);
    EXPECT_EQ(rcDropped.Width(), 300);
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    Log().clear();
    // Simulated keys go to the window with the focus, so the box needs it first.
    combo.SetFocus();
    m_driver.PressKey(VK_DOWN);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(combo.GetDroppedState()) << "the extended interface drops on Down";
    // The list is open by now, so this Down moves the selection from 0 to 1 and Return accepts it.
    m_driver.PressKey(VK_DOWN);
    m_driver.PressKey(VK_RETURN);
    m_driver.RunUntilIdle();
    EXPECT_EQ(combo.GetCurSel(), 1);
    // There is one selection change for two Down keys, as the first one just opened the list.
    EXPECT_EQ(Take("combo"), (std::vector<std::string>{"combo selchange", "combo selendok"}));
}

TEST_F(ListControls, DropDownMembersReachTheEditField)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(10, 10, 150, 150), &m_parent,
                             kComboId));
    combo.AddString("alpha");
    combo.SetCurSel(0);
    // The end is not included: 1 to 3 covers "lp" of "alpha", and clearing that leaves "aha".
    // GetEditSel packs the start in the low word and the end in the high word.
    EXPECT_TRUE(combo.SetEditSel(1, 3));
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 3)));
    combo.Clear();
    CString text;
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "aha");
    // The limit holds for typing and does not cut the text already there, which is three
    // characters long.
    EXPECT_TRUE(combo.LimitText(2));
    // Taking the focus selects the whole text, so the typing replaces "aha". The third letter is
    // refused by the limit.
    combo.SetFocus();
    m_driver.RunUntilIdle();
    m_driver.TypeText("xyz");
    m_driver.RunUntilIdle();
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "xy") << "typed over the whole text, up to the limit";
    CComboBox list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 160, 150, 250), &m_parent, kComboId + 1));
    EXPECT_FALSE(list.LimitText(2)) << "a drop-down list has no field";
}

TEST_F(ListControls, AComboBoxHearsItsOwnNotifications)
{
    CReflectingCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 150, 150), &m_parent, kComboId));
    for (const char* item : {"one", "two", "three"})
        combo.AddString(item);
    combo.SetFocus();
    Log().clear();
    m_driver.TypeText("t");
    m_driver.PressKey(VK_F4);
    m_driver.PressKey(VK_DOWN);
    m_driver.PressKey(VK_RETURN);
    m_driver.RunUntilIdle();
    // The whole log is compared, so a reflected notification that also reached the parent would
    // show as an extra "combo" line. The close-up appears twice because its handler answers FALSE.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"self editchange", "self selchange", "combo selendok", "self closeup",
                                        "parent closeup"}));
}

TEST_F(ListControls, OwnerDrawnListGetsItsOwnMessages)
{
    COwnerDrawn<CListBox> list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_SORT, CRect(10, 10, 150, 150), &m_parent,
                            kListId));
    Log().clear();
    // The list is created without LBS_HASSTRINGS, so the argument is kept as the item's data and
    // never read as text.
    list.AddString(reinterpret_cast<LPCTSTR>(7));
    list.AddString(reinterpret_cast<LPCTSTR>(3));
    // Both are measured as item 0: the 3 sorts ahead of the 7 and takes its place.
    EXPECT_EQ(Take("measure"), (std::vector<std::string>{"measure 0 7 2", "measure 0 3 2"}));
    EXPECT_FALSE(Take("compare").empty()) << "sorted by the owner";
    EXPECT_EQ(list.GetItemData(0), 3u);
    EXPECT_EQ(list.GetItemHeight(1), 17) << "the measured height";
    // Without strings there is no text to search, so the value is matched against the item data.
    EXPECT_EQ(list.FindString(-1, reinterpret_cast<LPCTSTR>(7)), 1) << "found by item data";
    list.SetCurSel(1);
    // Clearing here, after the selection is set, leaves the drawing done at idle time as what the
    // check sees.
    Log().clear();
    m_driver.RunUntilIdle();
    EXPECT_EQ(Take("draw"), (std::vector<std::string>{"draw 0 3", "draw 1 7 selected"}));
    list.ResetContent();
    // Emptying the list hands each item back with its data, in index order, which is where an
    // owner would free what the data points to.
    EXPECT_EQ(Take("delete"), (std::vector<std::string>{"delete 0 3", "delete 1 7"}));
}

TEST_F(ListControls, OwnerDrawnComboDrawsItsFieldAndItems)
{
    COwnerDrawn<CComboBox> combo;
    // Cleared before Create, because the measuring happens while the control is being made. The
    // object must already be attached then for its MeasureItem to be called.
    Log().clear();
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(10, 10, 150, 150),
                             &m_parent, kComboId));
    EXPECT_EQ(Take("measure"), (std::vector<std::string>{"measure 0 0 3", "measure -1 0 3"}))
        << "the list's items, then the field";
    EXPECT_EQ(combo.GetItemHeight(-1), 20);
    // The height is fixed for all items and was asked for before there were any, with data 0: 10 +
    // 0.
    EXPECT_EQ(combo.GetItemHeight(0), 10);
    // This box is not sorted, so 4 stays at index 0 and 2 at index 1.
    combo.AddString(reinterpret_cast<LPCTSTR>(4));
    combo.AddString(reinterpret_cast<LPCTSTR>(2));
    combo.SetCurSel(1);
    combo.SetFocus();
    Log().clear();
    m_driver.RunUntilIdle();
    EXPECT_EQ(Take("draw"), std::vector<std::string>{"draw 1 2 field selected"}) << "focused, so highlighted";
    combo.ShowDropDown();
    Log().clear();
    m_driver.RunUntilIdle();
    EXPECT_EQ(Take("draw"), (std::vector<std::string>{"draw 0 4", "draw 1 2 selected", "draw 1 2 field"}))
        << "the dropped items, and the field no longer highlighted";
    combo.ShowDropDown(FALSE);
    Log().clear();
    combo.DestroyWindow();
    // Destroying the window deletes the items too, while the object is still attached to hear it.
    EXPECT_EQ(Take("delete"), (std::vector<std::string>{"delete 0 4", "delete 1 2"}));
}
