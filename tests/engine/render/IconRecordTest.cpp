// Icon records: their byte layout, the icon's picture through an archive,
// write errors passed on, and damaged records read without harm.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/IconRecord.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/PixelCanvas.h"

namespace {

using bytetest::ByteRecord;
using bytetest::Le32At;
using pixeltest::BitmapPixel;
using pixeltest::PaintedBitmap;

std::string Contents(CFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

std::string Stored(CIconRecord& record)
{
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store);
    record.Store(ar);
    ar.Close();
    return Contents(file);
}

// Loads a record from bytes; the second value is what follows it.
std::string LoadFrom(const std::string& bytes, CIconRecord& record)
{
    std::vector<BYTE> buf(bytes.begin(), bytes.end());
    CMemFile file(buf.data(), UINT(buf.size()));
    CArchiveEx ar(&file, CArchiveEx::load);
    record.Load(ar);
    std::string rest(ar.GetRemaining(), '\0');
    ar.Read(rest.data(), UINT(rest.size()));
    return rest;
}

// An icon whose colour bitmap is a pattern of a few colours.
HICON MakeIcon(int size)
{
    HBITMAP color = PaintedBitmap(size, size, [](int x, int y) { return RGB(x * 8, y * 8, (x ^ y) * 4); });
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

TEST(IconRecord, WithoutAnIconItIsTwoStringsAndAZeroSize)
{
    CIconRecord record(nullptr, "Name", "Description");
    EXPECT_EQ(Stored(record), ByteRecord().U32(4).Text("Name").U32(11).Text("Description").U32(0).Str());
}

TEST(IconRecord, TheIconsPictureTravelsThroughTheArchive)
{
    HICON icon = MakeIcon(16);
    CIconRecord out(icon, "Idea", "A bright one");
    const std::string bytes = Stored(out);
    // The DIB of a 16 x 16 colour bitmap: header and 32-bit rows.
    const size_t dibSize = 40 + 16 * 16 * 4;
    ASSERT_EQ(bytes.size(), 4 + 4 + 4 + 12 + 4 + dibSize);
    EXPECT_EQ(Le32At(bytes, 24), dibSize);

    CIconRecord in(nullptr, "", "");
    EXPECT_EQ(LoadFrom(bytes + "after", in), "after");
    EXPECT_EQ(in.m_strName, CString("Idea"));
    EXPECT_EQ(in.m_strDescription, CString("A bright one"));
    ASSERT_NE(in.m_hPicture, nullptr);
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 16; x += 3)
            EXPECT_EQ(BitmapPixel(in.m_hPicture, x, y), RGB(x * 8, y * 8, (x ^ y) * 4));
    DestroyIcon(icon);
}

TEST(IconRecord, AWriteErrorIsPassedOn)
{
    HICON icon = MakeIcon(64);
    CIconRecord record(icon, "Name", "Description");
    std::vector<BYTE> small(64);
    CMemFile file(small.data(), UINT(small.size()));
    CArchiveEx ar(&file, CArchiveEx::store);
    EXPECT_THROW(record.Store(ar), CFileException);
    DestroyIcon(icon);
}

TEST(IconRecord, DamagedRecordsLeaveNoPicture)
{
    HICON icon = MakeIcon(8);
    CIconRecord out(icon, "N", "D");
    const std::string good = Stored(out);
    DestroyIcon(icon);
    const size_t sizeAt = 4 + 1 + 4 + 1;

    struct Row {
        const char* id;
        std::string bytes;
        std::string rest;  // what follows the record after loading
    };
    std::string coreHeader = good;
    coreHeader[sizeAt + 4] = 12;  // biSize
    std::string tall = good;
    tall[sizeAt + 4 + 8] = 100;  // biHeight beyond the rows stored
    ByteRecord huge;
    huge.U32(1).Text("N").U32(1).Text("D").U32(CIconRecord::kMaxDibBytes + 1);
    huge.Fill(CIconRecord::kMaxDibBytes + 1, 0);
    const Row rows[] = {
        {"size beyond the archive", good.substr(0, sizeAt) + ByteRecord().U32(0x7FFFFFF0).Text("tail").Str(),
         "tail"},
        {"size above the icon limit", huge.Str() + "next", "next"},
        {"core header", coreHeader + "x", "x"},
        {"more rows than stored", tall + "x", "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CIconRecord in(nullptr, "", "");
        EXPECT_EQ(LoadFrom(row.bytes, in), row.rest);
        EXPECT_EQ(in.m_hPicture, nullptr);
    }

    // Cut anywhere, a record loads without an exception and without a
    // picture.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        CIconRecord in(nullptr, "", "");
        LoadFrom(good.substr(0, n), in);
        ASSERT_EQ(in.m_hPicture, nullptr);
    }
}

// The width and height of a picture, or 0 x 0 without one.
std::pair<int, int> SizeOf(HBITMAP hbm)
{
    BITMAP bm{};
    if (!hbm || !GetObject(hbm, sizeof bm, &bm))
        return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

// One byte changed: the answer follows from where it is. A length or the
// size breaks the record (no picture); a character of a text changes the
// text only; the DIB's header gives no picture or one of the size it now
// declares; its colours and pixels keep the picture's size.
TEST(IconRecord, ChangedBytes)
{
    HICON icon = MakeIcon(8);
    CIconRecord out(icon, "N", "D");
    const std::string good = Stored(out);
    DestroyIcon(icon);
    const size_t kDib = 4 + 1 + 4 + 1 + 4;
    for (size_t at = 0; at < good.size(); ++at) {
        SCOPED_TRACE(at);
        std::string bad = good;
        bad[at] = char(bad[at] ^ 0x5A);
        CIconRecord in(nullptr, "", "");
        LoadFrom(bad, in);
        const std::pair<int, int> size = SizeOf(in.m_hPicture);
        if (at == 4 || at == 9) {
            EXPECT_EQ(size, std::make_pair(8, 8));
            EXPECT_EQ(std::string(in.m_strName) + std::string(in.m_strDescription),
                      std::string(at == 4 ? "\x14"
                                            "D"
                                          : "N"
                                            "\x1E"));
        } else if (at < kDib) {
            EXPECT_EQ(in.m_hPicture, nullptr);
        } else if (at < kDib + 40) {
            if (in.m_hPicture) {
                const BYTE* h = reinterpret_cast<const BYTE*>(bad.data()) + kDib;
                const int32_t width = int32_t(h[4] | h[5] << 8 | h[6] << 16 | uint32_t(h[7]) << 24);
                const int32_t height = int32_t(h[8] | h[9] << 8 | h[10] << 16 | uint32_t(h[11]) << 24);
                EXPECT_EQ(size, std::make_pair(int(width), int(height)));
            }
        } else {
            EXPECT_EQ(size, std::make_pair(8, 8));
        }
    }
}

}  // namespace
