// The brainstorm outline apart from the dialog: files read into topics
// (blanks and tabs, continuation lines, markers, several maps, nothing at
// all), topics written one line each and read back, and the count-down's
// setting in the registry with its damaged forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/IdeaOutline.h"
#include "platform/os/Registry.h"

namespace {

// "depth:label" per topic, joined with "|".
std::string Show(const std::vector<CIdeaTopic>& topics)
{
    std::string out;
    for (const CIdeaTopic& topic : topics) {
        if (!out.empty())
            out += '|';
        out += std::to_string(topic.nDepth) + ":" + topic.label;
    }
    return out;
}

TEST(IdeaOutline, ReadsTopicsAndTheirDepths)
{
    struct Case {
        const char* id;
        const char* text;
        const char* topics;
    };
    const Case cases[] = {
        {"blanks", "A\r\n  B\r\n    C\r\n  D\r\n", "0:A|1:B|2:C|1:D"},
        {"a jump of several levels is one", "A\r\n\tB\r\n\t\t\tC\r\n", "0:A|1:B|2:C"},
        {"tabs and blanks count one each", "A\n \tB\n\t C\n  D\n", "0:A|1:B|1:C|1:D"},
        {"an unindented line continues", "A\r\nmore\r\n\tB\r\n", "0:A more|1:B"},
        {"notes and links dropped", "A\r\n\tB\r\n>>Note: n\r\n>>Link: http://x\r\n\tC\r\n", "0:A|1:B|1:C"},
        {"first map only", "A\r\n\tB\r\n>>New Map\r\nX\r\n\tY\r\n", "0:A|1:B"},
        {"lone CR and LF", "A\r\tB\n\t\tC\r\n", "0:A|1:B|2:C"},
        {"root keeps leading blanks", "  A\n\tB", "0:  A|1:B"},
        {"empty", "", ""},
        {"marker first", ">>New Map\r\nA\r\n", ""},
        {"bytes outside ASCII kept", "\xe9t\xe9\n\t\xff", "0:\xe9t\xe9|1:\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Show(ReadIdeaOutline(c.text)), c.topics);
    }
}

TEST(IdeaOutline, WritesOneLinePerTopicAndReadsItBack)
{
    const std::vector<CIdeaTopic> topics = {{0, "A"}, {1, "B"}, {2, "C"}, {1, "D"}};
    EXPECT_EQ(FormatIdeaOutline(topics), "A\n\tB\n\t\tC\n\tD\n");
    EXPECT_EQ(Show(ReadIdeaOutline(FormatIdeaOutline(topics))), Show(topics));
    // A label's own line ends would make lines of their own.
    EXPECT_EQ(FormatIdeaOutline({{0, "a\r\nb"}, {1, "c\nd"}}), "a  b\n\tc d\n");
    // Blanks that begin a topic would be read as a deeper level.
    const std::vector<CIdeaTopic> blanks = {{0, " r"}, {1, "        "}, {2, "c"}, {1, "  d"}};
    EXPECT_EQ(FormatIdeaOutline(blanks), " r\n\t\n\t\tc\n\td\n");
    EXPECT_EQ(Show(ReadIdeaOutline(FormatIdeaOutline(blanks))), "0: r|1:|2:c|1:d");
}

// A label holding the new-map marker, the root's at a line's start
// included, neither ends the outline nor loses the topics after it.
TEST(IdeaOutline, LabelsHoldingTheNewMapMarkerReadBack)
{
    const std::vector<std::vector<CIdeaTopic>> cases = {
        {{0, ">>New Map"}, {1, "B"}},
        {{0, "A >>New Map"}, {1, ">>New Map"}, {2, "C"}},
        {{0, ">>New Map plan"}, {1, "x >>New Map"}, {1, "y"}},
    };
    for (const std::vector<CIdeaTopic>& topics : cases) {
        SCOPED_TRACE(Show(topics));
        EXPECT_EQ(Show(ReadIdeaOutline(FormatIdeaOutline(topics))), Show(topics));
    }
    // ">>New", CR, "Map" joins into a label that is the marker.
    const std::vector<CIdeaTopic> joined = ReadIdeaOutline(">>New\rMap");
    EXPECT_EQ(Show(joined), "0:>>New Map");
    EXPECT_EQ(Show(ReadIdeaOutline(FormatIdeaOutline(joined))), "0:>>New Map");
}

// Every line holds a TAB per level, so the file grows as the square of the
// depth (four thousand levels are 8 MB); reading and writing go once over
// its bytes.
TEST(IdeaOutline, FourThousandLevelsReadAndWrite)
{
    constexpr int kLevels = 4000;
    std::vector<CIdeaTopic> topics{{0, "root"}};
    for (int i = 1; i <= kLevels; ++i) {
        topics.push_back({i, "n"});
    }
    const std::string text = FormatIdeaOutline(topics);
    const std::vector<CIdeaTopic> read = ReadIdeaOutline(text);
    ASSERT_EQ(read.size(), topics.size());
    EXPECT_EQ(read.back().nDepth, kLevels);
}

class BrainstormTime : public ::testing::Test {
protected:
    void SetUp() override { DeleteValue(); }
    void TearDown() override { DeleteValue(); }
    // The value goes with its key (tests keep the registry in a folder of
    // their own).
    static void DeleteValue() { RegDeleteKey(HKEY_CURRENT_USER, kBrainstormKey); }
    void Store(DWORD nType, const std::vector<BYTE>& bytes)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kBrainstormKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &hKey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(hKey, kBrainstormTimeValue, 0, nType, bytes.data(), static_cast<DWORD>(bytes.size()));
        RegCloseKey(hKey);
    }
};

TEST_F(BrainstormTime, StoredValuesAndTheirDamagedForms)
{
    EXPECT_EQ(ReadBrainstormSeconds(), 540u) << "no key";
    struct Case {
        const char* id;
        DWORD nType;
        std::vector<BYTE> bytes;
        DWORD nSeconds;
    };
    const Case cases[] = {
        {"ten minutes", REG_BINARY, {0x58, 0x02, 0, 0}, 600},
        {"zero", REG_BINARY, {0, 0, 0, 0}, 0},
        {"99:99:99", REG_BINARY, {0xC7, 0x87, 0x05, 0}, 362439},
        {"beyond 99:99:99", REG_BINARY, {0xC8, 0x87, 0x05, 0}, 540},
        {"negative", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF}, 540},
        {"three bytes", REG_BINARY, {0x58, 0x02, 0}, 540},
        {"five bytes", REG_BINARY, {0x58, 0x02, 0, 0, 0}, 540},
        {"another type", REG_DWORD, {0x58, 0x02, 0, 0}, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Store(c.nType, c.bytes);
        EXPECT_EQ(ReadBrainstormSeconds(), c.nSeconds);
    }
    WriteBrainstormSeconds(6039);
    EXPECT_EQ(ReadBrainstormSeconds(), 6039u);
}

TEST(IdeaOutline, TimeBoxTexts)
{
    EXPECT_EQ(ParseTimeBox("07"), 7u);
    EXPECT_EQ(ParseTimeBox("99"), 99u);
    EXPECT_EQ(ParseTimeBox(""), 0u);
    EXPECT_EQ(ParseTimeBox("x1"), 0u);
    EXPECT_EQ(ParseTimeBox("1x"), 1u);
    EXPECT_EQ(ParseTimeBox("9999999999999"), 999999999u);
}

}  // namespace
