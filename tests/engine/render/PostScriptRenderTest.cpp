// PostScript output rendered by Ghostscript: a page with a filled
// quadrilateral, a wide stroke, a line end, a picture and a text in a
// re-encoded font, checked for the drawn colours at known points, and
// stroked line ends drawn solid after a dashed line. Skipped when gs is not
// installed.
#include <gtest/gtest.h>

#include <cmath>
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

TEST_F(PostScriptRenderTest, StrokedLineEndsAreSolidAfterADashedLine)
{
    REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");
    Open(false);

    // A line dashed 50 points on, 50 off: its dash stays set for what
    // follows unless that sets its own.
    PsPathRecord line;
    line.points = {{1, 254, 127}, {1, 2286, 127}};
    line.starts = {0, 2};
    PsPaintRecord paint;
    paint.nLinePattern = 7;
    paint.nLineColor = kBlue;
    paint.nLineWeight = 10;
    PsStrokePath(line, paint);

    // Each kind of figure that strokes, red, 10 units (2.8 points) wide.
    // Every edge probed below is far longer than a dash.
    PsLineEnd({{1, 254, 508}, {1, 1016, 508}, {1, 1016, 1270}, {1, 254, 1270}}, 2, kRed, 10);
    PsLineEnd({{1, 1270, 508}, {1, 2286, 508}, {1, 1270, 1270}}, 130, kRed, 10);
    // A triangle, then a circle about (1778, 1905) of radius 1016 x 10/72
    // points.
    PsLineEnd({{1, 254, 1524}, {1, 1016, 1524}, {1, 1016, 2286}, {1, 1778, 1397}, {1, 1778, 2413}}, 66, kRed,
              10);
    std::string png = m_strDir + "/page.png";
    Finish();
    ASSERT_TRUE(pstestutil::RenderPng(m_strPath, png));
    pstestutil::PngPixels page(png);
    ASSERT_TRUE(page.IsValid());

    // Red at the point or a pixel beside it (the stroke is three pixels
    // wide, its centre within a pixel of the probe).
    auto redNear = [&](double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (page.At(PagePixelX(x) + dx, PagePixelY(y) + dy) == kRedPixel)
                    return true;
        return false;
    };
    struct Edge {
        const char* id;
        double x0, y0, x1, y1;  // page units, the probes run between them
    };
    const Edge edges[] = {
        {"outline-top", 300, 508, 970, 508},       {"outline-right", 1016, 550, 1016, 1220},
        {"fan-first-line", 1320, 508, 2240, 508},  {"fan-second-line", 1270, 550, 1270, 1220},
        {"dot-outline-top", 300, 1524, 970, 1524},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.id);
        for (int i = 0; i <= 40; ++i) {
            const double x = e.x0 + (e.x1 - e.x0) * i / 40;
            const double y = e.y0 + (e.y1 - e.y0) * i / 40;
            EXPECT_TRUE(redNear(x, y)) << "at " << x << ", " << y;
        }
    }
    // The circle, all the way round.
    constexpr double kPi = 3.14159265358979323846;
    const double dRadius = 1016.0 * 10.0 / 72.0 * 254.0 / 72.0;
    for (int degrees = 0; degrees < 355; degrees += 5) {
        SCOPED_TRACE(degrees);
        const double a = degrees * kPi / 180.0;
        EXPECT_TRUE(redNear(1778 + dRadius * std::cos(a), 1905 + dRadius * std::sin(a)));
    }
    // The dashed line keeps its gaps: white between its first two dashes
    // (50 points from its start is 176 units).
    EXPECT_EQ(kWhitePixel, page.At(PagePixelX(254 + 264), PagePixelY(127)));
    EXPECT_EQ(kBluePixel, page.At(PagePixelX(254 + 88), PagePixelY(127)));
}

}  // namespace
