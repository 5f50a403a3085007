// The outline reader's parts: line ends, cutting a file into maps and a map
// into items, the level stack and an item's text, note and link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/OutlineItems.h"

namespace {

std::vector<std::string> Texts(std::string_view text)
{
    std::vector<std::string> out;
    for (const COutlineItemRange& r : CutOutlineItems(text))
        out.emplace_back(text.substr(r.begin, r.end - r.begin));
    return out;
}

std::vector<int> Levels(const std::vector<int>& blanks)
{
    COutlineLevels levels;
    std::vector<int> out;
    for (const int n : blanks)
        out.push_back(levels.GetOutlineLevel(n));
    return out;
}

}  // namespace

TEST(OutlineItems, LineEndsOfEveryKindBecomeOneCr)
{
    EXPECT_EQ(UnifyLineEnds("a\r\nb\nc\rd\n\re\r\n\r\n"), "a\rb\rc\rd\r\re\r\r");
    EXPECT_EQ(UnifyLineEnds(""), "");
}

TEST(OutlineItems, SplitTextAtMarker)
{
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"", {}},
        {"A\n\tB\n", {"A\r\tB\r"}},
        {"A\r\n>>New Map\r\nB\r\n", {"A\r", "B\r"}},
        // A file beginning with the marker gives an empty first map.
        {">>New Map\nA\n>>New Map\nB", {"", "A\r", "B"}},
        // A marker on the last line ends the file there.
        {"A\n>>New Map and more", {"A\r"}},
        // The rest of the marker's line is dropped.
        {"A\n>>New Map xyz\nB", {"A\r", "B"}},
        {">>New Map", {""}},
        {">>New Map\n>>New Map\n", {"", "", ""}},
        // Inside a line, indented included, the marker is text.
        {"A >>New Map\nB", {"A >>New Map\rB"}},
        {"A\n\t>>New Map x\nB", {"A\r\t>>New Map x\rB"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTextAtMarker(c.text, kOutlineNewMap), c.parts) << c.text;
}

TEST(OutlineItems, CutAtIndentedLines)
{
    struct Case {
        const char* text;
        std::vector<std::string> items;
        std::vector<int> blanks;
    };
    const Case cases[] = {
        {"Root", {"Root"}, {0}},
        {"  Root\r\tA\r\t\tB", {"  Root", "A", "B"}, {0, 1, 2}},
        // An unindented line continues the item.
        {"Root\rmore\r A", {"Root\rmore", "A"}, {0, 1}},
        // Tabs and blanks mixed count one each.
        {"R\r \t \tA", {"R", "A"}, {0, 4}},
        // An empty indented line is an item with empty text.
        {"R\r\t\r\tB", {"R", "", "B"}, {0, 1, 1}},
        // Blanks up to the end continue the last item.
        {"R\r\tA\r  ", {"R", "A\r  "}, {0, 1}},
        {"R\r\r\r", {"R\r\r\r"}, {0}},
        {"", {""}, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(c.text), c.items) << c.text;
        std::vector<int> blanks;
        for (const COutlineItemRange& r : CutOutlineItems(c.text))
            blanks.push_back(r.nBlanks);
        EXPECT_EQ(blanks, c.blanks) << c.text;
    }
}

TEST(OutlineItems, LevelsFromBlanks)
{
    struct Case {
        std::vector<int> blanks;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {{1, 2, 1}, {1, 2, 1}},
        {{2, 4, 3}, {1, 2, 2}},
        // A deeper line opens one new level, however many blanks it adds.
        {{1, 3, 2, 1}, {1, 2, 2, 1}},
        {{4, 1, 8}, {1, 1, 2}},
        {{1, 2, 3, 4, 2, 5}, {1, 2, 3, 4, 2, 3}},
        {{3, 3, 3}, {1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Levels(c.blanks), c.levels);
}

TEST(OutlineItems, HundredThousandLevelsAndBack)
{
    COutlineLevels levels;
    for (int n = 1; n <= 100000; ++n)
        ASSERT_EQ(levels.GetOutlineLevel(n), n);
    EXPECT_EQ(levels.GetOutlineLevel(1), 1);
    EXPECT_EQ(levels.GetDepth(), 1);
}

TEST(OutlineItems, ItemParts)
{
    struct Case {
        const char* item;
        const char* text;
        const char* note;
        const char* link;
    };
    const Case cases[] = {
        {"Plan", "Plan", "", ""},
        {"Plan\r>>Note: a\rb\r>>Link: http://x", "Plan", "a\nb", "http://x"},
        // Link before the note.
        {"Plan\r>>Link: http://x\r>>Note: n", "Plan", "n", "http://x"},
        {"Plan\r>>Link: www.y", "Plan", "", "www.y"},
        // A marker on the item's first line is text; without its blank it is text.
        {">>Note: first", ">>Note: first", "", ""},
        {"T\r>>Note:x", "T\n>>Note:x", "", ""},
        // A marker inside a line is text.
        {"T\rsee >>Link: z", "T\nsee >>Link: z", "", ""},
        // Trailing CRs go; inner CRs become LFs.
        {"a\rb\r\r", "a\nb", "", ""},
        {"T\r>>Note: \r", "T", "", ""},
        // Bytes the code page lacks are kept as they are.
        {"caf\xE9\x81\r>>Note: \xFF", "caf\xE9\x81", "\xFF", ""},
    };
    for (const Case& c : cases) {
        const COutlineItemParts parts = ParseOutlineItem(c.item);
        EXPECT_EQ(parts.text, c.text) << c.item;
        EXPECT_EQ(parts.note, c.note) << c.item;
        EXPECT_EQ(parts.link, c.link) << c.item;
    }
}

TEST(OutlineItems, MegabyteLinesAndDeepChainsCut)
{
    std::string text(1 << 20, 'x');
    text += "\r\tA";
    const std::vector<COutlineItemRange> items = CutOutlineItems(text);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].end, std::size_t{1} << 20);

    std::string deep = "R";
    for (int n = 1; n <= 2000; ++n)
        deep += "\r" + std::string(static_cast<std::size_t>(n), '\t') + "x";
    COutlineLevels levels;
    int last = 0;
    for (const COutlineItemRange& r : CutOutlineItems(deep))
        if (r.nBlanks > 0)
            last = levels.GetOutlineLevel(r.nBlanks);
    EXPECT_EQ(last, 2000);
}
