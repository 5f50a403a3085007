// Area fills of the PostScript writer: the exact text of a solid fill, a
// tile pattern, a hatch in pattern-line mode and both forms of graded fill;
// the fills that write nothing; every pattern in both modes accepted by
// Ghostscript; rendered pages checked for the colours at known points; and
// an EPS file with line-mode fills that keeps to the clip of a document
// placing it.
#include "engine/render/PostScriptFill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptWriter.h"
#include "platform/base/Printf.h"
#include "tests/engine/render/GhostscriptPixels.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"
#include "tests/support/render/PostScriptTestUtil.h"

using pstestutil::Crlf;

namespace {

// The fixture's page is 2540 page units (720 points) square with its origin
// at the top left: page (x, y) is the point (x * 72/254, 720 - y * 72/254).
constexpr double kUnitsPerPoint = 254.0 / 72.0;

// A rectangle given in points (x0 left, y0 bottom), as the path of one
// shape: one closed subpath of four corners, its box the page-unit extremes.
PsPathRecord Rect(double x0, double y0, double x1, double y1)
{
    auto px = [](double x) { return x * kUnitsPerPoint; };
    auto py = [](double y) { return (720 - y) * kUnitsPerPoint; };
    PsPathRecord path;
    path.bFilling = 1;
    const double xs[4] = {x0, x1, x1, x0};
    const double ys[4] = {y1, y1, y0, y0};
    for (int i = 0; i < 4; ++i) {
        PsPoint p;
        p.x = px(xs[i]);
        p.y = py(ys[i]);
        path.points.push_back(p);
    }
    path.starts = {0, 4};
    path.lower.x = px(x0);
    path.lower.y = py(y1);
    path.upper.x = px(x1);
    path.upper.y = py(y0);
    return path;
}

PsPaintRecord Paint(int pattern, unsigned fill, unsigned background)
{
    PsPaintRecord paint;
    paint.nFillPattern = pattern;
    paint.nFillColor = int(fill);
    paint.nPatternColor = int(background);
    return paint;
}

// The path text of Rect(72, 504, 288, 648).
const char* const kRectPath = "72 648 moveto \n"
                              "288 648  lineto\n"
                              "288 504  lineto\n"
                              "72 504  lineto\n";

std::string BaseFill(const char* color)
{
    return std::string("newpath\n0.1 setlinewidth\n") + color + " setrgbcolor\n" + kRectPath
        + "closepath\neofill\n";
}

class PsFillTest : public pstestutil::PsWriterTest {
protected:
    // The drawing of one EPS page with the fill, in the given modes.
    std::string FillBody(const PsPathRecord& path, const PsPaintRecord& paint, bool patternLines = false,
                         bool gradientLines = false)
    {
        std::string file = Export([&] {
            pswrite.m_bPatternLines = patternLines;
            pswrite.m_bGradientLines = gradientLines;
            EXPECT_EQ(0, PsPolygon(path, paint));
        });
        return Body(file);
    }
};

TEST_F(PsFillTest, SolidFillUsesTheFillColourAndNothingElse)
{
    // Colour 9 lies past the table: it would be black, but a solid fill
    // never shows the pattern colour.
    EXPECT_EQ(Crlf(BaseFill("1 1 1")), FillBody(Rect(72, 504, 288, 648), Paint(1, kWhite, 9)));
}

TEST_F(PsFillTest, TilePatternPaintsTheInvertedTileOverTheBackground)
{
    const std::string expected = BaseFill("0 0 1")
        + "newpath\n"
          "0.1 setlinewidth\n"
          "1 0 0 \n"
          "/velm_patdict\n"
          "<< /PatternType 1\n"
          "   /PaintType 2\n"
          "\t  /TilingType 1\n"
          "   /BBox [ 0 0 8 8]\n"
          "   /XStep 8\n"
          "   /YStep 8\n"
          "   /PaintProc\n"
          "     {\n"
          "      gsave\n"
          " 0 0 translate  8 8 scale\n"
          " 8 8 true [8 0 0 -8 0 8]\n"
          " { < 1010101010101010 > } imagemask\n"
          "     grestore } bind\n"
          ">> def \n"
          "velm_patdict matrix makepattern\n"
          "/velm_pattern_02d exch def\n"
          "velm_pattern_02d setpattern\n"
        + kRectPath + "closepath\neofill\n";
    EXPECT_EQ(Crlf(expected), FillBody(Rect(72, 504, 288, 648), Paint(3, kRed, kBlue)));
}

TEST_F(PsFillTest, HatchInPatternLineModeIsClippedStrokes)
{
    // 30 points high: lines at y0 + 8, + 16 and + 24.
    const std::string path = "72 648 moveto \n288 648  lineto\n288 618  lineto\n72 618  lineto\n";
    const std::string expected = "newpath\n0.1 setlinewidth\n0 0 1 setrgbcolor\n" + path
        + "closepath\neofill\n"
          "gsave\n"
          "newpath\n"
          "0.1 setlinewidth\n"
          "[ ] 0 setdash\n"
        + path
        + "closepath\n"
          "eoclip\n"
          "1 0 0 setrgbcolor\n"
          "clippath\n"
          "newpath\n"
          "0.283465 setlinewidth\n"
          " 72 626 moveto \n 288 626 lineto \n"
          " 72 634 moveto \n 288 634 lineto \n"
          " 72 642 moveto \n 288 642 lineto \n"
          "stroke\n"
          "grestore\n";
    EXPECT_EQ(Crlf(expected), FillBody(Rect(72, 618, 288, 648), Paint(2, kRed, kBlue), true));
}

TEST_F(PsFillTest, GradientInLineModeIsBandsFromPatternToFillColour)
{
    // 25 points wide: bands at x0, x0 + 10 and x0 + 20, the first in the
    // pattern colour (blue), the weights moving by 10/25 per band.
    std::string body = FillBody(Rect(72, 504, 97, 648), Paint(50, kRed, kBlue), false, true);
    const std::string path = "72 648 moveto \n97 648  lineto\n97 504  lineto\n72 504  lineto\n";
    const std::string expected = "newpath\n0.1 setlinewidth\n0 0 1 setrgbcolor\n" + path
        + "closepath\neofill\n"
          "gsave\nnewpath\n0.1 setlinewidth\n[ ] 0 setdash\n"
        + path
        + "closepath\n"
          "eoclip\n"
          "11.3386 setlinewidth\n"
          "0 0 1 setrgbcolor\n"
          " 72 504 moveto \n72 648 lineto\nstroke\n"
          "0.4 0 0.6 setrgbcolor\n"
          " 82 504 moveto \n82 648 lineto\nstroke\n"
          "0.8 0 0.196078 setrgbcolor\n"
          " 92 504 moveto \n92 648 lineto\nstroke\n"
          "grestore\n";
    EXPECT_EQ(Crlf(expected), body);
}

TEST_F(PsFillTest, GradientAsShadingRunsFromFillToPatternColour)
{
    const std::string expected = BaseFill("0 0 1")
        + "newpath\n"
          "0.1 setlinewidth\n"
          "/tv_grad_fill\n"
          "<< \n"
          "   /PatternType 2\n"
          "   /Shading \n"
          "   << \n"
          "      /ShadingType 2\n"
          "      /ColorSpace /DeviceRGB\n"
          "      /AntiAlias true\n"
          "      /Coords [ 72 576 288 576]\n"
          "      /Extend [ true true]\n"
          "      /Function \n"
          "        << \n"
          "           /FunctionType 0\n"
          "           /Domain [ 0 1 ]\n"
          " \t\t   /Range [ 0 1 0 1 0 1]\n"
          "           /DataSource <\n"
          "              80 00 FF\n"
          "              00 00 FF\n"
          "           >\n"
          "           /BitsPerSample 8\n"
          "           /Size [ 2 ]\n"
          "        >> \n"
          "   >> \n"
          ">> def \n"
          "tv_grad_fill matrix makepattern\n"
          "/velm_grad_inst exch def\n"
          "velm_grad_inst setpattern\n"
        + kRectPath + "closepath\neofill\n";
    EXPECT_EQ(Crlf(expected), FillBody(Rect(72, 504, 288, 648), Paint(50, kPurple, kBlue)));
}

TEST_F(PsFillTest, ShadingAxisFollowsTheCode)
{
    const struct {
        const char* id;
        int code;
        const char* coords;
    } cases[] = {
        {"left-to-right", 50, "[ 72 576 288 576]"},
        {"right-to-left", 51, "[ 288 576 72 576]"},
        {"bottom-to-top", 52, "[ 180 648 180 504]"},
        {"top-to-bottom", 53, "[ 180 504 180 648]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string body = FillBody(Rect(72, 504, 288, 648), Paint(c.code, kRed, kBlue));
        EXPECT_NE(std::string::npos, body.find(std::string("/Coords ") + c.coords)) << body;
        TearDown();
        SetUp();
    }
}

TEST_F(PsFillTest, FillsThatWriteNothing)
{
    const struct {
        const char* id;
        bool filling;
        int pattern;
    } cases[] = {
        {"filling-flag-clear", false, 3},
        {"pattern-0", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PsPathRecord path = Rect(72, 504, 288, 648);
        path.bFilling = c.filling ? 1 : 0;
        EXPECT_EQ("", FillBody(path, Paint(c.pattern, kRed, kBlue)));
        TearDown();
        SetUp();
    }
}

TEST_F(PsFillTest, PatternsWithoutFigureAreOnlyTheBaseFill)
{
    // Codes past the graded fills have neither tile nor figure.
    EXPECT_EQ(Crlf(BaseFill("0 0 1")), FillBody(Rect(72, 504, 288, 648), Paint(54, kRed, kBlue)));
}

TEST_F(PsFillTest, PatternsPastTheTilesDrawTheDiagonalsInBothModes)
{
    for (bool lines : {false, true}) {
        SCOPED_TRACE(lines ? "line mode" : "dictionary mode");
        std::string body = FillBody(Rect(72, 504, 288, 648), Paint(45, kRed, kBlue), lines);
        EXPECT_NE(std::string::npos,
                  body.find(Crlf(" 72 504 moveto \n 288 648 lineto \n 72 648 moveto \n 288 504 lineto \n")))
            << body;
        EXPECT_EQ(std::string::npos, body.find("makepattern"));
        TearDown();
        SetUp();
    }
}

TEST_F(PsFillTest, ShadowHatchFollowsTheMovedPath)
{
    // The path moved 10 points right and down: the hatch box moves with it.
    PsPathRecord path = Rect(72, 504, 288, 648);
    path.dOffsetX = 10 * kUnitsPerPoint;
    path.dOffsetY = 10 * kUnitsPerPoint;
    std::string body = FillBody(path, Paint(3, kRed, kBlue), true);
    EXPECT_NE(std::string::npos, body.find(Crlf(" 90 494 moveto \n 90 638 lineto \n"))) << body;
}

TEST_F(PsFillTest, GradientOfZeroWidthGetsOneBand)
{
    std::string body = FillBody(Rect(72, 504, 72, 648), Paint(51, kRed, kBlue), false, true);
    EXPECT_NE(std::string::npos,
              body.find(Crlf("1 0 0 setrgbcolor\n 72 504 moveto \n72 648 lineto\nstroke\n")))
        << body;
    EXPECT_EQ(std::string::npos, body.find(Crlf(" 82 504 moveto")));
}

TEST(PsFillClosed, WritesNothingWhileNoFileIsOpen)
{
    PsResetForTests();
    std::string dir = testenv::MakeTempDir("psfill-closed");
    PsSetFileName((dir + "/missing/out.eps").c_str());
    EXPECT_EQ(-1, PsOpen());
    PsPathRecord path = Rect(72, 504, 288, 648);
    EXPECT_EQ(-1, PsPolygon(path, Paint(3, 1, 2)));
    EXPECT_EQ(-1, PsClose());
    EXPECT_EQ("", testenv::ReadFile(dir + "/missing/out.eps"));
    PsResetForTests();
}

TEST(PsFillTiles, TilesOfTheTable)
{
    const BYTE* tile = PsHatchTile(3);
    ASSERT_NE(nullptr, tile);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0xEF, tile[i]);
    EXPECT_EQ(0x80, PsHatchTile(37)[7]);
    EXPECT_EQ(nullptr, PsHatchTile(1));
    EXPECT_EQ(nullptr, PsHatchTile(39));
}

// --- Ghostscript ---------------------------------------------------------

class PsFillGhostscript : public pstestutil::PsWriterTest {
protected:
    void SetUp() override
    {
        REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");
        PsWriterTest::SetUp();
    }

    // A page of every pattern 1 to 53 in a grid of small shapes, the second
    // shape of each code a triangle so that the clip is not a box.
    std::string AllPatterns(bool patternLines, bool gradientLines, bool eps)
    {
        return Export(
            [&] {
                pswrite.m_bPatternLines = patternLines;
                pswrite.m_bGradientLines = gradientLines;
                for (int code = 1; code <= 53; ++code) {
                    double x = 20 + ((code - 1) % 8) * 85;
                    double y = 20 + ((code - 1) / 8) * 100;
                    PsPathRecord rect = Rect(x, y, x + 40, y + 45);
                    EXPECT_EQ(0, PsPolygon(rect, Paint(code, kRed, kWhite)));
                    PsPathRecord tri = Rect(x + 42, y, x + 80, y + 90);
                    tri.points.erase(tri.points.begin() + 1);
                    tri.starts = {0, 3};
                    EXPECT_EQ(0, PsPolygon(tri, Paint(code, kBlue, kWhite)));
                }
            },
            eps);
    }
};

TEST_F(PsFillGhostscript, EveryPatternInEveryModeIsAccepted)
{
    const struct {
        const char* id;
        bool patternLines, gradientLines, eps;
    } cases[] = {
        {"dictionaries-eps", false, false, true},
        {"lines-eps", true, true, true},
        {"dictionaries-ps", false, false, false},
        {"lines-ps", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string file = AllPatterns(c.patternLines, c.gradientLines, c.eps);
        // Line modes need no language level 2 operator.
        EXPECT_EQ(c.patternLines, file.find("makepattern") == std::string::npos);
        EXPECT_EQ("", pstestutil::GhostscriptErrors(m_strPath));
        TearDown();
        SetUp();
    }
}

struct PixelCase {
    const char* id;
    int x, y;  // points from the bottom left
    long expected;
};

void ExpectPixels(const std::string& png, const std::vector<PixelCase>& cases)
{
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.id);
        long pixel = PixelAt(png, c.x, c.y);
        EXPECT_EQ(c.expected, pixel) << std::hex << pixel;
    }
}

TEST_F(PsFillGhostscript, RenderedHatchesShowTheFigureOverTheBackground)
{
    Export([&] {
        // Vertical hatch as a tile (the tile's figure is pixel column 3 of
        // every 8 from the page's origin) and as clipped strokes (every 8
        // points from the box's left edge, a point wide).
        EXPECT_EQ(0, PsPolygon(Rect(72, 504, 288, 648), Paint(3, kRed, kBlue)));
        pswrite.m_bPatternLines = true;
        EXPECT_EQ(0, PsPolygon(Rect(72, 72, 288, 216), Paint(3, kRed, kBlue)));
        // Solid fill.
        pswrite.m_bPatternLines = false;
        EXPECT_EQ(0, PsPolygon(Rect(400, 504, 500, 648), Paint(1, kPurple, kBlue)));
    });
    std::string png = m_strDir + "/hatch.png";
    ASSERT_TRUE(pstestutil::RenderPng(m_strPath, png));
    const long red = 0xFF0000, blue = 0x0000FF, white = 0xFFFFFF, purple = 0x8000FF;
    ExpectPixels(png,
                 {
                     {"tile-figure", 91, 600, red},
                     {"tile-figure-next", 99, 600, red},
                     {"tile-background", 95, 600, blue},
                     {"tile-outside", 60, 600, white},
                     {"line-figure", 80, 150, red},
                     {"line-figure-next", 88, 150, red},
                     {"line-background", 84, 150, blue},
                     {"line-clipped-away", 80, 230, white},
                     {"solid", 450, 580, purple},
                 });
}

TEST_F(PsFillGhostscript, RenderedGradientsRunBetweenTheirColours)
{
    Export([&] {
        // Shading: the fill colour (red) on the left, the pattern colour
        // (blue) on the right. Bands: the pattern colour on the left.
        EXPECT_EQ(0, PsPolygon(Rect(72, 504, 288, 648), Paint(50, kRed, kBlue)));
        pswrite.m_bGradientLines = true;
        EXPECT_EQ(0, PsPolygon(Rect(72, 72, 288, 216), Paint(50, kRed, kBlue)));
    });
    std::string png = m_strDir + "/gradient.png";
    ASSERT_TRUE(pstestutil::RenderPng(m_strPath, png));
    auto redOf = [](long p) { return (p >> 16) & 0xFF; };
    auto blueOf = [](long p) { return p & 0xFF; };
    long shadingLeft = PixelAt(png, 74, 576);
    long shadingRight = PixelAt(png, 286, 576);
    EXPECT_GT(redOf(shadingLeft), 240);
    EXPECT_LT(blueOf(shadingLeft), 15);
    EXPECT_LT(redOf(shadingRight), 15);
    EXPECT_GT(blueOf(shadingRight), 240);
    long bandsLeft = PixelAt(png, 74, 144);
    long bandsRight = PixelAt(png, 286, 144);
    EXPECT_EQ(0x0000FF, bandsLeft);
    EXPECT_GT(redOf(bandsRight), 240);
    EXPECT_LT(blueOf(bandsRight), 15);
    // The bands stay inside the path.
    EXPECT_EQ(0xFFFFFF, PixelAt(png, 60, 144));
}

// --- An EPS file placed in a clipping document ---------------------------

// The clip the placing document sets, in points: a square in the middle of
// the page that cuts through every shape below.
constexpr int kClipLeft = 200;
constexpr int kClipBottom = 200;
constexpr int kClipRight = 500;
constexpr int kClipTop = 500;

// A PostScript page of 720 points square that clips to the square above
// and then runs the EPS drawing as it stands, as a document placing it
// does (its showpage disabled, its state saved around it).
std::string PlacingDocument(const std::string& eps)
{
    std::string doc = "%!PS-Adobe-3.0\r\n"
                      "<< /PageSize [720 720] >> setpagedevice\r\n"
                      "save /showpage {} def\r\n";
    doc += "newpath " + std::to_string(kClipLeft) + " " + std::to_string(kClipBottom) + " moveto "
        + std::to_string(kClipRight) + " " + std::to_string(kClipBottom) + " lineto "
        + std::to_string(kClipRight) + " " + std::to_string(kClipTop) + " lineto " + std::to_string(kClipLeft)
        + " " + std::to_string(kClipTop) + " lineto closepath clip newpath\r\n";
    doc += eps;
    doc += "\r\nrestore showpage\r\n";
    return doc;
}

TEST_F(PsFillGhostscript, LineModeFillsAndTheShapesAfterThemStayInsideAPlacingClip)
{
    const std::string eps = Export([&] {
        pswrite.m_bPatternLines = true;
        pswrite.m_bGradientLines = true;
        // Each fill reaches beyond the outer clip on two sides.
        EXPECT_EQ(0, PsPolygon(Rect(100, 420, 300, 620), Paint(6, kRed, kWhite)));
        EXPECT_EQ(0, PsPolygon(Rect(400, 100, 620, 300), Paint(50, kRed, kBlue)));
        // Shapes after the fills: a band across the whole page through the
        // clip's lower part (points 150 to 250 from the bottom), then a
        // thick stroke round the page's edge, all of it outside the clip.
        const double top = (720 - 250) * kUnitsPerPoint;
        const double bottom = (720 - 150) * kUnitsPerPoint;
        EXPECT_EQ(0, PsFillQuad(kPurple, 0, top, 2540, top, 2540, bottom, 0, bottom));
        PsPathRecord frame = Rect(10, 10, 710, 710);
        frame.bClosed = 1;
        frame.bFilling = 0;
        PsPaintRecord line;
        line.nLinePattern = 1;
        line.nLineColor = kBlue;
        line.nLineWeight = 50;
        EXPECT_EQ(0, PsStrokePath(frame, line));
    });
    ASSERT_NE(std::string::npos, eps.find("eoclip"));
    EXPECT_EQ(std::string::npos, eps.find("initclip"));

    const std::string doc = m_strDir + "/placing.ps";
    testenv::WriteFile(doc, PlacingDocument(eps));
    const std::string png = m_strDir + "/placing.png";
    ASSERT_TRUE(pstestutil::RenderPng(doc, png));
    const pstestutil::PngPixels pixels(png);
    ASSERT_TRUE(pixels.IsValid());
    // Everything outside the clip stays white; rows of the PNG run from the
    // top, points from the bottom.
    int nPainted = 0;
    int nOutside = 0;
    std::string firstOutside;
    for (int y = 0; y < 720; y += 3) {
        for (int x = 0; x < 720; x += 3) {
            const bool inside = x > kClipLeft && x < kClipRight - 1 && y > kClipBottom && y < kClipTop - 1;
            const bool outside = x < kClipLeft - 1 || x > kClipRight || y < kClipBottom - 1 || y > kClipTop;
            const long pixel = pixels.At(x, 719 - y);
            if (outside && pixel != 0xFFFFFF && nOutside++ == 0)
                firstOutside = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (inside && pixel != 0xFFFFFF)
                ++nPainted;
        }
    }
    EXPECT_EQ(0, nOutside) << "painted outside the clip, first at " << firstOutside;
    // And inside it the drawing is there: the band, and the graded fill
    // above it.
    EXPECT_GT(nPainted, 100);
    EXPECT_EQ(0x8000FF, pixels.At(350, 719 - 220));
    const long graded = pixels.At(450, 719 - 280);
    EXPECT_NE(0xFFFFFF, graded) << std::hex << graded;
}

}  // namespace
