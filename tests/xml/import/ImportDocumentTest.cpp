// The document level of an imported file: properties and settings, the
// scale, pages, palette, layers and the hyperlink table with its pages.
#include <gtest/gtest.h>

#include <string>

#include "document/Drawing.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Hyperlink.h"
#include "tests/xml/import/BuilderFixture.h"
#include "xml/XmlImportBuilder.h"

namespace {

using ImportDocumentTest = xmlimport::BuilderTest;

// One parse covers both ways a measure is written: the width as text in Str, which is converted,
// and the height as a plain number, which is taken as page units unchanged. The title must arrive
// twice, in the drawing and in the import report.
TEST_F(ImportDocumentTest, PropertiesAndSettingsReachTheDrawing)
{
    const XmlParseResult result = Parse(
        "<DocumentProperties><Title>Plan</Title><Subject>S</Subject><Author>A</Author>"
        "<Company>C</Company><Desc>D</Desc>"
        "<PageSettings><PageSizeType>1</PageSizeType><PageWidth Str='21'/><PageHeight>1234.5</PageHeight>"
        "</PageSettings>"
        "<DocumentSettings><Units>Cm</Units><UndoDepth>7</UndoDepth><SnapSettings>9</SnapSettings>"
        "<ShadowOffset X='3' Y='-4'/></DocumentSettings></DocumentProperties>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    CDrawing& drawing = Drawing();
    EXPECT_EQ(drawing.GetTitle(), CString("Plan"));
    EXPECT_EQ(drawing.GetSubject(), CString("S"));
    EXPECT_EQ(drawing.GetAuthor(), CString("A"));
    EXPECT_EQ(drawing.GetCompany(), CString("C"));
    EXPECT_EQ(drawing.GetDesc(), CString("D"));
    EXPECT_EQ(m_pState->report.strTitle, CString("Plan"));
    EXPECT_EQ(drawing.GetPageSizeType(), 1);
    // The width's text is centimetres: 21 cm are 2100 page units.
    EXPECT_EQ(drawing.GetPageWidth(), 2100.0);
    EXPECT_EQ(drawing.GetPageHeight(), 1234.5);
    // This 7 is the measure index that "Cm" maps to; the 7 on the next line is the file's own
    // UndoDepth. The two are unrelated.
    EXPECT_EQ(drawing.GetMeasureIndex(), 7);
    EXPECT_EQ(drawing.GetUndoHistory()->GetMaxDepth(), 7);
    EXPECT_EQ(drawing.GetSnapSensitive(), 9.0);
    EXPECT_EQ(drawing.GetShadowOffsetX(), 3.0);
    EXPECT_EQ(drawing.GetShadowOffsetY(), -4.0);
}

// The file's flag says landscape or not; the drawing keeps the print setup's
// 1 (portrait) and 2 (landscape), and a flag it cannot read changes nothing.
TEST_F(ImportDocumentTest, PageOrientationKeepsPortraitAndLandscapeApart)
{
    // Each readable value that changes something starts from the opposite orientation, so doing
    // nothing would fail. The unreadable values run from both 1 and 2, so falling back to a fixed
    // default would fail one of them. A leading space and mixed case are accepted.
    struct Case {
        const char* name;
        const char* flag;
        int nBefore;
        int nAfter;
    } cases[] = {
        {"TrueIsLandscape", "TRUE", 1, 2},          {"OneIsLandscape", " 1", 1, 2},
        {"FalseIsPortrait", "FALSE", 2, 1},         {"ZeroIsPortrait", "0", 2, 1},
        {"LandscapeStays", "True", 2, 2},           {"PortraitStays", "false", 1, 1},
        {"UnreadableKeepsPortrait", "maybe", 1, 1}, {"UnreadableKeepsLandscape", "", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's drawing, so the starting orientation is set again before
        // each parse.
        Drawing().SetPageOrientation(c.nBefore);
        const XmlParseResult result =
            Parse(std::string("<DocumentProperties><PageSettings><PageOrientation>") + c.flag
                  + "</PageOrientation></PageSettings></DocumentProperties>");
        // An unreadable or empty flag must not make the parse itself fail.
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(Drawing().GetPageOrientation(), c.nAfter);
    }
}

// A new document has the file's properties, none of those it was made with.
TEST_F(ImportDocumentTest, PropertiesTheFileLacksAreEmpty)
{
    // The drawing gets a title and an author first; otherwise empty fields after the parse would
    // not show that the import cleared them.
    Drawing().SetTitle("Window title");
    Drawing().SetAuthor("Someone");
    const XmlParseResult result = Parse("<DocumentProperties><Subject>S</Subject></DocumentProperties>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    EXPECT_EQ(Drawing().GetTitle(), CString());
    EXPECT_EQ(Drawing().GetAuthor(), CString());
    EXPECT_EQ(Drawing().GetSubject(), CString("S"));
}

// The scale in the drawing's own direction: its value is the left text by
// the right one, and the file's custom text reads "right:left".
TEST_F(ImportDocumentTest, ScaleTakesPresetOrCustomTexts)
{
    // The value is left divided by right: "1 cm:1 m" gives 1 m / 1 cm = 100, and "2=1" gives 1 / 2
    // = 0.5, with "=" accepted as the separator. A metric value with a matching preset keeps type
    // 1 and takes that preset's index and texts: 0.5 becomes index 12 with "2" and "1". One
    // without a preset, such as 0.04, turns into custom, type 2 with index 11. A right side of
    // zero would mean a division by zero, so that text is not taken.
    struct Case {
        const char* name;
        const char* element;
        int nType;
        int nIndex;
        const char* pszRight;
        const char* pszLeft;
        double dValue;
    } cases[] = {
        {"MetricPreset", "<Scale Type='Metric'>25</Scale>", 1, 5, "1", "25", 25},
        {"MetricEnlarging", "<Scale Type='Metric'>0.5</Scale>", 1, 12, "2", "1", 0.5},
        {"MetricWithoutPreset", "<Scale Type='Metric'>0.04</Scale>", 2, 11, "1", "0.04", 0.04},
        {"CustomMeasures", "<Scale Type='Custom' Custom='1 cm:1 m'/>", 2, 11, "1 cm", "1 m", 100},
        {"CustomWithValue", "<Scale Type='Custom' Custom='1:50'>50</Scale>", 2, 11, "1", "50", 50},
        {"CustomEquals", "<Scale Type='Custom' Custom='2=1'/>", 2, 11, "2", "1", 0.5},
        // Nothing to take: the drawing keeps its scale.
        {"CustomWithoutSeparator", "<Scale Type='Custom' Custom='150'/>", 1, 11, "1", "1", 1},
        {"CustomOverNothing", "<Scale Type='Custom' Custom='0 cm:1 m'/>", 1, 11, "1", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drawing is put back to type 1 with index 11 before each case. No row that takes a
        // scale expects that pair, so the rows that keep the old scale cannot be confused with the
        // others.
        CDrawing& drawing = Drawing();
        drawing.SetScaleType(1);
        drawing.SetScaleIndex(11);
        drawing.SetScaleRight("1");
        drawing.SetScaleLeft("1");
        drawing.SetScaleValue(1);
        const XmlParseResult result = Parse(std::string("<DocumentProperties><DocumentSettings>") + c.element
                                            + "</DocumentSettings></DocumentProperties>");
        ASSERT_TRUE(result.bOk) << result.error.text;
        EXPECT_EQ(drawing.GetScaleType(), c.nType);
        EXPECT_EQ(drawing.GetScaleIndex(), c.nIndex);
        EXPECT_EQ(drawing.GetScaleRight(), CString(c.pszRight));
        EXPECT_EQ(drawing.GetScaleLeft(), CString(c.pszLeft));
        EXPECT_DOUBLE_EQ(drawing.GetScaleCell()->GetValue(), c.dValue);
    }
}

// Outside a merge the pages come in the file's order, whatever their IDs:
// the first fills the new document's page, the others follow.
TEST_F(ImportDocumentTest, PagesKeepTheFilesOrderWhateverTheirIds)
{
    // The existing page is remembered so that the check below can show that the file's first page
    // fills this same object instead of replacing it. The IDs in the file include a repeated 3,
    // two missing ones and a negative one, and each still yields its own page.
    CPage* pFirst = Drawing().GetPage(0);
    ASSERT_NE(pFirst, nullptr);
    const XmlParseResult result =
        Parse("<Pages><Page ID='3' Name='A'/><Page Name='B'/><Page Name='C'/><Page ID='3' Name='D'/>"
              "<Page ID='-5' Name='E'/></Pages>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    CDrawing& drawing = Drawing();
    ASSERT_EQ(drawing.GetPageCount(), 5);
    EXPECT_EQ(drawing.GetPage(0), pFirst);
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(drawing.GetPage(i)->GetName(), CString(names[i]));
        EXPECT_NE(drawing.GetPage(i)->GetRootGroup(), nullptr);
    }
    EXPECT_EQ(m_pState->report.nPages, 5);
    // The last page begun takes the shapes that follow.
    EXPECT_EQ(m_pState->pPage, drawing.GetPage(4));
    EXPECT_EQ(m_pState->pParent, drawing.GetPage(4)->GetRootGroup());
}

// IDs in the file are one higher than those in the document: file ID nFirstID + 1 meets the page
// nFirstID and renames it, while 40 meets nothing and becomes a new page with ID 39. The merge
// flag has to be set before the parse, since without it pages are taken by order alone.
TEST_F(ImportDocumentTest, MergeReusesPagesOfTheSameId)
{
    m_pState->bMergeIntoTemplate = true;
    CPage* pFirst = Drawing().GetPage(0);
    const int nFirstID = pFirst->GetID();
    const XmlParseResult result = Parse("<Pages><Page ID='" + std::to_string(nFirstID + 1)
                                        + "' Name='Old'/><Page ID='40' Name='New'/></Pages>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    ASSERT_EQ(Drawing().GetPageCount(), 2);
    EXPECT_EQ(pFirst->GetName(), CString("Old"));
    EXPECT_EQ(Drawing().GetPage(1)->GetName(), CString("New"));
    EXPECT_EQ(Drawing().GetPage(1)->GetID(), 39);
}

// Entry 255 is the one watched because a wrong index would tend to land there: clamping 256, 300
// or 65536 gives 255, and so does cutting -1 down to a byte.
TEST_F(ImportDocumentTest, PaletteTakesOnlyItsOwnIndexes)
{
    CXMLImportBuilder builder(*m_pState);
    const COLORREF before = Drawing().GetPaletteColor(255);
    for (const int nIndex : {-1, 256, 300, 65536})
        builder.SetPaletteEntry(nIndex, 0x123456);
    EXPECT_EQ(Drawing().GetPaletteColor(255), before);
    // The highest valid index must still be written, which shows that the limit is not one too
    // low.
    builder.SetPaletteEntry(255, 0x123456);
    EXPECT_EQ(Drawing().GetPaletteColor(255), COLORREF(0x123456));
}

// Colours are matched once the palette, written after the pages, is read.
TEST_F(ImportDocumentTest, ColoursTakeTheNearestPaletteEntryAtTheEnd)
{
    // Blackening the whole palette leaves no earlier entry that could be nearer to white or blue
    // than those set later in the test.
    CXMLImportBuilder builder(*m_pState);
    COLORREF* pPalette = Drawing().GetPalette();
    for (int i = 0; i < CDrawing::kPaletteSize; ++i)
        pPalette[i] = RGB(0, 0, 0);
    // Plain RGB values first get the default, 9, and are matched at the end: (250,250,250) is 5
    // away from white in each channel but 250 from black. With the 0x20000000 bit the low part is
    // already an entry, so 12 stays 12, and the extra 0x40000000 bit is dropped, leaving 4.
    struct Case {
        int nColour;
        BYTE nNow;
        BYTE nAtEnd;
    } cases[] = {
        {static_cast<int>(RGB(250, 250, 250)), 9, 7},  // nearest: white
        {static_cast<int>(RGB(0, 0, 250)), 9, 8},      // nearest: blue
        {0x20000000 | 12, 12, 12},                     // a palette entry now
        {0x20000000 | 0x40000000 | 4, 4, 4},           // one that was transparent
        {0x10000000, 9, 9},                            // no colour: the default
    };
    // The vector gets its full size before its addresses are handed out. The builder writes
    // through them again in ResolveColors(), so growing the vector in between would leave it with
    // dangling pointers. The 0xEE filling shows that SetColor() writes a value at once.
    std::vector<BYTE> targets(std::size(cases), 0xEE);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        builder.SetColor(cases[i].nColour, &targets[i], 9);
        EXPECT_EQ(targets[i], cases[i].nNow) << i;
    }
    // The palette arrives late; the lowest of equals answers.
    builder.SetPaletteEntry(7, RGB(255, 255, 255));
    builder.SetPaletteEntry(30, RGB(255, 255, 255));
    builder.SetPaletteEntry(8, RGB(0, 0, 255));
    builder.ResolveColors();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(targets[i], cases[i].nAtEnd) << i;
    // Once resolved, the list of waiting colours is emptied, so no address of a target is kept.
    EXPECT_TRUE(m_pState->colorRefs.empty());
}

TEST_F(ImportDocumentTest, LayersKeepRgbColoursAndTakePaletteEntriesAfterThePalette)
{
    // IX counts from 1, so layer 2 is GetLayer(1). Layer 3 names palette entry 5 before the
    // palette is read, and must end up with that entry's colour, not with the number 5. The layer
    // name is six bytes of UTF-8 for five characters; the "t" after \xA9 is no hex digit, so the
    // escape ends there.
    const XmlParseResult result =
        Parse("<Layers><Layer IX='2' Visible='0' Locked='1' Colored='1'><LayerName>\xC3\xA9tage</LayerName>"
              "<Color>RGB(1,2,3)</Color></Layer>"
              "<Layer IX='3'><Color>5</Color></Layer></Layers>"
              "<ColorPalette><ColorEntry IX='5'>RGB(10,20,30)</ColorEntry></ColorPalette>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    const CLayer& second = *Drawing().GetLayer(1);
    EXPECT_EQ(second.Visible, 0);
    EXPECT_EQ(second.Locked, 1);
    EXPECT_EQ(second.Colored, 1);
    EXPECT_EQ(second.Color, RGB(1, 2, 3));
    EXPECT_EQ(second.LayerName.GetLength(), 5);  // the e with its accent is one character here
    EXPECT_EQ(Drawing().GetLayer(2)->Color, RGB(10, 20, 30));
}

// Each kind of link of the table, copied into the shapes that name it; a
// page link to the page made for the file's page ID, or no link at all.
TEST_F(ImportDocumentTest, HyperlinksReachTheirShapesWithTheirPages)
{
    std::string shapes;
    for (int n = 1; n <= 9; ++n)
        shapes += "<Shape Type='Shape' ID='" + std::to_string(n) + "'><Hyperlink>" + std::to_string(n)
            + "</Hyperlink><DblClick>4</DblClick></Shape>";
    const XmlParseResult result =
        Parse("<Pages><Page ID='0'/><Page ID='1'/><Page ID='7'><Shapes>" + shapes
              + "</Shapes></Page></Pages>"
                "<HyperLinks>"
                "<HyperlinkEntry IX='1' LinkType='LinkToFile'>a.txt</HyperlinkEntry>"
                "<HyperlinkEntry IX='2' LinkType='LinkToFile' Document='TRUE' "
                "TargetPage='P2'>m.tvd</HyperlinkEntry>"
                "<HyperlinkEntry IX='3' LinkType='LinkToURL' AutoParse='FALSE'>http://x</HyperlinkEntry>"
                "<HyperlinkEntry IX='4' LinkType='LinkToPageObj' PageID='7'/>"
                "<HyperlinkEntry IX='5' LinkType='LinkToPageObj' PageID='9'/>"
                "<HyperlinkEntry IX='6' LinkType='None'>x</HyperlinkEntry>"
                "<HyperlinkEntry IX='7' LinkType='LinkToPageObj'/>"
                "</HyperLinks>");
    ASSERT_TRUE(result.bOk) << result.error.text;
    // This has to be fatal, because the loop below indexes m_shapes up to 8.
    ASSERT_EQ(m_shapes.size(), 9u);
    // Document='TRUE' is what turns a file link into a document link. Links that do not lead to a
    // page carry -1 as their page. LinkType 'None' still gives the shape a link object, unlike the
    // rows with no link, where the pointer is null.
    struct Expect {
        int nType;  // 0: no link
        const char* pszAddress;
        int nPage;
        int bAutoParse;
        const char* pszTarget;
    } expected[] = {
        {LINK_FILE, "a.txt", -1, 1, ""},
        {LINK_DOCUMENT, "m.tvd", -1, 1, "P2"},
        {LINK_INTERNET, "http://x", -1, 0, ""},
        {LINK_PAGE, "", 2, 1, ""},  // the third page made
        {0, "", 0, 0, ""},          // no page of that ID
        {LINK_NONE, "x", -1, 1, ""},
        {0, "", 0, 0, ""},  // a page link naming no page (not the page of ID 0)
        {0, "", 0, 0, ""},  // past the table
        {0, "", 0, 0, ""},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const CHyperlink* pLink = m_shapes[i]->GetHyperlink();
        if (expected[i].nType == 0) {
            EXPECT_EQ(pLink, nullptr);
            continue;
        }
        ASSERT_NE(pLink, nullptr);
        EXPECT_EQ(pLink->m_nLinkType, expected[i].nType);
        EXPECT_EQ(pLink->m_strAddress, CString(expected[i].pszAddress));
        EXPECT_EQ(pLink->m_nPage, expected[i].nPage);
        EXPECT_EQ(pLink->m_bUrlAutoParse, expected[i].bAutoParse);
        // The flag must agree with the text: set for "P2", clear when the target page is empty.
        EXPECT_EQ(pLink->m_bHasTargetPage, *expected[i].pszTarget != 0 ? 1 : 0);
        EXPECT_EQ(pLink->m_strTargetPage, CString(expected[i].pszTarget));
    }
    // Both working lists are emptied when the import ends; the shapes keep their links without
    // them.
    EXPECT_TRUE(m_pState->linkRefs.empty());
    EXPECT_TRUE(m_pState->linkTable.empty());
}

// Valid indexes run from 0 to 65534. The table grows to reach the index it is given, so 1 << 30
// has to be refused before any growth, or one bad entry would demand a huge allocation.
TEST_F(ImportDocumentTest, HyperlinkIndexesOutsideTheTableAreIgnored)
{
    CXMLImportBuilder builder(*m_pState);
    for (const int nIndex : {-1, 65535, 1 << 30}) {
        CXMLBuilder::HyperlinkEntry entry;
        entry.index = nIndex;
        entry.kind = 2;
        builder.AddHyperlinkEntry(entry);
    }
    // Checked before the valid entry is added, to show that the refused ones did not even enlarge
    // the table.
    EXPECT_TRUE(m_pState->linkTable.empty());
    CXMLBuilder::HyperlinkEntry last;
    last.index = 65534;
    last.kind = 2;
    builder.AddHyperlinkEntry(last);
    // An entry sits at its own index, so 65534 makes the table 65535 long with that entry last.
    // Kind 2 becomes an internet link.
    ASSERT_EQ(m_pState->linkTable.size(), 65535u);
    EXPECT_EQ(m_pState->linkTable.back()->m_nLinkType, LINK_INTERNET);
}

}  // namespace
