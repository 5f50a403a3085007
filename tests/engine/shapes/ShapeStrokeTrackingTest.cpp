// The path shape's drag feedback: which segments a drag of marked vertices
// and control points redraws (each once, row 0 never), the segments drawn
// for the row being drawn, and the inverting feedback drawn twice leaving
// the pixels as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/StrokePage.h"
#include "tests/support/PixelSet.h"
#include "tests/support/shapes/TestRow.h"

using namespace stroketest;
using pixeltest::kWhite;

namespace {

// The lists have to agree in order and in length: std::equal with both end iterators returns false
// for lists of different length instead of reading past the shorter one.
bool SameList(const std::vector<CVertexRef>& a, const std::vector<CVertexRef>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CVertexRef& x, const CVertexRef& y) {
        return x.nSection == y.nSection && x.nRow == y.nRow && x.nIndex == y.nIndex;
    });
}

// Used for failure messages: {{0, 4, 0}, {0, 1, 0}} becomes (0,4,0)(0,1,0), and an empty list
// becomes an empty string.
std::string Text(const std::vector<CVertexRef>& list)
{
    std::string s;
    for (const CVertexRef& r : list)
        s += "(" + std::to_string(r.nSection) + "," + std::to_string(r.nRow) + "," + std::to_string(r.nIndex)
            + ")";
    return s;
}

// A shape whose sections hold rows of the given kinds only.
CGeometry* AddKinds(CShape& shape, std::initializer_list<int> kinds, bool bClosed)
{
    auto pOwned = std::make_unique<CGeometry>(&shape);
    // Taken before the move, which empties pOwned. The shape owns the section from then on, and
    // the pointer is good only as long as the section is.
    CGeometry* pSection = pOwned.get();
    shape.AppendSection(std::move(pOwned));
    for (int nKind : kinds)
        pSection->AddRow(std::make_unique<CTestRow>(nKind));
    pSection->SetClosed(bClosed ? TRUE : FALSE);
    return pSection;
}

// An entry is section, row and index, with 0 for the vertex and higher numbers for control points.
// A vertex ends its own row's segment and starts the next row's, so both are listed. In a closed
// section the first and last vertex are one point: marking row 0 or row 4 of the box gives row 4
// and row 1.
TEST(StrokeTracking, MarkedVerticesExpandToTheSegmentsTheyBend)
{
    constexpr int S = ROW_KIND_START;
    constexpr int L = ROW_KIND_LINETO;
    constexpr int P = ROW_KIND_SPLINESTART;
    constexpr int K = ROW_KIND_SPLINEKNOT;
    CShape shape;
    AddKinds(shape, {S, L, L, L, L}, true);   // section 0: a closed box
    AddKinds(shape, {S, L, L, L}, false);     // section 1: an open polyline
    AddKinds(shape, {S, P, K, K, K}, false);  // section 2: a spline
    struct Case {
        const char* pszName;
        std::vector<CVertexRef> marks;
        std::vector<CVertexRef> expected;
    };
    // Where a row is marked twice, the control point's index replaces the vertex's: (1,2,0) and
    // (1,2,1) give (1,2,1), then (1,3,0) for the next segment. On a spline the change reaches
    // further: vertex (2,0,0) gives rows 1 and 2, and control point (2,1,1) gives rows 1 and 2
    // with index 1. The last knot has no next row. Marks on missing sections or rows are dropped.
    const Case cases[] = {
        {"first vertex of a closed section", {{0, 0, 0}}, {{0, 4, 0}, {0, 1, 0}}},
        {"last vertex of a closed section", {{0, 4, 0}}, {{0, 4, 0}, {0, 1, 0}}},
        {"middle vertex", {{0, 2, 0}}, {{0, 2, 0}, {0, 3, 0}}},
        {"first vertex of an open section", {{1, 0, 0}}, {{1, 1, 0}}},
        {"last vertex of an open section", {{1, 3, 0}}, {{1, 3, 0}}},
        {"neighbours once", {{1, 1, 0}, {1, 2, 0}}, {{1, 1, 0}, {1, 2, 0}, {1, 3, 0}}},
        {"vertex and control point of one row", {{1, 2, 0}, {1, 2, 1}}, {{1, 2, 1}, {1, 3, 0}}},
        {"control point of a spline start", {{2, 1, 1}}, {{2, 1, 1}, {2, 2, 1}}},
        {"control point of a knot", {{2, 2, 2}}, {{2, 2, 2}, {2, 3, 2}}},
        {"control point of the last knot", {{2, 4, 1}}, {{2, 4, 1}}},
        {"vertex before a spline start", {{2, 0, 0}}, {{2, 1, 0}, {2, 2, 0}}},
        {"marks outside the shape", {{3, 1, 0}, {0, 9, 0}, {-1, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<CVertexRef> list = shape.ExpandTrackedVertices(c.marks);
        EXPECT_TRUE(SameList(list, c.expected)) << Text(list) << " instead of " << Text(c.expected);
    }
}

// A row that logs its drawing: its index and the shape's interaction state
// at the time.
class CLoggingRow : public CTestRow {
public:
    CLoggingRow(int nKind, std::vector<std::pair<int, int>>* pLog)
        : CTestRow(nKind)
        , m_pLog(pLog)
    {
    }
    void DrawPath(CDPoint*, int, CDPoint*, int) override
    {
        // The state is read at the moment of the call, because DrawTracking can change it from one
        // row to the next. The row needs its owner set beforehand, as AddLogged does.
        m_pLog->emplace_back(GetRowIndex(), GetOwner()->GetInteraction());
    }

private:
    std::vector<std::pair<int, int>>* m_pLog;  // not owned
};

class StrokeTrackingOrder : public ::testing::Test {
protected:
    // Section 0 of the page's shape, of logging rows of the kinds.
    CGeometry* AddLogged(const std::vector<int>& kinds)
    {
        auto pOwned = std::make_unique<CGeometry>(m_Page.m_pShape);
        CGeometry* pSection = pOwned.get();
        // The index from AppendSection goes into each row, so a second call builds section 1 with
        // rows that know it.
        const int nIndex = m_Page.m_pShape->AppendSection(std::move(pOwned));
        for (int nKind : kinds) {
            auto pRow = std::make_unique<CLoggingRow>(nKind, &m_Log);
            pRow->SetOwner(m_Page.m_pShape);
            pRow->SetSectionIndex(nIndex);
            pRow->SetRowIndex(pSection->GetRowCount());
            pSection->AddRow(std::move(pRow));
        }
        return pSection;
    }
    // The rows drawn, in order.
    std::vector<int> Rows() const
    {
        std::vector<int> rows;
        for (const auto& entry : m_Log)
            rows.push_back(entry.first);
        return rows;
    }

    StrokePage m_Page;
    std::vector<std::pair<int, int>> m_Log;
};

// With no mark list the shape draws the row in m_pCurRow, provided it belongs to section
// m_CurSection. A knot also draws the knots before it, newest first: knot 4 gives 4, 3, 2, and
// knot 3 gives 3, 2, stopping before the spline start. From row 0 of a spline the knots 2 and 3
// are drawn, and without a knot nothing is.
TEST_F(StrokeTrackingOrder, RowBeingDrawnAndTheSplineSegmentsItBends)
{
    constexpr int S = ROW_KIND_START;
    constexpr int L = ROW_KIND_LINETO;
    constexpr int P = ROW_KIND_SPLINESTART;
    constexpr int K = ROW_KIND_SPLINEKNOT;
    struct Case {
        const char* pszName;
        std::vector<int> kinds;
        int nCurRow;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {"a line row", {S, L, L, L}, 3, {3}},
        {"the start row and the row after it", {S, L, L}, 0, {0, 1}},
        {"last knot bends the two knots before it", {S, P, K, K, K}, 4, {4, 3, 2}},
        {"first knot after a spline start", {S, P, K}, 2, {2}},
        {"second knot", {S, P, K, K}, 3, {3, 2}},
        {"start row of a spline", {S, P, K, K}, 0, {2, 3}},
        {"start row before a spline start without a knot", {S, P, L}, 0, {}},
        {"no current row", {S, L, L}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // This removes the rows of the previous case, so m_pCurRow has to be set anew below before
        // anything is drawn, and the log emptied of their entries.
        m_Page.m_pShape->DeleteAllSections();
        m_Log.clear();
        CGeometry* pSection = AddLogged(c.kinds);
        m_Page.m_pShape->m_CurSection = 0;
        m_Page.m_pShape->m_pCurRow = c.nCurRow >= 0 ? pSection->GetRow(c.nCurRow) : nullptr;
        m_Page.m_pShape->SetInteraction(INTERACT_CREATE);
        m_Page.m_pShape->DrawTracking(nullptr);
        EXPECT_EQ(Rows(), c.drawn);
    }
    // A current row of another section draws nothing.
    m_Log.clear();
    CGeometry* pOther = AddLogged({S, L});
    m_Page.m_pShape->m_CurSection = 0;
    m_Page.m_pShape->m_pCurRow = pOther->GetRow(1);
    m_Page.m_pShape->DrawTracking(nullptr);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(StrokeTrackingOrder, EachSegmentDrawsInTheStateOfItsMark)
{
    CGeometry* pSection = AddLogged({ROW_KIND_START, ROW_KIND_LINETO, ROW_KIND_LINETO, ROW_KIND_LINETO});
    CGeometryRow* pCurrent = pSection->GetRow(3);
    m_Page.m_pShape->m_pCurRow = pCurrent;
    m_Page.m_pShape->m_pCurrentRow = pCurrent;
    // The state is INTERACT_VERTEX at the start, so INTERACT_HANDLE in the first log entry can
    // come only from the mark's index 1 and not from the caller.
    m_Page.m_pShape->SetInteraction(INTERACT_VERTEX);
    const std::vector<CVertexRef> marks = {{0, 1, 1}, {0, 2, 0}};
    m_Page.m_pShape->DrawTracking(&marks);
    // A control point of row 1 bends row 1 alone; the vertex of row 2 also
    // bends row 3.
    const std::vector<std::pair<int, int>> expected = {{1, INTERACT_HANDLE},
                                                       {2, INTERACT_VERTEX},
                                                       {3, INTERACT_VERTEX}};
    EXPECT_EQ(m_Log, expected);
    // The last entry's state stays; the rows being edited are put back.
    EXPECT_EQ(m_Page.m_pShape->GetInteraction(), INTERACT_VERTEX);
    EXPECT_EQ(m_Page.m_pShape->m_pCurRow, pCurrent);
    EXPECT_EQ(m_Page.m_pShape->m_pCurrentRow, pCurrent);
}

// The feedback on the box (50, 50) to (250, 150): device (20, 20) to
// (100, 60).
class StrokeTrackingPixels : public ::testing::Test {
protected:
    // Closed but not filled. The five points make rows 0 to 4: row 1 is the top edge, row 2 the
    // right, row 3 the bottom and row 4 the left edge, which returns to the start.
    StrokeTrackingPixels()
    {
        m_pSection = m_Page.AddPolyline(
            {CDPoint(50, 50), CDPoint(250, 50), CDPoint(250, 150), CDPoint(50, 150), CDPoint(50, 50)}, false,
            true);
    }

    void Track(int nState, const std::vector<CVertexRef>* pMarks)
    {
        // The state goes first, since DrawTracking chooses what to draw by it.
        m_Page.m_pShape->SetInteraction(nState);
        m_Page.m_pShape->DrawTracking(pMarks);
    }

    StrokePage m_Page;
    CGeometry* m_pSection = nullptr;
};

TEST_F(StrokeTrackingPixels, FirstVertexOfAClosedSectionRedrawsBothNeighbours)
{
    const std::vector<CVertexRef> marks = {{0, 0, 0}};
    Track(INTERACT_VERTEX, &marks);
    // The closing row (left edge, up) and row 1 (top edge), not the others.
    EXPECT_EQ(
        m_Page.m_Canvas.PixelsNot(kWhite),
        pixeltest::Union({pixeltest::LinePixels(20, 60, 20, 20), pixeltest::LinePixels(20, 20, 100, 20)}));
    EXPECT_EQ(m_Page.m_pShape->GetInteraction(), INTERACT_VERTEX);
    EXPECT_EQ(m_Page.Device().GetLinePattern(), 1);
}

TEST_F(StrokeTrackingPixels, CurrentRowDrawsItsOwnSegment)
{
    CStrokeShape& shape = *m_Page.m_pShape;
    shape.m_CurSection = 0;
    shape.m_pCurRow = m_pSection->GetRow(2);
    Track(INTERACT_CREATE, nullptr);
    EXPECT_EQ(m_Page.m_Canvas.PixelsNot(kWhite), pixeltest::LinePixels(100, 20, 100, 60));

    // Row 0 draws its move and row 1.
    m_Page.m_Canvas.Clear(kWhite);
    shape.m_pCurRow = m_pSection->GetRow(0);
    Track(INTERACT_CREATE, nullptr);
    EXPECT_EQ(m_Page.m_Canvas.PixelsNot(kWhite), pixeltest::LinePixels(20, 20, 100, 20));
}

// R2_NOT inverts what is on the canvas whatever the pen, so a second identical pass brings each
// pixel back, also where two segments share one. It works only if both passes touch the same
// pixels, which is why the state, the marks and the current row stay the same between the two
// calls.
TEST_F(StrokeTrackingPixels, InvertingFeedbackDrawnTwiceRestoresThePixels)
{
    const std::vector<CVertexRef> vertex = {{0, 0, 0}};
    const std::vector<CVertexRef> control = {{0, 2, 1}};
    struct Case {
        const char* pszName;
        int nState;
        const std::vector<CVertexRef>* pMarks;
        int nCurRow;
        bool bDraws;
    };
    const Case cases[] = {
        {"vertex drag", INTERACT_VERTEX, &vertex, -1, true},
        {"control point drag", INTERACT_HANDLE, &control, -1, true},
        {"row being drawn", INTERACT_CREATE, nullptr, 3, true},
        {"no current row", INTERACT_CREATE, nullptr, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CStrokeShape& shape = *m_Page.m_pShape;
        shape.m_CurSection = 0;
        shape.m_pCurRow = c.nCurRow >= 0 ? m_pSection->GetRow(c.nCurRow) : nullptr;
        m_Page.m_Canvas.FillNoise(7);
        const std::vector<COLORREF> before = m_Page.m_Canvas.Pixels();
        // The page is shared by all cases, so the old raster operation is kept here and put back
        // at the end of each.
        const int nOldRop = m_Page.Device().SetROP2(R2_NOT);
        Track(c.nState, c.pMarks);
        // Without this check, feedback that draws nothing would pass the comparison after the
        // second pass. The case without a current row has to leave the noise as it is.
        EXPECT_EQ(m_Page.m_Canvas.Pixels() != before, c.bDraws);
        Track(c.nState, c.pMarks);
        EXPECT_TRUE(m_Page.m_Canvas.Pixels() == before);
        m_Page.Device().SetROP2(nOldRop);
    }
}

}  // namespace

TEST(StrokeTrackingText, TextBoxStatesDrawTheTextFrame)
{
    for (int nState : {2, 4, 7}) {
        SCOPED_TRACE(nState);
        StrokePage page;
        page.AddPolyline({CDPoint(50, 50), CDPoint(250, 150)});
        CTextBlock* pText = page.m_pShape->GetTextBlock(0);
        pText->TextWidth.SetValue(100.0);
        pText->TextHeight.SetValue(50.0);
        pText->DrawFrame(5);
        // The frame drawn directly is the model: its pixels are kept, the canvas is cleared, and
        // DrawTracking has to produce the same set. Equality also means that the polyline itself
        // adds no pixel.
        const pixeltest::PixelSet frame = page.m_Canvas.PixelsNot(kWhite);
        // An empty frame would equal an empty tracking picture, so the test stops here in that
        // case.
        ASSERT_FALSE(frame.empty());

        page.m_Canvas.Clear(kWhite);
        page.m_pShape->SetInteraction(nState);
        // A resize draws the box its drag holds, as it stands at the start.
        pText->BeginHandleDrag();
        page.m_pShape->DrawTracking(nullptr);
        EXPECT_EQ(page.m_Canvas.PixelsNot(kWhite), frame);
    }
}
