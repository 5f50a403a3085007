// The resampling routines against a naive reference of the same formulas,
// pixel by pixel at every depth; parts of a section against the whole one;
// the rounding of RotateToPixel and the sources the routines refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/PictureResample.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiMetafile.h"
#include "tests/support/PixelCanvas.h"

namespace {

// Rows are padded to whole 32-bit words, as a DIB stores them. 13 pixels at 4 bits are 52 bits; 52
// + 31 = 83, cut to a multiple of 32, gives 64 bits or 8 bytes.
size_t RowLength(int width, int bits)
{
    return size_t((width * bits + 31) & ~31) / 8;
}

// A packed DIB in a moveable block, its pixels from a fixed generator, its
// colour table with white last. Freed with the object.
class TestDib {
public:
    // Lays out header, then colour table or the three masks, then the rows, and fills the rows
    // with bytes that depend on the seed alone, so a failing pixel fails again in the next run.
    // The bitFields flag is meant for 16 bits only, since table and masks would share the place at
    // offset 40.
    TestDib(int width, int height, int bits, bool bitFields = false, unsigned seed = 1)
        : m_nWidth(width)
        , m_nHeight(height)
        , m_nBits(bits)
    {
        // Above 8 bits a pixel holds its colour itself and there is no table. An 8-bit DIB has 256
        // entries, or 1024 bytes, before its pixels.
        const int colors = bits <= 8 ? 1 << bits : 0;
        const size_t table = size_t(colors) * 4 + (bitFields ? 12 : 0);
        const size_t size = 40 + table + RowLength(width, bits) * size_t(height);
        m_hBlock = GlobalAlloc(GHND, size);
        auto* bytes = static_cast<BYTE*>(GlobalLock(m_hBlock));
        BITMAPINFOHEADER header{};
        header.biSize = 40;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = WORD(bits);
        header.biCompression = bitFields ? BI_BITFIELDS : BI_RGB;
        std::memcpy(bytes, &header, sizeof(header));
        // White must be found at the last index, because WhiteAt expects the background there. In
        // the earlier entries blue and green add up to 255, so none of them can be white as well.
        for (int i = 0; i < colors; ++i) {
            const BYTE grey = i == colors - 1 ? 255 : BYTE(i * 255 / colors);
            const BYTE entry[4] = {grey, BYTE(255 - grey), BYTE(i * 37), 0};
            std::memcpy(bytes + 40 + 4 * i,
                        i == colors - 1 ? "\xff\xff\xff\x00" : reinterpret_cast<const char*>(entry), 4);
        }
        if (bitFields) {
            // Red, green and blue of a 5-6-5 pixel. With a 40-byte header and BI_BITFIELDS the
            // masks follow the header directly, where a colour table would otherwise begin.
            const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
            std::memcpy(bytes + 40, masks, sizeof(masks));
        }
        m_nPixelOffset = 40 + table;
        unsigned state = seed;
        for (size_t i = m_nPixelOffset; i < size; ++i) {
            // The unsigned arithmetic wraps by definition. Bits 16 to 23 are taken because the
            // lowest bits of such a generator repeat after a few steps. The padding bytes of the
            // rows are filled too.
            state = state * 1103515245u + 12345u;
            bytes[i] = BYTE(state >> 16);
        }
        GlobalUnlock(m_hBlock);
    }
    ~TestDib() { GlobalFree(m_hBlock); }
    // The destructor frees the handle, so a copied object would free the same block twice.
    TestDib(const TestDib&) = delete;
    TestDib& operator=(const TestDib&) = delete;

    HGLOBAL Block() const { return m_hBlock; }
    std::vector<BYTE> Bytes() const
    {
        // Copies the block to its full GlobalSize, header and table included, so a comparison of
        // two copies also notices a change outside the pixels.
        const auto* bytes = static_cast<const BYTE*>(GlobalLock(m_hBlock));
        std::vector<BYTE> copy(bytes, bytes + GlobalSize(m_hBlock));
        GlobalUnlock(m_hBlock);
        return copy;
    }
    // The value of pixel (column, memory row).
    uint32_t Pixel(int column, int row) const;

    int m_nWidth, m_nHeight, m_nBits;

private:
    HGLOBAL m_hBlock = nullptr;
    // Bytes from the block's start to its first row: 1064 for 8 bits (40 + 1024), 52 for 16 bits
    // with masks (40 + 12), 40 for 24 bits.
    size_t m_nPixelOffset = 0;
};

// The bits of pixel x of a row at the depth (the colour of 32-bit pixels,
// whose unused byte GDI may set).
uint32_t PixelOfRow(const BYTE* row, int x, int bits)
{
    switch (bits) {
    case 32:
        // Blue is the lowest byte, then green, then red; the fourth byte is dropped, so a
        // comparison cannot fail on it.
        return (row[4 * x] | row[4 * x + 1] << 8 | row[4 * x + 2] << 16);
    case 24:
        return row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16;
    case 16:
        return row[2 * x] | row[2 * x + 1] << 8;
    case 8:
        return row[x];
    case 4:
        // The left pixel of a pair is in the high half: a byte 0x1F is pixel 1, then pixel 15.
        return (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
    default:
        // At one bit the leftmost pixel is the highest bit, so x = 0 shifts by 7 and x = 7 by 0.
        return (row[x / 8] >> (7 - x % 8)) & 1;
    }
}

// The height is stored positive, so memory row 0 is the bottom row of the picture. Column and row
// are not checked; callers pass indices inside the picture.
uint32_t TestDib::Pixel(int column, int row) const
{
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(m_hBlock));
    const uint32_t value =
        PixelOfRow(bytes + m_nPixelOffset + RowLength(m_nWidth, m_nBits) * size_t(row), column, m_nBits);
    GlobalUnlock(m_hBlock);
    return value;
}

// A section's size and its pixels by (column, row counted from the bottom
// as the formulas count them).
struct SectionPixels {
    int width = 0, height = 0, bits = 0;
    std::vector<BYTE> bytes;  // bottom row first
    uint32_t At(int x, int row) const
    {
        // No bounds check is made here, so the caller has to know that the pixel lies within the
        // width and height read.
        return PixelOfRow(&bytes[RowLength(width, bits) * size_t(row)], x, bits);
    }
};

// Copies the section's rows out, after which the bitmap may be deleted. A null handle, or a bitmap
// without memory of its own to read, gives an empty result of width 0, which the size checks of
// the callers then report.
SectionPixels ReadSection(HBITMAP section, int bits)
{
    SectionPixels out;
    DIBSECTION ds{};
    if (section == nullptr || GetObject(section, sizeof(ds), &ds) == 0 || ds.dsBm.bmBits == nullptr)
        return out;
    EXPECT_EQ(ds.dsBmih.biBitCount, bits);
    out.width = ds.dsBmih.biWidth;
    out.height = std::abs(ds.dsBmih.biHeight);
    out.bits = bits;
    const size_t rowBytes = RowLength(out.width, bits);
    const auto* p = static_cast<const BYTE*>(ds.dsBm.bmBits);
    for (int row = 0; row < out.height; ++row) {
        // A negative height means the top row is stored first. Reading such a section backwards
        // keeps row 0 the bottom one in either case.
        const int stored = ds.dsBmih.biHeight < 0 ? out.height - 1 - row : row;
        out.bytes.insert(out.bytes.end(), p + rowBytes * size_t(stored), p + rowBytes * size_t(stored + 1));
    }
    return out;
}

// The pixel value white takes in a TestDib's section: its last colour, or
// every bit of the 5-5-5 or 5-6-5 masks.
uint32_t WhiteAt(int bits, bool bitFields)
{
    // The last index of the table: 1, 15 or 255 for 1, 4 or 8 bits.
    if (bits <= 8)
        return (1u << bits) - 1;
    // Without masks a 16-bit pixel has three fields of 5 bits and its top bit is unused, so white
    // is 0x7FFF; the 5-6-5 masks use all 16 bits.
    if (bits == 16)
        return bitFields ? 0xFFFF : 0x7FFF;
    return 0xFFFFFF;
}

// --- The reference: the formulas as written, one pixel at a time -----------

int RefRound(double v)
{
    // The conversion cuts toward zero after the half is added, so negative values do not round to
    // the nearest: 3.6 becomes 4, but -2.6 becomes -2.1 and then -2.
    return int(v + 0.5);
}

// Source index along one side for destination index i of n.
int RefScaled(int i, int n, int source, bool mirroredCopy, bool mirrorThisSide)
{
    if (!mirroredCopy) {
        // The plain copy keeps the fraction of the step and rounds each product. For 13 pixels
        // enlarged to 41 the step is 81.17; the last index 40 gives 3247, and 3247 >> 8 is source
        // 12.
        const double step = source * 256.0 / n;
        return int(i * step + 0.5) >> 8;
    }
    // A copy with a flip uses a whole-number step on both sides, also on the side that is not
    // mirrored. For 9 pixels spread over 40 it is 57, where the plain copy uses 57.6. The mirrored
    // side counts from the far end, so index 0 takes what index n - 1 would.
    const int step = (source << 8) / n;
    return ((mirrorThisSide ? n - 1 - i : i) * step) >> 8;
}

// The turned copy: width, height and each pixel's source (column, row),
// or (-1, -1) where the background shows.
struct RefTurned {
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> sources;  // by memory row, then column
};

// Turns the four corners of the target rectangle to find the box around them, then goes back from
// each pixel of the box to the source. Working backwards gives each destination pixel exactly one
// answer, so no holes can appear in the picture.
RefTurned TurnedReference(const TestDib& dib, float a, double w, double h, bool flipX, bool flipY)
{
    // The sine and cosine stay floats, because their error decides some roundings: the cosine of
    // the float quarter turn is a tiny negative number and not 0.
    const float c = std::cos(a), s = std::sin(a);
    auto turn = [&](double x, double y) {
        return std::pair<int, int>(RefRound(double(c) * x - double(s) * y),
                                   RefRound(double(s) * x + double(c) * y));
    };
    const std::pair<int, int> corners[4] = {turn(0, 0), turn(0, h), turn(w, h), turn(w, 0)};
    // The box spans from the smallest to the largest rounded corner, the largest excluded. An 18 x
    // 10 target at a quarter turn has corners at x = 0 and x = -9 (-10 + 0.5, cut toward zero) and
    // y from 0 to 18, so the section is 9 wide and 18 high.
    int minX = corners[0].first, maxX = minX, minY = corners[0].second, maxY = minY;
    for (const auto& p : corners) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    // Sine and cosine in 256ths, cut toward zero: the cosine of 30 degrees, 0.866, becomes 221 and
    // not 222.
    const int C = int(c * 256), S = int(s * 256);
    // Source pixels per destination pixel in 256ths, here rounded: 13 pixels shown 30.6 wide give
    // 108.76, so 109.
    const int Sx = int(dib.m_nWidth * 256 / w + 0.5), Sy = int(dib.m_nHeight * 256 / h + 0.5);
    RefTurned out;
    out.width = maxX - minX;
    out.height = maxY - minY;
    for (int y = minY; y < maxY; ++y) {
        // The share of y is worked out in floats and cut once for the row, while the share of x
        // below uses the whole-number sine and cosine. Mixing the two otherwise would move single
        // pixels.
        const int ys = int(float(y) * s), yc = int(float(y) * c);
        for (int x = minX; x < maxX; ++x) {
            // The inverse turn followed by the scale to the source. The shift rounds down, so a
            // small negative value stays negative: -1 >> 8 is -1, where -1 / 256 would be 0 and
            // draw a pixel that lies outside the picture.
            const int u = ((((x * C) >> 8) + ys) * Sx) >> 8;
            const int v = ((yc - ((x * S) >> 8)) * Sy) >> 8;
            // The flip comes after the test of the range, so a flipped copy has the same outline
            // as the plain one and differs only in which source pixel it takes.
            if (u >= 0 && u < dib.m_nWidth && v >= 0 && v < dib.m_nHeight)
                out.sources.emplace_back(flipX ? dib.m_nWidth - 1 - u : u, flipY ? dib.m_nHeight - 1 - v : v);
            else
                out.sources.emplace_back(-1, -1);
        }
    }
    return out;
}

// --- The routines by their flips ----------------------------------------------

using ScaledRoutine = HBITMAP (*)(HDC, HGLOBAL, int, int, RECT*);
using TurnedRoutine = HBITMAP (*)(HDC, HGLOBAL, float, CDPoint&, int, int, BOOL, RECT*);

struct Routines {
    const char* id;
    bool flipX, flipY;
    ScaledRoutine scaled;
    TurnedRoutine turned;
};
// The flags tell the reference which sides to mirror, so they must agree with the two routines in
// the same row.
const Routines kRoutines[] = {
    {"plain", false, false, CopyScaled, RenderRotated},
    {"flip x", true, false, CopyScaledFlipX, RenderRotatedFlipX},
    {"flip y", false, true, CopyScaledFlipY, RenderRotatedFlipY},
    {"flip xy", true, true, CopyScaledFlipXY, RenderRotatedFlipXY},
};

struct Depth {
    const char* id;
    int bits;
    bool bitFields;
};
// 16 bits appear twice because both the layout of the block and the value of white change with the
// masks.
const Depth kDepths[] = {
    {"1 bit", 1, false},          {"4 bits", 4, false},   {"8 bits", 8, false},   {"16 bits", 16, false},
    {"16 bits, masks", 16, true}, {"24 bits", 24, false}, {"32 bits", 32, false},
};

struct ScaledCase {
    const char* id;
    int srcWidth, srcHeight, width, height;
};
// The sizes include widths that fill neither a byte at 1 and 4 bits nor a 32-bit word, so that the
// padding of source and target rows matters.
const ScaledCase kScaledCases[] = {
    {"same size", 13, 7, 13, 7}, {"enlarged, odd sides", 13, 7, 41, 23},
    {"reduced", 37, 29, 11, 9},  {"stretched one way, squeezed the other", 9, 31, 40, 5},
    {"one pixel", 5, 5, 1, 1},
};

// The device the sections are made on, whose pixels the turned copies
// show around the picture: blue 77, red and green its x and y.
class PictureResample : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The canvas is 120 pixels on a side, so x and y each fit into one colour byte and a
        // pixel's colour tells its position.
        m_canvas.Paint([](int x, int y) { return RGB(x, y, 77); });
    }
    pixeltest::PixelCanvas m_canvas{120, 120};
    // Members are initialised in the order of their declaration, so this has to stay below
    // m_canvas.
    HDC m_hdc = m_canvas.m_hdc;
};

TEST_F(PictureResample, ScaledCopiesTakeTheSourcePixelOfTheFormula)
{
    for (const Depth& depth : kDepths)
        for (const ScaledCase& c : kScaledCases) {
            TestDib dib(c.srcWidth, c.srcHeight, depth.bits, depth.bitFields);
            for (const Routines& routine : kRoutines) {
                SCOPED_TRACE(std::string(depth.id) + ", " + c.id + ", " + routine.id);
                // A null rectangle asks for the whole section.
                HBITMAP section = routine.scaled(m_hdc, dib.Block(), c.width, c.height, nullptr);
                ASSERT_NE(section, nullptr);
                const SectionPixels got = ReadSection(section, depth.bits);
                DeleteObject(section);
                ASSERT_EQ(got.width, c.width);
                ASSERT_EQ(got.height, c.height);
                // One flip is enough to switch both sides to the whole-number step:
                // CopyScaledFlipX is compared with that step in y too, though y is not mirrored.
                const bool mirrored = routine.flipX || routine.flipY;
                int wrong = 0;
                for (int y = 0; y < c.height; ++y)
                    for (int x = 0; x < c.width; ++x) {
                        const int u = RefScaled(x, c.width, c.srcWidth, mirrored, routine.flipX);
                        const int v = RefScaled(y, c.height, c.srcHeight, mirrored, routine.flipY);
                        // Only a wrong pixel raises the count, and the first three are named; the
                        // check after the loops still sees the full number.
                        if (got.At(x, y) != dib.Pixel(u, v) && wrong++ < 3)
                            ADD_FAILURE()
                                << "pixel " << x << ", " << y << " is not source " << u << ", " << v;
                    }
                EXPECT_EQ(wrong, 0);
            }
        }
}

struct TurnedCase {
    const char* id;
    int srcWidth, srcHeight;
    double width, height;
    float angle;
};
// The cases cover both directions of turning, angles past a quarter turn and sizes with fractions.
// At 0.001 the sine in 256ths is 0 and the cosine 255, so the turn itself vanishes while the scale
// along x is still slightly off.
const TurnedCase kTurnedCases[] = {
    {"30 degrees, enlarged", 13, 7, 30.6, 17.2, 0.5235988f},
    {"minus 30 degrees, reduced", 37, 29, 14.4, 11.5, -0.5235988f},
    {"quarter turn", 9, 5, 18, 10, 1.5707964f},
    {"half turn", 11, 6, 11, 6, 3.1415927f},
    {"a hair", 12, 8, 24, 16, 0.001f},
    {"steep, thin", 31, 3, 40.2, 2.6, 2.2f},
};

TEST_F(PictureResample, TurnedCopiesTakeTheSourcePixelOfTheFormula)
{
    for (const Depth& depth : kDepths)
        for (const TurnedCase& c : kTurnedCases) {
            TestDib dib(c.srcWidth, c.srcHeight, depth.bits, depth.bitFields);
            for (const Routines& routine : kRoutines) {
                SCOPED_TRACE(std::string(depth.id) + ", " + c.id + ", " + routine.id);
                // The size goes in as the wanted size of the unturned picture and comes back as
                // that of the box, so each call needs a fresh one. The reference is given the
                // case's own numbers.
                CDPoint size(c.width, c.height);
                HBITMAP section = routine.turned(m_hdc, dib.Block(), c.angle, size, 0, 0, FALSE, nullptr);
                ASSERT_NE(section, nullptr);
                const SectionPixels got = ReadSection(section, depth.bits);
                DeleteObject(section);
                const RefTurned want =
                    TurnedReference(dib, c.angle, c.width, c.height, routine.flipX, routine.flipY);
                ASSERT_EQ(got.width, want.width);
                ASSERT_EQ(got.height, want.height);
                EXPECT_EQ(size.x, want.width);
                EXPECT_EQ(size.y, want.height);
                int wrong = 0;
                for (int row = 0; row < want.height; ++row)
                    for (int x = 0; x < want.width; ++x) {
                        const auto [u, v] = want.sources[size_t(row) * want.width + x];
                        // Both indices are -1 where the picture does not reach, so testing u is
                        // enough. The background argument is FALSE in this test, which makes those
                        // pixels white.
                        const uint32_t expected = u < 0 ? WhiteAt(depth.bits, depth.bitFields)
                                                        : dib.Pixel(u, v);
                        if (got.At(x, row) != expected && wrong++ < 3)
                            ADD_FAILURE()
                                << "pixel " << x << ", " << row << " is not source " << u << ", " << v;
                    }
                EXPECT_EQ(wrong, 0);
            }
        }
}

// Runs one routine of each kind on the same block and compares its full contents with a copy taken
// beforehand.
TEST_F(PictureResample, TheSourceBlockIsLeftAsItWas)
{
    TestDib dib(13, 7, 8);
    const std::vector<BYTE> before = dib.Bytes();
    HBITMAP scaled = CopyScaledFlipX(m_hdc, dib.Block(), 30, 20, nullptr);
    CDPoint size(30, 20);
    HBITMAP turned = RenderRotated(m_hdc, dib.Block(), 0.3f, size, 0, 0, FALSE, nullptr);
    EXPECT_NE(scaled, nullptr);
    EXPECT_NE(turned, nullptr);
    DeleteObject(scaled);
    DeleteObject(turned);
    EXPECT_EQ(dib.Bytes(), before);
}

TEST_F(PictureResample, APartHoldsTheWholeSectionsPixelsThere)
{
    // Parts of the sections of a 23 × 17 picture scaled to 40 × 30 and
    // turned (about 49 × 48), each cut to its section.
    const struct {
        const char* id;
        RECT asked;
    } cases[] = {
        {"inside", {5, 3, 17, 11}},
        {"odd columns at 1 and 4 bits", {3, 1, 12, 29}},
        {"over the top left corner", {-10, -4, 7, 6}},
        {"over the bottom right corner", {33, 25, 300, 300}},
        {"one pixel", {39, 29, 40, 30}},
        {"right of the scaled copy", {40, 0, 60, 10}},
        {"beside both", {-20, 0, 0, 10}},
    };
    for (const Depth& depth : kDepths) {
        TestDib dib(23, 17, depth.bits, depth.bitFields);
        for (const Routines& routine : kRoutines) {
            for (bool turned : {false, true}) {
                CDPoint wholeSize(40, 30);
                // The turned copies take their surroundings from the device at (20, 10), so a part
                // must also shift where it reads the device, and not only where it reads the
                // source.
                HBITMAP whole = turned
                    ? routine.turned(m_hdc, dib.Block(), 0.7f, wholeSize, 20, 10, TRUE, nullptr)
                    : routine.scaled(m_hdc, dib.Block(), 40, 30, nullptr);
                ASSERT_NE(whole, nullptr);
                const SectionPixels all = ReadSection(whole, depth.bits);
                DeleteObject(whole);
                for (const auto& c : cases) {
                    SCOPED_TRACE(std::string(depth.id) + ", " + routine.id + (turned ? ", turned, " : ", ")
                                 + c.id);
                    // The expected part is the asked one cut to the whole section: {-10, -4, 7, 6}
                    // becomes {0, 0, 7, 6}.
                    RECT made{std::max<LONG>(c.asked.left, 0), std::max<LONG>(c.asked.top, 0),
                              std::min<LONG>(c.asked.right, all.width),
                              std::min<LONG>(c.asked.bottom, all.height)};
                    // An empty part is expected as four zeros, whatever was left after the cut:
                    // {-20, 0, 0, 10} would otherwise remain {0, 0, 0, 10}.
                    if (made.right <= made.left || made.bottom <= made.top)
                        made = RECT{0, 0, 0, 0};
                    // The routine writes the part it made back into this rectangle, so it is set
                    // anew for each call.
                    RECT part = c.asked;
                    CDPoint size(40, 30);
                    HBITMAP section = turned
                        ? routine.turned(m_hdc, dib.Block(), 0.7f, size, 20, 10, TRUE, &part)
                        : routine.scaled(m_hdc, dib.Block(), 40, 30, &part);
                    // A part that is not empty has its right edge above a left edge of at least 0,
                    // so a right edge of 0 marks just the empty ones.
                    EXPECT_EQ(section == nullptr, made.right == 0);
                    EXPECT_EQ(part.left, made.left);
                    EXPECT_EQ(part.top, made.top);
                    EXPECT_EQ(part.right, made.right);
                    EXPECT_EQ(part.bottom, made.bottom);
                    if (section == nullptr)
                        continue;
                    const SectionPixels got = ReadSection(section, depth.bits);
                    DeleteObject(section);
                    ASSERT_EQ(got.width, made.right - made.left);
                    ASSERT_EQ(got.height, made.bottom - made.top);
                    // Rows are bottom-up in both: display row r is memory
                    // row height - 1 - r.
                    int wrong = 0;
                    // For the part from row 3 to 11 of the 30 rows of the scaled copy, display row
                    // 3 is memory row 7 of the part and memory row 26 of the whole.
                    for (int r = made.top; r < made.bottom; ++r)
                        for (int x = made.left; x < made.right; ++x)
                            if (got.At(x - made.left, made.bottom - 1 - r) != all.At(x, all.height - 1 - r)
                                && wrong++ < 3)
                                ADD_FAILURE() << "pixel " << x << ", " << r;
                    EXPECT_EQ(wrong, 0);
                }
            }
        }
    }
}

TEST_F(PictureResample, TurnedCopiesShowTheDeviceOrWhiteAroundThePicture)
{
    // A 32-bit picture turned by 45 degrees: the section's corners take the
    // device's pixels at (x0, y0) on, or white, also from a device whose
    // pixels cannot be read (a metafile being recorded).
    TestDib dib(10, 10, 32);
    HDC hRecording = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    struct Case {
        const char* id;
        HDC hdc;
        BOOL background;
        bool fromDevice;
    };
    const Case cases[] = {
        {"device", m_hdc, TRUE, true},
        {"white", m_hdc, FALSE, false},
        {"unreadable device", hRecording, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint size(30, 30);
        // A 30 x 30 target turned by 45 degrees fills a diamond in a box of 41 x 42, so the four
        // corners of the section lie outside the picture.
        HBITMAP section = RenderRotated(c.hdc, dib.Block(), 0.7853982f, size, 5, 8, c.background, nullptr);
        ASSERT_NE(section, nullptr);
        const SectionPixels got = ReadSection(section, 32);
        DeleteObject(section);
        // The top-left corner as displayed is the last row counted from the
        // bottom; the device's pixel there is (5, 8).
        EXPECT_EQ(got.At(0, got.height - 1), c.fromDevice ? uint32_t(77 | 8 << 8 | 5 << 16) : 0xFFFFFFu);
        // The opposite corner shows that the device is followed across the whole box: with 41 x 42
        // pixels it is device pixel (45, 49).
        EXPECT_EQ(got.At(got.width - 1, 0),
                  c.fromDevice ? uint32_t(77 | (8 + got.height - 1) << 8 | (5 + got.width - 1) << 16)
                               : 0xFFFFFFu);
    }
    // Closing ends the recording and its device context, and returns a metafile handle that has to
    // be deleted separately.
    DeleteEnhMetaFile(CloseEnhMetaFile(hRecording));
}

TEST_F(PictureResample, UnfitSourcesAndTargetsGiveNoSection)
{
    struct Case {
        const char* id;
        std::function<void(BITMAPINFOHEADER&)> damage;
        size_t cut;  // bytes taken off the block's end
    };
    // Each case spoils one thing in an 8 x 8 picture of 8 bits that is otherwise valid. Its block
    // needs 40 + 1024 + 64 = 1128 bytes, so taking off a single byte leaves the last row short.
    const Case cases[] = {
        {"top-down", [](BITMAPINFOHEADER& h) { h.biHeight = -h.biHeight; }, 0},
        {"run-length", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }, 0},
        {"core header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, 0},
        {"more colours than the block", [](BITMAPINFOHEADER& h) { h.biClrUsed = 100000; }, 0},
        {"rows beyond the block", [](BITMAPINFOHEADER&) {}, 1},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TestDib dib(8, 8, 8);
        std::vector<BYTE> bytes = dib.Bytes();
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data(), sizeof(header));
        c.damage(header);
        std::memcpy(bytes.data(), &header, sizeof(header));
        bytes.resize(bytes.size() - c.cut);
        // The bytes go into a new block of the reduced length, because the missing end has to show
        // in the size of the block.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        CDPoint size(10, 10);
        EXPECT_EQ(CopyScaled(m_hdc, block, 10, 10, nullptr), nullptr);
        EXPECT_EQ(RenderRotatedFlipY(m_hdc, block, 0.5f, size, 0, 0, FALSE, nullptr), nullptr);
        GlobalFree(block);
    }
    TestDib dib(8, 8, 8);
    CDPoint zero(0, 10);
    // The part starts out non-empty, so the zero found afterwards must have been written by the
    // refusing call.
    RECT part{0, 0, 5, 5};
    EXPECT_EQ(CopyScaledFlipX(m_hdc, dib.Block(), 0, 10, &part), nullptr);
    EXPECT_EQ(part.right, 0);
    EXPECT_EQ(RenderRotated(m_hdc, dib.Block(), 0.5f, zero, 0, 0, FALSE, nullptr), nullptr);
    EXPECT_EQ(CopyScaled(m_hdc, nullptr, 10, 10, nullptr), nullptr);
}

TEST(RotateToPixel, RoundsAHalfUpThenTowardZero)
{
    struct Case {
        const char* id;
        double x, y;
        float angle;
        LONG wantX, wantY;
    };
    // With no turn, -2.6 + 0.5 = -2.1 is cut to -2 and -0.4 + 0.5 = 0.1 to 0. The half turn takes
    // (4, 3) to about (-4, -3), then to -3.5 and -2.5, and so to (-3, -2).
    const Case cases[] = {
        {"unturned", 3.4, 7.6, 0.0f, 3, 8},
        {"negative: toward zero after the half", -2.6, -0.4, 0.0f, -2, 0},
        {"quarter turn with the float cosine", 10, 0, 1.5707964f, 0, 10},
        {"half turn", 4, 3, 3.1415927f, -3, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const POINT p = RotateToPixel(CDPoint(c.x, c.y), c.angle);
        EXPECT_EQ(p.x, c.wantX);
        EXPECT_EQ(p.y, c.wantY);
    }
}

}  // namespace
