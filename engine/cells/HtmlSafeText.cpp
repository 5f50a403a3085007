// Escaping for HTML and the script-scheme test (see HtmlSafeText.h).
#include "engine/cells/HtmlSafeText.h"

#include "platform/os/Address.h"

CString HtmlEscapeAttribute(const CString& text)
{
    std::string out;
    out.reserve(text.str().size());
    for (char c : text.view()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return CString(std::string_view(out));
}

bool IsScriptAddress(const CString& address)
{
    std::string_view rest = address.view();
    // Leading C0 controls and blanks: what a browser strips first.
    while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= 0x20)
        rest.remove_prefix(1);
    std::string folded;
    folded.reserve(rest.size());
    for (char c : rest) {
        if (c != '\t' && c != '\r' && c != '\n')
            folded += c;
    }
    const CString scheme = platform::UrlScheme(CString(std::string_view(folded)));
    return scheme == "javascript" || scheme == "vbscript" || scheme == "data";
}
