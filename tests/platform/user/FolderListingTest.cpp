// The file dialog's folder reading and path arithmetic: patterns against
// names, path resolution, and the order and marks of a folder's entries.
#include "platform/user/FolderListing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/TestEnv.h"

namespace {

// Checks pattern matching, path arithmetic and folder reading, the first two on tables of strings
// and the last on a real temporary folder. SplitFilePatterns turns a filter string into the list
// that ReadFolder applies to the files, and MatchFilePattern is the test of one pattern on one
// name. The folder test creates files, subfolders and links first, reads them with and without
// files, and removes the folder at the end.
TEST(FolderListing, PatternsMatchNamesWithAToZFolded)
{
    struct Row {
        const char* pattern;
        const char* name;
        bool bMatch;
    };
    // A pattern has to cover the whole name, and a question mark takes exactly one character. "*a"
    // on "banana" needs the star to give up its first stops, since the first a is not the last.
    // "*.*" also takes a name without a dot.
    const Row rows[] = {
        {"*.tvt", "map.tvt", true},    {"*.tvt", "MAP.TVT", true}, {"*.tvt", "map.tvtx", false},
        {"*.tvt", "map.tv", false},    {"*.*", "notes", true},     {"*", ".hidden", true},
        {"m?p.*", "map.txt", true},    {"m?p.*", "mp.txt", false}, {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},    {"*a", "banana", true},     {"notes", "Notes", true},
        {"\xc9*", "\xe9t\xe9", false},  // only a-z fold
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " / " + row.name);
        EXPECT_EQ(platform::MatchFilePattern(row.pattern, row.name), row.bMatch);
    }
    // Blanks around a pattern are trimmed and the empty piece between two semicolons is dropped,
    // which leaves three.
    const std::vector<CString> patterns = platform::SplitFilePatterns(" *.tvt ; *.txt;;notes ");
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns[0], "*.tvt");
    EXPECT_EQ(patterns[1], "*.txt");
    EXPECT_EQ(patterns[2], "notes");
}

TEST(FolderListing, PathsResolveAgainstAFolder)
{
    struct Row {
        const char* folder;
        const char* path;
        const char* resolved;
    };
    // A path that starts with a slash replaces the folder. Each ".." removes one part and stops at
    // the root: "/a/b" with "c/../../d" goes through /a/b/c, /a/b and /a to /a/d.
    const Row rows[] = {
        {"/a/b", "c", "/a/b/c"},       {"/a/b", "../c", "/a/c"}, {"/a/b", "/x//y/./z/", "/x/y/z"},
        {"/a/b", "../../..", "/"},     {"/", "c", "/c"},         {"/a/b", ".", "/a/b"},
        {"/a/b", "c/../../d", "/a/d"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.folder) + " + " + row.path);
        EXPECT_EQ(platform::ResolvePath(row.folder, row.path), row.resolved);
    }
    EXPECT_EQ(platform::ParentPath("/a/b"), "/a");
    // The root is the parent of a first-level folder, not an empty string.
    EXPECT_EQ(platform::ParentPath("/a"), "/");
    EXPECT_EQ(platform::LastPathPart("/a/b.tvt"), "b.tvt");
}

TEST(FolderListing, FoldersComeFirstThenMatchingFilesEachByFoldedBytes)
{
    const std::string dir = testenv::MakeTempDir("folder-listing");
    for (const char* name : {"b.tvt", "B2.tvt", "a.TVT", "_x.tvt", "c.txt", ".dot.tvt",
                             "\xc3\xa9t\xc3\xa9.tvt", "\xe6\x97\xa5.tvt"})
        testenv::WriteFile(dir + "/" + name, "x");
    ::mkdir((dir + "/Zed").c_str(), 0755);
    ::mkdir((dir + "/alpha").c_str(), 0755);
    ::mkdir((dir + "/.git").c_str(), 0755);
    ::symlink("alpha", (dir + "/link").c_str());
    ::symlink("missing", (dir + "/broken.tvt").c_str());

    std::vector<platform::FolderEntry> entries;
    int nError = 0;
    // The patterns hold back files only, so folders are listed whatever their names. c.txt fails
    // the pattern, names that start with a dot are left out, a link to a folder counts as a
    // folder, and a broken link is listed as a file.
    ASSERT_TRUE(platform::ReadFolder(dir, platform::SplitFilePatterns("*.tvt"), true, entries, nError));
    std::vector<std::string> names;
    std::vector<bool> held;
    for (const platform::FolderEntry& entry : entries) {
        names.push_back(entry.name.str() + (entry.bFolder ? "/" : ""));
        held.push_back(entry.bNameHeld);
    }
    // 1252 holds é (0xE9, after the ASCII letters) but not the CJK one.
    const std::vector<std::string> expected = {"alpha/", "link/",  "Zed/",       "?.tvt",  "a.TVT",
                                               "b.tvt",  "B2.tvt", "broken.tvt", "_x.tvt", "\xe9t\xe9.tvt"};
    // Letters compare as capitals, which puts the underscore (0x5F) after B and the question mark
    // (0x3F) before A. "b.tvt" precedes "B2.tvt" because the dot (0x2E) is lower than 2 (0x32).
    EXPECT_EQ(names, expected);
    // Only the fourth name is not held: its one character became a question mark, so the shown
    // name does not lead back to the file.
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, true, true, true, true, true, true}));

    ASSERT_TRUE(platform::ReadFolder(dir, {}, false, entries, nError));
    // With false only the folders alpha, link and Zed are listed. The count is 3 and not 13, so
    // the vector is replaced and not added to.
    EXPECT_EQ(entries.size(), 3u);

    EXPECT_FALSE(platform::ReadFolder(dir + "/none", {}, true, entries, nError));
    // The failure's errno value comes back through nError.
    EXPECT_EQ(nError, ENOENT);
    std::error_code error;
    // The overload with an error code does not throw, so trouble while cleaning up cannot fail the
    // test.
    std::filesystem::remove_all(dir, error);
}

}  // namespace
