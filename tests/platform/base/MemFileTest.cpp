// CMemFile: growth in steps, a caller's fixed buffer that cannot grow, seeks
// past the end, and handing the buffer over with Detach.
#include "platform/base/MemFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

std::string Contents(CMemFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    return bytes;
}

}  // namespace

TEST(CMemFile, GrowsAsItIsWritten)
{
    CMemFile file(16);
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        std::string chunk(static_cast<size_t>(i % 7 + 1), static_cast<char>('a' + i % 26));
        file.Write(chunk.data(), static_cast<UINT>(chunk.size()));
        expected += chunk;
    }
    EXPECT_EQ(file.GetLength(), expected.size());
    EXPECT_EQ(file.GetPosition(), expected.size());
    EXPECT_EQ(Contents(file), expected);
    EXPECT_EQ(file.GetFilePath(), "");

    // Detach hands over a malloc'd block and leaves the file empty.
    BYTE* block = file.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), expected.size()), expected);
    std::free(block);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("again", 5);
    EXPECT_EQ(Contents(file), "again");
}

TEST(CMemFile, SeekPastTheEnd)
{
    CMemFile file;
    file.Write("abc", 3);
    EXPECT_EQ(file.Seek(10, CFile::begin), 10);
    char buf[4];
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(file.GetLength(), 3u);
    // Writing there fills the gap with zeros.
    file.Write("z", 1);
    EXPECT_EQ(Contents(file), std::string("abc\0\0\0\0\0\0\0z", 11));

    EXPECT_EQ(file.Seek(-1, CFile::end), 10);
    EXPECT_EQ(file.Seek(-4, CFile::current), 6);
    try {
        file.Seek(-7, CFile::current);
        FAIL() << "seek before the start";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    EXPECT_EQ(file.GetPosition(), 6u);
}

TEST(CMemFile, SetLengthCutsAndExtendsWithZeros)
{
    CMemFile file;
    file.Write("abcdef", 6);
    file.SetLength(2);
    EXPECT_EQ(file.GetPosition(), 2u);
    file.SetLength(5);
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(Contents(file), std::string("ab\0\0\0", 5));
}

TEST(CMemFile, FixedBufferCannotGrow)
{
    BYTE buffer[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    CMemFile file(buffer, sizeof buffer);
    // With no growth the buffer's bytes are the file.
    EXPECT_EQ(file.GetLength(), 8u);
    EXPECT_EQ(Contents(file), "12345678");

    file.Seek(6, CFile::begin);
    file.Write("xy", 2);
    EXPECT_EQ(buffer[7], 'y');
    try {
        file.Write("z", 1);
        FAIL() << "wrote past a fixed buffer";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
    EXPECT_THROW(file.SetLength(9), CFileException);
    EXPECT_EQ(file.GetLength(), 8u);
    // The caller's buffer is never freed: Detach gives it back.
    EXPECT_EQ(file.Detach(), buffer);
}

TEST(CMemFile, AttachedBufferWithGrowthMovesToItsOwnBlock)
{
    BYTE buffer[4] = {'o', 'l', 'd', '!'};
    CMemFile file;
    file.Attach(buffer, sizeof buffer, 16);
    // With growth the file starts empty on the caller's buffer.
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("ab", 2);
    EXPECT_EQ(buffer[0], 'a');
    file.Write("cdefgh", 6);
    EXPECT_EQ(Contents(file), "abcdefgh");
    BYTE* block = file.Detach();
    EXPECT_NE(block, buffer);
    std::free(block);
}

TEST(CMemFile, OpenIsNotSupported)
{
    CMemFile file;
    EXPECT_THROW(file.Open("x", CFile::modeRead), CNotSupportedException);
}
