// The path shape's row and vertex editing: rows added by a drawing tool at
// either end by kind, vertices inserted into lines, arcs, elliptical arcs
// and splines with the parts following the old curve, the small accessors
// with indexes outside their lists, the neighbour of a marked vertex, flat
// arcs straightened, row cells following the size, and the box fit's
// locks and least size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/shapes/PathEditFixture.h"

namespace {

using ShapeRowEdit = PathEditFixture;

// The distance from a point to a polyline.
double DistanceToPolyline(const CDPoint& p, const std::vector<CDPoint>& line)
{
    // A line of fewer than two points has no segment to measure, so the result stays at 1e300 and
    // fails every upper limit it is compared with.
    double best = 1e300;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const CDPoint a = line[i];
        const CDPoint b = line[i + 1];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        // t is the foot of the perpendicular from p as a fraction of the segment. Two equal
        // neighbouring points give len2 = 0; t is then set to 0 without dividing, and the distance
        // is taken to that point.
        double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        // Without the clamp the distance would be to the endless straight line. For p = (7, 4) and
        // the segment (0, 0) to (4, 0), t is 28 / 16 = 1.75, cut to 1, which gives the distance 5
        // to the end point instead of 4.
        t = std::clamp(t, 0.0, 1.0);
        const double ex = a.x + t * dx - p.x;
        const double ey = a.y + t * dy - p.y;
        best = std::min(best, std::sqrt(ex * ex + ey * ey));
    }
    return best;
}

// Returns the samples by value, so a curve taken before an edit can still be compared after the
// row has changed. The points are in page coordinates, which is why callers convert local vertices
// with LocalToPage before comparing.
std::vector<CDPoint> Samples(const CGeometryRow* pRow)
{
    return pRow->GetSamples();
}

TEST_F(ShapeRowEdit, AppendedRowsTakeThePointByKind)
{
    struct Case {
        int nKind;
        int nClass;
        CDPoint vertex;
        CDPoint a;  // expected A, B
        CDPoint c;  // expected C, D
        int nHot;
    };
    // Appended at local (40, 30) after a line to (40, 0); second point
    // (20, 45). A line's handle sits on its middle; a spline start's point
    // stays on the vertex it opens the curve at, its handle at the point.
    const Case kCases[] = {
        {ROW_KIND_LINETO, ROW_CLASS_SEGMENT, {40, 30}, {40, 15}, {0, 0}, 2},
        {ROW_KIND_ARCTO, ROW_CLASS_SEGMENT, {40, 30}, {0, 0}, {20, 45}, 2},
        {ROW_KIND_ELLIPSETO, ROW_CLASS_SEGMENT, {40, 30}, {0, 0}, {0, 0}, 2},
        {ROW_KIND_SPLINEKNOT, ROW_CLASS_SPLINE_KNOT, {40, 30}, {40, 0}, {40, 30}, 0},
        {ROW_KIND_SPLINESTART, ROW_CLASS_SPLINE_START, {40, 0}, {40, 30}, {0, 0}, 0},
    };
    // The cases share one shape, so each begins by dropping the sections of the one before and
    // building the same two rows again.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nKind);
        m_pShape->DeleteAllSections();
        CGeometry* pSection = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
        m_pShape->m_CurSection = 0;
        // Row 1 is the last row here, which makes InsertRow append. With row 0 current in a
        // section of several rows it would put the new row in front.
        m_pShape->m_pCurRow = pSection->GetRow(1);
        // InsertRow takes page points, while the table holds local ones; Page() converts between
        // them.
        CGeometryRow* pRow = m_pShape->InsertRow(Page(40, 30), c.nKind, Page(20, 45));
        ASSERT_NE(pRow, nullptr);
        ASSERT_EQ(pSection->GetRowCount(), 3);
        EXPECT_EQ(pSection->GetRow(2), pRow);
        EXPECT_EQ(pRow->GetKind(), c.nKind);
        EXPECT_EQ(pRow->GetFileType(), c.nClass);
        EXPECT_EQ(m_pShape->m_pCurRow, pRow);
        EXPECT_EQ(m_pShape->GetHotHandle(), c.nHot);
        // The vertex follows the box: relative cells that recalculate to it.
        EXPECT_TRUE(pRow->X.IsRelative());
        // Recalculating makes the cells work out their values from their formulas, so the vertex
        // check below tests the formula and not merely a number stored at insertion.
        pRow->X.Recalculate();
        pRow->Y.Recalculate();
        EXPECT_TRUE(Near(Vertex(pRow), c.vertex));
        // The a column is not read for the two arc kinds, so their {0, 0} entries are fillers and
        // not expected values.
        if (c.nKind != ROW_KIND_ARCTO && c.nKind != ROW_KIND_ELLIPSETO) {
            EXPECT_TRUE(
                Near(CDPoint(pRow->GetCell(ROW_CELL_A)->GetNumber(), pRow->GetCell(ROW_CELL_B)->GetNumber()),
                     c.a));
        }
        // Rows without a C cell skip this check, and their c entry in the table has no meaning.
        if (pRow->GetCell(ROW_CELL_C) != nullptr) {
            EXPECT_TRUE(
                Near(CDPoint(pRow->GetCell(ROW_CELL_C)->GetNumber(), pRow->GetCell(ROW_CELL_D)->GetNumber()),
                     c.c));
        }
        ExpectLinked();
    }
}

TEST_F(ShapeRowEdit, RowsPutInFrontMoveTheStart)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}, {ROW_KIND_LINETO, 40, 30}});
    m_pShape->m_CurSection = 0;
    m_pShape->m_pCurRow = pSection->GetRow(0);
    CGeometryRow* pOldRow1 = pSection->GetRow(1);
    // The start row moves to the new point (-20, 10), and the new row goes in at index 1 and takes
    // the start's old vertex (0, 0). The rows behind keep their vertices, so the outline only
    // grows at its front.
    CGeometryRow* pRow = m_pShape->InsertRow(Page(-20, 10), ROW_KIND_LINETO, Page(0, 0));
    ASSERT_NE(pRow, nullptr);
    ASSERT_EQ(pSection->GetRowCount(), 4);
    EXPECT_EQ(pSection->GetRow(1), pRow);
    EXPECT_EQ(pSection->GetRow(2), pOldRow1);
    // The start row stays current, so a further InsertRow again works at the front. When
    // appending, the new row becomes the current one.
    EXPECT_EQ(m_pShape->m_pCurRow, pSection->GetRow(0));
    const std::vector<CDPoint> expected = {{-20, 10}, {0, 0}, {40, 0}, {40, 30}};
    const std::vector<CDPoint> got = Vertices(pSection);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(Near(got[i], expected[i])) << i << ": " << got[i].x << ", " << got[i].y;
    ExpectLinked();

    // A section of its start row alone gets the new row at the point.
    m_pShape->DeleteAllSections();
    // Nothing sets the current section or row before the next InsertRow, so the call depends on
    // AddSectionAt leaving its own start row current.
    m_pShape->AddSectionAt(Page(5, 5));
    pRow = m_pShape->InsertRow(Page(60, 5), ROW_KIND_LINETO, Page(0, 0));
    ASSERT_NE(pRow, nullptr);
    // The only row is both the first and the last. Appending wins: the start keeps (5, 5), and the
    // new row becomes current.
    EXPECT_EQ(m_pShape->m_pCurRow, pRow);
    EXPECT_TRUE(Near(Vertex(m_pShape->GetSection(0)->GetRow(0)), CDPoint(5, 5)));
    EXPECT_TRUE(Near(Vertex(pRow), CDPoint(60, 5)));
}

TEST_F(ShapeRowEdit, SplineRowsPutInFront)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    m_pShape->m_CurSection = 0;
    m_pShape->m_pCurRow = pSection->GetRow(0);
    // A knot needs a spline start in row 1.
    EXPECT_EQ(m_pShape->InsertRow(Page(-20, 0), ROW_KIND_SPLINEKNOT, Page(0, 0)), nullptr);
    // The refusal must come before any row is added, so the count is checked as well as the null
    // result.
    EXPECT_EQ(pSection->GetRowCount(), 2);
    CGeometryRow* pStart = m_pShape->InsertRow(Page(-20, 0), ROW_KIND_SPLINESTART, Page(0, 0));
    ASSERT_NE(pStart, nullptr);
    EXPECT_EQ(pSection->GetRow(1), pStart);
    EXPECT_EQ(pStart->GetKind(), ROW_KIND_SPLINESTART);
    EXPECT_EQ(m_pShape->m_pCurRow, pSection->GetRow(0));
    // With a spline start now in row 1 the knot is accepted. It goes in behind that row, at index
    // 2, because a knot directly after the section's start row would have no spline to belong to.
    CGeometryRow* pKnot = m_pShape->InsertRow(Page(-20, 10), ROW_KIND_SPLINEKNOT, Page(0, 0));
    ASSERT_NE(pKnot, nullptr);
    EXPECT_EQ(pSection->GetRow(2), pKnot);
    EXPECT_EQ(pSection->GetRowCount(), 4);
    EXPECT_TRUE(Near(Vertex(pKnot), CDPoint(-20, 10)));
    ExpectLinked();
}

TEST_F(ShapeRowEdit, InsertRowRefusesWithoutCurrentRowOrKind)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    struct Case {
        const char* id;
        int nSection;
        bool bRow;
        int nKind;
    };
    // Each case spoils one condition and leaves the others valid, so a refusal can be traced to
    // that condition alone.
    const Case kCases[] = {
        {"no current row", 0, false, ROW_KIND_LINETO},
        {"no current section", -1, true, ROW_KIND_LINETO},
        {"section past the list", 1, true, ROW_KIND_LINETO},
        {"kind 0", 0, true, ROW_KIND_START},
        {"kind 6", 0, true, 6},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->m_CurSection = c.nSection;
        m_pShape->m_pCurRow = c.bRow ? pSection->GetRow(1) : nullptr;
        EXPECT_EQ(m_pShape->InsertRow(Page(10, 10), c.nKind, Page(0, 0)), nullptr);
        EXPECT_EQ(pSection->GetRowCount(), 2);
    }
}

TEST_F(ShapeRowEdit, VertexInsertedIntoALine)
{
    // The lock must be set before the insertion, which also fits the box. A changed frame would
    // change the local coordinates compared below.
    m_pShape->SetLockCalcWH(TRUE);
    CGeometry* pSection = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 100, 0}, {ROW_KIND_LINETO, 100, 40}});
    CGeometryRow* pOld = pSection->GetRow(1);
    // The point lies 2 units off the line; the new vertex is its foot on the line, (30, 0), and
    // not the point itself.
    ASSERT_TRUE(m_pShape->InsertVertex(0, 1, Page(30, 2)));
    ASSERT_EQ(pSection->GetRowCount(), 4);
    CGeometryRow* pNew = pSection->GetRow(1);
    // The old row object survives and moves on to index 2, where it draws the second part up to
    // its own vertex. The new row in front of it draws the first part.
    EXPECT_EQ(pSection->GetRow(2), pOld);
    EXPECT_EQ(pNew->GetKind(), ROW_KIND_LINETO);
    EXPECT_TRUE(Near(Vertex(pNew), CDPoint(30, 0)));
    EXPECT_EQ(m_pShape->m_pCurRow, pNew);
    EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_IDLE);
    EXPECT_TRUE(pNew->X.IsRelative());
    ExpectLinked();
    // The box is locked: the fit leaves it alone.
    EXPECT_EQ(m_pShape->GetTransformCells()->Width.GetValue(), 100.0);
    // The outline is only 40 high in a box of 50, so a fit that ignored the lock would show up
    // here as 40.
    EXPECT_EQ(m_pShape->GetTransformCells()->Height.GetValue(), 50.0);
}

TEST_F(ShapeRowEdit, VertexInsertionRefused)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 100, 0}});
    struct Case {
        const char* id;
        int nSection;
        int nRow;
        CDPoint at;
    };
    // The first point is 0.0005 from the vertex (100, 0), close enough to count as the same point;
    // accepting it would leave a segment of almost no length. The start row is refused because no
    // segment leads to it.
    const Case kCases[] = {
        {"on the row's own vertex", 0, 1, Page(100.0005, 0)},
        {"start row", 0, 0, Page(0, 0)},
        {"row past the list", 0, 2, Page(50, 0)},
        {"section past the list", 1, 1, Page(50, 0)},
        {"negative section", -1, 1, Page(50, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(m_pShape->InsertVertex(c.nSection, c.nRow, c.at));
        EXPECT_EQ(pSection->GetRowCount(), 2);
    }
}

TEST_F(ShapeRowEdit, PartsOfAnInsertedVertexFollowTheOldCurve)
{
    m_pShape->SetLockCalcWH(TRUE);
    struct Case {
        const char* id;
        std::initializer_list<RowSpec> rows;
        int nRow;
        CDPoint near;  // local, close to the curve
    };
    const Case kCases[] = {
        {"arc", {{0, 0, 0}, {ROW_KIND_ARCTO, 100, 0, 50, -30}}, 1, {20, -22}},
        {"elliptical arc", {{0, 0, 0}, {ROW_KIND_ELLIPSETO, 100, 0, 50, -20, 2.0, 0.0}}, 1, {25, -18}},
        {"spline",
         {{0, 0, 0},
          {ROW_KIND_SPLINESTART, 0, 0, 10, 20},
          {ROW_KIND_SPLINEKNOT, 50, 40, 30, 40, 70, 40},
          {ROW_KIND_SPLINEKNOT, 100, 0, 80, 0, 0, 0}},
         2,
         {30, 33}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        CGeometry* pSection = AddRows(c.rows);
        CGeometryRow* pOld = pSection->GetRow(c.nRow);
        // This has to be taken before InsertVertex: the same row object afterwards draws only the
        // second part of the curve.
        const std::vector<CDPoint> oldCurve = Samples(pOld);
        // Two samples would describe just a straight chord, and the distance checks below would
        // say nothing about the bend.
        ASSERT_GE(oldCurve.size(), 3u);
        const int nKind = pOld->GetKind();

        ASSERT_TRUE(m_pShape->InsertVertex(0, c.nRow, Page(c.near.x, c.near.y)));
        // The rows are fetched again by index because the insertion shifts them: the new row now
        // has the index the old one had.
        CGeometryRow* pNew = pSection->GetRow(c.nRow);
        ASSERT_EQ(pSection->GetRow(c.nRow + 1), pOld);
        EXPECT_EQ(pNew->GetKind(), nKind);
        EXPECT_EQ(pOld->GetKind(), nKind);
        // The new vertex lies on the old curve, near the point asked for.
        const CDPoint vertex = m_pShape->LocalToPage(Vertex(pNew));
        // The old curve is known only as a polyline through its samples, so the vertex may lie
        // slightly off it; the tolerance allows for that.
        EXPECT_LT(DistanceToPolyline(vertex, oldCurve), 0.05);
        // The points asked for are only near the curve, so some difference is expected. The limit
        // still rules out a split at a fixed place: the arc's own point (50, -30) is about 31
        // units from (20, -22).
        EXPECT_LT(std::hypot(vertex.x - Page(c.near.x, c.near.y).x, vertex.y - Page(c.near.x, c.near.y).y),
                  5.0);

        // Both parts run on the old curve, and together they cover it.
        std::vector<CDPoint> newCurve = Samples(pNew);
        const std::vector<CDPoint> second = Samples(pOld);
        // The new row's samples come first because it draws the first part. In the other order the
        // joined polyline would contain a false segment from the end of the curve back to its
        // start.
        newCurve.insert(newCurve.end(), second.begin(), second.end());
        for (const CDPoint& p : newCurve)
            EXPECT_LT(DistanceToPolyline(p, oldCurve), 0.1) << p.x << ", " << p.y;
        // The opposite direction to the loop above. Parts that lie on the old curve but leave a
        // gap in it would pass there and fail here.
        for (const CDPoint& p : oldCurve)
            EXPECT_LT(DistanceToPolyline(p, newCurve), 0.1) << p.x << ", " << p.y;
        ExpectLinked();
    }
}

TEST_F(ShapeRowEdit, AccessorsAnswerNothingOutsideTheirLists)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0, 7, 8}});
    // The section is made visible so that the two FALSE answers for indexes -1 and 1 come from the
    // index and not from a hidden section.
    pSection->Visible.SetValue(1);
    // The shape has section 0 with rows 0 and 1. Each pair puts one index just outside its list,
    // below or above, and keeps the other valid.
    const std::pair<int, int> kOutside[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 2}};
    for (const auto& [nSection, nRow] : kOutside) {
        SCOPED_TRACE(testing::Message() << nSection << ", " << nRow);
        EXPECT_EQ(m_pShape->GetRowKind(nSection, nRow), 0);
        // A value no vertex here has, so that any write to the point by a refused call is noticed.
        CDPoint out(-1, -1);
        EXPECT_EQ(m_pShape->GetVertex(&out, nSection, nRow, 0), nullptr);
        EXPECT_FALSE(m_pShape->GetNeighbourVertex(&out, CVertexRef{nSection, nRow, 0}, FALSE));
        EXPECT_EQ(out, CDPoint(-1, -1));
        // The third field of CVertexRef carries the new kind here, whereas GetNeighbourVertex
        // reads it as the index of a point in the row.
        m_pShape->SetRowKind(CVertexRef{nSection, nRow, ROW_KIND_ARCTO});
        m_pShape->SetRowCells(CUndoPointData(nSection, nRow, CDPoint(5, 5)));
        // OffsetRow takes the row before the section, the reverse of the other calls here.
        // Swapping the two compiles without complaint.
        m_pShape->OffsetRow(5, 5, nRow, nSection);
        m_pShape->ForwardToRow(CDPoint(5, 5), nSection, nRow, 0);
    }
    EXPECT_FALSE(m_pShape->IsSectionVisible(-1));
    EXPECT_FALSE(m_pShape->IsSectionVisible(1));
    EXPECT_TRUE(m_pShape->IsSectionVisible(0));
    // Nothing moved.
    EXPECT_EQ(pSection->GetRow(1)->GetKind(), ROW_KIND_LINETO);
    EXPECT_TRUE(Near(Vertex(pSection->GetRow(1)), CDPoint(40, 0)));
    EXPECT_TRUE(Near(Vertex(pSection->GetRow(0)), CDPoint(0, 0)));
}

TEST_F(ShapeRowEdit, RowsReadAndChanged)
{
    CGeometry* pSection =
        AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0, 7, 8}, {ROW_KIND_ARCTO, 80, 0, 60, -10, 0, 0}});
    EXPECT_EQ(m_pShape->GetRowKind(0, 2), ROW_KIND_ARCTO);
    CDPoint out;
    // GetVertex returns the address it was given on success and null on failure. Index 0 is the
    // row's vertex and index 1 its A, B point, both delivered in page coordinates.
    ASSERT_EQ(m_pShape->GetVertex(&out, 0, 1, 0), &out);
    EXPECT_TRUE(Near(out, Page(40, 0)));
    ASSERT_EQ(m_pShape->GetVertex(&out, 0, 1, 1), &out);
    EXPECT_TRUE(Near(out, Page(7, 8)));

    // Only segment kinds change into one another.
    m_pShape->SetRowKind(CVertexRef{0, 1, ROW_KIND_ARCTO});
    EXPECT_EQ(m_pShape->GetRowKind(0, 1), ROW_KIND_ARCTO);
    // A refused change gives no sign to the caller, so the kind is read back. Neither turning a
    // start row into a line nor turning a segment into a spline knot has an effect.
    m_pShape->SetRowKind(CVertexRef{0, 0, ROW_KIND_LINETO});
    EXPECT_EQ(m_pShape->GetRowKind(0, 0), ROW_KIND_START);
    m_pShape->SetRowKind(CVertexRef{0, 1, ROW_KIND_SPLINEKNOT});
    EXPECT_EQ(m_pShape->GetRowKind(0, 1), ROW_KIND_ARCTO);

    // A and B move by the offset; X and Y by OffsetRow.
    auto* pArc = static_cast<CSegmentRow*>(pSection->GetRow(2));
    // The point is added to the cells and does not replace them: A goes from 60 to 63 and B from
    // -10 to -14.
    m_pShape->SetRowCells(CUndoPointData(0, 2, CDPoint(3, -4)));
    EXPECT_DOUBLE_EQ(pArc->A.GetValue(), 63.0);
    EXPECT_DOUBLE_EQ(pArc->B.GetValue(), -14.0);
    // Row 2 of section 0 moves from (80, 0) by (2, 3).
    m_pShape->OffsetRow(2, 3, 2, 0);
    EXPECT_TRUE(Near(Vertex(pArc), CDPoint(82, 3)));
}

TEST_F(ShapeRowEdit, NeighbourOfAMarkedVertex)
{
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}, {ROW_KIND_LINETO, 40, 30}, {ROW_KIND_LINETO, 80, 30}});
    // The last row repeats the start vertex. For the closed start the neighbours are therefore row
    // 1 at (40, 0) and row 3 at (0, 30); the closing row itself is passed over, since it lies on
    // the marked point.
    AddRows({{0, 0, 0},
             {ROW_KIND_LINETO, 40, 0},
             {ROW_KIND_LINETO, 40, 30},
             {ROW_KIND_LINETO, 0, 30},
             {ROW_KIND_LINETO, 0, 0}},
            true);
    struct Case {
        const char* id;
        CVertexRef ref;
        BOOL bLeftmost;
        CDPoint expected;  // local
    };
    const Case kCases[] = {
        {"open start: row 1", {0, 0, 0}, FALSE, {40, 0}},
        {"open end: the row before", {0, 3, 0}, TRUE, {40, 30}},
        {"middle, further right", {0, 1, 0}, FALSE, {40, 30}},
        {"middle, further left", {0, 1, 0}, TRUE, {0, 0}},
        {"closed start, right", {1, 0, 0}, FALSE, {40, 0}},
        {"closed start, left", {1, 0, 0}, TRUE, {0, 30}},
        {"line's own ends, right", {0, 1, 1}, FALSE, {40, 0}},
        {"line's own ends, left", {0, 1, 1}, TRUE, {0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CDPoint out;
        // bLeftmost picks between two neighbours by x. Row 1 of the open section lies between (0,
        // 0) and (40, 30), so TRUE gives the first and FALSE the second. An open end has a single
        // neighbour to give.
        ASSERT_TRUE(m_pShape->GetNeighbourVertex(&out, c.ref, c.bLeftmost));
        EXPECT_TRUE(Near(out, Page(c.expected.x, c.expected.y))) << out.x << ", " << out.y;
    }
    CDPoint out;
    // Point index 1 asks for the ends of the row's own line, and a start row has none.
    EXPECT_FALSE(m_pShape->GetNeighbourVertex(&out, CVertexRef{0, 0, 1}, FALSE));
}

TEST_F(ShapeRowEdit, FlatArcsBecomeLines)
{
    CGeometry* pSection = AddRows({{0, 0, 0},
                                   {ROW_KIND_ARCTO, 100, 0, 50, -30},     // a true arc
                                   {ROW_KIND_ARCTO, 100, 0, 90, 10},      // ends where it starts
                                   {ROW_KIND_ARCTO, 100, 60, 100, 30}});  // its point on the chord
    // An arc's chord begins at the vertex of the row before it. Row 3 thus runs from (100, 0) to
    // (100, 60) with its point (100, 30) halfway along, while row 1 bulges 30 units from a chord
    // of 100.
    m_pShape->StraightenFlatArcs();
    EXPECT_EQ(pSection->GetRow(1)->GetKind(), ROW_KIND_ARCTO);
    EXPECT_EQ(pSection->GetRow(2)->GetKind(), ROW_KIND_LINETO);
    EXPECT_EQ(pSection->GetRow(3)->GetKind(), ROW_KIND_LINETO);
}

TEST_F(ShapeRowEdit, RowCellsFollowTheSize)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 10}});
    CGeometryRow* pRow = pSection->GetRow(1);
    CDoubleCell& width = m_pShape->GetTransformCells()->Width;
    CDoubleCell& height = m_pShape->GetTransformCells()->Height;
    // The factors match the vertex in the 100 x 50 box: 0.4 * 100 = 40 and 0.2 * 50 = 10.
    pRow->X.SetRelative(&width, 0.4);
    pRow->Y.SetRelative(&height, 0.2);
    // The edit has to carry the new width on to the dependent cells, as nothing here recalculates
    // them. X becomes 0.4 * 200 = 80, while Y depends on the height alone and stays at 10.
    m_Page.Edit(m_pShape, width, 200.0);
    EXPECT_DOUBLE_EQ(pRow->X.GetValue(), 80.0);
    EXPECT_DOUBLE_EQ(pRow->Y.GetValue(), 10.0);
    m_Page.Edit(m_pShape, height, 100.0);
    EXPECT_DOUBLE_EQ(pRow->X.GetValue(), 80.0);
    EXPECT_DOUBLE_EQ(pRow->Y.GetValue(), 20.0);
}

// A path shape whose box follows its ends.
class COneDimensionalShape : public CShape {
public:
    // The cleared m_2D is the sole difference from CShape, so a different result of the fit comes
    // from this flag.
    COneDimensionalShape() { m_2D = 0; }
};

TEST_F(ShapeRowEdit, BoxFitKeepsLockedAndOneDimensionalBoxes)
{
    struct Case {
        const char* id;
        bool bLockCalcWH;
        bool bOneDimensional;
        CDPoint expected;  // Width, Height after the fit
    };
    // A frame of 0.2 x 0.3: the fit never makes a box smaller than one
    // page unit (drawing scale 1).
    const Case kCases[] = {
        {"free", false, false, {1.0, 1.0}},
        {"LockCalcWH", true, false, {0.2, 0.3}},
        {"one-dimensional", false, true, {0.2, 0.3}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<CShape> pOwned = c.bOneDimensional ? std::make_unique<COneDimensionalShape>()
                                                           : std::make_unique<CShape>();
        // The pointer stays usable after pOwned is moved into the page, because moving a
        // unique_ptr hands over the shape without relocating it.
        CTransformCells* pCells = pOwned->GetTransformCells();
        pCells->Width.SetValue(0.2);
        pCells->Height.SetValue(0.3);
        pOwned->SetLockCalcWH(c.bLockCalcWH ? TRUE : FALSE);
        // The page owns the shape from here on and pOwned is empty; the returned pointer is used
        // for the rest of the case.
        auto* pShape = static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        pShape->SetViewContext(&m_Context);
        // The outline is 0.1 x 0.1, smaller than the frame in both directions. A fit without a
        // least size would give 0.1, and a box left alone keeps 0.2 x 0.3, so the three outcomes
        // can be told apart.
        AddRows(pShape, {{0, 0, 0}, {ROW_KIND_LINETO, 0.1, 0.1}});
        pShape->ResetTransformFormulas();
        EXPECT_DOUBLE_EQ(pCells->Width.GetValue(), c.expected.x);
        EXPECT_DOUBLE_EQ(pCells->Height.GetValue(), c.expected.y);
    }
}

// The box shrinks onto the outline and its origin moves onto the outline's
// corner, while every vertex stays where it was on the page.
TEST_F(ShapeRowEdit, BoxFitsTheOutlineAndKeepsItOnThePage)
{
    CGeometry* pSection = AddRows({{0, 10, 10}, {ROW_KIND_LINETO, 60, 10}, {ROW_KIND_LINETO, 60, 40}});
    // The page positions are recorded before the fit, because it changes both the local vertices
    // and the frame that maps them.
    std::vector<CDPoint> before;
    for (const CDPoint& v : Vertices(pSection))
        before.push_back(Page(v.x, v.y));
    // The outline spans (10, 10) to (60, 40), so the box becomes 50 x 30. The local vertices shift
    // by (-10, -10), which puts the first at (0, 0).
    m_pShape->ResetTransformFormulas();
    const CTransformCells* pCells = m_pShape->GetTransformCells();
    EXPECT_NEAR(pCells->Width.GetValue(), 50.0, 1e-9);
    EXPECT_NEAR(pCells->Height.GetValue(), 30.0, 1e-9);
    const std::vector<CDPoint> after = Vertices(pSection);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(Near(after[0], CDPoint(0, 0)));
    for (size_t i = 0; i < after.size(); ++i) {
        // The shifted vertex is mapped through the new frame. If the fit moved the vertices
        // without moving the frame to match, each point would land away from its recorded
        // position.
        const CDPoint page = m_pShape->LocalToPage(after[i]);
        EXPECT_TRUE(Near(page, before[i])) << i << ": " << page.x << "," << page.y;
    }
}

}  // namespace
