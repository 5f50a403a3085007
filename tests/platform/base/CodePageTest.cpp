// Code pages: every byte of every supported code page survives a round trip
// through UTF-8, undefined bytes become U+0080..U+00FF, and characters a code
// page lacks are reported.
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Restores the process code page whatever a test set.
class CodePageTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early. The setting is process-wide, so a leftover
    // 1251 would change the results of later tests that pass no code page.
    void TearDown() override { platform::SetProcessCodePage(0); }
};

}  // namespace

TEST_F(CodePageTest, EveryByteRoundTripsThroughEachCodePage)
{
    // Includes byte 0, so both conversions must go by the string's length and not stop at a
    // terminator.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (UINT cp = 1250; cp <= 1258; ++cp) {
        SCOPED_TRACE(cp);
        std::string utf8 = platform::AnsiToUtf8(all, cp);
        std::string back;
        // True means that no character had to be replaced, which covers the undefined bytes too,
        // since they come back from U+0080..U+00FF.
        EXPECT_TRUE(platform::Utf8ToAnsi(utf8, back, cp));
        EXPECT_EQ(back, all);
    }
}

TEST_F(CodePageTest, KnownCharacters)
{
    const struct {
        const char* id;
        UINT cp;
        const char* ansi;
        const char* utf8;
    } cases[] = {
        {"euro-1252", 1252, "\x80", "\u20ac"},
        {"e-acute-1252", 1252, "caf\xe9", "caf\u00e9"},
        {"undefined-1252", 1252, "\x81\x8d\x8f\x90\x9d", "\u0081\u008d\u008f\u0090\u009d"},
        {"c-caron-1250", 1250, "\xe8", "\u010d"},
        {"cyrillic-1251", 1251, "\xc0\xff", "\u0410\u044f"},
        {"undefined-1251", 1251, "\x98", "\u0098"},
        {"greek-1253", 1253, "\xe1", "\u03b1"},
        {"s-cedilla-1254", 1254, "\xfe", "\u015f"},
        {"alef-1255", 1255, "\xe0", "\u05d0"},
        {"arabic-1256", 1256, "\xc7", "\u0627"},
        {"baltic-1257", 1257, "\xe0", "\u0105"},
        {"tone-mark-1258", 1258, "a\xec", "a\u0301"},  // never composed
    };
    // Each pair is checked in both directions, so a row must be an exact one-to-one spelling, not
    // just a text that converts one way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(platform::AnsiToUtf8(c.ansi, c.cp), c.utf8);
        std::string back;
        EXPECT_TRUE(platform::Utf8ToAnsi(c.utf8, back, c.cp));
        EXPECT_EQ(back, c.ansi);
    }
}

TEST_F(CodePageTest, MissingAndMalformedCharactersAreReported)
{
    const struct {
        const char* id;
        UINT cp;
        std::string utf8;
        const char* ansi;
    } cases[] = {
        {"cyrillic-in-1252", 1252, "a\u0416b", "a?b"},
        {"euro-in-1252-ok", 1252, "\u20ac", "\x80"},
        {"truncated", 1252, "x\xc3", "x?"},
        {"overlong", 1252, "\xc0\xaf", "??"},
        {"surrogate", 1252, "\xed\xa0\x80", "???"},
        {"stray-continuation", 1250, "\x80z", "?z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string out;
        bool ok = platform::Utf8ToAnsi(c.utf8, out, c.cp);
        // The id carries the expected result: a row succeeds only if its id contains "-ok".
        // Renaming a row can therefore change what it checks.
        EXPECT_EQ(ok, std::string(c.id).find("-ok") != std::string::npos);
        EXPECT_EQ(out, c.ansi);
    }
}

TEST_F(CodePageTest, VietnameseLettersDecompose)
{
    // U+1ED1 (o with circumflex and acute) has no single byte in 1258: it is
    // written as o-circumflex followed by the acute tone mark.
    std::string out;
    // Splitting off the tone mark loses nothing, so the conversion still reports success.
    EXPECT_TRUE(platform::Utf8ToAnsi("\u1ed1", out, 1258));
    EXPECT_EQ(out, "\xf4\xec");
}

TEST_F(CodePageTest, ProcessCodePageDrivesCpAcp)
{
    EXPECT_EQ(GetACP(), 1252u);  // the test programs set KESTRAV_CODEPAGE=1252
    platform::SetProcessCodePage(1251);
    EXPECT_EQ(GetACP(), 1251u);
    // Without a code page argument the conversion uses the process setting: 0xC0 is U+0410 under
    // 1251 and U+00C0 under 1252.
    EXPECT_EQ(platform::AnsiToUtf8("\xc0"), "\u0410");
    // Zero removes the choice made above, and the page from the environment, 1252, applies again.
    platform::SetProcessCodePage(0);
    EXPECT_EQ(platform::AnsiToUtf8("\xc0"), "\u00c0");
}

TEST_F(CodePageTest, CharsetsChooseCodePages)
{
    EXPECT_EQ(platform::CharsetToCodePage(ANSI_CHARSET), 1252u);
    EXPECT_EQ(platform::CharsetToCodePage(EASTEUROPE_CHARSET), 1250u);
    EXPECT_EQ(platform::CharsetToCodePage(RUSSIAN_CHARSET), 1251u);
    EXPECT_EQ(platform::CharsetToCodePage(VIETNAMESE_CHARSET), 1258u);
    // A charset that is not recognised falls back to 1252.
    EXPECT_EQ(platform::CharsetToCodePage(12345), 1252u);
}

TEST_F(CodePageTest, PathsConvertSeparatorsAndRefuseUnrepresentableNames)
{
    // Backslashes turn into slashes and the drive prefix is kept, while the bytes are read in the
    // process code page, 1252 at this point.
    EXPECT_EQ(platform::PathToFileSystem("C:\\maps\\caf\xe9.tvd"), "C:/maps/caf\u00e9.tvd");
    CString path;
    ASSERT_TRUE(platform::PathFromFileSystem("/tmp/caf\u00e9.tvd", path));
    EXPECT_EQ(path, "/tmp/caf\xe9.tvd");
    // The name is refused rather than given a question mark, which would make it the name of a
    // different file. The same name succeeds below once 1251 can hold the letter as 0xC6.
    EXPECT_FALSE(platform::PathFromFileSystem("/tmp/\u0416.tvd", path));
    platform::SetProcessCodePage(1251);
    ASSERT_TRUE(platform::PathFromFileSystem("/tmp/\u0416.tvd", path));
    EXPECT_EQ(path, "/tmp/\xc6.tvd");
}

TEST_F(CodePageTest, LanguageChoosesTheAnsiCodePage)
{
    // The language decides, not the encoding suffix. Serbian also depends on the script: both
    // "@latin" and "-Latn-" give 1250, plain Serbian gives 1251. Null, empty and unlisted
    // languages give 1252.
    const struct {
        const char* locale;
        UINT cp;
    } cases[] = {
        {"pl_PL.UTF-8", 1250}, {"cs_CZ", 1250},       {"sr_RS@latin", 1250},
        {"sr-Latn-RS", 1250},  {"sr_RS.UTF-8", 1251}, {"ru_RU.UTF-8", 1251},
        {"uk", 1251},          {"el_GR.UTF-8", 1253}, {"tr_TR", 1254},
        {"he_IL.UTF-8", 1255}, {"fa_IR", 1256},       {"lv_LV", 1257},
        {"vi_VN", 1258},       {"de_DE.UTF-8", 1252}, {"C", 1252},
        {"POSIX", 1252},       {"C.UTF-8", 1252},     {"", 1252},
        {nullptr, 1252},       {"cy_GB", 1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale ? c.locale : "(null)");
        EXPECT_EQ(platform::CodePageForLocale(c.locale), c.cp);
    }
}
