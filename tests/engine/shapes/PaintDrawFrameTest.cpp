// Which area of a shape a drawing pass tests against the update rectangle:
// the frame as the cells place it now, and the stored handle box and bounds
// where they were made, so that a shape whose stored boxes lag behind a
// recalculation (or were never made) still draws where it is.
#include <gtest/gtest.h>

#include "tests/engine/shapes/DrawPage.h"

using namespace drawtest;

namespace {

TEST(PaintDrawFrame, FrameOrStoredBoxesMeetTheUpdateRectangle)
{
    struct Case {
        const char* name;
        CDRect handleBox;  // null: never made
        CDRect bounds;     // null: never made
        CDRect update;
        int expected;
    };
    // The box's frame: 40..80 x 40..60.
    const CDRect nothing;
    const CDRect away(500, 500, 540, 520);
    const Case cases[] = {
        {"no boxes made, frame inside", nothing, nothing, CDRect(50, 45, 70, 55), 1},
        {"no boxes made, frame apart", nothing, nothing, CDRect(100, 100, 150, 150), 0},
        {"no boxes made, the page's corner in the update", nothing, nothing, CDRect(0, 0, 20, 20), 0},
        {"boxes left behind, frame inside", away, away, CDRect(30, 30, 90, 70), 1},
        {"boxes left behind, update on them only", away, away, CDRect(490, 490, 550, 530), 1},
        {"bounds beyond the frame", nothing, CDRect(40, 40, 120, 60), CDRect(100, 45, 110, 55), 1},
        {"handle box beyond the frame", CDRect(38, 38, 82, 62), nothing, CDRect(81, 45, 90, 55), 1},
        {"everything apart", away, away, CDRect(100, 100, 150, 150), 0},
        {"no update rectangle", away, away, nothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 40, 20, 60, 50);
        pShape->SetHandleBox(c.handleBox);
        pShape->SetBounds(CDPoint(c.bounds.left, c.bounds.top), CDPoint(c.bounds.right, c.bounds.bottom));
        page.m_Context.SetInvalidRect(c.update);
        EXPECT_EQ(pShape->CPaint::Draw(), c.expected);
    }
}

// A turned frame counts with its corners on the page.
TEST(PaintDrawFrame, TurnedFrameMeetsWithItsCorners)
{
    CDrawPage page;
    // 100 x 10 turned a quarter: 55..65 x 0..100 on the page.
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 100, 10, 60, 50, 1.5707963267948966);
    pShape->SetHandleBox(CDRect());
    page.m_Context.SetInvalidRect(CDRect(50, 90, 70, 95));
    EXPECT_EQ(pShape->CPaint::Draw(), 1);
    page.m_Context.SetInvalidRect(CDRect(80, 45, 100, 55));
    EXPECT_EQ(pShape->CPaint::Draw(), 0);
}

}  // namespace
