// The outline of a path shape's line end as the EPS canvas computes it for
// the writer, one style of every figure kind, placed where the shape's own
// drawing puts the mark: at the end of a line running left to right, the
// figure turned half round to point back into the line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/LineEnd.h"
#include "engine/render/PostScriptLineEnd.h"
#include "engine/render/PostScriptRecords.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/engine/shapes/EpsCanvasFixture.h"

namespace epstest {
namespace {

TEST_F(EpsCanvasTest, LineEndOutlinesOfEveryKind)
{
    struct Row {
        const char* id;
        int nStyle;
        int nKind;
        std::vector<CDPoint> points;
    };
    // The end's tip is (500, 500), its angle pi.
    const Row rows[] = {
        {"filled", 2, kPsLineEndFilled, {{500, 500}, {480, 480}, {480, 520}}},
        {"stroked", 19, kPsLineEndStroked, {{500, 500}, {480, 480}, {480, 520}}},
        {"fan", 1, kPsLineEndFan, {{500, 500}, {480, 480}, {500, 500}, {480, 520}}},
        // The circle's radius 15 about the tip, after the polygon closed
        // where it started.
        {"dot-and-polygon",
         52,
         kPsLineEndDotFilled,
         {{485, 500}, {455, 485}, {455, 515}, {485, 500}, {485, 515}, {515, 485}}},
        {"ring-and-polygon",
         51,
         kPsLineEndDot,
         {{485, 500}, {455, 485}, {455, 515}, {485, 500}, {485, 515}, {515, 485}}},
        {"ring-only", 13, kPsLineEndDot, {{485, 515}, {515, 485}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pShape = AddShape();
        CGeometry* pSection = AddPolyline(*pShape, {CDPoint(100, 500), CDPoint(500, 500)});
        pShape->GetLineFormat()->LineEnd = row.nStyle;
        // The export places the mark as the drawing does, and writes it.
        const std::string body = Exported(pShape);
        EXPECT_NE(std::string::npos, body.find("closepath")) << body;

        std::vector<PsPoint> points{{1, -1, -1}};
        int nKind = -1;
        EXPECT_EQ(static_cast<int>(row.points.size()),
                  pSection->GetEndLineEnd()->ComputeOutline(points, nKind));
        EXPECT_EQ(row.nKind, nKind);
        ASSERT_EQ(row.points.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(row.points[i].x, points[i].x, 1e-6);
            EXPECT_NEAR(row.points[i].y, points[i].y, 1e-6);
        }
        SetUp();
    }
}

}  // namespace
}  // namespace epstest
