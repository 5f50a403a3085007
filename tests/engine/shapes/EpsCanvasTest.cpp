// The EPS canvas on path shapes and groups: the order of line ends, shadow,
// fill, outline and text in the writer's output, checked against golden
// texts (every file accepted by Ghostscript).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/EpsCanvas.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "tests/engine/shapes/EpsCanvasFixture.h"

using pstestutil::Crlf;

namespace epstest {
namespace {

// Checks the PostScript that the canvas writes for path shapes, groups and connectors. A test
// builds shapes through the fixture, exports one and compares the returned text with a golden
// text, or searches it where only counts and order matter. The golden numbers are points: 2540
// page units make 720 points and y is turned over, so page (100, 500) is written as 28.35 578.27.
// Tests that export more than once call SetUp between exports; m_Page outlives that call, so each
// export names the one shape or group to write.
TEST_F(EpsCanvasTest, PathWithBothLineEndsAndAShadow)
{
    CShape* pShape = AddShape();
    AddPolyline(*pShape, {CDPoint(100, 500), CDPoint(500, 500)});
    CLineFormat& line = *pShape->GetLineFormat();
    line.LineBegin = 2;  // a filled triangle
    line.LineEnd = 13;   // a ring
    line.LineColor = static_cast<BYTE>(kRed);
    // Written as 10 x 720 / 2540 = 2.83465 points. The triangle is 5.67 points or 20 units deep,
    // the same as the hairline's mark in the group test.
    line.LineWeight = 10;
    CFillRecord& fill = *pShape->GetFillRecord();
    fill.ShadowPattern = 1;
    fill.ShadowColor = static_cast<BYTE>(kBlue);
    // For each end its mark in the shadow colour moved by the offset, then
    // in the line colour: the begin's triangle, the end's ring (a circle at
    // the tip, stroked solid); then the shadow's outline and the outline.
    const std::string body = Exported(pShape, 20, 30);
    // The offset is added in page units before y is turned over, so the shadow lies right and
    // lower: x 28.35 + 5.67 = 34.02, y 578.268 - 8.504 = 569.764. The ring's arc is centred on the
    // tip (500, 500) and its moveto starts one radius to the right, 141.732 + 4.167 = 145.9. The
    // outline is not shortened for the ring: it runs on to the centre at 141.73.
    EXPECT_EQ(Crlf("2.83465 setlinewidth\n"
                   "0 0 1 setrgbcolor\n"
                   "newpath\n"
                   "34.02 569.76 moveto \n"
                   "39.69 564.09  lineto\n"
                   "39.69 575.43  lineto\n"
                   "closepath\n"
                   "eofill\n"
                   "2.83465 setlinewidth\n"
                   "1 0 0 setrgbcolor\n"
                   "newpath\n"
                   "28.35 578.27 moveto \n"
                   "34.02 572.6  lineto\n"
                   "34.02 583.94  lineto\n"
                   "closepath\n"
                   "eofill\n"
                   "2.83465 setlinewidth\n"
                   "0 0 1 setrgbcolor\n"
                   "[ ] 0 setdash\n"
                   "newpath\n"
                   "151.57 569.76 moveto \n"
                   "147.402 569.764 4.16667 0 358.4 arc\n"
                   "closepath\n"
                   "stroke\n"
                   "2.83465 setlinewidth\n"
                   "1 0 0 setrgbcolor\n"
                   "[ ] 0 setdash\n"
                   "newpath\n"
                   "145.9 578.27 moveto \n"
                   "141.732 578.268 4.16667 0 358.4 arc\n"
                   "closepath\n"
                   "stroke\n"
                   "newpath\n"
                   "2.83465 setlinewidth\n"
                   "0 0 1 setrgbcolor\n"
                   "[ ] 0 setdash\n"
                   "34.02 569.76 moveto \n"
                   "147.4 569.76  lineto\n"
                   "stroke\n"
                   "newpath\n"
                   "2.83465 setlinewidth\n"
                   "1 0 0 setrgbcolor\n"
                   "[ ] 0 setdash\n"
                   "28.35 578.27 moveto \n"
                   "141.73 578.27  lineto\n"
                   "stroke\n"),
              body);
}

// The section is closed and its Filled cell is set, so it is the shape's fill pattern of 0 that
// keeps eofill out, for the shadow as well as for the shape.
TEST_F(EpsCanvasTest, ShadowOfAnUnfilledShape)
{
    CShape* pShape = AddShape();
    AddPolyline(*pShape, {CDPoint(100, 100), CDPoint(400, 100), CDPoint(400, 300), CDPoint(100, 100)}, true);
    // Purple, so that the blue of the shadow's string shows that it takes the shadow colour and
    // not its own.
    SetText(*pShape, "Hi", 0, kPurple);
    CFillRecord& fill = *pShape->GetFillRecord();
    fill.FillPattern = 0;
    fill.ShadowPattern = 1;
    fill.ShadowColor = static_cast<BYTE>(kBlue);
    // No fill, so no shadow fill: the shadow's outline and text, moved and
    // blue, then the outline and the text.
    const std::string body = Exported(pShape, 20, 30);
    // The weight of 0 is written as 0.1 setlinewidth. The string moves with the offset like the
    // vertices: from 0 712.205 to 5.66929 703.701, which is 20 units right and 30 down. Characters
    // are written as octal codes, \110\151 for "Hi".
    EXPECT_EQ(Crlf("newpath\n"
                   "0.1 setlinewidth\n"
                   "0 0 1 setrgbcolor\n"
                   "[ ] 0 setdash\n"
                   "34.02 683.15 moveto \n"
                   "119.06 683.15  lineto\n"
                   "119.06 626.46  lineto\n"
                   "34.02 683.15  lineto\n"
                   "stroke\n"
                   "0 0 1 setrgbcolor\n"
                   "/Helvetica findfont 9.5 scalefont setfont\n"
                   "gsave\n"
                   " 5.66929 703.701 moveto (\\110\\151) show \n"
                   "grestore\n"
                   "newpath\n"
                   "0.1 setlinewidth\n"
                   "0 0 0 setrgbcolor\n"
                   "[ ] 0 setdash\n"
                   "28.35 691.65 moveto \n"
                   "113.39 691.65  lineto\n"
                   "113.39 634.96  lineto\n"
                   "28.35 691.65  lineto\n"
                   "stroke\n"
                   "0.501961 0 1 setrgbcolor\n"
                   "/Helvetica findfont 9.5 scalefont setfont\n"
                   "gsave\n"
                   " 0 712.205 moveto (\\110\\151) show \n"
                   "grestore\n"),
              body);
}

// Members are written one after the other, each complete, not all fills first and then all
// outlines. PostScript paint is opaque, so a later member covers an earlier one where they
// overlap.
TEST_F(EpsCanvasTest, GroupWritesItsFirstMemberWhole)
{
    auto pOwned = std::make_unique<CGroup>();
    // The page takes the group over from the unique_ptr; the plain pointer it returns serves to
    // add the members and to export.
    CGroup* pGroup = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    CShape* pFirst = AddShape(pGroup);
    AddPolyline(*pFirst, {CDPoint(100, 100), CDPoint(300, 100), CDPoint(300, 200), CDPoint(100, 100)}, true);
    pFirst->GetFillRecord()->FillPattern = 1;
    pFirst->GetFillRecord()->FillColor.SetValue(static_cast<BYTE>(kRed));
    // Set so that the golden text shows it being ignored: no mark is written for this filled
    // member.
    pFirst->GetLineFormat()->LineEnd = 2;
    SetText(*pFirst, "A");
    CShape* pSecond = AddShape(pGroup);
    AddPolyline(*pSecond, {CDPoint(500, 500), CDPoint(700, 500)});
    pSecond->GetLineFormat()->LineEnd = 2;
    pSecond->GetLineFormat()->LineColor = static_cast<BYTE>(kBlue);
    // Both members have the same text box, so both strings start at 0 712.205 and only the codes
    // \101 and \102 tell them apart.
    SetText(*pSecond, "B");
    // The first member whole (fill, outline, text: a filled section has no
    // line ends), then the second (its end's mark, outline, text).
    const std::string body = Exported(pGroup);
    // The second member's mark has its tip at x = 700, written 198.43, and its base 20 units back
    // at 680, written 192.76. The base corners lie 20 units above and below the line: 578.27 +
    // 5.67 = 583.94 and 578.27 - 5.67 = 572.6.
    EXPECT_EQ(Crlf("newpath\n"
                   "0.1 setlinewidth\n"
                   "1 0 0 setrgbcolor\n"
                   "28.35 691.65 moveto \n"
                   "85.04 691.65  lineto\n"
                   "85.04 663.31  lineto\n"
                   "28.35 691.65  lineto\n"
                   "closepath\n"
                   "eofill\n"
                   "newpath\n"
                   "0.1 setlinewidth\n"
                   "0 0 0 setrgbcolor\n"
                   "[ ] 0 setdash\n"
                   "28.35 691.65 moveto \n"
                   "85.04 691.65  lineto\n"
                   "85.04 663.31  lineto\n"
                   "28.35 691.65  lineto\n"
                   "stroke\n"
                   "0 0 0 setrgbcolor\n"
                   "/Helvetica findfont 9.5 scalefont setfont\n"
                   "gsave\n"
                   " 0 712.205 moveto (\\101) show \n"
                   "grestore\n"
                   "0.1 setlinewidth\n"
                   "0 0 1 setrgbcolor\n"
                   "newpath\n"
                   "198.43 578.27 moveto \n"
                   "192.76 583.94  lineto\n"
                   "192.76 572.6  lineto\n"
                   "closepath\n"
                   "eofill\n"
                   "newpath\n"
                   "0.1 setlinewidth\n"
                   "0 0 1 setrgbcolor\n"
                   "[ ] 0 setdash\n"
                   "141.73 578.27 moveto \n"
                   "198.43 578.27  lineto\n"
                   "stroke\n"
                   "0 0 0 setrgbcolor\n"
                   "/Helvetica findfont 9.5 scalefont setfont\n"
                   "gsave\n"
                   " 0 712.205 moveto (\\102) show \n"
                   "grestore\n"),
              body);
}

// In PostScript a dash stays in force until the next setdash, through newpath and stroke alike. A
// mark stroked after a dashed outline would therefore come out dashed unless it set its own.
TEST_F(EpsCanvasTest, MarksAfterADashedOutlineAreStrokedSolid)
{
    // The first member's dashed outline leaves its dash set; the second
    // member's marks come before its own outline and set a solid dash
    // wherever they stroke.
    struct Row {
        const char* id;
        int nEndStyle;
    };
    const Row rows[] = {{"outline", 19}, {"spokes", 1}, {"ring", 13}, {"dot-and-outline", 47}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto pOwned = std::make_unique<CGroup>();
        CGroup* pGroup = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        CShape* pDashed = AddShape(pGroup);
        AddPolyline(*pDashed, {CDPoint(100, 100), CDPoint(700, 100)});
        pDashed->GetLineFormat()->LinePattern = 7;
        CShape* pMarked = AddShape(pGroup);
        AddPolyline(*pMarked, {CDPoint(100, 500), CDPoint(700, 500)});
        pMarked->GetLineFormat()->LineEnd = static_cast<BYTE>(row.nEndStyle);
        pMarked->GetLineFormat()->LineWeight = 10;
        const std::string body = Exported(pGroup);
        const std::string dashed = Crlf("[ 50.000000 50.000000] 0 setdash\n");
        const size_t nDashed = body.find(dashed);
        // The searches below start from this position, so the test stops here if the dash was not
        // written.
        ASSERT_NE(nDashed, std::string::npos) << body;
        // The dashed outline's stroke, then the mark's first stroke.
        const size_t nOutline = body.find("stroke", nDashed);
        // The + 1 steps off the outline's own stroke. The second member's mark comes before its
        // outline, so the next stroke belongs to the mark.
        const size_t nMark = body.find("stroke", nOutline + 1);
        ASSERT_NE(nMark, std::string::npos) << body;
        const size_t nSolid = body.find(Crlf("[ ] 0 setdash\n"), nOutline);
        // If no solid dash was written, nSolid is npos, the largest size_t, and this check fails
        // as well.
        EXPECT_LT(nSolid, nMark) << body;
        // The last setdash before the mark's stroke must be the solid one. The word begins six
        // characters into "[ ] 0 setdash", hence the added length; any other dash set in between
        // would give a later position.
        EXPECT_EQ(body.rfind("setdash", nMark), nSolid + std::string("[ ] 0 ").size()) << body;
        // Prepares the writer's test for the next row. The groups of earlier rows stay on m_Page,
        // but each row exports only its own.
        SetUp();
    }
}

TEST_F(EpsCanvasTest, UnderlinedTextOnABackground)
{
    CShape* pShape = AddShape();
    pShape->GetLineFormat()->LinePattern = 0;
    SetText(*pShape, "ab cd", 4, kPurple);
    // The cell holds the palette index plus one: kBlue + 1 is written as 0 0 1, the colour kBlue
    // itself gives elsewhere.
    pShape->GetTextBlock(0)->GetTextBkgndCell()->SetValue(static_cast<BYTE>(kBlue + 1));
    // The background over the laid-out extent, the run's colour and font
    // (size 10 written as 9.5), and after each word a quad in its colour
    // 2 to 3 times 9.5 / 7.2 below the baseline.
    const std::string body = Exported(pShape);
    // Each character is 17.5 units or 4.96 points wide, so five make the background 24.8 wide and
    // "cd" starts at 3 x 4.96 = 14.88. The underline's top is 2 x 9.5 / 7.2 = 2.64 units or 0.75
    // points under the baseline, 712.205 - 0.75 = 711.46; its bottom is 3.96 units or 1.12 points
    // under it, 711.08.
    EXPECT_EQ(Crlf("newpath\n"
                   "0 0 1 setrgbcolor\n"
                   "0 720 moveto \n"
                   "24.8 720  lineto\n"
                   "24.8 710.08  lineto\n"
                   "0 710.08  lineto\n"
                   "closepath\n"
                   "eofill\n"
                   "0.501961 0 1 setrgbcolor\n"
                   "/Helvetica findfont 9.5 scalefont setfont\n"
                   "gsave\n"
                   " 0 712.205 moveto (\\141\\142) show \n"
                   "grestore\n"
                   "newpath\n"
                   "0.501961 0 1 setrgbcolor\n"
                   "0 711.46 moveto \n"
                   "9.92 711.46  lineto\n"
                   "9.92 711.08  lineto\n"
                   "0 711.08  lineto\n"
                   "closepath\n"
                   "eofill\n"
                   "gsave\n"
                   " 14.8819 712.205 moveto (\\143\\144) show \n"
                   "grestore\n"
                   "newpath\n"
                   "0.501961 0 1 setrgbcolor\n"
                   "14.88 711.46 moveto \n"
                   "24.8 711.46  lineto\n"
                   "24.8 711.08  lineto\n"
                   "14.88 711.08  lineto\n"
                   "closepath\n"
                   "eofill\n"),
              body);
}

// A space has a width, so the background is still drawn, 4.96 by 9.92 points. It holds no word, so
// no moveto or show follows the font.
TEST_F(EpsCanvasTest, SpacesWriteNoTextButTheBackground)
{
    CShape* pShape = AddShape();
    pShape->GetLineFormat()->LinePattern = 0;
    SetText(*pShape, " ", 0, kPurple);
    pShape->GetTextBlock(0)->GetTextBkgndCell()->SetValue(static_cast<BYTE>(kBlue + 1));
    // The background and the run's font, no string.
    const std::string body = Exported(pShape);
    EXPECT_EQ(Crlf("newpath\n"
                   "0 0 1 setrgbcolor\n"
                   "0 720 moveto \n"
                   "4.96 720  lineto\n"
                   "4.96 710.08  lineto\n"
                   "0 710.08  lineto\n"
                   "closepath\n"
                   "eofill\n"
                   "0.501961 0 1 setrgbcolor\n"
                   "/Helvetica findfont 9.5 scalefont setfont\n"),
              body);
}

// PostScript has no number token for NaN: a printed "nan" would be read as an undefined name and
// stop the file with an error.
TEST_F(EpsCanvasTest, PlacementsThatAreNotFiniteWriteNoNumberPostScriptLacks)
{
    // An angle that is not finite puts the vertices and strings nowhere:
    // they are left out (the mark stays where the samples put it), and the
    // file stays valid (the fixture has Ghostscript read it).
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    CShape* pShape = AddShape();
    AddPolyline(*pShape, {CDPoint(100, 500), CDPoint(500, 500)});
    // Style 2 is a filled mark and writes eofill, so the search for "stroke" below concerns the
    // outline alone.
    pShape->GetLineFormat()->LineEnd = 2;
    SetText(*pShape, "a");
    pShape->GetTransformCells()->Angle.SetValue(kNaN);
    // Taken after the angle is set, so that the string is placed by the same NaN rotation as the
    // vertices.
    pShape->GetTextBlock(0)->SetTransform(pShape->GetLocalToPageTransform());
    const std::string body = Exported(pShape);
    EXPECT_EQ(std::string::npos, body.find("nan")) << body;
    EXPECT_EQ(std::string::npos, body.find("stroke")) << body;
    EXPECT_EQ(std::string::npos, body.find("show")) << body;
}

// A connector whose routing and dimension the test sets.
class CTestConnector : public CSmartConnector {
public:
    // Keeps the two settings opposite: a routed connector has m_2D 0, an unrouted one has m_2D 1.
    void Route(bool bRouted)
    {
        SetAutoRoute(bRouted ? 1 : 0);
        m_2D = bRouted ? 0 : 1;
    }
};

// A routed connector is drawn as a line, even when its section and its fill pattern both ask for a
// fill. With routing off and m_2D set it is filled like a path shape.
TEST_F(EpsCanvasTest, RoutedConnectorsAreNeverFilled)
{
    struct Row {
        const char* id;
        bool bRouted;
        bool bFilled;
    };
    const Row rows[] = {{"routed", true, false}, {"two-dimensional", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto* pConnector =
            static_cast<CTestConnector*>(m_Page.AddShape(m_Page.m_pRoot, std::make_unique<CTestConnector>()));
        // The counts below are for a single section, so any the connector already has are removed
        // first.
        pConnector->DeleteAllSections();
        // A size of 1000 with pin and local pin both at 500 makes local coordinates equal to the
        // page's, as AddShape does for path shapes: local 100 lands at 500 + (100 - 500) = 100.
        CTransformCells& cells = *pConnector->GetTransformCells();
        cells.Width.SetValue(1000);
        cells.Height.SetValue(1000);
        cells.PinX.SetValue(500);
        cells.PinY.SetValue(500);
        cells.LocPinX.SetValue(500);
        cells.LocPinY.SetValue(500);
        pConnector->UpdateLocPinCache();
        pConnector->Route(row.bRouted);
        AddPolyline(*pConnector, {CDPoint(100, 100), CDPoint(300, 100), CDPoint(300, 200), CDPoint(100, 100)},
                    true);
        // Fill and shadow are switched on in both rows, so the routing set above is the only
        // difference between them.
        pConnector->GetFillRecord()->FillPattern = 1;
        pConnector->GetFillRecord()->ShadowPattern = 1;
        pConnector->GetLineFormat()->LinePattern = 1;
        const std::string body = Exported(pConnector, 10, 10);
        // The two are the shadow's fill and the shape's own; a routed connector loses both.
        EXPECT_EQ(row.bFilled ? 2u : 0u, Count(body, "eofill")) << body;
        // The shadow's outline and the outline itself, in both rows: a routed connector still has
        // a shadow, but only as a line.
        EXPECT_EQ(2u, Count(body, "stroke")) << body;
        SetUp();
    }
}

TEST_F(EpsCanvasTest, PlainShapesAndGuidesWriteNothing)
{
    m_Page.m_pMemberA->m_nType = SHAPE_PAINT;
    EXPECT_EQ("", Exported(m_Page.m_pMemberA));
    // Set before SetUp, which does not touch m_Page, so the type still holds at the export that
    // follows.
    m_Page.m_pMemberA->m_nType = SHAPE_GUIDE;
    SetUp();
    EXPECT_EQ("", Exported(m_Page.m_pMemberA));
    SetUp();
    // A null shape is accepted and gives an empty page body.
    EXPECT_EQ("", Exported(nullptr));
}

}  // namespace
}  // namespace epstest
