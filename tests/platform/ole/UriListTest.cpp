// File lists from other programs: which addresses name local files, how their
// names reach the code page, and the bounds past which a list is refused.
#include "platform/ole/UriList.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Feeds address lists to platform::ParseUriList and compares the paths it yields, along with
// whether it accepted the list. The two results are separate: unusable lines are dropped one by
// one from a list that is still accepted, while a list past a bound is refused and yields nothing.
// Parse starts with an entry already in the vector, so its callers also see that old contents are
// replaced. The last test goes the other way, from paths to a list and back.
std::vector<std::string> Parse(std::string_view text, bool* pbAccepted = nullptr)
{
    std::vector<CString> files{CString("left over")};
    const bool bAccepted = platform::ParseUriList(text, files);
    if (pbAccepted != nullptr)
        *pbAccepted = bAccepted;
    std::vector<std::string> names;
    for (const CString& file : files)
        names.emplace_back(static_cast<LPCTSTR>(file));
    return names;
}

std::string HostName()
{
    // The buffer is zeroed and its last byte kept out of the call, because gethostname need not
    // end a name it had to cut.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

}  // namespace

TEST(UriList, LocalFileAddressesBecomeProgramPaths)
{
    using Names = std::vector<std::string>;
    struct Row {
        const char* id;
        std::string list;
        Names expected;
    };
    // Rows with bad lines put a good one after them, which shows that a bad line is skipped and
    // does not end the parse. In code page 1252 the euro sign, %E2%82%AC, is the byte 0x80. The
    // letter %D0%B6 has no place there, and %FF is not UTF-8. The row with an embedded zero gives
    // its length, as the string would otherwise stop at that zero.
    const Row rows[] = {
        {"plain, CR LF", "file:///home/a.txt\r\nfile:///tmp/b\r\n", {"/home/a.txt", "/tmp/b"}},
        {"LF only, no last line end", "file:///a\nfile:///b", {"/a", "/b"}},
        {"comments and blank lines", "# dropped\r\n\r\nfile:///a\r\n  \r\n", {"/a"}},
        {"localhost and this machine", "file://localhost/a\r\nfile://" + HostName() + "/b\r\n", {"/a", "/b"}},
        {"host case folded", "file://LocalHost/a\r\n", {"/a"}},
        {"scheme case folded", "FILE:///a\r\n", {"/a"}},
        {"no authority", "file:/a/b\r\n", {"/a/b"}},
        {"escapes decoded", "file:///my%20file%25.txt\r\n", {"/my file%.txt"}},
        {"UTF-8 into 1252", "file:///Caf%C3%A9/%E2%82%AC\r\n", {"/Caf\xe9/\x80"}},
        {"raw UTF-8 too", "file:///Caf\xc3\xa9\r\n", {"/Caf\xe9"}},
        {"another host", "file://elsewhere.example/a\r\nfile:///b\r\n", {"/b"}},
        {"another scheme", "http://x/a\r\nsmb://h/s\r\ntrash:///a\r\nfile:///b\r\n", {"/b"}},
        {"relative", "file:a/b\r\nfile://\r\nfile:\r\na/b\r\n/abs/no/scheme\r\nfile:///c\r\n", {"/c"}},
        {"bad escapes", "file:///a%2\r\nfile:///a%zz\r\nfile:///a%\r\nfile:///ok\r\n", {"/ok"}},
        {"escaped zero or slash", "file:///a%00b\r\nfile:///a%2Fb\r\nfile:///c\r\n", {"/c"}},
        {"query or fragment", "file:///a?x=1\r\nfile:///b#top\r\nfile:///c\r\n", {"/c"}},
        {"names 1252 lacks", "file:///%D0%B6\r\nfile:///%FF\r\nfile:///ok\r\n", {"/ok"}},
        {"a zero ends the list", std::string("file:///a\r\n\0file:///b\r\n", 24), {"/a"}},
        {"empty", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        bool bAccepted = false;
        EXPECT_EQ(Parse(row.list, &bAccepted), row.expected);
        EXPECT_TRUE(bAccepted);
    }
}

TEST(UriList, ListsPastTheBoundsAreRefusedWhole)
{
    struct Row {
        const char* id;
        size_t entries;
        size_t padding;  // bytes of comment added
        bool bAccepted;
    };
    const Row rows[] = {
        {"the most entries", platform::kMaxUriListEntries, 0, true},
        {"one entry more", platform::kMaxUriListEntries + 1, 0, false},
        {"just within the bytes", 1, 0, true},
        {"a byte over", 1, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string list;
        for (size_t i = 0; i < row.entries; ++i)
            list += "file:///f" + std::to_string(i) + "\r\n";
        if (row.entries == 1) {
            // A comment that fills the list to the bound, plus the padding.
            const size_t fill = platform::kMaxUriListBytes - list.size() - 3 + row.padding;
            list += "#" + std::string(fill, 'x') + "\r\n";
        }
        // Starts as the opposite of what is expected, so a parser that left the flag unset would
        // fail.
        bool bAccepted = !row.bAccepted;
        const std::vector<std::string> names = Parse(list, &bAccepted);
        EXPECT_EQ(bAccepted, row.bAccepted);
        // A refused list gives no paths at all, not even those before the bound.
        EXPECT_EQ(names.size(), row.bAccepted ? row.entries : 0u);
    }
}

TEST(UriList, MadeListsReadBackAsTheSamePaths)
{
    // Besides a plain path these hold a blank, a percent sign, bytes above 127, "#" and "?". Left
    // unescaped, the last two would make the parser drop the line as having a fragment or query.
    const std::vector<CString> files = {CString("/tmp/plain.txt"), CString("/tmp/with space/100%.kst"),
                                        CString("/tmp/Caf\xe9 \x80"), CString("/tmp/#hash?q")};
    const std::string list = platform::MakeUriList(files);
    // The first address with its line end takes 23 characters and the next six start the second,
    // so the separator is checked too.
    EXPECT_EQ(list.substr(0, 29), "file:///tmp/plain.txt\r\nfile:/");
    EXPECT_NE(list.find("file:///tmp/Caf%C3%A9%20%E2%82%AC\r\n"), std::string::npos) << list;
    std::vector<CString> back;
    ASSERT_TRUE(platform::ParseUriList(list, back));
    EXPECT_EQ(back, files);
}
