// The path shape's selection hit test and its outline test: text, outline
// and line ends, the filled interior with a hole cut by an inner section
// (even-odd in device pixels at several zooms), the marquee rules, and the
// tests that leave text and interior out.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/render/LineEnd.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "tests/engine/shapes/PathShapeHitFixture.h"

namespace {

using pathhit::ParamName;
using pathhit::PathShapeHitFixture;

struct ShapeHitCase {
    const char* name;
    int nLinePattern;
    int nFillPattern;
    double dZoom;
    bool bInnerVisible;
    bool bInnerFilled;
    int bShowText;
    CDRect marquee;  // page units; empty: none
    CDPoint point;   // page units
    bool bHit;
};

const CDRect kNone(0, 0, 0, 0);

// A 100 x 100 shape at page (0, 0): an outer square (10, 10)-(90, 90) and
// an inner one (30, 30)-(70, 70), both filled and closed; text "Topic"
// shown over (45, 45)-(55, 55) only when asked. The outline's tolerance is
// 10 pixels: 10 units at zoom 1, 2.5 at zoom 4, 40 at zoom 0.25.
const ShapeHitCase kShapeHitCases[] = {
    {"in the ring", 1, 1, 1, true, true, 0, kNone, {20, 50}, true},
    {"in the hole", 1, 1, 1, true, true, 0, kNone, {50, 50}, false},
    {"in the hole at zoom 4", 1, 1, 4, true, true, 0, kNone, {50, 50}, false},
    {"in the ring at zoom 4", 1, 1, 4, true, true, 0, kNone, {20, 50}, true},
    {"in the hole at zoom 0.25, no line", 0, 1, 0.25, true, true, 0, kNone, {50, 50}, false},
    {"near the inner outline", 1, 1, 1, true, true, 0, kNone, {38, 50}, true},
    {"in the hole, the inner section hidden", 1, 1, 1, false, true, 0, kNone, {50, 50}, true},
    {"in the hole, the inner section not filled", 1, 1, 1, true, false, 0, kNone, {50, 50}, true},
    {"no fill: the ring misses at zoom 4", 1, 0, 4, true, true, 0, kNone, {20, 50}, false},
    {"no fill: the outline hits", 1, 0, 1, true, true, 0, kNone, {12, 50}, true},
    {"no line: the ring hits", 0, 1, 1, true, true, 0, kNone, {20, 50}, true},
    {"no line, no fill: the outline misses", 0, 0, 1, true, true, 0, kNone, {10, 50}, false},
    {"outside the bounds", 1, 1, 1, true, true, 0, kNone, {150, 50}, false},
    // Without a line the interior alone answers, pixel by pixel: a pixel is
    // inside when its centre is; the left edge's column is in, the right
    // edge's out, and page points round to their pixel.
    {"no line: the left edge's column", 0, 1, 1, true, true, 0, kNone, {10, 50}, true},
    {"no line: left of the left edge", 0, 1, 1, true, true, 0, kNone, {9, 50}, false},
    {"no line: the right edge's column", 0, 1, 1, true, true, 0, kNone, {90, 50}, false},
    {"no line: rounds onto the right edge", 0, 1, 1, true, true, 0, kNone, {89.6, 50}, false},
    {"no line: rounds inside", 0, 1, 1, true, true, 0, kNone, {89.4, 50}, true},
    {"no line: the top edge's row", 0, 1, 1, true, true, 0, kNone, {50, 10}, true},
    {"no line: the bottom edge's row", 0, 1, 1, true, true, 0, kNone, {50, 90}, false},
    {"no line: the hole's left column is out", 0, 1, 1, true, true, 0, kNone, {30, 50}, false},
    {"no line: the hole's right column is in", 0, 1, 1, true, true, 0, kNone, {70, 50}, true},
    // Text answers before the geometry, even in the hole.
    {"text in the hole", 1, 1, 1, true, true, 1, kNone, {50, 50}, true},
    {"text not shown", 1, 1, 1, true, true, 0, kNone, {50, 50}, false},
    {"text, no line, no fill", 0, 0, 1, true, true, 1, kNone, {50, 50}, true},
    // A marquee: the outline of a shape without shown text is tested
    // against it even without a line; the interior's rows test themselves
    // against it.
    {"marquee over an edge, no line", 0, 0, 1, true, true, 0, {5, 45, 15, 55}, {0, 0}, true},
    {"marquee over an edge, shown text", 0, 0, 1, true, true, 1, {5, 45, 15, 55}, {0, 0}, false},
    {"marquee over an edge, shown text, filled", 0, 1, 1, true, true, 1, {5, 45, 15, 55}, {0, 0}, true},
    {"marquee inside the ring", 1, 1, 1, true, true, 0, {15, 45, 25, 55}, {0, 0}, false},
    {"marquee away from the shape", 1, 1, 1, true, true, 0, {200, 200, 210, 210}, {0, 0}, false},
    {"marquee over the text", 0, 0, 1, true, true, 1, {40, 40, 50, 50}, {0, 0}, true},
};

class ShapeHitTable : public PathShapeHitFixture, public ::testing::WithParamInterface<ShapeHitCase> {};

TEST_P(ShapeHitTable, HitsTextOutlineAndHoledInterior)
{
    const ShapeHitCase& c = GetParam();
    m_Context.SetZoom(c.dZoom);
    m_Context.UpdateScale();
    CShape* pShape = AddShape(100, 100, 50, 50);
    Format(pShape, c.nLinePattern, 1, c.nFillPattern);
    AddRect(pShape, 10, 10, 90, 90);
    CGeometry* pInner = AddRect(pShape, 30, 30, 70, 70);
    pInner->Visible.SetValue(c.bInnerVisible ? 1 : 0);
    pInner->Filled.SetValue(c.bInnerFilled ? 1 : 0);
    SetText(pShape, "Topic", CDPoint(45, 45), CDPoint(55, 55));
    pShape->SetShowText(c.bShowText);
    SetMarquee(c.marquee);

    EXPECT_EQ(pShape->HitTest(c.point, 3), c.bHit ? pShape : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeHitTable, ::testing::ValuesIn(kShapeHitCases), ParamName<ShapeHitCase>);

using ShapeHit = PathShapeHitFixture;

// A drawing whose layer 2 is locked.
class CLayerLockDrawing : public CTestDrawing {
public:
    BOOL IsLayerLocked(int n) const override { return n == 2 ? TRUE : FALSE; }
};

// An open line from (20, 50) to (80, 50) with a begin mark placed as the
// bounds place it: a point on the mark but well off the line.
class ShapeLineEndHit : public PathShapeHitFixture {
protected:
    static constexpr int kStyle = 13;
    static constexpr int kSizeClass = 4;

    ShapeLineEndHit()
    {
        m_pShape = AddShape(100, 100, 50, 50);
        Format(m_pShape, 1, 0, 0);
        m_pShape->GetLineFormat()->LineBegin = kStyle;
        m_pShape->GetLineFormat()->LineEndSize = kSizeClass;
        m_pSection = AddSection(m_pShape, {{ROW_KIND_START, 20, 50}, {ROW_KIND_LINETO, 80, 50}});
        CLineEnd* pMark = m_pSection->GetBeginLineEnd();
        pMark->SetStyle(kStyle);
        pMark->SetSizeClass(kSizeClass);
        pMark->SetTip(CDPoint(20, 50), 0.0);
        CDPoint min = *m_pShape->GetBoundsMin();
        CDPoint max = *m_pShape->GetBoundsMax();
        pMark->UnionBounds(min, max);
        m_pShape->SetBounds(min, max);
        // A point of the mark 11 units or more off the line (beyond the
        // segment's tolerance of 10).
        for (double y = max.y; y > 61 && !m_bFound; y -= 0.5) {
            for (double x = min.x; x <= max.x && !m_bFound; x += 0.5) {
                if (pMark->HitTest(CDPoint(x, y))) {
                    m_Point = CDPoint(x, y);
                    m_bFound = true;
                }
            }
        }
    }

    CShape* m_pShape = nullptr;
    CGeometry* m_pSection = nullptr;
    CDPoint m_Point;
    bool m_bFound = false;
};

TEST_F(ShapeLineEndHit, APointOnTheMarkOffTheLineHits)
{
    ASSERT_TRUE(m_bFound) << "the mark reaches no point off the line";
    EXPECT_EQ(m_pShape->HitTest(m_Point, 3), m_pShape);
    EXPECT_EQ(m_pShape->HitGeometry(m_Point), 1);
}

TEST_F(ShapeLineEndHit, NoMarkWithoutALineOrOnAFilledSection)
{
    ASSERT_TRUE(m_bFound);
    m_pShape->GetLineFormat()->LinePattern = 0;
    EXPECT_EQ(m_pShape->HitTest(m_Point, 3), nullptr);
    m_pShape->GetLineFormat()->LinePattern = 1;
    // A section filled since its mark was placed draws no mark.
    m_pSection->Filled.SetValue(1);
    EXPECT_EQ(m_pShape->HitTest(m_Point, 3), nullptr);
    EXPECT_EQ(m_pShape->HitGeometry(m_Point), 0);
    m_pSection->Filled.SetValue(0);
    m_pSection->Visible.SetValue(0);
    EXPECT_EQ(m_pShape->HitGeometry(m_Point), 0);
}

TEST_F(ShapeHit, GeometryTestLeavesTextAndInteriorOut)
{
    CShape* pShape = AddShape(100, 100, 50, 50);
    Format(pShape, 0, 1, 1);
    AddRect(pShape, 10, 10, 90, 90);
    SetText(pShape, "Topic", CDPoint(45, 45), CDPoint(55, 55));
    // Without a line the outline still counts here.
    EXPECT_EQ(pShape->HitGeometry(CDPoint(12, 50)), 1);
    EXPECT_EQ(pShape->HitGeometry(CDPoint(50, 50)), 0);
    EXPECT_EQ(pShape->HitGeometry(CDPoint(25, 50)), 0);
    EXPECT_EQ(pShape->HitText(CDPoint(50, 50)), 1);
    EXPECT_EQ(pShape->HitText(CDPoint(25, 50)), 0);
    pShape->SetShowText(FALSE);
    EXPECT_EQ(pShape->HitText(CDPoint(50, 50)), 0);
}

TEST_F(ShapeHit, AShapeOnALockedLayerKeepsOutOfTheGeometryTest)
{
    CLayerLockDrawing drawing;
    m_Context.SetDocument(&drawing);
    CShape* pShape = AddShape(100, 100, 50, 50);
    Format(pShape, 1, 1, 1);
    AddRect(pShape, 10, 10, 90, 90);
    EXPECT_EQ(pShape->HitGeometry(CDPoint(10, 50)), 1);
    pShape->SetLayer(2);
    EXPECT_EQ(pShape->HitGeometry(CDPoint(10, 50)), 0);
    EXPECT_EQ(pShape->HitTest(CDPoint(10, 50), 3), nullptr);
    EXPECT_EQ(pShape->HitTest(CDPoint(10, 50), 1), pShape);
    m_Context.SetDocument(&m_Page.m_Drawing);
}

}  // namespace
