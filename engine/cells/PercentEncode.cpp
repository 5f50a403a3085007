// Percent-encoding of exported file names (see PercentEncode.h).
#include "engine/cells/PercentEncode.h"

#include <string>

#include "platform/base/CodePage.h"

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

}  // namespace

CString PercentEncodeFileName(const CString& name)
{
    static const char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = platform::AnsiToUtf8(name.view());
    std::string out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // Unsigned, so that a byte from 0x80 up gives an index from 8 to 15 below; where char is
        // signed, the shift would give a negative one.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else if (c == '/' || c == '\\') {
            out += '/';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    // Only ASCII is left by now, so the result reads the same in the page's ANSI code page.
    return CString(std::string_view(out));
}
