// The spline knot and spline start rows on a test shape whose local and page
// coordinates coincide: the samples at the fixed parameter steps, the control
// polygon, smoothing (with its single-precision angle) and mirroring, moving,
// fitting two control points to samples, the generated formulas over a zero
// size, the records byte for byte on both archives, the handle tests and
// glyphs, drawing, the segment test and the line-end walk.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/EngineMath.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "tests/engine/shapes/geometry/RowRecords.h"
#include "tests/engine/shapes/geometry/RowShape.h"
#include "tests/support/render/PageDoubles.h"

using formula_test::CTestContext;
using row_test::CRowShape;

namespace {

using row_test::Int32;
using row_test::PlainCell;
using row_test::ReadAll;

// A constructed row's cells are relative to the shape's size. Clearing first cuts that tie, so the
// value stays put when a test changes the width or height.
void SetPlain(CDoubleCell& cell, double d)
{
    cell.Clear();
    cell.SetValue(d);
}

// The cubic by its Bernstein form: the oracle of the subdivision.
CDPoint Bezier(const CDPoint p[4], double t)
{
    // The weights are u^3, 3tu^2, 3t^2u and t^3 with u = 1 - t, and they add up to 1. At t = 0.5
    // they are 1/8, 3/8, 3/8 and 1/8, the factors of the exact middle sample checked below. The
    // sum relies on a default CDPoint being (0, 0).
    const double u = 1.0 - t;
    const double w[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
    CDPoint r;
    for (int k = 0; k < 4; ++k) {
        r.x += w[k] * p[k].x;
        r.y += w[k] * p[k].y;
    }
    return r;
}

// A view context with a tool, that records the pen's moves and lines.
class CSplinePenContext : public CTestContext {
public:
    // The tool number comes from a member, so a test can switch tools between two calls on the
    // same rows. In the tests below 5, 6, 7, 9 and 14 give access to the handles, while 0 and 8 do
    // not.
    int GetMode() const override { return m_nMode; }
    // The rows get the address of the member, so a test changes the marquee by assigning to
    // m_Marquee. An empty one makes the segment test use its point instead.
    CDRect* GetMarqueeRect() override { return &m_Marquee; }
    void DeviceMoveTo(int x, int y) override { m_Pen.push_back({'M', x, y}); }
    void DeviceLineTo(int x, int y) override { m_Pen.push_back({'L', x, y}); }
    // Guide lines come with their own pen: recorded as a move and a line,
    // and the pen's colour kept to check it.
    void DeviceLineWithPen(int x1, int y1, int x2, int y2, int, COLORREF color) override
    {
        m_Pen.push_back({'M', x1, y1});
        m_Pen.push_back({'L', x2, y2});
        m_GuideColors.push_back(color);
    }

    // The defaulted comparison lets whole vectors of steps be compared, so order, kind and
    // coordinates are checked at once.
    struct Step {
        char cOp;
        int x;
        int y;
        bool operator==(const Step&) const = default;
    };
    std::vector<COLORREF> m_GuideColors;
    int m_nMode = 0;
    CDRect m_Marquee;
    std::vector<Step> m_Pen;
};

// A test shape that lets the tests set its state words and records the
// handle glyphs it draws.
class CSplineShape : public CRowShape {
public:
    struct Glyph {
        int nRow;
        int x;
        int y;
        int nColumn;
        bool operator==(const Glyph&) const = default;
    };
    // Keeps the glyph instead of drawing it. The order of the calls stays visible in m_Glyphs and
    // is part of what the glyph test expects.
    void DrawHandleGlyph(int nGlyphRow, POINT pt, int nColumn) override
    {
        m_Glyphs.push_back({nGlyphRow, pt.x, pt.y, nColumn});
    }
    // Writes the state directly, with none of the steps of a real interaction. The tests use -1
    // for an idle shape and have to set m_nHitPart and m_pCurrentRow themselves where a row looks
    // at them.
    void SetInteraction(int nState) { m_InteractionState = nState; }
    void SetProtection(int32_t nBits) { m_Protection = nBits; }

    std::vector<Glyph> m_Glyphs;
};

// A shape 100 x 50 with one section: a start row at (0, 0), a spline start
// with its handle at (10, 20), and knots given by the test.
class SplineRows : public ::testing::Test {
protected:
    // The three points go into the cells in pairs: the knot into X and Y, the incoming handle into
    // A and B, the outgoing handle into C and D.
    struct Knot {
        CDPoint point;
        CDPoint in;
        CDPoint out;
    };

    // Row 0 is the start row and row 1 the spline start, so the first knot added by a test is row
    // 2. That is the number the line-end test expects.
    SplineRows()
    {
        m_Shape.GetTransformCells()->Width.SetValue(100.0);
        m_Shape.GetTransformCells()->Height.SetValue(50.0);
        m_Shape.SetViewContext(&m_Context);
        m_pSection = m_Shape.AddSection({});
        auto pStart = std::make_unique<CStartRow>(&m_Shape, 0, m_pSection, 0);
        SetPlain(pStart->X, 0.0);
        SetPlain(pStart->Y, 0.0);
        m_pSection->AddRow(std::move(pStart));
        auto pSpline = std::make_unique<CSplineStartRow>(&m_Shape, 1, m_pSection, 0);
        SetPlain(pSpline->X, 0.0);
        SetPlain(pSpline->Y, 0.0);
        SetPlain(pSpline->A, 10.0);
        SetPlain(pSpline->B, 20.0);
        // Taken before the move, after which the section owns the row and pSpline is empty.
        m_pSpline = pSpline.get();
        m_pSection->AddRow(std::move(pSpline));
    }

    // The row count at this moment becomes the new row's index, which is right only because the
    // row is appended at once. The returned pointer is not owning and dies with the row, for
    // example at RemoveLastRow.
    CSplineKnotRow* AddKnot(const Knot& knot)
    {
        const int nRow = m_pSection->GetRowCount();
        auto pKnot = std::make_unique<CSplineKnotRow>(&m_Shape, nRow, m_pSection, 0);
        SetPlain(pKnot->X, knot.point.x);
        SetPlain(pKnot->Y, knot.point.y);
        SetPlain(pKnot->A, knot.in.x);
        SetPlain(pKnot->B, knot.in.y);
        SetPlain(pKnot->C, knot.out.x);
        SetPlain(pKnot->D, knot.out.y);
        CSplineKnotRow* pRow = pKnot.get();
        m_pSection->AddRow(std::move(pKnot));
        return pRow;
    }

    // The samples are not computed by adding rows, so a test calls this once its rows are
    // complete. A knot's curve depends on its neighbours, so changing a cell by hand afterwards
    // needs another call or one of the row's own moves.
    void Refresh()
    {
        for (int n = 0; n < m_pSection->GetRowCount(); ++n)
            m_pSection->GetRow(n)->RecomputeSamples();
    }

    // The cast is unchecked: the row asked for must be a knot, which means index 2 or higher in
    // this fixture.
    CSplineKnotRow* Knot(int nRow) { return static_cast<CSplineKnotRow*>(m_pSection->GetRow(nRow)); }

    // Members are destroyed in reverse order of declaration. The shape holds a pointer to the
    // context, so the context has to stay declared before it.
    CSplinePenContext m_Context;  // outlives the shape
    CSplineShape m_Shape;
    CGeometry* m_pSection = nullptr;
    CSplineStartRow* m_pSpline = nullptr;
};

constexpr double kTight = 1e-9;

// Sample 0 and sample 1 both lie at t = 0; from there sample n lies at t = (n - 1) / 32, so sample
// 17 is the middle and sample 33 the end. The polygon comes from three rows: the start point, the
// spline start's handle, and the knot with its incoming handle.
TEST_F(SplineRows, SamplesAtTheParameterSteps)
{
    CSplineKnotRow* pKnot = AddKnot({{96, 32}, {64, 48}, {0, 0}});
    Refresh();
    ASSERT_TRUE(pKnot->AreSamplesValid());
    ASSERT_EQ(pKnot->GetSampleCount(), 34);
    const CDPoint polygon[4] = {{0, 0}, {10, 20}, {64, 48}, {96, 32}};
    struct Step {
        const char* id;
        int nSample;
        double t;
    };
    const Step steps[] = {
        {"spanStart", 0, 0.0},       {"repeatedStart", 1, 0.0}, {"firstStep", 2, 1.0 / 32},
        {"quarter", 9, 8.0 / 32},    {"third", 11, 10.0 / 32},  {"middle", 17, 0.5},
        {"lastStep", 32, 31.0 / 32}, {"end", 33, 1.0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        const CDPoint want = Bezier(polygon, step.t);
        // The tolerance allows for rounding: subdivision and the Bernstein form reach the same
        // point by different sums.
        EXPECT_NEAR(pKnot->GetSamplePoint(step.nSample).x, want.x, kTight);
        EXPECT_NEAR(pKnot->GetSamplePoint(step.nSample).y, want.y, kTight);
    }
    // The ends and the middle are exact: (P0 + 3 P1 + 3 P2 + P3) / 8.
    EXPECT_EQ(pKnot->GetSamplePoint(0), CDPoint(0, 0));
    EXPECT_EQ(pKnot->GetSamplePoint(33), CDPoint(96, 32));
    // This is (39.75, 29.5). Halving sums of these whole numbers loses no bits, so an exact
    // comparison is right here.
    EXPECT_EQ(pKnot->GetSamplePoint(17), CDPoint((30.0 + 192.0 + 96.0) / 8.0, (60.0 + 144.0 + 32.0) / 8.0));
}

// The first two points of a span belong to the rows before the knot, the last two to the knot
// itself. After a spline start they are the point of the row before it and the handle A, B; after
// another knot they are that knot's point and its outgoing handle C, D. A change to one knot
// therefore alters the span behind it and the one ahead.
TEST_F(SplineRows, ControlPolygonComesFromTheNeighbours)
{
    CSplineKnotRow* pFirst = AddKnot({{40, 10}, {30, 0}, {50, 20}});
    CSplineKnotRow* pSecond = AddKnot({{90, 40}, {80, 45}, {0, 0}});
    // The spline start's own point is stale: the span starts on the row
    // before it.
    SetPlain(m_pSpline->X, 7.0);
    struct Case {
        const char* id;
        CSplineKnotRow* pRow;
        CDPoint want[4];
    };
    const Case cases[] = {
        {"afterSplineStart", pFirst, {{0, 0}, {10, 20}, {30, 0}, {40, 10}}},
        {"afterKnot", pSecond, {{40, 10}, {50, 20}, {80, 45}, {90, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint polygon[4];
        c.pRow->GetControlPolygon(polygon);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(polygon[k], c.want[k]) << "point " << k;
    }
}

// With all four control points on one spot the curve has no length and no direction. The samples
// must still be finite, each of them that one point.
TEST_F(SplineRows, CoincidentControlPointsGiveOnePointHitOnlyThere)
{
    SetPlain(m_pSpline->A, 0.0);
    SetPlain(m_pSpline->B, 0.0);
    CSplineKnotRow* pKnot = AddKnot({{0, 0}, {0, 0}, {0, 0}});
    Refresh();
    for (int i = 0; i < pKnot->GetSampleCount(); ++i)
        EXPECT_EQ(pKnot->GetSamplePoint(i), CDPoint(0, 0)) << i;
    const CDPoint on(0, 0);
    const CDPoint near(1, 0);
    EXPECT_EQ(pKnot->HitTestSegment(nullptr, &on), 1);
    // One unit away is a miss here, although the segment test below accepts points ten units off a
    // curve with length. A span shrunk to a point can only be hit exactly.
    EXPECT_EQ(pKnot->HitTestSegment(nullptr, &near), 0);
}

// In the first case the knot (30, 40) is 50 from the previous point and 30 from the next, so the
// handles get 0.4 * 30 = 12. The direction from next to previous is (-60, -40), which puts the
// incoming handle at about (20.02, 33.34) and the outgoing one opposite it.
TEST_F(SplineRows, SmoothingAnInnerKnot)
{
    struct Case {
        const char* id;
        CDPoint previous;
        CDPoint self;
        CDPoint next;
        double dLength;  // 0.4 times the distance to the nearer neighbour
    };
    const Case cases[] = {
        {"nextIsNearer", {0, 0}, {30, 40}, {60, 40}, 12.0},
        {"previousIsNearer", {0, 0}, {6, 8}, {60, 40}, 4.0},
        {"equalDistances", {0, 0}, {30, 40}, {60, 0}, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new section for each case gives the knot a plain start row as its previous neighbour,
        // so smoothing is tested without a spline start in between.
        CGeometry* pSection = m_Shape.AddSection({});
        auto pStart = std::make_unique<CStartRow>(&m_Shape, 0, pSection, 1);
        SetPlain(pStart->X, c.previous.x);
        SetPlain(pStart->Y, c.previous.y);
        pSection->AddRow(std::move(pStart));
        auto pOwned = std::make_unique<CSplineKnotRow>(&m_Shape, 1, pSection, 1);
        CSplineKnotRow* pKnot = pOwned.get();
        pSection->AddRow(std::move(pOwned));
        auto pNext = std::make_unique<CSplineKnotRow>(&m_Shape, 2, pSection, 1);
        SetPlain(pNext->X, c.next.x);
        SetPlain(pNext->Y, c.next.y);
        pSection->AddRow(std::move(pNext));
        SetPlain(pKnot->X, c.self.x);
        SetPlain(pKnot->Y, c.self.y);
        // Sampled first on purpose: only then does the check below show that smoothing marks the
        // samples as out of date.
        pKnot->RecomputeSamples();
        pKnot->SmoothControlPoints();
        EXPECT_FALSE(pKnot->AreSamplesValid());
        // The incoming handle points from next towards previous; the two
        // handles mirror each other through the knot.
        const double dAngle = std::atan2(c.previous.y - c.next.y, c.previous.x - c.next.x);
        // The tolerance is wide because the angle is held in single precision. Its error of about
        // 1e-7 is multiplied by the handle length, at most 20 here. The mirrored cells are derived
        // from A and B, so they are compared much more closely.
        EXPECT_NEAR(pKnot->A.GetValue(), c.self.x + std::cos(dAngle) * c.dLength, 1e-5);
        EXPECT_NEAR(pKnot->B.GetValue(), c.self.y + std::sin(dAngle) * c.dLength, 1e-5);
        EXPECT_DOUBLE_EQ(pKnot->C.GetValue(), 2 * c.self.x - pKnot->A.GetValue());
        EXPECT_DOUBLE_EQ(pKnot->D.GetValue(), 2 * c.self.y - pKnot->B.GetValue());
    }
}

TEST_F(SplineRows, SmoothingHoldsTheAngleInSinglePrecision)
{
    // Neighbours on one horizontal line: the angle is pi, which single
    // precision holds as 3.14159274; its sine moves the handle off the line.
    CGeometry* pSection = m_Shape.AddSection({});
    auto pStart = std::make_unique<CStartRow>(&m_Shape, 0, pSection, 1);
    SetPlain(pStart->X, -10.0);
    SetPlain(pStart->Y, 0.0);
    pSection->AddRow(std::move(pStart));
    auto pOwned = std::make_unique<CSplineKnotRow>(&m_Shape, 1, pSection, 1);
    CSplineKnotRow* pKnot = pOwned.get();
    SetPlain(pKnot->X, 0.0);
    SetPlain(pKnot->Y, 0.0);
    pSection->AddRow(std::move(pOwned));
    auto pNext = std::make_unique<CSplineKnotRow>(&m_Shape, 2, pSection, 1);
    SetPlain(pNext->X, 10.0);
    SetPlain(pNext->Y, 0.0);
    pSection->AddRow(std::move(pNext));
    pKnot->SmoothControlPoints();
    EXPECT_NEAR(pKnot->A.GetValue(), -4.0, 1e-12);
    // Single precision is 8.7423e-8 above pi, so the sine is -8.7423e-8, and the handle length 0.4
    // * 10 = 4 turns that into -3.4969e-7. An angle kept in double precision would give about
    // 5e-16 and fail, so widening the type changes the results.
    EXPECT_NEAR(pKnot->B.GetValue(), -3.4969e-7, 1e-11);
    EXPECT_NEAR(pKnot->D.GetValue(), 3.4969e-7, 1e-11);
}

// The last knot has no next neighbour, so its incoming handle points at the outgoing handle of the
// knot before it, at half the distance between the two knots. For (40, 60) the distance to (40, 0)
// is 60, so the handle lies 30 below the knot at (40, 30) and the outgoing cell D becomes 2 * 60 -
// 30 = 90.
TEST_F(SplineRows, SmoothingTheLastKnot)
{
    AddKnot({{40, 0}, {30, 0}, {40, 30}});
    struct Case {
        const char* id;
        CDPoint self;
        bool bChanged;
    };
    const Case cases[] = {
        {"towardsTheOutgoingHandle", {40, 60}, true},
        {"onTheOutgoingHandle", {40, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CSplineKnotRow* pLast = AddKnot({c.self, {1, 2}, {3, 4}});
        pLast->SmoothControlPoints();
        if (c.bChanged) {
            // Straight up towards (40, 30), half the distance to (40, 0).
            EXPECT_NEAR(pLast->A.GetValue(), 40.0, 1e-5);
            EXPECT_NEAR(pLast->B.GetValue(), 30.0, 1e-5);
            EXPECT_NEAR(pLast->D.GetValue(), 90.0, 1e-5);
        } else {
            // The knot lies exactly on the handle it should point at, so there is no direction to
            // take, and the cells keep the values they were added with.
            EXPECT_EQ(pLast->A.GetValue(), 1.0);
            EXPECT_EQ(pLast->D.GetValue(), 4.0);
        }
        // Takes the knot away again, so that the next case also finds the knot at (40, 0) before
        // it. pLast must not be used after this.
        m_pSection->RemoveLastRow();
    }
    // The first knot is the last row too, but a spline start is before it.
    m_pSection->RemoveLastRow();
    EXPECT_EQ(m_pSection->GetRowCount(), 2);
    CSplineKnotRow* pOnly = AddKnot({{50, 50}, {1, 2}, {3, 4}});
    pOnly->SmoothControlPoints();
    // Smoothing as a last knot needs another knot before it. Here a spline start comes before, so
    // nothing changes.
    EXPECT_EQ(pOnly->A.GetValue(), 1.0);
}

// A mirrored handle is twice the knot minus the other handle. Dragging the incoming one from the
// knot (50, 20) gives 100 - 40 = 60 and 40 - 10 = 30; dragging the outgoing one gives 100 - 70 =
// 30 and 40 - 20 = 20. Without a drag of this row's own handles both stay as they are, so a knot
// may keep a corner.
TEST_F(SplineRows, MirroringFollowsTheEditedHandle)
{
    CSplineKnotRow* pKnot = AddKnot({{50, 20}, {40, 10}, {70, 20}});
    // A knot behind it makes the tested one an inner knot, whose outgoing handle is in use.
    AddKnot({{90, 40}, {80, 40}, {0, 0}});
    struct Case {
        const char* id;
        int nState;
        int nHitPart;
        bool bCurrent;
        CDPoint wantIn;
        CDPoint wantOut;
    };
    const Case cases[] = {
        {"incomingDragged", INTERACT_HANDLE, 1, true, {40, 10}, {60, 30}},
        {"outgoingDragged", INTERACT_HANDLE, 2, true, {30, 20}, {70, 20}},
        {"knotDragged", INTERACT_HANDLE, 0, true, {40, 10}, {70, 20}},
        {"editVertexMirrorsIncoming", INTERACT_RESIZE, 0, true, {40, 10}, {60, 30}},
        {"verticesMoved", INTERACT_VERTEX, 1, true, {40, 10}, {70, 20}},
        {"anotherRowEdited", INTERACT_HANDLE, 1, false, {40, 10}, {70, 20}},
        {"idleAnotherRow", -1, 2, false, {40, 10}, {70, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // UpdateGeometry writes the mirrored cells, so both handles are set again before each
        // case.
        SetPlain(pKnot->A, 40);
        SetPlain(pKnot->B, 10);
        SetPlain(pKnot->C, 70);
        SetPlain(pKnot->D, 20);
        m_Shape.SetInteraction(c.nState);
        m_Shape.m_nHitPart = c.nHitPart;
        m_Shape.m_pCurrentRow = c.bCurrent ? pKnot : nullptr;
        pKnot->UpdateGeometry();
        EXPECT_EQ(CDPoint(pKnot->A.GetValue(), pKnot->B.GetValue()), c.wantIn);
        EXPECT_EQ(CDPoint(pKnot->C.GetValue(), pKnot->D.GetValue()), c.wantOut);
    }
    // The mirrored cells follow the shape's size.
    SetPlain(pKnot->C, 0);
    m_Shape.SetInteraction(INTERACT_HANDLE);
    m_Shape.m_nHitPart = 1;
    m_Shape.m_pCurrentRow = pKnot;
    pKnot->UpdateGeometry();
    EXPECT_TRUE(pKnot->C.IsRelative());
    // The mirrored value is 60 on a width of 100. Storing it as the factor 0.6 instead of a plain
    // number lets the handle scale with the shape.
    EXPECT_EQ(pKnot->C.GetRelativeText("Width*"), CString("Width*0.600000"));
}

// The steps build on each other: each one starts from the cells the one before it left, so the
// expected values cannot be reordered.
TEST_F(SplineRows, MovingTheKnotAndItsHandles)
{
    CSplineKnotRow* pKnot = AddKnot({{50, 20}, {40, 10}, {60, 30}});
    AddKnot({{90, 40}, {80, 40}, {0, 0}});
    Refresh();
    m_Context.m_nMode = 5;
    m_Shape.SetInteraction(INTERACT_HANDLE);
    m_Shape.m_pCurrentRow = pKnot;

    // The incoming handle is hit and dragged: the outgoing one mirrors it.
    HandleHit hit;
    // The last argument 1 makes the hit test store the part in the shape. MoveVertexTo reads it
    // from there, so the hit has to come before the move. The point (41, 11) lies in the box
    // around the handle at (40, 10), not on its centre.
    ASSERT_EQ(pKnot->HitTestHandles(CDPoint(41, 11), &hit, 1), 1);
    EXPECT_EQ(m_Shape.m_nHitPart, 1);
    // Part 1 puts the incoming handle at the given point. The outgoing one becomes 2 * (50, 20) -
    // (50, 0) = (50, 40), and the samples are computed again, still ending on the knot.
    pKnot->MoveVertexTo(CDPoint(50, 0));
    EXPECT_EQ(CDPoint(pKnot->A.GetValue(), pKnot->B.GetValue()), CDPoint(50, 0));
    EXPECT_EQ(CDPoint(pKnot->C.GetValue(), pKnot->D.GetValue()), CDPoint(50, 40));
    EXPECT_EQ(pKnot->GetSamplePoint(33), CDPoint(50, 20));

    // The knot is dragged: both handles come along.
    m_Shape.m_nHitPart = 0;
    // The knot moves by (5, 5), and both handles get the same offset, so the shape of the bend is
    // kept.
    pKnot->MoveVertexTo(CDPoint(55, 25));
    EXPECT_EQ(CDPoint(pKnot->X.GetValue(), pKnot->Y.GetValue()), CDPoint(55, 25));
    EXPECT_EQ(CDPoint(pKnot->A.GetValue(), pKnot->B.GetValue()), CDPoint(55, 5));
    EXPECT_EQ(CDPoint(pKnot->C.GetValue(), pKnot->D.GetValue()), CDPoint(55, 45));

    // MoveCell: the handles follow only on an axis whose cell is free.
    m_Shape.SetInteraction(-1);
    pKnot->X.SetLocked(TRUE);
    // X is locked and keeps 55, so A and C must not take the 3 either; otherwise the handles would
    // leave the knot. Y is free, and Y, B and D all move by 4.
    pKnot->MoveCell(CDPoint(3, 4), 0);
    EXPECT_EQ(CDPoint(pKnot->X.GetValue(), pKnot->Y.GetValue()), CDPoint(55, 29));
    EXPECT_EQ(CDPoint(pKnot->A.GetValue(), pKnot->B.GetValue()), CDPoint(55, 9));
    EXPECT_EQ(CDPoint(pKnot->C.GetValue(), pKnot->D.GetValue()), CDPoint(55, 49));
    pKnot->X.SetLocked(FALSE);
    // Part 2 moves the outgoing handle alone.
    pKnot->MoveCell(CDPoint(1, 1), 2);
    EXPECT_EQ(CDPoint(pKnot->C.GetValue(), pKnot->D.GetValue()), CDPoint(56, 50));
    EXPECT_EQ(CDPoint(pKnot->A.GetValue(), pKnot->B.GetValue()), CDPoint(55, 9));
}

// While a curve is being drawn, placing a knot changes rows behind it. The knot before the placed
// one is smoothed first, and then the spline start's handle is aimed at that knot's new incoming
// handle. In the other order the start handle would point at the old cell values.
TEST_F(SplineRows, DrawingACurveSmoothsTheKnotsBehind)
{
    CSplineKnotRow* pFirst = AddKnot({{40, 40}, {1, 1}, {2, 2}});
    CSplineKnotRow* pSecond = AddKnot({{80, 0}, {3, 3}, {4, 4}});
    Refresh();
    m_Shape.SetInteraction(INTERACT_CREATE);
    m_Shape.m_nHitPart = 0;
    m_Shape.m_pCurrentRow = pSecond;
    pSecond->MoveVertexTo(CDPoint(80, 10));
    // The knot behind takes the direction from the placed knot to the
    // start: (80, 10) - (0, 0) turned round, 0.4 of the nearer distance.
    const double dAngle = std::atan2(0.0 - 10.0, 0.0 - 80.0);
    // The placed knot is hypot(40, 30) = 50 away and the start about 56.6, so the nearer distance
    // gives 0.4 * 50 = 20. The incoming handle lands near (20.15, 37.52).
    const double dLength = 0.4 * std::hypot(40.0, 30.0);
    EXPECT_NEAR(pFirst->A.GetValue(), 40 + std::cos(dAngle) * dLength, 1e-4);
    EXPECT_NEAR(pFirst->B.GetValue(), 40 + std::sin(dAngle) * dLength, 1e-4);
    // The spline's start handle points at that knot's incoming handle, at
    // half the distance to the knot.
    const double dStart = std::atan2(pFirst->B.GetValue(), pFirst->A.GetValue());
    const double dHalf = std::hypot(40.0, 40.0) / 2.0;
    EXPECT_NEAR(m_pSpline->A.GetValue(), std::cos(dStart) * dHalf, 1e-9);
    EXPECT_NEAR(m_pSpline->B.GetValue(), std::sin(dStart) * dHalf, 1e-9);
    // The earlier knot's curve has changed with its handles, so the move has to sample it again as
    // well, not just the knot that was placed.
    EXPECT_TRUE(pFirst->AreSamplesValid());
    CDPoint polygon[4];
    pSecond->GetControlPolygon(polygon);
    EXPECT_EQ(pSecond->GetSamplePoint(1), polygon[0]);
}

// The fit treats the samples from the first to the last index as evenly spaced in the parameter
// and finds the two inner control points of one cubic through the ends. The start is 1 and not 0,
// because sample 0 repeats sample 1 and would spoil the even spacing.
TEST_F(SplineRows, FittingTwoControlPoints)
{
    CSplineKnotRow* pKnot = AddKnot({{96, 32}, {64, 48}, {0, 0}});
    Refresh();
    CDPoint c1;
    CDPoint c2;
    // Over the whole span (samples 1 to 33) the fit gives the polygon back.
    ASSERT_EQ(pKnot->FitControlPoints(1, 33, &c1, &c2), 1);
    EXPECT_NEAR(c1.x, 10.0, 1e-9);
    EXPECT_NEAR(c1.y, 20.0, 1e-9);
    EXPECT_NEAR(c2.x, 64.0, 1e-9);
    EXPECT_NEAR(c2.y, 48.0, 1e-9);

    // Three steps: the two samples between are taken at t = 1/3 and 2/3.
    const CDPoint polygon[4] = {{0, 0}, {30, 90}, {60, -30}, {90, 0}};
    // The reference leads to the knot's own samples, so the loop below overwrites samples 5 to 8
    // in place. Sample 6, at t = 1/3, becomes (30, 33.33), for instance. The cells do not change,
    // which shows that the fit reads the samples alone.
    std::vector<CDPoint>& samples = pKnot->GetSamples();
    for (int k = 0; k <= 3; ++k)
        samples[static_cast<size_t>(5 + k)] = Bezier(polygon, k / 3.0);
    ASSERT_EQ(pKnot->FitControlPoints(5, 8, &c1, &c2), 1);
    EXPECT_NEAR(c1.x, 30.0, 1e-9);
    EXPECT_NEAR(c1.y, 90.0, 1e-9);
    EXPECT_NEAR(c2.x, 60.0, 1e-9);
    EXPECT_NEAR(c2.y, -30.0, 1e-9);

    struct Refused {
        const char* id;
        int a;
        int b;
    };
    // Fewer than three steps leave fewer than two samples between the ends, too few to settle two
    // control points. The indexes also have to rise and stay within 0 to 33. A refused fit returns
    // 0 and writes to neither output.
    const Refused refused[] = {{"twoSteps", 5, 7},
                               {"noStep", 5, 5},
                               {"backwards", 8, 5},
                               {"beforeTheSamples", -1, 10},
                               {"pastTheSamples", 30, 34}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.id);
        // The two start values differ from each other, so an output that was written or exchanged
        // would show.
        CDPoint first(-1, -1);
        CDPoint second(-2, -2);
        EXPECT_EQ(pKnot->FitControlPoints(r.a, r.b, &first, &second), 0);
        EXPECT_EQ(first, CDPoint(-1, -1));
        EXPECT_EQ(second, CDPoint(-2, -2));
    }
}

// The factor is the cell's value over the size on its axis: A = 25 over 100 gives 0.250000 and D =
// 40 over 50 gives 0.800000. If one size is zero, only the cells on that axis go without a
// formula.
TEST_F(SplineRows, ControlFormulasNeverDivideByAZeroSize)
{
    struct Case {
        const char* id;
        double dWidth;
        double dHeight;
        const char* pszA;
        const char* pszD;
    };
    const Case cases[] = {
        {"bothSizes", 100, 50, "=(Width-2*Controls.X2)*0.250000+Controls.X2",
         "=(Height-2*Controls.X2)*0.800000+Controls.X2"},
        {"zeroWidth", 0, 50, "", "=(Height-2*Controls.X2)*0.800000+Controls.X2"},
        {"zeroHeight", 100, 0, "=(Width-2*Controls.X2)*0.250000+Controls.X2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Shape.GetTransformCells()->Width.SetValue(c.dWidth);
        m_Shape.GetTransformCells()->Height.SetValue(c.dHeight);
        CSplineKnotRow* pKnot = AddKnot({{10, 10}, {25, 5}, {30, 40}});
        pKnot->WriteControlFormulas(2);
        EXPECT_EQ(pKnot->A.GetFormulaText(), CString(c.pszA));
        EXPECT_EQ(pKnot->D.GetFormulaText(), CString(c.pszD));
        // A cell without a size keeps its value as a plain value.
        if (c.dWidth == 0) {
            EXPECT_TRUE(pKnot->C.IsPlainValue());
            EXPECT_EQ(pKnot->C.GetValue(), 30.0);
        }
        // The spline start is the same row in all cases, unlike the knot, which is added and
        // removed again. A division by zero would put the printed form of infinity or of
        // not-a-number into the text, so the text is searched for both.
        m_pSpline->WriteControlFormulas(1);
        EXPECT_EQ(m_pSpline->A.GetFormulaText().Find("inf"), -1);
        EXPECT_EQ(m_pSpline->A.GetFormulaText().Find("nan"), -1);
        m_pSection->RemoveLastRow();
    }
}

// A knot stores six cells and a spline start four. As with the segment rows, the record holds the
// cells alone, so its length depends only on the row's class.
TEST(SplineRowRecord, CellsStoredOnBothArchives)
{
    struct Row {
        const char* id;
        bool bKnot;
        int nCells;  // cells after X and Y
    };
    const Row rows[] = {{"knot", true, 4}, {"splineStart", false, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::unique_ptr<CGeometryRow> pRow;
        if (row.bKnot)
            pRow = std::make_unique<CSplineKnotRow>();
        else
            pRow = std::make_unique<CSplineStartRow>();
        for (int n = 0; n < 2 + row.nCells; ++n)
            SetPlain(*static_cast<CDoubleCell*>(pRow->GetCell(n)), n + 1.0);
        // The index just past the last stored cell gives null: 6 for a knot, 4 for a spline start.
        EXPECT_EQ(pRow->GetCell(2 + row.nCells), nullptr);
        std::string want;
        for (int n = 0; n < 2 + row.nCells; ++n)
            want += PlainCell(n + 1.0);
        for (int nArchive = 0; nArchive < 2; ++nArchive) {
            SCOPED_TRACE(nArchive == 0 ? "engine stream" : "class library archive");
            CMemFile file;
            if (nArchive == 0) {
                CArchiveEx ar(&file, CArchiveEx::store);
                pRow->SerializeEx(ar, 40);
                ar.Close();
            } else {
                CArchive ar(&file, CArchive::store);
                pRow->Serialize(ar, 40);
                ar.Close();
            }
            EXPECT_EQ(ReadAll(file), want);
        }
    }
}

TEST(SplineRowRecord, LoadingCurrentAndVersion34Files)
{
    struct Row {
        const char* id;
        bool bKnot;
        int nVersion;
    };
    const Row rows[] = {{"knotV40", true, 40},
                        {"knotV34", true, 34},
                        {"startV40", false, 40},
                        {"startV34", false, 34}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const int nCells = row.bKnot ? 4 : 2;
        std::string bytes = PlainCell(11.0) + PlainCell(12.0);
        if (row.nVersion <= 34)
            bytes += Int32(2) + Int32(5);
        for (int n = 0; n < nCells; ++n)
            bytes += PlainCell(21.0 + n);
        // Checks that the loader stops exactly at the end of the record, with the two old indexes
        // taken in at version 34 and not looked for at version 40.
        bytes += "tail";
        for (int nArchive = 0; nArchive < 2; ++nArchive) {
            CMemFile file;
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            file.SeekToBegin();
            std::unique_ptr<CGeometryRow> pRow;
            if (row.bKnot)
                pRow = std::make_unique<CSplineKnotRow>();
            else
                pRow = std::make_unique<CSplineStartRow>();
            char tail[4] = {};
            if (nArchive == 0) {
                CArchiveEx ar(&file, CArchiveEx::load);
                pRow->SerializeEx(ar, row.nVersion);
                ar.Read(tail, 4);
            } else {
                CArchive ar(&file, CArchive::load);
                pRow->Serialize(ar, row.nVersion);
                ar.Read(tail, 4);
            }
            EXPECT_EQ(std::string(tail, 4), "tail");
            EXPECT_EQ(pRow->X.GetValue(), 11.0);
            for (int n = 0; n < nCells; ++n)
                EXPECT_EQ(pRow->GetCell(ROW_CELL_A + n)->GetNumber(), 21.0 + n) << "cell " << n;
        }
        // A record cut short in its last cell fails.
        CMemFile file;
        // Takes off the four bytes of the tail and the last five bytes of the record, so the file
        // ends inside the last cell.
        file.Write(bytes.data(), static_cast<UINT>(bytes.size() - 4 - 5));
        file.SeekToBegin();
        std::unique_ptr<CGeometryRow> pShort;
        if (row.bKnot)
            pShort = std::make_unique<CSplineKnotRow>();
        else
            pShort = std::make_unique<CSplineStartRow>();
        CArchiveEx ar(&file, CArchiveEx::load);
        // Running out of bytes must end in an exception. A row that was filled only in part must
        // not pass for a loaded one.
        EXPECT_THROW(pShort->SerializeEx(ar, row.nVersion), CArchiveException);
    }
}

TEST(SplineRowConstruction, KindsCellsAndSamples)
{
    CRowShape shape;
    CSplineKnotRow knot(&shape, 3, nullptr, 0);
    EXPECT_EQ(knot.GetKind(), ROW_KIND_SPLINEKNOT);
    EXPECT_EQ(knot.GetFileType(), ROW_CLASS_SPLINE_KNOT);
    // The room for the 34 samples exists from construction on, but the points mean nothing until
    // RecomputeSamples has run. Callers ask AreSamplesValid, not the count.
    EXPECT_EQ(knot.GetSampleCount(), 34);
    EXPECT_FALSE(knot.AreSamplesValid());
    for (const CCell* pCell : {&knot.X, &knot.A, &knot.B, &knot.C, &knot.D})
        EXPECT_TRUE(pCell->IsRelative());
    EXPECT_EQ(knot.GetCell(6), nullptr);
    EXPECT_EQ(knot.GetCell(-1), nullptr);

    CSplineStartRow start(&shape, 1, nullptr, 0);
    EXPECT_EQ(start.GetKind(), ROW_KIND_SPLINESTART);
    EXPECT_EQ(start.GetFileType(), ROW_CLASS_SPLINE_START);
    EXPECT_EQ(start.GetSampleCount(), 1);
    EXPECT_TRUE(start.A.IsRelative());
    EXPECT_TRUE(start.B.IsRelative());
    EXPECT_EQ(start.GetCell(ROW_CELL_C), nullptr);
}

// The source is sampled before it is copied, so the last check shows that the copy does not take
// over the valid mark. A copy has to be sampled before DrawPath draws anything for it.
TEST_F(SplineRows, CopiesKeepTheCellsButNotTheSamples)
{
    CSplineKnotRow* pKnot = AddKnot({{50, 20}, {40, 10}, {60, 30}});
    Refresh();
    std::unique_ptr<CGeometryRow> pKnotCopy = pKnot->CloneInto(&m_Shape, m_pSection, 0, 2);
    std::unique_ptr<CGeometryRow> pStartCopy = m_pSpline->Clone(&m_Shape);
    ASSERT_TRUE(pKnotCopy && pStartCopy);
    EXPECT_EQ(pKnotCopy->GetFileType(), ROW_CLASS_SPLINE_KNOT);
    EXPECT_EQ(pStartCopy->GetFileType(), ROW_CLASS_SPLINE_START);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(pKnotCopy->GetCell(n)->GetNumber(), pKnot->GetCell(n)->GetNumber()) << n;
    EXPECT_EQ(pStartCopy->GetCell(ROW_CELL_B)->GetNumber(), 20.0);
    EXPECT_FALSE(static_cast<CSplineKnotRow*>(pKnotCopy.get())->AreSamplesValid());
}

// A box reaches ten units to each side, edge included: around (60, 30) the point (70, 40) is a hit
// and (70.01, 40) is not. Where boxes overlap, the incoming handle wins over the knot and the knot
// over the outgoing handle: (45, 15) lies in the first two boxes and gives part 1, (51, 29) in the
// last two and gives part 0.
TEST_F(SplineRows, HandleHits)
{
    CSplineKnotRow* pKnot = AddKnot({{50, 20}, {40, 10}, {60, 30}});
    // The last knot's outgoing handle cannot be hit. The point (95, 45) lies on it but also in the
    // knot's own box, so it gives part 0, while (104, 54) lies only in the box around the handle
    // and gives nothing.
    CSplineKnotRow* pLast = AddKnot({{90, 40}, {80, 40}, {95, 45}});
    struct Case {
        const char* id;
        CSplineKnotRow* pRow;
        int nMode;
        bool bLocked;
        CDPoint point;
        int nWant;
        int nPart;
        int nCode;
    };
    const Case cases[] = {
        {"incoming", pKnot, 5, false, {40, 10}, 1, 1, INTERACT_HANDLE},
        {"incomingBeforeKnot", pKnot, 6, false, {45, 15}, 1, 1, INTERACT_HANDLE},
        {"knot", pKnot, 7, false, {51, 29}, 1, 0, INTERACT_VERTEX},
        {"outgoing", pKnot, 9, false, {69, 39}, 1, 2, INTERACT_HANDLE},
        {"outgoingBoxEdge", pKnot, 14, false, {70, 40}, 1, 2, INTERACT_HANDLE},
        {"outside", pKnot, 14, false, {70.01, 40}, 0, 0, 0},
        {"selectTool", pKnot, 0, false, {40, 10}, 0, 0, 0},
        {"otherTool", pKnot, 8, false, {40, 10}, 0, 0, 0},
        {"locked", pKnot, 5, true, {40, 10}, 0, 0, 0},
        {"lastKnotsOutgoing", pLast, 5, false, {95, 45}, 1, 0, INTERACT_VERTEX},
        {"lastKnotsOutgoingAlone", pLast, 5, false, {104, 54}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Context.m_nMode = c.nMode;
        m_Shape.SetProtection(c.bLocked ? LOCK_VERTEX : 0);
        // A value that no hit produces. With 0 as the last argument the test only asks, and the
        // shape's hit part has to stay as it was.
        m_Shape.m_nHitPart = -7;
        HandleHit hit;
        EXPECT_EQ(c.pRow->HitTestHandles(c.point, &hit, 0), c.nWant);
        EXPECT_EQ(m_Shape.m_nHitPart, -7);
        if (c.nWant == 1) {
            EXPECT_EQ(hit.nHandle, c.nPart);
            EXPECT_EQ(hit.nHitCode, c.nCode);
            EXPECT_EQ(c.pRow->HitTestHandles(c.point, &hit, 1), 1);
            EXPECT_EQ(m_Shape.m_nHitPart, c.nPart);
        }
    }
    // The spline start's handle: part 1, and the owner's hit part is the
    // caller's to set.
    m_Shape.SetProtection(0);
    m_Context.m_nMode = 5;
    m_Shape.m_nHitPart = 0;
    HandleHit hit;
    EXPECT_EQ(m_pSpline->HitTestHandles(CDPoint(19, 29), &hit, 1), 1);
    EXPECT_EQ(hit.nHandle, 1);
    EXPECT_EQ(hit.nHitCode, INTERACT_HANDLE);
    // The result carries the centre of the handle, not the point that was tested at (19, 29).
    EXPECT_EQ(hit.point, CDPoint(10, 20));
    EXPECT_EQ(m_Shape.m_nHitPart, 0);
    EXPECT_EQ(m_pSpline->HitTestHandles(CDPoint(0, 0), &hit, 1), 0);
}

// A knot draws its own glyph first, then the incoming and the outgoing handle. Lit glyphs change
// to column 5, and locked ones to glyph row 128 in column 1. A lock hides the highlight on a knot,
// but on the spline start the highlight wins over the lock.
TEST_F(SplineRows, HandleGlyphs)
{
    using G = CSplineShape::Glyph;
    CSplineKnotRow* pKnot = AddKnot({{50, 20}, {40, 10}, {60, 30}});
    CSplineKnotRow* pLast = AddKnot({{90, 40}, {80, 40}, {95, 45}});
    struct Case {
        const char* id;
        CGeometryRow* pRow;
        int nMode;
        bool bLocked;
        int nHighlight;
        std::vector<G> want;
    };
    const Case cases[] = {
        {"plain", pKnot, 5, false, 0, {{48, 50, 20, 2}, {96, 40, 10, 2}, {96, 60, 30, 2}}},
        {"vertexAndOutgoingLit", pKnot, 5, false, 12, {{48, 50, 20, 5}, {96, 40, 10, 2}, {96, 60, 30, 5}}},
        {"incomingLit", pKnot, 5, false, 1, {{48, 50, 20, 2}, {96, 40, 10, 5}, {96, 60, 30, 2}}},
        {"lockedShowsCrosses", pKnot, 5, true, 11, {{128, 50, 20, 1}, {128, 40, 10, 1}, {128, 60, 30, 1}}},
        {"lastKnotHasNoOutgoing", pLast, 7, false, 0, {{48, 90, 40, 2}, {96, 80, 40, 2}}},
        {"selectToolNothing", pKnot, 0, false, 0, {}},
        {"splineStart", m_pSpline, 5, false, 0, {{96, 10, 20, 2}}},
        {"splineStartLit", m_pSpline, 5, true, 1, {{96, 10, 20, 5}}},
        {"splineStartLocked", m_pSpline, 5, true, 0, {{128, 10, 20, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Context.m_nMode = c.nMode;
        m_Shape.SetProtection(c.bLocked ? LOCK_VERTEX : 0);
        m_Shape.m_Glyphs.clear();
        m_Context.m_Pen.clear();
        m_Context.m_GuideColors.clear();
        c.pRow->DrawHandles(c.nHighlight, 2);
        EXPECT_EQ(m_Shape.m_Glyphs, c.want);
        for (COLORREF color : m_Context.m_GuideColors)
            EXPECT_EQ(color, RGB(150, 150, 150));
        // A tool that shows no handles must not leave guide lines behind either, so the pen is
        // checked along with the glyphs.
        if (c.want.empty()) {
            EXPECT_TRUE(m_Context.m_Pen.empty());
        } else {
            // The guide line first; the pen ends on the row's point.
            ASSERT_GE(m_Context.m_Pen.size(), 3u);
            EXPECT_EQ(m_Context.m_Pen[0].cOp, 'M');
            EXPECT_EQ(m_Context.m_Pen[1].cOp, 'L');
            EXPECT_EQ(m_Context.m_Pen.back().cOp, 'M');
        }
    }
    // The knot's control line runs from the outgoing handle (the knot when
    // none follows) to the incoming one.
    m_Shape.SetProtection(0);
    m_Context.m_nMode = 5;
    m_Context.m_Pen.clear();
    pKnot->DrawHandles(0, 2);
    using S = CSplinePenContext::Step;
    // Three steps in all: the line between the two handles, then the move to the knot. Drawing
    // that continues after the handles starts from the row's point.
    EXPECT_EQ(m_Context.m_Pen, (std::vector<S>{{'M', 60, 30}, {'L', 40, 10}, {'M', 50, 20}}));
    m_Context.m_Pen.clear();
    pLast->DrawHandles(0, 2);
    EXPECT_EQ(m_Context.m_Pen, (std::vector<S>{{'M', 90, 40}, {'L', 80, 40}, {'M', 90, 40}}));
}

// The value -1 means no cut at that end. A cut at the start moves to the given point and goes on
// with the sample after the index; a cut at the end stops before the index and draws to the given
// point. Between 5 and 30 these are samples 6 to 29 and the cut, 25 lines.
TEST_F(SplineRows, DrawingTheSpan)
{
    CSplineKnotRow* pKnot = AddKnot({{96, 32}, {64, 48}, {0, 0}});
    using S = CSplinePenContext::Step;
    // Not sampled yet: nothing.
    pKnot->DrawPath(nullptr, -1, nullptr, -1);
    EXPECT_TRUE(m_Context.m_Pen.empty());
    Refresh();
    struct Case {
        const char* id;
        int nFrom;
        int nTo;
        size_t nLines;
        bool bMove;
    };
    const Case cases[] = {
        {"whole", -1, -1, 34, false},         {"fromACut", 5, -1, 28, true},  // samples 6..33
        {"toACut", -1, 30, 31, false},                                        // samples 0..29, then the cut
        {"between", 5, 30, 25, true},                                         // 6..29 and the cut
        {"endBeforeStart", 20, 10, 0, false},
    };
    CDPoint from(1, 2);
    CDPoint to(90, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Context.m_Pen.clear();
        pKnot->DrawPath(&from, c.nFrom, &to, c.nTo);
        size_t nLines = 0;
        for (const S& step : m_Context.m_Pen)
            nLines += step.cOp == 'L' ? 1 : 0;
        EXPECT_EQ(nLines, c.nLines);
        // Nothing was drawn, and front() and back() of an empty vector are undefined.
        if (c.nLines == 0)
            continue;
        // Only a cut start begins with a move. An uncut span begins with a line to sample 0, so
        // the caller has to leave the pen at the span's start.
        EXPECT_EQ(m_Context.m_Pen.front() == (S{'M', 1, 2}), c.bMove);
        if (c.nTo != -1)
            EXPECT_EQ(m_Context.m_Pen.back(), (S{'L', 90, 30}));
        else
            EXPECT_EQ(m_Context.m_Pen.back(), (S{'L', 96, 32}));
    }
    // While the knot's handle is dragged, its control lines come first and
    // the pen goes back to the span's start.
    m_Context.m_nMode = 5;
    m_Shape.SetInteraction(INTERACT_HANDLE);
    m_Shape.m_pCurrentRow = pKnot;
    m_Context.m_Pen.clear();
    pKnot->DrawPath(nullptr, -1, nullptr, -1);
    ASSERT_GE(m_Context.m_Pen.size(), 3u);
    EXPECT_EQ(m_Context.m_Pen[0], (S{'M', 96, 32}));
    EXPECT_EQ(m_Context.m_Pen[1], (S{'L', 64, 48}));
    // Without this move the curve would be joined to the end of the control line.
    EXPECT_EQ(m_Context.m_Pen[2], (S{'M', 0, 0}));

    // The spline start lets the first knot draw while the curve is drawn.
    m_Shape.SetInteraction(INTERACT_CREATE);
    m_Shape.m_pCurrentRow = nullptr;
    m_Context.m_Pen.clear();
    m_pSpline->DrawPath(nullptr, -1, nullptr, -1);
    // Exactly the 34 lines of an uncut span and no move, because no row is current and no control
    // lines are drawn. When idle, the spline start draws nothing, so the knot's span is not drawn
    // twice.
    EXPECT_EQ(m_Context.m_Pen.size(), 34u);
    m_Shape.SetInteraction(-1);
    m_Context.m_Pen.clear();
    m_pSpline->DrawPath(nullptr, -1, nullptr, -1);
    EXPECT_TRUE(m_Context.m_Pen.empty());
}

// The control points are evenly spaced on the x axis, so the span is a straight line from 0 to 90
// and distances can be read off directly: 10 above it is a hit, 11 is not, and neither is 11 past
// its end.
TEST_F(SplineRows, SegmentTestAndDevicePoints)
{
    CSplineKnotRow* pKnot = AddKnot({{90, 0}, {60, 0}, {0, 0}});
    SetPlain(m_pSpline->A, 30.0);
    SetPlain(m_pSpline->B, 0.0);
    Refresh();
    struct Case {
        const char* id;
        CDRect marquee;
        CDPoint point;
        int nWant;
    };
    // A marquee that is not empty replaces the test of the point. The point (500, 500) is far off
    // and still gives 1 when the rectangle crosses the curve, and (45, 0) lies on the curve but
    // gives 0 when the rectangle is beside it. The corners may come in either order.
    const Case cases[] = {
        {"onTheCurve", {}, {45, 3}, 1},
        {"withinTenUnits", {}, {45, 10}, 1},
        {"tooFar", {}, {45, 11}, 0},
        {"pastTheEnd", {}, {101, 0}, 0},
        {"marqueeAcross", {40, -5, 50, 5}, {500, 500}, 1},
        {"marqueeReversed", {50, 5, 40, -5}, {500, 500}, 1},
        {"marqueeAside", {40, 10, 50, 20}, {45, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Context.m_Marquee = c.marquee;
        EXPECT_EQ(pKnot->HitTestSegment(nullptr, &c.point), c.nWant);
    }
    DevicePointList list;
    // With a list and no point the call only collects the samples in device coordinates. The
    // result 0 says nothing about a hit then.
    EXPECT_EQ(pKnot->HitTestSegment(&list, nullptr), 0);
    EXPECT_EQ(list.GetSize(), 34);
    EXPECT_EQ(list.GetAt(33).x, 90);

    // The nearest point is always a sample: the curve runs evenly along x
    // here (every step is 90 / 32), so 4 lies nearer to sample 2 (2.8125).
    CDPoint nearest;
    EXPECT_EQ(pKnot->NearestPoint(CDPoint(4, 7), &nearest), 1);
    EXPECT_NEAR(nearest.x, 2.8125, kTight);
    EXPECT_NEAR(nearest.y, 0.0, kTight);
}

// Each span is 80 long in 32 steps, so samples lie 2.5 apart. A cut of 4 from the end falls at
// 156, between sample 31 at 155 and sample 32 at 157.5. The walk returns 32, which DrawPath takes
// as its end index: it draws up to sample 31 and then to the cut.
TEST_F(SplineRows, LineEndsWalkAlongTheCurve)
{
    // A straight spline along x from 0 to 160 in two spans of even steps.
    SetPlain(m_pSpline->A, 80.0 / 3);
    SetPlain(m_pSpline->B, 0.0);
    AddKnot({{80, 0}, {160.0 / 3, 0}, {80 + 80.0 / 3, 0}});
    CSplineKnotRow* pLast = AddKnot({{160, 0}, {160 - 80.0 / 3, 0}, {0, 0}});
    Refresh();
    struct Case {
        const char* id;
        double dLength;
        int nCut;
        CDPoint wantPoint;
        double dAngle;
        int nRow;
        int nSample;
    };
    // A length of 100 uses up the last span's 80 and 20 of the first, ending at 60 in row 2. If
    // the curve is too short the cut stays on the end point, with row 1 and sample 0. With the cut
    // flag at 0 only the angle is written; with a length of 0 not even that.
    const Case cases[] = {
        // Within the last span: sample 32 lies 2.5 from the end, 31 at 5.
        {"shortCut", 4.0, 1, {156, 0}, kEnginePi, 3, 32},
        // Into the first span.
        {"longCut", 100.0, 1, {60, 0}, kEnginePi, 2, 25},
        // Past the spline's start: the walk ends on its own centre.
        {"pastTheStart", 500.0, 1, {160, 0}, kEnginePi, 1, 0},
        {"directionOnly", 4.0, 0, {-1, -1}, kEnginePi, 3, -1},
        {"noLength", 0.0, 1, {-1, -1}, 9.0, 3, -1},  // the angle is left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint end;
        CDPoint cut(-1, -1);
        // The start values are ones the walk does not produce, so an output that was left alone
        // can be told from one that was set.
        double dAngle = -9.0;
        int nRow = -9;
        int nSample = -9;
        pLast->CutAtEnd(c.dLength, &end, &dAngle, &nRow, &nSample, &cut, c.nCut);
        EXPECT_NEAR(cut.x, c.wantPoint.x, 1e-9);
        EXPECT_NEAR(cut.y, c.wantPoint.y, 1e-9);
        // The direction from the end back along the curve is half a turn, which may come out with
        // either sign. Taking the size also turns the untouched -9.0 into the 9.0 of the last
        // case.
        EXPECT_NEAR(std::fabs(dAngle), c.dAngle, 1e-9);
        EXPECT_EQ(nRow, c.nRow);
        EXPECT_EQ(nSample, c.nSample);
    }
    // At the begin the spline start hands the walk to the first knot.
    CDPoint begin;
    CDPoint cut;
    double dAngle = 1.0;
    int nRow = -9;
    int nSample = -9;
    m_pSpline->CutAtBegin(4.0, &begin, &dAngle, &nRow, &nSample, &cut, 1);
    EXPECT_EQ(begin, CDPoint(0, 0));
    EXPECT_NEAR(cut.x, 4.0, 1e-9);
    EXPECT_NEAR(dAngle, 0.0, 1e-12);
    EXPECT_EQ(nRow, 2);
    // Sample 2 lies at 2.5 and sample 3 at 5, so the cut at 4 falls between them. DrawPath takes
    // this index as its start: it moves to the cut and goes on with sample 3.
    EXPECT_EQ(nSample, 2);
    m_pSpline->CutAtBegin(4.0, &begin, &dAngle, &nRow, &nSample, &cut, 0);
    // Without a cut the walk does not enter the first knot, so the row is the spline start's own
    // and there is no sample. The angle is still set.
    EXPECT_EQ(nRow, 1);
    EXPECT_EQ(nSample, -1);
    EXPECT_EQ(dAngle, 0.0);
}

// The spline start has no place of its own: its point is a copy of the row before it and has to be
// updated when that row moves.
TEST_F(SplineRows, SplineStartFollowsThePreviousRow)
{
    CSplineKnotRow* pKnot = AddKnot({{80, 40}, {60, 40}, {0, 0}});
    Refresh();
    CGeometryRow* pFirst = m_pSection->GetRow(0);
    // Idle: the point follows, the handle stays.
    SetPlain(pFirst->X, 5.0);
    m_pSpline->UpdateGeometry();
    EXPECT_EQ(m_pSpline->X.GetValue(), 5.0);
    EXPECT_EQ(m_pSpline->A.GetValue(), 10.0);
    // During an interaction the handle moves with S, keeping the tangent.
    m_Shape.SetInteraction(INTERACT_VERTEX);
    SetPlain(pFirst->X, 8.0);
    SetPlain(pFirst->Y, -3.0);
    m_pSpline->UpdateGeometry();
    EXPECT_EQ(CDPoint(m_pSpline->X.GetValue(), m_pSpline->Y.GetValue()), CDPoint(8, -3));
    // The offset is measured from the point the idle update left at (5, 0), not from the origin:
    // (8, -3) - (5, 0) = (3, -3), which turns the handle (10, 20) into (13, 17).
    EXPECT_DOUBLE_EQ(m_pSpline->A.GetValue(), 13.0);
    EXPECT_DOUBLE_EQ(m_pSpline->B.GetValue(), 17.0);
    // The view context has no page here, so X and Y stay plain.
    EXPECT_TRUE(m_pSpline->X.IsPlainValue());
    m_pSpline->RecomputeSamples();
    EXPECT_EQ(m_pSpline->GetSamplePoint(0), CDPoint(8, -3));
    // The first knot's span begins at this point, so its samples have to follow too. Otherwise the
    // curve would still start at the old (0, 0).
    EXPECT_EQ(pKnot->GetSamplePoint(0), CDPoint(8, -3));
    // Its crossings are its first knot's business.
    CDPoint p(0, 0);
    CDPoint q(100, 100);
    CDPoint point;
    int out[2] = {0, 0};
    EXPECT_EQ(m_pSpline->IntersectLine(&p, &q, &point, out), 0);
    EXPECT_EQ(m_pSpline->FindFirstCrossing(m_pSection, &point, out), -1);
}

// Handles are absolute positions, not offsets from the knot, so moving a row has to add the offset
// to all its cells; otherwise the curve would bend.
TEST_F(SplineRows, MovingWholeRows)
{
    CSplineKnotRow* pKnot = AddKnot({{50, 20}, {40, 10}, {60, 30}});
    pKnot->OffsetAll(CDPoint(1, 2));
    EXPECT_EQ(CDPoint(pKnot->X.GetValue(), pKnot->Y.GetValue()), CDPoint(51, 22));
    EXPECT_EQ(CDPoint(pKnot->A.GetValue(), pKnot->B.GetValue()), CDPoint(41, 12));
    EXPECT_EQ(CDPoint(pKnot->C.GetValue(), pKnot->D.GetValue()), CDPoint(61, 32));
    // A locked cell keeps its value.
    pKnot->C.SetLocked(TRUE);
    const CDPoint offset(1, 1);
    pKnot->MoveBy(&offset);
    EXPECT_EQ(pKnot->A.GetValue(), 42.0);
    // The lock counts for each cell by itself: C stays at 61 while D, the other half of the same
    // handle, moves on to 33.
    EXPECT_EQ(pKnot->C.GetValue(), 61.0);
    EXPECT_EQ(pKnot->D.GetValue(), 33.0);
    m_pSpline->MoveBy(&offset);
    EXPECT_EQ(CDPoint(m_pSpline->A.GetValue(), m_pSpline->B.GetValue()), CDPoint(11, 21));
    EXPECT_EQ(CDPoint(m_pSpline->X.GetValue(), m_pSpline->Y.GetValue()), CDPoint(1, 1));
}

}  // namespace
