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

constexpr int kClientWidth = 480;
constexpr int kClientHeight = 320;

class ViewGtkScroll : public ViewGtkTest {
protected:
    // A new map of boxes with texts and glued connectors in a view of the
    // client size; false when it could not be made.
    bool MakeMap()
    {
        if (NewDoc() == nullptr)
            return false;
        CShape* pLeft = AddBox(400, 300, 600, 300, "Left");
        CShape* pMiddle = AddBox(1300, 900, 500, 240, "Middle");
        CShape* pRight = AddBox(2100, 1500, 600, 300, "Right");
        if (pLeft == nullptr || pMiddle == nullptr || pRight == nullptr)
            return false;
        AddConnector(pLeft, pMiddle);
        AddConnector(pMiddle, pRight);
        if (!SetClientSize(kClientWidth, kClientHeight))
            return false;
        // The bars tell their owner; the test frame passes nothing on, so
        // the view is made the owner, as the program's child frame hands
        // the bars' notifications to its view.
        Frame()->m_wndHorzBar.SetOwner(View());
        Frame()->m_wndVertBar.SetOwner(View());
        View()->InvalidateRect(nullptr, FALSE);
        Pump();
        return true;
    }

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
    ASSERT_TRUE(MakeMap());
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
    ASSERT_TRUE(MakeMap());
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
    if (const char* path = std::getenv("KESTRAV_VIEW_GTK_SHOT"))
        EXPECT_TRUE(SavePng(screen, rcView.right - rcView.left, rcView.bottom - rcView.top, path));
}

}  // namespace
}  // namespace viewgtk
