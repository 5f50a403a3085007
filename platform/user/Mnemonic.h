// Keyboard mnemonics of control and menu texts: the character after a lone
// '&' ("&&" shows a plain '&'), compared without regard to A-Z case.
// Private to platform/user.
#pragma once

#include "platform/base/String.h"

namespace platform {

// ch with a-z raised to A-Z; other characters unchanged.
char FoldAscii(char ch);

// The character after the first lone '&' of text, folded by FoldAscii; 0 for none
// (a trailing '&' has none).
char MnemonicOf(const CString& text);

}  // namespace platform
