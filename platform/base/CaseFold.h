// Case-insensitive comparison of 8-bit text in a code page: letters of the
// code page (accented Latin, Greek, Cyrillic) fold to lower case as well as
// A-Z. List boxes sort and search their items with it; combo boxes use the
// A-Z-only key below.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform {

// The lower-case form of a byte in the code page (CP_ACP: the process's);
// bytes without a lower-case form in the same code page stay as they are.
BYTE FoldCaseByte(BYTE ch, UINT codePage = 0);

// <0, 0 or >0 as a sorts before, equal to or after b once both are folded;
// bytes compare as unsigned values, a prefix sorts first.
int CompareFoldedText(LPCTSTR a, LPCTSTR b, UINT codePage = 0);

// True when text begins with prefix, ignoring case in the code page.
bool StartsWithFoldedText(LPCTSTR text, LPCTSTR prefix, UINT codePage = 0);

// <0, 0 or >0 comparing bytes as unsigned values with a-z folded to upper
// case, whatever the code page or locale: the key combo boxes sort and
// search by, so that a search that upper-cases and walks a sorted list
// meets the items in the order it expects.
int CompareUpperAscii(LPCTSTR a, LPCTSTR b);
bool StartsWithUpperAscii(LPCTSTR text, LPCTSTR prefix);

}  // namespace platform
