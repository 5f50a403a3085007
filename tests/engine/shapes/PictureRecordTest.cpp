// The raster and metafile pictures' records on both archives: round trips of
// the picture and its stored data, the old string picture, the palette of a
// small colour table, and damaged picture data (sizes beyond the data,
// negative counts, unsound DIB headers, cut records) refused with the old
// picture kept.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/PackedDib.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "tests/engine/shapes/PictureArchive.h"
#include "tests/engine/shapes/TestColors.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/EmfBuilder.h"
#include "tests/support/PixelCanvas.h"

namespace {

using bytetest::ByteRecord;
using colortest::Noise;
using picturetest::Form;
using picturetest::FormName;
using picturetest::kVersion;
using picturetest::Load;
using picturetest::Store;

// The tests below repeat their checks for both archive forms; only the old string record is tried
// on one alone.
constexpr Form kForms[] = {Form::kEngine, Form::kClassLibrary};

// The bytes of the base record alone: an empty picture's record without the
// missing block (-1) and the two ints.
std::string RasterBaseRecord(int nVersion, Form form)
{
    CRasterPicture empty;
    const std::string bytes = Store(empty, nVersion, form);
    // The tail cut off is three 32-bit values, 3 * 4 = 12 bytes: the block size of -1 and the two
    // halves of the stored size.
    return bytes.substr(0, bytes.size() - 12);
}

// An 8-bit packed DIB of 3 x 2 pixels with a table of four colours.
std::string SmallColorDib()
{
    BITMAPINFOHEADER* pDib = CreatePackedDib(3, 2, 8);
    // Must be set before the rows are written and the total size is taken: in a packed DIB the
    // pixels follow the colour table, so a table of 4 entries instead of 256 moves them forward.
    // The whole is then 40 bytes of header, 16 of table and two rows padded to 4 bytes, 64 in all.
    pDib->biClrUsed = 4;
    pDib->biClrImportant = 4;
    RGBQUAD* pTable = DibColorTable(pDib);
    // RGBQUAD puts blue first, so these four entries are red, green, blue and white.
    pTable[0] = RGBQUAD{0, 0, 255, 0};
    pTable[1] = RGBQUAD{0, 255, 0, 0};
    pTable[2] = RGBQUAD{255, 0, 0, 0};
    pTable[3] = RGBQUAD{255, 255, 255, 0};
    // Row 0 gets the indices 0, 1, 2 and row 1 gets 1, 2, 3, so each table entry is used and the
    // two rows differ, which would show an image read upside down.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x)
            DibRow(pDib, row)[x] = static_cast<BYTE>((x + row) % 4);
    // Built from pointer and length, because the DIB contains zero bytes, and copied before the
    // block is freed.
    std::string bytes(reinterpret_cast<const char*>(pDib), DibTotalSize(pDib));
    FreeDib(pDib);
    return bytes;
}

// A raster record: the base record, the picture block, the stored size.
std::string RasterRecord(Form form, const std::string& dib, int32_t nSize, SIZE stored = SIZE{7, 9})
{
    // The size field is a parameter of its own and is not derived from the data, so a test can
    // write a record whose claimed size and actual bytes disagree.
    ByteRecord r;
    r.Text(RasterBaseRecord(kVersion, form)).I32(nSize).Text(dib).I32(stored.cx).I32(stored.cy);
    return r.Str();
}

// Stores a picture, loads it into a fresh one and compares pixels, stored size and the bytes
// written again. The same reader then loads an empty picture, to show that loading replaces what
// was there.
TEST(RasterPictureRecord, RoundTripsThePictureAndTheStoredSize)
{
    for (const Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CRasterPicture source;
        source.SetBitmapHandle(pixeltest::PaintedBitmap(5, 3, Noise), nullptr, 0, 0, FALSE);
        // The negative height shows that the stored size is kept as signed numbers and is not
        // corrected on the way.
        source.SetStoredSize(SIZE{12, -3});
        const std::string bytes = Store(source, kVersion, form);

        CRasterPicture read;
        // Load returns the number of bytes left unread, so 0 means the reader consumed the record
        // exactly.
        EXPECT_EQ(Load(read, bytes, kVersion, form), 0);
        ASSERT_NE(read.GetBitmap(), nullptr);
        // The reader builds a bitmap of its own, so the pixels are compared and not the handles.
        EXPECT_EQ(pixeltest::BitmapPixels(read.GetBitmap()), pixeltest::BitmapPixels(source.GetBitmap()));
        EXPECT_EQ(read.GetStoredSize().cx, 12);
        EXPECT_EQ(read.GetStoredSize().cy, -3);
        // Written again, the record is the same.
        EXPECT_EQ(Store(read, kVersion, form), bytes);

        // No picture: the missing block, and a reader that drops the
        // picture it held.
        CRasterPicture empty;
        empty.SetStoredSize(SIZE{1, 2});
        const std::string emptyBytes = Store(empty, kVersion, form);
        EXPECT_EQ(emptyBytes.substr(emptyBytes.size() - 12), ByteRecord().I32(-1).I32(1).I32(2).Str());
        EXPECT_EQ(Load(read, emptyBytes, kVersion, form), 0);
        // The reader still held the bitmap from the first load; the missing block must clear it
        // and not leave it standing.
        EXPECT_EQ(read.GetBitmap(), nullptr);
        EXPECT_EQ(read.GetStoredSize().cy, 2);
    }
}

// Loads the same four-colour DIB through both forms. The pixels must come out alike, and only the
// class library form may also create a palette.
TEST(RasterPictureRecord, OnlyTheClassLibraryFormMakesAPaletteOfASmallTable)
{
    const std::string dib = SmallColorDib();
    for (const Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CRasterPicture read;
        const std::string bytes = RasterRecord(form, dib, static_cast<int32_t>(dib.size()));
        EXPECT_EQ(Load(read, bytes, kVersion, form), 0);
        ASSERT_NE(read.GetBitmap(), nullptr);
        // DIB rows are stored from the bottom up, so the pixel at y = 1 comes from stored row 0,
        // whose first index is 0, red. The pixel (1, 0) comes from stored row 1, index 2, blue.
        EXPECT_EQ(pixeltest::BitmapPixel(read.GetBitmap(), 0, 1), RGB(255, 0, 0));
        EXPECT_EQ(pixeltest::BitmapPixel(read.GetBitmap(), 1, 0), RGB(0, 0, 255));
        if (form == Form::kEngine) {
            EXPECT_EQ(read.GetPalette(), nullptr);
            continue;
        }
        ASSERT_NE(read.GetPalette(), nullptr);
        PALETTEENTRY entries[8] = {};
        // Eight entries are asked for and four returned, so the palette has the size of the DIB's
        // table and is not filled up to 256.
        EXPECT_EQ(GetPaletteEntries(read.GetPalette(), 0, 8, entries), 4u);
        // Entry 2 is blue. RGBQUAD starts with blue and PALETTEENTRY with red, so a table copied
        // byte by byte would fail here with the two exchanged.
        EXPECT_EQ(entries[2].peRed, 0);
        EXPECT_EQ(entries[2].peBlue, 255);
    }
}

TEST(RasterPictureRecord, OldFilesKeepAStringThatLeavesNoImage)
{
    // A version-10 file: the base record, a string where the picture is,
    // then the two ints.
    const std::string base = RasterBaseRecord(10, Form::kEngine);
    ByteRecord r;
    // The string is preceded by its length, 11 for "picture.bmp". The trailing "next" stands for
    // whatever follows in the file.
    r.Text(base).I32(11).Text("picture.bmp").I32(4).I32(5).Text("next");
    CRasterPicture read;
    // The reader starts with a picture, so the null bitmap expected below shows that the old
    // record cleared it.
    read.SetBitmapHandle(pixeltest::PaintedBitmap(2, 2, Noise), nullptr, 0, 0, FALSE);
    // The four bytes of "next" must remain. Another result would mean that the string or the two
    // ints were read at the wrong length, and everything after this record would be misread.
    EXPECT_EQ(Load(read, r.Str(), 10, Form::kEngine), 4) << "the record ends before the next one";
    EXPECT_EQ(read.GetBitmap(), nullptr);
    EXPECT_EQ(read.GetStoredSize().cx, 4);
    EXPECT_EQ(read.GetStoredSize().cy, 5);

    // From version 11 the picture is a block.
    CRasterPicture source;
    source.SetBitmapHandle(pixeltest::PaintedBitmap(2, 2, Noise), nullptr, 0, 0, FALSE);
    CRasterPicture eleven;
    EXPECT_EQ(Load(eleven, Store(source, 11, Form::kEngine), 11, Form::kEngine), 0);
    EXPECT_NE(eleven.GetBitmap(), nullptr);
}

// Damaged picture blocks: each case patches the small colour DIB's record.
TEST(RasterPictureRecord, DamagedBlocksAreRefusedAndTheOldPictureStays)
{
    const std::string dib = SmallColorDib();
    const int32_t nDib = static_cast<int32_t>(dib.size());
    struct Case {
        const char* id;
        int32_t nSize;    // the block's size field
        int nAt;          // the DIB byte offset of a 32-bit field to patch, or -1
        uint32_t nValue;  // the field's new value
        int nCause;       // the archive exception's cause
    };
    // A size larger than the archive ends as endOfFile; a block that is itself unsound ends as
    // badIndex. The negative case uses -2, since -1 is the valid mark for a missing picture. The
    // offsets are those of BITMAPINFOHEADER: 0 its size, 4 width, 8 height, 14 bit count, 16
    // compression, 32 colours used. A table of 200 colours needs 800 bytes in a 64-byte block, and
    // 300 is more than the 256 that 8 bits can index.
    const Case cases[] = {
        {"size-beyond-the-data", 0x7FFFFFF0, -1, 0, CArchiveException::endOfFile},
        {"size-negative", -2, -1, 0, CArchiveException::badIndex},
        {"size-short-of-the-rows", nDib - 1, -1, 0, CArchiveException::badIndex},
        {"header-size-12", nDib, 0, 12, CArchiveException::badIndex},
        {"bit-count-7", nDib, 14, 7, CArchiveException::badIndex},
        {"width-huge", nDib, 4, 0x7FFFFFFF, CArchiveException::badIndex},
        {"height-negative", nDib, 8, 0xFFFFFFFE, CArchiveException::badIndex},
        {"compressed", nDib, 16, 1, CArchiveException::badIndex},
        {"table-beyond-the-block", nDib, 32, 200, CArchiveException::badIndex},
        {"colours-beyond-the-depth", nDib, 32, 300, CArchiveException::badIndex},
    };
    for (const Form form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + c.id);
            // Patched on a copy, so that each case has exactly one fault and the next one starts
            // from the sound DIB. Writing 32 bits at offset 14 also covers the low half of the
            // compression field, which is 0 already.
            std::string patched = dib;
            if (c.nAt >= 0)
                std::memcpy(patched.data() + c.nAt, &c.nValue, 4);
            CRasterPicture read;
            HBITMAP hOld = pixeltest::PaintedBitmap(2, 2, Noise);
            read.SetBitmapHandle(hOld, nullptr, 0, 0, FALSE);
            read.SetStoredSize(SIZE{3, 3});
            // Caught by hand and not with EXPECT_THROW, because the exception's cause has to be
            // compared too.
            try {
                Load(read, RasterRecord(form, patched, c.nSize), kVersion, form);
                ADD_FAILURE() << "read";
            } catch (CArchiveException& e) {
                EXPECT_EQ(e.m_cause, c.nCause);
            }
            // Compared as a handle: the reader must still hold the very bitmap it had, so the new
            // data has to be checked completely before the old picture is released.
            EXPECT_EQ(read.GetBitmap(), hOld);
            EXPECT_EQ(read.GetPalette(), nullptr);
            // The record carries a stored width of 7; the 3 set beforehand shows that nothing from
            // the refused record was taken over.
            EXPECT_EQ(read.GetStoredSize().cx, 3);
        }
    }
}

// Cuts the record at every length from the end of the base record to one byte short of complete.
// The cuts therefore fall in the block size, the DIB and the stored size, and each must throw
// instead of yielding a partly read picture.
TEST(RasterPictureRecord, EveryCutRecordFails)
{
    for (const Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CRasterPicture source;
        source.SetBitmapHandle(pixeltest::PaintedBitmap(3, 2, Noise), nullptr, 0, 0, FALSE);
        const std::string bytes = Store(source, kVersion, form);
        const size_t nBase = RasterBaseRecord(kVersion, form).size();
        for (size_t n = nBase; n < bytes.size(); ++n) {
            SCOPED_TRACE(n);
            CRasterPicture read;
            EXPECT_THROW(Load(read, bytes.substr(0, n), kVersion, form), CArchiveException);
        }
    }
}

// --- Metafile pictures -------------------------------------------------------

std::string MetafileBaseRecord(Form form)
{
    CVectorPictureMF empty;
    const std::string bytes = Store(empty, kVersion, form);
    // The 28 bytes after the base are 22 of placeable header, 2 of padding and a 4-byte count,
    // which is zero here and so followed by no bits.
    return bytes.substr(0, bytes.size() - 28);
}

std::vector<BYTE> Bits(HENHMETAFILE hMetafile)
{
    // Without a buffer GetEnhMetaFileBits only returns the size needed, so the first call sizes
    // the vector and the second fills it.
    std::vector<BYTE> bits(GetEnhMetaFileBits(hMetafile, 0, nullptr));
    GetEnhMetaFileBits(hMetafile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

// A placeable header whose bytes are all different.
void FillHeader(CVectorPictureMF& picture)
{
    for (size_t i = 0; i < CVectorPictureMF::kPlaceableHeaderSize; ++i)
        picture.GetPlaceableHeader()[i] = static_cast<BYTE>(0xA0 + i);
}

// Checks the layout of the written record field by field before reading it back; a writer and
// reader with the same mistake would otherwise agree with each other.
TEST(VectorPictureMFRecord, RoundTripsHeaderAndBits)
{
    const bytetest::EmfBuilder emf(RECT{0, 0, 2000, 1000});
    for (const Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CVectorPictureMF source;
        FillHeader(source);
        ASSERT_TRUE(source.SetEnhMetaFile(emf.Make()));
        const std::string bytes = Store(source, kVersion, form);
        const std::vector<BYTE> bits = Bits(source.GetMetafile());
        const size_t nBase = MetafileBaseRecord(form).size();
        ASSERT_EQ(bytes.size(), nBase + 28 + bits.size());
        // The header is 22 bytes long; the two zero bytes after it bring the count to offset 24.
        EXPECT_EQ(bytes.substr(nBase + 22, 2), std::string(2, '\0')) << "the padding";
        EXPECT_EQ(bytetest::Le32At(bytes, nBase + 24), bits.size());

        CVectorPictureMF read;
        EXPECT_EQ(Load(read, bytes, kVersion, form), 0);
        ASSERT_NE(read.GetMetafile(), nullptr);
        // The metafile read has a handle of its own, so the two are compared by their bits.
        EXPECT_EQ(Bits(read.GetMetafile()), bits);
        EXPECT_EQ(std::memcmp(read.GetPlaceableHeader(), source.GetPlaceableHeader(),
                              CVectorPictureMF::kPlaceableHeaderSize),
                  0);
        EXPECT_EQ(Store(read, kVersion, form), bytes);
    }
}

// Stores a picture that has a header but no metafile. The header is kept all the same, and a count
// of zero stands for the missing bits.
TEST(VectorPictureMFRecord, WithoutAMetafileTheCountIsZero)
{
    for (const Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CVectorPictureMF source;
        FillHeader(source);
        const std::string bytes = Store(source, kVersion, form);
        const std::string tail = bytes.substr(bytes.size() - 28);
        EXPECT_EQ(tail.substr(0, 22),
                  std::string(reinterpret_cast<const char*>(source.GetPlaceableHeader()), 22));
        // Two bytes of padding and the four bytes of a zero count.
        EXPECT_EQ(tail.substr(22), std::string(6, '\0'));

        // A reader that held a metafile has none afterwards.
        CVectorPictureMF read;
        ASSERT_TRUE(read.SetEnhMetaFile(bytetest::EmfBuilder().Make()));
        EXPECT_EQ(Load(read, bytes, kVersion, form), 0);
        EXPECT_EQ(read.GetMetafile(), nullptr);
        // The first byte from FillHeader: the header is loaded even when no metafile follows it.
        EXPECT_EQ(read.GetPlaceableHeader()[0], 0xA0);
    }
}

TEST(VectorPictureMFRecord, DamagedCountsAndBitsAreRefusedAndTheOldPictureStays)
{
    const std::string bits = bytetest::EmfBuilder().Bytes();
    struct Case {
        const char* id;
        int32_t nCount;
        std::string bits;
        int nCause;
    };
    // Counts larger than the remaining bytes end as endOfFile, and one byte too many is enough.
    // The last case has a correct count of 16, so the bytes are read and refused only when no
    // metafile can be made of them.
    const Case cases[] = {
        {"count-negative", -1, bits, CArchiveException::badIndex},
        {"count-beyond-the-data", static_cast<int32_t>(bits.size() + 1), bits, CArchiveException::endOfFile},
        {"count-huge", 0x7FFFFFFF, bits, CArchiveException::endOfFile},
        {"not-a-metafile", 16, std::string(16, 'x'), CArchiveException::badIndex},
    };
    for (const Form form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(FormName(form)) + " " + c.id);
            ByteRecord r;
            // The 24 bytes of 0x11 cover the header and its padding. They differ from the zeros of
            // the reader's own header, so a header taken over from the damaged record would be
            // noticed.
            r.Text(MetafileBaseRecord(form)).Fill(24, 0x11).I32(c.nCount).Text(c.bits);
            CVectorPictureMF read;
            HENHMETAFILE hOld = bytetest::EmfBuilder().Make();
            ASSERT_TRUE(read.SetEnhMetaFile(hOld));
            try {
                Load(read, r.Str(), kVersion, form);
                ADD_FAILURE() << "read";
            } catch (CArchiveException& e) {
                EXPECT_EQ(e.m_cause, c.nCause);
            }
            // The same handle as before. The header stands earlier in the record than the faulty
            // count or bits, so it too may only be taken over once the metafile is known to be
            // sound.
            EXPECT_EQ(read.GetMetafile(), hOld);
            EXPECT_EQ(read.GetPlaceableHeader()[0], 0) << "the header stays too";
        }
    }
}

// The same cuts for the metafile record, falling in the header, the padding, the count and the
// bits. Even a record that lacks only its last byte must throw.
TEST(VectorPictureMFRecord, EveryCutRecordFails)
{
    for (const Form form : kForms) {
        SCOPED_TRACE(FormName(form));
        CVectorPictureMF source;
        ASSERT_TRUE(source.SetEnhMetaFile(bytetest::EmfBuilder().Make()));
        const std::string bytes = Store(source, kVersion, form);
        for (size_t n = MetafileBaseRecord(form).size(); n < bytes.size(); ++n) {
            SCOPED_TRACE(n);
            CVectorPictureMF read;
            EXPECT_THROW(Load(read, bytes.substr(0, n), kVersion, form), CArchiveException);
        }
    }
}

}  // namespace
