// Glyph names for the PostScript fonts: the Adobe glyph list (Unicode value
// -> glyph name), read once from the system's copy of the list, and the
// tables of the Windows code pages 1250 to 1258 that give each byte its
// Unicode value. Together they name the 256 codes of a re-encoded or outline
// font.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Where the list is read from: Debian's aglfn package.
constexpr const char* kPsDefaultGlyphListPath = "/usr/share/aglfn/aglfn.txt";

// The glyph name of a Unicode value: the list's name when it has one (the
// first in ASCII order of the names when it has several), "uniXXXX" (four or
// more upper-case hex digits) for other characters, and an empty text for the
// control characters (U+0000-U+001F, U+007F-U+009F), which no font draws.
// The list is read on first use; a missing, unreadable or oversized file
// leaves it empty, so that every character gets its "uniXXXX" name.
CString PsGlyphNameOfUnicode(DWORD nUnicode);

// The Unicode value of a byte in a Windows code page (1250 to 1258), through
// the platform's code-page conversion. Bytes the code page leaves undefined
// give 0, except for the few positions the encodings fill with a neighbouring
// character (byte 81 of 1252 prints as the Euro sign, as 80 does). False for
// any other code page, which has no table.
bool PsCodePageUnicode(int nCodePage, int nCode, DWORD& nUnicode);

// The glyph name of code 0 to 255 in a code page: the Unicode value's glyph
// name; empty when the code page has no table, the byte is undefined or the
// character is a control character. Writers print an empty name as ".notdef".
CString PsGlyphName(int nCode, int nCodePage);

// Tests: reads the list from another file on next use (null: the default).
void PsResetGlyphList(const char* pszPath = nullptr);
// The number of entries read from the list (reads it when not yet read).
int PsGlyphListSize();
