// The path shape's outline on pixels at 96 dpi without antialiasing: line
// ends at the open ends of sections with the stroke pulled back behind them,
// their sizes, their colour from the layer, the line colour or the caller,
// none on filled sections or without a line, dashed strokes beside solid
// marks, hairline marks on screen and printer, and the shadow pass leaving
// filled sections to the fill's shadow.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawDevice.h"
#include "tests/engine/shapes/StrokePage.h"
#include "tests/support/PixelSet.h"

using namespace stroketest;
using pixeltest::kWhite;

namespace {

// The contiguous run of pixels of the colour on row y, walking from x in
// steps of dx.
int RunLength(const pixeltest::PixelCanvas& canvas, int x, int y, int dx, COLORREF color)
{
    // The pixel at x counts too, so the result is 0 when it is not of the colour. The walk ends at
    // the first other pixel or at the canvas side. dx must not be 0, since a matching pixel would
    // then be counted without end, and y must lie on the canvas because it is not checked here.
    int n = 0;
    while (x >= 0 && x < canvas.m_nWidth && canvas.Pixel(x, y) == color) {
        n++;
        x += dx;
    }
    return n;
}

// The fixture gives each test a fresh page. Tests that loop over a table build a StrokePage per
// case instead, so pixels, line formats and cut fields of one case cannot reach the next.
class StrokeDraw : public ::testing::Test {
protected:
    CLineFormat& Line() { return m_Page.m_pShape->m_LineFormat; }
    const pixeltest::PixelCanvas& Canvas() const { return m_Page.m_Canvas; }

    StrokePage m_Page;
};

// A small page for the golden pictures.
class StrokeGolden : public ::testing::Test {
protected:
    // At 0.4 pixels per page unit the 60 by 40 pixels cover 150 by 100 units. A picture compared
    // with this canvas therefore has 40 strings of 60 characters, one string per pixel row from
    // the top.
    StrokeGolden()
        : m_Page(60, 40)
    {
    }

    StrokePage m_Page;
};

const Legend kLegend = {{kWhite, '.'}, {kBlue, 'b'}, {kRed, 'R'}, {kGreen, 'G'}, {kBlack, 'k'}};

TEST_F(StrokeGolden, OpenPolylineEndsInArrowheadsOverAPulledBackStroke)
{
    // Page (10, 25) to (140, 25) to (140, 90): device (4, 10), (56, 10),
    // (56, 36); filled arrowheads 8 pixels long and 8 wide at both ends.
    m_Page.m_pShape->m_LineFormat.LineBegin = 4;
    m_Page.m_pShape->m_LineFormat.LineEnd = 4;
    // LineEndSize governs both marks. Class 0 halves the 40 units of style 4 to 20 units, which is
    // 20 * 0.4 = 8 pixels.
    m_Page.m_pShape->m_LineFormat.LineEndSize = 0;
    m_Page.AddPolyline({CDPoint(10, 25), CDPoint(140, 25), CDPoint(140, 90)});
    COLORREF red = kRed;
    m_Page.Stroke(kBlue, 1, &red);

    ExpectPicture(m_Page.m_Canvas, kLegend,
                  {
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "...........R................................................",
                      ".........RRR................................................",
                      ".......RRRRR................................................",
                      ".....RRRRRRR................................................",
                      ".....RRRRRRRbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb...",
                      ".......RRRRR............................................b...",
                      ".........RRR............................................b...",
                      "...........R............................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "........................................................b...",
                      "....................................................RRRRRRRR",
                      ".....................................................RRRRRR.",
                      ".....................................................RRRRRR.",
                      "......................................................RRRR..",
                      "......................................................RRRR..",
                      ".......................................................RR...",
                      ".......................................................RR...",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                  });
    const pixeltest::PixelCanvas& canvas = m_Page.m_Canvas;
    // The begin's tip is the section's start (the fill leaves out the
    // tip's own pixel), and no stroke runs under the arrowhead: red from
    // the tip to its base 8 pixels on, blue from there.
    EXPECT_EQ(canvas.Pixel(4, 10), kWhite);
    // The base lies at column 4 + 8 = 12. Red fills columns 5 to 11, which is 7 pixels, because
    // the tip's pixel at column 4 stays white and column 12 goes to the stroke.
    EXPECT_EQ(RunLength(canvas, 5, 10, 1, kRed), 7);
    EXPECT_EQ(canvas.Pixel(12, 10), kBlue);
    EXPECT_EQ(canvas.Pixel(11, 6), kRed);
    EXPECT_EQ(canvas.Pixel(11, 13), kRed);
    EXPECT_EQ(canvas.Pixel(30, 10), kBlue);
    // The end's tip is the last vertex, pointing down; the stroke stops at
    // the base.
    EXPECT_EQ(canvas.Pixel(56, 34), kRed);
    // The base lies at row 36 - 8 = 28. Here it belongs to the red fill, unlike column 12 at the
    // begin: the fill takes in its left and upper bounds and leaves out the right and lower ones.
    // The last blue pixel is thus in row 27.
    EXPECT_EQ(canvas.Pixel(56, 28), kRed);
    EXPECT_EQ(canvas.Pixel(56, 27), kBlue);
    EXPECT_EQ(canvas.Pixel(52, 28), kRed);
    EXPECT_EQ(canvas.Pixel(52, 20), kWhite);
}

// The layer's colour reaches the picture in two ways: the stroke gets it as an argument from
// GetOutlineColor, the mark gets it inside Stroke because the caller passes no colour. The hidden
// section comes first in the shape, so the drawing has to pass over it and still go on to the
// next.
TEST_F(StrokeGolden, ColouredLayerDashesAndAnOpenArrowheadHiddenSectionLeftOut)
{
    // On the coloured layer, pen and marks in the layer's colour; dashes of
    // 4 pixels; an outlined arrowhead (style 20) 8 pixels long at the begin
    // of the visible line (device (5, 30) to (55, 30)); the hidden section
    // (device row 10) draws nothing.
    CStrokeShape& shape = *m_Page.m_pShape;
    shape.SetLayer(kColoredLayer);
    shape.m_LineFormat.LinePattern = 5;
    shape.m_LineFormat.LineBegin = 20;
    shape.m_LineFormat.LineEndSize = 0;
    CGeometry* pHidden = m_Page.AddPolyline({CDPoint(12.5, 25), CDPoint(137.5, 25)});
    pHidden->Visible.SetValue(0);
    m_Page.AddPolyline({CDPoint(12.5, 75), CDPoint(137.5, 75)});
    // Dash lengths are in page units; this scale turns them into pixels and has to be in place
    // before the stroke is drawn.
    m_Page.Device().SetPatternScale(m_Page.m_Context.GetDeviceScaleX());
    m_Page.Stroke(shape.GetOutlineColor(), 1, nullptr);

    ExpectPicture(m_Page.m_Canvas, kLegend,
                  {
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      ".............G..............................................",
                      "...........GGG..............................................",
                      ".........GG..G..............................................",
                      ".......GG....G..............................................",
                      ".....GG......GGGGG.....GGGGG.....GGGGG.....GGGGG.....GG.....",
                      "......GG.....G..............................................",
                      "........GG...G..............................................",
                      "..........GG.G..............................................",
                      "............GG..............................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                      "............................................................",
                  });
    const pixeltest::PixelCanvas& canvas = m_Page.m_Canvas;
    EXPECT_TRUE(canvas.PixelsOf(kBlack).empty());
    for (int x = 0; x < 60; x++)
        EXPECT_EQ(canvas.Pixel(x, 10), kWhite) << x;
    // The arrowhead's back edge, 8 pixels behind the tip, spans 9 pixels.
    for (int y = 26; y <= 34; y++)
        EXPECT_EQ(canvas.Pixel(13, y), kGreen) << y;
    // The stroke starts at the back edge and is dashed.
    int nGaps = 0;
    // Columns 14 to 54 lie behind the back edge and before the line's end at 55. In the picture
    // the gaps are columns 18 to 22, 28 to 32, 38 to 42 and 48 to 52, together 20; the tolerance
    // of 3 allows for a shift in where the dashes start.
    for (int x = 14; x < 55; x++)
        nGaps += canvas.Pixel(x, 30) == kWhite ? 1 : 0;
    EXPECT_NEAR(nGaps, 20, 3);
}

// The order of precedence for the marks is the caller's colour, then the colour of a coloured
// layer, then the line colour. LineColor is set in each case, so the second and third show that it
// is overruled, and the third sets both layer and caller to tell which of them wins.
TEST_F(StrokeDraw, LineEndColourComesFromCallerLayerOrLineColour)
{
    struct Case {
        const char* pszName;
        int nLayer;
        bool bCallerColour;
        COLORREF expected;
    };
    const Case cases[] = {
        {"line colour", 0, false, kRed},
        {"coloured layer", kColoredLayer, false, kLayerColor},
        {"caller's colour wins", kColoredLayer, true, kMagenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        StrokePage page;
        page.m_pShape->SetLayer(c.nLayer);
        page.m_pShape->m_LineFormat.LineColor = kPaletteRed;
        page.m_pShape->m_LineFormat.LineEnd = 4;
        page.AddPolyline({CDPoint(25, 100), CDPoint(275, 100)});
        COLORREF caller = kMagenta;
        page.Stroke(kBlue, 1, c.bCallerColour ? &caller : nullptr);
        // The line runs from column 10 to 275 * 0.4 = 110 on row 100 * 0.4 = 40. Column 108 is
        // within the arrowhead, close behind its tip.
        EXPECT_EQ(page.m_Canvas.Pixel(108, 40), c.expected);
        if (!c.bCallerColour) {
            EXPECT_EQ(page.m_pShape->GetOutlineColor(), c.expected);
        }
        // The pen is the caller's whatever the layer.
        EXPECT_EQ(page.m_Canvas.Pixel(40, 40), kBlue);
    }
}

// The same line is drawn once for each size class, and both results are checked: the cut the shape
// stores in page units and the pixels that follow from it. Class 3 gives 40 * 1.5 = 60 units, so
// the cut is at 275 - 60 = 215, which is column 86.
TEST_F(StrokeDraw, SizeClassesScaleTheArrowheadAndThePullBack)
{
    // Style 4 is 40 page units long at size factor 1: 16 pixels.
    const double factors[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    for (int nSize = 0; nSize < 5; nSize++) {
        SCOPED_TRACE(nSize);
        StrokePage page;
        page.m_pShape->m_LineFormat.LineEnd = 4;
        page.m_pShape->m_LineFormat.LineEndSize = nSize;
        CGeometry* pSection = page.AddPolyline({CDPoint(25, 100), CDPoint(275, 100)});
        COLORREF red = kRed;
        page.Stroke(kBlue, 1, &red);

        const double dLength = 40.0 * factors[nSize];
        // Row 0 is the start and row 1 the only segment, so the cut falls in row 1. A sample other
        // than -1 says that the row is cut, at m_EndCutPoint; -1 says that the end is whole.
        EXPECT_EQ(pSection->m_nEndCutRow, 1);
        EXPECT_NE(pSection->m_nEndCutSample, -1);
        EXPECT_NEAR(pSection->m_EndCutPoint.x, 275.0 - dLength, 1e-9);
        EXPECT_NEAR(pSection->m_EndCutPoint.y, 100.0, 1e-9);
        // The begin carries no mark and is not pulled back.
        EXPECT_EQ(pSection->m_nBeginCutSample, -1);
        EXPECT_EQ(page.m_Canvas.Pixel(10, 40), kBlue);
        // Rounded and not cut off: 40 * 0.75 * 0.4 should be 12, but a floating-point product may
        // fall just below the whole number, and a plain cast would then give 11.
        const int nPixels = static_cast<int>(std::lround(dLength * 0.4));
        // The fill leaves out the tip's last pixels; the base is nPixels
        // behind the tip, and the stroke stops there.
        EXPECT_EQ(page.m_Canvas.Pixel(110, 40), kWhite);
        // For class 3 nPixels is 24: red runs from column 108 down to 86, which is 23 pixels, and
        // column 110 - 24 - 1 = 85 is the last of the stroke.
        EXPECT_EQ(RunLength(page.m_Canvas, 108, 40, -1, kRed), nPixels - 1);
        EXPECT_EQ(page.m_Canvas.Pixel(110 - nPixels - 1, 40), kBlue);
    }
}

// Both styles are set, yet a filled section takes neither. Its stroke then has no mark to make
// room for, so it has to run along the whole outline with no pull back.
TEST_F(StrokeDraw, FilledSectionGetsNoLineEndsAndAWholeStroke)
{
    Line().LineBegin = 4;
    Line().LineEnd = 4;
    CGeometry* pSection = m_Page.AddPolyline(
        {CDPoint(50, 50), CDPoint(250, 50), CDPoint(250, 150), CDPoint(50, 150), CDPoint(50, 50)}, true,
        true);
    // A cut left over from an earlier drawing is reset.
    pSection->m_nBeginCutRow = 2;
    // Row 2 with a sample other than -1 describes a begin cut, which would take away the start of
    // the outline if it survived into this drawing.
    pSection->m_nBeginCutSample = 0;
    COLORREF red = kRed;
    m_Page.Stroke(kBlue, 1, &red);

    EXPECT_TRUE(Canvas().PixelsOf(kRed).empty());
    EXPECT_EQ(pSection->m_nBeginCutRow, 0);
    EXPECT_EQ(pSection->m_nEndCutRow, 4);
    EXPECT_EQ(pSection->m_nBeginCutSample, -1);
    EXPECT_EQ(pSection->m_nEndCutSample, -1);
    // The four sides of the device rectangle (20, 20) to (100, 60). Comparing whole sets finds a
    // missing pixel as well as an extra one, so a gap at a corner would fail too.
    EXPECT_EQ(
        Canvas().PixelsOf(kBlue),
        pixeltest::Union({pixeltest::LinePixels(20, 20, 100, 20), pixeltest::LinePixels(100, 20, 100, 60),
                          pixeltest::LinePixels(100, 60, 20, 60), pixeltest::LinePixels(20, 60, 20, 20)}));
}

// Pattern 0 means no line. It also switches off the marks, although both styles are set and a
// colour is passed for them.
TEST_F(StrokeDraw, NoLinePatternDrawsNeitherStrokeNorLineEnds)
{
    Line().LinePattern = 0;
    Line().LineBegin = 4;
    Line().LineEnd = 4;
    m_Page.AddPolyline({CDPoint(25, 100), CDPoint(275, 100)});
    COLORREF red = kRed;
    m_Page.Stroke(kBlue, 1, &red);
    EXPECT_TRUE(Canvas().PixelsNot(kWhite).empty());
}

TEST_F(StrokeDraw, DashedStrokeKeepsSolidLineEndsAndRestoresThePattern)
{
    Line().LinePattern = 5;  // dashes and gaps of 10 units each
    Line().LineEnd = 4;
    m_Page.AddPolyline({CDPoint(25, 100), CDPoint(275, 100)});
    CDrawDevice& device = m_Page.Device();
    device.SetPatternScale(m_Page.m_Context.GetDeviceScaleX());
    // A known pattern other than the shape's 5, so that the check after the drawing can tell a
    // restored value from one left behind.
    device.SetLinePattern(1);
    COLORREF red = kRed;
    m_Page.Stroke(kBlue, 1, &red);

    EXPECT_EQ(device.GetLinePattern(), 1);
    // Four pixels on, four off along the stroke.
    int nBlue = 0;
    int nGaps = 0;
    // Columns 12 to 79 are 68 pixels inside the stroke, which runs from column 10 to the base at
    // 110 - 16 = 94. Dashes and gaps share them equally, 34 each, give or take 5 for where the
    // pattern begins and ends.
    for (int x = 12; x < 80; x++) {
        const COLORREF c = Canvas().Pixel(x, 40);
        nBlue += c == kBlue ? 1 : 0;
        nGaps += c == kWhite ? 1 : 0;
    }
    EXPECT_NEAR(nBlue, 34, 5);
    EXPECT_NEAR(nGaps, 34, 5);
    // The arrowhead is whole: no gap along its axis.
    EXPECT_EQ(RunLength(Canvas(), 108, 40, -1, kRed), 15);
}

TEST(StrokeHairline, WeightZeroMarkIsOnePixelOnScreenAndOneUnitOnAPrinter)
{
    // At 600 dpi (2.4 pixels per unit) the outline of an open arrowhead
    // (style 20, 20 units long at size class 0) ends in a back edge 48
    // pixels behind the tip.
    struct Case {
        const char* pszName;
        int nMode;
        int nWidth;
    };
    const Case cases[] = {
        {"screen", CDrawDevice::kDrawScreen, 1},
        {"printer", CDrawDevice::kDrawPrinter, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        StrokePage page(120, 60);
        // The resolution is given per direction, and UpdateScale has to follow before the page's
        // points are turned into pixels. (5, 12.5) then becomes (12, 30), and (45, 12.5) becomes
        // (108, 30).
        page.m_Context.SetResolutionX(2.4);
        page.m_Context.SetResolutionY(2.4);
        page.m_Context.UpdateScale();
        page.m_pShape->m_LineFormat.LineEnd = 20;
        page.m_pShape->m_LineFormat.LineEndSize = 0;
        page.AddPolyline({CDPoint(5, 12.5), CDPoint(45, 12.5)});
        page.Device().SetDrawMode(c.nMode);
        COLORREF red = kRed;
        page.Stroke(kBlue, 1, &red);
        int nEdge = 0;
        // Row 20 is 10 pixels above the axis at row 30. The mark is as wide as it is long, 24
        // pixels to either side at its base, so at that row the slanted sides are at column 108 -
        // 20 = 88. The counted columns 52 to 67 thus meet the back edge at column 60 and nothing
        // else in red.
        for (int x = 52; x < 68; x++)
            nEdge += page.m_Canvas.Pixel(x, 20) == kRed ? 1 : 0;
        EXPECT_EQ(nEdge, c.nWidth);
    }
}

// Two conditions together make the stroke skip a filled section: the shape has a fill pattern and
// the pass is the shadow's. The second and third case each switch one of them off. The open
// section beside it is stroked in all three, which shows that a missing box outline does not come
// from a pass that drew nothing.
TEST_F(StrokeDraw, ShadowPassLeavesFilledSectionsToTheFill)
{
    struct Case {
        const char* pszName;
        int nFillPattern;
        BOOL bMainPass;
        bool bFilledStroked;
    };
    const Case cases[] = {
        {"shadow of a filled shape", 1, FALSE, false},
        {"shadow of an unfilled shape", 0, FALSE, true},
        {"main pass", 1, TRUE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        StrokePage page;
        page.m_pShape->m_Fill.FillPattern = c.nFillPattern;
        page.AddPolyline(
            {CDPoint(25, 25), CDPoint(125, 25), CDPoint(125, 125), CDPoint(25, 125), CDPoint(25, 25)}, true,
            true);
        page.AddPolyline({CDPoint(175, 25), CDPoint(275, 175)});
        COLORREF red = kRed;
        page.Stroke(kBlue, 1, &red, c.bMainPass);
        // (30, 10) is on the top edge of the filled box, device (10, 10) to (50, 50); (70, 10) is
        // the first pixel of the open line.
        EXPECT_EQ(page.m_Canvas.Pixel(30, 10), c.bFilledStroked ? kBlue : kWhite);
        EXPECT_EQ(page.m_Canvas.Pixel(70, 10), kBlue);
    }
}

}  // namespace
