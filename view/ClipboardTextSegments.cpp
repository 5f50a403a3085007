// Clipboard text between 8-bit runs and Unicode (ClipboardTextSegments.h).
#include "view/ClipboardTextSegments.h"

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideText.h"

namespace {

// The character sets with a code page of their own, ANSI first.
constexpr BYTE kCharSets[] = {ANSI_CHARSET,   EASTEUROPE_CHARSET, RUSSIAN_CHARSET,
                              GREEK_CHARSET,  TURKISH_CHARSET,    HEBREW_CHARSET,
                              ARABIC_CHARSET, BALTIC_CHARSET,     VIETNAMESE_CHARSET};

bool Holds(BYTE nCharSet, char16_t ch)
{
    return platform::CodePageHolds(platform::CharsetToCodePage(nCharSet), static_cast<WCHAR>(ch));
}

// One pass serves both 8-bit and UTF-16 text. A CR takes a following LF with it, so "a\r\n\nb"
// becomes "a\r\n\r\nb", two line ends and not three.
template <typename Text>
Text CrLf(const Text& text)
{
    Text result;
    result.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = text[i];
        if (ch == '\r' || ch == '\n') {
            result.push_back('\r');
            result.push_back('\n');
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result.push_back(ch);
        }
    }
    return result;
}

}  // namespace

std::u16string UnicodeTextOfBlock(HGLOBAL hBlock)
{
    std::u16string text;
    if (hBlock == nullptr)
        return text;
    // GlobalSize counts bytes; the division drops an odd last byte, so 7 bytes give 3 units.
    const size_t nUnits = ::GlobalSize(hBlock) / sizeof(char16_t);
    const auto* p = static_cast<const char16_t*>(::GlobalLock(hBlock));
    if (p == nullptr)
        return text;
    size_t n = 0;
    // The bound is tested before the unit is read, since the block may have no zero.
    while (n < nUnits && p[n] != 0)
        ++n;
    // Copied before the unlock, as the pointer holds only while the block is locked.
    text.assign(p, n);
    ::GlobalUnlock(hBlock);
    return text;
}

std::vector<CTextSegment> SplitByCharset(const std::u16string& text, BYTE nPreferred)
{
    std::vector<CTextSegment> segments;
    std::string bytes;
    BYTE nCurrent = nPreferred;
    auto flush = [&]() {
        // Nothing is pending when the first character already leaves nPreferred, or when the text
        // is empty.
        if (!bytes.empty())
            segments.push_back(CTextSegment{CString(std::string_view(bytes)), nCurrent});
        bytes.clear();
    };
    for (char16_t ch : text) {
        BYTE nSet = nCurrent;
        // Trying the current set first keeps stretches long: with ANSI preferred, "aЖb" gives "a"
        // in ANSI and "Жb" in Russian, because the Russian set also holds "b".
        if (!Holds(nSet, ch)) {
            if (Holds(nPreferred, ch)) {
                nSet = nPreferred;
            } else {
                for (BYTE n : kCharSets) {
                    if (Holds(n, ch)) {
                        nSet = n;
                        break;
                    }
                }
            }
        }
        if (nSet != nCurrent) {
            // The flush must come before the switch: the lambda sees nCurrent by reference and
            // stamps it on the bytes gathered so far.
            flush();
            nCurrent = nSet;
        }
        // When no set holds the character, nSet is still nCurrent, so the '?' joins the running
        // stretch.
        char by = '?';
        platform::WideToAnsiChar(platform::CharsetToCodePage(nCurrent), static_cast<WCHAR>(ch), by);
        bytes.push_back(by);
    }
    flush();
    return segments;
}

CString WithCrLf(const CString& strText)
{
    const std::string_view view(static_cast<LPCTSTR>(strText), static_cast<size_t>(strText.GetLength()));
    return CString(std::string_view(CrLf(std::string(view))));
}

std::u16string WithCrLf(const std::u16string& text)
{
    return CrLf(text);
}
