// Scrolling through the headless host: the exact region a scroll uncovers,
// pixels moved only where the window shows (compared with images the tests
// build from a snapshot taken before), the pending update region following
// the pixels, children moved with their pixels, and ScrollDC in logical
// coordinates.
#include <gtest/gtest.h>

#include <optional>

#include "platform/user/Paint.h"
#include "platform/user/Scroll.h"
#include "tests/platform/PixelColors.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

using pixeltest::kBlue;
using pixeltest::kRed;
using pixeltest::PixelCanvas;

// Lists a region's rectangles for failure messages. The first GetRegionData call passes no buffer
// and only returns the size in bytes; the second fills a buffer of that size.
std::string Describe(HRGN hrgn)
{
    const DWORD n = GetRegionData(hrgn, 0, nullptr);
    // The buffer has room for at least one RGNDATA and starts zeroed, so the header can be read
    // even when the size comes back as 0: nCount is then 0 and the text becomes "empty".
    std::vector<BYTE> bytes(std::max<DWORD>(n, sizeof(RGNDATA)));
    auto* pData = reinterpret_cast<RGNDATA*>(bytes.data());
    GetRegionData(hrgn, n, pData);
    const auto* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    std::string out;
    for (DWORD i = 0; i < pData->rdh.nCount; ++i)
        out += "{" + std::to_string(pRects[i].left) + "," + std::to_string(pRects[i].top) + ","
            + std::to_string(pRects[i].right) + "," + std::to_string(pRects[i].bottom) + "} ";
    return out.empty() ? "empty" : out;
}

// Compares areas, not lists of rectangles: EqualRgn looks at the shape, so a test can write an
// L-shaped region as whichever rectangles are easiest. The caller still owns actual; only the
// region built here is deleted.
void ExpectRegion(HRGN actual, const std::vector<RECT>& expected)
{
    HRGN want = RegionOf(expected);
    EXPECT_TRUE(EqualRgn(actual, want)) << "expected " << Describe(want) << "\nactual   " << Describe(actual);
    DeleteObject(want);
}

// Without a frame, client coordinates and positions in the window's image are the same numbers, so
// one rectangle can serve both to check a region and to copy pixels. The corner stands at screen
// (50, 50), which a test has to add when it compares screen positions.
class Scrolling : public WindowTest {
protected:
    // A frameless top-level window, 100 by 80, whose client area is the whole window.
    HWND MakePlain(DWORD style = 0) { return MakeTop("", WS_POPUP | WS_VISIBLE | style, {50, 50, 150, 130}); }
};

// Where the scrolled window stands.
enum class Layout {
    Alone,          // the 100 by 80 top-level window itself
    UnderSibling,   // an 80 by 60 child at (10, 10), clipped by a sibling above over its top right corner
    OutsideParent,  // an 80 by 60 child at (60, 40): only its top left 40 by 40 lies in the parent
    OverChild,      // the top-level window with a 20 by 20 child at (30, 20) that stays
};

TEST_F(Scrolling, ScrollWindowExMovesWhatShowsAndReportsExactlyWhatItUncovered)
{
    // One scroll and its result. A position the scroll reaches belongs to moved if its source
    // pixel was visible and to uncovered if it was not; the vacated area is uncovered too, as far
    // as the clip allows. Coordinates are relative to the scrolled window, which is a child in two
    // of the layouts.
    struct Case {
        const char* id;
        Layout layout;
        int dx;
        int dy;
        std::optional<RECT> scroll;
        std::optional<RECT> clip;
        std::vector<RECT> uncovered;  // client coordinates
        std::vector<RECT> moved;      // where moved pixels land
    };
    // In "source under a sibling" the sibling hides {50, 0, 80, 20} of the target. Rows 20 to 30
    // there would be filled from hidden rows 10 to 20, so {50, 20, 80, 30} is uncovered. In "clip
    // left of the scroll" columns 40 to 100 shift to 20 to 80 and the clip keeps 20 to 50. Their
    // source, 40 to 70, reaches beyond the clip, which limits only where pixels land; the vacated
    // columns 80 to 100 lie outside it and are not reported.
    const Case cases[] = {
        {"down", Layout::Alone, 0, 10, {}, {}, {{0, 0, 100, 10}}, {{0, 10, 100, 80}}},
        {"up", Layout::Alone, 0, -10, {}, {}, {{0, 70, 100, 80}}, {{0, 0, 100, 70}}},
        {"right", Layout::Alone, 15, 0, {}, {}, {{0, 0, 15, 80}}, {{15, 0, 100, 80}}},
        {"left and up",
         Layout::Alone,
         -15,
         -5,
         {},
         {},
         {{85, 0, 100, 80}, {0, 75, 85, 80}},
         {{0, 0, 85, 75}}},
        {"further than the window", Layout::Alone, 0, 100, {}, {}, {{0, 0, 100, 80}}, {}},
        {"part scrolled, landing outside it",
         Layout::Alone,
         0,
         10,
         RECT{20, 20, 60, 60},
         {},
         {{20, 20, 60, 30}},
         {{20, 30, 60, 70}}},
        {"part scrolled within itself",
         Layout::Alone,
         10,
         0,
         RECT{20, 20, 60, 60},
         RECT{20, 20, 60, 60},
         {{20, 20, 30, 60}},
         {{30, 20, 60, 60}}},
        {"clip narrower than the scroll",
         Layout::Alone,
         0,
         10,
         {},
         RECT{0, 0, 100, 40},
         {{0, 0, 100, 10}},
         {{0, 10, 100, 40}}},
        {"clip left of the scroll",
         Layout::Alone,
         -20,
         0,
         RECT{40, 0, 100, 80},
         RECT{0, 0, 50, 80},
         {},
         {{20, 0, 50, 80}}},
        {"source under a sibling",
         Layout::UnderSibling,
         0,
         10,
         {},
         {},
         {{0, 0, 50, 10}, {50, 20, 80, 30}},
         {{0, 10, 50, 60}, {50, 30, 80, 60}}},
        {"away from a sibling",
         Layout::UnderSibling,
         0,
         -10,
         {},
         {},
         {{0, 50, 80, 60}},
         {{0, 0, 50, 50}, {50, 20, 80, 50}}},
        {"source under a child",
         Layout::OverChild,
         0,
         10,
         {},
         {},
         {{0, 0, 100, 10}, {30, 40, 50, 50}},
         {{0, 10, 100, 20}, {0, 20, 30, 50}, {50, 20, 100, 50}, {0, 50, 100, 80}}},
        {"source outside the parent",
         Layout::OutsideParent,
         -10,
         0,
         {},
         {},
         {{30, 0, 40, 40}},
         {{0, 0, 30, 40}}},
        {"moving out of the parent",
         Layout::OutsideParent,
         10,
         10,
         {},
         {},
         {{0, 0, 40, 10}, {0, 10, 10, 40}},
         {{10, 10, 40, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND top = MakePlain();
        HWND target = top;
        if (c.layout == Layout::UnderSibling) {
            target = MakeChild(top, 1, {10, 10, 90, 70}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
            HWND sibling = MakeChild(top, 2, {60, 10, 90, 30});
            // Raises the sibling explicitly, so that it overlaps the target whatever order
            // creation gave them. The target's WS_CLIPSIBLINGS then takes the overlap out of its
            // visible part.
            SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else if (c.layout == Layout::OutsideParent) {
            target = MakeChild(top, 1, {60, 40, 140, 100});
        } else if (c.layout == Layout::OverChild) {
            MakeChild(top, 1, {30, 20, 50, 40});
        }
        // The update region has to be empty before the scroll, because the check after it expects
        // to find nothing invalidated. Painting left for later could also overwrite the noise.
        m_driver.RunUntilIdle();
        // Noise makes a misplaced pixel show up; in a solid colour, a move by the wrong distance
        // would look right.
        PaintNoise(target, 7);
        RECT rcWindow;
        GetWindowRect(target, &rcWindow);
        PixelCanvas before(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        ReadImage(target, before);

        // ScrollWindowEx fills an existing region, so an empty one is created first. The rectangle
        // starts at -1 so that a call which leaves it untouched is noticed even when nothing is
        // uncovered and the expected box is all zeros.
        HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
        RECT rcUpdate{-1, -1, -1, -1};
        const int nType = ScrollWindowEx(target, c.dx, c.dy, c.scroll ? &*c.scroll : nullptr,
                                         c.clip ? &*c.clip : nullptr, hrgn, &rcUpdate, 0);
        ExpectRegion(hrgn, c.uncovered);
        RECT box;
        // The return value is the type of the uncovered region, the same code GetRgnBox returns
        // for it. The rectangle must be the bounding box: for "left and up" the two strips give
        // {0, 0, 100, 80}.
        EXPECT_EQ(nType, GetRgnBox(hrgn, &box));
        EXPECT_TRUE(EqualRect(&box, &rcUpdate));
        EXPECT_FALSE(GetUpdateRect(target, nullptr, FALSE)) << "nothing invalidated without SW_INVALIDATE";

        // The moved pixels came from (dx, dy) back; everything else is as it was.
        PixelCanvas expected(before.m_nWidth, before.m_nHeight);
        CopyCanvas(before, expected);
        // Each copy reads from the untouched snapshot, so overlapping source and destination
        // cannot disturb each other. For "up", with dy at -10, the rectangle at row 0 is read from
        // row 0 - (-10) = 10. Uncovered positions keep their old pixels, since the scroll itself
        // paints nothing there.
        for (const RECT& rc : c.moved)
            BitBlt(expected.m_hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, before.m_hdc,
                   rc.left - c.dx, rc.top - c.dy, SRCCOPY);
        ExpectImage(target, expected);
        DeleteObject(hrgn);
        DestroyWindow(top);
    }
}

TEST_F(Scrolling, InvalidatingScrollsAddTheUncoveredRegionToThePendingOneWhichMovesWithThePixels)
{
    // Here update is the whole update region after the scroll, not just what the scroll added.
    // With flags of 0 the uncovered strip is left out, and only the moved pending part remains.
    struct Case {
        const char* id;
        std::optional<RECT> pending;
        std::optional<RECT> scroll;
        UINT flags;
        int dy;
        std::vector<RECT> update;  // afterwards
        bool bErase;
    };
    // In "pending half in the scrolled part" the pending rows are 10 to 30 and scrolling starts at
    // row 20. Rows 10 to 20 stay pending in place, while 20 to 30 move by 20 to 40 to 50. In
    // "pending moves off the window" row 60 moves to 80, the window's height, so nothing remains.
    const Case cases[] = {
        {"nothing pending, invalidate", {}, {}, SW_INVALIDATE, 10, {{0, 0, 100, 10}}, false},
        {"nothing pending, erase", {}, {}, SW_INVALIDATE | SW_ERASE, -10, {{0, 70, 100, 80}}, true},
        {"pending moves along", RECT{10, 10, 30, 30}, {}, 0, 20, {{10, 30, 30, 50}}, false},
        {"pending moves off the window", RECT{10, 60, 30, 75}, {}, 0, 20, {}, false},
        {"pending half in the scrolled part",
         RECT{10, 10, 30, 30},
         RECT{0, 20, 100, 80},
         0,
         20,
         {{10, 10, 30, 20}, {10, 40, 30, 50}},
         false},
        {"pending and uncovered",
         RECT{10, 10, 30, 30},
         {},
         SW_INVALIDATE,
         20,
         {{0, 0, 100, 20}, {10, 30, 30, 50}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakePlain();
        m_driver.RunUntilIdle();
        // Invalidated without asking for an erase, so that a WM_ERASEBKGND counted below can only
        // be due to SW_ERASE.
        if (c.pending)
            InvalidateRect(hwnd, &*c.pending, FALSE);
        ScrollWindowEx(hwnd, 0, c.dy, c.scroll ? &*c.scroll : nullptr, nullptr, nullptr, nullptr, c.flags);
        HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
        // The region has to be read before the message loop runs again, since painting validates
        // it. FALSE keeps this query from sending an erase itself.
        GetUpdateRgn(hwnd, hrgn, FALSE);
        ExpectRegion(hrgn, c.update);
        DeleteObject(hrgn);
        ClearLog();
        m_driver.RunUntilIdle();
        EXPECT_EQ(Log(hwnd, WM_ERASEBKGND).size(), c.bErase ? 1u : 0u);
        DestroyWindow(hwnd);
    }
}

TEST_F(Scrolling, ChildrenMoveWithTheirPixelsOrRepaintWhereTheyStaySoNoResidueIsLeft)
{
    struct Case {
        const char* id;
        DWORD parentStyle;
        std::optional<RECT> scroll;
        UINT flags;
        bool bMoves;  // the child moves
    };
    // SW_SCROLLCHILDREN is what moves the child windows; the rows without it expect the child to
    // stay and both windows to be repainted correctly.
    const UINT kChildren = SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE;
    const Case cases[] = {
        {"whole client area", 0, {}, kChildren, true},
        {"whole client area, clipping children", WS_CLIPCHILDREN, {}, kChildren, true},
        {"the child in the scrolled part", 0, RECT{0, 0, 50, 80}, kChildren, true},
        {"the child outside the scrolled part", WS_CLIPCHILDREN, RECT{50, 0, 100, 80}, kChildren, false},
        {"the child stays, its pixels scrolled away", 0, {}, SW_INVALIDATE, false},
        {"the child stays, clipped out of the scroll", WS_CLIPCHILDREN, {}, SW_INVALIDATE, false},
    };
    const RECT rcChild{10, 10, 30, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND parent = MakePlain(c.parentStyle);
        HWND child = MakeChild(parent, 1, rcChild);
        // Parent and child paint in different colours, so a leftover piece of the child shows as
        // blue on red. The handler refers to the local variable parent, which is why it is removed
        // before the iteration ends.
        SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            HBRUSH hbr = CreateSolidBrush(h == parent ? kRed : kBlue);
            // Larger than either window on purpose: BeginPaint clips drawing to the update region.
            // Only what the scroll invalidated is repainted, so residue it failed to invalidate
            // stays visible in the final image.
            RECT all{0, 0, 200, 200};
            FillRect(hdc, &all, hbr);
            DeleteObject(hbr);
            EndPaint(h, &ps);
            return 0;
        });
        m_driver.RunUntilIdle();
        ClearLog();
        ScrollWindowEx(parent, 5, 7, c.scroll ? &*c.scroll : nullptr, nullptr, nullptr, nullptr, c.flags);
        RECT rcNow = rcChild;
        if (c.bMoves)
            OffsetRect(&rcNow, 5, 7);
        RECT rcScreen;
        // A moved child goes from (10, 10) to (15, 17) in its parent, which is (65, 67) on the
        // screen.
        GetWindowRect(child, &rcScreen);
        EXPECT_EQ(rcScreen.left, 50 + rcNow.left);
        EXPECT_EQ(rcScreen.top, 50 + rcNow.top);
        // A child that moves hears of it exactly once, with its new position in the parent's
        // client coordinates; one that stays gets no WM_MOVE at all.
        const auto moves = Log(child, WM_MOVE);
        ASSERT_EQ(moves.size(), c.bMoves ? 1u : 0u);
        if (c.bMoves) {
            EXPECT_EQ(moves[0].lParam, MAKELONG(rcNow.left, rcNow.top));
        }

        m_driver.RunUntilIdle();
        PixelCanvas expected(100, 80);
        expected.Clear(kRed);
        HRGN hrgn = RegionOf({rcNow});
        HBRUSH hbr = CreateSolidBrush(kBlue);
        FillRgn(expected.m_hdc, hrgn, hbr);
        DeleteObject(hbr);
        DeleteObject(hrgn);
        ExpectImage(parent, expected);
        SetHandler({});
        DestroyWindow(parent);
    }
}

TEST_F(Scrolling, ScrollingAChildLeavesItsSiblingsAndParentAlone)
{
    // Only the child's visible part moves: the sibling over it, and the
    // parent around it, keep their pixels.
    HWND top = MakePlain();
    HWND target = MakeChild(top, 1, {10, 10, 90, 70}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND sibling = MakeChild(top, 2, {60, 10, 90, 30});
    SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_driver.RunUntilIdle();
    // Painted from back to front: the top-level window does not clip its children, so filling it
    // last could cover them.
    PaintSolid(top, kRed);
    PaintNoise(target, 3);
    PaintSolid(sibling, kBlue);
    PixelCanvas before(100, 80);
    ReadImage(top, before);
    // A scroll by nothing must leave the image as it was, so the same snapshot still serves for
    // the real scroll below.
    ScrollWindowEx(target, 0, 0, nullptr, nullptr, nullptr, nullptr, 0);
    ExpectImage(top, before);

    ScrollWindowEx(target, 13, -9, nullptr, nullptr, nullptr, nullptr, 0);
    PixelCanvas after(100, 80);
    ReadImage(top, after);
    // Outside the target's visible part nothing changed.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The target's rectangle in the top-level window's coordinates, without the corner
            // from x = 60 and above y = 30 that the sibling covers.
            const bool bInTarget = x >= 10 && x < 90 && y >= 10 && y < 70 && !(x >= 60 && y < 30);
            if (!bInTarget) {
                ASSERT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(Scrolling, ScrollDCReportsInLogicalCoordinatesAndReadsOnlyTheClipRegion)
{
    HWND hwnd = MakePlain();
    m_driver.RunUntilIdle();
    PaintNoise(hwnd, 11);
    PixelCanvas before(100, 80);
    ReadImage(hwnd, before);

    HDC hdc = GetDC(hwnd);
    // Subtracting this origin gives device coordinates, so the clip below, logical 100 to 150 by
    // 200 to 280, is the left half of the client area, columns 0 to 50.
    SetWindowOrgEx(hdc, 100, 200, nullptr);  // logical (100, 200) is the client's corner
    // The DC may not read or write the right half.
    IntersectClipRect(hdc, 100, 200, 150, 280);
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    RECT rcUpdate;
    ASSERT_TRUE(ScrollDC(hdc, 10, 0, nullptr, nullptr, hrgn, &rcUpdate));
    // Device columns 0 to 10 have no source within the clip; adding the origin back gives logical
    // 100 to 110. The rectangle returned uses the same coordinates.
    ExpectRegion(hrgn, {{100, 200, 110, 280}});
    EXPECT_EQ(rcUpdate.left, 100);
    EXPECT_EQ(rcUpdate.top, 200);
    EXPECT_EQ(rcUpdate.right, 110);
    EXPECT_EQ(rcUpdate.bottom, 280);
    ReleaseDC(hwnd, hdc);
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));

    PixelCanvas expected(100, 80);
    CopyCanvas(before, expected);
    // Of the 50 columns in the clip, 40 still fit after a shift of 10. Columns 50 to 100 stay
    // untouched.
    BitBlt(expected.m_hdc, 10, 0, 40, 80, before.m_hdc, 0, 0, SRCCOPY);
    ExpectImage(hwnd, expected);
}

TEST_F(Scrolling, ScrollDCOnAMemoryDCMovesWithinItsSurface)
{
    PixelCanvas canvas(40, 30);
    canvas.FillNoise(5);
    PixelCanvas before(40, 30);
    CopyCanvas(canvas, before);
    const RECT rcScroll{5, 5, 35, 25};
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(ScrollDC(canvas.m_hdc, -3, 4, &rcScroll, &rcScroll, hrgn, nullptr));
    // The scrolled rectangle shifted by (-3, 4) is {2, 9, 32, 29}, and the clip cuts it to {5, 9,
    // 32, 25}. What is left of the clip is a strip 3 wide on the right and one 4 high on top. The
    // copy below has the same 27 by 16 size, read from (5 + 3, 9 - 4) = (8, 5).
    ExpectRegion(hrgn, {{32, 5, 35, 25}, {5, 5, 32, 9}});
    PixelCanvas expected(40, 30);
    CopyCanvas(before, expected);
    BitBlt(expected.m_hdc, 5, 9, 27, 16, before.m_hdc, 8, 5, SRCCOPY);
    EXPECT_EQ(canvas.Pixels(), expected.Pixels());
    DeleteObject(hrgn);
}

TEST_F(Scrolling, BadArgumentsFail)
{
    // The three calls report failure differently: ScrollWindowEx returns a region type and so
    // fails with ERROR, while the other two return FALSE.
    EXPECT_EQ(ScrollWindowEx(nullptr, 1, 1, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
    EXPECT_FALSE(ScrollWindow(reinterpret_cast<HWND>(0x7777), 1, 1, nullptr, nullptr));
    EXPECT_FALSE(ScrollDC(nullptr, 1, 1, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace wmtest
