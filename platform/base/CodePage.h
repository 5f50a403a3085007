// Code pages: the process's ANSI code page and conversion between 8-bit text
// and UTF-8. The program's strings are 8-bit; conversion happens only where
// the outside world needs Unicode (file names, GTK, fonts, XML, clipboard).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/String.h"

#define CP_ACP 0
#define CP_UTF8 65001

// Character sets of fonts and text runs.
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define EASTEUROPE_CHARSET 238

// The process's ANSI code page (1250..1258). Chosen once from the user's
// language (LC_ALL, LC_CTYPE, LANG) as Windows does, or from the
// KESTRAV_CODEPAGE variable, which tests set to 1252.
UINT GetACP();

namespace platform {

// Overrides the process's ANSI code page (tests; 0 restores the default).
void SetProcessCodePage(UINT codePage);

// True when the ANSI code page is fixed (by KESTRAV_CODEPAGE or
// SetProcessCodePage) rather than chosen from the user's language.
bool IsCodePageFixed();

// The user's POSIX locale name as the C library finds it (LC_ALL, LC_CTYPE,
// LANG, the first that is set), or null.
const char* UserLocaleName();

// The ANSI code page Windows gives a language: the language part of a POSIX
// locale name ("pl_PL.UTF-8" -> 1250, "sr_RS@latin" -> 1250, "sr_RS" -> 1251);
// 1252 for other languages, "C" and null.
UINT CodePageForLocale(const char* localeName);

// The code page of a character set (TranslateCharsetInfo); 1252 for
// ANSI_CHARSET and for sets without a code page of 1250..1258.
UINT CharsetToCodePage(int charset);

// 8-bit text in a code page (CP_ACP = the process's) to UTF-8. Every byte
// converts: bytes the code page leaves undefined map to U+0080..U+00FF.
std::string AnsiToUtf8(std::string_view text, UINT codePage = CP_ACP);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 to 8-bit text. Returns false when a character has no form in the code
// page (it is written as '?') or the UTF-8 is malformed.
bool Utf8ToAnsi(std::string_view utf8, std::string& out, UINT codePage = CP_ACP);

// A program path (ANSI code page, '\' or '/' separators) as the file system's
// UTF-8 name with '/' separators.
std::string PathToFileSystem(LPCTSTR path);

// A file system name back to a program path; false when the ANSI code page
// cannot hold it (the caller reports the name, never uses a mangled one).
bool PathFromFileSystem(const std::string& fsPath, CString& path);

}  // namespace platform
