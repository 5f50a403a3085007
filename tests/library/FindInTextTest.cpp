// Matching in one text: start positions, both directions, case in the code
// page, whole words with ASCII and code-page delimiters, long patterns and
// long texts; and one match replaced.
#include <gtest/gtest.h>

#include <string>

#include "library/FindReplaceSearch.h"
#include "platform/base/CodePage.h"

namespace {

// Checks substring search and single-match replacement in CFindReplaceSearch, mostly through
// tables of literal texts. CheckRows makes one FindInText call per FindRow and compares the
// returned index, where -1 stands for no match; a start of -1 means no position, so the search
// covers the whole text from whichever end the direction implies. Case and word boundaries of
// bytes above 0x7F depend on the process code page, so the fixture sets it before each test body.
// The last test chains both functions: each index found feeds the replacement, and the text that
// returns is searched further.
struct FindRow {
    const char* id;
    const char* text;
    const char* pattern;
    int start;
    int matchCase;
    int wholeWord;
    int backwards;
    int expected;
};

// The code page is state of the whole process. TearDown sets it to 0 after each test, so neither
// the 1252 set here nor a page chosen inside a test body carries over to other tests.
class FindInTextTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetProcessCodePage(1252); }
    void TearDown() override { platform::SetProcessCodePage(0); }
};

// A mismatch is recorded with the row's id and the loop goes on, so one run reports all failing
// rows. The texts pass as C strings, so a row cannot hold an embedded null byte.
void CheckRows(const FindRow* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const FindRow& r = rows[i];
        SCOPED_TRACE(r.id);
        EXPECT_EQ(CFindReplaceSearch::FindInText(CString(r.text), CString(r.pattern), r.start, r.matchCase,
                                                 r.wholeWord, r.backwards),
                  r.expected);
    }
}

}  // namespace

TEST_F(FindInTextTest, PositionsDirectionsAndCase)
{
    // Forward, start is the lowest index a match may have, itself included: "aa" in "aaaa" from 1
    // gives 1. Backward, the match must begin before start but may extend past it: "abc" in
    // "abcabc" from 4 gives 3, while in "abc abc" from 4 the match at 4 is passed over for 0.
    const FindRow rows[] = {
        {"forward from no position", "abc abc", "abc", -1, 1, 0, 0, 0},
        {"forward from 1", "abc abc", "abc", 1, 1, 0, 0, 4},
        {"forward past the last", "abc abc", "abc", 5, 1, 0, 0, -1},
        {"backward from no position", "abc abc", "abc", -1, 1, 0, 1, 4},
        {"backward from 4", "abc abc", "abc", 4, 1, 0, 1, 0},
        {"backward from 0", "abc abc", "abc", 0, 1, 0, 1, -1},
        {"backward match runs past the position", "abcabc", "abc", 4, 1, 0, 1, 3},
        {"start beyond the text is its end, backward", "xabc", "abc", 99, 1, 0, 1, 1},
        {"start beyond the text is its end, forward", "xabc", "abc", 99, 1, 0, 0, -1},
        {"case ignored", "xaBc", "ABC", -1, 0, 0, 0, 1},
        {"case kept", "xaBc", "ABC", -1, 1, 0, 0, -1},
        {"case ignored backward", "ABC abc", "abc", -1, 0, 0, 1, 4},
        {"backward candidate that does not fit is skipped", "ab a", "ab", -1, 1, 0, 1, 0},
        {"pattern longer than the text", "ab", "abc", -1, 0, 0, 0, -1},
        {"pattern longer than the text, backward", "ab", "abc", -1, 0, 0, 1, -1},
        {"empty text", "", "a", -1, 0, 0, 0, -1},
        {"overlapping occurrences forward", "aaaa", "aa", 1, 1, 0, 0, 1},
    };
    CheckRows(rows, std::size(rows));
}

TEST_F(FindInTextTest, WholeWords)
{
    // A match counts only if each side is a delimiter or an edge of the text; a refused candidate
    // does not end the search, so "ends end" gives 5. Capitals do not always lie 0x20 below their
    // small letters: 0xC9 pairs with 0xE9, but 0x9F with 0xFF. In new rows, a hex escape swallows
    // any following hex digit, so a letter from a to f right after one needs a split literal.
    const FindRow rows[] = {
        {"underscore delimits", "under_score", "score", -1, 0, 1, 0, 6},
        {"a longer word is no match", "scores", "score", -1, 0, 1, 0, -1},
        {"match at the very end", "the end", "end", -1, 0, 1, 0, 4},
        {"match at the very start", "end of", "end", -1, 0, 1, 1, 0},
        {"first candidate refused, later accepted", "ends end", "end", -1, 0, 1, 0, 5},
        {"backward skips an embedded one", "end bends", "end", -1, 0, 1, 1, 0},
        {"digits are word characters", "2end", "end", -1, 0, 1, 0, -1},
        {"tab and punctuation delimit", "\tend.", "end", -1, 0, 1, 0, 1},
        {"accented letter is a word character", "caf\xE9", "caf", -1, 0, 1, 0, -1},
        {"accented letter before", "\xE9t\xE9", "t", -1, 0, 1, 0, -1},
        {"no-break space delimits", "a\xA0word", "word", -1, 0, 1, 0, 2},
        {"guillemets delimit", "\xABword\xBB", "word", -1, 0, 1, 0, 1},
        {"en dash delimits", "x\x96word", "word", -1, 0, 1, 0, 2},
        {"curly quotes delimit", "\x93word\x94", "word", -1, 0, 1, 0, 1},
        {"undefined byte delimits", "\x81word", "word", -1, 0, 1, 0, 1},
        {"accented capital found ignoring case", "\xC9T\xC9", "\xE9t\xE9", -1, 0, 1, 0, 0},
        {"y diaeresis and its capital", "x \x9F", "\xFF", -1, 0, 1, 0, 2},
    };
    CheckRows(rows, std::size(rows));
}

TEST_F(FindInTextTest, CodePageOfTheProcessDecidesCaseAndWords)
{
    // 0xB8 is the Cyrillic io in 1251 (capital 0xA8), a cedilla in 1252.
    platform::SetProcessCodePage(1251);
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString("-\xA8"), CString("\xB8"), -1, 0, 1, 0), 1);
    // In 1251 the byte before x is a letter, so x is only part of a word; under 1252 the same byte
    // delimits and x is found at 1.
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString("\xB8x"), CString("x"), -1, 0, 1, 0), -1);
    platform::SetProcessCodePage(1252);
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString("-\xA8"), CString("\xB8"), -1, 0, 1, 0), -1);
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString("\xB8x"), CString("x"), -1, 0, 1, 0), 1);
}

TEST_F(FindInTextTest, LongPatternsAndTexts)
{
    const std::string pattern(100000, 'p');
    const std::string text = "a " + pattern + " b";
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString(text.c_str()), CString(pattern.c_str()), -1, 0, 1, 0),
              2);
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString(text.c_str()), CString(pattern.c_str()), -1, 0, 1, 1),
              2);
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString("short p text"), CString(pattern.c_str()), -1, 0, 0, 1),
              -1);

    // The last four bytes are overwritten, so the size stays 1048576: "end" begins at size - 3,
    // and "x end", one x and a space earlier, at size - 5.
    std::string big(1 << 20, 'x');
    big.replace(big.size() - 4, 4, " end");
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString(big.c_str()), CString("END"), -1, 0, 1, 0),
              static_cast<int>(big.size()) - 3);
    EXPECT_EQ(CFindReplaceSearch::FindInText(CString(big.c_str()), CString("x end"), -1, 1, 0, 1),
              static_cast<int>(big.size()) - 5);
}

TEST_F(FindInTextTest, ReplacingOneMatch)
{
    struct Row {
        const char* id;
        const char* text;
        int index;
        int length;
        const char* replacement;
        const char* expected;
    };
    // A length reaching past the end is cut, so index 2 with length 5 in "abc" replaces just the
    // c; an index beyond the text leaves it unchanged.
    const Row rows[] = {
        {"middle", "one two three", 4, 3, "2", "one 2 three"},
        {"start", "abc", 0, 1, "xy", "xybc"},
        {"end", "abc", 2, 1, "", "ab"},
        {"empty replacement", "a-b", 1, 1, "", "ab"},
        {"replacement holding the pattern", "a", 0, 1, "ab", "ab"},
        {"percent signs are text", "a%sb", 1, 2, "%d", "a%db"},
        {"range cut at the end", "abc", 2, 5, "Z", "abZ"},
        {"index outside", "abc", 9, 1, "Z", "abc"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(
            CFindReplaceSearch::ReplaceInText(CString(r.text), r.index, r.length, CString(r.replacement)),
            CString(r.expected));
    }
}

TEST_F(FindInTextTest, ReplaceEveryMatchGoingOnAfterEachReplacement)
{
    // As Replace All walks a text: matches back to back, a replacement that
    // holds the pattern is not matched again.
    struct Row {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
        int count;
    };
    const Row rows[] = {
        {"aaa", "a", "ab", "ababab", 3},
        {"xxxx", "xx", "x", "xx", 2},
        {"a a a", "a", "", "  ", 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        CString text(r.text);
        int pos = 0;
        int count = 0;
        for (;;) {
            const int i = CFindReplaceSearch::FindInText(text, CString(r.pattern), pos, 1, 0, 0);
            if (i < 0)
                break;
            text = CFindReplaceSearch::ReplaceInText(text, i, CString(r.pattern).GetLength(),
                                                     CString(r.replacement));
            // Continues behind the inserted text. For "aaa" with "ab" the positions run 0, 2, 4, 6
            // and the search from 6 finds nothing. Staying at i would match the new a forever, and
            // adding the pattern's length would skip the second match in "xxxx", where the
            // replacement is shorter.
            pos = i + CString(r.replacement).GetLength();
            ++count;
        }
        EXPECT_EQ(text, CString(r.expected));
        EXPECT_EQ(count, r.count);
    }
}
