// The circular and elliptical arc rows drawn on pixels: a path shape in a
// real view context at one device pixel per page unit draws into a memory
// DC without antialiasing. A half circle stays on its circle, a line-end
// cut moves the pen first, and the grey guide line between an ellipse's
// aspect handles appears while a handle is dragged and with the handles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using pixeltest::kWhite;
constexpr COLORREF kGrey = RGB(150, 150, 150);

// A path shape that draws no handle glyphs, so that only lines reach the
// pixels.
class CQuietShape : public CShape {
public:
    void DrawHandleGlyph(int, POINT, int) override {}
};

// A 120 x 80 page of one 120 x 80 shape whose local pin is its pin at the
// origin's corner: local, page and device coordinates coincide.
class ArcPixels : public ::testing::Test {
protected:
    ArcPixels()
    {
        m_Context.SetDocument(&m_Page.m_Drawing);
        m_Context.SetPage(&m_Page.m_Page);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        m_Context.UpdateScale();
        m_Context.SetDC(&m_Canvas.m_dc);

        auto pOwned = std::make_unique<CQuietShape>();
        CTransformCells* pCells = pOwned->GetTransformCells();
        pCells->Width.SetValue(120.0);
        pCells->Height.SetValue(80.0);
        pCells->PinX.SetValue(60.0);
        pCells->PinY.SetValue(40.0);
        pCells->LocPinX.SetValue(60.0);
        pCells->LocPinY.SetValue(40.0);
        pOwned->UpdateLocPinCache();
        m_pShape = static_cast<CQuietShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        m_pShape->SetViewContext(&m_Context);
    }
    ~ArcPixels() override { m_Context.SetDC(nullptr); }

    // A start row at S and one arc row of the kind to E through M.
    CSegmentRow* AddArc(int nKind, CDPoint s, CDPoint m, CDPoint e, double c = 0.0, double d = 0.0)
    {
        auto pOwned = std::make_unique<CGeometry>(m_pShape);
        m_pSection = pOwned.get();
        const int nIndex = m_pShape->AppendSection(std::move(pOwned));
        auto pStart = std::make_unique<CStartRow>(m_pShape, 0, m_pSection, nIndex);
        pStart->X.Clear();
        pStart->Y.Clear();
        pStart->X.SetValue(s.x);
        pStart->Y.SetValue(s.y);
        m_pSection->AddRow(std::move(pStart));
        auto pRow = std::make_unique<CSegmentRow>(m_pShape, 1, m_pSection, nIndex, nKind);
        CSegmentRow* pArc = pRow.get();
        m_pSection->AddRow(std::move(pRow));
        const double values[6] = {e.x, e.y, m.x, m.y, c, d};
        for (int n = 0; n < 6; n++) {
            auto* pCell = static_cast<CDoubleCell*>(pArc->GetCell(n));
            pCell->Clear();
            pCell->SetValue(values[n]);
        }
        for (int n = 0; n < 2; n++) {
            m_pSection->GetRow(n)->UpdateGeometry();
            m_pSection->GetRow(n)->RecomputeSamples();
        }
        return pArc;
    }

    void DrawSection()
    {
        m_pSection->GetRow(0)->DrawPath(nullptr, -1, nullptr, -1);
        m_pSection->GetRow(1)->DrawPath(nullptr, -1, nullptr, -1);
    }

    int CountPixels(COLORREF color) const { return int(m_Canvas.PixelsOf(color).size()); }

    pixeltest::PixelCanvas m_Canvas{120, 80};
    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
    CQuietShape* m_pShape = nullptr;
    CGeometry* m_pSection = nullptr;
};

TEST_F(ArcPixels, HalfCircleStaysOnItsCircle)
{
    // Centre (60, 40), radius 30, the half below the centre.
    AddArc(ROW_KIND_ARCTO, CDPoint(90, 40), CDPoint(60, 70), CDPoint(30, 40));
    DrawSection();
    int nDrawn = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (m_Canvas.Pixel(x, y) == kWhite)
                continue;
            nDrawn++;
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_NEAR(std::hypot(x - 60.0, y - 40.0), 30.0, 1.5);
            EXPECT_GE(y, 39);
        }
    }
    // Half the circumference, give or take the pixel steps.
    EXPECT_GT(nDrawn, 80);
    EXPECT_LT(nDrawn, 130);
    EXPECT_NE(m_Canvas.Pixel(60, 70), kWhite);  // the bottom
    EXPECT_NE(m_Canvas.Pixel(90, 40), kWhite);  // the start
}

TEST_F(ArcPixels, StraightArcDrawsItsChord)
{
    AddArc(ROW_KIND_ARCTO, CDPoint(10, 20), CDPoint(50, 20), CDPoint(100, 20));
    DrawSection();
    EXPECT_EQ(CountPixels(RGB(0, 0, 0)), 90);  // 10..99, the last pixel left out
    for (int x = 10; x < 100; x += 10)
        EXPECT_EQ(m_Canvas.Pixel(x, 20), RGB(0, 0, 0)) << x;
}

TEST_F(ArcPixels, BeginCutBeforeTheFirstSampleMovesThePenFirst)
{
    // The walk reports sample -1 for a cut between the start and the first
    // sample: the arc starts at the cut point, not at the start.
    AddArc(ROW_KIND_ARCTO, CDPoint(90, 40), CDPoint(60, 70), CDPoint(30, 40));
    m_Context.GetDevice()->MoveTo(5, 5);
    CDPoint cut(90, 10);
    m_pSection->GetRow(1)->DrawPath(&cut, -1, nullptr, -1);
    // A line from the cut down to the first sample, then the arc; nothing
    // from the pen's old place.
    EXPECT_NE(m_Canvas.Pixel(90, 20), kWhite);
    EXPECT_NE(m_Canvas.Pixel(60, 70), kWhite);
    EXPECT_EQ(m_Canvas.Pixel(40, 20), kWhite);
    EXPECT_EQ(m_Canvas.Pixel(20, 10), kWhite);
}

TEST_F(ArcPixels, AspectLineOfAnEllipse)
{
    // The ellipse of aspect 2 through (20, 40), (60, 60), (100, 40): centre
    // (60, 40), semi-axes 40 and 20. Its aspect handles lie 20 either side
    // of the control point: the guide line runs from (80, 60) to (40, 60).
    struct Row {
        const char* id;
        int nState;
        int nTool;
        bool bHandles;  // drawn by DrawHandles instead of DrawPath
        bool bWant;
    };
    const Row rows[] = {
        {"handleDragged", INTERACT_HANDLE, 5, false, true},
        {"handleDraggedSelectTool", INTERACT_HANDLE, 0, false, false},
        {"idle", INTERACT_IDLE, 7, false, false},
        {"withTheHandles", INTERACT_IDLE, 7, true, true},
        {"handlesWithTheSelectTool", INTERACT_IDLE, 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Canvas.m_dc.FillSolidRect(0, 0, 120, 80, kWhite);
        CSegmentRow* pArc =
            AddArc(ROW_KIND_ELLIPSETO, CDPoint(20, 40), CDPoint(60, 60), CDPoint(100, 40), 2.0, 0.0);
        ASSERT_NEAR(pArc->GetRadius(), 40.0, 1e-9);
        m_Context.SetTool(row.nTool);
        m_pShape->SetInteractionState(row.nState);
        if (row.bHandles)
            pArc->DrawHandles(0, 2);
        else
            DrawSection();
        m_pShape->SetInteractionState(INTERACT_IDLE);
        // Beside the arc, which touches the line only at the control point.
        for (int x : {41, 45, 50, 70, 75, 79})
            EXPECT_EQ(m_Canvas.Pixel(x, 60) == kGrey, row.bWant) << x;
        EXPECT_EQ(m_Canvas.Pixel(85, 60), kWhite);
        EXPECT_EQ(m_Canvas.Pixel(35, 60), kWhite);
        if (!row.bHandles) {
            // The outline itself keeps the shape's own pen.
            EXPECT_EQ(m_Canvas.Pixel(60, 60), row.bWant ? kGrey : RGB(0, 0, 0));
        }
    }
    m_Context.SetTool(0);
}

}  // namespace
