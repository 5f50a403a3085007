// The picture converter's primitives and adders, and the figures it makes
// of them: path shapes with their sections, rows, closing formulas, fills
// and lines, built from primitives appended as a reader would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/shapes/PictureConverter.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "tests/engine/shapes/ConvertPage.h"

using namespace converttest;

namespace {

// The default colours are pure red, blue and green, so a fill, pattern or line colour that lands
// in the wrong field shows up as a different palette index.
void AddStyle(CPictureConverter& conv, int nFill, int nWeight = 1, int nPattern = 1,
              COLORREF crFill = RGB(255, 0, 0), COLORREF crPattern = RGB(0, 0, 255),
              COLORREF crLine = RGB(0, 255, 0))
{
    CStylePrimitive style;
    style.m_crFill = crFill;
    style.m_crFillPattern = crPattern;
    style.m_crLine = crLine;
    style.m_nFillPattern = nFill;
    style.m_nLineWeight = nWeight;
    style.m_nLinePattern = nPattern;
    conv.AddStyle(style);
}

void AddLine(CPictureConverter& conv, CDPoint a, CDPoint b)
{
    CLinePrimitive line;
    line.m_From = a;
    line.m_To = b;
    conv.AddLine(line);
}

// A figure through the points, each joined to the next (not back to the
// first unless the list says so).
void AddPolyline(CPictureConverter& conv, const std::vector<CDPoint>& points, int nClose = 1,
                 double dAngle = 0.0)
{
    conv.AddBeginFigure(CBeginFigurePrimitive());
    // n points give n - 1 lines; a list of one point would give a figure with no lines at all.
    for (size_t i = 1; i < points.size(); i++)
        AddLine(conv, points[i - 1], points[i]);
    CEndFigurePrimitive end;
    end.m_nClose = nClose;
    end.m_dAngle = dAngle;
    conv.AddEndFigure(end);
}

// The first point is repeated at the end, so the path closes with four lines. Tests that need an
// open path drop the last point.
const std::vector<CDPoint> kConverterSquare = {CDPoint(100, 100), CDPoint(200, 100), CDPoint(200, 200),
                                               CDPoint(100, 200), CDPoint(100, 100)};

}  // namespace

TEST(PicturePrimitives, KindsAndDefaults)
{
    EXPECT_EQ(CLinePrimitive().GetKind(), PrimitiveKind::Line);
    EXPECT_EQ(CArcPrimitive().GetKind(), PrimitiveKind::Arc);
    EXPECT_EQ(CBeginFigurePrimitive().GetKind(), PrimitiveKind::BeginFigure);
    EXPECT_EQ(CEndFigurePrimitive().GetKind(), PrimitiveKind::EndFigure);
    EXPECT_EQ(CTextPrimitive().GetKind(), PrimitiveKind::Text);
    EXPECT_EQ(CPixMapPrimitive().GetKind(), PrimitiveKind::PixMap);
    EXPECT_EQ(CStylePrimitive().GetKind(), PrimitiveKind::Style);
    EXPECT_EQ(CBezierPrimitive().GetKind(), PrimitiveKind::Bezier);
    EXPECT_EQ(CEndFigurePrimitive().m_nClose, 1);
    const CTextPrimitive text;
    EXPECT_EQ(text.m_nSize, 12);
    EXPECT_EQ(text.m_nAlign, -1);
    EXPECT_EQ(text.m_dTargetHeight, 0.0);
    const CStylePrimitive style;
    EXPECT_EQ(style.m_nFillPattern, 0);
    EXPECT_EQ(style.m_nLineWeight, 1);
    EXPECT_EQ(style.m_nLinePattern, 1);
}

TEST(PicturePrimitives, TextSetters)
{
    CTextPrimitive text;
    // The length decides, not the first null character: all seven characters are kept, including
    // the one in the middle.
    text.SetTextA("abc\0def", 7);
    EXPECT_EQ(text.m_strText.size(), 7u);
    // A length of zero clears the earlier text even though the pointer leads to characters.
    text.SetTextA("xyz", 0);
    EXPECT_TRUE(text.m_strText.empty());
    // Code page 1252 holds e acute; the Cyrillic letter becomes '?'.
    const WCHAR wide[] = {u'a', 0x00E9, 0x0416, u'b'};
    text.SetTextW(wide, 4);
    // The hex escape ends at the question mark, which is no hex digit. A letter from a to f right
    // after it would be read as part of the escape.
    EXPECT_EQ(text.m_strText, std::string("a\xE9?b"));
    text.SetTextW(wide, 0);
    EXPECT_TRUE(text.m_strText.empty());
    text.SetTextA("keep", 4);
    text.Release();
    EXPECT_TRUE(text.m_strText.empty());
}

TEST(PictureConverterAdders, MapEveryPointAndKeepTheRest)
{
    CTestConverter conv(2.0);
    conv.SetOffset(CDPoint(10, -5));
    // The offset is added before the scale is applied: (1, 2) becomes ((1 + 10) * 2, (2 - 5) * 2)
    // = (22, -6). Scaling first would give (12, -1).
    auto mapped = [](double x, double y) { return CDPoint((x + 10) * 2.0, (y - 5) * 2.0); };

    CLinePrimitive line;
    line.m_From = CDPoint(1, 2);
    line.m_To = CDPoint(3, 4);
    // Each adder answers the index of the primitive it stored, counting from 0 across all kinds,
    // so the reads further down can rely on the order of these calls.
    EXPECT_EQ(conv.AddLine(line), 0);
    CArcPrimitive arc;
    arc.m_Corner1 = CDPoint(0, 0);
    arc.m_Corner2 = CDPoint(6, 8);
    arc.m_dStartAngle = 0.5;
    arc.m_dEndAngle = 1.5;
    EXPECT_EQ(conv.AddArc(arc), 1);
    CEndFigurePrimitive end;
    end.m_Center = CDPoint(7, 7);
    end.m_dAngle = 0.25;
    EXPECT_EQ(conv.AddEndFigure(end), 2);
    CTextPrimitive text;
    text.m_Position = CDPoint(5, 5);
    text.m_nSize = 20;
    text.m_dAngle = 30;
    text.SetTextA("hello", 5);
    EXPECT_EQ(conv.AddText(text), 3);
    CPixMapPrimitive map;
    map.m_Corner1 = CDPoint(0, 1);
    map.m_Corner2 = CDPoint(2, 3);
    map.m_nWidth = 4;
    map.m_PixelData.assign(16, 7);
    // The bitmap is handed over by move, so the local object's pixels must not be relied on after
    // this call; the checks below read the stored primitive.
    EXPECT_EQ(conv.AddPixMap(std::move(map)), 4);
    CBezierPrimitive bezier;
    bezier.m_Start = CDPoint(1, 1);
    bezier.m_Control1 = CDPoint(2, 2);
    bezier.m_Control2 = CDPoint(3, 3);
    bezier.m_End = CDPoint(4, 4);
    EXPECT_EQ(conv.AddBezier(bezier), 5);
    EXPECT_EQ(conv.AddStyle(CStylePrimitive()), 6);
    EXPECT_EQ(conv.AddBeginFigure(CBeginFigurePrimitive()), 7);
    ASSERT_EQ(conv.GetPrimitiveCount(), 8);
    // Valid indexes are 0 to 7 here. One past the end and a negative index both answer null, so a
    // caller can test the pointer.
    EXPECT_EQ(conv.GetPrimitive(8), nullptr);
    EXPECT_EQ(conv.GetPrimitive(-1), nullptr);

    // The casts to concrete types are unchecked and hold only because index 0 is the line, 1 the
    // arc and so on, as added above.
    const auto& l = static_cast<const CLinePrimitive&>(*conv.GetPrimitive(0));
    EXPECT_EQ(l.m_From, mapped(1, 2));
    EXPECT_EQ(l.m_To, mapped(3, 4));
    const auto& a = static_cast<const CArcPrimitive&>(*conv.GetPrimitive(1));
    EXPECT_EQ(a.m_Corner2, mapped(6, 8));
    // Only points go through the mapping. Angles keep their values, and so does the text size
    // below, which stays 20 at a scale of 2.
    EXPECT_EQ(a.m_dStartAngle, 0.5);
    EXPECT_EQ(a.m_dEndAngle, 1.5);
    const auto& e = static_cast<const CEndFigurePrimitive&>(*conv.GetPrimitive(2));
    EXPECT_EQ(e.m_Center, mapped(7, 7));
    EXPECT_EQ(e.m_dAngle, 0.25);
    const auto& t = static_cast<const CTextPrimitive&>(*conv.GetPrimitive(3));
    EXPECT_EQ(t.m_Position, mapped(5, 5));
    EXPECT_EQ(t.m_nSize, 20);
    EXPECT_EQ(t.m_dAngle, 30);
    const auto& m = static_cast<const CPixMapPrimitive&>(*conv.GetPrimitive(4));
    EXPECT_EQ(m.m_Corner1, mapped(0, 1));
    EXPECT_EQ(m.m_Corner2, mapped(2, 3));
    EXPECT_EQ(m.m_nWidth, 4);
    EXPECT_EQ(m.m_PixelData.size(), 16u);
    const auto& b = static_cast<const CBezierPrimitive&>(*conv.GetPrimitive(5));
    EXPECT_EQ(b.m_Start, mapped(1, 1));
    EXPECT_EQ(b.m_Control1, mapped(2, 2));
    EXPECT_EQ(b.m_Control2, mapped(3, 3));
    EXPECT_EQ(b.m_End, mapped(4, 4));

    // Each text belongs to one primitive: the reader's record changing or
    // going away leaves the converter's copy as it was.
    text.SetTextA("other", 5);
    text.Release();
    EXPECT_EQ(t.m_strText, "hello");
}

TEST(PictureConverterFigures, ClosedPolygonGetsClosingFormulasFillAndColours)
{
    CConvertPage page;
    CTestConverter conv;
    // Weight 3 and line pattern 2 differ from the style's defaults of 1, so the checks at the end
    // prove that the style reached the shape.
    AddStyle(conv, 1, 3, 2);
    AddPolyline(conv, kConverterSquare);
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    EXPECT_FALSE(conv.IsCancelled());

    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetParent(), page.m_pGroup);
    EXPECT_EQ(pShape->GetViewContext(), &page.m_Context);
    // The new shape belongs to the group and its view context, and carries no editing state: no
    // hot handle, and no current section or row.
    EXPECT_EQ(pShape->GetLayer(), kActiveLayer);
    EXPECT_EQ(pShape->GetInteraction(), -1);
    EXPECT_EQ(pShape->GetHotHandle(), -1);
    EXPECT_EQ(pShape->m_CurSection, -1);
    EXPECT_EQ(pShape->m_pCurRow, nullptr);
    ASSERT_EQ(pShape->GetGeometryCount(), 1);
    const CGeometry* pSection = pShape->GetSection(0);
    // One start row and a line row for each of the four sides. The return to the first corner has
    // a row of its own.
    ASSERT_EQ(pSection->GetRowCount(), 5);
    EXPECT_EQ(pSection->GetRow(0)->GetKind(), ROW_KIND_START);
    for (int r = 1; r < 5; r++)
        EXPECT_EQ(pSection->GetRow(r)->GetKind(), ROW_KIND_LINETO);
    // The last row refers to the first vertex by formula instead of repeating its number, so the
    // path stays closed when that vertex moves. Names in formulas count sections and rows from 1,
    // while GetSection and GetRow count from 0.
    EXPECT_EQ(pSection->GetLastRow()->X.GetFormulaText(), CString("Geometry1.X1"));
    EXPECT_EQ(pSection->GetLastRow()->Y.GetFormulaText(), CString("Geometry1.Y1"));
    EXPECT_TRUE(pSection->Filled.GetValue());
    EXPECT_TRUE(pSection->IsClosed());

    const CTransformCells& x = *pShape->GetTransformCells();
    // The square runs from 100 to 200 on both axes, so its size is 100 and its pin lies at the
    // middle, 150.
    EXPECT_NEAR(x.Width.GetValue(), 100.0, 1e-9);
    EXPECT_NEAR(x.Height.GetValue(), 100.0, 1e-9);
    EXPECT_NEAR(x.PinX.GetValue(), 150.0, 1e-9);
    EXPECT_NEAR(x.PinY.GetValue(), 150.0, 1e-9);
    // The vertices stay on the page where the picture put them.
    EXPECT_NEAR(
        pShape->LocalToPage(CDPoint(pSection->GetRow(2)->X.GetValue(), pSection->GetRow(2)->Y.GetValue())).x,
        200.0, 1e-9);

    CShape& s = *pShape;
    // Colours are stored as palette indexes, not as RGB values.
    EXPECT_EQ(s.GetFillRecord()->FillColor.GetValue(), 2);  // red
    EXPECT_EQ(s.GetFillRecord()->FillPatColor, 4);          // blue
    EXPECT_EQ(s.GetFillRecord()->FillPattern, 1);
    EXPECT_EQ(s.GetFillRecord()->ShadowPattern, 0);
    EXPECT_EQ(s.GetLineFormat()->LineColor, 3);  // green
    EXPECT_EQ(s.GetLineFormat()->LineWeight, 3);
    EXPECT_EQ(s.GetLineFormat()->LinePattern, 2);
    EXPECT_EQ(s.GetLineFormat()->LineBegin, 0);
    EXPECT_EQ(s.GetLineFormat()->LineEnd, 0);
    EXPECT_EQ(s.GetRuntimeFlags(), 0);
}

TEST(PictureConverterFigures, FillFromPatternAndCloseFlag)
{
    struct Case {
        const char* id;
        int nFill;
        int nClose;
        bool bClosedPath;
        BOOL bFilled;
        BOOL bClosedMark;
        bool bClosingFormula;
    };
    // Three results follow different rules. The closing formula depends on the path alone. The
    // closed mark needs a fill pattern and the close flag. Filled follows the close flag when
    // there is a pattern, even on an open path; without a pattern it needs both a closed path and
    // the flag, which is why the fourth case is filled but not marked closed.
    const Case cases[] = {
        {"pattern, closed path, close flag", 1, 1, true, TRUE, TRUE, true},
        {"pattern, open path", 1, 1, false, TRUE, TRUE, false},
        {"pattern, close flag clear", 1, 0, true, FALSE, FALSE, true},
        {"no pattern, closed path takes the close flag", 0, 1, true, TRUE, FALSE, true},
        {"no pattern, open path", 0, 1, false, FALSE, FALSE, false},
        {"no pattern, closed path, close flag clear", 0, 0, true, FALSE, FALSE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CConvertPage page;
        CTestConverter conv;
        AddStyle(conv, c.nFill);
        std::vector<CDPoint> points = kConverterSquare;
        if (!c.bClosedPath)
            points.pop_back();
        else
            points.back().x += 0.5e-5;  // within the tolerance
        AddPolyline(conv, points, c.nClose);
        ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
        CShape* pShape = ShapeAt(page.m_pGroup, 0);
        ASSERT_NE(pShape, nullptr);
        const CGeometry* pSection = pShape->GetSection(0);
        // Both sides are reduced to TRUE or FALSE, so any nonzero cell value counts as filled.
        EXPECT_EQ(pSection->Filled.GetValue() ? TRUE : FALSE, c.bFilled);
        EXPECT_EQ(pSection->IsClosed(), c.bClosedMark);
        EXPECT_EQ(CShape::IsSectionClosed(pSection) != FALSE, c.bClosingFormula);
        if (c.bClosingFormula) {
            // Exact equality is intended. The last x was moved by 0.5e-5, so the values match only
            // if the row takes its value from the first vertex through the formula and not from
            // the line's own end.
            EXPECT_EQ(pSection->GetLastRow()->X.GetValue(), pSection->GetRow(0)->X.GetValue());
            EXPECT_EQ(pSection->GetLastRow()->Y.GetValue(), pSection->GetRow(0)->Y.GetValue());
        }
    }
}

TEST(PictureConverterFigures, NegativeFillCodeExchangesColoursOnce)
{
    CConvertPage page;
    CTestConverter conv;
    // The sign of the fill code asks for the exchange and its size is the pattern: -3 gives
    // pattern 3. One style serves both figures, and the exchange is used up by the first, so the
    // first gets fill 4 and pattern colour 2, and the second gets 2 and 4.
    AddStyle(conv, -3, 1, 1, RGB(255, 0, 0), RGB(0, 0, 255));
    AddPolyline(conv, kConverterSquare);
    AddPolyline(conv, {CDPoint(300, 300), CDPoint(400, 300), CDPoint(400, 400), CDPoint(300, 300)});
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 2);
    const CFillRecord* pFirst = ShapeAt(page.m_pGroup, 0)->GetFillRecord();
    EXPECT_EQ(pFirst->FillPattern, 3);
    EXPECT_EQ(pFirst->FillColor.GetValue(), 4);  // the pattern colour, blue
    EXPECT_EQ(pFirst->FillPatColor, 2);          // the fill colour, red
    const CFillRecord* pSecond = ShapeAt(page.m_pGroup, 1)->GetFillRecord();
    EXPECT_EQ(pSecond->FillPattern, 3);
    EXPECT_EQ(pSecond->FillColor.GetValue(), 2);
    EXPECT_EQ(pSecond->FillPatColor, 4);
}

TEST(PictureConverterFigures, PaletteColoursAreTheNearestEntries)
{
    struct Case {
        const char* id;
        COLORREF color;
        int nIndex;
    };
    // Apart from the white, these colours only lie close to the entry they should match: (240, 20,
    // 10) is off pure red by 15, 20 and 10.
    const Case cases[] = {
        {"exact white", RGB(255, 255, 255), 1},
        {"near red", RGB(240, 20, 10), 2},
        {"near grey", RGB(120, 130, 125), 7},
        {"near cyan", RGB(10, 200, 230), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CConvertPage page;
        CTestConverter conv;
        // The same colour goes into all three slots, so the fill, pattern and line colours are
        // each checked against the nearest entry.
        AddStyle(conv, 1, 1, 1, c.color, c.color, c.color);
        AddPolyline(conv, kConverterSquare);
        ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
        CShape* pShape = ShapeAt(page.m_pGroup, 0);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->GetFillRecord()->FillColor.GetValue(), c.nIndex);
        EXPECT_EQ(pShape->GetFillRecord()->FillPatColor, c.nIndex);
        EXPECT_EQ(pShape->GetLineFormat()->LineColor, c.nIndex);
    }
}

TEST(PictureConverterFigures, StartingStyleIsWhiteFillAndBlackLine)
{
    CConvertPage page;
    CTestConverter conv;
    // No style is added first, so the figure takes the converter's starting style.
    AddPolyline(conv, kConverterSquare);
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetFillRecord()->FillColor.GetValue(), 1);
    EXPECT_EQ(pShape->GetFillRecord()->FillPatColor, 0);
    EXPECT_EQ(pShape->GetFillRecord()->FillPattern, 0);
    EXPECT_EQ(pShape->GetLineFormat()->LineColor, 0);
    EXPECT_EQ(pShape->GetLineFormat()->LineWeight, 1);
    EXPECT_EQ(pShape->GetLineFormat()->LinePattern, 1);
}

TEST(PictureConverterFigures, LineWeightCodes)
{
    struct Case {
        const char* id;
        int nWeight;
        int nExpectedWeight;
        int nExpectedPattern;
    };
    // Weight 0 means no line, which the shape expresses as pattern 0 with weight 1. Weight -1
    // becomes a stored weight of 0 and keeps its pattern, so the two must not be confused.
    const Case cases[] = {
        {"no line", 0, 1, 0},
        {"thinnest", -1, 0, 4},
        {"weight 1", 1, 1, 4},
        {"weight 7", 7, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CConvertPage page;
        CTestConverter conv;
        // Pattern 4 is neither the default 1 nor the 0 of an absent line, so the table can tell a
        // kept pattern from a replaced one.
        AddStyle(conv, 0, c.nWeight, 4);
        AddPolyline(conv, {CDPoint(0, 0), CDPoint(50, 20)});
        ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
        CShape* pShape = ShapeAt(page.m_pGroup, 0);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->GetLineFormat()->LineWeight, c.nExpectedWeight);
        EXPECT_EQ(pShape->GetLineFormat()->LinePattern, c.nExpectedPattern);
    }
}

TEST(PictureConverterFigures, ZeroLengthFigureGivesNoShape)
{
    CConvertPage page;
    CTestConverter conv;
    // Both points are the same, so this figure has no length and is dropped. The next is one unit
    // long and is kept, which leaves one shape; the conversion still answers 0.
    AddPolyline(conv, {CDPoint(40, 40), CDPoint(40, 40)});
    AddPolyline(conv, {CDPoint(40, 40), CDPoint(41, 40)});
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    EXPECT_EQ(page.m_pGroup->GetMemberCount(), 1);
}

TEST(PictureConverterFigures, SmallExtentGetsTheMinimumSizeAtTheScale)
{
    for (double dScale : {1.0, 10.0}) {
        SCOPED_TRACE(dScale);
        // The page and the converter must use the same scale for the sizes below to hold.
        CConvertPage page(dScale);
        CTestConverter conv(dScale);
        AddPolyline(conv, {CDPoint(10, 10), CDPoint(60, 10)});
        ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
        CShape* pShape = ShapeAt(page.m_pGroup, 0);
        ASSERT_NE(pShape, nullptr);
        EXPECT_NEAR(pShape->GetTransformCells()->Width.GetValue(), 50.0 * dScale, 1e-9);
        // The line is level, so its height would be 0. It is raised to one unit times the scale: 1
        // at scale 1, and 10 at scale 10, where the width is 500.
        EXPECT_NEAR(pShape->GetTransformCells()->Height.GetValue(), dScale, 1e-9);
    }
}

TEST(PictureConverterFigures, PathPrimitivesOutsideAFigureAreIgnored)
{
    CConvertPage page;
    CTestConverter conv;
    AddPolyline(conv, {CDPoint(0, 0), CDPoint(50, 0), CDPoint(50, 50)});
    // The figure has already ended, so this line must not extend it, and the end that follows has
    // no beginning to match. The shape keeps its three rows, a start and two lines, and no second
    // shape appears.
    AddLine(conv, CDPoint(50, 50), CDPoint(0, 50));
    conv.AddEndFigure(CEndFigurePrimitive());
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    ASSERT_EQ(page.m_pGroup->GetMemberCount(), 1);
    EXPECT_EQ(ShapeAt(page.m_pGroup, 0)->GetRowCount(0), 3);
}

TEST(PictureConverterFigures, APathThatJumpsStartsANewSection)
{
    CConvertPage page;
    CTestConverter conv;
    AddStyle(conv, 1);
    conv.AddBeginFigure(CBeginFigurePrimitive());
    AddLine(conv, CDPoint(0, 0), CDPoint(100, 0));
    AddLine(conv, CDPoint(100, 0), CDPoint(100, 100));
    // Within the tolerance: the same section goes on.
    AddLine(conv, CDPoint(100, 100 + 0.5e-5), CDPoint(0, 0));
    // Away from the current point: a second section, closed on itself.
    AddLine(conv, CDPoint(20, 20), CDPoint(40, 20));
    AddLine(conv, CDPoint(40, 20), CDPoint(40, 40));
    AddLine(conv, CDPoint(40, 40), CDPoint(20, 20));
    conv.AddEndFigure(CEndFigurePrimitive());
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    // The first section ends at (0, 0) and the next line starts at (20, 20), so the path splits
    // there. Both sections stay in one shape because they lie between one begin and one end.
    ASSERT_EQ(pShape->GetGeometryCount(), 2);
    EXPECT_EQ(pShape->GetRowCount(0), 4);
    EXPECT_EQ(pShape->GetRowCount(1), 4);
    EXPECT_EQ(pShape->GetSection(0)->GetLastRow()->X.GetFormulaText(), CString("Geometry1.X1"));
    // Each section closes on its own first vertex. A reference to Geometry1 here would pull the
    // second triangle's end to the corner of the first.
    EXPECT_EQ(pShape->GetSection(1)->GetLastRow()->X.GetFormulaText(), CString("Geometry2.X1"));
    EXPECT_EQ(pShape->GetSection(1)->GetLastRow()->Y.GetFormulaText(), CString("Geometry2.Y1"));
    EXPECT_TRUE(pShape->GetSection(1)->Filled.GetValue());
}

TEST(PictureConverterFigures, ArcsBecomeEllipticalRows)
{
    struct Case {
        const char* id;
        CDPoint c1;
        CDPoint c2;
        int nKind;
        double dC;
        double dD;
    };
    const double kPi = 3.14159265358979;
    // The last two boxes have no height or no width. An ellipse cannot be formed from them, so a
    // plain line row to the arc's end point is expected instead.
    const Case cases[] = {
        {"wide", CDPoint(0, 0), CDPoint(200, 100), ROW_KIND_ELLIPSETO, 2.0, 0.0},
        {"tall", CDPoint(0, 0), CDPoint(100, 200), ROW_KIND_ELLIPSETO, 2.0, 1.57079632675},
        {"no height", CDPoint(0, 50), CDPoint(200, 50), ROW_KIND_LINETO, 0, 0},
        {"no width", CDPoint(50, 0), CDPoint(50, 200), ROW_KIND_LINETO, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CConvertPage page;
        CTestConverter conv;
        conv.AddBeginFigure(CBeginFigurePrimitive());
        CArcPrimitive arc;
        arc.m_Corner1 = c.c1;
        arc.m_Corner2 = c.c2;
        arc.m_dStartAngle = 0.0;
        // The arc runs a quarter turn from angle 0, so it ends at the middle of the box in x and
        // at its larger y. For the wide box that is (100, 100), for the tall one (50, 200).
        arc.m_dEndAngle = kPi / 2;
        conv.AddArc(arc);
        conv.AddEndFigure(CEndFigurePrimitive());
        ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
        CShape* pShape = ShapeAt(page.m_pGroup, 0);
        ASSERT_NE(pShape, nullptr);
        ASSERT_EQ(pShape->GetRowCount(0), 2);
        CGeometryRow* pRow = pShape->GetSection(0)->GetRow(1);
        EXPECT_EQ(pRow->GetKind(), c.nKind);
        // The end point of the arc lies at the angle's point of the box.
        const CDPoint end = pShape->LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()));
        const double cx = (c.c1.x + c.c2.x) / 2;
        const double ry = std::fabs(c.c1.y - c.c2.y) / 2;
        EXPECT_NEAR(end.x, cx, 1e-6);
        EXPECT_NEAR(end.y, (c.c1.y + c.c2.y) / 2 + ry, 1e-6);
        // A zero half-axis used as a divisor would leave an infinity or a NaN in a cell. Cells
        // that a row kind does not have come back null and are skipped.
        for (int i = 0; i < 6; i++) {
            if (CCell* pCell = pRow->GetCell(i)) {
                EXPECT_TRUE(std::isfinite(pCell->GetNumber()));
            }
        }
        // The cast is valid only for this row kind; the flat boxes gave line rows, which are not
        // segment rows.
        if (c.nKind == ROW_KIND_ELLIPSETO) {
            auto* pSegment = static_cast<CSegmentRow*>(pRow);
            EXPECT_NEAR(pSegment->C.GetValue(), c.dC, 1e-9);
            // The tolerance is tighter than the difference between half of pi and the
            // 1.57079632675 in the table, about 4.5e-11, so an exact half pi would not pass for
            // the tall box.
            EXPECT_NEAR(pSegment->D.GetValue(), c.dD, 1e-12);
        }
    }
}

TEST(PictureConverterFigures, BezierBecomesSplineStartAndKnot)
{
    CConvertPage page;
    CTestConverter conv;
    conv.AddBeginFigure(CBeginFigurePrimitive());
    CBezierPrimitive bezier;
    bezier.m_Start = CDPoint(0, 0);
    bezier.m_Control1 = CDPoint(30, 80);
    bezier.m_Control2 = CDPoint(70, 80);
    bezier.m_End = CDPoint(100, 0);
    conv.AddBezier(bezier);
    conv.AddEndFigure(CEndFigurePrimitive());
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    // One curve takes two rows after the start row: a spline start and then a knot.
    ASSERT_EQ(pShape->GetRowCount(0), 3);
    const CGeometry* pSection = pShape->GetSection(0);
    EXPECT_EQ(pSection->GetRow(1)->GetKind(), ROW_KIND_SPLINESTART);
    EXPECT_EQ(pSection->GetRow(2)->GetKind(), ROW_KIND_SPLINEKNOT);
    EXPECT_EQ(pSection->GetRow(1)->GetRowIndex(), 1);
    EXPECT_EQ(pSection->GetRow(2)->GetRowIndex(), 2);
    const CGeometryRow* pKnot = pSection->GetRow(2);
    // The knot holds the curve's end point (100, 0), not one of the control points at y 80.
    const CDPoint end = pShape->LocalToPage(CDPoint(pKnot->X.GetValue(), pKnot->Y.GetValue()));
    EXPECT_NEAR(end.x, 100.0, 1e-9);
    EXPECT_NEAR(end.y, 0.0, 1e-9);
}

// The lines span (100, 100) to (300, 140), so the pin starts at (200, 120), which is (100, 20)
// away from the centre of rotation. A quarter turn swaps those distances, leaving the pin 20 from
// the centre in x and 100 in y.
TEST(PictureConverterFigures, RotationTurnsThePinAboutTheCentre)
{
    CConvertPage page;
    CTestConverter conv;
    const double kQuarter = 1.5707963267948966;
    CDPoint centre(100, 100);
    conv.AddBeginFigure(CBeginFigurePrimitive());
    AddLine(conv, CDPoint(100, 100), CDPoint(300, 100));
    AddLine(conv, CDPoint(300, 100), CDPoint(300, 140));
    CEndFigurePrimitive end;
    end.m_dAngle = kQuarter;
    end.m_Center = centre;
    conv.AddEndFigure(end);
    ASSERT_EQ(conv.ConvertToShapes(page.m_pGroup, nullptr), 0);
    CShape* pShape = ShapeAt(page.m_pGroup, 0);
    ASSERT_NE(pShape, nullptr);
    const CTransformCells& x = *pShape->GetTransformCells();
    EXPECT_NEAR(x.Angle.GetValue(), kQuarter, 1e-12);
    // The unturned pin (200, 120) a quarter turn about (100, 100).
    const double d = std::hypot(x.PinX.GetValue() - 100.0, x.PinY.GetValue() - 100.0);
    // Turning keeps the distance from the centre, the square root of 100 * 100 + 20 * 20, about
    // 101.98. Together with the x distance below, this fixes the pin except for the direction of
    // the turn, which the absolute value leaves open.
    EXPECT_NEAR(d, std::hypot(100.0, 20.0), 1e-9);
    EXPECT_NEAR(std::fabs(x.PinX.GetValue() - 100.0), 20.0, 1e-9);
}
