// The document element, its properties and settings, and the style records
// at their ends: small files against the calls they give.
#include <string>
#include <vector>

#include "tests/xml/XmlReadFixture.h"

namespace xmltest {
namespace {

using DocumentElements = XmlReadFixture;
using Strings = std::vector<std::string>;

// Feeds small XML bodies to the parser and compares the builder calls and warnings it records with
// expected lists. PropertyCases and StyleCases supply the tables, and two tests run them through
// Parse and then Check, which picks out the calls a case names. A third test varies the document
// element itself and compares the whole call sequence. The tests use the fixture's builder and
// result, so each round clears the recorded calls before parsing, and the checks read what that
// parse left.
struct Case {
    const char* name;
    std::string body;              // inside the document element
    std::vector<const char*> ops;  // the operations compared
    Strings calls;                 // their calls, in order
    Strings warnings;              // warning lines, without the line ending
};

// Keeps the recorded calls whose operation a case names, in the order they were made, and compares
// them with the case's list. Calls to other operations are passed over, so a case must name an
// operation to prove that it was not called. Warnings are compared by the tests, not here.
void Check(const CRecordingXmlBuilder& builder, const XmlParseResult& result, const Case& c)
{
    std::vector<std::string> calls;
    for (const std::string& call : builder.calls) {
        for (const char* psz : c.ops) {
            // The opening parenthesis makes the match cover the whole name at the start of the
            // call: "SetDesc(" takes "SetDesc(Plan)" but neither "SetDescription(...)" nor
            // "SetShapeDesc(...)".
            const std::string name = std::string(psz) + "(";
            if (call.compare(0, name.size(), name) == 0)
                calls.push_back(call);
        }
    }
    // Neither check stops the test, so a case that fails leaves the later ones to run.
    EXPECT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(calls, c.calls);
}

// Wrapper for bodies that belong in the document's properties; a case that leaves it out tests the
// elements elsewhere.
const std::string kProps = "<DocumentProperties>";
const std::string kPropsEnd = "</DocumentProperties>";

std::vector<Case> PropertyCases()
{
    // Both note operations are listed so that a Desc in the wrong place shows: the document's must
    // give SetDesc, a shape's SetShapeDesc.
    const std::vector<const char*> texts = {"SetTitle",   "SetSubject", "SetAuthor",
                                            "SetCompany", "SetDesc",    "SetShapeDesc"};
    // Expected calls write an absent value as - and an empty attribute as '': a PageHeight without
    // Str gives ParsePageHeight(-), one with Str='' gives ParsePageHeight(''). Texts come trimmed,
    // and the two UTF-8 bytes C3 A9 arrive as the single byte E9. An empty Title sets nothing,
    // while a blank Desc still gives SetDesc(). In UnitsByExactName five Units give two calls and
    // two warnings; Inch is 4 elsewhere, and no 4 here shows that neither "inch" nor " Inch"
    // passes for it.
    return {
        {"Texts",
         kProps
             + "<Title> Plan\t</Title><Subject>S &amp; T</Subject><Author>Ann</Author><Company>Co</Company>"
               "<Desc>Caf\xC3\xA9</Desc>"
             + kPropsEnd,
         texts,
         {"SetTitle(Plan)", "SetSubject(S & T)", "SetAuthor(Ann)", "SetCompany(Co)", "SetDesc(Caf\xE9)"},
         {}},
        {"EmptyTextsSetNothing",
         kProps + "<Title/><Subject></Subject><Desc>  </Desc>" + kPropsEnd,
         texts,
         {"SetDesc()"},
         {}},
        {"ANoteOfAShape",
         "<Pages><Page><Shapes><Shape Type='Shape'><Desc> note </Desc></Shape></Shapes></Page></Pages>",
         texts,
         {"SetShapeDesc(note)"},
         {}},
        {"PageSettings",
         kProps
             + "<PageSettings><PageSizeType>3</PageSizeType><PageWidth Str='21 cm'>210.5</PageWidth>"
               "<PageHeight>2970</PageHeight><PageOrientation> TRUE</PageOrientation></PageSettings>"
             + kPropsEnd,
         {"SetPageSizeType", "ParsePageWidth", "SetPageWidth", "ParsePageHeight", "SetPageHeight",
          "SetPageOrientation"},
         {"SetPageSizeType(3)", "ParsePageWidth('21 cm')", "SetPageWidth(210.5)", "ParsePageHeight(-)",
          "SetPageHeight(2970)", "SetPageOrientation(1)"},
         {}},
        {"EmptyPageSettings",
         kProps
             + "<PageSettings><PageSizeType/><PageWidth/><PageHeight Str=''/><PageOrientation>maybe"
               "</PageOrientation></PageSettings>"
             + kPropsEnd,
         {"SetPageSizeType", "ParsePageWidth", "SetPageWidth", "ParsePageHeight", "SetPageHeight",
          "SetPageOrientation"},
         {"ParsePageWidth(-)", "ParsePageHeight('')"},
         {"WARNING: value inside tag <PageSizeType> not specified.(Empty tag found). Line: 3"}},
        {"DocumentSettings",
         kProps
             + "<DocumentSettings><Units>Inch</Units><Scale Type='Metric'>0.5</Scale><UndoDepth>20"
               "</UndoDepth><GlueSettings>anything</GlueSettings><SnapSettings>7.5</SnapSettings>"
               "</DocumentSettings>"
             + kPropsEnd,
         {"SetUnits", "SetScale", "SetUndoDepth", "SetSnapSettings"},
         {"SetUnits(4)", "SetScale(0.5, 'Metric', -)", "SetUndoDepth(20)", "SetSnapSettings(7.5)"},
         {}},
        {"UnitsByExactName",
         kProps
             + "<DocumentSettings><Units>Yard</Units><Units>Radian</Units><Units>inch</Units>"
               "<Units> Inch</Units><Units/></DocumentSettings>"
             + kPropsEnd,
         {"SetUnits"},
         {"SetUnits(0)", "SetUnits(13)"},
         {"WARNING: Invalid units is in use.Line: 3", "WARNING: Invalid units is in use.Line: 3"}},
        // The scale goes on once, with its attributes, also when its value
        // is missing.
        {"ScaleWithoutValue",
         kProps
             + "<DocumentSettings><Scale Type='Custom' Custom='1 cm:2 m'/><UndoDepth/><SnapSettings/>"
               "</DocumentSettings>"
             + kPropsEnd,
         {"SetScale", "SetUndoDepth", "SetSnapSettings"},
         {"SetScale(-, 'Custom', '1 cm:2 m')"},
         {"WARNING: value inside tag <Scale> not specified.(Empty tag found). Line: 3",
          "WARNING: value inside tag <UndoDepth> not specified.(Empty tag found). Line: 3",
          "WARNING: value inside tag <SnapSettings> not specified.(Empty tag found). Line: 3"}},
        {"ScaleOfMinusFiveIsAValue",
         kProps + "<DocumentSettings><Scale Type='Custom' Custom='a:b'>-5</Scale></DocumentSettings>"
             + kPropsEnd,
         {"SetScale"},
         {"SetScale(-5, 'Custom', 'a:b')"},
         {}},
    };
}

TEST_F(DocumentElements, PropertiesAndSettings)
{
    for (const Case& c : PropertyCases()) {
        SCOPED_TRACE(c.name);
        // The builder serves all the cases, so calls left from the one before would be counted in
        // this one.
        builder.calls.clear();
        Parse(Doc(c.body));
        Check(builder, result, c);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

std::vector<Case> StyleCases()
{
    // The full list serves cases that must also show what is not called: records without CharCount
    // give no Advance call, and misplaced defaults give none of these.
    const std::vector<const char*> styles = {
        "ApplyLinePen",   "ApplyLineProperties", "ApplyFill",      "ApplyShadow",    "AdvanceParagraphRun",
        "ApplyParagraph", "AdvanceCharacterRun", "ApplyCharacter", "ApplyTextBlock", "SetSection"};
    // The defaults sit inside the properties, so the closing text below ends them in reverse
    // order.
    const std::string kDefaults = kProps + "<DefaultSettings>";
    const std::string kDefaultsEnd = "</DefaultSettings>" + kPropsEnd;
    // A line end's value is written as number=formula!error. For LineEnds, " 3" with
    // F='IF(A1,1,2)' and Err='#REF!' becomes 3=IF(A1;1;2)!#REF!, the formula's commas turned to
    // semicolons, and a size of "2x" is read as 2. A run's length is passed before its record is
    // applied, as in AdvanceParagraphRun(12) ahead of ApplyParagraph.
    return {
        // Children not given pass as not given, each record to its one
        // operation, and the defaults' line ends with the line's values.
        {"EmptyRecords",
         kDefaults + "<LinePen/><Fill/><Shadow/><Paragraph/><Character/><TextBlock/>" + kDefaultsEnd,
         styles,
         {"SetSection(1)", "ApplyLinePen(-, -, -)", "ApplyFill(-, -, -)", "ApplyShadow(-, -, -)",
          "ApplyParagraph(-, -, -, -, -, -, -, -, -)", "ApplyCharacter(-, -, -, -, -, -, -, -)",
          "ApplyTextBlock(-, -, -, -, -, -)", "ApplyLineProperties(-, -, -, -, -, -)"},
         {}},
        {"LineEnds",
         kDefaults
             + "<LineBegin F='IF(A1,1,2)' Err='#REF!'> 3</LineBegin><LineEnd>-5</LineEnd>"
               "<LineEndSize>2x</LineEndSize>"
             + kDefaultsEnd,
         {"ApplyLineProperties"},
         {"ApplyLineProperties(-, -, -, 3=IF(A1;1;2)!#REF!, -5, 2)"},
         {}},
        // An empty line end is reported; its formula still counts.
        {"EmptyLineEnd",
         kDefaults + "<LineEnd F='B2'/>" + kDefaultsEnd,
         {"ApplyLineProperties"},
         {"ApplyLineProperties(-, -, -, -, 0=B2, -)"},
         {"WARNING: value inside tag <LineEnd> not specified.(Empty tag found). Line: 3"}},
        {"RunLengths",
         kDefaults + "<Paragraph CharCount='12'/><Character CharCount=' 4'/>" + kDefaultsEnd,
         {"AdvanceParagraphRun", "ApplyParagraph", "AdvanceCharacterRun", "ApplyCharacter"},
         {"AdvanceParagraphRun(12)", "ApplyParagraph(-, -, -, -, -, -, -, -, -)", "AdvanceCharacterRun(4)",
          "ApplyCharacter(-, -, -, -, -, -, -, -)"},
         {}},
        // A line end outside a line record is misplaced and writes nowhere.
        {"LineEndInAFill",
         kDefaults + "<Fill><LineBegin>4</LineBegin></Fill>" + kDefaultsEnd,
         {"ApplyFill", "ApplyLineProperties"},
         {"ApplyFill(-, -, -)", "ApplyLineProperties(-, -, -, -, -, -)"},
         {"WARNING: Misplaced tag 'LineBegin' found. This subtree will be ignored.Line: 3"}},
        {"DefaultsOutsideTheProperties",
         "<DefaultSettings><Fill/></DefaultSettings>",
         styles,
         {},
         {"WARNING: Misplaced tag 'DefaultSettings' found. This subtree will be ignored.Line: 3"}},
    };
}

TEST_F(DocumentElements, StyleRecords)
{
    for (const Case& c : StyleCases()) {
        SCOPED_TRACE(c.name);
        builder.calls.clear();
        Parse(Doc(c.body));
        Check(builder, result, c);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

TEST_F(DocumentElements, TheDocumentElementMakesTheDocument)
{
    struct RootCase {
        const char* name;
        std::string root;
        // What the builder answers when asked to open the template; the cases without a template
        // never ask.
        bool bAnswer;
        Strings calls;
        Strings warnings;
    } cases[] = {
        {"NoVersion", "<TavolenDocument>", true, {"CreateNewDocument()"}, {}},
        {"CurrentVersion", "<TavolenDocument Version='101'>", true, {"CreateNewDocument()"}, {}},
        {"OtherVersion",
         "<TavolenDocument Version='100'>",
         true,
         {"CreateNewDocument()"},
         {"WARNING: Newest document version found. Some of propeties will ignore.Line: 1"}},
        {"Template",
         "<TavolenDocument Template='/t/Plan.tvt'>",
         true,
         {"CreateDocumentFromFile(/t/Plan.tvt)"},
         {}},
        {"MissingTemplate",
         "<TavolenDocument Template='/t/Caf&#xE9;.tvt'>",
         false,
         {"CreateDocumentFromFile(/t/Caf\xE9.tvt)"},
         {"WARNING: Specified template was not found. Will work with empty document.Line: 1"}},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        builder.calls.clear();
        // Must be set before the parse, which asks for the template while reading the document
        // element. A false answer costs a warning, yet the parse still succeeds and no
        // CreateNewDocument call follows.
        builder.answers["CreateDocumentFromFile"] = c.bAnswer;
        Parse(c.root + "\n<Pages/>\n\n</TavolenDocument>");
        ASSERT_TRUE(result.bOk) << result.error.text;
        // Here the complete sequence is compared, without Check's filter, so an extra or misplaced
        // call fails too. The case's own calls go between the fixed start and end.
        Strings expected = {"ResetTablesDone()"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        expected.insert(expected.end(), {"SetSection(7)", "EndDocument()"});
        EXPECT_EQ(builder.calls, expected);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(result.nTotalLines, 4);
    }
}

}  // namespace
}  // namespace xmltest
