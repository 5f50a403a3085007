// The bitwise raster operations on pixels: the sixteen binary modes of
// SetROP2 and the 256 ternary codes of the blits, evaluated from the code's
// truth table, and the black-or-white choice of monochrome surfaces.
#include "platform/gdi/GdiInternal.h"

namespace platform::gdi {

uint32_t MonoPixel(uint32_t pixel)
{
    uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // Rec. 601 weights in integers; white from half intensity up.
    uint32_t lum = (r * 299 + g * 587 + b * 114) / 1000;
    return lum >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
}

uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d)
{
    // Mode n's truth table is n - 1, indexed by (P << 1 | D).
    uint32_t r;
    switch (rop2) {
    case R2_BLACK:
        r = 0;
        break;
    case R2_NOTMERGEPEN:
        r = ~(p | d);
        break;
    case R2_MASKNOTPEN:
        r = ~p & d;
        break;
    case R2_NOTCOPYPEN:
        r = ~p;
        break;
    case R2_MASKPENNOT:
        r = p & ~d;
        break;
    case R2_NOT:
        r = ~d;
        break;
    case R2_XORPEN:
        r = p ^ d;
        break;
    case R2_NOTMASKPEN:
        r = ~(p & d);
        break;
    case R2_MASKPEN:
        r = p & d;
        break;
    case R2_NOTXORPEN:
        r = ~(p ^ d);
        break;
    case R2_NOP:
        r = d;
        break;
    case R2_MERGENOTPEN:
        r = ~p | d;
        break;
    case R2_MERGEPENNOT:
        r = p | ~d;
        break;
    case R2_MERGEPEN:
        r = p | d;
        break;
    case R2_WHITE:
        r = ~0u;
        break;
    case R2_COPYPEN:
    default:
        r = p;
        break;
    }
    return r & 0x00FFFFFF;
}

uint32_t ApplyRop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t table = (rop >> 16) & 0xFF;
    switch (table) {
    case 0xCC:
        return s & 0x00FFFFFF;
    case 0xF0:
        return p & 0x00FFFFFF;
    case 0x66:
        return (s ^ d) & 0x00FFFFFF;
    case 0x88:
        return (s & d) & 0x00FFFFFF;
    case 0xEE:
        return (s | d) & 0x00FFFFFF;
    case 0x55:
        return ~d & 0x00FFFFFF;
    case 0x5A:
        return (p ^ d) & 0x00FFFFFF;
    default:
        break;
    }
    // Sum of the minterms whose bit is set in the table.
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((table >> i) & 1))
            continue;
        uint32_t t = (i & 4) ? p : ~p;
        t &= (i & 2) ? s : ~s;
        t &= (i & 1) ? d : ~d;
        r |= t;
    }
    return r & 0x00FFFFFF;
}

bool Rop3UsesSource(DWORD rop)
{
    uint32_t t = (rop >> 16) & 0xFF;
    // The result depends on S when swapping S's value changes some entry.
    return ((t >> 2) & 0x33) != (t & 0x33);
}

bool Rop3UsesPattern(DWORD rop)
{
    uint32_t t = (rop >> 16) & 0xFF;
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

}  // namespace platform::gdi
