// One byte of an 8-bit code page through iconv, shared by the code-page
// tables of the 8-bit and the UTF-16 conversions. Private to platform/base.
#pragma once

#include <iconv.h>

namespace platform::detail {

// The character a byte stands for in the converter's code page (cd converts
// to UTF-32LE); 0 when the code page leaves it undefined or gives more than
// one character for it.
char32_t ConvertByte(iconv_t cd, unsigned char byte);

}  // namespace platform::detail
