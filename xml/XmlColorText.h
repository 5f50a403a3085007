// The colour texts of the exchange file and the tolerant pattern reading
// behind them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class CXMLReader;

// Colour values as the reader hands them on: a direct colour 0x00BBGGRR, or
// one of these flags with the rest of the value.
inline constexpr std::uint32_t kXmlPaletteColour = 0x20000000;  // | palette entry
inline constexpr std::uint32_t kXmlTransparent = 0x40000000;    // added: a transparency was given
inline constexpr std::uint32_t kXmlDefaultColour = 0x10000000;  // no valid colour

// Reads decimal integers behind literals, each literal searched from just
// after the previous one (not anchored, so "RGB(" is found anywhere; what
// follows the last number is not checked); an empty literal matches where
// the search stands. Stops at the first literal not found. Blanks before a
// number are skipped. Answers how many numbers were read; values[i] holds
// the number behind literal i when it was read.
int ScanPattern(const std::string& text, std::initializer_list<std::string_view> literals, int* pValues);

// The colour of a non-empty text, trying in order: "n, t" (palette entry
// n, transparent when t is not 0), "n" (palette entry), "RGB(r,g,b)",
// "RGBA(r,g,b,a)", "CMYK(c,m,y,k)" (percentages), "CMYKA(c,m,y,k,a)"; a
// non-zero alpha adds the transparency flag with its warning. Anything else
// is the default colour, with its warning.
std::uint32_t ParseColorValue(CXMLReader& reader, const std::string& text);
