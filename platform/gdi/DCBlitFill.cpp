// PatBlt's raster codes that read neither pattern nor destination
// (BLACKNESS, WHITENESS): each clip part is filled as a solid colour rather
// than combined pixel by pixel through the raster code's truth table.
#include "platform/gdi/GdiInternal.h"

namespace platform::gdi {

bool BlitWithoutDestination(DeviceContext& dc, const RECT& rc, DWORD rop)
{
    const DWORD code = (rop >> 16) & 0xFF;
    if (code != 0x00 && code != 0xFF)
        return false;
    // Black and white are the same pixels on every surface, monochrome
    // included, so the solid fill gives what the truth table would.
    BrushObject brush;  // a solid brush of our own, never registered
    brush.m_color = code ? RGB(255, 255, 255) : RGB(0, 0, 0);
    FillSurfaceRect(dc, rc, &brush, R2_COPYPEN);
    return true;
}

}  // namespace platform::gdi
