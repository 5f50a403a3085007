// The base64 coder.
#include "xml/Base64.h"

#include <cstring>

namespace {

// 64 digits, then the pad at index 64.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
// Must stay the index of "=" in kAlphabet, since DigitOf returns plain positions and Decode
// compares them with this.
constexpr int kPad = 64;
constexpr int kBlank = -2;
constexpr int kOutside = -1;

int DigitOf(char c)
{
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ')
        return kBlank;
    // strchr also finds the terminator, so without this test the text's end would come back as
    // digit 65.
    if (c == '\0')
        return kOutside;
    const char* p = std::strchr(kAlphabet, c);
    return p != nullptr ? static_cast<int>(p - kAlphabet) : kOutside;
}

}  // namespace

std::size_t CCoder::Encode(const uint8_t*, char*, std::size_t)
{
    return 0;
}

std::size_t CCoder::Decode(const char*, uint8_t*)
{
    return 0;
}

std::size_t CBase64::Encode(const uint8_t* pBytes, char* pOut, std::size_t nBytes)
{
    char* p = pOut;
    std::size_t i = 0;
    for (; i + 3 <= nBytes; i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit digits from the top: 4D 61 6E gives 19,
        // 22, 5, 46, which is "TWFu".
        const uint32_t v = (uint32_t{pBytes[i]} << 16) | (uint32_t{pBytes[i + 1]} << 8) | pBytes[i + 2];
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = kAlphabet[(v >> 6) & 63];
        *p++ = kAlphabet[v & 63];
    }
    const std::size_t nLeft = nBytes - i;
    if (nLeft > 0) {
        // The missing bytes count as zero bits: 41 alone becomes 0x410000, digits 16 and 16, so
        // "QQ==".
        uint32_t v = uint32_t{pBytes[i]} << 16;
        if (nLeft == 2)
            v |= uint32_t{pBytes[i + 1]} << 8;
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = nLeft == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *p++ = '=';
    }
    return static_cast<std::size_t>(p - pOut);
}

std::size_t CBase64::Decode(const char* pszText, uint8_t* pOut)
{
    // Set before any check, so GetTextLength also answers for a text that fails to decode.
    m_nTextLength = std::strlen(pszText);
    if (m_nTextLength == 0)
        return 0;
    const char* p = pszText;
    std::size_t nOut = 0;
    while (*p != '\0') {
        // One group: up to 4 digits, blanks skipped, "=" ends it early.
        uint32_t nBits = 0;
        int nDigits = 0;
        bool bPadded = false;
        while (nDigits < 4) {
            const int d = DigitOf(*p);
            // Bytes of earlier groups are already in pOut by now; the 0 returned tells the caller
            // to disregard them.
            if (d == kOutside)
                return 0;  // the text's end inside a group counts here too
            ++p;
            if (d == kBlank)
                continue;
            if (d == kPad) {
                bPadded = true;
                break;
            }
            nBits = (nBits << 6) | static_cast<uint32_t>(d);
            ++nDigits;
        }
        if (bPadded) {
            // The rest of the padding belongs to this group.
            while (*p == '=')
                ++p;
        }
        // Only a padded group can get here with fewer than two digits. One digit holds 6 bits,
        // less than a byte, so the group adds nothing and decoding goes on.
        if (nDigits < 2)
            continue;
        // Shifts a short group up to the full 24 bits, so the loop below can read from the top:
        // "QQ" is 0x410, becomes 0x410000 and yields the single byte 41.
        nBits <<= 6 * (4 - nDigits);
        for (int k = 0; k < nDigits - 1; ++k)
            pOut[nOut++] = static_cast<uint8_t>(nBits >> (16 - 8 * k));
    }
    return nOut;
}
