// The shape's segment test, which the rows and the line ends hit-test with:
// the tolerance from the line weight, the drawing scale and the zoom, the
// distance to the segment's line, and the ends.
#include <gtest/gtest.h>

#include "engine/shapes/Shape.h"
#include "tests/support/render/PageDoubles.h"

namespace {

using formula_test::CScaledDrawing;

// A context at a chosen zoom.
class CZoomContext : public formula_test::CTestContext {
public:
    double GetScaleOverZoom() const override { return GetDrawingScale() / m_dZoom; }
    double m_dZoom = 1.0;
};

TEST(ShapeHitSegment, ToleranceDistanceAndEnds)
{
    struct Row {
        const char* id;
        int nWeight;
        double dScale;
        double dZoom;
        CDPoint p, a, b;
        int nWant;
    };
    const CDPoint o(0, 0), right(100, 0), down(0, 100), diag(100, 100);
    const Row rows[] = {
        // Weights 0 and 1 add nothing: ten pixels at zoom 1 are 10 units.
        {"on", 1, 1, 1, CDPoint(50, 0), o, right, 1},
        {"atTolerance", 0, 1, 1, CDPoint(50, 10), o, right, 1},
        {"pastTolerance", 1, 1, 1, CDPoint(50, 10.5), o, right, 0},
        {"weight4", 4, 1, 1, CDPoint(50, 12), o, right, 1},
        {"weight5", 5, 1, 1, CDPoint(50, 12), o, right, 1},
        {"weight4Past", 4, 1, 1, CDPoint(50, 12.5), o, right, 0},
        {"weight2Scale3", 2, 3, 1, CDPoint(50, 33), o, right, 1},
        {"weight2Scale3Past", 2, 3, 1, CDPoint(50, 33.5), o, right, 0},
        {"zoom4", 1, 1, 4, CDPoint(50, 2.5), o, right, 1},
        {"zoom4Past", 1, 1, 4, CDPoint(50, 3), o, right, 0},
        {"vertical", 1, 1, 1, CDPoint(-3, 50), o, down, 1},
        {"verticalPast", 1, 1, 1, CDPoint(11, 50), o, down, 0},
        {"diagonal", 1, 1, 1, CDPoint(50, 57), o, diag, 1},
        {"diagonalPast", 1, 1, 1, CDPoint(50, 65), o, diag, 0},
        {"reversed", 1, 1, 1, CDPoint(50, 57), diag, o, 1},
        // Beyond an end only the end's own neighbourhood counts.
        {"pastEndNear", 1, 1, 1, CDPoint(105, 0), o, right, 1},
        {"pastEndFar", 1, 1, 1, CDPoint(111, 0), o, right, 0},
        {"beforeStartNear", 1, 1, 1, CDPoint(-6, 6), o, right, 1},
        {"beforeStartFar", 1, 1, 1, CDPoint(-8, 8), o, right, 0},
        {"zeroLength", 1, 1, 1, CDPoint(0, 0), o, o, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CScaledDrawing drawing;
        drawing.m_dScale = row.dScale;
        CZoomContext context;
        context.SetDocument(&drawing);
        context.m_dZoom = row.dZoom;
        CShape shape;
        shape.SetViewContext(&context);
        shape.GetLineFormat()->LineWeight = row.nWeight;
        EXPECT_EQ(shape.HitSegment(row.p, row.a, row.b), row.nWant);
    }
}

TEST(ShapeHitSegment, WithoutContextScaleAndZoomAreOne)
{
    CShape shape;
    EXPECT_EQ(shape.HitSegment(CDPoint(50, 10), CDPoint(0, 0), CDPoint(100, 0)), 1);
    EXPECT_EQ(shape.HitSegment(CDPoint(50, 10.5), CDPoint(0, 0), CDPoint(100, 0)), 0);
}

}  // namespace
