// A shape's cell records: Transform, EndPoints, ConnectInfo, Misc and
// Protection reach the builder whole, each slot with its given flag,
// formula and error text; lengths in the unit their cell names.
#include <string>
#include <vector>

#include "tests/xml/ElementReadFixture.h"

namespace xmltest {
namespace {

using ReaderCellRecords = ElementReadFixture;

// Wraps one EndX cell in an EndPoints record inside a shape. Both arguments are pasted in
// unescaped, and attrs follows the tag name directly, so a non-empty one must begin with a space:
// " Unit='CM'" with "3" gives <EndX Unit='CM'>3</EndX>.
std::string EndX(const std::string& attrs, const std::string& text)
{
    return InShape("<EndPoints><EndX" + attrs + ">" + text + "</EndX></EndPoints>");
}

TEST_F(ReaderCellRecords, MeasuredCellsTakeTheirUnit)
{
    // Stops after the opening quote, because the message goes on with the unit exactly as the file
    // spells it, then the cell's tag and line.
    const std::string kUnknown = "WARNING: Unknown unit '";
    // Each row holds a name, the XML, the expected calls and the expected warnings. The closing
    // list names the calls to compare, so those the surrounding shape brings, such as BeginShape,
    // need no mention. MMX passes as MM on its first two letters, yet METERS does not pass as M: a
    // lone M counts only when nothing follows it.
    Check(
        {
            {"NoUnit", EndX("", "3"), {"ApplyEndPoints(-, -, 3, -)"}, {}},
            {"EmptyUnit", EndX(" Unit=''", "3"), {"ApplyEndPoints(-, -, 3, -)"}, {}},
            {"Millimetres", EndX(" Unit='MM'", "2.5"), {"ApplyEndPoints(-, -, 25, -)"}, {}},
            {"OnlyTwoLettersCount", EndX(" Unit='MMX'", "1"), {"ApplyEndPoints(-, -, 10, -)"}, {}},
            {"Inches", EndX(" Unit='INCH'", "1"), {"ApplyEndPoints(-, -, 254, -)"}, {}},
            {"Metre", EndX(" Unit='M'", "2"), {"ApplyEndPoints(-, -, 20000, -)"}, {}},
            {"Centimetres", EndX(" Unit='CM'", "3"), {"ApplyEndPoints(-, -, 300, -)"}, {}},
            {"Yard", EndX(" Unit='YD'", "1"), {"ApplyEndPoints(-, -, 9150, -)"}, {}},
            {"Foot", EndX(" Unit='FT'", "1"), {"ApplyEndPoints(-, -, 3050, -)"}, {}},
            {"Kilometre", EndX(" Unit='KM'", "1"), {"ApplyEndPoints(-, -, 1e+07, -)"}, {}},
            {"NauticalMile", EndX(" Unit='MI'", "1"), {"ApplyEndPoints(-, -, 1.852e+07, -)"}, {}},
            {"Points", EndX(" Unit='PT'", "10"), {"ApplyEndPoints(-, -, 35.2778, -)"}, {}},
            {"Radians", EndX(" Unit='RAD'", "1.5"), {"ApplyEndPoints(-, -, 1.5, -)"}, {}},
            // A unit nobody knows gives no value at all, and says so.
            {"LowerCase",
             EndX(" Unit='mm'", "3"),
             {"ApplyEndPoints(-, -, -, -)"},
             {kUnknown + "mm' in tag <EndX>, the value is ignored.Line: 3"}},
            {"MetresSpelledOut",
             EndX(" Unit='METERS'", "3"),
             {"ApplyEndPoints(-, -, -, -)"},
             {kUnknown + "METERS' in tag <EndX>, the value is ignored.Line: 3"}},
            // The unit belongs to its own cell only.
            {"UnitDoesNotCarryOver",
             InShape("<EndPoints><BeginX Unit='CM'>1</BeginX><BeginY>1</BeginY></EndPoints>"),
             {"ApplyEndPoints(100, 1, -, -)"},
             {}},
        },
        {"ApplyEndPoints"});
}

// Every length and angle cell honours its unit, in every record it fills.
TEST_F(ReaderCellRecords, EveryMeasuredCellTakesItsUnit)
{
    using Path = std::vector<std::string>;
    const Path kEllipse = {"Geometries", "Geom", "EllipseTo"};
    // One cell in one place. The cell's name alone does not settle the record, since X and Y each
    // occur under three different containers, so every row also gives its path and the slot it
    // must reach.
    struct Case {
        const char* cell;
        // Outermost element first; the loop below relies on this order when it wraps the cell.
        Path containers;
        // Has 100 in the cell's own slot and a dash in all others, so a value stored in a
        // neighbouring slot fails the comparison.
        const char* call;
    };
    // Each cell is read as 1 CM and must arrive as 100. A cell that ignored its unit would arrive
    // as 1, so the two outcomes cannot be confused. Angle goes through the same conversion and
    // takes the length factor too. The slots of LocPinX and LocPinY are the eighth and ninth,
    // because the two flips stand between them and GPinY.
    const Case cases[] = {
        {"Width", {"Transform"}, "ApplyTransform(100, -, -, -, -, -, -, -, -)"},
        {"Height", {"Transform"}, "ApplyTransform(-, 100, -, -, -, -, -, -, -)"},
        {"Angle", {"Transform"}, "ApplyTransform(-, -, 100, -, -, -, -, -, -)"},
        {"GPinX", {"Transform"}, "ApplyTransform(-, -, -, 100, -, -, -, -, -)"},
        {"GPinY", {"Transform"}, "ApplyTransform(-, -, -, -, 100, -, -, -, -)"},
        {"LocPinX", {"Transform"}, "ApplyTransform(-, -, -, -, -, -, -, 100, -)"},
        {"LocPinY", {"Transform"}, "ApplyTransform(-, -, -, -, -, -, -, -, 100)"},
        {"BeginX", {"EndPoints"}, "ApplyEndPoints(100, -, -, -)"},
        {"BeginY", {"EndPoints"}, "ApplyEndPoints(-, 100, -, -)"},
        {"EndX", {"EndPoints"}, "ApplyEndPoints(-, -, 100, -)"},
        {"EndY", {"EndPoints"}, "ApplyEndPoints(-, -, -, 100)"},
        {"X", kEllipse, "AddEllipseToRow(-, 100, -, -, -, -, -)"},
        {"Y", kEllipse, "AddEllipseToRow(-, -, 100, -, -, -, -)"},
        {"A", kEllipse, "AddEllipseToRow(-, -, -, 100, -, -, -)"},
        {"B", kEllipse, "AddEllipseToRow(-, -, -, -, 100, -, -)"},
        {"C", kEllipse, "AddEllipseToRow(-, -, -, -, -, 100, -)"},
        {"D", kEllipse, "AddEllipseToRow(-, -, -, -, -, -, 100)"},
        {"X", {"Controls", "Control"}, "ApplyControl(100, -, -, -, -, -, -)"},
        {"Y", {"Controls", "Control"}, "ApplyControl(-, 100, -, -, -, -, -)"},
        {"Y", {"Variables", "Variable"}, "ApplyVariable(-, 100)"},
        {"X", {"Connections", "Connection"}, "AddConnectionPoint(100, -)"},
    };
    std::vector<ReadCase> reads;
    for (const Case& c : cases) {
        // Made a std::string because "<" + c.cell would try to add two char pointers, which does
        // not compile.
        const std::string cell = c.cell;
        std::string body = "<" + cell + " Unit='CM'>1</" + cell + ">";
        // Runs backwards so that the innermost container is put on first. For kEllipse the cell is
        // wrapped in EllipseTo, then Geom, then Geometries, which ends up outermost.
        for (auto it = c.containers.rbegin(); it != c.containers.rend(); ++it)
            body = "<" + *it + ">" + body + "</" + *it + ">";
        // The empty last list means that a known unit in a proper place must give no warning. The
        // cell's name serves as the row's label, so several rows share the label X or Y and the
        // expected call tells them apart.
        reads.push_back({c.cell, InShape(body), {c.call}, {}});
    }
    // A row added above with a new kind of call needs that call's name here as well.
    Check(reads,
          {"ApplyTransform", "ApplyEndPoints", "AddEllipseToRow", "ApplyControl", "ApplyVariable",
           "AddConnectionPoint"});
}

// The slots are Width, Height, Angle, GPinX, GPinY, FlipX, FlipY, LocPinX and LocPinY. A slot
// prints as its value or a dash, then "=" and the formula, then "!" and the error text, where
// given.
TEST_F(ReaderCellRecords, TransformSlotsCarryGivenFlagsFormulasAndErrors)
{
    // EverySlotInOrder lists the cells backwards, so the slot must come from the cell's name and
    // not from its position in the file. In RepeatedCell the second LocPinX has neither formula
    // nor error, and the plain 2 shows that the first one's are cleared along with its value.
    // CellOfAnotherRecord still expects the call with every slot a dash: the record is handed over
    // even when nothing was stored in it.
    Check(
        {
            {"OnlyWidth",
             InShape("<Transform><Width>100</Width></Transform>"),
             {"ApplyTransform(100, -, -, -, -, -, -, -, -)"},
             {}},
            {"EverySlotInOrder",
             InShape("<Transform><LocPinY>9</LocPinY><LocPinX>8</LocPinX><FlipY>1</FlipY><FlipX>TRUE</FlipX>"
                     "<GPinY>5</GPinY><GPinX>4</GPinX><Angle>3</Angle><Height>2</Height><Width>1</Width>"
                     "</Transform>"),
             {"ApplyTransform(1, 2, 3, 4, 5, 1, 1, 8, 9)"},
             {}},
            {"FormulaCommasBecomeSemicolons",
             InShape("<Transform><Width F='IF(A,B,C)' Err='#REF!'>5</Width></Transform>"),
             {"ApplyTransform(5=IF(A;B;C)!#REF!, -, -, -, -, -, -, -, -)"},
             {}},
            // Cells given at their start hand 0 when empty; the others
            // stay not given, with their formula.
            {"EmptyCells",
             InShape("<Transform><LocPinX F='W'/><LocPinY F='H'/><FlipY/></Transform>"),
             {"ApplyTransform(-, -, -, -, -, -, 0, 0=W, -=H)"},
             {}},
            {"NotABoolean",
             InShape("<Transform><FlipY>maybe</FlipY><FlipX>FALSE</FlipX></Transform>"),
             {"ApplyTransform(-, -, -, -, -, 0, 0, -, -)"},
             {}},
            {"NumbersAsAtofReadsThem",
             InShape("<Transform><Width>12abc</Width><Height>abc</Height></Transform>"),
             {"ApplyTransform(12, 0, -, -, -, -, -, -, -)"},
             {}},
            // The second of two cells replaces the first's texts.
            {"RepeatedCell",
             InShape("<Transform><LocPinX F='A' Err='E'>1</LocPinX><LocPinX>2</LocPinX></Transform>"),
             {"ApplyTransform(-, -, -, -, -, -, -, 2, -)"},
             {}},
            {"MinusFiveIsAValue",
             InShape("<Transform><Width>-5</Width></Transform>"),
             {"ApplyTransform(-5, -, -, -, -, -, -, -, -)"},
             {}},
            // In a shape's text the record goes to the text block.
            {"InsideText",
             InShape("<Text><Transform><Height>7</Height></Transform></Text>"),
             {"BeginText()", "ApplyTransform(-, 7, -, -, -, -, -, -, -)", "EndText()"},
             {}},
            // A cell outside its record is misplaced and stores nothing.
            {"CellOutsideItsRecord",
             InShape("<LocPinX>4</LocPinX><Transform><Width>1</Width></Transform>"),
             {"ApplyTransform(1, -, -, -, -, -, -, -, -)"},
             {"WARNING: Misplaced tag 'LocPinX' found. This subtree will be ignored.Line: 3"},
             1},
            {"CellOfAnotherRecord",
             InShape("<Transform><EndX>4</EndX></Transform>"),
             {"ApplyTransform(-, -, -, -, -, -, -, -, -)"},
             {"WARNING: Misplaced tag 'EndX' found. This subtree will be ignored.Line: 3"},
             1},
        },
        {"ApplyTransform", "BeginText", "EndText"});
}

// Flags take 1, TRUE or true as set; other text, such as "yes", gives 0 and not a dash. Role is an
// attribute of Misc and not a cell, so it is printed apart, after the slots.
TEST_F(ReaderCellRecords, ConnectInfoMiscAndLocks)
{
    // EveryLockInOrder writes the locks in reverse slot order with mostly alternating values, so
    // that two neighbours changing places would show. The first two are both 0, and there OneLock
    // fixes LockWidth to the first slot. A lock outside Protection opens no record, hence no
    // ApplyProtection at all.
    Check(
        {
            {"ConnectInfo",
             InShape("<ConnectInfo><ConnectBegin>4</ConnectBegin><ConnectTypeEnd>2</ConnectTypeEnd>"
                     "</ConnectInfo>"),
             {"ApplyConnectInfo(4, -, -, 2)"},
             {}},
            {"EmptyConnectCells",
             InShape("<ConnectInfo><ConnectTypeBegin F='X'/><ConnectBegin F='Y'/></ConnectInfo>"),
             {"ApplyConnectInfo(-=Y, -, 0=X, -)"},
             {}},
            {"MiscWithRole",
             InShape("<Misc Role='3'><ShowShapeHandles>TRUE</ShowShapeHandles><NonPrinting>0</NonPrinting>"
                     "<ResizeBehaviour>2</ResizeBehaviour></Misc>"),
             {"ApplyMisc(1, -, -, -, 0, 2, role 3)"},
             {}},
            {"MiscWithoutRole",
             InShape("<Misc><ShowText F='A,B'>true</ShowText><ShowAlignBox>yes</ShowAlignBox></Misc>"),
             {"ApplyMisc(-, -, 0, 1=A;B, -, -, role -)"},
             {}},
            {"OneLock",
             InShape("<Protection><LockWidth>TRUE</LockWidth></Protection>"),
             {"ApplyProtection(1, -, -, -, -, -, -, -, -, -, -, -, -)"},
             {}},
            {"EveryLockInOrder",
             InShape(
                 "<Protection><LockCalcWH>1</LockCalcWH><LockAspect>0</LockAspect><LockDelete>1</LockDelete>"
                 "<LockRotate>0</LockRotate><LockFlipY>1</LockFlipY><LockFlipX>0</LockFlipX>"
                 "<LockVertex>1</LockVertex><LockEnd>0</LockEnd><LockBegin>1</LockBegin>"
                 "<LockMoveY>0</LockMoveY><LockMoveX>1</LockMoveX><LockHeight>false</LockHeight>"
                 "<LockWidth>yes</LockWidth></Protection>"),
             {"ApplyProtection(0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1)"},
             {}},
            {"LockOutsideProtection",
             InShape("<LockWidth>1</LockWidth>"),
             {},
             {"WARNING: Misplaced tag 'LockWidth' found. This subtree will be ignored.Line: 3"},
             1},
        },
        {"ApplyConnectInfo", "ApplyMisc", "ApplyProtection"});
}

// The offset comes from two attributes of one element. Unlike a cell record, which is handed over
// with dashes for what is absent, it is dropped whole with a warning when Y is missing.
TEST_F(ReaderCellRecords, ShadowOffsetNeedsBothCoordinates)
{
    // Built without InShape, as the element belongs to the document's settings and not to a shape.
    const std::string kSettings = "<DocumentProperties><DocumentSettings>";
    const std::string kEnd = "</DocumentSettings></DocumentProperties>";
    Check(
        {
            {"Both",
             kSettings + "<ShadowOffset X='20' Y='-20.5'/>" + kEnd,
             {"SetShadowOffset(20, -20.5)"},
             {}},
            {"OnlyX",
             kSettings + "<ShadowOffset X='20'/>" + kEnd,
             {},
             {"WARNING: Invalid attributes for tag ShadowOffset is in use.Line: 3"}},
        },
        {"SetShadowOffset"});
}

// A guide's angle says whether it stands upright; an angle of a shape says
// nothing about guides, even after the shape's guides.
TEST_F(ReaderCellRecords, GuideAngleGivesItsOrientation)
{
    // Puts the guide in the page's own Services, with no shape around it; the last case below
    // covers guides inside a shape.
    const std::string kGuide = "<Pages><Page><Services><ServObj Type='Guide'>";
    const std::string kEnd = "</ServObj></Services></Page></Pages>";
    // An angle of 1.5707963, a quarter turn in radians, gives 0, while a level guide gives 1; an
    // empty Angle counts as 0 and so gives 1 too. In the last case the shape's own quarter turn
    // must reach only ApplyTransform. If the reader still took itself to be in a guide after
    // ServObj closed, a second call, SetGuideValue(0), would appear, which is why both names are
    // compared.
    Check(
        {
            {"QuarterTurn", kGuide + "<Angle>1.5707963</Angle>" + kEnd, {"SetGuideValue(0)"}, {}},
            {"Level", kGuide + "<Angle>0</Angle>" + kEnd, {"SetGuideValue(1)"}, {}},
            {"Empty", kGuide + "<Angle/>" + kEnd, {"SetGuideValue(1)"}, {}},
            {"ShapeAngleAfterItsGuides",
             InShape("<Services><ServObj Type='Guide'><Angle>0</Angle></ServObj></Services>"
                     "<Transform><Angle>1.5707963</Angle></Transform>"),
             {"SetGuideValue(1)", "ApplyTransform(-, -, 1.5708, -, -, -, -, -, -)"},
             {}},
        },
        {"SetGuideValue", "ApplyTransform"});
}

}  // namespace
}  // namespace xmltest
