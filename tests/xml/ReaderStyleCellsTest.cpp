// The cells of line styles, fills, paragraphs, character runs and text
// blocks, the colour texts, and a shape's property groups.
#include "tests/xml/ElementReadFixture.h"
#include "xml/XmlColorText.h"

namespace xmltest {
namespace {

using ReaderStyleCells = ElementReadFixture;

const std::string kTransparency = "WARNING: Use transparency. This option reserved for future using.Line: 3";
const std::string kInvalidColour =
    "WARNING: Invalid color value, ignored. A color is a palette index, RGB(r,g,b) or CMYK(c,m,y,k).Line: 3";

// Wraps a colour text in the smallest layer that still reports it. The index has to be there,
// because a layer without one is ignored together with its colour. The text goes in unescaped, so
// a case has to be valid XML as it stands.
std::string LayerColour(const std::string& text)
{
    return "<Layers><Layer IX='1'><Color>" + text + "</Color></Layer></Layers>";
}

// Runs each text through a whole document read and looks at the colour handed to the builder. Red
// sits in the low byte, so RGB(1, 2, 3) becomes 0x00030201, while a palette index is marked by
// 0x20000000, as in 5 giving 0x20000005.
TEST_F(ReaderStyleCells, ColourTexts)
{
    struct Case {
        const char* text;
        const char* colour;
        std::vector<std::string> warnings;
    };
    // Rules that show in the numbers: a channel keeps its low byte (256 gives 0), text before the
    // name and a missing closing bracket do no harm. A second number after an index counts only
    // behind a comma and a blank, and when it is not zero it adds 0x40000000. Alpha 128 and alpha
    // 5 both give 0x40, so the amount is not kept, and alpha 0 is plain opaque. Black is added to
    // each ink: in CMYK(20,40,60,10) the 40 + 10 gives 0x80, the same as black 50 alone. Full ink
    // ends at 0x01, not 0x00.
    const Case cases[] = {
        {"RGB(255,0,0)", "0x000000FF", {}},
        {"RGB(1, 2, 3)", "0x00030201", {}},
        {"RGB(256,0,0)", "0x00000000", {}},
        {"xRGB(1,2,3)", "0x00030201", {}},
        {"RGB(1,2,3", "0x00030201", {}},
        {"5", "0x20000005", {}},
        {"5, 0", "0x20000005", {}},
        {"5, 1", "0x60000005", {}},
        {"5,1", "0x20000005", {}},
        {"1, 2, 3", "0x60000001", {}},
        {"RGBA(0,0,255,128)", "0x40FF0000", {kTransparency}},
        {"RGBA(0,0,255,0)", "0x00FF0000", {}},
        {"CMYK(0,0,0,0)", "0x00FFFFFF", {}},
        {"CMYK(0,0,0,50)", "0x00808080", {}},
        {"CMYK(0,0,0,100)", "0x00010101", {}},
        {"CMYK(100,0,0,0)", "0x00FFFF01", {}},
        {"CMYK(20,40,60,10)", "0x004D80B3", {}},
        {"CMYK(200,0,0,0)", "0x00FFFF48", {}},
        {"CMYKA(0,0,0,0,5)", "0x40FFFFFF", {kTransparency}},
        {"red", "0x10000000", {kInvalidColour}},
    };
    std::vector<ReadCase> reads;
    // The text doubles as the name of the case, so a failure shows which colour was being read.
    for (const Case& c : cases)
        reads.push_back(
            {c.text, LayerColour(c.text), {"SetLayerColor(" + std::string(c.colour) + ")"}, c.warnings});
    // An empty cell is not an invalid colour: it sets plain 0 with the warning for empty tags,
    // where "red" gives 0x10000000 and the colour warning.
    reads.push_back({"Empty",
                     LayerColour(""),
                     {"SetLayerColor(0x00000000)"},
                     {"WARNING: value inside tag <Color> not specified.(Empty tag found). Line: 3"}});
    // The list limits which builder calls are compared. The layer also causes a BeginLayer, which
    // is left out here and so needs no place in the expected calls.
    Check(reads, {"SetLayerColor"});
}

// The pattern reading behind the colours, where its rules show most.
TEST_F(ReaderStyleCells, PatternReading)
{
    struct Case {
        const char* text;
        // The list borrows its array of views, which lives as long as the cases array below. A
        // Case copied to somewhere that outlives the array would be left with a dangling list.
        std::initializer_list<std::string_view> literals;
        // How many numbers were stored before a literal could not be found or the text ran out.
        int nCount;
        int first;
    };
    // A literal is searched for, not demanded at once: in "a(1)b,2" the comma is found behind
    // ")b". Text that is no number still counts as a 0, so "(x,2)" stops at 1 because its
    // blank-free x hides the comma from the search, while "1,2" has no bracket and reads nothing.
    // An empty literal matches where the reading stands, which lets "  -12x" give -12, but at the
    // end of the text it yields no number.
    const Case cases[] = {
        {"a(1,2)", {"(", ","}, 2, 1},
        // Each literal is searched from just after the one before, past
        // the blanks that end a number.
        {"a( 7 ,2)", {"(", ","}, 2, 7},
        {"a(1)b,2", {"(", ","}, 2, 1},
        {"(x,2)", {"(", ","}, 1, 0},
        {"1,2", {"(", ","}, 0, 0},
        {"", {""}, 0, 0},
        {"  -12x", {""}, 1, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Zeroed for each case, because the cases that read nothing expect a first value of 0. The
        // array must have at least as many places as the longest list of literals.
        int values[4] = {};
        EXPECT_EQ(ScanPattern(c.text, c.literals, values), c.nCount);
        EXPECT_EQ(values[0], c.first);
    }
}

// The cells of one element are gathered and handed over in a single Apply call, where a dash
// stands for a cell that was not given. A cell that is present but empty counts as given and
// arrives as 0.
TEST_F(ReaderStyleCells, ParagraphCharacterAndTextBlockCells)
{
    // Puts the body inside a shape's text, the place where all three kinds of element are read in
    // these cases.
    const auto text = [](const std::string& body) { return InShape("<Text>" + body + "</Text>"); };
    const std::string kEmptyColour =
        "WARNING: value inside tag <Color> not specified.(Empty tag found). Line: 3";
    const std::string kEmptyBackground =
        "WARNING: value inside tag <TextBkgnd> not specified.(Empty tag found). Line: 3";
    // EveryParagraphCell is written back to front to show that the arguments keep their own order,
    // and its HAlign of 2.7 is cut to 2. A formula follows its value after an equals sign, with
    // commas turned into semicolons. Fonts drop by one, so 1 becomes 0 and 0 becomes -1. Colour 4
    // is 536870916, that is 0x20000004. Background 5 is stored as 0x20000006, one higher, while
    // "0, 1" gives the bare 0x20000000. The invalid one gives 805306369, or 0x30000001, and the
    // empty one stays 0 without the extra one.
    Check(
        {
            {"LeftIndWithFormula",
             text("<Paragraph><LeftInd F='A,B'>12.5</LeftInd></Paragraph>"),
             {"ApplyParagraph(-, 12.5=A;B, -, -, -, -, -, -, -)"},
             {}},
            {"EveryParagraphCell",
             text("<Paragraph><BulletStr> * </BulletStr><Bullet>1</Bullet><LineSpacing>7</LineSpacing>"
                  "<AfterSpacing>6</AfterSpacing><BeforeSpacing>5</BeforeSpacing><FirstInd>4</FirstInd>"
                  "<RightInd>3</RightInd><LeftInd>2</LeftInd><HAlign>2.7</HAlign></Paragraph>"),
             {"ApplyParagraph(2, 2, 3, 4, 5, 6, 7, 1, ' * ')"},
             {}},
            {"HAlignNotANumber",
             text("<Paragraph><HAlign>abc</HAlign></Paragraph>"),
             {"ApplyParagraph(0, -, -, -, -, -, -, -, -)"},
             {}},
            {"EmptyHAlignIsGiven",
             text("<Paragraph><HAlign/></Paragraph>"),
             {"ApplyParagraph(0, -, -, -, -, -, -, -, -)"},
             {}},
            {"FontsCountFromOne",
             text("<Character><Font>1</Font></Character><Character><Font>0</Font></Character>"),
             {"ApplyCharacter(0, -, -, -, -, -, -, -)", "ApplyCharacter(-1, -, -, -, -, -, -, -)"},
             {}},
            {"EveryCharacterCell",
             text("<Character><Spacing>1.5</Spacing><Pos>2</Pos><Language>1049</Language><CharStyle>3</"
                  "CharStyle>"
                  "<Size>12</Size><Color>4</Color><Font>2</Font></Character>"),
             {"ApplyCharacter(1, 12, 536870916, 3, 1049, 2, 1.5, -)"},
             {}},
            {"EmptyColour",
             text("<Character><Color/></Character>"),
             {"ApplyCharacter(-, -, 0, -, -, -, -, -)"},
             {kEmptyColour}},
            {"TextBlockCells",
             text("<TextBlock><VAlign>2</VAlign><TopMargin>1.5</TopMargin><BottomMargin>2.5</BottomMargin>"
                  "<TextBkgnd>5</TextBkgnd><LeftMargin>3</LeftMargin><RightMargin F='X'>4</RightMargin>"
                  "</TextBlock>"),
             {"ApplyTextBlock(2, 1.5, 2.5, 536870918, 3, 4=X)"},
             {}},
            // The background is one more than its palette entry; a
            // transparent one is none.
            {"TransparentBackground",
             text("<TextBlock><TextBkgnd>0, 1</TextBkgnd></TextBlock>"),
             {"ApplyTextBlock(-, -, -, 536870912, -, -)"},
             {}},
            {"InvalidBackground",
             text("<TextBlock><TextBkgnd>red</TextBkgnd></TextBlock>"),
             {"ApplyTextBlock(-, -, -, 805306369, -, -)"},
             {kInvalidColour}},
            {"EmptyBackground",
             text("<TextBlock><TextBkgnd/></TextBlock>"),
             {"ApplyTextBlock(-, -, -, 0, -, -)"},
             {kEmptyBackground}},
        },
        {"ApplyParagraph", "ApplyCharacter", "ApplyTextBlock"});
}

TEST_F(ReaderStyleCells, LineAndFillCells)
{
    // The line end stands outside the pen, so each pen case also shows the pen's values repeated
    // in ApplyLineProperties next to the 3.
    const auto pen = [](const std::string& body) {
        return InShape("<LineProperties><LinePen>" + body
                       + "</LinePen><LineEnd>3</LineEnd></LineProperties>");
    };
    const auto fill = [](const std::string& body) {
        return InShape("<FillFormat><Fill>" + body + "</Fill></FillFormat>");
    };
    // The pen is reported when it is read and again with the whole line record, even for the
    // default settings, which have no LineProperties around the pen. Without a pen only the record
    // is applied, full of dashes. The weight 2.5 is cut to 2, and RGB(1,2,3) is 3 * 65536 + 2 *
    // 256 + 1 = 197121. ApplyFill takes the pattern colour first, then the pattern, then the
    // colour. An empty fill pattern gives 0 without a warning, unlike an empty line pattern.
    Check(
        {
            {"PenCellsFillTheShapesRecord",
             pen("<LinePattern "
                 "F='A,1'>2</LinePattern><LineWeight>2.5</LineWeight><LineColor>RGB(1,2,3)</LineColor>"),
             {"ApplyLinePen(2=A;1, 2, 197121)", "ApplyLineProperties(2=A;1, 2, 197121, -, 3, -)"},
             {}},
            {"NoPen", InShape("<LineProperties/>"), {"ApplyLineProperties(-, -, -, -, -, -)"}, {}},
            {"EmptyPenCellsAreWarnedAbout",
             pen("<LinePattern/><LineWeight/><LineColor/>"),
             {"ApplyLinePen(0, 0, 0)", "ApplyLineProperties(0, 0, 0, -, 3, -)"},
             {"WARNING: value inside tag <LinePattern> not specified.(Empty tag found). Line: 3",
              "WARNING: value inside tag <LineWeight> not specified.(Empty tag found). Line: 3",
              "WARNING: value inside tag <LineColor> not specified.(Empty tag found). Line: 3"}},
            {"DefaultPen",
             "<DocumentProperties><DefaultSettings><LinePen><LineColor>7</LineColor></LinePen></"
             "DefaultSettings>"
             "</DocumentProperties>",
             {"ApplyLinePen(-, -, 536870919)", "ApplyLineProperties(-, -, 536870919, -, -, -)"},
             {}},
            {"OnlyPattern", fill("<Pattern>3</Pattern>"), {"ApplyFill(-, 3, -)"}, {}},
            {"PatternAndColours",
             fill("<PatColor>5</PatColor><Color>RGB(0,0,1)</Color><Pattern>3x</Pattern>"),
             {"ApplyFill(536870917, 3, 65536)"},
             {}},
            {"EmptyPatternIsSilent", fill("<Pattern/>"), {"ApplyFill(-, 0, -)"}, {}},
            {"EmptyPatColor",
             fill("<PatColor/>"),
             {"ApplyFill(0, -, -)"},
             {"WARNING: value inside tag <PatColor> not specified.(Empty tag found). Line: 3"}},
        },
        {"ApplyLineProperties", "ApplyLinePen", "ApplyFill"});
}

TEST_F(ReaderStyleCells, ShapeGroups)
{
    // Follows the quoted name of the tag, so the same ending serves both misplaced elements.
    const std::string kMisplaced = " found. This subtree will be ignored.Line: 3";
    // The trailing 1 stands on the three cases whose element is turned down with all it holds. In
    // Remarks the inner Text is skipped and the one after it is read, hence a single BeginText.
    // The end points count ten to the millimetre, so 2.5 gives 25, and a value with an unknown
    // unit stays a dash instead of being taken as it is.
    Check(
        {
            {"TextWithoutChildren", InShape("<Text/>"), {"BeginText()", "EndText()"}, {}},
            {"PictureOfAResource", InShape("<Picture ResID='3'/>"), {"SetPictureResource(3)"}, {}},
            {"PictureWithoutResource",
             InShape("<Picture><Width>1</Width></Picture>"),
             {},
             {"WARNING: Resource ID not specified. Can not build binary object without one..Line: 3"},
             1},
            {"BeginPointCells",
             InShape("<EndPoints><BeginX Unit='MM'>2.5</BeginX><BeginY Unit='XY'>1</BeginY></EndPoints>"),
             {"ApplyEndPoints(25, -, -, -)"},
             {"WARNING: Unknown unit 'XY' in tag <BeginY>, the value is ignored.Line: 3"}},
            {"Remarks",
             InShape("<Remarks><Text/></Remarks><Text/>"),
             {"BeginText()", "EndText()"},
             {"WARNING: Misplaced tag 'Remarks'" + kMisplaced},
             1},
            {"DataShortcut",
             "<DataShortcut>x</DataShortcut>",
             {},
             {"WARNING: Misplaced tag 'DataShortcut'" + kMisplaced},
             1},
        },
        {"BeginText", "EndText", "SetPictureResource", "ApplyEndPoints"});
}

}  // namespace
}  // namespace xmltest
