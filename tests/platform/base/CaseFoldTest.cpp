// Case folding of code-page text: letters of each code page fold with their
// capitals, other bytes stay, and comparison and prefix tests use the fold.
#include <gtest/gtest.h>

#include "platform/base/CaseFold.h"

using platform::CompareFoldedText;
using platform::FoldCaseByte;
using platform::StartsWithFoldedText;

TEST(CaseFold, LettersFoldWithTheirCapitalsInEachCodePage)
{
    // Two bytes of a code page that are the capital and the small form of one letter. Both have to
    // fold to the small form.
    struct Row {
        const char* id;
        UINT codePage;
        BYTE upper;
        BYTE lower;
    };
    const Row rows[] = {
        {"ASCII", 1252, 'Q', 'q'},
        {"Latin-1 E acute", 1252, 0xC9, 0xE9},
        {"Latin-1 Y diaeresis", 1252, 0x9F, 0xFF},
        {"S caron in 1252", 1252, 0x8A, 0x9A},
        {"OE in 1252", 1252, 0x8C, 0x9C},
        {"L stroke in 1250", 1250, 0xA3, 0xB3},
        {"Z acute in 1250", 1250, 0x8F, 0x9F},
        {"Cyrillic A", 1251, 0xC0, 0xE0},
        {"Cyrillic IO", 1251, 0xA8, 0xB8},
        {"Greek Omega", 1253, 0xD9, 0xF9},
        {"Greek Alpha with tonos", 1253, 0xA2, 0xDC},
        {"Turkish G breve", 1254, 0xD0, 0xF0},
        {"Turkish dotted I folds to i", 1254, 0xDD, 'i'},
        {"Baltic A ogonek", 1257, 0xC0, 0xE0},
        {"Vietnamese O horn", 1258, 0xD5, 0xF5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(FoldCaseByte(row.upper, row.codePage), row.lower);
        EXPECT_EQ(FoldCaseByte(row.lower, row.codePage), row.lower) << "a lower-case letter is its own fold";
    }
    // The times sign stands among the accented capitals, so adding 0x20 to that whole range would
    // wrongly turn it into 0xF7.
    const BYTE unchanged[] = {'1', '[', 0xD7, 0xDF, 0x80};  // digit, bracket, times sign, sharp s, euro
    for (BYTE b : unchanged)
        EXPECT_EQ(FoldCaseByte(b, 1252), b) << int(b);
}

TEST(CaseFold, ComparisonAndPrefixUseTheFold)
{
    struct Row {
        const char* a;
        const char* b;
        int sign;
    };
    // Two rows fix the order. Z folds to z, 0x7A, and so comes after the bracket at 0x5B, though
    // unfolded it would come before it. And z sorts before 0xE9, which holds only if bytes are
    // compared as unsigned.
    const Row rows[] = {
        {"Apple", "apple", 0}, {"apple", "Banana", -1},       {"b", "A", 1},      {"ab", "abc", -1},
        {"", "a", -1},         {"\xC9T\xC9", "\xE9t\xE9", 0}, {"zz", "\xE9", -1}, {"Z", "[", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + row.b);
        const int n = CompareFoldedText(row.a, row.b, 1252);
        // Reduced to -1, 0 or 1, since only the sign of the result is tested and not its size.
        EXPECT_EQ((n > 0) - (n < 0), row.sign);
        const int back = CompareFoldedText(row.b, row.a, 1252);
        EXPECT_EQ((back > 0) - (back < 0), -row.sign) << "antisymmetric";
    }
    // Both the text and the prefix are folded. An empty prefix matches, one longer than the text
    // does not, and a match further inside the text does not count.
    EXPECT_TRUE(StartsWithFoldedText("\xC9t\xE9", "\xE9T", 1252));
    EXPECT_TRUE(StartsWithFoldedText("abc", "", 1252));
    EXPECT_FALSE(StartsWithFoldedText("ab", "abc", 1252));
    EXPECT_FALSE(StartsWithFoldedText("abc", "b", 1252));
}
