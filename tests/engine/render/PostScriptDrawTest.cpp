// The PostScript writer's drawing primitives: colours, line widths, dashes,
// coordinate rounding, strokes, line-end figures, text, font selection and
// images, each compared with the exact text it writes, and the line-end
// outlines taken from the style table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/LineEnd.h"
#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptFonts.h"
#include "engine/render/PostScriptLineEnd.h"
#include "engine/render/PostScriptWriter.h"
#include "tests/support/TestEnv.h"
#include "tests/support/render/PostScriptTestUtil.h"

using pstestutil::Crlf;

namespace {

// Checks drawing calls by the PostScript text they leave behind. Most tests pass a lambda to
// Drawn, which exports a page around it and returns the drawing alone, so an expectation inside
// the lambda checks the return code and the one outside checks the text. The calls share the
// global pswrite, so the table loops repeat SetUp after each row. Expected positions follow one
// rule: 254 units are 72 points, and y runs down from 720. The font test and the last one call
// Open and Finish themselves, while the short operators go to a device of their own.
class PostScriptDrawTest : public pstestutil::PsWriterTest {
protected:
    // The drawing that draw writes on one EPS page.
    template <typename Draw>
    std::string Drawn(Draw draw)
    {
        return Body(Export(draw));
    }
};

// An index outside the table falls back to black and still returns 0. Minus one becomes the
// largest UINT, so it is one more index past the end. The purple's red part is 128, written as 128
// / 255 = 0.501961.
TEST_F(PostScriptDrawTest, ColorIndexesLookUpTheTable)
{
    struct Row {
        const char* id;
        UINT index;
        const char* expected;
    };
    const Row rows[] = {
        {"black", kBlack, "0 0 0 setrgbcolor\n"},
        {"red", kRed, "1 0 0 setrgbcolor\n"},
        {"purple", kPurple, "0.501961 0 1 setrgbcolor\n"},
        {"white", kWhite, "1 1 1 setrgbcolor\n"},
        {"past-end", 5, "0 0 0 setrgbcolor\n"},
        {"minus-one", static_cast<UINT>(-1), "0 0 0 setrgbcolor\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Crlf(row.expected), Drawn([&] { EXPECT_EQ(0, PsSetColor(row.index)); }));
        SetUp();
    }
}

TEST_F(PostScriptDrawTest, AddedColorsAreClampedToBytes)
{
    PsAddColor(-5, 300, 128);
    // Read back at index 0, so the test needs the added colour to be the first in the table.
    const PsColor& c = pswrite.GetColor(0);
    EXPECT_EQ(0, c.red);
    EXPECT_EQ(255, c.green);
    EXPECT_EQ(128, c.blue);
    EXPECT_EQ(PsColor::kRgb, c.nKind);
}

TEST_F(PostScriptDrawTest, LineWidthIsPointsAndAtLeastATenth)
{
    struct Row {
        const char* id;
        double width;
        const char* expected;
    };
    // Widths are tenths of a millimetre: 10 becomes 10 * 72 / 254 = 2.83465 points. The minimum
    // applies after conversion, so 0.01 (0.0028 points) is raised to 0.1. NaN compares false with
    // everything, so its row pins down that the minimum catches it as well.
    const Row rows[] = {
        {"zero", 0, "0.1 setlinewidth\n"},         {"hundredth", 0.01, "0.1 setlinewidth\n"},
        {"negative", -10, "0.1 setlinewidth\n"},   {"nan", std::nan(""), "0.1 setlinewidth\n"},
        {"one", 1, "0.283465 setlinewidth\n"},     {"millimetre", 10, "2.83465 setlinewidth\n"},
        {"four-mm", 40, "11.3386 setlinewidth\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string body = Drawn([&] {
            // A call through this reference looks the name up in CVectorDevice, whatever overloads
            // the class of pswrite declares itself.
            CVectorDevice& table = pswrite;
            table.SetLineWidth(row.width);
        });
        EXPECT_EQ(Crlf(row.expected), body);
        SetUp();
    }
}

TEST_F(PostScriptDrawTest, DashPatternsComeFromTheTable)
{
    struct Row {
        int pattern;
        const char* expected;
    };
    // Pattern 1 writes an empty array, which in PostScript means a solid line and so cancels an
    // earlier dash. Patterns 0, 17 and -1 write nothing, which leaves the dash in force as it was.
    const Row rows[] = {
        {0, ""},
        {1, "[ ] 0 setdash\n"},
        {2, "[ 80.000000 30.000000] 0 setdash\n"},
        {3, "[ 40.000000 30.000000 10.000000 30.000000] 0 setdash\n"},
        {9, "[ 100.000000 20.000000 20.000000 20.000000 20.000000 20.000000] 0 setdash\n"},
        {16, "[ 100.000000 20.000000 5.000000 20.000000] 0 setdash\n"},
        {17, ""},
        {-1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(Crlf(row.expected), Drawn([&] { pswrite.SetDash(row.pattern); }));
        SetUp();
    }
}

// moveto and lineto round to hundredths; curve points are written as they are.
TEST_F(PostScriptDrawTest, PathOperatorsRoundOnlyMovesAndLines)
{
    std::string body = Drawn([] {
        // The small negatives test the sign after rounding: -0.004 must come out as 0, not -0,
        // while -0.006 becomes -0.01.
        pswrite.MoveTo(12.3456, -0.004);
        pswrite.LineTo(-0.006, 99.999);
        pswrite.CurveTo(12.3456, 1, 2, 3, 4, 5.55555);
        // The value 3 writes no operator; the single eoclip expected at the end comes from the 4.
        pswrite.EndPath(3);
        pswrite.EndPath(4);
    });
    EXPECT_EQ(Crlf("12.35 0 moveto \n"
                   "-0.01 100  lineto\n"
                   " 12.3456 1 2 3 4 5.55555 curveto\n"
                   "eoclip\n"),
              body);
}

TEST_F(PostScriptDrawTest, StrokeWritesWidthColorDashAndSubpaths)
{
    PsPathRecord path;
    path.points = {{1, 0, 0}, {1, 254, 0}, {1, 254, 254}};
    // Each pair of neighbouring entries bounds one subpath, the second being one past its last
    // point. Here 0 and 3 take in all three points.
    path.starts = {0, 3};
    PsPaintRecord paint;
    paint.nLinePattern = 2;
    paint.nLineColor = kPurple;
    paint.nLineWeight = 10;
    EXPECT_EQ(Crlf("newpath\n"
                   "2.83465 setlinewidth\n"
                   "0.501961 0 1 setrgbcolor\n"
                   "[ 80.000000 30.000000] 0 setdash\n"
                   "0 720 moveto \n"
                   "72 720  lineto\n"
                   "72 648  lineto\n"
                   "stroke\n"),
              Drawn([&] { EXPECT_EQ(0, PsStrokePath(path, paint)); }));
}

TEST_F(PostScriptDrawTest, StrokeCases)
{
    PsPathRecord two;
    two.points = {{1, 0, 0}, {1, 254, 0}, {1, 0, 254}, {1, 254, 254}};
    // Two subpaths of two points each: points 0 and 1, then 2 and 3. The final 4 is only an end
    // mark.
    two.starts = {0, 2, 4};
    PsPaintRecord paint;
    paint.nLinePattern = 1;
    paint.nLineColor = kRed;
    paint.nLineWeight = 0;
    const std::string head = "newpath\n0.1 setlinewidth\n1 0 0 setrgbcolor\n";

    struct Row {
        const char* id;
        PsPathRecord path;
        int pattern;
        std::string expected;
    };
    PsPathRecord closed = two;
    closed.bClosed = 1;
    PsPathRecord shifted = two;
    shifted.dOffsetX = 254;
    shifted.dOffsetY = -254;
    // With the last bound dropped, points 2 and 3 are not drawn. The offset is added before
    // conversion, so (0, 0) becomes (254, -254), which is 72 792 on the page.
    shifted.starts = {0, 2};
    PsPathRecord badStarts = two;
    // The 9 lies beyond the four points. The subpath before it is kept, the rest is given up, and
    // the path is still stroked.
    badStarts.starts = {0, 2, 9, 4};
    PsPathRecord noSubpath = two;
    // A lone start bounds no subpath, so the operators around the path are written with no points
    // between them.
    noSubpath.starts = {0};
    // Pattern 0 means no line and suppresses the whole stroke, even the newpath. Pattern 17 has no
    // table entry, yet the line is drawn, only without a setdash.
    const Row rows[] = {
        {"no-line", two, 0, ""},
        {"no-such-dash", two, 17,
         head + "0 720 moveto \n72 720  lineto\n0 648 moveto \n72 648  lineto\nstroke\n"},
        {"closed-each", closed, 1,
         head
             + "[ ] 0 setdash\n0 720 moveto \n72 720  lineto\nclosepath\n"
               "0 648 moveto \n72 648  lineto\nclosepath\nstroke\n"},
        {"offsets", shifted, 1, head + "[ ] 0 setdash\n72 792 moveto \n144 792  lineto\nstroke\n"},
        {"bad-starts", badStarts, 1, head + "[ ] 0 setdash\n0 720 moveto \n72 720  lineto\nstroke\n"},
        {"no-subpath", noSubpath, 1, head + "[ ] 0 setdash\nstroke\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        paint.nLinePattern = row.pattern;
        EXPECT_EQ(Crlf(row.expected), Drawn([&] { EXPECT_EQ(0, PsStrokePath(row.path, paint)); }));
        SetUp();
    }
}

TEST_F(PostScriptDrawTest, LineEndFigures)
{
    const PsPoint a{1, 0, 0};       // 0 720
    const PsPoint b{1, 254, 254};   // 72 648
    const PsPoint c{1, 254, 0};     // 72 720
    // The two corners give the centre (254, 254), which is 72 648 on the page. The arc's moveto
    // starts one radius to the right of it, at 82.
    const PsPoint lo{1, 218, 290};  // circle box around (254, 254), 36 units
    const PsPoint hi{1, 290, 218};
    const std::string head = "2.83465 setlinewidth\n1 0 0 setrgbcolor\n";
    // A figure that strokes is solid, whatever dash the stroke before it set.
    const std::string solid = head + "[ ] 0 setdash\n";
    const std::string triangle = "newpath\n0 720 moveto \n72 648  lineto\n72 720  lineto\nclosepath\n";
    // The radius is the box height times 10/72: 10 points.
    const std::string circle = "newpath\n82 648 moveto \n72 648 10 0 358.4 arc\nclosepath\n";
    struct Row {
        const char* id;
        std::vector<PsPoint> points;
        int kind;
        std::string expected;
    };
    // In kinds 34 and 66 the last two points are the circle's box and those before them an outline
    // that is stroked; 34 fills the circle and 66 strokes it. So dot-filled needs the solid dash
    // for its triangle, while dot-alone strokes nothing and leaves it out. Kind 130 draws a line
    // from the first point to each later one, even to the repeated a, where it has no length. An
    // unknown kind, or too few points for the box, writes nothing and still returns 0.
    const Row rows[] = {
        {"filled", {a, b, c}, 1, head + triangle + "eofill\n"},
        {"stroked", {a, b, c}, 2, solid + triangle + "stroke\n"},
        {"fan",
         {a, b, a, c},
         130,
         solid
             + "newpath\n0 720 moveto \n72 648  lineto\n0 720 moveto \n0 720  lineto\n"
               "0 720 moveto \n72 720  lineto\nclosepath\nstroke\n"},
        {"dot-filled", {a, b, c, lo, hi}, 34, solid + triangle + "stroke\n" + circle + "eofill\n"},
        {"dot-stroked", {a, b, c, lo, hi}, 66, solid + triangle + "stroke\n" + circle + "stroke\n"},
        {"dot-alone", {lo, hi}, 34, head + circle + "eofill\n"},
        {"ring-alone", {lo, hi}, 66, solid + circle + "stroke\n"},
        {"unknown-kind", {a, b, c}, 16, ""},
        {"dot-too-few", {a}, 34, ""},
        {"no-points", {}, 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Crlf(row.expected),
                  Drawn([&] { EXPECT_EQ(0, PsLineEnd(row.points, row.kind, kRed, 10)); }));
        SetUp();
    }
}

TEST_F(PostScriptDrawTest, TextIsOctalEscapedBetweenGsaveAndGrestore)
{
    struct Row {
        const char* id;
        double x, y;
        const char* text;
        double angle;
        int style;
        const char* expected;
    };
    // Every byte is written as three octal digits, so parentheses and backslashes can't end or
    // alter the string; a byte above 127 must be read as unsigned, as \xE9 gives 351. Rotated text
    // moves the origin to its position, rounded to hundredths (1 unit is 0.283465, written 0.28),
    // and is shown at 0 0. Upright text keeps the unrounded position. Styles 0x10 and 0x20 give
    // the same outline, one unit wide. Empty text writes not even the gsave.
    const Row rows[] = {
        {"plain", 254, 254, "a(b)", 0, 0, "gsave\n 72 648 moveto (\\141\\050\\142\\051) show \ngrestore\n"},
        {"bold-italic-bits-ignored", 254, 254, "A", 0, 3, "gsave\n 72 648 moveto (\\101) show \ngrestore\n"},
        {"rotated", 254, 254, "A", 90, 0,
         "gsave\n72 648 translate\n90 rotate\n 0 0 moveto (\\101) show \ngrestore\n"},
        {"rotated-rounds-translation", 1, 1, "x", 45, 0,
         "gsave\n0.28 719.72 translate\n45 rotate\n 0 0 moveto (\\170) show \ngrestore\n"},
        {"position-unrounded", 1, 0, "x", 0, 0, "gsave\n 0.283465 720 moveto (\\170) show \ngrestore\n"},
        {"outlined", 254, 254, "A", 0, 0x10,
         "gsave\n 72 648 moveto (\\101)true charpath\n0.283465 setlinewidth\nstroke\ngrestore\n"},
        {"shadowed", 254, 254, "A", 0, 0x20,
         "gsave\n 72 648 moveto (\\101)true charpath\n0.283465 setlinewidth\nstroke\ngrestore\n"},
        {"eight-bit-and-backslash", 254, 254, "\xE9\\\n", 0, 0,
         "gsave\n 72 648 moveto (\\351\\134\\012) show \ngrestore\n"},
        {"empty", 254, 254, "", 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Crlf(row.expected),
                  Drawn([&] { EXPECT_EQ(0, PsText(row.x, row.y, row.text, row.angle, row.style)); }));
        SetUp();
    }
}

TEST_F(PostScriptDrawTest, SelectFontUsesTheFontTableName)
{
    PsFont font;
    font.strFaceName = "Liberation Sans";
    font.strBaseFont = "LiberationSans-Bold";
    font.nCodePage = 1252;
    // The font is registered before Open, and its PostScript name is read from pswrite only after
    // it.
    PsAddFont(static_cast<int>(PsFontKey(2, 1)), font);
    Open(true);
    std::string name = static_cast<LPCTSTR>(pswrite.m_fonts[PsFontKey(2, 1)].strPsName);
    EXPECT_EQ("tvsfnt_LiberationSans_52__bold", name);
    // Style bits above bold and italic do not choose the font.
    EXPECT_EQ(0, PsSelectFont(2, 10.5, 1 | 0x30));
    // A key never registered selects the resident Helvetica.
    EXPECT_EQ(0, PsSelectFont(7, 12, 0));
    std::string body = Body(Finish());
    // Both selections are searched for as one string, so nothing may be written between them.
    EXPECT_NE(std::string::npos,
              body.find(Crlf("/" + name
                             + " findfont 10.5 scalefont setfont\n"
                               "/Helvetica findfont 12 scalefont setfont\n")));
}

TEST_F(PostScriptDrawTest, ImageOfTwoPixels)
{
    const BYTE pixels[6] = {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};
    // The bits and bytes per pixel keep their defaults, which fit three bytes a pixel: two pixels
    // fill the 6-byte row and the 6-byte read string.
    PsImageRecord image;
    image.x = 254;
    // 508 units down is 720 - 144 = 576. The picture is scaled upwards from there by 36 points, so
    // y is its lower edge. The -1 in the image matrix puts the first row at the top.
    image.y = 508;
    image.width = 254;
    image.height = 127;
    image.pData = pixels;
    image.nDataSize = sizeof pixels;
    image.nBytesPerRow = 6;
    image.nWidth = 2;
    image.nHeight = 1;
    EXPECT_EQ(Crlf("gsave\n"
                   "     72 576 translate\n"
                   "     72 36 scale\n"
                   "     2 1 8 [ 2 0 0 -1 0 1 ]\n"
                   "    {  currentfile\n"
                   "       6 string readhexstring pop\n"
                   "    }\n"
                   "    false 3\n"
                   "    colorimage\n"
                   "    FF00000000FF\n"
                   "grestore\n"),
              Drawn([&] { EXPECT_EQ(0, PsDrawImage(image)); }));
}

// Eight bits index the palette; rows start bytes-per-row apart, and the
// first stored row is the top of the picture.
TEST_F(PostScriptDrawTest, ImageThroughPaletteWithPaddedRows)
{
    // The 9s are padding and must not show up in the output. The 7 is a pixel beyond the two
    // palette entries and comes out as black, the 000000 that ends the second row.
    const BYTE pixels[8] = {0, 1, 9, 9, 1, 7, 9, 9};
    PsImageRecord image;
    image.pData = pixels;
    // 6 is the least that fits: one full row step of 4 bytes plus the 2 pixels of the last row.
    image.nDataSize = 6;  // the last row's padding lies outside
    image.nBytesPerRow = 4;
    image.nWidth = 2;
    image.nHeight = 2;
    image.nBitsPerPixel = 8;
    image.nBytesPerPixel = 1;
    image.palette.resize(2);
    image.palette[0].red = 255;
    image.palette[1].blue = 255;
    image.palette[1].green = 16;
    std::string body = Drawn([&] { EXPECT_EQ(0, PsDrawImage(image)); });
    EXPECT_NE(std::string::npos,
              body.find(Crlf("    colorimage\n    FF00000010FF\n    0010FF000000\ngrestore\n")))
        << body;
}

TEST_F(PostScriptDrawTest, ImageRecordsThatDoNotFitWriteNothing)
{
    static const BYTE pixels[12] = {};
    PsImageRecord good;
    good.pData = pixels;
    // Exactly the size needed, 2 rows of 2 pixels at 3 bytes, so one byte less (11) or a row step
    // of 7 (7 + 6 = 13) is already too much for the buffer.
    good.nDataSize = 12;
    good.nBytesPerRow = 6;
    good.nWidth = 2;
    good.nHeight = 2;
    struct Row {
        const char* id;
        void (*spoil)(PsImageRecord&);
    };
    const Row rows[] = {
        {"no-data", [](PsImageRecord& r) { r.pData = nullptr; }},
        {"zero-width", [](PsImageRecord& r) { r.nWidth = 0; }},
        {"negative-height", [](PsImageRecord& r) { r.nHeight = -2; }},
        {"short-buffer", [](PsImageRecord& r) { r.nDataSize = 11; }},
        {"rows-too-far-apart", [](PsImageRecord& r) { r.nBytesPerRow = 7; }},
        {"negative-row", [](PsImageRecord& r) { r.nBytesPerRow = -6; }},
        {"pixel-too-small", [](PsImageRecord& r) { r.nBytesPerPixel = 2; }},
        {"sixteen-bits", [](PsImageRecord& r) { r.nBitsPerPixel = 16; }},
        {"huge-width",
         [](PsImageRecord& r) {
             // A row of this width needs 6442450941 bytes, more than 32 bits hold. With a row step
             // of 0, the width alone has to make the record fail.
             r.nWidth = 0x7FFFFFFF;
             r.nBytesPerRow = 0;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        PsImageRecord image = good;
        row.spoil(image);
        EXPECT_EQ("", Drawn([&] { EXPECT_EQ(-1, PsDrawImage(image)); }));
        SetUp();
    }
    // The unspoiled record is drawn, so each refusal above is due to the one change its row makes.
    EXPECT_NE("", Drawn([&] { EXPECT_EQ(0, PsDrawImage(good)); }));
}

TEST_F(PostScriptDrawTest, ShortOperatorForms)
{
    // This device writes coordinates as given, without conversion to points: 1.234 5 stays 1.234
    // 5. Colours are cut to three decimals, 128 / 255 giving 0.502.
    CPsOperatorDevice device("short");
    std::string path = m_strDir + "/short.txt";  // operators only, no document
    ASSERT_TRUE(device.Out().Open(path.c_str()));
    PsColor color;
    color.red = 128;
    color.blue = 255;
    const double dash[2] = {3, 1.5};
    device.SetLineWidth(2.5);
    device.SetLineCap(1);
    device.SetLineJoin(2);
    device.SetMiterLimit(10);
    device.SetDashArray(dash, 2, 0.5);
    device.SetFlat(1);
    device.SetFillColor(color);
    device.SetStrokeColor(color);
    device.BeginPath();
    device.MoveTo(1.234, 5);
    device.LineTo(6, 7);
    device.CurveTo(1, 2, 3, 4, 5, 6);
    device.ClosePath();
    // The four EndPath calls yield three operators, f*, S and Y*, so one of these values writes
    // nothing.
    device.EndPath(1);
    device.EndPath(2);
    device.EndPath(4);
    device.EndPath(8);
    // The file is closed before it is read back, so that buffered text has reached it.
    ASSERT_TRUE(device.Out().Close());
    EXPECT_EQ(Crlf("2.5 w\n1 J\n2 j\n10 M\n[ 3 1.5 ] 0.5 d\n1 i\n"
                   "0.502 0 1 rg\n0.502 0 1 RG\n"
                   "1.234 5 m\n6 7 l\n1 2 3 4 5 6 c\nh\nf*\nS\nY*\n"),
              testenv::ReadFile(path));
}

TEST_F(PostScriptDrawTest, LineEndOutlinesFromTheStyleTable)
{
    const double kPi = 3.1415926535;
    struct Row {
        const char* id;
        int style, sizeClass;
        double angle;
        int kind;
        std::vector<PsPoint> points;
    };
    // The tip is at (100, 200).
    const Row rows[] = {
        {"none", 0, 2, 0, 0, {}},
        {"outside-table", 61, 2, 0, 0, {}},
        {"filled-triangle", 2, 2, 0, 1, {{1, 100, 200}, {1, 120, 220}, {1, 120, 180}}},
        {"size-class-4", 2, 4, 0, 1, {{1, 100, 200}, {1, 140, 240}, {1, 140, 160}}},
        {"size-class-0", 19, 0, 0, 2, {{1, 100, 200}, {1, 110, 210}, {1, 110, 190}}},
        {"quarter-turn", 2, 2, kPi / 2, 1, {{1, 100, 200}, {1, 80, 220}, {1, 120, 220}}},
        {"spokes", 1, 2, 0, 130, {{1, 100, 200}, {1, 120, 220}, {1, 100, 200}, {1, 120, 180}}},
        {"dot-only", 12, 2, 0, 34, {{1, 85, 215}, {1, 115, 185}}},
        {"ring-only", 13, 2, 0, 66, {{1, 85, 215}, {1, 115, 185}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CLineEnd end;
        end.SetStyle(row.style);
        end.SetSizeClass(row.sizeClass);
        end.SetTip(CDPoint(100, 200), row.angle);
        // The stale point and the kind of -1 show that both outputs are overwritten, even for a
        // style without a figure, which must give no points and kind 0.
        std::vector<PsPoint> points{{1, 5, 5}};
        int kind = -1;
        int n = end.ComputeOutline(points, kind);
        EXPECT_EQ(row.kind, kind);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(row.points.size(), points.size());
        EXPECT_EQ(static_cast<int>(points.size()), n);
        for (size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            // The tolerance is needed because kPi is cut to ten decimals, so the turned points
            // miss whole numbers by a tiny amount.
            EXPECT_NEAR(row.points[i].x, points[i].x, 1e-6);
            EXPECT_NEAR(row.points[i].y, points[i].y, 1e-6);
        }
    }
}

// Every style of the table gives an outline (a circle's polygon closed where
// it started) that Ghostscript draws without error.
TEST_F(PostScriptDrawTest, EveryLineEndStyleIsValidPostScript)
{
    Open(false);
    for (int style = 1; style < 61; ++style) {
        CLineEnd end;
        end.SetStyle(style);
        // Runs through size classes 0 to 4 as the style changes; the tips lie on a grid of ten
        // columns, 40 units apart, each turned 0.3 radians further than the last.
        end.SetSizeClass(style % 5);
        end.SetTip(CDPoint(200 + 40 * (style % 10), 200 + 40 * (style / 10)), style * 0.3);
        std::vector<PsPoint> points;
        int kind = 0;
        ASSERT_GT(end.ComputeOutline(points, kind), 0) << style;
        if (kind == 34 || kind == 66) {
            // The last two points are the circle's box, so the outline ends at size() - 3. With
            // the box alone there is no outline, and that index would wrap below zero.
            if (points.size() > 2) {
                EXPECT_EQ(points.front().x, points[points.size() - 3].x) << style;
                EXPECT_EQ(points.front().y, points[points.size() - 3].y) << style;
            }
        }
        EXPECT_EQ(0, PsLineEnd(points, kind, kBlue, 5)) << style;
    }
    Finish();
}

}  // namespace
