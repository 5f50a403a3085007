// A raster picture drawn on pixels, one page unit a device pixel: where its
// pixels land under its own and its parents' flips, which routine an exact
// and a tiny angle take, the corners of a turned picture in each output
// mode, the shadow, the border, the clip box and boxes of no pixel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/RasterPicture.h"
#include "platform/gdi/GdiMetafile.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/engine/shapes/TestColors.h"
#include "tests/support/PixelCanvas.h"

namespace {

using colortest::kBlue;
using colortest::kGreen;
using colortest::kRed;
using colortest::kWhite;

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBeneath = RGB(0, 120, 60);
constexpr COLORREF kLine = RGB(128, 0, 128);
constexpr COLORREF kLayer = RGB(0, 128, 128);
constexpr COLORREF kShadow = RGB(90, 90, 90);
constexpr int kLineIndex = 2;
constexpr int kShadowIndex = 3;
constexpr int kColoredLayer = 4;

// Named palette entries, a shadow offset and a coloured layer.
class CPictureDrawing : public drawtest::CLayerDrawing {
public:
    COLORREF GetPaletteColor(int n) const override
    {
        return n == kLineIndex ? kLine : n == kShadowIndex ? kShadow : RGB(0, 0, 0);
    }
    double GetShadowOffsetX() const override { return 4.0; }
    double GetShadowOffsetY() const override { return 4.0; }
    BOOL IsLayerColored(int n) const override { return n == kColoredLayer ? TRUE : FALSE; }
    COLORREF GetLayerColor(int) const override { return kLayer; }
};

// The colours of a 2 × 2 picture, top row first.
const COLORREF kQuadrants[4] = {kRed, kGreen, kBlue, kYellow};

COLORREF QuadrantColor(int x, int y)
{
    return kQuadrants[y * 2 + x];
}

class RasterPictureDraw : public ::testing::Test {
protected:
    RasterPictureDraw()
    {
        m_Page.m_Context.SetDocument(&m_Drawing);
        m_Page.m_Context.UpdateScale();
        m_Page.m_Context.SetInvalidRect(CDRect(-1000, -1000, 1000, 1000));
    }

    // A picture of pw × ph pixels coloured by color, in a box of w × h
    // pixels centred on (x, y) of the group, turned and flipped as asked,
    // without a border.
    CRasterPicture* AddPicture(CGroup* pGroup, int pw, int ph, const std::function<COLORREF(int, int)>& color,
                               double w, double h, double x, double y, double dAngle = 0, bool bFlipX = false,
                               bool bFlipY = false)
    {
        auto pOwned = std::make_unique<CRasterPicture>();
        CTransformCells* t = pOwned->GetTransformCells();
        t->Width.SetValue(w);
        t->Height.SetValue(h);
        t->PinX.SetValue(x);
        t->PinY.SetValue(y);
        t->LocPinX.SetValue(w / 2);
        t->LocPinY.SetValue(h / 2);
        t->Angle.SetValue(dAngle);
        t->FlipX.SetValue(bFlipX ? 1 : 0);
        t->FlipY.SetValue(bFlipY ? 1 : 0);
        pOwned->UpdateLocPinCache();
        CRasterPicture* pPicture = m_Page.Add(pGroup, std::move(pOwned));
        pPicture->SetBitmapHandle(pixeltest::PaintedBitmap(pw, ph, color), nullptr, 0, 0, FALSE);
        pPicture->GetLineStyle()->LinePattern = 0;
        pPicture->UpdateBounds();
        pPicture->UpdateHandles();
        return pPicture;
    }
    CRasterPicture* AddQuadrants(double w, double h, double x, double y, double dAngle = 0)
    {
        return AddPicture(m_Page.m_pRoot.get(), 2, 2, QuadrantColor, w, h, x, y, dAngle);
    }
    pixeltest::PixelCanvas& Canvas() { return m_Page.m_Canvas; }
    CDrawDevice* Device() { return m_Page.m_Context.GetDevice(); }

    CPictureDrawing m_Drawing;  // outlives the page's context
    drawtest::CDrawPage m_Page;
};

TEST_F(RasterPictureDraw, PixelsLandWhereTheFlipsOfShapeAndParentsPutThem)
{
    // An 8 × 8 box centred on the group's pin, so that a flipped group puts
    // it on the same pixels: x 96..103, y 71..78. Each picture pixel is 4 × 4
    // (the mirrored copies' whole steps would split a side of 6 as 4 and 2).
    struct Case {
        const char* id;
        bool groupFlipX, groupFlipY, flipX, flipY;
        int columnOfLeft, rowOfTop;  // the picture's column shown left, row shown on top
    };
    const Case cases[] = {
        {"plain", false, false, false, false, 0, 0},
        {"flip x", false, false, true, false, 1, 0},
        {"flip y", false, false, false, true, 0, 1},
        {"flip both", false, false, true, true, 1, 1},
        {"in a group flipped along x", true, false, false, false, 1, 0},
        {"flip x in a group flipped along x: the signs multiply", true, false, true, false, 0, 0},
        {"flip y in a group flipped along y", false, true, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        drawtest::CDrawGroup* pGroup = m_Page.AddMapGroup(0, 200, 150);
        pGroup->GetTransformCells()->FlipX.SetValue(c.groupFlipX ? 1 : 0);
        pGroup->GetTransformCells()->FlipY.SetValue(c.groupFlipY ? 1 : 0);
        CRasterPicture* pPicture =
            AddPicture(pGroup, 2, 2, QuadrantColor, 8, 8, 100, 75, 0, c.flipX, c.flipY);
        Canvas().Clear(kWhite);
        EXPECT_EQ(pPicture->Draw(), 1);
        for (int y = 71; y < 79; ++y)
            for (int x = 96; x < 104; ++x) {
                const int column = (x < 100) == (c.columnOfLeft == 0) ? 0 : 1;
                const int row = (y < 75) == (c.rowOfTop == 0) ? 0 : 1;
                ASSERT_EQ(Canvas().Pixel(x, y), QuadrantColor(column, row)) << x << ", " << y;
            }
        EXPECT_EQ(Canvas().PixelsNot(kWhite), pixeltest::Block(96, 71, 104, 79));
    }
}

TEST_F(RasterPictureDraw, InATurnedOrFlippedGroupAPictureDrawsAsItsPlacementOnThePage)
{
    // The picture's angle counts with the signs of the group's flips, plus
    // the group's angle; its mirrors multiply with the group's. Each case
    // draws the pixels of a picture placed that way on the page itself.
    struct Placement {
        double angle;
        bool flipX, flipY;
    };
    struct Case {
        const char* id;
        Placement group, inGroup, onPage;
    };
    const Case cases[] = {
        {"turned group", {0.5, false, false}, {0, false, false}, {0.5, false, false}},
        {"both turned", {0.5, false, false}, {0.25, false, false}, {0.75, false, false}},
        {"group flipped along x", {0, true, false}, {0.25, false, false}, {-0.25, true, false}},
        {"group flipped both ways", {0, true, true}, {0.25, false, false}, {0.25, true, true}},
        {"mirrored picture in a mirrored, turned group",
         {0.5, true, false},
         {0.25, true, false},
         {0.25, false, false}},
    };
    auto colours = [](int x, int y) { return RGB(x * 40, y * 50, 100 + x * y * 5); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        drawtest::CDrawGroup* pGroup = m_Page.AddMapGroup(0, 200, 150);
        CTransformCells* pCells = pGroup->GetTransformCells();
        pCells->Angle.SetValue(c.group.angle);
        pCells->FlipX.SetValue(c.group.flipX ? 1 : 0);
        pCells->FlipY.SetValue(c.group.flipY ? 1 : 0);
        CRasterPicture* pInGroup = AddPicture(pGroup, 6, 5, colours, 60, 40, 100, 75, c.inGroup.angle,
                                              c.inGroup.flipX, c.inGroup.flipY);
        CRasterPicture* pOnPage = AddPicture(m_Page.m_pRoot.get(), 6, 5, colours, 60, 40, 100, 75,
                                             c.onPage.angle, c.onPage.flipX, c.onPage.flipY);
        Canvas().Clear(kBeneath);
        EXPECT_EQ(pInGroup->Draw(), 1);
        const std::vector<COLORREF> inGroup = Canvas().Pixels();
        Canvas().Clear(kBeneath);
        EXPECT_EQ(pOnPage->Draw(), 1);
        EXPECT_TRUE(Canvas().Pixels() == inGroup);
    }
}

TEST_F(RasterPictureDraw, AMonochromePictureKeepsItsPixels)
{
    // An 8 × 2 one-bit bitmap (set bits white) through a one-bit packed DIB
    // and section, each pixel drawn 2 × 2, also mirrored both ways.
    const BYTE bits[] = {0xA6, 0, 0x59, 0};  // rows of whole 16-bit words
    for (bool bMirrored : {false, true}) {
        SCOPED_TRACE(bMirrored ? "mirrored" : "plain");
        CRasterPicture* pPicture = AddPicture(
            m_Page.m_pRoot.get(), 1, 1, [](int, int) { return kWhite; }, 16, 4, 18, 12, 0, bMirrored,
            bMirrored);
        pPicture->SetBitmapHandle(::CreateBitmap(8, 2, 1, 1, bits), nullptr, 0, 0, FALSE);
        Canvas().Clear(kBeneath);
        EXPECT_EQ(pPicture->Draw(), 1);
        int wrong = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x) {
                const int column = bMirrored ? 7 - x / 2 : x / 2;
                const int row = bMirrored ? 1 - y / 2 : y / 2;
                const bool set = (bits[row * 2] >> (7 - column) & 1) != 0;
                if (Canvas().Pixel(10 + x, 10 + y) != (set ? kWhite : RGB(0, 0, 0)) && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(RasterPictureDraw, AnExactZeroAngleTakesTheScaledCopyAndATinyOneTheTurnedCopy)
{
    // Two columns stretched to six: the scaled copy's rounded real step
    // gives pixel 3 the right column, the turned copy's whole step
    // (trunc(2 × 256 / 6 + 0.5) = 85, 3 × 85 >> 8 = 0) the left one.
    for (double dAngle : {0.0, 1e-6}) {
        SCOPED_TRACE(dAngle);
        Canvas().Clear(kWhite);
        CRasterPicture* pPicture = AddQuadrants(6, 6, 53, 53, dAngle);
        EXPECT_EQ(pPicture->Draw(), 1);
        EXPECT_EQ(Canvas().Pixel(50, 51), kRed);
        EXPECT_EQ(Canvas().Pixel(53, 51), dAngle == 0 ? kGreen : kRed);
        EXPECT_EQ(Canvas().Pixel(55, 51), kGreen);
    }
}

TEST_F(RasterPictureDraw, ATurnedPicturesCornersShowTheDrawingBeneathOrWhiteInAMetafile)
{
    struct Case {
        const char* id;
        int mode;
        COLORREF corner;
    };
    const Case cases[] = {
        {"screen", CDrawDevice::kDrawScreen, kBeneath},
        {"printer", CDrawDevice::kDrawPrinter, kBeneath},
        {"metafile", CDrawDevice::kDrawPicture, kWhite},
    };
    // A red square of 40 turned by 45 degrees about (100, 75): a diamond
    // whose bounding box runs from about (72, 47) to (128, 103).
    CRasterPicture* pPicture = AddPicture(
        m_Page.m_pRoot.get(), 4, 4, [](int, int) { return kRed; }, 40, 40, 100, 75, 0.7853981633974483);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Canvas().Clear(kBeneath);
        const int nOldMode = Device()->GetDrawMode();
        Device()->SetDrawMode(c.mode);
        EXPECT_EQ(pPicture->Draw(), 1);
        Device()->SetDrawMode(nOldMode);
        EXPECT_EQ(Canvas().Pixel(100, 75), kRed);
        EXPECT_EQ(Canvas().Pixel(75, 50), c.corner);
        EXPECT_EQ(Canvas().Pixel(125, 100), c.corner);
        // Outside the bounding box the device keeps its pixels.
        EXPECT_EQ(Canvas().Pixel(68, 75), kBeneath);
    }
}

TEST_F(RasterPictureDraw, AMetafileRecordsThePictureStretchedOverItsBoxWithWhiteCorners)
{
    // The diamond of the test above, recorded and played back on the
    // canvas at the screen's scale: the frame is the canvas in 0.01 mm at
    // 96 dots per inch.
    CRasterPicture* pPicture = AddPicture(
        m_Page.m_pRoot.get(), 4, 4, [](int, int) { return kRed; }, 40, 40, 100, 75, 0.7853981633974483);
    const RECT frame{0, 0, 200 * 2540 / 96, 150 * 2540 / 96};
    HDC hRecording = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    ASSERT_NE(hRecording, nullptr);
    {
        CDC recording;
        recording.Attach(hRecording);
        m_Page.m_Context.SetDC(&recording);
        Device()->SetDrawMode(CDrawDevice::kDrawPicture);
        EXPECT_EQ(pPicture->Draw(), 1);
        Device()->SetDrawMode(CDrawDevice::kDrawScreen);
        m_Page.m_Context.SetDC(&Canvas().m_dc);
        recording.Detach();
    }
    HENHMETAFILE hMetafile = CloseEnhMetaFile(hRecording);
    ASSERT_NE(hMetafile, nullptr);
    Canvas().Clear(kBeneath);
    const RECT target{0, 0, 200, 150};
    EXPECT_TRUE(PlayEnhMetaFile(Canvas().m_hdc, hMetafile, &target));
    DeleteEnhMetaFile(hMetafile);
    EXPECT_EQ(Canvas().Pixel(100, 75), kRed);
    EXPECT_EQ(Canvas().Pixel(76, 51), kWhite);
    EXPECT_EQ(Canvas().Pixel(124, 99), kWhite);
    EXPECT_EQ(Canvas().Pixel(66, 75), kBeneath);
}

TEST_F(RasterPictureDraw, AMetafilesNaturalSizeIsAtLeastOnePixel)
{
    // A box of one device pixel is 0.38 pixels at the screen's 96 dots per
    // inch: the picture is still made, of one pixel, and stretched over it.
    CRasterPicture* pPicture = AddPicture(
        m_Page.m_pRoot.get(), 3, 3, [](int, int) { return kRed; }, 1, 1, 40.5, 30.5);
    Device()->SetDrawMode(CDrawDevice::kDrawPicture);
    EXPECT_EQ(pPicture->Draw(), 1);
    Device()->SetDrawMode(CDrawDevice::kDrawScreen);
    EXPECT_EQ(Canvas().PixelsOf(kRed), pixeltest::Block(40, 30, 41, 31));
}

TEST_F(RasterPictureDraw, ABoxUnderHalfAPixelDrawsNothing)
{
    for (const bool bWide : {false, true}) {
        SCOPED_TRACE(bWide ? "too low" : "too narrow");
        CRasterPicture* pPicture = AddQuadrants(bWide ? 20 : 0.4, bWide ? 0.45 : 20, 50, 50);
        pPicture->SetShadowPattern(1);
        pPicture->GetLineStyle()->LinePattern = 1;
        Canvas().Clear(kWhite);
        EXPECT_EQ(pPicture->Draw(), 0);
        EXPECT_EQ(Canvas().PixelsNot(kWhite), pixeltest::PixelSet());
    }
}

TEST_F(RasterPictureDraw, TheShadowIsDrawnBeforeThePictureByTheShadowOffset)
{
    // A 10 × 10 picture at 20..29 casts a solid shadow 4 pixels down and
    // right: 24..33, of which the picture covers its own part.
    CRasterPicture* pPicture = AddPicture(
        m_Page.m_pRoot.get(), 1, 1, [](int, int) { return kBlue; }, 10, 10, 25, 25);
    pPicture->SetShadowPattern(1);
    pPicture->SetShadowColor(kShadowIndex);
    EXPECT_EQ(pPicture->Draw(), 1);
    EXPECT_EQ(Canvas().PixelsOf(kBlue), pixeltest::Block(20, 20, 30, 30));
    EXPECT_EQ(Canvas().Pixel(31, 31), kShadow);
    EXPECT_EQ(Canvas().Pixel(26, 32), kShadow);
    EXPECT_EQ(Canvas().Pixel(32, 22), kWhite);
}

TEST_F(RasterPictureDraw, TheBorderFollowsLinePatternWeightAndLayer)
{
    struct Case {
        const char* id;
        int pattern;
        int layer;
        COLORREF line;  // on the right edge, just outside the picture
    };
    const Case cases[] = {
        {"pattern 0: a null pen", 0, 0, kWhite},
        {"pattern 1, weight 0: one pixel", 1, 0, kLine},
        {"a coloured layer", 1, kColoredLayer, kLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Canvas().Clear(kWhite);
        CRasterPicture* pPicture = AddPicture(
            m_Page.m_pRoot.get(), 1, 1, [](int, int) { return kBlue; }, 10, 10, 25, 25);
        pPicture->GetLineStyle()->LinePattern = c.pattern;
        pPicture->GetLineStyle()->LineWeight = 0;
        pPicture->GetLineStyle()->LineColor = kLineIndex;
        pPicture->SetLayer(c.layer);
        EXPECT_EQ(pPicture->Draw(), 1);
        EXPECT_EQ(Canvas().Pixel(30, 25), c.line);
        EXPECT_EQ(Canvas().Pixel(31, 25), kWhite);
        EXPECT_EQ(Canvas().Pixel(25, 20), c.pattern == 0 ? kBlue : c.line);
        EXPECT_EQ(Canvas().Pixel(25, 21), kBlue);
    }
}

TEST_F(RasterPictureDraw, InsideTheClipBoxThePixelsAreThoseOfTheWholePicture)
{
    for (double dAngle : {0.0, 0.3}) {
        SCOPED_TRACE(dAngle);
        CRasterPicture* pPicture = AddPicture(
            m_Page.m_pRoot.get(), 7, 5, [](int x, int y) { return RGB(x * 30, y * 40, 200); }, 90, 60, 100,
            75, dAngle);
        Canvas().Clear(kBeneath);
        pPicture->Draw();
        const std::vector<COLORREF> whole = Canvas().Pixels();
        Canvas().Clear(kBeneath);
        CDC& dc = Canvas().m_dc;
        dc.IntersectClipRect(70, 60, 113, 81);
        pPicture->Draw();
        dc.SelectClipRgn(nullptr);
        const std::vector<COLORREF> clipped = Canvas().Pixels();
        int wrong = 0;
        for (int y = 0; y < Canvas().m_nHeight; ++y)
            for (int x = 0; x < Canvas().m_nWidth; ++x) {
                const bool inside = x >= 70 && x < 113 && y >= 60 && y < 81;
                const size_t i = size_t(y) * Canvas().m_nWidth + x;
                const COLORREF expected = inside ? whole[i] : kBeneath;
                if (clipped[i] != expected && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(RasterPictureDraw, AZoomedInPictureMakesOnlyWhatTheCanvasShows)
{
    // A box of 100,000 × 80,000 device pixels, far beyond what one section
    // may hold, centred on the 200 × 150 canvas: the part made is the
    // canvas's, each pixel the source pixel of the scaled copy's formula
    // (columns from the left, rows counted from the bottom).
    AddQuadrants(100000, 80000, 100, 75)->Draw();
    const int left = 100 - 50000, top = 75 - 40000;
    auto source = [](int i, int n, int count) { return int(i * (count * 256.0 / n) + 0.5) >> 8; };
    for (const POINT& p : {POINT{0, 0}, POINT{199, 0}, POINT{0, 149}, POINT{199, 149}, POINT{100, 75}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const int column = source(p.x - left, 100000, 2);
        const int rowFromBottom = source(80000 - 1 - (p.y - top), 80000, 2);
        EXPECT_EQ(Canvas().Pixel(p.x, p.y), QuadrantColor(column, 1 - rowFromBottom));
    }
    EXPECT_EQ(Canvas().PixelsOf(kWhite), pixeltest::PixelSet());
}

TEST_F(RasterPictureDraw, ABitmapHandedOverLaterIsTheOneDrawn)
{
    // The packed DIB kept from the first drawing is not the new bitmap's.
    CRasterPicture* pPicture = AddPicture(
        m_Page.m_pRoot.get(), 1, 1, [](int, int) { return kBlue; }, 10, 10, 25, 25);
    pPicture->Draw();
    EXPECT_EQ(Canvas().Pixel(25, 25), kBlue);
    pPicture->SetBitmapHandle(pixeltest::PaintedBitmap(1, 1, [](int, int) { return kYellow; }), nullptr, 0, 0,
                              FALSE);
    pPicture->Draw();
    EXPECT_EQ(Canvas().Pixel(25, 25), kYellow);
}

TEST_F(RasterPictureDraw, NothingIsDrawnWhileDraggedOrWithoutABitmap)
{
    CRasterPicture* pPicture = AddQuadrants(10, 10, 25, 25);
    pPicture->SetInteractionState(3);
    EXPECT_EQ(pPicture->Draw(), 0);
    pPicture->SetInteractionState(-1);
    pPicture->SetBitmapHandle(nullptr, nullptr, 0, 0, FALSE);
    pPicture->GetLineStyle()->LinePattern = 1;
    EXPECT_EQ(pPicture->Draw(), 1);
    EXPECT_EQ(Canvas().PixelsNot(kWhite), pixeltest::PixelSet());
}

}  // namespace
