// The PICT reader on pictures written byte by byte: the header and its
// resolution, the primitives of each opcode family, the drawing state
// (patterns, colours, fonts, pen, origin), bit and pixel maps down to their
// pixels, and damaged or cut pictures, which keep no primitive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/shapes/PictConverter.h"
#include "tests/engine/shapes/PictBuilder.h"
#include "tests/engine/shapes/RasterPage.h"
#include "tests/engine/shapes/TestColors.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

using picttest::PictBuilder;

namespace {

// One picture unit is one page unit at 254 units per inch.
constexpr int kUnitDpi = 254;

// Values closer to zero than 1e-9 print as "0", so that rounding residue such as -1e-12, or a
// negative zero, doesn't break a string comparison. %g keeps six significant digits, so the
// descriptions hide any finer difference; tests that need more compare the doubles themselves.
std::string Num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return text;
}

// Prints x before y. PictBuilder::Pt also takes h, v, although it stores v first, but
// PictBuilder::Rect takes top, left, bottom, right, so Rect(1, 2, 3, 4) has its first corner at
// (2,1) here.
std::string Pt(const CDPoint& p)
{
    return "(" + Num(p.x) + "," + Num(p.y) + ")";
}

// Rounds to a thousandth of a degree, which hides the error of the shortened pi and lets the
// expected strings hold whole degrees such as "-90..0".
double Degrees(double dRadians)
{
    return std::round(dRadians * 180 / 3.14159265358979 * 1000) / 1000;
}

// A primitive as a short line: "S f=fill w=weight", "B", "E", "L(from)-(to)",
// "A(corner)-(corner) start..end" (degrees), "T'text'(position)",
// "P(corner)-(corner) width x height bits".
std::string Describe(const CPicturePrimitive& primitive)
{
    // The static_casts below rely on GetKind() naming the real class; nothing checks them at run
    // time.
    switch (primitive.GetKind()) {
    case PrimitiveKind::Style: {
        const auto& style = static_cast<const CStylePrimitive&>(primitive);
        // The colours of a style are left out of its description, so a wrong colour doesn't show
        // in the family rows; the Colours and erase tests compare them field by field.
        return "S f=" + std::to_string(style.m_nFillPattern) + " w=" + std::to_string(style.m_nLineWeight);
    }
    case PrimitiveKind::BeginFigure:
        return "B";
    case PrimitiveKind::EndFigure:
        // A figure whose close flag is zero prints as "E0". The expected lists hold plain "E"
        // alone, so a figure that loses the flag fails its row.
        return static_cast<const CEndFigurePrimitive&>(primitive).m_nClose ? "E" : "E0";
    case PrimitiveKind::Line: {
        const auto& line = static_cast<const CLinePrimitive&>(primitive);
        return "L" + Pt(line.m_From) + "-" + Pt(line.m_To);
    }
    case PrimitiveKind::Arc: {
        const auto& arc = static_cast<const CArcPrimitive&>(primitive);
        return "A" + Pt(arc.m_Corner1) + "-" + Pt(arc.m_Corner2) + " " + Num(Degrees(arc.m_dStartAngle))
            + ".." + Num(Degrees(arc.m_dEndAngle));
    }
    case PrimitiveKind::Text: {
        const auto& text = static_cast<const CTextPrimitive&>(primitive);
        return "T'" + text.m_strText + "'" + Pt(text.m_Position);
    }
    case PrimitiveKind::PixMap: {
        const auto& map = static_cast<const CPixMapPrimitive&>(primitive);
        // The size and depth are those of the primitive, not of the record in the picture: a 2-bit
        // map is expected here as 4 bits. The corners are the destination's.
        return "P" + Pt(map.m_Corner1) + "-" + Pt(map.m_Corner2) + " " + std::to_string(map.m_nWidth) + "x"
            + std::to_string(map.m_nHeight) + " " + std::to_string(map.m_nBitsPerPixel);
    }
    // A kind without a case becomes "?", which no expected list contains, so it shows up as a
    // mismatch instead of being passed over.
    default:
        return "?";
    }
}

// Comparing the whole list checks order and number as well as content: an extra, missing or
// misplaced primitive fails the test.
std::vector<std::string> DescribeAll(const CPictConverter& converter)
{
    std::vector<std::string> lines;
    for (int i = 0; i < converter.GetPrimitiveCount(); ++i)
        lines.push_back(Describe(*converter.GetPrimitive(i)));
    return lines;
}

// Passes the bytes as they stand and adds no OpEndPic, so the caller decides whether the picture
// is complete. The byte vector is gone when this returns, while the tests look at the primitives
// afterwards; the primitives therefore can't depend on the input buffer.
int Read(CPictConverter& converter, const PictBuilder& picture)
{
    const std::vector<unsigned char> bytes = picture.Vector();
    return converter.ReadData(bytes.data(), bytes.size());
}

// nNth counts from zero among the primitives of the given kind, not among all of them. The
// template argument has to be the class that belongs to the kind, since the cast isn't checked.
// The result points to the converter's own primitive and is nullptr when there are too few.
template <class Primitive>
const Primitive* Find(const CPictConverter& converter, PrimitiveKind kind, int nNth = 0)
{
    for (int i = 0; i < converter.GetPrimitiveCount(); ++i) {
        const CPicturePrimitive* p = converter.GetPrimitive(i);
        // The order of the two conditions matters: nNth goes down only on a primitive of the right
        // kind. With nNth = 1 the first match compares 1 and leaves 0, and the second match
        // compares 0 and is returned.
        if (p->GetKind() == kind && nNth-- == 0)
            return static_cast<const Primitive*>(p);
    }
    return nullptr;
}

// Covers both sources of the scale. At 300 dpi a unit is 254 / 300 = 0.8467 page units, so x = 300
// lands at 254. For 72, zero and negative values the fixed 2.5 applies and the same point lands at
// 750; taken literally, 72 dpi would give 3.53.
TEST(PictHeader, ResolutionSetsTheScale)
{
    struct Row {
        const char* id;
        int nDpi;
        double dScale;  // 0.1 mm per picture unit
    };
    // One picture unit is one screen pixel, 96 dpi rounded to 4 pixels a
    // millimetre, unless the header gives a resolution.
    const Row rows[] = {
        {"300 dpi: 300 units are 25.4 mm", 300, 254.0 / 300},
        {"72 dpi keeps the screen's scale", 72, 2.5},
        {"0 dpi keeps the screen's scale", 0, 2.5},
        {"a negative resolution keeps the screen's scale", -300, 2.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CPictConverter converter(1.0);
        // The builder takes top, left, bottom, right, so this frame is 600 wide and 300 high. The
        // unequal sides make an exchange of width and height visible in the bounds below.
        PictBuilder picture(0, 0, 300, 600, row.nDpi);
        picture.Op(0x20).Pt(0, 0).Pt(300, 0).End();
        ASSERT_EQ(Read(converter, picture), 0);
        EXPECT_DOUBLE_EQ(converter.GetPictScale(), row.dScale);
        const auto* line = Find<CLinePrimitive>(converter, PrimitiveKind::Line);
        ASSERT_NE(line, nullptr);
        // Points and bounds are products of the scale, so they are compared with a small
        // tolerance, while the scale itself has to match to the last few bits.
        EXPECT_NEAR(line->m_To.x, 300 * row.dScale, 1e-9);
        const CDRect& bounds = converter.GetBounds();
        EXPECT_NEAR(bounds.right, 600 * row.dScale, 1e-9);
        EXPECT_NEAR(bounds.bottom, 300 * row.dScale, 1e-9);
    }
}

// At 254 dpi the picture's own scale is 1, which leaves the constructor's factor of 10 alone:
// (1,2) becomes (10,20). The line weight is expected to stay 1, so the factor applies to positions
// and not to the pen here.
TEST(PictHeader, DrawingScaleMultipliesTheBoundsAndPoints)
{
    CPictConverter converter(10.0);
    PictBuilder picture(0, 0, 30, 40, kUnitDpi);
    picture.Op(0x20).Pt(1, 2).Pt(3, 4).End();
    ASSERT_EQ(Read(converter, picture), 0);
    EXPECT_EQ(DescribeAll(converter), (std::vector<std::string>{"S f=0 w=1", "B", "L(10,20)-(30,40)", "E"}));
}

// A picture at one page unit per picture unit, its opcodes, then OpEndPic.
struct FamilyRow {
    const char* id;
    // Held without OpEndPic. The tests call End() on the row itself, which changes it, so they
    // loop over non-const references and build a fresh list each time; a second End() on the same
    // row would append the opcode twice.
    PictBuilder picture;
    std::vector<std::string> expected;
};

// Returned by value, so that each row starts from its own header. The chained calls on the
// temporary return a reference to it, and the row copies the builder before the temporary is
// destroyed; keeping that reference instead would leave it dangling.
PictBuilder Picture()
{
    return PictBuilder(0, 0, 100, 100, kUnitDpi);
}

// Takes a copy and returns it, so the result has to be used: calling it for its effect on the
// argument does nothing.
PictBuilder Poly(PictBuilder picture, int nOpcode, std::initializer_list<std::pair<int, int>> points)
{
    // The size word counts itself (2 bytes), the box (8) and 4 bytes for each point, so three
    // points give 22. The box is fixed and isn't the extent of the points.
    picture.Op(unsigned(nOpcode)).W(10 + 4 * int(points.size())).Rect(0, 0, 100, 100);
    for (const auto& p : points)
        picture.Pt(p.first, p.second);
    return picture;
}

// A region opcode of an L: 10 x 5 over 5 x 5, open towards the lower right.
PictBuilder LRegion(PictBuilder picture, int nOpcode)
{
    // The size 36 is 2 bytes for the size word, 8 for the box and 26 for the 13 words below. It
    // has to change with them, or the reader would look for the next opcode in the wrong place.
    picture.Op(unsigned(nOpcode)).W(36).Rect(0, 0, 10, 10);
    // Each scan line is a y, the x positions where the region switches between inside and outside,
    // and 0x7FFF; a further 0x7FFF ends the list. At y = 0 the span 0 to 10 switches on, at y = 5
    // the span 5 to 10 switches off, and at y = 10 the span 0 to 5 switches off. The words are
    // appended to the copy, which is then returned.
    return picture.Words({0, 0, 10, 0x7FFF, 5, 5, 10, 0x7FFF, 10, 0, 5, 0x7FFF, 0x7FFF});
}

// PrimitivesOfEachFamily compares these rows with their expected primitives, and EverySeedReads
// writes them as seeds numbered by position. A row inserted in the middle therefore renames the
// seed files after it.
std::vector<FamilyRow> FamilyRows()
{
    std::vector<FamilyRow> rows;
    rows.push_back({"a line", Picture().Op(0x20).Pt(1, 2).Pt(5, 2), {"S f=0 w=1", "B", "L(1,2)-(5,2)", "E"}});
    // The three connected lines share one style and one figure: (10,10) moved by -3 and 2 ends at
    // (7,12). The NOP closes the figure but keeps the pen location, so the next LineFrom starts a
    // new style and figure at (7,12).
    rows.push_back(
        {"Line and LineFrom make one figure, a NOP ends it",
         Picture().Op(0x20).Pt(0, 0).Pt(10, 0).Op(0x21).Pt(10, 10).Op(0x23).B(-3).B(2).Op(0).Op(0x21).Pt(1,
                                                                                                         1),
         {"S f=0 w=1", "B", "L(0,0)-(10,0)", "L(10,0)-(10,10)", "L(10,10)-(7,12)", "E", "S f=0 w=1", "B",
          "L(7,12)-(1,1)", "E"}});
    // The byte for -2 is stored as 0xFE and has to be read back as signed: 5 + 3 = 8 and 5 - 2 =
    // 3. Read as unsigned, the end would be at y = 259.
    rows.push_back({"ShortLine moves by signed bytes",
                    Picture().Op(0x22).Pt(5, 5).B(3).B(-2).PadToWord(),
                    {"S f=0 w=1", "B", "L(5,5)-(8,3)", "E"}});
    // Comment kind 150 starts the skipped stretch and kind 151 ends it. The first comes as a long
    // comment with a data size of zero and the second as a short one without a size, so both forms
    // have to be recognised.
    rows.push_back(
        {"lines between text comments are skipped",
         Picture().Op(0xA1).W(150).W(0).Op(0x20).Pt(0, 0).Pt(1, 1).Op(0xA0).W(151).Op(0x20).Pt(2, 2).Pt(3, 3),
         {"S f=0 w=1", "B", "L(2,2)-(3,3)", "E"}});
    // Four different numbers are used so that any exchange of the edges shows: top 1, left 2,
    // bottom 3 and right 4 start the outline at (2,1) and run it clockwise.
    rows.push_back({"frameRect: no fill, four lines",
                    Picture().Op(0x30).Rect(1, 2, 3, 4),
                    {"S f=0 w=1", "B", "L(2,1)-(4,1)", "L(4,1)-(4,3)", "L(4,3)-(2,3)", "L(2,3)-(2,1)", "E"}});
    // The pattern with one row set is given for the pen alone, so paintRect reports pattern 2
    // while fillRect still has the initial solid pattern 1. Opcode 0x3B between them inverts the
    // same rectangle and must leave no style or figure behind.
    rows.push_back({"paintRect takes the pen pattern, fillRect the fill pattern, invertRect nothing",
                    Picture()
                        .Op(0x09)
                        .Bytes({0, 0, 0, 0xFF, 0, 0, 0, 0})
                        .Op(0x31)
                        .Rect(0, 0, 1, 1)
                        .Op(0x3B)
                        .Op(0x34)
                        .Rect(0, 0, 1, 1),
                    {"S f=2 w=1", "B", "L(0,0)-(1,0)", "L(1,0)-(1,1)", "L(1,1)-(0,1)", "L(0,1)-(0,0)", "E",
                     "S f=1 w=1", "B", "L(0,0)-(1,0)", "L(1,0)-(1,1)", "L(1,1)-(0,1)", "L(0,1)-(0,0)", "E"}});
    // The all-zero background pattern is reported as -1. Opcode 0x38 has no data of its own: it
    // takes the rectangle remembered from the erase, and the background pattern doesn't carry over
    // to its style.
    rows.push_back({"eraseRect takes the background pattern; frameSameRect the last rectangle",
                    Picture().Op(0x02).Bytes({0, 0, 0, 0, 0, 0, 0, 0}).Op(0x32).Rect(0, 0, 2, 2).Op(0x38),
                    {"S f=-1 w=1", "B", "L(0,0)-(2,0)", "L(2,0)-(2,2)", "L(2,2)-(0,2)", "L(0,2)-(0,0)", "E",
                     "S f=0 w=1", "B", "L(0,0)-(2,0)", "L(2,0)-(2,2)", "L(2,2)-(0,2)", "L(0,2)-(0,0)", "E"}});
    // The oval is 10 wide and 6 high, so the sides stop 5 short of a corner horizontally and 3
    // vertically: the top runs from x = 5 to 35. The first corner's arc has the box (30,0)-(40,6)
    // and goes from -90, its top, to 0, its right end at (40,3), where the next side starts.
    rows.push_back({"frameRRect: sides joined by quarter ovals of the OvSize diameters; paintSameRRect again",
                    Picture().Op(0x0B).Pt(10, 6).Op(0x40).Rect(0, 0, 20, 40).Op(0x49),
                    {"S f=0 w=1",
                     "B",
                     "L(5,0)-(35,0)",
                     "A(30,0)-(40,6) -90..0",
                     "L(40,3)-(40,17)",
                     "A(30,14)-(40,20) 0..90",
                     "L(35,20)-(5,20)",
                     "A(0,14)-(10,20) 90..180",
                     "L(0,17)-(0,3)",
                     "A(0,0)-(10,6) 180..270",
                     "E",
                     "S f=1 w=1",
                     "B",
                     "L(5,0)-(35,0)",
                     "A(30,0)-(40,6) -90..0",
                     "L(40,3)-(40,17)",
                     "A(30,14)-(40,20) 0..90",
                     "L(35,20)-(5,20)",
                     "A(0,14)-(10,20) 90..180",
                     "L(0,17)-(0,3)",
                     "A(0,0)-(10,6) 180..270",
                     "E"}});
    // The oval size starts at zero, so without an OvSize opcode the corners vanish and no empty
    // arcs are expected.
    rows.push_back({"a rounded rectangle without an oval size is a plain rectangle",
                    Picture().Op(0x40).Rect(1, 2, 3, 4),
                    {"S f=0 w=1", "B", "L(2,1)-(4,1)", "L(4,1)-(4,3)", "L(4,3)-(2,3)", "L(2,3)-(2,1)", "E"}});
    // The 100 x 100 oval is limited to the 20 x 10 rectangle. Half of it, 10 by 5, then uses up
    // the sides completely, so the four quarters share one box and no lines of zero length appear
    // between them.
    rows.push_back({"corner ovals larger than the rectangle are cut to it: no sides are left",
                    Picture().Op(0x0B).Pt(100, 100).Op(0x44).Rect(0, 0, 10, 20),
                    {"S f=1 w=1", "B", "A(0,0)-(20,10) -90..0", "A(0,0)-(20,10) 0..90",
                     "A(0,0)-(20,10) 90..180", "A(0,0)-(20,10) 180..270", "E"}});
    // An empty list: the invert opcodes give not even a style, both with their own rectangle
    // (0x43) and with the remembered one (0x4B).
    rows.push_back({"invertRRect draws nothing; OvSize alone draws nothing",
                    Picture().Op(0x0B).Pt(4, 4).Op(0x43).Rect(0, 0, 10, 10).Op(0x4B),
                    {}});
    // Opcode 0x5C fills the oval remembered from 0x50. The second arc starts at 180, where the
    // first one ended, so the two halves form one figure.
    rows.push_back({"an oval is two half arcs",
                    Picture().Op(0x50).Rect(0, 0, 20, 40).Op(0x5C),
                    {"S f=0 w=1", "B", "A(0,0)-(40,20) 0..180", "A(0,0)-(40,20) 180..360", "E", "S f=1 w=1",
                     "B", "A(0,0)-(40,20) 0..180", "A(0,0)-(40,20) 180..360", "E"}});
    // The picture's angles are moved back by 90 degrees: start 0 with extent 90 becomes -90..0,
    // and start 180 with extent -45 becomes 90..45, so a negative extent runs backwards. The
    // second arc opens a new figure without a new style.
    rows.push_back({"arcs start at twelve o'clock and run clockwise; sameArc keeps the style",
                    Picture().Op(0x60).Rect(0, 0, 20, 20).W(0).W(90).Op(0x68).W(180).W(-45),
                    {"S f=0 w=1", "B", "A(0,0)-(20,20) -90..0", "E", "B", "A(0,0)-(20,20) 90..45", "E"}});
    rows.push_back({"framePoly: no line back to the first point",
                    Poly(Picture(), 0x70, {{0, 0}, {10, 0}, {10, 10}}),
                    {"S f=0 w=1", "B", "L(0,0)-(10,0)", "L(10,0)-(10,10)", "E"}});
    // The closing line is there because the points themselves return to the start. The weight is
    // 0, unlike paintRect above, which keeps a weight of 1.
    rows.push_back({"paintPoly: filled without outline",
                    Poly(Picture(), 0x71, {{0, 0}, {10, 0}, {0, 0}}),
                    {"S f=1 w=0", "B", "L(0,0)-(10,0)", "L(10,0)-(0,0)", "E"}});
    // A region size of 10 covers just the size word and the box. With no scan lines after it, the
    // region is the box itself.
    rows.push_back({"a rectangular region",
                    Picture().Op(0x84).W(10).Rect(1, 2, 3, 4),
                    {"S f=1 w=1", "B", "L(2,1)-(4,1)", "L(4,1)-(4,3)", "L(4,3)-(2,3)", "L(2,3)-(2,1)", "E"}});
    // The outline is traced from the three scan lines of LRegion: down the left side, around the
    // step at (5,5) and back along the top to the start, with one line for each straight side.
    rows.push_back({"a traced region: an L",
                    LRegion(Picture(), 0x80),
                    {"S f=0 w=1", "B", "L(0,0)-(0,10)", "L(0,10)-(5,10)", "L(5,10)-(5,5)", "L(5,5)-(10,5)",
                     "L(10,5)-(10,0)", "L(10,0)-(0,0)", "E"}});
    // The origin is subtracted from later points: with (10,5) as the origin, the line from (10,5)
    // to (20,5) comes out as (0,0) to (10,0).
    rows.push_back({"Origin moves what follows",
                    Picture().Op(0x0C).W(10).W(5).Op(0x20).Pt(10, 5).Pt(20, 5),
                    {"S f=0 w=1", "B", "L(0,0)-(10,0)", "E"}});
    // The pen is 3 wide and 4 high, and the expected weight is 4.
    rows.push_back({"PnSize sets the line weight",
                    Picture().Op(0x07).Pt(3, 4).Op(0x20).Pt(0, 0).Pt(1, 0),
                    {"S f=0 w=4", "B", "L(0,0)-(1,0)", "E"}});
    // The offsets add to the start of the previous text, not to the end of its characters: 10 + 5
    // = 15, then 20 + 4 = 24, then (15 + 1, 24 + 2). PadToWord adds a byte after the first three
    // texts, whose data is 3 bytes long, and none after the last, whose data is 4.
    rows.push_back({"texts: long, then moved by dh, dv and both",
                    Picture()
                        .Op(0x28)
                        .Pt(10, 20)
                        .Pascal("Hi")
                        .PadToWord()
                        .Op(0x29)
                        .B(5)
                        .Pascal("A")
                        .PadToWord()
                        .Op(0x2A)
                        .B(4)
                        .Pascal("B")
                        .PadToWord()
                        .Op(0x2B)
                        .B(1)
                        .B(2)
                        .Pascal("C")
                        .PadToWord(),
                    {"T'Hi'(10,20)", "T'A'(15,20)", "T'B'(15,24)", "T'C'(16,26)"}});
    // Several of these carry 0x30, the frameRect opcode, as data: a length taken too short would
    // make the reader draw a rectangle or lose its place. The forms differ: no data, a word
    // length, a long length, a fixed size, and for 0x0100 and 0x0200 two and four bytes. The line
    // at the end proves that the reader is still in step.
    rows.push_back({"reserved opcodes are stepped over by their lengths",
                    Picture()
                        .Op(0x17)
                        .Op(0x24)
                        .W(4)
                        .L(0xFFFFFFFF)
                        .Op(0x35)
                        .Rect(9, 9, 9, 9)
                        .Op(0x92)
                        .W(2)
                        .W(0x30)
                        .Op(0xB0)
                        .Op(0xD0)
                        .L(2)
                        .W(0x30)
                        .Op(0x0100)
                        .W(0x30)
                        .Op(0x0200)
                        .L(0x30)
                        .Op(0x8000)
                        .Op(0x8200)
                        .L(2)
                        .W(0x30)
                        .Op(0x1D)
                        .W(1)
                        .W(2)
                        .W(3)
                        .Op(0x20)
                        .Pt(0, 0)
                        .Pt(1, 1),
                    {"S f=0 w=1", "B", "L(0,0)-(1,1)", "E"}});
    return rows;
}

TEST(PictOpcodes, PrimitivesOfEachFamily)
{
    // The list is a temporary that lives as long as the loop. A row that can't be read stops the
    // test, while a row with wrong primitives is reported and the loop goes on.
    for (FamilyRow& row : FamilyRows()) {
        SCOPED_TRACE(row.id);
        CPictConverter converter(1.0);
        ASSERT_EQ(Read(converter, row.picture.End()), 0);
        EXPECT_EQ(DescribeAll(converter), row.expected);
    }
}

TEST(PictOpcodes, Colours)
{
    struct Row {
        const char* id;
        PictBuilder picture;
        // fill is the foreground, pattern the background; at the start they are black and white.
        // The line and the text also take the foreground.
        COLORREF fill, pattern, line;
    };
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    // The classic colours are numbers rather than channel values. A later colour opcode replaces
    // the earlier one, so the third row ends with magenta on cyan. In the RGB row the low bytes
    // differ from the high ones, which shows that 0x12FF becomes 0x12 without rounding up.
    Row rows[] = {
        {"the start: black on white", Picture(), black, white, black},
        {"classic red foreground, blue background", Picture().Op(0x0E).L(205).Op(0x0F).L(409), RGB(255, 0, 0),
         RGB(0, 0, 255), RGB(255, 0, 0)},
        {"classic yellow, cyan, magenta", Picture().Op(0x0E).L(69).Op(0x0F).L(273).Op(0x0E).L(137),
         RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 0, 255)},
        {"an unknown classic number keeps the colour", Picture().Op(0x0E).L(1234), black, white, black},
        {"RGB colours take the high bytes",
         Picture().Op(0x1A).W(0x12FF).W(0x3400).W(0x5601).Op(0x1B).W(0xAB00).W(0xCD00).W(0xEF00),
         RGB(0x12, 0x34, 0x56), RGB(0xAB, 0xCD, 0xEF), RGB(0x12, 0x34, 0x56)},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.id);
        CPictConverter converter(1.0);
        // Appended after the row's opcodes, so that the state they set is in force. The text gives
        // the text colour and the rectangle the style; even a framed rectangle's style carries the
        // fill colours.
        row.picture.Op(0x28).Pt(0, 0).Pascal("x").PadToWord().Op(0x30).Rect(0, 0, 1, 1);
        ASSERT_EQ(Read(converter, row.picture.End()), 0);
        const auto* style = Find<CStylePrimitive>(converter, PrimitiveKind::Style);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->m_crFill, row.fill);
        EXPECT_EQ(style->m_crFillPattern, row.pattern);
        EXPECT_EQ(style->m_crLine, row.line);
        const auto* text = Find<CTextPrimitive>(converter, PrimitiveKind::Text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_crColor, row.fill);
    }
}

// The erased rectangle comes out with white as its fill and black as its pattern colour. The frame
// after it has to be black again: an exchange that stayed in the drawing state would turn all
// later figures white.
TEST(PictOpcodes, EraseExchangesTheColoursForItsFigureOnly)
{
    CPictConverter converter(1.0);
    ASSERT_EQ(Read(converter, Picture().Op(0x32).Rect(0, 0, 1, 1).Op(0x30).Rect(0, 0, 1, 1).End()), 0);
    const auto* erase = Find<CStylePrimitive>(converter, PrimitiveKind::Style, 0);
    const auto* frame = Find<CStylePrimitive>(converter, PrimitiveKind::Style, 1);
    ASSERT_TRUE(erase && frame);
    EXPECT_EQ(erase->m_crFill, RGB(255, 255, 255));
    EXPECT_EQ(erase->m_crFillPattern, RGB(0, 0, 0));
    EXPECT_EQ(frame->m_crFill, RGB(0, 0, 0));
}

TEST(PictOpcodes, Fonts)
{
    struct Row {
        const char* id;
        PictBuilder picture;
        const char* face;
        int nSize;
        int nStyle;
    };
    // TxSize goes through the picture's resolution: 36 units at 254 per inch are 36 / 254 * 72 =
    // 10.2, so 10 points, while 1 unit gives 0.28 and is raised to 1. TxFace 0x1F keeps its three
    // low bits, 0x07, and moves 0x08 to 0x10 and 0x10 to 0x20, together 0x37. The fontName size of
    // 11 is the font number (2), the count byte and 8 characters.
    Row rows[] = {
        {"no font given", Picture(), "", 12, 0},
        {"font 3 is Geneva", Picture().Op(0x03).W(3), "Geneva", 12, 0},
        {"font 14 is Courier", Picture().Op(0x03).W(14), "Courier", 12, 0},
        {"an unknown number", Picture().Op(0x03).W(400), "UndefinedFont", 12, 0},
        {"a name by fontName", Picture().Op(0x2C).W(11).W(3).Pascal("Palatino").PadToWord(), "Palatino", 12,
         0},
        {"TxFont of the named number keeps the name",
         Picture().Op(0x2C).W(11).W(3).Pascal("Palatino").PadToWord().Op(0x03).W(3), "Palatino", 12, 0},
        {"a later TxFont of another number changes the face",
         Picture().Op(0x2C).W(11).W(3).Pascal("Palatino").PadToWord().Op(0x03).W(3).Op(0x03).W(12), "Times",
         12, 0},
        {"TxSize in picture units", Picture().Op(0x0D).W(36), "", 10, 0},
        {"TxSize 0 is the system size", Picture().Op(0x0D).W(0), "", 12, 0},
        {"a tiny TxSize keeps 1 point", Picture().Op(0x0D).W(1), "", 1, 0},
        {"TxFace: bold, italic, underline kept, outline and shadow moved up",
         Picture().Op(0x04).B(0x1F).PadToWord(), "", 12, 0x37},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.id);
        CPictConverter converter(1.0);
        // The text comes last because a font opcode makes no primitive itself; its effect shows in
        // the next text.
        row.picture.Op(0x28).Pt(1, 2).Pascal("abc").PadToWord();
        ASSERT_EQ(Read(converter, row.picture.End()), 0);
        const auto* text = Find<CTextPrimitive>(converter, PrimitiveKind::Text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_strText, "abc");
        EXPECT_EQ(text->m_strFaceName, row.face);
        EXPECT_EQ(text->m_nSize, row.nSize);
        EXPECT_EQ(int(text->m_nStyle), row.nStyle);
        EXPECT_EQ(text->m_nAlign, -1);
    }
}

// After the font name the location is (0,0) again, so the offset of 4 gives (4,0). Had the first
// text's location stayed, the result would be (14,10).
TEST(PictOpcodes, FontNameResetsTheTextLocation)
{
    CPictConverter converter(1.0);
    const PictBuilder picture = Picture()
                                    .Op(0x28)
                                    .Pt(10, 10)
                                    .Pascal("a")
                                    .PadToWord()
                                    .Op(0x2C)
                                    .W(5)
                                    .W(3)
                                    .Pascal("Ab")
                                    .PadToWord()
                                    .Op(0x29)
                                    .B(4)
                                    .Pascal("b")
                                    .PadToWord()
                                    .End();
    ASSERT_EQ(Read(converter, picture), 0);
    EXPECT_EQ(DescribeAll(converter), (std::vector<std::string>{"T'a'(10,10)", "T'b'(4,0)"}));
}

// The second string is empty, so a buffer shared between the two primitives would also clear
// "one". An empty text still has to give a primitive, since the second lookup must find it.
TEST(PictOpcodes, EachTextOwnsItsString)
{
    CPictConverter converter(1.0);
    ASSERT_EQ(
        Read(
            converter,
            Picture().Op(0x28).Pt(0, 0).Pascal("one").PadToWord().Op(0x29).B(1).Pascal("").PadToWord().End()),
        0);
    const auto* first = Find<CTextPrimitive>(converter, PrimitiveKind::Text, 0);
    const auto* second = Find<CTextPrimitive>(converter, PrimitiveKind::Text, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_strText, "one");
    EXPECT_EQ(second->m_strText, "");
}

// --- Bit and pixel maps ---------------------------------------------------

// The pixel map record after rowBytes: bounds, version, pack type and the
// rest up to the colour table.
PictBuilder& PixMapRecord(PictBuilder& p, int nHeight, int nWidth, int nPackType, int nBits,
                          int nComponents = 1)
{
    // The caller has to write the opcode and rowBytes first, with the 0x8000 bit that marks a
    // pixel map. After this record come ColorTable for indexed depths, Destination, and then the
    // pixel data. The two resolutions are 72 in the high word of a 16.16 number.
    p.Rect(0, 0, nHeight, nWidth).W(0).W(nPackType).L(0).L(0x00480000).L(0x00480000);
    // Depths above 8 bits are written as direct colour (pixel type 16, components of 8 bits);
    // others are indexed, with a single component as deep as the pixel.
    return p.W(nBits > 8 ? 16 : 0).W(nBits).W(nComponents).W(nBits > 8 ? 8 : nBits).L(0).L(0).L(0);
}

PictBuilder& Destination(PictBuilder& p, int nHeight, int nWidth)
{
    // The source rectangle has the map's own size; the destination starts at x = 20, y = 10 and is
    // twice as large. A 2 x 1 map is therefore described as (20,10)-(24,12) and still 2x1, so the
    // two rectangles can't be mistaken for each other. The last word is the transfer mode.
    return p.Rect(0, 0, nHeight, nWidth).Rect(10, 20, 10 + 2 * nHeight, 20 + 2 * nWidth).W(0);
}

// A colour table of red, green and blue (device order).
PictBuilder& ColorTable(PictBuilder& p, int nFlags = 0x8000)
{
    // The second word after the flags is the last index, so 2 means three entries. The flag 0x8000
    // numbers the entries by position, while 0 uses the index stored in each; here both agree, so
    // either form gives red, green and blue for 0, 1 and 2.
    p.L(0).W(nFlags).W(2);
    p.W(0).W(0xFFFF).W(0).W(0);
    p.W(1).W(0).W(0xFFFF).W(0);
    return p.W(2).W(0).W(0).W(0xFFFF);
}

using colortest::kBlack;
using colortest::kBlue;
using colortest::kGreen;
using colortest::kRed;
using colortest::kWhite;

struct MapRow {
    const char* id;
    PictBuilder picture;
    std::string description;
    std::vector<COLORREF> pixels;  // top-down
};

std::vector<MapRow> MapRows()
{
    std::vector<MapRow> rows;
    {
        // Without the 0x8000 bit in rowBytes this is a plain bit map with bounds alone and no
        // further record. Each row takes 2 bytes: 0xA0 starts with bits 101 and 0x40 with 010, and
        // the bits beyond the width of 3 are ignored.
        PictBuilder p = Picture();
        p.Op(0x90).W(2).Rect(0, 0, 2, 3);
        Destination(p, 2, 3).Bytes({0xA0, 0, 0x40, 0});
        rows.push_back({"BitsRect: set bits in the foreground",
                        p,
                        "P(20,10)-(26,14) 3x2 1",
                        {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}});
    }
    {
        // 0x80 holds the bits 1 and 0: the set bit takes the red foreground, the clear one the
        // blue background.
        PictBuilder p = Picture();
        p.Op(0x0E).L(205).Op(0x0F).L(409).Op(0x90).W(2).Rect(0, 0, 1, 2);
        Destination(p, 1, 2).Bytes({0x80, 0});
        rows.push_back({"a bit map in the picture's colours", p, "P(20,10)-(24,12) 2x1 1", {kRed, kBlue}});
    }
    {
        // With a rowBytes of 8 the rows are packed, each after a count byte. 0xFD repeats the next
        // byte 257 - 253 = 4 times, so the first row is four times index 2 and four times index 1;
        // 0xF9 repeats index 0 eight times for the second row.
        PictBuilder p = Picture();
        p.Op(0x98).W(0x8000 | 8);
        PixMapRecord(p, 2, 8, 0, 8);
        ColorTable(p);
        Destination(p, 2, 8).Bytes({4, 0xFD, 2, 0xFD, 1}).Bytes({2, 0xF9, 0});
        rows.push_back({"PackBitsRect, 8 bits with a colour table",
                        p,
                        "P(20,10)-(36,14) 8x2 8",
                        {kBlue, kBlue, kBlue, kBlue, kGreen, kGreen, kGreen, kGreen, kRed, kRed, kRed, kRed,
                         kRed, kRed, kRed, kRed}});
    }
    {
        // The 2-byte row has no count byte: 0x01 0x23 gives the indices 0, 1, 2, 3. The table has
        // no entry 3, and that pixel is expected to be black.
        PictBuilder p = Picture();
        p.Op(0x98).W(0x8000 | 2);
        PixMapRecord(p, 1, 4, 0, 4);
        ColorTable(p, 0);
        Destination(p, 1, 4).Bytes({0x01, 0x23});
        rows.push_back({"4 bits, rows under 8 bytes unpacked, table by index",
                        p,
                        "P(20,10)-(28,12) 4x1 4",
                        {kRed, kGreen, kBlue, kBlack}});
    }
    {
        // 0x1B is 00 01 10 11 in binary, the indices 0 to 3; the second byte fills the row up to
        // its 2 bytes. The primitive has 4 bits per pixel, although the record says 2.
        PictBuilder p = Picture();
        p.Op(0x98).W(0x8000 | 2);
        PixMapRecord(p, 1, 4, 0, 2);
        ColorTable(p);
        Destination(p, 1, 4).Bytes({0x1B, 0});
        rows.push_back({"2 bits widened to 4", p, "P(20,10)-(28,12) 4x1 4", {kRed, kGreen, kBlue, kBlack}});
    }
    {
        // The region stands between the transfer mode and the pixels. Its size of 10 covers the
        // size word and the box, so the pixel bytes 2 and 1 follow directly; without the skip they
        // would be read from the region.
        PictBuilder p = Picture();
        p.Op(0x99).W(0x8000 | 2);
        PixMapRecord(p, 1, 2, 0, 8);
        ColorTable(p);
        Destination(p, 1, 2).W(10).Rect(0, 0, 1, 2).Bytes({2, 1});
        rows.push_back({"PackBitsRgn skips its mask region", p, "P(20,10)-(24,12) 2x1 8", {kBlue, kGreen}});
    }
    {
        // Direct maps have a base address before rowBytes and no colour table. The packed row is 7
        // bytes: 0x05 copies the 6 bytes after it, which are the red plane FF 00, the green plane
        // 00 FF and the blue plane 00 00. Column by column that makes red, then green.
        PictBuilder p = Picture();
        p.Op(0x9A).L(0xFF).W(0x8000 | 8);
        PixMapRecord(p, 1, 2, 4, 32, 3);
        Destination(p, 1, 2).Bytes({7, 0x05, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00});
        rows.push_back({"DirectBitsRect, packType 4 planes", p, "P(20,10)-(24,12) 2x1 32", {kRed, kGreen}});
    }
    {
        // Three bytes a pixel, without a pad byte or a count, so the row has 6 bytes in the file
        // although rowBytes is 8.
        PictBuilder p = Picture();
        p.Op(0x9A).L(0xFF).W(0x8000 | 8);
        PixMapRecord(p, 1, 2, 2, 32, 3);
        Destination(p, 1, 2).Bytes({0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
        rows.push_back({"DirectBitsRect, packType 2", p, "P(20,10)-(24,12) 2x1 32", {kBlue, kWhite}});
    }
    {
        // Runs count 16-bit pixels here, not bytes: 0xFE repeats 0x7C00 (five red bits) 257 - 254
        // = 3 times, and 0x00 copies the single pixel 0x001F (five blue bits). With its count byte
        // the row is 7 bytes long, so a pad byte is needed before the next opcode.
        PictBuilder p = Picture();
        p.Op(0x9A).L(0xFF).W(0x8000 | 8);
        PixMapRecord(p, 1, 4, 3, 16, 3);
        Destination(p, 1, 4).Bytes({6, 0xFE, 0x7C, 0x00, 0x00, 0x00, 0x1F}).PadToWord();
        rows.push_back({"DirectBitsRect, packType 3 at 16 bits",
                        p,
                        "P(20,10)-(28,12) 4x1 16",
                        {kRed, kRed, kRed, kBlue}});
    }
    {
        // Unpacked even though rowBytes is 8: four bytes a pixel, the first of them unused, then
        // red, green and blue.
        PictBuilder p = Picture();
        p.Op(0x9A).L(0xFF).W(0x8000 | 8);
        PixMapRecord(p, 1, 2, 1, 32, 3);
        Destination(p, 1, 2).Bytes({0, 0, 0xFF, 0, 0, 0, 0, 0xFF});
        rows.push_back({"DirectBitsRect, packType 1", p, "P(20,10)-(24,12) 2x1 32", {kGreen, kBlue}});
    }
    return rows;
}

TEST(PictPixelMaps, PixelsThroughTheRasterPicture)
{
    for (MapRow& row : MapRows()) {
        SCOPED_TRACE(row.id);
        CPictConverter converter(1.0);
        ASSERT_EQ(Read(converter, row.picture.End()), 0);
        // A map gives a single primitive, with no style before it, even when the row sets colours
        // first.
        ASSERT_EQ(converter.GetPrimitiveCount(), 1);
        EXPECT_EQ(Describe(*converter.GetPrimitive(0)), row.description);
        // A copy, so what the raster picture receives is separate from the primitive that the
        // converter holds.
        CPixMapPrimitive map = *Find<CPixMapPrimitive>(converter, PrimitiveKind::PixMap);
        rastertest::CRasterPage page;
        CRasterPicture* pPicture = page.AddPicture();
        pPicture->SetPixMap(map);
        ASSERT_NE(pPicture->GetBitmap(), nullptr);
        EXPECT_EQ(pixeltest::BitmapPixels(pPicture->GetBitmap()), row.pixels);
    }
}

// --- Failures ---------------------------------------------------------------

TEST(PictFailures, EveryFailureKeepsNoPrimitive)
{
    struct Row {
        const char* id;
        PictBuilder picture;
        bool bEnd;  // OpEndPic appended
    };
    // Each picture draws a line first: none of it may stay.
    auto Lined = [] { return Picture().Op(0x20).Pt(0, 0).Pt(1, 1); };
    // Lined returns by value, since its plain auto drops the reference that the chained calls
    // give; each case thus has its own builder. The record helpers need a named builder to append
    // to, which is why these five are built before the table. Pack type 7 is the unsupported value
    // here.
    PictBuilder unsupportedPack = Lined();
    unsupportedPack.Op(0x98).W(0x8000 | 8);
    PixMapRecord(unsupportedPack, 1, 8, 7, 8);
    ColorTable(unsupportedPack);
    Destination(unsupportedPack, 1, 8).Bytes({1, 0});
    // 20 pixels of 8 bits need 20 bytes a row, and rowBytes says 8.
    PictBuilder narrowRows = Lined();
    narrowRows.Op(0x98).W(0x8000 | 8);
    PixMapRecord(narrowRows, 1, 20, 0, 8);
    ColorTable(narrowRows);
    Destination(narrowRows, 1, 20).Bytes({1, 0});
    // The bounds run from top 5 to bottom 1, a height of -4.
    PictBuilder negativeBounds = Lined();
    negativeBounds.Op(0x90).W(2).Rect(5, 0, 1, 8);
    Destination(negativeBounds, 1, 8).Bytes({0, 0});
    // The size word 300 means 301 entries, above the limit of 256.
    PictBuilder hugeTable = Lined();
    hugeTable.Op(0x98).W(0x8000 | 8);
    PixMapRecord(hugeTable, 1, 8, 0, 8);
    hugeTable.L(0).W(0).W(300);
    // 200 means 201 entries of 8 bytes, 1608 in all, and 4 bytes follow. The count itself is
    // within the limit, so the end of the data is what has to stop the reader.
    PictBuilder shortTable = Lined();
    shortTable.Op(0x98).W(0x8000 | 8);
    PixMapRecord(shortTable, 1, 8, 0, 8);
    shortTable.L(0).W(0).W(200).L(0);
    // Where OpEndPic is appended, its absence can't be the reason for the failure. In the scan
    // line row the size of 16 exceeds the 14 bytes written, so the region also takes in the
    // OpEndPic word and finds no 0x7FFF. The font name's size of 3 leaves room for the number and
    // the count byte, while the count asks for 8 characters.
    Row rows[] = {
        {"no OpEndPic", Lined(), false},
        {"an opcode's data past the end", Lined().Op(0x30).W(1), false},
        {"a region size below its box", Lined().Op(0x80).W(4).W(0), true},
        {"a region size past the end", Lined().Op(0x80).W(400).Rect(0, 0, 1, 1), true},
        {"a polygon size below its header", Lined().Op(0x70).W(6).W(0).W(0), true},
        {"a clip region past the end", Lined().Op(0x01).W(0x7000), true},
        {"a long comment past the end", Lined().Op(0xA1).W(1).W(0x7000), true},
        {"a 32-bit length past the end", Lined().Op(0x8201).L(0x7FFFFFFF), true},
        {"a damaged region's scan lines", Lined().Op(0x80).W(16).Rect(0, 0, 1, 1).W(5).W(1), true},
        {"a text count past the end", Lined().Op(0x28).Pt(0, 0).B(200), false},
        {"a font name longer than its opcode", Lined().Op(0x2C).W(3).W(3).Pascal("Palatino"), true},
        {"an unsupported pack type", unsupportedPack, true},
        {"rowBytes below width x depth", narrowRows, true},
        {"bounds of negative height", negativeBounds, true},
        {"a colour table of more than 256 entries", hugeTable, true},
        {"a colour table beyond the data", shortTable, false},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.id);
        if (row.bEnd)
            row.picture.End();
        CPictConverter converter(1.0);
        EXPECT_EQ(Read(converter, row.picture), -1);
        // The line before the damage was already read, so this checks that the failure also drops
        // what came before it.
        EXPECT_EQ(converter.GetPrimitiveCount(), 0);
    }
}

TEST(PictFailures, TooShortAndVersionOne)
{
    CPictConverter converter(1.0);
    EXPECT_EQ(converter.ReadData(nullptr, 0), -1);
    // 520 bytes leave 8 after the file header, less than the 10 of picSize and frame.
    std::vector<unsigned char> bytes(520, 0);
    EXPECT_EQ(converter.ReadData(bytes.data(), bytes.size()), -1);
    // A size beyond the limit is refused before a byte is read.
    EXPECT_EQ(converter.ReadData(bytes.data(), CPictConverter::kMaxFileBytes + 1), -1);
    // A version 1 picture: one-byte opcodes after 0x11 0x01.
    bytetest::ByteRecord v1;
    // Complete but for the version: picSize, a 10 x 10 frame, the one-byte version opcode with 1,
    // and the end opcode 0xFF. It is long enough to get past the size check, so the refusal has to
    // come from the version.
    v1.Fill(512, 0).U16Be(0).U16Be(0).U16Be(0).U16Be(10).U16Be(10).U8(0x11).U8(0x01).U8(0xFF);
    const std::vector<BYTE> v1Bytes = v1.Vector();
    EXPECT_EQ(converter.ReadData(v1Bytes.data(), v1Bytes.size()), -1);
    EXPECT_EQ(converter.GetPrimitiveCount(), 0);
}

// A picture that uses many opcodes; every cut of it must fail cleanly.
PictBuilder RichPicture()
{
    PictBuilder p = Picture();
    p.Op(0x0E).L(205).Op(0x09).Bytes({0, 0, 0, 0xFF, 0, 0, 0, 0}).Op(0x07).Pt(2, 2);
    p.Op(0x20).Pt(0, 0).Pt(10, 0).Op(0x21).Pt(10, 10).Op(0x31).Rect(0, 0, 5, 5).Op(0x58);
    p.Op(0x60).Rect(0, 0, 9, 9).W(10).W(80);
    // Poly and LRegion work on a copy, so their results are assigned back; PixMapRecord,
    // ColorTable and Destination below append to p itself.
    p = Poly(p, 0x70, {{0, 0}, {4, 4}, {8, 0}});
    p = LRegion(p, 0x80);
    // Text state goes before the texts that use it, and the second text is placed relative to the
    // first, so these lines depend on their order.
    p.Op(0x2C).W(11).W(3).Pascal("Palatino").PadToWord().Op(0x03).W(3).Op(0x0D).W(24);
    p.Op(0x28).Pt(1, 2).Pascal("Text").PadToWord().Op(0x2B).B(3).B(4).Pascal("more").PadToWord();
    p.Op(0x98).W(0x8000 | 8);
    PixMapRecord(p, 2, 8, 0, 8);
    ColorTable(p);
    Destination(p, 2, 8).Bytes({4, 0xFD, 2, 0xFD, 1}).Bytes({2, 0xF9, 0});
    p.Op(0x9A).L(0xFF).W(0x8000 | 8);
    PixMapRecord(p, 1, 2, 4, 32, 3);
    Destination(p, 1, 2).Bytes({7, 0x05, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00});
    return p.End();
}

TEST(PictFailures, EveryTruncationFailsCleanly)
{
    const std::vector<unsigned char> bytes = RichPicture().Vector();
    CPictConverter whole(1.0);
    // The whole picture has to read first: if it failed by itself, the failure of every cut would
    // prove nothing. The count below likewise makes sure that there are primitives to lose.
    ASSERT_EQ(whole.ReadData(bytes.data(), bytes.size()), 0);
    EXPECT_GT(whole.GetPrimitiveCount(), 20);
    // Runs from an empty input to one that lacks just the last byte, half of OpEndPic. Because
    // that opcode is the picture's last word, no shorter piece counts as complete.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so that the sanitizers see any read
        // past it.
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        CPictConverter converter(1.0);
        ASSERT_EQ(converter.ReadData(cut.data(), cut.size()), -1) << "cut at " << n;
        ASSERT_EQ(converter.GetPrimitiveCount(), 0) << "cut at " << n;
    }
}

TEST(PictFile, ReadsAFileWhole)
{
    const std::string dir = testenv::MakeTempDir("pict");
    const std::string path = dir + "/picture.pct";
    testenv::WriteFile(path, RichPicture().Str());
    CPictConverter converter(1.0);
    EXPECT_EQ(converter.ReadFile(path.c_str()), 0);
    CPictConverter fromData(1.0);
    const std::vector<unsigned char> data = RichPicture().Vector();
    ASSERT_EQ(fromData.ReadData(data.data(), data.size()), 0);
    // Reading from a file has to give the same primitives as reading the same bytes from memory,
    // so a file opened or read in a way that changes or cuts the data would show here.
    EXPECT_EQ(DescribeAll(converter), DescribeAll(fromData));

    CPictConverter missing(1.0);
    // A file that doesn't exist gives -1 and an empty list, the same result as damaged data.
    EXPECT_EQ(missing.ReadFile((dir + "/none.pct").c_str()), -1);
    EXPECT_EQ(missing.GetPrimitiveCount(), 0);
}

}  // namespace

// The fuzzer's seeds are these pictures: each reads whole, and with
// KESTRAV_WRITE_PICT_SEEDS naming a folder (tests/fuzz/corpus/Pict) they are
// written there.
TEST(PictSeeds, EverySeedReads)
{
    std::vector<std::pair<std::string, PictBuilder>> seeds = {{"rich.pct", RichPicture()}};
    int n = 0;
    for (FamilyRow& row : FamilyRows())
        seeds.emplace_back("family" + std::to_string(n++) + ".pct", row.picture.End());
    // The number starts again for the maps, so the names run from family0.pct and from map0.pct,
    // each following the order of its table.
    n = 0;
    for (MapRow& row : MapRows())
        seeds.emplace_back("map" + std::to_string(n++) + ".pct", row.picture.End());
    // Null when the variable isn't set; the test then just checks that the seeds read. With a
    // folder given, a seed is written even if its reading has failed, since that check doesn't
    // stop the loop.
    const char* pszFolder = std::getenv("KESTRAV_WRITE_PICT_SEEDS");
    for (const auto& [name, picture] : seeds) {
        SCOPED_TRACE(name);
        CPictConverter converter(1.0);
        EXPECT_EQ(Read(converter, picture), 0);
        if (pszFolder != nullptr)
            testenv::WriteFile(std::string(pszFolder) + "/" + name, picture.Str());
    }
}
