// Locales: the locale ids the program meets with their default ANSI code
// pages, the user's default locale, the enumeration of the installed locales,
// and the translation between character sets and code pages. The tables live
// in Locale.cpp; conversion of text stays in CodePage.h.
#pragma once

#include <cstdint>

#include "platform/base/CodePage.h"
#include "platform/base/WinTypes.h"

using LCTYPE = DWORD;

#define LOCALE_NEUTRAL 0x0000
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004
#define LCID_INSTALLED 0x00000001
#define LCID_SUPPORTED 0x00000002
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))

#define TCI_SRCCHARSET 1
#define TCI_SRCCODEPAGE 2
#define CP_SYMBOL 42

struct FONTSIGNATURE {
    DWORD fsUsb[4] = {};
    DWORD fsCsb[2] = {};
};

struct CHARSETINFO {
    UINT ciCharset = 0;
    UINT ciACP = 0;
    FONTSIGNATURE fs;
};
using LPCHARSETINFO = CHARSETINFO*;

// Receives each locale id as eight upper-case hexadecimal digits ("00000409");
// returns FALSE to stop the enumeration.
using LOCALE_ENUMPROC = BOOL (*)(LPTSTR);

// The user's locale. Its code page is always GetACP(): when the code page is
// fixed (KESTRAV_CODEPAGE, SetProcessCodePage) it is the main locale of that
// code page (1252: 0x0409, so tests see 0x0409); otherwise the locale of the
// user's language and territory (platform::LocaleForName of LC_ALL, LC_CTYPE
// or LANG).
LCID GetUserDefaultLCID();

// Locale information as text, with its terminating zero. Only
// LOCALE_IDEFAULTANSICODEPAGE is known ("1252"). LOCALE_NEUTRAL,
// LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT mean the user's locale; a
// locale's sort bits are ignored. Returns the characters written, zero
// included; with cchData 0 the characters needed. 0 for an unknown locale or
// type, or a buffer too small (nothing is written then).
int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPTSTR lpLCData, int cchData);

// Calls the function for every known locale in ascending id order until it
// returns FALSE. dwFlags is LCID_INSTALLED or LCID_SUPPORTED (the same set).
// Unlike Windows, only locales whose ANSI code page is one of 1250..1258 are
// known. FALSE for a null function or other flags.
BOOL EnumSystemLocales(LOCALE_ENUMPROC lpLocaleEnumProc, DWORD dwFlags);

// Character set <-> ANSI code page. As on Windows, lpSrc holds the value
// itself, not its address (see platform::CharsetInfoSource): a character set
// with TCI_SRCCHARSET, a code page with TCI_SRCCODEPAGE. Fills the set, the
// code page and fs.fsCsb (the code-page bit); unlike Windows, fs.fsUsb stays
// zero. FALSE for an unknown value (DEFAULT_CHARSET among them) or flag.
BOOL TranslateCharsetInfo(DWORD* lpSrc, LPCHARSETINFO lpCs, DWORD dwFlags);

namespace platform {

// The locale of a POSIX locale name, among those whose code page is the one
// CodePageForLocale gives the name: the territory's own ("de_AT" 0x0C07),
// else the language's first ("de" 0x0407, "sr_RS@latin" 0x081A), else the
// main locale of that code page (0x0409 for "C", null and unknown languages).
LCID LocaleForName(const char* localeName);

// The source argument of TranslateCharsetInfo for a value.
inline DWORD* CharsetInfoSource(DWORD value)
{
    return reinterpret_cast<DWORD*>(static_cast<uintptr_t>(value));
}

}  // namespace platform
