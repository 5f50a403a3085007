// The menu bar in a window's non-client area: its rows and items (wrapping,
// breaks, right-justified items), the client area below it, HTMENU, the
// item rectangles and the highlight the menu loop uses, and its pixels
// against a bar the test draws itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/FrameControl.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/MenuBar.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom) + "}";
}

// A bar of the given item texts ("-" a separator); a leading '|' makes the
// item MF_MENUBREAK, a leading '>' MF_RIGHTJUSTIFY, a leading '~' MF_GRAYED.
HMENU MakeBar(std::initializer_list<const char*> texts)
{
    HMENU hBar = CreateMenu();
    UINT id = 100;
    for (const char* text : texts) {
        if (std::string(text) == "-") {
            AppendMenu(hBar, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (*text == '|')
            flags |= MF_MENUBREAK, ++text;
        else if (*text == '>')
            flags |= MF_RIGHTJUSTIFY, ++text;
        else if (*text == '~')
            flags |= MF_GRAYED, ++text;
        AppendMenu(hBar, flags, id++, text);
    }
    return hBar;
}

RECT ItemRect(HWND hwnd, int nItem)
{
    RECT rc{0, 0, 0, 0};
    EXPECT_TRUE(GetMenuBarItemRect(hwnd, nItem, &rc)) << "item " << nItem;
    return rc;
}

RECT WindowRectOf(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    return rc;
}

class MenuBar : public WindowTest {
protected:
    // The bar's top, left and right on the screen for an overlapped window.
    static int BarTop(HWND hwnd)
    {
        return WindowRectOf(hwnd).top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    }
    static int BarLeft(HWND hwnd) { return WindowRectOf(hwnd).left + GetSystemMetrics(SM_CXFRAME); }
    static int BarRight(HWND hwnd) { return WindowRectOf(hwnd).right - GetSystemMetrics(SM_CXFRAME); }
    static int RowHeight() { return GetSystemMetrics(SM_CYMENU) - 1; }
};

TEST_F(MenuBar, AdjustWindowRectCountsOneRowForTopLevelWindowsOnly)
{
    struct Row {
        const char* id;
        DWORD style;
        BOOL bMenu;
        int nExtra;  // above the frame's own insets
    };
    const Row rows[] = {
        {"overlapped with a menu", WS_OVERLAPPEDWINDOW, TRUE, GetSystemMetrics(SM_CYMENU)},
        {"overlapped without", WS_OVERLAPPEDWINDOW, FALSE, 0},
        {"popup with a menu", WS_POPUP, TRUE, GetSystemMetrics(SM_CYMENU)},
        {"a child has no bar", WS_CHILD | WS_CAPTION, TRUE, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RECT rcWith{100, 100, 300, 300};
        RECT rcWithout = rcWith;
        ASSERT_TRUE(AdjustWindowRectEx(&rcWith, row.style, row.bMenu, 0));
        ASSERT_TRUE(AdjustWindowRectEx(&rcWithout, row.style, FALSE, 0));
        EXPECT_EQ(rcWithout.top - rcWith.top, row.nExtra);
        EXPECT_EQ(rcWith.bottom, rcWithout.bottom);
        EXPECT_EQ(rcWith.left, rcWithout.left);
    }
}

// SetMenu moves the client area's top by the bar's height and back, with
// WM_SIZE; the client rectangle is what AdjustWindowRectEx inverts.
TEST_F(MenuBar, SetMenuResizesTheClientAreaBelowTheBar)
{
    HWND hwnd = MakeTop("bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    m_driver.RunUntilIdle();
    RECT rcBefore;
    GetClientRect(hwnd, &rcBefore);
    ClearLog();
    HMENU hBar = MakeBar({"&File", "&Edit"});
    ASSERT_TRUE(SetMenu(hwnd, hBar));
    EXPECT_EQ(GetMenu(hwnd), hBar);
    RECT rcAfter;
    GetClientRect(hwnd, &rcAfter);
    EXPECT_EQ(rcBefore.bottom - rcAfter.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(MenuBarHeight(hwnd), GetSystemMetrics(SM_CYMENU));
    const auto sizes = Log(hwnd, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(HIWORD(sizes.back().lParam), rcAfter.bottom);
    // The window rectangle is the client's adjusted with a menu.
    POINT ptClient{0, 0};
    ClientToScreen(hwnd, &ptClient);
    RECT rcAdjusted{ptClient.x, ptClient.y, ptClient.x + rcAfter.right, ptClient.y + rcAfter.bottom};
    AdjustWindowRectEx(&rcAdjusted, static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), TRUE, 0);
    EXPECT_EQ(Text(rcAdjusted), Text(WindowRectOf(hwnd)));

    ASSERT_TRUE(SetMenu(hwnd, nullptr));
    GetClientRect(hwnd, &rcAfter);
    EXPECT_EQ(Text(rcAfter), Text(rcBefore));
    EXPECT_EQ(MenuBarHeight(hwnd), 0);
    DestroyMenu(hBar);
}

// Items lie left to right from the frame, a row below the caption; the hit
// test answers HTMENU over the whole bar, and the item rectangles and
// MenuBarItemFromPoint agree.
TEST_F(MenuBar, ItemsLieInARowBelowTheCaptionAndAnswerHtMenu)
{
    HWND hwnd = MakeTop("bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    ASSERT_TRUE(SetMenu(hwnd, MakeBar({"&File", "-", "&Edit", "&View"})));
    m_driver.RunUntilIdle();
    const int top = BarTop(hwnd);
    int x = BarLeft(hwnd);
    for (int nItem : {0, 2, 3}) {
        SCOPED_TRACE("item " + std::to_string(nItem));
        const RECT rc = ItemRect(hwnd, nItem);
        EXPECT_EQ(rc.left, x);
        EXPECT_EQ(rc.top, top);
        EXPECT_EQ(rc.bottom - rc.top, RowHeight());
        EXPECT_GT(rc.right - rc.left, 12);
        x = rc.right;
        const POINT ptMiddle{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        EXPECT_EQ(MenuBarItemFromPoint(hwnd, ptMiddle), nItem);
        EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(ptMiddle.x, ptMiddle.y)), HTMENU);
        RECT rcPublic;
        ASSERT_TRUE(GetMenuItemRect(hwnd, GetMenu(hwnd), static_cast<UINT>(nItem), &rcPublic));
        EXPECT_EQ(Text(rcPublic), Text(rc));
        EXPECT_EQ(MenuItemFromPoint(hwnd, GetMenu(hwnd), ptMiddle), nItem);
    }
    RECT rcSeparator;
    EXPECT_FALSE(GetMenuBarItemRect(hwnd, 1, &rcSeparator)) << "a separator is not shown on a bar";
    // Past the last item the bar is still the bar, with no item.
    const POINT ptEmpty{BarRight(hwnd) - 3, top + 5};
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(ptEmpty.x, ptEmpty.y)), HTMENU);
    EXPECT_EQ(MenuBarItemFromPoint(hwnd, ptEmpty), -1);
    // The client area starts below the bar's bottom line.
    POINT ptClient{0, 0};
    ClientToScreen(hwnd, &ptClient);
    EXPECT_EQ(ptClient.y, top + GetSystemMetrics(SM_CYMENU));
}

// A bar wraps into rows as its window narrows: each row a pixel less than
// SM_CYMENU, sharing the bottom line, and the client area moves down with it.
// MF_MENUBREAK starts a row; right-justified items end at the bar's right.
TEST_F(MenuBar, RowsWrapBreakAndRightJustify)
{
    struct Row {
        const char* id;
        std::initializer_list<const char*> items;
        int cx;
        int nRows;
        std::vector<int> rowOfItem;
    };
    const Row rows[] = {
        {"wide: one row", {"&File", "&Edit", "&View", "&Help"}, 400, 1, {0, 0, 0, 0}},
        {"narrow: wraps", {"&File", "&Edit", "&View", "&Help"}, 90, 2, {0, 0, 1, 1}},
        {"very narrow: one a row", {"&File", "&Edit", "&View"}, 40, 3, {0, 1, 2}},
        {"break", {"&File", "|&Edit", "&View"}, 400, 2, {0, 1, 1}},
        {"right-justified", {"&File", ">&Help"}, 400, 1, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 50 + row.cx, 350});
        ASSERT_TRUE(SetMenu(hwnd, MakeBar(row.items)));
        m_driver.RunUntilIdle();
        EXPECT_EQ(MenuBarHeight(hwnd), row.nRows * RowHeight() + 1);
        POINT ptClient{0, 0};
        ClientToScreen(hwnd, &ptClient);
        EXPECT_EQ(ptClient.y, BarTop(hwnd) + MenuBarHeight(hwnd));
        for (size_t i = 0; i < row.rowOfItem.size(); ++i) {
            const RECT rc = ItemRect(hwnd, static_cast<int>(i));
            EXPECT_EQ(rc.top, BarTop(hwnd) + row.rowOfItem[i] * RowHeight()) << "item " << i;
            if (i > 0 && row.rowOfItem[i] != row.rowOfItem[i - 1]) {
                EXPECT_EQ(rc.left, BarLeft(hwnd)) << "item " << i << " starts its row";
            }
        }
        if (std::string(row.id) == "right-justified") {
            EXPECT_EQ(ItemRect(hwnd, 1).right, BarRight(hwnd));
        }
        DestroyWindow(hwnd);
    }
}

// The bar on pixels: the menu colour, each item's text centred in its
// rectangle in the menu font with its mnemonic underlined, a grey item
// embossed, the selected item raised and the open one sunken with its text
// a pixel down and right; the test draws the same bar itself.
TEST_F(MenuBar, PixelsMatchABarDrawnByTheTest)
{
    HWND hwnd = MakeTop("bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    ASSERT_TRUE(SetMenu(hwnd, MakeBar({"&File", "~&Edit", "&View", "&Window"})));
    struct Row {
        const char* id;
        int nHilite;
        BOOL bOpen;
    };
    const Row rows[] = {{"plain", -1, FALSE}, {"selected", 0, FALSE}, {"open", 2, TRUE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HiliteMenuBarItem(hwnd, row.nHilite, row.bOpen);
        m_driver.RunUntilIdle();
        BOOL bOpen = FALSE;
        EXPECT_EQ(GetMenuBarHilite(hwnd, &bOpen), row.nHilite);
        EXPECT_EQ(bOpen, row.bOpen);
        const RECT rcWindow = WindowRectOf(hwnd);
        const int cx = rcWindow.right - rcWindow.left;
        const int cy = rcWindow.bottom - rcWindow.top;
        PixelCanvas actual(cx, cy);
        ASSERT_TRUE(CopyWindowImage(hwnd, actual.m_hdc, 0, 0));

        // The bar as the test draws it, in window coordinates.
        PixelCanvas expected(cx, cy);
        ASSERT_TRUE(CopyWindowImage(hwnd, expected.m_hdc, 0, 0));
        const int left = GetSystemMetrics(SM_CXFRAME);
        const int top = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
        const RECT rcBar{left, top, cx - left, top + GetSystemMetrics(SM_CYMENU)};
        HBRUSH hbrMenu = CreateSolidBrush(GetSysColor(COLOR_MENU));
        FillRect(expected.m_hdc, &rcBar, hbrMenu);
        DeleteObject(hbrMenu);
        NONCLIENTMETRICS ncm;
        ncm.cbSize = sizeof ncm;
        ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
        HFONT hFont = CreateFontIndirect(&ncm.lfMenuFont);
        HGDIOBJ hOld = SelectObject(expected.m_hdc, hFont);
        SetBkMode(expected.m_hdc, TRANSPARENT);
        const char* texts[] = {"&File", "&Edit", "&View", "&Window"};
        for (int i = 0; i < 4; ++i) {
            RECT rc = ItemRect(hwnd, i);
            OffsetRect(&rc, -rcWindow.left, -rcWindow.top);
            const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
            if (i == row.nHilite) {
                RECT rcEdge = rc;
                DrawEdge(expected.m_hdc, &rcEdge, row.bOpen ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
                if (row.bOpen)
                    OffsetRect(&rc, 1, 1);
            }
            if (i == 1) {
                RECT rcLight = rc;
                OffsetRect(&rcLight, 1, 1);
                SetTextColor(expected.m_hdc, GetSysColor(COLOR_3DHILIGHT));
                DrawText(expected.m_hdc, texts[i], -1, &rcLight, format);
                SetTextColor(expected.m_hdc, GetSysColor(COLOR_3DSHADOW));
            } else {
                SetTextColor(expected.m_hdc, GetSysColor(COLOR_MENUTEXT));
            }
            DrawText(expected.m_hdc, texts[i], -1, &rc, format);
        }
        SelectObject(expected.m_hdc, hOld);
        DeleteObject(hFont);

        int nDiffer = 0;
        int nInk = 0;
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                nDiffer += actual.Pixel(x, y) != expected.Pixel(x, y);
                nInk += PtInRect(&rcBar, POINT{x, y}) && actual.Pixel(x, y) == GetSysColor(COLOR_MENUTEXT);
            }
        }
        EXPECT_EQ(nDiffer, 0);
        EXPECT_GT(nInk, 40) << "the items' texts are drawn";
    }
}

// A window made narrower draws its frame again: the close button at its new
// right end, the bar in the rows it now takes; DrawMenuBar shows a changed
// item. Neither needs the class to ask for a redraw.
TEST_F(MenuBar, ANarrowedWindowAndDrawMenuBarRedrawTheFrame)
{
    HWND hwnd = MakeTop("bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    HMENU hBar = MakeBar({"&File", "&Edit", "&View", "&Window"});
    ASSERT_TRUE(SetMenu(hwnd, hBar));
    m_driver.RunUntilIdle();
    auto inkIn = [&](const RECT& rcScreen) {
        const RECT rcWindow = WindowRectOf(hwnd);
        PixelCanvas image(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        EXPECT_TRUE(CopyWindowImage(hwnd, image.m_hdc, 0, 0));
        int nInk = 0;
        for (int y = rcScreen.top; y < rcScreen.bottom; ++y)
            for (int x = rcScreen.left; x < rcScreen.right; ++x)
                nInk += image.Pixel(x - rcWindow.left, y - rcWindow.top) == GetSysColor(COLOR_MENUTEXT);
        return nInk;
    };

    MoveWindow(hwnd, 100, 100, 110, 200, TRUE);
    m_driver.RunUntilIdle();
    ASSERT_GT(MenuBarHeight(hwnd), GetSystemMetrics(SM_CYMENU)) << "the bar wraps";
    const RECT rcLast = ItemRect(hwnd, 3);
    EXPECT_GT(rcLast.top, BarTop(hwnd));
    EXPECT_GT(inkIn(rcLast), 10) << "the wrapped row is drawn";
    // The close button, as DrawFrameControl draws it, at the new right end.
    const RECT rcWindow = WindowRectOf(hwnd);
    const RECT rcClose = platform::GetCloseButtonRect(WS_OVERLAPPEDWINDOW, 0, rcWindow.right - rcWindow.left);
    const int cx = rcClose.right - rcClose.left;
    const int cy = rcClose.bottom - rcClose.top;
    PixelCanvas button(cx, cy);
    RECT rcDraw{0, 0, cx, cy};
    DrawFrameControl(button.m_hdc, &rcDraw, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    PixelCanvas image(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
    ASSERT_TRUE(CopyWindowImage(hwnd, image.m_hdc, 0, 0));
    int nDiffer = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            nDiffer += image.Pixel(rcClose.left + x, rcClose.top + y) != button.Pixel(x, y);
    EXPECT_EQ(nDiffer, 0) << "the close button is drawn at the new right end";

    // A changed item shows after DrawMenuBar.
    const RECT rcFirst = ItemRect(hwnd, 0);
    const int nBefore = inkIn(rcFirst);
    ModifyMenu(hBar, 0, MF_BYPOSITION | MF_STRING, 100, "&I");
    ASSERT_TRUE(DrawMenuBar(hwnd));
    m_driver.RunUntilIdle();
    EXPECT_LT(inkIn(ItemRect(hwnd, 0)), nBefore) << "\"I\" is drawn in place of \"File\"";
}

// The public calls: HiliteMenuItem by command or position selects the bar
// item; the calls refuse a menu that is not the window's bar.
TEST_F(MenuBar, HiliteMenuItemSelectsABarItem)
{
    HWND hwnd = MakeTop("bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    HMENU hBar = MakeBar({"&File", "&Edit"});
    ASSERT_TRUE(SetMenu(hwnd, hBar));
    EXPECT_TRUE(HiliteMenuItem(hwnd, hBar, 101, MF_BYCOMMAND | MF_HILITE));
    EXPECT_EQ(GetMenuBarHilite(hwnd, nullptr), 1);
    EXPECT_TRUE(HiliteMenuItem(hwnd, hBar, 1, MF_BYPOSITION | MF_UNHILITE));
    EXPECT_EQ(GetMenuBarHilite(hwnd, nullptr), -1);
    EXPECT_TRUE(HiliteMenuItem(hwnd, hBar, 0, MF_BYPOSITION | MF_HILITE));
    EXPECT_EQ(GetMenuBarHilite(hwnd, nullptr), 0);
    HMENU hOther = MakeBar({"&Other"});
    EXPECT_FALSE(HiliteMenuItem(hwnd, hOther, 0, MF_BYPOSITION | MF_HILITE));
    RECT rc;
    EXPECT_FALSE(GetMenuItemRect(hwnd, hOther, 0, &rc));
    EXPECT_EQ(MenuItemFromPoint(hwnd, hOther, POINT{0, 0}), -1);
    EXPECT_FALSE(HiliteMenuItem(hwnd, hBar, 7, MF_BYPOSITION | MF_HILITE));
    DestroyMenu(hOther);
}

// An owner-drawn bar item is measured and drawn by its window, with the
// menu's handle in hwndItem.
TEST_F(MenuBar, OwnerDrawnItemsAreMeasuredAndDrawnByTheWindow)
{
    HMENU hBar = CreateMenu();
    AppendMenu(hBar, MF_OWNERDRAW, 300, reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(0x1234)));
    bool bDrawn = false;
    SetHandler([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            EXPECT_EQ(mis->CtlType, static_cast<UINT>(ODT_MENU));
            EXPECT_EQ(mis->itemData, 0x1234u);
            mis->itemWidth = 57;
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            EXPECT_EQ(dis->hwndItem, reinterpret_cast<HWND>(hBar));
            EXPECT_EQ(dis->itemID, 300u);
            EXPECT_EQ(dis->rcItem.right - dis->rcItem.left, 57);
            bDrawn = true;
            return TRUE;
        }
        return std::nullopt;
    });
    HWND hwnd = MakeTop("bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    ASSERT_TRUE(SetMenu(hwnd, hBar));
    m_driver.RunUntilIdle();
    const RECT rc = ItemRect(hwnd, 0);
    EXPECT_EQ(rc.right - rc.left, 57);
    EXPECT_TRUE(bDrawn);
    SetHandler({});
}

}  // namespace
}  // namespace wmtest
