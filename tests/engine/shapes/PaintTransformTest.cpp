// Coordinate spaces of a shape: local, parent and page mappings against a
// direct reference, their round trips, the local-pin cache, and the
// transform cascade through nested groups.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/cells/EngineMath.h"
#include "engine/shapes/TransformOps.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// The mapping from local to page coordinates, written out directly:
// page = outer.pos + R(outer.angle) F_outer (pin + R(angle) F (p - locpin)).
CDPoint Reference(const CTransform& shape, CDPoint locPin, const CTransform& outer, CDPoint p)
{
    // The order is fixed: move the local pin to the origin, flip, rotate, then add the pin.
    // Flipping after the rotation would turn the shape the other way.
    double x = (p.x - locPin.x) * shape.flipX;
    double y = (p.y - locPin.y) * shape.flipY;
    double px = shape.x + x * std::cos(shape.angle) - y * std::sin(shape.angle);
    double py = shape.y + x * std::sin(shape.angle) + y * std::cos(shape.angle);
    // The outer flip acts on the point already in parent space, pin included, and comes before the
    // outer rotation.
    px *= outer.flipX;
    py *= outer.flipY;
    return CDPoint(outer.x + px * std::cos(outer.angle) - py * std::sin(outer.angle),
                   outer.y + px * std::sin(outer.angle) + py * std::cos(outer.angle));
}

void Place(CTestShape& shape, const CTransform& t, CDPoint locPin)
{
    CTransformCells* pXform = shape.GetTransformCells();
    pXform->Width.SetValue(80.0);
    pXform->Height.SetValue(40.0);
    pXform->PinX.SetValue(t.x);
    pXform->PinY.SetValue(t.y);
    pXform->Angle.SetValue(t.angle);
    // The cells store a flip as 0 or 1 while the transform stores it as a factor of 1 or -1, hence
    // the conversion.
    pXform->FlipX.SetValue(t.flipX < 0 ? 1 : 0);
    pXform->FlipY.SetValue(t.flipY < 0 ? 1 : 0);
    pXform->LocPinX.SetValue(locPin.x);
    pXform->LocPinY.SetValue(locPin.y);
    // The mappings read the cached local pin and not the cells, so without this call the shape
    // would still be placed by its old local pin.
    shape.UpdateLocPinCache();
}

TEST(PaintTransform, LocalToPageMatchesTheReferenceAndRoundTrips)
{
    struct Row {
        const char* id;
        CTransform shape;
        CTransform outer;
    };
    // The rows add one ingredient at a time: pin, angle, flips, then an outer frame with its own
    // move, angle and flips. The first failing id therefore hints at the faulty step.
    const Row rows[] = {
        {"identity", CTransform(0, 0, 0), CTransform()},
        {"pin-only", CTransform(100, 50, 0), CTransform()},
        {"rotated", CTransform(100, 50, 0.5), CTransform()},
        {"flip-x", CTransform(100, 50, 0, -1, 1), CTransform()},
        {"flip-y-rotated", CTransform(-30, 70, -2.0, 1, -1), CTransform()},
        {"flip-both-half-pi", CTransform(10, 20, kEngineHalfPi, -1, -1), CTransform()},
        {"outer-moved", CTransform(100, 50, 0.3), CTransform(400, -200, 0)},
        {"outer-rotated", CTransform(100, 50, 0.3, -1, 1), CTransform(5, 6, 1.2)},
        {"outer-flip-y-pi6", CTransform(100, 50, 0.4), CTransform(7, 8, kEnginePi / 6, 1, -1)},
        {"outer-flip-x", CTransform(100, 50, -0.8, 1, -1), CTransform(-50, 0, 2.5, -1, 1)},
        {"outer-flip-both", CTransform(1, 2, 3.0, -1, -1), CTransform(9, 9, -1.0, -1, -1)},
        {"outer-flip-no-angle", CTransform(100, 50, 0.7), CTransform(30, 40, 0, -1, 1)},
    };
    // Off the centre of the 80 by 40 box, which is (40, 20), so a mapping that wrongly assumed a
    // centred pin would fail.
    const CDPoint locPin(20.0, 10.0);
    // The box origin, the local pin itself, the far corner, and a point outside the box, since the
    // mappings are not limited to the frame.
    const CDPoint points[] = {CDPoint(0, 0), CDPoint(20, 10), CDPoint(80, 40), CDPoint(-3.5, 17.25)};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CTestShape shape;
        Place(shape, row.shape, locPin);
        shape.SetParentTransform(row.outer);
        for (const CDPoint& p : points) {
            const CDPoint expected = Reference(row.shape, locPin, row.outer, p);
            const CDPoint page = shape.LocalToPage(p);
            EXPECT_NEAR(page.x, expected.x, 1e-9);
            EXPECT_NEAR(page.y, expected.y, 1e-9);
            // Feeds the computed page point back, not the reference, so this checks that the two
            // mappings undo each other.
            const CDPoint back = shape.PageToLocal(page);
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
}

TEST(PaintTransform, PinAndLocalPinPlaceTheFrame)
{
    CTestShape shape;
    Place(shape, CTransform(100, 50, 0), CDPoint(20, 10));
    CDPoint result;
    // With an identity outer transform the result stays in parent space. The local pin lands on
    // the pin, and (0, 0) lands at (100 - 20, 50 - 10) = (80, 40).
    shape.LocalToParent(result, CTransform(), CDPoint(20, 10));
    EXPECT_EQ(result, CDPoint(100, 50));
    shape.LocalToParent(result, CTransform(), CDPoint(0, 0));
    EXPECT_EQ(result, CDPoint(80, 40));
}

TEST(PaintTransform, FlipXWithAQuarterTurn)
{
    CTestShape shape;
    Place(shape, CTransform(100, 50, kEngineHalfPi, -1, 1), CDPoint(20, 10));
    CDPoint result;
    // The point lies (1, 0) from the local pin. The flip makes that (-1, 0), the quarter turn (0,
    // -1), and adding the pin gives (100, 49). Rotating before flipping would give y = 51.
    shape.LocalToParent(result, CTransform(), CDPoint(21, 10));
    EXPECT_NEAR(result.x, 100.0, 1e-9);
    EXPECT_NEAR(result.y, 49.0, 1e-9);
    CDPoint back;
    shape.ParentToLocal(back, CTransform(), result);
    EXPECT_NEAR(back.x, 21.0, 1e-9);
    EXPECT_NEAR(back.y, 10.0, 1e-9);
}

TEST(PaintTransform, OuterTransformEqualsTwoSeparateSteps)
{
    CTestShape shape;
    Place(shape, CTransform(100, 50, 0.25), CDPoint(20, 10));
    const CTransform outer(30, -40, kEnginePi / 6, 1, -1);
    CDPoint once;
    shape.LocalToParent(once, outer, CDPoint(5, 6));
    CDPoint first;
    shape.LocalToParent(first, CTransform(), CDPoint(5, 6));
    // Wraps the point as a transform with no angle or flip, so that ApplyTransform carries it
    // through the outer frame as a plain position.
    CTransform step(first.x, first.y, 0.0);
    ApplyTransform(step, outer);
    EXPECT_NEAR(once.x, step.x, 1e-9);
    EXPECT_NEAR(once.y, step.y, 1e-9);
}

TEST(PaintTransform, ApplyWithAFlippedOuterFrame)
{
    CTransform inner(2, 3, 0.5, 1, 1);
    // The outer X flip mirrors the position before the move: x = 10 - 2 = 8, y = 20 + 3 = 23. A
    // mirror reverses the sense of rotation, so 0.5 becomes -0.5, and the flip passes to the inner
    // transform.
    ApplyTransform(inner, CTransform(10, 20, 0, -1, 1));
    EXPECT_EQ(inner.x, 8.0);
    EXPECT_EQ(inner.y, 23.0);
    EXPECT_EQ(inner.angle, -0.5);
    EXPECT_EQ(inner.flipX, -1);
    EXPECT_EQ(inner.flipY, 1);
}

TEST(PaintTransform, MappingsUseTheLocalPinCacheNotTheCells)
{
    CTestShape shape;
    Place(shape, CTransform(100, 50, 0), CDPoint(20, 10));
    // The cache holds the local pin negated, ready to be added to a local point.
    EXPECT_EQ(shape.GetLocPinCache(), CDPoint(-20, -10));
    // The cells change; until the cache is refreshed the mapping keeps the
    // old local pin.
    shape.GetTransformCells()->LocPinX.SetValue(40.0);
    EXPECT_EQ(shape.LocalToPage(CDPoint(20, 10)), CDPoint(100, 50));
    shape.UpdateLocPinCache();
    EXPECT_EQ(shape.GetLocPinCache(), CDPoint(-40, -10));
    EXPECT_EQ(shape.LocalToPage(CDPoint(40, 10)), CDPoint(100, 50));
    // Writes the cache alone; the cells still say (40, 10). The mapping now treats (1, 2) as the
    // local pin.
    shape.SetLocPinCache(-1.0, -2.0);
    EXPECT_EQ(shape.LocalToPage(CDPoint(1, 2)), CDPoint(100, 50));
    // The page pin is the local pin from the cells sent through the mapping with the cached one:
    // 100 + (40 - 1) = 139 and 50 + (10 - 2) = 58. It equals the pin only while cells and cache
    // agree.
    EXPECT_EQ(shape.GetPagePin(), CDPoint(139, 58));
}

TEST(PaintTransform, EvalLocPinFollowsRelativeCellsOnly)
{
    CTestShape shape;
    CTransformCells* pXform = shape.GetTransformCells();
    pXform->Width.SetValue(80.0);
    pXform->Height.SetValue(40.0);
    // Half of the width 80 gives 40 once evaluated. LocPinY is a plain value, so the evaluation
    // leaves its 7 alone.
    pXform->LocPinX.SetRelative(&pXform->Width, 0.5);
    pXform->LocPinY.SetValue(7.0);
    shape.EvalLocPin();
    EXPECT_EQ(pXform->LocPinX.GetValue(), 40.0);
    EXPECT_EQ(pXform->LocPinY.GetValue(), 7.0);
}

TEST(PaintTransform, AnchorFrameRoundTrips)
{
    CTestShape shape;
    Place(shape, CTransform(100, 50, 0.9, -1, 1), CDPoint(20, 10));
    shape.SetParentTransform(CTransform(3, 4, -0.4, 1, -1));
    CDPoint page;
    shape.AnchorLocalToParent(page, shape.GetParentTransform(), CDPoint(12, -5));
    // Shows only that the two anchor mappings are inverses under flips and rotations on both
    // levels; where the anchor frame lies is not checked.
    const CDPoint back = shape.PageToAnchorLocal(page);
    EXPECT_NEAR(back.x, 12.0, 1e-9);
    EXPECT_NEAR(back.y, -5.0, 1e-9);
}

// A member of a nested group reaches the page through every level: the
// member's page point equals the group's page point of the member's point in
// the group's space.
TEST(PaintTransform, GroupsCascadeTheirTransformToMembers)
{
    CShapePage page;
    CGroup* pGroup = page.m_pGroup;
    CTransformCells* pXform = pGroup->GetTransformCells();
    pXform->Angle.SetValue(0.6);
    pXform->FlipY.SetValue(1);
    // Set on the root alone, after the group's cells have changed. The members below must receive
    // it through the group without a call of their own.
    page.m_pRoot->SetParentTransform(CTransform(10, 20, 0.1));

    for (CTestShape* pMember : {page.m_pMemberA, page.m_pMemberB}) {
        EXPECT_EQ(pMember->GetParentTransform(), pGroup->GetLocalToPageTransform());
        CDPoint inGroup;
        // The identity outer transform limits this to the member's own step, giving a point in the
        // group's space that the group can then map to the page.
        pMember->LocalToParent(inGroup, CTransform(), CDPoint(3, 4));
        const CDPoint expected = pGroup->LocalToPage(inGroup);
        const CDPoint actual = pMember->LocalToPage(CDPoint(3, 4));
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
    }
    CDPoint center = page.m_pMemberA->GetParentCenter();
    EXPECT_EQ(center, CDPoint(100, 100));
    // The centre in the group's space, mapped by the group, must agree with the centre the member
    // works out through its own parent transform.
    const CDPoint pageCenter = page.m_pMemberA->GetPageCenter();
    const CDPoint viaGroup = pGroup->LocalToPage(center);
    EXPECT_NEAR(pageCenter.x, viaGroup.x, 1e-9);
    EXPECT_NEAR(pageCenter.y, viaGroup.y, 1e-9);
}

}  // namespace
