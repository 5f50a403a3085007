// Hand panning through the headless driver: the drawing follows the
// pointer (the origin moves by each step of the pointer); the uncovered
// strips show the desk, the page and its border and no objects, which
// appear at the release, after which the window equals a full repaint; a
// disabled bar holds its direction; past the ranges free scrolling extends
// them and without it the pan stops at the end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/cells/UnitTable.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

// A page of 1000 x 800 units (400 x 320 pixels) larger than the 200 x 150
// window, its top-left corner above and left of the window.
class ViewHandPan : public ViewDrawFixture {
protected:
    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        Doc()->SetUnitsIndex(UNIT_MILLIMETERS);
        Reset();
    }
    void Reset()
    {
        ShowPage(1000.0, 800.0, 1.0, CPoint(-60, -50));
        View()->UpdateBars();
        View()->GetContext()->SetTool(TOOL_SCROLL_HAND);
        Repaint();
    }
    CDPoint Origin() const { return *View()->GetContext()->GetOrigin(); }
    std::unique_ptr<PixelCanvas> Window() const
    {
        auto pCanvas = std::make_unique<PixelCanvas>(Client().cx, Client().cy);
        ReadWindow(*pCanvas);
        return pCanvas;
    }
    std::unique_ptr<PixelCanvas> Repainted()
    {
        Repaint();
        return Window();
    }
    // Presses at from and moves through the points, the button held.
    void PanThrough(POINT from, const std::vector<POINT>& moves)
    {
        // Past the double-click time: each press is a press of its own.
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), from);
        m_driver.ButtonDown(ViewHwnd(), from);
        m_driver.RunUntilIdle();
        for (const POINT& pt : moves) {
            m_driver.MoveMouse(ViewHwnd(), pt);
            m_driver.RunUntilIdle();
        }
    }
    void ReleaseAt(POINT pt)
    {
        m_driver.ButtonUp(ViewHwnd(), pt);
        Pump();
    }
};

// Each step moves the origin by the pointer's step: the page point under
// the pointer stays under it. Without objects in the strips the window
// equals a full repaint at every step; so it does after the release.
TEST_F(ViewHandPan, DrawingFollowsThePointer)
{
    AddLaidOutBox(300.0, 250.0, 80.0, 50.0);
    Repaint();
    struct Case {
        const char* id;
        std::vector<POINT> moves;
    };
    const Case kCases[] = {
        {"left", {POINT{90, 75}, POINT{80, 75}, POINT{60, 75}}},
        {"up", {POINT{100, 70}, POINT{100, 55}}},
        {"diagonal", {POINT{95, 70}, POINT{80, 64}, POINT{66, 40}}},
        {"back and forth", {POINT{110, 80}, POINT{90, 70}, POINT{105, 77}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Reset();
        const POINT from{100, 75};
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), from);
        m_driver.ButtonDown(ViewHwnd(), from);
        m_driver.RunUntilIdle();
        ASSERT_EQ(View()->GetContext()->GetInteractionMode(), modePan);
        POINT prev = from;
        for (const POINT& pt : c.moves) {
            const CDPoint before = Origin();
            m_driver.MoveMouse(ViewHwnd(), pt);
            m_driver.RunUntilIdle();
            EXPECT_EQ(Origin().x - before.x, pt.x - prev.x);
            EXPECT_EQ(Origin().y - before.y, pt.y - prev.y);
            EXPECT_EQ(View()->m_ptScrollPos, Origin());
            prev = pt;
        }
        ReleaseAt(prev);
        EXPECT_EQ(View()->GetContext()->GetInteractionMode(), modeIdle);
        EXPECT_EQ(m_driver.Capture(), nullptr);
        const auto pReleased = Window();
        ExpectSameImage(*pReleased, *Repainted());
    }
}

// The strips hold the desk, the page and the page's border only: an object
// the pan uncovers is missing from the strip until the release draws it.
TEST_F(ViewHandPan, StripsShowNoObjectsUntilTheRelease)
{
    const POINT from{100, 75};
    const std::vector<POINT> moves{POINT{120, 75}, POINT{140, 80}};
    // Without objects: the panned window is what a repaint shows.
    PanThrough(from, moves);
    const auto pBare = Window();
    ExpectSameImage(*pBare, *Repainted());
    ReleaseAt(moves.back());

    // A box just left of the window, which the pan brings into the strip.
    Reset();
    AddLaidOutBox(100.0, 250.0, 60.0, 40.0);
    Repaint();
    PanThrough(from, moves);
    ExpectSameImage(*Window(), *pBare);
    ReleaseAt(moves.back());
    const auto pReleased = Window();
    ExpectSameImage(*pReleased, *Repainted());
    bool bDiffers = false;
    for (int y = 0; y < Client().cy && !bDiffers; ++y) {
        for (int x = 0; x < 40 && !bDiffers; ++x)
            bDiffers = pReleased->Pixel(x, y) != pBare->Pixel(x, y);
    }
    EXPECT_TRUE(bDiffers) << "the box appears in the strip at the release";
}

// A disabled bar holds its direction: a diagonal pan moves only along the
// other one.
TEST_F(ViewHandPan, DisabledBarHoldsItsDirection)
{
    CScrollBar* pHorz = View()->GetFrameBar(SB_HORZ);
    ASSERT_NE(pHorz, nullptr);
    pHorz->EnableWindow(FALSE);
    const CDPoint before = Origin();
    PanThrough(POINT{100, 75}, {POINT{80, 60}, POINT{60, 50}});
    EXPECT_EQ(Origin().x, before.x);
    EXPECT_EQ(Origin().y - before.y, -25.0);
    ReleaseAt(POINT{60, 50});
    {
        const auto pPanned = Window();
        ExpectSameImage(*pPanned, *Repainted());
    }
    pHorz->EnableWindow(TRUE);
}

// Past the end of a bar: free scrolling extends the range and the drawing
// keeps following; without it the pan stops at the end.
TEST_F(ViewHandPan, PastTheRanges)
{
    for (bool bFree : {true, false}) {
        SCOPED_TRACE(bFree ? "free scrolling" : "no free scrolling");
        Reset();
        View()->m_bExtendScroll = bFree ? 1 : 0;
        CScrollBar* pVert = View()->GetFrameBar(SB_VERT);
        ASSERT_NE(pVert, nullptr);
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        ASSERT_TRUE(pVert->GetScrollInfo(&si, SIF_ALL));
        const int nRoomDown = si.nPos - si.nMin;
        const CDPoint before = Origin();
        // The pointer goes down by more than the bar can go up.
        std::vector<POINT> moves;
        for (int y = 75 + 40; y <= 75 + 40 * 30; y += 40)
            moves.push_back(POINT{100, y});
        PanThrough(POINT{100, 75}, moves);
        const double dMoved = Origin().y - before.y;
        if (bFree) {
            EXPECT_EQ(dMoved, moves.back().y - 75);
            SCROLLINFO after{};
            after.cbSize = sizeof(after);
            ASSERT_TRUE(pVert->GetScrollInfo(&after, SIF_ALL));
            EXPECT_LT(after.nMin, si.nMin) << "the range grew";
        } else {
            EXPECT_EQ(dMoved, nRoomDown);
        }
        ReleaseAt(moves.back());
        {
            const auto pPanned = Window();
            ExpectSameImage(*pPanned, *Repainted());
        }
    }
    View()->m_bExtendScroll = 1;
}

}  // namespace
}  // namespace viewtest
