// DIB sections: pixels the caller writes are what GDI draws from the bitmap,
// what GDI draws into it is in the caller's pixels, GetObject reports them,
// and headers no DIB call takes are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/GdiDib.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

// The negative height makes the rows run top down, so row 0 is the first in memory. At 32 bits a
// row is exactly width * 4 bytes with no padding, which the tests' offset arithmetic relies on.
// Width and height are expected to be positive.
BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

TEST(DibSection, CallerWrittenPixelsAreDrawnTopRowFirst)
{
    const BITMAPINFO info = TopDown32(5, 3);
    void* bits = nullptr;
    // The section owns the memory that bits points to, so the pointer is good until hbm is deleted
    // and must not be freed separately.
    HBITMAP hbm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(hbm, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* pixels = static_cast<BYTE*>(bits);
    // New pixels are black.
    for (int i = 0; i < 5 * 3 * 4; ++i)
        ASSERT_EQ(pixels[i], 0) << i;
    // Bytes blue, green, red, unused; row 0 is the top one. The unused byte
    // is left at a value GDI must ignore.
    auto put = [&](int x, int y, COLORREF c) {
        // A row is 5 pixels of 4 bytes, so (2, 2) lies at (2 * 5 + 2) * 4 = 48. The 5 must match
        // the width given to TopDown32.
        BYTE* p = pixels + (static_cast<size_t>(y) * 5 + x) * 4;
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
        p[3] = 0x5A;
    };
    put(0, 0, RGB(200, 10, 20));
    put(4, 0, RGB(1, 2, 3));
    put(2, 2, RGB(30, 140, 250));

    PixelCanvas canvas(5, 3);
    HDC mem = CreateCompatibleDC(canvas.m_hdc);
    // The bitmap that came with the DC is kept so it can go back before the cleanup: GDI does not
    // delete a bitmap that is still selected into a DC.
    HGDIOBJ old = SelectObject(mem, hbm);
    ASSERT_TRUE(BitBlt(canvas.m_hdc, 0, 0, 5, 3, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(200, 10, 20));
    EXPECT_EQ(canvas.Pixel(4, 0), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(2, 2), RGB(30, 140, 250));
    // No put touched (2, 0), so it must arrive as the section's initial black, which shows that
    // the blit copied unwritten pixels too.
    EXPECT_EQ(canvas.Pixel(2, 0), RGB(0, 0, 0));

    // A write after the first blit is seen by the next one.
    put(1, 1, RGB(255, 255, 0));
    // The section stays selected between the two blits; the new bytes must show without selecting
    // it again or making any other call.
    ASSERT_TRUE(BitBlt(canvas.m_hdc, 0, 0, 5, 3, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(255, 255, 0));

    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(hbm);
}

TEST(DibSection, WhatGdiDrawsIsInTheCallersPixels)
{
    const BITMAPINFO info = TopDown32(8, 6);
    void* bits = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(hbm, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, hbm);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // Right and bottom are exclusive: the fill covers columns 2 to 4 and rows 1 to 3, the same
    // bounds that inside tests below.
    RECT rect{2, 1, 5, 4};
    FillRect(mem, &rect, brush);
    SetPixel(mem, 7, 5, RGB(250, 0, 5));

    const auto* pixels = static_cast<const DWORD*>(bits);
    // Bytes blue, green, red, unused read as a little-endian DWORD give 0x00RRGGBB, the reverse
    // order of a COLORREF. RGB(10, 20, 30) therefore appears as 0x0A141E, and the mask drops the
    // unused byte.
    auto rgb = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 8 + x] & 0xFFFFFF; };
    for (int y = 0; y < 6; ++y) {
        // Column 7 is left out because SetPixel drew at (7, 5); that pixel has its own check after
        // the loops.
        for (int x = 0; x < 7; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
            EXPECT_EQ(rgb(x, y), inside ? 0x0A141Eu : 0u);
        }
    }
    EXPECT_EQ(rgb(7, 5), 0xFA0005u);

    BITMAP bm{};
    ASSERT_EQ(GetObject(hbm, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 8);
    // The height is reported as positive although the header said -6.
    EXPECT_EQ(bm.bmHeight, 6);
    // 8 pixels * 4 bytes = 32 bytes in a row.
    EXPECT_EQ(bm.bmWidthBytes, 32);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, bits);

    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(brush);
    DeleteObject(hbm);
}

TEST(DibSection, RefusedHeaders)
{
    struct Row {
        const char* id;
        void (*change)(BITMAPINFO&);
    };
    const Row rows[] = {
        {"run-length", [](BITMAPINFO& i) { i.bmiHeader.biCompression = BI_RLE8; }},
        {"bit fields at 24 bits",
         [](BITMAPINFO& i) {
             i.bmiHeader.biBitCount = 24;
             i.bmiHeader.biCompression = BI_BITFIELDS;
         }},
        {"12 bits", [](BITMAPINFO& i) { i.bmiHeader.biBitCount = 12; }},
        {"zero height", [](BITMAPINFO& i) { i.bmiHeader.biHeight = 0; }},
        {"zero width", [](BITMAPINFO& i) { i.bmiHeader.biWidth = 0; }},
        {"negative width", [](BITMAPINFO& i) { i.bmiHeader.biWidth = -4; }},
        {"wider than GDI's limit", [](BITMAPINFO& i) { i.bmiHeader.biWidth = 40000; }},
        {"too many pixels",
         [](BITMAPINFO& i) {
             // 30000 is below the 40000 refused above, but 30000 * 30000 * 4 is 3,600,000,000
             // bytes, more than a signed 32-bit count holds. The product has to be checked as well
             // as the sides.
             i.bmiHeader.biWidth = 30000;
             i.bmiHeader.biHeight = -30000;
         }},
        {"two planes", [](BITMAPINFO& i) { i.bmiHeader.biPlanes = 2; }},
        {"short header", [](BITMAPINFO& i) { i.bmiHeader.biSize = 12; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        BITMAPINFO info = TopDown32(4, 4);
        row.change(info);
        // Starting from a non-null pointer makes the check below prove that the refused call
        // itself cleared it.
        void* bits = &info;
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    const BITMAPINFO info = TopDown32(4, 4);
    int mapping = 0;
    void* bits = nullptr;
    // A file mapping handle is refused, and so is a nonzero offset without one, although the
    // header is the valid 4 x 4 one.
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, &mapping, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 64), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    // Without a place for the pointer the section is still made.
    HBITMAP hbm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    EXPECT_NE(hbm, nullptr);
    DeleteObject(hbm);
}

}  // namespace
