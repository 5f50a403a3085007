// Tests of the owner-drawn menu base: the conversion of a popup's items
// (commands, texts, states and separators kept, item data naming the menu),
// the lookup of a menu by an item's data, the item size, and the text
// drawing on pixels, selected and not.
#include "engine/render/OwnerDrawMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/render/MenuItemDrawing.h"
#include "tests/support/PixelCanvas.h"

namespace {

using menutest::DrawExpectedTextItem;
using menutest::DrawMenuItem;
using pixeltest::PixelCanvas;

// A menu bar whose first popup holds text items, a separator, a greyed item
// and an item opening a submenu, as a program might build a picker.
HMENU BuildPickerMenu()
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, 900, "inner");
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenu(hPopup, MF_STRING, 101, "N");
    ::AppendMenu(hPopup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(hPopup, MF_STRING, 102, "1");
    ::AppendMenu(hPopup, MF_STRING | MF_GRAYED, 103, "Twelve");
    ::AppendMenu(hPopup, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "More");
    ::AppendMenu(hPopup, MF_STRING | MF_CHECKED, 104, "M");
    HMENU hBar = ::CreateMenu();
    ::AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), "__PICKER__");
    // A second popup is not the picker and stays as it is.
    HMENU hOther = ::CreatePopupMenu();
    ::AppendMenu(hOther, MF_STRING, 201, "other");
    ::AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hOther), "__OTHER__");
    return hBar;
}

class OwnerDrawMenuTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_menu.AttachAndConvert(BuildPickerMenu())); }

    COwnerDrawMenu m_menu;
};

TEST_F(OwnerDrawMenuTest, ConvertsEveryCommandItemAndKeepsItsPlace)
{
    struct Row {
        const char* id;
        UINT nID;  // 0: the separator, UINT(-1): the submenu item
        const char* text;
        UINT states;
    };
    const Row rows[] = {
        {"off", 101, "N", 0},
        {"separator", 0, "", MF_SEPARATOR},
        {"one", 102, "1", 0},
        {"greyed", 103, "Twelve", MF_GRAYED},
        {"submenu", UINT(-1), "More", MF_POPUP},
        {"more", 104, "M", MF_CHECKED},
    };
    HMENU hPopup = m_menu.GetPopupMenu();
    ASSERT_NE(hPopup, nullptr);
    ASSERT_EQ(::GetMenuItemCount(hPopup), int(std::size(rows)));
    int converted = 0;
    for (int pos = 0; pos < int(std::size(rows)); ++pos) {
        const Row& row = rows[pos];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(::GetMenuItemID(hPopup, pos), row.nID);
        // A popup item's state carries its submenu's item count in the
        // high byte.
        const UINT raw = ::GetMenuState(hPopup, UINT(pos), MF_BYPOSITION);
        const UINT state = row.nID == UINT(-1) ? (raw & 0xFFu) : raw;
        const ULONG_PTR data = ::GetMenuItemData(hPopup, UINT(pos), MF_BYPOSITION);
        if (row.nID == 0 || row.nID == UINT(-1)) {
            EXPECT_EQ(state & MF_OWNERDRAW, 0u);
            EXPECT_EQ(state & row.states, row.states);
            EXPECT_EQ(data, 0u);
            continue;
        }
        ++converted;
        EXPECT_EQ(state & MF_OWNERDRAW, UINT(MF_OWNERDRAW));
        EXPECT_EQ(state & (MF_GRAYED | MF_CHECKED), row.states);
        const auto* record = reinterpret_cast<const COwnerDrawItemData*>(data);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_pMenu, &m_menu);
        ASSERT_NE(record->m_pItem, nullptr);
        EXPECT_EQ(std::string(record->m_pItem->m_strText), row.text);
        EXPECT_EQ(record->m_pItem->m_nID, row.nID);
        EXPECT_EQ(record->m_nValue1, 0);
        EXPECT_EQ(record->m_nValue2, 0);
        EXPECT_EQ(COwnerDrawMenu::FromItemData(data), &m_menu);
    }
    EXPECT_EQ(m_menu.GetConvertedCount(), converted);
    // The submenu still opens, and the second popup is untouched.
    HMENU hSub = ::GetSubMenu(hPopup, 4);
    ASSERT_NE(hSub, nullptr);
    EXPECT_EQ(::GetMenuItemID(hSub, 0), 900u);
    HMENU hOther = ::GetSubMenu(m_menu.m_hMenu, 1);
    EXPECT_EQ(::GetMenuState(hOther, 0, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
}

TEST(OwnerDrawMenu, ItemDataRecordsArePointerWide)
{
    // The record holds two addresses; on a 64-bit system it cannot be the
    // 16 bytes of a 32-bit one.
    EXPECT_EQ(sizeof(COwnerDrawItemData), 4 * sizeof(void*));
    EXPECT_EQ(sizeof(COwnerDrawItemData::m_nValue1), sizeof(void*));
}

TEST(OwnerDrawMenu, FindsOnlyLiveRecordsOfItsOwnItems)
{
    ULONG_PTR data = 0;
    {
        COwnerDrawMenu menu;
        ASSERT_TRUE(menu.AttachAndConvert(BuildPickerMenu()));
        data = ::GetMenuItemData(menu.GetPopupMenu(), 102, MF_BYCOMMAND);
        EXPECT_EQ(COwnerDrawMenu::FromItemData(data), &menu);

        // Another owner-drawn item's data, and none.
        int foreign = 0;
        EXPECT_EQ(COwnerDrawMenu::FromItemData(reinterpret_cast<ULONG_PTR>(&foreign)), nullptr);
        EXPECT_EQ(COwnerDrawMenu::FromItemData(0), nullptr);

        // A second menu's record does not draw through the first.
        COwnerDrawMenu other;
        ASSERT_TRUE(other.AttachAndConvert(BuildPickerMenu()));
        PixelCanvas canvas(60, 30);
        DRAWITEMSTRUCT dis = menutest::DrawRecord(other, 102, canvas.m_hdc, RECT{0, 0, 60, 30}, false);
        menu.DrawItem(&dis);
        EXPECT_TRUE(canvas.PixelsNot(pixeltest::kWhite).empty()) << canvas.Picture();
    }
    // The menu is gone, and so are its records.
    EXPECT_EQ(COwnerDrawMenu::FromItemData(data), nullptr);
}

TEST(OwnerDrawMenu, ThePopupsWrapperPassesItsItemsToTheMenu)
{
    HMENU hPopup = nullptr;
    {
        COwnerDrawMenu menu;
        ASSERT_TRUE(menu.AttachAndConvert(BuildPickerMenu()));
        hPopup = menu.GetPopupMenu();
        // The class library hands an owner-drawn item to the wrapper of the
        // menu holding it, which is the popup's.
        CMenu* pWrapper = CMenu::FromHandlePermanent(hPopup);
        ASSERT_NE(pWrapper, nullptr);
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_MENU;
        mis.itemID = 102;
        mis.itemData = ::GetMenuItemData(hPopup, 102, MF_BYCOMMAND);
        pWrapper->MeasureItem(&mis);
        EXPECT_EQ(mis.itemWidth, 100u);
        EXPECT_EQ(int(mis.itemHeight), menu.GetItemHeight());
        const RECT rc = {0, 0, 100, menu.GetItemHeight()};
        PixelCanvas drawn(100, rc.bottom);
        PixelCanvas expected(100, rc.bottom);
        DRAWITEMSTRUCT dis = menutest::DrawRecord(menu, 102, drawn.m_hdc, rc, true);
        pWrapper->DrawItem(&dis);
        DrawExpectedTextItem(expected, rc, "1", true);
        EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << drawn.Picture();
    }
    // The popup went with the menu, and its wrapper with it.
    EXPECT_FALSE(::IsMenu(hPopup));
    EXPECT_EQ(CMenu::FromHandlePermanent(hPopup), nullptr);
}

TEST(OwnerDrawMenu, AttachesOnlyOnce)
{
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.AttachAndConvert(BuildPickerMenu()));
    const int converted = menu.GetConvertedCount();
    HMENU hSecond = BuildPickerMenu();
    EXPECT_FALSE(menu.AttachAndConvert(hSecond));
    EXPECT_EQ(menu.GetConvertedCount(), converted);
    ::DestroyMenu(hSecond);
}

TEST(OwnerDrawMenu, MeasuresEveryItemOneMenuBarHigh)
{
    NONCLIENTMETRICS ncm;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.AttachAndConvert(BuildPickerMenu()));
    EXPECT_EQ(menu.GetItemHeight(), ncm.iMenuHeight + 2);
    for (UINT nID : {101u, 102u, 104u}) {
        SCOPED_TRACE(nID);
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_MENU;
        mis.itemID = nID;
        mis.itemData = ::GetMenuItemData(menu.GetPopupMenu(), nID, MF_BYCOMMAND);
        menu.MeasureItem(&mis);
        EXPECT_EQ(mis.itemWidth, 100u);
        EXPECT_EQ(mis.itemHeight, UINT(ncm.iMenuHeight + 2));
    }
}

TEST_F(OwnerDrawMenuTest, DrawsTheTextCentredOnTheMenuOrHighlightColour)
{
    struct Row {
        const char* id;
        UINT nID;
        const char* text;
        bool bSelected;
    };
    const Row rows[] = {
        {"plain", 102, "1", false},
        {"selected", 102, "1", true},
        {"longer", 103, "Twelve", false},
        {"longerSelected", 103, "Twelve", true},
    };
    const RECT rc = {6, 4, 106, 4 + m_menu.GetItemHeight()};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        PixelCanvas drawn(120, 30);
        PixelCanvas expected(120, 30);
        DrawMenuItem(m_menu, row.nID, drawn, rc, row.bSelected);
        DrawExpectedTextItem(expected, rc, row.text, row.bSelected);
        EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << drawn.Picture();
        // The text lies inside the item, and there is some.
        EXPECT_FALSE(
            drawn.PixelsOf(::GetSysColor(row.bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT)).empty());
        // The DC's text colour and background mode are as they were.
        EXPECT_EQ(::GetBkMode(drawn.m_hdc), OPAQUE);
        EXPECT_EQ(::GetTextColor(drawn.m_hdc), RGB(0, 0, 0));
    }
}

}  // namespace
