// Drags of a path shape's vertices and control points as the view runs them:
// the marked handles follow the mouse on turned and mirrored shapes, a
// control point moves once whatever else moves with it, a straight segment
// bent by its middle handle becomes an arc, a drop of one end on the other
// closes the section, and OpenCloseSection replays a move with each
// section's closed state.
#include <gtest/gtest.h>

#include <vector>

#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/PathEditFixture.h"

namespace {

// Drag runs a whole gesture on the fixture's shape, and PageOf reads a handle back in page
// coordinates to judge it. Tests that look at the shape in mid-drag call the steps themselves, in
// the same order. With marked handles the points given to TrackHandleDrag are increments since the
// last report; in INTERACT_CREATE they are page positions of the mouse.
class ShapeVertexDrag : public PathEditFixture {
protected:
    // One drag as the view runs it: the state, the begin with the marks,
    // one report per mouse step, the drop.
    void Drag(int nState, std::vector<CVertexRef>& marks, std::initializer_list<CDPoint> steps)
    {
        // BeginHandleDrag has no argument for the kind of drag, so the state must be set before
        // it.
        m_pShape->SetInteractionState(nState);
        m_pShape->BeginHandleDrag(nullptr, &marks);
        for (CDPoint step : steps)
            m_pShape->TrackHandleDrag(step, 0, &marks);
        // The marks can come back changed: a drop that closes a section turns the mark of its last
        // row into one of row 0.
        m_pShape->EndHandleDrag(0, &marks);
    }

    // A handle's place on the page (kind as the marks name it).
    CDPoint PageOf(int nSection, int nRow, int nKind)
    {
        CDPoint point;
        EXPECT_NE(m_pShape->GetVertex(&point, nSection, nRow, nKind), nullptr);
        return point;
    }

    static CDPoint Plus(const CDPoint& a, const CDPoint& b) { return CDPoint(a.x + b.x, a.y + b.y); }
};

// Every vertex and control of a section on the page, to see what moved.
std::vector<CDPoint> HandlesOnPage(CShape* pShape, int nSection)
{
    // Two entries per row, so row r's vertex is at 2r and its first control at 2r + 1: index 2 is
    // row 1's vertex, index 5 is row 2's control.
    std::vector<CDPoint> points;
    const CGeometry* pSection = pShape->GetSection(nSection);
    for (int r = 0; r < pSection->GetRowCount(); ++r) {
        for (int nKind = 0; nKind < 2; ++nKind) {
            CDPoint p;
            pShape->GetVertex(&p, nSection, r, nKind);
            points.push_back(p);
        }
    }
    return points;
}

TEST_F(ShapeVertexDrag, MarkedHandlesFollowTheMouseOnTurnedAndMirroredShapes)
{
    struct Case {
        const char* id;
        double dAngle;
        bool bFlipX;
        bool bFlipY;
        CTransform parent;
    };
    // Handles are moved in page coordinates, so the same mouse steps must give the same page
    // offset however the shape's angle and flips or its parent's transform turn the local axes.
    const Case kCases[] = {
        {"plain", 0.0, false, false, CTransform()},
        {"turned", 0.5, false, false, CTransform()},
        {"mirrored x", 0.0, true, false, CTransform()},
        {"turned, mirrored both", -1.1, true, true, CTransform()},
        {"in a turned, mirrored group", 0.3, false, true, CTransform(20.0, -10.0, 0.7, -1, 1)},
    };
    const CDPoint step1(3.0, -2.0);
    const CDPoint step2(4.0, 1.5);
    // The steps add up: (3, -2) and (4, 1.5) must leave a marked handle (7, -0.5) from where it
    // began.
    const CDPoint total = Plus(step1, step2);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        CTransformCells& xf = *m_pShape->GetTransformCells();
        xf.Angle.SetValue(c.dAngle);
        xf.FlipX.SetValue(c.bFlipX ? 1 : 0);
        xf.FlipY.SetValue(c.bFlipY ? 1 : 0);
        m_pShape->SetParentTransform(c.parent);
        AddRows(
            {{ROW_KIND_START, 10, 10}, {ROW_KIND_LINETO, 60, 10, 35, 10}, {ROW_KIND_ARCTO, 60, 40, 70, 25}});
        const std::vector<CDPoint> before = HandlesOnPage(m_pShape, 0);

        // The vertex of row 1 and the control point of row 2.
        std::vector<CVertexRef> marks = {{0, 1, 0}, {0, 2, 1}};
        Drag(INTERACT_VERTEX, marks, {step1, step2});

        const std::vector<CDPoint> after = HandlesOnPage(m_pShape, 0);
        EXPECT_TRUE(Near(after[2], Plus(before[2], total), 1e-6)) << "row 1's vertex";
        EXPECT_TRUE(Near(after[5], Plus(before[5], total), 1e-6)) << "row 2's control point";
        EXPECT_TRUE(Near(after[0], before[0], 1e-6)) << "start";
        EXPECT_TRUE(Near(after[4], before[4], 1e-6)) << "row 2's vertex";
        EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_IDLE);
    }
}

// A vertex and one of its own controls are both marked. Moving the vertex already carries the
// control, so the control's own mark must not add the offset again: the arc's control goes from
// (20, 10) to (26, 6), not to (32, 2).
TEST_F(ShapeVertexDrag, AControlPointMovesOnceWhenItsVertexMovesToo)
{
    struct Case {
        const char* id;
        std::initializer_list<RowSpec> rows;
        CVertexRef vertex;
        int nControl;  // the marked control of the vertex's row
    };
    // A knot's vertex drags both its controls along.
    const std::initializer_list<RowSpec> spline = {{ROW_KIND_START, 0, 0},
                                                   {ROW_KIND_SPLINESTART, 0, 0},
                                                   {ROW_KIND_SPLINEKNOT, 50, 40, 15, 30, 35, 45},
                                                   {ROW_KIND_SPLINEKNOT, 100, 0, 70, 40, 90, 20}};
    const Case kCases[] = {
        {"arc", {{ROW_KIND_START, 0, 0}, {ROW_KIND_ARCTO, 40, 0, 20, 10}}, {0, 1, 0}, 1},
        {"spline knot, first control", spline, {0, 2, 0}, 1},
        {"spline knot, second control", spline, {0, 2, 0}, 2},
    };
    const CDPoint offset(6.0, -4.0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        AddRows(c.rows);
        CGeometryRow* pRow = m_pShape->GetSection(0)->GetRow(c.vertex.nRow);
        // Control 1 lives in cell A and the one after it, control 2 in cell C and the one after
        // it. For the knot at (50, 40) that is (15, 30) and (35, 45).
        const int nCell = c.nControl == 1 ? ROW_CELL_A : ROW_CELL_C;
        const CDPoint control(pRow->GetCell(nCell)->GetNumber(), pRow->GetCell(nCell + 1)->GetNumber());
        const CDPoint vertex = Vertex(pRow);
        std::vector<CVertexRef> marks = {c.vertex, {0, c.vertex.nRow, c.nControl}};
        // The steps are written out instead of using Drag, because the values are checked after
        // the report and before the drop.
        m_pShape->SetInteractionState(INTERACT_VERTEX);
        m_pShape->BeginHandleDrag(nullptr, &marks);
        CDPoint step = offset;
        m_pShape->TrackHandleDrag(step, 0, &marks);
        // Local and page axes agree on this shape.
        EXPECT_TRUE(Near(Vertex(pRow), Plus(vertex, offset)));
        EXPECT_TRUE(Near(CDPoint(pRow->GetCell(nCell)->GetNumber(), pRow->GetCell(nCell + 1)->GetNumber()),
                         Plus(control, offset)));
        m_pShape->EndHandleDrag(0, &marks);
    }
}

// Handle kind 2 of an ellipse arc edits its cells C and D, which start here at 2.0 and 0.3. The
// arc runs from row 1's vertex to its own, and when the two are closer than 1e-05 the drag must
// leave both cells alone: 5e-06 still counts as no chord, 40 units is one.
TEST_F(ShapeVertexDrag, TheEllipseHandlesOfAnArcWithoutChordStay)
{
    struct Case {
        const char* id;
        double dEndX;  // the arc's end; the segment starts at (40, 0)
        bool bMoves;
    };
    const Case kCases[] = {
        {"zero chord", 40.0, false},
        {"chord within 1e-05", 40.0 + 5e-06, false},
        {"a chord", 80.0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        AddRows({{ROW_KIND_START, 0, 0},
                 {ROW_KIND_LINETO, 40, 0, 20, 0},
                 {ROW_KIND_ELLIPSETO, c.dEndX, 0, 60, 20, 2.0, 0.3}});
        auto* pArc = static_cast<CSegmentRow*>(m_pShape->GetSection(0)->GetRow(2));
        const double c0 = pArc->C.GetValue();
        const double d0 = pArc->D.GetValue();
        std::vector<CVertexRef> marks = {{0, 2, 2}};
        m_pShape->SetInteractionState(INTERACT_HANDLE);
        m_pShape->BeginHandleDrag(nullptr, &marks);
        CDPoint step(5.0, 7.0);
        m_pShape->TrackHandleDrag(step, 0, &marks);
        const bool bMoved = pArc->C.GetValue() != c0 || pArc->D.GetValue() != d0;
        EXPECT_EQ(bMoved, c.bMoves);
        m_pShape->EndHandleDrag(0, &marks);
    }
}

// The segment from (0, 0) to (60, 0) is dragged by its middle at (30, 0). The row changes kind in
// BeginHandleDrag, before a mouse step arrives, and the step of -12 across the segment then gives
// the arc its bend.
TEST_F(ShapeVertexDrag, TheMiddleHandleOfAStraightSegmentBendsItIntoAnArc)
{
    AddRows({{ROW_KIND_START, 0, 0}, {ROW_KIND_LINETO, 60, 0, 30, 0}, {ROW_KIND_LINETO, 60, 40, 60, 20}});
    CGeometryRow* pRow = m_pShape->GetSection(0)->GetRow(1);
    std::vector<CVertexRef> marks = {{0, 1, 1}};
    m_pShape->SetInteractionState(INTERACT_HANDLE);
    m_pShape->BeginHandleDrag(nullptr, &marks);
    EXPECT_EQ(pRow->GetKind(), ROW_KIND_ARCTO);
    const CDPoint before = PageOf(0, 1, 1);
    CDPoint step(0.0, -12.0);
    m_pShape->TrackHandleDrag(step, 0, &marks);
    EXPECT_TRUE(Near(PageOf(0, 1, 1), Plus(before, step)));
    m_pShape->EndHandleDrag(0, &marks);
    // A real bend stays an arc; the other segment is untouched.
    EXPECT_EQ(pRow->GetKind(), ROW_KIND_ARCTO);
    EXPECT_EQ(m_pShape->GetSection(0)->GetRow(2)->GetKind(), ROW_KIND_LINETO);
}

// An end dropped 10 off in both x and y still closes, although that is about 14 in a straight
// line: (50, 40) moved by (-40, -30) lands on (10, 10). With (-39, -30) it is 11 off in x and
// stays open. Two rows don't close even when their ends coincide. On closing, the dragged end
// takes the place of the one that stayed.
TEST_F(ShapeVertexDrag, ADropOfOneEndOnTheOtherClosesTheSection)
{
    struct Case {
        const char* id;
        std::initializer_list<RowSpec> rows;
        CVertexRef dragged;
        CDPoint offset;
        bool bCloses;
        CVertexRef after;  // the mark once the drag is over
    };
    const Case kCases[] = {
        {"last on start", {{0, 0, 0}, {1, 50, 0}, {1, 50, 40}}, {1, 2, 0}, {-48.0, -41.0}, true, {1, 0, 0}},
        {"start on last", {{0, 0, 0}, {1, 50, 0}, {1, 50, 40}}, {1, 0, 0}, {53.0, 36.0}, true, {1, 0, 0}},
        {"just within ten pixels",
         {{0, 0, 0}, {1, 50, 0}, {1, 50, 40}},
         {1, 2, 0},
         {-40.0, -30.0},
         true,
         {1, 0, 0}},
        {"beyond ten pixels",
         {{0, 0, 0}, {1, 50, 0}, {1, 50, 40}},
         {1, 2, 0},
         {-39.0, -30.0},
         false,
         {1, 2, 0}},
        {"two rows", {{0, 0, 0}, {1, 50, 0}}, {1, 1, 0}, {-50.0, 0.0}, false, {1, 1, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        // The dragged section is the second, whose closing formulas name it.
        AddRows({{0, -60, -60}, {1, -30, -60}, {1, -30, -30}});
        CGeometry* pSection = AddRows(c.rows);
        // The end that isn't dragged: the last row's if the start is dragged, else the start. It
        // is read before the drag, since both ends must finish where it was.
        const CDPoint stay = PageOf(1, c.dragged.nRow == 0 ? pSection->GetLastRowIndex() : 0, 0);
        std::vector<CVertexRef> marks = {c.dragged};
        Drag(INTERACT_VERTEX, marks, {c.offset});

        EXPECT_EQ(pSection->IsClosed() != FALSE, c.bCloses);
        EXPECT_EQ(pSection->Filled.GetValue() != 0, c.bCloses);
        EXPECT_EQ(m_pShape->GetSection(0)->IsClosed(), FALSE);
        CGeometryRow* pLast = pSection->GetLastRow();
        // Formula names count from one: section 1 is Geometry2 and its row 0 gives X1 and Y1.
        // These formulas bind the last vertex to the start, so it follows later moves of the
        // start.
        EXPECT_EQ(pLast->X.GetFormulaText() == "Geometry2.X1", c.bCloses);
        EXPECT_EQ(pLast->Y.GetFormulaText() == "Geometry2.Y1", c.bCloses);
        EXPECT_EQ(marks[0].nRow, c.after.nRow);
        if (c.bCloses) {
            // The end that stayed is where both ends are now.
            EXPECT_TRUE(Near(PageOf(1, 0, 0), stay, 1e-6));
            EXPECT_TRUE(Near(PageOf(1, pSection->GetLastRowIndex(), 0), stay, 1e-6));
        }
    }
}

// While a shape is being created, the dragged row is the one in m_pCurRow of section m_CurSection
// and no marks are passed. The drop must both close the section and end the edit, which clears the
// row, the section index and the hot handle.
TEST_F(ShapeVertexDrag, TheCurrentRowDroppedOnTheStartClosesAndEndsTheEdit)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {1, 50, 0}, {1, 50, 40}});
    m_pShape->m_CurSection = 0;
    m_pShape->m_pCurRow = pSection->GetLastRow();
    m_pShape->SetInteractionState(INTERACT_CREATE);
    m_pShape->BeginHandleDrag(nullptr, nullptr);
    const CDPoint start = PageOf(0, 0, 0);
    // A position (3, -2) off the start: near enough to close, far enough to show below that
    // tracking doesn't snap and the join is made at the drop.
    CDPoint mouse(start.x + 3.0, start.y - 2.0);
    m_pShape->TrackHandleDrag(mouse, 0, nullptr);
    EXPECT_TRUE(Near(PageOf(0, 2, 0), mouse));
    m_pShape->EndHandleDrag(0, nullptr);

    EXPECT_TRUE(pSection->IsClosed());
    EXPECT_EQ(pSection->Filled.GetValue(), 1);
    EXPECT_EQ(pSection->GetLastRow()->X.GetFormulaText(), "Geometry1.X1");
    EXPECT_TRUE(Near(PageOf(0, 2, 0), start, 1e-6));
    EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
    EXPECT_EQ(m_pShape->m_CurSection, -1);
    EXPECT_EQ(m_pShape->GetHotHandle(), -1);
    EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_IDLE);
}

// Row 1 ends where row 2 starts, so moving row 1's vertex from (40, 0) to (50, 5) changes the
// course of row 2's arc as well. For the sector tool, when a list is passed, the report itself
// renews row 2's samples; in the other two cases they are unchanged after it.
TEST_F(ShapeVertexDrag, ASectorsArcBendsTheNextSegmentWhileItsVertexMoves)
{
    struct Case {
        const char* id;
        int nTool;
        bool bList;
        bool bNextFollows;
    };
    const Case kCases[] = {
        {"sector", TOOL_SECTOR, true, true},
        {"sector without a list", TOOL_SECTOR, false, false},
        {"line", TOOL_LINE, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        m_Context.SetTool(c.nTool);
        CGeometry* pSection = AddRows({{0, 0, 0}, {2, 40, 0, 20, 10}, {2, 40, 30, 50, 15}});
        const std::vector<CDPoint> nextBefore = pSection->GetRow(2)->GetSamples();
        m_pShape->m_CurSection = 0;
        m_pShape->m_pCurRow = pSection->GetRow(1);
        // Row 1 must really be bent; a straight row would make this a test of something else.
        ASSERT_NE(m_pShape->m_pCurRow->GetArcAngle(), 0.0);
        // The list is empty: its presence alone makes the difference, not what it marks.
        const std::vector<CVertexRef> marks;
        m_pShape->SetInteractionState(INTERACT_CREATE);
        m_pShape->BeginHandleDrag(nullptr, nullptr);
        CDPoint mouse = Page(50.0, 5.0);
        m_pShape->TrackHandleDrag(mouse, 0, c.bList ? &marks : nullptr);
        EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_CREATE);
        // The next arc, redrawn from the new vertex, runs elsewhere.
        EXPECT_EQ(pSection->GetRow(2)->GetSamples() != nextBefore, c.bNextFollows);
        m_pShape->EndHandleDrag(0, nullptr);
    }
    m_Context.SetTool(TOOL_SELECT);
}

// The last of the five rows lies on the start and is bound to it. Marking row 0 must therefore
// bring row 4 to (5, 4) too, in its cells and in its samples, before the drop.
TEST_F(ShapeVertexDrag, TheStartOfAClosedSectionTakesTheClosingRowAlong)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {1, 40, 0}, {1, 40, 30}, {1, 0, 30}, {1, 0, 0}}, true);
    std::vector<CVertexRef> marks = {{0, 0, 0}};
    m_pShape->SetInteractionState(INTERACT_VERTEX);
    m_pShape->BeginHandleDrag(nullptr, &marks);
    CDPoint step(5.0, 4.0);
    m_pShape->TrackHandleDrag(step, 0, &marks);
    CGeometryRow* pClosing = pSection->GetLastRow();
    EXPECT_TRUE(Near(Vertex(pClosing), CDPoint(5.0, 4.0)));
    ASSERT_GT(pClosing->GetSampleCount(), 0);
    EXPECT_TRUE(Near(pClosing->GetSamples().back(), Page(5.0, 4.0)));
    m_pShape->EndHandleDrag(0, &marks);
    EXPECT_TRUE(pSection->IsClosed());
    EXPECT_TRUE(Near(PageOf(0, 4, 0), PageOf(0, 0, 0), 1e-6));
}

// OpenCloseSection applies the offset to the marked rows and takes a flag per section for the
// state to end in; a null pointer leaves the state as it is. The last case depends on the order:
// the vertex at (40, 30) first moves by (-40, -30) onto the start, then the closing formulas are
// written.
TEST_F(ShapeVertexDrag, OpenCloseSectionSetsEachSectionsClosedStateThenMoves)
{
    const std::initializer_list<RowSpec> square = {{0, 0, 0}, {1, 40, 0}, {1, 40, 30}, {1, 0, 30}, {1, 0, 0}};
    const std::initializer_list<RowSpec> corner = {{0, 0, 0}, {1, 40, 0}, {1, 40, 30}};
    struct Case {
        const char* id;
        std::initializer_list<RowSpec> rows;
        bool bClosedBefore;
        const std::vector<int>* pFlags;
        int nMarkedRow;
        CDPoint offset;
        bool bClosedAfter;
    };
    const std::vector<int> open = {0};
    const std::vector<int> closed = {1};
    const Case kCases[] = {
        {"opens", square, true, &open, 2, {0.0, 10.0}, false},
        {"closes", square, false, &closed, 2, {0.0, 10.0}, true},
        {"stays closed", square, true, &closed, 2, {0.0, 10.0}, true},
        {"no flags", square, false, nullptr, 2, {0.0, 10.0}, false},
        // Redoing a drop: the last vertex moves onto the start, then binds.
        {"closes after the last vertex moved", corner, false, &closed, 2, {-40.0, -30.0}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        CGeometry* pSection = AddRows(c.rows, c.bClosedBefore);
        // The replay must leave Filled as it finds it, whereas a closing drop of the mouse sets
        // it.
        const int nFilled = pSection->Filled.GetValue();
        const CDPoint before = PageOf(0, c.nMarkedRow, 0);
        // The second mark names no section and the third a row beyond the end of both shapes; they
        // must be passed over while the first one takes effect.
        m_pShape->OpenCloseSection(c.offset, {{0, c.nMarkedRow, 0}, {-1, -1, 0}, {0, 7, 0}}, c.pFlags);

        EXPECT_EQ(pSection->IsClosed() != FALSE, c.bClosedAfter);
        EXPECT_EQ(pSection->GetLastRow()->X.GetFormulaText() == "Geometry1.X1", c.bClosedAfter);
        EXPECT_EQ(pSection->Filled.GetValue(), nFilled);
        EXPECT_TRUE(Near(PageOf(0, c.nMarkedRow, 0), Plus(before, c.offset), 1e-6));
        if (c.bClosedAfter) {
            EXPECT_TRUE(Near(PageOf(0, pSection->GetLastRowIndex(), 0), PageOf(0, 0, 0), 1e-6));
        }
        EXPECT_TRUE(m_pShape->GetRuntimeFlags() & kUpdRowRecalc);
    }
}

// A section's closed state is its closing formulas, as the handle test
// reads them: a cached flag left closed without them neither stops a drop
// from closing the section nor stays after a recorded move opens it.
TEST_F(ShapeVertexDrag, TheClosedStateIsTheClosingFormulasNotALaggingFlag)
{
    CGeometry* pSection = AddRows({{0, 0, 0}, {1, 50, 0}, {1, 50, 40}});
    // Sets the cached flag alone; IsSectionClosed reads the closing formulas and still says open,
    // so the two disagree from the start.
    pSection->SetClosed(TRUE);
    ASSERT_FALSE(CShape::IsSectionClosed(pSection));
    std::vector<CVertexRef> marks = {{0, 2, 0}};
    Drag(INTERACT_VERTEX, marks, {{-48.0, -41.0}});
    EXPECT_TRUE(CShape::IsSectionClosed(pSection)) << "the drop closed it";
    EXPECT_TRUE(Near(PageOf(0, 2, 0), PageOf(0, 0, 0), 1e-6));

    m_pShape->DeleteAllSections();
    pSection = AddRows({{0, 0, 0}, {1, 50, 0}, {1, 50, 40}});
    pSection->SetClosed(TRUE);
    const std::vector<int> open = {0};
    m_pShape->OpenCloseSection(CDPoint(0.0, 5.0), {{0, 1, 0}}, &open);
    EXPECT_FALSE(pSection->IsClosed()) << "the flag follows the recorded state";
    EXPECT_FALSE(CShape::IsSectionClosed(pSection));
}

TEST_F(ShapeVertexDrag, MarksNamingNoRowAreSkipped)
{
    AddRows({{0, 0, 0}, {1, 50, 0}, {1, 50, 40}});
    const std::vector<CDPoint> before = HandlesOnPage(m_pShape, 0);
    // No section, a section past the last, a row past the last and a negative row come first, so
    // the valid mark at the end is reached only if the bad ones are skipped one at a time.
    std::vector<CVertexRef> marks = {{-1, -1, 0}, {3, 0, 0}, {0, 9, 1}, {0, -1, 2}, {0, 1, 0}};
    Drag(INTERACT_VERTEX, marks, {{2.0, 3.0}});
    const std::vector<CDPoint> after = HandlesOnPage(m_pShape, 0);
    EXPECT_TRUE(Near(after[2], Plus(before[2], CDPoint(2.0, 3.0)), 1e-6));
    EXPECT_TRUE(Near(after[0], before[0], 1e-6));
    EXPECT_TRUE(Near(after[4], before[4], 1e-6));
}

TEST_F(ShapeVertexDrag, WithoutAListNothingMarkedMoves)
{
    AddRows({{0, 0, 0}, {1, 50, 0}, {1, 50, 40}});
    const std::vector<CDPoint> before = HandlesOnPage(m_pShape, 0);
    m_pShape->SetInteractionState(INTERACT_VERTEX);
    // Begin, track and end are called without the list argument; the drag still runs through and
    // returns 1, but no handle moves.
    m_pShape->BeginHandleDrag(nullptr);
    CDPoint step(4.0, 4.0);
    m_pShape->TrackHandleDrag(step, 0);
    EXPECT_EQ(m_pShape->EndHandleDrag(0), 1);
    EXPECT_EQ(HandlesOnPage(m_pShape, 0).size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(Near(HandlesOnPage(m_pShape, 0)[i], before[i], 1e-6)) << i;
}

}  // namespace
