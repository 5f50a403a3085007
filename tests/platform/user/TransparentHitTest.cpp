// A window answering WM_NCHITTEST with HTTRANSPARENT lets the mouse through:
// to a sibling lower in the z-order under the pointer, else to its parent,
// else to the top-level window beneath; its own children still take what
// they cover, and a capture window takes everything without being asked.
#include <gtest/gtest.h>

#include <set>

#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;

namespace {

class TransparentHit : public WindowTest {};

}  // namespace

TEST_F(TransparentHit, TheMouseGoesToTheFirstWindowBeneathThatTakesIt)
{
    HWND under = MakeTop("under", WS_POPUP | WS_VISIBLE, {100, 100, 500, 400});
    HWND top = MakeTop("top", WS_POPUP | WS_VISIBLE, {100, 100, 400, 300});
    // Newest at the bottom: the pane lies above the sibling, the inner child in the pane.
    HWND pane = MakeChild(top, 2, {20, 20, 200, 200});
    HWND sibling = MakeChild(top, 1, {50, 50, 150, 150});
    HWND inner = MakeChild(pane, 3, {0, 0, 20, 20});
    ASSERT_EQ(GetWindow(pane, GW_HWNDNEXT), sibling);

    struct Case {
        const char* id;
        std::set<HWND> transparent;
        POINT ptScreen;
        HWND expected;
        bool bCapturePane = false;
    };
    const Case cases[] = {
        {"nothing transparent: the pane", {}, {180, 180}, pane},
        {"to the sibling beneath", {pane}, {180, 180}, sibling},
        {"to the parent where no sibling is", {pane}, {280, 280}, top},
        {"through two siblings to the parent", {pane, sibling}, {180, 180}, top},
        {"the pane's own child still takes its part", {pane}, {125, 125}, inner},
        {"the capture is never asked", {pane}, {180, 180}, pane, true},
        // Last: the click activates and raises the window beneath.
        {"through a top-level window to the one beneath", {top}, {110, 110}, under},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_NCHITTEST && c.transparent.count(hwnd))
                return HTTRANSPARENT;
            return std::nullopt;
        });
        if (c.bCapturePane)
            SetCapture(pane);
        ClearLog();
        POINT ptUnder = c.ptScreen;
        ScreenToClient(under, &ptUnder);
        m_driver.Click(under, ptUnder);
        m_driver.RunUntilIdle();
        const std::vector<Logged> presses = Log(nullptr, WM_LBUTTONDOWN);
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0].hwnd, c.expected);
        POINT pt = c.ptScreen;
        ScreenToClient(c.expected, &pt);
        EXPECT_EQ(presses[0].lParam, MAKELONG(pt.x, pt.y)) << "in the taker's client coordinates";
        if (!c.bCapturePane) {
            const std::vector<Logged> cursor = Log(nullptr, WM_SETCURSOR);
            ASSERT_FALSE(cursor.empty());
            EXPECT_EQ(cursor[0].hwnd, c.expected) << "the taker sets the cursor";
        }
        ReleaseCapture();
        SetHandler({});
    }
}
