// The pan window on an X server through the GTK host: an xdotool middle
// click over the map (in a frame with rulers) shows the round window around
// the press (its corners show the view below) with the pointer 15 pixels up
// and left; the pointer moved 40 pixels right scrolls the view and its
// horizontal ruler to the right; a left click ends panning, leaves the
// view's selection alone and puts the pointer 15 pixels down and right of
// where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/render/ViewContext.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "tests/support/XServer.h"
#include "tests/view/ViewTestFrame.h"
#include "tests/view_gtk/ViewGtkFixture.h"
#include "view/PanWnd.h"

namespace viewgtk {
namespace {

constexpr POINT kWheelPress{240, 160};

class ViewGtkPan : public ViewGtkTest {
protected:
    HWND PanHwnd() const { return m_driver.Find({.className = CString(CPanWnd::ClassName())}); }
    CDPoint Origin() const { return *View()->GetContext()->GetOrigin(); }
    // Where the server has the pointer; (-1, -1) when it cannot be asked.
    static POINT ServerPointer()
    {
        testenv::CChildProcess tool;
        std::string error;
        if (!tool.Start({"xdotool", "getmouselocation"}, error) || !tool.Wait(5000))
            return POINT{-1, -1};
        int x = -1;
        int y = -1;
        if (std::sscanf(tool.Output().c_str(), "x:%d y:%d", &x, &y) != 2)
            return POINT{-1, -1};
        return POINT{x, y};
    }
    static bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
    static POINT OurPointer()
    {
        POINT pt{};
        GetCursorPos(&pt);
        return pt;
    }
    static RECT ScreenRectOf(HWND hwnd)
    {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        return rc;
    }
    // Of the ruler's marked pixels (those not of its background, the most
    // common colour) past its first 40 columns (the corner's), the share that
    // show the same once the picture before is moved nShift pixels left.
    static double ShiftedMatch(const Pixels& before, const Pixels& after, int cx, int nShift)
    {
        std::map<uint32_t, size_t> counts;
        for (const uint32_t pixel : before)
            ++counts[pixel];
        uint32_t background = 0;
        size_t nMost = 0;
        for (const auto& [pixel, n] : counts)
            if (n > nMost) {
                nMost = n;
                background = pixel;
            }
        const int cy = cx > 0 ? static_cast<int>(before.size()) / cx : 0;
        size_t nSame = 0;
        size_t nCompared = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 40; x + nShift < cx; ++x) {
                const uint32_t was = before[size_t(y * cx + x + nShift)];
                const uint32_t now = after[size_t(y * cx + x)];
                if (was == background && now == background)
                    continue;
                ++nCompared;
                nSame += was == now;
            }
        return nCompared == 0 ? 0.0 : double(nSame) / double(nCompared);
    }
};

TEST_F(ViewGtkPan, AMiddleClickPansTheViewWithTheRoundWindow)
{
    platform::SetHost(m_host);
    m_bRulers = true;
    viewtest::CViewTestFrame::s_bRulerBars = true;
    ASSERT_TRUE(MakeMap(kClientWidth, kClientHeight));
    CWnd* pRuler = Frame()->GetHorzRuler();
    ASSERT_NE(pRuler, nullptr);
    const RECT rcRuler = ScreenRectOf(pRuler->GetSafeHwnd());
    const int nRulerWidth = rcRuler.right - rcRuler.left;
    HWND hwndView = ViewHwnd();
    RECT rcView{};
    GetWindowRect(hwndView, &rcView);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcView), WindowImage(hwndView)) == 0;
    })) << "the view shows on the server";

    POINT press = kWheelPress;
    ClientToScreen(hwndView, &press);
    Xdotool({}, kWheelPress, {"click", "2"});
    ASSERT_TRUE(RunAppLoop([&] { return PanHwnd() != nullptr; }, testenv::kPatientMs))
        << "the middle click shows the window";
    const HWND hwndPan = PanHwnd();
    RECT rcPan{};
    GetWindowRect(hwndPan, &rcPan);
    EXPECT_EQ(rcPan.left, press.x - 15);
    EXPECT_EQ(rcPan.top, press.y - 15);
    EXPECT_EQ(rcPan.right - rcPan.left, 30);
    const POINT warped{press.x - 15, press.y - 15};
    EXPECT_TRUE(RunAppLoop([&] { return Same(ServerPointer(), warped); }, testenv::kPatientMs))
        << "the pointer is 15 pixels up and left of the press";

    // The round window: its corner shows the view below it, its middle the
    // symbol's black dot.
    EXPECT_TRUE(RunAppLoop(
        [&] {
            ShowDrawn();
            const Pixels pan = ReadScreen(rcPan);
            return pan.size() == 900u && pan[15 * 30 + 15] == 0x000000u;
        },
        testenv::kPatientMs))
        << "the server shows the pan window's symbol";
    const Pixels pan = ReadScreen(rcPan);
    const Pixels view = WindowImage(hwndView);
    ASSERT_EQ(pan.size(), 900u);
    const int nViewWidth = rcView.right - rcView.left;
    for (const POINT corner : {POINT{0, 0}, POINT{29, 0}, POINT{0, 29}, POINT{29, 29}}) {
        const size_t nView =
            size_t((rcPan.top - rcView.top + corner.y) * nViewWidth + rcPan.left - rcView.left + corner.x);
        EXPECT_EQ(pan[size_t(corner.y * 30 + corner.x)], view[nView])
            << "the corner " << corner.x << ", " << corner.y << " shows the view";
    }

    // Our pointer is where the server has it, and at rest nothing scrolls.
    ASSERT_TRUE(RunAppLoop([&] { return Same(OurPointer(), warped); }, testenv::kPatientMs))
        << "our pointer follows the warp";
    const CDPoint atRest = Origin();
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        const Pixels shown = ReadScreen(rcRuler);
        return Differences(shown, WindowImage(pRuler->GetSafeHwnd())) == 0;
    })) << "the ruler shows on the server";
    const Pixels rulerAtRest = ReadScreen(rcRuler);

    // 40 pixels right of the start: five pixels a tick, the drawing moving
    // left, none up or down, the ruler's labels moving with it.
    Xdotool({}, POINT{kWheelPress.x - 15 + 40, kWheelPress.y - 15});
    ASSERT_TRUE(RunAppLoop([&] { return Origin().x <= atRest.x - 40.0; }, testenv::kPatientMs))
        << "the view scrolls right: origin " << Origin().x << " from " << atRest.x;
    EXPECT_TRUE(Same(OurPointer(), POINT{warped.x + 40, warped.y}))
        << OurPointer().x << "," << OurPointer().y << " server " << ServerPointer().x << ","
        << ServerPointer().y << " warped " << warped.x << "," << warped.y << " origin " << Origin().x << ","
        << Origin().y << " rest " << atRest.x << "," << atRest.y;
    Xdotool({}, POINT{kWheelPress.x - 15, kWheelPress.y - 15});
    ASSERT_TRUE(RunAppLoop([&] { return Same(OurPointer(), warped); }, testenv::kPatientMs))
        << "back at the start";
    const CDPoint panned = Origin();
    EXPECT_EQ(panned.y, atRest.y) << "nothing scrolls up or down";
    const double dScrolled = atRest.x - panned.x;
    EXPECT_EQ(std::fmod(dScrolled, 5.0), 0.0) << dScrolled;
    Pixels rulerPanned;
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        rulerPanned = ReadScreen(rcRuler);
        return Differences(rulerPanned, WindowImage(pRuler->GetSafeHwnd())) == 0;
    })) << "the scrolled ruler shows on the server";
    EXPECT_GT(Differences(rulerAtRest, rulerPanned), 0u) << "the ruler's labels moved";
    // The shift that best lays the ruler before over the ruler after is
    // what the view scrolled: its ticks and labels moved left with it.
    int nBest = -1;
    double dBest = -1.0;
    for (int nShift = 0; nShift <= 2 * static_cast<int>(dScrolled); ++nShift) {
        const double dMatch = ShiftedMatch(rulerAtRest, rulerPanned, nRulerWidth, nShift);
        if (dMatch > dBest) {
            dBest = dMatch;
            nBest = nShift;
        }
    }
    EXPECT_NEAR(nBest, dScrolled, 1.0) << "the ruler's labels moved left by what the view scrolled";
    EXPECT_TRUE(IsWindow(hwndPan)) << "moving the pointer does not end panning";
    if (const char* path = std::getenv("KESTRAV_VIEW_GTK_SHOT")) {
        const RECT rcFrame = ScreenRectOf(Frame()->GetSafeHwnd());
        const Pixels screen = ReadScreen(rcFrame);
        EXPECT_TRUE(SavePng(screen, rcFrame.right - rcFrame.left, rcFrame.bottom - rcFrame.top, path));
    }

    const int nSelected = View()->GetSelectionCount();
    Xdotool({"click", "1"});
    ASSERT_TRUE(RunAppLoop([&] { return !IsWindow(hwndPan); }, testenv::kPatientMs))
        << "the click ends panning";
    const POINT back = press;
    EXPECT_TRUE(RunAppLoop([&] { return Same(ServerPointer(), back); }, testenv::kPatientMs))
        << "the pointer is put 15 pixels down and right";
    EXPECT_EQ(View()->GetSelectionCount(), nSelected);
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace viewgtk
