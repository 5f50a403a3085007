// The input method's text on its way to the focus window.
#include "platform/user/UnicodeInput.h"

namespace platform {

void QueueUnicodeText(std::string_view /*utf8*/)
{
}

void QueuePreedit(std::string_view /*utf8*/, int /*nCursor*/)
{
}

bool TakesUnicodeChars(HWND /*hwnd*/)
{
    return false;
}

}  // namespace platform
