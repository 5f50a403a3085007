// Shape texts of an imported file: runs from their character counts, the
// fonts of the runs, the defaults, and each run's characters in the code
// page of its font.
#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "resources/XmlIds.h"
#include "tests/xml/import/BuilderFixture.h"
#include "xml/XmlArch.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlImportBuilder.h"

namespace {

using ImportTextTest = xmlimport::BuilderTest;

std::string InShape(const std::string& text)
{
    return "<Pages><Page ID='1'><Shapes><Shape Type='Shape' ID='1'><Text>" + text
        + "</Text></Shape></Shapes></Page></Pages>";
}

std::string Runs(const std::vector<int>& counts)
{
    std::string runs;
    for (const int n : counts)
        runs += "<Character CharCount='" + std::to_string(n) + "'><Size>12</Size></Character>";
    return runs;
}

TEST_F(ImportTextTest, RunsEndWhereTheirCountsSayAndNeverPastTheText)
{
    struct Case {
        const char* name;
        std::vector<int> counts;
        const char* text;
        std::vector<int> ends;
    } cases[] = {
        {"CountsCoverTheText", {5, 6}, "Hello world", {5, 11}},
        {"OneShortRunIsExtended", {5}, "Hello world!", {12}},
        {"LastRunIsExtended", {5, 5}, "Hello world!", {5, 12}},
        {"RunsPastTheTextAreCut", {4, 20}, "Hello", {4, 5}},
        {"CountedInCharactersNotBytes", {2, 1}, "\xCE\xB1\xCE\xB2x", {2, 3}},
        {"NoText", {3}, "", {0}},
        // Counts that add up past any position stop at the largest one.
        {"HugeCounts", {2000000000, 2000000000}, "ab", {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_shapes.clear();
        const XmlParseResult result = Parse(InShape(Runs(c.counts) + "<TheText>" + c.text + "</TheText>"));
        ASSERT_TRUE(result.bOk) << result.error.text;
        ASSERT_EQ(m_shapes.size(), 1u);
        EXPECT_EQ(CharEnds(Block(0)), c.ends);
        // The first run filled the block's own run.
        EXPECT_EQ(Block(0).GetCharacterRuns().size(), c.counts.size());
        EXPECT_EQ(Block(0).GetCharacterRuns().front()->Size.GetValue(), 12);
    }
}

// Greek and Cyrillic runs beside Latin ones: each run's characters go to its
// font's code page, and the writer's conversion gives the file's text back.
TEST_F(ImportTextTest, TwoCharacterSetsInOneText)
{
    const std::string greek = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1";  // Athena
    const std::string russian = "\xD0\x9C\xD0\xB8\xD1\x80";                // Mir
    const std::string text = "Hi " + greek + " " + russian;
    const XmlParseResult result =
        Parse(InShape("<Character CharCount='3'><Font>1</Font><Language>0</Language>"
                      "</Character>"
                      "<Character CharCount='6'><Font>1</Font><Language>161</Language>"
                      "</Character>"
                      "<Character CharCount='3'><Font>2</Font><Language>204</Language>"
                      "</Character>"
                      "<TheText>"
                      + text + "</TheText>")
              + "<Fonts><FontEntry IX='1'>Arial</FontEntry>"
                "<FontEntry IX='2'>Times New Roman</FontEntry></Fonts>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    CDrawing& drawing = Drawing();
    CTextBlock& block = Block(0);
    const auto& runs = block.GetCharacterRuns();
    ASSERT_EQ(runs.size(), 3u);
    const struct {
        const char* face;
        int nCharSet;
    } fonts[] = {{"Arial", 0}, {"Arial", 161}, {"Times New Roman", 204}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int nFont = runs[i]->Font.GetValue();
        EXPECT_EQ(nFont, drawing.FindFont(fonts[i].face, static_cast<BYTE>(fonts[i].nCharSet)));
        ASSERT_GE(nFont, 0);
    }
    // "Hi " in 1252, the Greek word in 1253, " " and the Russian word in 1251.
    EXPECT_EQ(block.GetText().str(), "Hi \xC1\xE8\xDE\xED\xE1 \xCC\xE8\xF0");
    EXPECT_EQ(CharEnds(block), (std::vector<int>{3, 9, 12}));
    EXPECT_EQ(CXMLBuilder::GetRunsText(block, drawing), text);
}

// A face of another character set is added to the drawing's fonts; one that
// is there is found again.
TEST_F(ImportTextTest, FontsOfTheTableBecomeTheDrawingsFonts)
{
    CDrawing& drawing = Drawing();
    const int nArial = drawing.FindFont("Arial", 0) >= 0 ? drawing.FindFont("Arial", 0) : [&] {
        CFontFace face;
        face.Set("Arial", 0, 0);
        return drawing.AppendFont(face);
    }();
    const std::size_t nFonts = drawing.GetFontList()->size();
    const XmlParseResult result =
        Parse(InShape("<Character CharCount='1'><Font>2</Font><Language>204</Language>"
                      "</Character><Character CharCount='1'><Font>1</Font>"
                      "<Language>0</Language></Character>"
                      "<TheText>ab</TheText>")
              + "<Fonts><FontEntry IX='5'>Arial</FontEntry>"
                "<FontEntry IX='2'>Arial</FontEntry></Fonts>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    const auto& runs = Block(0).GetCharacterRuns();
    ASSERT_EQ(runs.size(), 2u);
    // Entries are numbered in reading order, whatever their IX says.
    ASSERT_EQ(drawing.GetFontList()->size(), nFonts + 1);
    EXPECT_EQ(runs[0]->Font.GetValue(), static_cast<int>(nFonts));
    EXPECT_EQ(drawing.GetFontFace(static_cast<int>(nFonts)).GetName(), CString("Arial"));
    EXPECT_EQ(drawing.GetFontFace(static_cast<int>(nFonts)).GetCharSet(), 204);
    EXPECT_EQ(runs[1]->Font.GetValue(), nArial);
}

// A run naming an entry the table lacks, or a file without a table, takes
// the default text's font.
TEST_F(ImportTextTest, FontsPastTheTableTakeTheDefaultFont)
{
    CDrawing& drawing = Drawing();
    const int nDefault = drawing.GetDefaultCharacter()->Font.GetValue();
    ASSERT_GE(nDefault, 0);
    for (const char* tables : {"<Fonts><FontEntry>Arial</FontEntry></Fonts>", ""}) {
        SCOPED_TRACE(tables);
        m_shapes.clear();
        const XmlParseResult result = Parse(
            InShape("<Character CharCount='2'><Font>9</Font></Character><TheText>ab</TheText>") + tables);
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(Block(0).GetCharacterRuns().front()->Font.GetValue(), nDefault);
    }
}

TEST_F(ImportTextTest, DefaultSettingsFillTheDrawingsDefaultsWithoutFormulas)
{
    const XmlParseResult result = Parse(
        "<DocumentProperties><DefaultSettings>"
        "<Paragraph><HAlign>2</HAlign><LeftInd F='Width*0.1'>3.5</LeftInd><RightInd>1</RightInd>"
        "<FirstInd>2</FirstInd></Paragraph>"
        "<Character><Size>14</Size><CharStyle>3</CharStyle><Font>1</Font><Language>161</Language></Character>"
        "<TextBlock><VAlign>1</VAlign><TopMargin>4</TopMargin><TextBkgnd>5</TextBkgnd><LeftMargin>6</"
        "LeftMargin>"
        "</TextBlock>"
        "</DefaultSettings></DocumentProperties>"
        "<Fonts><FontEntry>Verdana</FontEntry></Fonts>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    CDrawing& drawing = Drawing();
    const CParagraphRun& para = *drawing.GetDefaultParagraph();
    EXPECT_EQ(para.HAlign.GetValue(), 2);
    EXPECT_EQ(para.LeftInd.GetValue(), 3.5);
    EXPECT_TRUE(para.LeftInd.GetFormulaText().IsEmpty());
    EXPECT_EQ(para.RightInd.GetValue(), 1.0);
    EXPECT_EQ(para.FirstInd.GetValue(), 2.0);
    const CCharacterRun& chr = *drawing.GetDefaultCharacter();
    EXPECT_EQ(chr.Size.GetValue(), 14);
    EXPECT_EQ(chr.CharStyle.GetValue(), 3);
    EXPECT_EQ(chr.Font.GetValue(), drawing.FindFont("Verdana", 161));
    const CTextBlockFormat& block = *drawing.GetDefaultTextBlock();
    EXPECT_EQ(block.VerticalAlign.GetValue(), 1);
    EXPECT_EQ(block.TopMargin.GetValue(), 4.0);
    EXPECT_EQ(block.LeftMargin.GetValue(), 6.0);
    // The defaults' background is the stored byte itself, unlike a shape's.
    EXPECT_EQ(block.TextBkgnd.GetValue(), 5);
}

TEST_F(ImportTextTest, ShapeRunsTakeFormulasAndMatchedColours)
{
    const XmlParseResult result =
        Parse(InShape("<Paragraph CharCount='2'><LeftInd F='Width*0.1'>3</LeftInd></Paragraph>"
                      "<Character CharCount='2'><Color>RGB(0,0,250)</Color></Character>"
                      "<TextBlock><TextBkgnd>4</TextBkgnd></TextBlock><TheText>ab</TheText>")
              + "<ColorPalette><ColorEntry IX='40'>RGB(0,0,255)</ColorEntry></ColorPalette>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    CTextBlock& block = Block(0);
    EXPECT_EQ(block.GetParagraphRuns().front()->LeftInd.GetFormulaText(), CString("Width*0.1"));
    EXPECT_EQ(block.GetCharacterRuns().front()->Color.GetValue(), Drawing().FindColor(RGB(0, 0, 250)));
    EXPECT_EQ(block.GetCharacterRuns().front()->Color.GetValue(), 40);
    // The background is the colour's number plus one.
    EXPECT_EQ(block.GetFormat()->TextBkgnd.GetValue(), 5);
}

TEST_F(ImportTextTest, TextFormatsOutsideTheirSectionsEndTheParse)
{
    CXMLImportBuilder builder(*m_pState);
    builder.SetSection(0);
    const XmlIntCell none;
    const XmlRealCell noReal;
    const XmlTextCell noText;
    const auto expectBadSection = [](auto apply) {
        try {
            apply();
            ADD_FAILURE() << "no exception";
        } catch (const CXMLArch::ErrBadSection& e) {
            EXPECT_EQ(e.GetCode(), IDS_XML_PARAGRAPH_SECTION);
            EXPECT_STREQ(e.GetText(), "Paragraph properties are placed in wrong document section");
        }
    };
    expectBadSection(
        [&] { builder.ApplyParagraph(none, noReal, noReal, noReal, noReal, noReal, noReal, none, noText); });
    expectBadSection([&] { builder.ApplyCharacter(none, none, none, none, none, none, noReal, none); });
    expectBadSection([&] { builder.ApplyTextBlock(none, noReal, noReal, none, noReal, noReal); });
}

// A second Text of one shape replaces the runs of the first; what the first
// recorded into them is never written at the end of the document.
TEST_F(ImportTextTest, ASecondTextLeavesNoReferenceIntoRemovedRuns)
{
    const XmlParseResult result = Parse(
        "<Pages><Page ID='1'><Shapes><Shape Type='Shape' ID='1'>"
        "<Text><Character CharCount='1'/><Character CharCount='1'><Font>1</Font><Color>RGB(1,1,1)</Color>"
        "</Character><TheText>ab</TheText></Text>"
        "<Text><Character CharCount='3'><Font>1</Font></Character><TheText>xyz</TheText></Text>"
        "</Shape></Shapes></Page></Pages><Fonts><FontEntry>Arial</FontEntry></Fonts>");
    // Whether the reader takes the second Text or refuses it, the end of
    // the document touches only runs that exist (the sanitizer watches).
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_FALSE(Block(0).GetCharacterRuns().empty());
}

TEST_F(ImportTextTest, ADeletedShapeLeavesNothingToResolve)
{
    const XmlParseResult result =
        Parse(InShape("<Character CharCount='2'><Font>1</Font><Color>RGB(1,1,1)</Color>"
                      "</Character><TheText>ab</TheText>"));
    ASSERT_TRUE(result.bOk) << result.error.text;
    // Recorded again as a shape still being read would have it, then the
    // shape goes.
    CXMLImportBuilder builder(*m_pState);
    m_pState->nSection = kXmlSectionShapes;
    m_pState->pShape = m_shapes[0].get();
    CCharacterRun& run = *Block(0).GetCharacterRuns().front();
    builder.SetColor(static_cast<int>(RGB(1, 1, 1)), static_cast<BYTE*>(run.Color.GetValueAddress()), 0);
    builder.AddFontReference(run.Font, 0);
    builder.AddTextBlock(Block(0));
    m_pState->linkRefs.push_back({m_shapes[0].get(), 0});
    builder.AddGlueReference(*m_shapes[0], 1, 2);
    builder.ForgetShapeReferences(*m_shapes[0]);
    EXPECT_TRUE(m_pState->colorRefs.empty());
    EXPECT_TRUE(m_pState->fontRefs.empty());
    EXPECT_TRUE(m_pState->linkRefs.empty());
    EXPECT_TRUE(m_pState->glueRefs.empty());
    EXPECT_TRUE(m_pState->textBlocks.empty());
    EXPECT_TRUE(m_pState->utf8Blocks.empty());
}

// Only the texts the file gave are read as UTF-8: a block listed for
// another reason (a master's text) keeps the program's characters.
TEST_F(ImportTextTest, OnlyTheFilesTextsAreConverted)
{
    const XmlParseResult result = Parse(InShape("<TheText>\xC3\xA9</TheText>"));
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(Block(0).GetText().str(), "\xE9");
    CXMLImportBuilder builder(*m_pState);
    m_pState->textBlocks.push_back(&Block(0));
    builder.ConvertTextBlocks();
    EXPECT_EQ(Block(0).GetText().str(), "\xE9");
}

}  // namespace
