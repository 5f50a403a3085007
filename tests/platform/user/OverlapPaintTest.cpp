// Windows that overlap end painted as their z-order says: a moved child at
// its new place, a child grown from a zero size without redrawing, children
// under a parent without WS_CLIPCHILDREN, siblings without WS_CLIPSIBLINGS,
// what a hidden child uncovered, children raised or lowered among their
// siblings; and owned windows above a raised owner. Each
// image is compared with one the test draws itself.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/user/Paint.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

// Gives each window a flat colour, changes the z-order, place or visibility of some, and compares
// the parent's image with one built from coloured rectangles. Parent and Child create windows and
// note their colours in m_colors, which the fixture's WM_PAINT handler reads. A test makes its
// windows, applies the change, runs the driver until idle so that pending paints are done, and
// then calls Expect with the layers from lowest to highest.
constexpr COLORREF kParentColor = RGB(255, 255, 255);

class OverlapPaint : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Every window paints its client area in its own colour.
        SetHandler([this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Reports the background as erased without drawing it, so the window's own pixels come
            // from WM_PAINT alone.
            if (msg == WM_ERASEBKGND)
                return 1;
            if (msg != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            // BeginPaint clips to the part that needs painting, so filling the whole client area
            // below changes no more than that part. It also marks the part as painted; without it
            // WM_PAINT would keep coming.
            HDC hdc = BeginPaint(hwnd, &ps);
            // A colour is stored after the window has been created, so a paint that comes during
            // creation finds none and uses the parent's.
            auto it = m_colors.find(hwnd);
            HBRUSH hbr = CreateSolidBrush(it != m_colors.end() ? it->second : kParentColor);
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect(hdc, &rc, hbr);
            DeleteObject(hbr);
            EndPaint(hwnd, &ps);
            return 0;
        });
    }

    HWND Parent(DWORD style)
    {
        // A pop-up without a frame, so its client area is the full 200 by 150 that Expect draws.
        HWND hwnd = MakeTop("", WS_POPUP | WS_VISIBLE | style, {50, 50, 250, 200});
        m_colors[hwnd] = kParentColor;
        return hwnd;
    }
    HWND Child(HWND parent, RECT rc, COLORREF color, DWORD style = WS_CHILD | WS_VISIBLE)
    {
        // The control id is the number of colours stored so far: 1 for the first child made after
        // a parent in a new fixture.
        HWND hwnd = MakeChild(parent, static_cast<int>(m_colors.size()), rc, style);
        m_colors[hwnd] = color;
        return hwnd;
    }
    // Lets every window paint what is pending before the change under test.
    static void DispatchPending()
    {
        MSG msg;
        // PeekMessage goes on returning WM_PAINT while a window has something to paint, so this
        // loop ends because the handler calls BeginPaint.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    // The parent's colour with the rectangles over it, first one lowest.
    static void Expect(HWND parent, const std::vector<std::pair<RECT, COLORREF>>& layers)
    {
        PixelCanvas expected(200, 150);
        RECT all{0, 0, 200, 150};
        HBRUSH hbr = CreateSolidBrush(kParentColor);
        FillRect(expected.m_hdc, &all, hbr);
        DeleteObject(hbr);
        // Later layers cover earlier ones, so the order of the list is the z-order from the bottom
        // up.
        for (const auto& [rc, color] : layers) {
            hbr = CreateSolidBrush(color);
            FillRect(expected.m_hdc, &rc, hbr);
            DeleteObject(hbr);
        }
        ExpectImage(parent, expected);
    }

    // Entries stay after their windows are destroyed; a handle that is given again takes the
    // colour of its new window.
    std::map<HWND, COLORREF> m_colors;
};

TEST_F(OverlapPaint, NewChildrenGoBelowTheirSiblings)
{
    HWND parent = Parent(WS_CLIPCHILDREN);
    HWND a = Child(parent, {0, 0, 50, 50}, RGB(255, 0, 0));
    HWND b = Child(parent, {0, 0, 50, 50}, RGB(0, 0, 255));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    m_driver.RunUntilIdle();
    // Both children fill the same square and neither has WS_CLIPSIBLINGS, yet no blue may show.
    Expect(parent, {{{0, 0, 50, 50}, RGB(255, 0, 0)}});
}

TEST_F(OverlapPaint, EveryWindowEndsPaintedWithTheHigherOneOnTop)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    struct Case {
        const char* id;
        DWORD parentStyle;
        DWORD childStyle;
        // Makes the windows (red created first, so above blue) and changes them.
        std::function<void(OverlapPaint&, HWND parent, HWND red, HWND blue)> change;
        std::vector<std::pair<RECT, COLORREF>> expected;
    };
    // Without WS_CLIPSIBLINGS blue may draw over red where they overlap, from (30, 30) to (60,
    // 60), so red has to be put back on top.
    const DWORD kPlain = WS_CHILD | WS_VISIBLE;
    const DWORD kClipped = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    const Case cases[] = {
        {"moved child shows at its new place",
         WS_CLIPCHILDREN,
         kClipped,
         [](OverlapPaint&, HWND, HWND red, HWND) { MoveWindow(red, 120, 80, 40, 40, TRUE); },
         {{{30, 30, 90, 90}, kBlue}, {{120, 80, 160, 120}, kRed}}},
        {"MoveWindow without redraw out of a zero size",
         WS_CLIPCHILDREN,
         kClipped,
         [](OverlapPaint&, HWND, HWND red, HWND) {
             MoveWindow(red, 0, 0, 0, 0, TRUE);
             // Let the parent and blue paint at the zero size first.
             DispatchPending();
             // FALSE asks for no repaint, but red had no pixels at zero size, so it must still
             // appear in full at the new place.
             MoveWindow(red, 100, 20, 50, 50, FALSE);
         },
         {{{30, 30, 90, 90}, kBlue}, {{100, 20, 150, 70}, kRed}}},
        {"parent without WS_CLIPCHILDREN paints again",
         0,
         kClipped,
         [](OverlapPaint&, HWND parent, HWND, HWND) {
             DispatchPending();
             // With the first paints already done, the parent alone is marked here. Its fill isn't
             // clipped around the children, so they must end up above it again.
             InvalidateRect(parent, nullptr, TRUE);
         },
         {{{30, 30, 90, 90}, kBlue}, {{10, 10, 60, 60}, kRed}}},
        {"lower sibling without WS_CLIPSIBLINGS paints again",
         WS_CLIPCHILDREN,
         kPlain,
         [](OverlapPaint&, HWND, HWND, HWND blue) {
             DispatchPending();
             InvalidateRect(blue, nullptr, TRUE);
         },
         {{{30, 30, 90, 90}, kBlue}, {{10, 10, 60, 60}, kRed}}},
        {"hidden child uncovers its sibling",
         WS_CLIPCHILDREN,
         kClipped,
         [](OverlapPaint&, HWND, HWND red, HWND) {
             DispatchPending();
             // Blue must fill in the corner that red covered, and the parent the rest of red's
             // square.
             ShowWindow(red, SW_HIDE);
         },
         {{{30, 30, 90, 90}, kBlue}}},
        {"raised child shows where it now covers its sibling",
         WS_CLIPCHILDREN,
         kClipped,
         [](OverlapPaint&, HWND, HWND, HWND blue) {
             DispatchPending();
             // Blue was painted without the overlap from (30, 30) to (60, 60), which it now has to
             // fill.
             SetWindowPos(blue, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         },
         {{{10, 10, 60, 60}, kRed}, {{30, 30, 90, 90}, kBlue}}},
        {"lowered child shows its sibling over it",
         WS_CLIPCHILDREN,
         kClipped,
         [](OverlapPaint&, HWND, HWND red, HWND) {
             DispatchPending();
             SetWindowPos(red, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         },
         {{{10, 10, 60, 60}, kRed}, {{30, 30, 90, 90}, kBlue}}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.id);
        HWND parent = Parent(tc.parentStyle);
        HWND red = Child(parent, {10, 10, 60, 60}, kRed, tc.childStyle);
        HWND blue = Child(parent, {30, 30, 90, 90}, kBlue, tc.childStyle);
        // Runs before the driver has been idle, so a change that needs finished first paints calls
        // DispatchPending itself.
        tc.change(*this, parent, red, blue);
        m_driver.RunUntilIdle();
        Expect(parent, tc.expected);
        DestroyWindow(parent);
    }
}

TEST_F(OverlapPaint, RaisingAnOwnerKeepsItsOwnedWindowsAboveIt)
{
    HWND owner = MakeTop("owner", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND owned1 = MakeTop("owned 1", WS_POPUP | WS_VISIBLE, {10, 10, 60, 60}, owner);
    HWND owned2 = MakeTop("owned 2", WS_POPUP | WS_VISIBLE, {20, 20, 70, 70}, owner);
    HWND other = MakeTop("other", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    // A new top-level window goes to the top, whereas a new child goes below its siblings.
    ASSERT_EQ(GetTopWindow(nullptr), other);
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The owner rises above the other window and takes its owned windows along, which keep their
    // order: owned 2, owned 1, owner, other.
    EXPECT_EQ(GetTopWindow(nullptr), owned2);
    EXPECT_EQ(GetWindow(owned2, GW_HWNDNEXT), owned1);
    EXPECT_EQ(GetWindow(owned1, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
}

}  // namespace
}  // namespace wmtest

namespace wmtest {

// A child hidden whole by a higher sibling has nothing to show: resizing it
// paints neither it nor its own children, and uncovering it paints them
// whole.
TEST_F(OverlapPaint, AChildHiddenByASiblingPaintsWhenUncoveredNotWhenResized)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kGreen = RGB(0, 160, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    const DWORD kClipped = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    HWND parent = Parent(WS_CLIPCHILDREN);
    // Created first, so it lies above the next child, and it fills the parent's whole client area.
    HWND cover = Child(parent, {0, 0, 200, 150}, kBlue, kClipped);
    HWND hidden = Child(parent, {20, 20, 120, 100}, kRed, kClipped | WS_CLIPCHILDREN);
    HWND inner = Child(hidden, {10, 10, 60, 50}, kGreen, kClipped);
    m_driver.RunUntilIdle();
    ClearLog();

    // The last numbers are a width and a height: the child grows from 100 by 80 to 110 by 90 and
    // stays wholly under the cover.
    MoveWindow(hidden, 20, 20, 110, 90, TRUE);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Log(hidden, WM_PAINT).empty());
    EXPECT_TRUE(Log(inner, WM_PAINT).empty());
    Expect(parent, {{{0, 0, 200, 150}, kBlue}});

    ShowWindow(cover, SW_HIDE);
    m_driver.RunUntilIdle();
    // One paint for each window shows that uncovering doesn't paint them piece by piece or twice.
    EXPECT_EQ(Log(hidden, WM_PAINT).size(), 1u);
    EXPECT_EQ(Log(inner, WM_PAINT).size(), 1u);
    // The inner child is placed relative to the hidden one: (10, 10) to (60, 50) shifted by (20,
    // 20) is (30, 30) to (80, 70) in the parent.
    Expect(parent, {{{20, 20, 130, 110}, kRed}, {{30, 30, 80, 70}, kGreen}});
}

}  // namespace wmtest
