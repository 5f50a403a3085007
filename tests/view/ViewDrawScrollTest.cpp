// Scrolling repaints: after any series of origin moves, each followed by
// the scroll form of UpdateFromBuffer, the window and the off-screen
// picture equal a full repaint at the final origin; the strip composed is
// the uncovered one grown by 8 pixels; no move draws nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/cells/UnitTable.h"
#include "engine/shapes/Shape.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

// A page of 1000 x 800 units (400 x 320 pixels) larger than the window,
// with the grid, boxes and a selected box.
class ViewDrawScroll : public ViewDrawFixture {
protected:
    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        Doc()->SetUnitsIndex(UNIT_MILLIMETERS);
        ShowPage(1000.0, 800.0, 1.0, CPoint(-60, -50));
        SetGridShown(true);
        View()->m_dGridSpacingX = 20.0;
        View()->m_dGridSpacingY = 20.0;
        std::vector<CShape*> boxes;
        for (int i = 0; i < 12; ++i) {
            CShape* pBox = AddLaidOutBox(150.0 + 110.0 * (i % 4), 160.0 + 150.0 * (i / 4), 70.0, 40.0);
            ASSERT_NE(pBox, nullptr);
            boxes.push_back(pBox);
        }
        View()->m_selection.push_back(std::make_unique<CSelItem>(boxes[5], boxes[5]));
    }
};

TEST_F(ViewDrawScroll, ScrollsEndEqualToAFullRepaint)
{
    struct Case {
        const char* id;
        std::vector<CPoint> moves;  // origin steps, pixels
        CRect exposed;              // m_rcScrollExposed after the last step
    };
    const Case cases[] = {
        {"one line down", {CPoint(0, -15)}, CRect(-8, 127, 208, 158)},
        {"one line up", {CPoint(0, 15)}, CRect(-8, -8, 208, 23)},
        {"right", {CPoint(-12, 0)}, CRect(180, -8, 208, 158)},
        {"left", {CPoint(12, 0)}, CRect(-8, -8, 20, 158)},
        {"diagonal", {CPoint(-7, 9)}, CRect(-8, -8, 208, 158)},
        {"series", {CPoint(0, -15), CPoint(3, 0), CPoint(-40, 22), CPoint(5, -5)}, CRect(-8, -8, 208, 158)},
        {"beyond the window", {CPoint(0, -400)}, CRect(-8, -8, 208, 158)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ShowPage(1000.0, 800.0, 1.0, CPoint(-60, -50));
        *View()->GetContext()->GetOrigin() = CDPoint(0.0, -20.0);
        View()->m_ptScrollPos = CDPoint(0.0, -20.0);
        Repaint();
        for (const CPoint& move : c.moves) {
            CDPoint& origin = *View()->GetContext()->GetOrigin();
            origin = CDPoint(origin.x + move.x, origin.y + move.y);
            View()->UpdateFromBuffer(FALSE, nullptr);
            EXPECT_EQ(View()->m_ptScrollPos, origin);
        }
        EXPECT_EQ(View()->m_rcScrollExposed, c.exposed);
        Pump();
        PixelCanvas scrolled(Client().cx, Client().cy);
        ReadWindow(scrolled);
        PixelCanvas scrolledPicture(Client().cx, Client().cy);
        ReadPicture(scrolledPicture);

        Repaint();
        PixelCanvas repainted(Client().cx, Client().cy);
        ReadWindow(repainted);
        PixelCanvas repaintedPicture(Client().cx, Client().cy);
        ReadPicture(repaintedPicture);
        ExpectSameImage(scrolled, repainted);
        ExpectSameImage(scrolledPicture, repaintedPicture);
    }
}

// An origin that has not moved by a whole pixel leaves window, picture and
// the exposed strip as they were.
TEST_F(ViewDrawScroll, NoWholePixelNoRepaint)
{
    const COLORREF kNoise = RGB(20, 120, 220);
    for (double dStep : {0.0, 0.25, -0.75}) {
        SCOPED_TRACE(dStep);
        Repaint();
        PaintWindow(kNoise);
        const CRect sentinel(1, 2, 3, 4);
        View()->m_rcScrollExposed = sentinel;
        const CDPoint before = View()->m_ptScrollPos;
        View()->GetContext()->GetOrigin()->y = before.y + dStep;
        View()->UpdateFromBuffer(FALSE, nullptr);
        Pump();
        PixelCanvas window(Client().cx, Client().cy);
        ReadWindow(window);
        EXPECT_EQ(window.PixelsNot(kNoise).size(), 0u);
        EXPECT_EQ(View()->m_rcScrollExposed, sentinel);
        EXPECT_EQ(View()->m_ptScrollPos, before);
        View()->GetContext()->GetOrigin()->y = before.y;
    }
}

}  // namespace
}  // namespace viewtest
