// The mnemonic of a text: the character after the first lone '&', A-Z case
// folded; "&&" is a plain '&' and a trailing '&' gives none.
#include <gtest/gtest.h>

#include "platform/user/Mnemonic.h"

namespace {

TEST(Mnemonic, CharacterAfterTheFirstLoneAmpersand)
{
    struct Case {
        const char* id;
        const char* text;
        char expected;
    };
    const Case cases[] = {
        {"none", "File", 0},
        {"empty", "", 0},
        {"first-letter", "&File", 'F'},
        {"lower-case-folded", "E&xit", 'X'},
        {"digit-unchanged", "&1 recent", '1'},
        {"double-is-plain", "Fish && Chips", 0},
        {"double-then-lone", "a&&&b", 'B'},
        {"first-of-two", "&one &two", 'O'},
        {"trailing", "end&", 0},
        {"lone-ampersand", "&", 0},
        {"space", "a& b", ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(platform::MnemonicOf(c.text), c.expected);
    }
}

TEST(Mnemonic, FoldAsciiRaisesOnlyAToZ)
{
    EXPECT_EQ(platform::FoldAscii('a'), 'A');
    EXPECT_EQ(platform::FoldAscii('z'), 'Z');
    EXPECT_EQ(platform::FoldAscii('Q'), 'Q');
    EXPECT_EQ(platform::FoldAscii('&'), '&');
    EXPECT_EQ(platform::FoldAscii('\xE9'), '\xE9');
}

}  // namespace
