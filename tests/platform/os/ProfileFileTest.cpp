// CProfileFile::Load at the edges of its size limit: every line of a file
// up to the limit is read, and a file one byte past it is refused whole;
// the text written reads back as the lines read, whatever they end in.
#include "platform/os/ProfileFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestEnv.h"

namespace {

// Lines of a kilobyte: the largest file still holds a thousand entries.
constexpr size_t kLine = 1024;

// A profile of exactly nSize bytes: one section, then entries "kN=..."
// of kLine bytes, padded so that the last line ends at the last byte.
std::string ProfileOfSize(size_t nSize, int& nEntries)
{
    nEntries = 0;
    if (nSize < 4)
        return std::string(nSize, ';');
    std::string text = "[s]\n";
    while (text.size() + kLine <= nSize) {
        std::string line = "k" + std::to_string(nEntries++) + "=";
        line.append(kLine - 1 - line.size(), 'v');
        text += line + "\n";
    }
    text.append(nSize - text.size(), ';');
    return text;
}

TEST(ProfileFile, FilesUpToTheLimitAreReadWholeAndLargerOnesRefused)
{
    const std::string strFolder = testenv::MakeTempDir("profile");
    struct Case {
        size_t nSize;
        CProfileFile::LoadResult expected;
    };
    const Case cases[] = {
        {0, CProfileFile::LoadResult::Loaded},
        {200, CProfileFile::LoadResult::Loaded},
        {CProfileFile::kMaxFileSize, CProfileFile::LoadResult::Loaded},
        {CProfileFile::kMaxFileSize + 1, CProfileFile::LoadResult::TooLarge},
        {3 * CProfileFile::kMaxFileSize, CProfileFile::LoadResult::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a file of " + std::to_string(c.nSize) + " bytes");
        int nEntries = 0;
        const std::string strPath = strFolder + "/settings.ini";
        testenv::WriteFile(strPath, ProfileOfSize(c.nSize, nEntries));
        CProfileFile profile;
        ASSERT_EQ(profile.Load(strPath.c_str()), c.expected);
        std::string value;
        if (c.expected != CProfileFile::LoadResult::Loaded) {
            EXPECT_TRUE(profile.Keys("s").empty()) << "a refused file leaves an empty profile";
            EXPECT_FALSE(profile.Save(strPath.c_str())) << "a refused file is never rewritten";
            continue;
        }
        EXPECT_EQ(profile.Keys("s").size(), static_cast<size_t>(nEntries));
        if (nEntries > 0) {
            ASSERT_TRUE(profile.Find("s", "k" + std::to_string(nEntries - 1), value))
                << "the last entry was lost";
            EXPECT_EQ(value.size(), kLine - 1 - ("k" + std::to_string(nEntries - 1) + "=").size());
        }
    }
}

// A line that itself ends in CR (a CR CR LF end) keeps that CR through a
// save: otherwise every save would take one more from the lines it leaves.
TEST(ProfileFile, LinesEndingInCarriageReturnReadBackAsTheyWere)
{
    CProfileFile profile;
    profile.LoadText("[s]\r\nkey=value\r\r\n;note\r\r\r\n");
    const std::string text = profile.Text();
    CProfileFile again;
    again.LoadText(text);
    EXPECT_EQ(again.Text(), text);
    std::string before;
    std::string after;
    ASSERT_TRUE(profile.Find("s", "key", before));
    ASSERT_TRUE(again.Find("s", "key", after));
    EXPECT_EQ(after, before);
}

}  // namespace
