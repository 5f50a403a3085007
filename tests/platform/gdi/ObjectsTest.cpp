// GDI objects and DC state: handles validated on every call, deleting
// selected and stock objects, SelectObject's previous objects, GetObject,
// bitmap bits in GDI's row layout, palettes, the DC's modes and capabilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

// Exercises GDI handles and DC state purely through the API's calls and return values, so a failed
// call has to show in what it returns. Tests make their own DCs and objects, while stock objects
// belong to the library and outlive attempts to delete them. Ownership runs through much of it: an
// object counts as in use while a DC, or a state saved on that DC, holds it, and DeleteObject
// refuses until then. That is why SelectObject's previous object is put back before the deletion.
// The GdiState tests cover modes, origins and device capabilities.
TEST(GdiObjects, InvalidHandlesFailTheCall)
{
    // A handle that was never made and one that was deleted.
    HPEN deleted = CreatePen(PS_SOLID, 1, 0);
    ASSERT_TRUE(DeleteObject(deleted));
    int local = 0;
    // The address of a local is non-null but names no GDI object, so a null check alone would not
    // reject it.
    void* bogus = &local;
    for (void* h : {bogus, static_cast<void*>(deleted)}) {
        HDC hdc = static_cast<HDC>(h);
        RECT rc{0, 0, 1, 1};
        POINT pt{};
        EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_PEN)), nullptr);
        EXPECT_FALSE(DeleteObject(h));
        EXPECT_EQ(GetObjectType(h), 0);
        EXPECT_EQ(GetObject(h, 0, nullptr), 0);
        EXPECT_FALSE(LineTo(hdc, 1, 1));
        EXPECT_FALSE(Rectangle(hdc, 0, 0, 1, 1));
        EXPECT_EQ(FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
        // Failure is CLR_INVALID here because 0 is a real colour, black.
        EXPECT_EQ(GetPixel(hdc, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetBkMode(hdc, OPAQUE), 0);
        EXPECT_EQ(GetTextColor(hdc), CLR_INVALID);
        EXPECT_FALSE(MoveToEx(hdc, 0, 0, &pt));
        EXPECT_EQ(SaveDC(hdc), 0);
        EXPECT_FALSE(DeleteDC(hdc));
        // BLACKNESS needs no source, so the null source DC is not what makes this fail; only the
        // destination handle is.
        EXPECT_FALSE(BitBlt(hdc, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
        EXPECT_EQ(IntersectClipRect(hdc, 0, 0, 1, 1), ERROR);
        EXPECT_EQ(CreatePatternBrush(static_cast<HBITMAP>(h)), nullptr);
        EXPECT_EQ(GetBitmapBits(static_cast<HBITMAP>(h), 0, nullptr), 0);
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 0);
        // Null is a legal argument here, as later tests use it, so a bad handle must not be
        // treated as if it were null.
        EXPECT_EQ(CreateCompatibleDC(hdc), nullptr);
    }
    // A handle of the wrong kind.
    PixelCanvas c(2, 2);
    RECT rc{0, 0, 1, 1};
    EXPECT_EQ(FillRect(c.m_hdc, &rc, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_PEN))), 0);
    // The handle is live, but a DC is not an object that can be selected; DeleteObject refuses it
    // for a like reason, since DCs end through DeleteDC.
    EXPECT_EQ(SelectObject(c.m_hdc, c.m_hdc), nullptr);
    EXPECT_FALSE(DeleteObject(c.m_hdc));
}

TEST(GdiObjects, SelectedObjectsAreNotDeletedAndStockObjectsStay)
{
    PixelCanvas c(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(c.m_hdc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    // A state saved while it was selected keeps it too.
    SaveDC(c.m_hdc);
    // The pen is no longer current after this, yet the level pushed by SaveDC still refers to it,
    // so the deletion below must fail.
    EXPECT_EQ(SelectObject(c.m_hdc, old), pen);
    EXPECT_FALSE(DeleteObject(pen));
    // -1 pops the most recent save, which makes the pen current again and drops the saved
    // reference. Once the old pen is selected back, nothing holds this one and DeleteObject
    // succeeds.
    RestoreDC(c.m_hdc, -1);
    EXPECT_EQ(GetCurrentObject(c.m_hdc, OBJ_PEN), pen);
    SelectObject(c.m_hdc, old);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0);

    // Deleting a stock object reports success but does nothing: the next line finds the brush
    // still there.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), OBJ_FONT);
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), OBJ_PAL);
    EXPECT_EQ(GetStockObject(999), nullptr);
}

TEST(GdiObjects, ABitmapLivesInOneMemoryDCAtATime)
{
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ oldA = SelectObject(a, bm);
    ASSERT_NE(oldA, nullptr);
    EXPECT_EQ(SelectObject(b, bm), nullptr);
    EXPECT_FALSE(DeleteObject(bm));
    SelectObject(a, oldA);
    // The same call failed while the bitmap was in the first DC, so selecting it out is what frees
    // it for another.
    EXPECT_NE(SelectObject(b, bm), nullptr);
    DeleteDC(b);  // deleting the DC lets go of it
    EXPECT_TRUE(DeleteObject(bm));
    DeleteDC(a);
    HDC screen = GetScreenDC();
    HBITMAP other = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(screen, other), nullptr);  // only memory DCs hold bitmaps
    DeleteObject(other);
    DeleteDC(screen);
}

TEST(GdiObjects, CompatibleBitmapsFollowTheDCsFormat)
{
    HDC mem = CreateCompatibleDC(nullptr);
    BITMAP info{};
    HBITMAP mono = CreateCompatibleBitmap(mem, 10, 3);  // still the default 1x1 mono bitmap
    ASSERT_EQ(GetObject(mono, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Rows of a device-dependent bitmap are padded to 16 bits: 10 pixels at 1 bit need 10 bits,
    // which round up to 2 bytes.
    EXPECT_EQ(info.bmWidthBytes, 2);
    HDC screen = GetScreenDC();
    HBITMAP colour = CreateCompatibleBitmap(screen, 10, 3);
    GetObject(colour, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidth, 10);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmWidthBytes, 40);
    // Selecting the bitmap a DC already holds must work; the rule of one DC at a time concerns
    // other DCs only.
    HGDIOBJ old = SelectObject(mem, GetCurrentObject(mem, OBJ_BITMAP));
    EXPECT_NE(old, nullptr);
    // With a null buffer GetObject copies nothing and returns the size the caller has to provide.
    EXPECT_EQ(GetObject(mono, 0, nullptr), int(sizeof(BITMAP)));
    EXPECT_EQ(GetObject(mono, 4, &info), 0);  // too small
    DeleteObject(mono);
    DeleteObject(colour);
    DeleteDC(mem);
    DeleteDC(screen);
}

TEST(GdiObjects, BitmapBitsUseGdiRowLayout)
{
    // widthBytes is the row's bits rounded up to whole 16-bit words. For "mono 17", 17 bits take
    // two words, 4 bytes; for "rgb 3", 72 bits take five words, 10 bytes.
    struct Row {
        const char* id;
        int width, height, bpp, widthBytes;
    } rows[] = {{"mono 9", 9, 3, 1, 2},
                {"mono 17", 17, 2, 1, 4},
                {"rgb 3", 3, 2, 24, 10},
                {"32 bpp", 3, 2, 32, 12}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        std::vector<BYTE> bits(size_t(r.widthBytes) * r.height);
        // The factor 37 is odd, so values repeat only after 256 bytes. The largest buffer here has
        // 24, so no two bytes start out alike and a misplaced one shows.
        for (size_t i = 0; i < bits.size(); ++i)
            bits[i] = BYTE(i * 37 + 11);
        // Padding and (for 32 bpp) the fourth byte are not kept.
        for (int y = 0; y < r.height; ++y) {
            // Bytes of the row that hold any pixel bits, rounded up: 2 for 9 mono pixels, 3 for
            // 17. What follows up to widthBytes is padding.
            int used = (r.width * r.bpp + 7) / 8;
            for (int b = used; b < r.widthBytes; ++b)
                bits[size_t(y) * r.widthBytes + b] = 0;
            // The last used byte may be only partly pixels. With 9 mono pixels the remainder is 1,
            // 0xFF << 7 cut to a byte is 0x80, and just the top bit is kept.
            if (r.bpp == 1 && r.width % 8)
                bits[size_t(y) * r.widthBytes + used - 1] &= BYTE(0xFF << (8 - r.width % 8));
            if (r.bpp == 32)
                for (int x = 0; x < r.width; ++x)
                    bits[size_t(y) * r.widthBytes + x * 4 + 3] = 0;
        }
        HBITMAP bm = CreateBitmap(r.width, r.height, 1, UINT(r.bpp), bits.data());
        ASSERT_NE(bm, nullptr);
        EXPECT_EQ(GetBitmapBits(bm, 0, nullptr), LONG(bits.size()));
        // The filler makes a byte that the call leaves unwritten stand out in the comparison.
        std::vector<BYTE> back(bits.size(), 0xEE);
        EXPECT_EQ(GetBitmapBits(bm, LONG(back.size()), back.data()), LONG(bits.size()));
        EXPECT_EQ(back, bits);
        // Inverting turns the zeroed padding into ones, so the write below also feeds in bits that
        // the bitmap has no place for.
        std::vector<BYTE> flipped(bits);
        for (BYTE& b : flipped)
            b = BYTE(~b);
        EXPECT_EQ(SetBitmapBits(bm, DWORD(flipped.size()), flipped.data()), LONG(flipped.size()));
        GetBitmapBits(bm, LONG(back.size()), back.data());
        // Only the pixels' bits come back: padding and the fourth byte read 0.
        std::vector<BYTE> ones(bits.size(), 0xFF), mask(bits.size());
        // Reading back a bitmap made from all ones yields a mask of the bits this format stores,
        // without repeating the layout arithmetic above.
        HBITMAP all = CreateBitmap(r.width, r.height, 1, UINT(r.bpp), ones.data());
        GetBitmapBits(all, LONG(mask.size()), mask.data());
        DeleteObject(all);
        for (size_t i = 0; i < bits.size(); ++i)
            EXPECT_EQ(back[i], flipped[i] & mask[i]) << i;
        // A partial read copies what fits, even where it ends inside a pixel
        // or a row.
        for (LONG cut : {LONG(3), LONG(r.widthBytes + 5)}) {
            // The second cut can pass the end: "mono 9" asks for 2 + 5 = 7 bytes of 6. For "32
            // bpp" it is 17 of 24, which stops one byte into a pixel of the second row.
            const LONG n = std::min(cut, LONG(bits.size()));
            std::vector<BYTE> part(size_t(n), 0xEE);
            // The buffer has n bytes but the call is told cut, so writing more than the bitmap
            // holds would overrun it.
            EXPECT_EQ(GetBitmapBits(bm, cut, part.data()), n);
            EXPECT_TRUE(std::equal(part.begin(), part.end(), back.begin())) << cut;
        }
        DeleteObject(bm);
    }
    // The pixels of a mono bitmap: bit 7 of the first byte is the left pixel.
    BYTE bits[4] = {0x80, 0, 0x01, 0};
    // Each 8-pixel row takes 2 bytes, the second being padding, so 0x01 belongs to row 1 and its
    // lowest bit is the pixel at x = 7.
    HBITMAP bm = CreateBitmap(8, 2, 1, 1, bits);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mem, 7, 1), RGB(255, 255, 255));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bm);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 32, nullptr), nullptr);
    // At 4 bytes a pixel this needs 40,000,000,000 bytes, beyond 32 bits; a size computed in 32
    // bits would wrap to a smaller one.
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
}

TEST(GdiObjects, GetObjectDescribesPensAndBrushes)
{
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnWidth.x, 1);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    HPEN wide = CreatePen(PS_DOT, 4, 0);  // styles exist for thin pens only
    GetObject(wide, sizeof lp, &lp);
    EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(hatch, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(lb.lbColor, RGB(4, 5, 6));
    EXPECT_EQ(lb.lbHatch, uintptr_t(HS_CROSS));
    EXPECT_EQ(CreateHatchBrush(9, 0), nullptr);
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
    // Feeds the description GetObject returned straight back in, so the hatch has to survive the
    // round trip.
    HBRUSH indirect = CreateBrushIndirect(&lb);
    LOGBRUSH lb2{};
    GetObject(indirect, sizeof lb2, &lb2);
    EXPECT_EQ(lb2.lbHatch, uintptr_t(HS_CROSS));
    for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(wide), HGDIOBJ(hatch), HGDIOBJ(indirect)})
        EXPECT_TRUE(DeleteObject(h));
}

TEST(GdiObjects, PalettesHoldEntriesAndFindTheNearest)
{
    // LOGPALETTE already contains one entry, so two more make room for three. alignas is needed
    // because a plain byte array need not be aligned for the structure.
    alignas(LOGPALETTE) BYTE buffer[sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY)];
    auto* lp = reinterpret_cast<LOGPALETTE*>(buffer);
    lp->palVersion = 0x300;
    lp->palNumEntries = 3;
    PALETTEENTRY entries[3] = {{0, 0, 0, 0}, {250, 10, 10, 0}, {10, 10, 250, 0}};
    std::memcpy(lp->palPalEntry, entries, sizeof entries);
    HPALETTE pal = CreatePalette(lp);
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 3u);
    PALETTEENTRY got[3]{};
    // Five entries are asked for from index 1, but only 1 and 2 exist, so two are copied and
    // got[0] is the palette's entry 1.
    EXPECT_EQ(GetPaletteEntries(pal, 1, 5, got), 2u);
    EXPECT_EQ(got[0].peRed, 250);
    // In squared distance, entry 1 is 2500 + 100 + 400 = 3000 away and black 40900.
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(200, 0, 30)), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 200)), 2u);
    PALETTEENTRY white{255, 255, 255, 0};
    // Overwrites the black entry, so a near-white colour now resolves to index 0.
    EXPECT_EQ(SetPaletteEntries(pal, 0, 1, &white), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(240, 240, 240)), 0u);
    // Selecting a palette into a true-colour DC changes nothing else.
    PixelCanvas c(2, 2);
    HPALETTE old = SelectPalette(c.m_hdc, pal, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(c.m_hdc), 0u);
    SetPixel(c.m_hdc, 0, 0, RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), RGB(1, 2, 3));
    EXPECT_FALSE(DeleteObject(pal));
    SelectPalette(c.m_hdc, old, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
}

TEST(GdiState, SettersReturnThePreviousValue)
{
    PixelCanvas c(2, 2);
    HDC h = c.m_hdc;
    struct Row {
        const char* id;
        // std::function gives the int and COLORREF setters one signature, so one loop can drive
        // them all.
        std::function<int(int)> set;
        int initial, value;
    } rows[] = {
        {"bk mode", [h](int v) { return SetBkMode(h, v); }, OPAQUE, TRANSPARENT},
        {"rop2", [h](int v) { return SetROP2(h, v); }, R2_COPYPEN, R2_XORPEN},
        {"fill mode", [h](int v) { return SetPolyFillMode(h, v); }, ALTERNATE, WINDING},
        {"stretch mode", [h](int v) { return SetStretchBltMode(h, v); }, BLACKONWHITE, HALFTONE},
        {"map mode", [h](int v) { return SetMapMode(h, v); }, MM_TEXT, MM_ANISOTROPIC},
        {"bk colour", [h](int v) { return int(SetBkColor(h, COLORREF(v))); }, int(RGB(255, 255, 255)),
         0x123456},
        {"text colour", [h](int v) { return int(SetTextColor(h, COLORREF(v))); }, 0, 0x654321},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.set(r.value), r.initial);
        // Proves that the first call took effect and puts the default back, which the checks after
        // the loop rely on.
        EXPECT_EQ(r.set(r.initial), r.value);
    }
    // Raster operations run from 1 to 16, so 0 and 17 sit just outside either end. Zero can signal
    // refusal because it is no valid mode.
    EXPECT_EQ(SetROP2(h, 0), 0);  // out of range: refused
    EXPECT_EQ(SetROP2(h, 17), 0);
    EXPECT_EQ(GetROP2(h), R2_COPYPEN);
    EXPECT_EQ(SetMapMode(h, 0), 0);  // outside the eight modes: refused
    EXPECT_EQ(SetMapMode(h, 9), 0);
    POINT old;
    SetWindowOrgEx(h, 3, 4, nullptr);
    OffsetViewportOrgEx(h, 1, 1, &old);
    // Offsets add up: from 0, two steps of 1 give the viewport origin 2, and the window origin
    // stays where it was set.
    OffsetViewportOrgEx(h, 1, 1, nullptr);
    POINT vp, wo;
    GetViewportOrgEx(h, &vp);
    GetWindowOrgEx(h, &wo);
    EXPECT_EQ(vp.x, 2);
    EXPECT_EQ(wo.y, 4);
    // SaveDC/RestoreDC bring all of it back.
    int n = SaveDC(h);
    SetBkColor(h, 1);
    SetViewportOrgEx(h, 9, 9, nullptr);
    MoveToEx(h, 5, 5, nullptr);
    RestoreDC(h, n);
    EXPECT_EQ(GetBkColor(h), RGB(255, 255, 255));
    GetViewportOrgEx(h, &vp);
    EXPECT_EQ(vp.x, 2);
    POINT cur;
    GetCurrentPositionEx(h, &cur);
    // The current position is part of the saved state too: nothing had moved it before SaveDC, so
    // it returns from 5 to 0.
    EXPECT_EQ(cur.x, 0);
}

TEST(GdiState, DeviceCapsDescribeAHeadless96DpiScreen)
{
    HDC screen = GetScreenDC();
    HDC mem = CreateCompatibleDC(screen);
    // The memory DC has no bitmap of its own selected, yet must report the same values: they
    // describe the device, not the surface.
    for (HDC h : {screen, mem}) {
        EXPECT_EQ(GetDeviceCaps(h, LOGPIXELSX), 96);
        EXPECT_EQ(GetDeviceCaps(h, LOGPIXELSY), 96);
        EXPECT_EQ(GetDeviceCaps(h, HORZRES), 1024);
        EXPECT_EQ(GetDeviceCaps(h, VERTRES), 768);
        // The result is rounded to the nearest millimetre: 1024 / 96 * 25.4 is 270.93, giving 271,
        // and 768 / 96 * 25.4 is 203.2, giving 203.
        EXPECT_EQ(GetDeviceCaps(h, HORZSIZE), 271);  // 1024 px at 96 dpi in mm
        EXPECT_EQ(GetDeviceCaps(h, VERTSIZE), 203);
        EXPECT_EQ(GetDeviceCaps(h, BITSPIXEL), 32);
        EXPECT_EQ(GetDeviceCaps(h, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(h, TECHNOLOGY), DT_RASDISPLAY);
        // -1 stands for more colours than the index can count, as on devices deeper than 8 bits a
        // pixel.
        EXPECT_EQ(GetDeviceCaps(h, NUMCOLORS), -1);
        EXPECT_EQ(GetDeviceCaps(h, SIZEPALETTE), 0);
        EXPECT_TRUE(GetDeviceCaps(h, RASTERCAPS) & RC_STRETCHBLT);
        EXPECT_FALSE(GetDeviceCaps(h, RASTERCAPS) & RC_PALETTE);
    }
    EXPECT_EQ(GetObjectType(mem), OBJ_MEMDC);
    EXPECT_EQ(GetObjectType(screen), OBJ_DC);
    // Nothing has switched it on here, so smoothing is the default for a new screen DC.
    EXPECT_TRUE(GetDCAntialias(screen));
    DeleteDC(mem);
    DeleteDC(screen);
}

}  // namespace
