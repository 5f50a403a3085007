// Raster operations on real pixels: every binary mode against its formula,
// drawing twice with the self-inverse modes restores the image exactly, and
// the ternary codes of the blits against a per-bit reference, with GDI's
// monochrome/colour conversions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/PixelColors.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::kBlack;
using pixeltest::kWhite;
using pixeltest::PixelCanvas;

namespace {

// The per-bit reference of a ternary code: bit i of the result is bit
// (P << 2 | S << 1 | D) of the code's table.
COLORREF Rop3Reference(DWORD rop, COLORREF p, COLORREF s, COLORREF d)
{
    // Only 24 bits are walked because the top byte of an RGB COLORREF is zero, so r leaves that
    // byte zero as well.
    COLORREF r = 0;
    for (int bit = 0; bit < 24; ++bit) {
        // The table sits in bits 16 to 23 of the code, and the low word plays no part here. For
        // SRCAND (0x008800C6) the table is 0x88, with bits 3 and 7 set: P=0, S=1, D=1 gives index
        // 3 and a result bit of 1, while S=1, D=0 gives index 2 and a 0.
        int idx = int((p >> bit) & 1) << 2 | int((s >> bit) & 1) << 1 | int((d >> bit) & 1);
        r |= COLORREF((rop >> (16 + idx)) & 1) << bit;
    }
    return r;
}

TEST(GdiRop, EveryBinaryModeFollowsItsTruthTable)
{
    // R2 mode n's table is n - 1, indexed by (P << 1 | D), bit by bit.
    const COLORREF pens[] = {RGB(0x12, 0x34, 0x56), kWhite, kBlack};
    const COLORREF dests[] = {RGB(0xF0, 0x0F, 0xA5), kBlack, RGB(0x80, 0x01, 0xFE)};
    // The R2 modes run without gaps from 1 to 16, so mode - 1 covers each possible four-bit table
    // once. R2_XORPEN is 7, its table is 6 (binary 0110), and a result bit is set just where pen
    // and destination differ.
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode)
        for (COLORREF p : pens)
            for (COLORREF d : dests) {
                SCOPED_TRACE("mode " + std::to_string(mode));
                // A new canvas for each combination keeps results apart. It starts out white,
                // which the check on pixel 2 relies on.
                PixelCanvas c(4, 1);
                SetPixel(c.m_hdc, 1, 0, d);
                HPEN pen = CreatePen(PS_SOLID, 1, p);
                HGDIOBJ old = SelectObject(c.m_hdc, pen);
                SetROP2(c.m_hdc, mode);
                // LineTo leaves out its end point, so a line from x=1 to x=2 touches one pixel.
                // That pixel shows the mode applied exactly once to the known value d.
                MoveToEx(c.m_hdc, 1, 0, nullptr);
                LineTo(c.m_hdc, 2, 0);
                COLORREF want = 0;
                for (int bit = 0; bit < 24; ++bit) {
                    int idx = int((p >> bit) & 1) << 1 | int((d >> bit) & 1);
                    want |= COLORREF(((mode - 1) >> idx) & 1) << bit;
                }
                EXPECT_EQ(GetPixel(c.m_hdc, 1, 0), want);
                EXPECT_EQ(GetPixel(c.m_hdc, 2, 0), kWhite);  // last pixel excluded
                // The pen has to leave the DC before it is deleted, as GDI does not free a pen
                // that is still selected.
                SelectObject(c.m_hdc, old);
                DeleteObject(pen);
            }
}

// Drawing operations swept over shapes, pens and self-inverse modes.
struct Shape {
    const char* id;
    // The drawing is held as a callable on a DC so that the test can run the identical call twice.
    std::function<void(HDC)> draw;
};

TEST(GdiRop, DrawingTwiceWithSelfInverseModesRestoresThePixels)
{
    // The star and Bezier lambdas below capture these arrays by reference, so the arrays must
    // outlive the shapes table.
    POINT star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    POINT bez[] = {{2, 30}, {10, 2}, {30, 2}, {37, 30}, {20, 38}, {5, 20}, {3, 3}};
    const Shape shapes[] = {
        {"line",
         [](HDC h) {
             MoveToEx(h, 3, 4, nullptr);
             LineTo(h, 35, 27);
         }},
        {"polyline",
         [](HDC h) {
             POINT p[] = {{1, 1}, {30, 5}, {5, 30}, {35, 35}, {1, 1}};
             Polyline(h, p, 5);
         }},
        {"rectangle", [](HDC h) { Rectangle(h, 4, 5, 30, 25); }},
        {"thin rectangle", [](HDC h) { Rectangle(h, 4, 5, 5, 25); }},
        {"ellipse", [](HDC h) { Ellipse(h, 2, 3, 37, 30); }},
        {"roundrect", [](HDC h) { RoundRect(h, 2, 3, 37, 30, 12, 9); }},
        {"star", [&star](HDC h) { Polygon(h, star, 5); }},
        {"pie", [](HDC h) { Pie(h, 2, 2, 38, 38, 38, 20, 2, 30); }},
        {"chord", [](HDC h) { Chord(h, 2, 2, 38, 38, 38, 20, 2, 30); }},
        {"arc", [](HDC h) { Arc(h, 2, 2, 38, 38, 38, 20, 2, 30); }},
        {"bezier", [&bez](HDC h) { PolyBezier(h, bez, 7); }},
    };
    // A width of 0 gives a one-pixel line, and the dotted style keeps width 1 because PS_DOT shows
    // its gaps only on thin pens.
    struct PenRow {
        const char* id;
        int style, width;
    } pens[] = {{"thin", PS_SOLID, 0},
                {"dotted", PS_DOT, 1},
                {"wide", PS_SOLID, 5},
                {"inside", PS_INSIDEFRAME, 4}};
    // Each mode undoes itself when pen and destination meet again. Take a destination byte 0x0F
    // and a pen byte 0x5A: XOR gives 0x55, then 0x0F again; NOTXOR gives 0xAA, then 0x0F again.
    // R2_NOT ignores the pen and flips the bits twice.
    const int modes[] = {R2_XORPEN, R2_NOT, R2_NOTXORPEN};
    for (const Shape& s : shapes)
        for (const PenRow& pr : pens)
            for (int mode : modes)
                for (bool hatch : {false, true}) {
                    SCOPED_TRACE(std::string(s.id) + " " + pr.id + " mode " + std::to_string(mode)
                                 + (hatch ? " hatched" : ""));
                    PixelCanvas c(40, 40);
                    c.FillNoise(7);
                    std::vector<COLORREF> before = c.Pixels();
                    HPEN pen = CreatePen(pr.style, pr.width, RGB(0x5A, 0xC3, 0x3C));
                    HBRUSH brush = hatch ? CreateHatchBrush(HS_DIAGCROSS, RGB(0x11, 0x22, 0x33))
                                         : CreateSolidBrush(RGB(0xA0, 0x0B, 0x70));
                    HGDIOBJ oldPen = SelectObject(c.m_hdc, pen), oldBrush = SelectObject(c.m_hdc, brush);
                    SetROP2(c.m_hdc, mode);
                    // With an opaque background the gaps of the dotted pen and of the hatch are
                    // painted in the background colour through the same mode, so they have to
                    // cancel out too.
                    SetBkMode(c.m_hdc, OPAQUE);
                    SetBkColor(c.m_hdc, RGB(0x0F, 0xF0, 0x55));
                    s.draw(c.m_hdc);
                    std::vector<COLORREF> once = c.Pixels();
                    // Nothing in the DC is changed between the two draws. The image comes back
                    // only if the second pass hits the same pixels with the same colours,
                    // including where dashes and hatch lines fall.
                    s.draw(c.m_hdc);
                    // Without this check an operation that draws nothing would pass the restore
                    // test.
                    EXPECT_NE(once, before);
                    EXPECT_EQ(c.Pixels(), before);
                    SelectObject(c.m_hdc, oldPen);
                    SelectObject(c.m_hdc, oldBrush);
                    DeleteObject(pen);
                    DeleteObject(brush);
                }
}

TEST(GdiRop, InvertingBlitsTwiceRestoreThePixels)
{
    // The rows share one canvas and one before picture. That works because each row applies its
    // operation twice and so hands the next row the original pixels.
    PixelCanvas c(24, 24), src(24, 24);
    c.FillNoise(3);
    src.FillNoise(4);
    std::vector<COLORREF> before = c.Pixels();
    // A hatched brush makes PATINVERT depend on pattern alignment: the second call must lay the
    // hatch on the same pixels as the first.
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(c.m_hdc, brush);
    struct Row {
        const char* id;
        std::function<void()> op;
    } rows[] = {
        {"PatBlt DSTINVERT", [&] { PatBlt(c.m_hdc, 3, 4, 15, 12, DSTINVERT); }},
        {"PatBlt PATINVERT", [&] { PatBlt(c.m_hdc, 3, 4, 15, 12, PATINVERT); }},
        {"BitBlt SRCINVERT", [&] { BitBlt(c.m_hdc, 2, 1, 20, 20, src.m_hdc, 3, 2, SRCINVERT); }},
        {"InvertRect",
         [&] {
             RECT rc{1, 2, 20, 22};
             InvertRect(c.m_hdc, &rc);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        r.op();
        EXPECT_NE(c.Pixels(), before);
        r.op();
        EXPECT_EQ(c.Pixels(), before);
    }
    SelectObject(c.m_hdc, old);
    DeleteObject(brush);
}

TEST(GdiRop, BlitsCombinePatternSourceAndDestinationPerPixel)
{
    // The codes that ignore the source, such as PATCOPY and BLACKNESS, also go through BitBlt with
    // a source DC. Since the reference reads only bits 16 to 23, the codes with a zero low word
    // can be checked like the rest.
    const DWORD codes[] = {SRCCOPY,   SRCPAINT,   SRCAND,     SRCINVERT,  SRCERASE,   NOTSRCCOPY, NOTSRCERASE,
                           MERGECOPY, MERGEPAINT, PATCOPY,    PATPAINT,   PATINVERT,  DSTINVERT,  BLACKNESS,
                           WHITENESS, 0x00B8074A, 0x00E20746, 0x00990066, 0x001B0000, 0x00690000};
    PixelCanvas src(12, 10), dst(12, 10);
    src.FillNoise(11);
    const COLORREF brushColor = RGB(0x3C, 0x99, 0xE1);
    HBRUSH brush = CreateSolidBrush(brushColor);
    HGDIOBJ old = SelectObject(dst.m_hdc, brush);
    for (DWORD rop : codes) {
        SCOPED_TRACE(std::to_string(rop));
        // The destination is refilled for each code because the previous blit overwrote it, and d0
        // is read before the blit since the reference needs the old destination.
        dst.FillNoise(12);
        std::vector<COLORREF> d0 = dst.Pixels(), s0 = src.Pixels();
        ASSERT_TRUE(BitBlt(dst.m_hdc, 0, 0, 12, 10, src.m_hdc, 0, 0, rop));
        std::vector<COLORREF> got = dst.Pixels();
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], Rop3Reference(rop, brushColor, s0[i], d0[i])) << i;
    }
    SelectObject(dst.m_hdc, old);
    DeleteObject(brush);
}

TEST(GdiRop, BlitsWithOffsetsClipToBothSurfacesAndOverlappingCopiesReadTheOriginal)
{
    PixelCanvas c(10, 10);
    // Each pixel gets its own colour, so a copy that is off by one cannot go unnoticed. The
    // largest component is 9 * 20 = 180, which fits a byte.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            SetPixel(c.m_hdc, x, y, RGB(x * 20, y * 20, 7));
    // Shift the picture right and down by 2 within itself.
    BitBlt(c.m_hdc, 2, 2, 10, 10, c.m_hdc, 0, 0, SRCCOPY);
    // Pixel (4,4) must hold the original (2,2), that is RGB(40,40,7). A plain top-down copy in
    // place would already have replaced (2,2) with the colour of (0,0). Rows and columns 0 and 1
    // receive nothing and are not checked.
    for (int x = 2; x < 10; ++x)
        for (int y = 2; y < 10; ++y)
            ASSERT_EQ(GetPixel(c.m_hdc, x, y), RGB((x - 2) * 20, (y - 2) * 20, 7)) << x << "," << y;
    PixelCanvas d(4, 4);
    // Source column 8 maps to destination column -1 and column 9 to column 0, and the same holds
    // for rows. Columns from 10 on lie outside the source, so just one pixel of d is written.
    BitBlt(d.m_hdc, -1, -1, 10, 10, c.m_hdc, 8, 8, SRCCOPY);
    EXPECT_EQ(GetPixel(d.m_hdc, 0, 0), GetPixel(c.m_hdc, 9, 9));
    EXPECT_EQ(GetPixel(d.m_hdc, 1, 1), kWhite);  // beyond the source: unchanged
}

TEST(GdiRop, MonochromeToColourUsesTheDestinationsTextAndBackgroundColours)
{
    PixelCanvas mono(4, 1, true);
    SetPixel(mono.m_hdc, 0, 0, kBlack);
    SetPixel(mono.m_hdc, 1, 0, kWhite);
    SetPixel(mono.m_hdc, 2, 0, kBlack);
    SetPixel(mono.m_hdc, 3, 0, kWhite);
    // The source DC's colours play no part.
    SetTextColor(mono.m_hdc, RGB(9, 9, 9));
    SetBkColor(mono.m_hdc, RGB(8, 8, 8));
    PixelCanvas colour(4, 1);
    SetTextColor(colour.m_hdc, RGB(255, 0, 0));
    SetBkColor(colour.m_hdc, RGB(0, 0, 255));
    // Black source pixels take the destination DC's text colour and white ones its background
    // colour, so the row becomes red, blue, red, blue.
    BitBlt(colour.m_hdc, 0, 0, 4, 1, mono.m_hdc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(colour.m_hdc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(colour.m_hdc, 1, 0), RGB(0, 0, 255));
    // The converted source combines like any other.
    colour.Clear(RGB(0, 255, 0));
    // Conversion comes first and the OR second: red over green gives (255,255,0) and blue over
    // green gives (0,255,255).
    BitBlt(colour.m_hdc, 0, 0, 4, 1, mono.m_hdc, 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(colour.m_hdc, 0, 0), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(colour.m_hdc, 1, 0), RGB(0, 255, 255));
}

TEST(GdiRop, ColourToMonochromeMarksTheSourcesBackgroundColourWhite)
{
    PixelCanvas colour(3, 1);
    SetPixel(colour.m_hdc, 0, 0, RGB(10, 20, 30));
    SetPixel(colour.m_hdc, 1, 0, RGB(200, 200, 200));
    SetPixel(colour.m_hdc, 2, 0, RGB(10, 20, 31));
    // The background colour that counts in this direction is the source DC's. The match is exact:
    // the third pixel differs by 1 in blue and still turns black.
    SetBkColor(colour.m_hdc, RGB(10, 20, 30));
    PixelCanvas mono(3, 1, true);
    // Starting from black means that a white pixel can only have come from the blit.
    mono.Clear(kBlack);
    BitBlt(mono.m_hdc, 0, 0, 3, 1, colour.m_hdc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono.m_hdc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(mono.m_hdc, 1, 0), kBlack);
    EXPECT_EQ(GetPixel(mono.m_hdc, 2, 0), kBlack);
}

TEST(GdiRop, MaskBlitPairDrawsThroughAMask)
{
    // The classic transparent blit: AND with the mask, then OR the image.
    PixelCanvas mask(2, 1, true), image(2, 1), dst(2, 1);
    SetPixel(mask.m_hdc, 0, 0, kBlack);  // opaque part
    SetPixel(mask.m_hdc, 1, 0, kWhite);  // transparent part
    SetPixel(image.m_hdc, 0, 0, RGB(200, 10, 10));
    SetPixel(image.m_hdc, 1, 0, kBlack);
    dst.Clear(RGB(5, 100, 5));
    // These colours turn the monochrome mask into all zeros for black and all ones for white,
    // which is what the AND needs. Other colours would tint the destination.
    SetTextColor(dst.m_hdc, kBlack);
    SetBkColor(dst.m_hdc, kWhite);
    // The AND must run first. Pixel 0 becomes 0 and then takes the image's (200,10,10) from the
    // OR; pixel 1 keeps (5,100,5), and ORing the image's black leaves it alone.
    BitBlt(dst.m_hdc, 0, 0, 2, 1, mask.m_hdc, 0, 0, SRCAND);
    BitBlt(dst.m_hdc, 0, 0, 2, 1, image.m_hdc, 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(dst.m_hdc, 0, 0), RGB(200, 10, 10));
    EXPECT_EQ(GetPixel(dst.m_hdc, 1, 0), RGB(5, 100, 5));
}

TEST(GdiRop, StretchBltScalesAndMirrors)
{
    PixelCanvas src(2, 2), dst(4, 4);
    SetPixel(src.m_hdc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.m_hdc, 1, 0, RGB(0, 255, 0));
    SetPixel(src.m_hdc, 0, 1, RGB(0, 0, 255));
    SetPixel(src.m_hdc, 1, 1, RGB(1, 2, 3));
    // Doubling both sides turns each source pixel into a 2x2 block, so (1,1) still shows source
    // (0,0), (2,1) shows (1,0) and (3,3) shows (1,1).
    ASSERT_TRUE(StretchBlt(dst.m_hdc, 0, 0, 4, 4, src.m_hdc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(GetPixel(dst.m_hdc, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dst.m_hdc, 2, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dst.m_hdc, 3, 3), RGB(1, 2, 3));
    // A negative destination width mirrors left to right.
    ASSERT_TRUE(StretchBlt(dst.m_hdc, 4, 0, -4, 4, src.m_hdc, 0, 0, 2, 2, SRCCOPY));
    // Starting at x=4 with width -4 covers columns 0 to 3 in reverse, so the source's right column
    // lands on the left.
    EXPECT_EQ(GetPixel(dst.m_hdc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dst.m_hdc, 3, 0), RGB(255, 0, 0));
}

TEST(GdiRop, PatBltRejectsCodesThatNeedASource)
{
    PixelCanvas c(4, 4);
    // The result of SRCCOPY depends on the source, which PatBlt does not have. The BitBlt with a
    // null source DC below must fail for the same reason.
    EXPECT_FALSE(PatBlt(c.m_hdc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(PatBlt(c.m_hdc, 0, 0, 4, 4, BLACKNESS));
    EXPECT_EQ(GetPixel(c.m_hdc, 3, 3), kBlack);
    EXPECT_FALSE(BitBlt(c.m_hdc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
}

// The codes that ignore the destination are filled directly; they must leave
// the same pixels as the per-pixel path does (DSTINVERT, which reads it)
// under a clip of two rectangles, a moved origin, a negative width and on a
// monochrome surface.
TEST(GdiRop, PatBltFillsMatchThePerPixelReferenceInsideTheClip)
{
    const DWORD codes[] = {BLACKNESS, WHITENESS, PATCOPY, DSTINVERT};
    for (bool mono : {false, true}) {
        for (DWORD rop : codes) {
            SCOPED_TRACE(std::string(mono ? "mono " : "colour ") + std::to_string(rop));
            PixelCanvas c(16, 12, mono);
            c.FillNoise(5);
            const std::vector<COLORREF> before = c.Pixels();
            // On the monochrome surface the brush is plain white, a colour it can hold exactly, so
            // the reference needs no colour conversion.
            const COLORREF brushColor = mono ? kWhite : RGB(0x3C, 0x99, 0xE1);
            HBRUSH brush = CreateSolidBrush(brushColor);
            HGDIOBJ old = SelectObject(c.m_hdc, brush);
            // The rectangles overlap, and their union has a stepped outline. A fill that used only
            // the bounding box of the clip would paint pixels such as (10,2), which must stay
            // unchanged.
            HRGN clip = CreateRectRgn(2, 1, 9, 6), second = CreateRectRgn(6, 4, 14, 11);
            CombineRgn(clip, clip, second, RGN_OR);
            // The clip region is in device units, so the window origin set next moves the fill but
            // not the clip. The DC keeps its own copy of the region, and the test still deletes
            // both handles.
            SelectClipRgn(c.m_hdc, clip);
            SetWindowOrgEx(c.m_hdc, -1, 2, nullptr);
            // Logical x 3..12, y 1..9: device x 4..13, y -1..7.
            ASSERT_TRUE(PatBlt(c.m_hdc, 12, 1, -9, 8, rop));
            // The origin goes back to zero so that the pixels read next line up with device
            // positions.
            SetWindowOrgEx(c.m_hdc, 0, 0, nullptr);
            SelectClipRgn(c.m_hdc, nullptr);  // GetPixel reads only inside the clip
            const std::vector<COLORREF> got = c.Pixels();
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 16; ++x) {
                    const size_t i = size_t(y) * 16 + size_t(x);
                    // Device row -1 of the fill falls off the canvas, so only the lower bound y <
                    // 7 is tested here.
                    const bool inRect = x >= 4 && x < 13 && y < 7;
                    // The second rectangle's bottom at 11 can be left out, because inRect already
                    // ends at 7. Pixel (10,5) lies in the second rectangle and is painted.
                    const bool inClip = (x >= 2 && x < 9 && y >= 1 && y < 6) || (x >= 6 && x < 14 && y >= 4);
                    // Zero stands in for the source, as none of the four tables depends on it.
                    const COLORREF want = inRect && inClip ? Rop3Reference(rop, brushColor, 0, before[i])
                                                           : before[i];
                    ASSERT_EQ(got[i], want) << x << "," << y;
                }
            SelectObject(c.m_hdc, old);
            DeleteObject(brush);
            DeleteObject(clip);
            DeleteObject(second);
        }
    }
}

}  // namespace
