// The ellipse fit of arc rows: ellipses with known axes, sampled at three
// points, must come back with their aspect and axis angle (a round trip);
// the circular and degenerate cases; and the switch between circular and
// elliptical arc rows.
#include "engine/shapes/geometry/EllipseFit.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/cells/EngineMath.h"
#include "engine/cells/TypedCells.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace {

// A point of the ellipse with centre c, semi-axes a (along the axis at
// theta) and b, at parameter t.
CDPoint OnEllipse(const CDPoint& c, double a, double b, double theta, double t)
{
    const double u = a * std::cos(t);
    const double v = b * std::sin(t);
    return CDPoint(c.x + u * std::cos(theta) - v * std::sin(theta),
                   c.y + u * std::sin(theta) + v * std::cos(theta));
}

// The arc data of an EllipseTo row of a W x H shape whose points lie on that
// ellipse at ts (start), tm (middle) and te (end), with the quarter point at
// tq; the row's own C and D are the start values.
CEllipseArcData ArcOn(const CDPoint& c, double a, double b, double theta, double ts, double tm, double te,
                      double tq, double dStartAngle)
{
    CEllipseArcData arc;
    arc.nKind = ROW_KIND_ELLIPSETO;
    arc.dAspect = 1.0;
    arc.dAngle = dStartAngle;
    arc.dSweep = te - ts;
    arc.dWidth = 200.0;
    arc.dHeight = 100.0;
    arc.start = OnEllipse(c, a, b, theta, ts);
    arc.middle = OnEllipse(c, a, b, theta, tm);
    arc.end = OnEllipse(c, a, b, theta, te);
    const CDPoint q = OnEllipse(c, a, b, theta, tq);
    arc.quarterFactors = CDPoint(q.x / arc.dWidth, q.y / arc.dHeight);
    return arc;
}

// The same axis modulo pi.
double AngleDistance(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), kEnginePi);
    return std::min(d, kEnginePi - d);
}

TEST(EllipseFit, RecoversTheAxesOfSampledEllipses)
{
    struct Case {
        const char* id;
        double a, b, theta;  // the ellipse
        double ts, tm, te;   // where the row's points lie
        double dStartAngle;  // the row's D before the fit
        double dAspect, dAngle;
    };
    const CDPoint centre(100.0, 50.0);
    const Case cases[] = {
        {"axis-wide", 80.0, 40.0, 0.0, 0.2, 0.9, 1.7, 0.0, 2.0, 0.0},
        {"axis-tall-inverted", 30.0, 60.0, 0.0, 0.2, 0.9, 1.7, 0.0, 2.0, kEngineHalfPi},
        {"axis-given-as-quarter-turn", 30.0, 75.0, 0.0, -0.4, 0.3, 1.1, kEngineHalfPi, 2.5, kEngineHalfPi},
        {"turned-0.5", 90.0, 30.0, 0.5, 0.1, 0.8, 2.0, 0.3, 3.0, 0.5},
        {"turned-1.2", 60.0, 40.0, 1.2, -1.0, 0.2, 1.3, 0.3, 1.5, 1.2},
        {"turned-2.8", 70.0, 20.0, 2.8, 0.3, 1.4, 2.6, 1.0, 3.5, 2.8},
        {"turned-minor-first", 25.0, 75.0, 0.4, 0.1, 1.0, 2.2, 0.3, 3.0, 0.4 + kEngineHalfPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CEllipseArcData arc =
            ArcOn(centre, c.a, c.b, c.theta, c.ts, c.tm, c.te, (c.ts + c.te) / 2.0, c.dStartAngle);
        const CDPoint fit = EllipseParamsThrough(arc, centre.x / arc.dWidth, centre.y / arc.dHeight);
        EXPECT_NEAR(fit.x, c.dAspect, 1e-6);
        EXPECT_LT(AngleDistance(fit.y, c.dAngle), 1e-6);
        EXPECT_GE(fit.y, 0.0);
        EXPECT_LT(fit.y, kEnginePi);
        EXPECT_GE(fit.x, 1.0);
    }
}

TEST(EllipseFit, CircularRowAboutItsCentreIsACircle)
{
    CEllipseArcData arc = ArcOn(CDPoint(100.0, 50.0), 40.0, 40.0, 0.0, 0.3, 1.1, 2.5, 1.4, 0.0);
    arc.nKind = ROW_KIND_ARCTO;
    // C and D of a circular row hold its control point, not a fit.
    arc.dAspect = 7.0;
    arc.dAngle = 0.9;
    const CDPoint fit = EllipseParamsThrough(arc, 0.5, 0.5);
    EXPECT_NEAR(fit.x, 1.0, 1e-9);
    EXPECT_EQ(fit.y, 0.0);
}

TEST(EllipseFit, HalfEllipseUsesItsQuarterPoint)
{
    // The ends lie opposite each other: the start, middle and end points
    // alone fit no conic; the quarter point does.
    const CDPoint centre(100.0, 50.0);
    CEllipseArcData arc = ArcOn(centre, 80.0, 20.0, 0.6, 0.2, 1.0, 0.2 + kEnginePi, 0.2 + kEngineHalfPi, 0.3);
    arc.dSweep = kEnginePi;
    const CDPoint fit = EllipseParamsThrough(arc, 0.5, 0.5);
    EXPECT_NEAR(fit.x, 4.0, 1e-6);
    EXPECT_LT(AngleDistance(fit.y, 0.6), 1e-6);
}

TEST(EllipseFit, DegenerateArcsGiveZeroNeverNaN)
{
    struct Case {
        const char* id;
        CEllipseArcData arc;
    };
    CEllipseArcData noSweep = ArcOn(CDPoint(100.0, 50.0), 80.0, 40.0, 0.0, 0.2, 0.9, 1.7, 0.5, 0.0);
    noSweep.dSweep = 0.0;
    CEllipseArcData coincident;
    coincident.dSweep = 1.0;
    coincident.dAngle = 0.0;
    coincident.dWidth = 200.0;
    coincident.dHeight = 100.0;
    coincident.start = coincident.middle = coincident.end = CDPoint(100.0, 50.0);
    coincident.quarterFactors = CDPoint(0.5, 0.5);
    CEllipseArcData coincidentTurned = coincident;
    coincidentTurned.dAngle = 0.7;
    CEllipseArcData collinear = coincidentTurned;
    collinear.start = CDPoint(0.0, 0.0);
    collinear.middle = CDPoint(10.0, 10.0);
    collinear.end = CDPoint(20.0, 20.0);
    collinear.quarterFactors = CDPoint(0.15, 0.3);
    const Case cases[] = {
        {"sweep-0", noSweep},
        {"coincident-axis", coincident},
        {"coincident-turned", coincidentTurned},
        {"collinear-turned", collinear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CDPoint fit = EllipseParamsThrough(c.arc, 0.5, 0.5);
        EXPECT_TRUE(std::isfinite(fit.x) && std::isfinite(fit.y));
        if (fit.x != 0.0) {
            EXPECT_GE(fit.x, 1.0);
        }
    }
    EXPECT_EQ(EllipseParamsThrough(noSweep, 0.5, 0.5), CDPoint(0.0, 0.0));
    EXPECT_EQ(EllipseParamsThrough(coincident, 0.5, 0.5), CDPoint(0.0, 0.0));
}

// A row of the geometry base with the four further cells.
class CArcRow : public CGeometryRow {
public:
    explicit CArcRow(int nKind) { SetKind(nKind); }
    CDoubleCell A, B, C, D;
};

TEST(EllipseFit, NormalizeArcKindSwitchesBetweenCircleAndEllipse)
{
    struct Case {
        const char* id;
        int nKind;
        const char* pszA;  // formula of A, or null for a plain value
        const char* pszC;  // formula of C, or null
        bool bCParameter;  // C's formula is a generated parameter formula
        bool bCRelative;   // C is a relative cell (no formula, not plain)
        CDPoint fit;
        int nKindAfter;
        double dCAfter, dDAfter;
    };
    const Case cases[] = {
        {"circle-stays-circle", ROW_KIND_ARCTO, nullptr, nullptr, false, false, CDPoint(1.0, 0.0),
         ROW_KIND_ARCTO, 0.0, 0.0},
        {"circle-becomes-ellipse", ROW_KIND_ARCTO, nullptr, nullptr, false, false, CDPoint(2.0, 0.5),
         ROW_KIND_ELLIPSETO, 2.0, 0.5},
        {"circle-with-formula-untouched", ROW_KIND_ARCTO, "Width*0.5", nullptr, false, false,
         CDPoint(2.0, 0.5), ROW_KIND_ARCTO, 5.0, 6.0},
        {"user-value-kept", ROW_KIND_ELLIPSETO, nullptr, nullptr, false, false, CDPoint(2.0, 0.5),
         ROW_KIND_ELLIPSETO, 5.0, 6.0},
        {"parameter-formula-takes-fit", ROW_KIND_ELLIPSETO, nullptr, "_ELLIPSE_ASPECT(0.5;0.5;1;2)", true,
         false, CDPoint(2.5, 0.25), ROW_KIND_ELLIPSETO, 2.5, 6.0},
        {"parameter-formula-back-to-circle", ROW_KIND_ELLIPSETO, nullptr, "_ELLIPSE_ASPECT(0.5;0.5;1;2)",
         true, false, CDPoint(1.00000001, 0.25), ROW_KIND_ARCTO, 0.0, 6.0},
        {"user-formula-kept", ROW_KIND_ELLIPSETO, nullptr, "Width/Height", false, false, CDPoint(1.0, 0.25),
         ROW_KIND_ELLIPSETO, 5.0, 6.0},
        {"relative-takes-fit", ROW_KIND_ELLIPSETO, nullptr, nullptr, false, true, CDPoint(3.0, 0.25),
         ROW_KIND_ELLIPSETO, 3.0, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CArcRow row(c.nKind);
        row.C.SetValue(5.0);
        row.D.SetValue(6.0);
        if (c.pszA != nullptr)
            row.A.SetFormulaText(c.pszA);
        if (c.pszC != nullptr) {
            row.C.SetFormulaText(c.pszC);
            if (c.bCParameter)
                row.C.SetKind(CELL_KIND_ROW_PARAMETER);
        }
        CDoubleCell width;
        width.SetValue(10.0);
        if (c.bCRelative)
            row.C.SetRelative(&width, 0.5);
        int nCalls = 0;
        NormalizeArcKind(row, row.A, row.B, row.C, row.D, [&]() {
            ++nCalls;
            return c.fit;
        });
        EXPECT_EQ(row.GetKind(), c.nKindAfter);
        EXPECT_DOUBLE_EQ(row.C.GetNumber(), c.dCAfter);
        EXPECT_DOUBLE_EQ(row.D.GetNumber(), c.dDAfter);
        EXPECT_EQ(nCalls, c.pszA != nullptr ? 0 : 1);
    }
}

TEST(EllipseFit, NormalizeArcKindLeavesOtherKindsAlone)
{
    for (int nKind : {ROW_KIND_START, ROW_KIND_LINETO, ROW_KIND_SPLINEKNOT, ROW_KIND_SPLINESTART}) {
        SCOPED_TRACE(nKind);
        CArcRow row(nKind);
        row.C.SetValue(5.0);
        bool bCalled = false;
        NormalizeArcKind(row, row.A, row.B, row.C, row.D, [&]() {
            bCalled = true;
            return CDPoint(1.0, 0.0);
        });
        EXPECT_EQ(row.GetKind(), nKind);
        EXPECT_EQ(row.C.GetNumber(), 5.0);
        EXPECT_FALSE(bCalled);
    }
}

}  // namespace
