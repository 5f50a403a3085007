// The path shape's fills and shadow on pixels: a real view context at 96 dpi
// (0.4 pixels a page unit) draws into a memory DC without antialiasing.
// Each picture is compared with a golden image written as text, one
// character a pixel, and probed for what it must show: solid and pattern
// fills, codes without a brush, the pattern following the shape, graded
// fills by clip and by region, holes, shadows and the printer's enlarged
// patterns.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

using pixeltest::kWhite;

constexpr COLORREF kFill = RGB(0, 0, 255);
constexpr COLORREF kPattern = RGB(255, 0, 0);
constexpr COLORREF kShadow = RGB(0, 128, 0);
constexpr COLORREF kShadowPattern = RGB(255, 255, 0);
constexpr COLORREF kLayer = RGB(255, 0, 255);
constexpr int kFillIndex = 2;
constexpr int kPatternIndex = 3;
constexpr int kShadowIndex = 4;
constexpr int kShadowPatternIndex = 5;

// Four named colours, a shadow offset the test sets and one coloured layer.
class CFillDrawing : public CTestDrawing {
public:
    COLORREF GetPaletteColor(int n) const override
    {
        switch (n) {
        case kFillIndex:
            return kFill;
        case kPatternIndex:
            return kPattern;
        case kShadowIndex:
            return kShadow;
        case kShadowPatternIndex:
            return kShadowPattern;
        default:
            return RGB(0, 0, 0);
        }
    }
    double GetShadowOffsetX() const override { return m_dShadowX; }
    double GetShadowOffsetY() const override { return m_dShadowY; }
    BOOL IsLayerColored(int n) const override { return n == 1 ? TRUE : FALSE; }
    COLORREF GetLayerColor(int) const override { return kLayer; }

    double m_dShadowX = 0.0;
    double m_dShadowY = 0.0;
};

// One character a pixel: the test's colours by name, white '.', others '?'.
char NameOf(COLORREF c)
{
    switch (c) {
    case kWhite:
        return '.';
    case kFill:
        return 'F';
    case kPattern:
        return 'P';
    case kShadow:
        return 'S';
    case kShadowPattern:
        return 'Y';
    default:
        return '?';
    }
}

// A graded band between kFill and kPattern by its red part: 'a' pure fill
// colour to 'p' pure pattern colour; white '.', others '?'.
char BandOf(COLORREF c)
{
    if (c == kWhite)
        return '.';
    const int nSum = GetBValue(c) + GetRValue(c);
    if (GetGValue(c) != 0 || nSum < 253 || nSum > 257)
        return '?';
    return static_cast<char>('a' + GetRValue(c) * 15 / 255);
}

// The canvas as text, rows separated by newlines, starting with one.
std::string Picture(const pixeltest::PixelCanvas& canvas, const std::function<char(COLORREF)>& name)
{
    std::string s = "\n";
    for (int y = 0; y < canvas.m_nHeight; y++) {
        for (int x = 0; x < canvas.m_nWidth; x++)
            s += name(canvas.Pixel(x, y));
        s += '\n';
    }
    return s;
}

// Page units per pixel at 96 dpi.
constexpr double kUnits = 2.5;

class ShapeFillDraw : public ::testing::Test {
protected:
    explicit ShapeFillDraw(int nWidth = 24, int nHeight = 16)
        : m_Canvas(nWidth, nHeight)
    {
        m_Context.SetDocument(&m_Drawing);
        m_Context.SetResolutionX(CViewContext::ResolutionFromDpi(96));
        m_Context.SetResolutionY(CViewContext::ResolutionFromDpi(96));
        m_Context.UpdateScale();
        m_Context.SetDC(&m_Canvas.m_dc);
        m_Context.SetInvalidRect(CDRect(-1000, -1000, 1000, 1000));
        m_pRoot->SetViewContext(&m_Context);
    }
    ~ShapeFillDraw() override
    {
        m_pRoot.reset();
        m_Context.SetDC(nullptr);
    }

    // A shape of w x h pixels whose top left corner lies on pixel (x, y),
    // with the fill code and no outline.
    CShape* AddShape(double x, double y, double w, double h, int nFill)
    {
        auto pOwned = std::make_unique<CShape>();
        CShape* pShape = pOwned.get();
        CTransformCells* t = pShape->GetTransformCells();
        t->Width.SetValue(w * kUnits);
        t->Height.SetValue(h * kUnits);
        t->PinX.SetValue((x + w / 2) * kUnits);
        t->PinY.SetValue((y + h / 2) * kUnits);
        t->LocPinX.SetValue(w / 2 * kUnits);
        t->LocPinY.SetValue(h / 2 * kUnits);
        pShape->UpdateLocPinCache();
        pShape->SetParent(m_pRoot.get());
        pShape->SetViewContext(&m_Context);
        pShape->SetParentTransform(m_pRoot->GetLocalToPageTransform());
        m_pRoot->AddChild(std::move(pOwned));
        CFillRecord* pFill = pShape->GetFillRecord();
        pFill->FillColor.SetValue(kFillIndex);
        pFill->FillPatColor = kPatternIndex;
        pFill->ShadowColor = kShadowIndex;
        pFill->ShadowPatColor = kShadowPatternIndex;
        pFill->FillPattern = nFill;
        pFill->ShadowPattern = 0;
        pShape->GetLineFormat()->LinePattern = 0;
        return pShape;
    }

    // A filled polygon section through local pixel points (closed back to
    // the first by the fill).
    static CGeometry* AddPolygon(CShape* pShape, std::initializer_list<CDPoint> points, BOOL bFilled = TRUE)
    {
        const int nSection = pShape->GetGeometryCount();
        auto pOwned = std::make_unique<CGeometry>(pShape);
        CGeometry* pSection = pOwned.get();
        pShape->AppendSection(std::move(pOwned));
        pSection->Filled.SetValue(bFilled ? 1 : 0);
        for (const CDPoint& p : points) {
            std::unique_ptr<CGeometryRow> pRow;
            if (pSection->GetRowCount() == 0)
                pRow = std::make_unique<CStartRow>(pShape, 0, pSection, nSection);
            else
                pRow = std::make_unique<CSegmentRow>(pShape, pSection->GetRowCount(), pSection, nSection,
                                                     ROW_KIND_LINETO);
            pRow->X.Clear();
            pRow->Y.Clear();
            pRow->X.SetValue(p.x * kUnits);
            pRow->Y.SetValue(p.y * kUnits);
            pSection->AddRow(std::move(pRow));
        }
        return pSection;
    }
    static CGeometry* AddRect(CShape* pShape, double l, double t, double r, double b)
    {
        return AddPolygon(pShape,
                          {CDPoint(l, t), CDPoint(r, t), CDPoint(r, b), CDPoint(l, b), CDPoint(l, t)});
    }
    // Samples, bounds and the handle box that the drawing pass tests.
    static void Finish(CShape* pShape)
    {
        for (int i = 0; i < pShape->GetGeometryCount(); i++) {
            CGeometry* pSection = pShape->GetSection(i);
            for (int j = 0; j < pSection->GetRowCount(); j++) {
                pSection->GetRow(j)->UpdateGeometry();
                pSection->GetRow(j)->RecomputeSamples();
            }
        }
        pShape->UpdateBounds();
        pShape->UpdateHandles();
    }
    // A w x h rectangle shape at (x, y), its one section the whole box.
    CShape* AddBox(double x, double y, double w, double h, int nFill)
    {
        CShape* pShape = AddShape(x, y, w, h, nFill);
        AddRect(pShape, 0, 0, w, h);
        Finish(pShape);
        return pShape;
    }
    CDrawDevice* Device() { return m_Context.GetDevice(); }
    std::string Names() const { return Picture(m_Canvas, NameOf); }
    std::string Bands() const { return Picture(m_Canvas, BandOf); }

    pixeltest::PixelCanvas m_Canvas;
    CFillDrawing m_Drawing;
    CViewContext m_Context;  // outlives the shapes
    std::unique_ptr<CGroup> m_pRoot = std::make_unique<CGroup>();
};

TEST_F(ShapeFillDraw, SolidFillCoversTheBoxInTheFillColour)
{
    CShape* pShape = AddBox(4, 3, 12, 8, 1);
    EXPECT_EQ(pShape->Draw(), 1);
    EXPECT_EQ(m_Canvas.PixelsOf(kFill), pixeltest::Block(4, 3, 16, 11))
        << pixeltest::Describe(m_Canvas.PixelsOf(kFill));
    EXPECT_EQ(Names(), R"(
........................
........................
........................
....FFFFFFFFFFFF........
....FFFFFFFFFFFF........
....FFFFFFFFFFFF........
....FFFFFFFFFFFF........
....FFFFFFFFFFFF........
....FFFFFFFFFFFF........
....FFFFFFFFFFFF........
....FFFFFFFFFFFF........
........................
........................
........................
........................
........................
)");
}

// Codes that have no brush, and none, leave the canvas and the device as they
// were; the drawing still counts as done.
TEST_F(ShapeFillDraw, CodesWithoutABrushDrawNothing)
{
    for (int nCode : {0, 39, 45, 49, 54, 200, -1}) {
        SCOPED_TRACE(nCode);
        m_Canvas.Clear(kWhite);
        CShape* pShape = AddBox(4, 3, 12, 8, nCode);
        const COLORREF oldBk = Device()->SetBkColor(RGB(1, 2, 3));
        const COLORREF oldText = Device()->SetTextColor(RGB(4, 5, 6));
        EXPECT_EQ(pShape->Draw(), 1);
        EXPECT_TRUE(m_Canvas.PixelsNot(kWhite).empty()) << pixeltest::Describe(m_Canvas.PixelsNot(kWhite));
        EXPECT_EQ(Device()->GetBkColor(), RGB(1, 2, 3));
        EXPECT_EQ(Device()->GetTextColor(), RGB(4, 5, 6));
        Device()->SetBkColor(oldBk);
        Device()->SetTextColor(oldText);
    }
}

// Pattern 3 has every row 0xEF: one clear bit, column 3 of each tile, in the
// fill colour on the pattern colour. The tiles start at the shape's local
// origin, so the lines keep their place in the shape wherever it lies.
TEST_F(ShapeFillDraw, PatternTilesFromTheShapesOrigin)
{
    struct Case {
        double x;
        const char* golden;
    };
    const Case cases[] = {
        {2, R"(
........................
........................
..PPPFPPPPPPPFPPPPPP....
..PPPFPPPPPPPFPPPPPP....
..PPPFPPPPPPPFPPPPPP....
..PPPFPPPPPPPFPPPPPP....
..PPPFPPPPPPPFPPPPPP....
........................
)"},
        {5, R"(
........................
........................
.....PPPFPPPPPPPFPPPPPP.
.....PPPFPPPPPPPFPPPPPP.
.....PPPFPPPPPPPFPPPPPP.
.....PPPFPPPPPPPFPPPPPP.
.....PPPFPPPPPPPFPPPPPP.
........................
)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        m_Canvas.Clear(kWhite);
        m_pRoot = std::make_unique<CGroup>();
        m_pRoot->SetViewContext(&m_Context);
        CShape* pShape = AddBox(c.x, 2, 18, 5, 3);
        pShape->Draw();
        std::string s = Names();
        EXPECT_EQ(s.substr(0, 1 + 25 * 8), c.golden);
        // Probes: the lines lie at columns 3 and 11 of the shape.
        for (int y = 2; y < 7; y++) {
            for (int dx = 0; dx < 18; dx++) {
                const int x = static_cast<int>(c.x) + dx;
                EXPECT_EQ(m_Canvas.Pixel(x, y), dx % 8 == 3 ? kFill : kPattern) << x << "," << y;
            }
        }
    }
}

// Both polygons of a shape go into one fill: a square inside a square is a
// hole; a section that is hidden or not filled takes no part.
TEST_F(ShapeFillDraw, SectionsFillTogetherWithHoles)
{
    CShape* pShape = AddShape(2, 2, 14, 12, 1);
    AddRect(pShape, 0, 0, 14, 12);
    AddRect(pShape, 4, 3, 10, 9);
    CGeometry* pHidden = AddRect(pShape, 15, 0, 19, 4);
    pHidden->Visible.SetValue(0);
    AddRect(pShape, 15, 6, 19, 10)->Filled.SetValue(0);
    Finish(pShape);
    pShape->Draw();
    EXPECT_EQ(m_Canvas.PixelsOf(kFill),
              pixeltest::Union({pixeltest::Block(2, 2, 16, 5), pixeltest::Block(2, 11, 16, 14),
                                pixeltest::Block(2, 5, 6, 11), pixeltest::Block(12, 5, 16, 11)}))
        << pixeltest::Describe(m_Canvas.PixelsOf(kFill));
    EXPECT_EQ(Names(), R"(
........................
........................
..FFFFFFFFFFFFFF........
..FFFFFFFFFFFFFF........
..FFFFFFFFFFFFFF........
..FFFF......FFFF........
..FFFF......FFFF........
..FFFF......FFFF........
..FFFF......FFFF........
..FFFF......FFFF........
..FFFF......FFFF........
..FFFFFFFFFFFFFF........
..FFFFFFFFFFFFFF........
..FFFFFFFFFFFFFF........
........................
........................
)");
}

// Graded fills by their two methods: the path clipped on a screen, polygons
// in a region while a metafile is recorded or a printer prints. Both give
// the fill colour at the start edge and the pattern colour at the far one,
// inside the triangle only.
class ShapeGradedFill : public ShapeFillDraw {
protected:
    ShapeGradedFill()
        : ShapeFillDraw(52, 12)
    {
    }
    // A triangle with its right angle at the top left, 48 x 8 pixels at (2, 2).
    CShape* AddTriangle(int nCode)
    {
        CShape* pShape = AddShape(2, 2, 48, 8, nCode);
        AddPolygon(pShape, {CDPoint(0, 0), CDPoint(48, 0), CDPoint(0, 8), CDPoint(0, 0)});
        Finish(pShape);
        return pShape;
    }
};

TEST_F(ShapeGradedFill, FromTheFillColourToThePatternColour)
{
    struct Case {
        int nCode;
        int nMode;
        bool bPrinting;
        const char* golden;
    };
    const char* kPathLeftToRight = R"(
....................................................
....................................................
..aabbbcccdddeeefffggghhhhiiijjjkkkllllmmmnnnoo.....
..aabbbcccdddeeefffggghhhhiiijjjkkkllllmm...........
..aabbbcccdddeeefffggghhhhiiijjjkkk.................
..aabbbcccdddeeefffggghhhhiii.......................
..aabbbcccdddeeefffgggh.............................
..aabbbcccdddeeef...................................
..aabbbcccd.........................................
..aab...............................................
....................................................
....................................................
)";
    const char* kRegionLeftToRight = R"(
....................................................
....................................................
..aabbbcccdddeeefffggghhhiiijjjkkklllmmmnnnooop.....
..aabbbcccdddeeefffggghhhiiijjjkkklllmmmn...........
..aabbbcccdddeeefffggghhhiiijjjkkkl.................
..aabbbcccdddeeefffggghhhiiij.......................
..aabbbcccdddeeefffgggh.............................
..aabbbcccdddeeef...................................
..aabbbcccd.........................................
..aab...............................................
....................................................
....................................................
)";
    const char* kPathTopToBottom = R"(
....................................................
....................................................
..ddddddddddddddddddddddddddddddddddddddddddddd.....
..fffffffffffffffffffffffffffffffffffffff...........
..hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.................
..jjjjjjjjjjjjjjjjjjjjjjjjjjj.......................
..lllllllllllllllllllll.............................
..nnnnnnnnnnnnnnn...................................
..ppppppppp.........................................
..ppp...............................................
....................................................
....................................................
)";
    const char* kRegionTopToBottom = R"(
....................................................
....................................................
..bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb.....
..ddddddddddddddddddddddddddddddddddddddd...........
..fffffffffffffffffffffffffffffffff.................
..hhhhhhhhhhhhhhhhhhhhhhhhhhh.......................
..jjjjjjjjjjjjjjjjjjjjj.............................
..lllllllllllllll...................................
..nnnnnnnnn.........................................
..ppp...............................................
....................................................
....................................................
)";
    const Case cases[] = {
        {50, CDrawDevice::kDrawScreen, false, kPathLeftToRight},
        {50, CDrawDevice::kDrawPicture, false, kRegionLeftToRight},
        {50, CDrawDevice::kDrawPrinter, true, kRegionLeftToRight},
        {52, CDrawDevice::kDrawScreen, false, kPathTopToBottom},
        {52, CDrawDevice::kDrawPicture, false, kRegionTopToBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCode << " mode " << c.nMode);
        m_Canvas.Clear(kWhite);
        m_pRoot = std::make_unique<CGroup>();
        m_pRoot->SetViewContext(&m_Context);
        Device()->SetDrawMode(c.nMode);
        m_Canvas.m_dc.m_bPrinting = c.bPrinting ? TRUE : FALSE;
        CShape* pShape = AddTriangle(c.nCode);
        pShape->Draw();
        EXPECT_EQ(Bands(), c.golden);
        // Probes: the triangle is graded and nothing beyond its slope is
        // touched; along the gradient the colour never goes back towards
        // the fill colour, from near the fill colour to near the pattern
        // colour.
        const bool bAlongX = c.nCode == 50;
        for (int y = 0; y < m_Canvas.m_nHeight; y++) {
            for (int x = 0; x < m_Canvas.m_nWidth; x++) {
                // Six pixels of slope a row; the edge's own pixels may go
                // either way.
                const int nEdge = (x - 2) + (y - 2) * 6;
                const char band = BandOf(m_Canvas.Pixel(x, y));
                if (x < 2 || y < 2 || y >= 10 || nEdge >= 48) {
                    EXPECT_EQ(band, '.') << x << "," << y;
                    continue;
                }
                if (nEdge < 42) {
                    EXPECT_NE(band, '.') << x << "," << y;
                }
                EXPECT_NE(band, '?') << x << "," << y;
                if (band != '.' && (bAlongX ? x > 2 : y > 2)) {
                    const char before = BandOf(m_Canvas.Pixel(bAlongX ? x - 1 : x, bAlongX ? y : y - 1));
                    EXPECT_LE(before, band) << x << "," << y;
                }
            }
        }
        EXPECT_LE(BandOf(m_Canvas.Pixel(2, 2)), bAlongX ? 'a' : 'd');
        EXPECT_GE(BandOf(bAlongX ? m_Canvas.Pixel(46, 2) : m_Canvas.Pixel(2, 9)), 'o');
        Device()->SetDrawMode(CDrawDevice::kDrawScreen);
        m_Canvas.m_dc.m_bPrinting = FALSE;
    }
}

// The odd codes exchange the colours; the graded fill keeps the fill's own
// colours whatever the caller passes, so a shadow pass cannot change them.
TEST_F(ShapeGradedFill, ExchangedCodesAndTheFillsOwnColours)
{
    CShape* pShape = AddTriangle(51);
    pShape->FillSections(kShadowIndex, kShadowPatternIndex, 51);
    EXPECT_GE(BandOf(m_Canvas.Pixel(2, 2)), 'o');
    EXPECT_LE(BandOf(m_Canvas.Pixel(46, 2)), 'b');
    m_Canvas.Clear(kWhite);
    pShape->FillSections(kShadowIndex, kShadowPatternIndex, 53);
    EXPECT_GE(BandOf(m_Canvas.Pixel(2, 2)), 'l');
    EXPECT_LE(BandOf(m_Canvas.Pixel(2, 9)), 'b');
    EXPECT_TRUE(m_Canvas.PixelsOf(kShadow).empty());
    EXPECT_TRUE(m_Canvas.PixelsOf(kShadowPattern).empty());
}

// A metafile takes polygons: for a solid or pattern fill they cover the
// same pixels as the path does on the screen, aligned on the same origin.
TEST_F(ShapeFillDraw, PolygonMethodMatchesThePath)
{
    for (int nCode : {1, 3, 8, 21}) {
        SCOPED_TRACE(nCode);
        std::vector<std::vector<COLORREF>> pictures;
        for (int nMode : {CDrawDevice::kDrawScreen, CDrawDevice::kDrawPicture}) {
            m_Canvas.Clear(kWhite);
            m_pRoot = std::make_unique<CGroup>();
            m_pRoot->SetViewContext(&m_Context);
            Device()->SetDrawMode(nMode);
            CShape* pShape = AddShape(3, 2, 17, 11, nCode);
            AddPolygon(pShape,
                       {CDPoint(0, 0), CDPoint(17, 0), CDPoint(17, 11), CDPoint(0, 11), CDPoint(0, 0)});
            Finish(pShape);
            pShape->Draw();
            pictures.push_back(m_Canvas.Pixels());
        }
        Device()->SetDrawMode(CDrawDevice::kDrawScreen);
        EXPECT_EQ(pictures[0], pictures[1]);
        EXPECT_NE(pictures[0], std::vector<COLORREF>(pictures[0].size(), kWhite));
    }
}

// The shadow: drawn first, in the shadow colours, moved by the drawing's
// offset; the shape covers it where they overlap.
TEST_F(ShapeFillDraw, ShadowLiesBehindTheShapeAtTheOffset)
{
    m_Drawing.m_dShadowX = 3 * kUnits;
    m_Drawing.m_dShadowY = 2 * kUnits;
    CShape* pShape = AddBox(3, 3, 10, 6, 1);
    pShape->GetFillRecord()->ShadowPattern = 1;
    Finish(pShape);
    pShape->Draw();
    EXPECT_EQ(Names(), R"(
........................
........................
........................
...FFFFFFFFFF...........
...FFFFFFFFFF...........
...FFFFFFFFFFSSS........
...FFFFFFFFFFSSS........
...FFFFFFFFFFSSS........
...FFFFFFFFFFSSS........
......SSSSSSSSSS........
......SSSSSSSSSS........
........................
........................
........................
........................
........................
)");
    EXPECT_EQ(m_Canvas.PixelsOf(kShadow),
              pixeltest::Union({pixeltest::Block(13, 5, 16, 11), pixeltest::Block(6, 9, 13, 11)}));
    // The offset is the shadow pass's only.
    EXPECT_EQ(m_Context.GetDrawOffset(), CDPoint(0, 0));
}

// A pattern shadow takes the shadow's two colours; a graded shadow the fill's.
TEST_F(ShapeFillDraw, ShadowColoursByCode)
{
    m_Drawing.m_dShadowX = 12 * kUnits;
    CShape* pShape = AddBox(2, 2, 8, 8, 1);
    // The shadow box starts at column 14; its pattern moves with it.
    pShape->GetFillRecord()->ShadowPattern = 3;
    pShape->Draw();
    for (int x = 14; x < 22; x++)
        EXPECT_EQ(m_Canvas.Pixel(x, 5), x == 17 ? kShadow : kShadowPattern) << x;
    EXPECT_EQ(m_Canvas.Pixel(5, 5), kFill);
    EXPECT_EQ(m_Canvas.Pixel(12, 5), kWhite);

    m_Canvas.Clear(kWhite);
    pShape->GetFillRecord()->ShadowPattern = 50;
    pShape->Draw();
    EXPECT_LE(BandOf(m_Canvas.Pixel(14, 5)), 'd');
    EXPECT_GE(BandOf(m_Canvas.Pixel(21, 5)), 'm');
    EXPECT_EQ(BandOf(m_Canvas.Pixel(17, 5)) != '?', true);
    EXPECT_TRUE(m_Canvas.PixelsOf(kShadow).empty());
}

// Drawing leaves the device's state as it found it, on the screen, on paper
// and into a picture (which fills with polygons under the stock null pen).
TEST_F(ShapeFillDraw, DrawingRestoresTheDevice)
{
    for (int nMode : {CDrawDevice::kDrawScreen, CDrawDevice::kDrawPrinter, CDrawDevice::kDrawPicture}) {
        for (int nCode : {1, 3, 50}) {
            SCOPED_TRACE(testing::Message() << "mode " << nMode << ", fill " << nCode);
            CShape* pShape = AddBox(2, 2, 8, 8, nCode);
            pShape->GetFillRecord()->ShadowPattern = 3;
            pShape->GetLineFormat()->LinePattern = 5;
            Device()->SetDrawMode(nMode);
            CDC* pDC = Device()->GetDC();
            pDC->SetBrushOrg(1, 2);
            CPen pen(PS_SOLID, 3, RGB(9, 9, 9));
            CPen* pOldPen = Device()->SelectPen(&pen);
            CBrush brush(RGB(8, 8, 8));
            CBrush* pOldBrush = Device()->SelectBrush(&brush);
            const int nOldMode = Device()->SetBkMode(OPAQUE);
            const int nOldPattern = Device()->SetLinePattern(7);
            const COLORREF oldText = Device()->SetTextColor(RGB(7, 7, 7));
            pShape->Draw();
            EXPECT_EQ(Device()->GetBkMode(), OPAQUE);
            EXPECT_EQ(Device()->GetLinePattern(), 7);
            EXPECT_EQ(Device()->GetTextColor(), RGB(7, 7, 7));
            EXPECT_EQ(pDC->GetBrushOrg(), CPoint(1, 2));
            EXPECT_EQ(GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN), pen.GetSafeHandle());
            EXPECT_EQ(GetCurrentObject(pDC->GetSafeHdc(), OBJ_BRUSH), brush.GetSafeHandle());
            EXPECT_EQ(Device()->SelectBrush(pOldBrush), &brush);
            EXPECT_EQ(Device()->SelectPen(pOldPen), &pen);
            CRect box;
            Device()->GetClipBox(&box);
            EXPECT_EQ(box, CRect(0, 0, m_Canvas.m_nWidth, m_Canvas.m_nHeight));
            Device()->SetBkMode(nOldMode);
            Device()->SetLinePattern(nOldPattern);
            Device()->SetTextColor(oldText);
            Device()->SetDrawMode(CDrawDevice::kDrawScreen);
            pDC->SetBrushOrg(0, 0);
        }
    }
}

// A shape that the base's visibility test rejects draws nothing.
TEST_F(ShapeFillDraw, HiddenShapeDrawsNothing)
{
    CShape* pShape = AddBox(2, 2, 8, 8, 1);
    m_Context.SetInvalidRect(CDRect(200, 200, 300, 300));
    EXPECT_EQ(pShape->Draw(), 0);
    EXPECT_TRUE(m_Canvas.PixelsNot(kWhite).empty());
}

// The outline pen's width: the weight in pixels rounded up; a hairline is
// one pixel (width 0) on the screen and one page unit on a printer; no line,
// no width.
TEST_F(ShapeFillDraw, OutlinePenWidth)
{
    struct Case {
        int nPattern;
        int nWeight;
        double dZoom;
        bool bPrinting;
        int nWidth;
    };
    const Case cases[] = {
        {1, 0, 1.0, false, 0}, {1, 0, 1.0, true, 1},  {1, 0, 6.0, true, 3},  {1, 5, 1.0, false, 2},
        {1, 6, 1.0, false, 3}, {1, 8, 2.0, false, 7}, {0, 8, 1.0, false, 0}, {3, 1, 1.0, false, 1},
    };
    CShape* pShape = AddBox(2, 2, 8, 8, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.nPattern << " " << c.nWeight << " " << c.dZoom << " " << c.bPrinting);
        m_Context.SetZoom(c.dZoom);
        m_Context.UpdateScale();
        m_Canvas.m_dc.m_bPrinting = c.bPrinting ? TRUE : FALSE;
        pShape->GetLineFormat()->LinePattern = c.nPattern;
        pShape->GetLineFormat()->LineWeight = c.nWeight;
        EXPECT_EQ(pShape->GetOutlinePenWidth(), c.nWidth);
    }
    m_Canvas.m_dc.m_bPrinting = FALSE;
}

// On a printer finer than the screen a pattern is tiled with bitmaps whose
// every bit is an f x f square, from the top left of the filled area; a
// solid fill is filled as usual, and the clip is the old one afterwards.
class ShapePrinterTiling : public ShapeFillDraw {
protected:
    ShapePrinterTiling()
        : ShapeFillDraw(40, 12)
    {
        m_Canvas.m_dc.m_bPrinting = TRUE;
        Device()->SetDrawMode(CDrawDevice::kDrawPrinter);
        m_Context.SetPrintPatternScale(2);
    }
    ~ShapePrinterTiling() override
    {
        m_Canvas.m_dc.m_bPrinting = FALSE;
        Device()->SetDrawMode(CDrawDevice::kDrawScreen);
    }
};

TEST_F(ShapePrinterTiling, PatternBitsBecomeSquares)
{
    CShape* pShape = AddBox(3, 2, 34, 6, 3);
    pShape->Draw();
    EXPECT_EQ(Names(), R"(
........................................
........................................
...PPPPPPFFPPPPPPPPPPPPPPFFPPPPPPPPPP...
...PPPPPPFFPPPPPPPPPPPPPPFFPPPPPPPPPP...
...PPPPPPFFPPPPPPPPPPPPPPFFPPPPPPPPPP...
...PPPPPPFFPPPPPPPPPPPPPPFFPPPPPPPPPP...
...PPPPPPFFPPPPPPPPPPPPPPFFPPPPPPPPPP...
...PPPPPPFFPPPPPPPPPPPPPPFFPPPPPPPPPP...
........................................
........................................
........................................
........................................
)");
    // Probes: two-pixel lines every 16 pixels from the left of the area.
    for (int x = 3; x < 37; x++)
        EXPECT_EQ(m_Canvas.Pixel(x, 4), (x - 3) % 16 / 2 == 3 ? kFill : kPattern) << x;
    // The clip is back: a fill outside the shape shows.
    Device()->FillSolidRect(0, 10, 40, 2, kShadow);
    EXPECT_EQ(m_Canvas.Pixel(0, 11), kShadow);
    EXPECT_EQ(m_Canvas.Pixel(39, 10), kShadow);
}

TEST_F(ShapePrinterTiling, SolidAndFactorOneFillAsOnTheScreen)
{
    CShape* pSolid = AddBox(3, 2, 10, 6, 1);
    pSolid->Draw();
    EXPECT_EQ(m_Canvas.PixelsOf(kFill), pixeltest::Block(3, 2, 13, 8));
    m_Canvas.Clear(kWhite);
    m_Context.SetPrintPatternScale(1);
    CShape* pPattern = AddBox(16, 2, 18, 6, 3);
    pPattern->Draw();
    for (int x = 16; x < 34; x++)
        EXPECT_EQ(m_Canvas.Pixel(x, 4), (x - 16) % 8 == 3 ? kFill : kPattern) << x;
}

}  // namespace
