// Row conversions for the DIB layouts whose pixels are whole bytes in the
// surface's own order: 24-bit, and 32-bit with the standard masks. These are
// the layouts pictures travel in, and the per-pixel field packing of the
// general conversion costs a large picture most of a second.
#include "platform/gdi/DibInternal.h"

#include <cstring>

namespace platform::gdi {

namespace {

// 32-bit pixels laid out as the surface's words: blue, green, red, unused.
bool PlainWords(const DibLayout& l)
{
    return l.bpp == 32 && l.masks[0] == 0xFF0000u && l.masks[1] == 0x00FF00u && l.masks[2] == 0x0000FFu;
}

}  // namespace

bool DecodeRowFast(const DibLayout& l, const BYTE* row, int x0, int n, uint32_t* out)
{
    if (PlainWords(l)) {
        std::memcpy(out, row + size_t(x0) * 4, size_t(n) * 4);
        for (int i = 0; i < n; ++i)
            out[i] |= 0xFF000000u;
        return true;
    }
    if (l.bpp != 24)
        return false;
    const BYTE* q = row + size_t(x0) * 3;
    for (int i = 0; i < n; ++i, q += 3)
        out[i] = 0xFF000000u | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
    return true;
}

bool EncodeRowFast(const DibLayout& l, const uint32_t* px, int n, BYTE* row)
{
    size_t used = 0;
    if (PlainWords(l)) {
        // The unused byte is zero whatever the surface holds there (an
        // RGB24 surface leaves it undefined, an ARGB32 one keeps alpha).
        for (int x = 0; x < n; ++x) {
            const uint32_t v = px[x] & 0x00FFFFFFu;
            std::memcpy(row + size_t(x) * 4, &v, 4);
        }
        used = size_t(n) * 4;
    } else if (l.bpp == 24) {
        BYTE* q = row;
        for (int x = 0; x < n; ++x, q += 3) {
            const uint32_t p = px[x];
            q[0] = BYTE(p);
            q[1] = BYTE(p >> 8);
            q[2] = BYTE(p >> 16);
        }
        used = size_t(n) * 3;
    } else {
        return false;
    }
    std::memset(row + used, 0, l.rowBytes - used);
    return true;
}

}  // namespace platform::gdi
