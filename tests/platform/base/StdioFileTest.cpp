// CStdioFile: CR LF line ends in text mode, bytes unchanged in binary mode,
// lines read across buffer boundaries, and positions that stay true while the
// file is buffered.
#include "platform/base/StdioFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

// GoogleTest builds a new fixture object for each test, so m_dir is set afresh and tests don't
// share files.
class StdioFileTest : public ::testing::Test {
protected:
    std::string m_dir = testenv::MakeTempDir("stdio");
    std::string Path(const char* name) const { return m_dir + "/" + name; }

    // Collects lines until ReadString returns false. A last line without a line end still counts
    // as a line.
    std::vector<std::string> ReadLines(const std::string& path, UINT type)
    {
        CStdioFile file(path.c_str(), CFile::modeRead | type);
        std::vector<std::string> lines;
        CString line;
        while (file.ReadString(line))
            lines.push_back(line.str());
        // The failing call at the end of the file must clear the string, not leave the last line
        // in it.
        EXPECT_EQ(line, "");
        return lines;
    }
};

TEST_F(StdioFileTest, WritingLineEnds)
{
    const struct {
        const char* id;
        UINT type;
        const char* expected;
    } rows[] = {
        {"text", CFile::typeText, "one\r\ntwo\r\n\r\nend"},
        {"default is text", 0, "one\r\ntwo\r\n\r\nend"},
        {"binary", CFile::typeBinary, "one\ntwo\n\nend"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        std::string path = Path("out.txt");
        {
            CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | row.type);
            // The row with type 0 must report text mode as well: only typeBinary turns translation
            // off.
            EXPECT_EQ(file.IsTextMode(), row.type != CFile::typeBinary);
            file.WriteString("one\ntwo\n");
            // Goes through Write rather than WriteString, so both paths must translate. Its
            // leading newline directly follows the one after "two" and makes the empty line in the
            // expected text.
            file.Write("\nend", 4);
            file.Close();
        }
        EXPECT_EQ(testenv::ReadFile(path), row.expected);
    }
}

TEST_F(StdioFileTest, ReadingMixedLineEnds)
{
    std::string path = Path("mixed.txt");
    // A CR ends a line only together with an LF, so "lone\rcr" stays whole. Binary mode gives the
    // same list, as ReadString drops the CR before an LF there too.
    testenv::WriteFile(path, "one\r\ntwo\nthree\r\n\n\r\nlone\rcr\nlast");
    const std::vector<std::string> expected = {"one", "two", "three", "", "", "lone\rcr", "last"};
    EXPECT_EQ(ReadLines(path, CFile::typeText), expected);
    EXPECT_EQ(ReadLines(path, CFile::typeBinary), expected);

    testenv::WriteFile(path, "");
    EXPECT_TRUE(ReadLines(path, CFile::typeText).empty());
    // A single newline is one empty line, while the empty file above has no lines at all.
    testenv::WriteFile(path, "\n");
    EXPECT_EQ(ReadLines(path, CFile::typeText), std::vector<std::string>{""});
}

TEST_F(StdioFileTest, TextModeReadTranslatesCrLf)
{
    std::string path = Path("raw.txt");
    testenv::WriteFile(path, "a\r\nb\rc\r\n");
    {
        CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeText);
        char buf[16];
        // The count returned is the one after translation: the file's 8 bytes become 6, and the CR
        // between b and c is kept.
        UINT n = file.Read(buf, sizeof buf);
        EXPECT_EQ(std::string(buf, n), "a\nb\rc\n");
    }
    {
        CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
        char buf[16];
        UINT n = file.Read(buf, sizeof buf);
        EXPECT_EQ(std::string(buf, n), "a\r\nb\rc\r\n");
    }
}

TEST_F(StdioFileTest, LineEndSplitAcrossTheBuffer)
{
    // The CR is the last byte of the first buffer load, the LF the first of
    // the next: still one line end.
    std::string first(4095, 'x');
    std::string path = Path("split.txt");
    // The last line has no line end and is longer than two buffer loads of 4096 bytes, so it must
    // be pieced together from several.
    testenv::WriteFile(path, first + "\r\nsecond\r\n" + std::string(9000, 'y'));
    auto lines = ReadLines(path, CFile::typeText);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[2].size(), 9000u);
}

TEST_F(StdioFileTest, FixedBufferReadKeepsTheNewline)
{
    std::string path = Path("fgets.txt");
    testenv::WriteFile(path, "abc\r\ndefgh");
    CStdioFile file(path.c_str(), CFile::modeRead);
    // Room for four characters and the terminator: "abc" with its translated newline just fits,
    // while "defgh" comes back as "defg" and then "h".
    char buf[5];
    EXPECT_STREQ(file.ReadString(buf, sizeof buf), "abc\n");
    EXPECT_STREQ(file.ReadString(buf, sizeof buf), "defg");
    EXPECT_STREQ(file.ReadString(buf, sizeof buf), "h");
    EXPECT_EQ(file.ReadString(buf, sizeof buf), nullptr);
}

TEST_F(StdioFileTest, PositionsFollowTheBufferedData)
{
    std::string path = Path("pos.txt");
    testenv::WriteFile(path, "aaa\r\nbbb\r\nccc\r\n");
    {
        CStdioFile file(path.c_str(), CFile::modeReadWrite | CFile::typeText);
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        // The raw offset in the file, CR LF counted as two bytes.
        EXPECT_EQ(file.GetPosition(), 5u);
        // Writing after a read starts at the logical position.
        file.WriteString("X");
        EXPECT_EQ(file.GetPosition(), 6u);
        EXPECT_EQ(file.GetLength(), 15u);
        // Reading straight after a write carries on at offset 6, so the rest of the line is "bb".
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, "bb");
        file.Seek(0, CFile::begin);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, "aaa");
        file.SeekToEnd();
        file.WriteString("ddd\n");
        // The four characters are stored as five bytes because of the added CR: 15 + 5 = 20.
        EXPECT_EQ(file.GetLength(), 20u);
        // Left open: the destructor writes the buffer out.
    }
    EXPECT_EQ(testenv::ReadFile(path), "aaa\r\nXbb\r\nccc\r\nddd\r\n");
}

TEST_F(StdioFileTest, LargeBinaryTransfers)
{
    std::string data;
    // Multiples of 7 run through all 256 byte values, including zero, CR and LF, so any
    // translation in binary mode would change the data.
    for (int i = 0; i < 20000; ++i)
        data.push_back(static_cast<char>(i * 7));
    std::string path = Path("big.bin");
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write(data.data(), 10);
        // The first 10 bytes may still be buffered when this much larger write arrives, and they
        // must reach the file before it.
        file.Write(data.data() + 10, static_cast<UINT>(data.size() - 10));
        file.Close();
    }
    EXPECT_EQ(testenv::ReadFile(path), data);
    CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    std::string back(data.size() + 5, '\0');
    EXPECT_EQ(file.Read(back.data(), 3), 3u);
    // Asks for 20002 bytes when 19997 are left: a read past the end returns the shorter count and
    // doesn't fail.
    EXPECT_EQ(file.Read(back.data() + 3, static_cast<UINT>(back.size() - 3)), data.size() - 3);
    // Drops the five spare bytes, which would otherwise make the comparison fail.
    back.resize(data.size());
    EXPECT_EQ(back, data);
}
