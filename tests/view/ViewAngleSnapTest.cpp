// Rotation steps of the map view: the step at each edge of the five lever
// bands (the lever measured on screen along its direction), swept angles
// and angle corrections compared to the last bit with a literal reckoning
// from the same constants, ties, upright levers, sweeps beyond a full turn
// and damaged angles.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "tests/view/ViewSelectionFixture.h"

namespace {

// The constants as the rotation steps are defined with them.
constexpr double kPi = 3.1415926535;
constexpr double kDeg = 0.017453292519444445;
constexpr double kUpright = 1.57079632675;

// The step in degrees for a lever of L pixels.
double StepDegrees(double L)
{
    if (L < 10)
        return 30;
    if (L < 75)
        return 15;
    if (L < 150)
        return 5;
    if (L < 200)
        return 1;
    return 0.1;
}

double Direction(double x, double y)
{
    if (x == 0)
        return y > 0 ? kUpright : -kUpright;
    return std::atan2(y, x);
}

// The multiple of t nearest s, a tie to the one nearer zero, reckoned as
// the steps are defined: n truncated toward zero, a = n t, b = (n ± 1) t.
double Stepped(double s, double t)
{
    const long long n = static_cast<long long>(s / t);
    const double a = static_cast<double>(n) * t;
    const double b = static_cast<double>(n + (s < 0 ? -1 : 1)) * t;
    return std::fabs(s - b) < std::fabs(s - a) ? b : a;
}

class ViewAngleSnap : public ViewSelectionFixture {
protected:
    ViewAngleSnap() { SetPixelsPerUnit(1.0, 1.0, 1.0); }

    // Page units to pixels: rx and ry pixels per unit at zoom 1.
    void SetPixelsPerUnit(double rx, double ry, double dZoom)
    {
        Context().SetResolutionX(rx);
        Context().SetResolutionY(ry);
        Context().SetZoom(dZoom);
        Context().UpdateScale();
    }

    double Correction(CPaint* pObject, const CDPoint& a, const CDPoint& b)
    {
        return m_pView->GetAngleSnapCorrection(pObject, a, b);
    }
};

TEST_F(ViewAngleSnap, StepAtEachBandEdge)
{
    ASSERT_EQ(Context().GetPixelsPerScaledUnitX(), 1.0);
    struct Case {
        double L;
        double degrees;
    };
    const Case cases[] = {
        {0, 30},  {9.999, 30},  {10, 15},   {74.999, 15}, {75, 5},      {149.999, 5},
        {150, 1}, {199.999, 1}, {200, 0.1}, {300, 0.1},   {1e300, 0.1},
    };
    const CDPoint pivot(-40, 25);
    for (const Case& c : cases) {
        // Along the axes, where the length is exact, both ways.
        for (const CDPoint dir : {CDPoint(1, 0), CDPoint(0, 1), CDPoint(-1, 0), CDPoint(0, -1)}) {
            SCOPED_TRACE("L " + std::to_string(c.L) + " along (" + std::to_string(dir.x) + ", "
                         + std::to_string(dir.y) + ")");
            const CDPoint end(pivot.x + dir.x * c.L, pivot.y + dir.y * c.L);
            EXPECT_EQ(m_pView->GetRotationStep(pivot, end), c.degrees * kDeg);
        }
    }
}

TEST_F(ViewAngleSnap, LeverMeasuredOnScreenAlongItsDirection)
{
    // 10 pixels a unit: 12 units are 120 pixels, 5 degree steps.
    SetPixelsPerUnit(1.0, 1.0, 10.0);
    EXPECT_EQ(m_pView->GetRotationStep(CDPoint(0, 0), CDPoint(12, 0)), 5 * kDeg);
    EXPECT_EQ(m_pView->GetRotationStep(CDPoint(0, 0), CDPoint(0, 0.5)), 30 * kDeg);

    // Twice as many pixels down the screen as across it.
    SetPixelsPerUnit(1.0, 2.0, 1.0);
    EXPECT_EQ(m_pView->GetRotationStep(CDPoint(0, 0), CDPoint(60, 0)), 15 * kDeg);
    EXPECT_EQ(m_pView->GetRotationStep(CDPoint(0, 0), CDPoint(0, 60)), 5 * kDeg);
    EXPECT_EQ(m_pView->GetRotationStep(CDPoint(0, 0), CDPoint(0, -80)), 1 * kDeg);
}

TEST_F(ViewAngleSnap, DamagedScaleTakesOneOfTheSteps)
{
    for (double dZoom :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0}) {
        SCOPED_TRACE(dZoom);
        SetPixelsPerUnit(1.0, 1.0, dZoom);
        const double t = m_pView->GetRotationStep(CDPoint(0, 0), CDPoint(50, 0));
        EXPECT_TRUE(t == 30 * kDeg || t == 15 * kDeg || t == 5 * kDeg || t == kDeg || t == 0.1 * kDeg) << t;
    }
}

TEST_F(ViewAngleSnap, SweepsInWholeSteps)
{
    struct Case {
        const char* id;
        CDPoint pivot;
        CDPoint cur;
        CDPoint down;
    };
    const double r = 50;  // 15 degree steps
    auto at = [](double r, double deg) {
        return CDPoint(r * std::cos(deg * kDeg), r * std::sin(deg * kDeg));
    };
    const Case cases[] = {
        {"40 deg", {0, 0}, at(r, 40), {r, 0}},
        {"37 deg", {0, 0}, at(r, 37), {r, 0}},
        {"-40 deg", {0, 0}, at(r, -40), {r, 0}},
        {"-37 deg", {0, 0}, at(r, -37), {r, 0}},
        {"from 100 deg to 13", {10, -20}, CDPoint(10, -20) + at(r, 13), CDPoint(10, -20) + at(r, 100)},
        {"upright, up", {0, 0}, {0, r}, {r, 0}},
        {"upright, down", {0, 0}, {0, -r}, {r, 0}},
        {"pressed upright", {0, 0}, at(r, 20), {0, 30}},
        {"half a turn by two uprights", {5, 5}, {5, 5 + r}, {5, 5 - r}},
        {"beyond half a turn", {0, 0}, at(r, 179), at(r, -179)},
        {"almost a full turn", {0, 0}, at(r, -179.5), at(r, 179.5)},
        {"fine steps far out", {0, 0}, at(300, 33.33), {300, 0}},
        {"1 deg steps", {0, 0}, at(170, 33.33), {170, 0}},
        {"5 deg steps", {0, 0}, at(100, 33.33), {100, 0}},
        {"pivot under the pointer", {7, 7}, {7, 7}, {20, 40}},
        {"pivot under the press", {7, 7}, {40, 20}, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CDPoint v = c.cur - c.pivot;
        const CDPoint w = c.down - c.pivot;
        const double s = Direction(v.x, v.y) - Direction(w.x, w.y);
        const double L = std::sqrt(v.x * v.x + v.y * v.y);
        const double expected = Stepped(s, StepDegrees(L) * kDeg);
        EXPECT_EQ(m_pView->SnapRotationAngle(c.pivot, c.cur, c.down), expected);
    }

    // The figures a user sees at 50 pixels.
    EXPECT_NEAR(m_pView->SnapRotationAngle(CDPoint(0, 0), at(r, 40), CDPoint(r, 0)) / kDeg, 45, 1e-9);
    EXPECT_NEAR(m_pView->SnapRotationAngle(CDPoint(0, 0), at(r, 37), CDPoint(r, 0)) / kDeg, 30, 1e-9);
    EXPECT_NEAR(m_pView->SnapRotationAngle(CDPoint(0, 0), at(r, -40), CDPoint(r, 0)) / kDeg, -45, 1e-9);
    // A sweep of 359 degrees is not brought back into a half turn.
    EXPECT_NEAR(m_pView->SnapRotationAngle(CDPoint(0, 0), at(r, -179.5), at(r, 179.5)) / kDeg, -360, 1e-9);
    // A pivot under the pointer: the coarsest step.
    const double dUnder = m_pView->SnapRotationAngle(CDPoint(7, 7), CDPoint(7, 7), CDPoint(20, 40));
    EXPECT_NEAR(std::remainder(dUnder, 30 * kDeg), 0.0, 1e-12);

    // Nothing that is not a number becomes an angle.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(m_pView->SnapRotationAngle(CDPoint(0, 0), CDPoint(nan, 3), CDPoint(10, 0)), 0.0);
}

TEST_F(ViewAngleSnap, CorrectionToTheNearestStep)
{
    CShape* pBox = AddBox(100, 100);
    CDoubleCell& angle = pBox->GetTransformCells()->Angle;
    const CDPoint a(0, 0), b(50, 0);  // 15 degree steps
    const double t = 15 * kDeg;
    struct Case {
        const char* id;
        double dAngle;
    };
    const Case cases[] = {
        {"47 deg", 47 * kDeg},
        {"53 deg", 53 * kDeg},
        {"-47 deg", -47 * kDeg},
        {"on a step", 45 * kDeg},
        {"zero", 0},
        {"half a step: the tie goes to zero", t / 2},
        {"minus half a step", -t / 2},
        {"beyond a full turn", 7.5},
        {"many turns back", -20.25},
        {"pi", kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        angle.SetValue(c.dAngle);
        EXPECT_EQ(Correction(pBox, a, b), c.dAngle - Stepped(c.dAngle, t));
    }

    angle.SetValue(47 * kDeg);
    EXPECT_NEAR(Correction(pBox, a, b) / kDeg, 2, 1e-9);
    angle.SetValue(53 * kDeg);
    EXPECT_NEAR(Correction(pBox, a, b) / kDeg, -7, 1e-9);
    // The tie: exactly half a step either way keeps the multiple nearer zero.
    angle.SetValue(t / 2);
    EXPECT_EQ(Correction(pBox, a, b), t / 2);
    angle.SetValue(-t / 2);
    EXPECT_EQ(Correction(pBox, a, b), -t / 2);
    // The lever chooses the step: 47 degrees with 30 degree steps.
    angle.SetValue(47 * kDeg);
    EXPECT_EQ(Correction(pBox, a, CDPoint(5, 0)), 47 * kDeg - Stepped(47 * kDeg, 30 * kDeg));
}

TEST_F(ViewAngleSnap, TextBlockCornerMeasuresTheTextAngle)
{
    CShape* pBox = AddBox(100, 100);
    CTextBlock* pText = pBox->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    pBox->GetTransformCells()->Angle.SetValue(47 * kDeg);
    pText->TextAngle.SetValue(-23 * kDeg);
    const CDPoint a(0, 0), b(50, 0);
    const double t = 15 * kDeg;
    struct Case {
        int nMode;
        double dAngle;
    };
    const Case cases[] = {
        {modePressTextBlockCorner, -23 * kDeg},
        {modePressRotateHandle, 47 * kDeg},
        {modeRotateTextBlock, 47 * kDeg},
        {modeIdle, 47 * kDeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        Context().SetInteractionMode(c.nMode);
        EXPECT_EQ(Correction(pBox, a, b), c.dAngle - Stepped(c.dAngle, t));
    }
}

TEST_F(ViewAngleSnap, NoCorrectionForADamagedAngle)
{
    CShape* pBox = AddBox(100, 100);
    for (double d : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(d);
        pBox->GetTransformCells()->Angle.SetValue(d);
        EXPECT_EQ(Correction(pBox, CDPoint(0, 0), CDPoint(50, 0)), 0.0);
    }
    EXPECT_EQ(Correction(nullptr, CDPoint(0, 0), CDPoint(50, 0)), 0.0);
}

}  // namespace
