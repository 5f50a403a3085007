// Dragging objects on an X server through the GTK host: xdotool drags a box
// 120 pixels to the right (while the button is held the server shows the
// moved outline over the unchanged drawing), drags a size handle with
// Shift and drags a copy with Ctrl. After the last release the server shows
// exactly what the headless host shows after the same gestures through the
// test driver: nothing of the outlines is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "tests/view_gtk/ViewGtkFixture.h"

namespace viewgtk {
namespace {

constexpr int kDragClientWidth = 640;
constexpr int kDragClientHeight = 480;
// Pixels per step of a drag: the pointer's path as a hand gives it.
constexpr int kStep = 10;

struct Gesture {
    POINT from;
    POINT to;
    const char* key;  // held from before the press to after the release; null for none
};

class ViewGtkDrag : public ViewGtkTest {
protected:
    // The fixture's map with snapping off and its middle box filled, so that
    // a press anywhere inside it takes it.
    CShape* MakeDragMap()
    {
        if (!MakeMap(kDragClientWidth, kDragClientHeight))
            return nullptr;
        View()->m_bSnap = 0;
        CShape* pMiddle = static_cast<CShape*>(View()->GetPageGroup()->GetMember(1));
        pMiddle->GetSection(0)->Filled.SetValue(1);
        pMiddle->UpdateBounds();
        View()->InvalidateRect(nullptr, FALSE);
        View()->SetFocus();
        Pump();
        return pMiddle;
    }
    POINT ClientOf(const CDPoint& pt) const
    {
        const CPoint p = View()->GetContext()->PageToDevicePoint(pt);
        return POINT{p.x, p.y};
    }
    int Mode() const { return View()->GetContext()->GetInteractionMode(); }
    int Count() const { return View()->GetPageGroup()->GetMemberCount(); }

    // The three gestures on the middle box: a move, a Shift resize by the
    // corner handle, a Ctrl copy.
    std::vector<Gesture> Gestures(CShape* pMiddle) const
    {
        const POINT centre = ClientOf(CDPoint(pMiddle->GetTransformCells()->PinX.GetValue(),
                                              pMiddle->GetTransformCells()->PinY.GetValue()));
        const POINT moved{centre.x + 120, centre.y};
        return {{centre, moved, nullptr},
                {POINT{}, POINT{}, "shift"},
                {moved, POINT{moved.x, moved.y + 90}, "ctrl"}};
    }
    // The corner handle of the box where it is after the move.
    POINT Corner(CShape* pMiddle) const { return ClientOf(pMiddle->GetHandlePagePoint(4)); }

    static std::vector<POINT> Path(POINT from, POINT to)
    {
        std::vector<POINT> path;
        const int dx = to.x - from.x;
        const int dy = to.y - from.y;
        const int n = std::max(std::abs(dx), std::abs(dy)) / kStep + 1;
        for (int i = 1; i <= n; ++i)
            path.push_back(POINT{from.x + dx * i / n, from.y + dy * i / n});
        return path;
    }
    static UINT VirtualKey(const char* key) { return std::string(key) == "shift" ? VK_SHIFT : VK_CONTROL; }
};

TEST_F(ViewGtkDrag, MoveResizeAndCopyShowTheHeadlessPictureAndNoOutlineAfterwards)
{
    // The headless host's picture after the gestures through the driver.
    CShape* pMiddle = MakeDragMap();
    ASSERT_NE(pMiddle, nullptr);
    HWND hwndHeadless = ViewHwnd();
    const int nCount = Count();
    std::vector<Gesture> gestures = Gestures(pMiddle);
    for (size_t g = 0; g < gestures.size(); ++g) {
        Gesture gesture = gestures[g];
        if (g == 1)
            gesture =
                Gesture{Corner(pMiddle), POINT{Corner(pMiddle).x + 40, Corner(pMiddle).y + 24}, "shift"};
        m_driver.Advance(1000);
        if (gesture.key != nullptr)
            m_driver.KeyDown(VirtualKey(gesture.key));
        m_driver.MoveMouse(hwndHeadless, gesture.from);
        m_driver.ButtonDown(hwndHeadless, gesture.from);
        for (POINT pt : Path(gesture.from, gesture.to))
            m_driver.MoveMouse(hwndHeadless, pt);
        m_driver.ButtonUp(hwndHeadless, gesture.to);
        if (gesture.key != nullptr)
            m_driver.KeyUp(VirtualKey(gesture.key));
        Pump();
        ASSERT_EQ(Mode(), modeIdle) << "gesture " << g;
        gestures[g] = gesture;
    }
    ASSERT_EQ(Count(), nCount + 1) << "the Ctrl drag made a copy";
    const Pixels expected = HeadlessPicture(hwndHeadless);
    ASSERT_FALSE(expected.empty());

    // The same map in a new frame of the same size, on the desktop.
    platform::SetHost(m_host);
    pMiddle = MakeDragMap();
    ASSERT_NE(pMiddle, nullptr);
    HWND hwndView = ViewHwnd();
    ASSERT_NE(hwndView, hwndHeadless);
    RECT rcView{};
    GetWindowRect(hwndView, &rcView);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcView), WindowImage(hwndView)) == 0;
    })) << "the view shows on the server";

    for (size_t g = 0; g < gestures.size(); ++g) {
        const Gesture& gesture = gestures[g];
        if (gesture.key != nullptr)
            Xdotool({"keydown", gesture.key});
        Xdotool({}, gesture.from);
        const Pixels before = ReadScreen(rcView);
        Xdotool({"mousedown", "1"});
        ASSERT_TRUE(RunAppLoop([&] { return Mode() != modeIdle; })) << "gesture " << g << " pressed";
        for (POINT pt : Path(gesture.from, gesture.to))
            Xdotool({}, pt);
        if (g == 0) {
            // The button is held: the moved outline shows over the drawing,
            // which itself has not moved.
            ASSERT_TRUE(RunAppLoop([&] { return Mode() == modeMoveObjects; }));
            ASSERT_TRUE(RunLoop([&] {
                ShowDrawn();
                return Differences(ReadScreen(rcView), before) > 0;
            })) << "the outline shows while the button is held";
            if (const char* path = std::getenv("KESTRAV_VIEW_GTK_DRAG_SHOT")) {
                EXPECT_TRUE(SavePng(ReadScreen(rcView), rcView.right - rcView.left,
                                    rcView.bottom - rcView.top, path));
            }
        }
        Xdotool({"mouseup", "1"});
        if (gesture.key != nullptr)
            Xdotool({"keyup", gesture.key});
        ASSERT_TRUE(RunAppLoop([&] { return Mode() == modeIdle; })) << "gesture " << g << " released";
        EXPECT_EQ(GetCapture(), nullptr);
    }
    ASSERT_EQ(Count(), nCount + 1);

    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcView), expected) == 0;
    })) << "the server shows the headless picture: no outline is left";
    if (const char* path = std::getenv("KESTRAV_VIEW_GTK_SHOT")) {
        EXPECT_TRUE(
            SavePng(ReadScreen(rcView), rcView.right - rcView.left, rcView.bottom - rcView.top, path));
    }
}

}  // namespace
}  // namespace viewgtk
