// The pointer near a grid crossing beside a guide, on an X server through the
// GTK host (xdotool moves it, plain, with Alt held and with Shift held) and
// on the headless host (the test driver): at each mouse message the view's
// window receives, the current point is snapped and constrained as the press
// and the moves will do it, and both hosts answer alike for the same client
// pixel and keys.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "tests/view_gtk/ViewGtkFixture.h"

namespace viewgtk {
namespace {

// What the view made of the last mouse move its window received.
struct Received {
    bool bGot = false;
    POINT pt{0, 0};
    bool bShift = false;
    bool bAlt = false;
    int nCode = -1;
    CDPoint snapped;
    CDPoint constrained;
};

Received g_received;
WNDPROC g_pOldProc = nullptr;
CVelmoraView* g_pView = nullptr;

LRESULT CALLBACK RecordMouse(HWND hwnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_MOUSEMOVE && g_pView != nullptr) {
        CVelmoraView& view = *g_pView;
        Received r;
        r.bGot = true;
        r.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        r.bShift = (wParam & MK_SHIFT) != 0;
        r.bAlt = CVelmoraView::IsAltDown() != FALSE;
        view.m_nMouseFlags = static_cast<UINT>(wParam);
        CDPoint page(r.pt.x, r.pt.y);
        view.GetContext()->DeviceToPagePoint(page);
        view.m_ptCurRaw = view.m_ptCur = page;
        r.nCode = view.SnapCurrentPoint();
        r.snapped = view.m_ptCur;
        r.constrained = view.ConstrainDragPoint();
        g_received = r;
    }
    return CallWindowProc(g_pOldProc, hwnd, nMessage, wParam, lParam);
}

enum class Keys { kPlain, kAlt, kShift };

class ViewGtkSnap : public ViewGtkTest {
protected:
    void TearDown() override
    {
        g_pView = nullptr;
        ViewGtkTest::TearDown();
    }

    // A map in a view, snapping to the grid and the guides, a vertical guide
    // 4 pixels right of a grid crossing; the view's mouse moves recorded.
    // The client pixel 3 right of and 2 below the crossing.
    bool MakeSnapMap(POINT& ptNear)
    {
        if (!MakeMap(kClientWidth, kClientHeight))
            return false;
        CVelmoraView* pView = View();
        CViewContext* pContext = pView->GetContext();
        pView->m_dGridSpacingX = pView->m_dGridSpacingY = 40.0;
        pView->m_snapFlags = {0, 1, 0, 1, 0, 0, 0};
        pView->m_bSnap = 1;
        // The grid crossing nearest the client's middle.
        CDPoint middle(kClientWidth / 2.0, kClientHeight / 2.0);
        pContext->DeviceToPagePoint(middle);
        const double step =
            40.0 * pContext->GetDrawingScale() / pContext->GetPixelsPerUnitX() / pContext->GetZoom();
        const CDPoint crossing(std::round(middle.x / step) * step, std::round(middle.y / step) * step);
        const double pixel = step / 40.0;
        CGroup* pRoot = Page()->GetRootGroup();
        auto pGuide = std::make_unique<CGuide>(pRoot, CDPoint(crossing.x + 4.0 * pixel, 0.0), 0);
        CPaint* pGuideRaw = AddShape(std::move(pGuide));
        pGuideRaw->SetInteractionState(INTERACT_IDLE);
        const CPoint device = pContext->PageToDevicePoint(crossing);
        ptNear = POINT{device.x + 3, device.y + 2};
        // The drag's earlier point, for the constraint.
        CDPoint down(device.x - 30.0, device.y - 10.0);
        pContext->DeviceToPagePoint(down);
        pView->m_ptDown = pView->m_ptPrev = down;
        g_pView = pView;
        g_pOldProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(ViewHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordMouse)));
        pView->SetFocus();
        Pump();
        return g_pOldProc != nullptr;
    }
};

TEST_F(ViewGtkSnap, SnappedAndConstrainedPointsAnswerAsOnTheHeadlessHost)
{
    const Keys cases[] = {Keys::kPlain, Keys::kAlt, Keys::kShift};
    Received headless[3];
    POINT ptNear{};
    ASSERT_TRUE(MakeSnapMap(ptNear));
    HWND hwndView = ViewHwnd();
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const UINT nKey = cases[i] == Keys::kAlt ? VK_MENU : VK_SHIFT;
        m_driver.MoveMouse(hwndView, POINT{5, 5});
        if (cases[i] != Keys::kPlain)
            m_driver.KeyDown(nKey);
        Pump();
        g_received = Received();
        m_driver.MoveMouse(hwndView, ptNear);
        Pump();
        headless[i] = g_received;
        // Another key between, so that releasing Alt opens no menu.
        if (cases[i] == Keys::kAlt)
            m_driver.KeyDown(VK_SHIFT);
        if (cases[i] != Keys::kPlain)
            m_driver.KeyUp(nKey);
        m_driver.KeyUp(VK_SHIFT);
        Pump();
        ASSERT_TRUE(headless[i].bGot);
        EXPECT_EQ(headless[i].pt.x, ptNear.x);
        EXPECT_EQ(headless[i].pt.y, ptNear.y);
        EXPECT_EQ(headless[i].bAlt, cases[i] == Keys::kAlt);
        EXPECT_EQ(headless[i].bShift, cases[i] == Keys::kShift);
    }
    EXPECT_EQ(headless[0].nCode, 3) << "the guide on the grid line";
    EXPECT_EQ(headless[1].nCode, 0) << "Alt turns snapping off";
    EXPECT_EQ(headless[2].nCode, 3);

    // The same map on the desktop.
    platform::SetHost(m_host);
    POINT ptDesk{};
    ASSERT_TRUE(MakeSnapMap(ptDesk));
    ASSERT_EQ(ptDesk.x, ptNear.x);
    ASSERT_EQ(ptDesk.y, ptNear.y);
    hwndView = ViewHwnd();
    RECT rcView{};
    GetWindowRect(hwndView, &rcView);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcView), WindowImage(hwndView)) == 0;
    })) << "the view shows on the server";
    POINT ptScreen = ptNear;
    ClientToScreen(hwndView, &ptScreen);
    POINT ptAway{5, 5};
    ClientToScreen(hwndView, &ptAway);
    const char* keyNames[3] = {nullptr, "alt", "shift"};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        RunTool({"xdotool", "mousemove", std::to_string(ptAway.x), std::to_string(ptAway.y)});
        ASSERT_TRUE(RunLoop([&] { return g_received.bGot && g_received.pt.x == 5 && g_received.pt.y == 5; }));
        if (keyNames[i] != nullptr)
            RunTool({"xdotool", "keydown", keyNames[i]});
        g_received = Received();
        RunTool({"xdotool", "mousemove", std::to_string(ptScreen.x), std::to_string(ptScreen.y)});
        ASSERT_TRUE(RunLoop([&] {
            return g_received.bGot && g_received.pt.x == ptNear.x && g_received.pt.y == ptNear.y;
        })) << "the view received the move";
        const Received desk = g_received;
        if (keyNames[i] != nullptr) {
            if (i == 1)
                RunTool({"xdotool", "keydown", "shift"});
            RunTool({"xdotool", "keyup", keyNames[i]});
            RunTool({"xdotool", "keyup", "shift"});
        }
        EXPECT_EQ(desk.bAlt, headless[i].bAlt);
        EXPECT_EQ(desk.bShift, headless[i].bShift);
        EXPECT_EQ(desk.nCode, headless[i].nCode);
        EXPECT_EQ(desk.snapped.x, headless[i].snapped.x);
        EXPECT_EQ(desk.snapped.y, headless[i].snapped.y);
        EXPECT_EQ(desk.constrained.x, headless[i].constrained.x);
        EXPECT_EQ(desk.constrained.y, headless[i].constrained.y);
    }
}

}  // namespace
}  // namespace viewgtk
