// A shape's rows: geometry sections with their rows, controls, variables,
// connection points, actions, tab stops and the double-click action.
#include "tests/xml/ElementReadFixture.h"

namespace xmltest {
namespace {

using ReaderRows = ElementReadFixture;

// Builds the XML of a shape holding one geometry section around the given rows and flags. The
// attrs text is pasted straight after the tag name, so it has to start with a blank, as the
// default does; an empty string leaves the index out, which the recorder shows as
// BeginGeometry(-).
std::string Geom(const std::string& body, const std::string& attrs = " IX='1'")
{
    return InShape("<Geometries><Geom" + attrs + ">" + body + "</Geom></Geometries>");
}

// In the expected calls a dash stands for a cell the XML does not give, '=' leads a formula and
// '!' leads an Err text. Lengths arrive converted: 1 CM becomes 100 and 7 MM becomes 70, so a
// millimetre counts 10. The flags are applied once, after the rows, even where Visible and Filled
// come first in the section.
TEST_F(ReaderRows, GeometrySectionsAndTheirRows)
{
    // A missing value and an unreadable or empty one differ: a row without IX shows a dash, while
    // IX='x' gives 0, and an empty Filled gives 0 where an absent one gives a dash. A cell foreign
    // to its row, such as C in ArcTo, costs a warning and that cell only; the row is still added,
    // here with nothing set.
    Check(
        {
            {"SectionWithTwoRows",
             Geom("<Visible>TRUE</Visible><Filled>0</Filled><Start IX='1'><X>0</X><Y>0</Y></Start>"
                  "<LineTo IX='2'><X Unit='CM'>1</X><Y>0</Y></LineTo>"),
             {"BeginGeometry(1)", "AddStartRow(1, 0, 0)", "AddLineToRow(2, 100, 0)",
              "ApplyGeometryFlags(1, 0)"},
             {}},
            {"SectionWithoutIndex", Geom("", ""), {"BeginGeometry(-)", "ApplyGeometryFlags(-, -)"}, {}},
            {"EmptyFlagIsGivenAsZero",
             Geom("<Filled/>"),
             {"BeginGeometry(1)", "ApplyGeometryFlags(-, 0)"},
             {}},
            {"ArcWithoutB",
             Geom("<ArcTo IX='3'><X>10</X><Y F='Height*0.5'>10</Y><A>2</A></ArcTo>"),
             {"BeginGeometry(1)", "AddArcToRow(3, 10, 10=Height*0.5, 2, -)", "ApplyGeometryFlags(-, -)"},
             {}},
            {"EllipseWithOnlyCAndD",
             Geom("<EllipseTo><C>5</C><D Err='#DIV/0!'>6</D></EllipseTo>"),
             {"BeginGeometry(1)", "AddEllipseToRow(-, -, -, -, -, 5, 6!#DIV/0!)", "ApplyGeometryFlags(-, -)"},
             {}},
            {"SplineRows",
             Geom("<SplineStart IX='2'><X>1</X><Y>2</Y><A>3</A><B>4</B></SplineStart>"
                  "<SplineKnot><X>5</X></SplineKnot><SplineKnot IX='4'><C>6</C><D "
                  "Unit='MM'>7</D></SplineKnot>"),
             {"BeginGeometry(1)", "AddSplineStartRow(2, 1, 2, 3, 4)", "AddSplineKnotRow(-, 5, -, -, -, -, -)",
              "AddSplineKnotRow(4, -, -, -, -, 6, 70)", "ApplyGeometryFlags(-, -)"},
             {}},
            {"IndexNotANumber",
             Geom("<Start IX='x'><X>1</X></Start>"),
             {"BeginGeometry(1)", "AddStartRow(0, 1, -)", "ApplyGeometryFlags(-, -)"},
             {}},
            {"CellTheRowDoesNotHave",
             Geom("<ArcTo><C>1</C></ArcTo>"),
             {"BeginGeometry(1)", "AddArcToRow(-, -, -, -, -)", "ApplyGeometryFlags(-, -)"},
             {"WARNING: Misplaced tag 'C' found. This subtree will be ignored.Line: 3"},
             1},
            // A connector draws its own path.
            {"ConnectorGeometry",
             InShape("<Geometries><Geom IX='1'><Start><X>1</X></Start></Geom></Geometries>",
                     "SmartConnector"),
             {},
             {"WARNING: Smart connector can not have geometries. All geometries will ignore.Line: 3"},
             1},
        },
        {"BeginGeometry", "ApplyGeometryFlags", "AddStartRow", "AddLineToRow", "AddArcToRow",
         "AddEllipseToRow", "AddSplineStartRow", "AddSplineKnotRow"});
}

// Makes the builder refuse one kind of row at a time and checks that the reader warns, drops the
// row and reads on through the rest of the section.
TEST_F(ReaderRows, RowsTheBuilderCannotPlaceAreToldAndDropped)
{
    struct Row {
        // Name under which the recording builder knows the operation; it is the key into the
        // answers below, so it must match exactly.
        const char* op;
        const char* element;
        // Only the middle of the message: the "WARNING: " prefix and the ".Line: 3" tail are added
        // at the comparison. Both spline rows share one text.
        const char* warning;
    };
    const Row rows[] = {
        {"AddStartRow", "Start", "Can not build start segment here"},
        {"AddLineToRow", "LineTo", "Can not build line segment here"},
        {"AddArcToRow", "ArcTo", "Can not build arc segment here"},
        {"AddEllipseToRow", "EllipseTo", "Can not build ellipse segment here"},
        {"AddSplineStartRow", "SplineStart", "Can not build spline segment here"},
        {"AddSplineKnotRow", "SplineKnot", "Can not build spline segment here"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        // One builder serves every round, and the flags check below expects exactly one recorded
        // call, so the record has to start empty.
        builder.calls.clear();
        // Assigning the whole map, not adding to it, lets the operation refused in the round
        // before succeed again.
        builder.answers = {{row.op, false}};
        // A std::string is needed because a literal and a char pointer cannot be joined with +.
        const std::string element = row.element;
        // Visible stands after the refused row on purpose: its value can reach ApplyGeometryFlags
        // only if reading goes on past the refusal.
        Parse(Doc(Geom("<" + element + "/><Visible>1</Visible>")));
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(Warnings(), std::vector<std::string>{"WARNING: " + std::string(row.warning) + ".Line: 3"});
        // A refused row is not counted as an invalid object, although it is warned about.
        EXPECT_EQ(result.nInvalidObjects, 0);
        EXPECT_EQ(builder.Calls({"ApplyGeometryFlags"}),
                  std::vector<std::string>{"ApplyGeometryFlags(1, -)"});
    }
}

// ApplyControl takes X, Y, XDyn, YDyn, XBehaviour, YBehaviour and the comment, in that order,
// whichever of them the XML gives. Blanks around an index are dropped, so ' 2 ' is 2, but those
// around a comment are kept. The commas of a control's formula turn into semicolons: 'A,B' arrives
// as A;B.
TEST_F(ReaderRows, ControlsVariablesAndConnectionPoints)
{
    Check(
        {
            {"ControlAppended",
             InShape("<Controls><Control><XBehaviour>3</XBehaviour></Control></Controls>"),
             {"BeginControl(-)", "ApplyControl(-, -, -, -, 3, -, -)"},
             {}},
            {"ControlOfAnIndex",
             InShape("<Controls><Control IX=' 2 '><X Unit='MM'>1</X><XDyn F='A,B'>1.5</XDyn><YDyn>2</YDyn>"
                     "<YBehaviour>4</YBehaviour><Comment> Drag me </Comment></Control></Controls>"),
             {"BeginControl(2)", "ApplyControl(10, -, 1.5=A;B, 2, -, 4, ' Drag me ')"},
             {}},
            {"Variable",
             InShape("<Variables><Variable IX='1'><X>1</X><Y F='X*2'>2</Y></Variable></Variables>"),
             {"BeginVariable(1)", "ApplyVariable(1, 2=X*2)"},
             {}},
            // A connection point's formulas keep their commas.
            {"ConnectionPoint",
             InShape(
                 "<Connections><Connection><X F='MAX(A,B)'>1</X></Connection><Connection/></Connections>"),
             {"AddConnectionPoint(1=MAX(A,B), -)", "AddConnectionPoint(-, -)"},
             {}},
            {"EmptyConnections", InShape("<Connections/>"), {}, {}},
            // An action row where it may not stand takes nothing of the
            // control's comment with it.
            {"MisplacedActInAControl",
             InShape("<Controls><Control><Comment>kept</Comment><Act IX='1'><Menu>m</Menu></Act></Control>"
                     "</Controls>"),
             {"BeginControl(-)", "ApplyControl(-, -, -, -, -, -, 'kept')"},
             {"WARNING: Misplaced tag 'Act' found. This subtree will be ignored.Line: 3"},
             1},
        },
        {"BeginControl", "ApplyControl", "BeginVariable", "ApplyVariable", "AddConnectionPoint",
         "BeginAction", "ApplyAction"});
}

// ApplyAction takes the action, menu, prompt, checked and disabled cells. An empty Menu arrives as
// an empty text, distinct from the dash of an absent one. Booleans are read without regard to
// case, and a word that is no boolean, like 'yes', counts as 0 and brings no warning.
TEST_F(ReaderRows, ActionRows)
{
    // The attrs text needs its own leading blank here too.
    const auto act = [](const std::string& attrs, const std::string& body) {
        return InShape("<Actions><Act" + attrs + ">" + body + "</Act></Actions>");
    };
    Check(
        {
            {"IndexBetweenBlanks",
             act(" IX=' 3 '", ""),
             {"BeginAction(3)", "ApplyAction(-, -, -, -, -)"},
             {}},
            {"NoIndexAppends", act("", ""), {"BeginAction(-)", "ApplyAction(-, -, -, -, -)"}, {}},
            {"OnlyAMenu",
             act(" IX='1'", "<Menu>Open &amp; go</Menu>"),
             {"BeginAction(1)", "ApplyAction(-, 'Open & go', -, -, -)"},
             {}},
            {"EveryCell",
             act(" IX='1'",
                 "<Action F='IF(A,B,C)'>2</Action><Menu>M</Menu><Prompt>P</Prompt>"
                 "<Checked>TRUE</Checked><Disabled>0</Disabled>"),
             {"BeginAction(1)", "ApplyAction(2=IF(A;B;C), 'M', 'P', 1, 0)"},
             {}},
            {"EmptyMenuIsGiven", act("", "<Menu/>"), {"BeginAction(-)", "ApplyAction(-, '', -, -, -)"}, {}},
            {"CheckedNotABoolean",
             act("", "<Checked>yes</Checked>"),
             {"BeginAction(-)", "ApplyAction(-, -, -, 0, -)"},
             {}},
            {"CheckedInLowerCase",
             act("", "<Checked>true</Checked><Disabled>False</Disabled>"),
             {"BeginAction(-)", "ApplyAction(-, -, -, 1, 0)"},
             {}},
            // A custom property reaches nothing, its prompt included, and
            // leaves the shape's reading as it was.
            {"CustomPropertyIsDropped",
             InShape("<CustomProps><CustomProp><Format>f</Format><Invisible>1</Invisible><Type>2</Type>"
                     "<Label>l</Label><Value>v</Value><Prompt>p</Prompt><Verify>1</Verify></CustomProp>"
                     "</CustomProps><Actions><Act><Prompt>q</Prompt></Act></Actions>"),
             {"BeginAction(-)", "ApplyAction(-, -, 'q', -, -)"},
             {}},
        },
        {"BeginAction", "ApplyAction"});
}

// Double-click codes are mapped, not passed on: 0 to 6 become 1, 2, 4, 3, 5, 6 and 10, so codes 2
// and 3 do not keep their order. An empty element reads as code 0 and therefore gives 1. The
// second argument of SetDblClick is the formula, blank if there is none, and the third the Err
// text.
TEST_F(ReaderRows, TabStopsAndDoubleClick)
{
    const auto tab = [](const std::string& body) {
        return InShape("<Text><TextBlock><Tabs><Tab>" + body + "</Tab></Tabs></TextBlock></Text>");
    };
    Check(
        {
            {"TabStop",
             tab("<TabAlign>2</TabAlign><TabPos F='X,1'>1.5</TabPos>"),
             {"ApplyTab(2, 1.5=X;1)"},
             {}},
            {"TabWithoutPosition", tab("<TabAlign F='A'>1</TabAlign>"), {"ApplyTab(1=A, -)"}, {}},
            {"DblClickCodes",
             InShape(
                 "<DblClick>0</DblClick><DblClick>1</DblClick><DblClick>2</DblClick><DblClick>3</DblClick>"
                 "<DblClick>4</DblClick><DblClick>5</DblClick><DblClick>6</DblClick>"),
             {"SetDblClick(1, , -)", "SetDblClick(2, , -)", "SetDblClick(4, , -)", "SetDblClick(3, , -)",
              "SetDblClick(5, , -)", "SetDblClick(6, , -)", "SetDblClick(10, , -)"},
             {}},
            // Codes without an action leave the shape's own.
            {"DblClickWithoutAnAction", InShape("<DblClick>-2</DblClick><DblClick>7</DblClick>"), {}, {}},
            {"DblClickEmpty", InShape("<DblClick/>"), {"SetDblClick(1, , -)"}, {}},
            {"DblClickFormulaKeepsCommas",
             InShape("<DblClick F='IF(A,B)' Err='E'>2</DblClick>"),
             {"SetDblClick(4, IF(A,B), 'E')"},
             {}},
        },
        {"ApplyTab", "SetDblClick"});
}

// The same element goes to different places by its parent. Directly in a shape, 3 becomes
// reference 2, one lower; in a character run it is the last cell of ApplyCharacter and stays 3,
// with its formula. In a paragraph it is refused with a warning, yet the paragraph itself is still
// applied with nothing set.
TEST_F(ReaderRows, HyperlinkOfAShapeOrOfARun)
{
    Check(
        {
            {"OfTheShape",
             InShape("<Hyperlink>3</Hyperlink><ActionDblClick>9</ActionDblClick>"),
             {"AddHyperlinkReference(2)"},
             {}},
            {"OfARun",
             InShape("<Text><Character><Hyperlink F='A'>3</Hyperlink></Character></Text>"),
             {"ApplyCharacter(-, -, -, -, -, -, -, 3=A)"},
             {}},
            {"Empty",
             InShape("<Hyperlink/>"),
             {},
             {"WARNING: value inside tag <Hyperlink> not specified.(Empty tag found). Line: 3"}},
            {"InAParagraph",
             InShape("<Text><Paragraph><Hyperlink>3</Hyperlink></Paragraph></Text>"),
             {"ApplyParagraph(-, -, -, -, -, -, -, -, -)"},
             {"WARNING: Misplaced tag 'Hyperlink' was found. Will ignore.Line: 3"},
             1},
        },
        {"AddHyperlinkReference", "ApplyCharacter", "ApplyParagraph"});
}

}  // namespace
}  // namespace xmltest
