// The colour text rule: the forms are tried in a fixed order and the first
// that reads all its numbers wins.
#include "xml/XmlColorText.h"

#include "platform/base/NumberText.h"
#include "resources/XmlIds.h"
#include "xml/XmlReader.h"

namespace {

// Red lands in the lowest byte. The masks keep a channel from spilling into its neighbour: 255,
// 128, 0 gives 0x000080FF, and 256 becomes 0.
std::uint32_t Rgb(int r, int g, int b)
{
    return (static_cast<std::uint32_t>(r) & 0xFF) | ((static_cast<std::uint32_t>(g) & 0xFF) << 8)
        | ((static_cast<std::uint32_t>(b) & 0xFF) << 16);
}

// Percentages scaled to 0..255 (the low 7 bits of each count), the black
// part taken off every channel.
std::uint32_t Cmyk(int c, int m, int y, int k)
{
    // The product is truncated: for CMYK(50,0,0,10) cyan scales to 127 and black to 25, so red is
    // 255 - 152 = 103, green and blue 230.
    const auto scale = [](int n) { return static_cast<int>((n & 0x7F) * 2.55); };
    const int black = scale(k);
    const auto channel = [&](int n) {
        const int sum = scale(n) + black;
        // Held at 0 because Rgb masks its input: a sum of 300 would give -45, which the mask turns
        // into 211.
        return sum < 255 ? 255 - sum : 0;
    };
    return Rgb(channel(c), channel(m), channel(y));
}

}  // namespace

int ScanPattern(const std::string& text, std::initializer_list<std::string_view> literals, int* pValues)
{
    int nCount = 0;
    int nOut = 0;
    std::size_t nPos = 0;
    for (const std::string_view literal : literals) {
        const std::size_t nAt = text.find(literal, nPos);
        if (nAt == std::string::npos)
            break;
        nPos = nAt + literal.size();
        const char* pStart = text.c_str() + nPos;
        char* pEnd = nullptr;
        const long nValue = platform::StrToLong(pStart, &pEnd);
        if (pEnd != pStart) {
            pValues[nOut] = static_cast<int>(nValue);
            ++nCount;
        }
        // The slot advances even when no number was read, so values stay aligned with their
        // literals while the count falls short and the caller's equality test rejects the form.
        ++nOut;
    }
    return nCount;
}

std::uint32_t ParseColorValue(CXMLReader& reader, const std::string& text)
{
    // Five slots fit the longest form. A failed attempt may leave numbers here, but a form is used
    // only after overwriting all its own slots.
    int v[5] = {};
    // Must precede the single number, which would also accept "5, 1" and lose the second value.
    if (ScanPattern(text, {"", ", "}, v) == 2)
        return (kXmlPaletteColour | static_cast<std::uint32_t>(v[0])) | (v[1] != 0 ? kXmlTransparent : 0);
    if (ScanPattern(text, {""}, v) == 1)
        return kXmlPaletteColour | static_cast<std::uint32_t>(v[0]);
    if (ScanPattern(text, {"RGB(", ",", ","}, v) == 3)
        return Rgb(v[0], v[1], v[2]);
    // Any non-zero alpha sets the same flag; its amount is not kept.
    const auto withAlpha = [&](std::uint32_t colour, int nAlpha) {
        if (nAlpha == 0)
            return colour;
        reader.LogWarningById(IDS_XML_TRANSPARENCY);
        return colour | kXmlTransparent;
    };
    if (ScanPattern(text, {"RGBA(", ",", ",", ","}, v) == 4)
        return withAlpha(Rgb(v[0], v[1], v[2]), v[3]);
    if (ScanPattern(text, {"CMYK(", ",", ",", ","}, v) == 4)
        return Cmyk(v[0], v[1], v[2], v[3]);
    if (ScanPattern(text, {"CMYKA(", ",", ",", ",", ","}, v) == 5)
        return withAlpha(Cmyk(v[0], v[1], v[2], v[3]), v[4]);
    reader.LogWarningById(IDS_XML_INVALID_COLOR);
    return kXmlDefaultColour;
}
