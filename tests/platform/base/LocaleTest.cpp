// Locales: each locale's ANSI code page as text, the enumeration in ascending
// id order, character sets <-> code pages both ways, and the user's locale
// agreeing with the process's code page.
#include "platform/base/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class LocaleTest : public ::testing::Test {
protected:
    // The user-locale test leaves the process on code page 1251. Without this reset
    // LOCALE_USER_DEFAULT would no longer give 1252 in a test that runs after it.
    void TearDown() override { platform::SetProcessCodePage(0); }
};

// A result of 0 from GetLocaleInfo means the locale is unknown, and it becomes an empty text here.
// That lets the tables write "no code page" as "".
std::string CodePageText(LCID lcid)
{
    char text[16] = {};
    return GetLocaleInfo(lcid, LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text) ? text : "";
}

// The enumeration callback receives only the id text and no context argument, so its results and
// its stopping point have to be globals. Each enumeration must clear the list first.
std::vector<std::string> g_enumerated;
// 0 means no limit: the size is compared after an element has been added, so it is at least 1 and
// never equals 0.
size_t g_stopAfter = 0;

BOOL Collect(LPTSTR idText)
{
    g_enumerated.emplace_back(idText);
    return g_enumerated.size() != g_stopAfter;
}

}  // namespace

TEST_F(LocaleTest, AnsiCodePageOfALocale)
{
    // The low ten bits of a locale id are the language, and the bits above them the variant. Both
    // Serbian rows share language 0x1A, so the code page has to depend on the whole 16-bit id:
    // 0x081A gives 1250 and 0x0C1A gives 1251. A language alone, such as 0x0009, is not accepted
    // as a locale.
    const struct {
        const char* id;
        LCID lcid;
        const char* codePage;  // "" = unknown
    } cases[] = {
        {"en-US", 0x0409, "1252"},
        {"catalan", 0x0403, "1252"},
        {"polish", 0x0415, "1250"},
        {"russian", 0x0419, "1251"},
        {"greek", 0x0408, "1253"},
        {"turkish", 0x041F, "1254"},
        {"hebrew", 0x040D, "1255"},
        {"arabic", 0x0401, "1256"},
        {"lithuanian", 0x0427, "1257"},
        {"vietnamese", 0x042A, "1258"},
        {"serbian-latin", 0x081A, "1250"},
        {"serbian-cyrillic", 0x0C1A, "1251"},
        {"german-phonebook-sort", 0x00010407, "1252"},  // sort bits ignored
        {"user-default", LOCALE_USER_DEFAULT, "1252"},
        {"system-default", LOCALE_SYSTEM_DEFAULT, "1252"},
        {"neutral", LOCALE_NEUTRAL, "1252"},
        {"chinese-not-known", 0x0404, ""},
        {"japanese-not-known", 0x0411, ""},
        {"bare-language-not-a-locale", 0x0009, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CodePageText(c.lcid), c.codePage);
    }
}

TEST_F(LocaleTest, GetLocaleInfoBuffers)
{
    char text[8] = "xxxxxxx";
    // A null buffer with size 0 asks for the space needed: four digits and the terminator make 5.
    // A buffer of 4 is therefore one too small, although the digits alone would fit.
    EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_IDEFAULTANSICODEPAGE, nullptr, 0), 5);
    EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_IDEFAULTANSICODEPAGE, text, 4), 0);
    EXPECT_STREQ(text, "xxxxxxx");  // nothing written when it does not fit
    EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_IDEFAULTANSICODEPAGE, text, 5), 5);
    EXPECT_STREQ(text, "1252");
    // Null is accepted only together with size 0; with any other size the call fails, as it does
    // for a negative size.
    EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_IDEFAULTANSICODEPAGE, nullptr, 5), 0);
    EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_IDEFAULTANSICODEPAGE, text, -1), 0);
    EXPECT_EQ(GetLocaleInfo(0x0409, 0x0002 /* a type not kept */, text, 8), 0);
}

TEST_F(LocaleTest, EnumerationIsAscendingAndComplete)
{
    g_enumerated.clear();
    g_stopAfter = 0;
    // The assertions stop the test here if the enumeration fails or gives too few ids, because
    // front() on an empty list below would be undefined.
    ASSERT_TRUE(EnumSystemLocales(Collect, LCID_INSTALLED));
    ASSERT_GT(g_enumerated.size(), 40u);
    // No id is 0, so the first comparison can pass. The strict comparison also rules out
    // duplicates.
    unsigned long previous = 0;
    for (const std::string& text : g_enumerated) {
        SCOPED_TRACE(text);
        ASSERT_EQ(text.size(), 8u);
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        const unsigned long id = std::strtoul(text.c_str(), nullptr, 16);
        EXPECT_GT(id, previous);
        previous = id;
        EXPECT_NE(CodePageText(static_cast<LCID>(id)), "");  // every enumerated locale is known
    }
    EXPECT_EQ(g_enumerated.front(), "00000401");

    const size_t all = g_enumerated.size();
    g_enumerated.clear();
    // g_stopAfter is still 0, so this pass runs to the end, and the supported locales must be as
    // many as the installed ones.
    EXPECT_TRUE(EnumSystemLocales(Collect, LCID_SUPPORTED));
    EXPECT_EQ(g_enumerated.size(), all);

    g_enumerated.clear();
    // Collect returns FALSE once it has stored the third id. The enumeration itself still returns
    // TRUE, because being stopped by the callback is not a failure.
    g_stopAfter = 3;
    EXPECT_TRUE(EnumSystemLocales(Collect, LCID_INSTALLED));
    EXPECT_EQ(g_enumerated.size(), 3u);  // FALSE from the callback stops it

    EXPECT_FALSE(EnumSystemLocales(nullptr, LCID_INSTALLED));
    EXPECT_FALSE(EnumSystemLocales(Collect, 0));
}

TEST_F(LocaleTest, CharsetAndCodePageTranslateBothWays)
{
    // Each charset pairs with exactly one code page and one bit of fsCsb[0]. The bits do not
    // follow the numeric order of the pages: 1252 has bit 0, while 1250 has bit 1.
    const struct {
        const char* id;
        UINT charset;
        UINT codePage;
        DWORD csb;
    } cases[] = {
        {"ansi", ANSI_CHARSET, 1252, 1u << 0},
        {"easteurope", EASTEUROPE_CHARSET, 1250, 1u << 1},
        {"russian", RUSSIAN_CHARSET, 1251, 1u << 2},
        {"greek", GREEK_CHARSET, 1253, 1u << 3},
        {"turkish", TURKISH_CHARSET, 1254, 1u << 4},
        {"hebrew", HEBREW_CHARSET, 1255, 1u << 5},
        {"arabic", ARABIC_CHARSET, 1256, 1u << 6},
        {"baltic", BALTIC_CHARSET, 1257, 1u << 7},
        {"vietnamese", VIETNAMESE_CHARSET, 1258, 1u << 8},
        {"symbol", SYMBOL_CHARSET, CP_SYMBOL, 1u << 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CHARSETINFO fromSet;
        // The Windows call takes the number itself in its pointer argument, and the flag says
        // whether it is a charset or a code page. CharsetInfoSource turns the number into that
        // argument.
        ASSERT_TRUE(TranslateCharsetInfo(platform::CharsetInfoSource(c.charset), &fromSet, TCI_SRCCHARSET));
        EXPECT_EQ(fromSet.ciCharset, c.charset);
        EXPECT_EQ(fromSet.ciACP, c.codePage);
        EXPECT_EQ(fromSet.fs.fsCsb[0], c.csb);
        CHARSETINFO fromPage;
        ASSERT_TRUE(
            TranslateCharsetInfo(platform::CharsetInfoSource(c.codePage), &fromPage, TCI_SRCCODEPAGE));
        // The code page must lead back to the charset it came from, so no two rows may share a
        // page.
        EXPECT_EQ(fromPage.ciCharset, c.charset);
        EXPECT_EQ(fromPage.ciACP, c.codePage);
    }

    CHARSETINFO info;
    // A marker value, different from the charsets that the calls below name, so a write by a
    // failing call would show.
    info.ciCharset = 77;
    EXPECT_FALSE(TranslateCharsetInfo(platform::CharsetInfoSource(DEFAULT_CHARSET), &info, TCI_SRCCHARSET));
    EXPECT_FALSE(TranslateCharsetInfo(platform::CharsetInfoSource(437), &info, TCI_SRCCODEPAGE));
    // The page is a known one, so it is the source kind, 3, that makes this call fail.
    EXPECT_FALSE(TranslateCharsetInfo(platform::CharsetInfoSource(1252), &info, 3));
    EXPECT_FALSE(TranslateCharsetInfo(platform::CharsetInfoSource(1252), nullptr, TCI_SRCCODEPAGE));
    EXPECT_EQ(info.ciCharset, 77u);  // untouched by the failures
}

TEST_F(LocaleTest, UserLocaleFollowsTheProcessCodePage)
{
    EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);  // the tests fix code page 1252
    // Every page from 1250 to 1258 must have a user locale whose own code page is that same page;
    // otherwise the two would disagree about the same text.
    for (UINT cp = 1250; cp <= 1258; ++cp) {
        SCOPED_TRACE(cp);
        platform::SetProcessCodePage(cp);
        EXPECT_EQ(CodePageText(GetUserDefaultLCID()), std::to_string(cp));
        EXPECT_EQ(CodePageText(LOCALE_USER_DEFAULT), std::to_string(cp));
    }
    // Several locales use 1251, Serbian in Cyrillic among them. The one chosen for the page is
    // Russian, 0x0419.
    platform::SetProcessCodePage(1251);
    EXPECT_EQ(GetUserDefaultLCID(), 0x0419u);
}

TEST_F(LocaleTest, LocaleOfAPosixName)
{
    // A country without an entry falls back to its language, so de_LU gives German, 0x0407. A
    // language without one falls back to 0x0409, as do "C" and the empty name. Letter case is
    // ignored, and the modifier matters: sr_RS gives the Cyrillic locale, sr_RS@latin the Latin
    // one.
    const struct {
        const char* name;
        LCID lcid;
    } cases[] = {
        {"en_US.UTF-8", 0x0409}, {"en_GB.UTF-8", 0x0809},
        {"en", 0x0409},          {"de_AT.UTF-8", 0x0C07},
        {"de_LU.UTF-8", 0x0407}, {"pl_PL.UTF-8", 0x0415},
        {"PL_pl", 0x0415},       {"sr_RS.UTF-8", 0x0C1A},
        {"sr_RS@latin", 0x081A}, {"az_AZ.UTF-8", 0x042C},
        {"vi_VN", 0x042A},       {"C", 0x0409},
        {"POSIX", 0x0409},       {"", 0x0409},
        {"ja_JP.UTF-8", 0x0409}, {"kk_KZ", 0x0409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // LocaleForName and CodePageForLocale must also agree in the fallback cases: ja_JP.UTF-8
        // gives locale 0x0409, so its code page has to be 1252.
        EXPECT_EQ(platform::LocaleForName(c.name), c.lcid);
        // The locale's code page is the one the name gives the process.
        EXPECT_EQ(CodePageText(platform::LocaleForName(c.name)),
                  std::to_string(platform::CodePageForLocale(c.name)));
    }
    // A null name is treated like an empty one and gives the default locale.
    EXPECT_EQ(platform::LocaleForName(nullptr), 0x0409u);
}
