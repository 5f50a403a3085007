// Case folding of code-page text: a table per code page, built once by
// taking each byte to Unicode, lowering it there and taking it back; and the
// A-Z-only upper-case key.
#include "platform/base/CaseFold.h"

#include <array>
#include <map>
#include <string>

#include "platform/base/CodePage.h"

namespace {

using FoldTable = std::array<BYTE, 256>;

// The lower-case letter of an upper-case one in the scripts code pages
// 1250..1258 hold (Latin-1, Latin Extended-A and the Vietnamese horned
// letters, Greek, Cyrillic); other code points are their own fold.
char32_t LowerCodePoint(char32_t c)
{
    // A-Z and the Latin-1 capitals 0xC0..0xDE lie exactly 32 below their small letters, so 0xC9
    // gives 0xE9; 0xD7 is the multiplication sign and has no case.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    if (c == 0x178)
        return 0xFF;
    // Must come before the even/odd rule below, whose range includes 0x130 and would turn it into
    // 0x131.
    if (c == 0x130)
        return U'i';
    // In these runs a capital is even and its small letter follows it: 0x104 gives 0x105, and
    // 0x105 stays.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    // Here the parity is reversed, with capitals odd: 0x141 gives 0x142.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x1A0 || c == 0x1AF)
        return c + 1;
    // 0x3A2 is an unassigned gap in the Greek capitals; adding 32 to it would yield the final
    // sigma 0x3C2.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 32;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c == 0x490)
        return 0x491;
    return c;
}

// The length of the whole string picks the UTF-8 form, so it must hold exactly one well-formed
// character; lead and continuation bits are masked off without being checked. Empty or four-byte
// input returns false and leaves c alone.
bool DecodeOne(const std::string& utf8, char32_t& c)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 1) {
        c = p[0];
        return true;
    }
    if (utf8.size() == 2) {
        c = (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
        return true;
    }
    if (utf8.size() == 3) {
        c = (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return true;
    }
    return false;
}

// Writes one to three bytes, which is enough because the values LowerCodePoint yields for table
// bytes lie below 0x10000.
std::string EncodeOne(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

FoldTable BuildFoldTable(UINT codePage)
{
    FoldTable table{};
    for (int b = 0; b < 256; ++b) {
        // Start from identity, so every early continue below leaves the byte as its own fold.
        table[b] = static_cast<BYTE>(b);
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z')
                table[b] = static_cast<BYTE>(b + 32);
            continue;
        }
        char32_t c = 0;
        if (!DecodeOne(platform::AnsiToUtf8(std::string(1, static_cast<char>(b)), codePage), c))
            continue;
        const char32_t lower = LowerCodePoint(c);
        if (lower == c)
            continue;
        std::string back;
        // The small letter must come back as a single byte, or the capital keeps its own value. In
        // 1250, byte 0xA3 is U+0141, lowers to U+0142 and returns as 0xB3.
        if (platform::Utf8ToAnsi(EncodeOne(lower), back, codePage) && back.size() == 1)
            table[b] = static_cast<BYTE>(back[0]);
    }
    return table;
}

const FoldTable& FoldTableFor(UINT codePage)
{
    static std::map<UINT, FoldTable> tables;
    // Resolving CP_ACP before the lookup lets it share a table with the same page given by number,
    // and makes a changed process code page select a different table. The returned reference stays
    // valid because map entries do not move and none are erased.
    const UINT cp = codePage == CP_ACP ? GetACP() : codePage;
    auto it = tables.find(cp);
    if (it == tables.end())
        it = tables.emplace(cp, BuildFoldTable(cp)).first;
    return it->second;
}

}  // namespace

BYTE platform::FoldCaseByte(BYTE ch, UINT codePage)
{
    return FoldTableFor(codePage)[ch];
}

int platform::CompareFoldedText(LPCTSTR a, LPCTSTR b, UINT codePage)
{
    const FoldTable& table = FoldTableFor(codePage);
    const auto* pa = reinterpret_cast<const BYTE*>(a != nullptr ? a : "");
    const auto* pb = reinterpret_cast<const BYTE*>(b != nullptr ? b : "");
    for (;; ++pa, ++pb) {
        const int ca = table[*pa];
        const int cb = table[*pb];
        // The zero test ends the loop when both strings finish together. If only one finishes, its
        // 0 is below any other folded byte: "ab" against "abc" returns 0 - 99.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

bool platform::StartsWithFoldedText(LPCTSTR text, LPCTSTR prefix, UINT codePage)
{
    const FoldTable& table = FoldTableFor(codePage);
    const auto* pt = reinterpret_cast<const BYTE*>(text != nullptr ? text : "");
    const auto* pp = reinterpret_cast<const BYTE*>(prefix != nullptr ? prefix : "");
    for (; *pp != 0; ++pt, ++pp) {
        // A text shorter than the prefix stops here, since its terminator folds to 0 and differs
        // from the nonzero prefix byte; reading never passes the end. An empty prefix matches any
        // text.
        if (table[*pt] != table[*pp])
            return false;
    }
    return true;
}

namespace {

BYTE UpperAscii(char ch)
{
    // Going through BYTE keeps bytes from 0x80 up positive, so they sort after ASCII even where
    // char is signed.
    const auto b = static_cast<BYTE>(ch);
    return b >= 'a' && b <= 'z' ? static_cast<BYTE>(b - 'a' + 'A') : b;
}

}  // namespace

int platform::CompareUpperAscii(LPCTSTR a, LPCTSTR b)
{
    for (a = a != nullptr ? a : "", b = b != nullptr ? b : "";; ++a, ++b) {
        const BYTE ca = UpperAscii(*a);
        const BYTE cb = UpperAscii(*b);
        // This order differs from CompareFoldedText for characters between 'Z' and 'a': '_' (0x5F)
        // sorts after "A" here but before it there. A list sorted by one must not be searched by
        // the other.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

bool platform::StartsWithUpperAscii(LPCTSTR text, LPCTSTR prefix)
{
    for (text = text != nullptr ? text : "", prefix = prefix != nullptr ? prefix : ""; *prefix != 0;
         ++text, ++prefix) {
        if (UpperAscii(*text) != UpperAscii(*prefix))
            return false;
    }
    return true;
}
