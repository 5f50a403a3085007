// The path shape's placement changes: the text block follows the parent
// transform and flips, flips mirror the vertices on the page, and moving the
// local origin to the bounds keeps the geometry where it is.
#include <gtest/gtest.h>

#include <vector>

#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Tolerance for comparing page coordinates and angles that went through sines, cosines and
// additions. Values that must not have been touched at all are compared with EXPECT_EQ instead.
constexpr double kEps = 1e-9;

// Each test adds its own path shape to a fresh page. The usual pattern is to read the vertices in
// page coordinates, change the placement, read them again and compare.
class ShapeFlip : public ::testing::Test {
protected:
    CShape* AddPathShape(CGroup* pGroup)
    {
        // The shape is 100 x 50 with its pin at (200, 100) in the parent and its local pin at the
        // centre (50, 25). Local (10, 10) therefore lands at 200 - 50 + 10 = 160 and 100 - 25 + 10
        // = 85.
        CShape* pShape = AddPlacedPathShape(m_Page, pGroup, 100, 50, 200, 100);
        AddPolyline(*pShape, {{10, 10}, {90, 10}, {90, 40}});
        return pShape;
    }

    // Maps the X and Y cells of section 0 through the shape's current transform. Working in page
    // coordinates lets a test tell a real move from one where pin and rows change by opposite
    // amounts.
    std::vector<CDPoint> PageVertices(CShape& shape)
    {
        std::vector<CDPoint> points;
        CGeometry* pSection = shape.GetSection(0);
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            points.push_back(shape.LocalToPage(
                CDPoint(pSection->GetRow(j)->X.GetValue(), pSection->GetRow(j)->Y.GetValue())));
        return points;
    }

    // Compares the text block's stored transform with one worked out afresh from the shape. Angles
    // are compared as plain numbers, so two that differ by a full turn count as different.
    static void ExpectTextFollows(CShape& shape)
    {
        const CTransform expected = shape.GetLocalToPageTransform();
        const CTransform& t = shape.GetTextBlock(0)->GetTransform();
        EXPECT_NEAR(t.x, expected.x, kEps);
        EXPECT_NEAR(t.y, expected.y, kEps);
        EXPECT_NEAR(t.angle, expected.angle, kEps);
        EXPECT_EQ(t.flipX, expected.flipX);
        EXPECT_EQ(t.flipY, expected.flipY);
    }

    CShapePage m_Page;
};

TEST_F(ShapeFlip, TextBlockFollowsTheParentTransform)
{
    // The shape turns and mirrors on its own and the group's parent transform turns and mirrors as
    // well, so the text block matches only if both levels were combined.
    CShape* pShape = AddPathShape(m_Page.m_pGroup);
    CTransformCells& xf = *pShape->GetTransformCells();
    xf.Angle.SetValue(0.5);
    xf.FlipY.SetValue(1);
    // The group's parent moves and turns; the group hands its members their
    // new transform.
    m_Page.m_pGroup->SetParentTransform(CTransform(30.0, -20.0, 0.25, -1, 1));
    ExpectTextFollows(*pShape);
    // The local origin is where the text block's transform starts.
    const CDPoint origin = pShape->LocalToPage(CDPoint(0, 0));
    EXPECT_NEAR(pShape->GetTextBlock(0)->GetTransform().x, origin.x, kEps);
    EXPECT_NEAR(pShape->GetTextBlock(0)->GetTransform().y, origin.y, kEps);
}

TEST_F(ShapeFlip, FlipsMirrorTheVerticesAndTheTextFollows)
{
    // An axis is a page coordinate. The first case mirrors about the pin itself, the others about
    // an axis away from it, where the pin has to move too.
    struct Case {
        const char* id;
        int nAxis;  // 0 x, 1 y
        double dAxis;
    };
    const Case cases[] = {{"x-through-pin", 0, 200.0}, {"x-elsewhere", 0, 300.0}, {"y-elsewhere", 1, 40.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new shape for each case, so one flip does not start from the result of the previous
        // one.
        CShape* pShape = AddPathShape(m_Page.m_pRoot);
        const std::vector<CDPoint> before = PageVertices(*pShape);
        // The flip runs inside a recalculation bracket, and the vertices are read only after it
        // has closed.
        m_Page.m_Page.BeginRecalc();
        EXPECT_EQ(c.nAxis == 0 ? pShape->FlipXAbout(c.dAxis) : pShape->FlipYAbout(c.dAxis), 1);
        m_Page.m_Page.EndRecalc();
        const std::vector<CDPoint> after = PageVertices(*pShape);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            // A mirror about axis a sends x to 2a - x and leaves the other coordinate alone. With
            // the axis at x = 300, the vertex at 160 goes to 440; with y = 40, the one at 85 goes
            // to -5.
            const double x = c.nAxis == 0 ? 2 * c.dAxis - before[i].x : before[i].x;
            const double y = c.nAxis == 1 ? 2 * c.dAxis - before[i].y : before[i].y;
            EXPECT_NEAR(after[i].x, x, kEps);
            EXPECT_NEAR(after[i].y, y, kEps);
        }
        ExpectTextFollows(*pShape);
    }
}

TEST_F(ShapeFlip, LockedFlipLeavesTheShape)
{
    CShape* pShape = AddPathShape(m_Page.m_pRoot);
    pShape->SetProtection(LOCK_FLIP_X);
    const std::vector<CDPoint> before = PageVertices(*pShape);
    // The lock makes the flip return 0. The vertices must then be exactly equal, without a
    // tolerance, because nothing may have been rewritten.
    EXPECT_EQ(pShape->FlipXAbout(300.0), 0);
    const std::vector<CDPoint> after = PageVertices(*pShape);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]);
}

TEST_F(ShapeFlip, OriginMovesToTheBoundsAndTheGeometryStays)
{
    struct Case {
        const char* id;
        bool bFlipX;
        bool bLockPinX;
        CDPoint pin;       // the pin afterwards
        CDPoint firstRow;  // row 0's local vertex afterwards
    };
    // The rows start 10 units inside the local origin, so they shift by -10 and the pin makes up
    // for it: 200 + 10 = 210. Mirrored in x, local x = 10 lies at 200 + 50 - 10 = 240, and keeping
    // it there as local 0 needs a pin of 190.
    const Case cases[] = {
        {"plain", false, false, {210, 110}, {0, 0}},
        {"flip-x", true, false, {190, 110}, {0, 0}},
        // A locked pin keeps its value: nothing moves along x.
        {"pin-x-locked", false, true, {200, 110}, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddPathShape(m_Page.m_pRoot);
        CTransformCells& xf = *pShape->GetTransformCells();
        if (c.bFlipX)
            xf.FlipX.SetValue(1);
        if (c.bLockPinX) {
            // Giving the pin a formula is how the case gets a locked cell. The assertions stop the
            // case early if the cell did not compile or does not report itself locked.
            xf.PinX.SetFormulaText("=200");
            ASSERT_EQ(xf.PinX.CompileFormula(pShape), 1);
            xf.PinX.Recalculate();
            ASSERT_TRUE(xf.PinX.IsLocked());
        }
        const std::vector<CDPoint> before = PageVertices(*pShape);
        // The rows' box in the parent, unrotated: (160, 85) - (240, 115).
        const CDPoint lo(160, 85);
        const CDPoint hi(240, 115);
        pShape->MoveOriginToBounds(&lo, &hi);
        EXPECT_NEAR(xf.PinX.GetValue(), c.pin.x, kEps);
        EXPECT_NEAR(xf.PinY.GetValue(), c.pin.y, kEps);
        CGeometryRow* pFirst = pShape->GetSection(0)->GetRow(0);
        EXPECT_NEAR(pFirst->X.GetValue(), c.firstRow.x, kEps);
        EXPECT_NEAR(pFirst->Y.GetValue(), c.firstRow.y, kEps);
        const std::vector<CDPoint> after = PageVertices(*pShape);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, kEps);
            EXPECT_NEAR(after[i].y, before[i].y, kEps);
        }
    }
}

// The box passed in is still the unrotated one. With the local pin unchanged, shifting the rows by
// (-10, -10) is balanced only by a pin shift of (10, 10) turned by the shape's angle; an unturned
// shift would move the vertices on the page.
TEST_F(ShapeFlip, OriginMoveOfATurnedShape)
{
    CShape* pShape = AddPathShape(m_Page.m_pRoot);
    pShape->GetTransformCells()->Angle.SetValue(0.3);
    const std::vector<CDPoint> before = PageVertices(*pShape);
    const CDPoint lo(160, 85);
    const CDPoint hi(240, 115);
    pShape->MoveOriginToBounds(&lo, &hi);
    const std::vector<CDPoint> after = PageVertices(*pShape);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-6);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-6);
    }
}

}  // namespace
