// Clipboard text between the editor's 8-bit runs, each in the code page of
// its character set, and Unicode: the Unicode text of a block, the text cut
// into stretches that one character set each can hold, and line ends made
// CR LF for the clipboard.
#pragma once

#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

struct CTextSegment {
    CString strText;  // in the code page of nCharSet
    BYTE nCharSet = 0;
};

// The UTF-16 text of a CF_UNICODETEXT block up to its first zero, never past
// the block's size (the data may come from another program).
std::u16string UnicodeTextOfBlock(HGLOBAL hBlock);

// The text in stretches of one character set each: a character stays in the
// stretch's set when that holds it, else goes to nPreferred, else to the
// first of the sets with a code page that holds it; one held by none becomes
// '?' in the stretch's set. Neighbouring stretches of one set are one.
std::vector<CTextSegment> SplitByCharset(const std::u16string& text, BYTE nPreferred);

// Every line end (LF, CR or CR LF) as CR LF.
CString WithCrLf(const CString& strText);
std::u16string WithCrLf(const std::u16string& text);
