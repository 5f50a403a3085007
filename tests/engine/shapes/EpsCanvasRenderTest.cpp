// A page of shapes written by the EPS canvas and rendered by Ghostscript:
// the colours of fills, shadows, outlines, line ends and text backgrounds
// land where the page puts them.
#include <gtest/gtest.h>

#include <string>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/PostScriptWriter.h"
#include "engine/shapes/EpsCanvas.h"
#include "engine/shapes/TextBlock.h"
#include "tests/engine/shapes/EpsCanvasFixture.h"
#include "tests/support/Require.h"

namespace epstest {
namespace {

using namespace pstestutil::pixels;

TEST_F(EpsCanvasTest, RenderedPageShowsEachPartInItsColour)
{
    REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");

    // A red box 300..900 x 300..700 with a blue shadow 100 units down and
    // right, outlined in black 10 units wide.
    CShape* pBox = AddShape();
    AddPolyline(
        *pBox,
        {CDPoint(300, 300), CDPoint(900, 300), CDPoint(900, 700), CDPoint(300, 700), CDPoint(300, 300)},
        true);
    pBox->GetLineFormat()->LineWeight = 10;
    CFillRecord& fill = *pBox->GetFillRecord();
    fill.FillPattern = 1;
    fill.FillColor.SetValue(static_cast<BYTE>(kRed));
    fill.ShadowPattern = 1;
    fill.ShadowColor = static_cast<BYTE>(kBlue);
    // A purple line 1200..2000 at y = 1500, 40 units wide, ending in a
    // large filled arrowhead at x = 2000, with a blue shadow.
    CShape* pLine = AddShape();
    AddPolyline(*pLine, {CDPoint(1200, 1500), CDPoint(2000, 1500)});
    CLineFormat& line = *pLine->GetLineFormat();
    line.LineColor = static_cast<BYTE>(kPurple);
    line.LineWeight = 40;
    line.LineEnd = 4;
    line.LineEndSize = 4;
    pLine->GetFillRecord()->ShadowPattern = 1;
    pLine->GetFillRecord()->ShadowColor = static_cast<BYTE>(kBlue);
    // White text on a blue background, its box 0..600 x 1800..2100.
    CShape* pText = AddShape();
    pText->GetLineFormat()->LinePattern = 0;
    SetText(*pText, "MMMM", 0, kWhite, 24);
    CTextBlock* pBlock = pText->GetTextBlock(0);
    pBlock->GetTextBkgndCell()->SetValue(static_cast<BYTE>(kBlue + 1));
    pBlock->TextOriginY.SetValue(1950.0);
    pBlock->UpdateBox();

    Open(false);
    for (CPaint* pShape :
         {static_cast<CPaint*>(pBox), static_cast<CPaint*>(pLine), static_cast<CPaint*>(pText)})
        ExportShapePostScript(pShape, 100, 100, &m_Page.m_Drawing, 0);
    Finish();
    const std::string png = m_strDir + "/page.png";
    ASSERT_TRUE(pstestutil::RenderPng(m_strPath, png));
    pstestutil::PngPixels pixels(png);
    ASSERT_TRUE(pixels.IsValid());

    struct Probe {
        const char* id;
        double x;
        double y;
        long color;
    };
    const CDPoint textMin = pBlock->GetTextExtentMin();
    const Probe probes[] = {
        {"box-inside", 600, 500, kRedPixel},
        {"box-shadow-right", 950, 750, kBluePixel},
        {"box-shadow-below", 500, 770, kBluePixel},
        {"box-outline", 900, 500, kBlackPixel},
        {"outside", 1100, 300, kWhitePixel},
        {"line", 1500, 1500, kPurplePixel},
        {"line-shadow", 1500, 1600, kBluePixel},
        {"arrowhead", 1940, 1500 + 25, kPurplePixel},
        {"above-line", 1500, 1400, kWhitePixel},
        {"text-background", textMin.x + 4, 1800 + textMin.y + 4, kBluePixel},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.id);
        EXPECT_EQ(probe.color, pixels.At(PagePixelX(probe.x), PagePixelY(probe.y)));
    }
}

}  // namespace
}  // namespace epstest
