// The map view's zoom arithmetic without a window: the ladder of Zoom In
// and Zoom Out, the limits a page allows (damaged page sizes included), the
// fitting of factors to whole-pixel grid steps and the zoom combo's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/cells/UnitTable.h"
#include "engine/render/ViewContext.h"
#include "tests/support/render/StandInDrawing.h"
#include "view/VelmoraView.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A drawing whose page size, unit and scale the test sets.
class CZoomDrawing : public CStandInDrawing {
public:
    double GetDrawingScale() const override { return m_dScale; }
    int GetMeasureIndex() const override { return m_nUnit; }
    double GetPageWidth() const override { return m_dWidth; }
    double GetPageHeight() const override { return m_dHeight; }

    double m_dScale = 1.0;
    int m_nUnit = 1;  // a unit divided in tenths
    double m_dWidth = 2100.0;
    double m_dHeight = 2970.0;
};

class ViewZoomFactor : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pView = new CVelmoraView;
        Context()->SetDocument(&m_drawing);
        Context()->UpdateScale();
    }
    void TearDown() override { delete m_pView; }

    CViewContext* Context() { return m_pView->GetContext(); }

    CZoomDrawing m_drawing;
    CVelmoraView* m_pView = nullptr;  // owned; a view deletes itself only as a window
};

TEST_F(ViewZoomFactor, LadderStepsUpAndDown)
{
    struct Case {
        const char* id;
        double from;
        double up;
        double down;
    };
    const Case cases[] = {
        {"below the ladder", 0.001, 0.01, 0.005},
        {"bottom", 0.01, 0.02, 0.005},
        {"0.02", 0.02, 0.03, 0.01},
        {"0.03", 0.03, 0.06, 0.02},
        {"0.06", 0.06, 0.125, 0.03},
        {"0.125", 0.125, 0.25, 0.06},
        {"0.25", 0.25, 0.5, 0.125},
        {"0.5", 0.5, 0.75, 0.25},
        {"0.75", 0.75, 1.0, 0.5},
        {"1", 1.0, 1.25, 0.75},
        {"1.25", 1.25, 1.5, 1.0},
        {"1.5", 1.5, 2.0, 1.25},
        {"2", 2.0, 4.0, 1.5},
        {"4", 4.0, 8.0, 2.0},
        {"8", 8.0, 16.0, 4.0},
        {"16", 16.0, 32.0, 8.0},
        {"limit", 25.0, 32.0, 16.0},
        {"between 0.75 and 1", 0.9, 1.0, 0.75},
        {"between 0.01 and 0.02", 0.015, 0.02, 0.01},
        {"between 2 and 4", 3.0, 4.0, 2.0},
        {"between 0.06 and 0.125", 0.1, 0.125, 0.06},
        {"above 32", 40.0, 32.0, 16.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pView->m_dZoom = c.from;
        EXPECT_EQ(m_pView->GetNextZoomStep(TRUE), c.up);
        EXPECT_EQ(m_pView->GetNextZoomStep(FALSE), c.down);
    }
}

TEST_F(ViewZoomFactor, ClampZoomCutsAtTheLimits)
{
    // An A4 page at 0.4 pixels per unit allows 25; the factor is cut and the
    // answer says whether the cut factor changes anything.
    struct Case {
        const char* id;
        double current;
        double requested;
        double result;
        BOOL accepted;
    };
    const Case cases[] = {
        {"inside", 1.0, 1.5, 1.5, TRUE},
        {"same inside", 1.5, 1.5, 1.5, TRUE},
        {"above the limit", 16.0, 32.0, 25.0, TRUE},
        {"above the limit at the limit", 25.0, 32.0, 25.0, FALSE},
        {"at the limit", 25.0, 25.0, 25.0, TRUE},
        {"below 0.01", 0.02, 0.005, 0.01, TRUE},
        {"below 0.01 at 0.01", 0.01, 0.005, 0.01, FALSE},
        {"at 0.01", 0.01, 0.01, 0.01, TRUE},
        {"zero", 1.0, 0.0, 0.01, TRUE},
        {"negative", 1.0, -2.0, 0.01, TRUE},
        {"NaN", 1.0, kNaN, 0.01, TRUE},
        {"infinite", 1.0, kInf, 25.0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pView->m_dZoom = c.current;
        double dZoom = c.requested;
        EXPECT_EQ(m_pView->ClampZoom(&dZoom), c.accepted);
        EXPECT_EQ(dZoom, c.result);
    }
}

TEST_F(ViewZoomFactor, LimitKeepsThePageWithinSixteenBitPixels)
{
    // The page plus 200 units fits in 32767 pixels along both sides; the
    // limit is cut to two decimals and never below 0.01. A damaged side
    // counts as 0.
    struct Case {
        const char* id;
        double width;
        double height;
        double limit;
    };
    const double px = Context()->GetPixelsPerUnitX();
    const double py = Context()->GetPixelsPerUnitY();
    const Case cases[] = {
        {"A4", 2100.0, 2970.0, 25.0},
        {"wide", 200000.0, 1000.0, std::floor(32767.0 / (px * 200200.0) * 100.0) / 100.0},
        {"tall", 1000.0, 20000.0, std::floor(32767.0 / (py * 20200.0) * 100.0) / 100.0},
        {"huge", 1e9, 1e9, 0.01},
        {"zero", 0.0, 0.0, 25.0},
        {"negative", -5000.0, -1.0, 25.0},
        {"infinite", kInf, 2970.0, 25.0},
        {"NaN", kNaN, kNaN, 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_drawing.m_dWidth = c.width;
        m_drawing.m_dHeight = c.height;
        EXPECT_DOUBLE_EQ(m_pView->GetZoomLimit(), c.limit);
        // Zoom In is refused exactly at the limit, Zoom Out at 0.01.
        m_pView->m_dZoom = m_pView->GetZoomLimit();
        double dUp = 32.0;
        EXPECT_FALSE(m_pView->ClampZoom(&dUp));
        m_pView->m_dZoom = 0.01;
        double dDown = 0.005;
        EXPECT_FALSE(m_pView->ClampZoom(&dDown));
    }
}

TEST_F(ViewZoomFactor, FittedFactorsMakeWholePixelGridSteps)
{
    // Over units and drawing scales the fitted factor v makes one major
    // grid step a whole multiple of 10 pixels (8 for units in eighths):
    // step length at v = t with the step length e at z, v = t × z / e. It
    // never crosses 100 %.
    const int units[] = {0, 1, 2, 3, 5, 8, 10, 13};
    const double scales[] = {1.0, 0.25, 2.0, 50.0};
    const double zooms[] = {0.02, 0.13, 0.37, 0.9, 0.98, 1.02, 1.1, 1.7, 3.3, 7.0, 12.5};
    for (int nUnit : units) {
        for (double dScale : scales) {
            for (double z : zooms) {
                SCOPED_TRACE(::testing::Message()
                             << "unit " << nUnit << " scale " << dScale << " zoom " << z);
                m_drawing.m_nUnit = nUnit;
                m_drawing.m_dScale = dScale;
                const double v = m_pView->FitZoomToUnits(z);
                ASSERT_TRUE(std::isfinite(v));
                ASSERT_GT(v, 0.0);
                if (z > 1.0)
                    EXPECT_GE(v, 1.0);
                else
                    EXPECT_LE(v, 1.0);
                if (v == 1.0 || v == z)
                    continue;
                const double u = GetUnitFactor(nUnit);
                const double dStep = Context()->GetPixelsPerUnitX() * u * CVelmoraView::GetGridStep(u, z)
                    * (m_pView->GetScaleStep() / dScale) * v;
                const bool bEighths = nUnit == 0 || nUnit == 3 || nUnit == 5 || nUnit == 10;
                const double n = bEighths ? 8.0 : 10.0;
                EXPECT_NEAR(dStep / n, std::round(dStep / n), 1e-6) << dStep;
            }
        }
    }
}

TEST_F(ViewZoomFactor, ScalesWithoutAStepLengthKeepTheRequestedFactor)
{
    // A positive drawing scale that shows no digit in 15 decimals gives no
    // grid step length to fit to: the factor asked for is used as it is.
    // Scales that are not positive and finite count as 1 and are fitted.
    struct Case {
        const char* id;
        double scale;
        bool kept;
    };
    const Case cases[] = {
        {"tiny", 1e-12, false},     {"below the digits", 4e-16, true},
        {"far below", 1e-30, true}, {"zero", 0.0, false},
        {"NaN", kNaN, false},       {"infinite", kInf, false},
        {"negative", -1.0, false},
    };
    const double zooms[] = {0.37, 0.9, 1.1, 7.3};
    for (const Case& c : cases) {
        for (double z : zooms) {
            SCOPED_TRACE(::testing::Message() << c.id << " zoom " << z);
            m_drawing.m_dScale = c.scale;
            const double v = m_pView->FitZoomToUnits(z);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GT(v, 0.0);
            if (c.kept) {
                EXPECT_EQ(v, z);
            }
            if (z > 1.0)
                EXPECT_GE(v, 1.0);
            else
                EXPECT_LE(v, 1.0);
        }
    }
}

TEST_F(ViewZoomFactor, ExactFactorsAreNotFitted)
{
    // 100 % and any factor while fitting is off are kept as they are.
    m_pView->m_bZoomUpdate = 1;
    EXPECT_EQ(m_pView->FitZoomToUnits(1.0), 1.0);
    m_pView->m_bZoomUpdate = 0;
    const double zooms[] = {0.013, 0.9, 1.37, 7.0};
    for (double z : zooms) {
        SCOPED_TRACE(z);
        EXPECT_EQ(m_pView->FitZoomToUnits(z), z);
    }
}

TEST_F(ViewZoomFactor, ComboTextsGiveTheirFactor)
{
    struct Case {
        const char* id;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"percent", "150%", 1.5},
        {"plain", "150", 1.5},
        {"75%", "75%", 0.75},
        {"fraction", "12.5", 0.125},
        {"fraction with percent", "37.5%", 0.375},
        {"trailing point", "80.", 0.8},
        {"blanks", " 200 % ", 2.0},
        {"six digits", "999999", 9999.99},
        {"empty", "", 0.0},
        {"blank", "   ", 0.0},
        {"letters", "abc", 0.0},
        {"letters after", "150x", 0.0},
        {"minus", "-50", 0.0},
        {"plus", "+50", 0.0},
        {"exponent", "1e2", 0.0},
        {"exponent with percent", "1E2%", 0.0},
        {"inf", "inf", 0.0},
        {"nan", "nan", 0.0},
        {"hexadecimal", "0x10", 0.0},
        {"comma", "1,5", 0.0},
        {"leading point", ".5", 0.0},
        {"two percents", "50%%", 0.0},
        {"two numbers", "50 60", 0.0},
        {"very long",
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999",
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CVelmoraView::ParseZoomText(c.text), c.value);
    }
    EXPECT_EQ(CVelmoraView::ParseZoomText(nullptr), 0.0);
}

}  // namespace
