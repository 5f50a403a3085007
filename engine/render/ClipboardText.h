// Plain text on the clipboard together with the character set it is written
// in, which travels as the clipboard's locale: the in-place text editor's Copy
// and Paste, and the two lookups between a character set and a locale. Shared
// by the shape engine and the view; nothing here knows shapes.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Replaces the clipboard's contents with the text (CF_TEXT, zero-terminated)
// for the window and, when a character set is given and a locale has it, a
// CF_LOCALE block of 4 bytes with that locale; with pszWide also the same
// text as CF_UNICODETEXT (zero-terminated), which keeps the characters that
// one character set cannot. Answers 1 when the text was set; 0 for a null
// text, when the clipboard cannot be opened (another window holds it) or
// emptied, or a text cannot be set. The clipboard is closed again in every
// case, and no block is left behind on a failure.
int CopyTextToClipboard(HWND hWnd, LPCTSTR pszText, const BYTE* pCharset = nullptr,
                        const WCHAR* pszWide = nullptr);

// Reads the clipboard's text into *pText: the bytes of the CF_TEXT block up
// to its first zero, never past the block's size (the data may come from
// another program). With pCharset, also the text's character set: from the
// CF_LOCALE block's low 16 bits when there is one of at least 4 bytes, else
// from the user's default locale; *pCharset is left as it was when that
// locale has no character set. Answers 0 for a null window or string, when
// the clipboard cannot be opened or holds no text (*pText unchanged); 1
// otherwise. The clipboard is closed again in every case.
int PasteTextFromClipboard(HWND hWnd, CString* pText, BYTE* pCharset = nullptr);

// The character set of a locale's default ANSI code page. 0 (and *pCharset
// unchanged) for an unknown locale, a code page without a character set or a
// null pointer.
int CharsetFromLocale(LCID lcid, BYTE* pCharset);

// The first installed locale, in ascending id order, whose default ANSI code
// page is the character set's (ANSI_CHARSET gives 0x0403, the first locale
// with code page 1252). 0 (and *pLcid unchanged) when the set has no code
// page, no locale uses it (SYMBOL_CHARSET) or the pointer is null.
int LocaleFromCharset(BYTE charset, LCID* pLcid);
