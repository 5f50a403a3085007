// The picture converter's texts, pixel maps and interruptions: text shapes
// placed by their alignment codes and fitted to a target height, face names
// taken into the drawing's font list, raster pictures from pixel maps, and a
// cancel or failure in the middle of the walk, and the page's ids of the
// shapes the walk made and dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/shapes/PictureConverter.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/engine/shapes/ConvertPage.h"
#include "tests/engine/shapes/RasterPage.h"

using namespace converttest;

namespace {

// Gives a text primitive with the fields these tests vary, leaving the angle and target height at
// their defaults for a test to set afterwards. The colour is near pure red without being equal to
// it, so a conversion has to look for the nearest colour instead of an exact match.
CTextPrimitive MakeText(const char* pszText, CDPoint position, int nAlign, int nSize = 12,
                        const char* pszFace = "Arial")
{
    CTextPrimitive text;
    // The length goes in separately and leaves out the terminator, so "Hello" is set as five
    // bytes.
    text.SetTextA(pszText, std::strlen(pszText));
    text.m_Position = position;
    text.m_nAlign = nAlign;
    text.m_nSize = nSize;
    text.m_strFaceName = pszFace;
    text.m_crColor = RGB(250, 5, 5);
    return text;
}

// The box of a converted shape on the page.
CDRect PageBox(CShape* pShape)
{
    CDPoint min;
    CDPoint max;
    // The bounds are taken through the parent's transform, which puts the box in the same
    // coordinates as the primitive's position. That lets the tests compare edges with the position
    // directly.
    pShape->ComputeBounds(pShape->GetParentTransform(), min, max, 1);
    return CDRect(min.x, min.y, max.x, max.y);
}

}  // namespace

// Converts a single text and takes the resulting shape apart: its text, its outline and its
// character run. The rectangle must exist as geometry although nothing of it is drawn, since both
// the line pattern and the fill pattern are 0.
TEST(PictureConverterTexts, TextShapeHoldsTheTextWithoutLineOrFill)
{
    CConvertPage page;
    CTestConverter conv;
    conv.AddText(MakeText("Hello", CDPoint(100, 100), 8, 12));
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetTextBlock(1)->GetText(), CString("Hello"));
    EXPECT_EQ(pShape->GetLayer(), kActiveLayer);
    EXPECT_EQ(pShape->GetLineFormat()->LinePattern, 0);
    EXPECT_EQ(pShape->GetFillRecord()->FillPattern, 0);
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    const CGeometry* pSection = pShape->GetSection(0);
    // Five rows make a closed rectangle: row 0 is the start, rows 1 to 3 are the other corners and
    // row 4 comes back to the start.
    ASSERT_EQ(pSection->GetRowCount(), 5);
    EXPECT_TRUE(pSection->Filled.GetValue());
    EXPECT_TRUE(CShape::IsSectionClosed(pSection));
    // The four vertices are the box's four corners.
    const CTransformCells& x = *pShape->GetTransformCells();
    const double w = x.Width.GetValue();
    const double h = x.Height.GetValue();
    int nCorners = 0;
    // Row 4 repeats the start, so the loop stops before it, and row 0 is added after the loop.
    for (int r = 1; r < 4; r++) {
        const CGeometryRow* pRow = pSection->GetRow(r);
        const double fx = pRow->X.GetValue() / w;
        const double fy = pRow->Y.GetValue() / h;
        // Divided by the box's size, a corner coordinate must be 0 or 1. This is checked before
        // rounding, because lround would also turn a stray 0.6 into 1.
        EXPECT_TRUE(std::fabs(fx) < 1e-9 || std::fabs(fx - 1) < 1e-9) << fx;
        EXPECT_TRUE(std::fabs(fy) < 1e-9 || std::fabs(fy - 1) < 1e-9) << fy;
        // Each corner sets its own bit, numbered 2 * fx + fy: (0, 0) sets 1, (0, 1) sets 2, (1, 0)
        // sets 4 and (1, 1) sets 8.
        nCorners |= 1 << (int(std::lround(fx)) * 2 + int(std::lround(fy)));
    }
    const CGeometryRow* pStart = pSection->GetRow(0);
    nCorners |=
        1 << (int(std::lround(pStart->X.GetValue() / w)) * 2 + int(std::lround(pStart->Y.GetValue() / h)));
    // 1 + 2 + 4 + 8 is 0xF. A corner visited twice would leave another bit clear, so this proves
    // four different corners in whatever order they are drawn.
    EXPECT_EQ(nCorners, 0xF);
    // The run: the face appended to the list, the size and nearest colour.
    ASSERT_EQ(page.m_Drawing.m_Fonts.size(), 1u);
    EXPECT_EQ(page.m_Drawing.m_Fonts[0].GetName(), CString("Arial"));
    EXPECT_EQ(page.m_Drawing.m_Fonts[0].GetCharSet(), DEFAULT_CHARSET);
    const CCharacterRun* pRun = pShape->GetTextBlock(1)->GetCharacterRun(0);
    ASSERT_NE(pRun, nullptr);
    // The run names its face by index into the drawing's font list; the list was empty, so the
    // appended face has index 0.
    EXPECT_EQ(pRun->Font.GetValue(), 0);
    EXPECT_EQ(pRun->Size.GetValue(), 12);
    EXPECT_EQ(pRun->Color.GetValue(), 2);
    // The converted primitive gave up its string.
    EXPECT_TRUE(static_cast<const CTextPrimitive*>(conv.GetPrimitive(0))->m_strText.empty());
}

// Uses the measured width and height of one box as units for the other codes, so the expected
// edges need no font widths written into the test.
TEST(PictureConverterTexts, AlignmentCodesPlaceTheBox)
{
    // Measured once: the box of code 8 starts at the position.
    CConvertPage probe;
    CTestConverter first;
    first.AddText(MakeText("Text", CDPoint(200, 200), 8));
    ASSERT_EQ(first.ConvertToShapes(probe.m_pGroup, nullptr), 0);
    const CDRect box8 = PageBox(ShapeAt(probe.m_pGroup, 0));
    const double w = box8.right - box8.left;
    const double h = box8.bottom - box8.top;
    // A box without extent would make the offsets in widths and heights all zero, and the cases
    // below could no longer tell one alignment from another.
    ASSERT_GT(w, 0.0);
    ASSERT_GT(h, 0.0);
    EXPECT_NEAR(box8.left, 200.0, 1e-6);
    EXPECT_NEAR(box8.top, 200.0, 1e-6);

    struct Case {
        const char* id;
        int nAlign;
        double left;  // in widths from the position
        double top;   // in heights, before the text offset
        bool bMoved;  // moved toward greater y by the descent
    };
    // The offsets are fractions of the box: -0.5 centres it on the position and -1.0 puts its far
    // edge there. Codes above 14 and below -1 fall back to 8. Code -1 itself is the baseline case
    // and has its own test below.
    const Case cases[] = {
        {"8 from the position", 8, 0.0, 0.0, false},
        {"above 14 as 8", 20, 0.0, 0.0, false},
        {"below -1 as 8", -7, 0.0, 0.0, false},
        {"10 centred both ways", 10, -0.5, -0.5, false},
        {"7 left, centred", 7, 0.0, -0.5, false},
        {"14 right, below", 14, -1.0, 0.0, false},
        {"11 centred, below", 11, -0.5, 0.0, false},
        {"13 right, centred", 13, -1.0, -0.5, false},
        {"0 left, above, on the descent", 0, 0.0, -1.0, true},
        {"2 right, above, on the descent", 2, -1.0, -1.0, true},
        {"4 centred, above", 4, -0.5, -1.0, false},
        {"6 left, above", 6, 0.0, -1.0, false},
    };
    // 12 points at 96 dpi: a 16-pixel em with a 3-pixel descent and no
    // leading, in page units of 0.1 mm.
    const double dDescent = 3.0 / 96.0 * 254.0;
    // A new page and converter for each case keep the group at one member, so index 0 is the text
    // just converted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CConvertPage page;
        CTestConverter conv;
        conv.AddText(MakeText("Text", CDPoint(200, 200), c.nAlign));
        ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
        CShape* pShape = ShapeAt(page.m_pGroup, 0);
        ASSERT_NE(pShape, nullptr);
        const CDRect box = PageBox(pShape);
        EXPECT_NEAR(box.left, 200.0 + c.left * w, 1e-6);
        // y grows downward. For code 0 the box's top is one height above 200 and then 7.9375 units
        // (3 / 96 * 254) lower, so its bottom edge lies 7.9375 below the position. Code 6 has the
        // same offsets without that shift and ends exactly at 200.
        EXPECT_NEAR(box.top, 200.0 + c.top * h + (c.bMoved ? dDescent : 0.0), 1e-6);
        // Alignment may move the box but not resize it, so the extents must match those measured
        // for code 8.
        EXPECT_NEAR(box.right - box.left, w, 1e-6);
        EXPECT_NEAR(box.bottom - box.top, h, 1e-6);
    }
}

// Converts the same string twice with code -1, level and turned, to show that the shift by the
// ascent and the rotation do not disturb each other.
TEST(PictureConverterTexts, BaselineTextMovesUpByTheAscentAndTakesTheAngle)
{
    CConvertPage page;
    CTestConverter conv;
    CTextPrimitive text = MakeText("Turned", CDPoint(200, 200), -1, 12);
    conv.AddText(text);
    CTextPrimitive turned = MakeText("Turned", CDPoint(400, 200), -1, 12);
    // The primitive's angle is in degrees while the shape's Angle cell is in radians, so 90 has to
    // arrive as half of pi.
    turned.m_dAngle = 90;
    conv.AddText(turned);
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 2);
    const CDRect box = PageBox(ShapeAt(page.m_pGroup, 0));
    // 12 points at 96 dpi: a 16-pixel em, ascent 13 pixels (0.8 of it,
    // rounded), one pixel per page unit in the context.
    EXPECT_NEAR(box.left, 200.0, 1e-6);
    EXPECT_NEAR(box.top, 200.0 - 13.0, 1e-6);
    CShape* pTurned = ShapeAt(page.m_pGroup, 1);
    EXPECT_NEAR(pTurned->GetTransformCells()->Angle.GetValue(), 3.1415926535 / 2, 1e-9);
    // Both turn about their position: the box's corner there stays on it,
    // moved up by the ascent.
    const CDPoint positions[2] = {CDPoint(200, 187), CDPoint(400, 187)};
    // Row 0 of the geometry is the corner the box turns about. Both expected y values are 200 - 13
    // = 187. The shift runs up the page for the turned text too: its x stays at 400, where a shift
    // along the turned text's own axis would have moved it sideways.
    for (int i = 0; i < 2; i++) {
        CShape* pShape = ShapeAt(page.m_pGroup, i);
        const CGeometryRow* pStart = pShape->GetSection(0)->GetRow(0);
        const CDPoint corner = pShape->LocalToPage(CDPoint(pStart->X.GetValue(), pStart->Y.GetValue()));
        EXPECT_NEAR(corner.x, positions[i].x, 1e-6) << i;
        EXPECT_NEAR(corner.y, positions[i].y, 1e-6) << i;
    }
}

// Checks that a target height can only raise the font size. The result is read from the character
// run, where the fitted size ends up.
TEST(PictureConverterTexts, TargetHeightGrowsTheSizeAndZeroKeepsIt)
{
    struct Case {
        const char* id;
        double dTarget;
        int nSize;
    };
    // At 96 dpi a size of p points has an ascent of round(0.8 * round(p *
    // 96 / 72)) pixels and no leading: 20 points give 21 pixels, 5.556 mm.
    const Case cases[] = {
        {"no target", 0.0, 12},
        {"negative target", -3.0, 12},
        {"already tall enough", 2.0, 12},
        {"5.5 mm", 5.5, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CConvertPage page;
        CTestConverter conv;
        CTextPrimitive text = MakeText("Fit", CDPoint(50, 50), 8, 12);
        text.m_dTargetHeight = c.dTarget;
        conv.AddText(text);
        ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
        CShape* pShape = ShapeAt(page.m_pGroup, 0);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->GetTextBlock(1)->GetCharacterRun(0)->Size.GetValue(), c.nSize);
    }
}

// No font can reach this height, so a search that only stopped on reaching the target would never
// return. The test asks that the conversion ends normally with its one shape and leaves the
// resulting size open.
TEST(PictureConverterTexts, HugeTargetHeightEnds)
{
    CConvertPage page;
    CTestConverter conv;
    CTextPrimitive text = MakeText("Fit", CDPoint(50, 50), 8, 12);
    text.m_dTargetHeight = 1e300;
    conv.AddText(text);
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    EXPECT_EQ(page.m_pGroup->GetMemberCount(), 1);
}

// Covers the three ways a face name can go: found in the list, appended to it, and found again
// after an earlier text appended it.
TEST(PictureConverterTexts, FaceNamesAreFoundOrAppendedCutTo31Bytes)
{
    CConvertPage page;
    CFontFace known;
    known.Set("Courier New", DEFAULT_CHARSET, 0);
    // Put in before the conversion, this face has index 0. A lookup that missed it would append a
    // second entry and give the first text another index.
    page.m_Drawing.m_Fonts.push_back(known);
    CTestConverter conv;
    // Forty bytes are more than the 31 a face keeps, so the name must be cut.
    const std::string strLong(40, 'F');
    conv.AddText(MakeText("a", CDPoint(0, 0), 8, 12, "Courier New"));
    conv.AddText(MakeText("b", CDPoint(0, 50), 8, 12, strLong.c_str()));
    conv.AddText(MakeText("c", CDPoint(0, 100), 8, 12, strLong.c_str()));
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    // One known face and one appended face. The third text has to find the entry made by the
    // second, so the lookup must compare the cut name; comparing all 40 bytes with the stored 31
    // would find nothing and append a third entry.
    ASSERT_EQ(page.m_Drawing.m_Fonts.size(), 2u);
    EXPECT_EQ(page.m_Drawing.m_Fonts[1].GetName(), CString(std::string(31, 'F').c_str()));
    // Cutting at 31 bytes leaves index 31 for the terminator.
    EXPECT_EQ(page.m_Drawing.m_Fonts[1].m_szFaceName[31], '\0');
    EXPECT_EQ(ShapeAt(page.m_pGroup, 0)->GetTextBlock(1)->GetCharacterRun(0)->Font.GetValue(), 0);
    EXPECT_EQ(ShapeAt(page.m_pGroup, 1)->GetTextBlock(1)->GetCharacterRun(0)->Font.GetValue(), 1);
    EXPECT_EQ(ShapeAt(page.m_pGroup, 2)->GetTextBlock(1)->GetCharacterRun(0)->Font.GetValue(), 1);
}

// Adds one usable pixel map and one empty map. The empty one is skipped and does not count as an
// error: the result is still 0 and the group gets a single member.
TEST(PictureConverterPixMaps, PixelMapBecomesARasterPicture)
{
    CConvertPage page;
    CTestConverter conv;
    conv.AddPixMap(rastertest::MakePixMap(8, 2, 4, {{0, 1}, {1, 0}}, {RGB(255, 0, 0), RGB(0, 0, 255)},
                                          CDRect(10, 20, 110, 70)));
    // A map without pixels makes no picture.
    conv.AddPixMap(CPixMapPrimitive());
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    auto* pPicture = dynamic_cast<CRasterPicture*>(page.m_pGroup->GetMember(0));
    ASSERT_NE(pPicture, nullptr);
    EXPECT_NE(pPicture->GetBitmap(), nullptr);
    EXPECT_EQ(pPicture->GetParent(), page.m_pGroup);
    EXPECT_EQ(pPicture->GetLayer(), kActiveLayer);
    // The size comes from the map's target rectangle and not from its pixels: 110 - 10 = 100 wide
    // and 70 - 20 = 50 high, though the map is only 2 pixels across.
    EXPECT_NEAR(pPicture->GetTransformCells()->Width.GetValue(), 100.0, 1e-9);
    EXPECT_NEAR(pPicture->GetTransformCells()->Height.GetValue(), 50.0, 1e-9);
    // The pin is the rectangle's centre: 10 + 100 / 2 = 60.
    EXPECT_NEAR(pPicture->GetTransformCells()->PinX.GetValue(), 60.0, 1e-9);
    // The picture took the buffers over.
    EXPECT_TRUE(static_cast<const CPixMapPrimitive*>(conv.GetPrimitive(0))->m_PixelData.empty());
}

// The sink serves as a recorder here. With no cancel step set the walk runs to its end, and the
// sink's counts can be compared with the converter's own number of primitives.
TEST(PictureConverterProgress, SinkGetsTheRangeAnEmptyLineAndAStepEach)
{
    CConvertPage page;
    CTestConverter conv;
    AddSquare(conv, 0);
    CCancellingSink sink;
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, &sink), 0);
    EXPECT_EQ(sink.m_nLower, 0);
    EXPECT_EQ(sink.m_nUpper, conv.GetPrimitiveCount());
    // Checked together with the next line: a string nobody set would be empty as well, so only the
    // flag shows that the converter really sent the empty line.
    EXPECT_TRUE(sink.m_bTextSet);
    EXPECT_TRUE(sink.m_strText.IsEmpty());
    EXPECT_EQ(sink.m_nSteps, conv.GetPrimitiveCount());
}

// Stops the same picture at different steps. Shapes finished before the cancel stay in the group,
// and the figure being built at that moment leaves nothing behind.
TEST(PictureConverterProgress, CancelKeepsTheFinishedShapes)
{
    // Three squares of six primitives each: begin, four lines, end.
    struct Case {
        const char* id;
        int nCancelAt;
        int nShapes;
    };
    // The squares take steps 1 to 6, 7 to 12 and 13 to 18. The cancel acts before the primitive of
    // its step is handled: at step 6 the first square's end is never processed and no shape
    // results, while at step 7 that square is complete. In the same way step 18 still loses the
    // third square.
    const Case cases[] = {
        {"before the first primitive", 1, 0}, {"inside the first figure", 4, 0},
        {"at the first figure's end", 6, 0},  {"at the second figure's begin", 7, 1},
        {"inside the third figure", 16, 2},   {"at the last end", 18, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CConvertPage page;
        CTestConverter conv;
        for (int i = 0; i < 3; i++)
            AddSquare(conv, i * 100.0);
        CCancellingSink sink;
        sink.m_nCancelAt = c.nCancelAt;
        EXPECT_EQ(conv.ConvertToShapes(page.m_pGroup, &sink), 1);
        EXPECT_TRUE(conv.IsCancelled());
        EXPECT_TRUE(conv.IsCancelledByUser());
        // The step that reported the cancel is the last one the sink sees; the walk does not go on
        // counting.
        EXPECT_EQ(sink.m_nSteps, c.nCancelAt);
        ASSERT_EQ(page.m_pGroup->GetMemberCount(), c.nShapes);
        for (int i = 0; i < c.nShapes; i++) {
            CShape* pShape = ShapeAt(page.m_pGroup, i);
            ASSERT_NE(pShape, nullptr);
            // A whole square has a start and four lines. Fewer rows would mean that an unfinished
            // figure was kept.
            EXPECT_EQ(pShape->GetRowCount(0), 5);
            EXPECT_TRUE(CShape::IsSectionClosed(pShape->GetSection(0)));
        }
    }
}

// Places a pixel map that cannot be converted between two squares. The walk must stop there, keep
// the first square and never reach the second.
TEST(PictureConverterProgress, AFailingPixelMapEndsTheWalkWithoutAHalfShape)
{
    CConvertPage page;
    CTestConverter conv;
    AddSquare(conv, 0);
    // Rows shorter than the width asks: no bitmap can be made of it.
    CPixMapPrimitive bad = rastertest::MakePixMap(8, 40, 4, {{0, 1}}, {RGB(255, 0, 0)});
    conv.AddPixMap(std::move(bad));
    AddSquare(conv, 100);
    // A failure returns 1 just as a cancel does. Only IsCancelledByUser tells the two apart, so a
    // caller that wants to report the error has to ask for it.
    EXPECT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 1);
    EXPECT_TRUE(conv.IsCancelled());
    EXPECT_FALSE(conv.IsCancelledByUser()) << "a failure, not the user's cancel";
    // The one member is the first square: the failed picture was not left in the group, and the
    // second square was not converted.
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    EXPECT_NE(ShapeAt(page.m_pGroup, 0), nullptr);
}

namespace {

// Every id the page handed out is held by a shape of the page or back on
// its free list, and no held id is free: shapes the walk made and dropped
// leave no hole in the page's ids.
void ExpectIdsAccountedFor(CConvertPage& page)
{
    std::set<int32_t> held;
    // The tree is walked with an explicit stack from the root group, so shapes nested in groups at
    // any depth are reached, not only those in the converter's target group.
    std::vector<CPaint*> stack{page.m_Page.GetRootGroup()};
    while (!stack.empty()) {
        CPaint* pShape = stack.back();
        stack.pop_back();
        // An id of 0 stands for no id at all. Such objects are left out, or two of them would be
        // reported as duplicates.
        if (pShape->ObjID() != 0) {
            EXPECT_TRUE(held.insert(pShape->ObjID()).second) << "id " << pShape->ObjID() << " twice";
        }
        if (auto* pGroup = dynamic_cast<CGroup*>(pShape)) {
            for (int i = 0; i < pGroup->GetMemberCount(); i++)
                stack.push_back(pGroup->GetMember(i));
        }
    }
    const std::vector<int32_t>& free = page.m_Page.GetFreeShapeIDs();
    const std::set<int32_t> freeSet(free.begin(), free.end());
    // Ids start at 1, and the counter is the highest one handed out, so it is included.
    for (int32_t nID = 1; nID <= page.m_Page.GetIdCounter(); nID++) {
        const bool bHeld = held.count(nID) != 0;
        const bool bFree = freeSet.count(nID) != 0;
        // Exactly one of the two must hold. With a counter of 3, ids 1 and 3 held and 2 free, the
        // check passes; if 2 were missing from the free list it would be reported as lost, and if
        // 3 were also on it, as held and free.
        EXPECT_TRUE(bHeld != bFree) << "id " << nID << (bHeld ? " held and free" : " lost");
    }
}

}  // namespace

// Each case makes the converter create a shape that does not stay on the page, then counts the
// ids. The cases differ in why the shape is dropped: a scratch shape for measuring, an unfinished
// or degenerate figure, or a cancel.
TEST(PictureConverterIds, ShapesMadeAndDroppedGiveTheirIdsBack)
{
    struct Case {
        const char* id;
        // A plain function pointer, so the lambdas in the table cannot capture anything; whatever
        // a case needs must come through conv.
        void (*fill)(CTestConverter& conv);
        int nCancelAt;  // 0: the walk runs to the end
    };
    const Case cases[] = {
        {"two texts measured in scratch shapes",
         [](CTestConverter& conv) {
             conv.AddText(MakeText("One", CDPoint(10, 10), 8));
             AddSquare(conv, 0);
             conv.AddText(MakeText("Two", CDPoint(10, 80), 8));
         },
         0},
        {"a figure left open gives way to the next",
         [](CTestConverter& conv) {
             // Begun but never ended: the square's own begin follows while this figure is still
             // open, and the shape made for it has to be given up.
             conv.AddBeginFigure(CBeginFigurePrimitive());
             CLinePrimitive line;
             line.m_To = CDPoint(30, 0);
             conv.AddLine(line);
             AddSquare(conv, 100);
         },
         0},
        {"a figure of one point",
         [](CTestConverter& conv) {
             conv.AddBeginFigure(CBeginFigurePrimitive());
             CLinePrimitive line;
             line.m_From = CDPoint(5, 5);
             // The line ends where it starts, so the figure is properly ended but has no extent to
             // make a shape of.
             line.m_To = CDPoint(5, 5);
             conv.AddLine(line);
             conv.AddEndFigure(CEndFigurePrimitive());
             AddSquare(conv, 100);
         },
         0},
        {"a figure open at the picture's end",
         [](CTestConverter& conv) {
             AddSquare(conv, 0);
             // Nothing follows this figure, so only the end of the walk itself can drop its shape.
             conv.AddBeginFigure(CBeginFigurePrimitive());
             CLinePrimitive line;
             line.m_To = CDPoint(30, 0);
             conv.AddLine(line);
         },
         0},
        {"a cancel inside a figure",
         [](CTestConverter& conv) {
             // Step 9 is the second line of the second square (7 is its begin, 8 its first line),
             // so the cancel comes while that square's shape exists and the first square is
             // finished.
             AddSquare(conv, 0);
             AddSquare(conv, 100);
         },
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CConvertPage page;
        CTestConverter conv;
        c.fill(conv);
        CCancellingSink sink;
        sink.m_nCancelAt = c.nCancelAt;
        EXPECT_EQ(conv.ConvertToShapes(page.m_pGroup, &sink), c.nCancelAt != 0 ? 1 : 0);
        // Every case contains at least one square that gets finished, so an empty group would mean
        // the ids were checked after a conversion that did nothing.
        EXPECT_GT(page.m_pGroup->GetMemberCount(), 0);
        ExpectIdsAccountedFor(page);
    }
}
