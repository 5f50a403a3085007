// New shapes from the drawing tools and from text: the rectangle, ellipse
// and text box builders (their rows, relative factors, flags and place),
// the starters on a drag (the minimum size, the selection, the mode, the
// repainted corner), text boxes centred on their point, and the link a
// dropped text gets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/view/ViewSelectionFixture.h"

namespace {

constexpr double kTolerance = 1e-6;

// The page position of a row's vertex.
CDPoint VertexOnPage(const CShape& shape, int nRow)
{
    const CGeometryRow* pRow = shape.GetSection(0)->GetRow(nRow);
    return shape.LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()));
}

void ExpectNear(const CDPoint& actual, const CDPoint& expected, const char* pszWhat,
                double dTolerance = kTolerance)
{
    SCOPED_TRACE(pszWhat);
    EXPECT_NEAR(actual.x, expected.x, dTolerance);
    EXPECT_NEAR(actual.y, expected.y, dTolerance);
}

// The bounds of the shape on the page; an ellipse's come from the samples
// of its outline, which meet its extreme points within a hundredth.
void ExpectBox(const CShape& shape, const CDPoint& a, const CDPoint& b)
{
    constexpr double kSampled = 0.01;
    ExpectNear(*shape.GetBoundsMin(), CDPoint(std::min(a.x, b.x), std::min(a.y, b.y)), "bounds min",
               kSampled);
    ExpectNear(*shape.GetBoundsMax(), CDPoint(std::max(a.x, b.x), std::max(a.y, b.y)), "bounds max",
               kSampled);
}

class ViewNewShapes : public ViewSelectionFixture {
protected:
    ViewNewShapes() { m_Doc.GetDrawing()->SetActiveLayer(2); }

    CShape* Adopt(std::unique_ptr<CShape> pShape)
    {
        CShape* pRaw = pShape.get();
        m_pRoot->AddChild(std::move(pShape));
        return pRaw;
    }
    // A drag of the view from the press to the current point.
    void Drag(const CDPoint& down, const CDPoint& cur)
    {
        m_pView->m_ptDown = down;
        m_pView->m_ptCur = cur;
    }
};

struct DragCase {
    const char* id;
    CDPoint a;
    CDPoint b;
};

const DragCase kDrags[] = {
    {"right and down", {100, 100}, {300, 180}},
    {"left and up", {300, 180}, {100, 100}},
    {"right and up", {100, 180}, {300, 100}},
    {"left and down", {300, 100}, {100, 180}},
};

// The rectangle runs from corner 1 down the first side to the other corner
// and back, its rows following the shape's size: every row's X and Y are
// relative to Width and Height with the factor of their place in the box.
TEST_F(ViewNewShapes, RectangleRowsFollowTheBoxThroughTheirFactors)
{
    for (const DragCase& d : kDrags) {
        SCOPED_TRACE(d.id);
        CShape* pShape = Adopt(m_pView->BuildRectangleShape(d.a, d.b));
        ASSERT_NE(pShape, nullptr);
        const CGeometry* pSection = pShape->GetSection(0);
        ASSERT_EQ(pShape->GetSectionCount(), 1);
        ASSERT_EQ(pSection->GetRowCount(), 5);
        EXPECT_EQ(pSection->GetRow(0)->GetKind(), ROW_KIND_START);
        const CDPoint corners[] = {d.a, {d.a.x, d.b.y}, d.b, {d.b.x, d.a.y}, d.a};
        for (int r = 0; r < 5; ++r) {
            SCOPED_TRACE(r);
            if (r > 0) {
                EXPECT_EQ(pSection->GetRow(r)->GetKind(), ROW_KIND_LINETO);
            }
            ExpectNear(VertexOnPage(*pShape, r), corners[r], "vertex");
        }
        EXPECT_TRUE(CShape::IsSectionClosed(pSection));
        EXPECT_TRUE(pSection->IsClosed());
        EXPECT_TRUE(pSection->Filled.GetValue());
        EXPECT_EQ(pShape->GetInteraction(), INTERACT_IDLE);
        EXPECT_EQ(pShape->GetLayer(), 2);
        EXPECT_NEAR(pShape->GetTransformCells()->Angle.GetValue(), 0.0, kTolerance);
        ExpectBox(*pShape, d.a, d.b);

        // The factors: each vertex stays on its corner of a box twice as wide
        // and three times as high.
        const CTransformCells& x = *pShape->GetTransformCells();
        const double w = x.Width.GetValue();
        const double h = x.Height.GetValue();
        EXPECT_NEAR(w, std::fabs(d.b.x - d.a.x), kTolerance);
        EXPECT_NEAR(h, std::fabs(d.b.y - d.a.y), kTolerance);
        for (int r = 0; r < 4; ++r) {
            const CGeometryRow* pRow = pSection->GetRow(r);
            ASSERT_TRUE(pRow->X.IsRelative());
            ASSERT_TRUE(pRow->Y.IsRelative());
            const double fx = pRow->X.GetValue() / w;
            const double fy = pRow->Y.GetValue() / h;
            EXPECT_TRUE(std::fabs(fx) < kTolerance || std::fabs(fx - 1.0) < kTolerance) << fx;
            EXPECT_TRUE(std::fabs(fy) < kTolerance || std::fabs(fy - 1.0) < kTolerance) << fy;
            pShape->GetTransformCells()->Width.SetValue(2 * w);
            pShape->GetTransformCells()->Height.SetValue(3 * h);
            const_cast<CGeometryRow*>(pRow)->X.Recalculate();
            const_cast<CGeometryRow*>(pRow)->Y.Recalculate();
            EXPECT_NEAR(pRow->X.GetValue(), 2 * w * fx, kTolerance);
            EXPECT_NEAR(pRow->Y.GetValue(), 3 * h * fy, kTolerance);
            pShape->GetTransformCells()->Width.SetValue(w);
            pShape->GetTransformCells()->Height.SetValue(h);
            const_cast<CGeometryRow*>(pRow)->X.Recalculate();
            const_cast<CGeometryRow*>(pRow)->Y.Recalculate();
        }
    }
}

// The ellipse is two half ellipses from the middle of the first side: every
// sample of its outline lies on the ellipse inscribed in the box, whether
// the ellipse tool's drag or other code builds it.
TEST_F(ViewNewShapes, EllipseIsInscribedInTheBoxAndLeavesThePathMode)
{
    int nDrag = 0;
    for (const DragCase& d : kDrags) {
        SCOPED_TRACE(d.id);
        Context().SetInteractionMode(nDrag++ % 2 == 0 ? modeDrawEllipse : modeIdle);
        CShape* pShape = Adopt(m_pView->BuildEllipseShape(d.a, d.b));
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(Context().GetInteractionMode(), modeDrawPath);
        const CGeometry* pSection = pShape->GetSection(0);
        ASSERT_EQ(pSection->GetRowCount(), 3);
        EXPECT_EQ(pSection->GetRow(1)->GetKind(), ROW_KIND_ELLIPSETO);
        EXPECT_TRUE(CShape::IsSectionClosed(pSection));
        EXPECT_TRUE(pSection->Filled.GetValue());
        EXPECT_EQ(pShape->GetInteraction(), INTERACT_IDLE);
        EXPECT_EQ(pShape->GetLayer(), 2);
        ExpectBox(*pShape, d.a, d.b);

        const CDPoint c((d.a.x + d.b.x) / 2, (d.a.y + d.b.y) / 2);
        const double rx = std::fabs(d.b.x - d.a.x) / 2;
        const double ry = std::fabs(d.b.y - d.a.y) / 2;
        ExpectNear(VertexOnPage(*pShape, 0), CDPoint(d.a.x, c.y), "start");
        ExpectNear(VertexOnPage(*pShape, 1), CDPoint(d.b.x, c.y), "first half");
        int nSamples = 0;
        for (int r = 1; r < pSection->GetRowCount(); ++r) {
            const CGeometryRow* pRow = pSection->GetRow(r);
            for (int i = 0; i < pRow->GetSampleCount(); ++i, ++nSamples) {
                const CDPoint p = pRow->GetSamplePoint(i);
                const double e = std::pow((p.x - c.x) / rx, 2) + std::pow((p.y - c.y) / ry, 2);
                ASSERT_NEAR(e, 1.0, 1e-3) << "row " << r << " sample " << i;
            }
        }
        EXPECT_GT(nSamples, 8);
    }
}

TEST_F(ViewNewShapes, TextBoxIsARectangleWithoutLineOrFill)
{
    CShape* pBox = Adopt(m_pView->BuildTextBoxShape({50, 60}, {150, 90}));
    CShape* pRectangle = Adopt(m_pView->BuildRectangleShape({50, 60}, {150, 90}));
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->GetLineFormat()->LinePattern, 0);
    EXPECT_EQ(pBox->GetFillRecord()->FillPattern, 0);
    EXPECT_NE(pRectangle->GetLineFormat()->LinePattern, 0);
    EXPECT_NE(pRectangle->GetFillRecord()->FillPattern, 0);
    ExpectBox(*pBox, {50, 60}, {150, 90});
    for (int r = 0; r < 5; ++r)
        ExpectNear(VertexOnPage(*pBox, r), VertexOnPage(*pRectangle, r), "vertex");
}

// In a turned or mirrored group a new shape still stands upright on the
// page: its angle undoes the group's.
TEST_F(ViewNewShapes, NewShapesStandUprightInATurnedGroup)
{
    struct Row {
        const char* id;
        double dAngle;
        bool bFlipX;
        bool bFlipY;
        double dExpected;
    } rows[] = {
        {"plain", 0.0, false, false, 0.0},
        {"turned", 0.5, false, false, -0.5},
        {"turned and mirrored", 0.5, true, false, 0.5},
        {"turned and mirrored twice", 0.5, true, true, -0.5},
        {"half a turn", 3.14159265358979, false, false, 3.14159265358979},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CTransformCells& x = *m_pRoot->GetTransformCells();
        x.Angle.SetValue(row.dAngle);
        x.FlipX.SetValue(row.bFlipX);
        x.FlipY.SetValue(row.bFlipY);
        std::unique_ptr<CShape> pShape = m_pView->BuildRectangleShape({10, 10}, {50, 30});
        ASSERT_NE(pShape, nullptr);
        EXPECT_NEAR(pShape->GetTransformCells()->Angle.GetValue(), row.dExpected, kTolerance);
    }
}

// The starters: the drag made at least one drawing unit long along each
// axis, the shape added and selected alone, the mode as each tool leaves
// it, and the corner of the drag's square repainted.
TEST_F(ViewNewShapes, StartersBuildTheDragIntoASelectedShape)
{
    struct Row {
        const char* id;
        double dScale;
        CDPoint down;
        CDPoint cur;
        CDPoint expectedCur;
    } rows[] = {
        {"plain drag", 1.0, {100, 100}, {160, 130}, {160, 130}},
        {"short in x", 1.0, {100, 100}, {100.3, 140}, {101, 140}},
        {"short in x, leftwards", 1.0, {100, 100}, {99.8, 140}, {99, 140}},
        {"short in y, upwards", 1.0, {100, 100}, {160, 99.5}, {160, 99}},
        {"short both ways at scale 2", 2.0, {100, 100}, {101, 100.5}, {102, 102}},
    };
    using Starter = CShape* (CVelmoraView::*)();
    struct Tool {
        const char* id;
        Starter start;
        int nModeBefore;
        int nModeAfter;
        bool bHit;
        int nLinePattern;
    } tools[] = {
        {"rectangle", &CVelmoraView::StartRectangleDraw, modeDrawRectangle, modeDrawRectangle, false, 1},
        {"ellipse", &CVelmoraView::StartEllipseDraw, modeDrawEllipse, modeDrawPath, true, 1},
        {"text box", &CVelmoraView::StartTextBoxDraw, modeDrawTextBox, modeDrawTextBox, false, 0},
    };
    CShape* pOld = AddBox(400, 400);
    for (const Tool& tool : tools) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(tool.id) + ", " + row.id);
            m_Doc.GetDrawing()->SetScaleValue(row.dScale);
            Context().UpdateScale();
            m_pView->SelectShape(pOld, TRUE);
            Context().SetInteractionMode(tool.nModeBefore);
            Context().SetInvalidRect(CDRect());
            m_pView->m_pHitShape = pOld;
            Drag(row.down, row.cur);
            const int nMembers = m_pRoot->GetMemberCount();
            CShape* pShape = (m_pView->*tool.start)();
            ASSERT_NE(pShape, nullptr);
            ExpectNear(m_pView->m_ptCur, row.expectedCur, "current point");
            EXPECT_EQ(m_pRoot->GetMemberCount(), nMembers + 1);
            EXPECT_EQ(pShape->GetParent(), m_pRoot);
            ASSERT_EQ(m_pView->GetSelectionCount(), 1);
            EXPECT_EQ(m_pView->GetSelectedObject(0), pShape);
            EXPECT_EQ(Context().GetInteractionMode(), tool.nModeAfter);
            EXPECT_EQ(m_pView->m_pHitShape, tool.bHit ? pShape : nullptr);
            EXPECT_EQ(pShape->GetLineFormat()->LinePattern != 0, tool.nLinePattern != 0);
            ExpectBox(*pShape, row.down, row.expectedCur);

            // The corner of the square the drag spans, with its unit square.
            const double dx = row.expectedCur.x - row.down.x;
            const double dy = row.expectedCur.y - row.down.y;
            CDPoint corner = row.expectedCur;
            if (std::fabs(dy) <= std::fabs(dx))
                corner.y += (std::fabs(dx) - std::fabs(dy)) * (dy < 0 ? -1 : 1);
            else
                corner.x += (std::fabs(dy) - std::fabs(dx)) * (dx < 0 ? -1 : 1);
            const CDRect& rcChanged = Context().GetInvalidRect();
            EXPECT_LE(rcChanged.left, corner.x - row.dScale);
            EXPECT_GE(rcChanged.right, corner.x + row.dScale);
            EXPECT_LE(rcChanged.top, corner.y - row.dScale);
            EXPECT_GE(rcChanged.bottom, corner.y + row.dScale);
        }
    }
}

TEST_F(ViewNewShapes, StartersRefuseADragWithoutExtent)
{
    CShape* pOld = AddBox(400, 400);
    m_pView->SelectShape(pOld, TRUE);
    for (auto start : {&CVelmoraView::StartRectangleDraw, &CVelmoraView::StartEllipseDraw,
                       &CVelmoraView::StartTextBoxDraw}) {
        Context().SetInteractionMode(modeDrawRectangle);
        Drag({100, 100}, {100, 100});
        const int nMembers = m_pRoot->GetMemberCount();
        EXPECT_EQ((m_pView->*start)(), nullptr);
        EXPECT_EQ(m_pRoot->GetMemberCount(), nMembers);
        EXPECT_EQ(m_pView->GetSelectionCount(), 1);
        EXPECT_EQ(Context().GetInteractionMode(), modeDrawRectangle);
    }
}

// A text box made for a text is centred on its point whatever the text's
// length, sized to the text and carries it.
TEST_F(ViewNewShapes, TextShapesAreCentredOnTheirPoint)
{
    const char* texts[] = {"A", "Central idea", "A much longer line of text for the box\nand a second line"};
    for (const char* pszText : texts) {
        SCOPED_TRACE(pszText);
        const CDPoint centre(500, 300);
        CShape* pBox = Adopt(m_pView->CreateTextShape(centre, pszText, nullptr, nullptr));
        ASSERT_NE(pBox, nullptr);
        const CDPoint* pMin = pBox->GetBoundsMin();
        const CDPoint* pMax = pBox->GetBoundsMax();
        EXPECT_NEAR((pMin->x + pMax->x) / 2, centre.x, kTolerance);
        EXPECT_NEAR((pMin->y + pMax->y) / 2, centre.y, kTolerance);
        EXPECT_EQ(std::string(pBox->GetTextBlock(1)->GetText().view()), pszText);
        const CDPoint extent = pBox->GetTextBlock(1)->GetTextExtent(0);
        EXPECT_NEAR(pMax->x - pMin->x, std::max(extent.x, 1.0), 1e-3);
        EXPECT_NEAR(pMax->y - pMin->y, std::max(extent.y, 1.0), 1e-3);
        EXPECT_EQ(pBox->GetLineFormat()->LinePattern, 0);
        EXPECT_EQ(pBox->GetFillRecord()->FillPattern, 0);

        CShape* pDropped = Adopt(m_pView->CreateDroppedTextShape(centre, pszText, nullptr, nullptr));
        ASSERT_NE(pDropped, nullptr);
        EXPECT_NEAR((pDropped->GetBoundsMin()->x + pDropped->GetBoundsMax()->x) / 2, centre.x, kTolerance);
        EXPECT_NEAR((pDropped->GetBoundsMin()->y + pDropped->GetBoundsMax()->y) / 2, centre.y, kTolerance);
        EXPECT_NEAR(pDropped->GetBoundsMax()->x - pDropped->GetBoundsMin()->x, pMax->x - pMin->x, 1e-3);
        const CTransformCells& x = *pDropped->GetTransformCells();
        EXPECT_NEAR(x.PinX.GetValue(), centre.x, kTolerance);
        EXPECT_NEAR(x.PinY.GetValue(), centre.y, kTolerance);
        EXPECT_NEAR(x.LocPinX.GetValue(), x.Width.GetValue() / 2, kTolerance);
        EXPECT_NEAR(x.LocPinY.GetValue(), x.Height.GetValue() / 2, kTolerance);
        const CGeometry* pSection = pDropped->GetSection(0);
        EXPECT_TRUE(CShape::IsSectionClosed(pSection));
        EXPECT_TRUE(pSection->Filled.GetValue());
        EXPECT_EQ(pDropped->GetInteraction(), INTERACT_IDLE);
        EXPECT_EQ(pDropped->GetLayer(), 2);
        EXPECT_EQ(std::string(pDropped->GetTextBlock(1)->GetText().view()), pszText);
    }
}

// A dropped text naming an internet address links to the address itself,
// and a double click follows it; other texts get no link.
TEST_F(ViewNewShapes, DroppedTextLinksToTheAddressItHolds)
{
    struct Row {
        const char* text;
        const char* address;  // null: no link
    } rows[] = {
        {"http://www.example.org/map", "http://www.example.org/map"},
        {"www.example.org", "www.example.org"},
        {"see https://example.org/a?b=1 for details", "https://example.org/a?b=1"},
        {"Notes\r\nmailto:someone@example.org", "mailto:someone@example.org"},
        {"plain words", nullptr},
        {"xhttp://inside.a.word", nullptr},
        {"", nullptr},
    };
    m_pView->m_nCurPage = 0;
    const int nPageId = m_Doc.GetDrawing()->GetPageID(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        CShape* pShape = Adopt(m_pView->CreateDroppedTextShape({200, 200}, row.text, nullptr, nullptr));
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(std::string(pShape->GetTextBlock(1)->GetText().view()), row.text);
        const CHyperlink* pLink = pShape->GetHyperlink();
        if (row.address == nullptr) {
            EXPECT_EQ(pLink, nullptr);
            EXPECT_NE(pShape->GetDblClickAction(), DBLCLICK_FOLLOW_HYPERLINK);
            continue;
        }
        ASSERT_NE(pLink, nullptr);
        EXPECT_EQ(pLink->m_nLinkType, LINK_INTERNET);
        EXPECT_EQ(std::string(pLink->m_strAddress.view()), row.address);
        EXPECT_EQ(pShape->GetDblClickAction(), DBLCLICK_FOLLOW_HYPERLINK);
        EXPECT_EQ(pLink->m_nPage, nPageId);
    }
}

}  // namespace
