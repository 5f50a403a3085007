// How a window's scroll bars look: where they lie beside the client area, the
// thumb placed and sized by position and page (in GetScrollBarInfo and in the
// pixels), the halftone track, no thumb on a bar that cannot scroll, and the
// size box where two bars meet.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/ScrollBarInfo.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

// The bar's rectangle in window coordinates, from the client area alone.
RECT ExpectedVerticalBar(HWND hwnd)
{
    // Subtracting the window's screen origin from the client's gives the width of the frame in
    // front of the client area. Adding the client width to that lands on the first column past it,
    // where a bar on the right has to start. With the client 4 pixels inside the window and 200
    // wide, the bar's left is 204.
    RECT rcWindow, rcClient;
    GetWindowRect(hwnd, &rcWindow);
    GetClientRect(hwnd, &rcClient);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int left = origin.x - rcWindow.left + rcClient.right;
    const int top = origin.y - rcWindow.top;
    return RECT{left, top, left + GetSystemMetrics(SM_CXVSCROLL), top + rcClient.bottom};
}

using ScrollBarLook = WindowTest;

// One window serves all the rows. Each row replaces range, page and position with SIF_ALL, so
// nothing carries over. The expected thumb is worked out here from the bar's rectangle and
// compared first with the record, then with the pixels.
TEST_F(ScrollBarLook, TheThumbFollowsPositionAndPage)
{
    struct Row {
        const char* id;
        int nMax;
        UINT nPage;
        int nPos;
    };
    const Row rows[] = {
        {"no page: a square thumb at the top", 100, 0, 0},
        {"no page: a square thumb at the bottom", 100, 0, 100},
        {"no page: halfway", 100, 0, 50},
        {"a quarter page at the top", 99, 25, 0},
        {"a quarter page at the end", 99, 25, 75},
        {"a third of the way", 99, 25, 25},
        {"a tiny page keeps the shortest thumb", 9999, 1, 0},
        {"a page of almost all", 99, 99, 1},
    };
    HWND hwnd = MakeTop("look", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const RECT rcBar = ExpectedVerticalBar(hwnd);
    const int nArrow = cx;  // square arrows
    // The thumb travels between the two arrows, so both are taken off the bar's length.
    const int nTrack = rcBar.bottom - rcBar.top - 2 * nArrow;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SCROLLINFO si{sizeof si, SIF_ALL, 0, row.nMax, row.nPage, row.nPos, 0};
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        m_driver.RunUntilIdle();

        // The minimum is 0, so the range holds nMax + 1 positions and the thumb takes the page's
        // share of the track: a page of 25 in 0..99 gives a quarter of it, rounded down. Without a
        // page the thumb is as long as the bar is wide.
        int nThumb = row.nPage == 0 ? cx : nTrack * static_cast<int>(row.nPage) / (row.nMax + 1);
        // A page of 1 in 10000 positions would come to 0 pixels on a track shorter than that.
        nThumb = std::max(nThumb, 8);
        // The last position that can be reached is the one where the page ends at the maximum: 99
        // - 24 = 75 for a page of 25. The inner max keeps a page of 0 from adding one to the
        // range.
        const int nLast = row.nMax - std::max(static_cast<int>(row.nPage) - 1, 0);
        // Doubling both sides and adding nLast rounds to the nearest pixel instead of down. With
        // 101 pixels to move through and position 50 of 100, (10100 + 100) / 200 gives 51.
        const int nTop = nArrow + ((nTrack - nThumb) * row.nPos * 2 + nLast) / (2 * nLast);

        const SCROLLBARINFO info = BarInfo(hwnd, OBJID_VSCROLL);
        RECT rcWindow;
        GetWindowRect(hwnd, &rcWindow);
        // The record holds the bar in screen coordinates but the thumb as distances from the bar's
        // top, so the window's origin is added here and not for the thumb.
        EXPECT_EQ(info.rcScrollBar.left, rcWindow.left + rcBar.left);
        EXPECT_EQ(info.rcScrollBar.bottom, rcWindow.top + rcBar.bottom);
        EXPECT_EQ(info.dxyLineButton, nArrow);
        EXPECT_EQ(info.xyThumbTop, nTop);
        EXPECT_EQ(info.xyThumbBottom, nTop + nThumb);

        // Down the middle of the bar: the thumb's raised edge ends in its two
        // shadow rows, and the track around it alternates row by row.
        PixelCanvas image(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        ReadImage(hwnd, image);
        const int x = rcBar.left + cx / 2;
        // One past the thumb's last row, so the two shadow rows are yEnd - 2 and yEnd - 1.
        const int yEnd = rcBar.top + nTop + nThumb;
        EXPECT_EQ(image.Pixel(x, yEnd - 1), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(image.Pixel(x, yEnd - 2), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(image.Pixel(x, rcBar.top + nTop + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
        for (int y = rcBar.top + nArrow; y < rcBar.bottom - nArrow; ++y) {
            const bool bThumb = y >= rcBar.top + nTop && y < yEnd;
            if (bThumb)
                continue;
            // The parity counts from the window's corner, not the bar's, so the pattern does not
            // shift when the thumb moves.
            const COLORREF expected = ((x + y) % 2 == 0) ? GetSysColor(COLOR_BTNHIGHLIGHT)
                                                         : GetSysColor(COLOR_SCROLLBAR);
            ASSERT_EQ(image.Pixel(x, y), expected) << "track row " << y;
        }
    }
}

// Each row makes its own window, so arrows disabled in one cannot affect the other.
TEST_F(ScrollBarLook, ABarThatCannotScrollShowsNoThumb)
{
    struct Row {
        const char* id;
        bool bNoScroll;  // else the arrows are disabled by the program
    };
    const Row rows[] = {{"disabled because nothing scrolls", true}, {"both arrows disabled", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop(row.id, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
        if (row.bNoScroll) {
            // A page of 10 covers all ten positions of 0..9. SIF_DISABLENOSCROLL keeps the bar on
            // the window, disabled, where the range alone would hide it.
            SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
            SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        } else {
            EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH);
        }
        m_driver.RunUntilIdle();
        const SCROLLBARINFO info = BarInfo(hwnd, OBJID_VSCROLL);
        EXPECT_EQ(info.xyThumbTop, 0);
        EXPECT_EQ(info.xyThumbBottom, 0);
        // Entry 3 of rgstate describes the thumb.
        EXPECT_TRUE(info.rgstate[3] & STATE_SYSTEM_INVISIBLE);

        RECT rcWindow;
        GetWindowRect(hwnd, &rcWindow);
        PixelCanvas image(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        ReadImage(hwnd, image);
        const RECT rcBar = ExpectedVerticalBar(hwnd);
        const int x = rcBar.left + (rcBar.right - rcBar.left) / 2;
        const int nArrow = rcBar.right - rcBar.left;
        // The dark shadow colour closes the thumb's lower edge, so a column of track without it
        // shows that no thumb was painted.
        for (int y = rcBar.top + nArrow; y < rcBar.bottom - nArrow; ++y)
            ASSERT_NE(image.Pixel(x, y), GetSysColor(COLOR_3DDKSHADOW)) << "row " << y;
        DestroyWindow(hwnd);
    }
}

TEST_F(ScrollBarLook, TheSizeBoxFillsTheCornerWhereBothBarsMeet)
{
    HWND hwnd = MakeTop("corner", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
    m_driver.RunUntilIdle();
    const SCROLLBARINFO vert = BarInfo(hwnd, OBJID_VSCROLL);
    const SCROLLBARINFO horz = BarInfo(hwnd, OBJID_HSCROLL);
    // The bars stop short of each other, which leaves a corner that belongs to neither.
    EXPECT_EQ(vert.rcScrollBar.bottom, horz.rcScrollBar.top);
    EXPECT_EQ(horz.rcScrollBar.right, vert.rcScrollBar.left);
    RECT rcWindow;
    GetWindowRect(hwnd, &rcWindow);
    PixelCanvas image(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
    ReadImage(hwnd, image);
    // The horizontal bar's rows crossed with the vertical bar's columns make up the corner. These
    // are screen coordinates, so the window's origin comes off before the image is read.
    for (int y = horz.rcScrollBar.top; y < horz.rcScrollBar.bottom; ++y) {
        for (int x = vert.rcScrollBar.left; x < vert.rcScrollBar.right; ++x)
            ASSERT_EQ(image.Pixel(x - rcWindow.left, y - rcWindow.top), GetSysColor(COLOR_BTNFACE))
                << x << "," << y;
    }
    // A hidden bar reports itself invisible.
    ShowScrollBar(hwnd, SB_HORZ, FALSE);
    EXPECT_TRUE(BarInfo(hwnd, OBJID_HSCROLL).rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

}  // namespace
}  // namespace wmtest
