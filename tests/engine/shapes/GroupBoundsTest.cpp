// The bounds of a group: its members' drawn bounds or frames through the
// group's placement, guides left out, the group's own frame when nothing
// answers; the box a group keeps and adds to a caller's, the printable union
// and the extents.
#include <gtest/gtest.h>

#include "tests/engine/shapes/GroupPageFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tolerance matters once a placement is turned: sine and cosine of kPi / 2 are not exactly 1
// and 0, so the corners of a quarter turn come out only nearly whole.
void ExpectBox(const CDPoint& min, const CDPoint& max, const CDPoint& wantMin, const CDPoint& wantMax)
{
    EXPECT_NEAR(min.x, wantMin.x, 1e-9);
    EXPECT_NEAR(min.y, wantMin.y, 1e-9);
    EXPECT_NEAR(max.x, wantMax.x, 1e-9);
    EXPECT_NEAR(max.y, wantMax.y, 1e-9);
}

// Each case builds its own page, runs ComputeBounds once and checks both the answer and the box.
// By hand: with the origin at (200, 150), A's frame becomes (240, 195)-(260, 205) and B's (345,
// 150)-(355, 190), whose union is the "frames" box; the 5 drawn beyond each frame widens it to the
// "drawn" one.
TEST(GroupBounds, ComputeBoundsGathersMembersThroughThePlacement)
{
    // The group's frame is 200 x 100 with its pin at (300, 200): its local
    // origin lies at (200, 150). A spans (40, 45)-(60, 55) of the frame, B
    // (145, 0)-(155, 40); each draws 5 beyond its frame. A guide far away
    // never counts.
    struct Case {
        const char* id;
        double dAngle;
        // 1 gathers the members' frames, whatever they draw; 0 gathers their drawn bounds and
        // falls back to the group's own frame when no member gives any.
        int nFlag;
        bool bMembers;  // false: the guide alone
        bool bDrawA;
        bool bDrawB;
        // Applied after the group's own placement: a shift of 1000 in x turns 240 into 1240 and
        // leaves y alone.
        CTransform outer;
        CDPoint min;
        CDPoint max;
        // 0 marks the fallback to the own frame. A guide alone still gives 1 when frames are asked
        // for, though no box is written, so 1 does not promise that min and max were set.
        int nResult;
    };
    const CTransform none;
    // Lies outside the boxes expected from members or frame, so a pair that was never written
    // shows itself in the "guides-only-frames" case.
    const CDPoint untouched(-7, -7);
    // The quarter turn goes about the pin (300, 200), taking an offset (dx, dy) to (-dy, dx). A's
    // offsets (-60, -5)-(-40, 5) land on (295, 140)-(305, 160), B's (45, -50)-(55, -10) on (310,
    // 245)-(350, 255).
    const Case cases[] = {
        {"frames", 0, 1, true, true, true, none, {240, 150}, {355, 205}, 1},
        {"drawn", 0, 0, true, true, true, none, {235, 145}, {360, 210}, 1},
        {"drawn-one-draws-nothing", 0, 0, true, true, false, none, {235, 190}, {265, 210}, 1},
        {"drawn-none-draws-own-frame", 0, 0, true, false, false, none, {200, 150}, {400, 250}, 0},
        {"frames-whatever-draws", 0, 1, true, false, false, none, {240, 150}, {355, 205}, 1},
        {"outer-transform", 0, 1, true, true, true, CTransform(1000, 0, 0), {1240, 150}, {1355, 205}, 1},
        {"quarter-turn", kPi / 2, 1, true, true, true, none, {295, 140}, {350, 255}, 1},
        {"guides-only-frames", 0, 1, false, true, true, none, untouched, untouched, 1},
        {"guides-only-drawn", 0, 0, false, true, true, none, {200, 150}, {400, 250}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroupPage page;
        CGroup* pGroup = page.AddGroup(200, 100, 300, 200, c.dAngle);
        page.AddGuide(pGroup, 900, 900);
        if (c.bMembers) {
            CBoxShape* pA = page.AddBox(pGroup, 20, 10, 50, 50);
            CBoxShape* pB = page.AddBox(pGroup, 10, 40, 150, 20);
            // Set in the frame cases too, where the expected boxes show that it has no effect.
            pA->m_dGrow = pB->m_dGrow = 5;
            pA->m_bDrawsNothing = !c.bDrawA;
            pB->m_bDrawsNothing = !c.bDrawB;
        }
        CDPoint min = untouched;
        CDPoint max = untouched;
        EXPECT_EQ(pGroup->ComputeBounds(c.outer, min, max, c.nFlag), c.nResult);
        ExpectBox(min, max, c.min, c.max);
    }
}

// The inner group's answer of 0 is what makes the parent drop it: its fallback frame, (275,
// 275)-(325, 325), would otherwise stretch the parent's box to 325.
TEST(GroupBounds, NestedGroupWithoutDrawingIsLeftOutByItsParent)
{
    CGroupPage page;
    // Pin (200, 200) at the middle of a 400 x 400 frame puts the local origin on the page's, so
    // positions inside this group read as page positions.
    CGroup* pOuter = page.AddGroup(400, 400, 200, 200);
    CBoxShape* pBox = page.AddBox(pOuter, 20, 20, 100, 100);
    CGroup* pInner = page.AddGroup(pOuter, 50, 50, 300, 300);
    page.AddGuide(pInner, 10, 10);
    CDPoint min;
    CDPoint max;
    EXPECT_EQ(pOuter->ComputeBounds(CTransform(), min, max, 0), 1);
    ExpectBox(min, max, {90, 90}, {110, 110});
    // Once the inner group holds a drawn shape, it counts.
    page.AddBox(pInner, 10, 10, 25, 25);
    EXPECT_EQ(pOuter->ComputeBounds(CTransform(), min, max, 0), 1);
    // The new box spans (20, 20)-(30, 30) in the inner frame, whose origin lies at (275, 275),
    // hence 305 as the far corner.
    ExpectBox(min, max, {90, 90}, {305, 305});
    pBox->m_bDrawsNothing = true;
    EXPECT_EQ(pOuter->ComputeBounds(CTransform(), min, max, 0), 1);
    ExpectBox(min, max, {295, 295}, {305, 305});
}

// The members' boxes are set by hand, so the expected unions follow from those numbers and not
// from the 1 x 1 frames.
TEST(GroupBounds, BoundsRectKeepsTheGroupsBoxAndAddsItToTheCallers)
{
    CGroupPage page;
    CGroup* pGroup = page.AddGroup(100, 100, 50, 50);
    page.AddBox(pGroup, 1, 1, 0, 0)->SetBounds(CDPoint(10, 20), CDPoint(30, 40));
    page.AddBox(pGroup, 1, 1, 0, 0)->SetBounds(CDPoint(50, 0), CDPoint(60, 25));
    page.AddGuide(pGroup, 500, 500)->SetBounds(CDPoint(500, 500), CDPoint(510, 510));
    CDPoint min;
    CDPoint max;
    // TRUE says that the pair holds no box yet: the first box found replaces it and clears the
    // flag, and later ones widen it. Min and max are therefore carried on, unreset, into the
    // second group's call.
    BOOL bFirst = TRUE;
    EXPECT_EQ(pGroup->GetBoundsRect(min, max, bFirst), 1);
    EXPECT_FALSE(bFirst);
    ExpectBox(min, max, {10, 0}, {60, 40});
    ExpectBox(pGroup->GetStoredBoundsMin(), pGroup->GetStoredBoundsMax(), {10, 0}, {60, 40});

    // A second group widens what the first gave.
    CGroup* pOther = page.AddGroup(100, 100, 50, 50);
    page.AddBox(pOther, 1, 1, 0, 0)->SetBounds(CDPoint(-5, 100), CDPoint(0, 110));
    EXPECT_EQ(pOther->GetBoundsRect(min, max, bFirst), 1);
    // (10, 0)-(60, 40) joined with (-5, 100)-(0, 110): the low x and the high y come from the new
    // group, the rest from the first.
    ExpectBox(min, max, {-5, 0}, {60, 110});

    // Guides alone: the group keeps its frame on the page as its box and
    // leaves the caller's pair as it was.
    CGroup* pGuides = page.AddGroup(40, 20, 100, 100);
    page.AddGuide(pGuides, 5, 5);
    CDPoint keepMin(1, 2);
    CDPoint keepMax(3, 4);
    BOOL bStillFirst = TRUE;
    EXPECT_EQ(pGuides->GetBoundsRect(keepMin, keepMax, bStillFirst), 0);
    // The flag must stay TRUE along with the answer 0, or the next shape would widen a pair that
    // holds no real box.
    EXPECT_TRUE(bStillFirst);
    ExpectBox(keepMin, keepMax, {1, 2}, {3, 4});
    ExpectBox(pGuides->GetStoredBoundsMin(), pGuides->GetStoredBoundsMax(), {80, 90}, {120, 110});
}

// One call on the outermost group refreshes the stored boxes at both levels. They are in page
// units: pDeep spans 45 to 55 in the inner frame, whose origin lies at (250, 250), and is stored
// as 295 to 305. The outer box then joins pBox's 87 to 113 with the inner group's box.
TEST(GroupBounds, UpdateBoundsReachesNestedMembers)
{
    CGroupPage page;
    CGroup* pOuter = page.AddGroup(400, 400, 200, 200);
    CBoxShape* pBox = page.AddBox(pOuter, 20, 20, 100, 100);
    pBox->m_dGrow = 3;
    CGroup* pInner = page.AddGroup(pOuter, 100, 100, 300, 300);
    CBoxShape* pDeep = page.AddBox(pInner, 10, 10, 50, 50);
    pOuter->UpdateBounds();
    ExpectBox(pBox->GetStoredBoundsMin(), pBox->GetStoredBoundsMax(), {87, 87}, {113, 113});
    ExpectBox(pDeep->GetStoredBoundsMin(), pDeep->GetStoredBoundsMax(), {295, 295}, {305, 305});
    ExpectBox(pInner->GetStoredBoundsMin(), pInner->GetStoredBoundsMax(), {295, 295}, {305, 305});
    ExpectBox(pOuter->GetStoredBoundsMin(), pOuter->GetStoredBoundsMax(), {87, 87}, {305, 305});
}

// A non-printing member drops out alone, while a non-printing group takes its members with it,
// even those that print, and leaves the caller's pair and the answer 0 behind.
TEST(GroupBounds, UnionLeavesOutNonPrintingShapes)
{
    struct Case {
        const char* id;
        bool bGroupNonPrinting;
        bool bMemberNonPrinting;
        int nResult;
        CDPoint min;
        CDPoint max;
    };
    const Case cases[] = {
        {"all", false, false, 1, {10, 20}, {60, 40}},
        {"member-non-printing", false, true, 1, {50, 20}, {60, 25}},
        {"group-non-printing", true, false, 0, {-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroupPage page;
        CGroup* pGroup = page.AddGroup(100, 100, 50, 50);
        CBoxShape* pA = page.AddBox(pGroup, 1, 1, 0, 0);
        pA->SetBounds(CDPoint(10, 30), CDPoint(30, 40));
        page.AddBox(pGroup, 1, 1, 0, 0)->SetBounds(CDPoint(50, 20), CDPoint(60, 25));
        pGroup->SetNonPrinting(c.bGroupNonPrinting);
        pA->SetNonPrinting(c.bMemberNonPrinting);
        // With bFirst TRUE these values must not enter the union; if they did, the low corner
        // would stay at (-1, -1) in the first two cases.
        CDPoint min(-1, -1);
        CDPoint max(-1, -1);
        BOOL bFirst = TRUE;
        EXPECT_EQ(pGroup->UnionBounds(min, max, bFirst), c.nResult);
        ExpectBox(min, max, c.min, c.max);
    }
}

// Unlike ComputeBounds, GetExtents has no fallback to the group's frame, here (-500, -500)-(500,
// 500): an empty group answers 0 and leaves the pair alone.
TEST(GroupBounds, ExtentsAreTheMembersOnly)
{
    CGroupPage page;
    CGroup* pGroup = page.AddGroup(1000, 1000, 0, 0);
    CDPoint min(-1, -1);
    CDPoint max(-1, -1);
    EXPECT_EQ(pGroup->GetExtents(min, max), 0);
    ExpectBox(min, max, {-1, -1}, {-1, -1});
    page.AddBox(pGroup, 1, 1, 0, 0)->SetBounds(CDPoint(10, 30), CDPoint(30, 40));
    page.AddBox(pGroup, 1, 1, 0, 0)->SetBounds(CDPoint(50, 20), CDPoint(60, 25));
    EXPECT_EQ(pGroup->GetExtents(min, max), 1);
    // There is no first flag here: the pair is replaced, not widened, since the earlier (-1, -1)
    // no longer shows in the low corner.
    ExpectBox(min, max, {10, 20}, {60, 40});
}

}  // namespace
