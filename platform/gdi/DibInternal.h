// The DIB layout code of the DIB calls (DIB.cpp), shared with DIB sections:
// parsing a DIB header, its colour table as pixels, and converting pixels
// between a DIB's rows and Cairo's 32-bit words. Private to platform/gdi.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/GdiDib.h"

namespace platform::gdi {

class DeviceContext;
class PaletteObject;

// A parsed, validated DIB header.
struct DibLayout {
    int width = 0;
    int height = 0;  // rows, positive
    bool topDown = false;
    int bpp = 0;
    DWORD compression = BI_RGB;
    size_t rowBytes = 0;
    int nColors = 0;              // colour table entries (1, 4 and 8 bits)
    const BYTE* table = nullptr;  // the colour table (or index table)
    DWORD masks[3] = {0, 0, 0};   // red, green, blue (16 and 32 bits)
    bool masksInTable = false;    // a 40-byte header with BI_BITFIELDS
};

// Nearest-colour search in a table of up to 256 colours, with a small cache
// because pictures repeat their colours.
class ColorMatcher {
public:
    explicit ColorMatcher(std::vector<uint32_t> entries)
        : m_entries(std::move(entries))
    {
        m_cacheKeys.fill(0);
    }

    int Match(uint32_t pixel)
    {
        uint32_t key = (pixel & 0x00FFFFFFu) | 0x01000000u;  // never 0
        size_t slot = (key ^ (key >> 11) ^ (key >> 19)) & (kCache - 1);
        if (m_cacheKeys[slot] == key)
            return m_cacheValues[slot];
        int best = 0;
        long long bestDist = -1;
        int r = int((pixel >> 16) & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
        for (size_t i = 0; i < m_entries.size(); ++i) {
            uint32_t e = m_entries[i];
            long long dr = int((e >> 16) & 0xFF) - r, dg = int((e >> 8) & 0xFF) - g, db = int(e & 0xFF) - b;
            long long d = dr * dr + dg * dg + db * db;
            if (bestDist < 0 || d < bestDist) {
                bestDist = d;
                best = int(i);
                if (d == 0)
                    break;
            }
        }
        m_cacheKeys[slot] = key;
        m_cacheValues[slot] = best;
        return best;
    }

private:
    static constexpr size_t kCache = 4096;
    std::vector<uint32_t> m_entries;
    std::array<uint32_t, kCache> m_cacheKeys;
    std::array<int, kCache> m_cacheValues{};
};

// Parses and checks a DIB header (see GdiDib.h for what is accepted); the
// table pointer points into bmi.
bool ParseLayout(const BITMAPINFO* bmi, DibLayout& out);
// Whether the bit-field masks are contiguous runs of bits.
bool MasksValid(const DibLayout& l);
// The palette selected in dc, or the default palette when dc is null.
const PaletteObject* DcPalette(DeviceContext* dc);
// The pixels of a DIB's colour table (1, 4 and 8 bits) read with usage;
// entries beyond the table, and indices beyond the palette, are black.
std::array<uint32_t, 256> ColorLut(const DibLayout& l, UINT usage, DeviceContext* dc);
// Decodes pixels [x0, x0 + n) of a DIB row into Cairo pixels.
void DecodeRow(const DibLayout& l, const std::array<uint32_t, 256>& lut, const BYTE* row, int x0, int n,
               uint32_t* out);
// Stores one Cairo pixel at column x of a DIB row, leaving the other pixels
// of its byte; indexed DIBs take the matcher's nearest entry.
void StorePixel(const DibLayout& l, BYTE* row, int x, uint32_t p, ColorMatcher* matcher);
// Encodes Cairo pixels into a DIB row (n pixels from x 0); the rest of the
// row, padding included, is zero.
void EncodeRow(const DibLayout& l, const uint32_t* px, int n, BYTE* row, ColorMatcher* matcher);

// Fast row conversions (DibRowsFast.cpp): the same results as DecodeRow and
// EncodeRow for 24-bit rows and 32-bit rows with the standard masks; false,
// with nothing written, for any other layout.
bool DecodeRowFast(const DibLayout& l, const BYTE* row, int x0, int n, uint32_t* out);
bool EncodeRowFast(const DibLayout& l, const uint32_t* px, int n, BYTE* row);

}  // namespace platform::gdi
