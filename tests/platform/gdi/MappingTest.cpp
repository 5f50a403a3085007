// Mapping modes and world transforms on DCs: points mapped both ways in each
// mode, the extents the fixed and isotropic modes imply, refused extents and
// transforms, and drawing through a mapping against the same drawing made
// directly in device pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/gdi/GdiText.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

// The screen the tests run on: 1024 x 768 pixels, 271 x 203 mm.
constexpr int kHorzRes = 1024, kVertRes = 768, kHorzMm = 271, kVertMm = 203;

// Each case starts from a fresh DC: set installs the mapping, logical goes in, and device is the
// exact result expected from LPtoDP. The way back is compared only within a tolerance, because
// several logical points can share one pixel.
struct PointMapping {
    const char* id;
    std::function<void(HDC)> set;
    POINT logical;
    POINT device;
};

std::vector<PointMapping> Mappings()
{
    // The inner lambda copies mode, so the returned function stays valid after Mappings has
    // returned. The fixed modes all aim at one inch: 2540 hundredths of a millimetre are 25.4 mm,
    // and 25.4 * 1024 / 271 rounds to 96 px across. Half an inch down is 12.7 * 768 / 203, which
    // rounds to 48. The logical y values are negative because y grows upwards in these modes.
    auto fixed = [](int mode) { return [mode](HDC h) { SetMapMode(h, mode); }; };
    return {
        {"text with origins",
         [](HDC h) {
             // The window origin is subtracted and the viewport origin added: x is 20 - 5 + 10 =
             // 25, and y is 30 + 3 + 10 = 43.
             SetWindowOrgEx(h, 5, -3, nullptr);
             SetViewportOrgEx(h, 10, 10, nullptr);
         },
         {20, 30},
         {25, 43}},
        // 1024 px over 271 mm: 254 tenths of a millimetre are 95.98 px.
        {"lometric turns y up", fixed(MM_LOMETRIC), {254, -254}, {96, 96}},
        {"himetric", fixed(MM_HIMETRIC), {2540, -1270}, {96, 48}},
        {"loenglish", fixed(MM_LOENGLISH), {100, -50}, {96, 48}},
        {"hienglish", fixed(MM_HIENGLISH), {1000, -500}, {96, 48}},
        {"twips", fixed(MM_TWIPS), {1440, -720}, {96, 48}},
        {"anisotropic",
         [](HDC h) {
             // The mode has to be set before the extents, since the fixed modes and MM_TEXT ignore
             // new ones. Then x is 200 * 50 / 200 + 10 = 60 and y is 100 * 80 / 100 + 10 = 90.
             SetMapMode(h, MM_ANISOTROPIC);
             SetWindowExtEx(h, 200, 100, nullptr);
             SetViewportExtEx(h, 50, 80, nullptr);
             SetViewportOrgEx(h, 10, 10, nullptr);
         },
         {200, 100},
         {60, 90}},
        {"isotropic keeps the aspect",
         [](HDC h) {
             // The viewport extent comes last because isotropic mode fits it to the window extent.
             // The scales asked for are 0.5 across and 0.8 down; the smaller wins for both axes
             // and the sign of y is kept, so -80 acts as -50.
             SetMapMode(h, MM_ISOTROPIC);
             SetWindowExtEx(h, 100, 100, nullptr);
             SetViewportExtEx(h, 50, -80, nullptr);
         },
         {100, 100},
         {50, -50}},
        {"scaled extents",
         [](HDC h) {
             // Scaling turns the viewport extent (10, 10) into (10 * 3 / 1, 10 * 1 / 2) = (30, 5),
             // and the window origin moves to (2, 2). The point (12, 12) then gives (10 * 30 / 10,
             // 10 * 5 / 10) = (30, 5).
             SetMapMode(h, MM_ANISOTROPIC);
             SetWindowExtEx(h, 10, 10, nullptr);
             SetViewportExtEx(h, 10, 10, nullptr);
             ScaleViewportExtEx(h, 3, 1, 1, 2, nullptr);
             OffsetWindowOrgEx(h, 2, 2, nullptr);
         },
         {12, 12},
         {30, 5}},
        {"world transform turned a quarter",
         [](HDC h) {
             // Advanced mode must come first, or SetWorldTransform is refused. With x' = x * eM11
             // + y * eM21 + eDx and y' = x * eM12 + y * eM22 + eDy, the point (40, 0) goes to (60,
             // 40 + 10).
             SetGraphicsMode(h, GM_ADVANCED);
             XFORM xf{0, 1, -1, 0, 60, 10};
             SetWorldTransform(h, &xf);
         },
         {40, 0},
         {60, 50}},
        {"world transform under a page mapping",
         [](HDC h) {
             SetGraphicsMode(h, GM_ADVANCED);
             XFORM xf{1, 0, 0, 1, 5, 0};
             SetWorldTransform(h, &xf);
             XFORM twice{2, 0, 0, 2, 0, 0};
             // Right multiplication applies the doubling after the shift: (1, 1) moves to (6, 1),
             // doubles to (12, 2), and the page scale of 3 makes it (36, 6). Multiplying from the
             // left would double first and end at (21, 6), so this case also tells the two orders
             // apart.
             ModifyWorldTransform(h, &twice, MWT_RIGHTMULTIPLY);
             SetMapMode(h, MM_ANISOTROPIC);
             SetViewportExtEx(h, 3, 3, nullptr);
         },
         {1, 1},
         {36, 6}},
    };
}

}  // namespace

TEST(Mapping, PointsMapToDeviceAndBack)
{
    for (const PointMapping& m : Mappings()) {
        SCOPED_TRACE(m.id);
        PixelCanvas c(8, 8);
        m.set(c.m_hdc);
        POINT p = m.logical;
        ASSERT_TRUE(LPtoDP(c.m_hdc, &p, 1));
        EXPECT_EQ(p.x, m.device.x);
        EXPECT_EQ(p.y, m.device.y);
        // LPtoDP works in place, so p now holds the rounded device point and this call maps that
        // point back, not the original one.
        ASSERT_TRUE(DPtoLP(c.m_hdc, &p, 1));
        // Back within the rounding of one device pixel.
        POINT unit[2] = {{0, 0}, {1, 1}};
        // The distance between device points (0, 0) and (1, 1) in logical units is what one pixel
        // is worth, about 26 in himetric. The labs calls are needed because a flipped or turned
        // axis gives a negative step, and the floor of 1 covers mappings that enlarge, where a
        // pixel is less than one unit.
        DPtoLP(c.m_hdc, unit, 2);
        const long tolX = std::max<long>(1, std::labs(unit[1].x - unit[0].x));
        const long tolY = std::max<long>(1, std::labs(unit[1].y - unit[0].y));
        EXPECT_LE(std::labs(p.x - m.logical.x), tolX);
        EXPECT_LE(std::labs(p.y - m.logical.y), tolY);
    }
}

TEST(Mapping, ModesImplyTheirExtents)
{
    PixelCanvas c(8, 8);
    HDC h = c.m_hdc;
    // The rows run in order on one DC, and the anisotropic row depends on the isotropic one just
    // before it. Twips are 271 / 25.4 * 1440 = 15364 across. For isotropic, 1024 / 2710 is
    // slightly below 768 / 2030, so y becomes 2030 * 1024 / 2710 = 767. The next row expects -768
    // again: the shrunken extent is what isotropic mode reports, not what anisotropic mode
    // inherits.
    struct Row {
        const char* id;
        int mode;
        SIZE window;
        SIZE viewport;
    } rows[] = {
        {"lometric", MM_LOMETRIC, {kHorzMm * 10, kVertMm * 10}, {kHorzRes, -kVertRes}},
        {"himetric", MM_HIMETRIC, {kHorzMm * 100, kVertMm * 100}, {kHorzRes, -kVertRes}},
        {"twips", MM_TWIPS, {15364, 11509}, {kHorzRes, -kVertRes}},
        // The x scale is the smaller: y shrinks to it.
        {"isotropic starts as lometric", MM_ISOTROPIC, {kHorzMm * 10, kVertMm * 10}, {kHorzRes, -767}},
        {"anisotropic keeps what was in force",
         MM_ANISOTROPIC,
         {kHorzMm * 10, kVertMm * 10},
         {kHorzRes, -kVertRes}},
        {"text", MM_TEXT, {1, 1}, {1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        SetMapMode(h, r.mode);
        EXPECT_EQ(GetMapMode(h), r.mode);
        SIZE w{}, v{};
        ASSERT_TRUE(GetWindowExtEx(h, &w));
        ASSERT_TRUE(GetViewportExtEx(h, &v));
        EXPECT_EQ(w.cx, r.window.cx);
        EXPECT_EQ(w.cy, r.window.cy);
        EXPECT_EQ(v.cx, r.viewport.cx) << "isotropic reports the viewport extent in effect";
        EXPECT_EQ(v.cy, r.viewport.cy);
    }
    // Fixed modes ignore new extents.
    SetMapMode(h, MM_LOMETRIC);
    // The call reports success although it changes nothing, so the extent has to be read back to
    // see that the mode kept its own.
    EXPECT_TRUE(SetWindowExtEx(h, 7, 7, nullptr));
    SIZE w{};
    GetWindowExtEx(h, &w);
    EXPECT_EQ(w.cx, kHorzMm * 10);
}

TEST(Mapping, ZeroExtentsAndSingularTransformsAreRefused)
{
    PixelCanvas c(8, 8);
    HDC h = c.m_hdc;
    SetMapMode(h, MM_ANISOTROPIC);
    // A known valid extent goes in first, so that the check after the refusals can tell an
    // untouched extent from a partly changed one.
    SetWindowExtEx(h, 4, 4, nullptr);
    EXPECT_FALSE(SetWindowExtEx(h, 0, 5, nullptr));
    EXPECT_FALSE(SetViewportExtEx(h, 5, 0, nullptr));
    EXPECT_FALSE(ScaleWindowExtEx(h, 1, 0, 1, 1, nullptr)) << "zero denominator";
    // The arithmetic is in integers: 4 * 1 / 8 is 0, and a zero extent is refused just as if it
    // had been passed directly.
    EXPECT_FALSE(ScaleWindowExtEx(h, 1, 8, 1, 1, nullptr)) << "scaled to zero";
    SIZE w{};
    GetWindowExtEx(h, &w);
    EXPECT_EQ(w.cx, 4) << "refused changes leave the extent";
    EXPECT_EQ(w.cy, 4);

    // This matrix has determinant 1, so the graphics mode is the only ground for refusing it here;
    // the same matrix is accepted further down.
    XFORM turn{0, 1, -1, 0, 0, 0};
    EXPECT_FALSE(SetWorldTransform(h, &turn)) << "world transforms need GM_ADVANCED";
    EXPECT_EQ(SetGraphicsMode(h, GM_ADVANCED), GM_COMPATIBLE);
    // The determinant is 1 * 4 - 2 * 2 = 0, so the matrix has no inverse and device points could
    // not be mapped back.
    XFORM singular{1, 2, 2, 4, 0, 0};
    EXPECT_FALSE(SetWorldTransform(h, &singular));
    EXPECT_FALSE(ModifyWorldTransform(h, &turn, 7)) << "unknown mode";
    EXPECT_TRUE(SetWorldTransform(h, &turn));
    // A return of 0 means failure. The DC stays in advanced mode and keeps its transform, which
    // the elements read back below confirm.
    EXPECT_EQ(SetGraphicsMode(h, GM_COMPATIBLE), 0) << "not while the world is turned";
    XFORM got{};
    ASSERT_TRUE(GetWorldTransform(h, &got));
    EXPECT_EQ(got.eM12, 1.0f);
    EXPECT_EQ(got.eM21, -1.0f);
    // MWT_IDENTITY ignores the matrix argument, so null is allowed. Once the world is the identity
    // again, the switch back to compatible mode goes through and returns the mode being left.
    EXPECT_TRUE(ModifyWorldTransform(h, nullptr, MWT_IDENTITY));
    EXPECT_EQ(SetGraphicsMode(h, GM_COMPATIBLE), GM_ADVANCED);
}

TEST(Mapping, SaveDCKeepsTheMapping)
{
    PixelCanvas c(8, 8);
    HDC h = c.m_hdc;
    const int saved = SaveDC(h);
    SetMapMode(h, MM_ANISOTROPIC);
    SetViewportExtEx(h, 4, 4, nullptr);
    RestoreDC(h, saved);
    // If the anisotropic viewport extent of 4 had survived RestoreDC, 3 would map to 12.
    POINT p{3, 3};
    LPtoDP(h, &p, 1);
    EXPECT_EQ(p.x, 3) << "the restored DC maps as before";
}

namespace {

// A drawing at a scale: every coordinate, width and height times s.
using Drawing = std::function<void(HDC, int s)>;

// The same draw function runs twice, with s = 3 on a plain DC and s = 1 on a DC whose mapping
// enlarges by 3. A new case must multiply its lengths and coordinates by s, or the two pictures
// differ.
struct Case {
    const char* id;
    Drawing draw;
};

std::vector<Case> ScaledDrawings()
{
    return {
        {"cosmetic and wide lines",
         [](HDC h, int s) {
             // The first line uses the pen the DC starts with, whose width is not scaled by s. The
             // red pen is scaled: 6 px wide when drawn directly, and 2 logical units times 3
             // through the mapping.
             MoveToEx(h, 2 * s, 3 * s, nullptr);
             LineTo(h, 40 * s, 20 * s);
             HPEN pen = CreatePen(PS_SOLID, 2 * s, RGB(200, 0, 0));
             HGDIOBJ old = SelectObject(h, pen);
             MoveToEx(h, 5 * s, 25 * s, nullptr);
             LineTo(h, 45 * s, 28 * s);
             // The old pen goes back first, because a pen still selected into a DC must not be
             // deleted.
             SelectObject(h, old);
             DeleteObject(pen);
         }},
        {"rectangle, ellipse, round rectangle",
         [](HDC h, int s) {
             HGDIOBJ old = SelectObject(h, GetStockObject(GRAY_BRUSH));
             Rectangle(h, 1 * s, 1 * s, 15 * s, 12 * s);
             Ellipse(h, 18 * s, 2 * s, 40 * s, 14 * s);
             RoundRect(h, 2 * s, 16 * s, 30 * s, 30 * s, 8 * s, 6 * s);
             SelectObject(h, old);
         }},
        {"polygon and pie",
         [](HDC h, int s) {
             POINT p[3] = {{2 * s, 2 * s}, {30 * s, 8 * s}, {10 * s, 25 * s}};
             Polygon(h, p, 3);
             // The last two points only give directions from the centre (33, 20): the pie starts
             // towards the right end and runs counterclockwise to the ray through the box's top
             // left corner.
             Pie(h, 20 * s, 10 * s, 46 * s, 30 * s, 46 * s, 20 * s, 20 * s, 10 * s);
         }},
        {"rectangle fills and regions",
         [](HDC h, int s) {
             RECT r{3 * s, 3 * s, 20 * s, 10 * s};
             FillRect(h, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             // FillRgn takes the region in logical units, so its corners are multiplied by s like
             // other coordinates.
             HRGN rgn = CreateRectRgn(22 * s, 4 * s, 40 * s, 20 * s);
             FillRgn(h, rgn, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
             DeleteObject(rgn);
             // DSTINVERT needs no brush. The block lies below both fills, on white, so it comes
             // out black.
             PatBlt(h, 5 * s, 22 * s, 10 * s, 6 * s, DSTINVERT);
         }},
        {"clip rectangle",
         [](HDC h, int s) {
             // The corners are logical when passed in. The ellipse reaches past the clip on all
             // sides but is cut to it, and the clip can stay set because each case has its own
             // canvases.
             IntersectClipRect(h, 5 * s, 5 * s, 25 * s, 20 * s);
             Ellipse(h, 0, 0, 40 * s, 30 * s);
         }},
        {"stretched bitmap",
         [](HDC h, int s) {
             HBITMAP bm = pixeltest::PaintedBitmap(
                 6, 4, [](int x, int y) { return (x + y) % 2 ? RGB(250, 0, 0) : RGB(0, 0, 250); });
             // The source DC has a mapping of its own, so the source rectangle stays 6 x 4 without
             // s. Each source pixel becomes 2 * s units, which is 6 device pixels either way.
             HDC src = CreateCompatibleDC(h);
             HGDIOBJ old = SelectObject(src, bm);
             StretchBlt(h, 4 * s, 4 * s, 12 * s, 8 * s, src, 0, 0, 6, 4, SRCCOPY);
             // The bitmap is taken out of the source DC before either is deleted.
             SelectObject(src, old);
             DeleteDC(src);
             DeleteObject(bm);
         }},
        {"text",
         [](HDC h, int s) {
             LOGFONT lf{};
             // A negative height asks for the character height rather than the cell height, in
             // logical units: 27 px in both drawings.
             lf.lfHeight = -9 * s;
             std::strcpy(lf.lfFaceName, "Arial");
             lf.lfQuality = NONANTIALIASED_QUALITY;
             HFONT f = CreateFontIndirect(&lf);
             HGDIOBJ old = SelectObject(h, f);
             TextOut(h, 3 * s, 4 * s, "Map", 3);
             SelectObject(h, old);
             DeleteObject(f);
         }},
    };
}

}  // namespace

TEST(Mapping, DrawingThroughAScaleMatchesDrawingAtThatScale)
{
    // Three device pixels per logical unit, with origins, against the same
    // figures drawn in device pixels.
    for (const Case& c : ScaledDrawings()) {
        SCOPED_TRACE(c.id);
        PixelCanvas direct(144, 96), mapped(144, 96);
        // Both setups give the same formula: directly, x * 3 + 6 and y * 3 + 3; through the
        // mapping, (x + 2) * 3 and (y + 1) * 3. Logical x = 2 lands on pixel 12 both times.
        SetViewportOrgEx(direct.m_hdc, 6, 3, nullptr);
        c.draw(direct.m_hdc, 3);
        SetMapMode(mapped.m_hdc, MM_ANISOTROPIC);
        SetWindowExtEx(mapped.m_hdc, 1, 1, nullptr);
        SetViewportExtEx(mapped.m_hdc, 3, 3, nullptr);
        SetWindowOrgEx(mapped.m_hdc, -2, -1, nullptr);
        c.draw(mapped.m_hdc, 1);
        // Both DCs return to plain device coordinates before their pixels are read. SetMapMode
        // leaves the origins alone, so the window origin needs a reset of its own.
        SetViewportOrgEx(direct.m_hdc, 0, 0, nullptr);
        SetMapMode(mapped.m_hdc, MM_TEXT);
        SetWindowOrgEx(mapped.m_hdc, 0, 0, nullptr);
        EXPECT_EQ(direct.Pixels(), mapped.Pixels()) << "direct:\n"
                                                    << direct.Picture() << "mapped:\n"
                                                    << mapped.Picture();
    }
}

TEST(Mapping, AFlippedAxisDrawsTheMirroredFigure)
{
    // y up from the bottom edge: a rectangle at logical y 2..10 covers device
    // rows from the bottom.
    PixelCanvas direct(32, 32), mapped(32, 32);
    HGDIOBJ oldBrush = SelectObject(direct.m_hdc, GetStockObject(BLACK_BRUSH));
    Rectangle(direct.m_hdc, 4, 22, 20, 30);
    SelectObject(mapped.m_hdc, GetStockObject(BLACK_BRUSH));
    SetMapMode(mapped.m_hdc, MM_ANISOTROPIC);
    SetViewportExtEx(mapped.m_hdc, 1, -1, nullptr);
    // Device y is 32 - y, so logical 10 becomes row 22 and logical 2 becomes row 30, the top and
    // bottom of the direct rectangle.
    SetViewportOrgEx(mapped.m_hdc, 0, 32, nullptr);
    Rectangle(mapped.m_hdc, 4, 10, 20, 2);
    SetMapMode(mapped.m_hdc, MM_TEXT);
    SetViewportOrgEx(mapped.m_hdc, 0, 0, nullptr);
    SelectObject(direct.m_hdc, oldBrush);
    EXPECT_EQ(direct.Pixels(), mapped.Pixels()) << direct.Picture() << mapped.Picture();
}

TEST(Mapping, ATurnedWorldTurnsFiguresAndWidthZeroPensStayOnePixel)
{
    // A quarter turn: the rectangle (0,0)-(20,10) lands on (30,0)-(20,20),
    // drawn as the polygon of its turned corners.
    PixelCanvas direct(48, 48), turned(48, 48);
    // The transform gives x' = 30 - y and y' = x. These are the images of (0,0), (20,0), (20,10)
    // and (0,10), in that order.
    POINT corners[4] = {{30, 0}, {30, 20}, {20, 20}, {20, 0}};
    Polygon(direct.m_hdc, corners, 4);
    SetGraphicsMode(turned.m_hdc, GM_ADVANCED);
    XFORM xf{0, 1, -1, 0, 30, 0};
    SetWorldTransform(turned.m_hdc, &xf);
    Rectangle(turned.m_hdc, 0, 0, 20, 10);
    ModifyWorldTransform(turned.m_hdc, nullptr, MWT_IDENTITY);
    EXPECT_EQ(direct.Pixels(), turned.Pixels()) << direct.Picture() << turned.Picture();

    // Scaled by 4, a width-0 pen is still one pixel, a width-1 pen four.
    PixelCanvas thin(48, 48);
    SetGraphicsMode(thin.m_hdc, GM_ADVANCED);
    XFORM four{4, 0, 0, 4, 0, 0};
    SetWorldTransform(thin.m_hdc, &four);
    // This line falls at device row 8 and the one with the created pen around row 32, both from x
    // = 4 to 40. Column 20 therefore crosses both, and row 20 separates the two counts below.
    MoveToEx(thin.m_hdc, 1, 2, nullptr);
    LineTo(thin.m_hdc, 10, 2);
    HPEN one = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(thin.m_hdc, one);
    MoveToEx(thin.m_hdc, 1, 8, nullptr);
    LineTo(thin.m_hdc, 10, 8);
    SelectObject(thin.m_hdc, old);
    DeleteObject(one);
    ModifyWorldTransform(thin.m_hdc, nullptr, MWT_IDENTITY);
    int rowsThin = 0, rowsWide = 0;
    for (int y = 0; y < 48; ++y) {
        rowsThin += thin.Pixel(20, y) != pixeltest::kWhite && y < 20;
        rowsWide += thin.Pixel(20, y) != pixeltest::kWhite && y >= 20;
    }
    EXPECT_EQ(rowsThin, 1);
    EXPECT_EQ(rowsWide, 4);
}
