// The soundness check of data from other programs, swept: every DIB layout
// read whole is sound and every truncation of it is not; header fields out of
// range (huge sizes, odd depths, unknown compressions) are refused without
// reading past the block; text and locale blocks by their rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiDib.h"
#include "platform/ole/Clipboard.h"
#include "tests/platform/ole/DataBlocks.h"

using oletest::Block;

namespace {

// Wraps the bytes in a new global block, asks the checker and frees the block whatever the answer.
// The check must therefore leave the block to its caller, and the sweeps below can ask about one
// length after another without piling up memory.
bool Sound(UINT format, const std::string& bytes)
{
    HGLOBAL h = Block(bytes);
    const bool bSound = platform::IsSoundClipboardBlock(format, h);
    GlobalFree(h);
    return bSound;
}

// Builds a 40-byte info header followed by tail filler bytes, which stand for masks, color table
// and pixels together. The caller works out the tail, since nothing here checks it against the
// header. A used of 0 means the full table for depths up to 8 bits.
std::string Dib(LONG width, LONG height, WORD bitCount, DWORD compression, DWORD used, size_t tail,
                DWORD sizeImage = 0)
{
    const BITMAPINFOHEADER header = {40, width, height, 1, bitCount, compression, sizeImage, 0, 0, used, 0};
    std::string bytes(sizeof header, '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes + std::string(tail, '\x11');
}

// The same with the older 12-byte header: 16-bit unsigned sizes, no compression field, and color
// table entries of three bytes instead of four.
std::string CoreDib(WORD width, WORD height, WORD bitCount, size_t tail)
{
    const BITMAPCOREHEADER header = {12, width, height, 1, bitCount};
    std::string bytes(sizeof header, '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes + std::string(tail, '\x22');
}

}  // namespace

TEST(ClipboardSoundness, EveryTruncationOfASoundDibIsRefused)
{
    // Each tail is the exact size its header asks for, so that cutting one byte is already too
    // short. Rows are padded to 4 bytes: 9 pixels at 1 bit take 2 bytes, stored as 4, times 3 rows
    // after a 2-entry table. A run-length picture counts the 10 bytes named in its header instead
    // of width times height.
    const struct {
        const char* id;
        std::string bytes;
    } dibs[] = {
        {"1-bit-palette", Dib(9, 3, 1, BI_RGB, 0, 2 * 4 + 3 * 4)},
        {"4-bit-used-3", Dib(3, 2, 4, BI_RGB, 3, 3 * 4 + 2 * 4)},
        {"8-bit-top-down", Dib(5, -2, 8, BI_RGB, 0, 256 * 4 + 2 * 8)},
        {"16-bit-bitfields", Dib(3, 2, 16, BI_BITFIELDS, 0, 12 + 2 * 8)},
        {"24-bit", Dib(2, 2, 24, BI_RGB, 0, 2 * 8)},
        {"32-bit-with-table", Dib(1, 1, 32, BI_RGB, 2, 2 * 4 + 4)},
        {"rle8", Dib(4, 4, 8, BI_RLE8, 0, 256 * 4 + 10, 10)},
        {"core-header", CoreDib(4, 2, 8, 256 * 3 + 2 * 4)},
    };
    for (const auto& d : dibs) {
        SCOPED_TRACE(d.id);
        EXPECT_TRUE(Sound(CF_DIB, d.bytes));
        EXPECT_TRUE(Sound(CF_DIB, d.bytes + "pad")) << "programs pad their blocks";
        // Runs from the empty block to one byte short, so cuts fall inside the header, the table
        // and the pixels in turn.
        for (size_t n = 0; n < d.bytes.size(); ++n) {
            SCOPED_TRACE(n);
            ASSERT_FALSE(Sound(CF_DIB, d.bytes.substr(0, n)));
        }
    }
}

TEST(ClipboardSoundness, HeaderFieldsOutOfRangeAreRefused)
{
    // Apart from the huge pictures, the huge table and the short block, the tails would hold the
    // small picture, so the named field is what gets refused. The huge values would wrap in 32-bit
    // arithmetic: 0xFFFFFFFF table entries times 4 becomes 0xFFFFFFFC. A table of 257 entries fits
    // in 4096 bytes but is more than 8 bits can index.
    const struct {
        const char* id;
        std::string bytes;
    } bad[] = {
        {"huge-width-and-height", Dib(0x7FFFFFFF, 0x7FFFFFFF, 32, BI_RGB, 0, 64)},
        {"huge-top-down", Dib(0x7FFFFFFF, -0x7FFFFFFF - 1, 32, BI_RGB, 0, 64)},
        {"zero-width", Dib(0, 2, 24, BI_RGB, 0, 64)},
        {"negative-width", Dib(-2, 2, 24, BI_RGB, 0, 64)},
        {"zero-height", Dib(2, 0, 24, BI_RGB, 0, 64)},
        {"depth-3", Dib(2, 2, 3, BI_RGB, 0, 64)},
        {"depth-40", Dib(2, 2, 40, BI_RGB, 0, 64)},
        {"depth-40-rle", Dib(2, 2, 40, BI_RLE8, 0, 64, 8)},
        {"rle4-at-8-bits", Dib(2, 2, 8, BI_RLE4, 0, 2048, 8)},
        {"rle-without-size", Dib(2, 2, 8, BI_RLE8, 0, 2048, 0)},
        {"rle-huge-size", Dib(2, 2, 8, BI_RLE8, 0, 2048, 0xFFFFFFFF)},
        {"bitfields-at-24", Dib(2, 2, 24, BI_BITFIELDS, 0, 64)},
        {"jpeg", Dib(2, 2, 24, 4, 0, 64)},
        {"table-too-long", Dib(2, 2, 8, BI_RGB, 257, 4096)},
        {"huge-table", Dib(2, 2, 24, BI_RGB, 0xFFFFFFFF, 64)},
        {"header-size-huge",
         [] {
             std::string b = Dib(2, 2, 24, BI_RGB, 0, 64);
             // The size field is little-endian: 28 7F 00 00 reads as 32552, far past the 104 bytes
             // of the block.
             b[1] = '\x7F';
             return b;
         }()},
        {"header-size-odd",
         [] {
             std::string b = Dib(2, 2, 24, BI_RGB, 0, 64);
             // 20 lies between the 12-byte and the 40-byte header and is neither.
             b[0] = 20;
             return b;
         }()},
        {"core-depth-7", CoreDib(2, 2, 7, 64)},
        {"three-bytes", std::string("\x28\0\0", 3)},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.id);
        EXPECT_FALSE(Sound(CF_DIB, b.bytes));
        // The table has no sound picture, so for CF_DIBV5 this shows refusals and nothing about
        // what is accepted.
        EXPECT_FALSE(Sound(CF_DIBV5, b.bytes));
    }
}

TEST(ClipboardSoundness, TextAndLocaleBlocks)
{
    // Strings with zeros inside are given their length, or they would end at the first zero. The
    // bytes 61 00 00 62 have two zeros side by side, but in different 16-bit characters, so they
    // hold no terminator. A locale is exactly one DWORD.
    const struct {
        const char* id;
        UINT format;
        std::string bytes;
        bool bSound;
    } cases[] = {
        {"text", CF_TEXT, std::string("a\0", 2), true},
        {"text-bytes-after-zero", CF_TEXT, std::string("a\0zz", 4), true},
        {"text-no-zero", CF_TEXT, "abc", false},
        {"oem-text-no-zero", CF_OEMTEXT, "abc", false},
        {"unicode", CF_UNICODETEXT, std::string("a\0\0\0", 4), true},
        {"unicode-zero-across-characters", CF_UNICODETEXT, std::string("a\0\0b", 4), false},
        {"unicode-odd-length", CF_UNICODETEXT, std::string("a\0\0", 3), false},
        {"locale", CF_LOCALE, std::string("\x09\x04\0\0", 4), true},
        {"locale-3", CF_LOCALE, std::string("\x09\x04\0", 3), false},
        {"locale-8", CF_LOCALE, std::string(8, '\0'), false},
        {"registered-any-bytes", RegisterClipboardFormat("Kestrav Test Soundness"), "x", true},
        {"empty-registered", RegisterClipboardFormat("Kestrav Test Soundness"), "", true},
        {"private", CF_PRIVATEFIRST, "x", false},
        {"picture-block-of-text", CF_METAFILEPICT, "not a picture", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Sound(c.format, c.bytes), c.bSound);
    }
    // Sound wraps its bytes in a real block, so handles that are no block at all are passed to the
    // checker directly.
    int notABlock = 0;
    EXPECT_FALSE(platform::IsSoundClipboardBlock(CF_TEXT, &notABlock));
    EXPECT_FALSE(platform::IsSoundClipboardBlock(CF_TEXT, nullptr));
}
