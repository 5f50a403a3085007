// The metafile converter's bitmaps and texts: DIBs of every depth, stored
// top-down or bottom-up, become top-down pixel maps with a Macintosh colour
// table below 16 bits; blits without bits fill their box; texts are placed
// by the screen font's ascent, and an opaque text without characters fills
// its box in the background colour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/Paint.h"
#include "tests/engine/shapes/EmfConverterFixture.h"

using namespace emfconv;

namespace {

const CPixMapPrimitive* FirstPixMap(const CPictureConverter& conv)
{
    for (int i = 0; i < conv.GetPrimitiveCount(); ++i)
        if (conv.GetPrimitive(i)->GetKind() == PrimitiveKind::PixMap)
            return static_cast<const CPixMapPrimitive*>(conv.GetPrimitive(i));
    return nullptr;
}

uint16_t Word(const std::vector<BYTE>& bytes, size_t at)
{
    uint16_t v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

// The ascent, in 0.1 mm, of the font the screen makes for a text of the
// size and face (no style bits).
double ScreenAscent(int size, const char* face)
{
    HDC hdc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
    LOGFONT lf{};
    lf.lfHeight = size * dpi / 72;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, hdc);
    return double(tm.tmAscent) * 254 / dpi;
}

}  // namespace

// A 2 x 2 DIB of each depth, its rows given top-down and stored either way.
TEST(EmfConverterPixels, BitmapsBecomeTopDownPixelMaps)
{
    struct Row {
        const char* id;
        int bits;
        size_t stride;
        std::string top, bottom;  // the rows top-down, stride bytes each
        std::vector<uint32_t> colors;
    };
    const Row rows[] = {
        {"1 bit", 1, 4, std::string("\x80\0\0\0", 4), std::string("\x40\0\0\0", 4), {0x000000, 0xFFFFFF}},
        {"4 bits",
         4,
         4,
         std::string("\x12\0\0\0", 4),
         std::string("\x34\0\0\0", 4),
         {0x000000, 0x800000, 0x008000, 0x000080, 0x808000}},
        {"8 bits",
         8,
         4,
         std::string("\x01\x02\0\0", 4),
         std::string("\x02\x00\0\0", 4),
         {0x102030, 0x405060, 0xA0B0C0}},
        {"24 bits",
         24,
         8,
         std::string("\x01\x02\x03\x04\x05\x06\0\0", 8),
         std::string("\x07\x08\x09\x0A\x0B\x0C\0\0", 8),
         {}},
        {"32 bits",
         32,
         8,
         std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8),
         std::string("\x07\x08\x09\x00\x0A\x0B\x0C\x00", 8),
         {}},
    };
    for (const Row& row : rows) {
        for (bool topDown : {true, false}) {
            SCOPED_TRACE(std::string(row.id) + (topDown ? " top-down" : " bottom-up"));
            EmfBuilder b;
            b.Record(kStretchDIBits,
                     StretchDib(10, 20, 3, 4, 2, topDown ? -2 : 2, row.bits, row.colors,
                                topDown ? row.top + row.bottom : row.bottom + row.top));
            auto conv = Convert(b);
            EXPECT_EQ(
                Describe(*conv),
                Lines{"P 10,20 13,24 2 2 " + std::to_string(row.bits) + " " + std::to_string(row.stride)});
            const CPixMapPrimitive* map = FirstPixMap(*conv);
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(std::string(map->m_PixelData.begin(), map->m_PixelData.end()), row.top + row.bottom);
            if (row.bits >= 16) {
                EXPECT_TRUE(map->m_ColorTable.empty());
                continue;
            }
            const size_t n = row.colors.size();
            ASSERT_EQ(map->m_ColorTable.size(), 8 + 8 * n);
            EXPECT_EQ(Word(map->m_ColorTable, 6), n - 1) << "highest index";
            for (size_t i = 0; i < n; ++i) {
                SCOPED_TRACE(i);
                const uint32_t c = row.colors[i];
                EXPECT_EQ(Word(map->m_ColorTable, 8 + 8 * i), i);
                EXPECT_EQ(Word(map->m_ColorTable, 10 + 8 * i), ((c >> 16) & 0xFF) * 257);
                EXPECT_EQ(Word(map->m_ColorTable, 12 + 8 * i), ((c >> 8) & 0xFF) * 257);
                EXPECT_EQ(Word(map->m_ColorTable, 14 + 8 * i), (c & 0xFF) * 257);
            }
        }
    }
}

TEST(EmfConverterPixels, AColourCountOfZeroMeansTheFullTable)
{
    std::string rows(8, '\0');
    ByteRecord dib = StretchDib(0, 0, 2, 2, 2, 2, 1, {0x0000FF, 0x00FF00}, rows);
    std::string record = EmfBuilder::RecordBytes(kStretchDIBits, dib);
    record[80 + 32] = 0;  // biClrUsed
    EmfBuilder b;
    b.Raw(record);
    const std::unique_ptr<CEmfConverter> conv = Convert(b);
    const CPixMapPrimitive* map = FirstPixMap(*conv);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->m_ColorTable.size(), 8u + 16u);
    EXPECT_EQ(Word(map->m_ColorTable, 8 + 8 + 4), 0xFFFF) << "green of entry 1";
}

TEST(EmfConverterPixels, BlitsWithoutBitsFillTheirBoxAndBadBitmapsGiveNothing)
{
    EmfBuilder b;
    b.Record(kBitBlt, PatBlt(10, 20, 3, 4));
    // A DIB without rows: skipped by the walk, so no pixel map.
    b.Record(kStretchDIBits, StretchDib(0, 0, 2, 2, 2, 0, 24, {}, std::string(16, '\0')));
    b.Record(kMoveTo, Point(0, 0)).Record(kLineTo, Point(1, 0));
    EXPECT_EQ(Describe(*Convert(b)),
              (Lines{"S FFFFFF/000000/000000 1 1 0", "B", "L 10,20 13,20", "L 13,20 13,24", "L 13,24 10,24",
                     "L 10,24 10,20", "E1", "B", "S FFFFFF/000000/000000 0 1 1", "L 0,0 1,0", "E0"}));
}

TEST(EmfConverterPixels, TextsArePlacedByTheScreenFontsAscent)
{
    EmfBuilder b;
    b.Record(kMoveTo, Point(0, 0)).Record(kLineTo, Point(1, 0));
    b.Record(kTextA, TextA(10, 20, 0, RECT{0, 0, 0, 0}, "One"));
    b.Record(kTextW, TextW(30, 40, 0, RECT{0, 0, 0, 0}, u"Caf\u00e9"));
    const std::string y1 = Num(20 + ScreenAscent(12, "")), y2 = Num(40 + ScreenAscent(12, ""));
    EXPECT_EQ(Describe(*Convert(b)),
              (Lines{"B", "L 0,0 1,0", "E0", "T 10," + y1 + " 'One' 12  0 000000",
                     "T 30," + y2 + " 'Caf\xE9' 12  0 000000"}))
        << "the text ends the open figure; each text keeps its own string";
}

TEST(EmfConverterPixels, OpaqueTextsWithoutCharactersFillTheirBox)
{
    // The text's own rectangle gives the box; the record's bounds are what
    // recorders write for a text without characters, or something else.
    const RECT rect{2, 3, 12, 13};
    const RECT noBounds{0, 0, -1, -1};
    const Lines box{"B", "L 2,3 12,3", "L 12,3 12,13", "L 12,13 2,13", "L 2,13 2,3", "E1"};
    struct Row {
        const char* id;
        bool background, wide;
        RECT bounds, rect;
        Lines want;
    };
    Lines green{"S 00FF00/00FF00/000000 1 1 0"};
    green.insert(green.end(), box.begin(), box.end());
    Lines white{"S FFFFFF/FFFFFF/000000 1 1 0"};
    white.insert(white.end(), box.begin(), box.end());
    white.push_back("S FFFFFF/000000/000000 0 1 1");  // the style in force again
    const Row rows[] = {
        {"wide text in the background colour", true, true, rect, rect, green},
        {"8-bit text in the background colour", true, false, rect, rect, green},
        {"the default white background puts the sent style back", false, true, rect, rect, white},
        {"wide text whose bounds are empty", true, true, noBounds, rect, green},
        {"8-bit text whose bounds are empty", true, false, noBounds, rect, green},
        {"bounds elsewhere do not move the box", true, true, RECT{50, 50, 90, 90}, rect, green},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EmfBuilder b;
        if (row.background)
            b.Record(kSetBkColor, Value(0x00FF00));
        if (row.wide)
            b.Record(kTextW, TextW(0, 0, ETO_OPAQUE, row.bounds, row.rect, u""));
        else
            b.Record(kTextA, TextA(0, 0, ETO_OPAQUE, row.bounds, row.rect, ""));
        EXPECT_EQ(Describe(*Convert(b)), row.want);
    }
    // Without ETO_OPAQUE, or with an empty rectangle (whatever the bounds),
    // nothing is drawn.
    EmfBuilder plain;
    plain.Record(kTextW, TextW(0, 0, 0, rect, u""));
    plain.Record(kTextW, TextW(0, 0, ETO_OPAQUE, rect, RECT{5, 5, 5, 9}, u""));
    EXPECT_THROW(Convert(plain), int);
    // A rectangle given right to left and bottom up is the same box.
    EmfBuilder reversed;
    reversed.Record(kTextW, TextW(0, 0, ETO_OPAQUE, noBounds, RECT{12, 13, 2, 3}, u""));
    EXPECT_EQ(DescribeKind(*Convert(reversed), 'L'),
              (Lines{"L 12,13 2,13", "L 2,13 2,3", "L 2,3 12,3", "L 12,3 12,13"}));
}

// Opaque texts without characters as the recorder writes them (the bounds
// field empty), under a mapping mode: the boxes are those of rectangles
// drawn over the same logical rectangles.
TEST(EmfConverterPixels, RecordedOpaqueTextsFillTheirRectangles)
{
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    SetMapMode(hdc, MM_LOMETRIC);
    SetBkColor(hdc, RGB(0, 0, 255));
    const RECT rects[] = {{100, -200, 400, -500}, {-30, 40, 70, 10}};
    for (const RECT& rc : rects)
        ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, "", 0, nullptr);
    HENHMETAFILE onlyFills = CloseEnhMetaFile(hdc);
    ASSERT_NE(onlyFills, nullptr);
    std::unique_ptr<CEmfConverter> conv;
    EXPECT_NO_THROW(conv = ConvertHandle(onlyFills)) << "a picture of only such fills converts";
    DeleteEnhMetaFile(onlyFills);
    ASSERT_NE(conv, nullptr);

    hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    SetMapMode(hdc, MM_LOMETRIC);
    for (const RECT& rc : rects)
        Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    HENHMETAFILE rectangles = CloseEnhMetaFile(hdc);
    ASSERT_NE(rectangles, nullptr);
    auto want = ConvertHandle(rectangles);
    DeleteEnhMetaFile(rectangles);

    EXPECT_EQ(DescribeKind(*conv, 'L').size(), 8u);
    EXPECT_EQ(DescribeKind(*conv, 'L'), DescribeKind(*want, 'L'));
    for (const std::string& style : DescribeKind(*conv, 'S')) {
        SCOPED_TRACE(style);
        EXPECT_EQ(style.rfind("S FF0000/FF0000/", 0), 0u) << "filled in the background colour";
    }
}
