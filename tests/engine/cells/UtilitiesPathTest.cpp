// Path texts with backslash or slash separators and drive letters: splitting into
// folder and name, rebasing under another folder, the colon form of paths,
// parents and roots. No file system is involved.
#include "engine/cells/PathUtil.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PathUtil, FolderAndFileNameParts)
{
    struct Row {
        const char* id;
        const char* path;
        const char* folder;
        const char* name;      // GetFileName
        const char* baseName;  // GetFileBaseName
        const char* namePart;  // GetFileNamePart
    };
    // Without a separator or colon, as in "plan.tvd", three functions give an empty text and
    // GetFileNamePart alone returns the name. In "C:plan.tvd" the colon ends the prefix, yet the
    // folder stays empty. The base name loses just the last extension, so "arch.tar.gz" gives
    // "arch.tar", and a dot in a folder name is not taken for an extension.
    const Row rows[] = {
        {"full", "C:\\maps\\plan.tvd", "C:\\maps", "plan.tvd", "plan", "plan.tvd"},
        {"bare-name", "plan.tvd", "", "", "", "plan.tvd"},
        {"slash-only", "maps/plan.tvd", "maps", "plan.tvd", "plan", "plan.tvd"},
        {"linux-path", "/home/u/maps/plan.tvd", "/home/u/maps", "plan.tvd", "plan", "plan.tvd"},
        {"drive-relative", "C:plan.tvd", "", "plan.tvd", "plan", "plan.tvd"},
        {"trailing-backslash", "C:\\maps\\", "C:\\maps", "", "", ""},
        {"two-dots", "\\a\\arch.tar.gz", "\\a", "arch.tar.gz", "arch.tar", "arch.tar.gz"},
        {"dot-in-folder", "\\v1.2\\readme", "\\v1.2", "readme", "readme", "readme"},
        {"mixed-separators", "C:\\x/y\\z/f.txt", "C:\\x/y\\z", "f.txt", "f", "f.txt"},
        {"empty", "", "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(GetFolderPart(row.path), row.folder);
        EXPECT_EQ(GetFileName(row.path), row.name);
        EXPECT_EQ(GetFileBaseName(row.path), row.baseName);
        char buffer[64];
        // A null buffer of size 0 asks for the space needed, with the terminator: "plan.tvd" has 8
        // characters and gives 9. With a buffer the return value is 0 instead.
        EXPECT_EQ(GetFileNamePart(row.path, nullptr, 0), static_cast<int>(std::strlen(row.namePart)) + 1);
        EXPECT_EQ(GetFileNamePart(row.path, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, row.namePart);
    }
}

TEST(PathUtil, FileNamePartTruncatesToTheBuffer)
{
    // Filled with 'x' so that a missing terminator would show. Five bytes hold four characters and
    // the NUL, so "longname.tvd" is cut to "long", and the cut is not reported: the result is
    // still 0.
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetFileNamePart("C:\\dir\\longname.tvd", buffer, 5), 0);
    EXPECT_STREQ(buffer, "long");
    // Room for the terminator alone: the name is dropped entirely and the buffer holds an empty
    // string.
    char one[1] = {'x'};
    EXPECT_EQ(GetFileNamePart("a\\b", one, 1), 0);
    EXPECT_EQ(one[0], '\0');
    // A real buffer of size 0 is not a size query: the call returns 0 and writes nothing.
    char untouched[2] = {'x', 'y'};
    EXPECT_EQ(GetFileNamePart("a\\b", untouched, 0), 0);
    EXPECT_EQ(untouched[0], 'x');
    // A null path counts as an empty name, which needs one byte for the terminator.
    EXPECT_EQ(GetFileNamePart(nullptr, nullptr, 0), 1);
}

TEST(PathUtil, RebasePath)
{
    struct Row {
        const char* id;
        const char* path;
        const char* oldFolder;
        const char* newFolder;
        int result;
        const char* out;
    };
    // The old folder at the front of the path is exchanged for the new one and the rest is kept.
    // Separators match in either form, so "C:/A/Data" fits "C:\A\Data\f.tvd", and the kept rest
    // retains its own backslash: "/srv/Data\f.tvd". A trailing slash on the old folder does not
    // swallow the separator. Equal folders, an empty argument or a path outside the old folder
    // give 0.
    const Row rows[] = {
        {"shared-tail", "C:\\A\\X\\Data\\Sub\\f.tvd", "C:\\A\\X\\Data", "D:\\B\\Data", 1,
         "D:\\B\\Data\\Sub\\f.tvd"},
        {"no-shared-tail", "C:\\X\\f.tvd", "C:\\X", "D:\\Y", 1, "D:\\Y\\f.tvd"},
        {"deeper", "C:\\X\\a\\b\\f", "C:\\X", "E:\\New\\Place", 1, "E:\\New\\Place\\a\\b\\f"},
        {"same-folders", "C:\\X\\f", "C:\\X", "C:\\X", 0, "unchanged"},
        {"empty-path", "", "C:\\X", "D:\\Y", 0, "unchanged"},
        {"empty-old", "C:\\X\\f", "", "D:\\Y", 0, "unchanged"},
        {"empty-new", "C:\\X\\f", "C:\\X", "", 0, "unchanged"},
        {"nothing-shared", "f.tvd", "C:\\X", "D:\\Y", 0, "unchanged"},
        {"linux-shared-tail", "/home/a/x/Data/Sub/f.tvd", "/home/a/x/Data", "/mnt/b/Data", 1,
         "/mnt/b/Data/Sub/f.tvd"},
        {"linux-trailing-slash", "/old/f.tvd", "/old/", "/new", 1, "/new/f.tvd"},
        {"windows-path-linux-folders", "C:\\A\\Data\\f.tvd", "C:/A/Data", "/srv/Data", 1, "/srv/Data\\f.tvd"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Preset to a marker, so the rows with result 0 also prove that the output is left alone.
        CString out("unchanged");
        EXPECT_EQ(RebasePath(out, row.path, row.oldFolder, row.newFolder), row.result);
        EXPECT_EQ(out, row.out);
    }
}

TEST(PathUtil, ConvertColonPathBothWays)
{
    struct Row {
        const char* id;
        const char* path;
        BOOL toBackslash;
        int result;
        const char* converted;
    };
    // Towards backslashes, the drive colon stays and gains a backslash, and later colons turn into
    // backslashes. Towards colons, the conversion starts at the first ":\", so "C:dir\file" is
    // refused and the backslashes in front of the drive in "\\srv\C:\d\f" survive.
    const Row rows[] = {
        {"to-backslash", "C:dir:file", TRUE, 1, "C:\\dir\\file"},
        {"to-colon", "C:\\dir\\file", FALSE, 1, "C:dir:file"},
        {"to-backslash-drive-only", "C:", TRUE, 1, "C:\\"},
        {"to-colon-drive-only", "C:\\", FALSE, 1, "C:"},
        {"to-backslash-no-colon", "dir\\file", TRUE, 0, "dir\\file"},
        {"to-colon-no-colon-backslash", "C:dir\\file", FALSE, 0, "C:dir\\file"},
        {"empty", "", TRUE, 0, ""},
        {"to-colon-keeps-earlier-backslash", "\\\\srv\\C:\\d\\f", FALSE, 1, "\\\\srv\\C:d:f"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The path is converted in place; in the rows with result 0 it must come back as it went
        // in.
        CString path(row.path);
        EXPECT_EQ(ConvertColonPath(path, row.toBackslash), row.result);
        EXPECT_EQ(path, row.converted);
    }
    // The two directions undo each other.
    CString path("D:maps:2024:plan.tvd");
    // The text in between is "D:\maps\2024\plan.tvd". ASSERT is used because the way back makes
    // sense only after the first step worked.
    ASSERT_EQ(ConvertColonPath(path, TRUE), 1);
    ASSERT_EQ(ConvertColonPath(path, FALSE), 1);
    EXPECT_EQ(path, "D:maps:2024:plan.tvd");
}

TEST(PathUtil, ParentsRootsAndLastOfChars)
{
    // The set of characters comes first, the text second. In "C:\a\b" the colon is at 1 and the
    // backslashes at 2 and 4, so the last hit is 4. An empty set or text gives -1.
    EXPECT_EQ(FindLastOfChars("\\:", "C:\\a\\b"), 4);
    EXPECT_EQ(FindLastOfChars("xyz", "abc"), -1);
    EXPECT_EQ(FindLastOfChars("", "abc"), -1);
    EXPECT_EQ(FindLastOfChars("a", ""), -1);

    struct Row {
        const char* id;
        const char* path;
        const char* parent;
        const char* root;
    };
    // The parent is a plain cut before the last separator or colon and does not stop at the root:
    // "C:" gives "C" and "\\server\share" gives "\\server". The root is a drive without its
    // backslash or a server with its share; a path with a single leading separator has none.
    const Row rows[] = {
        {"drive-path", "C:\\html\\out", "C:\\html", "C:"},
        {"drive-folder", "C:\\html", "C:", "C:"},
        {"drive-only", "C:", "C", "C:"},
        {"share", "\\\\server\\share\\dir\\sub", "\\\\server\\share\\dir", "\\\\server\\share"},
        {"share-only", "\\\\server\\share", "\\\\server", "\\\\server\\share"},
        {"rooted", "\\dir\\sub", "\\dir", ""},
        {"linux-rooted", "/dir/sub", "/dir", ""},
        {"slash-share", "//server/share/dir", "//server/share", "//server/share"},
        {"relative", "dir", "", ""},
        {"empty", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(GetParentPath(row.path), row.parent);
        EXPECT_EQ(GetPathRoot(row.path), row.root);
    }
}

TEST(PathUtil, NamesResolvedInAFolder)
{
    struct Row {
        const char* id;
        const char* name;
        const char* folder;
        const char* resolved;
    };
    // A name that starts with either separator or a drive is kept as it is. Otherwise one
    // separator is put between folder and name unless the folder already ends in one. An empty
    // folder leaves the name bare, while an empty name still gives the folder with its separator.
    const Row rows[] = {
        {"relative", "basic.tvt", "/home/u/tpl", "/home/u/tpl/basic.tvt"},
        {"folder with separator", "basic.tvt", "/home/u/tpl/", "/home/u/tpl/basic.tvt"},
        {"folder with backslash", "sub\\basic.tvt", "C:\\tpl\\", "C:\\tpl\\sub\\basic.tvt"},
        {"absolute", "/srv/basic.tvt", "/home/u/tpl", "/srv/basic.tvt"},
        {"backslash root", "\\srv\\basic.tvt", "/home/u/tpl", "\\srv\\basic.tvt"},
        {"drive", "C:basic.tvt", "/home/u/tpl", "C:basic.tvt"},
        {"no folder", "basic.tvt", "", "basic.tvt"},
        {"no name", "", "/home/u/tpl", "/home/u/tpl/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ResolveInFolder(row.name, row.folder), row.resolved);
    }
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    // Unlike ResolveInFolder, JoinPath adds the separator even after an empty folder, which turns
    // a relative name into a rooted one.
    EXPECT_EQ(JoinPath("", "b"), "/b");
}
