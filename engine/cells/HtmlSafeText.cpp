// Escaping for HTML and the script-scheme test (see HtmlSafeText.h).
#include "engine/cells/HtmlSafeText.h"

#include "platform/os/Address.h"

namespace {

// The entity of a byte that HTML reads as markup; null for any other. The
// apostrophe's only with bApostrophe (single-quoted attribute values).
const char* HtmlEntity(char c, bool bApostrophe)
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return bApostrophe ? "&#39;" : nullptr;
    default:
        return nullptr;
    }
}

void AppendEscaped(std::string_view text, std::string& out, bool bApostrophe)
{
    size_t nPlain = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (const char* pszEntity = HtmlEntity(text[i], bApostrophe)) {
            out.append(text.data() + nPlain, i - nPlain);
            out += pszEntity;
            nPlain = i + 1;
        }
    }
    out.append(text.data() + nPlain, text.size() - nPlain);
}

}  // namespace

CString HtmlEscapeAttribute(const CString& text)
{
    std::string out;
    out.reserve(text.str().size());
    AppendEscaped(text.view(), out, true);
    return CString(std::string_view(out));
}

void HtmlEscapeText(std::string_view text, std::string& out)
{
    AppendEscaped(text, out, false);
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
