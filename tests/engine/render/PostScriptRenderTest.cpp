// PostScript output rendered by Ghostscript: a page with a filled
// quadrilateral, a wide stroke, a line end, a picture and a text in a
// re-encoded font, checked for the drawn colours at known points. Skipped
// when gs is not installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptFonts.h"
#include "engine/render/PostScriptWriter.h"
#include "tests/support/Require.h"
#include "tests/support/render/PostScriptTestUtil.h"

using pstestutil::Crlf;

namespace {

class PostScriptRenderTest : public pstestutil::PsWriterTest {};

using namespace pstestutil::pixels;

// The fixture's page is 721 pixels square at 72 dpi.
constexpr int kPageSide = 721;

TEST_F(PostScriptRenderTest, DrawnColoursLandWhereThePageSaysTheyShould)
{
    REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");

    PsFont font;
    font.strFaceName = "Liberation Sans";
    font.strBaseFont = "Helvetica";
    font.nCodePage = 1252;
    PsAddFont(static_cast<int>(PsFontKey(0, 0)), font);
    Open(false);

    // A red square, 254..762 in both directions.
    PsFillQuad(kRed, 254, 254, 762, 254, 762, 762, 254, 762);
    // A blue line 40 units (4 mm) wide along y = 1270, x 1016..2032.
    PsPathRecord line;
    line.points = {{1, 1016, 1270}, {1, 2032, 1270}};
    line.starts = {0, 2};
    PsPaintRecord paint;
    paint.nLinePattern = 1;
    paint.nLineColor = kBlue;
    paint.nLineWeight = 40;
    PsStrokePath(line, paint);
    // A filled black triangle pointing left from (1016, 254).
    PsLineEnd({{1, 1016, 254}, {1, 1270, 127}, {1, 1270, 381}}, 1, kBlack, 1);
    // A picture of two pixels, red then blue, 508 x 254 units with its
    // lower-left corner at (254, 2286).
    const BYTE pixels[6] = {0xFF, 0, 0, 0, 0, 0xFF};
    PsImageRecord image;
    image.x = 254;
    image.y = 2286;
    image.width = 508;
    image.height = 254;
    image.pData = pixels;
    image.nDataSize = sizeof pixels;
    image.nBytesPerRow = 6;
    image.nWidth = 2;
    image.nHeight = 1;
    PsDrawImage(image);
    // A capital E acute (byte C9 of code page 1252) in the re-encoded font.
    PsSetColor(kPurple);
    PsSelectFont(0, 144, 0);
    PsText(1270, 2286, "\xC9", 0, 0);
    std::string file = Finish();
    EXPECT_NE(std::string::npos,
              file.find(Crlf("/tvsfnt_LiberationSans_52__plain findfont 144 scalefont setfont\n")));
    EXPECT_NE(std::string::npos, file.find(Crlf(" 360 72 moveto (\\311) show \n")));

    std::string png = m_strDir + "/page.png";
    ASSERT_TRUE(pstestutil::RenderPng(m_strPath, png));
    pstestutil::PngPixels page(png);
    ASSERT_TRUE(page.IsValid());
    EXPECT_EQ(-1, page.At(kPageSide, 0));  // the page is 721 pixels wide
    EXPECT_NE(-1, page.At(kPageSide - 1, kPageSide - 1));
    struct Probe {
        const char* id;
        double x, y;  // page units
        long colour;
    };
    const Probe probes[] = {
        {"square", 508, 508, kRedPixel},
        {"square-corner-inside", 270, 270, kRedPixel},
        {"left-of-square", 230, 508, kWhitePixel},
        {"line-middle", 1524, 1270, kBluePixel},
        {"line-upper-edge", 1524, 1255, kBluePixel},
        {"above-line", 1524, 1230, kWhitePixel},
        {"triangle", 1220, 254, kBlackPixel},
        {"picture-left", 381, 2159, kRedPixel},
        {"picture-right", 635, 2159, kBluePixel},
        {"below-picture", 508, 2320, kWhitePixel},
        {"corner", 2500, 40, kWhitePixel},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(p.colour, page.At(PagePixelX(p.x), PagePixelY(p.y)));
    }
    // The glyph: purple pixels in the box above the baseline at (1270, 2286).
    int purple = 0;
    for (int y = PagePixelY(2286) - 100; y < PagePixelY(2286); ++y)
        for (int x = PagePixelX(1270); x < PagePixelX(1270) + 100; ++x)
            purple += page.At(x, y) == kPurplePixel;
    EXPECT_GT(purple, 1000);
    // The accent stands above the capital's height (about 0.72 em).
    int accent = 0;
    for (int y = PagePixelY(2286) - 140; y < PagePixelY(2286) - 108; ++y)
        for (int x = PagePixelX(1270); x < PagePixelX(1270) + 100; ++x)
            accent += page.At(x, y) == kPurplePixel;
    EXPECT_GT(accent, 20);
}

}  // namespace
