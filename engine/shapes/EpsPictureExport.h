// The pictures of the EPS export: a raster picture's bitmap, and embedded
// objects and metafile pictures rendered into a bitmap first, written as RGB
// images through the PostScript writer between PsBeginPage and PsEndPage.
#pragma once

#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CDrawingBase;
class CPaint;

// Writes a raster picture (its shadow, the bitmap, then its frame), an
// embedded object or a metafile picture (the captured bitmap only). Other
// shapes write nothing. A picture whose bitmap is missing or cannot be
// converted writes no image; a raster picture's shadow and frame are still
// written.
void ExportPicturePostScript(CPaint* pShape, double dShadowX, double dShadowY, CDrawingBase* pDrawing,
                             int nPage);

// Draws the shape in export mode into a new screen-compatible bitmap over
// its bounding box, on a background of RGB(250, 250, 250). Null when the
// bitmap cannot be made. The caller deletes the bitmap.
HBITMAP CaptureShapeBitmap(CPaint* pShape, CDrawingBase* pDrawing, int nPage);

// The pixels of a 24-bit packed DIB as top-down rows of red, green, blue
// bytes, width × 3 bytes each and packed one after the other (the buffer
// holds 4 bytes more). width and height are those of the DIB's header when
// it could be read, else 0. Null when the block does not hold a whole
// 24-bit DIB or memory is short. The block is freed in every case.
std::unique_ptr<BYTE[]> DibToRgbRows(HGLOBAL hDib, int& width, int& height);
