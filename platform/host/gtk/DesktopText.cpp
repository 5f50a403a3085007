// Clipboard text to and from the desktop: line ends and the code-page choice.
#include "platform/host/gtk/DesktopText.h"

#include <cstdlib>

#include "platform/base/CodePage.h"
#include "platform/base/Locale.h"
#include "platform/base/NumberText.h"

namespace platform::gtkhost {
namespace {

// The enumeration callback gets nothing but the locale's text, so the wanted code page goes in and
// the match comes out through these two; searches must not overlap.
UINT s_nWanted = 0;
LCID s_lcidFound = 0;

BOOL FindLocale(LPTSTR text)
{
    // The id arrives as hexadecimal digits: "00000409" becomes 0x409.
    const auto lcid = static_cast<LCID>(std::strtoul(text, nullptr, 16));
    if (CodePageOfLocale(lcid) != s_nWanted)
        return TRUE;
    s_lcidFound = lcid;
    // FALSE ends the enumeration, which keeps the first match.
    return FALSE;
}

}  // namespace

UINT CodePageOfLocale(LCID lcid)
{
    char text[8] = {};
    if (GetLocaleInfo(lcid, LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text) == 0)
        return GetACP();
    const int codePage = AtoI(text);
    // A locale that reports no positive code page number gets the process's.
    return codePage > 0 ? static_cast<UINT>(codePage) : GetACP();
}

LCID FirstLocaleOfCodePage(UINT codePage)
{
    s_nWanted = codePage;
    // Cleared so that a search without a match answers 0, not the previous result.
    s_lcidFound = 0;
    EnumSystemLocales(FindLocale, LCID_INSTALLED);
    return s_lcidFound;
}

std::string CrLfLines(std::string_view text)
{
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // The test looks at the source, not the output: "a\nb\r\n" becomes "a\r\nb\r\n". A lone CR
        // passes unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            crlf += '\r';
        crlf += text[i];
    }
    return crlf;
}

IncomingText TextFromDesktop(std::string_view utf8)
{
    const std::string crlf = CrLfLines(utf8);
    IncomingText incoming;
    const UINT process = GetACP();
    if (Utf8ToAnsi(crlf, incoming.text, process)) {
        incoming.codePage = process;
    } else {
        incoming.codePage = 0;
        // 0 means that nothing fits yet; the first page that converts the whole text sets it and
        // ends the loop.
        for (UINT codePage = 1250; codePage <= 1258 && incoming.codePage == 0; ++codePage) {
            if (codePage != process && Utf8ToAnsi(crlf, incoming.text, codePage))
                incoming.codePage = codePage;
        }
        if (incoming.codePage == 0) {
            // Converted again because the tries above wrote to the same string; the false answer
            // is accepted here, as some characters are lost.
            Utf8ToAnsi(crlf, incoming.text, process);
            incoming.codePage = process;
        }
    }
    incoming.lcid = FirstLocaleOfCodePage(incoming.codePage);
    return incoming;
}

std::string TextToDesktop(std::string_view text, UINT codePage)
{
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb\r" becomes "a\nb\r".
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    }
    return AnsiToUtf8(lf, codePage);
}

}  // namespace platform::gtkhost
