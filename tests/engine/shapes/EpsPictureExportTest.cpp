// The pictures of the EPS export: the exact text of a raster picture with
// its shadow and frame, and of an embedded object and a metafile picture
// captured on the light grey background; pictures without a bitmap; a
// capture too large for the picture limits made at a lower zoom in the same
// place; the written files rendered by Ghostscript with the colours checked;
// and DIBs turned into RGB rows.
#include "engine/shapes/EpsPictureExport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PackedDib.h"
#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptWriter.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/engine/shapes/VectorPicturePage.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/render/PostScriptTestUtil.h"
#include "tests/support/render/TestEmbeddedItem.h"

namespace {

using pstestutil::Crlf;

// The writer fixture's page: page (x, y) is the point (x * 72/254,
// 720 - y * 72/254). 254 page units are 72 points.
constexpr double kUnitsPerPoint = 254.0 / 72.0;
// The document's shadow offset: 10 points right and down.
constexpr double kShadowOffset = 10 * kUnitsPerPoint;

// The drawing of the shapes: its shadow offset (the bounds grow by it) and
// the tests' item host.
class CEpsDrawing : public drawtest::CLayerDrawing {
public:
    CEmbeddedItemHost* GetItemHost() const override { return m_pHost; }
    double GetShadowOffsetX() const override { return kShadowOffset; }
    double GetShadowOffsetY() const override { return kShadowOffset; }

    CEmbeddedItemHost* m_pHost = nullptr;  // not owned
};

// The colours of a 2 × 2 picture, top row first: red, green, blue, yellow.
COLORREF QuadrantColor(int x, int y)
{
    const COLORREF colors[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    return colors[y * 2 + x];
}

class EpsPictureExport : public pstestutil::PsWriterTest {
protected:
    void SetUp() override
    {
        PsWriterTest::SetUp();
        m_Drawing.m_pHost = &m_Host;
        m_Page.m_Context.SetDocument(&m_Drawing);
        m_Page.m_Context.UpdateScale();
    }

    // A 2 × 2 picture in a box of 72 × 36 points whose top left corner is
    // the point (72, 648), with a blue frame 1 mm wide and a solid purple
    // shadow.
    CRasterPicture* AddPicture()
    {
        auto pOwned = std::make_unique<CRasterPicture>();
        CTransformCells& cells = *pOwned->GetTransformCells();
        cells.Width.SetValue(254);
        cells.Height.SetValue(127);
        cells.LocPinX.SetValue(127);
        cells.LocPinY.SetValue(63.5);
        cells.PinX.SetValue(254 + 127);
        cells.PinY.SetValue(254 + 63.5);
        pOwned->UpdateLocPinCache();
        CRasterPicture* pPicture = m_Page.Add(m_Page.m_pRoot.get(), std::move(pOwned));
        pPicture->SetBitmapHandle(pixeltest::PaintedBitmap(2, 2, QuadrantColor), nullptr, 0, 0, FALSE);
        CLineFormat& line = *pPicture->GetLineFormat();
        line.LinePattern = 1;
        line.LineColor = kBlue;
        line.LineWeight = 10;
        pPicture->GetFillRecord()->ShadowPattern = 1;
        pPicture->GetFillRecord()->ShadowColor = kPurple;
        pPicture->UpdateBounds();
        return pPicture;
    }

    // An embedded object whose item paints blue, sized from its extent
    // (0.01 mm), its top left corner at the page point (254, 254), without
    // a line or a shadow.
    COleObj* AddObject(SIZE extent)
    {
        auto pOwned = std::make_unique<COleObj>();
        CTestEmbeddedItem* pItem = m_Host.NewItem(CString("object"), extent);
        pOwned->SetClientItem(pItem);
        COleObj* pObject = m_Page.Add(m_Page.m_pRoot.get(), std::move(pOwned));
        pObject->ResetTransformFormulas();
        CTransformCells& cells = *pObject->GetTransformCells();
        cells.PinX.SetValue(254 + cells.Width.GetValue() / 2);
        cells.PinY.SetValue(254 + cells.Height.GetValue() / 2);
        pObject->GetLineFormat()->LinePattern = 0;
        pObject->GetFillRecord()->FillPattern = 0;
        pObject->GetFillRecord()->ShadowPattern = 0;
        pObject->ResetHandles();
        pObject->UpdateBounds();
        pObject->UpdateHandles();
        return pObject;
    }

    // A metafile picture of w × h page units (its placeable box at 254 units
    // an inch), its left half red and its right half blue (drawn in a
    // window of w / 2.5 × h / 2.5 units, one a screen pixel),
    // its top left corner at the page point (254, 254).
    CVectorPictureMF* AddMetafilePicture(int w, int h)
    {
        CVectorPictureMF* pPicture = m_Page.Add(m_Page.m_pRoot.get(), std::make_unique<CVectorPictureMF>());
        pPicture->PlaceAt(254 + w / 2.0, 254 + h / 2.0);
        const std::string bytes =
            metapictest::PlaceableBytes({.right = int16_t(w), .bottom = int16_t(h), .nUnitsPerInch = 254})
            + metapictest::WmfBytes(metapictest::TwoHalves(w * 2 / 5, h * 2 / 5));
        EXPECT_TRUE(metapictest::LoadBytes(*pPicture, bytes));
        pPicture->GetLineFormat()->LinePattern = 0;
        pPicture->UpdateBounds();
        pPicture->UpdateHandles();
        return pPicture;
    }

    std::string ExportBody(CPaint* pShape)
    {
        return Body(
            Export([&] { ExportPicturePostScript(pShape, kShadowOffset, kShadowOffset, &m_Drawing, 0); }));
    }

    // Renders the file written last and checks the colour at each point
    // (points from the bottom left of the page Ghostscript puts the drawing
    // on).
    struct RenderedPoint {
        const char* id;
        int x, y;
        long expected;
    };
    void ExpectRendered(const std::vector<RenderedPoint>& points)
    {
        const std::string png = m_strDir + "/rendered.png";
        ASSERT_TRUE(pstestutil::RenderPng(m_strPath, png));
        const pstestutil::PngPixels pixels(png);
        ASSERT_TRUE(pixels.IsValid());
        for (const RenderedPoint& point : points) {
            SCOPED_TRACE(point.id);
            const long pixel = pixels.At(point.x, pixels.Height() - 1 - point.y);
            EXPECT_EQ(point.expected, pixel) << std::hex << pixel;
        }
    }

    CTestItemHost m_Host;
    CEpsDrawing m_Drawing;  // outlives the page's context
    drawtest::CDrawPage m_Page;
};

// The picture's shadow, its frame's path and the image text of the 2 × 2
// quadrants.
const char* const kShadowFill = "newpath\n"
                                "0.1 setlinewidth\n"
                                "0.501961 0 1 setrgbcolor\n"
                                "82 638 moveto \n"
                                "154 638  lineto\n"
                                "154 602  lineto\n"
                                "82 602  lineto\n"
                                "82 638  lineto\n"
                                "closepath\n"
                                "eofill\n";
const char* const kQuadrantImage = "gsave\n"
                                   "     72 612 translate\n"
                                   "     72 36 scale\n"
                                   "     2 2 8 [ 2 0 0 -2 0 2 ]\n"
                                   "    {  currentfile\n"
                                   "       6 string readhexstring pop\n"
                                   "    }\n"
                                   "    false 3\n"
                                   "    colorimage\n"
                                   "    FF000000FF00\n"
                                   "    0000FFFFFF00\n"
                                   "grestore\n";
const char* const kFrameStroke = "newpath\n"
                                 "2.83465 setlinewidth\n"
                                 "0 0 1 setrgbcolor\n"
                                 "[ ] 0 setdash\n"
                                 "72 648 moveto \n"
                                 "144 648  lineto\n"
                                 "144 612  lineto\n"
                                 "72 612  lineto\n"
                                 "72 648  lineto\n"
                                 "closepath\n"
                                 "stroke\n";

TEST_F(EpsPictureExport, RasterPictureWritesShadowImageThenFrame)
{
    CRasterPicture* pPicture = AddPicture();
    EXPECT_EQ(Crlf(std::string(kShadowFill) + kQuadrantImage + kFrameStroke), ExportBody(pPicture));

    ExpectRendered({
        {"top-left-red", 90, 639, 0xFF0000},
        {"top-right-green", 126, 639, 0x00FF00},
        {"bottom-left-blue", 90, 621, 0x0000FF},
        {"bottom-right-yellow", 126, 621, 0xFFFF00},
        {"shadow-right", 150, 620, 0x8000FF},
        {"shadow-below", 110, 605, 0x8000FF},
        {"frame-top", 108, 648, 0x0000FF},
        {"outside", 60, 630, 0xFFFFFF},
    });
}

TEST_F(EpsPictureExport, PictureWithoutBitmapKeepsShadowAndFrame)
{
    CRasterPicture* pPicture = AddPicture();
    pPicture->ReleaseImage();
    EXPECT_EQ(Crlf(std::string(kShadowFill) + kFrameStroke), ExportBody(pPicture));
}

TEST_F(EpsPictureExport, EmbeddedObjectIsItsCaptureOnTheLightGreyBackground)
{
    // 10 × 5 page units, 4 × 2 screen pixels, captured with one pixel more
    // each way (the right and bottom edges): the last column and row show
    // the background. No shadow and no frame.
    COleObj* pObject = AddObject(SIZE{100, 50});
    const std::string expected = "gsave\n"
                                 "     72 646.583 translate\n"
                                 "     2.83465 1.41732 scale\n"
                                 "     5 3 8 [ 5 0 0 -3 0 3 ]\n"
                                 "    {  currentfile\n"
                                 "       15 string readhexstring pop\n"
                                 "    }\n"
                                 "    false 3\n"
                                 "    colorimage\n"
                                 "    0000FF0000FF0000FF0000FFFAFAFA\n"
                                 "    0000FF0000FF0000FF0000FFFAFAFA\n"
                                 "    FAFAFAFAFAFAFAFAFAFAFAFAFAFAFA\n"
                                 "grestore\n";
    EXPECT_EQ(Crlf(expected), ExportBody(pObject));
    // The shape draws in its own view context again.
    EXPECT_EQ(&m_Page.m_Context, pObject->GetViewContext());
}

TEST_F(EpsPictureExport, RenderedEmbeddedObjectFillsItsFrame)
{
    // 72 × 36 points from the point (72, 648) down.
    COleObj* pObject = AddObject(SIZE{2540, 1270});
    ExportBody(pObject);
    ExpectRendered({{"middle", 108, 630, 0x0000FF},
                    {"near-top-left", 74, 646, 0x0000FF},
                    {"above", 108, 660, 0xFFFFFF},
                    {"right", 160, 630, 0xFFFFFF}});
}

TEST_F(EpsPictureExport, ObjectWhoseItemFailsToDrawShowsThePlaceholder)
{
    COleObj* pObject = AddObject(SIZE{100, 50});
    static_cast<CTestEmbeddedItem*>(pObject->GetClientItem())->m_bFailDraw = true;
    // The capture shows the grey placeholder, not the item's picture; it is
    // still a picture.
    const std::string body = ExportBody(pObject);
    EXPECT_EQ(std::string::npos, body.find("    FAFAFAFAFAFAFAFAFAFAFAFAFAFAFA\r\n")) << body;
    EXPECT_EQ(std::string::npos, body.find("0000FF")) << body;
}

TEST_F(EpsPictureExport, CaptureBeyondThePictureLimitsIsMadeAtALowerZoom)
{
    // 90000 page units wide: 36001 screen pixels at zoom 1, more than a
    // picture's side may have. The capture keeps the shape's proportions
    // within the limits, and the image keeps the shape's place and size.
    COleObj* pObject = AddObject(SIZE{900000, 100});
    HBITMAP hBitmap = CaptureShapeBitmap(pObject, &m_Drawing, 0);
    ASSERT_NE(nullptr, hBitmap);
    BITMAP info{};
    ASSERT_NE(0, ::GetObject(hBitmap, sizeof info, &info));
    EXPECT_LE(info.bmWidth, kMaxImageSide);
    EXPECT_GT(info.bmWidth, kMaxImageSide - 100);
    EXPECT_TRUE(ImageSizeAllowed(info.bmWidth, info.bmHeight));
    EXPECT_EQ(5, info.bmHeight);
    EXPECT_EQ(RGB(0, 0, 255), pixeltest::BitmapPixel(hBitmap, info.bmWidth / 2, 1));
    EXPECT_EQ(RGB(250, 250, 250), pixeltest::BitmapPixel(hBitmap, info.bmWidth / 2, info.bmHeight - 1));
    ::DeleteObject(hBitmap);

    const std::string body = ExportBody(pObject);
    EXPECT_NE(std::string::npos, body.find("     72 645.165 translate\r\n     25511.8 2.83465 scale\r\n"))
        << body.substr(0, 200);
    ExpectRendered({{"on-the-page", 300, 646, 0x0000FF}});
}

TEST_F(EpsPictureExport, MetafilePictureIsItsCaptureOnTheLightGreyBackground)
{
    // 20 × 10 page units, 8 × 4 screen pixels and one more each way.
    CVectorPictureMF* pPicture = AddMetafilePicture(20, 10);
    const std::string row = "FF0000FF0000FF0000FF00000000FF0000FF0000FF0000FFFAFAFA\n";
    const std::string expected = "gsave\n"
                                 "     72 645.165 translate\n"
                                 "     5.66929 2.83465 scale\n"
                                 "     9 5 8 [ 9 0 0 -5 0 5 ]\n"
                                 "    {  currentfile\n"
                                 "       27 string readhexstring pop\n"
                                 "    }\n"
                                 "    false 3\n"
                                 "    colorimage\n"
                                 "    "
        + row + "    " + row + "    " + row + "    " + row
        + "    FAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFAFA\n"
          "grestore\n";
    EXPECT_EQ(Crlf(expected), ExportBody(pPicture));
}

TEST_F(EpsPictureExport, RenderedMetafilePictureShowsBothHalves)
{
    // 72 × 36 points from the point (72, 648) down.
    CVectorPictureMF* pPicture = AddMetafilePicture(254, 127);
    ExportBody(pPicture);
    ExpectRendered({{"left-half", 90, 630, 0xFF0000},
                    {"right-half", 126, 630, 0x0000FF},
                    {"above", 108, 660, 0xFFFFFF},
                    {"right", 160, 630, 0xFFFFFF}});
}

// --- DibToRgbRows -----------------------------------------------------------

// A moveable block holding the bytes.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (hBlock != nullptr) {
        std::memcpy(::GlobalLock(hBlock), bytes.data(), bytes.size());
        ::GlobalUnlock(hBlock);
    }
    return hBlock;
}

// A packed DIB: the info header, then the rows as given (bottom-up).
std::string Dib(const bytetest::DibFields& fields, const std::string& rest)
{
    return bytetest::DibInfoHeader(fields).Str() + rest;
}

TEST(DibToRgbRows, TurnsBottomUpBgrRowsIntoTopDownRgb)
{
    // 3 × 2 pixels: rows of 9 bytes padded to 12; the bottom row first.
    const std::string bottom = bytetest::Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0});
    const std::string top = bytetest::Bytes({10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0});
    int width = -1;
    int height = -1;
    std::unique_ptr<BYTE[]> rows =
        DibToRgbRows(BlockOf(Dib({.width = 3, .height = 2, .bits = 24}, bottom + top)), width, height);
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(3, width);
    EXPECT_EQ(2, height);
    const std::string expected =
        bytetest::Bytes({12, 11, 10, 15, 14, 13, 18, 17, 16, 3, 2, 1, 6, 5, 4, 9, 8, 7});
    EXPECT_EQ(expected, std::string(reinterpret_cast<const char*>(rows.get()), expected.size()));
}

TEST(DibToRgbRows, RefusesWhatIsNotAWhole24BitDib)
{
    const std::string row = bytetest::Bytes({1, 2, 3, 0});
    const struct {
        const char* id;
        std::string bytes;
    } cases[] = {
        {"8-bit", Dib({.width = 1, .height = 1, .bits = 8, .clrUsed = 2}, std::string(8, '\0') + row)},
        {"rows-cut-short", Dib({.width = 1, .height = 2, .bits = 24}, row)},
        {"top-down", Dib({.width = 1, .height = -1, .bits = 24}, row)},
        {"header-cut", Dib({.width = 1, .height = 1, .bits = 24}, row).substr(0, 30)},
        {"too-wide", Dib({.width = kMaxImageSide + 1, .height = 1, .bits = 24}, row)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        int width = -1;
        int height = -1;
        EXPECT_EQ(nullptr, DibToRgbRows(BlockOf(c.bytes), width, height));
        EXPECT_EQ(0, width);
        EXPECT_EQ(0, height);
    }
    int width = -1;
    int height = -1;
    EXPECT_EQ(nullptr, DibToRgbRows(nullptr, width, height));
    EXPECT_EQ(0, width);
}

}  // namespace
