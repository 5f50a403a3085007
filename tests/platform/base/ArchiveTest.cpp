// CArchive: the exact bytes of every value and of the three string length
// forms, round trips through the buffer, the end-of-file and direction
// exceptions, and damaged lengths that must fail before memory is spent.
#include "platform/base/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/MemFile.h"
#include "tests/support/ByteRecord.h"

namespace {

using Bytes = std::vector<BYTE>;
using bytetest::ByteRecord;

// Returns the whole content of the file, wherever its position was, and leaves the position at the
// end of what was read.
Bytes FileBytes(CMemFile& file)
{
    Bytes bytes(file.GetLength());
    file.SeekToBegin();
    // An empty vector may have a null data pointer, and there is nothing to read.
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs the writer on a storing archive over a fresh memory file and returns the bytes that reached
// the file. The buffer size can be made small to force flushes in the middle of the data.
Bytes Store(const std::function<void(CArchive&)>& write, int nBufSize = 4096)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, nBufSize);
        write(ar);
        // Closing here moves the buffered bytes into the file before it is read back, and lets a
        // failed flush reach the test as an exception.
        ar.Close();
    }
    return FileBytes(file);
}

// A memory file loaded with the given bytes, positioned at its start.
void Fill(CMemFile& file, const Bytes& bytes)
{
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
}

// A memory file that records the largest read asked of it, and can pretend
// not to know its length (as a pipe).
class ProbeFile : public CMemFile {
public:
    UINT Read(void* lpBuf, UINT nCount) override
    {
        // Records the size asked for, not the size delivered, so an oversized request shows even
        // when the file is short.
        m_nLargestRead = std::max(m_nLargestRead, nCount);
        return CMemFile::Read(lpBuf, nCount);
    }
    DWORD GetLength() const override
    {
        if (m_bUnknownLength)
            AfxThrowFileException(CFileException::badSeek);
        return CMemFile::GetLength();
    }
    UINT m_nLargestRead = 0;
    bool m_bUnknownLength = false;
};

}  // namespace

TEST(CArchive, PrimitivesHaveLittleEndianBytes)
{
    // Each row is used three ways: the writer's output is compared with the bytes, the reader
    // takes them back, and the reader is run on each shortened copy. The bytes are the value with
    // its low byte first: short -300 is 0xFED4 and is stored as D4 FE. A count up to 0xFFFE takes
    // one word; 0xFFFF is the mark for a longer count, so the count 0xFFFF itself is written as
    // that mark and then as a DWORD, six bytes in all.
    const struct {
        const char* id;
        std::function<void(CArchive&)> write;
        Bytes bytes;
        std::function<void(CArchive&)> readAndCheck;
    } rows[] = {
        {"BYTE",
         [](CArchive& ar) { ar << BYTE(0xAB); },
         {0xAB},
         [](CArchive& ar) {
             BYTE v;
             ar >> v;
             EXPECT_EQ(v, 0xAB);
         }},
        {"WORD",
         [](CArchive& ar) { ar << WORD(0x1234); },
         {0x34, 0x12},
         [](CArchive& ar) {
             WORD v;
             ar >> v;
             EXPECT_EQ(v, 0x1234);
         }},
        {"LONG",
         [](CArchive& ar) { ar << LONG(-2); },
         {0xFE, 0xFF, 0xFF, 0xFF},
         [](CArchive& ar) {
             LONG v;
             ar >> v;
             EXPECT_EQ(v, -2);
         }},
        {"DWORD",
         [](CArchive& ar) { ar << DWORD(0x89ABCDEF); },
         {0xEF, 0xCD, 0xAB, 0x89},
         [](CArchive& ar) {
             DWORD v;
             ar >> v;
             EXPECT_EQ(v, 0x89ABCDEFu);
         }},
        {"int",
         [](CArchive& ar) { ar << int(0x01020304); },
         {0x04, 0x03, 0x02, 0x01},
         [](CArchive& ar) {
             int v;
             ar >> v;
             EXPECT_EQ(v, 0x01020304);
         }},
        {"unsigned",
         [](CArchive& ar) { ar << 4000000000u; },
         {0x00, 0x28, 0x6B, 0xEE},
         [](CArchive& ar) {
             unsigned v;
             ar >> v;
             // Above the largest int, so a detour through a signed value would show here.
             EXPECT_EQ(v, 4000000000u);
         }},
        {"short",
         [](CArchive& ar) { ar << short(-300); },
         {0xD4, 0xFE},
         [](CArchive& ar) {
             short v;
             ar >> v;
             EXPECT_EQ(v, -300);
         }},
        {"char",
         [](CArchive& ar) { ar << '\xE9'; },
         {0xE9},
         [](CArchive& ar) {
             char v;
             ar >> v;
             EXPECT_EQ(v, '\xE9');
         }},
        {"float",
         [](CArchive& ar) { ar << 1.5f; },
         {0x00, 0x00, 0xC0, 0x3F},
         [](CArchive& ar) {
             float v;
             ar >> v;
             EXPECT_EQ(v, 1.5f);
         }},
        {"double",
         [](CArchive& ar) { ar << -0.1; },
         {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF},
         [](CArchive& ar) {
             double v;
             ar >> v;
             // Exact comparison is right although -0.1 has no exact binary form, because the same
             // eight bytes come back.
             EXPECT_EQ(v, -0.1);
         }},
        {"count small",
         [](CArchive& ar) { ar.WriteCount(0xFFFE); },
         {0xFE, 0xFF},
         [](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), 0xFFFEu); }},
        {"count large",
         [](CArchive& ar) { ar.WriteCount(0xFFFF); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00},
         [](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), 0xFFFFu); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        Bytes stored = Store(row.write);
        EXPECT_EQ(stored, row.bytes);

        CMemFile file;
        Fill(file, stored);
        CArchive ar(&file, CArchive::load);
        row.readAndCheck(ar);
        // Nothing is left over, and one more byte is past the end.
        BYTE extra;
        EXPECT_THROW(ar >> extra, CArchiveException);

        // Every truncation of the value is an end-of-file, cause 3.
        for (size_t cut = 0; cut < stored.size(); ++cut) {
            SCOPED_TRACE(cut);
            CMemFile shortFile;
            Fill(shortFile, Bytes(stored.begin(), stored.begin() + static_cast<long>(cut)));
            CArchive shortAr(&shortFile, CArchive::load);
            try {
                // The read inside throws before its EXPECT is reached, so the check on the value
                // does not run for a shortened copy.
                row.readAndCheck(shortAr);
                ADD_FAILURE() << "read a truncated value";
            } catch (CArchiveException& e) {
                // Compared with the number as well as the name, which pins the enumerator's value.
                EXPECT_EQ(e.m_cause, 3);
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            }
        }
    }
}

TEST(CArchive, StringLengthForms)
{
    // Lengths up to 254 take one byte. FF announces a word, and FF FF FF announces a DWORD. The
    // word form ends at 0xFFFD because the length 0xFFFE would be written FF FE FF, the very bytes
    // that mark a UTF-16 string. So 0xFFFE already uses the DWORD form, as does 70000, which is
    // 0x11170 and stored as 70 11 01 00.
    const struct {
        const char* id;
        size_t length;
        Bytes prefix;
    } rows[] = {
        {"empty", 0, {0x00}},
        {"byte form", 254, {0xFE}},
        {"word form", 255, {0xFF, 0xFF, 0x00}},
        {"largest word form", 0xFFFD, {0xFF, 0xFD, 0xFF}},
        {"dword form", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {"dword form 70000", 70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        std::string text(row.length, 'a');
        // A running alphabet instead of one letter, so a lost, repeated or shifted block changes
        // the text.
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + i % 26);
        Bytes stored = Store([&](CArchive& ar) { ar << CString(std::string_view(text)); });
        // Has to hold before the iterators below step past the prefix, so it is an ASSERT.
        ASSERT_EQ(stored.size(), row.prefix.size() + row.length);
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<long>(row.prefix.size())), row.prefix);
        EXPECT_EQ(std::string(stored.begin() + static_cast<long>(row.prefix.size()), stored.end()), text);

        CMemFile file;
        Fill(file, stored);
        CArchive ar(&file, CArchive::load);
        // Starts with old text to show that reading replaces it, also when the stored string is
        // empty.
        CString back("old");
        ar >> back;
        EXPECT_EQ(back.str(), text);
    }
    // A C string is written as a CString.
    EXPECT_EQ(Store([](CArchive& ar) { ar << "hi"; }), (Bytes{0x02, 'h', 'i'}));
}

TEST(CArchive, ReadsUtf16StringsIntoTheAnsiCodePage)
{
    // After the mark FF FE FF comes a length in the same forms as above, counted in 16-bit units
    // and not in bytes. In the first row 03 covers six bytes: h, U+00E9 and U+20AC, which becomes
    // the single byte 0x80. In the second, FF and the word 0x0100 announce 256 units, hence 512
    // zero bytes. A character without a place in the code page turns into a question mark, and a
    // surrogate pair gives one mark for its two units.
    const struct {
        const char* id;
        Bytes bytes;
        std::string expected;
    } rows[] = {
        {"byte length", {0xFF, 0xFE, 0xFF, 0x03, 'h', 0, 0xE9, 0, 0xAC, 0x20}, "h\xe9\x80"},
        {"word length", ByteRecord{0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01}.Fill(2 * 256, 0).Vector(),
         std::string(256, '\0')},
        {"empty", {0xFF, 0xFE, 0xFF, 0x00}, ""},
        {"not in the code page", {0xFF, 0xFE, 0xFF, 0x02, 0x3A, 0x04, 'x', 0}, "?x"},
        {"surrogate pair", {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}, "?"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        CMemFile file;
        Fill(file, row.bytes);
        CArchive ar(&file, CArchive::load);
        CString text;
        ar >> text;
        // Compared as std::string, so the 256 zero characters count and do not end the text early.
        EXPECT_EQ(text.str(), row.expected);
    }
}

TEST(CArchive, DamagedStringLengthFailsBeforeReading)
{
    // Each row claims far more than it holds. The first claims 0x7FFFFFF0 characters and has
    // three; the word row claims 0x1000 and has two. The UTF-16 row claims 0x40000000 units, which
    // is 0x80000000 bytes and no longer fits a signed 32-bit size. The pipe row repeats the first
    // one's bytes with the length unknown.
    const struct {
        const char* id;
        Bytes bytes;
        bool unknownLength;
    } rows[] = {
        {"dword length", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'}, false},
        {"word length", {0xFF, 0x00, 0x10, 'a', 'b'}, false},
        {"utf-16 length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40, 'a', 0}, false},
        {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false},
        {"pipe", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        ProbeFile file;
        Fill(file, row.bytes);
        // Set after filling, so that only the archive meets the failing GetLength.
        file.m_bUnknownLength = row.unknownLength;
        CArchive ar(&file, CArchive::load);
        CString text("kept");
        try {
            ar >> text;
            ADD_FAILURE() << "read a string longer than the file";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
        // A failed read must leave the target string as it was.
        EXPECT_EQ(text, "kept");
        // The file was never asked for the claimed length: a known length is
        // checked first, an unknown one read in bounded steps.
        EXPECT_LE(file.m_nLargestRead, 64u * 1024u);
    }
}

TEST(CArchive, MixedValuesRoundTripThroughSmallBuffers)
{
    std::string big(10000, 'q');
    // One pass of the loop stores 17 bytes: 4 for the int, 1, 8 for the double, and 4 for the
    // string with its length byte. With a buffer of 128, seven passes take 119 bytes, so the
    // boundary falls inside the eighth double. The 200 passes make 3400 bytes, and the block of
    // 10000 then crosses the boundary at 4096 too.
    for (int nBufSize : {1, 128, 4096}) {
        SCOPED_TRACE(nBufSize);
        Bytes stored = Store(
            [&](CArchive& ar) {
                for (int i = 0; i < 200; ++i)
                    ar << i << BYTE(i) << double(i) / 3 << CString("row");
                ar.Write(big.data(), static_cast<UINT>(big.size()));
                ar << WORD(7);
            },
            nBufSize);
        CMemFile file;
        Fill(file, stored);
        CArchive ar(&file, CArchive::load, nBufSize);
        for (int i = 0; i < 200; ++i) {
            int n;
            BYTE b;
            double d;
            CString s;
            // The stream holds no type marks, so the reads have to repeat the types and order of
            // the writes.
            ar >> n >> b >> d >> s;
            // ASSERT, because after one slip the later rows would all be read from the wrong
            // place.
            ASSERT_EQ(n, i);
            ASSERT_EQ(b, BYTE(i));
            ASSERT_EQ(d, double(i) / 3);
            ASSERT_EQ(s, "row");
        }
        std::string back(big.size(), '\0');
        EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), back.size());
        EXPECT_EQ(back, big);
        WORD w;
        ar >> w;
        EXPECT_EQ(w, 7);
        char rest[4];
        // At the end of the data a raw Read returns 0 bytes, where the >> operators throw.
        EXPECT_EQ(ar.Read(rest, sizeof rest), 0u);
    }
}

TEST(CArchive, CallerBuffer)
{
    BYTE buffer[256];
    CMemFile file;
    {
        // The archive works in the caller's array, which therefore has to outlive it. There is no
        // Close here; the end of the scope writes the four bytes.
        CArchive ar(&file, CArchive::store, sizeof buffer, buffer);
        ar << DWORD(0x11223344);
        EXPECT_EQ(buffer[0], 0x44);  // the value waits in the caller's buffer
        EXPECT_EQ(file.GetLength(), 0u);
    }
    EXPECT_EQ(FileBytes(file), (Bytes{0x44, 0x33, 0x22, 0x11}));
}

TEST(CArchive, DirectionIsEnforced)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    EXPECT_TRUE(storing.IsStoring());
    EXPECT_FALSE(storing.IsLoading());
    BYTE b;
    try {
        storing >> b;
        FAIL() << "read from a storing archive";
    } catch (CArchiveException& e) {
        // The cause describes the archive, not the attempt: reading from a storing archive gives
        // writeOnly, and writing to a loading one gives readOnly.
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    // Ends the first archive's use of the file before the file is filled for the second. Nothing
    // was stored, so the file is still empty.
    storing.Close();

    Fill(file, {1, 2, 3});
    CArchive loading(&file, CArchive::load);
    EXPECT_TRUE(loading.IsLoading());
    try {
        loading << BYTE(1);
        FAIL() << "wrote to a loading archive";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    EXPECT_THROW(loading.WriteString("x"), CArchiveException);
}

TEST(CArchive, FlushAndCloseSettleTheFilePosition)
{
    CMemFile file;
    Fill(file, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    {
        CArchive ar(&file, CArchive::load);
        BYTE b;
        ar >> b >> b;
        // The buffer read the whole file; Flush gives back what is unread.
        EXPECT_EQ(file.GetPosition(), 10u);
        // Ten bytes were buffered and two consumed, so the position moves back by eight, to 2. The
        // next read then fetches from there and gets the 3.
        ar.Flush();
        EXPECT_EQ(file.GetPosition(), 2u);
        ar >> b;
        EXPECT_EQ(b, 3);
        ar.Close();
        EXPECT_EQ(ar.GetFile(), nullptr);
        // Close gives back the unread bytes as Flush does: three are consumed, so the file stands
        // at 3.
        EXPECT_EQ(file.GetPosition(), 3u);
    }
    // Empties the file for the storing cases, which expect their first byte at offset 0.
    file.SetLength(0);
    {
        // With this flag the destructor drops what is buffered, so data is kept only by an
        // explicit Flush or Close.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << int(5);
    }
    EXPECT_EQ(file.GetLength(), 0u);  // never flushed
    {
        CArchive ar(&file, CArchive::store);
        ar << int(5);
        EXPECT_EQ(file.GetLength(), 0u);
        ar.Flush();
        EXPECT_EQ(file.GetLength(), 4u);
        // The archive stays usable after Flush. This byte is left in the buffer and is written by
        // the destructor, since the flag is not set here.
        ar << BYTE(6);
    }
    EXPECT_EQ(FileBytes(file), (Bytes{5, 0, 0, 0, 6}));
}

TEST(CArchive, TextLines)
{
    // WriteString stores the bare characters, with neither a length before them nor a terminator
    // after them, so line ends must be part of the text.
    Bytes stored = Store([](CArchive& ar) {
        ar.WriteString("first\r\n");
        ar.WriteString("second\nthird");
    });
    EXPECT_EQ(std::string(stored.begin(), stored.end()), "first\r\nsecond\nthird");

    CMemFile file;
    Fill(file, stored);
    CArchive ar(&file, CArchive::load);
    CString line;
    // ReadString takes the line end off, whether it is CR LF or a lone LF.
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "second");
    // The last line has no line end and still counts as a line. Only the call after it, with
    // nothing left to read, returns false, and it clears the string.
    ASSERT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, "third");
    EXPECT_FALSE(ar.ReadString(line));
    EXPECT_EQ(line, "");
}

TEST(CArchive, ExceptionsNameTheFile)
{
    CMemFile file;
    // Set before the archive is built, because the archive is expected to carry the name from its
    // construction on.
    file.SetFilePath("C:\\maps\\plan.tvd");
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.m_strFileName, "C:\\maps\\plan.tvd");
    try {
        int v;
        // The file is empty, so the first read runs into the end and throws.
        ar >> v;
        FAIL();
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_strFileName, "C:\\maps\\plan.tvd");
    }
}

// The buffer shared with the engine's stream: a failed flush at Close is
// reported once, and the archive is detached whatever happened, so that the
// destructor neither writes again nor throws.
TEST(CArchive, FailedCloseDetachesAndReportsOnce)
{
    BYTE storage[10] = {};
    // The file lies on a fixed array of ten bytes and cannot grow. SetLength(0) then drops the
    // initial length, so writing starts on an empty file with room for ten.
    CMemFile file(storage, sizeof storage);
    file.SetLength(0);
    // The buffer of 128 takes all 20 bytes, which puts off the failure until Close tries to fit
    // them into ten.
    CArchive ar(&file, CArchive::store, 128);
    ar.Write(std::string(20, 'w').data(), 20);  // buffered: the file is not touched yet
    try {
        ar.Close();
        FAIL() << "a write past the fixed buffer succeeded";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
    EXPECT_EQ(ar.GetFile(), nullptr);
    // A second Close on the detached archive does nothing, while Flush and << on it throw with the
    // cause generic.
    ar.Close();  // nothing left to report
    try {
        ar.Flush();
        FAIL() << "flushed a detached archive";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
    try {
        ar << BYTE(1);
        FAIL() << "wrote to a detached archive";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
}
