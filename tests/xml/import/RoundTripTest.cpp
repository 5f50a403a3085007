// Documents built through the shape classes, written, read back and compared
// field by field: every shape kind, texts, rows, links, tables, settings and
// pages. DocCompare.h lists what the format does not carry; the last tests
// show each of those losses, so that nothing else may differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/VectorPictureMF.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "tests/document/DocPages.h"
#include "tests/support/TestEnv.h"
#include "tests/support/render/TestEmbeddedItem.h"
#include "tests/support/shapes/TestRow.h"
#include "tests/xml/import/DocCompare.h"
#include "tests/xml/import/RoundTripFixture.h"

namespace xmlimport {
namespace {

using RoundTrip = RoundTripTest;

// Builds documents that each exercise one part of the file format, sends them through export and
// import, and checks what comes back, either with the field comparison or by reading the imported
// shapes directly. MakeBox and SmallMetafile supply the common raw material, and Place hands a
// shape to its group while the test keeps a plain pointer for further changes. Order matters where
// shapes refer to each other: pages, targets and connection points have to exist before a link or
// a glue can name them. Tests that need more than the difference text call Trip and then
// AllDifferences with the palette entries that Trip has stored.
std::unique_ptr<CShape> MakeBox(double dPinX, double dPinY)
{
    auto pShape = std::make_unique<CShape>();
    CTransformCells& xform = *pShape->GetTransformCells();
    xform.Width.SetValue(100.0);
    xform.Height.SetValue(50.0);
    xform.PinX.SetValue(dPinX);
    xform.PinY.SetValue(dPinY);
    // The local pin is the centre of the 100 x 50 box, so PinX and PinY give its middle on the
    // page: unrotated, a box at (100, 100) reaches from 50 to 150 across and from 75 to 125 in the
    // other direction. The angle set below is not zero, so tests that depend on exact edges reset
    // it.
    xform.LocPinX.SetValue(50.0);
    xform.LocPinY.SetValue(25.0);
    xform.Angle.SetValue(0.25);
    return pShape;
}

// A small metafile: one rectangle in a 20 x 10 mm frame.
HENHMETAFILE SmallMetafile()
{
    // The frame is given in hundredths of a millimetre, hence 2000 for 20 mm.
    const RECT frame{0, 0, 2000, 1000};
    HDC hdc = ::CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    ::Rectangle(hdc, 1, 1, 50, 25);
    // Closing ends the recording and uses up the device context. The handle returned belongs to
    // the caller, which passes it on to SetEnhMetaFile.
    return ::CloseEnhMetaFile(hdc);
}

// The only shape sits on the last of three pages, so the import has to keep the two empty pages
// before it for the box to come back in its place. One page name has a letter outside ASCII.
TEST_F(RoundTrip, AnEmptyPageAndNamedPages)
{
    auto pDoc = MakeDoc();
    doctest::AddPage(*pDoc, "Übersicht")->SetID(pDoc->GetDrawing()->NewPageID());
    CPage* pThird = doctest::AddPage(*pDoc, "Plan B");
    pThird->SetID(pDoc->GetDrawing()->NewPageID());
    // The group is named here because Place would otherwise use the first page.
    Place(*pDoc, MakeBox(100, 100), 1, pThird->GetRootGroup());
    EXPECT_EQ(TripDifference(*pDoc), "");
}

// The writer leaves empty document texts out; the imported document has
// them empty too, not the texts a new document would start with.
TEST_F(RoundTrip, EmptyDocumentTextsStayEmpty)
{
    auto pDoc = MakeDoc();
    CDrawing& drawing = *pDoc->GetDrawing();
    // The braced list deduces a single member pointer type, so the five setters must share one
    // signature. They overwrite the texts that MakeDoc has filled in.
    for (const auto set : {&CDrawing::SetTitle, &CDrawing::SetSubject, &CDrawing::SetAuthor,
                           &CDrawing::SetCompany, &CDrawing::SetDesc})
        (drawing.*set)(CString());
    EXPECT_EQ(TripDifference(*pDoc), "");
}

// Each row a setting or scale the file carries; the rest of the document as
// MakeDoc leaves it.
TEST_F(RoundTrip, DocumentSettingsAndScales)
{
    struct Case {
        const char* pszName;
        int nUnits;
        int nScaleType;  // 1 metric (a preset row), 2 custom
        int nScaleRow;
        const char* pszLeft;  // custom: the scale's texts
        const char* pszRight;
        double dScale;
        int nOrientation;  // 1 portrait, 2 landscape
        double dWidth;
    };
    const Case cases[] = {
        {"metric 1:1, mm", 8, 1, 11, "", "", 1.0, 1, 2100.0},
        {"metric 1:100, cm, landscape", 7, 1, 3, "", "", 100.0, 2, 2970.0},
        {"metric 50:1, inch", 4, 1, 16, "", "", 0.02, 1, 215.9},
        {"custom 1 cm : 1 m", 6, 2, 0, "1 m", "1 cm", 100.0, 1, 1000.0},
        {"custom 2 : 1, point", 12, 2, 0, "1", "2", 0.5, 2, 842.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        auto pDoc = MakeDoc();
        CDrawing& drawing = *pDoc->GetDrawing();
        // The texts hold what XML has to escape, a letter outside ASCII, and a CR LF. An XML
        // parser turns a raw CR LF into a single LF, so the description comes back equal only if
        // the line break gets special treatment on the way.
        drawing.SetTitle("Title <&>");
        drawing.SetSubject("Subject");
        drawing.SetAuthor("Jürgen");
        drawing.SetCompany("Firma & Co");
        drawing.SetDesc("line one\r\nline two");
        drawing.SetMeasureIndex(c.nUnits);
        drawing.SetPageOrientation(c.nOrientation);
        drawing.SetPageWidth(c.dWidth);
        drawing.SetScaleType(c.nScaleType);
        // A preset is chosen by its row and then applied with UpdateScaleAndPaper. A custom scale
        // has no row and needs its two texts and its value set together.
        if (c.nScaleType == 1) {
            drawing.SetScaleIndex(c.nScaleRow);
            drawing.UpdateScaleAndPaper();
        } else {
            drawing.SetScaleLeft(c.pszLeft);
            drawing.SetScaleRight(c.pszRight);
            // The value is the left text divided by the right one: 1 m over 1 cm gives 100, and 1
            // over 2 gives 0.5.
            drawing.SetScaleValue(c.dScale);
        }
        drawing.SetSnapSensitive(7.0);
        // Both offsets are short decimals, so the limit on digits that WhatTheFormatDoesNotCarry
        // shows with 1.2345678 does not touch them.
        drawing.SetShadowOffsetX(-3.5);
        drawing.SetShadowOffsetY(4.25);
        EXPECT_EQ(TripDifference(*pDoc), "");
    }
}

TEST_F(RoundTrip, DefaultStylesPaletteFontsAndLayers)
{
    auto pDoc = MakeDoc();
    CDrawing& drawing = *pDoc->GetDrawing();
    // The six line values all differ from each other, and so do the six fill values below. Two
    // attributes swapped by the writer or the reader would therefore show up and not cancel out.
    CLineFormat& line = *drawing.GetDefaultLine();
    line.LinePattern = 3;
    line.LineWeight = 4;
    line.LineColor = 17;
    line.LineBegin = 2;
    line.LineEnd = 5;
    line.LineEndSize = 1;
    CFillRecord& fill = *drawing.GetDefaultFillRecord();
    fill.FillColor.SetValue(BYTE{20});
    fill.FillPatColor = 21;
    fill.FillPattern = 7;
    fill.ShadowColor = 22;
    fill.ShadowPatColor = 23;
    fill.ShadowPattern = 1;
    CParagraphRun& para = *drawing.GetDefaultParagraph();
    para.HAlign.SetValue(BYTE{2});
    para.LeftInd.SetValue(1.5);
    para.RightInd.SetValue(2.5);
    para.FirstInd.SetValue(-0.5);
    CCharacterRun& chr = *drawing.GetDefaultCharacter();
    // An index into the font list of MakeDoc, which has three entries, so 2 is the last one that
    // exists.
    chr.Font.SetValue(2);
    chr.Size.SetValue(14);
    chr.Color.SetValue(BYTE{30});
    chr.CharStyle.SetValue(BYTE{3});
    CTextBlockFormat& block = *drawing.GetDefaultTextBlock();
    block.VerticalAlign.SetValue(BYTE{2});
    block.TopMargin.SetValue(1.25);
    block.BottomMargin.SetValue(2.0);
    block.LeftMargin.SetValue(3.0);
    block.RightMargin.SetValue(4.0);
    block.TextBkgnd.SetValue(BYTE{9});
    // Layer names outside ASCII, in the process code page and beyond it
    // (kept through the file's UTF-8).
    const char* const names[] = {"Ebene ä", "Couche é", "Ñame", "Ø", "L5", "Größe", "L7", "L8", "Æ"};
    // The name table needs one entry for each of the kLayerCount layers. The moduli 2, 3 and 4
    // vary the three flags independently: layer 4 gets RGB(40, 251, 12), hidden, unlocked,
    // coloured, while layer 6 is hidden, locked, not coloured.
    for (int i = 0; i < CDrawing::kLayerCount; ++i) {
        CLayer& layer = *drawing.GetLayer(i);
        layer.LayerName = names[i];
        layer.Color = RGB(10 * i, 255 - i, 3 * i);
        layer.Visible = i % 2;
        layer.Locked = i % 3 == 0 ? 1 : 0;
        layer.Colored = i % 4 == 0 ? 1 : 0;
    }
    // A shape using each colour, so that the palette's entries are written.
    CShape* pBox = Place(*pDoc, MakeBox(300, 300), 1);
    pBox->GetLineFormat()->LineColor = 200;
    pBox->GetFillRecord()->FillColor.SetValue(BYTE{201});
    EXPECT_EQ(TripDifference(*pDoc), "");
}

// The ids follow the order of placing, which is not the order of the members. Guides go behind the
// other shapes of their group, so the root holds 3 and 10 before the guides 1 and 2, and the inner
// group holds 7 and 8 before its guide 6. Both the order and the nesting, three groups deep, have
// to survive.
TEST_F(RoundTrip, NestedGroupsWithGuidesBothWays)
{
    auto pDoc = MakeDoc();
    auto pHorizontal = std::make_unique<CGuide>();
    pHorizontal->SetHorizontal(1);
    pHorizontal->GetTransformCells()->PinY.SetValue(400.0);
    pHorizontal->SetDesc("top line");
    Place(*pDoc, std::move(pHorizontal), 1);
    auto pVertical = std::make_unique<CGuide>();
    // A guide has one meaningful coordinate here: PinX for this vertical one, PinY for those made
    // with SetHorizontal(1).
    pVertical->GetTransformCells()->PinX.SetValue(250.0);
    pVertical->SetLayer(3);
    Place(*pDoc, std::move(pVertical), 2);
    CGroup* pOuter = Place(*pDoc, std::make_unique<CGroup>(), 3);
    pOuter->SetName("outer");
    Place(*pDoc, MakeBox(10, 10), 4, pOuter);
    CGroup* pInner = Place(*pDoc, std::make_unique<CGroup>(), 5, pOuter);
    auto pInnerGuide = std::make_unique<CGuide>();
    pInnerGuide->SetHorizontal(1);
    pInnerGuide->GetTransformCells()->PinY.SetValue(30.0);
    Place(*pDoc, std::move(pInnerGuide), 6, pInner);
    Place(*pDoc, MakeBox(20, 20), 7, pInner);
    CGroup* pDeepest = Place(*pDoc, std::make_unique<CGroup>(), 8, pInner);
    Place(*pDoc, MakeBox(30, 30), 9, pDeepest);
    // A box whose pin lies on the horizontal guide without being glued to
    // it stays unglued.
    Place(*pDoc, MakeBox(600, 400), 10);
    EXPECT_EQ(TripDifference(*pDoc), "");
}

TEST_F(RoundTrip, PathShapeWithEveryRowKind)
{
    auto pDoc = MakeDoc();
    CShape* pShape = Place(*pDoc, MakeBox(200, 300), 12);
    pShape->SetName("R&D <1>");
    for (int nSection = 0; nSection < 2; ++nSection) {
        pShape->AppendSection(std::make_unique<CGeometry>(pShape));
        CGeometry* pSection = pShape->GetSection(nSection);
        // The first section is visible and not filled, the second the other way round, so each
        // flag is written with both of its values.
        pSection->Visible.SetValue(nSection == 0 ? 1 : 0);
        pSection->Filled.SetValue(nSection);
        double v = 1.0 + nSection;
        // A start, a line, an arc, an elliptical arc, a spline start and
        // two knots; each row gets only the parameters its kind carries.
        // A spline start's point is the previous row's, as the shape's
        // recalculation keeps it.
        for (const int nKind : {0, 1, 2, 3, 5, 4, 4}) {
            // v grows by 2 with each row, so going back by 2 gives the point of the row before. In
            // the first section the elliptical arc has x = 7; the spline start comes with v = 9
            // and gets x = 7 again, with y = 8 in both rows.
            const double x = nKind == 5 ? v - 2.0 : v;
            auto pRow = std::make_unique<CTestRow>(pShape, nKind, x, x + 1.0);
            // Kinds 2 to 5 take A and B, and only kind 3 takes C and D as well. Dividing by 4 and
            // 8 keeps the values exact in binary and short in decimal: the elliptical arc of the
            // first section, with v = 7, gets A = 1.75, B = -0.875 and C = 21.
            if (nKind >= 2) {
                pRow->A.SetValue(v / 4);
                pRow->B.SetValue(-v / 8);
            }
            if (nKind == 3) {
                pRow->C.SetValue(v * 3);
                pRow->D.SetValue(-1.25);
            }
            v += 2.0;
            pSection->AddRow(std::move(pRow));
        }
    }
    EXPECT_EQ(TripDifference(*pDoc), "");
}

TEST_F(RoundTrip, ConnectorGluedAtBothEnds)
{
    auto pDoc = MakeDoc();
    // Upright boxes and end points where the glue puts them: the import
    // recalculates a glued connector's ends.
    CShape* pFrom = Place(*pDoc, MakeBox(100, 100), 31);
    pFrom->GetTransformCells()->Angle.SetValue(0.0);
    auto pPoint = std::make_unique<CCellPoint>();
    // The point is in the box's own coordinates. With the local pin (50, 25) placed at (100, 100),
    // the local point (100, 25) lies at (150, 100) on the page, which is the begin point given to
    // the connector below. The other end, (350, 100), is the middle of the left edge of the box at
    // (400, 100).
    pPoint->X.SetValue(100.0);
    pPoint->Y.SetValue(25.0);
    // Taken before the move, since the cell handles below need the point after the shape has
    // become its owner.
    CCellPoint* pRawPoint = pPoint.get();
    pFrom->GetConnections().push_back(std::move(pPoint));
    CShape* pTo = Place(*pDoc, MakeBox(400, 100), 32);
    pTo->GetTransformCells()->Angle.SetValue(0.0);
    auto pConnector = std::make_unique<CSmartConnector>();
    pConnector->SetAutoRoute(1);
    CSmartConnector* pLine = Place(*pDoc, std::move(pConnector), 33);
    pLine->BeginX.SetValue(150.0);
    pLine->BeginY.SetValue(100.0);
    pLine->EndX.SetValue(350.0);
    pLine->EndY.SetValue(100.0);
    pLine->SetDesc("From <A>\r\nto B");
    CUndoGlueData atPoint;
    atPoint.m_hTarget = CFormulaHandles::GetShapeHandle(pFrom);
    atPoint.m_hX = CFormulaHandles::GetCellHandle(&pRawPoint->X);
    atPoint.m_hY = CFormulaHandles::GetCellHandle(&pRawPoint->Y);
    // Glue of type 2 holds on to one connection point and so needs the handles of its X and Y
    // cells. Type 1, used for the other end, names only the target shape.
    atPoint.m_nType = 2;
    // The last argument selects the end, 0 for begin and 1 for end. A result other than 1 stops
    // the test here, because the checks after the trip would mean nothing without the glue.
    ASSERT_EQ(pLine->RestoreEndGlue(atPoint, 0), 1);
    CUndoGlueData asWhole;
    asWhole.m_hTarget = CFormulaHandles::GetShapeHandle(pTo);
    asWhole.m_nType = 1;
    ASSERT_EQ(pLine->RestoreEndGlue(asWhole, 1), 1);
    CVelmoraDoc* pImported = Trip(*pDoc);
    ASSERT_NE(pImported, nullptr);
    EXPECT_EQ(AllDifferences(*pDoc, *pImported, m_palette), "");
    // The glue leads to the imported shapes, not just to their ids.
    CGroup* pRoot = pImported->GetDrawing()->GetPage(0)->GetRootGroup();
    // No guide is involved, so the members come in the order of placing: the two boxes, then the
    // connector. The count is checked first because the lines below use fixed indices.
    ASSERT_EQ(pRoot->GetMemberCount(), 3);
    EXPECT_EQ(pRoot->GetMember(2)->GetConnectBegin(), pRoot->GetMember(0));
    EXPECT_EQ(pRoot->GetMember(2)->GetConnectEnd(), pRoot->GetMember(1));
}

TEST_F(RoundTrip, RasterAndMetafilePicturesEachWithItsOwnImage)
{
    auto pDoc = MakeDoc();
    // Twelve pixels for a 4 x 3 bitmap, all of different colours, so that a flipped row or a
    // shifted pixel cannot go unnoticed. A row takes 16 bytes at 32 bits per pixel and needs no
    // padding.
    const uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF123456,
                               0xFF808080, 0xFF010203, 0xFFFEDCBA, 0xFF0F0F0F, 0xFFF0F0F0, 0xFFAA5500};
    // Both pictures get the same pixels and the same name but a bitmap handle of their own. The
    // check on the handles at the end makes sure that the import does not let the two share one
    // bitmap.
    for (const int nID : {21, 22}) {
        auto pRaster = std::make_unique<CRasterPicture>();
        const HBITMAP hBitmap = ::CreateBitmap(4, 3, 1, 32, pixels);
        ASSERT_NE(hBitmap, nullptr);
        pRaster->SetBitmapHandle(hBitmap, nullptr, 0, 0, FALSE);
        pRaster->SetName("Photo");
        Place(*pDoc, std::move(pRaster), nID);
    }
    CVectorPictureMF* pMetafile = Place(*pDoc, std::make_unique<CVectorPictureMF>(), 23);
    ASSERT_TRUE(pMetafile->SetEnhMetaFile(SmallMetafile()));
    CVelmoraDoc* pImported = Trip(*pDoc);
    ASSERT_NE(pImported, nullptr);
    EXPECT_EQ(AllDifferences(*pDoc, *pImported, m_palette), "");
    CGroup* pRoot = pImported->GetDrawing()->GetPage(0)->GetRootGroup();
    ASSERT_EQ(pRoot->GetMemberCount(), 3);
    EXPECT_NE(static_cast<CRasterPicture*>(pRoot->GetMember(0))->GetBitmap(),
              static_cast<CRasterPicture*>(pRoot->GetMember(1))->GetBitmap());
}

// The test's item writes bytes no container item of the program reads: the
// import warns that it cannot make the object (the result dialog shows) and
// the object keeps its record as it was written.
TEST_F(RoundTrip, EmbeddedObjectKeepsItsRecordWhenNoItemReadsIt)
{
    auto pDoc = MakeDoc();
    CTestItemHost host;
    // The item is built on the host, so the host is declared first and outlives it.
    CTestEmbeddedItem item(host);
    item.m_strBytes = "ole!";
    item.m_Extent = SIZE{300, 200};
    COleObj* pOle = Place(*pDoc, std::make_unique<COleObj>(), 41);
    pOle->SetName("Sheet");
    pOle->SetClientItem(&item);
    // The steps of Trip are written out because Trip expects no result dialog, while this import
    // has to show exactly one.
    m_palette = WrittenPaletteEntries(ExportDoc(*pDoc));
    CVelmoraDoc* pImported = ImportFile(m_dir + "/trip.tvx");
    ASSERT_NE(pImported, nullptr);
    EXPECT_EQ(m_boxes, std::vector<std::string>());
    EXPECT_EQ(m_nResultDialogs, 1);
    EXPECT_NE(m_strWarnings.find("Can't create OLE object"), std::string::npos) << m_strWarnings;
    EXPECT_EQ(AllDifferences(*pDoc, *pImported, m_palette), "");
    // The item is a local declared after pDoc and is destroyed before it, so the object in the
    // document lets go of the item while both still exist.
    pOle->SetClientItem(nullptr);
}

TEST_F(RoundTrip, TextsInTwoCharacterSetsAndNotesWithLineBreaks)
{
    auto pDoc = MakeDoc();
    // "Hello " in Western, "Привет" in Cyrillic (code page 1251 bytes), "!"
    // in Courier.
    CShape* pShape = Place(*pDoc, MakeBox(100, 100), 1);
    // The ends count bytes: six for "Hello ", six for the Cyrillic word, one for the exclamation
    // mark, which gives 6, 12 and 13. The middle run has to use font 1, the Arial with character
    // set 204; with font 0 the same bytes would stand for Western letters.
    CTextBlock* pBlock = SetText(*pShape, "Hello \xCF\xF0\xE8\xE2\xE5\xF2!", {{6, 0}, {12, 1}, {13, 2}});
    pBlock->GetCharacterRuns()[0]->Size.SetValue(12);
    pBlock->GetCharacterRuns()[1]->Color.SetValue(BYTE{5});
    pBlock->GetCharacterRuns()[2]->CharStyle.SetValue(BYTE{2});
    pShape->SetDesc("first\r\nsecond\r\n\r\nfourth");
    CShape* pSecond = Place(*pDoc, MakeBox(300, 100), 2);
    // CR and LF count as two characters, so the run ends at 6 + 2 + 6 = 14.
    SetText(*pSecond, "line 1\r\nline 2", {{14, 0}});
    pSecond->SetDesc("é");
    EXPECT_EQ(TripDifference(*pDoc), "");
}

// A box of text alone has no geometry to write; it comes back all the same,
// on the page and inside a group.
TEST_F(RoundTrip, TextBoxesWithoutSections)
{
    for (const bool bInGroup : {false, true}) {
        SCOPED_TRACE(bInGroup ? "in a group" : "on the page");
        auto pDoc = MakeDoc();
        CGroup* pParent = nullptr;
        if (bInGroup) {
            pParent = Place(*pDoc, std::make_unique<CGroup>(), 1);
            Place(*pDoc, MakeBox(10, 10), 2, pParent);
        }
        auto pText = std::make_unique<CShape>();
        pText->GetTransformCells()->Width.SetValue(80.0);
        pText->GetTransformCells()->Height.SetValue(20.0);
        pText->GetTransformCells()->PinX.SetValue(150.0);
        pText->GetTransformCells()->PinY.SetValue(60.0);
        pText->GetLineFormat()->LineWeight = 3;
        CShape* pPlaced = Place(*pDoc, std::move(pText), 3, pParent);
        SetText(*pPlaced, "only text", {{9, 0}});
        // The case is only tested if the shape really has no section, so this is made sure of
        // before the trip.
        ASSERT_EQ(pPlaced->GetSectionCount(), 0);
        CVelmoraDoc* pBack = Trip(*pDoc);
        ASSERT_NE(pBack, nullptr);
        CGroup* pRoot = pBack->GetDrawing()->GetPage(0)->GetRootGroup();
        ASSERT_EQ(pRoot->GetMemberCount(), 1);
        CPaint* pBackParent = bInGroup ? pRoot->GetMember(0) : pRoot;
        ASSERT_EQ(pBackParent->GetMemberCount(), bInGroup ? 2 : 1);
        // The text box was placed last and is therefore the last member: index 1 behind the other
        // box in the group, index 0 on the page.
        CPaint* pBackText = pBackParent->GetMember(pBackParent->GetMemberCount() - 1);
        EXPECT_EQ(pBackText->GetText(), "only text");
        EXPECT_EQ(pBackText->GetSectionCount(), 0);
        EXPECT_EQ(pBackText->GetTransformCells()->PinX.GetValue(), 150.0);
        EXPECT_EQ(pBackText->GetLineFormat()->LineWeight, 3);
        // A second trip, which writes the file again, this time for the full comparison. The
        // pointers into the first imported document are not used after it.
        EXPECT_EQ(TripDifference(*pDoc), "");
    }
}

// A connector whose route is not laid out yet has no geometry to write,
// only its label and its ends; it comes back with them. Not acting as a
// connector, it is written as a plain "Shape" and read back as one.
TEST_F(RoundTrip, ConnectorWithTextButNoRoute)
{
    auto pDoc = MakeDoc();
    Place(*pDoc, MakeBox(10, 10), 1);
    auto pLink = std::make_unique<CSmartConnector>();
    pLink->BeginX.SetValue(20.0);
    pLink->BeginY.SetValue(30.0);
    pLink->EndX.SetValue(220.0);
    pLink->EndY.SetValue(130.0);
    CSmartConnector* pPlaced = Place(*pDoc, std::move(pLink), 2);
    SetText(*pPlaced, "label", {{5, 0}});
    ASSERT_EQ(pPlaced->GetSectionCount(), 0);
    CVelmoraDoc* pBack = Trip(*pDoc);
    ASSERT_NE(pBack, nullptr);
    CGroup* pRoot = pBack->GetDrawing()->GetPage(0)->GetRootGroup();
    ASSERT_EQ(pRoot->GetMemberCount(), 2);
    CPaint* pBackLink = pRoot->GetMember(1);
    // The source was a CSmartConnector and a path shape comes back, so single fields are checked
    // here and not the whole document.
    EXPECT_EQ(pBackLink->GetType(), SHAPE_PATH);
    EXPECT_EQ(pBackLink->GetText(), "label");
    EXPECT_EQ(pBackLink->GetSectionCount(), 0);
    // One coordinate of each end is enough to notice a mix-up, since the four values 20, 30, 220
    // and 130 all differ.
    EXPECT_EQ(pBackLink->BeginY.GetValue(), 30.0);
    EXPECT_EQ(pBackLink->EndX.GetValue(), 220.0);
}

TEST_F(RoundTrip, ConnectionPointsControlsVariablesAndActions)
{
    auto pDoc = MakeDoc();
    CShape* pShape = Place(*pDoc, MakeBox(100, 100), 1);
    for (int i = 0; i < 3; ++i) {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(10.0 * i);
        pPoint->Y.SetValue(5.0 + i);
        pShape->GetConnections().push_back(std::move(pPoint));
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.SetValue(1.5 * i);
        pControl->Y.SetValue(2.5 * i);
        pControl->XDyn.SetValue(3.0 + i);
        pControl->YDyn.SetValue(4.0 + i);
        // The two behaviours run in opposite directions, 0, 1, 2 against 2, 1, 0, so a swap of the
        // axes shows in the first and last rows.
        pControl->XBehaviour.SetValue(static_cast<BYTE>(i));
        pControl->YBehaviour.SetValue(static_cast<BYTE>(2 - i));
        // Only the middle control has a comment, with characters that XML must escape; the empty
        // ones on both sides check that it stays with its own row.
        pControl->m_strComment = i == 1 ? "handle <1>" : "";
        pShape->GetControls().push_back(std::move(pControl));
        auto pVariable = std::make_unique<CShapeVariable>();
        pVariable->X.SetValue(7.0 * i);
        pVariable->Y.SetValue(-7.0 * i);
        pShape->GetVariables().push_back(std::move(pVariable));
        auto pAction = std::make_unique<CShapeAction>();
        pAction->Menu.SetString(i == 0 ? "Öffnen" : "Go & see");
        pAction->Prompt.SetString("prompt");
        // The first action is neither checked nor disabled, the second is only checked, the third
        // only disabled.
        pAction->Checked.SetValue(i % 2);
        pAction->Disabled.SetValue(i == 2 ? 1 : 0);
        std::unique_ptr<CShapeAction> pOwned = std::move(pAction);
        // i equals the number of actions already inserted, so each one goes to the end and the
        // order of the loop is kept.
        pShape->InsertActionAt(pOwned, i);
    }
    EXPECT_EQ(TripDifference(*pDoc), "");
}

// Locks, display bits, resize behaviour, layers and the mind-map roles, one
// shape per row.
TEST_F(RoundTrip, LocksDisplayBitsLayersAndRoles)
{
    struct Case {
        int32_t nProtection;
        int32_t nMisc;
        int nResize;
        int nLayer;
        int nRole;
    };
    // The first row sets no bit, the next four share out the protection and display bits so that
    // each occurs in one of them, and the last sets them together. A lost bit can thus be traced
    // to a small group. The layers include the first and last index, 0 and 8, and -1, which is no
    // index at all.
    const Case cases[] = {
        {0, 0, 0, -1, 0},
        {1 | 2 | 4 | 8, 1, 1, 0, 1},
        {16 | 32 | 128, 2, 2, 8, 2},
        {256 | 512 | 1024, 4, 0, 4, 3},
        {2048 | 4096 | 8192, 8, 1, 1, 5},
        {0x3FFF, 15, 2, 2, 1},
    };
    auto pDoc = MakeDoc();
    int nID = 1;
    for (const Case& c : cases) {
        CShape* pShape = Place(*pDoc, MakeBox(50.0 * nID, 50), nID);
        // The mask names the lowest fourteen bits except 64, so 0x3FFF becomes 0x3FBF and no shape
        // of this test carries bit 64.
        pShape->SetProtection(c.nProtection
                              & (1 | 2 | 4 | 8 | 16 | 32 | 128 | 256 | 512 | 1024 | 2048 | 4096 | 8192));
        pShape->SetMisc(c.nMisc);
        pShape->SetRole(c.nRole);
        pShape->SetResizeBehaviour(c.nResize);
        pShape->SetLayer(c.nLayer);
        ++nID;
    }
    EXPECT_EQ(TripDifference(*pDoc), "");
}

// Every kind of link and every double-click action the file carries, one
// shape each on a document with two pages.
TEST_F(RoundTrip, EveryLinkKindAndDoubleClickAction)
{
    auto pDoc = MakeDoc();
    CPage* pSecond = doctest::AddPage(*pDoc, "Target");
    pSecond->SetID(pDoc->GetDrawing()->NewPageID());
    // One counter runs through both loops and the group, so ids never repeat in the document: 1 to
    // 5 for the links, 6 to 14 for the actions, 15 for the group and 16 for the box inside it.
    int nID = 1;
    struct Link {
        int nType;
        const char* pszAddress;
        int bAutoParse;
        const char* pszTargetPage;
    };
    const Link links[] = {
        {LINK_DOCUMENT, "/maps/other.tvd", 1, ""},
        {LINK_DOCUMENT, "/maps/other.tvd", 0, "Seite 2"},
        {LINK_FILE, "/usr/bin/editor", 1, ""},
        {LINK_INTERNET, "https://example.org/a?b=1&c=2", 0, ""},
        {LINK_PAGE, "", 1, ""},
    };
    for (const Link& l : links) {
        CShape* pShape = Place(*pDoc, MakeBox(20.0 * nID, 20), nID);
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = l.nType;
        pLink->m_strAddress = l.pszAddress;
        pLink->m_bUrlAutoParse = l.bAutoParse;
        // The flag follows from the text: it is 1 only for the row with "Seite 2", as the others
        // have an empty page name.
        pLink->m_bHasTargetPage = *l.pszTargetPage != 0 ? 1 : 0;
        pLink->m_strTargetPage = l.pszTargetPage;
        // A page link names its target by the page's id and not by address, which is why the
        // second page gets its id before the links are made.
        if (l.nType == LINK_PAGE)
            pLink->m_nPage = pSecond->GetID();
        pShape->ReplaceHyperlink(std::move(pLink));
        ++nID;
    }
    // The actions with a file value, and 9, a page by double-click.
    for (const int nAction : {0, 1, 2, 3, 4, 5, 6, 10, 9}) {
        CShape* pShape = Place(*pDoc, MakeBox(20.0 * nID, 80), nID);
        // Actions 7 and 8 are not in the list, as WhatTheFormatDoesNotCarry shows that they do not
        // come back.
        pShape->SetDblClickAction(nAction);
        if (nAction == 9)
            pShape->SetDblClickTarget(pSecond->GetID());
        ++nID;
    }
    CGroup* pGroup = Place(*pDoc, std::make_unique<CGroup>(), nID++);
    pGroup->SetDblClickAction(0);
    Place(*pDoc, MakeBox(5, 5), nID++, pGroup);
    EXPECT_EQ(TripDifference(*pDoc), "");
}

// What the format does not carry, each shown: everything else of the shape
// survives, the one field comes back as the row says.
TEST_F(RoundTrip, WhatTheFormatDoesNotCarry)
{
    struct Case {
        const char* pszWhat;
        // make puts the value into the source and kept asks whether a document still has it. kept
        // runs twice: it must be true for the source, or the case would prove nothing, and false
        // for the imported document. Neither captures anything, so plain function pointers are
        // enough.
        void (*make)(CShape& shape, CDrawing& drawing);
        bool (*kept)(CPaint& shape, CDrawing& drawing);
    };
    // The number 1.2345678 has eight significant digits. Rounded to seven it is 1.234568, and the
    // exact comparison in its kept function fails.
    const Case cases[] = {
        {"map layout", [](CShape&, CDrawing& d) { d.SetMapLayout(3); },
         [](CPaint&, CDrawing& d) { return d.GetMapLayout() == 3; }},
        {"role 24", [](CShape& s, CDrawing&) { s.SetRole(24); },
         [](CPaint& s, CDrawing&) { return s.GetRole() == 24; }},
        {"double-click 7", [](CShape& s, CDrawing&) { s.SetDblClickAction(7); },
         [](CPaint& s, CDrawing&) { return s.GetDblClickAction() == 7; }},
        {"double-click 8", [](CShape& s, CDrawing&) { s.SetDblClickAction(8); },
         [](CPaint& s, CDrawing&) { return s.GetDblClickAction() == 8; }},
        {"seven digits of a general number", [](CShape&, CDrawing& d) { d.SetShadowOffsetX(1.2345678); },
         [](CPaint&, CDrawing& d) { return d.GetShadowOffsetX() == 1.2345678; }},
        {"blanks around a note", [](CShape& s, CDrawing&) { s.SetDesc("  padded  "); },
         [](CPaint& s, CDrawing&) { return s.GetDesc() == "  padded  "; }},
    };
    // Ties this test to the list in DocCompare.h: an entry added or removed there stops the test
    // here until the number, and if need be the cases, are brought into line.
    ASSERT_EQ(kNotCarried.size(), 9u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        auto pDoc = MakeDoc();
        CShape* pShape = Place(*pDoc, MakeBox(100, 100), 1);
        c.make(*pShape, *pDoc->GetDrawing());
        ASSERT_TRUE(c.kept(*pShape, *pDoc->GetDrawing()));
        CVelmoraDoc* pImported = Trip(*pDoc);
        ASSERT_NE(pImported, nullptr);
        CPaint* pBack = pImported->GetDrawing()->GetPage(0)->GetRootGroup()->GetMember(0);
        ASSERT_NE(pBack, nullptr);
        EXPECT_FALSE(c.kept(*pBack, *pImported->GetDrawing()));
        // The comparison leaves these out, and finds nothing else.
        if (std::string(c.pszWhat) != "map layout" && std::string(c.pszWhat) != "blanks around a note") {
            // An empty result means that the comparison tolerates the loss just shown, for the
            // role, the double-click actions and the rounded number. The two cases left out are
            // judged by their own field alone.
            EXPECT_EQ(AllDifferences(*pDoc, *pImported, m_palette), "");
        }
        // Each pass imports another document, so this one is closed before the next pass begins.
        // Neither pImported nor pBack is used after this.
        pImported->OnCloseDocument();
    }
}

// A file the program wrote, imported and written again, is the same file.
TEST_F(RoundTrip, WrittenImportedWrittenAgainGivesTheSameBytes)
{
    struct Case {
        const char* pszName;
        // The build functions call Place, a member of the fixture, and so capture this. A plain
        // function pointer could not hold them.
        std::function<void(CSourceDoc&)> build;
    };
    const Case cases[] = {
        {"pages, a text, a group and a guide",
         [this](CSourceDoc& doc) {
             doctest::AddPage(doc, "Zwei")->SetID(doc.GetDrawing()->NewPageID());
             CShape* pShape = Place(doc, MakeBox(100, 100), 1);
             // A text block whose Height is 0 without formula gets the
             // default text formulas when read (a file of another writer may
             // leave its text transform out); the program's own blocks have a
             // height.
             SetText(*pShape, "Hello", {{5, 0}})->GetTextHeightCell()->SetValue(12.0);
             CGroup* pGroup = Place(doc, std::make_unique<CGroup>(), 2);
             Place(doc, MakeBox(10, 10), 3, pGroup);
             auto pGuide = std::make_unique<CGuide>();
             pGuide->SetHorizontal(1);
             // Away from the shapes: one lying on a guide is
             // NestedGroupsWithGuidesBothWays' case.
             pGuide->GetTransformCells()->PinY.SetValue(900.0);
             Place(doc, std::move(pGuide), 4);
         }},
        {"pictures, links, rows and a glued connector",
         [this](CSourceDoc& doc) {
             CPage* pSecond = doctest::AddPage(doc, "Ziel");
             pSecond->SetID(doc.GetDrawing()->NewPageID());
             const uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
             auto pRaster = std::make_unique<CRasterPicture>();
             pRaster->SetBitmapHandle(::CreateBitmap(2, 2, 1, 32, pixels), nullptr, 0, 0, FALSE);
             Place(doc, std::move(pRaster), 1);
             CVectorPictureMF* pMetafile = Place(doc, std::make_unique<CVectorPictureMF>(), 2);
             pMetafile->SetEnhMetaFile(SmallMetafile());
             CShape* pFrom = Place(doc, MakeBox(100, 100), 3);
             pFrom->GetTransformCells()->Angle.SetValue(0.0);
             auto pLink = std::make_unique<CHyperlink>();
             pLink->m_nLinkType = LINK_PAGE;
             pLink->m_nPage = pSecond->GetID();
             pFrom->ReplaceHyperlink(std::move(pLink));
             CShape* pTo = Place(doc, MakeBox(400, 100), 4);
             pTo->GetTransformCells()->Angle.SetValue(0.0);
             pTo->SetDblClickAction(5);
             auto pVariable = std::make_unique<CShapeVariable>();
             pVariable->X.SetValue(3.0);
             pTo->GetVariables().push_back(std::move(pVariable));
             CSmartConnector* pLine = Place(doc, std::make_unique<CSmartConnector>(), 5);
             // The ends lie on the facing edges of the upright boxes, 100 + 50 = 150 and 400 - 50
             // = 350, so that recalculating the glued ends on import leaves the coordinates, and
             // with them the second file, unchanged.
             pLine->BeginX.SetValue(150.0);
             pLine->BeginY.SetValue(100.0);
             pLine->EndX.SetValue(350.0);
             pLine->EndY.SetValue(100.0);
             for (const auto& [pTarget, nEnd] : {std::pair<CShape*, int>{pFrom, 0}, {pTo, 1}}) {
                 CUndoGlueData glue;
                 glue.m_hTarget = CFormulaHandles::GetShapeHandle(pTarget);
                 glue.m_nType = 1;
                 pLine->RestoreEndGlue(glue, nEnd);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        auto pDoc = MakeDoc();
        c.build(*pDoc);
        // The two exports need different names, or the second would overwrite the file being
        // imported. The bytes of both are kept for the comparison below.
        const std::string first = ExportDoc(*pDoc, "first.tvx");
        CVelmoraDoc* pImported = ImportFile(m_dir + "/first.tvx");
        ASSERT_NE(pImported, nullptr);
        const std::string second = ExportDoc(*pImported, "second.tvx");
        pImported->OnCloseDocument();
        // The first line that differs, not the whole files.
        std::size_t nLine = 1;
        std::size_t nAt = 0;
        while (nAt < first.size() && nAt < second.size()) {
            const std::size_t nEndFirst = first.find('\n', nAt);
            const std::size_t nEndSecond = second.find('\n', nAt);
            const std::string a = first.substr(nAt, nEndFirst - nAt);
            const std::string b = second.substr(nAt, nEndSecond - nAt);
            if (a != b) {
                ADD_FAILURE() << "line " << nLine << ":\n" << a << "\n" << b;
                break;
            }
            // The last line may lack a line break. substr has then cut it off at the end of the
            // text, and there is nothing left to advance to.
            if (nEndFirst == std::string::npos)
                break;
            nAt = nEndFirst + 1;
            ++nLine;
        }
        // Catches what the loop cannot: if one file is the beginning of the other, the loop ends
        // with the shorter one without finding a different line.
        EXPECT_EQ(first.size(), second.size());
    }
}

}  // namespace
}  // namespace xmlimport
