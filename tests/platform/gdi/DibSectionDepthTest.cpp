// DIB sections of every depth and orientation: what the caller writes in the
// DIB's layout is what GDI draws from the bitmap, what GDI draws is in the
// caller's pixels when the call returns, and both sides keep meeting the same
// pixels when they take turns. The test encodes and decodes the layouts
// itself, as the oracle.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiText.h"
#include "tests/platform/PixelColors.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::kBlack;
using pixeltest::kBlue;
using pixeltest::kGreen;
using pixeltest::kRed;
using pixeltest::kWhite;
using pixeltest::PixelCanvas;

namespace {

// Colours every layout holds exactly (5-bit fields included).
constexpr COLORREF kColors[] = {kRed, kBlue, kGreen, kWhite, kBlack};

// The masks are what Pack and Unpack work with, also where the compression is BI_RGB and the
// header carries none. They stay zero for the depths that do not use them.
struct Format {
    const char* id;
    int bpp;
    DWORD compression;
    DWORD masks[3];  // red, green, blue for 16 and 32 bits
};

// Tests below pick entries by position, 1 to 5, so a new format belongs at the end.
const Format kFormats[] = {
    {"1 bit", 1, BI_RGB, {}},
    {"4 bits", 4, BI_RGB, {}},
    {"8 bits", 8, BI_RGB, {}},
    {"16 bits 5-5-5", 16, BI_RGB, {0x7C00, 0x03E0, 0x001F}},
    {"16 bits 5-6-5", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
    {"24 bits", 24, BI_RGB, {}},
    {"32 bits", 32, BI_RGB, {0xFF0000, 0x00FF00, 0x0000FF}},
    {"32 bits blue high", 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000}},
};

// A header, room for 256 colours (or the masks), and the section made of it.
class Section {
public:
    // Keeps a reference to the format, which must outlive the section. A constructor cannot use
    // ASSERT, so a failed creation is left in m_hbm as null for the test to check.
    Section(const Format& f, int width, int height, bool topDown)
        : m_format(f)
        , m_nWidth(width)
        , m_nHeight(height)
        , m_bTopDown(topDown)
    {
        auto& h = Info()->bmiHeader;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = width;
        // A negative height means that the first row in memory is the top one.
        h.biHeight = topDown ? -height : height;
        h.biPlanes = 1;
        h.biBitCount = WORD(f.bpp);
        h.biCompression = f.compression;
        if (f.bpp == 1) {
            // Not black and white: the table, not the DC's colours, decides.
            m_table = {kRed, kBlue};
        } else if (f.bpp <= 8) {
            // Index 0 is black, so a new section reads as black, and every colour in kColors has
            // an entry. The rest, up to 16 or 256 entries, is a dark grey that no test looks for.
            m_table = {kBlack, kRed, kGreen, kRed, kBlue, kWhite};
            m_table.resize(size_t(1) << f.bpp, RGB(10, 10, 10));
            // Index 3 repeats index 1's colour.
        }
        // An RGBQUAD holds blue first, the reverse of the order in a COLORREF.
        for (size_t i = 0; i < m_table.size(); ++i)
            Info()->bmiColors[i] =
                RGBQUAD{GetBValue(m_table[i]), GetGValue(m_table[i]), GetRValue(m_table[i]), 0};
        // The masks take the place of the colour table right behind the header. They cannot
        // overwrite one, because the formats with BI_BITFIELDS have 16 or 32 bits and an empty
        // m_table.
        if (f.compression == BI_BITFIELDS)
            std::memcpy(Info()->bmiColors, f.masks, sizeof f.masks);
        // m_pBits points into memory that belongs to the bitmap and is valid until the bitmap is
        // deleted.
        m_hbm = CreateDIBSection(nullptr, Info(), DIB_RGB_COLORS, &m_pBits, nullptr, 0);
    }
    ~Section()
    {
        // The bitmap has to leave the DC before it is deleted, so the old one is selected back
        // first.
        if (m_hdc) {
            SelectObject(m_hdc, m_hOld);
            DeleteDC(m_hdc);
        }
        DeleteObject(m_hbm);
    }
    // A copy would delete the same bitmap and DC a second time.
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    // BITMAPINFO declares a single colour; m_info is the larger buffer that makes indexing
    // bmiColors up to 255 valid.
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(m_info.data()); }
    // Rows are padded to 4 bytes. 13 pixels at 24 bits are 312 bits, (312 + 31) / 32 = 10 words,
    // 40 bytes; at 1 bit the same row takes 4 bytes.
    size_t RowBytes() const { return ((size_t(m_nWidth) * size_t(m_format.bpp) + 31) / 32) * 4; }
    BYTE* Scan(int y) const
    {
        // y counts from the top in either orientation. In a bottom-up section of height 5, row 0
        // is the last one in memory, at index 4.
        return static_cast<BYTE*>(m_pBits) + RowBytes() * size_t(m_bTopDown ? y : m_nHeight - 1 - y);
    }
    HDC DC()
    {
        // Made on first use and then kept, so state set through one call of DC() is there in the
        // next. A test that never calls it works on a bitmap that no DC holds.
        if (!m_hdc) {
            m_hdc = CreateCompatibleDC(nullptr);
            m_hOld = SelectObject(m_hdc, m_hbm);
        }
        return m_hdc;
    }

    // The index of a colour in the table (the first one).
    int IndexOf(COLORREF c) const
    {
        // For a repeated colour the first entry wins: red gives 1, never 3. A colour without an
        // entry fails the test and yields 0, so the caller still has a valid index.
        for (size_t i = 0; i < m_table.size(); ++i)
            if (m_table[i] == c)
                return int(i);
        ADD_FAILURE() << "no entry for " << std::hex << c;
        return 0;
    }
    void PutIndex(int x, int y, int index)
    {
        // Pixels share bytes below 8 bits, so the neighbours' bits are kept. The leftmost pixel is
        // in the high bits: at 1 bit, x = 10 is bit 0x20 of byte 1, and at 4 bits, x = 5 is the
        // low half of byte 2.
        BYTE* row = Scan(y);
        if (m_format.bpp == 1)
            row[x / 8] = BYTE((row[x / 8] & ~(0x80 >> (x % 8))) | (index ? 0x80 >> (x % 8) : 0));
        else if (m_format.bpp == 4)
            row[x / 2] = BYTE(x % 2 ? (row[x / 2] & 0xF0) | index : (row[x / 2] & 0x0F) | (index << 4));
        else
            row[x] = BYTE(index);
    }
    int GetIndex(int x, int y) const
    {
        // The reverse of PutIndex. Unlike Get, it tells apart two entries that have the same
        // colour.
        const BYTE* row = Scan(y);
        if (m_format.bpp == 1)
            return (row[x / 8] >> (7 - x % 8)) & 1;
        if (m_format.bpp == 4)
            return x % 2 ? row[x / 2] & 0xF : row[x / 2] >> 4;
        return row[x];
    }
    // Where a mask's field starts and how many bits it has.
    static void Field(DWORD mask, int& shift, int& bits)
    {
        // The mask must have a bit set, or the first loop has nothing to stop at. 0x07E0 gives a
        // shift of 5 and 6 bits.
        shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        bits = 0;
        while ((mask >> (shift + bits)) & 1)
            ++bits;
    }
    static DWORD Pack(BYTE v, DWORD mask)
    {
        // Drops the low bits the field has no room for: 201 in the 5-bit mask 0x001F becomes 201
        // >> 3 = 25.
        int shift, bits;
        Field(mask, shift, bits);
        return (DWORD(v) >> (8 - bits)) << shift;
    }
    // The field widened to 8 bits by repeating its high bits.
    static BYTE Unpack(DWORD px, DWORD mask)
    {
        // For 5 bits, 25 becomes 25 << 3 = 200, and its high bits 25 >> 2 = 6 fill the gap, giving
        // 206. A full field thus comes back as 255 and not as 248. The second shift needs fields
        // of at least 4 bits.
        int shift, bits;
        Field(mask, shift, bits);
        const DWORD v = (px & mask) >> shift;
        return BYTE(bits == 8 ? v : (v << (8 - bits)) | (v >> (2 * bits - 8)));
    }
    void Put(int x, int y, COLORREF c)
    {
        BYTE* row = Scan(y);
        const Format& f = m_format;
        if (f.bpp <= 8) {
            PutIndex(x, y, IndexOf(c));
        } else if (f.bpp == 24) {
            // Blue comes first in memory at 24 bits.
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        } else {
            const DWORD v = Pack(GetRValue(c), f.masks[0]) | Pack(GetGValue(c), f.masks[1])
                | Pack(GetBValue(c), f.masks[2]);
            // Copies the low 2 or 4 bytes of the value, which are the pixel on a little-endian
            // machine. memcpy also spares the code any demand on alignment.
            std::memcpy(row + size_t(x) * size_t(f.bpp / 8), &v, size_t(f.bpp / 8));
        }
    }
    COLORREF Get(int x, int y) const
    {
        const BYTE* row = Scan(y);
        const Format& f = m_format;
        if (f.bpp <= 8)
            return m_table[size_t(GetIndex(x, y))];
        if (f.bpp == 24)
            return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
        // Starts at zero because a 16-bit pixel fills just the low half of it.
        DWORD v = 0;
        std::memcpy(&v, row + size_t(x) * size_t(f.bpp / 8), size_t(f.bpp / 8));
        return RGB(Unpack(v, f.masks[0]), Unpack(v, f.masks[1]), Unpack(v, f.masks[2]));
    }

    const Format& m_format;
    int m_nWidth;
    int m_nHeight;
    bool m_bTopDown;
    // Empty above 8 bits, where pixels hold their colours themselves.
    std::vector<COLORREF> m_table;
    HBITMAP m_hbm = nullptr;
    void* m_pBits = nullptr;

private:
    // Zeroed, so the header fields the constructor leaves out are 0; a biClrUsed of 0 stands for
    // the full table of the depth.
    std::array<BYTE, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)> m_info{};
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// Every format in both orientations, each case named.
template <class Body>
void ForEachLayout(Body body)
{
    // 8 formats in 2 orientations make 16 runs. A return or a failed ASSERT inside the body ends
    // that run alone, and the remaining layouts are still tried.
    for (const Format& f : kFormats) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::string(f.id) + (topDown ? ", top-down" : ", bottom-up"));
            body(f, topDown);
        }
    }
}

COLORREF Expected(int x, int y)
{
    // The index moves by 3 per column and 2 per row, modulo 5, so neighbours always differ in both
    // directions. A row turned upside down or a shift by one pixel therefore shows.
    return kColors[size_t(x * 3 + y * 2) % std::size(kColors)];
}

TEST(DibSectionLayouts, CallerWritesAreWhatGdiDraws)
{
    ForEachLayout([](const Format& f, bool topDown) {
        // 13 pixels do not fill the last byte of a 1-bit or 4-bit row, and every depth but 32 bits
        // gets padding, so a wrong row length is noticed.
        Section s(f, 13, 5, topDown);
        ASSERT_NE(s.m_hbm, nullptr);
        ASSERT_NE(s.m_pBits, nullptr);
        // Index 0 is red in the two-colour table.
        const COLORREF first = f.bpp == 1 ? kRed : kBlack;
        PixelCanvas canvas(13, 5);
        // New pixels are zero bytes: index 0, or black.
        ASSERT_TRUE(BitBlt(canvas.m_hdc, 0, 0, 13, 5, s.DC(), 0, 0, SRCCOPY));
        EXPECT_EQ(canvas.Pixel(12, 4), first);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x)
                s.Put(x, y, f.bpp == 1 ? (x + y) % 2 ? kBlue : kRed : Expected(x, y));
        // Nothing tells GDI about the writes in between. The bitmap has been in the DC since the
        // first blit, so a copy kept from then would show up as old pixels.
        ASSERT_TRUE(BitBlt(canvas.m_hdc, 0, 0, 13, 5, s.DC(), 0, 0, SRCCOPY));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(canvas.Pixel(x, y), f.bpp == 1 ? (x + y) % 2 ? kBlue : kRed : Expected(x, y))
                    << x << ", " << y;
        // A later write, and a stretch, read the pixels again.
        s.Put(6, 2, f.bpp == 1 ? kRed : kGreen);
        s.Put(0, 0, f.bpp == 1 ? kBlue : kWhite);
        // Takes source pixels as they are, without mixing neighbours.
        SetStretchBltMode(canvas.m_hdc, COLORONCOLOR);
        ASSERT_TRUE(StretchBlt(canvas.m_hdc, 0, 0, 13, 5, s.DC(), 0, 0, 13, 5, SRCCOPY));
        EXPECT_EQ(canvas.Pixel(6, 2), f.bpp == 1 ? kRed : kGreen);
        EXPECT_EQ(canvas.Pixel(0, 0), f.bpp == 1 ? kBlue : kWhite);
        // Without a DC: GetDIBits at 24 bits reads them too.
        std::vector<BYTE> rows(size_t(((13 * 24 + 31) / 32) * 4) * 5);
        BITMAPINFO info{};
        // The negative height asks for rows from the top, so the layout of the result is the same
        // whichever way the section is stored.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 13, -5, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        // Another write after the last blit, so GetDIBits has to look at the caller's memory
        // itself.
        s.Put(12, 4, f.bpp == 1 ? kBlue : kRed);
        ASSERT_EQ(GetDIBits(canvas.m_hdc, s.m_hbm, 0, 5, rows.data(), &info, DIB_RGB_COLORS), 5);
        // A row has 200 / 5 = 40 bytes, so pixel (12, 4) starts at 4 * 40 + 12 * 3 = 196, with
        // blue first.
        const BYTE* last = rows.data() + rows.size() / 5 * 4 + 12 * 3;
        EXPECT_EQ(RGB(last[2], last[1], last[0]), f.bpp == 1 ? kBlue : kRed);
    });
}

TEST(DibSectionLayouts, GdiDrawingIsInTheCallersPixels)
{
    ForEachLayout([](const Format& f, bool topDown) {
        Section s(f, 11, 6, topDown);
        ASSERT_NE(s.m_hbm, nullptr);
        // With two colours the fill is the same red as a new section, so at 1 bit it is the blue
        // pixel that shows drawing arrived.
        const COLORREF a = f.bpp == 1 ? kRed : kGreen, b = kBlue;
        HBRUSH brush = CreateSolidBrush(a);
        // Right and bottom are exclusive: columns 2 to 8 and rows 1 to 3 are filled.
        RECT rc{2, 1, 9, 4};
        FillRect(s.DC(), &rc, brush);
        DeleteObject(brush);
        // The last pixel of the last row, where a wrong row length or orientation would put it
        // elsewhere.
        SetPixel(s.DC(), 10, 5, b);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 11; ++x) {
                const bool inside = x >= 2 && x < 9 && y >= 1 && y < 4;
                const COLORREF want = inside ? a : x == 10 && y == 5 ? b : f.bpp == 1 ? kRed : kBlack;
                // Get reads memory straight after the drawing calls, with no flush in between.
                ASSERT_EQ(s.Get(x, y), want) << x << ", " << y;
            }
        }
        // A blit into the section, as a picture takes the device's pixels
        // behind it.
        PixelCanvas canvas(11, 6);
        canvas.Paint([&](int x, int y) { return f.bpp == 1 ? (x % 2 ? kBlue : kRed) : Expected(x, y); });
        // Covers the whole section, so all that was drawn before must be replaced.
        ASSERT_TRUE(BitBlt(s.DC(), 0, 0, 11, 6, canvas.m_hdc, 0, 0, SRCCOPY));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(s.Get(x, y), canvas.Pixel(x, y)) << x << ", " << y;
    });
}

TEST(DibSectionLayouts, TurnsTakenByBothSidesMeetTheSamePixels)
{
    ForEachLayout([](const Format& f, bool topDown) {
        if (f.bpp == 1)
            return;  // two colours leave nothing to tell apart here
        Section s(f, 9, 7, topDown);
        ASSERT_NE(s.m_hbm, nullptr);
        PixelCanvas canvas(9, 7);
        canvas.Clear(kWhite);
        // GDI fills the background, the caller writes a picture over part
        // of it, GDI frames it, and the whole goes to the device.
        ASSERT_TRUE(BitBlt(s.DC(), 0, 0, 9, 7, canvas.m_hdc, 0, 0, SRCCOPY));
        for (int y = 2; y < 5; ++y)
            for (int x = 2; x < 7; ++x)
                s.Put(x, y, kRed);
        // Keeps Rectangle from filling its inside, which would wipe out the picture the caller has
        // just written.
        SelectObject(s.DC(), GetStockObject(NULL_BRUSH));
        // Width 0 gives a line of one pixel.
        HPEN pen = CreatePen(PS_SOLID, 0, kBlue);
        HGDIOBJ oldPen = SelectObject(s.DC(), pen);
        Rectangle(s.DC(), 1, 1, 8, 6);
        SelectObject(s.DC(), oldPen);
        DeleteObject(pen);
        ASSERT_TRUE(BitBlt(canvas.m_hdc, 0, 0, 9, 7, s.DC(), 0, 0, SRCCOPY));
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 9; ++x) {
                // Rectangle leaves out its right and bottom edges, so 1, 1, 8, 6 draws a frame on
                // columns 1 and 7 and rows 1 and 5. The picture fills the space inside it exactly.
                const bool frame = (x == 1 || x == 7 || y == 1 || y == 5) && x >= 1 && x <= 7 && y >= 1
                    && y <= 5;
                const bool picture = x >= 2 && x < 7 && y >= 2 && y < 5;
                const COLORREF want = frame ? kBlue : picture ? kRed : kWhite;
                ASSERT_EQ(canvas.Pixel(x, y), want) << x << ", " << y;
                // Checked on both sides: the canvas shows what GDI takes from the section, Get
                // what the caller finds there.
                ASSERT_EQ(s.Get(x, y), want) << x << ", " << y;
            }
        }
        // XOR drawn twice gives back the caller's colours (indexed sections
        // combine colours and take the nearest entry, which XOR cannot undo).
        if (f.bpp <= 8)
            return;
        std::vector<COLORREF> before;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                before.push_back(s.Get(x, y));
        // White has every bit set, so XOR with it inverts a pixel: red turns to RGB(0, 255, 255)
        // and the second pass brings it back.
        SetROP2(s.DC(), R2_XORPEN);
        SelectObject(s.DC(), GetStockObject(WHITE_PEN));
        for (int i = 0; i < 2; ++i) {
            MoveToEx(s.DC(), 0, 3, nullptr);
            // LineTo leaves out its end point, so the line covers columns 0 to 8, the whole row,
            // and crosses background, frame and picture.
            LineTo(s.DC(), 9, 3);
            // The look after each pass proves that the line was really drawn; without it, two
            // passes that did nothing would also leave the pixels as before.
            EXPECT_EQ(s.Get(4, 3), i == 0 ? RGB(0, 255, 255) : kRed);
        }
        std::vector<COLORREF> after;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                after.push_back(s.Get(x, y));
        EXPECT_EQ(after, before);
    });
}

TEST(DibSectionLayouts, ColoursTheLayoutCannotHoldAreTheSameOnBothSides)
{
    // 5-bit fields lose the low bits; the table has only its own colours.
    struct Row {
        const char* id;
        // An index into kFormats.
        size_t format;
        COLORREF drawn;
        COLORREF held;
    };
    // The 5-5-5 row traced through Pack and Unpack: 13 becomes 1 and then 8, 100 becomes 12 and
    // then 96 + 3 = 99, 201 becomes 25 and then 206. With 6 bits green keeps 101 whole: 101 >> 2 =
    // 25, then 100 + 1.
    const Row rows[] = {
        {"5-5-5", 3, RGB(13, 100, 201), RGB(8, 99, 206)},
        {"5-6-5", 4, RGB(13, 101, 201), RGB(8, 101, 206)},
        {"4 bits nearest", 1, RGB(250, 20, 10), kRed},
        {"8 bits nearest", 2, RGB(20, 20, 230), kBlue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Section s(kFormats[row.format], 4, 2, false);
        ASSERT_NE(s.m_hbm, nullptr);
        SetPixel(s.DC(), 1, 1, row.drawn);
        EXPECT_EQ(s.Get(1, 1), row.held);
        // GDI must report the colour that was stored and not the one it was asked to draw.
        EXPECT_EQ(GetPixel(s.DC(), 1, 1), row.held);
    }
}

TEST(DibSectionLayouts, IndexedPixelsKeepTheirIndices)
{
    // Index 3 repeats index 1's colour: GDI drawing elsewhere, and GetDIBits
    // at the section's own depth, leave it as the caller wrote it.
    for (size_t format : {1u, 2u}) {
        const Format& f = kFormats[format];
        SCOPED_TRACE(f.id);
        Section s(f, 6, 3, false);
        ASSERT_NE(s.m_hbm, nullptr);
        // Written by index, since Put would look up red and store 1. Both pixels read as red, so
        // just the index can show whether GDI rewrote them.
        s.PutIndex(4, 1, 3);
        s.PutIndex(5, 1, 1);
        HBRUSH brush = CreateSolidBrush(kRed);
        // Columns 0 to 3, which ends right before the two pixels written above. An implementation
        // that converts the whole row back from colours would turn the 3 into a 1.
        RECT rc{0, 0, 4, 3};
        FillRect(s.DC(), &rc, brush);
        DeleteObject(brush);
        EXPECT_EQ(s.GetIndex(4, 1), 3);
        EXPECT_EQ(s.GetIndex(5, 1), 1);
        // Red drawn by GDI gets the first matching entry.
        EXPECT_EQ(s.GetIndex(0, 0), 1);

        std::array<BYTE, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)> buffer{};
        auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
        // Same size, depth and bottom-up order as the section, so that the rows can be compared
        // byte by byte.
        info->bmiHeader = {sizeof(BITMAPINFOHEADER), 6, 3, 1, WORD(f.bpp), BI_RGB, 0, 0, 0, 0, 0};
        std::vector<BYTE> rows(s.RowBytes() * 3);
        ASSERT_EQ(GetDIBits(s.DC(), s.m_hbm, 0, 3, rows.data(), info, DIB_RGB_COLORS), 3);
        // The comparison takes in the padding: a 4-bit row has 3 bytes of pixels in 4. Both
        // buffers started out as zeros there.
        EXPECT_EQ(std::memcmp(rows.data(), s.m_pBits, rows.size()), 0);
        for (size_t i = 0; i < s.m_table.size(); ++i) {
            // GetDIBits also fills in the colour table, which has to be the section's own, the
            // repeated entry included.
            const RGBQUAD q = info->bmiColors[i];
            EXPECT_EQ(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue), s.m_table[i]) << i;
        }
    }
}

TEST(DibSectionLayouts, PatternBrushAndGetObject)
{
    ForEachLayout([](const Format& f, bool topDown) {
        Section s(f, 2, 2, topDown);
        ASSERT_NE(s.m_hbm, nullptr);
        // Both pixels of the pattern come from the section's table, at 1 bit too, where the DC's
        // text and background colours must not take their place.
        const COLORREF a = f.bpp == 1 ? kBlue : kGreen, b = kRed;
        s.Put(0, 0, a);
        s.Put(1, 0, b);
        s.Put(0, 1, b);
        s.Put(1, 1, a);
        HBRUSH brush = CreatePatternBrush(s.m_hbm);
        ASSERT_NE(brush, nullptr);
        PixelCanvas canvas(4, 4);
        RECT rc{0, 0, 4, 4};
        FillRect(canvas.m_hdc, &rc, brush);
        DeleteObject(brush);
        // The 2 by 2 tile repeats, so the colour depends on whether x + y is odd. Turned upside
        // down, the tile would swap the two colours.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(canvas.Pixel(x, y), (x + y) % 2 ? b : a) << x << ", " << y;

        BITMAP bm{};
        // The size passed decides the answer: a BITMAP here, the longer DIBSECTION below.
        ASSERT_EQ(GetObject(s.m_hbm, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmWidth, 2);
        EXPECT_EQ(bm.bmHeight, 2);
        EXPECT_EQ(bm.bmWidthBytes, LONG(s.RowBytes()));
        EXPECT_EQ(bm.bmBitsPixel, f.bpp);
        EXPECT_EQ(bm.bmBits, s.m_pBits);
        DIBSECTION ds{};
        ASSERT_EQ(GetObject(s.m_hbm, sizeof ds, &ds), int(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmBits, s.m_pBits);
        // The header keeps the sign of the height, while bmHeight above is 2 in both orientations.
        EXPECT_EQ(ds.dsBmih.biHeight, topDown ? -2 : 2);
        EXPECT_EQ(ds.dsBmih.biBitCount, f.bpp);
        EXPECT_EQ(ds.dsBmih.biCompression, f.compression);
        // Image size and colour count were 0 in the header passed in and come back worked out: 2,
        // 16 or 256 colours up to 8 bits.
        EXPECT_EQ(ds.dsBmih.biSizeImage, DWORD(s.RowBytes() * 2));
        EXPECT_EQ(ds.dsBmih.biClrUsed, f.bpp <= 8 ? DWORD(1) << f.bpp : 0);
        // 16 and 32 bits report their masks even when made with BI_RGB, where the caller gave
        // none.
        if (f.bpp > 8 && f.bpp != 24) {
            EXPECT_EQ(ds.dsBitfields[0], f.masks[0]);
            EXPECT_EQ(ds.dsBitfields[2], f.masks[2]);
        }
        // No file mapping was passed in, so there is none to report.
        EXPECT_EQ(ds.dshSection, nullptr);
    });
}

TEST(DibSectionLayouts, PaletteIndicesTakeTheDCsPalette)
{
    // LOGPALETTE declares one entry, so the buffer adds room for the others.
    std::array<BYTE, sizeof(LOGPALETTE) + 4 * sizeof(PALETTEENTRY)> palBuffer{};
    auto* lp = reinterpret_cast<LOGPALETTE*>(palBuffer.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 3;
    lp->palPalEntry[0] = PALETTEENTRY{0, 0, 0, 0};
    lp->palPalEntry[1] = PALETTEENTRY{10, 200, 30, 0};
    lp->palPalEntry[2] = PALETTEENTRY{90, 80, 70, 0};
    HPALETTE pal = CreatePalette(lp);
    HDC dc = CreateCompatibleDC(nullptr);
    // Selected before the section is made, because creation looks the indices up in this DC's
    // palette.
    HPALETTE oldPal = SelectPalette(dc, pal, FALSE);

    std::array<BYTE, sizeof(BITMAPINFOHEADER) + 16 * sizeof(WORD)> buffer{};
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    // Four pixels in one row at 4 bits, with three colours used.
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 1, 1, 4, BI_RGB, 0, 0, 0, 3, 0};
    // With DIB_PAL_COLORS the table holds 16-bit palette indices in place of colours. They run
    // backwards so that an entry and its palette index differ: entry 0 leads to palette colour 2,
    // RGB(90, 80, 70), and entry 1 to colour 1.
    const WORD indices[3] = {2, 1, 0};
    std::memcpy(info->bmiColors, indices, sizeof indices);
    void* bits = nullptr;
    HBITMAP hbm = CreateDIBSection(dc, info, DIB_PAL_COLORS, &bits, nullptr, 0);
    ASSERT_NE(hbm, nullptr);
    static_cast<BYTE*>(bits)[0] = 0x01;  // entry 0, then entry 1
    // Without a DC there is no palette to look the indices up in, so the call is refused. It is
    // handed the same bits pointer, hence the write to the pixels before it.
    EXPECT_EQ(CreateDIBSection(nullptr, info, DIB_PAL_COLORS, &bits, nullptr, 0), nullptr);

    // This DC does not have the palette selected, so the colours must have been settled when the
    // section was made.
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, hbm);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(90, 80, 70));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(10, 200, 30));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(hbm);
    // The palette leaves the DC before it is deleted.
    SelectPalette(dc, oldPal, FALSE);
    DeleteDC(dc);
    DeleteObject(pal);
}

TEST(DibSectionLayouts, EveryKindOfDrawingReachesTheCallersPixels)
{
    // The same calls on an ordinary bitmap are the oracle.
    struct Row {
        // Each function runs once on the section's DC and once on the canvas. It may leave state
        // behind in the DC, as both are new for every run.
        const char* id;
        void (*draw)(HDC);
    };
    const Row rows[] = {
        {"text",
         [](HDC h) {
             SetBkMode(h, TRANSPARENT);
             TextOut(h, 1, 1, "Ag", 2);
         }},
        {"opaque text", [](HDC h) { TextOut(h, 3, 2, "W", 1); }},
        {"ellipse", [](HDC h) { Ellipse(h, 2, 2, 20, 13); }},
        {"wide pen",
         [](HDC h) {
             HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 40, 0));
             HGDIOBJ old = SelectObject(h, pen);
             MoveToEx(h, 1, 14, nullptr);
             LineTo(h, 22, 3);
             SelectObject(h, old);
             DeleteObject(pen);
         }},
        {"dashed pen",
         [](HDC h) {
             HPEN pen = CreatePen(PS_DASH, 0, RGB(0, 90, 0));
             HGDIOBJ old = SelectObject(h, pen);
             Rectangle(h, 1, 1, 23, 15);
             SelectObject(h, old);
             DeleteObject(pen);
         }},
        {"hatched brush",
         [](HDC h) {
             HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
             RECT rc{2, 2, 21, 14};
             FillRect(h, &rc, brush);
             DeleteObject(brush);
         }},
        {"inverted",
         [](HDC h) {
             RECT rc{4, 3, 15, 9};
             InvertRect(h, &rc);
         }},
        {"pattern blit", [](HDC h) { PatBlt(h, 5, 5, 9, 6, DSTINVERT); }},
        {"flood fill",
         [](HDC h) {
             // The fill starts on white and must stop at the red pixel in the far corner. A stock
             // brush needs no deleting.
             SelectObject(h, GetStockObject(BLACK_BRUSH));
             ExtFloodFill(h, 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE);
         }},
        {"xor polygon",
         [](HDC h) {
             SetROP2(h, R2_XORPEN);
             // Grey 128 over white gives 255 ^ 128 = 127 in each channel, a value that 24 bits
             // hold exactly.
             SelectObject(h, GetStockObject(GRAY_BRUSH));
             const POINT pts[] = {{1, 1}, {20, 4}, {8, 14}};
             Polygon(h, pts, 3);
         }},
    };
    const Format& f = kFormats[5];  // 24 bits: every colour as drawn
    for (const Row& row : rows) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::string(row.id) + (topDown ? ", top-down" : ", bottom-up"));
            Section s(f, 24, 16, topDown);
            ASSERT_NE(s.m_hbm, nullptr);
            PixelCanvas canvas(24, 16);
            canvas.Clear(kWhite);
            // The comparison wants equal pixels, so edges must not be blended.
            SetDCAntialias(s.DC(), FALSE);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 24; ++x)
                    s.Put(x, y, kWhite);
            // A write the drawing must keep where it does not draw.
            s.Put(23, 15, kRed);
            // The canvas needs the same mark, as the two are compared over their whole area.
            SetPixel(canvas.m_hdc, 23, 15, kRed);
            // The section was filled by the caller alone, so drawing that mixes with what is
            // there, such as XOR or inverting, must start from the caller's white and not from the
            // zero bytes of a new section.
            row.draw(s.DC());
            row.draw(canvas.m_hdc);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 24; ++x)
                    ASSERT_EQ(s.Get(x, y), canvas.Pixel(x, y)) << x << ", " << y;
        }
    }
}

TEST(DibSectionLayouts, CallsOnTheHandleWriteTheCallersPixels)
{
    ForEachLayout([](const Format& f, bool topDown) {
        // s.DC() is never called in this test, so the bitmap is changed through its handle while
        // no DC holds it.
        Section s(f, 5, 3, topDown);
        ASSERT_NE(s.m_hbm, nullptr);
        auto colorOf = [&](int x, int y) { return f.bpp == 1 ? (x + y) % 2 ? kBlue : kRed : Expected(x, y); };
        // SetDIBits from a top-down 32-bit DIB.
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        // A 32-bit pixel is 0x00RRGGBB as a number, while a COLORREF has red in the low byte, so
        // the channels are put in place one by one.
        std::vector<DWORD> rows;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                rows.push_back(DWORD(GetRValue(colorOf(x, y))) << 16 | DWORD(GetGValue(colorOf(x, y))) << 8
                               | GetBValue(colorOf(x, y)));
        // No DC is needed, as DIB_RGB_COLORS involves no palette.
        ASSERT_EQ(SetDIBits(nullptr, s.m_hbm, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(s.Get(x, y), colorOf(x, y)) << x << ", " << y;
        // SetBitmapBits sees the section as 32 bits a pixel, rows from the top.
        std::vector<BYTE> words(5 * 3 * 4, 0);
        // Pixel (2, 1) is number 1 * 5 + 2 = 7, so it starts at byte 28; blue, green and red
        // follow in that order, which puts red at byte 30.
        words[(1 * 5 + 2) * 4 + 2] = 0xFF;  // (2, 1) red
        ASSERT_EQ(SetBitmapBits(s.m_hbm, DWORD(words.size()), words.data()), LONG(words.size()));
        EXPECT_EQ(s.Get(2, 1), kRed);
        // The words left at zero are black. The 1-bit table has no black, and there the pixel is
        // expected at red, index 0.
        EXPECT_EQ(s.Get(0, 0), f.bpp == 1 ? kRed : kBlack);
    });
}

}  // namespace
