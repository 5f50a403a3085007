// Nearest-pixel resampling of a packed DIB into a new DIB section of the
// DIB's own depth: scaled, mirrored and turned copies that a raster picture
// then copies to its device pixel for pixel. The per-pixel mapping is 24.8
// fixed point; only per-row terms use floating point. The routines know no
// shape: they take a device context, a packed DIB block and target sizes.
#pragma once

#include "engine/cells/DRect.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

// The point turned by the angle (radians), each coordinate rounded as
// trunc(v + 0.5): cos and sin are taken as 32-bit floats.
POINT RotateToPixel(const CDPoint& p, float fAngle);

// Every routine reads the packed DIB in hDib (a 40-byte header, its colour
// table or masks, bottom-up rows padded to 4 bytes; BI_RGB or BI_BITFIELDS;
// the block is left as it was) and answers a new DIB section made on hdc
// with the DIB's header at the target size, its rows top-down (at 32 bits
// the drawing surface's own layout), or null: for a top-down or
// compressed source, a block shorter than its header says, a target of no
// pixels, a turned section above 2^24 pixels on a side, or a section that
// cannot be made. The caller deletes the section.
// Pixels are copied at 1, 4, 8, 16, 24 and 32 bits; a section of any other
// depth is returned as made.
//
// pPart, when given, asks for only part of the section: in, a rectangle in
// the whole section's pixels as it is displayed (origin at its top-left
// corner); out, that rectangle cut to the section. The section made is then
// the part's size and holds exactly the pixels the whole section holds
// there, so a caller that draws a clipped view never allocates beyond it.
// A part outside the section gives null and an empty rectangle.

// The picture stretched to w × h, mirrored as the name says: source column
// trunc(x × W × 256 / w + 0.5) >> 8 unmirrored, else from integer steps
// (W << 8) / w (rows alike).
HBITMAP CopyScaled(HDC hdc, HGLOBAL hDib, int w, int h, RECT* pPart = nullptr);
HBITMAP CopyScaledFlipX(HDC hdc, HGLOBAL hDib, int w, int h, RECT* pPart = nullptr);
HBITMAP CopyScaledFlipY(HDC hdc, HGLOBAL hDib, int w, int h, RECT* pPart = nullptr);
HBITMAP CopyScaledFlipXY(HDC hdc, HGLOBAL hDib, int w, int h, RECT* pPart = nullptr);

// The picture stretched to size (device pixels), mirrored as the name says
// and turned by the angle (radians) in the rows' own bottom-up order: a
// positive angle turns it counter-clockwise as displayed.
// The section covers the turned box's bounding box, whose size is written
// back into size. Pixels outside the picture take the device's pixels of
// the section's area placed at (x0, y0) of hdc when bBackground is set,
// else white; white also when the device's pixels cannot be read back (a
// printer or a metafile being recorded).
HBITMAP RenderRotated(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0, BOOL bBackground,
                      RECT* pPart = nullptr);
HBITMAP RenderRotatedFlipX(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0,
                           BOOL bBackground, RECT* pPart = nullptr);
HBITMAP RenderRotatedFlipY(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0,
                           BOOL bBackground, RECT* pPart = nullptr);
HBITMAP RenderRotatedFlipXY(HDC hdc, HGLOBAL hDib, float fAngle, CDPoint& size, int x0, int y0,
                            BOOL bBackground, RECT* pPart = nullptr);
