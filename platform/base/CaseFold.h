// Case-insensitive comparison of 8-bit text in a code page: letters of the
// code page (accented Latin, Greek, Cyrillic) fold to lower case as well as
// A-Z. The list and combo boxes sort and search their items with it.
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

}  // namespace platform
