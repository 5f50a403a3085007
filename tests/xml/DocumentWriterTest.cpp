// The document level of the exchange file: the whole file of a document with
// one empty page, the settings' forms, pages and their order, and that the
// bytes depend on nothing but the document.
#include <gtest/gtest.h>

#include <string>

#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "tests/document/DocPages.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/Require.h"
#include "tests/xml/XmlFixture.h"

namespace xmltest {
namespace {

// Builds small documents in memory, writes them out with Export and compares the text with
// literals, either the whole file or a stretch cut out by Lines. Each test starts from its own
// MakeDoc, changes the drawing or adds pages, and only then exports. The literals hold bare line
// feeds, which Crlf turns into the file's CR LF before the comparison; the settings test goes the
// other way and strips line ends and indentation from the output.
class DocumentWriter : public XmlFixture {};

// Written from the format's rules: declaration and an empty line, 4 spaces a
// level, apostrophes, CR LF; the defaults' colours 0, 1 (the fill pattern)
// and 15; one font, the default one.
const char* const kEmptyPageFile = R"(<?xml version='1.0' encoding='utf-8' ?>

<TavolenDocument Version='101'>
    <DocumentProperties>
        <PageSettings>
            <PageSizeType>0</PageSizeType>
            <PageWidth>2100</PageWidth>
            <PageHeight>2970</PageHeight>
            <PageOrientation>FALSE</PageOrientation>
        </PageSettings>
        <DocumentSettings>
            <Units>Mm</Units>
            <Scale Type='Metric'>1</Scale>
            <UndoDepth>30</UndoDepth>
            <SnapSettings>15</SnapSettings>
            <ShadowOffset X='20' Y='-20'/>
        </DocumentSettings>
        <DefaultSettings>
            <LinePen>
                <LinePattern>1</LinePattern>
                <LineWeight>1</LineWeight>
                <LineColor>0</LineColor>
            </LinePen>
            <LineBegin>0</LineBegin>
            <LineEnd>0</LineEnd>
            <LineEndSize>2</LineEndSize>
            <Fill>
                <PatColor>0</PatColor>
                <Pattern>1</Pattern>
                <Color>15</Color>
            </Fill>
            <Shadow>
                <PatColor>15</PatColor>
                <Pattern>0</Pattern>
                <Color>0</Color>
            </Shadow>
            <Paragraph>
                <HAlign>1</HAlign>
                <LeftInd>0</LeftInd>
                <RightInd>0</RightInd>
                <FirstInd>0</FirstInd>
            </Paragraph>
            <Character>
                <Size>10</Size>
                <Color>0</Color>
                <CharStyle>0</CharStyle>
                <Language>0</Language>
                <Font>1</Font>
            </Character>
            <TextBlock>
                <VAlign>1</VAlign>
                <TopMargin>0</TopMargin>
                <BottomMargin>0</BottomMargin>
                <TextBkgnd>0</TextBkgnd>
                <LeftMargin>0</LeftMargin>
                <RightMargin>0</RightMargin>
            </TextBlock>
        </DefaultSettings>
    </DocumentProperties>
    <Layers>
        <Layer IX='1' Visible='1' Locked='0' Colored='0'>
            <LayerName>L1</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
        <Layer IX='2' Visible='1' Locked='0' Colored='0'>
            <LayerName>L2</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
        <Layer IX='3' Visible='1' Locked='0' Colored='0'>
            <LayerName>L3</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
        <Layer IX='4' Visible='1' Locked='0' Colored='0'>
            <LayerName>L4</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
        <Layer IX='5' Visible='1' Locked='0' Colored='0'>
            <LayerName>L5</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
        <Layer IX='6' Visible='1' Locked='0' Colored='0'>
            <LayerName>L6</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
        <Layer IX='7' Visible='1' Locked='0' Colored='0'>
            <LayerName>L7</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
        <Layer IX='8' Visible='1' Locked='0' Colored='0'>
            <LayerName>L8</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
        <Layer IX='9' Visible='1' Locked='0' Colored='0'>
            <LayerName>L9</LayerName>
            <Color>RGB(0,0,0)</Color>
        </Layer>
    </Layers>
    <Pages>
        <Page ID='1'>
            <Services>
            </Services>
            <Shapes>
            </Shapes>
        </Page>
    </Pages>
    <ColorPalette>
        <ColorEntry IX='0'>RGB(0,255,7)</ColorEntry>
        <ColorEntry IX='1'>RGB(1,254,7)</ColorEntry>
        <ColorEntry IX='15'>RGB(15,240,7)</ColorEntry>
    </ColorPalette>
    <Fonts>
        <FontEntry IX='1'>Arial</FontEntry>
    </Fonts>
    <HyperLinks>
    </HyperLinks>
</TavolenDocument>
)";

TEST_F(DocumentWriter, EmptyPageDocumentGolden)
{
    auto pDoc = MakeDoc();
    // The whole text is compared, so a new element or a changed default anywhere in the file means
    // changing the literal too.
    EXPECT_EQ(Export(*pDoc), Crlf(kEmptyPageFile));
}

// Neither a second export nor a language with a decimal comma changes a
// byte.
TEST_F(DocumentWriter, SameBytesEveryTimeAndInEveryLocale)
{
    auto pDoc = MakeDoc();
    // Both values have a fraction, because a whole number such as the default width 2100 has no
    // decimal sign and would look the same in every locale.
    pDoc->GetDrawing()->SetPageWidth(2100.5);
    pDoc->GetDrawing()->SetShadowOffsetX(0.25);
    doctest::AddShape(pDoc->GetDrawing()->GetPage(0))->SetName("Topic");
    // The three exports go to different file names, so their equality also shows that the target's
    // name does not get into the bytes.
    const std::string first = Export(*pDoc, "first.tvx");
    // The comparisons below only say that the exports agree with each other; this one pins the
    // decimal point itself.
    EXPECT_NE(first.find("<PageWidth>2100.5</PageWidth>"), std::string::npos);
    EXPECT_EQ(Export(*pDoc, "second.tvx"), first);
    // Set up only after the first text is taken, so that the reference comes from the starting
    // locale.
    CNumericLocale comma(kCommaLocale);
    // Without the comma locale in force the last comparison would merely repeat the one before it.
    REQUIRE_OR_SKIP(comma.ok(), kCommaLocale);
    EXPECT_EQ(Export(*pDoc, "comma.tvx"), first);
}

TEST_F(DocumentWriter, DocumentSettingsForms)
{
    // Units 0 and 13 are the two ends of the valid range, 14 and -1 the first values outside it.
    // Scale type 1 gives Metric, while 0 and 2 give Custom with the right text before the left: "1
    // cm" and "<5>" become "&lt;5&gt;:1 cm". The snap value is cut toward zero, not rounded, so
    // 2.9 gives 2 and -2.9 gives -2.
    const struct {
        int nUnit;
        int nScaleType;
        const char* pszLeft;
        const char* pszRight;
        double dSnap;
        const char* pszExpected;
    } cases[] = {
        {0, 1, "", "", 2.9,
         "<Units>Yard</Units>\n<Scale Type='Metric'>1</Scale>\n<UndoDepth>30</UndoDepth>\n"
         "<SnapSettings>2</SnapSettings>\n"},
        {13, 0, "1", "1", -2.9,
         "<Units>Radian</Units>\n<Scale Type='Custom' Custom='1:1'>1</Scale>\n<UndoDepth>30</UndoDepth>\n"
         "<SnapSettings>-2</SnapSettings>\n"},
        // A unit index out of range (a damaged file) writes no unit.
        {14, 2, "1 cm", "<5>", 0.0,
         "<Scale Type='Custom' Custom='&lt;5&gt;:1 cm'>1</Scale>\n<UndoDepth>30</UndoDepth>\n"
         "<SnapSettings>0</SnapSettings>\n"},
        {-1, 1, "", "", 15.0,
         "<Scale Type='Metric'>1</Scale>\n<UndoDepth>30</UndoDepth>\n<SnapSettings>15</SnapSettings>\n"},
    };
    for (const auto& c : cases) {
        // A new document for each row keeps one row's settings out of the next.
        auto pDoc = MakeDoc();
        CDrawing& drawing = *pDoc->GetDrawing();
        drawing.SetMeasureIndex(c.nUnit);
        drawing.SetScaleType(c.nScaleType);
        drawing.SetScaleLeft(c.pszLeft);
        drawing.SetScaleRight(c.pszRight);
        drawing.SetSnapSensitive(c.dSnap);
        // The stretch ends with the snap line, so the shadow offset after it is not compared.
        std::string settings = Lines(Export(*pDoc), "<DocumentSettings>", "<SnapSettings>");
        // Compare without indentation and the container's line.
        std::string flat;
        // Starts behind the first line feed, which skips the container's line. The last line must
        // end in a line feed too: nEnd + 1 is then the text's size and ends the loop.
        for (std::size_t n = settings.find('\n') + 1; n < settings.size();) {
            const std::size_t nEnd = settings.find('\n', n);
            const std::size_t nText = settings.find_first_not_of(' ', n);
            // The 1 taken off drops the carriage return. With 12 spaces before
            // "<Units>Mm</Units>", counted from the line's start, nText is 12 and nEnd 30, which
            // leaves the 17 characters of the element.
            flat += settings.substr(nText, nEnd - nText - 1) + "\n";
            n = nEnd + 1;
        }
        // The unit index differs in every row, so it is enough to tell which one failed.
        EXPECT_EQ(flat, c.pszExpected) << c.nUnit;
    }
}

TEST_F(DocumentWriter, InformationTextsAndEveryPage)
{
    // Starts without a page, so that the three added below are the only ones.
    auto pDoc = MakeDoc(false);
    CDrawing& drawing = *pDoc->GetDrawing();
    drawing.SetTitle("Plan & \"B\"");
    // One byte here, the e with an acute accent in Latin-1; the file must hold its two UTF-8
    // bytes, C3 A9.
    drawing.SetAuthor("Ren\xe9");
    // The carriage return has to come out as a character reference, since an XML parser turns a
    // literal CR LF into a single line feed.
    drawing.SetDesc("one\r\ntwo");
    CPage* pFirst = doctest::AddPage(*pDoc, "Empty <named>");
    // IDs are written one higher, so 4, 7 and 9 appear as 5, 8 and 10. The gaps show that the
    // number comes from the page's ID and not from its position.
    pFirst->SetID(4);
    CPage* pSecond = doctest::AddPage(*pDoc);
    pSecond->SetID(7);
    // Only the middle page gets a shape, so an empty page is tested both before and after a filled
    // one.
    doctest::AddShape(pSecond);
    doctest::AddPage(*pDoc)->SetID(9);
    const std::string file = Export(*pDoc);
    // The note's own line feed stays a bare LF inside the element.
    EXPECT_EQ(Lines(file, "<DocumentProperties>", "<PageSettings>"),
              "    <DocumentProperties>\r\n"
              "        <Title>Plan &amp; &quot;B&quot;</Title>\r\n"
              "        <Author>Ren\xc3\xa9</Author>\r\n"
              "        <Desc>one&#13;\ntwo</Desc>\r\n"
              "        <PageSettings>\r\n");
    // Empty pages, a named one too, survive a round trip.
    EXPECT_NE(file.find(Crlf("        <Page ID='5' Name='Empty &lt;named&gt;'>\n"
                             "            <Services>\n"
                             "            </Services>\n"
                             "            <Shapes>\n"
                             "            </Shapes>\n"
                             "        </Page>\n"
                             "        <Page ID='8'>\n")),
              std::string::npos);
    // Running on to the closing tag proves that this page is the last one written.
    EXPECT_NE(file.find(Crlf("        <Page ID='10'>\n"
                             "            <Services>\n"
                             "            </Services>\n"
                             "            <Shapes>\n"
                             "            </Shapes>\n"
                             "        </Page>\n"
                             "    </Pages>\n")),
              std::string::npos);
}

TEST_F(DocumentWriter, NoPagesWritesNoPagesElement)
{
    auto pDoc = MakeDoc(false);
    const std::string file = Export(*pDoc);
    // The element is left out altogether, unlike HyperLinks, which the empty page's file shows as
    // a start and an end tag with nothing between.
    EXPECT_EQ(file.find("<Pages>"), std::string::npos);
    // The palette must follow the layers directly, which also rules out a stray closing tag or an
    // empty line where the pages would stand.
    EXPECT_NE(file.find(Crlf("    </Layers>\n    <ColorPalette>\n")), std::string::npos);
}

}  // namespace
}  // namespace xmltest
