// Tests of the archive stream: the byte layout of every primitive, round trips
// over a real file, the buffering pattern seen by the file, and damaged input
// (truncated streams, lengths and sizes beyond the end of the file).
#include "engine/cells/ArchiveEx.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/TestEnv.h"

namespace {

using bytetest::Bytes;

// A memory file that records every call the stream makes on it.
class CCountingFile : public CMemFile {
public:
    // The last member depends on the kind: bytes read for 'r', 0 for 'w', and for 's' the origin
    // of the seek. The flush test reads the origin from it.
    struct Call {
        char kind;      // 'r' read, 'w' write, 's' seek
        LONG position;  // the file position before the call
        LONG count;     // bytes asked for, or the seek offset
        UINT done;      // bytes read
    };

    // The position is taken before the call because reading moves it. The entry is added
    // afterwards, when the number of bytes read is known.
    UINT Read(void* lpBuf, UINT nCount) override
    {
        const LONG nPos = static_cast<LONG>(GetPosition());
        const UINT nRead = CMemFile::Read(lpBuf, nCount);
        calls.push_back({'r', nPos, static_cast<LONG>(nCount), nRead});
        return nRead;
    }
    // Recorded before the write, so an attempt that throws is still in the list.
    void Write(const void* lpBuf, UINT nCount) override
    {
        calls.push_back({'w', static_cast<LONG>(GetPosition()), static_cast<LONG>(nCount), 0});
        CMemFile::Write(lpBuf, nCount);
    }
    LONG Seek(LONG lOff, UINT nFrom) override
    {
        calls.push_back({'s', static_cast<LONG>(GetPosition()), lOff, nFrom});
        return CMemFile::Seek(lOff, nFrom);
    }

    std::vector<Call> calls;
};

// Reads the whole file and then puts the position back, so a check does not disturb the file.
// Bytes still in an archive's buffer are not seen; close or flush the archive first.
std::string Contents(CFile& file)
{
    const DWORD nPos = file.GetPosition();
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Seek(static_cast<LONG>(nPos), CFile::begin);
    return bytes;
}

// Cuts the file to nothing first, so a shorter content leaves no old tail, and ends at the start,
// ready for loading. On a CCountingFile these calls are recorded too.
void SetContents(CMemFile& file, const std::string& bytes)
{
    file.SetLength(0);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
}

// The caller owns the returned block and must free it or hand it to an owner. An empty string
// still gives a block, which the stream must keep apart from no block at all.
HGLOBAL MakeBlock(const std::string& bytes)
{
    HGLOBAL hBlock = GlobalAlloc(GMEM_FIXED, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(hBlock), bytes.data(), bytes.size());
    GlobalUnlock(hBlock);
    return hBlock;
}

// Copies the block and leaves it with its owner. The comparisons rely on GlobalSize answering
// exactly the size that MakeBlock asked for.
std::string BlockBytes(HGLOBAL hBlock)
{
    const size_t nSize = GlobalSize(hBlock);
    std::string bytes(nSize, '\0');
    if (nSize)
        std::memcpy(bytes.data(), GlobalLock(hBlock), nSize);
    GlobalUnlock(hBlock);
    return bytes;
}

// Runs fn and returns the archive exception's cause, or -1 when none is thrown.
int ArchiveCause(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (CArchiveException& e) {
        return e.m_cause;
    }
    // The value -1 lets the tables below state "no exception" as an expected cause. Exceptions of
    // other types, such as the file's own, are not caught and fail the test.
    return -1;
}

// A file alias that keeps the block it is handed.
class CTestAlias : public CFileAliasBlock {
public:
    // The alias owns its block, whether the test put it there or the stream handed it over.
    ~CTestAlias() override
    {
        if (m_hBlock)
            GlobalFree(m_hBlock);
    }
    HGLOBAL GetFileAlias() override { return m_hBlock; }
    void SetFileAlias(HGLOBAL hBlock) override
    {
        // Frees the former block, but not when the same handle is set again, as the alias would
        // then keep a freed block.
        if (m_hBlock && m_hBlock != hBlock)
            GlobalFree(m_hBlock);
        m_hBlock = hBlock;
        ++m_nSetCalls;
    }

    HGLOBAL m_hBlock = nullptr;
    // Tells a null block handed over (one call) from no handover at all (no call); the handle
    // alone would not show the difference.
    int m_nSetCalls = 0;
};

// --- Byte layout of the primitives -------------------------------------

TEST(ArchiveExLayout, EveryPrimitiveWritesItsFixedBytes)
{
    struct Row {
        const char* id;
        std::function<void(CArchiveEx&)> write;
        std::string expected;
    };
    // Numbers are stored lowest byte first, so 0x1234 becomes 34 12. Strings and blocks begin with
    // a 4-byte length. A missing block has the length -1 and an empty one the length 0, so they
    // stay distinct; plain characters have neither length nor terminator.
    const std::vector<Row> rows = {
        {"byte", [](CArchiveEx& ar) { ar.WriteByte(0xAB); }, Bytes({0xAB})},
        {"word", [](CArchiveEx& ar) { ar.WriteWord(0x1234); }, Bytes({0x34, 0x12})},
        {"int -2", [](CArchiveEx& ar) { ar.WriteInt(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
        {"int min", [](CArchiveEx& ar) { ar.WriteInt(INT32_MIN); }, Bytes({0, 0, 0, 0x80})},
        {"uint", [](CArchiveEx& ar) { ar.WriteUInt(0x89ABCDEFu); }, Bytes({0xEF, 0xCD, 0xAB, 0x89})},
        {"double 1", [](CArchiveEx& ar) { ar.WriteDouble(1.0); }, Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"double -2.5", [](CArchiveEx& ar) { ar.WriteDouble(-2.5); }, Bytes({0, 0, 0, 0, 0, 0, 0x04, 0xC0})},
        {"string abc", [](CArchiveEx& ar) { ArchiveWriteString(ar, "abc"); },
         Bytes({3, 0, 0, 0, 0x61, 0x62, 0x63})},
        {"string empty", [](CArchiveEx& ar) { ArchiveWriteString(ar, ""); }, Bytes({0, 0, 0, 0})},
        {"chars", [](CArchiveEx& ar) { ar.WriteChars("hi"); }, "hi"},
        // The byte length, whatever the code page says about characters.
        {"chars high bytes", [](CArchiveEx& ar) { ar.WriteChars("\x82\xA0\xE9"); }, "\x82\xA0\xE9"},
        {"chars null", [](CArchiveEx& ar) { ar.WriteChars(nullptr); }, ""},
        {"no block", [](CArchiveEx& ar) { ar.WriteHGlobal(nullptr); }, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"block",
         [](CArchiveEx& ar) {
             // The block is freed right after the call, so the stream must have taken its bytes by
             // then and not just the handle.
             HGLOBAL h = MakeBlock("xy");
             ar.WriteHGlobal(h);
             GlobalFree(h);
         },
         Bytes({2, 0, 0, 0, 'x', 'y'})},
        {"empty block",
         [](CArchiveEx& ar) {
             HGLOBAL h = MakeBlock("");
             ar.WriteHGlobal(h);
             GlobalFree(h);
         },
         Bytes({0, 0, 0, 0})},
        {"no alias",
         [](CArchiveEx& ar) {
             CTestAlias alias;
             ar.WriteFileAlias(alias);
         },
         Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"alias",
         [](CArchiveEx& ar) {
             CTestAlias alias;
             // The alias's destructor frees this block at the end of the lambda, so no GlobalFree
             // is needed here.
             alias.m_hBlock = MakeBlock("ALIAS");
             ar.WriteFileAlias(alias);
             // The stream does not free the alias's block.
             EXPECT_EQ(BlockBytes(alias.m_hBlock), "ALIAS");
         },
         Bytes({5, 0, 0, 0, 'A', 'L', 'I', 'A', 'S'})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CMemFile file;
        {
            // The inner scope ends the archive's life before the file is examined; Close has
            // written the buffered bytes by then.
            CArchiveEx ar(&file, CArchiveEx::store);
            row.write(ar);
            ar.Close();
        }
        EXPECT_EQ(Contents(file), row.expected);
    }
}

// --- Round trips -------------------------------------------------------

// Write stores a mixed stream of every primitive; Read checks it back. The values
// straddle buffer boundaries because there are many of them.
struct MixedStream {
    static constexpr int kRepeats = 150;
    // Can be lowered for a shorter stream. Write and Read must use the same value, as the stream
    // does not hold it.
    int nRepeats = kRepeats;

    // Blocks of 0 to 300 bytes, each of a single letter: i = 8 gives 50 times 'I', and i = 7 an
    // empty block. The longer ones exceed the smallest buffer of 128 bytes.
    static std::string BlockFor(int i)
    {
        return std::string(static_cast<size_t>(i % 7) * 50, char('A' + i % 26));
    }

    // Each value follows from i alone, so Read can work out what to expect without a stored copy.
    // Any change to the order or the formulas here must be made in Read as well.
    void Write(CArchiveEx& ar) const
    {
        for (int i = 0; i < nRepeats; ++i) {
            ar.WriteByte(static_cast<BYTE>(i));
            ar.WriteWord(static_cast<WORD>(0xFFFF - i));
            // Alternates between the two ends of the range: i = 1 gives INT32_MIN + 1 and i = 2
            // gives INT32_MAX - 2.
            ar.WriteInt(i % 2 ? INT32_MIN + i : INT32_MAX - i);
            ar.WriteUInt(0xFFFFFFFFu - static_cast<uint32_t>(i));
            // Multiples of 1/8 are exact in binary, so Read may compare them with plain equality.
            ar.WriteDouble(i * -0.125);
            ArchiveWriteString(ar, CString('s', i % 40));
            // WriteChars stores no length, so the count goes ahead of the characters for Read to
            // use.
            ar.WriteInt(i % 5);
            ar.WriteChars(std::string(static_cast<size_t>(i % 5), 'c').c_str());
            // Every third block is missing. Together with the empty blocks, as at i = 7, both
            // cases occur in the middle of a stream.
            if (i % 3 == 0) {
                ar.WriteHGlobal(nullptr);
            } else {
                HGLOBAL h = MakeBlock(BlockFor(i));
                ar.WriteHGlobal(h);
                GlobalFree(h);
            }
        }
    }

    // Reads the stream back, checking every value. Returns false when a
    // block could not be read (the stream was cut inside it).
    bool Read(CArchiveEx& ar) const
    {
        for (int i = 0; i < nRepeats; ++i) {
            EXPECT_EQ(ar.ReadByte(), static_cast<BYTE>(i));
            EXPECT_EQ(ar.ReadWord(), static_cast<WORD>(0xFFFF - i));
            EXPECT_EQ(ar.ReadInt(), i % 2 ? INT32_MIN + i : INT32_MAX - i);
            EXPECT_EQ(ar.ReadUInt(), 0xFFFFFFFFu - static_cast<uint32_t>(i));
            EXPECT_EQ(ar.ReadDouble(), i * -0.125);
            CString str;
            ArchiveReadString(ar, str);
            EXPECT_EQ(str, CString('s', i % 40));
            // A reader checks a stored count against what remains first.
            const int32_t nChars = ar.ReadInt();
            // The count is checked before it sizes the vector, so a damaged one cannot cause a
            // huge allocation. Throwing the end-of-file cause makes a cut here look like a cut in
            // the other values.
            if (nChars < 0 || static_cast<DWORD>(nChars) > ar.GetRemaining())
                AfxThrowArchiveException(CArchiveException::endOfFile);
            // One byte more than the count, all filled with 'x': the comparison below reads up to
            // a zero byte, so it holds only if ReadChars wrote the terminator after the
            // characters.
            std::vector<char> chars(static_cast<size_t>(nChars) + 1, 'x');
            ar.ReadChars(chars.data(), nChars);
            EXPECT_EQ(std::string(chars.data()), std::string(static_cast<size_t>(i % 5), 'c'));
            // A value that is not null, so the checks for null show that ReadHGlobal set the
            // handle, both for a missing block and on failure.
            HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
            if (!ar.ReadHGlobal(h)) {
                EXPECT_EQ(h, nullptr);
                return false;
            }
            if (i % 3 == 0) {
                EXPECT_EQ(h, nullptr);
            } else {
                // A block that was read belongs to the caller, who frees it here.
                EXPECT_EQ(BlockBytes(h), BlockFor(i));
                GlobalFree(h);
            }
        }
        return true;
    }
};

TEST(ArchiveExRoundTrip, EveryPrimitiveThroughARealFile)
{
    const std::string path = testenv::MakeTempDir("archivex") + "/mixed.bin";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchiveEx ar(&file, CArchiveEx::store);
        EXPECT_TRUE(ar.IsStoring());
        EXPECT_EQ(ar.GetFileName(), CString(path.c_str()));
        MixedStream().Write(ar);
        // The archive must be closed before the file, since its Close still writes the buffered
        // bytes.
        ar.Close();
        file.Close();
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchiveEx ar(&file, CArchiveEx::load);
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_TRUE(MixedStream().Read(ar));
    EXPECT_EQ(ar.GetRemaining(), 0u);
    // With nothing left, one more read must throw and not return an old byte from the buffer.
    EXPECT_EQ(ArchiveCause([&] { ar.ReadByte(); }), CArchiveException::endOfFile);
}

TEST(ArchiveExRoundTrip, BufferSizesAndCallerBuffers)
{
    struct Row {
        const char* id;
        int nBufSize;
        bool bCallerBuffer;
    };
    // Sizes below 128 are raised to 128, and then a smaller buffer from the caller is not used.
    // The odd 333 makes values straddle the buffer's end at other places than the powers of two
    // do.
    const Row rows[] = {
        {"minimum own", 0, false},       {"raised own", 100, false},  {"raised, caller's unused", 100, true},
        {"caller's 128", 128, true},     {"caller's 333", 333, true}, {"default", 4096, false},
        {"large caller's", 70000, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // At least one byte, so that data() is not null even for the size 0.
        std::vector<BYTE> callerBuffer(static_cast<size_t>(std::max(row.nBufSize, 1)), 0xEE);
        void* lpBuf = row.bCallerBuffer ? callerBuffer.data() : nullptr;
        CMemFile file;
        {
            CArchiveEx ar(&file, CArchiveEx::store | 0x02, row.nBufSize, lpBuf);
            MixedStream().Write(ar);
        }  // the destructor closes and flushes
        file.SeekToBegin();
        // Uses the caller's buffer again, which is allowed because the storing archive was
        // destroyed at the end of the scope above.
        CArchiveEx ar(&file, CArchiveEx::load | 0x02, row.nBufSize, lpBuf);
        EXPECT_TRUE(MixedStream().Read(ar));
        EXPECT_EQ(ArchiveCause([&] { ar.ReadByte(); }), CArchiveException::endOfFile);
    }
}

TEST(ArchiveExBuffer, SizeBelowMinimumUsesAnOwnBufferOf128)
{
    // The caller's 100-byte buffer must stay untouched, and the file sees
    // writes of 128 bytes.
    std::vector<BYTE> callerBuffer(100, 0xEE);
    CCountingFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store, 100, callerBuffer.data());
        for (int i = 0; i < 300; ++i)
            ar.WriteByte(static_cast<BYTE>(i));
        ar.Close();
    }
    EXPECT_EQ(callerBuffer, std::vector<BYTE>(100, 0xEE));
    // 300 bytes make two full buffers of 128, written as they fill up, and a rest of 44 written by
    // Close.
    ASSERT_EQ(file.calls.size(), 3u);
    EXPECT_EQ(file.calls[0].count, 128);
    EXPECT_EQ(file.calls[1].count, 128);
    EXPECT_EQ(file.calls[2].count, 44);
}

TEST(ArchiveExBuffer, CallerBufferIsUsedWhenLargeEnough)
{
    std::vector<BYTE> callerBuffer(200, 0xEE);
    CMemFile file;
    CArchiveEx ar(&file, CArchiveEx::store, 200, callerBuffer.data());
    ar.WriteInt(0x04030201);
    // The value appears in the caller's memory at once, lowest byte first, which shows that the
    // archive works in this buffer and not in one of its own.
    EXPECT_EQ(callerBuffer[0], 1);
    EXPECT_EQ(callerBuffer[3], 4);
    EXPECT_EQ(file.GetLength(), 0u);  // still buffered
    ar.Close();
    EXPECT_EQ(Contents(file), Bytes({1, 2, 3, 4}));
}

// --- Buffering seen by the file ---------------------------------------

TEST(ArchiveExBuffer, LargeReadBypassesTheBufferInWholeBlocks)
{
    std::string data(20000, '\0');
    // The i / 256 part matters: i * 7 alone repeats every 256 bytes, so data taken from a wrong
    // block would look right. With it, byte 0 is 0 and byte 4096 is 16.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + i / 256);
    CCountingFile file;
    SetContents(file, data);
    // SetContents went through the recording file too; only the archive's calls are to be counted.
    file.calls.clear();

    CArchiveEx ar(&file, CArchiveEx::load, 4096);
    int32_t first = ar.ReadInt();  // fills the buffer: 4092 bytes stay buffered
    EXPECT_EQ(std::memcmp(&first, data.data(), 4), 0);
    std::vector<char> dest(10000);
    EXPECT_EQ(ar.Read(dest.data(), 10000), 10000u);
    EXPECT_EQ(std::string(dest.data(), dest.size()), data.substr(4, 10000));

    // 4092 bytes from the buffer, one block of 4096 straight into the
    // destination, and the remaining 1812 through a refilled buffer.
    ASSERT_EQ(file.calls.size(), 3u);
    // Pairs of position and size. The three reads follow each other without a gap and without a
    // seek between them.
    const std::pair<LONG, LONG> expected[] = {{0, 4096}, {4096, 4096}, {8192, 4096}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.calls[i].kind, 'r');
        EXPECT_EQ(file.calls[i].position, expected[i].first);
        EXPECT_EQ(file.calls[i].count, expected[i].second);
    }
    // The stream goes on where the read ended.
    int32_t next = ar.ReadInt();
    EXPECT_EQ(std::memcmp(&next, data.data() + 10004, 4), 0);
    EXPECT_EQ(file.calls.size(), 3u);
}

TEST(ArchiveExBuffer, ReadFromAFreshStreamAndAtTheEnd)
{
    struct Row {
        const char* id;
        size_t fileSize;
        UINT nRead;
        UINT nExpected;
    };
    // Read answers how many bytes it got and does not throw at the end, unlike the typed reads.
    // For 9000 bytes with 10000 asked, two blocks of 4096 and a rest of 808 are found.
    const Row rows[] = {
        {"exact blocks", 8192, 8192, 8192},
        {"blocks and a rest", 10000, 10000, 10000},
        {"short inside the blocks", 5000, 8192, 5000},
        {"short inside the rest", 9000, 10000, 9000},
        {"empty file", 0, 100, 0},
        {"nothing asked", 100, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string data(row.fileSize, '\0');
        // The period 251 does not divide the block size of 4096, so bytes from a neighbouring
        // block would not match.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>(i % 251);
        CMemFile file;
        SetContents(file, data);
        CArchiveEx ar(&file, CArchiveEx::load, 4096);
        // One byte more than asked, so the destination is a real buffer even when nothing is asked
        // for.
        std::vector<char> dest(row.nRead + 1);
        const UINT nGot = ar.Read(dest.data(), row.nRead);
        EXPECT_EQ(nGot, row.nExpected);
        EXPECT_EQ(std::string(dest.data(), nGot), data.substr(0, nGot));
    }
}

TEST(ArchiveExBuffer, LargeWriteBypassesTheBufferInWholeBlocks)
{
    std::string data(10000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i % 253);
    CCountingFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store, 4096);
        // Puts four bytes in the buffer first, so the large write starts in a partly filled
        // buffer: 4092 bytes top it up, 4096 bypass it and 1812 remain, 10004 bytes in all.
        ar.WriteInt(-1);
        ar.Write(data.data(), static_cast<UINT>(data.size()));
        ar.Close();
    }
    // The buffer is filled and written, one block goes straight to the file,
    // the rest waits in the buffer until Close.
    const LONG expected[] = {4096, 4096, 1812};
    ASSERT_EQ(file.calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.calls[i].kind, 'w');
        EXPECT_EQ(file.calls[i].count, expected[i]);
    }
    EXPECT_EQ(Contents(file), Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + data);
}

TEST(ArchiveExBuffer, FlushWhileLoadingRestoresTheLogicalPosition)
{
    CCountingFile file;
    SetContents(file, std::string(100, 'z'));
    CArchiveEx ar(&file, CArchiveEx::load, 4096);
    char dest[10];
    EXPECT_EQ(ar.Read(dest, 10), 10u);
    // The archive has read ahead to the end of the file, so the file's position is 90 bytes beyond
    // what the caller has received.
    EXPECT_EQ(file.GetPosition(), 100u);
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.calls.back().kind, 's');
    // The unread part of the buffer, 100 - 10 = 90 bytes, is given back by a seek relative to the
    // current position.
    EXPECT_EQ(file.calls.back().count, -90);
    EXPECT_EQ(file.calls.back().done, static_cast<UINT>(CFile::current));
    // Reading goes on from the logical position.
    EXPECT_EQ(ar.GetRemaining(), 90u);
    EXPECT_EQ(ar.Read(dest, 10), 10u);
    EXPECT_EQ(ar.GetRemaining(), 80u);
    ar.Close();
    // Closing a loading stream also gives back what was read ahead: after two reads of 10 bytes
    // the file stands at 20.
    EXPECT_EQ(file.GetPosition(), 20u);
}

TEST(ArchiveExBuffer, DestructorFlushesAStoringStream)
{
    CMemFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.WriteWord(0xBEEF);
    }
    EXPECT_EQ(Contents(file), Bytes({0xEF, 0xBE}));
}

TEST(ArchiveExBuffer, FileErrorsPassThroughUnchanged)
{
    // A memory file on a fixed 10-byte buffer cannot grow: the write throws.
    BYTE storage[10] = {};
    CMemFile file(storage, sizeof storage);
    // Empties the file but keeps its fixed storage, so there is room for ten bytes and no more.
    file.SetLength(0);
    CArchiveEx ar(&file, CArchiveEx::store, 128);
    // 20 bytes fit into the buffer of 128, so the file's error does not appear here but only when
    // Close writes them.
    ar.Write(std::string(20, 'w').data(), 20);  // still buffered
    int nCause = -1;
    try {
        ar.Close();
    } catch (CFileException& e) {
        // Catches the file's exception type alone: had the archive turned it into one of its own,
        // it would escape and fail the test.
        nCause = e.m_cause;
    }
    EXPECT_EQ(nCause, CFileException::diskFull);

    // The same failure inside a destructor is swallowed.
    CMemFile other(storage, sizeof storage);
    other.SetLength(0);
    {
        CArchiveEx ar2(&other, CArchiveEx::store, 128);
        ar2.Write(std::string(20, 'w').data(), 20);
    }
    // Arriving here is the check. An exception leaving a destructor, which is noexcept by default,
    // would have ended the program.
    SUCCEED();
}

TEST(ArchiveExBuffer, MisuseThrowsInsteadOfCorrupting)
{
    CMemFile file;
    CArchiveEx storing(&file, CArchiveEx::store);
    // The direction is checked before the file is touched, and the cause names the mode that the
    // stream is in: writeOnly for a read from a storing stream, readOnly for a write to a loading
    // one.
    EXPECT_EQ(ArchiveCause([&] { storing.ReadInt(); }), CArchiveException::writeOnly);
    storing.Close();
    // Close detaches the archive from its file. From then on a read or a write reports the generic
    // cause, as there is no open stream whose direction could be wrong.
    EXPECT_EQ(storing.GetFile(), nullptr);
    EXPECT_EQ(ArchiveCause([&] { storing.WriteInt(1); }), CArchiveException::generic);
    storing.Close();  // a second close does nothing

    SetContents(file, "abcd");
    CArchiveEx loading(&file, CArchiveEx::load);
    EXPECT_EQ(ArchiveCause([&] { loading.WriteByte(1); }), CArchiveException::readOnly);
    loading.Close();
    EXPECT_EQ(ArchiveCause([&] { loading.ReadByte(); }), CArchiveException::generic);
}

// --- Reading damaged and short input ------------------------------------

TEST(ArchiveExDamaged, TypedReadsAtTheEndOfTheFile)
{
    struct Row {
        const char* id;
        std::string bytes;
        std::function<void(CArchiveEx&)> read;
        int expectedCause;
    };
    // The typed reads throw when a value is incomplete, where the raw Read answers a smaller
    // count. The cause -1 marks the rows that must succeed.
    const std::vector<Row> rows = {
        {"int cut after two bytes", Bytes({1, 2, 3, 4, 5, 6}),
         [](CArchiveEx& ar) {
             // The first four of the six bytes make a whole int; the second read then finds only
             // two bytes and must throw.
             EXPECT_EQ(ar.ReadInt(), 0x04030201);
             ar.ReadInt();
         },
         CArchiveException::endOfFile},
        {"byte of an empty file", "", [](CArchiveEx& ar) { ar.ReadByte(); }, CArchiveException::endOfFile},
        {"word cut", Bytes({1}), [](CArchiveEx& ar) { ar.ReadWord(); }, CArchiveException::endOfFile},
        {"double cut", std::string(7, '\0'), [](CArchiveEx& ar) { ar.ReadDouble(); },
         CArchiveException::endOfFile},
        {"uint whole", Bytes({1, 0, 0, 0}), [](CArchiveEx& ar) { EXPECT_EQ(ar.ReadUInt(), 1u); }, -1},
        {"chars cut", "ab",
         [](CArchiveEx& ar) {
             char buf[4];
             ar.ReadChars(buf, 3);
         },
         CArchiveException::endOfFile},
        {"chars with a negative count read its size", "abc",
         [](CArchiveEx& ar) {
             // The count -3 is taken as 3. The buffer has a fourth byte for the terminator, and
             // its 'x' filling shows whether that was written.
             char buf[4] = {'x', 'x', 'x', 'x'};
             ar.ReadChars(buf, -3);
             EXPECT_STREQ(buf, "abc");
         },
         -1},
        {"string cut", Bytes({5, 0, 0, 0, 'a', 'b'}),
         [](CArchiveEx& ar) {
             CString str;
             ArchiveReadString(ar, str);
         },
         CArchiveException::endOfFile},
        {"string stops at a zero byte", Bytes({3, 0, 0, 0, 'a', 0, 'b', 9}),
         [](CArchiveEx& ar) {
             CString str;
             ArchiveReadString(ar, str);
             EXPECT_EQ(str, "a");
             EXPECT_EQ(ar.ReadByte(), 9);  // the whole stored length was consumed
         },
         -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CMemFile file;
        SetContents(file, row.bytes);
        CArchiveEx ar(&file, CArchiveEx::load);
        EXPECT_EQ(ArchiveCause([&] { row.read(ar); }), row.expectedCause);
    }
}

TEST(ArchiveExDamaged, StringLengthsOutsideTheFileThrowBeforeReading)
{
    struct Row {
        const char* id;
        int32_t nLength;
        size_t nFollowing;
    };
    // The limit lies at the bytes that remain after the length: with ten following, 11 is already
    // refused, as is 1 when nothing follows.
    const Row rows[] = {
        {"minus one", -1, 10},        {"most negative", INT32_MIN, 10}, {"huge", INT32_MAX, 10},
        {"one past the end", 11, 10}, {"one past an empty rest", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string bytes(4, '\0');
        // Copies the length as it lies in memory, which matches the file's layout on a machine
        // that stores the lowest byte first.
        std::memcpy(bytes.data(), &row.nLength, 4);
        bytes += std::string(row.nFollowing, 'q');
        CMemFile file;
        SetContents(file, bytes);
        CArchiveEx ar(&file, CArchiveEx::load);
        // A failed read must leave the caller's string as it was, so it starts with a recognizable
        // text.
        CString str("unchanged");
        EXPECT_EQ(ArchiveCause([&] { ArchiveReadString(ar, str); }), CArchiveException::endOfFile);
        EXPECT_EQ(str, "unchanged");
        // Nothing of the following bytes was consumed.
        EXPECT_EQ(ar.GetRemaining(), row.nFollowing);
    }
}

// A file that cannot tell its length or position (as a pipe): strings are
// still read, in bounded steps, and a length beyond the end is the
// end-of-file exception, not the file's own error.
TEST(ArchiveExDamaged, StringsFromAFileOfUnknownLength)
{
    class CPipeLikeFile : public CMemFile {
    public:
        // A call that reaches this override and is not handled in the archive shows up as a file
        // exception, which ArchiveCause does not catch.
        DWORD GetLength() const override { AfxThrowFileException(CFileException::badSeek); }
    };
    struct Row {
        const char* id;
        std::string bytes;
        int expectedCause;
        const char* expectedText;
    };
    const std::vector<Row> rows = {
        {"whole string", Bytes({3, 0, 0, 0, 'a', 'b', 'c'}), -1, "abc"},
        {"cut string", Bytes({5, 0, 0, 0, 'a', 'b'}), CArchiveException::endOfFile, "unchanged"},
        {"huge length", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), CArchiveException::endOfFile, "unchanged"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CPipeLikeFile file;
        // Works here because setting the contents uses SetLength, Write and a seek, none of which
        // needs this GetLength to answer.
        SetContents(file, row.bytes);
        CArchiveEx ar(&file, CArchiveEx::load);
        CString str("unchanged");
        EXPECT_EQ(ArchiveCause([&] { ArchiveReadString(ar, str); }), row.expectedCause);
        EXPECT_EQ(str, row.expectedText);
    }
}

TEST(ArchiveExDamaged, BlockSizes)
{
    struct Row {
        const char* id;
        std::string bytes;
        BOOL expectedResult;
        const char* expectedBlock;  // null: no block
        DWORD expectedRemaining;    // after the read
    };
    // The byte 7 after the good blocks shows that exactly the stored size was consumed. A missing
    // block and a failed read both give a null handle, so only the result tells them apart: -1 is
    // a success, -2 a failure.
    const std::vector<Row> rows = {
        {"missing block", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 7}), TRUE, nullptr, 1},
        {"empty block", Bytes({0, 0, 0, 0, 7}), TRUE, "", 1},
        {"whole block", Bytes({3, 0, 0, 0, 'a', 'b', 'c', 7}), TRUE, "abc", 1},
        // A negative size cannot be allocated: nothing more is read.
        {"negative size", Bytes({0xFE, 0xFF, 0xFF, 0xFF, 1, 2, 3}), FALSE, nullptr, 3},
        {"most negative size", Bytes({0, 0, 0, 0x80, 1, 2}), FALSE, nullptr, 2},
        // A size beyond the end is a short read: the rest is consumed.
        {"one past the end", Bytes({4, 0, 0, 0, 'a', 'b', 'c'}), FALSE, nullptr, 0},
        {"huge size", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}), FALSE, nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CMemFile file;
        SetContents(file, row.bytes);
        CArchiveEx ar(&file, CArchiveEx::load);
        // Starts as a handle that is not null, so the failing rows show that the call resets it
        // and does not leave the caller with an old handle.
        HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
        EXPECT_EQ(ar.ReadHGlobal(h), row.expectedResult);
        if (row.expectedBlock) {
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(BlockBytes(h), row.expectedBlock);
            GlobalFree(h);
        } else {
            EXPECT_EQ(h, nullptr);
        }
        EXPECT_EQ(ar.GetRemaining(), row.expectedRemaining);
    }
}

TEST(ArchiveExDamaged, FileAliasIsHandedOverOnlyWhenRead)
{
    struct Row {
        const char* id;
        std::string bytes;
        int expectedSetCalls;
        const char* expectedBlock;  // null: the alias holds none
    };
    // A stored -1 is a valid answer, "no alias", and replaces the old block with null. A cut or
    // negative size is a failure, and then the alias must keep its old block and get no call.
    const std::vector<Row> rows = {
        {"missing alias", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 1, nullptr},
        {"alias", Bytes({2, 0, 0, 0, 'o', 'k'}), 1, "ok"},
        {"cut alias", Bytes({9, 0, 0, 0, 'o', 'k'}), 0, "old"},
        {"negative size", Bytes({0xF0, 0xFF, 0xFF, 0xFF}), 0, "old"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CMemFile file;
        SetContents(file, row.bytes);
        CArchiveEx ar(&file, CArchiveEx::load);
        CTestAlias alias;
        alias.m_hBlock = MakeBlock("old");
        // The call returns the archive itself for chaining, not a success flag, so the number of
        // set calls is what shows whether an alias was read.
        EXPECT_EQ(&ar.ReadFileAlias(alias), &ar);
        EXPECT_EQ(alias.m_nSetCalls, row.expectedSetCalls);
        if (row.expectedBlock)
            EXPECT_EQ(BlockBytes(alias.m_hBlock), row.expectedBlock);
        else
            EXPECT_EQ(alias.m_hBlock, nullptr);
    }
}

TEST(ArchiveExDamaged, FileAliasRoundTrip)
{
    CMemFile file;
    {
        CTestAlias some;
        some.m_hBlock = MakeBlock(std::string(5000, 'k'));
        CTestAlias none;
        // Declared after both aliases, so it is destroyed first and writes its buffer while their
        // blocks still exist.
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.WriteFileAlias(some).WriteFileAlias(none);
    }
    file.SeekToBegin();
    CArchiveEx ar(&file, CArchiveEx::load);
    CTestAlias some;
    CTestAlias none;
    ar.ReadFileAlias(some).ReadFileAlias(none);
    EXPECT_EQ(BlockBytes(some.m_hBlock), std::string(5000, 'k'));
    EXPECT_EQ(none.m_hBlock, nullptr);
    // Even the missing alias is reported to its owner, by one call with a null handle.
    EXPECT_EQ(none.m_nSetCalls, 1);
}

// Every prefix of a valid stream reads cleanly up to where it was cut: the
// read throws the end-of-file exception, or a block read reports failure.
// Run under the sanitizers, this also shows that no read leaves its bounds.
TEST(ArchiveExDamaged, EveryTruncationEndsCleanly)
{
    MixedStream stream;
    // The loop below reads the stream once for each of its bytes, so the work grows with the
    // square of the length; 40 rounds keep it small and still cover each kind of value.
    stream.nRepeats = 40;
    CMemFile whole;
    {
        CArchiveEx ar(&whole, CArchiveEx::store, 128);
        stream.Write(ar);
    }
    const std::string bytes = Contents(whole);
    // Guards against a loop that proves nothing because the stream came out empty or very short.
    ASSERT_GT(bytes.size(), 1000u);
    for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
        CMemFile file;
        SetContents(file, bytes.substr(0, nCut));
        CArchiveEx ar(&file, CArchiveEx::load, 128);
        bool bBlockFailed = false;
        // When Read throws, the assignment does not take place and the flag stays false, with the
        // cause telling what happened. Had a cut stream been read to its end, the flag would be
        // false and the cause -1, which the check in the else branch refuses.
        const int nCause = ArchiveCause([&] { bBlockFailed = !stream.Read(ar); });
        if (bBlockFailed) {
            // A failed block consumed the rest: the next value is past the end.
            EXPECT_EQ(ar.GetRemaining(), 0u) << "cut at " << nCut;
            EXPECT_EQ(ArchiveCause([&] { ar.ReadByte(); }), CArchiveException::endOfFile)
                << "cut at " << nCut;
        } else {
            ASSERT_EQ(nCause, CArchiveException::endOfFile) << "cut at " << nCut;
        }
        // Also sees the checks inside Read. It stops at the first bad cut, as the later ones would
        // mostly repeat the same failure.
        if (::testing::Test::HasFailure())
            FAIL() << "first failure at cut " << nCut;
    }
}

}  // namespace
