// Symbolic links: made new, replacing an older link or a file, never a
// folder; program paths converted on both sides; no temporary name left
// behind whichever way it ends.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/SymbolicLink.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

std::string ReadLink(const std::string& path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Entries of the folder whose names start with ".~" (temporary links).
int TemporaryEntries(const std::string& folder)
{
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".~", 0) == 0)
            ++n;
    }
    return n;
}

TEST(SymbolicLink, MadeOrReplacingALinkOrAFile)
{
    const std::string dir = testenv::MakeTempDir("symlink-replace");
    fs::create_directory(dir + "/map");
    WriteFile(dir + "/map/map.html", "page");
    WriteFile(dir + "/file.html", "old");
    fs::create_symlink("elsewhere.html", dir + "/link.html");
    fs::create_symlink("map", dir + "/folderlink");
    const struct {
        const char* id;
        const char* pszLink;
    } cases[] = {
        {"new", "new.html"},
        {"over-file", "file.html"},
        {"over-link", "link.html"},
        {"over-link-to-folder", "folderlink"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string link = dir + "/" + c.pszLink;
        ASSERT_TRUE(platform::CreateSymbolicLink("map/map.html", link.c_str()));
        struct stat st {};
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(ReadLink(link), "map/map.html");
        std::ifstream in(link);
        std::string text;
        in >> text;
        EXPECT_EQ(text, "page");
    }
    // The folder a replaced link led to is untouched.
    EXPECT_TRUE(fs::is_directory(dir + "/map"));
    EXPECT_EQ(TemporaryEntries(dir), 0);
}

TEST(SymbolicLink, FolderIsNeverReplaced)
{
    const std::string dir = testenv::MakeTempDir("symlink-folder");
    fs::create_directory(dir + "/map.html");
    WriteFile(dir + "/map.html/inside", "kept");
    errno = 0;
    EXPECT_FALSE(platform::CreateSymbolicLink("map/map.html", (dir + "/map.html").c_str()));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_TRUE(fs::is_directory(dir + "/map.html"));
    EXPECT_TRUE(fs::exists(dir + "/map.html/inside"));
    EXPECT_EQ(TemporaryEntries(dir), 0);
}

TEST(SymbolicLink, FailuresLeaveNothingBehind)
{
    const std::string dir = testenv::MakeTempDir("symlink-fail");
    // A folder that does not exist, and an empty name.
    errno = 0;
    EXPECT_FALSE(platform::CreateSymbolicLink("a.html", (dir + "/missing/link.html").c_str()));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(platform::CreateSymbolicLink("a.html", ""));
    EXPECT_FALSE(platform::CreateSymbolicLink("", (dir + "/link.html").c_str()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/link.html")));
    // A folder that refuses new entries keeps its file as it was (as a user
    // without privileges: root writes in every folder).
    fs::create_directory(dir + "/locked");
    WriteFile(dir + "/locked/map.html", "old");
    ::chmod((dir + "/locked").c_str(), 0555);
    testenv::LetOthersSearch(dir);
    const int nResult = testenv::RunUnprivileged([&] {
        errno = 0;
        if (platform::CreateSymbolicLink("x.html", (dir + "/locked/map.html").c_str()))
            return 1;
        return errno == EACCES ? 0 : 2;
    });
    EXPECT_EQ(nResult, 0) << "1: made, 2: another error";
    ::chmod((dir + "/locked").c_str(), 0755);
    std::ifstream in(dir + "/locked/map.html");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "old");
    EXPECT_EQ(TemporaryEntries(dir + "/locked"), 0);
    EXPECT_EQ(TemporaryEntries(dir), 0);
}

// Program paths are in the ANSI code page (1252 in tests) with either
// separator; the file system holds their UTF-8 form.
TEST(SymbolicLink, ProgramPathsAreConverted)
{
    const std::string dir = testenv::MakeTempDir("symlink-names");
    const std::string folderUtf8 = "\xC3\x9C"
                                   "bersicht";
    fs::create_directory(dir + "/" + folderUtf8);
    WriteFile(dir + "/" + folderUtf8 + "/map.html", "page");
    const std::string link = dir
        + "\\\xDC"
          "bersicht.html";
    ASSERT_TRUE(platform::CreateSymbolicLink("\xDC"
                                             "bersicht\\map.html",
                                             link.c_str()));
    const std::string linkUtf8 = dir + "/" + folderUtf8 + ".html";
    EXPECT_EQ(ReadLink(linkUtf8), folderUtf8 + "/map.html");
    EXPECT_TRUE(fs::exists(linkUtf8));
}

}  // namespace
