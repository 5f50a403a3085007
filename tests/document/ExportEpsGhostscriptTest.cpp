// EPS files of a document's page rendered by Ghostscript and probed: each
// shape lands in its colour where the page puts it, the selected objects'
// file holds them alone, a dashed outline keeps its stroked arrowheads
// solid, and text in fonts that travel in the file is drawn. Skipped when
// Ghostscript is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/Page.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/LineEnd.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/document/EpsExportFixture.h"
#include "tests/support/Require.h"
#include "tests/support/render/PostScriptTestUtil.h"

namespace doctest {
namespace {

constexpr int kRedIndex = 20;  // palette indexes the tests colour
constexpr int kBlueIndex = 21;
constexpr int kGreenIndex = 22;
constexpr long kRedPixel = 0xFF0000;
constexpr long kBluePixel = 0x0000FF;
constexpr long kGreenPixel = 0x00FF00;
constexpr long kWhitePixel = 0xFFFFFF;

class EpsGhostscriptTest : public EpsExportTest {
protected:
    void SetUp() override
    {
        EpsExportTest::SetUp();
        COLORREF* pPalette = m_pDoc->GetDrawing()->GetPalette();
        pPalette[kRedIndex] = RGB(255, 0, 0);
        pPalette[kBlueIndex] = RGB(0, 0, 255);
        pPalette[kGreenIndex] = RGB(0, 255, 0);
    }

    CShape* AddFilledBox(double left, double top, double w, double h, int nColor)
    {
        CShape* pShape = AddBox(left, top, w, h);
        pShape->GetFillRecord()->FillColor.SetValue(static_cast<BYTE>(nColor));
        pShape->GetLineFormat()->LineColor = static_cast<BYTE>(nColor);
        return pShape;
    }

    // Exports, renders at 72 dpi and keeps the pixels; false on any failure.
    bool Render(const std::string& name, const CEpsExportInfo& options)
    {
        if (!Export(name, options))
            return false;
        const std::string png = PathOf(name + ".png");
        if (!pstestutil::RenderPng(PathOf(name), png))
            return false;
        m_pPixels = std::make_unique<pstestutil::PngPixels>(png);
        m_Box = m_Writer.m_PageBox;
        return m_pPixels->IsValid();
    }

    // The pixel a page point lands on: the writer puts the page box's left
    // and top at the file's origin and height, 72/254 points per unit.
    long At(double x, double y) const
    {
        const double k = 72.0 / 254.0;
        const double dX = (x - m_Box.left) * k;
        const double dY = (m_Box.top - y) * k;
        return m_pPixels->At(static_cast<int>(std::floor(dX)),
                             m_pPixels->Height() - 1 - static_cast<int>(std::floor(dY)));
    }

    std::unique_ptr<pstestutil::PngPixels> m_pPixels;
    CDRect m_Box;  // left, top, width, height
};

struct Probe {
    const char* id;
    double x;
    double y;
    long color;
};

TEST_F(EpsGhostscriptTest, EachRegionShowsItsShapesWhereThePagePutsThem)
{
    REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");
    m_pDoc->GetDrawing()->SetPageWidth(2100);
    m_pDoc->GetDrawing()->SetPageHeight(2970);
    AddFilledBox(400, 800, 400, 300, kRedIndex);
    CShape* pBlue = AddFilledBox(1200, 1000, 300, 300, kBlueIndex);
    Relayout();
    m_pView->m_Selection = {pBlue};

    struct Row {
        const char* id;
        int nObjects;
        std::vector<Probe> probes;
    };
    const Row rows[] = {
        {"whole page",
         CEpsExportInfo::kWholePage,
         {{"red", 600, 950, kRedPixel},
          {"blue", 1350, 1150, kBluePixel},
          {"between", 1000, 950, kWhitePixel},
          {"above", 600, 700, kWhitePixel}}},
        {"all objects",
         CEpsExportInfo::kAllObjects,
         {{"red", 600, 950, kRedPixel},
          {"blue", 1350, 1150, kBluePixel},
          {"between", 1000, 950, kWhitePixel}}},
        {"selected objects",
         CEpsExportInfo::kSelectedObjects,
         {{"blue", 1350, 1150, kBluePixel}, {"blue corner", 1220, 1280, kBluePixel}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(Render(std::string(row.id) + ".eps", Options(row.nObjects)));
        for (const Probe& probe : row.probes) {
            SCOPED_TRACE(probe.id);
            EXPECT_EQ(At(probe.x, probe.y), probe.color);
        }
    }
    // The selection's file holds the blue box alone: the red box would lie
    // left of its origin, and nothing red is drawn anywhere.
    int nRed = 0;
    for (int y = 0; y < m_pPixels->Height(); ++y) {
        for (int x = 0; x < 200; ++x)
            nRed += m_pPixels->At(x, y) == kRedPixel ? 1 : 0;
    }
    EXPECT_EQ(nRed, 0);
}

TEST_F(EpsGhostscriptTest, DashedOutlinesKeepTheirStrokedArrowheadsSolid)
{
    REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");
    // A dashed line, then a dashed line ending in a large stroked arrowhead:
    // line ends are written before their outline, after the previous
    // shape's dashed outline.
    for (double y : {600.0, 1200.0}) {
        CShape* pLine = AddLine({CDPoint(300, y), CDPoint(1800, y)});
        CLineFormat& line = *pLine->GetLineFormat();
        line.LinePattern = 15;  // short dashes, long gaps
        line.LineWeight = 20;
        line.LineColor = static_cast<BYTE>(kGreenIndex);
    }
    CShape* pArrow = static_cast<CShape*>(m_pRoot->GetMember(1));
    pArrow->GetLineFormat()->LineEnd = 19;
    pArrow->GetLineFormat()->LineEndSize = 4;
    Relayout();

    ASSERT_TRUE(Render("arrows.eps", Options(CEpsExportInfo::kWholePage)));

    // The dashes are there: along the line some pixels are gaps.
    int nGaps = 0;
    for (double x = 400; x < 1400; x += 2)
        nGaps += At(x, 1200) == kWhitePixel ? 1 : 0;
    EXPECT_GT(nGaps, 50) << "the outline is dashed";

    // Every point of the arrowhead's outline is painted.
    std::vector<PsPoint> points;
    int nKind = -1;
    CGeometry* pSection = pArrow->GetSection(0);
    ASSERT_NE(pSection, nullptr);
    ASSERT_GE(pSection->GetEndLineEnd()->ComputeOutline(points, nKind), 3);
    int nSamples = 0;
    int nUnpainted = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const PsPoint& a = points[i];
        const PsPoint& b = points[i + 1];
        for (double t = 0.1; t <= 0.9; t += 0.05) {
            ++nSamples;
            if (At(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t) != kGreenPixel)
                ++nUnpainted;
        }
    }
    EXPECT_GT(nSamples, 20);
    EXPECT_EQ(nUnpainted, 0) << "the arrowhead's outline is solid";
}

TEST_F(EpsGhostscriptTest, TextIsDrawnWithResidentAndEmbeddedFonts)
{
    REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");
    const int nFont = AddFont("Liberation Sans");
    CShape* pShape = AddBox(300, 800, 1200, 400);
    pShape->GetFillRecord()->FillPattern = 0;
    pShape->GetLineFormat()->LinePattern = 0;
    SetText(*pShape, "HHHHHH", nFont, 0, 72);
    Relayout();

    for (BYTE nEmbed : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(nEmbed);
        CEpsExportInfo options = Options(CEpsExportInfo::kAllObjects);
        options.embedFonts = nEmbed;
        const std::string name = nEmbed != 0 ? "embedded.eps" : "resident.eps";
        ASSERT_TRUE(Render(name, options));
        EXPECT_EQ(pstestutil::GhostscriptErrors(PathOf(name)), "");
        // The box's middle third holds the letters' dark strokes.
        int nDark = 0;
        for (double y = 800 + 400.0 / 3; y < 800 + 800.0 / 3; y += 4) {
            for (double x = 300; x < 1500; x += 4)
                nDark += At(x, y) == 0 ? 1 : 0;
        }
        EXPECT_GT(nDark, 100) << "letters are drawn";
        if (nEmbed != 0) {
            EXPECT_NE(ReadFile(PathOf(name)).find("/FontType 3"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace doctest
