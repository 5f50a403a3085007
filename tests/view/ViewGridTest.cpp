// The grid and ruler spacing of the map view: the ruler step table over unit
// factors and zooms, the 1-2-5 rounding of the drawing scale, and the pixel
// spacings UpdateGridSpacing derives for fixed and zoom-following grids,
// densities and units divided in eighths or tenths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/cells/UnitTable.h"
#include "engine/render/ViewContext.h"
#include "tests/support/shapes/ShapeFixture.h"
#include "view/VelmoraView.h"

namespace {

// Checks the spacing arithmetic of the map view without opening a window. The first two tests call
// static functions that turn a unit factor and zoom, or a drawing scale, into a step. The fixture
// tests set a unit, resolution, zoom and scale on the view's context, call UpdateGridSpacing and
// read the pixel spacings it leaves in the view's fields. Those results build on the same steps,
// so a wrong table row can also show up as a wrong spacing further down.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ViewGridStep, TableRowsAndTheirBounds)
{
    struct Row {
        const char* id;
        double u;
        double z;
        double dWant;
    };
    const Row rows[] = {
        {"mm-below-0.02", 10, 0.0199, 1000},
        {"mm-at-0.02-exclusive", 10, 0.02, 500},
        {"mm-at-0.05-inclusive", 10, 0.05, 500},
        {"mm-0.37-inclusive", 10, 0.37, 50},
        {"mm-1", 10, 1.0, 10},
        {"mm-at-1.53-exclusive", 10, 1.53, 5},
        {"mm-at-7.62-exclusive", 10, 7.62, 1},
        {"points", 254.0 / 72.0, 1.0, 10},
        {"cm-0.76-inclusive", 100, 0.76, 2},
        {"cm-at-4-exclusive", 100, 4.0, 0.5},
        {"cm-16", 100, 16.0, 0.125},
        {"inch-0.015", 254, 0.015, 25},
        {"inch-0.29-inclusive", 254, 0.29, 2.5},
        {"inch-20", 254, 20.0, 0.03125},
        {"u-255-last-of-band", 255, 1.0, 0.5},
        {"u-256-next-band", 256, 1.0, 1},
        {"u-999-at-16", 999, 16.0, 0.0625},
        {"u-1000-band", 1000, 1.0, 0.02},
        {"feet", 3048, 1.0, 0.02},
        {"u-3050-band", 3050, 1.0, 0.04},
        {"metres-0.1-exclusive", 10000, 0.1, 0.2},
        {"yards", 9144, 0.5, 0.1},
        {"u-100000-band", 100000, 1.0, 0.0002},
        {"u-1499999-top", 1499999, 20.0, 0.000025},
        {"km", 1e7, 1.0, 0.00002},
        {"km-0.27-inclusive", 1e7, 0.27, 0.0001},
        {"miles-top", 16093440, 100.0, 0.0000025},
        {"nan-zoom-finest", 10, kNaN, 1},
        {"zero-zoom", 10, 0.0, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Exact equality holds the function to the very constants of the table, with no rounding
        // allowed.
        EXPECT_EQ(CVelmoraView::GetGridStep(row.u, row.z), row.dWant);
    }
}

// The result is 1, 2 or 5 times a power of ten, and may lie on either side of the input: 37 goes
// up to 50, while 150 goes down to 100. The sign is dropped, and zero, tiny, infinite or NaN
// scales give 0, so a caller that divides by the step has to expect that.
TEST(ViewGridStep, ScaleStepRoundsToOneTwoFive)
{
    struct Row {
        const char* id;
        double dScale;
        double dWant;
    };
    const Row rows[] = {
        {"quarter", 0.25, 0.2},
        {"thirty-seven", 37, 50},
        {"one", 1, 1},
        {"seven", 7, 10},
        {"hundred-fifty", 150, 100},
        {"three-hundredths", 0.03, 0.05},
        {"six-hundredths", 0.06, 0.1},
        {"small", 0.0003, 0.0005},
        {"negative-by-its-digits", -0.25, 0.2},
        {"zero", 0, 0},
        {"below-fifteen-decimals", 1e-16, 0},
        {"infinite", kInf, 0},
        {"nan", kNaN, 0},
        {"huge", 1e20, 1e20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Powers of ten below one are not exact in binary, so this comparison allows a few units
        // in the last place.
        EXPECT_DOUBLE_EQ(CVelmoraView::GetScaleStepOf(row.dScale), row.dWant);
    }
}

// A view without a window over a test drawing, at a resolution and zoom.
class ViewGridSpacing : public ::testing::Test {
protected:
    // The context belongs to the view, and the test keeps only a plain pointer to it. SetDocument
    // hooks up the test drawing, from which the unit is read.
    ViewGridSpacing()
    {
        m_pView = std::make_unique<CVelmoraView>();
        m_pContext = m_pView->GetContext();
        m_pContext->SetDocument(&m_Drawing);
    }
    // The resolution is in pixels per page unit, the same for both axes, so the X and Y results
    // must agree. UpdateScale comes last, once resolution, zoom and drawing scale are all in
    // place.
    void Set(int nUnit, double dResolution, double dZoom, double dScale)
    {
        m_Drawing.m_nMeasureIndex = nUnit;
        m_pContext->SetResolutionX(dResolution);
        m_pContext->SetResolutionY(dResolution);
        m_pContext->SetZoom(dZoom);
        m_pContext->SetDrawingScale(dScale);
        m_pContext->UpdateScale();
    }

    // Declared before the view, so it is destroyed after it and the context's pointer to the
    // drawing stays valid for the view's whole life.
    CTestDrawing m_Drawing;
    std::unique_ptr<CVelmoraView> m_pView;
    CViewContext* m_pContext = nullptr;
};

// Density 1 is the plain spacing, 0 halves it and 2 makes it coarser. A negative spacing marks a
// tenths division: -30 becomes -15 when fine, and is multiplied by -5 when coarse. A positive one
// is only doubled, as 20 becomes 40.
TEST_F(ViewGridSpacing, FollowingTheZoom)
{
    struct Row {
        const char* id;
        int nUnit;
        double dResolution;
        double dZoom;
        double dRequested;  // m_dZoom
        double dScale;
        int nDensity;
        double dWantRuler;
        double dWantGrid;
    };
    const Row rows[] = {
        // mm: step 10 at zoom 1, ruler 10 * r * 10; 300 halves to 150, still
        // above 25: 300 / 10 = 30, not below 15, negated.
        {"tenths-300", UNIT_MILLIMETERS, 3.0, 1.0, 1.0, 1.0, 1, 300, -30},
        {"tenths-300-fine", UNIT_MILLIMETERS, 3.0, 1.0, 1.0, 1.0, 0, 300, -15},
        // Coarse: -5 * -30 = 150, above 35: halved.
        {"tenths-300-coarse", UNIT_MILLIMETERS, 3.0, 1.0, 1.0, 1.0, 2, 300, 75},
        // 40 halves once to 20.
        {"tenths-40", UNIT_MILLIMETERS, 0.4, 1.0, 1.0, 1.0, 1, 40, 20},
        {"tenths-40-coarse", UNIT_MILLIMETERS, 0.4, 1.0, 1.0, 1.0, 2, 40, 40},
        // 100 / 10 = 10 is below 15: doubled, then negated.
        {"tenths-100", UNIT_MILLIMETERS, 1.0, 1.0, 1.0, 1.0, 1, 100, -20},
        // -5 * -20 = 100 halved to 50.
        {"tenths-100-coarse", UNIT_MILLIMETERS, 1.0, 1.0, 1.0, 1.0, 2, 100, 50},
        // Under 25 nothing halves.
        {"tenths-small", UNIT_MILLIMETERS, 0.2, 1.0, 1.0, 1.0, 1, 20, 20},
        // Inches with eighths: step 0.5 at zoom 1, 254 * 0.4 * 0.5 = 50.8,
        // halved while above 25.
        {"eighths", UNIT_INCHES_FRACTIONAL, 0.4, 1.0, 1.0, 1.0, 1, 50.8, 25.4 / 2},
        {"eighths-coarse", UNIT_INCHES_FRACTIONAL, 0.4, 1.0, 1.0, 1.0, 2, 50.8, 25.4},
        // Decimal inches are tenths: 50.8 halves once to 25.4, still above
        // 25: 5.08 doubled and negated.
        {"inches-tenths", UNIT_INCHES, 0.4, 1.0, 1.0, 1.0, 1, 50.8, -10.16},
        // A zoom that is neither 1 nor the requested one rounds the ruler
        // step: mm at 0.5, step 20: 10 * 0.34 * 20 * 0.5 = 34 → 30 (tens).
        {"rounded-tens", UNIT_MILLIMETERS, 0.34, 0.5, 1.0, 1.0, 1, 30, 15},
        // The requested zoom is not rounded.
        {"requested-not-rounded", UNIT_MILLIMETERS, 0.34, 0.5, 0.5, 1.0, 1, 34, 17},
        // Eighths round to 8: yards at 0.5, step 0.1: 9144 * 0.35 * 0.1 * 0.5
        // = 160.02 → 160, halved to 20.
        {"rounded-eighths", UNIT_YARDS, 0.35, 0.5, 1.0, 1.0, 1, 160, 20},
        // The drawing scale's step over the scale: 0.2 / 0.25 of 40.
        {"scale-quarter", UNIT_MILLIMETERS, 0.4, 1.0, 1.0, 0.25, 1, 32, 16},
        // 50 / 37 of 40 = 54.05, halved 27.03, so 5.405 doubled, negated.
        {"scale-37", UNIT_MILLIMETERS, 0.4, 1.0, 1.0, 37.0, 1, 40.0 * 50.0 / 37.0, -40.0 * 50.0 / 37.0 / 5.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Set(row.nUnit, row.dResolution, row.dZoom, row.dScale);
        // The requested zoom is kept apart from the context's zoom so that rounding can be tested:
        // at an actual zoom of 0.5, a ruler step of 34 becomes 30 when 1.0 was requested, but
        // stays 34 when 0.5 was.
        m_pView->m_dZoom = row.dRequested;
        m_pView->m_bShowFineGrid = 1;
        m_pView->m_bGridFlagA = row.nDensity;
        m_pView->m_bGridFlagB = row.nDensity;
        m_pView->UpdateGridSpacing();
        EXPECT_NEAR(m_pView->m_dRulerStepX, row.dWantRuler, 1e-9);
        EXPECT_NEAR(m_pView->m_dRulerStepY, row.dWantRuler, 1e-9);
        EXPECT_NEAR(m_pView->m_dGridSpacingX, row.dWantGrid, 1e-9);
        EXPECT_NEAR(m_pView->m_dGridSpacingY, row.dWantGrid, 1e-9);
    }
}

// A fixed spacing is base times resolution times zoom over drawing scale: 50 * 0.4 * 2 gives 40
// pixels, and 50 * 0.4 / 2 gives 10. Results below one pixel, such as 0.5 * 0.4 = 0.2, are raised
// to 1, which also keeps a zero base from giving a zero step.
TEST_F(ViewGridSpacing, FixedGridIsAtLeastOnePixel)
{
    struct Row {
        const char* id;
        double dBase;
        double dZoom;
        double dScale;
        double dWant;
    };
    const Row rows[] = {
        {"below-a-pixel", 0.5, 1.0, 1.0, 1.0}, {"zero", 0.0, 1.0, 1.0, 1.0},
        {"fifty-units", 50.0, 1.0, 1.0, 20.0}, {"zoomed", 50.0, 2.0, 1.0, 40.0},
        {"scaled", 50.0, 1.0, 2.0, 10.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Set(UNIT_MILLIMETERS, 0.4, row.dZoom, row.dScale);
        // Zero selects the fixed grid, so the base spacings count and the densities are left
        // unset.
        m_pView->m_bShowFineGrid = 0;
        m_pView->m_dGridBaseX = row.dBase;
        m_pView->m_dGridBaseY = row.dBase;
        m_pView->UpdateGridSpacing();
        EXPECT_DOUBLE_EQ(m_pView->m_dGridSpacingX, row.dWant);
        EXPECT_DOUBLE_EQ(m_pView->m_dGridSpacingY, row.dWant);
    }
}

TEST_F(ViewGridSpacing, WithoutADrawingNothingChanges)
{
    // Takes back the drawing the constructor attached; 7 and 9 are arbitrary marks that show
    // whether anything was written.
    m_pContext->SetDocument(nullptr);
    m_pView->m_dGridSpacingX = 7.0;
    m_pView->m_dRulerStepX = 9.0;
    m_pView->UpdateGridSpacing();
    EXPECT_EQ(m_pView->m_dGridSpacingX, 7.0);
    EXPECT_EQ(m_pView->m_dRulerStepX, 9.0);
}

// This answer decides how a ruler step is subdivided. Both inch units are 254 page units long, yet
// a ruler step of 50.8 gives a grid of 12.7 with eighths and -10.16 with tenths.
TEST_F(ViewGridSpacing, UnitsDividedInEighths)
{
    struct Row {
        int nUnit;
        BOOL bWant;
    };
    const Row rows[] = {
        {UNIT_YARDS, TRUE},
        {UNIT_FEET, FALSE},
        {UNIT_FEET_DECIMAL_INCHES, FALSE},
        {UNIT_FEET_FRACTIONAL_INCHES, TRUE},
        {UNIT_INCHES, FALSE},
        {UNIT_INCHES_FRACTIONAL, TRUE},
        {UNIT_METERS, FALSE},
        {UNIT_MILLIMETERS, FALSE},
        {UNIT_MILES, TRUE},
        {UNIT_POINTS, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(GetUnitLongName(row.nUnit));
        // The unit is read from the drawing at each call, so changing the index is enough and no
        // scale update is needed.
        m_Drawing.m_nMeasureIndex = row.nUnit;
        EXPECT_EQ(m_pView->IsEighthsUnit(), row.bWant);
    }
}

}  // namespace
