// The utilities that look at the file system, on real folder trees in the
// test's temporary folder: file lookup with wildcards and case-insensitive
// names, the search through sub-folders, finding a moved file again, and
// creating folder chains. None of them may change the current directory.
#include "engine/cells/FileSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "tests/engine/cells/FileTree.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

// A file system path in the program's form: the same text here, since the
// test folders' names are plain ASCII.
CString ProgramPath(const std::string& fsPath)
{
    return CString(fsPath.c_str());
}

std::string CurrentDirectory()
{
    std::error_code ec;
    return fs::current_path(ec).string();
}

class UtilitiesFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cwd = CurrentDirectory();
        m_root = testenv::MakeTempDir("utilities-file");
    }
    // Every file function works on joined paths: the current directory is the
    // same after each test as before it.
    void TearDown() override { EXPECT_EQ(CurrentDirectory(), m_cwd); }

    CString Program(const std::string& relative = "") const
    {
        return ProgramPath(relative.empty() ? m_root : m_root + "/" + relative);
    }

    std::string m_cwd;
    std::string m_root;
};

}  // namespace

TEST_F(UtilitiesFile, FileExistsInFolder)
{
    Touch(m_root + "/Plan.TVD");
    Touch(m_root + "/notes.txt");
    Touch(m_root + "/a[1].txt");
    Touch(m_root + "/Bare/README");
    Touch(m_root + "/Sub/x.bin");
    struct Row {
        const char* id;
        const char* name;
        std::string folder;  // relative to the test folder, or a literal when it starts with '!'
        int exists;
    };
    const Row rows[] = {
        {"exact", "notes.txt", "", 1},
        {"other-case", "PLAN.tvd", "", 1},
        {"folder-other-case", "x.bin", "sub", 1},
        {"name-with-folder", "Sub\\x.bin", "", 1},
        {"directory-is-an-entry", "Sub", "", 1},
        {"missing", "missing.txt", "", 0},
        {"wildcard-star", "*.txt", "", 1},
        {"wildcard-question", "??tes.txt", "", 1},
        {"wildcard-other-case", "*.tvd", "", 1},
        {"wildcard-no-hit", "*.gif", "", 0},
        {"star-dot-star-matches-names-without-dot", "*.*", "Bare", 1},
        {"bracket-is-literal", "a[1].*", "", 1},
        {"bracket-not-a-set", "a1.*", "", 0},
        {"wildcard-in-subfolder", "Sub\\*.bin", "", 1},
        {"empty-name", "", "", 0},
        {"missing-folder", "notes.txt", "nowhere", 0},
        {"drive-folder", "notes.txt", "!C:\\", 0},
        {"relative-folder", "notes.txt", "!.", 0},
        {"empty-folder", "notes.txt", "!", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CString folder = row.folder[0] == '!' ? CString(row.folder.c_str() + 1) : Program(row.folder);
        EXPECT_EQ(FileExistsInFolder(row.name, folder), row.exists);
    }
}

TEST_F(UtilitiesFile, ResolveStoredPathGivesTheOnDiskSpelling)
{
    Touch(m_root + "/Maps/Plan.tvd");
    EXPECT_EQ(ResolveStoredPath(Program("Maps/Plan.tvd")), Program("Maps/Plan.tvd"));
    const CString resolved = ResolveStoredPath(Program("MAPS/plan.TVD"));
    EXPECT_EQ(platform::PathToFileSystem(resolved), m_root + "/Maps/Plan.tvd");
    EXPECT_EQ(ResolveStoredPath(Program("Maps/Other.tvd")), "");
    EXPECT_EQ(ResolveStoredPath("C:\\Maps\\Plan.tvd"), "");
}

TEST_F(UtilitiesFile, FindFileInSubfoldersSearchesDepthFirst)
{
    Touch(m_root + "/top.txt");
    Touch(m_root + "/a/b/deep.txt");
    Touch(m_root + "/c/Other.txt");
    struct Row {
        const char* id;
        const char* name;
        int found;
        std::string path;  // the name afterwards
    };
    const Row rows[] = {
        {"in-folder", "top.txt", 1, std::string(Program("top.txt"))},
        {"two-levels-down", "deep.txt", 1, std::string(Program("a/b/deep.txt"))},
        {"other-case", "other.TXT", 1, std::string(Program("c/other.TXT"))},
        {"missing", "none.txt", 0, "none.txt"},
        {"empty", "", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CString name(row.name);
        EXPECT_EQ(FindFileInSubfolders(name, Program()), row.found);
        EXPECT_EQ(name, row.path.c_str());
    }
    CString name("top.txt");
    EXPECT_EQ(FindFileInSubfolders(name, "C:\\"), 0);
}

TEST_F(UtilitiesFile, FindFileInSubfoldersDoesNotFollowSymbolicLinks)
{
    Touch(m_root + "/outside/secret.txt");
    fs::create_directories(m_root + "/tree/loop");
    fs::create_directory_symlink(m_root + "/outside", m_root + "/tree/link");
    fs::create_directory_symlink(m_root + "/tree", m_root + "/tree/loop/back");
    CString name("secret.txt");
    EXPECT_EQ(FindFileInSubfolders(name, Program("tree")), 0);
    CString missing("never.txt");
    EXPECT_EQ(FindFileInSubfolders(missing, Program("tree")), 0);
    // The folder given may itself be a link.
    CString found("secret.txt");
    EXPECT_EQ(FindFileInSubfolders(found, Program("tree/link")), 1);
}

TEST_F(UtilitiesFile, FindFileInSubfoldersStopsAtItsDepthBound)
{
    std::string level32 = m_root + "/bounded";
    for (int i = 0; i < 32; ++i)
        level32 += "/d";
    Touch(level32 + "/at32.txt");
    Touch(level32 + "/d/at33.txt");
    CString at32("at32.txt");
    EXPECT_EQ(FindFileInSubfolders(at32, Program("bounded")), 1);
    CString at33("at33.txt");
    EXPECT_EQ(FindFileInSubfolders(at33, Program("bounded")), 0);
}

TEST_F(UtilitiesFile, LocateMovedFileTriesTrailingPartsUnderEachParent)
{
    // Stored on another machine as C:\a\b\<name>; the base folder is <root>\x.
    const char* name = "kestrav-moved.tvd";
    const CString stored = CString("C:\\a\\b\\") + name;
    const std::string candidates[] = {
        m_root + "/x/" + name, m_root + "/x/b/" + name, m_root + "/x/a/b/" + name,
        m_root + "/" + name,   m_root + "/b/" + name,   m_root + "/a/b/" + name,
    };
    for (const std::string& candidate : candidates)
        Touch(candidate);
    for (const std::string& candidate : candidates) {
        SCOPED_TRACE(candidate);
        EXPECT_EQ(LocateMovedFile(Program("x"), stored), ProgramPath(candidate));
        fs::remove(candidate);
    }
    EXPECT_EQ(LocateMovedFile(Program("x"), stored), "");
}

TEST_F(UtilitiesFile, LocateMovedFileReadsColonsAndKeepsTheStoredCase)
{
    Touch(m_root + "/x/b/f.tvd");
    // The colon form: C:a:b:f.tvd reads as C:\a\b\f.tvd.
    EXPECT_EQ(LocateMovedFile(Program("x"), "C:a:b:f.tvd"), Program("x/b/f.tvd"));
    // Names match ignoring case; the candidate keeps the stored spelling.
    EXPECT_EQ(LocateMovedFile(Program("x"), "C:\\A\\B\\F.TVD"), Program("x/B/F.TVD"));
    EXPECT_EQ(LocateMovedFile(Program("x"), "f.tvd"), "");
    EXPECT_EQ(LocateMovedFile("", "C:\\a\\b\\f.tvd"), "");
    EXPECT_EQ(LocateMovedFile("D:\\x", "C:\\a\\b\\f.tvd"), "");
}

TEST_F(UtilitiesFile, LocateMovedFileTriesAtMostTenTrailingParts)
{
    // Twelve parts: \f, \11\f, ..., \2\...\11\f, \1\...\11\f.
    const CString stored("C:\\1\\2\\3\\4\\5\\6\\7\\8\\9\\10\\11\\f");
    Touch(m_root + "/2/3/4/5/6/7/8/9/10/11/f");  // the eleventh part
    EXPECT_EQ(LocateMovedFile(Program(), stored), "");
    Touch(m_root + "/3/4/5/6/7/8/9/10/11/f");  // the tenth part
    EXPECT_EQ(LocateMovedFile(Program(), stored), Program("3/4/5/6/7/8/9/10/11/f"));
}

TEST_F(UtilitiesFile, CreateDirectoryPathMakesMissingParents)
{
    EXPECT_EQ(CreateDirectoryPath(Program("html/out/pictures")), 1);
    EXPECT_TRUE(fs::is_directory(m_root + "/html/out/pictures"));
    EXPECT_EQ(CreateDirectoryPath(Program("html/out/pictures")), 1);  // exists already
    EXPECT_EQ(CreateDirectoryPath(Program("html/out/more/")), 1);
    EXPECT_TRUE(fs::is_directory(m_root + "/html/out/more"));

    struct Row {
        const char* id;
        CString path;
    };
    Touch(m_root + "/plain.txt");
    const Row rows[] = {
        {"file-in-the-way", Program("plain.txt")},
        {"under-a-file", Program("plain.txt/sub/deeper")},
        {"drive", "C:\\html\\out"},
        {"share", "\\\\server\\share\\out"},
        {"relative", "html\\out"},
        {"empty", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CreateDirectoryPath(row.path), 0);
    }
    EXPECT_FALSE(fs::exists("html"));
}

TEST_F(UtilitiesFile, CreateDirectoryPathStopsUnderAReadOnlyParent)
{
    const std::string parent = m_root + "/locked";
    fs::create_directory(parent);
    ::chmod(parent.c_str(), 0555);
    testenv::LetOthersSearch(parent);
    // As a user the folder refuses: root (as in CI) may write anywhere.
    EXPECT_EQ(testenv::RunUnprivileged([&] {
                  if (::access(parent.c_str(), X_OK) != 0)
                      return 2;  // would fail for another reason
                  return CreateDirectoryPath(Program("locked/a/b"));
              }),
              0);
    EXPECT_FALSE(fs::exists(parent + "/a"));
    ::chmod(parent.c_str(), 0755);
}
