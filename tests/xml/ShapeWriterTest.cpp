// The shape level of the exchange file: a path shape with every row kind
// written whole, and tables of the rules: cell forms, the hyperlink and
// double-click rule, font numbering, guides between shapes, roles, texts in
// two character sets and base64 lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/support/TestEnv.h"
#include "tests/support/shapes/TestRow.h"
#include "tests/support/xml/RecordingXmlBuilder.h"
#include "tests/xml/XmlFixture.h"
#include "xml/XmlArch.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlLog.h"
#include "xml/XmlNesting.h"
#include "xml/XmlParse.h"

namespace xmltest {
namespace {

// Adds a listing of the test folder, which DeepNesting needs to show that a refused export leaves
// no second file behind.
class ShapeWriter : public XmlFixture {
protected:
    // The names in the test folder, sorted.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_strDir))
            names.push_back(entry.path().filename().string());
        // The directory iterator promises no order, so an unsorted list could not be compared with
        // a fixed one.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A path shape's whole element: a section with a row of every kind the
// format names, a row of a kind it does not (left out), no text. A new path
// shape has no layer (written 0), double-click action 2 (written 1) and
// resize behaviour 2; a spline knot writes both its handles.
const char* const kPathShape =
    R"(                <Shape ID='12' SubID='1' Type='Shape' Name='R&amp;D &lt;1&gt;'>
                    <LayerInd>0</LayerInd>
                    <DblClick>1</DblClick>
                    <Protection>
                        <LockWidth>FALSE</LockWidth>
                        <LockHeight>FALSE</LockHeight>
                        <LockMoveX>FALSE</LockMoveX>
                        <LockMoveY>FALSE</LockMoveY>
                        <LockBegin>FALSE</LockBegin>
                        <LockEnd>FALSE</LockEnd>
                        <LockVertex>FALSE</LockVertex>
                        <LockFlipX>FALSE</LockFlipX>
                        <LockFlipY>FALSE</LockFlipY>
                        <LockRotate>TRUE</LockRotate>
                        <LockDelete>FALSE</LockDelete>
                        <LockAspect>FALSE</LockAspect>
                        <LockCalcWH>FALSE</LockCalcWH>
                    </Protection>
                    <Misc>
                        <ShowShapeHandles>TRUE</ShowShapeHandles>
                        <ShowControlHandles>TRUE</ShowControlHandles>
                        <ShowAlignBox>TRUE</ShowAlignBox>
                        <ShowText>TRUE</ShowText>
                        <NonPrinting>FALSE</NonPrinting>
                        <ResizeBehaviour>2</ResizeBehaviour>
                    </Misc>
                    <FillFormat>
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
                    </FillFormat>
                    <LineProperties>
                        <LinePen>
                            <LinePattern>1</LinePattern>
                            <LineWeight>1</LineWeight>
                            <LineColor>0</LineColor>
                        </LinePen>
                        <LineBegin>0</LineBegin>
                        <LineEnd>0</LineEnd>
                        <LineEndSize>2</LineEndSize>
                    </LineProperties>
                    <Transform>
                        <Width>100.0000000000</Width>
                        <Height>50.0000000000</Height>
                        <Angle>0.0000000000</Angle>
                        <GPinX>200.0000000000</GPinX>
                        <GPinY>300.0000000000</GPinY>
                        <FlipX>FALSE</FlipX>
                        <FlipY>FALSE</FlipY>
                        <LocPinX>50.0000000000</LocPinX>
                        <LocPinY>25.0000000000</LocPinY>
                    </Transform>
                    <Geometries>
                        <Geom IX='1'>
                            <Visible>TRUE</Visible>
                            <Filled>FALSE</Filled>
                            <Start IX='1'>
                                <X>1.0000000000</X>
                                <Y>2.0000000000</Y>
                            </Start>
                            <LineTo IX='2'>
                                <X>3.0000000000</X>
                                <Y>4.0000000000</Y>
                            </LineTo>
                            <ArcTo IX='3'>
                                <X>5.0000000000</X>
                                <Y>6.0000000000</Y>
                                <A>0.5000000000</A>
                                <B>0.0000000000</B>
                            </ArcTo>
                            <EllipseTo IX='4'>
                                <X>7.0000000000</X>
                                <Y>8.0000000000</Y>
                                <A>0.0000000000</A>
                                <B>0.0000000000</B>
                                <C>0.0000000000</C>
                                <D>-1.2500000000</D>
                            </EllipseTo>
                            <SplineKnot IX='5'>
                                <X>9.0000000000</X>
                                <Y>10.0000000000</Y>
                                <A>0.0000000000</A>
                                <B>0.0000000000</B>
                                <C>0.0000000000</C>
                                <D>0.0000000000</D>
                            </SplineKnot>
                            <SplineStart IX='6'>
                                <X>11.0000000000</X>
                                <Y>12.0000000000</Y>
                                <A>0.0000000000</A>
                                <B>0.0000000000</B>
                            </SplineStart>
                            <SplineKnot IX='7'>
                                <X>13.0000000000</X>
                                <Y>14.0000000000</Y>
                                <A>0.0000000000</A>
                                <B>0.0000000000</B>
                            </SplineKnot>
                        </Geom>
                    </Geometries>
                </Shape>
)";

// The element is compared as one block, which pins indentation, element order and number format
// together. Parts with no setter call here, such as FillFormat and LineProperties, pin the
// defaults of a new shape, so changing a default breaks this test as well.
TEST_F(ShapeWriter, PathShapeWithEveryRowKindGolden)
{
    auto pDoc = MakeDoc();
    auto pShape = std::make_unique<CShape>();
    pShape->SetName("R&D <1>");
    CTransformCells& xform = *pShape->GetTransformCells();
    xform.Width.SetValue(100.0);
    xform.Height.SetValue(50.0);
    xform.PinX.SetValue(200.0);
    xform.PinY.SetValue(300.0);
    xform.LocPinX.SetValue(50.0);
    xform.LocPinY.SetValue(25.0);
    pShape->SetLockRotate(TRUE);
    // The section gets a plain pointer back to its shape and is then owned by it. It is fetched
    // again through GetSection because the unique_ptr has been moved away.
    pShape->AppendSection(std::make_unique<CGeometry>(pShape.get()));
    CGeometry* pSection = pShape->GetSection(0);
    pSection->Visible.SetValue(1);
    pSection->Filled.SetValue(0);
    // Kinds 0 to 6, and 9, which no element names.
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 9};
    // Coordinates tell the rows apart: v grows by 2, so kind 0 stands at (1, 2), kind 1 at (3, 4)
    // and kind 6 at (13, 14). Kind 9 comes last, at (15, 16), so leaving it out makes no gap in
    // the IX numbers.
    double v = 1.0;
    for (const int nKind : kinds) {
        auto pRow = std::make_unique<CTestRow>(pShape.get(), nKind, v, v + 1.0);
        v += 2.0;
        // A is set for the arc and D for the ellipse alone, so a value written under the wrong
        // letter shows up. Kinds 4 and 6 share the element name SplineKnot and differ in their
        // cells: the first writes A to D, the second just A and B.
        if (nKind == 2)
            pRow->A.SetValue(0.5);
        if (nKind == 3)
            pRow->D.SetValue(-1.25);
        pSection->AddRow(std::move(pRow));
    }
    // The shape is complete before it is placed, since pShape is empty after the move. The 12
    // becomes its ID in the file, and as the first object on the page it gets SubID 1.
    Place(*pDoc, std::move(pShape), 12);
    const std::string file = Export(*pDoc);
    // The raw string has the line ends of this source, the exported file has CR LF; Crlf brings
    // the expected text to the file's form before the comparison.
    EXPECT_EQ(Lines(file, "<Shape ID='12'", "</Shape>"), Crlf(kPathShape));
}

// A cell can hold a plain value, a ratio to another cell or a formula, and the form decides
// whether an F attribute is written. With a formula the last value still travels as the element's
// content, so both parts have to be kept in step.
TEST_F(ShapeWriter, CellForms)
{
    auto pDoc = MakeDoc();
    auto pShape = std::make_unique<CShape>();
    CTransformCells& xform = *pShape->GetTransformCells();
    xform.Height.SetValue(40.0);
    // Width relative to the shape's own height: the prefix of "Width".
    xform.Width.SetRelative(&xform.Height, 0.5);
    // Same base cell and same ratio as Width, yet the file shows the bare 0.500000. The prefix
    // follows the cell being written and not the one referred to, which is Height in both.
    xform.Angle.SetRelative(&xform.Height, 0.5);
    // The formula lands in an attribute, so & and the double quotes must come out as &amp; and
    // &quot;. The 2.5 stands beside it as content.
    xform.PinX.SetFormulaText("Parent.Width*0.5 & \"x\"");
    xform.PinX.SetValue(2.5);
    xform.PinY.SetFormulaText("1/0");
    xform.PinY.SetValue(7.0);
    // An invalid cell loses neither its formula nor its number: F='1/0', Err='#ERROR!' and 7.0 are
    // written together.
    xform.PinY.SetValid(FALSE);
    // A plain value keeps its leftover formula text out of the file.
    xform.LocPinX.SetFormulaTextRaw("Width*0.5");
    auto pAction = std::make_unique<CShapeAction>();
    // Menu has a formula and no value, so its element carries the attribute and empty content.
    // Checked is left untouched and shows the default, FALSE.
    pAction->Menu.SetFormulaText("\"Go\"");
    std::unique_ptr<CShapeAction> pOwned = std::move(pAction);
    pShape->InsertActionAt(pOwned, 0);
    Place(*pDoc, std::move(pShape), 3);
    const std::string file = Export(*pDoc);
    const struct {
        const char* line;
    } cases[] = {
        {"<Width F='Width*0.500000'>"},
        {"<Angle F='0.500000'>"},
        {"<GPinX F='Parent.Width*0.5 &amp; &quot;x&quot;'>2.5000000000</GPinX>"},
        {"<GPinY F='1/0' Err='#ERROR!'>7.0000000000</GPinY>"},
        {"<LocPinX>0.0000000000</LocPinX>"},
        {"<Menu F='&quot;Go&quot;'></Menu>"},
        {"<Checked>FALSE</Checked>"},
    };
    for (const auto& c : cases)
        EXPECT_NE(file.find(c.line), std::string::npos) << c.line;
}

// A shape with a hyperlink record gets "DblClick" 4 whatever its action; a
// go-to-page action without a record gets a page entry; otherwise the
// action's file value, -2 for codes without one.
TEST_F(ShapeWriter, HyperlinkAndDoubleClickRule)
{
    // Pages count from 0 in memory and from 1 in the file: target 2 becomes PageID 3, and page 5
    // becomes 6. Where a record and a go-to-page action meet, the record wins: the LINK_PAGE row
    // names page 6, not the 2 its action would give. An unknown link type, 17 here, is written as
    // 'None'.
    const struct {
        int nLinkType;  // -2: no record
        const char* pszAddress;
        int nPage;
        int nAction;
        int nTarget;
        // Action 0 is written as 1 for a path shape and as 3 for a group, so the same code needs a
        // row for both.
        bool bGroup;
        const char* pszShape;
        const char* pszEntry;
    } cases[] = {
        {-2, "", -1, 0, -1, false, "<DblClick>1</DblClick>", nullptr},
        {-2, "", -1, 0, -1, true, "<DblClick>3</DblClick>", nullptr},
        {-2, "", -1, 4, -1, false, "<DblClick>2</DblClick>", nullptr},
        {-2, "", -1, 10, -1, false, "<DblClick>6</DblClick>", nullptr},
        {-2, "", -1, 7, -1, false, "<DblClick>-2</DblClick>", nullptr},
        {-2, "", -1, 8, -1, false, "<DblClick>-2</DblClick>", nullptr},
        {-2, "", -1, 11, -1, false, "<DblClick>-2</DblClick>", nullptr},
        {-2, "", -1, -3, -1, false, "<DblClick>-2</DblClick>", nullptr},
        {-2, "", -1, 9, 2, false, "<Hyperlink>1</Hyperlink>\r\n                    <DblClick>4</DblClick>",
         "<HyperlinkEntry IX='1' LinkType='LinkToPageObj' PageID='3'/>"},
        {LINK_INTERNET, "http://a.example/?a=1&b=2", -1, 2, -1, false,
         "<Hyperlink>1</Hyperlink>\r\n                    <DblClick>4</DblClick>",
         "<HyperlinkEntry IX='1' LinkType='LinkToURL'>\r\n            http://a.example/?a=1&amp;b=2\r\n"
         "        </HyperlinkEntry>"},
        {LINK_PAGE, "", 5, 9, 1, false, "<DblClick>4</DblClick>",
         "<HyperlinkEntry IX='1' LinkType='LinkToPageObj' PageID='6'/>"},
        {LINK_FILE, "notes.txt", -1, 0, -1, false, "<DblClick>4</DblClick>",
         "<HyperlinkEntry IX='1' LinkType='LinkToFile'>\r\n            notes.txt\r\n"},
        {LINK_NONE, "", -1, 0, -1, false, "<DblClick>4</DblClick>",
         "<HyperlinkEntry IX='1' LinkType='None'>\r\n"},
        {17, "odd", -1, 0, -1, false, "<DblClick>4</DblClick>",
         "<HyperlinkEntry IX='1' LinkType='None'>\r\n"},
    };
    for (const auto& c : cases) {
        auto pDoc = MakeDoc();
        // Both branches are cast to CPaint* so that the conditional has one type; the calls
        // further down need just the base class.
        CPaint* pShape = c.bGroup ? static_cast<CPaint*>(Place(*pDoc, std::make_unique<CGroup>(), 1))
                                  : static_cast<CPaint*>(Place(*pDoc, std::make_unique<CShape>(), 1));
        if (c.bGroup) {
            // Only a group with members carries sections.
            auto pInner = std::make_unique<CShape>();
            // The parent is set while pInner still holds the shape; after the move below, pInner
            // is null.
            pInner->SetParent(pShape);
            static_cast<CGroup*>(pShape)->InsertMember(0, std::move(pInner));
        }
        pShape->SetDblClickAction(c.nAction);
        pShape->SetDblClickTarget(c.nTarget);
        // -2 can mark a missing record because it is no link type in the table. LINK_NONE cannot
        // serve for that: a record of that type still produces an entry and a "DblClick" of 4.
        if (c.nLinkType != -2) {
            auto pLink = std::make_unique<CHyperlink>();
            pLink->m_nLinkType = c.nLinkType;
            pLink->m_strAddress = c.pszAddress;
            pLink->m_nPage = c.nPage;
            pShape->ReplaceHyperlink(std::move(pLink));
        }
        const std::string file = Export(*pDoc);
        // The slice ends at the end of "Misc", which follows "Hyperlink" and "DblClick", so both
        // lie inside it and the rest of the shape stays out of the failure message.
        const std::string shape = Lines(file, "<Shape ID='1'", "</Misc>");
        EXPECT_NE(shape.find(c.pszShape), std::string::npos) << c.nLinkType << " " << c.nAction << "\n"
                                                             << shape;
        // The link's data stands in a list outside the shape, which refers to it by number. A
        // fresh document for every row keeps that number at 1.
        const std::string links = Lines(file, "<HyperLinks>", "</HyperLinks>");
        // With no link the list element is still written, just empty, so that branch compares the
        // whole text instead of looking for a missing tag.
        if (c.pszEntry != nullptr)
            EXPECT_NE(links.find(c.pszEntry), std::string::npos) << c.nLinkType << "\n" << links;
        else
            EXPECT_EQ(links, "    <HyperLinks>\r\n    </HyperLinks>\r\n");
    }
}

// What the link type alone cannot say travels in attributes of its own.
TEST_F(ShapeWriter, HyperlinkEntryKeepsDocumentAutoParseAndTargetPage)
{
    // The four shapes share one document, so their entries are numbered 1 to 4 in the order of
    // placement. LINK_DOCUMENT and LINK_FILE both become 'LinkToFile', and Document='TRUE' is what
    // keeps them apart. The expected tags run up to their closing bracket, so an extra attribute
    // breaks the match: AutoParse must be absent when the flag is 1.
    auto pDoc = MakeDoc();
    const struct {
        int nType;
        int bAutoParse;
        const char* pszTarget;
        const char* pszEntry;
    } cases[] = {
        {LINK_DOCUMENT, 1, nullptr, "<HyperlinkEntry IX='1' LinkType='LinkToFile' Document='TRUE'>"},
        {LINK_FILE, 1, nullptr, "<HyperlinkEntry IX='2' LinkType='LinkToFile'>"},
        {LINK_INTERNET, 0, nullptr, "<HyperlinkEntry IX='3' LinkType='LinkToURL' AutoParse='FALSE'>"},
        {LINK_DOCUMENT, 1, "Plan <B>",
         "<HyperlinkEntry IX='4' LinkType='LinkToFile' Document='TRUE' TargetPage='Plan &lt;B&gt;'>"},
    };
    int nID = 0;
    for (const auto& c : cases) {
        CShape* pShape = Place(*pDoc, std::make_unique<CShape>(), ++nID);
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = c.nType;
        pLink->m_strAddress = "map.tvd";
        pLink->m_bUrlAutoParse = c.bAutoParse;
        // The target page is a flag plus a name. Rows without a name leave the flag alone, and no
        // TargetPage attribute may then appear.
        if (c.pszTarget != nullptr) {
            pLink->m_bHasTargetPage = 1;
            pLink->m_strTargetPage = c.pszTarget;
        }
        pShape->ReplaceHyperlink(std::move(pLink));
    }
    // Exported once, after the loop, because the entry numbers depend on the shapes placed before.
    const std::string file = Export(*pDoc);
    for (const auto& c : cases)
        EXPECT_NE(file.find(c.pszEntry), std::string::npos) << c.pszEntry;
}

// Guides go to "Services", the others to "Shapes"; SubID keeps the order
// they had together; a role code travels on "Misc".
TEST_F(ShapeWriter, GuidesInterleavedAndRoles)
{
    // Objects 10 to 13 are placed in turn and get SubID 1 to 4. The guides take 2 and 4 with them
    // to "Services", and the shapes keep 1 and 3, so the gaps in one list are filled by the other.
    auto pDoc = MakeDoc();
    Place(*pDoc, std::make_unique<CShape>(), 10)->SetRole(3);
    auto pGuide = std::make_unique<CGuide>();
    // A horizontal guide is written with Angle 0; the second guide below, left at its default,
    // gets 1.57.
    pGuide->SetHorizontal(1);
    pGuide->SetDesc("note");
    // Layers count from 0 in memory and from 1 in the file, so 2 is written as 3. The guide with
    // no layer set shows 0.
    pGuide->SetLayer(2);
    Place(*pDoc, std::move(pGuide), 11);
    Place(*pDoc, std::make_unique<CShape>(), 12);
    Place(*pDoc, std::make_unique<CGuide>(), 13);
    const std::string file = Export(*pDoc);
    const std::string services = Lines(file, "<Services>", "</Services>");
    EXPECT_NE(services.find("<ServObj ID='11' SubID='2' Type='Guide'>\r\n"
                            "                    <LayerInd>3</LayerInd>\r\n"
                            "                    <Angle>0</Angle>\r\n"),
              std::string::npos)
        << services;
    EXPECT_NE(services.find("<Desc>note</Desc>"), std::string::npos);
    EXPECT_NE(services.find("<ServObj ID='13' SubID='4' Type='Guide'>\r\n"
                            "                    <LayerInd>0</LayerInd>\r\n"
                            "                    <Angle>1.57</Angle>\r\n"),
              std::string::npos)
        << services;
    const std::string shapes = Lines(file, "<Shapes>", "</Shapes>");
    // Both positions are checked for npos before they are compared: npos is the largest size_t, so
    // with the second shape missing the order check alone would still pass.
    const std::size_t nFirst = shapes.find("<Shape ID='10' SubID='1' Type='Shape'>");
    const std::size_t nSecond = shapes.find("<Shape ID='12' SubID='3' Type='Shape'>");
    EXPECT_NE(nFirst, std::string::npos);
    EXPECT_NE(nSecond, std::string::npos);
    EXPECT_LT(nFirst, nSecond);
    EXPECT_NE(Lines(shapes, "ID='10'", "</Misc>").find("<Misc Role='3'>"), std::string::npos);
    // The bracket straight after the name matters: "<Misc>" matches only if no Role attribute was
    // written for a shape without a role.
    EXPECT_NE(Lines(shapes, "ID='12'", "</Misc>").find("<Misc>"), std::string::npos);
}

// The first face after the default one is number 2; a face listed again
// for another character set shares its number; a locked font cell keeps its
// stored index; a negative index writes no font.
TEST_F(ShapeWriter, FontNumbering)
{
    // nFont is an index into the document's font list. Indexes 0 and 1 are one face in two
    // character sets, hence number 1 with Language 0 or 204. Index 2 is the next face, Courier,
    // and becomes number 2.
    const struct {
        int nFont;
        bool bLocked;
        const char* pszFont;  // null: neither Font nor Language
        const char* pszLanguage;
    } cases[] = {
        {0, false, "<Font>1</Font>", "<Language>0</Language>"},
        {1, false, "<Font>1</Font>", "<Language>204</Language>"},
        {2, false, "<Font>2</Font>", "<Language>0</Language>"},
        {2, true, "<Font>2</Font>", "<Language>0</Language>"},
        {1, true, "<Font>1</Font>", "<Language>204</Language>"},
        {-1, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto pDoc = MakeDoc();
        CShape* pShape = Place(*pDoc, std::make_unique<CShape>(), 1);
        // The pair gives a run's end and its font: {5, nFont} is a single run that covers the five
        // characters of "Topic".
        CTextBlock* pBlock = SetText(*pShape, "Topic", {{5, c.nFont}});
        // The lock goes on the run that SetText has just made, so this line has to follow it.
        pBlock->GetCharacterRuns()[0]->Font.SetLocked(c.bLocked);
        const std::string file = Export(*pDoc);
        const std::string run = Lines(file, "<Character IX='1'", "</Character>");
        // Needed for the negative index: an empty slice would pass both checks for missing tags
        // without proving anything.
        ASSERT_FALSE(run.empty());
        if (c.pszFont == nullptr) {
            EXPECT_EQ(run.find("<Font"), std::string::npos) << run;
            EXPECT_EQ(run.find("<Language"), std::string::npos) << run;
            continue;
        }
        EXPECT_NE(run.find(c.pszFont), std::string::npos) << c.nFont << c.bLocked << "\n" << run;
        EXPECT_NE(run.find(c.pszLanguage), std::string::npos) << c.nFont << "\n" << run;
        const std::string fonts = Lines(file, "<Fonts>", "</Fonts>");
        // Courier is in the document's font list in every row, yet "Fonts" names it only when a
        // run uses it. The numbers thus come from the fonts in use and not from positions in the
        // list.
        const bool bCourier = c.nFont == 2;
        EXPECT_EQ(fonts.find("<FontEntry IX='2'>Courier</FontEntry>") != std::string::npos, bCourier)
            << fonts;
        EXPECT_EQ(fonts.find("<FontEntry IX='3'>"), std::string::npos) << fonts;
    }
}

// Positions beyond 128 faces keep counting (no wrap to negative numbers).
TEST_F(ShapeWriter, TwoHundredFaces)
{
    // Face i stands at index 3 + i, behind the three faces the document starts with. In the file
    // the default face is number 1 and the unused Courier has no number, so Face000 becomes 2 and
    // Face199 becomes 201.
    auto pDoc = MakeDoc();
    std::vector<CFontFace>& fonts = *pDoc->GetDrawing()->GetFontList();
    for (int i = 0; i < 200; ++i) {
        CFontFace face;
        CString strName;
        strName.Format("Face%03d", i);
        face.Set(strName, 0, 0);
        fonts.push_back(face);
    }
    CShape* pShape = Place(*pDoc, std::make_unique<CShape>(), 1);
    CTextBlock* pBlock = pShape->GetTextBlock(0);
    // One character for every run added below. The runs already there are removed first, so that
    // run i is written as the "Character" element with IX i + 1.
    pBlock->SetText(CString('x', 200), nullptr);
    pBlock->RemoveAllCharacterRuns();
    for (int i = 0; i < 200; ++i) {
        auto pRun = std::make_unique<CCharacterRun>();
        // m_nEnd is the position just past the run's last character. Run i therefore covers
        // character i alone, which gives the CharCount of 1 in the expected tags.
        pRun->m_nEnd = i + 1;
        pRun->Font.SetValue(3 + i);
        pBlock->GetCharacterRuns().push_back(std::move(pRun));
    }
    const std::string file = Export(*pDoc);
    EXPECT_NE(file.find("<FontEntry IX='201'>Face199</FontEntry>"), std::string::npos);
    EXPECT_NE(Lines(file, "<Character IX='200' CharCount='1'>", "</Character>").find("<Font>201</Font>"),
              std::string::npos);
    // Run 129 uses Face128, number 130. Held in a signed byte, that would have come out as -126.
    EXPECT_NE(Lines(file, "<Character IX='129' CharCount='1'>", "</Character>").find("<Font>130</Font>"),
              std::string::npos);
}

// Each run's characters in its own character set; what follows the last
// run keeps that run's set; escapes and line ends on top.
TEST_F(ShapeWriter, TextRunsInTwoCharacterSets)
{
    auto pDoc = MakeDoc();
    CShape* pShape = Place(*pDoc, std::make_unique<CShape>(), 1);
    // "Да" in the Cyrillic face, then " <ü>\r\n" in the ANSI one, of which
    // the run covers only the first three characters.
    SetText(*pShape, "\xc4\xe0 <\xfc>\r\n", {{2, 1}, {5, 0}});
    const std::string file = Export(*pDoc);
    // The bytes C4 E0 become D0 94 D0 B0 through the Cyrillic set, and FC becomes C3 BC through
    // the ANSI one. CR is written as &#13; because an XML reader would fold a raw CR LF into a
    // single LF; the LF itself can stay raw.
    EXPECT_NE(file.find("<TheText>\xd0\x94\xd0\xb0 &lt;\xc3\xbc&gt;&#13;\n</TheText>"), std::string::npos)
        << Lines(file, "<Text>", "</Text>");
    EXPECT_NE(file.find("<Character IX='1' CharCount='2'>"), std::string::npos);
    // CharCount is a run's end less the previous end: 5 - 2 = 3. The last three characters, ">"
    // and the line end, are in the text but in no run's count.
    EXPECT_NE(file.find("<Character IX='2' CharCount='3'>"), std::string::npos);
    EXPECT_NE(file.find("<TextBkgnd>0, 1</TextBkgnd>"), std::string::npos);
}

// Covers what a shape leaves out. Without characters there is no "Text" element, even if the text
// cell has a formula, while "Geometries" is written empty when a path shape has no section.
TEST_F(ShapeWriter, EmptyTextAndConnectorForms)
{
    auto pDoc = MakeDoc();
    CShape* pEmpty = Place(*pDoc, std::make_unique<CShape>(), 1);
    pEmpty->GetTextBlock(0)->GetTextCell()->SetFormulaText("\"x\"");
    auto pConnector = std::make_unique<CSmartConnector>();
    // Auto routing decides the written type. With 1 the connector is a 'SmartConnector' without
    // "Geometries"; with 0, as for pFree below, the same class is written as a 'Shape' that has
    // them.
    pConnector->SetAutoRoute(1);
    CSmartConnector* pLine = Place(*pDoc, std::move(pConnector), 2);
    auto pFree = std::make_unique<CSmartConnector>();
    pFree->SetAutoRoute(0);
    Place(*pDoc, std::move(pFree), 3);
    const std::string file = Export(*pDoc);
    const std::string empty = Lines(file, "<Shape ID='1'", "</Shape>");
    EXPECT_EQ(empty.find("<Text>"), std::string::npos);
    EXPECT_NE(empty.find("<Geometries>\r\n                    </Geometries>"), std::string::npos) << empty;
    const std::string connector = Lines(file, "<Shape ID='2'", "</Shape>");
    EXPECT_NE(connector.find("Type='SmartConnector'"), std::string::npos) << connector;
    EXPECT_EQ(connector.find("<Geometries>"), std::string::npos);
    const std::string free = Lines(file, "<Shape ID='3'", "</Shape>");
    EXPECT_NE(free.find("Type='Shape'"), std::string::npos) << free;
    EXPECT_NE(free.find("<Geometries>"), std::string::npos);
    // Connection data and end points are expected only of a connector that is not 2D. If this one
    // ever reports itself as 2D, both checks are skipped without a failure.
    if (!pLine->Is2D()) {
        EXPECT_NE(connector.find("<ConnectInfo>\r\n                        <ConnectTypeBegin>"),
                  std::string::npos)
            << connector;
        EXPECT_NE(connector.find("<EndPoints>"), std::string::npos);
    }
}

// A group without members is written as its two tags and nothing between. One with members gets
// the usual sections, then its own "Services" and "Shapes" lists, filled by the same split as on a
// page.
TEST_F(ShapeWriter, GroupsEmptyAndNested)
{
    auto pDoc = MakeDoc();
    Place(*pDoc, std::make_unique<CGroup>(), 1);
    CGroup* pOuter = Place(*pDoc, std::make_unique<CGroup>(), 2);
    auto pGuide = std::make_unique<CGuide>();
    // Members do not go through Place, so their ID and parent are set by hand, and before the move
    // that leaves the pointer empty.
    pGuide->SetID(3);
    pGuide->SetParent(pOuter);
    pOuter->InsertMember(0, std::move(pGuide));
    auto pInner = std::make_unique<CGroup>();
    pInner->SetID(4);
    pInner->SetParent(pOuter);
    pOuter->InsertMember(1, std::move(pInner));
    const std::string file = Export(*pDoc);
    EXPECT_NE(
        file.find("                <Shape ID='1' SubID='1' Type='Group'>\r\n                </Shape>\r\n"),
        std::string::npos);
    // The slice stops where the inner group begins, so what is found here belongs to the outer
    // group or its guide.
    const std::string outer = Lines(file, "<Shape ID='2'", "<Shape ID='4'");
    EXPECT_NE(outer.find("<LayerInd>0</LayerInd>"), std::string::npos);
    EXPECT_NE(outer.find("                    <Services>\r\n"
                         "                        <ServObj ID='3' SubID='1' Type='Guide'>\r\n"),
              std::string::npos)
        << outer;
    // SubID starts again at 1 inside a group and is shared by its two lists: the guide has 1 in
    // "Services", so the inner group has 2 in "Shapes".
    EXPECT_NE(file.find("                    <Shapes>\r\n"
                        "                        <Shape ID='4' SubID='2' Type='Group'>\r\n"
                        "                        </Shape>\r\n"
                        "                    </Shapes>\r\n"),
              std::string::npos);
}

// Groups nested as deep as an exchange file holds are written, every level
// indented, and read back with the same nesting; one level deeper the writer
// refuses the drawing, and the file already there stays as it was with
// nothing beside it.
TEST_F(ShapeWriter, DeepNesting)
{
    // Taken from the writer's own limit, so the three depths (one below, at the limit, one beyond)
    // move with it if it changes.
    const int nMax = xmlnesting::kMaxGroups;
    for (const int nGroups : {nMax - 1, nMax, nMax + 1}) {
        SCOPED_TRACE(nGroups);
        auto pDoc = MakeDoc();
        CGroup* pParent = Place(*pDoc, std::make_unique<CGroup>(), 1);
        // Starts at 1 because the outermost group already exists. Group IDs run from 1 to nGroups,
        // so the innermost has ID nGroups, which the search for its tag relies on, and the leaf
        // shape takes the next one.
        for (int i = 1; i < nGroups; ++i) {
            auto pChild = std::make_unique<CGroup>();
            pChild->SetID(1 + i);
            pChild->SetParent(pParent);
            // The plain pointer is taken before the move, since pChild is null afterwards and the
            // next round needs this group as its parent.
            CGroup* pRaw = pChild.get();
            pParent->InsertMember(0, std::move(pChild));
            pParent = pRaw;
        }
        // The innermost group holds a shape with text, the deepest section
        // the writer writes.
        auto pLeaf = std::make_unique<CShape>();
        pLeaf->SetID(nGroups + 1);
        pLeaf->SetParent(pParent);
        SetText(*pLeaf, "deep", {{4, 0}});
        pParent->InsertMember(0, std::move(pLeaf));

        const std::string path = Path("deep.tvx");
        if (nGroups > nMax) {
            // Known content is put in place first, replacing what the shallower rounds exported
            // under the same name, so that an overwritten or truncated file would be noticed.
            testenv::WriteFile(path, "old");
            CXMLArch arch;
            try {
                arch.Export(pDoc.get(), path.c_str());
                // Reached only when Export returns normally. An exception of an unrelated type is
                // not caught here and fails the test by itself.
                ADD_FAILURE() << "written";
            } catch (const ErrTooDeep& e) {
                EXPECT_STREQ(e.GetText(),
                             ("Groups nest deeper than " + std::to_string(nMax) + " levels").c_str());
            }
            EXPECT_EQ(testenv::ReadFile(path), "old");
            // The shallower rounds used the same file name, so exactly one entry is expected; a
            // temporary file left by the refused export would lengthen the list.
            EXPECT_EQ(FolderNames(), std::vector<std::string>{"deep.tvx"});
            // Nothing was written at this depth, so there is nothing to read back.
            continue;
        }
        const std::string file = Export(*pDoc, "deep.tvx");
        // The innermost group: the page's shapes stand 4 levels in, every
        // group adds 2.
        const std::string innermost =
            "<Shape ID='" + std::to_string(nGroups) + "' SubID='1' Type='Group'>\r\n";
        // A level is four blanks: for a single group this is 4 * (2 + 2) = 16, the indentation of
        // a shape directly on a page. The line break in front makes the count exact, as a deeper
        // indentation would otherwise match too.
        EXPECT_NE(file.find("\r\n" + std::string(4 * (2 + 2 * nGroups), ' ') + innermost), std::string::npos);
        CRecordingXmlBuilder builder;
        const XmlParseResult result = ParseXmlFile(path.c_str(), builder, CXMLLog::Get());
        ASSERT_TRUE(result.bOk) << result.error.text;
        int nOpen = 0;
        int nDeepest = 0;
        // Replays the reader's calls as a depth counter: a call that starts with "Begin" opens a
        // level, the other closes one, and the highest value reached is kept.
        for (const std::string& call : builder.Calls({"BeginShape", "EndShape"})) {
            nOpen += call.rfind("Begin", 0) == 0 ? 1 : -1;
            nDeepest = std::max(nDeepest, nOpen);
        }
        // Zero at the end means that as many shapes were closed as opened.
        EXPECT_EQ(nOpen, 0);
        // One more than the groups, because the leaf shape inside the innermost group opens a
        // level as well.
        EXPECT_EQ(nDeepest, nGroups + 1);
    }
}

// Base64 turns 3 bytes into 4 characters and pads the last group. 80 bytes make 27 groups, or 108
// characters, which still fit one line; 100 bytes make 34 groups, or 136 characters, split into
// 108 and 28. No bytes give no line at all.
TEST_F(ShapeWriter, Base64Lines)
{
    const struct {
        std::size_t nBytes;
        std::vector<std::size_t> lines;  // characters a line
    } cases[] = {
        {0, {}},
        {3, {4}},
        {80, {108}},
        {100, {108, 28}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(c.nBytes, 0x5a);
        std::string out;
        CXMLArch::AppendBase64Lines(out, bytes.data(), bytes.size(), 2);
        std::vector<std::size_t> lines;
        for (std::size_t n = 0; n < out.size();) {
            const std::size_t nEnd = out.find("\r\n", n);
            // Stops the test if a line lacks its end. Going on would add 2 to npos, which wraps
            // round to 1, and the loop could run for ever.
            ASSERT_NE(nEnd, std::string::npos);
            EXPECT_EQ(out.substr(n, 8), "        ");
            // Takes off the indentation: two levels of four blanks, the 8 checked just above.
            lines.push_back(nEnd - n - 8);
            n = nEnd + 2;
        }
        EXPECT_EQ(lines, c.lines) << c.nBytes;
    }
    // With indent 0 the characters start at the margin, and the last line is closed by CR LF too.
    // Three bytes fill one group, so no padding appears.
    std::string out;
    const uint8_t abc[] = {'A', 'B', 'C'};
    CXMLArch::AppendBase64Lines(out, abc, 3, 0);
    EXPECT_EQ(out, "QUJD\r\n");
}

}  // namespace
}  // namespace xmltest
