// Small operations of the shape base: inverting the flip cells (locked cells
// stay), and the device point that keeps fractions of a pixel.
#include <gtest/gtest.h>

#include "tests/support/shapes/ShapeFixture.h"

namespace {

TEST(PaintToggleFlip, InvertsUnlessLocked)
{
    struct Row {
        const char* id;
        bool flipX;  // which cell
        BYTE before;
        bool locked;
        BYTE after;
    };
    const Row rows[] = {
        {"x set", true, 0, false, 1},  {"x cleared", true, 1, false, 0},  {"x locked", true, 1, true, 1},
        {"y set", false, 0, false, 1}, {"y cleared", false, 1, false, 0}, {"y locked", false, 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CTestShape shape;
        CBoolCell& cell = row.flipX ? shape.GetTransformCells()->FlipX : shape.GetTransformCells()->FlipY;
        CBoolCell& other = row.flipX ? shape.GetTransformCells()->FlipY : shape.GetTransformCells()->FlipX;
        cell.SetValue(row.before);
        cell.SetLocked(row.locked ? TRUE : FALSE);
        CCell* pAnswer = row.flipX ? shape.ToggleFlipX() : shape.ToggleFlipY();
        EXPECT_EQ(pAnswer, &cell);
        EXPECT_EQ(cell.GetValue(), row.after);
        EXPECT_EQ(other.GetValue(), 0);
    }
}

TEST(PaintLocalToDeviceD, KeepsFractionsOfAPixel)
{
    CTestShape shape;
    shape.Place(10, 10, 100.25, 50.75);
    // Without a view context a page unit is a pixel.
    const CDPoint corner = shape.LocalToDeviceD(CDPoint(0, 0));
    EXPECT_DOUBLE_EQ(corner.x, 95.25);
    EXPECT_DOUBLE_EQ(corner.y, 45.75);
    const POINT rounded = shape.LocalToDevice(CDPoint(0, 0));
    EXPECT_EQ(rounded.x, 95);
    EXPECT_EQ(rounded.y, 46);

    // Through a view, its mapping of the page point.
    CShapePage page;
    CTestShape* pShape = page.m_pGeometry;
    const CDPoint local(12.5, 7.25);
    const CDPoint device = pShape->LocalToDeviceD(local);
    const CDPoint expected = page.m_Context.PageToDevicePointD(pShape->LocalToPage(local));
    EXPECT_DOUBLE_EQ(device.x, expected.x);
    EXPECT_DOUBLE_EQ(device.y, expected.y);
}

}  // namespace
