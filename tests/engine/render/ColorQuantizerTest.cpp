// The colour quantiser: few colours kept exactly in the order met from the
// end, many colours cut into at most 256 boxes whose entries are their
// midpoints, the median cut and the axis choice, the reserved colour, the
// progress steps and a cancel, and WriteBitmapAsGif.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/ColorQuantizer.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ProgressSink.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

using pixeltest::PaintedBitmap;

// The quantiser's result, unpacked.
struct Indexed {
    BITMAPINFOHEADER header{};
    std::vector<DWORD> palette;  // 0x00RRGGBB
    // One byte per pixel, the number of its palette entry, in the order the DIB stores them.
    std::vector<BYTE> indices;
    // The size of the whole global block; it stays 0 when the quantiser gives no DIB.
    size_t blockSize = 0;
};

// Copies the DIB into vectors and frees it, since the block from GetIndexedDib belongs to the
// caller. Without a DIB the result stays empty. The block is read as a 40-byte header, biClrUsed
// entries of 4 bytes and then the indices, so with 3 colours the indices start at 40 + 4 * 3 = 52.
Indexed Unpack(const CColorQuantizer& q)
{
    Indexed out;
    HGLOBAL h = q.GetIndexedDib();
    if (!h)
        return out;
    out.blockSize = GlobalSize(h);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(h));
    std::memcpy(&out.header, p, sizeof out.header);
    const auto* table = reinterpret_cast<const RGBQUAD*>(p + 40);
    // An RGBQUAD stores blue first, so the channels are put together by name to match the
    // 0x00RRGGBB form of the test pixels.
    for (DWORD i = 0; i < out.header.biClrUsed; ++i)
        out.palette.push_back(DWORD(table[i].rgbRed) << 16 | DWORD(table[i].rgbGreen) << 8
                              | table[i].rgbBlue);
    const BYTE* idx = p + 40 + 4 * out.header.biClrUsed;
    // Rows are read back to back, without the padding to 4 bytes that DIB rows usually have. The
    // size expected for the 2 by 2 picture, with 4 index bytes and not 8, rests on the same
    // layout.
    out.indices.assign(idx, idx + size_t(out.header.biWidth) * out.header.biHeight);
    GlobalUnlock(h);
    GlobalFree(h);
    return out;
}

TEST(ColorQuantizer, FewColoursAreKeptInTheOrderMetFromTheEnd)
{
    const DWORD a = 0x102030, b = 0xFFFFFF, c = 0x000001;
    // Read from the end, c is met first and becomes entry 0, then a entry 1 and b entry 2. The
    // pixels a, b, a, c therefore get the indices 1, 2, 1, 0.
    const std::vector<DWORD> pixels = {a, b, a, c};
    auto q = std::make_unique<CColorQuantizer>();
    ASSERT_TRUE(q->CreateFromPixels(pixels.data(), 2, 2, nullptr, nullptr));
    Indexed r = Unpack(*q);
    EXPECT_EQ(r.header.biSize, 40u);
    EXPECT_EQ(r.header.biWidth, 2);
    EXPECT_EQ(r.header.biHeight, 2);
    EXPECT_EQ(r.header.biPlanes, 1);
    EXPECT_EQ(r.header.biBitCount, 8);
    EXPECT_EQ(r.header.biSizeImage, 0u);
    // This makes 56 bytes: the table holds just the 3 colours in use, not a full 256 entries.
    EXPECT_EQ(r.blockSize, 40u + 3 * 4 + 4);
    EXPECT_EQ(r.palette, (std::vector<DWORD>{c, a, b}));
    EXPECT_EQ(r.indices, (std::vector<BYTE>{1, 2, 1, 0}));
    EXPECT_EQ(q->GetDistinctCount(), 3);
}

TEST(ColorQuantizer, ExactlyTwoHundredFiftySixColoursStayExact)
{
    std::vector<DWORD> pixels;
    // The multiplier is odd, so the products stay distinct in 24 bits even where the mask cuts off
    // a carry. The picture thus has exactly 256 colours, the most that fit without a cut.
    for (int i = 0; i < 256; ++i)
        pixels.push_back(DWORD(i * 0x010203 + 7) & 0xFFFFFF);
    auto q = std::make_unique<CColorQuantizer>();
    ASSERT_TRUE(q->CreateFromPixels(pixels.data(), 16, 16, nullptr, nullptr));
    Indexed r = Unpack(*q);
    ASSERT_EQ(r.palette.size(), 256u);
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(r.palette[r.indices[i]], pixels[i]) << i;
}

// Every entry is the midpoint of the colours mapped to it, axis by axis:
// the boxes are cut to the colours they hold, and each colour falls into
// exactly one.
void ExpectMidpoints(const std::vector<DWORD>& pixels, const Indexed& r)
{
    std::map<int, std::pair<DWORD, DWORD>> bounds;  // per entry: per-axis min and max
    for (size_t i = 0; i < pixels.size(); ++i) {
        int k = r.indices[i];
        ASSERT_LT(size_t(k), r.palette.size());
        // The first pixel of an entry starts a box of a single point; emplace leaves an existing
        // box alone, and the code below widens it.
        auto [it, added] = bounds.emplace(k, std::make_pair(pixels[i], pixels[i]));
        if (!added) {
            DWORD lo = 0, hi = 0;
            // The axes are widened separately, so lo and hi are corners of the box and need not be
            // colours of the picture. For 0x100040 and 0x300020 they become 0x100020 and 0x300040,
            // with the midpoint 0x200030.
            for (int axis = 0; axis < 3; ++axis) {
                DWORD v = (pixels[i] >> (8 * axis)) & 0xFF;
                DWORD l = (it->second.first >> (8 * axis)) & 0xFF,
                      h = (it->second.second >> (8 * axis)) & 0xFF;
                lo |= std::min(v, l) << (8 * axis);
                hi |= std::max(v, h) << (8 * axis);
            }
            it->second = {lo, hi};
        }
    }
    for (const auto& [k, box] : bounds) {
        // The division rounds down on each axis, so the bounds 0 and 255 give 127.
        DWORD mid = 0;
        for (int axis = 0; axis < 3; ++axis)
            mid |= ((((box.first >> (8 * axis)) & 0xFF) + ((box.second >> (8 * axis)) & 0xFF)) / 2)
                << (8 * axis);
        EXPECT_EQ(r.palette[size_t(k)], mid) << "entry " << k;
    }
}

TEST(ColorQuantizer, ManyColoursAreCutIntoMidpointBoxes)
{
    struct Row {
        const char* id;
        std::vector<DWORD> pixels;
    };
    // The grid gives 16 * 16 = 256 colours without red, and pure red makes 257, the smallest count
    // that forces a cut.
    std::vector<DWORD> grid257;
    for (int g = 0; g < 16; ++g)
        for (int b = 0; b < 16; ++b)
            grid257.push_back(DWORD(g * 16) << 8 | DWORD(b * 16));
    grid257.push_back(0xFF0000);
    // The odd multiplier keeps the 3000 values distinct in 24 bits. The test takes the number of
    // pixels as the expected number of colours, so no list may repeat one.
    std::vector<DWORD> scattered;
    for (int i = 0; i < 3000; ++i)
        scattered.push_back(DWORD(i) * 2654435761u & 0xFFFFFF);
    // Eight levels per channel, from 0 to 7 * 36 = 252, give 8 * 8 * 8 = 512 evenly spaced
    // colours.
    std::vector<DWORD> cube;
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 8; ++b)
                cube.push_back(DWORD(r * 36) << 16 | DWORD(g * 36) << 8 | DWORD(b * 36));
    const Row rows[] = {{"257 on a plane", grid257}, {"3000 scattered", scattered}, {"512 in a cube", cube}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto q = std::make_unique<CColorQuantizer>();
        ASSERT_TRUE(q->CreateFromPixels(row.pixels.data(), int(row.pixels.size()), 1, nullptr, nullptr));
        EXPECT_EQ(q->GetDistinctCount(), int(row.pixels.size()));
        Indexed r = Unpack(*q);
        EXPECT_LE(r.palette.size(), 256u);
        // The number of boxes depends on how the cuts fall, so it is only bounded: more than half
        // the palette must be used.
        EXPECT_GT(r.palette.size(), 128u);
        EXPECT_EQ(r.header.biClrUsed, DWORD(q->GetBoxCount()));
        ExpectMidpoints(row.pixels, r);
    }
}

TEST(ColorQuantizer, MedianCutKeepsTheMiddleWithTheNearerSide)
{
    struct Row {
        const char* id;
        std::vector<int> list;
        int m;
    };
    // The result m is the index of the last value on the lower side. In {0, 1, 5} the middle 1 is
    // nearer to 0, so m is 1; in {0, 4, 5} the middle 4 is nearer to 5, so m is 0. With equal
    // gaps, as in {0, 2, 4}, the middle stays below.
    const Row rows[] = {
        {"even", {0, 1, 2, 3}, 1},      {"two", {3, 9}, 0},           {"gap above", {0, 1, 5}, 1},
        {"gap below", {0, 4, 5}, 0},    {"equal gaps", {0, 2, 4}, 1}, {"five", {0, 10, 11, 12, 40}, 2},
        {"six", {0, 1, 2, 3, 4, 5}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CColorQuantizer::ChooseSplit(row.list.data(), int(row.list.size())), row.m);
    }
}

TEST(ColorQuantizer, AxisChoiceBreaksTiesTowardsRedThenGreen)
{
    struct Row {
        const char* id;
        int blue, green, red;
        int axis;  // 0 blue, 1 green, 2 red
    };
    // In these rows blue wins only when it is the longest alone. A tie with red goes to red and a
    // tie with green to green, but a tie of all three goes to green.
    const Row rows[] = {
        {"blue most", 5, 4, 4, 0}, {"blue and red tie above green", 5, 3, 5, 2},
        {"all tie", 4, 4, 4, 1},   {"blue and green tie", 5, 5, 2, 1},
        {"red most", 2, 3, 4, 2},  {"green most", 2, 6, 4, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CColorQuantizer::ChooseAxis(row.blue, row.green, row.red), row.axis);
    }
}

TEST(ColorQuantizer, AReservedColourInsideABoxIsItsEntry)
{
    std::vector<DWORD> pixels;
    // With 600 distinct colours, again from an odd multiplier, the palette has to be cut, so an
    // exact entry for the reserved colour does not come about just because there are few colours.
    for (int i = 0; i < 600; ++i)
        pixels.push_back(DWORD(i) * 40503u & 0xFFFFFF);
    const DWORD reserved = pixels[123];
    // A COLORREF has red in its low byte, while the pixels have blue there, so the channels are
    // taken apart and put together anew.
    const COLORREF reservedRef = RGB((reserved >> 16) & 0xFF, (reserved >> 8) & 0xFF, reserved & 0xFF);
    auto q = std::make_unique<CColorQuantizer>();
    ASSERT_TRUE(q->CreateFromPixels(pixels.data(), 600, 1, nullptr, &reservedRef));
    Indexed r = Unpack(*q);
    EXPECT_EQ(r.palette[r.indices[123]], reserved);
}

// Steps count from 1, so the default of 0 is not reached and the sink merely counts. The throwing
// step is itself counted first.
class CountingProgress : public CProgressSink {
public:
    explicit CountingProgress(int cancelAt = 0)
        : m_nCancelAt(cancelAt)
    {
    }
    void StepIt() override
    {
        ++m_nSteps;
        if (m_nSteps == m_nCancelAt)
            throw CCancelException();
    }
    int m_nSteps = 0;
    int m_nCancelAt;
};

// Three colours are few enough to be kept exactly, so a reduced picture can be compared with this
// function pixel by pixel. At (1, 0) the sum 1 is no multiple of 3 and the column is odd, giving
// blue.
COLORREF Stripes(int x, int y)
{
    return (x + y) % 3 == 0 ? RGB(255, 0, 0) : (x % 2 ? RGB(0, 0, 255) : RGB(0, 128, 0));
}

TEST(ColorQuantizer, StepsTheProgressFiveTimesAndPassesACancelOn)
{
    HBITMAP hbm = PaintedBitmap(5, 4, Stripes);
    const DWORD pixels[4] = {1, 2, 3, 4};
    for (int source = 0; source < 2; ++source) {
        SCOPED_TRACE(source ? "pixels" : "bitmap");
        // Each run gets a new quantiser, so a cancelled run leaves no state behind for the next.
        auto run = [&](CProgressSink* p) {
            auto q = std::make_unique<CColorQuantizer>();
            return source ? q->CreateFromPixels(pixels, 2, 2, p, nullptr) : q->CreateFromBitmap(hbm, p);
        };
        CountingProgress all;
        EXPECT_TRUE(run(&all));
        EXPECT_EQ(all.m_nSteps, 5);
        // A cancel at any of the five steps must reach the caller as the exception, not as a false
        // result.
        for (int at = 1; at <= 5; ++at) {
            SCOPED_TRACE(at);
            CountingProgress cancelling(at);
            EXPECT_THROW(run(&cancelling), CCancelException);
        }
    }
    DeleteObject(hbm);
}

TEST(ColorQuantizer, BitmapsReduceLikeTheirBottomUpPixels)
{
    HBITMAP hbm = PaintedBitmap(5, 4, Stripes);
    auto fromBitmap = std::make_unique<CColorQuantizer>();
    ASSERT_TRUE(fromBitmap->CreateFromBitmap(hbm, nullptr));
    std::vector<DWORD> pixels;
    // The rows go from the bottom up, as in the bitmap's data. The palette is numbered by the
    // order in which colours are met, so rows in another order could give other entries and
    // indices.
    for (int y = 3; y >= 0; --y)
        for (int x = 0; x < 5; ++x) {
            COLORREF c = Stripes(x, y);
            pixels.push_back(DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | GetBValue(c));
        }
    auto fromPixels = std::make_unique<CColorQuantizer>();
    ASSERT_TRUE(fromPixels->CreateFromPixels(pixels.data(), 5, 4, nullptr, nullptr));
    Indexed a = Unpack(*fromBitmap), b = Unpack(*fromPixels);
    EXPECT_EQ(a.palette, b.palette);
    EXPECT_EQ(a.indices, b.indices);
    // A null bitmap is refused with false, not with an exception.
    EXPECT_FALSE(fromBitmap->CreateFromBitmap(nullptr, nullptr));
    DeleteObject(hbm);
}

TEST(ColorQuantizer, WriteBitmapAsGif)
{
    const std::string dir = testenv::MakeTempDir("gifout");
    HBITMAP hbm = PaintedBitmap(6, 5, Stripes);
    const std::string path = dir + "/out.gif";
    ASSERT_TRUE(WriteBitmapAsGif(path.c_str(), hbm, nullptr));
    EXPECT_EQ(testenv::ReadFile(path).substr(0, 3), "GIF");
    CImageFile image(path.c_str());
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 6);
    EXPECT_EQ(image.GetHeight(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            BYTE r = 0, g = 0, b = 0;
            image.GetPixelRGB(x, 4 - y, r, g, b);  // pixel rows count from the bottom
            EXPECT_EQ(RGB(r, g, b), Stripes(x, y)) << x << "," << y;
        }

    // A cancel arrives as a new cancel exception and writes nothing.
    const std::string cancelled = dir + "/cancelled.gif";
    CountingProgress progress(3);
    try {
        WriteBitmapAsGif(cancelled.c_str(), hbm, &progress);
        // Reached only if no exception came. Without it the test would pass over the catch block
        // and its check in silence.
        ADD_FAILURE() << "no cancel";
    } catch (const CCancelException& e) {
        EXPECT_EQ(e.GetErrorMessage(), CString("Process is canceled by user"));
    }
    EXPECT_EQ(testenv::ReadFile(cancelled), "");
    DeleteObject(hbm);
}

}  // namespace
