// Path cutting: a closed rectangle of the path-edit page (page x 150 to
// 250, y 75 to 125) cut by knife shapes placed, and sometimes turned, on the
// same page. Knives are given in page units and written into the knife's own
// frame; the pieces are checked in page units: vertices, closing, and for
// curved knives that the pieces' curves run along the knife's.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "engine/cells/EngineMath.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/PathEditFixture.h"
#include "tests/support/shapes/TestRow.h"

namespace {

using ShapeList = std::vector<std::unique_ptr<CPaint>>;

// The vertices of a section of a shape in page units.
std::vector<CDPoint> PageVertices(const CShape* pShape, int nSection = 0)
{
    std::vector<CDPoint> points;
    for (const CDPoint& local : PathEditFixture::Vertices(pShape->GetSection(nSection)))
        points.push_back(pShape->LocalToPage(local));
    return points;
}

void ExpectVertices(const CShape* pShape, const std::vector<CDPoint>& want, double tolerance = 1e-6)
{
    const std::vector<CDPoint> got = PageVertices(pShape);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        EXPECT_NEAR(got[i].x, want[i].x, tolerance);
        EXPECT_NEAR(got[i].y, want[i].y, tolerance);
    }
}

// Closed as a cut closes a piece: the closing texts, Filled and the flag.
void ExpectClosed(const CShape* pShape)
{
    const CGeometry* pSection = pShape->GetSection(0);
    EXPECT_TRUE(CShape::IsSectionClosed(pSection));
    EXPECT_TRUE(pSection->IsClosed());
    EXPECT_EQ(pSection->Filled.GetValue(), 1);
    EXPECT_EQ(pSection->Visible.GetValue(), 1);
}

double DistanceToSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    double t = d2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / d2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The page polyline of a section: every row's samples in order.
std::vector<CDPoint> Polyline(const CGeometry* pSection)
{
    std::vector<CDPoint> points;
    for (int r = 0; r < pSection->GetRowCount(); ++r) {
        const CGeometryRow* pRow = pSection->GetRow(r);
        points.insert(points.end(), pRow->GetSamples().begin(), pRow->GetSamples().end());
    }
    return points;
}

double DistanceToPolyline(const CDPoint& p, const std::vector<CDPoint>& line)
{
    double best = 1e300;
    for (size_t i = 1; i < line.size(); ++i)
        best = std::fmin(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

// The samples of the rows of a piece that the knife gave it: those off the
// rectangle's outline (further than 0.01 from it).
std::vector<CDPoint> OffOutline(const CShape* pPiece, const std::vector<CDPoint>& outline)
{
    std::vector<CDPoint> points;
    for (const CDPoint& p : Polyline(pPiece->GetSection(0))) {
        if (DistanceToPolyline(p, outline) > 0.01)
            points.push_back(p);
    }
    return points;
}

class ShapeCut : public PathEditFixture {
protected:
    ShapeCut()
    {
        m_pRect = AddRows({{0, 0, 0}, {1, 100, 0}, {1, 100, 50}, {1, 0, 50}, {1, 0, 0}}, true);
        m_Outline = Polyline(m_pRect);
    }

    // A knife shape on the page turned by dAngle about its pin (200, 100),
    // and mirrored in x with bFlipX, local pin at the middle of its
    // 100 x 100 box.
    CShape* AddKnife(double dAngle = 0.0, bool bFlipX = false)
    {
        auto pOwned = std::make_unique<CShape>();
        CTransformCells* pCells = pOwned->GetTransformCells();
        pCells->Width.SetValue(100.0);
        pCells->Height.SetValue(100.0);
        pCells->PinX.SetValue(200.0);
        pCells->PinY.SetValue(100.0);
        pCells->LocPinX.SetValue(50.0);
        pCells->LocPinY.SetValue(50.0);
        pCells->Angle.SetValue(dAngle);
        pCells->FlipX.SetValue(bFlipX ? 1 : 0);
        pOwned->UpdateLocPinCache();
        auto* pKnife = static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        pKnife->SetViewContext(&m_Context);
        return pKnife;
    }

    // A knife section from rows given in page units: the vertex and (A, B)
    // always points, (C, D) a point on knots and ArcTo rows, else as given.
    static CGeometry* AddKnifeSection(CShape* pKnife, const std::vector<RowSpec>& pageRows)
    {
        std::vector<RowSpec> rows;
        for (const RowSpec& page : pageRows) {
            RowSpec local = page;
            const CDPoint v = pKnife->PageToLocal(CDPoint(page.x, page.y));
            const CDPoint ab = pKnife->PageToLocal(CDPoint(page.a, page.b));
            local.x = v.x;
            local.y = v.y;
            local.a = ab.x;
            local.b = ab.y;
            if (page.nKind == ROW_KIND_SPLINEKNOT || page.nKind == ROW_KIND_ARCTO) {
                const CDPoint cd = pKnife->PageToLocal(CDPoint(page.c, page.d));
                local.c = cd.x;
                local.d = cd.y;
            }
            rows.push_back(local);
        }
        return AddRows(pKnife, rows);
    }

    // The two pieces of a cut that must succeed; none when it does not.
    ShapeList CutInTwo(CShape* pKnife)
    {
        ShapeList pieces;
        EXPECT_EQ(m_pShape->CutBy(pKnife, pieces), 1);
        EXPECT_EQ(pieces.size(), 2u);
        if (pieces.size() != 2u)
            pieces.clear();
        return pieces;
    }

    CShape* Piece(const ShapeList& pieces, size_t n) const
    {
        return n < pieces.size() ? dynamic_cast<CShape*>(pieces[n].get()) : nullptr;
    }

    CGeometry* m_pRect = nullptr;
    std::vector<CDPoint> m_Outline;
};

TEST_F(ShapeCut, StraightKnivesGiveTwoClosedPieces)
{
    struct Row {
        const char* id;
        double dAngle;  // of the knife shape
        std::vector<RowSpec> knife;
        std::vector<CDPoint> first;
        std::vector<CDPoint> second;
    };
    const Row rows[] = {
        {"oneSegment",
         0.0,
         {{0, 180, 60}, {1, 180, 140}},
         {{150, 75}, {180, 75}, {180, 125}, {150, 125}, {150, 75}},
         {{180, 75}, {250, 75}, {250, 125}, {180, 125}, {180, 75}}},
        {"upwards",
         0.0,
         {{0, 180, 140}, {1, 180, 60}},
         {{150, 75}, {180, 75}, {180, 125}, {150, 125}, {150, 75}},
         {{180, 75}, {250, 75}, {250, 125}, {180, 125}, {180, 75}}},
        // The whole rows inside the rectangle are copied from a turned knife.
        {"turnedPolyline",
         kEngineHalfPi,
         {{0, 200, 60}, {1, 200, 90}, {1, 220, 110}, {1, 220, 140}},
         {{150, 75}, {200, 75}, {200, 90}, {220, 110}, {220, 125}, {150, 125}, {150, 75}},
         {{200, 75}, {250, 75}, {250, 125}, {220, 125}, {220, 110}, {200, 90}, {200, 75}}},
        {"upsideDownPolyline",
         kEnginePi,
         {{0, 220, 140}, {1, 220, 110}, {1, 200, 90}, {1, 200, 60}},
         {{150, 75}, {200, 75}, {200, 90}, {220, 110}, {220, 125}, {150, 125}, {150, 75}},
         {{200, 75}, {250, 75}, {250, 125}, {220, 125}, {220, 110}, {200, 90}, {200, 75}}},
        // Crossings on the top edge alone: the piece between them is the bag
        // the knife hangs into the rectangle.
        {"throughTheTopTwice",
         0.0,
         {{0, 170, 60}, {1, 170, 100}, {1, 230, 100}, {1, 230, 60}},
         {{150, 75},
          {170, 75},
          {170, 100},
          {230, 100},
          {230, 75},
          {250, 75},
          {250, 125},
          {150, 125},
          {150, 75}},
         {{170, 75}, {230, 75}, {230, 100}, {170, 100}, {170, 75}}},
    };
    // The pieces are shown and filled whatever the cut section was.
    m_pRect->Visible.SetValue(0);
    m_pRect->Filled.SetValue(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pKnife = AddKnife(row.dAngle);
        AddKnifeSection(pKnife, row.knife);
        const ShapeList pieces = CutInTwo(pKnife);
        if (pieces.empty())
            continue;
        ExpectVertices(Piece(pieces, 0), row.first);
        ExpectVertices(Piece(pieces, 1), row.second);
        for (size_t n = 0; n < pieces.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "piece " << n);
            const CShape* pPiece = Piece(pieces, n);
            ExpectClosed(pPiece);
            EXPECT_EQ(pPiece->GetGeometryCount(), 1);
            EXPECT_EQ(pPiece->GetParent(), m_pShape->GetParent());
            EXPECT_EQ(pPiece->GetInteraction(), INTERACT_IDLE);
            // Each row belongs to the new shape, in its place.
            const CGeometry* pSection = pPiece->GetSection(0);
            for (int r = 0; r < pSection->GetRowCount(); ++r) {
                EXPECT_EQ(pSection->GetRow(r)->GetOwner(), pPiece);
                EXPECT_EQ(pSection->GetRow(r)->GetSection(), pSection);
                EXPECT_EQ(pSection->GetRow(r)->GetRowIndex(), r);
                EXPECT_EQ(pSection->GetRow(r)->GetSectionIndex(), 0);
            }
        }
        // Neither the shape nor the knife changed.
        EXPECT_EQ(m_pShape->GetGeometryCount(), 1);
        EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_IDLE);
        EXPECT_EQ(Vertices(m_pRect).size(), 5u);
        EXPECT_EQ(pKnife->GetSection(0)->GetRowCount(), static_cast<int>(row.knife.size()));
    }
}

TEST_F(ShapeCut, FourCrossingsCutAtTheFirstAndTheLastAlongTheKnife)
{
    // Down through the top and the bottom, along below, and up through the
    // bottom and the top: the two crossings in between are ignored.
    CShape* pKnife = AddKnife();
    AddKnifeSection(pKnife,
                    {{0, 170, 60}, {1, 170, 100}, {1, 170, 140}, {1, 230, 140}, {1, 230, 100}, {1, 230, 60}});
    ShapeList pieces;
    ASSERT_EQ(m_pShape->CutBy(pKnife, pieces), 1);
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(Piece(pieces, 0),
                   {{150, 75},
                    {170, 75},
                    {170, 100},
                    {170, 140},
                    {230, 140},
                    {230, 100},
                    {230, 75},
                    {250, 75},
                    {250, 125},
                    {150, 125},
                    {150, 75}});
    // Back along the knife, every row walked from its end to its start.
    ExpectVertices(Piece(pieces, 1),
                   {{170, 75}, {230, 75}, {230, 100}, {230, 140}, {170, 140}, {170, 100}, {170, 75}});
    ExpectClosed(Piece(pieces, 0));
    ExpectClosed(Piece(pieces, 1));
}

TEST_F(ShapeCut, NothingIsCut)
{
    struct Row {
        const char* id;
        std::vector<RowSpec> knife;
    };
    const Row rows[] = {
        {"outside", {{0, 100, 60}, {1, 140, 200}}},
        {"endsInside", {{0, 200, 100}, {1, 200, 60}}},
        // Both knife rows meet the outline at one point.
        {"touchesACornerTwice", {{0, 130, 60}, {1, 150, 75}, {1, 130, 90}}},
        {"noSections", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pKnife = AddKnife();
        if (!row.knife.empty())
            AddKnifeSection(pKnife, row.knife);
        ShapeList pieces;
        pieces.push_back(std::make_unique<CShape>());
        EXPECT_EQ(m_pShape->CutBy(pKnife, pieces), 0);
        EXPECT_EQ(pieces.size(), 1u);
        EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_IDLE);
    }
    // A knife that is no path shape.
    ShapeList pieces;
    EXPECT_EQ(m_pShape->CutBy(m_Page.m_pRoot, pieces), 0);
    EXPECT_EQ(m_pShape->CutBy(nullptr, pieces), 0);
    EXPECT_TRUE(pieces.empty());
}

TEST_F(ShapeCut, AnOpenFirstSectionIsNotCut)
{
    CShape* pKnife = AddKnife();
    AddKnifeSection(pKnife, {{0, 180, 60}, {1, 180, 140}});
    // The last row still ends on the start, without the closing formulas.
    m_pRect->GetLastRow()->X.Clear();
    m_pRect->GetLastRow()->Y.Clear();
    ShapeList pieces;
    EXPECT_EQ(m_pShape->CutBy(pKnife, pieces), 0);
    EXPECT_TRUE(pieces.empty());
    // A later closed section does not count.
    AddRows({{0, 10, 10}, {1, 40, 10}, {1, 40, 40}, {1, 10, 10}}, true);
    EXPECT_EQ(m_pShape->CutBy(pKnife, pieces), 0);
    EXPECT_TRUE(pieces.empty());
}

TEST_F(ShapeCut, TwoSectionKnivesCutTheHalvesTheyCrossTwice)
{
    struct Row {
        const char* id;
        RowSpec secondFrom;
        RowSpec secondTo;
        std::vector<std::vector<CDPoint>> want;
    };
    const Row rows[] = {
        {"acrossBoth",
         {0, 140, 100},
         {1, 260, 100},
         {{{150, 75}, {180, 75}, {180, 100}, {150, 100}, {150, 75}},
          {{180, 100}, {180, 125}, {150, 125}, {150, 100}, {180, 100}},
          {{180, 75}, {250, 75}, {250, 100}, {180, 100}, {180, 75}},
          {{250, 100}, {250, 125}, {180, 125}, {180, 100}, {250, 100}}}},
        // Into the right half only once: it stays whole.
        {"acrossTheLeftHalf",
         {0, 140, 100},
         {1, 200, 100},
         {{{150, 75}, {180, 75}, {180, 100}, {150, 100}, {150, 75}},
          {{180, 100}, {180, 125}, {150, 125}, {150, 100}, {180, 100}},
          {{180, 75}, {250, 75}, {250, 125}, {180, 125}, {180, 75}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pKnife = AddKnife();
        AddKnifeSection(pKnife, {{0, 180, 60}, {1, 180, 140}});
        AddKnifeSection(pKnife, {row.secondFrom, row.secondTo});
        ShapeList pieces;
        ASSERT_EQ(m_pShape->CutBy(pKnife, pieces), 1);
        ASSERT_EQ(pieces.size(), row.want.size());
        for (size_t n = 0; n < pieces.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "piece " << n);
            ExpectVertices(Piece(pieces, n), row.want[n]);
            ExpectClosed(Piece(pieces, n));
        }
    }
}

TEST_F(ShapeCut, CurvedKnivesKeepTheirCurves)
{
    // Each knife dips into the rectangle through its top edge; the pieces'
    // rows off the outline must lie on the knife's own curve, which a part
    // walked the wrong way round or left in the knife's frame would leave.
    struct Row {
        const char* id;
        double dAngle;
        std::vector<RowSpec> knife;
        double dTolerance;  // of the curve: a refitted spline is close only
        bool bFlipX = false;
    };
    const Row rows[] = {
        // A half circle about (200, 60), radius 30, through (200, 90).
        {"arc", 0.0, {{0, 170, 60}, {2, 230, 60, 200, 90}}, 0.02},
        {"arcOnATurnedKnife", 2.0, {{0, 170, 60}, {2, 230, 60, 200, 90}}, 0.02},
        {"arcBackwards", 0.0, {{0, 230, 60}, {2, 170, 60, 200, 90}}, 0.02},
        // Half an ellipse about (200, 60), 20 wide and 40 deep: aspect 2
        // along the knife's own x, which the quarter turn makes vertical.
        {"ellipseOnATurnedKnife", kEngineHalfPi, {{0, 180, 60}, {3, 220, 60, 200, 100, 2.0, 0.0}}, 0.02},
        {"ellipseOnAMirroredKnife",
         kEngineHalfPi,
         {{0, 180, 60}, {3, 220, 60, 200, 100, 2.0, 0.0}},
         0.02,
         true},
        {"arcOnAMirroredKnife", 0.5, {{0, 170, 60}, {2, 230, 60, 200, 90}}, 0.02, true},
        // A Bezier span from (170, 60) to (230, 60) down to y 105.
        {"spline", 0.0, {{0, 170, 60}, {5, 170, 60, 170, 120}, {4, 230, 60, 230, 120, 290, 0}}, 0.3},
        {"splineOnATurnedKnife",
         -1.0,
         {{0, 170, 60}, {5, 170, 60, 170, 120}, {4, 230, 60, 230, 120, 290, 0}},
         0.3},
        {"splineBackwards", 0.0, {{0, 230, 60}, {5, 230, 60, 230, 120}, {4, 170, 60, 170, 120, 110, 0}}, 0.3},
        {"splineOnAMirroredKnife",
         1.0,
         {{0, 170, 60}, {5, 170, 60, 170, 120}, {4, 230, 60, 230, 120, 290, 0}},
         0.3,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pKnife = AddKnife(row.dAngle, row.bFlipX);
        const std::vector<CDPoint> curve = Polyline(AddKnifeSection(pKnife, row.knife));
        const ShapeList pieces = CutInTwo(pKnife);
        for (size_t n = 0; n < pieces.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "piece " << n);
            const CShape* pPiece = Piece(pieces, n);
            ExpectClosed(pPiece);
            const std::vector<CDPoint> offOutline = OffOutline(pPiece, m_Outline);
            // The curve reaches well inside.
            ASSERT_GT(offOutline.size(), 5u);
            double dDeepest = 0.0;
            for (const CDPoint& p : offOutline) {
                EXPECT_LT(DistanceToPolyline(p, curve), row.dTolerance) << p.x << ", " << p.y;
                dDeepest = std::fmax(dDeepest, p.y);
            }
            EXPECT_GT(dDeepest, 89.0);
        }
    }
}

TEST_F(ShapeCut, CurvedPartsOfTheCutSection)
{
    // Closed outlines whose bottom bulges down to local y 60 under x 50; a
    // vertical knife at page x 200 (local 50) cuts the top edge and the
    // curve. Each piece keeps one row of the curve's kind.
    struct Row {
        const char* id;
        std::vector<RowSpec> rows;
        int nCurveKind;
        double dTolerance;
    };
    const Row rows[] = {
        {"spline",
         {{0, 0, 0}, {1, 100, 0}, {1, 100, 30}, {5, 100, 30, 100, 70}, {4, 0, 30, 0, 70, 0, 0}, {1, 0, 0}},
         ROW_KIND_SPLINEKNOT,
         0.3},
        {"arc", {{0, 0, 0}, {1, 100, 0}, {1, 100, 30}, {2, 0, 30, 50, 60}, {1, 0, 0}}, ROW_KIND_ARCTO, 0.02},
        // Half an ellipse twice as wide as deep.
        {"ellipse",
         {{0, 0, 0}, {1, 100, 0}, {1, 100, 30}, {3, 0, 30, 50, 55, 2.0, 0.0}, {1, 0, 0}},
         ROW_KIND_ELLIPSETO,
         0.02},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_pShape->DeleteAllSections();
        const std::vector<CDPoint> outline = Polyline(AddRows(m_pShape, row.rows, true));
        CShape* pKnife = AddKnife();
        AddKnifeSection(pKnife, {{0, 200, 60}, {1, 200, 160}});
        const ShapeList pieces = CutInTwo(pKnife);
        for (size_t n = 0; n < pieces.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "piece " << n);
            const CShape* pPiece = Piece(pieces, n);
            ExpectClosed(pPiece);
            // Every sample of the piece lies on the old outline or on the
            // knife, and the piece reaches the curve's bottom.
            double dDeepest = 0.0;
            for (const CDPoint& p : Polyline(pPiece->GetSection(0))) {
                const bool bOnKnife = std::fabs(p.x - 200.0) < 1e-6;
                EXPECT_TRUE(bOnKnife || DistanceToPolyline(p, outline) < row.dTolerance)
                    << p.x << ", " << p.y;
                dDeepest = std::fmax(dDeepest, p.y);
            }
            EXPECT_GT(dDeepest, 75 + 52.0);
            int nCurves = 0;
            const CGeometry* pSection = pPiece->GetSection(0);
            for (int r = 0; r < pSection->GetRowCount(); ++r) {
                if (pSection->GetRow(r)->GetKind() != row.nCurveKind)
                    continue;
                ++nCurves;
                // A spline's curve is opened by a spline start again.
                if (row.nCurveKind == ROW_KIND_SPLINEKNOT) {
                    EXPECT_EQ(pSection->GetRow(r - 1)->GetKind(), ROW_KIND_SPLINESTART);
                }
            }
            EXPECT_EQ(nCurves, 1);
        }
    }
}

// A row whose copy runs out of memory.
class CThrowingRow : public CSegmentRow {
public:
    CThrowingRow(CPaint* pOwner)
        : CSegmentRow(pOwner, 0, nullptr, 0, ROW_KIND_LINETO)
    {
    }
    std::unique_ptr<CGeometryRow> Clone(CPaint*) const override { throw std::bad_alloc(); }
};

TEST_F(ShapeCut, AnyFailureAppendsNothing)
{
    struct Row {
        const char* id;
        bool bThrows;
    };
    const Row rows[] = {
        {"allocationFails", true},
        // A row class that knows no copy.
        {"rowWithoutCopy", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pKnife = AddKnife();
        CGeometry* pSection =
            AddKnifeSection(pKnife, {{0, 200, 60}, {1, 200, 90}, {1, 220, 110}, {1, 220, 140}});
        std::unique_ptr<CGeometryRow> pBad;
        if (row.bThrows)
            pBad = std::make_unique<CThrowingRow>(pKnife);
        else
            pBad = std::make_unique<CTestRow>(pKnife, ROW_KIND_LINETO, 50, 40);
        pSection->InsertRowAt(2, std::move(pBad));
        pSection->RenumberRows();
        ShapeList pieces;
        pieces.push_back(std::make_unique<CShape>());
        EXPECT_EQ(m_pShape->CutBy(pKnife, pieces), 0);
        EXPECT_EQ(pieces.size(), 1u);
        EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_IDLE);
    }
}

}  // namespace
