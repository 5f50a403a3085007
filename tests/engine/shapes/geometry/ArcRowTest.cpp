// The circular and elliptical arc rows on a bare shape whose local and page
// coordinates coincide: circles through three points (collinear and
// coincident points included), the sample counts by sweep, each interaction
// state's fit, the straight form an endless radius turns into, ellipses
// through their points and handles, the quarter ellipse of a new arc, the
// fit of aspect and angle and the kind switch, bounds, hits and the pen
// moves of the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/cells/EngineMath.h"
#include "engine/cells/GeometryMath.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "tests/engine/shapes/geometry/RowShape.h"
#include "tests/support/render/PageDoubles.h"

namespace {

constexpr double kPi = 3.141592653589793;  // the true pi, for points made by the tests

// A shape whose interaction state the tests set.
class CArcShape : public row_test::CRowShape {
public:
    CArcShape()
        : CRowShape(7)
    {
    }
    void SetInteraction(int nState) { m_InteractionState = nState; }
};

// A view context that records the pen's moves and answers a tool, an
// interaction mode and a marquee.
class CPenContext : public formula_test::CTestContext {
public:
    struct Move {
        char cKind;  // 'M' move, 'L' line, 'P' line with its own pen
        int x;
        int y;
        bool operator==(const Move&) const = default;
    };
    void DeviceMoveTo(int x, int y) override { m_Moves.push_back({'M', x, y}); }
    void DeviceLineTo(int x, int y) override { m_Moves.push_back({'L', x, y}); }
    void DeviceLineWithPen(int x1, int y1, int x2, int y2, int nWidth, COLORREF color) override
    {
        m_Moves.push_back({'M', x1, y1});
        m_Moves.push_back({'P', x2, y2});
        m_nPenWidth = nWidth;
        m_PenColor = color;
    }
    int GetMode() const override { return m_nTool; }
    int GetInteractionMode() const override { return m_nInteractionMode; }
    CDRect* GetMarqueeRect() override { return &m_Marquee; }

    std::vector<Move> m_Moves;
    int m_nPenWidth = 0;
    COLORREF m_PenColor = 0;
    int m_nTool = 0;
    int m_nInteractionMode = 0;
    CDRect m_Marquee;
};

// A segment row whose cached members the tests may preset.
class CArcProbe : public CSegmentRow {
public:
    using CSegmentRow::CSegmentRow;
    void Preset(const CDPoint& centre, double dRadius, double dOther, double dMid)
    {
        m_Centre = centre;
        m_dRadius = dRadius;
        m_dDegenerate = dOther;
        m_dMidAngle = dMid;
    }
    void SetSecondPair(const CDPoint& pair) { m_SecondPair = pair; }
};

CDPoint CirclePoint(const CDPoint& c, double r, double t)
{
    return CDPoint(c.x + r * std::cos(t), c.y + r * std::sin(t));
}

// The point of parameter t of the ellipse with semi-axis a along the angle
// and b across it.
CDPoint EllipsePoint(const CDPoint& c, double a, double b, double dAngle, double t)
{
    const double u = a * std::cos(t);
    const double v = b * std::sin(t);
    return CDPoint(c.x + u * std::cos(dAngle) - v * std::sin(dAngle),
                   c.y + u * std::sin(dAngle) + v * std::cos(dAngle));
}

// u^2 + k^2 v^2 of a point around the centre in the frame of the angle: the
// same for every point of one ellipse of aspect k.
double EllipseLevel(const CDPoint& p, const CDPoint& c, double k, double dAngle)
{
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    const double u = dx * std::cos(dAngle) + dy * std::sin(dAngle);
    const double v = dy * std::cos(dAngle) - dx * std::sin(dAngle);
    return u * u + k * k * v * v;
}

double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The sweep from parameter ts to te that passes tm.
double SweepThrough(double ts, double tm, double te)
{
    const auto positive = [](double d) {
        d = std::fmod(d, 2 * kPi);
        return d < 0 ? d + 2 * kPi : d;
    };
    const double dUp = positive(te - ts);
    return positive(tm - ts) < dUp ? dUp : dUp - 2 * kPi;
}

// One section on a 400 x 400 shape: a start row at S and a segment row of
// the kind at E with the control point M; every cell a plain value.
class ArcRow : public ::testing::Test {
protected:
    ArcRow()
    {
        m_Shape.GetTransformCells()->Width.SetValue(400.0);
        m_Shape.GetTransformCells()->Height.SetValue(400.0);
        m_Shape.SetViewContext(&m_Context);
    }

    CArcProbe* Build(int nKind, CDPoint s, CDPoint m, CDPoint e, double c = 0.0, double d = 0.0)
    {
        m_pSection = m_Shape.AddSection({});
        auto pStart = std::make_unique<CStartRow>(&m_Shape, 0, m_pSection, 0);
        pStart->X.Clear();
        pStart->Y.Clear();
        pStart->X.SetValue(s.x);
        pStart->Y.SetValue(s.y);
        m_pSection->AddRow(std::move(pStart));
        auto pOwned = std::make_unique<CArcProbe>(&m_Shape, 1, m_pSection, 0, nKind);
        m_pRow = pOwned.get();
        m_pSection->AddRow(std::move(pOwned));
        const double values[6] = {e.x, e.y, m.x, m.y, c, d};
        for (int n = 0; n < 6; n++) {
            auto* pCell = static_cast<CDoubleCell*>(m_pRow->GetCell(n));
            pCell->Clear();
            pCell->SetValue(values[n]);
        }
        return m_pRow;
    }

    void Update()
    {
        m_pSection->GetRow(0)->RecomputeSamples();
        m_pRow->UpdateGeometry();
        m_pRow->RecomputeSamples();
    }

    void MoveEnd(CDPoint e)
    {
        m_pRow->X.SetValue(e.x);
        m_pRow->Y.SetValue(e.y);
        Update();
    }

    CDPoint Control() const { return CDPoint(m_pRow->A.GetValue(), m_pRow->B.GetValue()); }
    CDPoint End() const { return CDPoint(m_pRow->X.GetValue(), m_pRow->Y.GetValue()); }

    CArcShape m_Shape;
    CPenContext m_Context;
    CGeometry* m_pSection = nullptr;
    CArcProbe* m_pRow = nullptr;
};

const CDPoint kCentre(200.0, 200.0);

TEST_F(ArcRow, CircleThroughThreePoints)
{
    struct Row {
        const char* id;
        CDPoint s, m, e;
        bool bArc;
        double dStart, dSweep, dMid;
        int nSamples;
    };
    const CDPoint at0 = CirclePoint(kCentre, 100, 0);
    const CDPoint at45 = CirclePoint(kCentre, 100, kPi / 4);
    const CDPoint at90 = CirclePoint(kCentre, 100, kPi / 2);
    const Row rows[] = {
        {"quarterTurning", at0, at45, at90, true, 0, kPi / 2, kPi / 4, 30},
        {"quarterCounterTurning", at90, at45, at0, true, kPi / 2, -kPi / 2, -kPi / 4, 30},
        {"half", at0, at90, CirclePoint(kCentre, 100, kPi), true, 0, kPi, kPi / 2, 60},
        // The turn added to a negative sweep is the engine's 2 pi, a hair
        // short of the true one: 89 samples, not 90.
        {"threeQuartersThroughTheFarSide", at0, CirclePoint(kCentre, 100, kPi),
         CirclePoint(kCentre, 100, -kPi / 2), true, 0, 3 * kPi / 2, kPi, 89},
        {"startBelowTheCentreIsNormalised", CirclePoint(kCentre, 100, -kPi / 2),
         CirclePoint(kCentre, 100, -kPi / 4), at0, true, 3 * kPi / 2, kPi / 2, kPi / 4, 30},
        {"twentyDegrees", at0, CirclePoint(kCentre, 100, kPi / 18), CirclePoint(kCentre, 100, kPi / 9), true,
         0, kPi / 9, kPi / 18, 10},
        {"collinearOnX", CDPoint(0, 0), CDPoint(20, 0), CDPoint(40, 0), false, 0, 0, 0, 1},
        {"collinearOnY", CDPoint(5, 0), CDPoint(5, 70), CDPoint(5, 40), false, 0, 0, 0, 1},
        {"collinearSlanted", CDPoint(0, 0), CDPoint(10, 5), CDPoint(40, 20), false, 0, 0, 0, 1},
        {"collinearBeyondTheEnd", CDPoint(0, 0), CDPoint(80, 40), CDPoint(40, 20), false, 0, 0, 0, 1},
        {"endsCoincide", CDPoint(10, 10), CDPoint(20, 30), CDPoint(10, 10), false, 0, 0, 0, 1},
        {"endsWithinTheTolerance", CDPoint(10, 10), CDPoint(20, 30), CDPoint(10.02, 10.02), false, 0, 0, 0,
         1},
        {"controlOnTheStart", CDPoint(10, 10), CDPoint(10, 10), CDPoint(50, 30), false, 0, 0, 0, 1},
        {"controlOnTheEnd", CDPoint(10, 10), CDPoint(50, 30), CDPoint(50, 30), false, 0, 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ARCTO, row.s, row.m, row.e);
        Update();
        // The cells drive the arc: its control point stays where it is.
        EXPECT_EQ(Control(), row.m);
        ASSERT_EQ(m_pRow->GetSampleCount(), row.nSamples);
        EXPECT_EQ(m_pRow->GetSamples().back(), row.e);
        if (!row.bArc) {
            EXPECT_EQ(m_pRow->GetDegenerate(), -1.0);
            continue;
        }
        EXPECT_EQ(m_pRow->GetDegenerate(), 0.0);
        EXPECT_NEAR(m_pRow->GetCentre().x, 200.0, 1e-9);
        EXPECT_NEAR(m_pRow->GetCentre().y, 200.0, 1e-9);
        EXPECT_NEAR(m_pRow->GetRadius(), 100.0, 1e-9);
        // Angles brought up by a turn carry the engine's 2 pi.
        EXPECT_NEAR(m_pRow->GetStartAngle(), row.dStart, 1e-8);
        EXPECT_NEAR(m_pRow->GetSweep(), row.dSweep, 1e-8);
        EXPECT_NEAR(m_pRow->GetMidAngle(), row.dMid, 1e-9);
        for (int i = 0; i + 1 < row.nSamples; i++) {
            const double dSweep = m_pRow->GetSweep();
            const CDPoint want =
                CirclePoint(kCentre, 100, m_pRow->GetStartAngle() + (i + 1) * dSweep / row.nSamples);
            EXPECT_NEAR(Distance(m_pRow->GetSamplePoint(i), want), 0.0, 1e-9) << i;
        }
        // The centre and the quarter point as factors of the size.
        EXPECT_NEAR(m_pRow->GetReferencePair().x, 0.5, 1e-12);
        EXPECT_NEAR(m_pRow->GetReferencePair().y, 0.5, 1e-12);
        const CDPoint quarter =
            CirclePoint(kCentre, 100, m_pRow->GetStartAngle() + m_pRow->GetMidAngle() / 2);
        EXPECT_NEAR(m_pRow->GetSecondPair().x * 400, quarter.x, 1e-9);
        EXPECT_NEAR(m_pRow->GetSecondPair().y * 400, quarter.y, 1e-9);
    }
}

TEST_F(ArcRow, SampleCountsBySweep)
{
    struct Row {
        const char* id;
        double dSweep;  // the arc runs from angle 0 through half of it
        int nArc;       // 60 per half turn, at least 10
        int nEllipse;   // 90 per half turn, at least 10
    };
    const Row rows[] = {
        {"half", kPi, 60, 90},
        {"quarter", kPi / 2, 30, 45},
        {"quarterCounterTurning", -kPi / 2, 30, 45},
        {"eighth", kPi / 4, 15, 22},
        {"thirtyDegrees", kPi / 6, 10, 15},
        {"twentyNineDegrees", 29 * kPi / 180, 10, 14},
        {"fiveDegrees", kPi / 36, 10, 10},
        // Sweeps past a half turn get the engine's 2 pi added, a hair short
        // of the true one.
        {"threeQuarters", 3 * kPi / 2, 89, 134},
        {"almostWhole", 1.9 * kPi, 113, 170},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        for (int nKind : {ROW_KIND_ARCTO, ROW_KIND_ELLIPSETO}) {
            SCOPED_TRACE(nKind);
            Build(nKind, CirclePoint(kCentre, 100, 0), CirclePoint(kCentre, 100, row.dSweep / 2),
                  CirclePoint(kCentre, 100, row.dSweep), 1.0, 0.0);
            Update();
            EXPECT_NEAR(m_pRow->GetSweep(), row.dSweep, 1e-8);
            EXPECT_EQ(m_pRow->GetSampleCount(), nKind == ROW_KIND_ARCTO ? row.nArc : row.nEllipse);
        }
    }
}

TEST_F(ArcRow, VertexDragKeepsTheSweep)
{
    const CDPoint s = CirclePoint(kCentre, 100, 0);
    Build(ROW_KIND_ARCTO, s, CirclePoint(kCentre, 100, kPi / 4), CirclePoint(kCentre, 100, kPi / 2));
    Update();
    m_Shape.SetInteraction(INTERACT_VERTEX);
    struct Row {
        const char* id;
        CDPoint e;
        bool bCurrent;       // the owner's current row is this row
        CDPoint secondPair;  // preset before the move
    };
    const Row rows[] = {
        {"awayFromTheStart", CDPoint(200, 400), true, CDPoint(0.05, 0)},
        {"otherEndMoves", CDPoint(260, 330), false, CDPoint(0.05, 0)},
        {"crossingOver", CDPoint(380, 10), true, CDPoint(0.05, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Shape.m_pCurrentRow = row.bCurrent ? m_pRow : nullptr;
        m_pRow->SetSecondPair(row.secondPair);
        MoveEnd(row.e);
        EXPECT_NEAR(m_pRow->GetSweep(), kPi / 2, 1e-12);
        EXPECT_NEAR(m_pRow->GetMidAngle(), kPi / 4, 1e-12);
        const CDPoint c = m_pRow->GetCentre();
        const double r = m_pRow->GetRadius();
        EXPECT_NEAR(r, Distance(s, row.e) / 2 / std::sin(kPi / 4), 1e-9);
        EXPECT_NEAR(Distance(s, c), r, 1e-9);
        // The centre is placed with the engine's pi: off by a few 1e-8.
        const double t0 = m_pRow->GetStartAngle();
        EXPECT_NEAR(Distance(CirclePoint(c, r, t0 + m_pRow->GetSweep()), row.e), 0.0, 1e-7);
        // The control point moves onto the arc, relative to the size.
        EXPECT_NEAR(Distance(Control(), CirclePoint(c, r, t0 + kPi / 4)), 0.0, 1e-9);
        EXPECT_TRUE(m_pRow->A.IsRelative());
        EXPECT_TRUE(m_pRow->B.IsRelative());
        // The through point rides at a sixteenth of the mid angle from the
        // end that stands still.
        const double dOffset = kPi / 4 / 16;
        const CDPoint through(m_pRow->C.GetValue(), m_pRow->D.GetValue());
        const CDPoint want = CirclePoint(c, r, row.bCurrent ? t0 + dOffset : t0 + kPi / 2 - dOffset);
        EXPECT_NEAR(Distance(through, want), 0.0, 1e-9);
        ASSERT_EQ(m_pRow->GetSampleCount(), 30);
        EXPECT_EQ(m_pRow->GetSamples().back(), row.e);
    }
}

TEST_F(ArcRow, VertexDragOfAStraightArc)
{
    struct Row {
        const char* id;
        CDPoint m;  // collinear with S (0, 0) and E (40, 0)
        CDPoint newEnd;
        bool bBends;          // becomes a quarter circle
        CDPoint wantControl;  // straight: where the control point goes
    };
    const Row rows[] = {
        // A control point on the chord's middle bends the arc (the drag's
        // first move, which has not moved the end yet, sees it there).
        {"controlOnTheMiddleBends", CDPoint(20, 0), CDPoint(40, 30), true, CDPoint()},
        // Anywhere else the radius would be infinite: the row stays
        // straight and its control point moves onto the new chord.
        {"controlElsewhereStaysStraight", CDPoint(10, 0), CDPoint(40, 30), false, CDPoint(6.4, 4.8)},
        {"controlBeyondTheEnd", CDPoint(60, 0), CDPoint(40, -30), false, CDPoint(38.4, -28.8)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Shape.SetInteraction(-1);
        Build(ROW_KIND_ARCTO, CDPoint(0, 0), row.m, CDPoint(40, 0));
        Update();
        ASSERT_EQ(m_pRow->GetDegenerate(), -1.0);
        m_Shape.SetInteraction(INTERACT_VERTEX);
        MoveEnd(CDPoint(40, 0));
        EXPECT_EQ(m_pRow->GetSweep(), row.bBends ? kEngineHalfPi : 0.0);
        MoveEnd(row.newEnd);
        for (const CDPoint& p : m_pRow->GetSamples()) {
            EXPECT_TRUE(std::isfinite(p.x));
            EXPECT_TRUE(std::isfinite(p.y));
        }
        if (row.bBends) {
            EXPECT_NEAR(m_pRow->GetSweep(), kEngineHalfPi, 1e-12);
            EXPECT_EQ(m_pRow->GetSampleCount(), 30);
            EXPECT_NEAR(m_pRow->GetRadius(), 50.0 / 2 / std::sin(kEngineHalfPi / 2), 1e-9);
            continue;
        }
        EXPECT_EQ(m_pRow->GetSweep(), 0.0);
        EXPECT_EQ(m_pRow->GetDegenerate(), -1.0);
        ASSERT_EQ(m_pRow->GetSampleCount(), 1);
        EXPECT_EQ(m_pRow->GetSamplePoint(0), row.newEnd);
        EXPECT_NEAR(Distance(Control(), row.wantControl), 0.0, 1e-12);
        // Once the drag ends the cells give the same straight segment.
        m_Shape.SetInteraction(-1);
        Update();
        EXPECT_EQ(m_pRow->GetSampleCount(), 1);
    }
}

TEST_F(ArcRow, VertexDragOfANearlyFlatArcStaysFinite)
{
    // A sweep below 1e-6 is stored as 0 on a true arc (flag 0).
    Build(ROW_KIND_ARCTO, CDPoint(0, 0), CDPoint(50, 1e-5), CDPoint(100, 0));
    Update();
    ASSERT_EQ(m_pRow->GetSweep(), 0.0);
    ASSERT_EQ(m_pRow->GetDegenerate(), 0.0);
    m_Shape.SetInteraction(INTERACT_VERTEX);
    MoveEnd(CDPoint(100, 50));
    EXPECT_EQ(m_pRow->GetDegenerate(), -1.0);
    ASSERT_EQ(m_pRow->GetSampleCount(), 1);
    EXPECT_EQ(m_pRow->GetSamplePoint(0), CDPoint(100, 50));
    EXPECT_TRUE(std::isfinite(m_pRow->A.GetValue()));
    EXPECT_TRUE(std::isfinite(m_pRow->B.GetValue()));
}

TEST_F(ArcRow, CollapsedChordHasNoSamplesUntilTheEndsSeparate)
{
    Build(ROW_KIND_ARCTO, CDPoint(0, 0), CDPoint(20, 10), CDPoint(40, 0));
    Update();
    m_Shape.SetInteraction(INTERACT_VERTEX);
    MoveEnd(CDPoint(0.01, 0.01));
    EXPECT_EQ(m_pRow->GetRadius(), -1.0);
    EXPECT_EQ(m_pRow->GetSampleCount(), 0);
    EXPECT_NEAR(Distance(Control(), CDPoint(0.005, 0.005)), 0.0, 1e-12);
    CDPoint minPoint(1e9, 1e9);
    CDPoint maxPoint(-1e9, -1e9);
    for (int nExact : {0, 1})
        m_pRow->ExtendBounds(CTransform(), &minPoint, &maxPoint, nExact);
    EXPECT_EQ(minPoint, CDPoint(1e9, 1e9));
    m_pRow->DrawPath(nullptr, -1, nullptr, -1);
    EXPECT_TRUE(m_Context.m_Moves.empty());

    MoveEnd(CDPoint(40, 0));
    EXPECT_GT(m_pRow->GetRadius(), 0.0);
    EXPECT_GE(m_pRow->GetSampleCount(), 10);
}

TEST_F(ArcRow, DrawingThroughThePointUnderTheMouse)
{
    struct Row {
        const char* id;
        CDPoint s, t, e;
        bool bCurrent;
        bool bArc;
        CDPoint wantThrough;  // (C, D) afterwards
    };
    const CDPoint at0 = CirclePoint(kCentre, 100, 0);
    const CDPoint at90 = CirclePoint(kCentre, 100, kPi / 2);
    const CDPoint at180 = CirclePoint(kCentre, 100, kPi);
    const Row rows[] = {
        {"halfCircle", at0, at90, at180, true, true, at90},
        {"halfCircleOtherEnd", at0, at90, at180, false, true, at90},
        // A through point left on the start while the end is drawn takes
        // the end, which defines no circle.
        {"throughOnTheStart", at0, at0, at180, true, false, at180},
        {"throughOnTheEndWhileTheFirstRowMoves", at0, at180, at180, false, false, at0},
        {"collinear", CDPoint(0, 0), CDPoint(10, 10), CDPoint(30, 30), true, false, CDPoint(10, 10)},
        {"endsCoincide", at0, at90, at0, true, false, at90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ARCTO, row.s, CDPoint(-5, -5), row.e, row.t.x, row.t.y);
        m_Shape.m_pCurrentRow = row.bCurrent ? static_cast<CGeometryRow*>(m_pRow) : m_pSection->GetRow(0);
        m_Shape.SetInteraction(INTERACT_CREATE);
        Update();
        EXPECT_EQ(CDPoint(m_pRow->C.GetValue(), m_pRow->D.GetValue()), row.wantThrough);
        if (!row.bArc) {
            EXPECT_EQ(m_pRow->GetSweep(), 0.0);
            EXPECT_EQ(m_pRow->GetDegenerate(), -1.0);
            EXPECT_EQ(Control(), CDPoint((row.s.x + row.e.x) / 2, (row.s.y + row.e.y) / 2));
            EXPECT_EQ(m_pRow->GetSampleCount(), 1);
            continue;
        }
        EXPECT_NEAR(m_pRow->GetSweep(), kPi, 1e-9);
        EXPECT_NEAR(m_pRow->GetMidAngle(), kPi / 2, 1e-9);
        EXPECT_NEAR(Distance(Control(), at90), 0.0, 1e-9);
        EXPECT_TRUE(m_pRow->A.IsRelative());
        // The offset of the through point from the moving end.
        EXPECT_NEAR(m_pRow->GetSecondPair().x, kPi / 2, 1e-9);
        EXPECT_EQ(m_pRow->GetSecondPair().y, 1.0);
        EXPECT_EQ(m_pRow->GetSampleCount(), 60);
    }
}

TEST_F(ArcRow, RebuildAroundAPresetCentre)
{
    struct Row {
        const char* id;
        double dPresetMid;
        double dWantSweep;
    };
    const Row rows[] = {
        {"turning", 0.1, kPi / 2},
        {"counterTurning", -0.1, kPi / 2 - 2 * kEnginePi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ARCTO, CirclePoint(kCentre, 100, 0), CDPoint(), CirclePoint(kCentre, 100, kPi / 2));
        m_pRow->Preset(kCentre, 100.0, 0.0, row.dPresetMid);
        m_Shape.SetInteraction(INTERACT_REBUILD);
        Update();
        EXPECT_NEAR(m_pRow->GetSweep(), row.dWantSweep, 1e-9);
        EXPECT_NEAR(m_pRow->GetMidAngle(), row.dWantSweep / 2, 1e-9);
        EXPECT_NEAR(Distance(Control(), CirclePoint(kCentre, 100, row.dWantSweep / 2)), 0.0, 1e-9);
        const CDPoint quarter = CirclePoint(kCentre, 100, row.dWantSweep / 4);
        EXPECT_NEAR(m_pRow->GetSecondPair().x * 400, quarter.x, 1e-9);
        EXPECT_NEAR(m_pRow->GetSecondPair().y * 400, quarter.y, 1e-9);
    }
}

TEST_F(ArcRow, Bounds)
{
    // Half a circle above its centre (y grows downwards): from 20 to 200
    // degrees, so its top lies between the per-degree points only by a hair.
    const double t0 = 20.5 * kPi / 180;
    Build(ROW_KIND_ARCTO, CirclePoint(kCentre, 100, t0), CirclePoint(kCentre, 100, t0 + kPi / 2),
          CirclePoint(kCentre, 100, t0 + kPi));
    Update();
    CDPoint minPoint(1e9, 1e9);
    CDPoint maxPoint(-1e9, -1e9);
    m_pRow->ExtendBounds(CTransform(), &minPoint, &maxPoint, 1);
    EXPECT_NEAR(maxPoint.y, 300.0, 0.005);
    EXPECT_LE(maxPoint.y, 300.0);
    EXPECT_NEAR(minPoint.x, 100.0, 0.005);
    EXPECT_NEAR(maxPoint.x, CirclePoint(kCentre, 100, t0).x, 1e-9);

    // Without the exactness flag only the samples count; the start is the
    // previous row's.
    CDPoint sampleMin(1e9, 1e9);
    CDPoint sampleMax(-1e9, -1e9);
    m_pRow->ExtendBounds(CTransform(), &sampleMin, &sampleMax, 0);
    EXPECT_LT(sampleMax.x, CirclePoint(kCentre, 100, t0).x);

    // A straight arc: its two ends.
    Build(ROW_KIND_ARCTO, CDPoint(10, 20), CDPoint(20, 30), CDPoint(30, 40));
    Update();
    CDPoint lineMin(1e9, 1e9);
    CDPoint lineMax(-1e9, -1e9);
    m_pRow->ExtendBounds(CTransform(), &lineMin, &lineMax, 1);
    EXPECT_EQ(lineMin, CDPoint(10, 20));
    EXPECT_EQ(lineMax, CDPoint(30, 40));
}

TEST_F(ArcRow, SegmentHitsAndNearestPoint)
{
    Build(ROW_KIND_ARCTO, CirclePoint(kCentre, 100, 0), CirclePoint(kCentre, 100, kPi / 2),
          CirclePoint(kCentre, 100, kPi));
    Update();
    struct Row {
        const char* id;
        CDRect marquee;
        CDPoint point;
        int nWant;
    };
    const Row rows[] = {
        {"onTheArc", CDRect(), CirclePoint(kCentre, 104, 1.0), 1},
        // Ten pixels from a sample; the short pieces of an arc hit only
        // within their own length of both ends.
        {"insideTheTolerance", CDRect(), CirclePoint(kCentre, 94, 2.0), 1},
        {"tooFarIn", CDRect(), CirclePoint(kCentre, 80, 2.0), 0},
        {"theOtherHalf", CDRect(), CirclePoint(kCentre, 100, -kPi / 2), 0},
        {"marqueeHoldsASample", CDRect(190, 290, 210, 310), CDPoint(), 1},
        {"marqueeCrossesAPiece", CDRect(290, 229.5, 310, 230.5), CDPoint(), 1},
        {"marqueeMisses", CDRect(150, 150, 250, 250), CDPoint(), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Context.m_Marquee = row.marquee;
        EXPECT_EQ(m_pRow->HitTestSegment(nullptr, &row.point), row.nWant);
    }
    m_Context.m_Marquee = CDRect();

    DevicePointList list;
    EXPECT_EQ(m_pRow->HitTestSegment(&list, nullptr), 0);
    ASSERT_EQ(list.GetSize(), 60);
    EXPECT_EQ(list.GetAt(59).x, 100);
    EXPECT_EQ(list.GetAt(29).y, 300);

    // Seen from outside along the normal of a piece, the nearest point is
    // that piece's middle (pieces of 3 degrees).
    for (int k : {1, 5, 37, 60}) {
        SCOPED_TRACE(k);
        const double t = (k - 0.5) * kPi / 60;
        CDPoint nearest;
        EXPECT_EQ(m_pRow->NearestPoint(CirclePoint(kCentre, 150, t), &nearest), 1);
        EXPECT_NEAR(Distance(nearest, CirclePoint(kCentre, 100 * std::cos(kPi / 120), t)), 0.0, 1e-6);
    }
    CDPoint beyond;
    m_pRow->NearestPoint(CDPoint(400, 150), &beyond);
    EXPECT_EQ(beyond, CirclePoint(kCentre, 100, 0));  // the previous row's end
}

TEST_F(ArcRow, DrawingThinsAndCuts)
{
    using Move = CPenContext::Move;
    struct Row {
        const char* id;
        double r;  // half circle from angle 0 to pi around (200, 200)
        bool bFrom;
        int nFrom;
        bool bTo;
        int nTo;
        std::vector<int> wantSamples;  // indexes of the samples drawn to
    };
    std::vector<int> all;
    for (int i = 0; i < 60; i++)
        all.push_back(i);
    const Row rows[] = {
        {"wholeArc", 100, false, -1, false, -1, all},
        // Radius 2 pixels: a step of 60 / 8 = 7 samples.
        {"smallRadiusThinned", 2, false, -1, false, -1, {0, 7, 14, 21, 28, 35, 42, 49, 56, 59}},
        {"beginCutAfterSample5", 100, true, 5, false, -1, std::vector<int>(all.begin() + 6, all.end())},
        // The walk reports -1 for a cut before the first sample: drawing
        // starts at the cut and goes on with sample 0.
        {"beginCutBeforeTheFirstSample", 100, true, -1, false, -1, all},
        {"endCutBeforeSample10", 100, false, -1, true, 10, std::vector<int>(all.begin(), all.begin() + 10)},
        {"bothCutsInOnePiece", 100, true, 5, true, 6, {}},
    };
    const CDPoint from(123, 45);
    const CDPoint to(67, 89);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ARCTO, CirclePoint(kCentre, row.r, 0), CirclePoint(kCentre, row.r, kPi / 2),
              CirclePoint(kCentre, row.r, kPi));
        Update();
        ASSERT_EQ(m_pRow->GetSampleCount(), 60);
        m_Context.m_Moves.clear();
        CDPoint fromPoint = from;
        CDPoint toPoint = to;
        m_pRow->DrawPath(row.bFrom ? &fromPoint : nullptr, row.nFrom, row.bTo ? &toPoint : nullptr, row.nTo);
        std::vector<Move> want;
        if (row.bFrom)
            want.push_back({'M', 123, 45});
        for (int i : row.wantSamples) {
            const CDPoint p = m_pRow->GetSamplePoint(i);
            want.push_back({'L', RoundToInt(p.x), RoundToInt(p.y)});
        }
        if (row.bTo)
            want.push_back({'L', 67, 89});
        EXPECT_EQ(m_Context.m_Moves, want);
    }

    // A straight arc whose end cut lies before its only sample draws the
    // cut only.
    Build(ROW_KIND_ARCTO, CDPoint(0, 0), CDPoint(5, 0), CDPoint(40, 0));
    Update();
    m_Context.m_Moves.clear();
    CDPoint cut(30, 0);
    m_pRow->DrawPath(nullptr, -1, &cut, 1);
    EXPECT_EQ(m_Context.m_Moves, (std::vector<Move>{{'L', 30, 0}}));
}

// An ellipse defined by its centre, semi-axes, axis angle and the parameters
// of S, M and E.
struct EllipseCase {
    const char* id;
    CDPoint c;
    double a, b, dAngle;
    double ts, tm, te;
};

const EllipseCase kEllipses[] = {
    {"axisParallelQuarter", CDPoint(200, 200), 120, 60, 0.0, 0.0, kPi / 4, kPi / 2},
    {"axisParallelCounterTurning", CDPoint(200, 200), 120, 60, 0.0, kPi / 2, kPi / 4, 0.0},
    {"turned", CDPoint(190, 210), 150, 50, 0.7, -0.5, 0.6, 2.0},
    {"turnedLongWay", CDPoint(190, 210), 150, 50, 0.7, -0.5, 3.5, 2.0},
    {"alongY", CDPoint(200, 180), 90, 60, kEngineHalfPi, 0.2, 1.0, 2.5},
    {"circle", CDPoint(200, 200), 80, 80, 0.0, 0.3, 1.3, 2.8},
    {"flatterThanWide", CDPoint(200, 200), 50, 100, 0.4, 0.1, 0.9, 1.7},
    // The control point shares its frame x with the start: the first
    // centre formula; with the end: the second.
    {"controlAboveTheStart", CDPoint(200, 200), 120, 60, 0.0, 1.0, -1.0, 2.5},
    {"controlAboveTheEnd", CDPoint(200, 200), 120, 60, 0.0, 0.5, 2.0, -2.0},
    {"half", CDPoint(200, 200), 120, 60, 0.3, 0.0, kPi / 2, kPi},
};

TEST_F(ArcRow, EllipseThroughItsPoints)
{
    for (const EllipseCase& row : kEllipses) {
        SCOPED_TRACE(row.id);
        const CDPoint s = EllipsePoint(row.c, row.a, row.b, row.dAngle, row.ts);
        const CDPoint m = EllipsePoint(row.c, row.a, row.b, row.dAngle, row.tm);
        const CDPoint e = EllipsePoint(row.c, row.a, row.b, row.dAngle, row.te);
        Build(ROW_KIND_ELLIPSETO, s, m, e, row.a / row.b, row.dAngle);
        Update();
        EXPECT_NEAR(m_pRow->GetCentre().x, row.c.x, 1e-7);
        EXPECT_NEAR(m_pRow->GetCentre().y, row.c.y, 1e-7);
        EXPECT_NEAR(m_pRow->GetRadius(), row.a, 1e-7);
        EXPECT_NEAR(m_pRow->GetDegenerate(), row.b, 1e-7);
        const double dSweep = SweepThrough(row.ts, row.tm, row.te);
        EXPECT_NEAR(m_pRow->GetSweep(), dSweep, 1e-8);
        // (A half turn made of the engine's 2 pi gets 89 samples.)
        const int n = std::max(10, static_cast<int>(std::fabs(m_pRow->GetSweep()) * 90 / kEnginePi));
        ASSERT_EQ(m_pRow->GetSampleCount(), n);
        const double k = row.a / row.b;
        const double dLevel = row.a * row.a;
        for (const CDPoint& p : m_pRow->GetSamples())
            EXPECT_NEAR(EllipseLevel(p, row.c, k, row.dAngle) / dLevel, 1.0, 1e-9);
        // The last sample is computed on the ellipse and lands on the end.
        EXPECT_NEAR(Distance(m_pRow->GetSamples().back(), e), 0.0, 1e-7);
        // The cells drive the arc: the control point stays.
        EXPECT_EQ(Control(), m);
    }
}

TEST_F(ArcRow, DegenerateEllipses)
{
    struct Row {
        const char* id;
        CDPoint s, m, e;
        double c;
        bool bDrawn;  // straight segment (else nothing at all)
    };
    const Row rows[] = {
        {"collinearOnX", CDPoint(0, 0), CDPoint(0.0005, 30), CDPoint(0.0009, 60), 2.0, true},
        {"collinearSlanted", CDPoint(0, 0), CDPoint(10, 5), CDPoint(40, 20), 2.0, true},
        {"aspectZero", CDPoint(0, 0), CDPoint(10, 30), CDPoint(40, 20), 0.0, false},
        {"endsMeet", CDPoint(0, 0), CDPoint(10, 30), CDPoint(0.00005, 0), 2.0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ELLIPSETO, row.s, row.m, row.e, row.c, 0.0);
        Update();
        EXPECT_EQ(m_pRow->GetSweep(), 0.0);
        ASSERT_EQ(m_pRow->GetSampleCount(), 1);
        EXPECT_EQ(m_pRow->GetSamplePoint(0), row.e);
        m_Context.m_Moves.clear();
        m_pRow->DrawPath(nullptr, -1, nullptr, -1);
        EXPECT_EQ(m_Context.m_Moves.size(), row.bDrawn ? 1u : 0u);
        if (row.bDrawn) {
            EXPECT_EQ(m_pRow->GetRadius(), 0.0);
            EXPECT_EQ(m_pRow->GetDegenerate(), 1.0);
            EXPECT_EQ(Control(), row.m);
        } else {
            EXPECT_EQ(Control(), CDPoint((row.s.x + row.e.x) / 2, (row.s.y + row.e.y) / 2));
        }
    }
}

TEST_F(ArcRow, NewEllipseFitsTheBoxOfItsEnds)
{
    struct Row {
        const char* id;
        CDPoint e;  // from (0, 0)
        CDPoint wantCentre;
        double dWantAspect;
        double dWantAngle;
    };
    const Row rows[] = {
        // A first drag mostly along x centres the arc below the start, one
        // mostly along y beside it.
        {"mostlyHorizontal", CDPoint(100, 40), CDPoint(0, 40), 2.5, 0.0},
        {"mostlyVertical", CDPoint(40, 100), CDPoint(40, 0), 2.5, kEngineHalfPi},
        {"leftAndUp", CDPoint(-100, -40), CDPoint(0, -40), 2.5, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ELLIPSETO, CDPoint(0, 0), CDPoint(), row.e, 0.0, 0.0);
        m_Shape.SetInteraction(INTERACT_CREATE);
        Update();
        EXPECT_NEAR(Distance(m_pRow->GetCentre(), row.wantCentre), 0.0, 1e-9);
        EXPECT_NEAR(m_pRow->C.GetValue(), -row.dWantAspect, 1e-12);  // not fixed yet
        EXPECT_EQ(m_pRow->D.GetValue(), row.dWantAngle);
        EXPECT_NEAR(std::fabs(m_pRow->GetSweep()), kPi / 2, 1e-9);
        // 45 samples, or 44 when the sweep was made with the engine's 2 pi.
        ASSERT_GE(m_pRow->GetSampleCount(), 44);
        ASSERT_LE(m_pRow->GetSampleCount(), 45);
        for (const CDPoint& p : m_pRow->GetSamples()) {
            EXPECT_GE(p.x, std::fmin(0.0, row.e.x) - 1e-9);
            EXPECT_LE(p.x, std::fmax(0.0, row.e.x) + 1e-9);
            EXPECT_GE(p.y, std::fmin(0.0, row.e.y) - 1e-9);
            EXPECT_LE(p.y, std::fmax(0.0, row.e.y) + 1e-9);
            EXPECT_NEAR(EllipseLevel(p, row.wantCentre, row.dWantAspect, row.dWantAngle) / 10000.0, 1.0,
                        1e-9);
        }
        EXPECT_NEAR(Distance(m_pRow->GetSamples().back(), row.e), 0.0, 1e-7);
        // The control point is the middle of the quarter.
        EXPECT_NEAR(EllipseLevel(Control(), row.wantCentre, row.dWantAspect, row.dWantAngle) / 10000.0, 1.0,
                    1e-9);
        // A vertex drag fixes the aspect.
        m_Shape.SetInteraction(INTERACT_VERTEX);
        m_pRow->C.SetValue(-row.dWantAspect);
        m_pRow->SetSecondPair(CDPoint(0, 0));
        Update();
        EXPECT_NEAR(m_pRow->C.GetValue(), row.dWantAspect, 1e-12);
        m_Shape.SetInteraction(-1);
    }

    // A flat box makes a straight row while drawing, and a LineTo row once
    // a vertex is dragged.
    for (int nState : {INTERACT_CREATE, INTERACT_VERTEX}) {
        SCOPED_TRACE(nState);
        Build(ROW_KIND_ELLIPSETO, CDPoint(0, 0), CDPoint(), CDPoint(100, 0), 0.0, 0.0);
        m_Shape.SetInteraction(nState);
        Update();
        EXPECT_EQ(m_pRow->GetSweep(), 0.0);
        EXPECT_EQ(m_pRow->C.GetValue(), -1.0);
        EXPECT_EQ(Control(), CDPoint(50, 0));
        EXPECT_EQ(m_pRow->GetKind(), nState == INTERACT_CREATE ? ROW_KIND_ELLIPSETO : ROW_KIND_LINETO);
        m_Shape.SetInteraction(-1);
    }
}

TEST_F(ArcRow, FixedEllipseFollowsItsChord)
{
    struct Row {
        const char* id;
        EllipseCase shape;
        CDPoint newEnd;
        bool bUserAngle;
    };
    const Row rows[] = {
        // The chord turns by 0.3 about the start and keeps its length: the
        // same ellipse, turned.
        {"chordTurns", {"", CDPoint(200, 200), 120, 60, 0.0, kPi, kPi / 2, 0.0}, CDPoint(), false},
        // A chord along the frame's x axis, both directions.
        {"flatChordTurning",
         {"", CDPoint(200, 200), 120, 60, 0.0, kPi, kPi / 2, 0.0},
         CDPoint(350, 200),
         false},
        {"flatChordCounterTurning",
         {"", CDPoint(200, 200), 120, 60, 0.0, kPi, -kPi / 2, 0.0},
         CDPoint(350, 200),
         false},
        {"userAngleStays", {"", CDPoint(200, 200), 120, 60, 0.25, 0.4, 1.5, 2.6}, CDPoint(150, 330), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const EllipseCase& el = row.shape;
        const CDPoint s = EllipsePoint(el.c, el.a, el.b, el.dAngle, el.ts);
        const CDPoint e = EllipsePoint(el.c, el.a, el.b, el.dAngle, el.te);
        Build(ROW_KIND_ELLIPSETO, s, EllipsePoint(el.c, el.a, el.b, el.dAngle, el.tm), e, el.a / el.b,
              el.dAngle);
        if (row.bUserAngle) {
            m_pRow->D.SetFormulaText("0.25");
            ASSERT_TRUE(m_pRow->D.CompileFormula(&m_Shape));
            m_pRow->D.Recalculate();
        }
        Update();
        const double dSweep = m_pRow->GetSweep();
        const double dMid = m_pRow->GetMidAngle();
        CDPoint newEnd = row.newEnd;
        double dTurn = 0.0;
        if (newEnd == CDPoint()) {
            dTurn = 0.3;
            const CDPoint d(e.x - s.x, e.y - s.y);
            newEnd = CDPoint(s.x + d.x * std::cos(dTurn) - d.y * std::sin(dTurn),
                             s.y + d.x * std::sin(dTurn) + d.y * std::cos(dTurn));
        }
        m_Shape.SetInteraction(INTERACT_VERTEX);
        MoveEnd(newEnd);
        m_Shape.SetInteraction(-1);
        EXPECT_NEAR(m_pRow->GetSweep(), dSweep, 1e-12);
        EXPECT_NEAR(m_pRow->GetMidAngle(), dMid, 1e-12);
        EXPECT_NEAR(m_pRow->GetRadius() / m_pRow->GetDegenerate(), el.a / el.b, 1e-9);
        // The arc still runs from the start to the new end.
        EXPECT_NEAR(Distance(m_pRow->GetSamples().back(), newEnd), 0.0, 1e-7);
        const double t0 = m_pRow->GetStartAngle();
        const double dAngle = m_pRow->D.GetValue();
        const CDPoint start =
            EllipsePoint(m_pRow->GetCentre(), m_pRow->GetRadius(), m_pRow->GetDegenerate(), dAngle, t0);
        EXPECT_NEAR(Distance(start, s), 0.0, 1e-7);
        EXPECT_GE(t0, 0.0);
        EXPECT_LE(t0, kEngineTwoPi);
        if (row.bUserAngle) {
            EXPECT_EQ(dAngle, 0.25);
            EXPECT_EQ(m_pRow->D.GetKind() & CELL_KIND_ROW_PARAMETER, 0);
        } else {
            EXPECT_NEAR(dAngle, dTurn, 1e-9);
            EXPECT_TRUE(m_pRow->D.IsFormula());
            EXPECT_NE(m_pRow->D.GetKind() & CELL_KIND_ROW_PARAMETER, 0);
        }
        if (dTurn != 0.0) {
            EXPECT_NEAR(m_pRow->GetRadius(), el.a, 1e-9);
            EXPECT_NEAR(m_pRow->GetDegenerate(), el.b, 1e-9);
        }
    }
}

TEST_F(ArcRow, PlacingAHalfEllipse)
{
    struct Row {
        const char* id;
        CDPoint vertex;  // from (0, 0)
        int nWantKind;
        double dWantAspect;
        double dWantAngle;
    };
    const Row rows[] = {
        {"wide", CDPoint(50, 20), ROW_KIND_ELLIPSETO, 2.5, 0.0},
        {"tall", CDPoint(20, 50), ROW_KIND_ELLIPSETO, 2.5, kEngineHalfPi},
        {"round", CDPoint(50, 50), ROW_KIND_ARCTO, 1.0, 0.0},
    };
    m_Context.m_nInteractionMode = INTERACT_RESIZE;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ELLIPSETO, CDPoint(0, 0), CDPoint(), row.vertex, 0.0, 0.0);
        Update();
        EXPECT_EQ(End(), CDPoint(2 * row.vertex.x, 0));
        EXPECT_EQ(m_pRow->GetCentre(), CDPoint(row.vertex.x, 0));
        EXPECT_EQ(m_pRow->GetKind(), row.nWantKind);
        EXPECT_NEAR(m_pRow->C.GetValue(), row.dWantAspect, 1e-12);
        EXPECT_EQ(m_pRow->D.GetValue(), row.dWantAngle);
        EXPECT_EQ(m_pRow->GetSweep(), -kEnginePi);
        // The control point is the vertex where the user clicked.
        EXPECT_NEAR(Distance(Control(), row.vertex), 0.0, 1e-7);
    }
    // A vertex on the start's line makes no ellipse: straight.
    Build(ROW_KIND_ELLIPSETO, CDPoint(0, 0), CDPoint(), CDPoint(50, 0), 0.0, 0.0);
    Update();
    EXPECT_EQ(m_pRow->GetSweep(), 0.0);
    EXPECT_EQ(m_pRow->C.GetValue(), -1.0);
    ASSERT_EQ(m_pRow->GetSampleCount(), 1);
    m_Context.m_nInteractionMode = 0;
}

TEST_F(ArcRow, FittingRoundTripsThroughTheRow)
{
    for (const EllipseCase& row : kEllipses) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ELLIPSETO, EllipsePoint(row.c, row.a, row.b, row.dAngle, row.ts),
              EllipsePoint(row.c, row.a, row.b, row.dAngle, row.tm),
              EllipsePoint(row.c, row.a, row.b, row.dAngle, row.te), row.a / row.b, row.dAngle);
        Update();
        CDPoint fit;
        m_pRow->EllipseParamsThrough(&fit, m_pRow->GetReferencePair());
        // The aspect comes back at least 1, the angle in [0, pi).
        double dAspect = row.a / row.b;
        double dAngle = row.dAngle;
        if (dAspect < 1) {
            dAspect = 1 / dAspect;
            dAngle += kEngineHalfPi;
        }
        EXPECT_NEAR(fit.x, dAspect, 1e-6);
        if (dAspect > 1.0 + 1e-9) {
            // Equal as axes: modulo a half turn.
            const double dOff = std::fmod(std::fabs(fit.y - dAngle), kPi);
            EXPECT_NEAR(std::fmin(dOff, kPi - dOff), 0.0, 1e-6);
        }
        EXPECT_GE(fit.y, 0.0);
        EXPECT_LT(fit.y, kEnginePi);
    }
}

TEST_F(ArcRow, FittingAfterTheShapeIsStretched)
{
    // Every point follows the Width: stretching the shape along x keeps an
    // ellipse through the stretched points about the stretched centre.
    struct Row {
        const char* id;
        EllipseCase shape;
        double dWantAspect;  // 0: checked through the points only
    };
    const Row rows[] = {
        {"axisParallel", {"", CDPoint(200, 200), 120, 60, 0.0, 0.2, 1.0, 2.0}, 4.0},
        {"turned", {"", CDPoint(200, 200), 150, 50, 0.7, -0.5, 0.6, 2.0}, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const EllipseCase& el = row.shape;
        m_Shape.GetTransformCells()->Width.SetValue(400.0);
        Build(ROW_KIND_ELLIPSETO, EllipsePoint(el.c, el.a, el.b, el.dAngle, el.ts),
              EllipsePoint(el.c, el.a, el.b, el.dAngle, el.tm),
              EllipsePoint(el.c, el.a, el.b, el.dAngle, el.te), el.a / el.b, el.dAngle);
        Update();
        CDoubleCell& width = m_Shape.GetTransformCells()->Width;
        std::vector<CDoubleCell*> xs = {&m_pSection->GetRow(0)->X, &m_pRow->X, &m_pRow->A};
        for (CDoubleCell* pCell : xs) {
            const double v = pCell->GetValue();
            pCell->SetRelative(&width, v / 400.0);
        }
        width.SetValue(800.0);
        for (CDoubleCell* pCell : xs)
            pCell->Recalculate();
        CDPoint fit;
        m_pRow->EllipseParamsThrough(&fit, m_pRow->GetReferencePair());
        if (row.dWantAspect != 0.0) {
            EXPECT_NEAR(fit.x, row.dWantAspect, 1e-9);
            EXPECT_EQ(fit.y, 0.0);
        }
        ASSERT_GE(fit.x, 1.0);
        const CDPoint c(el.c.x * 2, el.c.y);
        const double dS = EllipseLevel(m_pRow->GetStartPoint(), c, fit.x, fit.y);
        EXPECT_NEAR(EllipseLevel(Control(), c, fit.x, fit.y) / dS, 1.0, 1e-6);
        EXPECT_NEAR(EllipseLevel(End(), c, fit.x, fit.y) / dS, 1.0, 1e-6);
    }
    m_Shape.GetTransformCells()->Width.SetValue(400.0);
}

TEST_F(ArcRow, KindSwitchByTheFit)
{
    // A circular arc fits aspect 1 about its own centre: it becomes an
    // elliptical row and at once a circular one again, with C cleared.
    Build(ROW_KIND_ARCTO, CirclePoint(kCentre, 100, 0.2), CirclePoint(kCentre, 100, 1.0),
          CirclePoint(kCentre, 100, 2.1));
    Update();
    CDPoint fit;
    m_pRow->EllipseParamsThrough(&fit, m_pRow->GetReferencePair());
    EXPECT_NEAR(fit.x, 1.0, 1e-9);
    EXPECT_EQ(fit.y, 0.0);
    m_pRow->NormalizeArcKind();
    EXPECT_EQ(m_pRow->GetKind(), ROW_KIND_ARCTO);
    EXPECT_EQ(m_pRow->C.GetValue(), 0.0);

    // An elliptical row whose C and D are the row's own (generated) values
    // takes the fit; aspect 3 stays elliptical.
    const EllipseCase& el = kEllipses[2];
    Build(ROW_KIND_ELLIPSETO, EllipsePoint(el.c, el.a, el.b, el.dAngle, el.ts),
          EllipsePoint(el.c, el.a, el.b, el.dAngle, el.tm), EllipsePoint(el.c, el.a, el.b, el.dAngle, el.te),
          3.0, el.dAngle);
    Update();
    for (CDoubleCell* pCell : {&m_pRow->C, &m_pRow->D}) {
        pCell->SetKind(CELL_KIND_FORMULA);
        pCell->SetKind(CELL_KIND_ROW_PARAMETER);
    }
    m_pRow->C.SetResult(7.0);
    m_pRow->D.SetResult(1.5);
    m_pRow->NormalizeArcKind();
    EXPECT_EQ(m_pRow->GetKind(), ROW_KIND_ELLIPSETO);
    EXPECT_NEAR(m_pRow->C.GetValue(), 3.0, 1e-6);
    EXPECT_NEAR(m_pRow->D.GetValue(), 0.7, 1e-6);

    // A row without sweep fits nothing.
    Build(ROW_KIND_ELLIPSETO, CDPoint(0, 0), CDPoint(10, 5), CDPoint(40, 20), 2.0, 0.0);
    Update();
    m_pRow->EllipseParamsThrough(&fit, m_pRow->GetReferencePair());
    EXPECT_EQ(fit, CDPoint(0, 0));
}

TEST_F(ArcRow, EllipseHandles)
{
    // S (0, 0), E (200, 0); the control point (100, 60) lies 60 above the
    // chord's middle, so with aspect 2 the aspect handles are 60 away from
    // it along the axis angle.
    struct Row {
        const char* id;
        double c;
        double d;
        bool bFlat;  // control point on the chord: no sweep
        CDPoint point;
        int nWant;
        int nHandle;
        CDPoint page;
    };
    const Row rows[] = {
        {"controlPoint", 2.0, 0.0, false, CDPoint(100, 60), 1, 1, CDPoint(100, 60)},
        {"handle2", 2.0, 0.0, false, CDPoint(165, 55), 1, 2, CDPoint(160, 60)},
        {"handle3", 2.0, 0.0, false, CDPoint(40, 70), 1, 3, CDPoint(40, 60)},
        {"turnedHandle2", 2.0, kEngineHalfPi, false, CDPoint(100, 120), 1, 2, CDPoint(100, 120)},
        {"angleBeyondPiIsNormalised", 2.0, 2 * kEnginePi, false, CDPoint(160, 60), 1, 2, CDPoint(160, 60)},
        // A circle's handles lie on its control point: the click grabs
        // handle 2, unless there is no sweep.
        {"circleGrabsHandle2", 1.0, 0.0, false, CDPoint(100, 60), 1, 2, CDPoint(100, 60)},
        {"flatCircleGrabsTheControl", 1.0, 0.0, true, CDPoint(100, 0), 1, 1, CDPoint(100, 0)},
        {"miss", 2.0, 0.0, false, CDPoint(130, 60), 0, 0, CDPoint()},
    };
    m_Context.m_nTool = ROW_TOOL_ARC;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ELLIPSETO, CDPoint(0, 0), CDPoint(100, row.bFlat ? 0 : 60), CDPoint(200, 0), row.c,
              row.d);
        Update();
        m_Shape.m_nDragHandle = -7;
        HandleHit hit;
        EXPECT_EQ(m_pRow->HitTestHandles(row.point, &hit, 1), row.nWant);
        if (row.nWant == 0) {
            EXPECT_EQ(m_Shape.m_nDragHandle, -7);
            continue;
        }
        EXPECT_EQ(hit.nHandle, row.nHandle);
        EXPECT_EQ(hit.nHitCode, INTERACT_HANDLE);
        EXPECT_NEAR(Distance(hit.point, row.page), 0.0, 1e-7);
        EXPECT_EQ(m_Shape.m_nDragHandle, row.nHandle);
        // Without the flag the shape's drag handle is left alone.
        m_Shape.m_nDragHandle = -7;
        EXPECT_EQ(m_pRow->HitTestHandles(row.point, &hit, 0), 1);
        EXPECT_EQ(m_Shape.m_nDragHandle, -7);
    }

    // The handle area: two-unit squares around both aspect handles.
    Build(ROW_KIND_ELLIPSETO, CDPoint(0, 0), CDPoint(100, 60), CDPoint(200, 0), 2.0, 0.0);
    Update();
    CDRect area(100, 60, 100.5, 60.5);
    m_pRow->AddHandleArea(&area, 3);
    EXPECT_EQ(area.left, 100.0);
    m_pRow->AddHandleArea(&area, ROW_TOOL_SECTOR);
    EXPECT_NEAR(area.left, 39.0, 1e-9);
    EXPECT_NEAR(area.right, 161.0, 1e-9);
    EXPECT_NEAR(area.top, 59.0, 1e-9);
    EXPECT_NEAR(area.bottom, 61.0, 1e-9);
}

TEST_F(ArcRow, AspectLineWhileAHandleIsDragged)
{
    using Move = CPenContext::Move;
    struct Row {
        const char* id;
        int nState;
        int nTool;
        bool bWant;
    };
    const Row rows[] = {
        {"handleDragWithTheArcTool", INTERACT_HANDLE, ROW_TOOL_ARC, true},
        {"handleDragWithTheSectorTool", INTERACT_HANDLE, ROW_TOOL_SECTOR, true},
        {"handleDragWithTheSelectTool", INTERACT_HANDLE, 0, false},
        {"idle", -1, ROW_TOOL_ARC, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ELLIPSETO, CDPoint(0, 0), CDPoint(100, 60), CDPoint(200, 0), 2.0, 0.0);
        Update();
        m_Context.m_nTool = row.nTool;
        m_Shape.SetInteraction(row.nState);
        m_Context.m_Moves.clear();
        m_Context.m_nPenWidth = 0;
        m_pRow->DrawPath(nullptr, -1, nullptr, -1);
        m_Shape.SetInteraction(-1);
        const size_t nArc = static_cast<size_t>(m_pRow->GetSampleCount());
        ASSERT_EQ(m_Context.m_Moves.size(), row.bWant ? nArc + 3 : nArc);
        if (!row.bWant)
            continue;
        const std::vector<Move> tail(m_Context.m_Moves.end() - 3, m_Context.m_Moves.end());
        EXPECT_EQ(tail, (std::vector<Move>{{'M', 160, 60}, {'P', 40, 60}, {'M', 200, 0}}));
        EXPECT_EQ(m_Context.m_nPenWidth, 1);
        EXPECT_EQ(m_Context.m_PenColor, RGB(150, 150, 150));
    }
    m_Context.m_nTool = 0;
}

}  // namespace
