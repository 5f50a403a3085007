// MultiByteToWideChar and WideCharToMultiByte for the code pages 1250..1258:
// every byte converts and comes back, letters land where each code page has
// them, undefined bytes fail only under MB_ERR_INVALID_CHARS, sizes and
// terminators follow the calls' contract, and no call writes past a buffer.
#include "platform/base/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the conversions between code page bytes, UTF-16 and UTF-8 in both directions, by round
// trips and against literal tables. The ToWide and ToAnsi helpers make two calls, one for the size
// and one to convert, so that tests of content can compare whole strings. Tests of sizes and
// failures call the functions directly with buffers of their own. The process code page is shared
// state that the last test changes, and the fixture resets it after every test so that it cannot
// reach another.
class WideText : public ::testing::Test {
protected:
    void TearDown() override { platform::SetProcessCodePage(0); }
};

std::u16string ToWide(UINT cp, std::string_view text, DWORD flags = MB_PRECOMPOSED)
{
    // A null buffer of size 0 asks only for the length needed. A failure also returns 0, so a
    // refused conversion and an empty input both come out as an empty string.
    const int n = MultiByteToWideChar(cp, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    if (n > 0)
        MultiByteToWideChar(cp, flags, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string ToAnsi(UINT cp, std::u16string_view text, BOOL* pUsedDefault = nullptr)
{
    const int n =
        WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    // The flag goes only to this second call. When the size is 0 the call is skipped and the
    // caller's flag keeps its earlier value.
    if (n > 0)
        WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                            pUsedDefault);
    return out;
}

}  // namespace

TEST_F(WideText, EveryByteOfEachCodePageComesBack)
{
    std::string all;
    // Starts at 1 to leave the null byte out, which gives 255 bytes.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    for (UINT cp = 1250; cp <= 1258; ++cp) {
        SCOPED_TRACE(cp);
        const std::u16string wide = ToWide(cp, all);
        ASSERT_EQ(wide.size(), all.size()) << "one character a byte, nothing composed";
        // Set to TRUE beforehand, so that the check below shows the call cleared it.
        BOOL bUsedDefault = TRUE;
        // This includes bytes a code page leaves undefined: 0x81 in 1252 becomes U+0081 and must
        // come back as 0x81 without counting as a default.
        EXPECT_EQ(ToAnsi(cp, wide, &bUsedDefault), all);
        EXPECT_FALSE(bUsedDefault);
        for (char16_t ch : wide)
            EXPECT_TRUE(platform::CodePageHolds(cp, ch)) << std::hex << static_cast<int>(ch);
    }
}

TEST_F(WideText, LettersWhereEachCodePageHasThem)
{
    const struct {
        const char* id;
        UINT cp;
        const char* ansi;
        std::u16string wide;
    } rows[] = {
        {"1250 Polish", 1250, "\xB9\xE6\xEA", u"\u0105\u0107\u0119"},
        {"1251 Cyrillic", 1251, "\xC4\xE0", u"\u0414\u0430"},
        {"1252 Western, euro", 1252, "\xE9\x80", u"\u00E9\u20AC"},
        {"1253 Greek", 1253, "\xC1\xE1\xF9", u"\u0391\u03B1\u03C9"},
        {"1254 Turkish", 1254, "\xFD\xF0", u"\u0131\u011F"},
        {"1255 Hebrew", 1255, "\xE0", u"\u05D0"},
        {"1256 Arabic", 1256, "\xC7", u"\u0627"},
        {"1257 Baltic", 1257, "\xE0", u"\u0105"},
        {"1258 Vietnamese", 1258, "\xC3\xEC", u"\u0102\u0301"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // The Vietnamese row gives two characters: its second byte, 0xEC, is a combining acute
        // accent and stays separate from the letter before it, even under MB_PRECOMPOSED.
        EXPECT_EQ(ToWide(row.cp, row.ansi), row.wide);
        EXPECT_EQ(ToAnsi(row.cp, row.wide), row.ansi);
    }
}

TEST_F(WideText, CharactersACodePageLacks)
{
    BOOL bUsedDefault = FALSE;
    EXPECT_EQ(ToAnsi(1252, u"a\u03B1b", &bUsedDefault), "a?b");
    EXPECT_TRUE(bUsedDefault);
    // A surrogate pair is one character: one default byte.
    EXPECT_EQ(ToAnsi(1252, u"x\U0001F600y"), "x?y");
    EXPECT_EQ(ToAnsi(1251, u"\u4E2D"), "?");
    // The caller's default character.
    char out[4] = {};
    const char chDefault[] = "*";
    EXPECT_EQ(WideCharToMultiByte(1253, 0, u"\u0414", 1, out, 4, chDefault, &bUsedDefault), 1);
    EXPECT_EQ(out[0], '*');
    EXPECT_TRUE(bUsedDefault);

    EXPECT_TRUE(platform::CodePageHolds(1253, u'\u03B1'));
    EXPECT_FALSE(platform::CodePageHolds(1252, u'\u03B1'));
    EXPECT_FALSE(platform::CodePageHolds(1258, u'\u4E2D'));
    char ch = 0;
    EXPECT_TRUE(platform::WideToAnsiChar(1251, u'\u0430', ch));
    EXPECT_EQ(ch, '\xE0');
    EXPECT_FALSE(platform::WideToAnsiChar(1250, u'\u0430', ch));
    // The output is written on failure too: the 0xE0 left by the call before is replaced by the
    // default character.
    EXPECT_EQ(ch, '?');
}

TEST_F(WideText, VietnameseLettersOf1258GoOutAsBaseAndToneMark)
{
    // 1258 has no byte for U+1EA0 (A with dot below): A and the combining dot.
    std::string bytes;
    ASSERT_TRUE(platform::CodePageBytes(1258, u'\u1EA0', bytes));
    EXPECT_EQ(bytes, "A\xF2");
    EXPECT_FALSE(platform::CodePageHolds(1258, u'\u1EA0')) << "held means one byte";
    char ch = 0;
    EXPECT_FALSE(platform::WideToAnsiChar(1258, u'\u1EA0', ch)) << "not one byte";
    EXPECT_EQ(ToAnsi(1258, u"\u1EA0"), "A\xF2");
    EXPECT_FALSE(platform::CodePageHolds(1252, u'\u1EA0'));
}

TEST_F(WideText, UndefinedBytesFailOnlyWhenAsked)
{
    // 0x81 is undefined in 1252, 0x98 in 1251, 0xAA in 1253.
    const struct {
        UINT cp;
        const char* text;
        char16_t lenient;
    } rows[] = {{1252, "a\x81", u'\u0081'}, {1251, "a\x98", u'\u0098'}, {1253, "a\xAA", u'\u00AA'}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cp);
        EXPECT_EQ(ToWide(row.cp, row.text), (std::u16string{u'a', row.lenient}));
        WCHAR out[8] = {u'#', u'#', u'#'};
        EXPECT_EQ(MultiByteToWideChar(row.cp, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS, row.text, 2, out, 8), 0);
        EXPECT_EQ(out[0], u'#') << "nothing written";
        // A length of 1 stops before the undefined byte, so the strict flag finds nothing to
        // refuse.
        EXPECT_EQ(MultiByteToWideChar(row.cp, MB_ERR_INVALID_CHARS, row.text, 1, out, 8), 1);
    }
}

TEST_F(WideText, SizesAndTerminators)
{
    const char text[] = "ab\xE9";
    // -1 counts the terminator, in the size asked for and in what is written.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, text, -1, nullptr, 0), 4);
    WCHAR wide[8];
    // The filler shows how far a call wrote: after four units, wide[4] must still hold it.
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_EQ(MultiByteToWideChar(1252, 0, text, -1, wide, 8), 4);
    // The explicit length 4 takes the terminator into the comparison; a view made from the literal
    // alone would end before it.
    EXPECT_EQ(std::u16string_view(wide, 4), std::u16string_view(u"ab\u00E9\0", 4));
    EXPECT_EQ(wide[4], u'#');
    // An explicit length takes no terminator.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, text, 3, wide, 8), 3);
    // A buffer too small: failure, and nothing past it written.
    std::fill(std::begin(wide), std::end(wide), u'#');
    // Three letters and the terminator need 4 units, one more than the 3 offered.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, text, -1, wide, 3), 0);
    EXPECT_EQ(wide[3], u'#');

    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"ab\u00E9", -1, nullptr, 0, nullptr, nullptr), 4);
    char ansi[8];
    std::fill(std::begin(ansi), std::end(ansi), '#');
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"ab\u00E9", -1, ansi, 8, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(ansi, 4), std::string("ab\xE9\0", 4));
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"ab\u00E9", -1, ansi, 2, nullptr, nullptr), 0);
    // 1258's two-byte letters count both bytes.
    EXPECT_EQ(WideCharToMultiByte(1258, 0, u"\u1EA0", 1, nullptr, 0, nullptr, nullptr), 2);

    // Bad arguments and unknown code pages fail.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, nullptr, 3, wide, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, text, 0, wide, 8), 0);
    // Of the negative lengths only -1 has a meaning, that the text ends at its terminator.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, text, -2, wide, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(437, 0, text, 3, wide, 8), 0);
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"a", 1, ansi, 8, nullptr, nullptr), 0);
    // A null buffer is a request for the size only when the size given is 0; with 8 it is an
    // error.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a", 1, nullptr, 8, nullptr, nullptr), 0);
}

TEST_F(WideText, TheProcessCodePageAndUtf8)
{
    platform::SetProcessCodePage(1251);
    // CP_ACP stands for whatever page was set last, so the answer for the same letter changes once
    // 1252 is set below.
    EXPECT_EQ(ToWide(CP_ACP, "\xE0"), u"\u0430");
    EXPECT_EQ(ToAnsi(CP_ACP, u"\u0430"), "\xE0");
    EXPECT_TRUE(platform::CodePageHolds(CP_ACP, u'\u0430'));
    platform::SetProcessCodePage(1252);
    EXPECT_FALSE(platform::CodePageHolds(CP_ACP, u'\u0430'));

    // The second character takes four bytes in UTF-8 and a surrogate pair in UTF-16, so six bytes
    // become three units.
    EXPECT_EQ(ToWide(CP_UTF8, "\xC3\xA9\xF0\x9F\x98\x80"), u"\u00E9\U0001F600");
    EXPECT_EQ(ToAnsi(CP_UTF8, u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");

    std::u16string out;
    EXPECT_TRUE(platform::Utf8ToUtf16("a\xD0\xB0\xE4\xB8\xAD\xF0\x9F\x98\x80", out));
    EXPECT_EQ(out, u"a\u0430\u4E2D\U0001F600");
    // Malformed: a lone continuation, a truncated sequence, an overlong form,
    // a surrogate; each bad byte one replacement, the rest kept.
    EXPECT_FALSE(platform::Utf8ToUtf16("a\x80z", out));
    EXPECT_EQ(out, u"a\uFFFDz");
    EXPECT_FALSE(platform::Utf8ToUtf16("a\xE4\xB8", out));
    // 0xE4 announces three bytes but only two are there, and each of them gets its own
    // replacement.
    EXPECT_EQ(out, u"a\uFFFD\uFFFD");
    EXPECT_FALSE(platform::Utf8ToUtf16("\xC0\xAF", out));
    EXPECT_EQ(out, u"\uFFFD\uFFFD");
    EXPECT_FALSE(platform::Utf8ToUtf16("\xED\xA0\x80", out));
    // These three bytes would spell U+D800, half of a surrogate pair. The call returns false yet
    // still fills the output, one unit for each byte.
    EXPECT_EQ(out.size(), 3u);
}
