// The map view's scroll extent: the page with its desk margins, grown for
// objects outside the page on each side, held within ±2^30 pixels for
// objects far away, and sound for a damaged page size or drawing scale.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "tests/support/shapes/ShapeFixture.h"
#include "view/VelmoraView.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A drawing whose page size and scale the test sets.
class CSizedDrawing : public CTestDrawing {
public:
    double GetPageWidth() const override { return m_dWidth; }
    double GetPageHeight() const override { return m_dHeight; }
    double GetDrawingScale() const override { return m_dScale; }
    double m_dWidth = 2970.0;
    double m_dHeight = 2100.0;
    double m_dScale = 1.0;
};

// A view without a window showing a group whose bounds the test sets, at
// 0.4 pixels per unit and zoom 1, margins (100, 50).
class ViewPlacementExtent : public ::testing::Test {
protected:
    ViewPlacementExtent()
    {
        m_pView = std::make_unique<CVelmoraView>();
        CViewContext* pContext = m_pView->GetContext();
        pContext->SetDocument(&m_Drawing);
        pContext->SetResolutionX(0.4);
        pContext->SetResolutionY(0.4);
        pContext->SetZoom(1.0);
        pContext->UpdateScale();
        *pContext->GetScrollOffset() = CDPoint(100.0, 50.0);
        m_pView->m_pPageGroup = &m_Group;
    }
    ~ViewPlacementExtent() override { m_pView->m_pPageGroup = nullptr; }

    CSizedDrawing m_Drawing;
    CGroup m_Group;
    std::unique_ptr<CVelmoraView> m_pView;
};

TEST_F(ViewPlacementExtent, PageMarginsAndObjectsOutside)
{
    // The page is 1188 × 840 pixels; with the margins 1388 × 940. The right
    // margin ends at 1288 pixels from the page's left edge, the bottom one
    // at 890.
    struct Row {
        const char* id;
        CDPoint min;
        CDPoint max;
        CSize want;
    };
    const Row rows[] = {
        {"on-the-page", {0, 0}, {2970, 2100}, {1388, 940}},
        {"inside-right-margin", {0, 0}, {3200, 2100}, {1388, 940}},
        {"at-the-right-margin", {0, 0}, {3220, 2100}, {1388, 940}},
        {"50-px-right-of-margin", {0, 0}, {3345, 2100}, {1438, 940}},
        {"left-by-less-than-margin", {-200, 0}, {2970, 2100}, {1388, 940}},
        {"left-by-the-margin", {-250, 0}, {2970, 2100}, {1388, 940}},
        {"left-60-px-past-margin", {-400, 0}, {2970, 2100}, {1448, 940}},
        {"30-px-below-margin", {0, 0}, {2970, 2300}, {1388, 970}},
        {"50-px-above-margin", {0, -250}, {2970, 2100}, {1388, 990}},
        {"every-side", {-400, -250}, {3345, 2300}, {1498, 1020}},
        {"far-right-held", {0, 0}, {1e300, 2100}, {1 << 30, 940}},
        {"far-left-held", {-1e300, 0}, {2970, 2100}, {1 << 30, 940}},
        {"both-far-held", {-1e300, -1e300}, {1e300, 1e300}, {1 << 30, 1 << 30}},
        {"infinite-held", {-kInf, 0}, {kInf, 2100}, {1 << 30, 940}},
        {"nan-bounds-ignored", {kNaN, kNaN}, {kNaN, kNaN}, {1388, 940}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Group.SetBounds(row.min, row.max);
        const CSize ext = m_pView->CalcScrollExtent();
        EXPECT_EQ(ext.cx, row.want.cx);
        EXPECT_EQ(ext.cy, row.want.cy);
    }
}

TEST_F(ViewPlacementExtent, ObjectCoordinatesAreScaledByTheDrawingScale)
{
    // At scale 2 an object at x = 6690 lies at 1338 pixels: 50 past the
    // right margin.
    m_Drawing.m_dScale = 2.0;
    m_pView->GetContext()->UpdateScale();
    m_Group.SetBounds(CDPoint(0, 0), CDPoint(6690, 4200));
    EXPECT_EQ(m_pView->CalcScrollExtent(), CSize(1438, 940));
}

TEST_F(ViewPlacementExtent, WithoutAGroupOnlyThePage)
{
    m_Group.SetBounds(CDPoint(-1e6, -1e6), CDPoint(1e6, 1e6));
    m_pView->m_pPageGroup = nullptr;
    EXPECT_EQ(m_pView->CalcScrollExtent(), CSize(1388, 940));
}

TEST_F(ViewPlacementExtent, DamagedPageOrScale)
{
    struct Row {
        const char* id;
        double dWidth;
        double dHeight;
        double dScale;
        CSize want;
    };
    // A damaged side is no page: only the margins; a damaged scale is 1.
    const Row rows[] = {
        {"zero-page", 0, 0, 1, {200, 100}},           {"negative-width", -2970, 2100, 1, {200, 940}},
        {"nan-height", 2970, kNaN, 1, {1388, 100}},   {"infinite-page", kInf, kInf, 1, {200, 100}},
        {"scale-zero", 2970, 2100, 0, {1388, 940}},   {"scale-negative", 2970, 2100, -1, {1388, 940}},
        {"scale-nan", 2970, 2100, kNaN, {1388, 940}}, {"scale-infinite", 2970, 2100, kInf, {1388, 940}},
    };
    m_Group.SetBounds(CDPoint(0, 0), CDPoint(100, 100));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Drawing.m_dWidth = row.dWidth;
        m_Drawing.m_dHeight = row.dHeight;
        m_Drawing.m_dScale = row.dScale;
        m_pView->GetContext()->UpdateScale();
        EXPECT_EQ(m_pView->CalcScrollExtent(), row.want);
    }
}

TEST(ViewPlacementClamp, PixelValuesAreTruncatedAndHeld)
{
    struct Row {
        const char* id;
        double dValue;
        int nWant;
    };
    const Row rows[] = {
        {"positive-fraction", 10.9, 10},       {"negative-fraction", -10.9, -10},
        {"limit", 1073741824.0, 1 << 30},      {"above", 5e9, 1 << 30},
        {"below", -5e9, -(1 << 30)},           {"infinite", kInf, 1 << 30},
        {"minus-infinite", -kInf, -(1 << 30)}, {"nan", kNaN, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CVelmoraView::ClampScrollPixels(row.dValue), row.nWant);
    }
}

TEST(ViewPlacementFirstZoom, LargestZoomThatKeepsThePageWithinTheBars)
{
    struct Row {
        const char* id;
        double W;
        double H;
        double ppx;
        double ppy;
        double dWant;
    };
    const Row rows[] = {
        // 32767 / 2300 = 14.246: 14.24, then capped at 100 %.
        {"2100-units-capped", 2100, 2100, 1, 1, 1.0},
        // 32767 / 40200 = 0.8151.
        {"wide-page", 40000, 2100, 1, 1, 0.81},
        {"tall-page-decides", 2100, 40000, 1, 1, 0.81},
        {"resolution-decides", 2100, 2100, 20, 20, 0.71},
        // 32767 / (0.4 * 10000200) = 0.0082: raised to the lower limit.
        {"huge-page", 1e7, 1e7, 0.4, 0.4, 0.01},
        {"zero-page", 0, 0, 0.4, 0.4, 1.0},
        {"zero-resolution", 2100, 2100, 0, 0, 1.0},
        {"nan-resolution", 2100, 2100, kNaN, kNaN, 1.0},
        {"infinite-page", kInf, kInf, 0.4, 0.4, 0.01},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_DOUBLE_EQ(CVelmoraView::GetFirstZoom(row.W, row.H, row.ppx, row.ppy), row.dWant);
    }
}

}  // namespace
