// Upper case and character classes of the bytes of an ANSI code page
// (1250..1258): one table per code page, built once from the code page's
// characters and the Unicode case and classes of a fixed UTF-8 locale, so
// that the result is the same whatever the user's locale. A search that
// ignores case upper-cases both texts with it; CString::MakeUpper keeps
// folding a-z only.
#pragma once

#include "platform/base/CodePage.h"
#include "platform/base/WinTypes.h"

namespace platform {

enum class ByteClass : BYTE { Other, Letter, Digit };

// The upper-case form of a byte in the code page (CP_ACP: the process's);
// the byte itself when its character has no upper case that the code page
// holds as one byte, or when the code page leaves the byte undefined.
BYTE UpperCaseByte(BYTE ch, UINT codePage = CP_ACP);

// Whether the byte's character is a letter, a digit or anything else
// (punctuation, spaces, symbols, undefined bytes).
ByteClass ClassifyByte(BYTE ch, UINT codePage = CP_ACP);

// Every byte of the text upper-cased in the code page; the length stays.
CString UpperCaseText(const CString& text, UINT codePage = CP_ACP);

}  // namespace platform
