// The map view shown once on an X server through the GTK host, in the test
// frame with its two scroll-bar bars, and scrolled a line by a click that
// xdotool gives the vertical bar's down arrow: the server then shows the
// view exactly as the headless host shows the same map, in a frame of the
// same size, after the test driver's click on the same arrow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/ViewContext.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "tests/view_gtk/ViewGtkFixture.h"

namespace viewgtk {
namespace {

class ViewGtkScroll : public ViewGtkTest {
protected:
    // The frame's vertical scroll-bar control.
    HWND VerticalBar() const
    {
        CScrollBar* pBar = Frame()->GetScrollBarCtrl(SB_VERT);
        return pBar != nullptr ? pBar->GetSafeHwnd() : nullptr;
    }
    // The middle of the bar's down arrow, in the bar's client coordinates.
    static POINT DownArrow(HWND hwndBar)
    {
        RECT rc{};
        GetClientRect(hwndBar, &rc);
        const int nArrow = GetSystemMetrics(SM_CYVSCROLL);
        return POINT{rc.right / 2, rc.bottom - nArrow / 2};
    }

    CDPoint Origin() const { return *View()->GetContext()->GetOrigin(); }
};

TEST_F(ViewGtkScroll, AnArrowClickScrollsTheViewAndTheServerShowsTheHeadlessPicture)
{
    // The headless host's picture of the map scrolled by the arrow.
    ASSERT_TRUE(MakeMap(kClientWidth, kClientHeight));
    HWND hwndBar = VerticalBar();
    ASSERT_NE(hwndBar, nullptr);
    const CDPoint originBefore = Origin();
    m_driver.Click(hwndBar, DownArrow(hwndBar));
    Pump();
    const CDPoint originHeadless = Origin();
    ASSERT_NE(originHeadless.y, originBefore.y) << "the driver's click scrolled the view";
    HWND hwndHeadlessView = ViewHwnd();
    const Pixels expected = HeadlessPicture(hwndHeadlessView);
    ASSERT_FALSE(expected.empty());

    // The same map in a new frame of the same size, on the desktop.
    platform::SetHost(m_host);
    ASSERT_TRUE(MakeMap(kClientWidth, kClientHeight));
    HWND hwndView = ViewHwnd();
    ASSERT_NE(hwndView, hwndHeadlessView);
    RECT rcView{};
    GetWindowRect(hwndView, &rcView);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcView), WindowImage(hwndView)) == 0;
    })) << "the view shows on the server";
    EXPECT_EQ(Origin().y, originBefore.y);

    hwndBar = VerticalBar();
    POINT ptArrow = DownArrow(hwndBar);
    ClientToScreen(hwndBar, &ptArrow);
    RunTool({"xdotool", "mousemove", std::to_string(ptArrow.x), std::to_string(ptArrow.y), "click", "1"});
    ASSERT_TRUE(RunLoop([&] {
        // Nothing slow while the bar holds the pointer: it repeats a held
        // arrow after a delay.
        if (GetCapture() != nullptr || Origin().y == originBefore.y)
            return false;
        ShowDrawn();
        return Differences(ReadScreen(rcView), WindowImage(hwndView)) == 0;
    })) << "the click scrolled the view and the server shows it";
    EXPECT_EQ(Origin().x, originHeadless.x);
    EXPECT_EQ(Origin().y, originHeadless.y);

    const Pixels screen = ReadScreen(rcView);
    EXPECT_EQ(Differences(screen, expected), 0u) << "the server shows the headless picture";
    if (const char* path = std::getenv("KESTRAV_VIEW_GTK_SHOT")) {
        EXPECT_TRUE(SavePng(screen, rcView.right - rcView.left, rcView.bottom - rcView.top, path));
    }
}

}  // namespace
}  // namespace viewgtk
