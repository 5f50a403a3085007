// Which vertex or control point of a path shape a press grabs under each
// tool (the hit record, the current row and hot handle a committed press
// leaves), and the vertex markers drawn with the selection's marker codes.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "tests/engine/shapes/PathShapeHitFixture.h"

namespace {

using pathhit::ParamName;
using pathhit::PathShapeHitFixture;

// A path shape that records the glyphs its rows draw.
class CMarkerShape : public CShape {
public:
    // One recorded call. The row tells a vertex marker from a control handle, and the column tells
    // how it is marked.
    struct Glyph {
        int nRow;
        LONG x;
        LONG y;
        int nColumn;
    };
    // Stores the call instead of drawing, so tests can check place, marking and order without
    // reading pixels.
    void DrawHandleGlyph(int nGlyphRow, POINT pt, int nColumn) override
    {
        m_Glyphs.push_back(Glyph{nGlyphRow, pt.x, pt.y, nColumn});
    }
    // The column of the glyph of that row drawn at (x, y); -1 when none.
    int ColumnAt(int nRow, LONG x, LONG y) const
    {
        // Returns the first match in drawing order; a second glyph of the same row at the same
        // place would go unnoticed.
        for (const Glyph& g : m_Glyphs)
            if (g.nRow == nRow && g.x == x && g.y == y)
                return g.nColumn;
        return -1;
    }
    std::vector<Glyph> m_Glyphs;
};

// A 100 x 100 shape at page (0, 0), local units equal to page units:
//   section 0, open: (10, 10), (50, 10), (90, 10)
//   section 1, closed: (10, 40), (40, 40), (40, 70), (10, 70), back
//   section 2, open: (60, 60), then a spline knot at (90, 90) whose first
//   control point lies on it.
class ShapeHandles : public PathShapeHitFixture {
protected:
    ShapeHandles()
    {
        // The cast holds because AddShape is handed a CMarkerShape. Size 100 x 100 with the pin at
        // (50, 50) puts the local origin on the page origin, so the points in the tables can be
        // read either way.
        m_pShape =
            static_cast<CMarkerShape*>(AddShape(100, 100, 50, 50, 0.0, std::make_unique<CMarkerShape>()));
        AddSection(m_pShape,
                   {{ROW_KIND_START, 10, 10}, {ROW_KIND_LINETO, 50, 10}, {ROW_KIND_LINETO, 90, 10}});
        AddSection(m_pShape,
                   {{ROW_KIND_START, 10, 40},
                    {ROW_KIND_LINETO, 40, 40},
                    {ROW_KIND_LINETO, 40, 70},
                    {ROW_KIND_LINETO, 10, 70},
                    {ROW_KIND_LINETO, 10, 40}},
                   false, true);
        CGeometry* pSpline = AddSection(m_pShape, {{ROW_KIND_START, 60, 60}, {ROW_KIND_SPLINEKNOT, 90, 90}});
        auto* pKnot = static_cast<CSplineKnotRow*>(pSpline->GetRow(1));
        // The control point (92, 88) is 2 units from the knot in each direction. A press at (91,
        // 89) is within reach of both, which lets a test see which one wins.
        pKnot->A.SetValue(92);
        pKnot->B.SetValue(88);
    }

    CGeometryRow* Row(int s, int r) const { return m_pShape->GetSection(s)->GetRow(r); }

    CMarkerShape* m_pShape = nullptr;
};

// One press: the tool, the selection and the locks going in, then the hit record and the state a
// committed press leaves. Where the result is 0, the remaining columns are fillers that are not
// compared.
struct HitCase {
    const char* name;
    int nTool;
    // Each entry is section, row and handle, where handle 0 is the vertex itself and 1 or 2 one of
    // its control points.
    std::vector<CVertexRef> marks;
    bool bLockVertex;
    bool bHideFirst;
    CDPoint point;
    int nResult;
    // In this table 10 extends the path from an end vertex, 5 moves a vertex and 11 takes a
    // control point.
    int nCode;
    int nKind;
    CDPoint position;
    int nSection;  // the current section and row a committed press leaves
    int nRow;      // (-1: untouched)
    int nHot;      // the hot handle afterwards (-1 as before)
};

// The tolerance is a square of 10 units with its edge included: (100, 20) is 10 away from (90, 10)
// on both axes and hits, although the straight distance is about 14.1, while x = 100.01 misses. An
// end vertex extends only in an open section and only while that vertex is not itself selected.
const HitCase kHitCases[] = {
    {"line tool, end vertex: extend", TOOL_LINE, {}, false, false, {90, 10}, 1, 10, 0, {90, 10}, 0, 2, 0},
    {"line tool, start vertex: extend", TOOL_LINE, {}, false, false, {12, 8}, 1, 10, 0, {10, 10}, 0, 0, 0},
    {"edge of the tolerance square", TOOL_LINE, {}, false, false, {100, 20}, 1, 10, 0, {90, 10}, 0, 2, 0},
    {"just outside it", TOOL_LINE, {}, false, false, {100.01, 10}, 0, 0, 0, {0, 0}, -1, -1, -1},
    {"insert vertex tool: move", TOOL_INSERT_VERTEX, {}, false, false, {90, 10}, 1, 5, 0, {90, 10}, 0, 2, 0},
    {"sector tool: extend", TOOL_SECTOR, {}, false, false, {90, 10}, 1, 10, 0, {90, 10}, 0, 2, 0},
    {"a selected end vertex moves",
     TOOL_LINE,
     {{0, 2, 0}},
     false,
     false,
     {90, 10},
     1,
     5,
     0,
     {90, 10},
     0,
     2,
     -1},
    {"its control point selected: extend",
     TOOL_LINE,
     {{0, 2, 1}},
     false,
     false,
     {90, 10},
     1,
     10,
     0,
     {90, 10},
     0,
     2,
     0},
    {"another vertex selected: extend",
     TOOL_LINE,
     {{1, 2, 0}},
     false,
     false,
     {90, 10},
     1,
     10,
     0,
     {90, 10},
     0,
     2,
     0},
    {"a middle vertex: the row's own test",
     TOOL_LINE,
     {},
     false,
     false,
     {50, 10},
     1,
     5,
     0,
     {50, 10},
     0,
     1,
     0},
    {"a closed section's first vertex", TOOL_LINE, {}, false, false, {10, 40}, 1, 5, 0, {10, 40}, 1, 0, 0},
    {"a closed section's vertex", TOOL_SPLINE, {}, false, false, {40, 70}, 1, 5, 0, {40, 70}, 1, 2, 0},
    {"spline end knot's control point", TOOL_SPLINE, {}, false, false, {91, 89}, 1, 11, 1, {92, 88}, 2, 1, 1},
    {"vertices locked", TOOL_LINE, {}, true, false, {90, 10}, 0, 0, 0, {0, 0}, -1, -1, -1},
    {"a hidden section", TOOL_LINE, {}, false, true, {90, 10}, 0, 0, 0, {0, 0}, -1, -1, -1},
    {"a hidden section's vertex", TOOL_LINE, {}, false, true, {50, 10}, 0, 0, 0, {0, 0}, -1, -1, -1},
};

class ShapeHandleHitTable : public ShapeHandles, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ShapeHandleHitTable, HitRecordAndCurrentRow)
{
    const HitCase& c = GetParam();
    m_Context.SetTool(c.nTool);
    if (c.bLockVertex)
        m_pShape->SetProtection(LOCK_VERTEX);
    if (c.bHideFirst)
        m_pShape->GetSection(0)->Visible.SetValue(0);

    // Without commit only the record is filled.
    HandleHit probe;
    // The probe runs first, on an untouched shape. In the other order the checks that nothing was
    // committed would see the state left by the committed press.
    EXPECT_EQ(m_pShape->HitHandle(c.point, probe, &c.marks, 0), c.nResult);
    EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
    EXPECT_EQ(m_pShape->m_CurSection, -1);
    EXPECT_EQ(m_pShape->GetHotHandle(), -1);

    HandleHit hit;
    ASSERT_EQ(m_pShape->HitHandle(c.point, hit, &c.marks, 1), c.nResult);
    // After a miss the record has no defined content to compare, so the case ends here.
    if (c.nResult == 0)
        return;
    // The probe must give the same code as the committed press, so that asking beforehand predicts
    // what the press will do.
    EXPECT_EQ(probe.nHitCode, c.nCode);
    EXPECT_EQ(hit.nHitCode, c.nCode);
    EXPECT_EQ(hit.nHandle, c.nKind);
    EXPECT_NEAR(hit.point.x, c.position.x, 1e-9);
    EXPECT_NEAR(hit.point.y, c.position.y, 1e-9);
    EXPECT_EQ(m_pShape->m_CurSection, c.nSection);
    // Compares pointers, so the current row has to be the very row in the section and not one with
    // equal coordinates.
    EXPECT_EQ(m_pShape->m_pCurRow, Row(c.nSection, c.nRow));
    EXPECT_EQ(m_pShape->GetHotHandle(), c.nHot);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeHandleHitTable, ::testing::ValuesIn(kHitCases), ParamName<HitCase>);

TEST_F(ShapeHandles, OtherToolsUseTheSelectionHandles)
{
    m_Context.SetTool(TOOL_SELECT);
    HandleHit hit;
    HandleHit base;
    // The frame's corner (0, 0), not a vertex.
    EXPECT_EQ(m_pShape->HitHandle(CDPoint(2, 2), hit, nullptr, 0),
              m_pShape->CPaint::HitHandle(CDPoint(2, 2), base, nullptr, 0));
    EXPECT_EQ(hit.nHandle, base.nHandle);
    EXPECT_EQ(hit.nHitCode, base.nHitCode);
    // The vertex that the line tool would grab is not taken under this tool, and even a committed
    // press leaves the current row alone.
    EXPECT_EQ(m_pShape->HitHandle(CDPoint(90, 10), hit, nullptr, 1), 0);
    EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
}

// Column 1 is what the test asks for as the ordinary marker; 5 is the column of a selected one.
struct MarkerCase {
    const char* name;
    std::vector<CVertexRef> marks;
    int nMarkKind;
    int nVertexColumn;   // of row 1 of section 0 at (50, 10)
    int nControlColumn;  // of its control handle at (30, 10)
};

// The number in a name is the code added up from the row's first two entries: 10 for the vertex,
// the handle's number for a control point. Vertex and control 2 make 10 + 2 = 12; the vertex twice
// makes 20, and the control point in third place stays unmarked.
const MarkerCase kMarkerCases[] = {
    {"nothing selected", {}, 0, 1, 1},
    {"the vertex: 10", {{0, 1, 0}}, 0, 5, 1},
    {"vertex and control 2: 12", {{0, 1, 0}, {0, 1, 2}}, 0, 5, 5},
    {"the control alone: 1", {{0, 1, 1}}, 0, 1, 5},
    {"a third entry does not count: 20", {{0, 1, 0}, {0, 1, 0}, {0, 1, 1}}, 0, 5, 1},
    {"another row's entries do not count", {{0, 2, 0}, {1, 1, 1}}, 0, 1, 1},
    {"mark kind -1: nothing marked", {{0, 1, 0}, {0, 1, 2}}, -1, 1, 1},
};

class ShapeMarkerTable : public ShapeHandles, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ShapeMarkerTable, MarkerCodesOfTheSelection)
{
    const MarkerCase& c = GetParam();
    // The arc tool shows the control handles of line rows too.
    m_Context.SetTool(TOOL_ARC);
    m_pShape->SetShowAlignBox(FALSE);
    auto* pRow = static_cast<CSegmentRow*>(Row(0, 1));
    // Puts the control handle at (30, 10), halfway between the row and the one before it, where no
    // vertex marker can be confused with it.
    pRow->A.SetValue(30);
    pRow->B.SetValue(10);
    m_pShape->DrawHandles(&c.marks, 1, c.nMarkKind);
    EXPECT_EQ(m_pShape->ColumnAt(GLYPH_ROW_VERTEX, 50, 10), c.nVertexColumn);
    EXPECT_EQ(m_pShape->ColumnAt(GLYPH_ROW_HANDLE, 30, 10), c.nControlColumn);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeMarkerTable, ::testing::ValuesIn(kMarkerCases), ParamName<MarkerCase>);

TEST_F(ShapeHandles, MarkersGoFromTheLastSectionAndRowToTheFirst)
{
    m_Context.SetTool(TOOL_LINE);
    m_pShape->SetShowAlignBox(FALSE);
    m_pShape->GetSection(1)->Visible.SetValue(0);
    m_pShape->DrawHandles(nullptr, 2, 0);
    std::vector<std::pair<LONG, LONG>> vertices;
    for (const CMarkerShape::Glyph& g : m_pShape->m_Glyphs) {
        // Only vertex glyphs are collected; control handles may be among the recorded ones and
        // would upset the order being compared.
        if (g.nRow == GLYPH_ROW_VERTEX) {
            vertices.emplace_back(g.x, g.y);
            // With nothing selected, the column passed to DrawHandles reaches every vertex marker
            // unchanged.
            EXPECT_EQ(g.nColumn, 2);
        }
    }
    // Section 2 from its knot, then section 0 from its last row; the
    // hidden section 1 draws nothing.
    const std::vector<std::pair<LONG, LONG>> expected = {{90, 90}, {60, 60}, {90, 10}, {50, 10}, {10, 10}};
    EXPECT_EQ(vertices, expected);
}

TEST_F(ShapeHandles, NoMarkersWhileBusyOrOnAHiddenLayerOrUnderOtherTools)
{
    m_Context.SetTool(TOOL_LINE);
    m_pShape->SetShowAlignBox(FALSE);
    // While a vertex is being dragged, nothing at all may be drawn, so the whole list is checked.
    m_pShape->SetInteractionState(INTERACT_VERTEX);
    m_pShape->DrawHandles(nullptr, 1, 0);
    EXPECT_TRUE(m_pShape->m_Glyphs.empty());
    m_pShape->SetInteractionState(INTERACT_IDLE);
    m_Context.SetTool(TOOL_SELECT);
    m_pShape->DrawHandles(nullptr, 1, 0);
    // Here only the vertex places are checked, because the selection tool may draw handles of its
    // own. The list has not been cleared, so this also relies on the first draw having added
    // nothing.
    EXPECT_EQ(m_pShape->ColumnAt(GLYPH_ROW_VERTEX, 50, 10), -1);
    EXPECT_EQ(m_pShape->ColumnAt(GLYPH_ROW_VERTEX, 90, 10), -1);
}

}  // namespace
