// The DIB calls: pixels through SetDIBits and GetDIBits at every depth,
// row order of bottom-up and top-down DIBs, palette-index colour tables,
// monochrome targets, StretchDIBits and SetDIBitsToDevice source corners and
// bands, CreateDIBitmap's compatibility, and the headers that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/GdiDib.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

// A DIB under construction: header, colour table (or masks) and rows.
struct TestDib {
    // With colors left at -1 an indexed DIB gets its full table, 1 << bits entries, and a deeper
    // one gets none. Passing a count makes a shorter table. A negative height gives a top-down
    // DIB.
    TestDib(int width, int height, int bits, DWORD compression = BI_RGB, int colors = -1)
    {
        if (colors < 0)
            colors = bits <= 8 ? 1 << bits : 0;
        // Colour entries take 4 bytes; BI_BITFIELDS adds room for three DWORD masks. Both start at
        // zero, so a test that writes a bit-field DIB must fill in the masks first.
        size_t tableBytes = 4 * size_t(colors) + (compression == BI_BITFIELDS ? 12 : 0);
        info.assign(sizeof(BITMAPINFOHEADER) + tableBytes, 0);
        BITMAPINFOHEADER& h = Header();
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = WORD(bits);
        h.biCompression = compression;
        // Zero in biClrUsed means the full table for the depth, so a count is written just for a
        // shorter one: 3 colours at 8 bits give 3, 256 give 0.
        h.biClrUsed = bits <= 8 && colors != (1 << bits) ? DWORD(colors) : 0;
        // Rows are rounded up to whole DWORDs: 13 pixels at 4 bits are 52 bits, (52 + 31) / 32 = 2
        // DWORDs, so 8 bytes.
        rowBytes = ((size_t(width) * bits + 31) / 32) * 4;
        pixels.assign(rowBytes * size_t(height < 0 ? -height : height), 0);
    }
    // Header, Info and Table compute their address from the vector at each call, so a TestDib can
    // be copied or returned by value. A reference taken earlier is lost if info is reallocated.
    BITMAPINFOHEADER& Header() { return *reinterpret_cast<BITMAPINFOHEADER*>(info.data()); }
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
    // What starts here depends on the use: four-byte colours, the three bit-field masks, or WORD
    // palette indices with DIB_PAL_COLORS.
    BYTE* Table() { return info.data() + sizeof(BITMAPINFOHEADER); }
    void SetColor(int i, COLORREF c)
    {
        // Table entries are stored blue first, while a COLORREF has red in its low byte, so the
        // components are written one by one.
        BYTE* q = Table() + 4 * size_t(i);
        q[0] = GetBValue(c);
        q[1] = GetGValue(c);
        q[2] = GetRValue(c);
        q[3] = 0;
    }
    // Here s counts rows in buffer order, not picture order: in a bottom-up DIB Scan(0) is the
    // bottom row.
    BYTE* Scan(int s) { return pixels.data() + size_t(s) * rowBytes; }

    std::vector<BYTE> info;
    std::vector<BYTE> pixels;
    size_t rowBytes = 0;
};

// A palette of the given colours, selected into a DC for the test's length.
class SelectedPalette {
public:
    // The DC must outlive this object, because the destructor selects into it again. Tests declare
    // it after the canvas, so it is destroyed first.
    SelectedPalette(HDC hdc, const std::vector<COLORREF>& colors)
        : m_hdc(hdc)
    {
        // LOGPALETTE already contains one entry, so the buffer has one to spare and stays large
        // enough for an empty list.
        std::vector<BYTE> buf(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = WORD(colors.size());
        for (size_t i = 0; i < colors.size(); ++i)
            lp->palPalEntry[i] =
                PALETTEENTRY{GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]), 0};
        m_hPal = CreatePalette(lp);
        SelectPalette(hdc, m_hPal, FALSE);
    }
    ~SelectedPalette()
    {
        // The stock palette goes in first, so that the test's palette is no longer selected when
        // it is deleted.
        SelectPalette(m_hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteObject(m_hPal);
    }

private:
    HDC m_hdc;
    HPALETTE m_hPal = nullptr;
};

// For n up to 256 the colours are all different: 37 is odd, so i * 37 + 11 takes a different low
// byte for each i. The round trip needs this, since two equal table colours could not be told
// apart when a colour is turned back into its index.
std::vector<COLORREF> SomeColors(int n)
{
    std::vector<COLORREF> c;
    for (int i = 0; i < n; ++i)
        c.push_back(RGB((i * 37 + 11) & 0xFF, (i * 91 + 3) & 0xFF, (i * 53 + 200) & 0xFF));
    return c;
}

TEST(Dib, IndexedDepthsRoundTripThroughABitmap)
{
    // SetDIBits paints the indices' colours; GetDIBits against a palette of
    // the same colours gives the same indices and table back.
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        // 13 pixels end inside a byte at 1 and 4 bits, and leave padding in the row at all three
        // depths.
        const int w = 13, h = 5, n = 1 << bits;
        std::vector<COLORREF> colors = SomeColors(n);
        PixelCanvas c(w, h);
        TestDib in(w, h, bits);
        for (int i = 0; i < n; ++i)
            in.SetColor(i, colors[size_t(i)]);
        for (int s = 0; s < h; ++s)
            for (int x = 0; x < w; ++x) {
                // Pixel 0 of scan 0 gets index 0, which the check of the bottom left pixel below
                // relies on.
                int index = (x * 7 + s * 3) % n;
                BYTE* row = in.Scan(s);
                // The leftmost pixel takes the high bits: at 4 bits x = 0 is shifted by 4 and x =
                // 1 by 0, at 1 bit x = 0 is shifted by 7. The packed depths OR into the byte,
                // which works because the rows start at zero.
                if (bits == 8)
                    row[x] = BYTE(index);
                else if (bits == 4)
                    row[x / 2] |= BYTE(index << ((x & 1) ? 0 : 4));
                else
                    row[x / 8] |= BYTE(index << (7 - x % 8));
            }
        ASSERT_EQ(SetDIBits(c.m_hdc, c.m_hbm, 0, UINT(h), in.pixels.data(), in.Info(), DIB_RGB_COLORS), h);
        // Scan 0 is the bottom row.
        EXPECT_EQ(GetPixel(c.m_hdc, 0, h - 1), colors[0]);

        // The palette is selected after SetDIBits, which took its colours from the DIB's own
        // table. GetDIBits is the call that needs it, to build its table and find the indices.
        SelectedPalette pal(c.m_hdc, colors);
        TestDib out(w, h, bits);
        ASSERT_EQ(GetDIBits(c.m_hdc, c.m_hbm, 0, UINT(h), out.pixels.data(), out.Info(), DIB_RGB_COLORS), h);
        // Whole buffers are compared, so the padding bits and bytes must come back as zero too.
        EXPECT_EQ(out.pixels, in.pixels);
        EXPECT_EQ(std::vector<BYTE>(out.Table(), out.Table() + 4 * n),
                  std::vector<BYTE>(in.Table(), in.Table() + 4 * n));
        EXPECT_EQ(out.Header().biSizeImage, DWORD(in.rowBytes * h));
    }
}

TEST(Dib, DirectDepthsRoundTripThroughABitmap)
{
    struct Row {
        const char* id;
        int bits;
        DWORD compression;
    };
    const Row rows[] = {
        {"24", 24, BI_RGB},
        {"32", 32, BI_RGB},
        {"16 x555", 16, BI_RGB},
        {"16 bitfields", 16, BI_BITFIELDS},
        {"32 bitfields", 32, BI_BITFIELDS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const int w = 7, h = 3;
        PixelCanvas c(w, h);
        c.FillNoise(5);
        // In the bit-field rows the masks are still zero when GetDIBits is called. The header and
        // masks as that call leaves them then describe the pixels to SetDIBits, so the two calls
        // must agree on the layout.
        TestDib first(w, h, row.bits, row.compression);
        ASSERT_EQ(GetDIBits(c.m_hdc, c.m_hbm, 0, UINT(h), first.pixels.data(), first.Info(), DIB_RGB_COLORS),
                  h);
        // What a bitmap gives back it takes again unchanged.
        PixelCanvas d(w, h);
        ASSERT_EQ(SetDIBits(d.m_hdc, d.m_hbm, 0, UINT(h), first.pixels.data(), first.Info(), DIB_RGB_COLORS),
                  h);
        TestDib second(w, h, row.bits, row.compression);
        ASSERT_EQ(
            GetDIBits(d.m_hdc, d.m_hbm, 0, UINT(h), second.pixels.data(), second.Info(), DIB_RGB_COLORS), h);
        // At 16 bits the first read drops low bits of the noise, but the second trip must lose
        // nothing more: a 5-bit 16 widens to 132, and 132 cut to 5 bits is 16 again.
        EXPECT_EQ(first.pixels, second.pixels);
        // Only these depths hold 8 bits for each component, so only here can the second canvas
        // equal the first.
        if (row.bits >= 24) {
            EXPECT_EQ(d.Pixels(), c.Pixels());
        }
    }
}

TEST(Dib, FieldValuesWidenByRepeatingTheirBits)
{
    struct Row {
        const char* id;
        DWORD compression;
        WORD pixel;
        DWORD masks[3];
        COLORREF expected;
    };
    // A 5-bit field v widens to (v << 3) | (v >> 2). Red in 0x4000 is 16, giving 128 + 4 = 132;
    // blue 1 gives 8 + 0 = 8. Full fields reach 255, which a plain shift to 248 would miss.
    const Row rows[] = {
        {"555 white", BI_RGB, 0x7FFF, {}, RGB(255, 255, 255)},
        {"555 mid red", BI_RGB, 0x4000, {}, RGB(132, 0, 0)},
        {"565 green", BI_BITFIELDS, 0x07E0, {0xF800, 0x07E0, 0x001F}, RGB(0, 255, 0)},
        {"565 blue 1", BI_BITFIELDS, 0x0001, {0xF800, 0x07E0, 0x001F}, RGB(0, 0, 8)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        PixelCanvas c(1, 1);
        TestDib dib(1, 1, 16, row.compression);
        // The masks follow the header directly. For BI_RGB at 16 bits the DIB has no bytes there,
        // so copying them without this test would write past the vector.
        if (row.compression == BI_BITFIELDS)
            std::memcpy(dib.Table(), row.masks, sizeof row.masks);
        std::memcpy(dib.pixels.data(), &row.pixel, 2);
        ASSERT_EQ(SetDIBits(c.m_hdc, c.m_hbm, 0, 1, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS), 1);
        EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), row.expected);
    }
}

TEST(Dib, TopDownDibsStartAtTheTopRow)
{
    PixelCanvas c(1, 3);
    TestDib dib(1, -3, 24);
    dib.Scan(0)[2] = 255;  // red in the first row of the buffer
    ASSERT_EQ(SetDIBits(c.m_hdc, c.m_hbm, 0, 3, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS), 3);
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), RGB(255, 0, 0));
    // If the sign of the height were ignored, the red first row would land here, at the bottom.
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 2), RGB(0, 0, 0));
}

TEST(Dib, ScanLinesBeyondTheDibOrTheBandAreNotTouched)
{
    PixelCanvas c(2, 4);
    TestDib dib(2, 4, 24);
    std::memset(dib.pixels.data(), 0, dib.pixels.size());  // black rows
    // Scans 1 and 2 only, from a buffer holding just those two.
    EXPECT_EQ(SetDIBits(c.m_hdc, c.m_hbm, 1, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 3), RGB(255, 255, 255));  // scan 0
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 2), RGB(0, 0, 0));        // scan 1
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 1), RGB(0, 0, 0));        // scan 2
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), RGB(255, 255, 255));  // scan 3
    // Asking for more lines than there are copies what there is.
    TestDib out(2, 4, 24);
    // Starting at scan 2 of 4 leaves scans 2 and 3, so the result is 2 and not the 10 asked for. A
    // start of 4 is past the last scan and gives 0.
    EXPECT_EQ(GetDIBits(c.m_hdc, c.m_hbm, 2, 10, out.pixels.data(), out.Info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetDIBits(c.m_hdc, c.m_hbm, 4, 1, out.pixels.data(), out.Info(), DIB_RGB_COLORS), 0);
}

TEST(Dib, PaletteIndexTablesReadTheDCsPalette)
{
    PixelCanvas c(3, 1);
    const std::vector<COLORREF> colors = {RGB(10, 20, 30), RGB(200, 100, 50)};
    SelectedPalette pal(c.m_hdc, colors);
    TestDib dib(3, 1, 8, BI_RGB, 3);
    // With DIB_PAL_COLORS the table holds 16-bit palette indices instead of colours. Pixel value 0
    // reads table entry 1 and so palette colour 1; value 1 reads entry 0; value 2 reads entry 7,
    // which the two-colour palette does not have, and comes out black.
    const WORD indices[3] = {1, 0, 7};  // 7 lies beyond the palette
    std::memcpy(dib.Table(), indices, sizeof indices);
    dib.pixels[0] = 0;
    dib.pixels[1] = 1;
    dib.pixels[2] = 2;
    ASSERT_EQ(SetDIBits(c.m_hdc, c.m_hbm, 0, 1, dib.pixels.data(), dib.Info(), DIB_PAL_COLORS), 1);
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), colors[1]);
    EXPECT_EQ(GetPixel(c.m_hdc, 1, 0), colors[0]);
    EXPECT_EQ(GetPixel(c.m_hdc, 2, 0), RGB(0, 0, 0));
    // Without a DC there is no palette to read.
    EXPECT_EQ(SetDIBits(nullptr, c.m_hbm, 0, 1, dib.pixels.data(), dib.Info(), DIB_PAL_COLORS), 0);

    // GetDIBits gives indices 0..n-1 and pixels as palette indices.
    TestDib out(3, 1, 8);
    // The canvas now holds colours 1, 0 and black, so the first two pixels come back as 1 and 0.
    // Black is not in the palette, and the index of the third pixel is left unchecked. The table
    // counts on past the palette's two entries, as table[2] shows.
    ASSERT_EQ(GetDIBits(c.m_hdc, c.m_hbm, 0, 1, out.pixels.data(), out.Info(), DIB_PAL_COLORS), 1);
    WORD table[3];
    std::memcpy(table, out.Table(), sizeof table);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[2], 2);
    EXPECT_EQ(out.pixels[0], 1);
    EXPECT_EQ(out.pixels[1], 0);
}

TEST(Dib, IndicesBeyondTheColourTableAreBlack)
{
    PixelCanvas c(2, 1);
    // The buffer has room for just these two entries, so looking up pixel value 200 without a
    // bounds check would read far outside it.
    TestDib dib(2, 1, 8, BI_RGB, 2);
    dib.SetColor(0, RGB(255, 0, 0));
    dib.SetColor(1, RGB(0, 255, 0));
    dib.pixels[0] = 1;
    dib.pixels[1] = 200;
    ASSERT_EQ(SetDIBits(c.m_hdc, c.m_hbm, 0, 1, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(c.m_hdc, 1, 0), RGB(0, 0, 0));
}

TEST(Dib, DefaultTablesForIndexedCopiesOfTrueColourBitmaps)
{
    PixelCanvas c(4, 1);
    SetPixel(c.m_hdc, 0, 0, RGB(0, 0, 0));
    SetPixel(c.m_hdc, 1, 0, RGB(250, 250, 250));
    SetPixel(c.m_hdc, 2, 0, RGB(0, 0, 255));
    SetPixel(c.m_hdc, 3, 0, RGB(60, 60, 60));
    struct Row {
        const char* id;
        int bits;
        COLORREF expected[4];
    };
    // No palette is selected here, so the table comes from GetDIBits. Grey 250 goes to white at
    // every depth, while grey 60 falls to black at 1 and 4 bits and to 56 at 8 bits; blue survives
    // from 4 bits up.
    const Row rows[] = {
        {"1 bit", 1, {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)}},
        {"4 bits", 4, {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255), RGB(0, 0, 0)}},
        {"8 bits", 8, {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255), RGB(56, 56, 56)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TestDib out(4, 1, row.bits);
        ASSERT_EQ(GetDIBits(c.m_hdc, c.m_hbm, 0, 1, out.pixels.data(), out.Info(), DIB_RGB_COLORS), 1);
        // Drawing the result with the table it came with compares colours rather than indices, so
        // the test does not depend on the order of the table.
        PixelCanvas back(4, 1);
        ASSERT_EQ(SetDIBits(back.m_hdc, back.m_hbm, 0, 1, out.pixels.data(), out.Info(), DIB_RGB_COLORS), 1);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPixel(back.m_hdc, x, 0), row.expected[x]) << "x " << x;
    }
}

TEST(Dib, HeaderQueriesFillInTheBitmapsFormat)
{
    HBITMAP hbm = CreateBitmap(10, 6, 1, 24, nullptr);
    HDC hdc = GetScreenDC();
    BITMAPINFO bi{};
    // With biBitCount still zero and no pixel buffer, the call is a query for the bitmap's own
    // format.
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_TRUE(GetDIBits(hdc, hbm, 0, 6, nullptr, &bi, DIB_RGB_COLORS));
    EXPECT_EQ(bi.bmiHeader.biWidth, 10);
    EXPECT_EQ(bi.bmiHeader.biHeight, 6);
    EXPECT_EQ(bi.bmiHeader.biBitCount, 24);
    // 10 pixels at 24 bits are 30 bytes, padded to 32, times 6 rows.
    EXPECT_EQ(bi.bmiHeader.biSizeImage, 32u * 6);
    // A query with a depth fills in the size at that depth.
    bi.bmiHeader.biBitCount = 32;
    // Cleared so that the value checked below must come from the second query. At 32 bits a row is
    // 40 bytes without padding.
    bi.bmiHeader.biSizeImage = 0;
    EXPECT_TRUE(GetDIBits(hdc, hbm, 0, 6, nullptr, &bi, DIB_RGB_COLORS));
    EXPECT_EQ(bi.bmiHeader.biSizeImage, 40u * 6);
    DeleteDC(hdc);
    DeleteObject(hbm);
}

TEST(Dib, MonochromeBitmapsTakeWhiteFromHalfLuminanceUp)
{
    PixelCanvas c(3, 1, true);
    TestDib dib(3, 1, 24);
    // Bytes run blue, green, red. Full blue has a luminance of about 0.11 * 255 = 28, well under
    // half, so it turns black although one component is at its maximum; grey 200 is above half.
    const BYTE px[9] = {0, 0, 0, 200, 200, 200, 255, 0, 0};  // black, light grey, blue
    std::memcpy(dib.pixels.data(), px, sizeof px);
    // No DC is passed: with DIB_RGB_COLORS the colours come from the DIB itself, so there is no
    // palette to read.
    ASSERT_EQ(SetDIBits(nullptr, c.m_hbm, 0, 1, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.m_hdc, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.m_hdc, 2, 0), RGB(0, 0, 0));
}

TEST(Dib, CreateDIBitmapIsCompatibleWithItsDC)
{
    TestDib dib(2, 2, 24);
    // The DIB is bottom-up and 2 rows high, so scan 1 is the top row.
    dib.Scan(1)[0] = 255;                   // blue at the top left
    HDC mem = CreateCompatibleDC(nullptr);  // still holding its monochrome bitmap
    struct Row {
        const char* id;
        HDC hdc;
        int bitsPixel;
    };
    const Row rows[] = {{"no DC", nullptr, 32}, {"fresh memory DC", mem, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // CBM_INIT makes the call fill the new bitmap from the pixels; the header alone gives its
        // size. The format follows the DC, not the DIB's 24 bits.
        HBITMAP hbm =
            CreateDIBitmap(row.hdc, &dib.Header(), CBM_INIT, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS);
        ASSERT_NE(hbm, nullptr);
        BITMAP bm{};
        GetObject(hbm, sizeof bm, &bm);
        EXPECT_EQ(bm.bmBitsPixel, row.bitsPixel);
        EXPECT_EQ(bm.bmWidth, 2);
        EXPECT_EQ(bm.bmHeight, 2);
        if (row.bitsPixel == 32) {
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, hbm);
            EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
            EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
            // The new bitmap must leave the DC before DeleteObject below can delete it.
            SelectObject(dc, old);
            DeleteDC(dc);
        }
        DeleteObject(hbm);
    }
    DeleteDC(mem);
}

TEST(Dib, BadHeadersAreRefused)
{
    struct Row {
        const char* id;
        // Applied to a valid 4 x 4 header at 8 bits, so a refusal can be put down to the one field
        // changed. That depth is also why setting the compression is enough for the bit-field row.
        void (*spoil)(BITMAPINFOHEADER&);
    };
    const Row rows[] = {
        {"core size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -4; }},
        {"zero height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"huge width", [](BITMAPINFOHEADER& h) { h.biWidth = 40000; }},
        {"huge height", [](BITMAPINFOHEADER& h) { h.biHeight = -40000; }},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"3 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 3; }},
        {"rle8", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
        {"rle4", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE4; }},
        {"bitfields at 8 bits", [](BITMAPINFOHEADER& h) { h.biCompression = BI_BITFIELDS; }},
        {"jpeg", [](BITMAPINFOHEADER& h) { h.biCompression = 4; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        PixelCanvas c(4, 4);
        TestDib dib(4, 4, 8);
        row.spoil(dib.Header());
        // Zero pixels with the DIB's zeroed table are black, so a call that drew in spite of the
        // header would leave marks on the white canvas. The check at the end of the loop looks for
        // them after all four calls.
        std::vector<BYTE> bits(4096, 0);
        EXPECT_EQ(SetDIBits(c.m_hdc, c.m_hbm, 0, 4, bits.data(), dib.Info(), DIB_RGB_COLORS), 0);
        EXPECT_EQ(
            StretchDIBits(c.m_hdc, 0, 0, 4, 4, 0, 0, 4, 4, bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
            0);
        EXPECT_EQ(SetDIBitsToDevice(c.m_hdc, 0, 0, 4, 4, 0, 0, 0, 4, bits.data(), dib.Info(), DIB_RGB_COLORS),
                  0);
        EXPECT_EQ(CreateDIBitmap(nullptr, &dib.Header(), CBM_INIT, bits.data(), dib.Info(), DIB_RGB_COLORS),
                  nullptr);
        EXPECT_EQ(c.PixelsNot(RGB(255, 255, 255)).size(), 0u);
    }
    // Unknown colour usage.
    PixelCanvas c(1, 1);
    TestDib dib(1, 1, 24);
    // 7 is neither DIB_RGB_COLORS nor DIB_PAL_COLORS; the header is valid, so the usage alone
    // causes the refusal.
    EXPECT_EQ(SetDIBits(c.m_hdc, c.m_hbm, 0, 1, dib.pixels.data(), dib.Info(), 7), 0);
}

// A 2 x 2 bottom-up DIB: scan 0 (bottom) red, green; scan 1 (top) blue, white.
TestDib Quad()
{
    // A row holds 6 bytes of colour and 2 of padding, so the two rows are copied separately
    // through Scan. The bytes are blue first: 0, 0, 255 is red.
    TestDib dib(2, 2, 24);
    const BYTE bottom[6] = {0, 0, 255, 0, 255, 0};
    const BYTE top[6] = {255, 0, 0, 255, 255, 255};
    std::memcpy(dib.Scan(0), bottom, 6);
    std::memcpy(dib.Scan(1), top, 6);
    return dib;
}

TEST(Dib, StretchDIBitsScalesFromTheLowerLeftCorner)
{
    TestDib dib = Quad();
    {
        PixelCanvas c(4, 4);
        // The result counts source scan lines, 2, not the 4 rows drawn.
        EXPECT_EQ(StretchDIBits(c.m_hdc, 0, 0, 4, 4, 0, 0, 2, 2, dib.pixels.data(), dib.Info(),
                                DIB_RGB_COLORS, SRCCOPY),
                  2);
        // Block takes the left, top and the exclusive right and bottom, so each source pixel must
        // fill a 2 x 2 square. The white one cannot be told from the canvas and is not checked.
        EXPECT_EQ(c.PixelsOf(RGB(0, 0, 255)), pixeltest::Block(0, 0, 2, 2));
        EXPECT_EQ(c.PixelsOf(RGB(255, 0, 0)), pixeltest::Block(0, 2, 2, 4));
        EXPECT_EQ(c.PixelsOf(RGB(0, 255, 0)), pixeltest::Block(2, 2, 4, 4));
    }
    {
        // The source rectangle (1, 0, 1, 1) is the bottom right pixel.
        PixelCanvas c(3, 3);
        StretchDIBits(c.m_hdc, 0, 0, 3, 3, 1, 0, 1, 1, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS,
                      SRCCOPY);
        EXPECT_EQ(c.PixelsOf(RGB(0, 255, 0)), pixeltest::Block(0, 0, 3, 3));
    }
    {
        // Raster operations apply: SRCAND of the DIB over white keeps it.
        PixelCanvas c(2, 2);
        StretchDIBits(c.m_hdc, 0, 0, 2, 2, 0, 0, 2, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCAND);
        EXPECT_EQ(GetPixel(c.m_hdc, 0, 1), RGB(255, 0, 0));
        // The canvas already equals the DIB after the SRCAND, and a colour XORed with itself is 0,
        // so the whole canvas must turn black.
        StretchDIBits(c.m_hdc, 0, 0, 2, 2, 0, 0, 2, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS,
                      SRCINVERT);
        EXPECT_EQ(c.PixelsNot(RGB(0, 0, 0)).size(), 0u);
    }
    {
        // A negative destination width mirrors.
        PixelCanvas c(2, 2);
        // From x = 2 with width -2 the drawing covers columns 1 and 0, in that order: the red at
        // the left of scan 0 lands in column 1 and the green in column 0.
        StretchDIBits(c.m_hdc, 2, 0, -2, 2, 0, 0, 2, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS,
                      SRCCOPY);
        EXPECT_EQ(GetPixel(c.m_hdc, 0, 1), RGB(0, 255, 0));
        EXPECT_EQ(GetPixel(c.m_hdc, 1, 1), RGB(255, 0, 0));
    }
}

TEST(Dib, SetDIBitsToDeviceDrawsOnlyTheBandItHas)
{
    TestDib dib = Quad();
    {
        PixelCanvas c(3, 3);
        EXPECT_EQ(
            SetDIBitsToDevice(c.m_hdc, 1, 1, 2, 2, 0, 0, 0, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS),
            2);
        EXPECT_EQ(GetPixel(c.m_hdc, 1, 1), RGB(0, 0, 255));
        EXPECT_EQ(GetPixel(c.m_hdc, 2, 2), RGB(0, 255, 0));
        EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), RGB(255, 255, 255));
    }
    {
        // Only scan 1 (the top row) is in the buffer.
        PixelCanvas c(2, 2);
        // The buffer pointer must be that of the band's first scan, here scan 1, while the header
        // still describes both. Row 1 of the canvas keeps its white because scan 0 was not
        // supplied.
        EXPECT_EQ(SetDIBitsToDevice(c.m_hdc, 0, 0, 2, 2, 0, 0, 1, 1, dib.Scan(1), dib.Info(), DIB_RGB_COLORS),
                  1);
        EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), RGB(0, 0, 255));
        EXPECT_EQ(GetPixel(c.m_hdc, 0, 1), RGB(255, 255, 255));
    }
    {
        // On a monochrome DC the colours become black or white.
        PixelCanvas c(2, 2, true);
        SetDIBitsToDevice(c.m_hdc, 0, 0, 2, 2, 0, 0, 0, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS);
        EXPECT_EQ(GetPixel(c.m_hdc, 1, 0), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(c.m_hdc, 0, 0), RGB(0, 0, 0));
    }
}

// The colour of pixel (x, y) of the pictures the row conversions carry.
COLORREF NoiseColor(int x, int y)
{
    // The arithmetic is unsigned, so overflow wraps in a defined way. The colour depends on the
    // position alone, so tests can work out the expected value of a pixel again without storing
    // the picture.
    uint32_t v = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    // The top byte stays zero, as in a value made by RGB, so the results compare directly with
    // colours read back.
    return COLORREF(v >> 8) & 0xFFFFFF;
}

// The 32-bit layout with red in the low byte: the same bytes as the standard
// layout's, but converted field by field through the general path.
TestDib SwappedDib(int width, int height)
{
    TestDib d(width, height, 32, BI_BITFIELDS, 0);
    // The masks are stored in the order red, green, blue.
    const DWORD masks[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    std::memcpy(d.Table(), masks, sizeof masks);
    return d;
}

// Pixel x of a scan in 24-bit, standard 32-bit or swapped 32-bit layout.
void PutDibPixel(TestDib& d, bool swapped, int scan, int x, COLORREF c)
{
    const int bytes = d.Header().biBitCount / 8;
    BYTE* q = d.Scan(scan) + size_t(x) * size_t(bytes);
    q[0] = swapped ? GetRValue(c) : GetBValue(c);
    q[1] = GetGValue(c);
    q[2] = swapped ? GetBValue(c) : GetRValue(c);
    if (bytes == 4)
        q[3] = 0x5A;  // the unused byte, ignored when read
}

COLORREF DibPixel(TestDib& d, bool swapped, int scan, int x)
{
    // The fourth byte of a 32-bit pixel is left out of the colour, so DIBs that differ just in
    // their unused bytes compare equal.
    const BYTE* q = d.Scan(scan) + size_t(x) * size_t(d.Header().biBitCount / 8);
    return swapped ? RGB(q[0], q[1], q[2]) : RGB(q[2], q[1], q[0]);
}

// The picture row a scan of a DIB of h rows holds.
int PictureRow(bool topDown, int h, int scan)
{
    // In a bottom-up DIB of 6 rows, scan 2 holds picture row 6 - 1 - 2 = 3. h is the positive row
    // count, not the signed biHeight.
    return topDown ? scan : h - 1 - scan;
}

// start and lines go to the DIB calls unchanged and count scans in buffer order. lines may ask for
// more than remain: start 1 with 9 lines of a 4-row picture must yield 3.
struct RowCase {
    const char* id;
    int width, height, bits;
    bool topDown;
    UINT start, lines;
};

// Odd widths leave padding in 24-bit rows; bands start inside the picture
// and run past its end.
constexpr RowCase kRowCases[] = {
    {"32 bottom-up whole", 7, 5, 32, false, 0, 5}, {"32 top-down whole", 7, 5, 32, true, 0, 5},
    {"32 bottom-up band", 33, 6, 32, false, 2, 3}, {"32 top-down band past end", 5, 4, 32, true, 1, 9},
    {"24 bottom-up whole", 7, 5, 24, false, 0, 5}, {"24 top-down whole", 1, 3, 24, true, 0, 3},
    {"24 bottom-up band", 33, 6, 24, false, 3, 2}, {"24 top-down band past end", 5, 4, 24, true, 2, 9},
};

TEST(Dib, WholeByteLayoutsReadTheSamePixelsAsTheFieldConversion)
{
    for (const RowCase& rc : kRowCases) {
        SCOPED_TRACE(rc.id);
        const int w = rc.width, h = rc.height;
        HBITMAP bm = pixeltest::PaintedBitmap(w, h, NoiseColor);
        HDC hdc = CreateCompatibleDC(nullptr);
        TestDib general = SwappedDib(w, rc.topDown ? -h : h);
        TestDib fast(w, rc.topDown ? -h : h, rc.bits);
        // With a nonzero filler, a zero found in the padding was written by the call, and a filler
        // byte found after the band shows that it was left alone.
        std::fill(fast.pixels.begin(), fast.pixels.end(), BYTE(0xCD));
        const int n = GetDIBits(hdc, bm, rc.start, rc.lines, fast.pixels.data(), fast.Info(), DIB_RGB_COLORS);
        ASSERT_EQ(n, std::min(int(rc.lines), h - int(rc.start)));
        ASSERT_EQ(
            GetDIBits(hdc, bm, rc.start, rc.lines, general.pixels.data(), general.Info(), DIB_RGB_COLORS), n);
        for (int i = 0; i < n; ++i) {
            // GetDIBits puts the band's first scan at the start of the buffer, so buffer scan i is
            // scan start + i of the DIB.
            const int y = PictureRow(rc.topDown, h, int(rc.start) + i);
            for (int x = 0; x < w; ++x) {
                // The first check compares the two layouts; the second compares with the source
                // colour, which catches a mistake that both share.
                ASSERT_EQ(DibPixel(fast, false, i, x), DibPixel(general, true, i, x)) << x << "," << y;
                ASSERT_EQ(DibPixel(fast, false, i, x), NoiseColor(x, y)) << x << "," << y;
            }
            // The unused bytes and the row's padding are zero.
            const BYTE* scan = fast.Scan(i);
            // At 24 bits and width 5 the colours fill 15 of 16 bytes, so this checks byte 15. At
            // 32 bits there is no padding and the loop does not run; the unused fourth bytes are
            // checked next.
            for (size_t b = size_t(w) * (rc.bits / 8); b < fast.rowBytes; ++b)
                EXPECT_EQ(scan[b], 0) << "padding of scan " << i;
            for (int x = 0; rc.bits == 32 && x < w; ++x)
                EXPECT_EQ(scan[size_t(x) * 4 + 3], 0) << x;
        }
        // Scans beyond the band are not written.
        for (size_t b = size_t(n) * fast.rowBytes; b < fast.pixels.size(); ++b)
            ASSERT_EQ(fast.pixels[b], 0xCD) << b;
        DeleteDC(hdc);
        DeleteObject(bm);
    }
}

TEST(Dib, WholeByteLayoutsWriteTheSamePixelsAsTheFieldConversion)
{
    for (const RowCase& rc : kRowCases) {
        SCOPED_TRACE(rc.id);
        const int w = rc.width, h = rc.height;
        TestDib general = SwappedDib(w, rc.topDown ? -h : h);
        TestDib fast(w, rc.topDown ? -h : h, rc.bits);
        std::fill(fast.pixels.begin(), fast.pixels.end(), BYTE(0xA7));  // padding the reader skips
        for (int s = 0; s < h; ++s)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = NoiseColor(x, PictureRow(rc.topDown, h, s));
                PutDibPixel(fast, false, s, x, c);
                PutDibPixel(general, true, s, x, c);
            }
        // Both bitmaps start in the same known colour, so comparing them whole also covers the
        // rows outside the band.
        const auto blank = [](int, int) { return RGB(1, 2, 3); };
        HBITMAP a = pixeltest::PaintedBitmap(w, h, blank), b = pixeltest::PaintedBitmap(w, h, blank);
        const int n =
            SetDIBits(nullptr, a, rc.start, rc.lines, fast.Scan(int(rc.start)), fast.Info(), DIB_RGB_COLORS);
        ASSERT_EQ(n, std::min(int(rc.lines), h - int(rc.start)));
        ASSERT_EQ(SetDIBits(nullptr, b, rc.start, rc.lines, general.Scan(int(rc.start)), general.Info(),
                            DIB_RGB_COLORS),
                  n);
        const std::vector<COLORREF> got = pixeltest::BitmapPixels(a);
        EXPECT_EQ(got, pixeltest::BitmapPixels(b));
        for (int s = int(rc.start); s < int(rc.start) + n; ++s) {
            // s is a scan number of the whole DIB here, so start is not added as it is in the read
            // test.
            const int y = PictureRow(rc.topDown, h, s);
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(got[size_t(y) * size_t(w) + size_t(x)], NoiseColor(x, y)) << x << "," << y;
        }
        DeleteObject(a);
        DeleteObject(b);

        // Drawing decodes a source rectangle that starts inside a row.
        PixelCanvas ca(w, h), cb(w, h);
        // Skipping one pixel starts the read at byte 3 or 4 of the row. A picture 1 pixel wide
        // keeps 0, or the source width w - sx would be zero.
        const int sx = w > 1 ? 1 : 0;
        ASSERT_NE(StretchDIBits(ca.m_hdc, 0, 0, w - sx, h, sx, 0, w - sx, h, fast.pixels.data(), fast.Info(),
                                DIB_RGB_COLORS, SRCCOPY),
                  0);
        ASSERT_NE(StretchDIBits(cb.m_hdc, 0, 0, w - sx, h, sx, 0, w - sx, h, general.pixels.data(),
                                general.Info(), DIB_RGB_COLORS, SRCCOPY),
                  0);
        // When sx is 1 the last canvas column is not drawn, but it is untouched in both canvases
        // and so still compares equal.
        EXPECT_EQ(ca.Pixels(), cb.Pixels());
    }
}

}  // namespace
