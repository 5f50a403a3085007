// PICT pictures all the way into shapes, as the insert-picture command takes
// them: the reader's primitives converted into a group of path shapes, text
// shapes and raster pictures, and a damaged picture giving no shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shapes/PictConverter.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/engine/shapes/ConvertPage.h"
#include "tests/engine/shapes/PictBuilder.h"

using converttest::ShapeAt;
using picttest::PictBuilder;

namespace {

// A blank 200 x 200 picture for the opcodes a test appends; one picture unit
// is one page unit.
PictBuilder BlankPicture()
{
    return PictBuilder(0, 0, 200, 200, 254);
}

int ReadInto(CPictConverter& converter, const PictBuilder& picture)
{
    const std::vector<unsigned char> bytes = picture.Vector();
    return converter.ReadData(bytes.data(), bytes.size());
}

TEST(PictToShapes, RectanglePolygonTextAndPixelMap)
{
    PictBuilder picture = BlankPicture();
    // A framed rectangle; a red painted triangle that returns to its start;
    // a text; a 2 x 1 pixel map of 8 bits.
    picture.Op(0x30).Rect(10, 10, 60, 110);
    picture.Op(0x1A)
        .Words({0xFFFF, 0, 0})
        .Op(0x71)
        .W(26)
        .Rect(0, 0, 100, 100)
        .Words({100, 0, 100, 100, 150, 50});
    picture.Words({100, 0});
    picture.Op(0x03).W(13).Op(0x28).Pt(20, 180).Pascal("Hi").PadToWord();
    picture.Op(0x98).W(0x8000 | 2).Rect(0, 0, 1, 2).W(0).W(0).L(0).L(0x00480000).L(0x00480000);
    picture.W(0).W(8).W(1).W(8).L(0).L(0).L(0);
    picture.L(0).W(0x8000).W(1).Words({0, 0xFFFF, 0, 0, 1, 0, 0, 0xFFFF});
    picture.Rect(0, 0, 1, 2).Rect(150, 150, 160, 170).W(0).Bytes({0, 1});
    CPictConverter converter(1.0);
    ASSERT_EQ(ReadInto(converter, picture.End()), 0);

    converttest::CConvertPage page;
    ASSERT_EQ(converter.ConvertToShapes(page.m_pGroup, nullptr), 0);
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 4);

    CShape* pRect = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pRect, nullptr);
    ASSERT_EQ(pRect->GetGeometryCount(), 1);
    EXPECT_EQ(pRect->GetRowCount(0), 5);
    EXPECT_EQ(pRect->GetSection(0)->GetLastRow()->X.GetFormulaText(), CString("Geometry1.X1"));
    // Framed: no fill, a black line.
    EXPECT_EQ(pRect->GetFillRecord()->FillPattern, 0);
    EXPECT_EQ(pRect->GetLineFormat()->LineColor, 0);
    EXPECT_NEAR(pRect->GetTransformCells()->Width.GetValue(), 100.0, 1e-9);
    EXPECT_NEAR(pRect->GetTransformCells()->Height.GetValue(), 50.0, 1e-9);
    EXPECT_NEAR(pRect->GetTransformCells()->PinX.GetValue(), 60.0, 1e-9);

    CShape* pTriangle = ShapeAt(page.m_pGroup, 1);
    ASSERT_NE(pTriangle, nullptr);
    // Three sides, the last tied to the first point, filled red without a
    // line.
    EXPECT_EQ(pTriangle->GetRowCount(0), 4);
    EXPECT_EQ(pTriangle->GetSection(0)->GetLastRow()->Y.GetFormulaText(), CString("Geometry1.Y1"));
    EXPECT_TRUE(pTriangle->GetSection(0)->Filled.GetValue());
    EXPECT_EQ(pTriangle->GetFillRecord()->FillPattern, 1);
    EXPECT_EQ(pTriangle->GetFillRecord()->FillColor.GetValue(), 2);
    EXPECT_EQ(pTriangle->GetLineFormat()->LinePattern, 0);

    CShape* pText = ShapeAt(page.m_pGroup, 2);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetTextBlock(1)->GetText(), CString("Hi"));

    auto* pPicture = dynamic_cast<CRasterPicture*>(page.m_pGroup->GetMember(3));
    ASSERT_NE(pPicture, nullptr);
    EXPECT_NE(pPicture->GetBitmap(), nullptr);
    EXPECT_NEAR(pPicture->GetTransformCells()->Width.GetValue(), 20.0, 1e-9);
    EXPECT_NEAR(pPicture->GetTransformCells()->PinX.GetValue(), 160.0, 1e-9);
}

TEST(PictToShapes, LinesMakeOneOpenShape)
{
    PictBuilder picture = BlankPicture();
    picture.Op(0x20).Pt(0, 0).Pt(50, 0).Op(0x21).Pt(50, 50).Op(0x23).B(-10).B(10);
    CPictConverter converter(1.0);
    ASSERT_EQ(ReadInto(converter, picture.End()), 0);
    converttest::CConvertPage page;
    ASSERT_EQ(converter.ConvertToShapes(page.m_pGroup, nullptr), 0);
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    EXPECT_EQ(pShape->GetRowCount(0), 4);
    EXPECT_FALSE(pShape->GetSection(0)->Filled.GetValue());
    EXPECT_EQ(pShape->GetSection(0)->GetLastRow()->X.GetFormulaText(), CString(""));
}

TEST(PictToShapes, ARoundedRectangleIsOneClosedPathWithRoundedCorners)
{
    PictBuilder picture = BlankPicture();
    // Corner ovals 20 wide and 10 high on a filled 100 x 50 rectangle.
    picture.Op(0x0B).Pt(20, 10).Op(0x44).Rect(10, 10, 60, 110);
    CPictConverter converter(1.0);
    ASSERT_EQ(ReadInto(converter, picture.End()), 0);
    converttest::CConvertPage page;
    ASSERT_EQ(converter.ConvertToShapes(page.m_pGroup, nullptr), 0);
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    // The start, then a side and a corner four times.
    ASSERT_EQ(pShape->GetRowCount(0), 9);
    const CGeometry* pSection = pShape->GetSection(0);
    for (int i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pSection->GetRow(i)->GetKind(), i % 2 == 1 ? ROW_KIND_LINETO : ROW_KIND_ELLIPSETO);
    }
    EXPECT_EQ(pSection->GetLastRow()->X.GetFormulaText(), CString("Geometry1.X1"));
    EXPECT_TRUE(pSection->Filled.GetValue());
    EXPECT_NEAR(pShape->GetTransformCells()->Width.GetValue(), 100.0, 1e-9);
    EXPECT_NEAR(pShape->GetTransformCells()->Height.GetValue(), 50.0, 1e-9);
    EXPECT_NEAR(pShape->GetTransformCells()->PinX.GetValue(), 60.0, 1e-9);
}

TEST(PictToShapes, ADamagedPictureGivesNoShape)
{
    PictBuilder picture = BlankPicture();
    picture.Op(0x30).Rect(10, 10, 60, 110).Op(0x30).W(10).W(10);
    CPictConverter converter(1.0);
    ASSERT_EQ(ReadInto(converter, picture), -1);
    converttest::CConvertPage page;
    EXPECT_EQ(converter.ConvertToShapes(page.m_pGroup, nullptr), 0);
    EXPECT_EQ(page.m_pGroup->GetMemberCount(), 0);
}

}  // namespace
