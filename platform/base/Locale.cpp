// The locale and character-set tables (see Locale.h). The locales are those
// whose ANSI code page the platform converts (1250..1258), sorted by id, each
// with the POSIX language and territory that choose it as the user's locale.
#include "platform/base/Locale.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

struct LocaleRow {
    LCID id;
    const char* language;   // POSIX language code
    const char* territory;  // POSIX territory code
    UINT codePage;          // default ANSI code page
};

// Ascending ids: EnumSystemLocales and the first-match searches rely on it.
// clang-format off
constexpr LocaleRow kLocales[] = {
    {0x0401, "ar", "SA", 1256}, {0x0402, "bg", "BG", 1251}, {0x0403, "ca", "ES", 1252},
    {0x0405, "cs", "CZ", 1250}, {0x0406, "da", "DK", 1252}, {0x0407, "de", "DE", 1252},
    {0x0408, "el", "GR", 1253}, {0x0409, "en", "US", 1252}, {0x040A, "es", "ES", 1252},
    {0x040B, "fi", "FI", 1252}, {0x040C, "fr", "FR", 1252}, {0x040D, "he", "IL", 1255},
    {0x040E, "hu", "HU", 1250}, {0x040F, "is", "IS", 1252}, {0x0410, "it", "IT", 1252},
    {0x0413, "nl", "NL", 1252}, {0x0414, "nb", "NO", 1252}, {0x0415, "pl", "PL", 1250},
    {0x0416, "pt", "BR", 1252}, {0x0418, "ro", "RO", 1250}, {0x0419, "ru", "RU", 1251},
    {0x041A, "hr", "HR", 1250}, {0x041B, "sk", "SK", 1250}, {0x041C, "sq", "AL", 1250},
    {0x041D, "sv", "SE", 1252}, {0x041F, "tr", "TR", 1254}, {0x0420, "ur", "PK", 1256},
    {0x0421, "id", "ID", 1252}, {0x0422, "uk", "UA", 1251}, {0x0423, "be", "BY", 1251},
    {0x0424, "sl", "SI", 1250}, {0x0425, "et", "EE", 1257}, {0x0426, "lv", "LV", 1257},
    {0x0427, "lt", "LT", 1257}, {0x0429, "fa", "IR", 1256}, {0x042A, "vi", "VN", 1258},
    {0x042C, "az", "AZ", 1254}, {0x042D, "eu", "ES", 1252}, {0x042F, "mk", "MK", 1251},
    {0x0436, "af", "ZA", 1252}, {0x0438, "fo", "FO", 1252}, {0x043E, "ms", "MY", 1252},
    {0x0441, "sw", "KE", 1252}, {0x0456, "gl", "ES", 1252}, {0x0801, "ar", "IQ", 1256},
    {0x0807, "de", "CH", 1252}, {0x0809, "en", "GB", 1252}, {0x080A, "es", "MX", 1252},
    {0x080C, "fr", "BE", 1252}, {0x0810, "it", "CH", 1252}, {0x0813, "nl", "BE", 1252},
    {0x0814, "nn", "NO", 1252}, {0x0816, "pt", "PT", 1252}, {0x081A, "sr", "RS", 1250},
    {0x081D, "sv", "FI", 1252}, {0x082C, "az", "AZ", 1251}, {0x0C01, "ar", "EG", 1256},
    {0x0C07, "de", "AT", 1252}, {0x0C09, "en", "AU", 1252}, {0x0C0A, "es", "ES", 1252},
    {0x0C0C, "fr", "CA", 1252}, {0x0C1A, "sr", "RS", 1251}, {0x1009, "en", "CA", 1252},
    {0x100C, "fr", "CH", 1252}, {0x1409, "en", "NZ", 1252}, {0x141A, "bs", "BA", 1250},
    {0x1809, "en", "IE", 1252},
};
// clang-format on

constexpr bool IsAscending()
{
    // Equal neighbours fail as well, so the check also rules out duplicate ids.
    for (size_t i = 1; i < std::size(kLocales); ++i) {
        if (kLocales[i - 1].id >= kLocales[i].id)
            return false;
    }
    return true;
}
static_assert(IsAscending(), "the locale table is sorted by id");

// Also the fallback of MainLocaleOf for 1252 and for code pages without a case there.
constexpr LCID kEnglishUS = 0x0409;

// The locale a fixed code page stands for: the one whose users the code page
// was made for.
LCID MainLocaleOf(UINT codePage)
{
    // Each id returned here has a row in kLocales with the same code page, so FindLocale succeeds
    // on the result.
    switch (codePage) {
    case 1250:
        return 0x0405;
    case 1251:
        return 0x0419;
    case 1253:
        return 0x0408;
    case 1254:
        return 0x041F;
    case 1255:
        return 0x040D;
    case 1256:
        return 0x0401;
    case 1257:
        return 0x0427;
    case 1258:
        return 0x042A;
    default:
        return kEnglishUS;
    }
}

// Compares only the language identifier, the low 16 bits, so a sort order in the upper bits is
// ignored: 0x00010407 finds the row 0x0407. The sublanguage must match exactly; there is no
// fallback to another row of the same language.
const LocaleRow* FindLocale(LCID id)
{
    const WORD language = LANGIDFROMLCID(id);
    for (const LocaleRow& row : kLocales) {
        if (row.id == language)
            return &row;
    }
    return nullptr;
}

// "pl_PL.UTF-8" -> "pl", "PL"; "sr_RS@latin" -> "sr", "RS".
void SplitLocaleName(const char* name, std::string& language, std::string& territory)
{
    // The name must not be null, and both results are appended to, so the caller passes empty
    // strings. Case is folded for ASCII letters only, without the C library's locale, to match the
    // spelling in kLocales.
    const char* p = name;
    for (; *p && *p != '_' && *p != '-' && *p != '.' && *p != '@'; ++p)
        language += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    // Without a territory separator the territory stays empty, as for "pl.UTF-8", and the search
    // then settles for the language's first row.
    if (*p == '_' || *p == '-') {
        for (++p; *p && *p != '.' && *p != '@'; ++p)
            territory += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
    }
}

// The locale of a language and territory with a code page: the territory's
// own when there is one, else the language's first; 0 when none.
LCID LocaleOfLanguage(const std::string& language, const std::string& territory, UINT codePage)
{
    // The code page tells apart rows with the same language and territory: "sr", "RS" gives 0x081A
    // with 1250 and 0x0C1A with 1251. An unlisted territory falls back, so "de", "LU" with 1252
    // gives 0x0407.
    LCID first = 0;
    for (const LocaleRow& row : kLocales) {
        if (row.codePage != codePage || language != row.language)
            continue;
        if (territory == row.territory)
            return row.id;
        // Keeps the lowest matching id, since the rows ascend; the loop goes on because an exact
        // territory may still follow.
        if (!first)
            first = row.id;
    }
    return first;
}

// Ties a GDI character set to its code page and its font signature bit; TranslateCharsetInfo
// searches it by either of the first two.
struct CharsetRow {
    UINT charset;
    UINT codePage;
    DWORD codePageBit;  // FONTSIGNATURE::fsCsb[0]
};

constexpr CharsetRow kCharsets[] = {
    {ANSI_CHARSET, 1252, 1u << 0},       {EASTEUROPE_CHARSET, 1250, 1u << 1},
    {RUSSIAN_CHARSET, 1251, 1u << 2},    {GREEK_CHARSET, 1253, 1u << 3},
    {TURKISH_CHARSET, 1254, 1u << 4},    {HEBREW_CHARSET, 1255, 1u << 5},
    {ARABIC_CHARSET, 1256, 1u << 6},     {BALTIC_CHARSET, 1257, 1u << 7},
    {VIETNAMESE_CHARSET, 1258, 1u << 8}, {SYMBOL_CHARSET, CP_SYMBOL, 1u << 31},
};

}  // namespace

// A fixed code page takes precedence over the user's locale name. Both branches yield an id listed
// in kLocales, which GetLocaleInfo relies on when it resolves the default locales.
LCID GetUserDefaultLCID()
{
    if (platform::IsCodePageFixed())
        return MainLocaleOf(GetACP());
    return platform::LocaleForName(platform::UserLocaleName());
}

// Answers just the default ANSI code page, as decimal text. The result counts characters including
// the terminating null, and 0 means failure; a cchData of 0 asks for the size needed, and lpLCData
// may then be null.
int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPTSTR lpLCData, int cchData)
{
    if (LCType != LOCALE_IDEFAULTANSICODEPAGE || cchData < 0 || (cchData > 0 && !lpLCData))
        return 0;
    // These placeholder ids have no row of their own, so they must be replaced before the lookup.
    if (Locale == LOCALE_NEUTRAL || Locale == LOCALE_USER_DEFAULT || Locale == LOCALE_SYSTEM_DEFAULT)
        Locale = GetUserDefaultLCID();
    const LocaleRow* row = FindLocale(Locale);
    if (!row)
        return 0;
    const std::string text = std::to_string(row->codePage);
    // "1252" needs 4 + 1 = 5 characters.
    const int needed = static_cast<int>(text.size()) + 1;
    if (cchData == 0)
        return needed;
    // A buffer that is too small is left untouched rather than given a cut-off number.
    if (cchData < needed)
        return 0;
    std::memcpy(lpLCData, text.c_str(), static_cast<size_t>(needed));
    return needed;
}

// Both accepted flags list the same table, in ascending id order. A callback that stops the
// enumeration early still leaves the result TRUE.
BOOL EnumSystemLocales(LOCALE_ENUMPROC lpLocaleEnumProc, DWORD dwFlags)
{
    if (!lpLocaleEnumProc || (dwFlags != LCID_INSTALLED && dwFlags != LCID_SUPPORTED))
        return FALSE;
    for (const LocaleRow& row : kLocales) {
        // Eight hex digits and the null: 0x0409 becomes "00000409". The buffer lives for one pass
        // of the loop, so a callback that wants to keep the text must copy it.
        char text[9];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(row.id));
        if (!lpLocaleEnumProc(text))
            break;
    }
    return TRUE;
}

BOOL TranslateCharsetInfo(DWORD* lpSrc, LPCHARSETINFO lpCs, DWORD dwFlags)
{
    if (!lpCs || (dwFlags != TCI_SRCCHARSET && dwFlags != TCI_SRCCODEPAGE))
        return FALSE;
    // With both accepted flags the pointer argument carries the character set or code page number
    // itself, so it is converted back and never dereferenced.
    const auto value = reinterpret_cast<uintptr_t>(lpSrc);
    for (const CharsetRow& row : kCharsets) {
        // Code page 1251, for example, stops at the RUSSIAN_CHARSET row and reports bit 2, the
        // value 4, in fsCsb[0]. When no row matches, lpCs is left as it was.
        if ((dwFlags == TCI_SRCCHARSET ? row.charset : row.codePage) != value)
            continue;
        *lpCs = CHARSETINFO();
        lpCs->ciCharset = row.charset;
        lpCs->ciACP = row.codePage;
        lpCs->fs.fsCsb[0] = row.codePageBit;
        return TRUE;
    }
    return FALSE;
}

namespace platform {

// The code page is settled first and the locale then chosen among the rows that use it, so the two
// agree. A null name skips the search and gives the code page's main locale, as does a language
// with no row for that page.
LCID LocaleForName(const char* localeName)
{
    const UINT codePage = CodePageForLocale(localeName);
    if (localeName) {
        std::string language, territory;
        SplitLocaleName(localeName, language, territory);
        if (LCID id = LocaleOfLanguage(language, territory, codePage))
            return id;
    }
    return MainLocaleOf(codePage);
}

}  // namespace platform
