// Text helpers of the writers and commands (see TextUtil.h).
#include "engine/cells/TextUtil.h"

#include "platform/base/StringArray.h"

namespace {

// Rewrites and takes apart text: it escapes for HTML, RTF and ampersands, splits lines, finds a
// web address and looks up help topics. Functions that take a CString by plain reference change
// the caller's text in place. The RTF functions come in pairs, where the one returning a CString
// wraps the one that appends to a std::string, and the text form passes the bytes that need
// escaping to the character form.
bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// What ends a web address, and what may stand before one.
bool IsWordSeparator(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

struct HelpTopic {
    int id;
    const char* topic;
};

constexpr HelpTopic kHelpTopics[] = {
    {2, "::/HelpHtml/Settings.html#Default"},
    {3, "::/HelpHtml/Settings.html#FilePaths"},
    {4, "::/HelpHtml/Settings.html#Internet"},
    {5, "::/HelpHtml/Settings.html#Miscellaneous"},
    {8, "::/HelpHtml/Files.html#EPS"},
    {10, "::/HelpHtml/ObjPropertiesVisual.html#FillShadowDialog"},
    {11, "::/HelpHtml/DocProperties.html#PrGeneral"},
    {12, "::/HelpHtml/DocProperties.html#PrPage"},
    {13, "::/HelpHtml/DocProperties.html#PrSettings"},
    {14, "::/HelpHtml/DocProperties.html#PrPrinting"},
    {16, "::/HelpHtml/Internet.html#HTML"},
    {17, "::/HelpHtml/Files.html#PictureDialog"},
    {19, "::/HelpHtml/Internet.html#LinksDialog"},
    {25, "::/HelpHtml/ObjPropertiesVisual.html#LinePropDialog"},
    {27, "::/HelpHtml/Outline.html#OutlineDialog"},
    {32, "::/HelpHtml/Drawing.html#GridDialog"},
    {35, "::/HelpHtml/TextProperties.html#TextPropDialog"},
    {36, "::/HelpHtml/TextProperties.html#Paragraph"},
    {37, "::/HelpHtml/TextProperties.html#TextBlock"},
};

// What RTF takes as it stands: printable 7-bit ASCII other than the three
// characters RTF reads as markup.
bool IsRtfPlain(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x80 && byte != '\\' && byte != '{' && byte != '}';
}

constexpr const char* kUrlPrefixes[] = {"http://", "https://", "www.",      "mailto:", "ftp://",
                                        "news:",   "file://",  "gopher://", "telnet:", "wais:"};

}  // namespace

CString TextToHtml(const CString& text)
{
    CString html(text);
    html.Replace("\n", "<BR>");
    return html;
}

int PointSizeToHtmlFontSize(int pointSize)
{
    // The bounds mix < and <=; in whole points the steps are up to 6, 7-8, 9-10, 11-12, 13-16,
    // 17-29, and 30 or more.
    if (pointSize < 7)
        return 1;
    if (pointSize < 9)
        return 2;
    if (pointSize <= 10)
        return 3;
    if (pointSize < 13)
        return 4;
    if (pointSize <= 16)
        return 5;
    if (pointSize < 30)
        return 6;
    return 7;
}

CString RtfEscapeChar(TCHAR ch)
{
    std::string rtf;
    RtfEscapeChar(ch, rtf);
    return CString(std::string_view(rtf));
}

void RtfEscapeChar(TCHAR ch, std::string& out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // The unsigned copy keeps bytes from 0x80 up from turning negative, which would index kHex out
    // of range below.
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (IsRtfPlain(byte)) {
        out += ch;
        return;
    }
    switch (ch) {
    case '\n':
        // The blank ends the control word: without it a following letter or
        // digit would be read as part of "\par" and the text after the line
        // break would be lost. The same holds for "\tab".
        out += "\\par ";
        return;
    case '\t':
        out += "\\tab ";
        return;
    case '\\':
    case '{':
    case '}':
        out += '\\';
        out += ch;
        return;
    default:
        // Other control characters and the high bytes become two hex digits: 0xE9 gives \'e9.
        out += "\\'";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
        return;
    }
}

CString RtfEscapeText(const CString& text)
{
    std::string rtf;
    rtf.reserve(text.str().size());
    RtfEscapeText(text.view(), rtf);
    return CString(std::string_view(rtf));
}

void RtfEscapeText(std::string_view text, std::string& out)
{
    // Start of the plain run not yet copied. For "a{b" the brace at 1 first flushes "a", then adds
    // "\{" and moves the start to 2; the append after the loop brings "b".
    size_t nPlain = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (IsRtfPlain(static_cast<unsigned char>(text[i])))
            continue;
        out.append(text.data() + nPlain, i - nPlain);
        RtfEscapeChar(text[i], out);
        nPlain = i + 1;
    }
    out.append(text.data() + nPlain, text.size() - nPlain);
}

int EscapeAmpersands(CString& text)
{
    // Returns the new length, not the number of replacements: "A&B" becomes "A&&B" and gives 4.
    text.Replace("&", "&&");
    return text.GetLength();
}

int CountLeadingBlanks(const CString& text, int start)
{
    // A start equal to the length is also out of range, so an empty text gives -1 for any start.
    if (start < 0 || start >= text.GetLength())
        return -1;
    int end = start;
    while (end < text.GetLength() && IsBlankOrTab(text[end]))
        ++end;
    // Blanks that reach the end of the text count as 0: from 0, "  x" gives 2 but "  " gives 0.
    return end < text.GetLength() ? end - start : 0;
}

CString GetTextInBraces(const CString& text)
{
    const int open = text.Find('{');
    if (open < 0)
        return CString();
    // Takes the first closing brace after the opening one, without nesting: "{a{b}c}" gives "a{b".
    // An empty result means either no pair or nothing between the braces.
    const int close = text.Find('}', open + 1);
    if (close < 0)
        return CString();
    return text.Mid(open + 1, close - open - 1);
}

int FindUrlInText(CString& text)
{
    // Only the search uses the lower-case copy; its positions index the original, so the address
    // found keeps its case.
    CString lower(text);
    lower.MakeLower();
    for (const char* prefix : kUrlPrefixes) {
        const int prefixLength = CString(prefix).GetLength();
        int from = 0;
        for (;;) {
            const int at = lower.Find(prefix, from);
            if (at < 0)
                break;
            if (at > 0 && !IsWordSeparator(text[at - 1])) {
                // Inside a word: look again after its first character.
                from = at + 1;
                continue;
            }
            int end = at;
            while (end < text.GetLength() && !IsWordSeparator(text[end]))
                ++end;
            // A bare prefix before a separator gives nothing for this prefix;
            // a bare prefix at the very end of the text is still taken.
            if (end < text.GetLength() && end - at <= prefixLength)
                break;
            text = text.Mid(at, end - at);
            return 1;
        }
    }
    return 0;
}

CString GetHelpTopicForPage(int helpContextId)
{
    for (const HelpTopic& entry : kHelpTopics) {
        if (entry.id == helpContextId)
            return CString(entry.topic);
    }
    return CString();
}

int SplitAtSeparator(CString& text, CStringArray& lines, LPCTSTR separator)
{
    // Pairs must go first, or "\r\n" would turn into two line ends. Afterwards no '\n' is left, so
    // a separator containing one is never found.
    text.Replace("\r\n", "\r");
    text.Replace('\n', '\r');
    for (int at = text.Find(separator); at >= 0; at = text.Find(separator)) {
        lines.Add(text.Left(at));
        // The rest of the line after a separator is dropped: "ab|x\ncd" split at "|" adds "ab" and
        // "cd". Earlier lines without a separator stay in the same piece, joined by '\r'.
        const int lineEnd = text.Find('\r', at);
        if (lineEnd < 0)
            return 1;
        text = text.Mid(lineEnd + 1);
    }
    lines.Add(text);
    return 1;
}

int RemoveCharacter(CString& text, TCHAR c)
{
    // Tells whether anything was removed, not how many characters.
    return text.Remove(c) > 0 ? 1 : 0;
}

int InsertBeforeCharacter(CString& text, TCHAR c, TCHAR d)
{
    if (text.Find(c) < 0)
        return 0;
    // Building a separate string keeps inserted characters from being examined again, so c and d
    // may be equal: "a,b" with ',' for both gives "a,,b".
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == c)
            result += d;
        result += text[i];
    }
    text = result;
    return 1;
}
