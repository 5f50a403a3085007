// A path shape's outline traced into the device's path on pixels: the
// visible sections' segments only, no closing line, nothing without an
// outline.
#include <gtest/gtest.h>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using pixeltest::kWhite;

// Local, page and device coordinates coincide: one pixel per page unit, the
// shape 120 x 80 with its local pin at its pin.
class ShapeTrace : public ::testing::Test {
protected:
    ShapeTrace()
    {
        m_Context.SetDocument(&m_Page.m_Drawing);
        m_Context.SetPage(&m_Page.m_Page);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        m_Context.UpdateScale();
        m_Context.SetDC(&m_Canvas.m_dc);
        m_pShape = AddPlacedPathShape(m_Page, m_Page.m_pRoot, 120, 80, 60, 40);
        m_pShape->SetViewContext(&m_Context);
    }
    ~ShapeTrace() override { m_Context.SetDC(nullptr); }

    // The traced path stroked with the device's pen; the trace's answer.
    int TraceAndStroke()
    {
        CDrawDevice* pDevice = m_Context.GetDevice();
        pDevice->BeginPath();
        const int nAnswer = m_pShape->TraceOutline();
        pDevice->EndPath();
        pDevice->StrokePath();
        return nAnswer;
    }

    pixeltest::PixelCanvas m_Canvas{120, 80};
    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
    CShape* m_pShape = nullptr;
};

TEST_F(ShapeTrace, VisibleSectionsWithoutClosingLines)
{
    AddPolyline(*m_pShape, {{10, 10}, {100, 10}, {100, 60}});
    AddPolyline(*m_pShape, {{10, 70}, {100, 70}})->Visible.SetValue(0);
    EXPECT_EQ(TraceAndStroke(), 1);
    for (int x = 20; x < 100; x += 20)
        EXPECT_NE(m_Canvas.Pixel(x, 10), kWhite) << x;
    for (int y = 20; y < 60; y += 10)
        EXPECT_NE(m_Canvas.Pixel(100, y), kWhite) << y;
    // No line back from the last vertex to the first, none of the hidden
    // section.
    EXPECT_EQ(m_Canvas.Pixel(55, 35), kWhite);
    for (int x = 20; x < 100; x += 20)
        EXPECT_EQ(m_Canvas.Pixel(x, 70), kWhite) << x;
}

TEST_F(ShapeTrace, NoOutlineTracesNothing)
{
    AddPolyline(*m_pShape, {{10, 10}, {100, 10}, {100, 60}});
    m_pShape->GetLineFormat()->LinePattern = 0;
    EXPECT_EQ(TraceAndStroke(), 0);
    EXPECT_TRUE(m_Canvas.PixelsOf(RGB(0, 0, 0)).empty());
    EXPECT_EQ(m_Canvas.Pixel(50, 10), kWhite);
}

}  // namespace
