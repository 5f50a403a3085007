// The metafile converter's style: stock objects, pens, brushes (hatches as
// the fill patterns 2 to 7 in the brush's colour), monochrome pattern
// brushes top-down, colours, fonts, the object table, and when the style is
// sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "tests/engine/shapes/EmfConverterFixture.h"

using namespace emfconv;

namespace {

// The style primitives of the records followed by a rectangle.
Lines StylesBefore(const std::vector<Step>& steps)
{
    EmfBuilder b = Build(steps);
    b.Record(kRectangle, Box(0, 0, 10, 10));
    return DescribeKind(*Convert(b), 'S');
}

Step Stock(uint32_t index)
{
    return Step{kSelectObject, Value(0x80000000u | index)};
}

Step Select(uint32_t slot)
{
    return Step{kSelectObject, Value(slot)};
}

}  // namespace

TEST(EmfConverterStyle, StockObjectsSetTheStyle)
{
    struct Row {
        const char* id;
        uint32_t stock;
        const char* want;
    };
    const Row rows[] = {
        {"WHITE_BRUSH", WHITE_BRUSH, "S FFFFFF/000000/000000 1 1 1"},
        {"LTGRAY_BRUSH", LTGRAY_BRUSH, "S C0C0C0/000000/000000 1 1 1"},
        {"GRAY_BRUSH", GRAY_BRUSH, "S 808080/000000/000000 1 1 1"},
        {"DKGRAY_BRUSH", DKGRAY_BRUSH, "S 404040/000000/000000 1 1 1"},
        {"BLACK_BRUSH", BLACK_BRUSH, "S 000000/000000/000000 1 1 1"},
        {"NULL_BRUSH", NULL_BRUSH, "S FFFFFF/000000/000000 0 1 1"},
        {"WHITE_PEN", WHITE_PEN, "S FFFFFF/000000/FFFFFF 0 1 1"},
        {"BLACK_PEN", BLACK_PEN, "S FFFFFF/000000/000000 0 1 1"},
        {"NULL_PEN", NULL_PEN, "S FFFFFF/000000/000000 0 1 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(StylesBefore({Stock(row.stock)}), Lines{row.want});
    }
    // Fonts and unknown stock objects leave the style as sent.
    for (uint32_t stock :
         {uint32_t(OEM_FIXED_FONT), uint32_t(SYSTEM_FONT), uint32_t(DEFAULT_GUI_FONT), 99u}) {
        SCOPED_TRACE(stock);
        EXPECT_EQ(StylesBefore({Stock(stock)}), Lines{});
    }
}

TEST(EmfConverterStyle, PensGiveWeightPatternAndColour)
{
    struct Row {
        const char* id;
        std::vector<Step> steps;
        const char* want;
    };
    const Row rows[] = {
        {"solid", {{kCreatePen, Pen(1, PS_SOLID, 4, 0x0000FF)}, Select(1)}, "S FFFFFF/000000/0000FF 0 4 1"},
        {"width 0 is weight 1",
         {{kCreatePen, Pen(1, PS_SOLID, 0, 0)}, Select(1)},
         "S FFFFFF/000000/000000 0 1 1"},
        {"dash", {{kCreatePen, Pen(1, PS_DASH, 1, 0)}, Select(1)}, "S FFFFFF/000000/000000 0 1 2"},
        {"dot", {{kCreatePen, Pen(1, PS_DOT, 1, 0)}, Select(1)}, "S FFFFFF/000000/000000 0 1 5"},
        {"dash-dot", {{kCreatePen, Pen(1, PS_DASHDOT, 1, 0)}, Select(1)}, "S FFFFFF/000000/000000 0 1 3"},
        {"dash-dot-dot",
         {{kCreatePen, Pen(1, PS_DASHDOTDOT, 1, 0)}, Select(1)},
         "S FFFFFF/000000/000000 0 1 4"},
        {"null", {{kCreatePen, Pen(1, PS_NULL, 1, 0)}, Select(1)}, "S FFFFFF/000000/000000 0 1 0"},
        {"width through the unit scale, truncated",
         {{kSetMapMode, Value(MM_LOENGLISH)}, {kCreatePen, Pen(1, PS_SOLID, 3, 0)}, Select(1)},
         "S FFFFFF/000000/000000 0 7 1"},
        {"extended pen",
         {{kExtPen,
           ByteRecord()
               .U32(2)
               .U32(0)
               .U32(0)
               .U32(0)
               .U32(0)
               .U32(0x10000 | PS_DOT)
               .U32(6)
               .U32(0)
               .U32(0x00FF00)
               .U32(0)
               .U32(0)},
          Select(2)},
         "S FFFFFF/000000/00FF00 0 6 5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(StylesBefore(row.steps), Lines{row.want});
    }
}

// A hatched brush fills with the fill pattern lbHatch + 2 (the six hatches
// are the fill patterns 2 to 7) in the brush's colour; text colours set
// afterwards do not recolour it. Other hatch values and brush styles leave
// the style as it was.
TEST(EmfConverterStyle, BrushesAndHatches)
{
    struct Row {
        const char* id;
        std::vector<Step> steps;
        Lines want;
    };
    auto brush = [](uint32_t style, COLORREF color, uint32_t hatch) {
        return std::vector<Step>{{kCreateBrush, Brush(3, style, color, hatch)}, Select(3)};
    };
    std::vector<Step> hatchThenText = brush(BS_HATCHED, 0x112233, HS_CROSS);
    hatchThenText.push_back({kSetTextColor, Value(0x0000FF)});
    std::vector<Step> solidThenText = brush(BS_SOLID, 0x112233, 0);
    solidThenText.push_back({kSetTextColor, Value(0x0000FF)});
    std::vector<Step> hollowThenText = brush(BS_NULL, 0x112233, 0);
    hollowThenText.push_back({kSetTextColor, Value(0x0000FF)});
    const Row rows[] = {
        {"solid", brush(BS_SOLID, 0x112233, 0), {"S 112233/000000/000000 1 1 1"}},
        {"hollow", brush(BS_NULL, 0x112233, 0), {"S FFFFFF/000000/000000 0 1 1"}},
        {"HS_HORIZONTAL", brush(BS_HATCHED, 0x112233, HS_HORIZONTAL), {"S 112233/000000/000000 2 1 1"}},
        {"HS_VERTICAL", brush(BS_HATCHED, 0x112233, HS_VERTICAL), {"S 112233/000000/000000 3 1 1"}},
        {"HS_FDIAGONAL", brush(BS_HATCHED, 0x112233, HS_FDIAGONAL), {"S 112233/000000/000000 4 1 1"}},
        {"HS_BDIAGONAL", brush(BS_HATCHED, 0x112233, HS_BDIAGONAL), {"S 112233/000000/000000 5 1 1"}},
        {"HS_CROSS", brush(BS_HATCHED, 0x112233, HS_CROSS), {"S 112233/000000/000000 6 1 1"}},
        {"HS_DIAGCROSS", brush(BS_HATCHED, 0x112233, HS_DIAGCROSS), {"S 112233/000000/000000 7 1 1"}},
        {"an unknown hatch changes nothing", brush(BS_HATCHED, 0x112233, 6), {}},
        {"a pattern style without bits changes nothing", brush(BS_PATTERN, 0x112233, 0), {}},
        {"a hatch keeps its colour under a later text colour",
         hatchThenText,
         {"S 112233/000000/000000 6 1 1"}},
        {"a solid brush keeps its colour under a text colour",
         solidThenText,
         {"S 112233/000000/000000 1 1 1"}},
        {"a hollow brush takes the text colour", hollowThenText, {"S 0000FF/000000/000000 0 1 1"}},
        {"the background colour is the pattern colour",
         {{kSetBkColor, Value(0x445566)}},
         {"S FFFFFF/445566/000000 0 1 1"}},
        {"a deleted brush selects nothing",
         {{kCreateBrush, Brush(3, BS_SOLID, 0x112233, 0)}, {kDeleteObject, Value(3)}, Select(3)},
         {}},
        {"an empty slot selects nothing", {Select(5)}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(StylesBefore(row.steps), row.want);
    }
}

// A 1-bit pattern brush: its rows top-down, inked where the bits are
// clear, as the nearest stock pattern in the text colour. Pattern 2 inks
// its fourth row from the top; read bottom-up by mistake it would ink the
// fifth, which is nearest to pattern 30.
TEST(EmfConverterStyle, MonochromeBrushesReadTheirRowsTopDown)
{
    const std::vector<BYTE> topDown{0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::vector<BYTE> bottomUp(topDown.rbegin(), topDown.rend());
    struct Row {
        const char* id;
        int height;
        std::vector<BYTE> rows;
    };
    const Row rows[] = {{"top-down", -8, topDown}, {"bottom-up", 8, bottomUp}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(StylesBefore({{kSetTextColor, Value(0x00AA00)},
                                {kMonoBrush, MonoBrush(2, row.height, row.rows)},
                                Select(2)}),
                  Lines{"S 00AA00/000000/000000 2 1 1"});
    }
}

TEST(EmfConverterStyle, TheStyleIsSentOnceBeforeTheFiguresThatUseIt)
{
    EmfBuilder b;
    b.Record(kSelectObject, Value(0x80000000u | BLACK_BRUSH));
    b.Record(kMoveTo, Point(0, 0)).Record(kLineTo, Point(5, 0));
    b.Record(kMoveTo, Point(0, 5)).Record(kLineTo, Point(5, 5));
    b.Record(kSelectObject, Value(0x80000000u | NULL_PEN));
    b.Record(kMoveTo, Point(0, 9)).Record(kLineTo, Point(5, 9));
    EXPECT_EQ(Describe(*Convert(b)),
              (Lines{"B", "S 000000/000000/000000 1 1 1", "L 0,0 5,0", "E0", "B", "L 0,5 5,5", "E0", "B",
                     "S 000000/000000/000000 1 1 0", "L 0,9 5,9", "E0"}));
}

// A rectangle or an ellipse sends the style without counting it as sent:
// the next figure sends it again.
TEST(EmfConverterStyle, BoxesSendTheStyleWithoutMarkingIt)
{
    EmfBuilder b;
    b.Record(kSelectObject, Value(0x80000000u | GRAY_BRUSH));
    b.Record(kEllipse, Box(0, 0, 4, 4));
    b.Record(kRectangle, Box(0, 0, 4, 4));
    EXPECT_EQ(DescribeKind(*Convert(b), 'S'),
              (Lines{"S 808080/000000/000000 1 1 1", "S 808080/000000/000000 1 1 1"}));
}

TEST(EmfConverterStyle, FontsGiveSizeFaceAndAngle)
{
    EmfBuilder b;
    b.Record(kFont, Font(4, -20, 900, "Arial"));
    b.Record(kSelectObject, Value(4));
    b.Record(kSetTextColor, Value(0x123456));
    b.Record(kTextA, TextA(0, 0, 0, RECT{0, 0, 0, 0}, "Hi"));
    b.Record(kSelectObject, Value(0x80000000u | OEM_FIXED_FONT));
    b.Record(kTextA, TextA(0, 0, 0, RECT{0, 0, 0, 0}, "Oe"));
    b.Record(kSetMapMode, Value(MM_TWIPS));
    b.Record(kFont, Font(4, 0, 0, "Courier New"));
    b.Record(kSelectObject, Value(4));
    b.Record(kTextA, TextA(0, 0, 0, RECT{0, 0, 0, 0}, "Zero"));
    const Lines texts = DescribeKind(*Convert(b), 'T');
    ASSERT_EQ(texts.size(), 3u);
    // 20 units of 0.1 mm: 2 mm, 5.67 points, rounded.
    EXPECT_NE(texts[0].find(" 'Hi' 6 Arial -90 123456"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find(" 'Oe' 10 Terminal 0 123456"), std::string::npos) << texts[1];
    EXPECT_NE(texts[2].find(" 'Zero' 10 Courier New 0 123456"), std::string::npos) << texts[2];
}
