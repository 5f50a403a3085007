// Pages, the shape tree and a shape's identifiers, type, master, layer,
// text and object data: small files against the calls they give.
#include <map>
#include <string>
#include <vector>

#include "tests/xml/XmlReadFixture.h"

namespace xmltest {
namespace {

using ShapeElements = XmlReadFixture;
using Strings = std::vector<std::string>;

std::string InPage(const std::string& shapes)
{
    return XmlReadFixture::Doc("<Pages><Page ID='1'><Shapes>" + shapes + "</Shapes></Page></Pages>");
}

// Filter for the recorded calls. An operation missing from this list, such as SetText, is left out
// of the comparison, so a new shape-level operation has to be added here before a case can expect
// it.
const std::initializer_list<const char*> kShapeOps = {
    "BeginShape", "BeginShapeFromMaster", "SetShapeName", "SetLayerIndex",
    "EndShape",   "BeginShapes",          "EndShapes"};

struct ShapeCase {
    const char* name;
    std::string shapes;
    // Return values the recording builder gives, by operation name. An operation without an entry
    // is accepted, as the cases with an empty map show.
    std::map<std::string, bool> answers;
    Strings calls;
    Strings warnings;
    int nInvalid;
};

const char* const kUnknownType = "WARNING: Unknown shape type. Will ignore.Line: 3";

// BeginShape is recorded with ID, SubID and type code, "-" standing for a number that is absent or
// unreadable. So '12ab' is read as 12 and '\t7' as 7, while '-3' and '' both end as "-" with one
// warning apiece. Once a master attribute is present the type no longer counts: 'Paint' passes
// with a full master, and 'Shape' does not rescue half of one.
std::vector<ShapeCase> ShapeCases()
{
    // A refused shape is skipped with its content: "Refused" holds an inner shape, yet there is
    // one BeginShape and one invalid object. It gets no EndShape, while the surrounding
    // BeginShapes and EndShapes stay paired. An accepted shape is put on layer 1 first, then a
    // filled LayerInd overrides that; an empty LayerInd makes no call.
    return {
        {"Identifiers",
         "<Shape Type='Shape' ID=' 12 ' SubID='2' Name=' Box '/>",
         {},
         {"BeginShapes()", "BeginShape(12, 2, 2)", "SetShapeName(Box)", "SetLayerIndex(1)", "EndShape()",
          "EndShapes()"},
         {},
         0},
        {"IdentifierWithLetters",
         "<Shape Type='Shape' ID='12ab' SubID='\t7'/>",
         {},
         {"BeginShapes()", "BeginShape(12, 7, 2)", "SetShapeName()", "SetLayerIndex(1)", "EndShape()",
          "EndShapes()"},
         {},
         0},
        {"IdentifiersNotNumbers",
         "<Shape Type='Shape' ID='-3' SubID=''/>",
         {},
         {"BeginShapes()", "BeginShape(-, -, 2)", "SetShapeName()", "SetLayerIndex(1)", "EndShape()",
          "EndShapes()"},
         {"WARNING: Invalid ID value: must be unsigned integer. Perform next free index.Line: 3",
          "WARNING: Invalid ID value: must be unsigned integer. Perform next free index.Line: 3"},
         0},
        {"Master",
         "<Shape MasterLibrary='Basic.tvl' MasterName='Box' ID='4' Type='Paint'/>",
         {},
         {"BeginShapes()", "BeginShapeFromMaster(Box, Basic.tvl, 4)", "SetShapeName()", "SetLayerIndex(1)",
          "EndShape()", "EndShapes()"},
         {},
         0},
        {"MasterNotFound",
         "<Shape MasterLibrary='Basic.tvl' MasterName='Box'><LayerInd>2</LayerInd></Shape>",
         {{"BeginShapeFromMaster", false}},
         {"BeginShapes()", "BeginShapeFromMaster(Box, Basic.tvl, -)", "EndShapes()"},
         {"WARNING: Object or library not found.Line: 3"},
         1},
        {"HalfAMaster",
         "<Shape MasterName='Box' Type='Shape'/>",
         {},
         {"BeginShapes()", "EndShapes()"},
         {"WARNING: Obect or library not specified.Line: 3"},
         1},
        {"NothingToMake",
         "<Shape Name='n'><LayerInd>2</LayerInd></Shape>",
         {},
         {"BeginShapes()", "EndShapes()"},
         {kUnknownType},
         1},
        {"Refused",
         "<Shape Type='Group'><Shapes><Shape Type='Shape'/></Shapes></Shape>",
         {{"BeginShape", false}},
         {"BeginShapes()", "BeginShape(-, -, 1)", "EndShapes()"},
         {kUnknownType},
         1},
        {"Layer",
         "<Shape Type='Shape'><LayerInd> 3</LayerInd><LayerInd/></Shape>",
         {},
         {"BeginShapes()", "BeginShape(-, -, 2)", "SetShapeName()", "SetLayerIndex(1)", "SetLayerIndex(3)",
          "EndShape()", "EndShapes()"},
         {},
         0},
        {"Group",
         "<Shape Type='Group' ID='1'><Shapes><Shape Type='Shape' ID='2'/></Shapes></Shape>",
         {},
         {"BeginShapes()", "BeginShape(1, -, 1)", "SetShapeName()", "SetLayerIndex(1)", "BeginShapes()",
          "BeginShape(2, -, 2)", "SetShapeName()", "SetLayerIndex(1)", "EndShape()", "EndShapes()",
          "EndShape()", "EndShapes()"},
         {},
         0},
    };
}

TEST_F(ShapeElements, ShapesByTheirAttributes)
{
    for (const ShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.name);
        // The builder outlives the iterations, so its record is emptied by hand; otherwise the
        // calls of earlier cases would be compared again.
        builder.calls.clear();
        builder.answers = c.answers;
        Parse(InPage(c.shapes));
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.Calls(kShapeOps), c.calls);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(result.nInvalidObjects, c.nInvalid);
    }
}

// Type names must match exactly: 'shape' and 'Shape ' are refused, although blanks around an ID or
// a name are dropped. A refusal costs a warning, and the parse as a whole still succeeds.
TEST_F(ShapeElements, TypesAndTheirCodes)
{
    struct TypeCase {
        const char* type;
        int nCode;  // 0: refused
    } cases[] = {
        {"Group", 1},         {"Shape", 2},           {"OleObj", 6},    {"SmartConnector", 5},
        {"RasterPicture", 3}, {"VectorPictureMF", 7}, {"Connector", 0}, {"VectorPicture", 0},
        {"Paint", 0},         {"shape", 0},           {"Shape ", 0},    {"", 0},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        builder.calls.clear();
        Parse(InPage(std::string("<Shape Type='") + c.type + "' ID='5'/>"));
        ASSERT_TRUE(result.bOk) << result.error.text;
        if (c.nCode) {
            EXPECT_EQ(builder.Calls({"BeginShape", "EndShape"}),
                      (Strings{"BeginShape(5, -, " + std::to_string(c.nCode) + ")", "EndShape()"}));
            EXPECT_TRUE(Warnings().empty());
        } else {
            EXPECT_TRUE(builder.Calls({"BeginShape", "EndShape"}).empty());
            EXPECT_EQ(Warnings(), Strings{kUnknownType});
        }
    }
}

// Page numbers are read more loosely than shape numbers: 'x' becomes 0 and '-5' stays -5, where a
// shape's '-3' is dropped with a warning. The name is trimmed, and &#233; arrives as the single
// byte E9.
TEST_F(ShapeElements, PagesByTheirAttributes)
{
    struct PageCase {
        const char* attributes;
        const char* call;
    } cases[] = {
        {"", "BeginPage(, -)"},
        {" ID='3' Name=' Plan '", "BeginPage(Plan, 3)"},
        {" ID='x'", "BeginPage(, 0)"},
        {" ID='-5'", "BeginPage(, -5)"},
        {" Name='Caf&#233;'", "BeginPage(Caf\xE9, -)"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        builder.calls.clear();
        Parse(Doc(std::string("<Pages><Page") + c.attributes + "/></Pages>"));
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.Calls({"BeginPage", "SetSection"}), (Strings{"SetSection(7)", c.call}));
    }
}

// The progress display moves once a thousand lines have passed since it
// last moved.
TEST_F(ShapeElements, ProgressEveryThousandLines)
{
    std::string shapes;
    int nLine = 3;  // the line of the first shape
    for (const int nAt : {500, 1700, 2600, 2800}) {
        // The line breaks carry the next shape from the previous one's line to nAt, 497 of them
        // for the first. The positions must therefore ascend, since a negative difference would
        // become a huge string length.
        shapes += std::string(nAt - nLine, '\n') + "<Shape Type='Shape'/>";
        nLine = nAt;
    }
    Parse(InPage(shapes));
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(builder.Calls({"ShowProgressLine"}),
              (Strings{"ShowProgressLine(1700)", "ShowProgressLine(2800)"}));
}

// Blanks stay, unlike in names and IDs. A raw CR LF becomes LF, as XML line-end handling requires,
// while &#13;&#10; keeps both characters. A formula is handed over before the text, its argument
// comma turned into a semicolon. An empty element still sets an empty text.
TEST_F(ShapeElements, TheShapesTextAsWritten)
{
    struct TextCase {
        const char* text;
        Strings calls;
    } cases[] = {
        {"<TheText>Caf\xC3\xA9\r\n x </TheText>", {"SetText(Caf\xC3\xA9\n x )"}},
        {"<TheText/>", {"SetText()"}},
        {"<TheText F='CONCAT(A1,\"b\")'>ab</TheText>",
         {"SetTextCellFormula(CONCAT(A1;\"b\"))", "SetText(ab)"}},
        {"<TheText>a&#13;&#10;b</TheText>", {"SetText(a\r\nb)"}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        builder.calls.clear();
        Parse(InPage(std::string("<Shape Type='Shape'><Text>") + c.text + "</Text></Shape>"));
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.Calls({"SetText", "SetTextCellFormula"}), c.calls);
    }
}

// TWFu decodes to "Man" and TWE= to "Ma"; the line break and blanks between them are skipped,
// which gives "ManMa". Decoding is all or nothing: "TW!u" loads nothing and is reported in the
// same way as empty data.
TEST_F(ShapeElements, ObjectDataIsDecoded)
{
    struct DataCase {
        const char* data;
        Strings calls;
        Strings warnings;
    } cases[] = {
        {"TWFu\r\n  TWE=", {"LoadOleData(ManMa)"}, {}},
        {"", {}, {"WARNING: Can't create OLE object (data missing or invalid).Line: 3"}},
        {"TW!u", {}, {"WARNING: Can't create OLE object (data missing or invalid).Line: 3"}},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.data);
        builder.calls.clear();
        Parse(InPage(std::string("<Shape Type='OleObj'><OleData>") + c.data + "</OleData></Shape>"), 3);
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.Calls({"LoadOleData"}), c.calls);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

}  // namespace
}  // namespace xmltest
