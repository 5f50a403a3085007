// Metafiles recorded with the platform's recorder, converted and turned into
// shapes in a group, as the convert command does: a rectangle drawn with the
// null pen is filled without a line, a polyline stays open and unfilled, two
// line-tos after a move make one shape of one section, a DIB becomes a raster
// picture.
#include <gtest/gtest.h>

#include "engine/shapes/EmfConverter.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiMetafile.h"
#include "tests/engine/shapes/ConvertPage.h"

using converttest::CConvertPage;

namespace {

// The shapes of a metafile recorded by draw, converted into the page's group.
void ConvertRecorded(CConvertPage& page, void (*draw)(HDC))
{
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    draw(hdc);
    HENHMETAFILE emf = CloseEnhMetaFile(hdc);
    ASSERT_NE(emf, nullptr);
    CEmfConverter conv(emf, 0, 0, 1);
    DeleteEnhMetaFile(emf);
    EXPECT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
}

CShape* ShapeAt(CGroup* pGroup, int n)
{
    return dynamic_cast<CShape*>(pGroup->GetMember(n));
}

}  // namespace

TEST(EmfConverterShapes, RectangleWithTheNullPenIsFilledWithoutLine)
{
    CConvertPage page;
    ConvertRecorded(page, [](HDC hdc) {
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        SelectObject(hdc, GetStockObject(NULL_PEN));
        HGDIOBJ old = SelectObject(hdc, red);
        Rectangle(hdc, 10, 10, 50, 40);
        SelectObject(hdc, old);
        DeleteObject(red);
    });
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    const CGeometry* pSection = pShape->GetSection(0);
    EXPECT_EQ(pSection->GetRowCount(), 5);
    EXPECT_TRUE(pSection->Filled.GetValue());
    EXPECT_TRUE(pSection->IsClosed());
    EXPECT_EQ(pShape->GetFillRecord()->FillPattern, 1);
    EXPECT_EQ(pShape->GetFillRecord()->FillColor.GetValue(), 2) << "red in the palette";
    EXPECT_EQ(pShape->GetLineFormat()->LinePattern, 0) << "no line";
}

// Points beyond 16 bits make the recorder write the 32-bit polygon record.
TEST(EmfConverterShapes, PolygonBeyondSixteenBitsIsKept)
{
    CConvertPage page;
    ConvertRecorded(page, [](HDC hdc) {
        SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        const POINT pts[3] = {{0, 0}, {40000, 0}, {40000, 30000}};
        Polygon(hdc, pts, 3);
    });
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    const CGeometry* pSection = pShape->GetSection(0);
    EXPECT_EQ(pSection->GetRowCount(), 4) << "start, two sides and the closing side";
    EXPECT_TRUE(pSection->Filled.GetValue());
    EXPECT_GT(pShape->GetTransformCells()->Width.GetValue(), 1000.0);
}

TEST(EmfConverterShapes, PolylineStaysOpenAndUnfilled)
{
    CConvertPage page;
    ConvertRecorded(page, [](HDC hdc) {
        SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        const POINT pts[3] = {{0, 0}, {30, 0}, {30, 30}};
        Polyline(hdc, pts, 3);
    });
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    const CGeometry* pSection = pShape->GetSection(0);
    EXPECT_EQ(pSection->GetRowCount(), 3);
    EXPECT_FALSE(pSection->Filled.GetValue());
    EXPECT_FALSE(pSection->IsClosed());
    EXPECT_EQ(pShape->GetLineFormat()->LinePattern, 1);
}

TEST(EmfConverterShapes, TwoLineTosAfterAMoveMakeOneShapeOfOneSection)
{
    CConvertPage page;
    ConvertRecorded(page, [](HDC hdc) {
        MoveToEx(hdc, 5, 5, nullptr);
        LineTo(hdc, 40, 5);
        LineTo(hdc, 40, 30);
    });
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    EXPECT_EQ(pShape->GetSection(0)->GetRowCount(), 3);
    EXPECT_FALSE(pShape->GetSection(0)->IsClosed());
}

TEST(EmfConverterShapes, ADibBecomesARasterPicture)
{
    CConvertPage page;
    ConvertRecorded(page, [](HDC hdc) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
        bmi.bmiHeader.biWidth = 2;
        bmi.bmiHeader.biHeight = 2;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        const DWORD pixels[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
        StretchDIBits(hdc, 10, 10, 20, 20, 0, 0, 2, 2, pixels, &bmi, DIB_RGB_COLORS, SRCCOPY);
    });
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    EXPECT_NE(dynamic_cast<CRasterPicture*>(page.m_pGroup->GetMember(0)), nullptr);
}
