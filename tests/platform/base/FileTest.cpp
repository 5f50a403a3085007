// CFile on real files: open modes and their failures, positions and lengths,
// names as program paths.
#include "platform/base/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/TestEnv.h"

class FileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this initialiser runs once per test
    // and asks for a folder each time.
    std::string m_dir = testenv::MakeTempDir("file");
    std::string Path(const char* name) const { return m_dir + "/" + name; }
};

TEST_F(FileTest, OpenFailuresCarryCauseErrnoAndName)
{
    // A regular file, needed by the row that uses it as a folder. Without it that path would
    // simply be missing and give fileNotFound instead of badPath.
    testenv::WriteFile(Path("plain"), "x");
    // modeWrite alone does not create a file, and modeCreate does not create folders, so both end
    // as fileNotFound. The 300-character name exceeds the usual limit of 255 bytes for one path
    // component. POSIX open() accepts a folder for reading, so the accessDenied expected for m_dir
    // cannot come from a plain read-only open.
    const struct {
        const char* id;
        std::string path;
        UINT flags;
        int cause;
    } rows[] = {
        {"missing", Path("missing.tvd"), CFile::modeRead, CFileException::fileNotFound},
        {"missing for writing", Path("missing.tvd"), CFile::modeWrite, CFileException::fileNotFound},
        {"missing folder", Path("nowhere/x.tvd"), CFile::modeCreate | CFile::modeWrite,
         CFileException::fileNotFound},
        {"file used as folder", Path("plain/x.tvd"), CFile::modeRead, CFileException::badPath},
        {"folder", m_dir, CFile::modeRead, CFileException::accessDenied},
        {"name too long", Path(std::string(300, 'n').c_str()), CFile::modeRead, CFileException::badPath},
        {"empty name", "", CFile::modeRead, CFileException::fileNotFound},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        CFile file;
        // The file and the error are new for each row, so a cause left by the previous row cannot
        // satisfy the checks.
        CFileException error;
        // Given an exception object, Open reports failure by returning FALSE and filling that
        // object. The constructor, tested below, throws instead.
        EXPECT_FALSE(file.Open(row.path.c_str(), row.flags, &error));
        EXPECT_EQ(error.m_cause, row.cause);
        EXPECT_GT(error.m_lOsError, 0);
        EXPECT_EQ(error.m_strFileName, row.path.c_str());
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    }
}

TEST_F(FileTest, ConstructorThrowsWithTheName)
{
    std::string path = Path("absent.tvd");
    try {
        CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        FAIL() << "opened a missing file";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ENOENT);
        EXPECT_EQ(e.m_strFileName, path.c_str());
        EXPECT_NE(e.GetErrorMessage().Find(path.c_str()), -1);
    }
}

TEST_F(FileTest, CreateTruncatesUnlessAskedNotTo)
{
    std::string path = Path("data.bin");
    testenv::WriteFile(path, "0123456789");
    {
        // modeNoTruncate keeps the ten bytes, and the position starts at 0. Writing "ab" therefore
        // replaces the first two bytes and leaves the other eight.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 10u);
        file.Write("ab", 2);
    }
    // The inner scope has ended, so the CFile is destroyed before the content is read back through
    // another path.
    EXPECT_EQ(testenv::ReadFile(path), "ab23456789");
    {
        // Without modeNoTruncate, modeCreate empties an existing file at once: the length is 0
        // before anything is written.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        EXPECT_EQ(file.GetLength(), 0u);
        file.Write("new", 3);
        file.Close();
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    }
    EXPECT_EQ(testenv::ReadFile(path), "new");
}

TEST_F(FileTest, AccessModeIsEnforced)
{
    std::string path = Path("ro.bin");
    testenv::WriteFile(path, "abc");
    CFile reader(path.c_str(), CFile::modeRead);
    try {
        // POSIX reports a write on a read-only descriptor as EBADF, yet the cause expected here is
        // accessDenied, together with the file's name.
        reader.Write("x", 1);
        FAIL() << "wrote to a file opened for reading";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_strFileName, path.c_str());
    }
    // The reader is still open at this point, so a second CFile on the same path must be able to
    // open beside it.
    CFile writer(path.c_str(), CFile::modeWrite);
    char buf[4];
    EXPECT_THROW(writer.Read(buf, 1), CFileException);
}

TEST_F(FileTest, ReadSeekAndLength)
{
    std::string path = Path("seek.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.GetLength(), 10u);

    // Seek returns the new position counted from the start, whatever the origin: 10 - 3 = 7, then
    // 7 - 2 = 5, then 4.
    EXPECT_EQ(file.Seek(-3, CFile::end), 7);
    EXPECT_EQ(file.Seek(-2, CFile::current), 5);
    EXPECT_EQ(file.Seek(4, CFile::begin), 4);
    char buf[16] = {};
    // Reads bytes 4 to 6 and leaves the position at 7, so only three bytes remain for the larger
    // read that follows.
    EXPECT_EQ(file.Read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "456");

    // A short read at the end is not an error.
    EXPECT_EQ(file.Read(buf, sizeof buf), 3u);
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);

    // Before the start is a bad seek, and the position stays.
    try {
        file.Seek(-1, CFile::begin);
        FAIL();
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    // The reads above ran to the end, so 10 is where the position stood before the refused seek.
    EXPECT_EQ(file.GetPosition(), 10u);

    // Past the end is allowed; a write there fills the gap with zeros.
    EXPECT_EQ(file.Seek(12, CFile::begin), 12);
    // The byte lands at offset 12, so the length becomes 13, with zeros at offsets 10 and 11. It
    // is the write that extends the file.
    file.Write("Z", 1);
    EXPECT_EQ(file.GetLength(), 13u);

    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(file.SeekToEnd(), 13u);

    // SetLength moves the position to the new length.
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.GetPosition(), 4u);
    // Growing from 4 to 6 adds two zero bytes. The old "45" was cut off by SetLength(4) and does
    // not come back.
    file.SetLength(6);
    file.Flush();
    file.Close();
    // The zeros are built with a count because a string made from a plain literal would end at the
    // first NUL.
    EXPECT_EQ(testenv::ReadFile(path), std::string("0123") + std::string(2, '\0'));
}

TEST_F(FileTest, GapAfterSeekPastEndReadsAsZeros)
{
    std::string path = Path("gap.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("ab", 2);
    file.Seek(5, CFile::begin);
    file.Write("c", 1);
    file.Close();
    // The explicit length 6 keeps the three embedded NULs; without it the expected text would be
    // just "ab".
    EXPECT_EQ(testenv::ReadFile(path), std::string("ab\0\0\0c", 6));
}

TEST_F(FileTest, NamesFromProgramPaths)
{
    // Backslashes are separators, and the ANSI name becomes UTF-8 on disk.
    std::string program = m_dir + "\\caf\xe9.v2.tvd";
    {
        // The byte E9 is é in code page 1252, and its UTF-8 form on disk is C3 A9. The getters
        // below still return the program's own spelling, with the backslash and the single byte.
        // The title drops only the last extension, so ".v2" stays.
        CFile file(program.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("x", 1);
        EXPECT_EQ(file.GetFilePath(), program.c_str());
        EXPECT_EQ(file.GetFileName(), "caf\xe9.v2.tvd");
        EXPECT_EQ(file.GetFileTitle(), "caf\xe9.v2");
    }
    EXPECT_EQ(testenv::ReadFile(m_dir + "/caf\xc3\xa9.v2.tvd"), "x");

    // A colon ends the drive part even when no separator follows it, so "C:plan.tvt" is named
    // "plan.tvt". A leading dot does not start an extension, which leaves ".profile" whole as its
    // title.
    const struct {
        const char* id;
        const char* path;
        const char* name;
        const char* title;
    } rows[] = {
        {"drive", "C:\\maps\\plan.tvd", "plan.tvd", "plan"},
        {"slash", "/home/u/notes", "notes", "notes"},
        {"dot file", "/home/u/.profile", ".profile", ".profile"},
        {"bare drive", "C:plan.tvt", "plan.tvt", "plan"},
        {"empty", "", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        CFile file;
        // Sets the name without opening anything, so these paths need not exist on the machine
        // that runs the test.
        file.SetFilePath(row.path);
        EXPECT_EQ(file.GetFilePath(), row.path);
        EXPECT_EQ(file.GetFileName(), row.name);
        EXPECT_EQ(file.GetFileTitle(), row.title);
    }
}

TEST_F(FileTest, AbortAndCloseLeaveNoDescriptor)
{
    std::string path = Path("abort.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Abort();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    // A second Abort, and a Close after it, must do nothing on a file that is already closed; an
    // exception from either would fail the test.
    file.Abort();
    file.Close();
    // The same object opens again.
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_NE(file.m_hFile, CFile::hFileNull);
}
