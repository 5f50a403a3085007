// The reader's dispatch: where elements may stand, what is skipped, the text
// an element gets, and what the warnings and counters say.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tests/xml/XmlReadFixture.h"
#include "xml/XmlNesting.h"
#include "xml/XmlTags.h"

namespace xmltest {
namespace {

using ReaderDispatch = XmlReadFixture;
using Strings = std::vector<std::string>;

const char* const kShapeCalls[] = {"BeginShape", "EndShape",    "SetTitle",  "SetLayerIndex",
                                   "SetSection", "BeginShapes", "EndShapes", "SetShapeName",
                                   "SetDesc",    "SetShapeDesc"};

std::vector<std::string> Filtered(const CRecordingXmlBuilder& builder)
{
    std::vector<std::string> out;
    for (const std::string& call : builder.calls) {
        for (const char* psz : kShapeCalls) {
            const std::string name = std::string(psz) + "(";
            if (call.compare(0, name.size(), name) == 0)
                out.push_back(call);
        }
    }
    return out;
}

struct PlacementCase {
    const char* name;
    std::string body;
    Strings calls;     // the calls above that the body gives, in order
    Strings warnings;  // the warning lines
    int nInvalid;
};

const std::string kPage = "<Pages><Page ID='1'><Shapes>";
const std::string kPageEnd = "</Shapes></Page></Pages>";

std::vector<PlacementCase> PlacementCases()
{
    return {
        {"TitleUnderTheRoot",
         "<Title>Plan</Title>",
         {},
         {"WARNING: Misplaced tag 'Title' found. This subtree will be ignored.Line: 3"},
         1},
        {"TitleInItsPlace",
         "<DocumentProperties><Title>Plan</Title></DocumentProperties>",
         Strings{"SetSection(1)", "SetTitle(Plan)"},
         {},
         0},
        // Only the unknown element's own subtree goes: the later shapes stay.
        {"UnknownBetweenShapes",
         kPage
             + "<Shape Type='Shape' ID='1'/>\n<Bogus><Shape Type='Shape' ID='9'/></Bogus>\n"
               "<Shape Type='Shape' ID='2'/>"
             + kPageEnd,
         {"SetSection(7)", "BeginShapes()", "BeginShape(1, -, 2)", "SetShapeName()", "SetLayerIndex(1)",
          "EndShape()", "BeginShape(2, -, 2)", "SetShapeName()", "SetLayerIndex(1)", "EndShape()",
          "EndShapes()"},
         {"WARNING: Error in line 4  (\"/tmp/in.tvx\").\nUnrecognized tag 'Bogus' found.\n"
          "Is it new file version? Must be 1.x.Line: 4"},
         1},
        {"UnknownInsideUnknown",
         "<Bogus><Other><Third/></Other></Bogus>",
         {},
         {"WARNING: Error in line 3  (\"/tmp/in.tvx\").\nUnrecognized tag 'Bogus' found.\n"
          "Is it new file version? Must be 1.x.Line: 3"},
         1},
        // Registered, but no element allows it.
        {"RasterPictureInAShape",
         kPage + "<Shape Type='Shape' ID='1'><RasterPicture><LayerInd>4</LayerInd></RasterPicture></Shape>"
             + kPageEnd,
         {"SetSection(7)", "BeginShapes()", "BeginShape(1, -, 2)", "SetShapeName()", "SetLayerIndex(1)",
          "EndShape()", "EndShapes()"},
         {"WARNING: Misplaced tag 'RasterPicture' found. This subtree will be ignored.Line: 3"},
         1},
        // A misplaced element's handlers do not run: no shape is begun, so
        // none is ended.
        {"ShapeDirectlyInThePage",
         "<Pages><Page><Shape Type='Shape'><Desc>x</Desc></Shape></Page></Pages>",
         {"SetSection(7)"},
         {"WARNING: Misplaced tag 'Shape' found. This subtree will be ignored.Line: 3"},
         1},
        {"DocumentElementNested",
         "<Pages><TavolenDocument/></Pages>",
         {"SetSection(7)"},
         {"WARNING: Misplaced tag 'TavolenDocument' found. This subtree will be ignored.Line: 3"},
         1},
        // Properties out of their place are read all the same, with a warning.
        {"PropertiesInThePages",
         "<Pages><DocumentProperties><Title>T</Title></DocumentProperties></Pages>",
         {"SetSection(7)", "SetSection(1)", "SetTitle(T)"},
         {"WARNING: DocumentProperties.Line: 3"},
         0},
        // A refused shape's content goes with it.
        {"RefusedShape",
         kPage + "<Shape Type='Paint'><Shapes><Shape Type='Shape'/></Shapes></Shape>" + kPageEnd,
         {"SetSection(7)", "BeginShapes()", "EndShapes()"},
         {"WARNING: Unknown shape type. Will ignore.Line: 3"},
         1},
        // A child ends the element's text: what follows it belongs to no
        // element.
        {"TextAroundAChild",
         "<DocumentProperties><Title>Ab<Bogus/>cd</Title></DocumentProperties>",
         {"SetSection(1)"},
         {"WARNING: Error in line 3  (\"/tmp/in.tvx\").\nUnrecognized tag 'Bogus' found.\n"
          "Is it new file version? Must be 1.x.Line: 3"},
         1},
    };
}

TEST_F(ReaderDispatch, ElementsStandWhereTheirContainerAllowsThem)
{
    for (const PlacementCase& c : PlacementCases()) {
        SCOPED_TRACE(c.name);
        builder.calls.clear();
        Parse(Doc(c.body));
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(Filtered(builder), c.calls);
        std::string expected;
        for (const std::string& line : c.warnings)
            expected += line + "\r\n";
        EXPECT_EQ(std::string(result.strWarnings), expected);
        EXPECT_EQ(result.nWarnings, static_cast<int>(c.warnings.size()));
        EXPECT_EQ(result.nInvalidObjects, c.nInvalid);
    }
}

// An unknown element at any level costs one warning and one invalid object
// and changes nothing else the document gives.
TEST_F(ReaderDispatch, UnknownElementsAtEveryLevel)
{
    const std::vector<std::string> parts = {"<DocumentProperties>",
                                            "<PageSettings>",
                                            "<PageSizeType>2</PageSizeType>",
                                            "</PageSettings>",
                                            "<DefaultSettings>",
                                            "<Fill>",
                                            "</Fill>",
                                            "</DefaultSettings>",
                                            "</DocumentProperties>",
                                            "<Pages>",
                                            "<Page ID='1'>",
                                            "<Shapes>",
                                            "<Shape Type='Group' ID='1'>",
                                            "<Shapes>",
                                            "<Shape Type='Shape' ID='2'>",
                                            "<LayerInd>2</LayerInd>",
                                            "</Shape>",
                                            "</Shapes>",
                                            "</Shape>",
                                            "</Shapes>",
                                            "</Page>",
                                            "</Pages>"};
    const auto body = [&](std::size_t nAt) {
        std::string text;
        for (std::size_t i = 0; i <= parts.size(); ++i) {
            if (i == nAt)
                text += "<Zzz a='1'><Shape Type='Shape'/>text<Zzz/></Zzz>";
            if (i < parts.size())
                text += parts[i];
        }
        return text;
    };
    Parse(Doc(body(parts.size() + 1)));
    ASSERT_TRUE(result.bOk) << result.error.text;
    ASSERT_EQ(result.nWarnings, 0);
    const auto baseline = builder.calls;
    // Before each part and after the last; never inside a text element.
    for (std::size_t nAt = 0; nAt <= parts.size(); ++nAt) {
        SCOPED_TRACE(nAt);
        builder.calls.clear();
        Parse(Doc(body(nAt)));
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.calls, baseline);
        EXPECT_EQ(result.nWarnings, 1);
        EXPECT_EQ(result.nInvalidObjects, 1);
    }
}

// A cell out of its place writes into no record, its own container's or a
// foreign one.
TEST_F(ReaderDispatch, MisplacedCellsWriteNowhere)
{
    struct Case {
        const char* body;  // inside DefaultSettings
        const char* op;
        const char* call;
        int nMisplaced;
    } cases[] = {
        {"<Fill><LineColor>5</LineColor><HAlign>2</HAlign></Fill>", "ApplyFill", "ApplyFill(-, -, -)", 2},
        {"<Paragraph><Color>3</Color><LeftInd>1</LeftInd></Paragraph>", "ApplyParagraph",
         "ApplyParagraph(-, 1, -, -, -, -, -, -, -)", 1},
        {"<TextBlock><HAlign>1</HAlign><Size>9</Size></TextBlock>", "ApplyTextBlock",
         "ApplyTextBlock(-, -, -, -, -, -)", 2},
        // A pen's cell outside its pen, in the very record it would fill.
        {"<LinePattern>4</LinePattern><LineBegin>2</LineBegin>", "ApplyLineProperties",
         "ApplyLineProperties(-, -, -, 2, -, -)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        builder.calls.clear();
        Parse(Doc(std::string("<DocumentProperties><DefaultSettings>") + c.body
                  + "</DefaultSettings></DocumentProperties>"));
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.Calls({c.op}), Strings{c.call});
        EXPECT_EQ(result.nInvalidObjects, c.nMisplaced);
    }
}

TEST_F(ReaderDispatch, OnlyTheDocumentElementMayBeOutermost)
{
    Parse("<Pages><Page/></Pages>");
    ASSERT_TRUE(result.bOk);
    EXPECT_TRUE(builder.Calls({"BeginPage", "SetSection", "CreateNewDocument"}).empty());
    EXPECT_EQ(result.nInvalidObjects, 1);
}

// Every element keeps the set of children it allows, however deep: a group
// nested a hundred levels reads as one nested at the first.
TEST_F(ReaderDispatch, AllowedChildrenHoldAtAnyDepth)
{
    const int nDepth = 100;
    std::string body = "<Pages><Page>";
    for (int i = 0; i < nDepth; ++i)
        body += "<Shapes><Shape Type='Group'>";
    body += "<LayerInd>3</LayerInd><Title>misplaced</Title>";
    for (int i = 0; i < nDepth; ++i)
        body += "</Shape></Shapes>";
    body += "</Page></Pages>";
    Parse(Doc(body));
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(builder.Calls({"BeginShape"}).size(), static_cast<std::size_t>(nDepth));
    EXPECT_EQ(builder.Calls({"EndShape"}).size(), static_cast<std::size_t>(nDepth));
    EXPECT_EQ(builder.Calls({"SetLayerIndex"}).back(), "SetLayerIndex(3)");
    EXPECT_EQ(result.nInvalidObjects, 1);
}

// The reader takes every element depth a file within the group bound holds,
// the deepest section of a shape in the deepest group included; one element
// deeper the parse ends with its message, inside a skipped subtree too, so
// that a hostile file cannot nest without end.
TEST_F(ReaderDispatch, NestingPastTheWritersBoundEndsTheParse)
{
    const int nMax = xmlnesting::kMaxElements;
    // Groups around a shape nested as deep as the writer nests them; the
    // document, pages and page take 3 levels, each group 2.
    const int nGroups = xmlnesting::kMaxGroups + 1;
    std::string groups = "<Pages><Page>";
    std::string groupsEnd = "</Page></Pages>";
    for (int i = 0; i < nGroups; ++i) {
        groups += "<Shapes><Shape Type='Group'>";
        groupsEnd = "</Shape></Shapes>" + groupsEnd;
    }
    const std::string tabs = "<Text><TextBlock><Tabs><Tab><TabPos>1</TabPos></Tab></Tabs></TextBlock></Text>";
    const std::string tabsDeeper =
        "<Text><TextBlock><Tabs><Tab><TabPos><Bogus/></TabPos></Tab></Tabs></TextBlock></Text>";
    // Unknown elements within an unknown one, skipped from the fourth level.
    auto skipped = [](int nDeepest) {
        std::string text = "<Pages><Page>";
        for (int i = 4; i <= nDeepest; ++i)
            text += "<Bogus>";
        for (int i = 4; i <= nDeepest; ++i)
            text += "</Bogus>";
        return text + "</Page></Pages>";
    };
    ASSERT_EQ(3 + 2 * nGroups + 5, nMax);
    const struct {
        const char* id;
        std::string body;
        bool bOk;
    } cases[] = {
        {"deepest section", groups + tabs + groupsEnd, true},
        {"below the deepest section", groups + tabsDeeper + groupsEnd, false},
        {"skipped to the bound", skipped(nMax), true},
        {"skipped past the bound", skipped(nMax + 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        builder.calls.clear();
        Parse(Doc(c.body));
        EXPECT_EQ(result.bOk, c.bOk) << result.error.text;
        if (c.bOk)
            continue;
        EXPECT_EQ(result.error.kind, XmlErrorKind::Fatal);
        EXPECT_EQ(result.error.text, "Excessive depth in document: " + std::to_string(nMax));
        EXPECT_GT(result.error.nLine, 0);
    }
    builder.calls.clear();
    Parse(Doc(groups + tabs + groupsEnd));
    EXPECT_EQ(builder.Calls({"BeginShape"}).size(), static_cast<std::size_t>(nGroups));
    EXPECT_EQ(std::string(result.strWarnings), "");
}

// The bound counts the deepest chain of elements the format allows below a
// shape, groups aside; a deeper section would be refused in the deepest
// group.
TEST(XmlNesting, ShapeSectionDepthIsTheDeepestChainBelowAShape)
{
    std::function<int(XmlTag)> deepest = [&](XmlTag tag) {
        int nDeepest = 0;
        for (const XmlTag child : AllowedChildren(tag)) {
            if (child != XmlTag::Shapes)
                nDeepest = std::max(nDeepest, 1 + deepest(child));
        }
        return nDeepest;
    };
    EXPECT_EQ(deepest(XmlTag::Shape), xmlnesting::kShapeSectionDepth);
}

TEST_F(ReaderDispatch, AHundredThousandSiblingsAllArrive)
{
    std::string body = kPage;
    for (int i = 1; i <= 100000; ++i)
        body += "<Shape Type='Shape' ID='" + std::to_string(i) + "'/>\n";
    Parse(Doc(body + kPageEnd));
    ASSERT_TRUE(result.bOk) << result.error.text;
    const auto begun = builder.Calls({"BeginShape"});
    ASSERT_EQ(begun.size(), 100000u);
    EXPECT_EQ(begun.back(), "BeginShape(100000, -, 2)");
    EXPECT_EQ(builder.Calls({"ShowProgressLine"}).size(), 100u) << "once per 1000 lines";
}

// The parser may hand text in any pieces; the reader joins them, so the calls
// do not depend on how the file arrives.
TEST_F(ReaderDispatch, PiecesOfAnySizeGiveTheSameCalls)
{
    const std::string text =
        Doc("<DocumentProperties><Title>A long title, split &amp; joined</Title><Subject>S</Subject>"
            "<PageSettings><PageWidth Str='21 cm'>2100</PageWidth></PageSettings></DocumentProperties>"
            + kPage
            + "<Shape Type='Shape' ID=' 12 ' Name='R&amp;D &lt;1&gt; &quot;q&quot;'>"
              "<Text><TheText F='=A1,B1'>Line one\r\nline two</TheText></Text>"
              "<LayerInd>2</LayerInd></Shape>"
            + kPageEnd);
    Parse(text);
    ASSERT_TRUE(result.bOk) << result.error.text;
    const auto whole = builder.calls;
    EXPECT_NE(std::find(whole.begin(), whole.end(), "SetShapeName(R&D <1> \"q\")"), whole.end());
    EXPECT_NE(std::find(whole.begin(), whole.end(), "SetTitle(A long title, split & joined)"), whole.end());
    for (const std::size_t nPiece : {1u, 3u, 7u, 64u}) {
        SCOPED_TRACE(nPiece);
        builder.calls.clear();
        Parse(text, nPiece);
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.calls, whole);
    }
}

TEST_F(ReaderDispatch, AttributeValuesArriveDecoded)
{
    struct Case {
        const char* attribute;
        const char* name;
    } cases[] = {
        {"R&amp;D &lt;1&gt;", "R&D <1>"},  {"a&#38;b", "a&b"},         {"&amp;#38;", "&#38;"},
        {"&apos;x&apos; &#x41;", "'x' A"}, {"caf\xC3\xA9", "caf\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        builder.calls.clear();
        Parse(Doc(std::string("<Pages><Page Name=\"") + c.attribute + "\"/></Pages>"));
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(builder.Calls({"BeginPage"}), Strings{std::string("BeginPage(") + c.name + ", -)"});
    }
}

// CDATA sections, comments and processing instructions give no text.
TEST_F(ReaderDispatch, OnlyCharacterDataIsText)
{
    Parse(
        Doc("<DocumentProperties><Title>a<!-- note -->b<![CDATA[c]]><?pi x?></Title></DocumentProperties>"));
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(builder.Calls({"SetTitle"}), Strings{"SetTitle(ab)"});
}

TEST_F(ReaderDispatch, AnotherDeclaredEncodingIsConverted)
{
    Parse("<?xml version='1.0' encoding='ISO-8859-1'?>\n<TavolenDocument><DocumentProperties><Title>Caf\xE9"
          "</Title></DocumentProperties></TavolenDocument>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(builder.Calls({"SetTitle"}), Strings{"SetTitle(Caf\xE9)"});
}

// Entities a file declares are never expanded, and no file it names is read.
TEST_F(ReaderDispatch, DeclaredEntitiesAreNeverExpanded)
{
    const std::string dir = testenv::MakeTempDir("entities");
    testenv::WriteFile(dir + "/secret.txt", "SECRET");
    const std::string cases[] = {
        "<!DOCTYPE TavolenDocument [<!ENTITY e 'EXPANDED'>]>\n"
        "<TavolenDocument><DocumentProperties><Title>&e;</Title></DocumentProperties></TavolenDocument>",
        "<!DOCTYPE TavolenDocument [<!ENTITY x SYSTEM 'file://" + dir
            + "/secret.txt'>]>\n"
              "<TavolenDocument><DocumentProperties><Title>&x;</Title></DocumentProperties></"
              "TavolenDocument>",
        "<!DOCTYPE TavolenDocument SYSTEM '" + dir
            + "/secret.txt'>\n"
              "<TavolenDocument><DocumentProperties><Title>&x;</Title></DocumentProperties></"
              "TavolenDocument>",
        "<!DOCTYPE TavolenDocument [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>"
        "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;'>]>\n"
        "<TavolenDocument><Pages><Page Name='&c;'/></Pages></TavolenDocument>",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        builder.calls.clear();
        Parse(text);
        for (const std::string& call : builder.calls) {
            EXPECT_EQ(call.find("EXPANDED"), std::string::npos) << call;
            EXPECT_EQ(call.find("SECRET"), std::string::npos) << call;
            EXPECT_EQ(call.find("aaaa"), std::string::npos) << call;
        }
    }
}

TEST_F(ReaderDispatch, TheParseLogTellsTheParse)
{
    Parse(Doc("<DocumentProperties><Title> Plan </Title></DocumentProperties><Title/>"));
    ASSERT_TRUE(result.bOk);
    EXPECT_EQ(LogText(),
              "------------------------- Start logging -------------------------\r\n"
              "\n#start log for parsing document  Plan ...\n"
              "WARNING: Misplaced tag 'Title' found. This subtree will be ignored.Line: 3\r\n"
              "------------------------- Finish logging ------------------------\r\n");
    EXPECT_EQ(result.nTotalLines, 4);
}

TEST_F(ReaderDispatch, TheParseLogEndsWithTheBreakLineAfterAFailure)
{
    Parse(Doc("<Bogus/>\n<Pages>\n</Page>"));
    ASSERT_FALSE(result.bOk);
    EXPECT_EQ(LogText(),
              "------------------------- Start logging -------------------------\r\n"
              "WARNING: Error in line 3  (\"/tmp/in.tvx\").\nUnrecognized tag 'Bogus' found.\n"
              "Is it new file version? Must be 1.x.Line: 3\r\n"
              "Break on error at line 5\r\n"
              "------------------------- Finish logging ------------------------\r\n");
}

}  // namespace
}  // namespace xmltest
