// Win32's conversions between 8-bit text in a code page and UTF-16, for the
// code pages 1250..1258 (and CP_ACP, the process's; CP_UTF8 too), through
// iconv. Every byte is one character both ways (MB_PRECOMPOSED composes
// nothing), so text read in writes back as the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/CodePage.h"
#include "platform/base/WinTypes.h"

#define MB_PRECOMPOSED 0x00000001u
#define MB_ERR_INVALID_CHARS 0x00000008u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

// 8-bit text to UTF-16. cbMultiByte -1: up to and with the terminating zero.
// cchWideChar 0: the units needed. Returns the units written; 0 on failure:
// an unknown code page, a buffer too small, or with MB_ERR_INVALID_CHARS a
// byte the code page leaves undefined (nothing is written then).
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

// UTF-16 to 8-bit text. cchWideChar -1: up to and with the terminating zero.
// cbMultiByte 0: the bytes needed. A character the code page lacks becomes
// lpDefaultChar's first byte ('?' when null) and sets *lpUsedDefaultChar.
// Returns the bytes written; 0 on failure (an unknown code page, a buffer too
// small).
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar, BOOL* lpUsedDefaultChar);

namespace platform {

// Whether a code page (1250..1258, CP_ACP) holds the character as one byte,
// so that it reads back as itself and text keeps a byte a character.
bool CodePageHolds(UINT codePage, WCHAR ch);

// The character's bytes in a code page: one, or two for a Vietnamese letter
// that 1258 writes as its base and tone mark; false (and "?") when the code
// page lacks it.
bool CodePageBytes(UINT codePage, WCHAR ch, std::string& out);

// The character as one byte of a code page; false (and '?') when the code
// page lacks it or needs two bytes for it.
bool WideToAnsiChar(UINT codePage, WCHAR ch, char& out);

// UTF-8 to UTF-16; false when the UTF-8 is malformed (bad sequences become
// U+FFFD).
bool Utf8ToUtf16(std::string_view utf8, std::u16string& out);

}  // namespace platform
