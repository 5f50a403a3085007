// Text between the process's clipboard and the desktop's: the desktop's is
// UTF-8 with LF line ends; ours is 8-bit in a code page with CR LF, and
// CF_LOCALE says which code page. Incoming text keeps every character it can:
// the process's code page when that holds them all, else the first of
// 1250..1258 that does, else the process's with '?'.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace platform::gtkhost {

struct IncomingText {
    std::string text;   // CR LF line ends, in codePage
    UINT codePage = 0;  // as chosen
    LCID lcid = 0;      // the first locale of that code page, for CF_LOCALE
};

// LF line ends made CR LF (a CR LF stays as it is).
std::string CrLfLines(std::string_view text);
IncomingText TextFromDesktop(std::string_view utf8);
// Our text in a code page as the desktop wants it (LF line ends, UTF-8).
std::string TextToDesktop(std::string_view text, UINT codePage);
// The code page of a CF_LOCALE locale; the process's for an unknown one.
UINT CodePageOfLocale(LCID lcid);
// The first locale, in id order, whose code page it is; 0 when none.
LCID FirstLocaleOfCodePage(UINT codePage);

}  // namespace platform::gtkhost
